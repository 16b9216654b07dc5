#pragma once
// TOnlinePaymentModule: the client of the suite's online-payment service. Guests pay or
// pre-authorise online; the program asks the service for a payment's state and captures,
// refunds, cancels or claims gift-card amounts, one HTTP request with a JSON body each (every
// value a JSON string), and reads every answer into a TOnlinePaymentInfo. The address, which
// decides whether TLS is used, and the access code are hotel settings read at creation; the
// access code and the gift-card partner's API key never reach the log.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/Object.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The service's answer. Cleared: both result codes -1, texts empty, amounts 0, Currency 0.
struct TOnlinePaymentInfo {
    int ResultCode = -1;   // 0 is success
    QString ResultText;
    ::Currency AuthorizedAmount;
    ::Currency TotalAuthorizedAmount;
    ::Currency CapturedAmount;
    ::Currency TotalCapturedAmount;
    ::Currency CancelledAmount;
    ::Currency TotalCancelledAmount;
    ::Currency RefundedAmount;
    ::Currency TotalRefundedAmount;
    int Currency = 0;
    ::Currency AvailableAmountForCapture;
    ::Currency AvailableAmountForRefunding;
    bool Calculated = false;
    QString PaymentId;
    QString TransactionId;
    QString PaymentProvider;
    int PaymentProviderResultCode = -1;
    QString PaymentProviderResultText;

    void Clear() { *this = TOnlinePaymentInfo(); }
};

class TOnlinePaymentModule : public TObject {
public:
    // Reads the address and access code, of the demo service when hsOnlinePaymentUseDemo is
    // set (the settings' general values).
    TOnlinePaymentModule();

    ::Currency Amount() const { return FAmount; }
    void SetAmount(::Currency Value) { FAmount = Value; }
    QString PaymentId() const { return FPaymentId; }
    void SetPaymentId(const QString& Value) { FPaymentId = Value; }
    bool CancelRemainingAmountOnCapture() const { return FCancelRemainingAmountOnCapture; }
    void SetCancelRemainingAmountOnCapture(bool Value) { FCancelRemainingAmountOnCapture = Value; }
    QString GiftCardNumber() const { return FGiftCardNumber; }
    void SetGiftCardNumber(const QString& Value) { FGiftCardNumber = Value; }
    int HotelCustomerNumber() const { return FHotelCustomerNumber; }
    void SetHotelCustomerNumber(int Value) { FHotelCustomerNumber = Value; }

    // One request each. A transport failure (no connection, name, TLS) is logged and raised;
    // an HTTP error status is no failure: its body is read like any answer.
    TOnlinePaymentInfo PaymentInformation();
    TOnlinePaymentInfo Capture();
    TOnlinePaymentInfo Refund();
    TOnlinePaymentInfo Cancel();
    // Takes the API key of the hotel (hsTormaluneAPIKey of HotelCustomerNumber) first.
    TOnlinePaymentInfo GiftCardClaim();

    // An amount as the service reads it: "0.####" with "." whatever the process's locale.
    static QString AmountText(::Currency AAmount);
    // The answer's text read into the record; a text that is no JSON object leaves it cleared.
    // The answer is logged with every member that may hold a token, key, secret or password
    // and every one of ASecrets (the request's access code, API key, gift card) masked.
    static TOnlinePaymentInfo ParseResult(const QByteArray& AAnswer, const QList<QString>& ASecrets = {});
    // The answer as the log shows it (above).
    static QString LoggedAnswer(const QByteArray& AAnswer, const QList<QString>& ASecrets);

private:
    enum class TOperation { opPaymentInformation, opCapture, opRefund, opCancel, opGiftCardClaim };
    TOnlinePaymentInfo DoCallExternal(TOperation AOperation);

    ::Currency FAmount;
    QString FPaymentId;
    QString FAccessToken;
    QString FURL;
    QString FApiToken;
    bool FCancelRemainingAmountOnCapture = false;
    QString FGiftCardNumber;
    int FHotelCustomerNumber = 0;
};
