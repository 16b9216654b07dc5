#include "Units/availability/RateLevelRoomTypeRestrictionXTabFX.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/IntegerCL.h"

#include <QStringList>

namespace {

const QString ClassText = QStringLiteral("TRateLevelRoomTypeRestrictionXTabFX");

QString Comment(const QString& AMethod)
{
    return QStringLiteral("/*") + ClassText + u'.' + AMethod + QStringLiteral("*/ ");
}

// The "yyyymmdd" text of a day, as the day-by-day statements compare it.
QString Day8(TDateTime ADate)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), ADate);
}

// A value of 0 or more, else an empty column.
void SetOrNull(TParam& AParam, int AValue)
{
    if (AValue >= 0)
        AParam.SetAsInteger(AValue);
    else
        AParam.Clear();
}

}   // namespace

bool TRateLevelRoomTypeRestrictionXTabFX::Exists(int ARateLevelRoomTypeXtabId, int, TDateTime ADateStamp, QString& ArlrIdCSV)
{
    ArlrIdCSV.clear();
    TRateLevelRoomTypeRestrictionXTabFX fx;
    fx.Properties->SetFKRateLevelRoomTypeXTabId(ARateLevelRoomTypeXtabId);
    fx.Properties->SetDateStamp(ADateStamp);
    fx.Open();
    if (fx.IsEmpty())
        return false;
    QStringList ids;
    for (fx.First(); !fx.Eof(); fx.Next())
        ids << QString::number(fx.Properties->FKRateLevelRestrictionId());
    ArlrIdCSV = ids.join(u',');
    return true;
}

void TRateLevelRoomTypeRestrictionXTabFX::Add(TDbState* AState, int ARateLevelRoomTypeXtabId, int ARateLevelRestrictionId,
                                              TDateTime ADateStamp, int ARestrictionLength, int ARoomsAllocated, bool AAllowEdit,
                                              bool AExclusive, QString& ArlrIdCSV, bool ADoNotLog)
{
    if (Exists(ARateLevelRoomTypeXtabId, ARateLevelRestrictionId, ADateStamp, ArlrIdCSV)) {
        if (!AAllowEdit)
            return;
        if (AExclusive)
            Remove(AState, ARateLevelRoomTypeXtabId, ADateStamp);
        else
            Remove(AState, ARateLevelRoomTypeXtabId, ARateLevelRestrictionId, ADateStamp);
    }
    TExtSQLQuery query(nullptr, AState);
    query.SQL().Add(Comment(QStringLiteral("Add")) +
                    QStringLiteral("INSERT INTO RateLevelRoomTypeRestrictionXTab (FKRateLevelRoomTypeXTabId, "
                                   "FKRateLevelRestrictionId, DateStamp, DoNotLog, RestrictionLength, RoomsAllocated) "
                                   "VALUES (:ALink, :ARestriction, :ADateStamp, :ADoNotLog, :ALength, :AAllocated)"));
    query.ParamByName(QStringLiteral("ALink")).SetAsInteger(ARateLevelRoomTypeXtabId);
    query.ParamByName(QStringLiteral("ARestriction")).SetAsInteger(ARateLevelRestrictionId);
    query.ParamByName(QStringLiteral("ADateStamp")).SetAsSQLTimeStamp(ADateStamp);
    query.ParamByName(QStringLiteral("ADoNotLog")).SetAsBoolean(ADoNotLog);
    SetOrNull(query.ParamByName(QStringLiteral("ALength")), ARestrictionLength);
    SetOrNull(query.ParamByName(QStringLiteral("AAllocated")), ARoomsAllocated);
    query.ExecSQL();
}

void TRateLevelRoomTypeRestrictionXTabFX::Remove(TDbState* AState, int ARateLevelRoomTypeXtabId, int ARateLevelRestrictionId,
                                                 TDateTime ADateStamp)
{
    TExtSQLQuery query(nullptr, AState);
    query.SQL().Add(Comment(QStringLiteral("Remove")) +
                    QStringLiteral("DELETE FROM RateLevelRoomTypeRestrictionXTab WHERE FKRateLevelRoomTypeXTabId = :ALink AND "
                                   "FKRateLevelRestrictionId = :ARestriction AND DateStamp = :ADateStamp"));
    query.ParamByName(QStringLiteral("ALink")).SetAsInteger(ARateLevelRoomTypeXtabId);
    query.ParamByName(QStringLiteral("ARestriction")).SetAsInteger(ARateLevelRestrictionId);
    query.ParamByName(QStringLiteral("ADateStamp")).SetAsSQLTimeStamp(ADateStamp);
    query.ExecSQL();
}

void TRateLevelRoomTypeRestrictionXTabFX::Remove(TDbState* AState, int ARateLevelRoomTypeXtabId, TDateTime ADateStamp)
{
    TExtSQLQuery query(nullptr, AState);
    query.SQL().Add(QStringLiteral("DELETE FROM RateLevelRoomTypeRestrictionXTab WHERE FKRateLevelRoomTypeXTabId = :ALink AND "
                                   "CONVERT(VARCHAR(8), DateStamp, 112) = :ADay"));
    query.ParamByName(QStringLiteral("ALink")).SetAsInteger(ARateLevelRoomTypeXtabId);
    query.ParamByName(QStringLiteral("ADay")).SetAsString(Day8(ADateStamp));
    query.ExecSQL();
}

void TRateLevelRoomTypeRestrictionXTabFX::DeleteAll(TDbState* AState, int AFKRateLevelRoomTypeXTabId)
{
    TRateLevelRoomTypeRestrictionXTabFX fx(nullptr, AState);
    fx.Properties->SetFKRateLevelRoomTypeXTabId(AFKRateLevelRoomTypeXTabId);
    fx.Client()->Open();
    fx.Client()->DeleteAll();
    if (!fx.Client()->ApplyUpdates())
        throw Exception(QStringLiteral("%1.DeleteAll: the restriction rows of link %2 were not deleted")
                            .arg(ClassText)
                            .arg(AFKRateLevelRoomTypeXTabId));
}

void TRateLevelRoomTypeRestrictionXTabFX::PrepareProcedure(const QString& AProcedure, const QStringList& AParams)
{
    Close();
    ClearSQL(true);
    QStringList params;
    for (const QString& name : AParams)
        params << u':' + name;
    SelectSQL().Add(this, AProcedure, QStringLiteral("EXEC ") + AProcedure + u' ' + params.join(QStringLiteral(", ")));
    CreateSQL();
    PrepareStatement();
}

void TRateLevelRoomTypeRestrictionXTabFX::SelectForUpdateLog()
{
    Close();
    ClearSQL(true);
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectForUpdateLog"),
                    QStringLiteral("SELECT DISTINCT RateLevelRoomTypeRestrictionXTab.FKRateLevelRoomTypeXTabId, "
                                   "RateLevelRoomTypeRestrictionXTab.FKRateLevelRestrictionId, RateLevelRoomTypeRestrictionXTab.DateStamp, "
                                   "RateLevelRoomTypeXTab.FKRoomTypeNumber, RateLevelRoomTypeRestrictionXTab.RoomsAvailableRoomType"));
    SelectSQL().Add(QStringLiteral("FROM RateLevelRoomTypeRestrictionXTab") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("  INNER JOIN RateLevelRoomTypeXTab") + GetTableHintSQL() +
                    QStringLiteral(" ON RateLevelRoomTypeXTab.Id = RateLevelRoomTypeRestrictionXTab.FKRateLevelRoomTypeXTabId"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN RoomTypes") + GetTableHintSQL() +
                    QStringLiteral(" ON RoomTypes.RoomTypeNumber = RateLevelRoomTypeXTab.FKRoomTypeNumber"));
    SelectSQL().Add(QStringLiteral("WHERE RateLevelRoomTypeRestrictionXTab.RoomsAvailableRoomType IS NULL"));
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY RateLevelRoomTypeRestrictionXTab.DateStamp"));
}

void TRateLevelRoomTypeRestrictionXTabFX::SelectForGroupInvCount(TDateTime AFromDate, TDateTime AToDate,
                                                                 const QString& AHotelNumberCSV, int AAllotmentNumber)
{
    // Parsed before any statement: a list that is not whole numbers raises.
    const QString trimmed = AHotelNumberCSV.trimmed();
    const bool allHotels = trimmed.isEmpty() || trimmed == QStringLiteral("-1");
    const QString hotels = allHotels ? QString() : TIntegerList::Parse(trimmed).CSV();
    Close();
    ClearSQL(true);
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectForGroupInvCount"),
                    QStringLiteral("SELECT CONVERT(DATETIME, AllotmentLines.DateStamp, 112) AS DateStamp, "
                                   "ISNULL(AllotmentLines.InitialCount, 0) + ISNULL(AllotmentLines.TotalChange, 0) AS Allocated, "
                                   "AllotmentLines.RoomTypeNumber, Allotments.FK_ProductNumber"));
    SelectSQL().Add(QStringLiteral("FROM AllotmentLines") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("  INNER JOIN Allotments") + GetTableHintSQL() +
                    QStringLiteral(" ON Allotments.AllotmentNumber = AllotmentLines.AllotmentNumber"));
    if (!allHotels)
        SelectSQL().Add(QStringLiteral("  INNER JOIN RoomTypes") + GetTableHintSQL() +
                        QStringLiteral(" ON RoomTypes.RoomTypeNumber = AllotmentLines.RoomTypeNumber AND RoomTypes.HotelNumber IN (%1)")
                            .arg(hotels.isEmpty() ? QStringLiteral("NULL") : hotels));
    SelectSQL().Add(QStringLiteral("WHERE AllotmentLines.AllotmentNumber = %1 AND CONVERT(DATETIME, AllotmentLines.DateStamp, 112) "
                                   ">= :FromDate AND CONVERT(DATETIME, AllotmentLines.DateStamp, 112) <= :ToDate")
                        .arg(AAllotmentNumber));
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY AllotmentLines.RoomTypeNumber, AllotmentLines.DateStamp"));
    CreateSQL();
    PrepareStatement();
    Params().ParamByName(QStringLiteral("FromDate")).SetAsSQLTimeStamp(AFromDate);
    Params().ParamByName(QStringLiteral("ToDate")).SetAsSQLTimeStamp(AToDate);
}

void TRateLevelRoomTypeRestrictionXTabFX::OTAGetInventory(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber,
                                                          int ARatelevelId, bool APerRoomType, bool AOnlyTopLevel,
                                                          int ASpecRateLevelId, bool ACentralizedAllotment)
{
    PrepareProcedure(QStringLiteral("OTAGetInventory"),
                     {QStringLiteral("AStartDate"), QStringLiteral("AEndDate"), QStringLiteral("AHotelNumber"),
                      QStringLiteral("ARateLevelId"), QStringLiteral("APerRoomType"), QStringLiteral("AOnlyTopLevel"),
                      QStringLiteral("ASpecRateLevelId"), QStringLiteral("ACentralizedAllotment")});
    Params().ParamByName(QStringLiteral("AStartDate")).SetAsSQLTimeStamp(AStartDate);
    Params().ParamByName(QStringLiteral("AEndDate")).SetAsSQLTimeStamp(AEndDate);
    Params().ParamByName(QStringLiteral("AHotelNumber")).SetAsInteger(AHotelNumber);
    Params().ParamByName(QStringLiteral("ARateLevelId")).SetAsInteger(ARatelevelId);
    Params().ParamByName(QStringLiteral("APerRoomType")).SetAsBoolean(APerRoomType);
    Params().ParamByName(QStringLiteral("AOnlyTopLevel")).SetAsBoolean(AOnlyTopLevel);
    Params().ParamByName(QStringLiteral("ASpecRateLevelId")).SetAsInteger(ASpecRateLevelId);
    Params().ParamByName(QStringLiteral("ACentralizedAllotment")).SetAsBoolean(ACentralizedAllotment);
}

void TRateLevelRoomTypeRestrictionXTabFX::OTAGetInventorySold(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber)
{
    PrepareProcedure(QStringLiteral("OTAGetInventorySold"),
                     {QStringLiteral("AStartDate"), QStringLiteral("AEndDate"), QStringLiteral("AHotelNumber")});
    Params().ParamByName(QStringLiteral("AStartDate")).SetAsSQLTimeStamp(AStartDate);
    Params().ParamByName(QStringLiteral("AEndDate")).SetAsSQLTimeStamp(AEndDate);
    Params().ParamByName(QStringLiteral("AHotelNumber")).SetAsInteger(AHotelNumber);
}

void TRateLevelRoomTypeRestrictionXTabFX::OTAGetRestrictionInfo(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber)
{
    PrepareProcedure(QStringLiteral("OTAGetRestrictionInfo"),
                     {QStringLiteral("AStartDate"), QStringLiteral("AEndDate"), QStringLiteral("AHotelNumber")});
    Params().ParamByName(QStringLiteral("AStartDate")).SetAsSQLTimeStamp(AStartDate);
    Params().ParamByName(QStringLiteral("AEndDate")).SetAsSQLTimeStamp(AEndDate);
    Params().ParamByName(QStringLiteral("AHotelNumber")).SetAsInteger(AHotelNumber);
}

void TRateLevelRoomTypeRestrictionXTabFX::OTAGetRestrictionInfoForChannelDetailed(TDateTime AStartDate, TDateTime AEndDate,
                                                                                  int AHotelNumber, int ARateLevelChannelId,
                                                                                  const QString& ARateLevelIdCSV)
{
    const QString levels = TIntegerList::Parse(ARateLevelIdCSV).CSV();
    PrepareProcedure(QStringLiteral("OTAGetRestrictionInfoForChannelDetailed"),
                     {QStringLiteral("AStartDate"), QStringLiteral("AEndDate"), QStringLiteral("AHotelNumber"),
                      QStringLiteral("ARateLevelChannelId"), QStringLiteral("ARateLevelIdCSV")});
    Params().ParamByName(QStringLiteral("AStartDate")).SetAsSQLTimeStamp(AStartDate);
    Params().ParamByName(QStringLiteral("AEndDate")).SetAsSQLTimeStamp(AEndDate);
    Params().ParamByName(QStringLiteral("AHotelNumber")).SetAsInteger(AHotelNumber);
    Params().ParamByName(QStringLiteral("ARateLevelChannelId")).SetAsInteger(ARateLevelChannelId);
    Params().ParamByName(QStringLiteral("ARateLevelIdCSV")).SetAsString(levels);
}

void TRateLevelRoomTypeRestrictionXTabFX::OTAGetStatus(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber,
                                                       int ARatelevelId, bool APerRoomType, int ASpecRateLevelId,
                                                       bool ACentralizedAllotment, bool AOutboundOverbookData)
{
    PrepareProcedure(QStringLiteral("OTAGetStatus"),
                     {QStringLiteral("AStartDate"), QStringLiteral("AEndDate"), QStringLiteral("AHotelNumber"),
                      QStringLiteral("ARateLevelId"), QStringLiteral("APerRoomType"), QStringLiteral("ASpecRateLevelId"),
                      QStringLiteral("ACentralizedAllotment"), QStringLiteral("AOutboundOverbookData")});
    Params().ParamByName(QStringLiteral("AStartDate")).SetAsSQLTimeStamp(AStartDate);
    Params().ParamByName(QStringLiteral("AEndDate")).SetAsSQLTimeStamp(AEndDate);
    Params().ParamByName(QStringLiteral("AHotelNumber")).SetAsInteger(AHotelNumber);
    Params().ParamByName(QStringLiteral("ARateLevelId")).SetAsInteger(ARatelevelId);
    Params().ParamByName(QStringLiteral("APerRoomType")).SetAsBoolean(APerRoomType);
    Params().ParamByName(QStringLiteral("ASpecRateLevelId")).SetAsInteger(ASpecRateLevelId);
    Params().ParamByName(QStringLiteral("ACentralizedAllotment")).SetAsBoolean(ACentralizedAllotment);
    Params().ParamByName(QStringLiteral("AOutboundOverbookData")).SetAsBoolean(AOutboundOverbookData);
}

void TRateLevelRoomTypeRestrictionXTabFX::RateLevelGetAllocation(TDateTime AArrivalDate, TDateTime ADepartureDate,
                                                                 TDateTime ABookingDate, int ARoomTypeNumber,
                                                                 const QString& AProductNumberCSV, int ANumberOfRooms)
{
    const QString products = TIntegerList::Parse(AProductNumberCSV).CSV();
    PrepareProcedure(QStringLiteral("RateLevelGetAllocation"),
                     {QStringLiteral("AArrivalDate"), QStringLiteral("ADepartureDate"), QStringLiteral("ABookingDate"),
                      QStringLiteral("ARoomTypeNumber"), QStringLiteral("AProductNumberCSV"), QStringLiteral("ANumberOfRooms")});
    Params().ParamByName(QStringLiteral("AArrivalDate")).SetAsSQLTimeStamp(AArrivalDate);
    Params().ParamByName(QStringLiteral("ADepartureDate")).SetAsSQLTimeStamp(ADepartureDate);
    Params().ParamByName(QStringLiteral("ABookingDate")).SetAsSQLTimeStamp(ABookingDate);
    Params().ParamByName(QStringLiteral("ARoomTypeNumber")).SetAsInteger(ARoomTypeNumber);
    Params().ParamByName(QStringLiteral("AProductNumberCSV")).SetAsString(products);
    Params().ParamByName(QStringLiteral("ANumberOfRooms")).SetAsInteger(ANumberOfRooms);
}

void TRateLevelRoomTypeRestrictionXTabFX::OTAGetInventoryPeriod(int, TDateTime, TDateTime) {}

void TRateLevelRoomTypeRestrictionXTabFX::OTAGetRestrictionInfoForChannel(TDateTime AStartDate, TDateTime AEndDate,
                                                                         int AHotelNumber, int ARateLevelChannelId,
                                                                         const QString& ARateLevelIdCSV)
{
    Close();
    ClearSQL(true);
    SelectSQL().Add(this, QStringLiteral("OTAGetRestrictionInfoForChannel"),
                    QStringLiteral("EXEC OTAGetRestrictionInfoForChannel :AStartDate, :AEndDate, :AHotelNumber, "
                                   ":ARateLevelChannelId, :ARateLevelIdCSV"));
    CreateSQL();
    PrepareStatement();
    Params().ParamByName(QStringLiteral("AStartDate")).SetAsSQLTimeStamp(AStartDate);
    Params().ParamByName(QStringLiteral("AEndDate")).SetAsSQLTimeStamp(AEndDate);
    Params().ParamByName(QStringLiteral("AHotelNumber")).SetAsInteger(AHotelNumber);
    Params().ParamByName(QStringLiteral("ARateLevelChannelId")).SetAsInteger(ARateLevelChannelId);
    Params().ParamByName(QStringLiteral("ARateLevelIdCSV")).SetAsString(TIntegerList::Parse(ARateLevelIdCSV).CSV());
}
