#pragma once
// TOTAPostLog: the OTA post log, the record of every notification the system is about to hand
// to the channel service. One object writes one entry for one message: the main row
// (OTAPostMain: kind, OTA hotel code, echo token, time), the message's delta periods in list
// order (OTAPostDelta) for the kinds that carry them, and the one detail row of the kind's
// parameters. Every row of the entry carries the main row's Id.
//
// The rows are written on the caller's connection state and inside its transaction: the post
// log neither begins, commits nor rolls back. A failure raises out of the Log operation; rows
// written before it stay in the caller's transaction, whose rollback removes them.
#include "Units/foundation/FolioTL.h"
#include "Units/foundation/OTATL.h"

#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Object.h"

#include <QString>

#include <functional>

class TDbState;

class TOTAPostLog : public TObject {
public:
    // Keeps the four values; writes nothing. Neither the state nor the delta list (which may
    // be absent) is owned, and both must outlive the object.
    TOTAPostLog(TDbState* AState, const QString& AHotelCode, const QString& AEchoToken, const TOTADeltaList* ADelta);

    // Each writes one entry and answers true; a failure raises.
    bool LogAvailNotif(int ASpecificRateLevelId, int ASyncRequestId, bool ASpecified, bool ABatch);
    bool LogBookingRuleNotif(bool AGroup, int ASyncRequestId, bool ABatch);
    bool LogInvAdjust(bool AGroup, const QString& AAdjustReason, const QString& APromotionCode, bool AOneRecordPerDay,
                      TOTAGroupAction AGroupAction, bool ABatch);
    bool LogInvCountNotif(int ASpecificRateLevelId, int ASyncRequestId, bool ASpecified, bool AGroup, TOTAGroupAction AGroupAction,
                          bool ABatch);
    bool LogRateAmountNotif(bool AGroup, int ASyncRequestId, bool ABatch);
    bool LogRatePlanNotif(bool AGroup, int ASyncRequestId, bool ABatch);
    bool LogResNotif(int AReferenceNumber, int AGuestNumber, TOtaReservationAction AAction, TDateTime ACancelDateTime,
                     TDateTime AFromDate, int ACancellationNumber, bool ABatch);
    // Logged as ortOTA_ProfileModifyRQ also for a creation, which IsCreate tells.
    bool LogProfileModify(int ACustomerNumber, const QString& AOldMailAddress, bool ABatch, bool ACreate);
    // Without delta rows; the amount is stored rounded to four decimals.
    bool LogLoyaltyCertificateRedemption(bool AGetBalance, int ABonusPointAmount, double AAmount, const QString& AEmail,
                                         const QString& ACardNumber);
    // The root type by action, delta rows and no detail row.
    bool LogSummerHousePortal(TOTASummerHousePortalAction AAction);
    // Without delta rows.
    bool LogPurchaseItem(TFolioType AFolioType, int AFolioNumber, int APkInvoice, int AAdressNumber, bool ABatch);

    // The root type of a summer-house portal message of that action.
    static TOTARootType SummerHousePortalRootType(TOTASummerHousePortalAction AAction);
    // The Id of the entry's main row once it is written; 0 before.
    int MainIdentity() const { return FMainIdentity; }

private:
    // The main row, whose Id is then read on the same connection.
    bool LogMain(TOTARootType ARootType);
    // One row per delta record, in order; nothing without a list.
    bool LogDeltas();
    // One entry: the main row, the delta rows when AWithDeltas, then the detail row that
    // ADetail writes (none when empty), given the main row's Id.
    bool LogEntry(TOTARootType ARootType, bool AWithDeltas, const std::function<void(TDbState*, int)>& ADetail);

    TDbState* FState;
    QString FHotelCode;
    QString FEchoToken;
    int FMainIdentity = 0;
    const TOTADeltaList* FDelta;
};
