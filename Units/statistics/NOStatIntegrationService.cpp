#include "Units/statistics/NOStatIntegrationService.h"

#include "Platform/rtl/Exception.h"
#include "Units/foundation/ReportTL.h"
#include "Units/foundation/StringCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/statistics/AltinnSettings.h"
#include "Units/statistics/DKStatSubmitLogFX.h"
#include "Units/statistics/RemotableCL.h"

#include <QRegularExpression>
#include <QUuid>

#include <cstring>

using namespace altinn;

namespace {

const QString LogStateName = QStringLiteral("TNOStatIntegrationService.CreateLog");

// The routing codes of the two schema versions of the form.
const QString ServiceCode2020 = QStringLiteral("5492");
const QString ServiceCodeOlder = QStringLiteral("4447");
constexpr qint32 ServiceEdition = 1;
const QString DataFormatId2020 = QStringLiteral("6400");
const QString DataFormatIdOlder = QStringLiteral("4982");
constexpr qint32 DataFormatVersion2020 = 45188;
constexpr qint32 DataFormatVersionOlder = 41094;
const QString CDataStart = QStringLiteral("<![CDATA[");
const QString CDataEnd = QStringLiteral("]]>");

// The start of an answer that is the portal's SOAP fault, exactly as the portal writes it.
const QString FaultPrefix =
    QStringLiteral("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>");
const QString FaultMessageTag = QStringLiteral("AltinnErrorMessage");
const QString LocalizedMessageTag = QStringLiteral("AltinnLocalizedErrorMessage");

// A failed submission whose call brought neither a fault, a receipt text nor an error of its own.
const QString NoReceiptText = QStringLiteral("No receipt from the portal");

const QString CrLf = QStringLiteral("\r\n");

// The PIN methods by the login type hsAltinnLoginType holds; any other type names none.
const QStringList& AuthMethods()
{
    static const QStringList methods{QStringLiteral("AltinnPin"), QStringLiteral("TaxPin"), QStringLiteral("SMSPin")};
    return methods;
}

// The form data's element, whatever its prefix; its content in group 2.
const QRegularExpression& FormDataElement()
{
    static const QRegularExpression re(QStringLiteral("(<(?:[A-Za-z_][\\w.-]*:)?FormData(?:\\s[^>]*)?>)(.*?)(</(?:[A-Za-z_][\\w.-]*:)?FormData>)"),
                                       QRegularExpression::DotMatchesEverythingOption);
    return re;
}

// The elements whose values the log never keeps: the end-user system's password, the
// person's password, PIN and number, and the challenge's password and number.
const QRegularExpression& SecretElement()
{
    static const QRegularExpression re(
        QStringLiteral("(<(?:[A-Za-z_][\\w.-]*:)?(systemPassword|userPassword|userPinCode|userSSN|UserPassword|UserSSN)(?:\\s[^>]*)?>)(.*?)"
                       "(</(?:[A-Za-z_][\\w.-]*:)?\\2>)"),
        QRegularExpression::DotMatchesEverythingOption);
    return re;
}

// XML character data back to the text it escapes: the five predefined entities and
// character references; anything else stays as written.
QString XmlUnescape(const QString& AText)
{
    static const QRegularExpression entity(QStringLiteral("&(#x[0-9A-Fa-f]+|#[0-9]+|lt|gt|amp|quot|apos);"));
    QString result;
    result.reserve(AText.size());
    qsizetype last = 0;
    for (auto it = entity.globalMatch(AText); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        result += AText.mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        if (name == QLatin1String("lt"))
            result += QLatin1Char('<');
        else if (name == QLatin1String("gt"))
            result += QLatin1Char('>');
        else if (name == QLatin1String("amp"))
            result += QLatin1Char('&');
        else if (name == QLatin1String("quot"))
            result += QLatin1Char('"');
        else if (name == QLatin1String("apos"))
            result += QLatin1Char('\'');
        else {
            bool ok = false;
            const uint code = name.startsWith(QLatin1String("#x")) ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
            if (ok && code <= 0x10FFFF) {
                const char32_t c = code;
                result += QString::fromUcs4(&c, 1);
            } else {
                result += m.captured(0);
            }
        }
        last = m.capturedEnd();
    }
    result += AText.mid(last);
    return result;
}

QString ReceiptStatusText(ReceiptStatusEnum AStatus)
{
    // The texts as users know them, misspellings included.
    switch (AStatus) {
    case ReceiptStatusEnum::NotSet:
        return QStringLiteral("Unknown");
    case ReceiptStatusEnum::OK:
        return QStringLiteral("Sucess");
    case ReceiptStatusEnum::UnExpectedError:
        return QStringLiteral("Unexpected Error");
    case ReceiptStatusEnum::ValidationFailed:
        return QStringLiteral("Validattion failed");
    case ReceiptStatusEnum::Rejected:
        return QStringLiteral("Rejected");
    }
    return QStringLiteral("Unknown");
}

}   // namespace

bool NOStatUseTestEnvironment()
{
    if (THotelSetupTX::SettingBool(TSetting::hsDemoHotel))
        return true;
    return GetLoginSMX().IsMasterLogin();
}

TNOStatAddresses NOStatServiceAddresses()
{
    const bool test = NOStatUseTestEnvironment();
    return {AddressSetting(TAltinnService::asAuthentication, test).Value(), AddressSetting(TAltinnService::asSubmission, test).Value(),
            AddressSetting(TAltinnService::asReceipt, test).Value()};
}

// ---------------------------------------------------------------------------------------
TNOStatIntegrationService::TNOStatIntegrationService(const QString& AURLAuth, const QString& AURLSubmit, const QString& AURLReceipt)
    : FURLAuth(AURLAuth), FURLSubmit(AURLSubmit), FURLReceipt(AURLReceipt), FRIO(MakeCaller()), FRIO1(MakeCaller()), FRIO2(MakeCaller())
{
    FAuthService = CreateAuthenticationProxy(false, FURLAuth, FRIO);
    FSubmitService = CreateSubmissionProxy(false, FURLSubmit, FRIO1);
    FReceiptService = CreateReceiptProxy(false, FURLReceipt, FRIO2);
}

void WipeSecret(QString& AText)
{
    if (AText.isDetached() && !AText.isEmpty())
        explicit_bzero(AText.data(), std::size_t(AText.size()) * sizeof(QChar));
    AText = QString();
}

TNOStatIntegrationService::~TNOStatIntegrationService()
{
    for (QString* secret : {&FAltinnSSN, &FPassword2, &FPinCode})
        WipeSecret(*secret);
    // The services before the callers whose hooks reach this object.
    FAuthService.reset();
    FSubmitService.reset();
    FReceiptService.reset();
    for (const auto& caller : {FRIO, FRIO1, FRIO2}) {
        caller->OnBeforeExecute = nullptr;
        caller->OnAfterExecute = nullptr;
    }
}

std::shared_ptr<soap::TSoapHttpCaller> TNOStatIntegrationService::MakeCaller()
{
    auto caller = std::make_shared<soap::TSoapHttpCaller>();
    caller->OnBeforeExecute = [this](const QString&, QString& ARequest) { BeforeExecute(ARequest); };
    caller->OnAfterExecute = [this](const QString&, const QString& AResponse) { FResponseLog = AResponse; };
    return caller;
}

void TNOStatIntegrationService::BeforeExecute(QString& ARequest)
{
    // The serializer escaped the form data; the portal reads it as the CDATA section it is,
    // holding the document exactly as SubmitXML has it.
    QString request;
    qsizetype last = 0;
    for (auto it = FormDataElement().globalMatch(ARequest); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        request += ARequest.mid(last, m.capturedStart() - last);
        request += m.captured(1) + XmlUnescape(m.captured(2)) + m.captured(3);
        last = m.capturedEnd();
    }
    request += ARequest.mid(last);
    ARequest = request;
    FRequestLog = BlankSecrets(ARequest);
}

QString TNOStatIntegrationService::BlankSecrets(const QString& ARequest)
{
    QString text = ARequest;
    text.replace(SecretElement(), QStringLiteral("\\1\\4"));
    return text;
}

QString TNOStatIntegrationService::AuthMethodText(int ALoginType)
{
    return ALoginType >= 0 && ALoginType < AuthMethods().size() ? AuthMethods().at(ALoginType) : QString();
}

QString TNOStatIntegrationService::AuthMethod() const
{
    return AuthMethodText(THotelSetupTX::SettingInt(TSetting::hsAltinnLoginType, FHotelCustomerNumber));
}

void TNOStatIntegrationService::SetReportDateTime(TDateTime AValue)
{
    FReportDateTime = AValue;
    int year = 0, month = 0, day = 0;
    DecodeDate(AValue, year, month, day);
    FReportYear = quint16(year);
    FReportMonth = quint16(month);
}

QString TNOStatIntegrationService::ExtractFaultMessage() const
{
    QString message;
    if (FResponseLog.contains(FaultPrefix) && FResponseLog.contains(QLatin1Char('<') + FaultMessageTag + QLatin1Char('>')))
        TString::TaggedToString(FaultMessageTag, FResponseLog, message);
    return message;
}

bool TNOStatIntegrationService::Authenticate()
{
    FAuthMessageResponse.clear();
    FRequestLog.clear();
    FResponseLog.clear();
    AuthenticationChallengeRequestBE request;
    request.AuthMethod = AuthMethod();
    request.SystemUserName = THotelSetupTX::Setting(TSetting::hsAltinnLoginUserName, FHotelCustomerNumber);
    request.UserPassword = THotelSetupTX::Setting(TSetting::hsAltinnLoginPassWord, FHotelCustomerNumber);
    request.UserSSN = FAltinnSSN;

    std::unique_ptr<AuthenticationChallengeBE> answer;
    QString faultMessage;
    try {
        answer = FAuthService->GetAuthenticationChallenge(request);
    } catch (const std::exception&) {
        if (!FResponseLog.isEmpty())
            faultMessage = ExtractFaultMessage();
    }
    WriteLog(true, FRequestLog, FResponseLog);
    if (!answer) {
        FAuthMessageResponse = faultMessage;
        return false;
    }
    FAuthStatus = answer->Status();
    FAuthMessageResponse = answer->Message_();
    return FAuthStatus == ChallengeRequestResult::Ok;
}

void TNOStatIntegrationService::BuildFormTaskShipment(FormTaskShipmentBE& AShipment) const
{
    const QString period = QString::number(FReportYear) + QString::number(FReportMonth);
    AShipment.Reportee = THotelSetupTX::Setting(TSetting::hsIdentNo, FHotelCustomerNumber);
    AShipment.ExternalShipmentReference = period + QLatin1Char(' ') + QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    FormTask& task = AShipment.FormTasks.Create();
    task.ServiceCode = FUseVersion2020 ? ServiceCode2020 : ServiceCodeOlder;
    task.ServiceEdition = ServiceEdition;
    Form& form = task.Forms.Add();
    form.Completed = true;
    form.DataFormatId = FUseVersion2020 ? DataFormatId2020 : DataFormatIdOlder;
    form.DataFormatVersion = FUseVersion2020 ? DataFormatVersion2020 : DataFormatVersionOlder;
    form.EndUserSystemReference = period;
    form.ParentReference = 0;
    form.FormData = CDataStart + FSubmitXML + CDataEnd;
}

bool TNOStatIntegrationService::SubmitFormTaskBasic()
{
    FRequestLog.clear();
    FResponseLog.clear();
    QString faultMessage;
    QString callError;
    FFormTaskShipmentBE = std::make_unique<FormTaskShipmentBE>();
    BuildFormTaskShipment(*FFormTaskShipmentBE);
    FSubmitRes = std::make_unique<ReceiptExternalBE>();
    try {
        std::unique_ptr<ReceiptExternalBE> receipt = FSubmitService->SubmitFormTaskBasic(
            THotelSetupTX::Setting(TSetting::hsAltinnLoginUserName, FHotelCustomerNumber),
            THotelSetupTX::Setting(TSetting::hsAltinnLoginPassWord, FHotelCustomerNumber), FAltinnSSN, FPassword2, FPinCode, AuthMethod(),
            *FFormTaskShipmentBE);
        if (receipt)
            FSubmitRes = std::move(receipt);
    } catch (const std::exception& e) {
        callError = ExceptionMessage(e);
        if (!FResponseLog.isEmpty())
            faultMessage = ExtractFaultMessage();
    }
    WriteLog(true, FRequestLog, FResponseLog);

    const bool ok = FSubmitRes->ReceiptStatusCode() == ReceiptStatusExternal::OK;
    if (ok)
        FSubmitMessageResponse.clear();
    else if (!faultMessage.isEmpty())
        FSubmitMessageResponse = faultMessage;
    else if (!FSubmitRes->ReceiptText().isEmpty())
        FSubmitMessageResponse = FSubmitRes->ReceiptText();
    else
        // A failure must never read as success in the log: the call's own error, or that
        // no receipt came.
        FSubmitMessageResponse = callError.isEmpty() ? NoReceiptText : callError;
    FSubmitErrorCode = static_cast<int>(FSubmitRes->ReceiptStatusCode());
    FSubmitReceiptId = QString::number(FSubmitRes->ReceiptId());
    WriteLog(false, QString(), QString());
    FSubmitRes.reset();
    FFormTaskShipmentBE.reset();
    return ok;
}

QString TNOStatIntegrationService::GetReceiptLog()
{
    FRequestLog.clear();
    FResponseLog.clear();
    QString status;
    QString error;
    QString description;
    bool faulted = false;
    ReceiptSearch search;
    search.ReceiptId = FReceiptId;
    std::unique_ptr<Receipt> receipt;
    try {
        receipt = FReceiptService->GetReceiptBasicV2(THotelSetupTX::Setting(TSetting::hsAltinnLoginUserName, FHotelCustomerNumber),
                                                     THotelSetupTX::Setting(TSetting::hsAltinnLoginPassWord, FHotelCustomerNumber), search);
    } catch (const soap::ERemotableException& e) {
        faulted = true;
        status = QStringLiteral("Unexpected Error");
        TString::TaggedToString(LocalizedMessageTag, e.FaultDetail(), error);
    }
    WriteLog(true, FRequestLog, FResponseLog);
    if (!faulted) {
        // An answer without a receipt reads as a receipt of no status and no text.
        status = ReceiptStatusText(receipt ? receipt->ReceiptStatus() : ReceiptStatusEnum::NotSet);
        if (receipt)
            for (const std::unique_ptr<Receipt2>& sub : receipt->SubReceipts.Items())
                description += sub->ReceiptHistory() + CrLf;
    }
    QString text = QStringLiteral("Status: ") + status + CrLf;
    if (faulted)
        text += QStringLiteral("Error: ") + error;
    else
        text += QStringLiteral("Text: ") + (receipt ? receipt->ReceiptText() : QString());
    if (!description.isEmpty())
        text += CrLf + QStringLiteral("Description: ") + description;
    return text;
}

void TNOStatIntegrationService::CreateLog(const QString& ARequest, const QString& AResponse)
{
    WriteLog(!ARequest.isEmpty(), ARequest, AResponse);
}

void TNOStatIntegrationService::WriteLog(bool ATraffic, const QString& ARequest, const QString& AResponse)
{
    try {
        TDKStatSubmitLogRow row;
        row.HotelCustomerNumber = FHotelCustomerNumber;
        row.Year = FReportYear;
        row.Month = FReportMonth;
        if (ATraffic) {
            row.LogType = TDKStatLogType::DKsltNOStatExt;
            row.XML = ARequest;
            row.ResponseXML = AResponse;
        } else {
            row.LogType = TDKStatLogType::DKsltNOStat;
            row.ResultErrorCode = FSubmitErrorCode;
            row.ResultErrorDescription = FSubmitMessageResponse;
            row.XML = FFormTaskShipmentBE ? TRemotableCL::ObjToXML(*FFormTaskShipmentBE) : QString();
            row.ResponseXML = FSubmitRes ? TRemotableCL::ObjToXML(*FSubmitRes) : QString();
            row.ExternalReceiptId = FSubmitReceiptId;
        }
        TDKStatSubmitLogFX::Post(LogStateName, std::move(row));
    } catch (...) {
        // A log row never disturbs the delivery it records.
    }
}
