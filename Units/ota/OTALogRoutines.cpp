#include "Units/ota/OTALogRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Units/foundation/IntegerCL.h"

#include <QStringList>

namespace OTALogRoutines {

namespace {

using enum TOTARootType;

// A request and its answer, which is the next ordinal.
QList<TOTARootType> Pair(TOTARootType ARequest)
{
    return {ARequest, TOTARootType(int(ARequest) + 1)};
}

QList<TOTARootType> Pairs(std::initializer_list<TOTARootType> ARequests)
{
    QList<TOTARootType> types;
    for (TOTARootType request : ARequests)
        types << Pair(request);
    return types;
}

QString ParamText(const TDbValue& AValue)
{
    return AValue.IsNull() ? QString() : AValue.AsString();
}

// The ordinals of the list as an IN list; raises for anything but numbers.
QString OrdinalList(const QString& AProcedureParam, const QString& ACSV)
{
    try {
        return TIntegerList::Parse(ACSV).CSV();
    } catch (const std::exception&) {
        throw EDatabaseError(dbeGeneral, QStringLiteral("OTASupportLog: %1 '%2' is no list of numbers").arg(AProcedureParam, ACSV));
    }
}

// The root types of the listed groups; empty for every root type.
QString RootTypeList(const QString& AGroupCSV)
{
    const TIntegerList groups = TIntegerList::Parse(OrdinalList(QStringLiteral("AOTARootGroupCSV"), AGroupCSV));
    QStringList types;
    for (int64_t group : groups.Items()) {
        if (group == int(TOTARootGroup::orgNone))
            return {};
        if (group < 0 || group > int(TOTARootGroup::orgStatsNotif))
            throw EDatabaseError(dbeGeneral, QStringLiteral("OTASupportLog: %1 is no root group").arg(group));
        for (TOTARootType type : OTALogRootGroupTypes(TOTARootGroup(group)))
            types << QString::number(int(type));
    }
    // Only groups without root types: nothing matches.
    if (types.isEmpty() && !groups.IsEmpty())
        types << QStringLiteral("-1");
    return types.join(QLatin1Char(','));
}

void SupportLog(TDbCallContext& ACall)
{
    const QString hotelCode = ParamText(ACall.Param(QStringLiteral("AOTAHotelCode")));
    const QString statuses = OrdinalList(QStringLiteral("AStatusCSV"), ParamText(ACall.Param(QStringLiteral("AStatusCSV"))));
    const QString rootTypes = RootTypeList(ParamText(ACall.Param(QStringLiteral("AOTARootGroupCSV"))));
    const TDbValue& reference = ACall.Param(QStringLiteral("AReferenceNumber"));
    const TDbValue& guest = ACall.Param(QStringLiteral("AGuestNumber"));
    const QString echoToken = ParamText(ACall.Param(QStringLiteral("AEchoToken")));

    QString sql = QStringLiteral(
        "SELECT B.OTALogId, B.EchoToken, B.FKOTAHotelCode, B.RootType, B.ActivityType, B.Journey, B.Status, B.PMSKey1, "
        "B.PMSKey2, B.PMSKey3, B.CRSKey1, B.CRSKey2, B.CRSKey3, "
        "(SELECT TOP 1 D.Datestamp FROM OTALog D WHERE D.PK = B.OTALogId ORDER BY D.SK) AS DateStamp, "
        "(SELECT TOP 1 D.ErrorText FROM OTALog D WHERE D.PK = B.OTALogId AND IsNull(D.ErrorText, '') <> '' ORDER BY D.SK) "
        "AS ErrorText "
        "FROM OTALogBase B "
        "WHERE EXISTS (SELECT 1 FROM OTALog D WHERE D.PK = B.OTALogId AND D.Datestamp BETWEEN :AFromDate AND :AToDate)");
    TDbParams params{{QStringLiteral("AFromDate"), ACall.Param(QStringLiteral("AFromDate"))},
                     {QStringLiteral("AToDate"), ACall.Param(QStringLiteral("AToDate"))}};
    if (!hotelCode.isEmpty()) {
        sql += QStringLiteral(" AND B.FKOTAHotelCode = :AOTAHotelCode");
        params.Set(QStringLiteral("AOTAHotelCode"), TDbValue(hotelCode));
    }
    if (!statuses.isEmpty())
        sql += QStringLiteral(" AND B.Status IN (%1)").arg(statuses);
    if (!rootTypes.isEmpty())
        sql += QStringLiteral(" AND B.RootType IN (%1)").arg(rootTypes);
    if (!reference.IsNull() && reference.AsInteger() > 0) {
        sql += QStringLiteral(" AND B.PMSKey1 = :AReferenceNumber");
        params.Set(QStringLiteral("AReferenceNumber"), reference);
        if (!guest.IsNull() && guest.AsInteger() >= 0) {
            sql += QStringLiteral(" AND B.PMSKey2 = :AGuestNumber");
            params.Set(QStringLiteral("AGuestNumber"), guest);
        }
    }
    if (!echoToken.isEmpty()) {
        sql += QStringLiteral(" AND B.EchoToken = :AEchoToken");
        params.Set(QStringLiteral("AEchoToken"), TDbValue(echoToken));
    }
    sql += QStringLiteral(" ORDER BY B.OTALogId DESC");
    ACall.SetResult(ACall.Session().Query(sql, params));
}

}   // namespace

QList<TOTARootType> OTALogRootGroupTypes(TOTARootGroup AGroup)
{
    switch (AGroup) {
    case TOTARootGroup::orgNone: return {};
    case TOTARootGroup::orgHotelResNotif: return Pairs({ortOTA_HotelResNotifRQ, ortOTA_HotelResModifyNotifRQ, ortOTA_CancelRQ});
    case TOTARootGroup::orgHotelBookingRule: return Pairs({ortOTA_HotelBookingRuleNotifRQ, ortOTA_HotelBookingRuleRQ});
    case TOTARootGroup::orgHotelInvAdjust: return Pairs({ortOTA_HotelInvAdjustRQ});
    case TOTARootGroup::orgHotelInvCountNotif: return Pairs({ortOTA_HotelInvCountNotifRQ, ortOTA_HotelInvCountRQ});
    case TOTARootGroup::orgHotelRateAmountNotif: return Pairs({ortOTA_HotelRateAmountNotifRQ, ortOTA_HotelRatePlanNotifRQ});
    case TOTARootGroup::orgHotelAvailNotif: return Pairs({ortOTA_HotelAvailNotifRQ});
    case TOTARootGroup::orgHotelGetMsg: return Pairs({ortOTA_HotelGetMsgRQ});
    case TOTARootGroup::orgSync: return Pairs({ortOTA_HotelInvSyncRQ});
    case TOTARootGroup::orgProfileModifyNotif: return Pairs({ortOTA_ProfileCreateRQ, ortOTA_ProfileModifyRQ});
    case TOTARootGroup::orgPullReservation: return Pairs({ortOTA_HotelResRQ, ortOTA_HotelResModifyRQ});
    case TOTARootGroup::orgSummerHousePortal:
        return Pairs({ortshpAccommodationRQ, ortshpArrivalRQ, ortshpAvailabilityRQ, ortshpFacilityRQ, ortshpPriceRQ,
                      ortshpServiceRQ});
    case TOTARootGroup::orgPurchaseItem: return Pairs({ortOTA_PurchaseItemRQ, ortOTA_LoyaltyCertificateRedemptionRQ});
    case TOTARootGroup::orgPullRate: return Pairs({ortOTA_HotelRatePlanRQ});
    case TOTARootGroup::orgStatsNotif: return Pairs({ortOTA_HotelStatsNotifRQ});
    }
    return {};
}

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("OTASupportLog"),
                         {DbIn(QStringLiteral("AFromDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AToDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AOTAHotelCode"), TDbDataType::dtString),
                          DbIn(QStringLiteral("AStatusCSV"), TDbDataType::dtString),
                          DbIn(QStringLiteral("AOTARootGroupCSV"), TDbDataType::dtString),
                          DbIn(QStringLiteral("AReferenceNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("AGuestNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("AEchoToken"), TDbDataType::dtString)},
                         &SupportLog});
}

}   // namespace OTALogRoutines
