#include "Units/ota/OTAVelkadoDirectWS.h"

#include "Units/data/DbUser.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/statistics/DKStatSubmitLogFX.h"

#include "Platform/rtl/StringList.h"

using OTA::Velkado::VelkadoDirectService::GetIVelkadoDirect;
using OTA::Velkado::VelkadoDirectService::TXSDateTime;

const QString TOTAVelkadoDirectWS::ServicePath = QStringLiteral("/VelkadoDirect");
const QString TOTAVelkadoDirectWS::LogStateName = QStringLiteral("TOTAVelkadoDirectWS.SaveToLog");

namespace {

// The service's text of a notification that went well.
bool IsEmptyAnswer(const QString& AAnswer)
{
    return AAnswer.isEmpty();
}

// The interface calls' answer of success.
bool IsTrueAnswer(const QString& AAnswer)
{
    return AAnswer == QLatin1String("true");
}

// The year and month of a traffic row: the log's mark of a row outside any report period.
constexpr int NoPeriod = -1;
constexpr int NoErrorCode = 0;

}   // namespace

TOTAVelkadoDirectWS::TOTAVelkadoDirectWS(const QString& AHotelCode, bool ABatch)
    : FHotelCode(AHotelCode), FBatch(ABatch), FKeys(TCustomerOTAFX::SharedOTAKeys(AHotelCode)), FURL(FKeys.VelkadoDirectServiceURL),
      FRio(std::make_shared<soap::TSoapHttpCaller>())
{
    FRio->SetTlsOptions(TTlsOptions{TDbCredentials::ExtraCaFile()});
    if (THotelSetupTX::SettingBool(TSetting::hsDirectServiceDoLog)) {
        FRio->OnBeforeExecute = [](const QString&, QString& ARequest) {
            SaveToLog(TDKStatLogType::DKsltDirectServiceBefore, NoErrorCode, LogText(ARequest), QString());
        };
        FRio->OnAfterExecute = [](const QString&, const QString& AResponse) {
            SaveToLog(TDKStatLogType::DKsltDirectServiceAfter, NoErrorCode, LogText(AResponse), QString());
        };
    }
    FRio->SetConnectTimeout(THotelSetupTX::SettingInt(TSetting::hsDirectServiceConnectTimeOut));
    FRio->SetReceiveTimeout(THotelSetupTX::SettingInt(TSetting::hsDirectServiceReceiveTimeout));
    QString address = FURL;
    if (address.endsWith(QLatin1Char('\\')))
        address.chop(1);
    FVelkadoDic = GetIVelkadoDirect(false, address + ServicePath, FRio);
}

TOTAVelkadoDirectWS::~TOTAVelkadoDirectWS() = default;

QString TOTAVelkadoDirectWS::LogText(const QString& AText)
{
    TStringList lines;
    lines.SetText(AText);
    return lines.Text();
}

void TOTAVelkadoDirectWS::SaveToLog(TDKStatLogType ALogType, int AErrorCode, const QString& AXML, const QString& AErrorText)
{
    try {
        TDKStatSubmitLogRow row;
        row.LogType = ALogType;
        row.Year = NoPeriod;
        row.Month = NoPeriod;
        row.ResultErrorCode = AErrorCode;
        row.ResultErrorDescription = AErrorText;
        row.XML = AXML;
        TDKStatSubmitLogFX::Post(LogStateName, std::move(row));
    } catch (...) {
        // Logging never disturbs the call it records.
    }
}

// --- notifications ------------------------------------------------------------------------

bool TOTAVelkadoDirectWS::OTA_HotelAvailNotif(const QString& ADeltas, int ASpecificRateLevelId, int ASyncRequestId, bool ASpecified,
                                              const QString& AEchoToken)
{
    if (!SyncGate(FKeys.HotelAvailNotifSend, ASyncRequestId))
        return true;
    return IsEmptyAnswer(FVelkadoDic->OTA_HotelAvailNotif(FHotelCode, ADeltas, ASpecificRateLevelId, ASyncRequestId, ASpecified, FBatch,
                                                          AEchoToken));
}

bool TOTAVelkadoDirectWS::OTA_HotelInvCountNotif(const QString& ADeltas, int ASpecificRateLevelId, int ASyncRequestId, bool ASpecified,
                                                 bool AGroup, TOTAGroupAction AGroupAction, const QString& AEchoToken)
{
    if (!SyncGate(FKeys.HotelInvCountNotifSend, ASyncRequestId))
        return true;
    return IsEmptyAnswer(FVelkadoDic->OTA_HotelInvCountNotif(FHotelCode, ADeltas, ASpecificRateLevelId, ASyncRequestId, ASpecified, AGroup,
                                                             int(AGroupAction), FBatch, AEchoToken));
}

bool TOTAVelkadoDirectWS::OTA_HotelBookingRuleNotif(const QString& ADeltas, bool AGroup, int ASyncRequestId, const QString& AEchoToken)
{
    if (!SyncGate(FKeys.HotelBookingRuleSend, ASyncRequestId))
        return true;
    return IsEmptyAnswer(FVelkadoDic->OTA_HotelBookingRuleNotif(FHotelCode, ADeltas, AGroup, ASyncRequestId, FBatch, AEchoToken));
}

bool TOTAVelkadoDirectWS::OTA_HotelRateAmountNotif(const QString& ADeltas, bool AGroup, int ASyncRequestId, const QString& AEchoToken)
{
    if (!SyncGate(FKeys.HotelRateAmountNotifSend, ASyncRequestId))
        return true;
    return IsEmptyAnswer(FVelkadoDic->OTA_HotelRateAmountNotif(FHotelCode, ADeltas, AGroup, ASyncRequestId, FBatch, AEchoToken));
}

bool TOTAVelkadoDirectWS::OTA_HotelRatePlanNotif(const QString& ADeltas, bool AGroup, int ASyncRequestId, const QString& AEchoToken)
{
    if (!SyncGate(FKeys.HotelRateAmountNotifSend, ASyncRequestId))
        return true;
    return IsEmptyAnswer(FVelkadoDic->OTA_HotelRatePlanNotif(FHotelCode, ADeltas, AGroup, ASyncRequestId, FBatch, AEchoToken));
}

bool TOTAVelkadoDirectWS::OTA_HotelInvAdjust(const QString& ADeltas, bool AGroup, const QString& AAdjustReason,
                                             const QString& APromotionCode, bool AOneRecordPerDay, TOTAGroupAction AGroupAction,
                                             const QString& AEchoToken)
{
    if (!FKeys.HotelInvAdjustSend)
        return true;
    return IsEmptyAnswer(FVelkadoDic->OTA_HotelInvAdjust(FHotelCode, ADeltas, AGroup, AAdjustReason, APromotionCode, AOneRecordPerDay,
                                                         int(AGroupAction), FBatch, AEchoToken));
}

bool TOTAVelkadoDirectWS::OTA_HotelResNotif(int AReferenceNumber, int AGuestNumber, TOtaReservationAction AAction,
                                            TDateTime ACancellationDate, TDateTime AFromDate, int ACancellationNumber,
                                            const QString& AEchoToken)
{
    if (!FKeys.HotelResNotifSend)
        return true;
    return IsEmptyAnswer(FVelkadoDic->OTA_HotelResNotif(FHotelCode, AReferenceNumber, AGuestNumber, int(AAction),
                                                        TXSDateTime(ACancellationDate), TXSDateTime(AFromDate), ACancellationNumber,
                                                        FBatch, AEchoToken));
}

bool TOTAVelkadoDirectWS::OTA_HotelGetMsg(const QString& ACRSConfirmationNumber, const QString& ACRSLegNumber,
                                          const QString& ARequestorCode, TOTAGetMsgAction AMsgAction, TDateTime AFromDate,
                                          TDateTime AToDate)
{
    if (!FKeys.HotelGetMsgSend)
        return true;
    return IsEmptyAnswer(FVelkadoDic->OTA_HotelGetMsg(FHotelCode, ACRSConfirmationNumber, ACRSLegNumber, ARequestorCode, int(AMsgAction),
                                                      TXSDateTime(AFromDate), TXSDateTime(AToDate), FBatch));
}

bool TOTAVelkadoDirectWS::OTA_HotelStatsNotif(const QString& ADeltas, const QString& AEchoToken)
{
    if (!FKeys.StatsNotifSend)
        return true;
    return FVelkadoDic->OTA_HotelStatsNotif(FHotelCode, ADeltas, AEchoToken, FBatch);
}

bool TOTAVelkadoDirectWS::OTA_SummerHousePortal(const QString& AEchoToken, TOTASummerHousePortalAction AAction, const QString& ADeltas)
{
    if (!FKeys.SummerHousePortalSend)
        return true;
    return IsEmptyAnswer(FVelkadoDic->OTA_SummerHousePortal(FHotelCode, int(AAction), ADeltas, AEchoToken, FBatch));
}

bool TOTAVelkadoDirectWS::OTA_ResRetrieve(const QString& AEchoToken, const QString& AId, const QString& AId_Context, TDateTime AFromDate)
{
    if (!FKeys.PullReservationSend)
        return true;
    return FVelkadoDic->OTA_ResRetrieve(FHotelCode, AId, AId_Context, TXSDateTime(AFromDate), AEchoToken, FBatch);
}

bool TOTAVelkadoDirectWS::OTA_PurchaseItem(const QString& AEchoToken, TFolioType AFolioType, int AFolioNumber, int APkInvoice,
                                           int AAddressNumber)
{
    if (!FKeys.PurchaseItemSend)
        return true;
    bool result = false;
    qint32 errorCode = 0;
    QString errorText;
    FVelkadoDic->OTA_PurchaseItem(FHotelCode, int(AFolioType), AFolioNumber, APkInvoice, AAddressNumber, AEchoToken, FBatch, result,
                                  errorCode, errorText);
    return result;
}

bool TOTAVelkadoDirectWS::OTA_ProfileModify(int ACustomerNumber, const QString& AOldMailAddress, const QString& AEchoToken)
{
    if (!FKeys.ProfileModifyNotifSend)
        return true;
    return IsEmptyAnswer(FVelkadoDic->OTA_ProfileModify(FHotelCode, ACustomerNumber, AOldMailAddress, FBatch, AEchoToken));
}

// --- profiles -------------------------------------------------------------------------------

bool TOTAVelkadoDirectWS::OTA_ProfileCreate(int ACustomerNumber, bool ACardCreate, const QString& AEchoToken, bool ABatch,
                                            bool ASynchronous, QString& AProfileInfo, int& AErrorCode, QString& AErrorText)
{
    AProfileInfo.clear();
    AErrorCode = 0;
    AErrorText.clear();
    if (!FKeys.ProfileCreateNotifSend)
        return false;
    bool result = false;
    qint32 errorCode = 0;
    FVelkadoDic->OTA_ProfileCreate(FHotelCode, ACustomerNumber, ACardCreate, ASynchronous, AEchoToken, ABatch, result, AProfileInfo,
                                   errorCode, AErrorText);
    AErrorCode = errorCode;
    return result;
}

bool TOTAVelkadoDirectWS::OTA_ProfileRead2(int ACustomerNumber, const QString& AExternalCustomerNumber, const QString& ACardNumber,
                                           const QString& ACardType, const QString& APhoneNumber, const QString& AMailAddress,
                                           const QString& AFirstName, const QString& ALastName, const QString& AAddress1,
                                           const QString& AAddress2, const QString& ACityName, const QString& AZipCode,
                                           const QString& ACountryCode, int ASegmentNumber, bool ACardSearch, const QString& AEchoToken,
                                           bool ABatch, QString& AProfileInfo, int& AErrorCode, QString& AErrorText)
{
    AProfileInfo.clear();
    AErrorCode = 0;
    AErrorText.clear();
    if (!FKeys.ProfileReadNotifSend)
        return false;
    bool result = false;
    qint32 errorCode = 0;
    FVelkadoDic->OTA_ProfileRead2(FHotelCode, ACustomerNumber, AExternalCustomerNumber, ACardNumber, ACardType, APhoneNumber, AMailAddress,
                                  AFirstName, ALastName, AAddress1, AAddress2, ACityName, AZipCode, ACountryCode, ASegmentNumber,
                                  ACardSearch, AEchoToken, ABatch, result, AProfileInfo, errorCode, AErrorText);
    AErrorCode = errorCode;
    return result;
}

// --- always sent ----------------------------------------------------------------------------

bool TOTAVelkadoDirectWS::OTA_LoyaltyCertificateRedemption(bool AGetBalance, int ABonusPointsAmount, double AAmount, const QString& AEmail,
                                                           const QString& ACardNumber, const QString& AExternalId,
                                                           const QString& AEchoToken, bool& AOTA_LoyaltyCertificateRedemptionResult,
                                                           Currency& AAmountBalance, int& AErrorCode, QString& AErrorText,
                                                           QString& AOutExternalId)
{
    double balance = 0.0;
    qint32 errorCode = 0;
    FVelkadoDic->OTA_LoyaltyCertificateRedemption(FHotelCode, AGetBalance, ABonusPointsAmount, AAmount, AEmail, ACardNumber, AEchoToken,
                                                  AExternalId, false, AOTA_LoyaltyCertificateRedemptionResult, balance, AOutExternalId,
                                                  errorCode, AErrorText);
    AAmountBalance = Currency(balance);
    AErrorCode = errorCode;
    return AOTA_LoyaltyCertificateRedemptionResult;
}

bool TOTAVelkadoDirectWS::OTA_CPRLookup(const QString& ACPRNumber, const QString& AEchoToken, QString& AProfile, int& AErrorCode,
                                        QString& AErrorText)
{
    bool result = false;
    qint32 errorCode = 0;
    FVelkadoDic->OTA_CPRLookup(FHotelCode, ACPRNumber, AEchoToken, false, result, AProfile, errorCode, AErrorText);
    AErrorCode = errorCode;
    return result;
}

bool TOTAVelkadoDirectWS::OTA_Ping()
{
    return IsTrueAnswer(FVelkadoDic->OTA_UserPing(FHotelCode));
}

bool TOTAVelkadoDirectWS::OTA_OpenInterface()
{
    return IsTrueAnswer(FVelkadoDic->OTA_OpenInterfaceFor(FHotelCode));
}

bool TOTAVelkadoDirectWS::OTA_CloseInterface()
{
    return IsTrueAnswer(FVelkadoDic->OTA_CloseInterfaceFor(FHotelCode));
}

bool TOTAVelkadoDirectWS::ResendXMLOutBound(const QString& AXML)
{
    return IsEmptyAnswer(FVelkadoDic->VelkadoOutBoundXML(FHotelCode, AXML));
}

QString TOTAVelkadoDirectWS::OTA_BlockHotel(const QString& AUniqueID, const QString& AReason)
{
    return FVelkadoDic->OTA_BlockHotel(FHotelCode, AUniqueID, AReason);
}

QString TOTAVelkadoDirectWS::PullExecute(const QString& AHotelCode, const QString& AChannelName, bool AProduction, const QString& AFunction,
                                         const QString& AXML)
{
    return FVelkadoDic->PullExecute(AHotelCode, AChannelName, AProduction, AFunction, AXML, FBatch);
}

// --- never sent -----------------------------------------------------------------------------

bool TOTAVelkadoDirectWS::OTA_HotelEvent(int, int, TOtaReservationAction)
{
    return true;
}

bool TOTAVelkadoDirectWS::OTA_Profile(int, TOtaReservationAction)
{
    return false;
}

bool TOTAVelkadoDirectWS::OTA_ProfileRead(const QString&)
{
    return false;
}
