#include "Units/ota/OTAPostLog.h"

#include "Units/ota/OTAPostFX.h"

#include "Platform/rtl/Currency.h"
#include "Platform/rtl/Exception.h"

namespace {

// Inserts one detail row of the data class TFX: the main row's Id and the columns that
// ASetColumns sets.
template <typename TFX, typename TSet>
void InsertDetail(TDbState* AState, int AMainIdentity, TSet ASetColumns)
{
    TFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetFK_OTAPostMainId(AMainIdentity);
    ASetColumns(*fx.Properties);
    fx.ExecSQL();
}

}   // namespace

TOTAPostLog::TOTAPostLog(TDbState* AState, const QString& AHotelCode, const QString& AEchoToken, const TOTADeltaList* ADelta)
    : FState(AState), FHotelCode(AHotelCode), FEchoToken(AEchoToken), FDelta(ADelta)
{
}

bool TOTAPostLog::LogMain(TOTARootType ARootType)
{
    TOTAPostMainFX fx(nullptr, FState);
    fx.Insert();
    fx.Properties->SetDateStamp(Now());
    fx.Properties->SetEchoToken(FEchoToken);
    fx.Properties->SetHotelCode(FHotelCode);
    fx.Properties->SetRootType(int(ARootType));
    fx.ExecSQL();
    Variant identity;
    if (!fx.GetIdentity(identity, false))
        throw Exception(QStringLiteral("TOTAPostLog.LogMain: the main row of echo token %1 has no identity").arg(FEchoToken));
    FMainIdentity = identity.AsInteger();
    return true;
}

bool TOTAPostLog::LogDeltas()
{
    if (!FDelta)
        return true;
    for (const TOTADeltaRec& rec : *FDelta) {
        TOTAPostDeltaFX fx(nullptr, FState);
        fx.Insert();
        TOTAPostDeltaAccess& p = *fx.Properties;
        p.SetFK_OTAPostMainId(FMainIdentity);
        p.SetFromDate(rec.FromDate);
        p.SetToDate(rec.ToDate);
        p.SetProductNumber(rec.ProductNumber);
        p.SetProductNumberCSV(rec.ProductNumberCSV);
        p.SetOnlyTopLevel(rec.OnlyTopLevel);
        p.SetOldNonExclusiveStatus(rec.OldNonExclusiveStatus);
        p.SetRatePlanId(rec.RatePlanId);
        p.SetRatePlanName(rec.RatePlanName);
        p.SetInvPerRoomType(rec.InvPerRoomType);
        fx.ExecSQL();
    }
    return true;
}

bool TOTAPostLog::LogEntry(TOTARootType ARootType, bool AWithDeltas, const std::function<void(TDbState*, int)>& ADetail)
{
    bool result = false;
    try {
        LogMain(ARootType);
        if (AWithDeltas)
            LogDeltas();
        if (ADetail)
            ADetail(FState, FMainIdentity);
        result = true;
    } catch (...) {
        // The caller sees the failure itself; what was written stays in its transaction.
        result = false;
        throw;
    }
    return result;
}

bool TOTAPostLog::LogAvailNotif(int ASpecificRateLevelId, int ASyncRequestId, bool ASpecified, bool ABatch)
{
    return LogEntry(TOTARootType::ortOTA_HotelAvailNotifRQ, true, [&](TDbState* AState, int AMain) {
        InsertDetail<TOTAPostHotelAvailNotifFX>(AState, AMain, [&](TOTAPostHotelAvailNotifAccess& p) {
            p.SetSpecificRateLevelId(ASpecificRateLevelId);
            p.SetSyncRequestId(ASyncRequestId);
            p.SetSpecified(ASpecified);
            p.SetBatch(ABatch);
        });
    });
}

bool TOTAPostLog::LogBookingRuleNotif(bool AGroup, int ASyncRequestId, bool ABatch)
{
    return LogEntry(TOTARootType::ortOTA_HotelBookingRuleNotifRQ, true, [&](TDbState* AState, int AMain) {
        InsertDetail<TOTAPostHotelBookingRuleNotifFX>(AState, AMain, [&](TOTAPostHotelBookingRuleNotifAccess& p) {
            p.SetIsGroup(AGroup);
            p.SetSyncRequestId(ASyncRequestId);
            p.SetBatch(ABatch);
        });
    });
}

bool TOTAPostLog::LogInvAdjust(bool AGroup, const QString& AAdjustReason, const QString& APromotionCode, bool AOneRecordPerDay,
                               TOTAGroupAction AGroupAction, bool ABatch)
{
    return LogEntry(TOTARootType::ortOTA_HotelInvAdjustRQ, true, [&](TDbState* AState, int AMain) {
        InsertDetail<TOTAPostHotelInvAdjustFX>(AState, AMain, [&](TOTAPostHotelInvAdjustAccess& p) {
            p.SetIsGroup(AGroup);
            p.SetAdjustReason(AAdjustReason);
            p.SetPromotionCode(APromotionCode);
            p.SetOneRecordPerDay(AOneRecordPerDay);
            p.SetGroupAction(int(AGroupAction));
            p.SetBatch(ABatch);
        });
    });
}

bool TOTAPostLog::LogInvCountNotif(int ASpecificRateLevelId, int ASyncRequestId, bool ASpecified, bool AGroup,
                                   TOTAGroupAction AGroupAction, bool ABatch)
{
    return LogEntry(TOTARootType::ortOTA_HotelInvCountNotifRQ, true, [&](TDbState* AState, int AMain) {
        InsertDetail<TOTAPostHotelInvCountNotifFX>(AState, AMain, [&](TOTAPostHotelInvCountNotifAccess& p) {
            p.SetSpecificRateLevelId(ASpecificRateLevelId);
            p.SetSyncRequestId(ASyncRequestId);
            p.SetSpecified(ASpecified);
            p.SetIsGroup(AGroup);
            p.SetGroupAction(int(AGroupAction));
            p.SetBatch(ABatch);
        });
    });
}

bool TOTAPostLog::LogRateAmountNotif(bool AGroup, int ASyncRequestId, bool ABatch)
{
    return LogEntry(TOTARootType::ortOTA_HotelRateAmountNotifRQ, true, [&](TDbState* AState, int AMain) {
        InsertDetail<TOTAPostHotelRateAmountNotifFX>(AState, AMain, [&](TOTAPostHotelRateAmountNotifAccess& p) {
            p.SetIsGroup(AGroup);
            p.SetSyncRequestId(ASyncRequestId);
            p.SetBatch(ABatch);
        });
    });
}

bool TOTAPostLog::LogRatePlanNotif(bool AGroup, int ASyncRequestId, bool ABatch)
{
    return LogEntry(TOTARootType::ortOTA_HotelRatePlanNotifRQ, true, [&](TDbState* AState, int AMain) {
        InsertDetail<TOTAPostHotelRatePlanNotifFX>(AState, AMain, [&](TOTAPostHotelRatePlanNotifAccess& p) {
            p.SetIsGroup(AGroup);
            p.SetSyncRequestId(ASyncRequestId);
            p.SetBatch(ABatch);
        });
    });
}

bool TOTAPostLog::LogResNotif(int AReferenceNumber, int AGuestNumber, TOtaReservationAction AAction, TDateTime ACancelDateTime,
                              TDateTime AFromDate, int ACancellationNumber, bool ABatch)
{
    return LogEntry(TOTARootType::ortOTA_HotelResNotifRQ, true, [&](TDbState* AState, int AMain) {
        InsertDetail<TOTAPostHotelResNotifFX>(AState, AMain, [&](TOTAPostHotelResNotifAccess& p) {
            p.SetReferenceNumber(AReferenceNumber);
            p.SetGuestNumber(AGuestNumber);
            p.SetAction(int(AAction));
            p.SetCancelDateTime(ACancelDateTime);
            p.SetFromDate(AFromDate);
            p.SetCancellationNumber(ACancellationNumber);
            p.SetBatch(ABatch);
        });
    });
}

bool TOTAPostLog::LogProfileModify(int ACustomerNumber, const QString& AOldMailAddress, bool ABatch, bool ACreate)
{
    return LogEntry(TOTARootType::ortOTA_ProfileModifyRQ, true, [&](TDbState* AState, int AMain) {
        InsertDetail<TOTAPostProfileFX>(AState, AMain, [&](TOTAPostProfileAccess& p) {
            p.SetCustomerNumber(ACustomerNumber);
            p.SetOldMailAddress(AOldMailAddress);
            p.SetBatch(ABatch);
            p.SetIsCreate(ACreate);
        });
    });
}

bool TOTAPostLog::LogLoyaltyCertificateRedemption(bool AGetBalance, int ABonusPointAmount, double AAmount, const QString& AEmail,
                                                  const QString& ACardNumber)
{
    return LogEntry(TOTARootType::ortOTA_LoyaltyCertificateRedemptionRQ, false, [&](TDbState* AState, int AMain) {
        InsertDetail<TOTAPostLoyaltyCertificateRedemptionFX>(AState, AMain, [&](TOTAPostLoyaltyCertificateRedemptionAccess& p) {
            p.SetGetBalance(AGetBalance);
            p.SetBonusPointAmount(ABonusPointAmount);
            // The currency value holds four decimals: the conversion rounds to them.
            p.SetAmount(Currency(AAmount));
            p.SetEmail(AEmail);
            p.SetCardNumber(ACardNumber);
        });
    });
}

TOTARootType TOTAPostLog::SummerHousePortalRootType(TOTASummerHousePortalAction AAction)
{
    using enum TOTASummerHousePortalAction;
    switch (AAction) {
    case OTAshaAccommodation: return TOTARootType::ortshpAccommodationRQ;
    case OTAshaArrival: return TOTARootType::ortshpArrivalRQ;
    case OTAshaAvailability: return TOTARootType::ortshpAvailabilityRQ;
    case OTAshaFacility: return TOTARootType::ortshpFacilityRQ;
    case OTAshaPrice: return TOTARootType::ortshpPriceRQ;
    case OTAshaService: return TOTARootType::ortshpServiceRQ;
    }
    throw Exception(QStringLiteral("TOTAPostLog.LogSummerHousePortal: unknown action %1").arg(int(AAction)));
}

bool TOTAPostLog::LogSummerHousePortal(TOTASummerHousePortalAction AAction)
{
    return LogEntry(SummerHousePortalRootType(AAction), true, {});
}

bool TOTAPostLog::LogPurchaseItem(TFolioType AFolioType, int AFolioNumber, int APkInvoice, int AAdressNumber, bool ABatch)
{
    return LogEntry(TOTARootType::ortOTA_PurchaseItemRQ, false, [&](TDbState* AState, int AMain) {
        InsertDetail<TOTAPostPurchaseItemFX>(AState, AMain, [&](TOTAPostPurchaseItemAccess& p) {
            p.SetFolioType(int(AFolioType));
            p.SetFolioNumber(AFolioNumber);
            p.SetPkInvoice(APkInvoice);
            p.SetAddressNumber(AAdressNumber);
            p.SetBatch(ABatch);
        });
    });
}
