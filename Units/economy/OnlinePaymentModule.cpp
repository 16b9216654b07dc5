#include "Units/economy/OnlinePaymentModule.h"

#include "Platform/net/Curl.h"
#include "Platform/net/HttpsClient.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/DbUser.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/settings/SettingsNeighbours.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QUrl>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

const QString ModuleClass = QStringLiteral("TOnlinePaymentModule");
const QString AmountPattern = QStringLiteral("0.####");
const QByteArray JsonContentType = QByteArrayLiteral("Content-Type: application/json; charset=utf-8");
constexpr int ShownGiftCardTail = 4;

// "." and no thousands separator, whatever the process's settings say: the service reads
// amounts so, and other threads may format meanwhile.
const TFormatSettings& ServiceFormat()
{
    static const TFormatSettings format = [] {
        TFormatSettings fs = TFormatSettings::Invariant();
        fs.DecimalSeparator = QLatin1Char('.');
        fs.ThousandSeparator = QChar();
        return fs;
    }();
    return format;
}

void LogInfo(const QString& AText)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letInfo, AText);
}

void LogValues(const QString& AName, const QString& ANames, const TConstArray& AValues)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letInfo, AName, ANames, AValues, TParamPrintStyle::ppsBasic);
}

// A gift card number is worth its balance to whoever holds it: the log shows its end only.
QString BlurredGiftCard(const QString& ANumber)
{
    if (ANumber.size() <= ShownGiftCardTail)
        return QString(ANumber.size(), u'X');
    return QString(ANumber.size() - ShownGiftCardTail, u'X') + ANumber.right(ShownGiftCardTail);
}

// A value of the answer as text: the service writes every value as a string, but a number or
// a Boolean reads the same.
QString Text(const QJsonObject& AObject, const char* AName)
{
    const QJsonValue value = AObject.value(QLatin1String(AName));
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    return QString();
}

// -1 when absent or no whole number.
int Code(const QJsonObject& AObject, const char* AName, int ADefault)
{
    const QJsonValue value = AObject.value(QLatin1String(AName));
    if (value.isDouble()) {
        const double number = value.toDouble();
        return number == double(int(number)) ? int(number) : ADefault;
    }
    bool ok = false;
    const int code = value.toString().trimmed().toInt(&ok);
    return ok ? code : ADefault;
}

Currency AmountOf(const QJsonObject& AObject, const char* AName)
{
    const QJsonValue value = AObject.value(QLatin1String(AName));
    if (value.isDouble())
        return Currency(value.toDouble());
    Currency amount;
    return TryStrToCurr(value.toString().trimmed(), amount, ServiceFormat()) ? amount : Currency();
}

// The body: every value a JSON string, the members in the order given.
QByteArray JsonBody(const std::vector<std::pair<QString, QString>>& AMembers)
{
    QByteArray body("{");
    for (std::size_t i = 0; i < AMembers.size(); ++i) {
        if (i > 0)
            body += ',';
        // A one-element array gives QJsonDocument's own escaping of each text.
        const QByteArray name = QJsonDocument(QJsonArray{AMembers[i].first}).toJson(QJsonDocument::Compact);
        const QByteArray value = QJsonDocument(QJsonArray{AMembers[i].second}).toJson(QJsonDocument::Compact);
        body += name.mid(1, name.size() - 2) + ':' + value.mid(1, value.size() - 2);
    }
    return body + '}';
}

// A member whose value may be a credential: its name holds one of these, in any case.
bool IsSecretMember(const QString& AName)
{
    static const char* const words[] = {"token", "key", "secret", "password", "accesscode"};
    return std::any_of(std::begin(words), std::end(words),
                       [&](const char* w) { return AName.contains(QLatin1String(w), Qt::CaseInsensitive); });
}

// The values of the members that may be credentials, at any depth.
void CollectSecrets(const QJsonValue& AValue, QList<QString>& ASecrets)
{
    if (AValue.isObject()) {
        const QJsonObject object = AValue.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (IsSecretMember(it.key()) && (it.value().isString() || it.value().isDouble()))
                ASecrets << (it.value().isString() ? it.value().toString() : QString::number(it.value().toDouble(), 'g', 17));
            else
                CollectSecrets(it.value(), ASecrets);
        }
    } else if (AValue.isArray()) {
        for (const QJsonValue& item : AValue.toArray())
            CollectSecrets(item, ASecrets);
    }
}

QString Encoded(const QString& AText)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(AText));
}

}   // namespace

TOnlinePaymentModule::TOnlinePaymentModule()
{
    const bool demo = THotelSetupTX::SettingBool(TSetting::hsOnlinePaymentUseDemo);
    FURL = THotelSetupTX::Setting(demo ? TSetting::hsOnlinePaymentURLDemo : TSetting::hsOnlinePaymentURL);
    FAccessToken = THotelSetupTX::Setting(demo ? TSetting::hsOnlinePaymentAccessCodeDemo : TSetting::hsOnlinePaymentAccessCode);
}

QString TOnlinePaymentModule::AmountText(::Currency AAmount)
{
    return FormatCurr(AmountPattern, AAmount, ServiceFormat());
}

TOnlinePaymentInfo TOnlinePaymentModule::PaymentInformation()
{
    return DoCallExternal(TOperation::opPaymentInformation);
}

TOnlinePaymentInfo TOnlinePaymentModule::Capture()
{
    return DoCallExternal(TOperation::opCapture);
}

TOnlinePaymentInfo TOnlinePaymentModule::Refund()
{
    return DoCallExternal(TOperation::opRefund);
}

TOnlinePaymentInfo TOnlinePaymentModule::Cancel()
{
    return DoCallExternal(TOperation::opCancel);
}

TOnlinePaymentInfo TOnlinePaymentModule::GiftCardClaim()
{
    FApiToken = THotelSetupTX::Setting(TSetting::hsTormaluneAPIKey, FHotelCustomerNumber);
    return DoCallExternal(TOperation::opGiftCardClaim);
}

TOnlinePaymentInfo TOnlinePaymentModule::DoCallExternal(TOperation AOperation)
{
    TOnlinePaymentInfo result;
    const QString amount = AmountText(FAmount);
    const QString accessToken = QStringLiteral("AccessToken");
    THttpRequest request;
    request.Headers << JsonContentType;
    request.TlsOptions = TTlsOptions{TDbCredentials::ExtraCaFile()};
    net::THttpMethod method = net::THttpMethod::hmPost;
    QString loggedUrl;
    switch (AOperation) {
    case TOperation::opPaymentInformation: {
        method = net::THttpMethod::hmGet;
        // Both values encoded: an id with "&" or a blank arrives whole. The access code stays
        // in the query, where the service reads it, and out of the logged address.
        const QString tail = QStringLiteral("&PaymentId=") + Encoded(FPaymentId);
        request.Url = FURL + QStringLiteral("GetPaymentInformation?AccessToken=") + Encoded(FAccessToken) + tail;
        loggedUrl = FURL + QStringLiteral("GetPaymentInformation?AccessToken=") + tail;
        break;
    }
    case TOperation::opCapture: {
        request.Url = FURL + QStringLiteral("PaymentFunction");
        std::vector<std::pair<QString, QString>> members{{accessToken, FAccessToken},
                                                         {QStringLiteral("Amount"), amount},
                                                         {QStringLiteral("Function"), QStringLiteral("CAPTURE")},
                                                         {QStringLiteral("CaptureInsufficientAmount"), QStringLiteral("true")}};
        if (FCancelRemainingAmountOnCapture)
            members.emplace_back(QStringLiteral("CancelRemainingAmountOnCapture"), QStringLiteral("true"));
        members.emplace_back(QStringLiteral("PaymentId"), FPaymentId);
        request.Body = JsonBody(members);
        break;
    }
    case TOperation::opRefund:
        request.Url = FURL + QStringLiteral("PaymentFunction");
        request.Body = JsonBody({{accessToken, FAccessToken},
                                 {QStringLiteral("Amount"), amount},
                                 {QStringLiteral("Function"), QStringLiteral("REFUND")},
                                 {QStringLiteral("PaymentId"), FPaymentId}});
        break;
    case TOperation::opCancel:
        request.Url = FURL + QStringLiteral("PaymentFunction");
        request.Body = JsonBody({{accessToken, FAccessToken},
                                 {QStringLiteral("Function"), QStringLiteral("CANCEL")},
                                 {QStringLiteral("PaymentId"), FPaymentId}});
        break;
    case TOperation::opGiftCardClaim:
        request.Url = FURL + QStringLiteral("GiftCardClaim");
        request.Body = JsonBody({{accessToken, FAccessToken},
                                 {QStringLiteral("ApiToken"), FApiToken},
                                 {QStringLiteral("GiftCardNumber"), FGiftCardNumber},
                                 {QStringLiteral("Amount"), amount}});
        LogValues(ModuleClass + QStringLiteral(".DoCallExternalGiftCardClaim"), QStringLiteral("GiftCardNumber"),
                  {BlurredGiftCard(FGiftCardNumber)});
        break;
    }
    if (loggedUrl.isEmpty())
        loggedUrl = request.Url;
    LogValues(ModuleClass + QStringLiteral(".DoCallExternal"), QStringLiteral("Amount;PaymentId;URL"),
              {amount, FPaymentId, loggedUrl});
    THttpResponse response;
    try {
        response = net::HttpExchange(method, request);
    } catch (const std::exception& e) {
        LogInfo(QStringLiteral("Error calling Online Payment module. Error: ") + ExceptionMessage(e));
        throw;
    }
    result = ParseResult(response.Body, {FAccessToken, FApiToken, FGiftCardNumber});
    return result;
}

QString TOnlinePaymentModule::LoggedAnswer(const QByteArray& AAnswer, const QList<QString>& ASecrets)
{
    // The text as it came, its credentials masked where they stand.
    QList<QString> secrets = ASecrets;
    const QJsonDocument document = QJsonDocument::fromJson(AAnswer);
    CollectSecrets(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()), secrets);
    return net::MaskSecrets(QString::fromUtf8(AAnswer), secrets);
}

TOnlinePaymentInfo TOnlinePaymentModule::ParseResult(const QByteArray& AAnswer, const QList<QString>& ASecrets)
{
    TOnlinePaymentInfo info;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(AAnswer, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        // Nothing to read; what came is kept for whoever looks into the failure.
        LogInfo(QStringLiteral("TOnlinePaymentModule.ParseResult. Not JSON: ") + LoggedAnswer(AAnswer, ASecrets));
        return info;
    }
    const QJsonObject answer = document.object();
    LogInfo(QStringLiteral("TOnlinePaymentModule.ParseResult. Raw: ") + LoggedAnswer(AAnswer, ASecrets));
    info.ResultCode = Code(answer, "apiResultCode", -1);
    info.ResultText = Text(answer, "apiResultText");
    info.PaymentId = Text(answer, "paymentId");
    info.TransactionId = Text(answer, "transactionId");
    info.PaymentProvider = Text(answer, "paymentProvider");
    const QJsonValue amountsValue = answer.value(QLatin1String("amounts"));
    if (amountsValue.isObject()) {
        const QJsonObject amounts = amountsValue.toObject();
        info.AuthorizedAmount = AmountOf(amounts, "authorizedAmount");
        info.TotalAuthorizedAmount = AmountOf(amounts, "totalAuthorizedAmount");
        info.CapturedAmount = AmountOf(amounts, "capturedAmount");
        info.TotalCapturedAmount = AmountOf(amounts, "totalCapturedAmount");
        info.CancelledAmount = AmountOf(amounts, "cancelledAmount");
        info.TotalCancelledAmount = AmountOf(amounts, "totalCancelledAmount");
        info.RefundedAmount = AmountOf(amounts, "refundedAmount");
        info.TotalRefundedAmount = AmountOf(amounts, "totalRefundedAmount");
        info.Currency = Code(amounts, "currency", 0);
        info.AvailableAmountForCapture = AmountOf(amounts, "availableAmountForCapture");
        info.AvailableAmountForRefunding = AmountOf(amounts, "availableAmountForRefunding");
        info.Calculated = Text(amounts, "calculated").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        info.PaymentProviderResultCode = Code(amounts, "paymentProviderResultCode", -1);
        info.PaymentProviderResultText = Text(amounts, "paymentProviderResultText");
    }
    return info;
}
