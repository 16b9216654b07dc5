#pragma once
// TOTAVelkadoDirectWS: the program's client of the suite's channel service for one OTA hotel
// code. It binds the service's interface (OTA.Velkado.VelkadoDirectService.h) to the address of
// that code's channel configuration, a copy of the process-wide keys cache taken when it is
// made (CustomerOTAFX.h), gives every call the code, sends a call only when the configuration's
// send flag for it is on, takes the HTTP time-outs from the global settings and, when the
// setting hsDirectServiceDoLog is on, records each request and each answer in the submission
// log.
//
// A notification succeeds when the service answers with an empty text; any other text, a
// single blank too, is the service's error. A call whose flag is off sends nothing and counts
// as success, but for the two profile calls, which then answer false with empty outs. A hotel
// code without configuration has every flag off and the address "/VelkadoDirect" alone.
//
// The client catches nothing: a transport failure, a time-out or a SOAP fault raises out of
// the call (see the interface's header), and the caller decides. It is used by one thread;
// several threads each use their own.
#include "Units/foundation/FolioTL.h"
#include "Units/foundation/OTATL.h"
#include "Units/foundation/ReportTL.h"
#include "Units/ota/CustomerOTAFX.h"
#include "Units/ota/OTA.Velkado.VelkadoDirectService.h"

#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Object.h"
#include "Platform/soap/SoapHttpCaller.h"

#include <QString>

#include <memory>

class TOTAVelkadoDirectWS : public TObject {
public:
    // The path every configured address is followed by.
    static const QString ServicePath;   // "/VelkadoDirect"
    // The state of the traffic log's rows.
    static const QString LogStateName;   // "TOTAVelkadoDirectWS.SaveToLog"

    // ABatch is sent as the batch flag of most calls. Raises what binding the interface raises.
    TOTAVelkadoDirectWS(const QString& AHotelCode, bool ABatch);
    ~TOTAVelkadoDirectWS() override;
    TOTAVelkadoDirectWS(const TOTAVelkadoDirectWS&) = delete;
    TOTAVelkadoDirectWS& operator=(const TOTAVelkadoDirectWS&) = delete;

    const QString& HotelCode() const { return FHotelCode; }
    bool Batch() const { return FBatch; }
    const TCustomerOTAKeys& Keys() const { return FKeys; }
    const QString& URL() const { return FURL; }
    // The address the calls go to.
    QString ServiceAddress() const { return FRio->Url(); }
    const soap::TSoapHttpCaller& Rio() const { return *FRio; }

    // --- notifications: sent when their flag is on (the first five also when AllowSyncMessage
    // is on and ASyncRequestId above 0); true for an empty answer, and when not sent
    bool OTA_HotelAvailNotif(const QString& ADeltas, int ASpecificRateLevelId, int ASyncRequestId, bool ASpecified,
                             const QString& AEchoToken);
    bool OTA_HotelInvCountNotif(const QString& ADeltas, int ASpecificRateLevelId, int ASyncRequestId, bool ASpecified, bool AGroup,
                                TOTAGroupAction AGroupAction, const QString& AEchoToken);
    bool OTA_HotelBookingRuleNotif(const QString& ADeltas, bool AGroup, int ASyncRequestId, const QString& AEchoToken);
    bool OTA_HotelRateAmountNotif(const QString& ADeltas, bool AGroup, int ASyncRequestId, const QString& AEchoToken);
    // Follows the rate flag: there is no flag of its own.
    bool OTA_HotelRatePlanNotif(const QString& ADeltas, bool AGroup, int ASyncRequestId, const QString& AEchoToken);
    bool OTA_HotelInvAdjust(const QString& ADeltas, bool AGroup, const QString& AAdjustReason, const QString& APromotionCode,
                            bool AOneRecordPerDay, TOTAGroupAction AGroupAction, const QString& AEchoToken);
    bool OTA_HotelResNotif(int AReferenceNumber, int AGuestNumber, TOtaReservationAction AAction, TDateTime ACancellationDate,
                           TDateTime AFromDate, int ACancellationNumber, const QString& AEchoToken);
    bool OTA_HotelGetMsg(const QString& ACRSConfirmationNumber, const QString& ACRSLegNumber, const QString& ARequestorCode,
                         TOTAGetMsgAction AMsgAction, TDateTime AFromDate, TDateTime AToDate);
    // The service's own truth value when sent.
    bool OTA_HotelStatsNotif(const QString& ADeltas, const QString& AEchoToken);
    bool OTA_SummerHousePortal(const QString& AEchoToken, TOTASummerHousePortalAction AAction, const QString& ADeltas);
    bool OTA_ResRetrieve(const QString& AEchoToken, const QString& AId, const QString& AId_Context, TDateTime AFromDate);
    // The service's out result; its error code and text are dropped.
    bool OTA_PurchaseItem(const QString& AEchoToken, TFolioType AFolioType, int AFolioNumber, int APkInvoice, int AAddressNumber);
    bool OTA_ProfileModify(int ACustomerNumber, const QString& AOldMailAddress, const QString& AEchoToken);

    // --- profiles: the service's out result with its outs; false with empty outs when the
    // flag is off. ABatch is their batch flag.
    bool OTA_ProfileCreate(int ACustomerNumber, bool ACardCreate, const QString& AEchoToken, bool ABatch, bool ASynchronous,
                           QString& AProfileInfo, int& AErrorCode, QString& AErrorText);
    bool OTA_ProfileRead2(int ACustomerNumber, const QString& AExternalCustomerNumber, const QString& ACardNumber,
                          const QString& ACardType, const QString& APhoneNumber, const QString& AMailAddress, const QString& AFirstName,
                          const QString& ALastName, const QString& AAddress1, const QString& AAddress2, const QString& ACityName,
                          const QString& AZipCode, const QString& ACountryCode, int ASegmentNumber, bool ACardSearch,
                          const QString& AEchoToken, bool ABatch, QString& AProfileInfo, int& AErrorCode, QString& AErrorText);

    // --- always sent
    // The balance comes back as a currency value of four decimals.
    bool OTA_LoyaltyCertificateRedemption(bool AGetBalance, int ABonusPointsAmount, double AAmount, const QString& AEmail,
                                          const QString& ACardNumber, const QString& AExternalId, const QString& AEchoToken,
                                          bool& AOTA_LoyaltyCertificateRedemptionResult, Currency& AAmountBalance, int& AErrorCode,
                                          QString& AErrorText, QString& AOutExternalId);
    bool OTA_CPRLookup(const QString& ACPRNumber, const QString& AEchoToken, QString& AProfile, int& AErrorCode, QString& AErrorText);
    // True exactly for the answer "true".
    bool OTA_Ping();
    bool OTA_OpenInterface();
    bool OTA_CloseInterface();
    // True for an empty answer.
    bool ResendXMLOutBound(const QString& AXML);
    // The service's text, unchanged.
    QString OTA_BlockHotel(const QString& AUniqueID, const QString& AReason);
    QString PullExecute(const QString& AHotelCode, const QString& AChannelName, bool AProduction, const QString& AFunction,
                        const QString& AXML);

    // --- never sent
    bool OTA_HotelEvent(int AReferenceNumber, int AGuestNumber, TOtaReservationAction AAction);
    bool OTA_Profile(int ACustomerNumber, TOtaReservationAction AAction);
    bool OTA_ProfileRead(const QString& AEmailAddress);

    // One row of the submission log (year and month -1) on a state of its own; a row that
    // cannot be written is dropped, so that logging never disturbs the call.
    static void SaveToLog(TDKStatLogType ALogType, int AErrorCode, const QString& AXML, const QString& AErrorText);

private:
    // The flag of a notification that a synchronisation request may also open.
    bool SyncGate(bool AFlag, int ASyncRequestId) const { return AFlag || (FKeys.AllowSyncMessage && ASyncRequestId > 0); }
    // The traffic hooks' text read as lines: each line followed by a line break.
    static QString LogText(const QString& AText);

    QString FHotelCode;
    bool FBatch = false;
    TCustomerOTAKeys FKeys;
    QString FURL;
    std::shared_ptr<soap::TSoapHttpCaller> FRio;
    std::unique_ptr<OTA::Velkado::VelkadoDirectService::IVelkadoDirect> FVelkadoDic;
};
