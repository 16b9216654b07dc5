#include "Units/ota/OTA.Velkado.VelkadoDirectService.h"

#include "Platform/soap/InvokableRegistry.h"
#include "Platform/soap/SoapErrors.h"

namespace OTA::Velkado::VelkadoDirectService {

using soap::TSoapCall;
using soap::TSoapValue;

namespace {

const QString InterfacePath = QStringLiteral("/IVelkadoDirect/");
const QString ResultSuffix = QStringLiteral("Result");
const QString ArrayItemName = QStringLiteral("string");

soap::TSoapUri Namespace()
{
    return {QString(), ServiceNamespace.toString()};
}

soap::TInvokableInfo DirectServiceInfo()
{
    soap::TInvokableInfo info;
    info.Name = InterfaceName.toString();
    info.Namespace = ServiceNamespace.toString();
    info.Encoding = QStringLiteral("utf-8");
    info.DefaultSoapAction = SoapAction(QStringLiteral("%operationName%"));
    info.Style = soap::TSoapStyle::ssDocument;
    return info;
}

// The parameters of a call in order, each a name and a value.
inline void Add(TSoapCall&) {}

template <class T, class... TRest>
void Add(TSoapCall& ACall, const char* AName, const T& AValue, const TRest&... ARest)
{
    if constexpr (std::is_same_v<T, TXSDateTime>)
        ACall.Add(QString::fromLatin1(AName), AValue.NativeToXS());
    else
        ACall.Add(QString::fromLatin1(AName), AValue);
    Add(ACall, ARest...);
}

// A result or out value; empty, zero or false when the answer leaves it out or sends nil.
template <class T>
T Value(const TSoapCall& ACall, const QString& AName)
{
    return ACall.Result<TSoapValue<T>>(AName).Value();
}

class TVelkadoDirectProxy final : public IVelkadoDirect {
public:
    explicit TVelkadoDirectProxy(std::shared_ptr<soap::TSoapHttpCaller> ACaller) : FCaller(std::move(ACaller)) {}

    ArrayOfstring GetCurrentServiceRequests() override
    {
        const QString op = QStringLiteral("GetCurrentServiceRequests");
        TSoapCall call = Call(op);
        call.Invoke();
        return call.Result<soap::TSoapValueList<QString>>(op + ResultSuffix, ArrayItemName).Items();
    }

    QString OTA_BlockHotel(const QString& hotelCode, const QString& uniqueID, const QString& reason) override
    {
        return Text(QStringLiteral("OTA_BlockHotel"), "hotelCode", hotelCode, "uniqueID", uniqueID, "reason", reason);
    }

    QString OTA_RemoveBlockOnHotel(const QString& hotelCode, const QString& uniqueID) override
    {
        return Text(QStringLiteral("OTA_RemoveBlockOnHotel"), "hotelCode", hotelCode, "uniqueID", uniqueID);
    }

    QString PutXmlString(const QString& aMessage) override { return Text(QStringLiteral("PutXmlString"), "aMessage", aMessage); }

    std::unique_ptr<PutPortalMessageResult> PutPortalMessage(const aMessage& aMessage) override
    {
        const QString op = QStringLiteral("PutPortalMessage");
        TSoapCall call = Call(op);
        call.Add(QStringLiteral("aMessage"), aMessage);
        call.Invoke();
        return call.Result<soap::TSoapObject<PutPortalMessageResult>>(op + ResultSuffix).Release();
    }

    QString ForwardXmlString(const QString& xmlString) override
    {
        return Text(QStringLiteral("ForwardXmlString"), "xmlString", xmlString);
    }

    QString VelkadoOutBoundXML(const QString& AHotelCode, const QString& xmlString) override
    {
        return Text(QStringLiteral("VelkadoOutBoundXML"), "AHotelCode", AHotelCode, "xmlString", xmlString);
    }

    QString OTA_UserPing(const QString& hotelCode) override { return Text(QStringLiteral("OTA_UserPing"), "hotelCode", hotelCode); }

    QString OTA_CloseInterfaceFor(const QString& hotelCode) override
    {
        return Text(QStringLiteral("OTA_CloseInterfaceFor"), "hotelCode", hotelCode);
    }

    QString OTA_OpenInterfaceFor(const QString& hotelCode) override
    {
        return Text(QStringLiteral("OTA_OpenInterfaceFor"), "hotelCode", hotelCode);
    }

    QString OTA_HotelResNotif(const QString& AHotelCode, qint32 AReferenceNumber, qint32 AGuestNumber, qint32 AAction,
                              const TXSDateTime& CancellationDate, const TXSDateTime& FromDate, qint32 CancellationCodeNumber, bool Batch,
                              const QString& echoToken) override
    {
        return Text(QStringLiteral("OTA_HotelResNotif"), "AHotelCode", AHotelCode, "AReferenceNumber", AReferenceNumber, "AGuestNumber",
                    AGuestNumber, "AAction", AAction, "CancellationDate", CancellationDate, "FromDate", FromDate,
                    "CancellationCodeNumber", CancellationCodeNumber, "Batch", Batch, "echoToken", echoToken);
    }

    QString OTA_HotelInvCountNotif(const QString& AHotelCode, const QString& ADeltas, qint32 ASpecificRateLevelId, qint32 SyncRequestId,
                                   bool ASpecified, bool AGroup, qint32 AGroupAction, bool Batch, const QString& echoToken) override
    {
        return Text(QStringLiteral("OTA_HotelInvCountNotif"), "AHotelCode", AHotelCode, "ADeltas", ADeltas, "ASpecificRateLevelId",
                    ASpecificRateLevelId, "SyncRequestId", SyncRequestId, "ASpecified", ASpecified, "AGroup", AGroup, "AGroupAction",
                    AGroupAction, "Batch", Batch, "echoToken", echoToken);
    }

    QString OTA_HotelInvAdjust(const QString& AHotelCode, const QString& ADeltas, bool AGroup, const QString& AAdjustReason,
                               const QString& APromotionCode, bool AOneRecordPerDay, qint32 AGroupAction, bool Batch,
                               const QString& echoToken) override
    {
        return Text(QStringLiteral("OTA_HotelInvAdjust"), "AHotelCode", AHotelCode, "ADeltas", ADeltas, "AGroup", AGroup, "AAdjustReason",
                    AAdjustReason, "APromotionCode", APromotionCode, "AOneRecordPerDay", AOneRecordPerDay, "AGroupAction", AGroupAction,
                    "Batch", Batch, "echoToken", echoToken);
    }

    QString OTA_HotelRateAmountNotif(const QString& AHotelCode, const QString& ADeltas, bool AGroup, qint32 ASyncRequestId, bool Batch,
                                     const QString& echoToken) override
    {
        return DeltaText(QStringLiteral("OTA_HotelRateAmountNotif"), AHotelCode, ADeltas, AGroup, ASyncRequestId, Batch, echoToken);
    }

    QString OTA_HotelRatePlanNotif(const QString& AHotelCode, const QString& ADeltas, bool AGroup, qint32 ASyncRequestId, bool Batch,
                                   const QString& echoToken) override
    {
        return DeltaText(QStringLiteral("OTA_HotelRatePlanNotif"), AHotelCode, ADeltas, AGroup, ASyncRequestId, Batch, echoToken);
    }

    QString OTA_HotelBookingRuleNotif(const QString& AHotelCode, const QString& ADeltas, bool AGroup, qint32 ASyncRequestId, bool Batch,
                                      const QString& echoToken) override
    {
        return DeltaText(QStringLiteral("OTA_HotelBookingRuleNotif"), AHotelCode, ADeltas, AGroup, ASyncRequestId, Batch, echoToken);
    }

    QString OTA_HotelAvailNotif(const QString& AHotelCode, const QString& ADeltas, qint32 SpecificRateLevelId, qint32 ASyncRequestId,
                                bool ASpecified, bool Batch, const QString& echoToken) override
    {
        return Text(QStringLiteral("OTA_HotelAvailNotif"), "AHotelCode", AHotelCode, "ADeltas", ADeltas, "SpecificRateLevelId",
                    SpecificRateLevelId, "ASyncRequestId", ASyncRequestId, "ASpecified", ASpecified, "Batch", Batch, "echoToken",
                    echoToken);
    }

    QString OTA_HotelGetMsg(const QString& AHotelCode, const QString& ACRSConfirmationNumber, const QString& ACRSLegNumber,
                            const QString& ARequestorCode, qint32 AMsgAction, const TXSDateTime& fromDate, const TXSDateTime& toDate,
                            bool Batch) override
    {
        return Text(QStringLiteral("OTA_HotelGetMsg"), "AHotelCode", AHotelCode, "ACRSConfirmationNumber", ACRSConfirmationNumber,
                    "ACRSLegNumber", ACRSLegNumber, "ARequestorCode", ARequestorCode, "AMsgAction", AMsgAction, "fromDate", fromDate,
                    "toDate", toDate, "Batch", Batch);
    }

    QString PullExecute(const QString& hotelCode, const QString& Partner, bool Prod, const QString& schemaType, const QString& xmlMessage,
                        bool Batch) override
    {
        return Text(QStringLiteral("PullExecute"), "hotelCode", hotelCode, "Partner", Partner, "Prod", Prod, "schemaType", schemaType,
                    "xmlMessage", xmlMessage, "Batch", Batch);
    }

    QString OTA_ProfileModify(const QString& hotelCode, qint32 customerNumber, const QString& oldMailAddress, bool Batch,
                              const QString& echoToken) override
    {
        return Text(QStringLiteral("OTA_ProfileModify"), "hotelCode", hotelCode, "customerNumber", customerNumber, "oldMailAddress",
                    oldMailAddress, "Batch", Batch, "echoToken", echoToken);
    }

    QString OTA_HotelEvent(const QString& hotelCode, qint32 referenceNumber, qint32 guestNumber, qint32 action, bool Batch) override
    {
        return Text(QStringLiteral("OTA_HotelEvent"), "hotelCode", hotelCode, "referenceNumber", referenceNumber, "guestNumber",
                    guestNumber, "action", action, "Batch", Batch);
    }

    QString OTA_Profile(const QString& hotelCode, qint32 customerNumber, const QString& action, bool Batch) override
    {
        return Text(QStringLiteral("OTA_Profile"), "hotelCode", hotelCode, "customerNumber", customerNumber, "action", action, "Batch",
                    Batch);
    }

    QString OTA_ProfileRead(const QString& hotelCode, const QString& emailAddress, bool Batch) override
    {
        return Text(QStringLiteral("OTA_ProfileRead"), "hotelCode", hotelCode, "emailAddress", emailAddress, "Batch", Batch);
    }

    void OTA_LoyaltyCertificateRedemption(const QString& hotelCode, bool getBalance, qint32 bonusPointsAmount, double amount,
                                          const QString& email, const QString& cardNumber, const QString& echoToken,
                                          const QString& externalId, bool batch, bool& OTA_LoyaltyCertificateRedemptionResult,
                                          double& amountBalance, QString& outExternalId, qint32& errorCode, QString& errorText) override
    {
        const QString op = QStringLiteral("OTA_LoyaltyCertificateRedemption");
        TSoapCall call = Call(op);
        Add(call, "hotelCode", hotelCode, "getBalance", getBalance, "bonusPointsAmount", bonusPointsAmount, "amount", amount, "email", email,
            "cardNumber", cardNumber, "echoToken", echoToken, "externalId", externalId, "batch", batch);
        call.Invoke();
        OTA_LoyaltyCertificateRedemptionResult = Value<bool>(call, op + ResultSuffix);
        amountBalance = Value<double>(call, QStringLiteral("amountBalance"));
        outExternalId = Value<QString>(call, QStringLiteral("outExternalId"));
        errorCode = Value<qint32>(call, QStringLiteral("errorCode"));
        errorText = Value<QString>(call, QStringLiteral("errorText"));
    }

    void OTA_CPRLookup(const QString& hotelCode, const QString& cprNumber, const QString& echoToken, bool batch, bool& OTA_CPRLookupResult,
                       QString& profileInfo, qint32& errorCode, QString& errorText) override
    {
        const QString op = QStringLiteral("OTA_CPRLookup");
        TSoapCall call = Call(op);
        Add(call, "hotelCode", hotelCode, "cprNumber", cprNumber, "echoToken", echoToken, "batch", batch);
        call.Invoke();
        OTA_CPRLookupResult = Value<bool>(call, op + ResultSuffix);
        ProfileOuts(call, profileInfo, errorCode, errorText);
    }

    void OTA_ProfileRead2(const QString& hotelCode, qint32 customerNumber, const QString& externalCustomerNumber, const QString& cardNumber,
                          const QString& cardType, const QString& phoneNumber, const QString& mailAddress, const QString& firstName,
                          const QString& lastName, const QString& address1, const QString& address2, const QString& cityName,
                          const QString& zipCode, const QString& countryCode, qint32 segmentNumber, bool cardSearch,
                          const QString& echoToken, bool batch, bool& OTA_ProfileRead2Result, QString& profileInfo, qint32& errorCode,
                          QString& errorText) override
    {
        const QString op = QStringLiteral("OTA_ProfileRead2");
        TSoapCall call = Call(op);
        Add(call, "hotelCode", hotelCode, "customerNumber", customerNumber, "externalCustomerNumber", externalCustomerNumber, "cardNumber",
            cardNumber, "cardType", cardType, "phoneNumber", phoneNumber, "mailAddress", mailAddress, "firstName", firstName, "lastName",
            lastName, "address1", address1, "address2", address2, "cityName", cityName, "zipCode", zipCode, "countryCode", countryCode,
            "segmentNumber", segmentNumber, "cardSearch", cardSearch, "echoToken", echoToken, "batch", batch);
        call.Invoke();
        OTA_ProfileRead2Result = Value<bool>(call, op + ResultSuffix);
        ProfileOuts(call, profileInfo, errorCode, errorText);
    }

    void OTA_ProfileCreate(const QString& hotelCode, qint32 customerNumber, bool cardCreate, bool synchronous, const QString& echoToken,
                           bool batch, bool& OTA_ProfileCreateResult, QString& profileInfo, qint32& errorCode, QString& errorText) override
    {
        const QString op = QStringLiteral("OTA_ProfileCreate");
        TSoapCall call = Call(op);
        Add(call, "hotelCode", hotelCode, "customerNumber", customerNumber, "cardCreate", cardCreate, "synchronous", synchronous,
            "echoToken", echoToken, "batch", batch);
        call.Invoke();
        OTA_ProfileCreateResult = Value<bool>(call, op + ResultSuffix);
        ProfileOuts(call, profileInfo, errorCode, errorText);
    }

    void OTA_CardValidate(const QString& hotelCode, const QString& cardNumber, const QString& cardType, const QString& zipCode,
                          const QString& controlNo, const QString& echoToken, bool batch, bool& OTA_CardValidateResult, bool& isValid,
                          QString& cardId, QString& customerId, QString& cardTypeId, double& availablePoint, qint32& errorCode,
                          QString& errorText) override
    {
        const QString op = QStringLiteral("OTA_CardValidate");
        TSoapCall call = Call(op);
        Add(call, "hotelCode", hotelCode, "cardNumber", cardNumber, "cardType", cardType, "zipCode", zipCode, "controlNo", controlNo,
            "echoToken", echoToken, "batch", batch);
        call.Invoke();
        OTA_CardValidateResult = Value<bool>(call, op + ResultSuffix);
        isValid = Value<bool>(call, QStringLiteral("isValid"));
        cardId = Value<QString>(call, QStringLiteral("cardId"));
        customerId = Value<QString>(call, QStringLiteral("customerId"));
        cardTypeId = Value<QString>(call, QStringLiteral("cardTypeId"));
        availablePoint = Value<double>(call, QStringLiteral("availablePoint"));
        errorCode = Value<qint32>(call, QStringLiteral("errorCode"));
        errorText = Value<QString>(call, QStringLiteral("errorText"));
    }

    bool OTA_ResRetrieve(const QString& hotelCode, const QString& id, const QString& id_Context, const TXSDateTime& fromDate,
                         const QString& echoToken, bool batch) override
    {
        const QString op = QStringLiteral("OTA_ResRetrieve");
        TSoapCall call = Call(op);
        Add(call, "hotelCode", hotelCode, "id", id, "id_Context", id_Context, "fromDate", fromDate, "echoToken", echoToken, "batch", batch);
        call.Invoke();
        return Value<bool>(call, op + ResultSuffix);
    }

    QString OTA_SummerHousePortal(const QString& hotelCode, qint32 action, const QString& deltas, const QString& echoToken,
                                  bool batch) override
    {
        return Text(QStringLiteral("OTA_SummerHousePortal"), "hotelCode", hotelCode, "action", action, "deltas", deltas, "echoToken",
                    echoToken, "batch", batch);
    }

    void OTA_PurchaseItem(const QString& hotelCode, qint32 folioType, qint32 folioNumber, qint32 pkInvoice, qint32 adressNumber,
                          const QString& echoToken, bool batch, bool& OTA_PurchaseItemResult, qint32& errorCode,
                          QString& errorText) override
    {
        const QString op = QStringLiteral("OTA_PurchaseItem");
        TSoapCall call = Call(op);
        Add(call, "hotelCode", hotelCode, "folioType", folioType, "folioNumber", folioNumber, "pkInvoice", pkInvoice, "adressNumber",
            adressNumber, "echoToken", echoToken, "batch", batch);
        call.Invoke();
        OTA_PurchaseItemResult = Value<bool>(call, op + ResultSuffix);
        errorCode = Value<qint32>(call, QStringLiteral("errorCode"));
        errorText = Value<QString>(call, QStringLiteral("errorText"));
    }

    bool OTA_HotelStatsNotif(const QString& hotelCode, const QString& deltas, const QString& echoToken, bool batch) override
    {
        const QString op = QStringLiteral("OTA_HotelStatsNotif");
        TSoapCall call = Call(op);
        Add(call, "hotelCode", hotelCode, "deltas", deltas, "echoToken", echoToken, "batch", batch);
        call.Invoke();
        return Value<bool>(call, op + ResultSuffix);
    }

private:
    TSoapCall Call(const QString& AOperation) const
    {
        return TSoapCall(*FCaller, {AOperation, Namespace(), {QString(), SoapAction(AOperation)}}, soap::TSoapRoots());
    }

    // An operation whose result is a text.
    template <class... TArgs>
    QString Text(const QString& AOperation, const TArgs&... AArgs) const
    {
        TSoapCall call = Call(AOperation);
        Add(call, AArgs...);
        call.Invoke();
        return Value<QString>(call, AOperation + ResultSuffix);
    }

    // The rate and booking-rule notifications, which take the same parameters.
    QString DeltaText(const QString& AOperation, const QString& AHotelCode, const QString& ADeltas, bool AGroup, qint32 ASyncRequestId,
                      bool Batch, const QString& echoToken) const
    {
        return Text(AOperation, "AHotelCode", AHotelCode, "ADeltas", ADeltas, "AGroup", AGroup, "ASyncRequestId", ASyncRequestId, "Batch",
                    Batch, "echoToken", echoToken);
    }

    // The outs of the profile and CPR look-ups after their result.
    static void ProfileOuts(const TSoapCall& ACall, QString& AProfileInfo, qint32& AErrorCode, QString& AErrorText)
    {
        AProfileInfo = Value<QString>(ACall, QStringLiteral("profileInfo"));
        AErrorCode = Value<qint32>(ACall, QStringLiteral("errorCode"));
        AErrorText = Value<QString>(ACall, QStringLiteral("errorText"));
    }

    std::shared_ptr<soap::TSoapHttpCaller> FCaller;
};

}   // namespace

QString SoapAction(const QString& AOperation)
{
    return ServiceNamespace.toString() + InterfacePath + AOperation;
}

const soap::TRemotableClass& aMessage::Class()
{
    static const auto c = soap::TRemotableClass::Of<aMessage>(QStringLiteral("aMessage"), Namespace(), {});
    return c;
}

const soap::TRemotableClass& PutPortalMessageResult::Class()
{
    static const auto c = soap::TRemotableClass::Of<PutPortalMessageResult>(QStringLiteral("PutPortalMessageResult"), Namespace(), {});
    return c;
}

QString TXSDateTime::NativeToXS() const
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DecodeDateTime(FLocal, year, month, day, hour, minute, second, msec);
    return QStringLiteral("%1-%2-%3T%4:%5:%6.%7Z")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(second, 2, 10, QLatin1Char('0'))
        .arg(msec, 3, 10, QLatin1Char('0'));
}

std::unique_ptr<IVelkadoDirect> GetIVelkadoDirect(bool AUseWSDL, const QString& AAddr, std::shared_ptr<soap::TSoapHttpCaller> AHTTPRIO)
{
    if (AAddr.trimmed().isEmpty())
        throw ESoapError(QStringLiteral("The channel service has no address: the program knows no default one, the caller must give it."));
    if (!AHTTPRIO)
        AHTTPRIO = std::make_shared<soap::TSoapHttpCaller>();
    if (AUseWSDL)
        AHTTPRIO->SetDescription(AAddr, DescriptionServiceName.toString(), DescriptionPortName.toString());
    else
        AHTTPRIO->SetUrl(AAddr);
    return std::make_unique<TVelkadoDirectProxy>(std::move(AHTTPRIO));
}

void TUnitController::Initialization()
{
    soap::TInvokableRegistry::Instance().RegisterInterface(DirectServiceInfo());
}

void TUnitController::Finalization()
{
    soap::TInvokableRegistry::Instance().UnRegisterInterface(InterfaceName.toString());
}

}   // namespace OTA::Velkado::VelkadoDirectService
