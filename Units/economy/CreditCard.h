#pragma once
// TCreditCard: payment-card numbers without the database: the card type from the number's
// leading digits, the length and check-digit test, the expiry test, and the masked form of a
// number, the only form in which a card number may reach a log, a printed text or a stored
// copy.
#include "Platform/rtl/Component.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Set.h"

#include <QString>
#include <array>
#include <cstdint>

enum class TCreditCardType {
    ccInvalid, ccEnRoute1, ccEnRoute2, ccDiners1, ccDiners2, ccDiners3, ccDiners4, ccDiners5, ccDiners6,
    ccAmericanExpress1, ccDinersDK, ccDiners7, ccAmericanExpress2, ccAmericanExpress3, ccDiners8, ccVisaDK,
    ccVisaElectronDK, ccVisa, ccDankort, ccMasterCardEuroCard1, ccMasterCard1, ccMasterCard2, ccMasterCard3,
    ccMasterCardEuroCard2, ccMasterCard4, ccMasterCard5, ccDiscover
};
constexpr int CreditCardTypeCount = int(TCreditCardType::ccDiscover) + 1;

struct TCreditCardRecord {
    QString Prefix;
    QString Name;
    uint8_t Number;   // the card-type number
};

// One row per type, in the types' order.
const std::array<TCreditCardRecord, CreditCardTypeCount>& CreditCardTypes();

// The shortest and the longest number a length mask covers; bit (length - shortest) stands
// for each allowed length.
constexpr int CreditCardMinDigits = 12;
constexpr int CreditCardMaxDigits = 28;
uint32_t CreditCardLengthMask(TCreditCardType AType);

namespace CreditCard {
// The result of checking a card number or an expiry date. The card library's error byte is
// another enumeration of the same name (CreditCardDLL.h).
enum class TCreditCardError { cceUnknown, cceNone, cceInvalidCardNumber, cceCardExpired };
using TCreditCardErrors = Set<TCreditCardError>;
}   // namespace CreditCard

class TCreditCard : public TComponent {
public:
    explicit TCreditCard(TComponent* AOwner = nullptr);

    // The masked form of a card number field: at most its first six and last four digits
    // stay, and never fewer than six are hidden, so that no number of any length is given
    // away whole, nor by its check digit (16 digits: 123456XXXXXX3456, 11 digits:
    // 1XXXXXX8901). A hidden digit becomes AMask; every other character (blanks, dashes)
    // stays, and a mask character the field already holds ("X", "x", "*") counts as a
    // hidden digit, so that a masked number masks to itself.
    static QString MaskCardNumber(const QString& AText, QChar AMask = u'X');

    // Every function below first keeps only the digits of the text it is given.
    // The digits masked (MaskCardNumber), as logs carry a number.
    static QString BlurCardNumber(const QString& ACreditCardNumber);
    static TCreditCardType GetCreditCardType(const QString& ACreditCardNumber);
    // 0 for ccInvalid.
    static uint8_t GetCreditCardTypeNumber(const QString& ACreditCardNumber);
    // No digits at all count as valid.
    static CreditCard::TCreditCardError ValidCardNumber(const QString& ACreditCardNumber);
    // Expired before today; below 1.0 means no date and never expires.
    static CreditCard::TCreditCardError ValidExpireDate(TDateTime AExpireDate);
    // The results of both tests: a fully valid card gives {cceNone}.
    static CreditCard::TCreditCardErrors ValidCard(const QString& ACreditCardNumber, TDateTime AExpireDate);

    QString Number() const { return FNumber; }
    void SetNumber(const QString& Value);
    TDateTime ExpireDate() const { return FExpireDate; }
    void SetExpireDate(TDateTime Value) { FExpireDate = Value; }
    int ControlCode() const { return FControlCode; }
    void SetControlCode(int Value) { FControlCode = Value; }
    TCreditCardType CardType() const { return GetCreditCardType(FNumber); }
    QString CardName() const;
    QString BluredNumber() const { return BlurCardNumber(FNumber); }

    CreditCard::TCreditCardError ValidCardNumber() const { return ValidCardNumber(FNumber); }
    CreditCard::TCreditCardError ValidExpireDate() const { return ValidExpireDate(FExpireDate); }
    CreditCard::TCreditCardErrors ValidCard() const { return ValidCard(FNumber, FExpireDate); }

private:
    QString FNumber;
    TDateTime FExpireDate{0.0};
    int FControlCode = 0;
};
