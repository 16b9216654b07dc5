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

namespace {

// The rate level whose set-up rows show the hotel's or the room type's rooms as their
// allocation (AZt).
constexpr int RoomCountRateLevel = 2;
// A link without room type reads as this room type where only top-level links are kept.
constexpr int TopLevelRoomType = 666;

// The joins of both set-up selects up to the channel's rate levels, the link kept to the top
// level unless AIncludeForRoomTypes.
QStringList SetupJoins(const QString& AHint, bool AIncludeForRoomTypes)
{
    return {QStringLiteral("FROM RateLevelRoomTypeRestrictionXTab") + AHint,
            QStringLiteral("  INNER JOIN RateLevelRoomTypeXTab") + AHint +
                QStringLiteral(" ON RateLevelRoomTypeXTab.Id = RateLevelRoomTypeRestrictionXTab.FKRateLevelRoomTypeXTabId") +
                (AIncludeForRoomTypes ? QString()
                                      : QStringLiteral(" AND ISNULL(RateLevelRoomTypeXTab.FKRoomTypeNumber, %1) = %1").arg(TopLevelRoomType)),
            QStringLiteral("  INNER JOIN RateLevelRestriction") + AHint +
                QStringLiteral(" ON RateLevelRestriction.Id = RateLevelRoomTypeRestrictionXTab.FKRateLevelRestrictionId"),
            QStringLiteral("  INNER JOIN RateLevel") + AHint + QStringLiteral(" ON RateLevel.RateLevelId = RateLevelRoomTypeXTab.FKRateLevelId"),
            QStringLiteral("  INNER JOIN RateLevelChannelRateLevelXTab") + AHint +
                QStringLiteral(" ON RateLevelChannelRateLevelXTab.FKRateLevelId = RateLevel.RateLevelId AND "
                               "RateLevelChannelRateLevelXTab.FKRateLevelChannelId = :ARateChannelId")};
}

// The rows of the period: from the first day's start to the last moment of the last day.
const QString SetupPeriod = QStringLiteral(
    "WHERE RateLevelRoomTypeRestrictionXTab.DateStamp >= :FromDate AND RateLevelRoomTypeRestrictionXTab.DateStamp <= :ToDate");

}   // namespace

void TRateLevelRoomTypeRestrictionXTabFX::BindSetup(int ARateChannelId, TDateTime AFromDate, TDateTime AToDate)
{
    CreateSQL();
    PrepareStatement();
    Params().ParamByName(QStringLiteral("ARateChannelId")).SetAsInteger(ARateChannelId);
    Params().ParamByName(QStringLiteral("FromDate")).SetAsSQLTimeStamp(DateOf(AFromDate));
    Params().ParamByName(QStringLiteral("ToDate")).SetAsSQLTimeStamp(TDateTime(double(DateOf(AToDate)) + double(EncodeTime(23, 59, 59, 997))));
}

void TRateLevelRoomTypeRestrictionXTabFX::SelectForSetup(int ARateChannelId, bool AIncludeForRoomTypes, TDateTime AFromDate,
                                                         TDateTime AToDate, bool, bool AExcludeEmptyRoomType, bool AZt)
{
    const QString hint = GetTableHintSQL();
    Close();
    ClearSQL(true);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*") + ClassText + QStringLiteral(".SelectForSetup*/"));
    sql.Add(QStringLiteral(
        "CREATE TABLE #tmpAvailability (DateStamp CHAR(8) NOT NULL, RoomTypeNumber INT NOT NULL, SegmentNumber INT NOT NULL, "
        "PointOfSaleNumber INT NOT NULL, HotelNumber INT NOT NULL, SoldRoomType INT NOT NULL, ProductNumber INT NOT NULL, "
        "ReservationGroup INT NOT NULL, SoldRooms SMALLINT NULL, Adults SMALLINT NULL, Children1 SMALLINT NULL, "
        "Children2 SMALLINT NULL, NumberOfConfirmed SMALLINT NULL, NumberOfProvisionals SMALLINT NULL, "
        "NumberOfGuaranteed SMALLINT NULL, NumberOfTentative SMALLINT NULL, NumberOfWaitinglists SMALLINT NULL, "
        "NumberOfDayrooms SMALLINT NULL, FreeRoomsAllotment SMALLINT NULL, TotalRoomsAllotment SMALLINT NULL, "
        "PaxAllotment SMALLINT NULL, NumberOfRoomsSoldToday SMALLINT NULL, NumberOfOutOfOrder SMALLINT NULL, "
        "NumberOfOutForService SMALLINT NULL, NumberOfOccupied SMALLINT NULL, NumberOfOccupiedGroup SMALLINT NULL, "
        "SoldPrice MONEY NULL, RequestorID INT NULL, NumberOfRoomsSoldCourse SMALLINT NULL, "
        "NumberOfRoomsSoldAttendee SMALLINT NULL)"));
    sql.Add(QStringLiteral("INSERT INTO #tmpAvailability EXEC GenerateAvailability '%1', '%2', 1, ''")
                .arg(Day8(AFromDate), Day8(AToDate)));
    const QString allocated =
        AZt ? QStringLiteral("CASE WHEN RateLevel.RateLevelId = %1 THEN CASE WHEN RateLevelRoomTypeXTab.FKRoomTypeNumber IS NULL "
                             "THEN dbo.NumberOfRoomsForHotel(RateLevelChannelCustomerXTab.FKCustomerNumber) "
                             "ELSE dbo.NumberOfRoomsForRoomType(RateLevelRoomTypeXTab.FKRoomTypeNumber) END "
                             "ELSE RateLevelRoomTypeRestrictionXTab.RoomsAllocated END AS RoomsAllocated")
                  .arg(RoomCountRateLevel)
            : QStringLiteral("RateLevelRoomTypeRestrictionXTab.RoomsAllocated");
    sql.Add(QStringLiteral("SELECT RateLevelRoomTypeRestrictionXTab.FKRateLevelRoomTypeXTabId, "
                           "RateLevelRoomTypeRestrictionXTab.FKRateLevelRestrictionId, RateLevelRoomTypeRestrictionXTab.DateStamp, "
                           "RateLevelRoomTypeRestrictionXTab.RestrictionLength, ") +
            allocated +
            QStringLiteral(", RateLevelRoomTypeXTab.Id AS RateLevelRoomTypeXTabId, RateLevelRestriction.Id AS RestrictionId, "
                           "RateLevel.RateLevelId, RateLevel.Name AS LevelName, RateLevelChannelRateLevelXTab.SortNumber, "
                           "RoomTypes.RoomTypeNumber, RoomTypes.Type, RoomTypes.SortNumber AS RoomSortNumber,"));
    // The rooms sold of the day, room type and rate level to requestors that fit the channel:
    // its own requestor for a plain channel, none or -3 for the system's own kind, -2 for a
    // kind with a bit of 3.
    sql.Add(QStringLiteral(
        "  ISNULL((SELECT SUM(a.SoldRooms) FROM #tmpAvailability a INNER JOIN Products p") + hint +
            QStringLiteral(" ON p.ProductNumber = a.ProductNumber "
        "WHERE a.DateStamp = CONVERT(VARCHAR(8), RateLevelRoomTypeRestrictionXTab.DateStamp, 112) "
        "AND a.RoomTypeNumber = RateLevelRoomTypeXTab.FKRoomTypeNumber AND p.FKRateLevelId = RateLevel.RateLevelId "
        "AND ((ISNULL(RateLevelChannel.ChannelType, 0) = 0 AND a.RequestorID = RateLevelChannel.FK_OTARequestorId) "
        "OR ((RateLevelChannel.ChannelType & 1) <> 0 AND (a.RequestorID IS NULL OR a.RequestorID = -3)) "
        "OR ((RateLevelChannel.ChannelType & 3) <> 0 AND a.RequestorID = -2))), 0) AS NumberOfSoldRooms"));
    for (const QString& join : SetupJoins(hint, AIncludeForRoomTypes))
        sql.Add(join);
    sql.Add((AExcludeEmptyRoomType ? QStringLiteral("  INNER JOIN RoomTypes") : QStringLiteral("  LEFT OUTER JOIN RoomTypes")) + hint +
            QStringLiteral(" ON RoomTypes.RoomTypeNumber = RateLevelRoomTypeXTab.FKRoomTypeNumber"));
    sql.Add(QStringLiteral("  INNER JOIN RateLevelRestrictionRateChannelXTab") + hint +
            QStringLiteral(" ON RateLevelRestrictionRateChannelXTab.FKRateLevelChannelId = :ARateChannelId AND "
                           "RateLevelRestrictionRateChannelXTab.FKRateLevelRestrictionId = RateLevelRoomTypeRestrictionXTab.FKRateLevelRestrictionId"));
    sql.Add(QStringLiteral("  INNER JOIN RateLevelChannelCustomerXTab") + hint +
            QStringLiteral(" ON RateLevelChannelCustomerXTab.FKRateLevelChannelId = :ARateChannelId"));
    sql.Add(QStringLiteral("  INNER JOIN RateLevelChannel") + hint + QStringLiteral(" ON RateLevelChannel.RateLevelChannelId = :ARateChannelId"));
    sql.Add(SetupPeriod);
    sql.Add(QStringLiteral("ORDER BY RateLevelChannelRateLevelXTab.SortNumber, RoomTypes.SortNumber, "
                           "RateLevelRestrictionRateChannelXTab.Priority"));
    sql.Add(QStringLiteral("DROP TABLE #tmpAvailability"));
    sql.EndUpdate();
    BindSetup(ARateChannelId, AFromDate, AToDate);
}

void TRateLevelRoomTypeRestrictionXTabFX::SelectForSetupWithRate(int ARateChannelId, bool, TDateTime AFromDate, TDateTime AToDate)
{
    const QString hint = GetTableHintSQL();
    Close();
    ClearSQL(true);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*") + ClassText + QStringLiteral(".SelectForSetupWithRate*/"));
    sql.Add(QStringLiteral("SELECT RateLevelRoomTypeRestrictionXTab.*, RateLevelRoomTypeXTab.Id AS RateLevelRoomTypeXTabId, "
                           "RateLevelRestriction.Id AS RestrictionId, RateLevel.RateLevelId, RateLevel.Name AS LevelName, "
                           "RateLevelChannelRateLevelXTab.SortNumber, RoomTypes.RoomTypeNumber, RoomTypes.Type, "
                           "Products.ProductName, Products.ProductNumber, ProductPrice.AdultPrice1, ProductPrice.AdultPrice2, "
                           "ProductPrice.AdultPrice3, RoomTypes.SortNumber AS RoomSortNumber"));
    for (const QString& join : SetupJoins(hint, true))
        sql.Add(join);
    sql.Add(QStringLiteral("  INNER JOIN RoomTypes") + hint +
            QStringLiteral(" ON RoomTypes.RoomTypeNumber = RateLevelRoomTypeXTab.FKRoomTypeNumber"));
    sql.Add(QStringLiteral("  INNER JOIN Products") + hint + QStringLiteral(" ON Products.FKRateLevelId = RateLevel.RateLevelId"));
    sql.Add(QStringLiteral("  INNER JOIN ProductPrice") + hint +
            QStringLiteral(" ON ProductPrice.ProductNumber = Products.ProductNumber AND ProductPrice.RoomtypeNumber = "
                           "RateLevelRoomTypeXTab.FKRoomTypeNumber AND ProductPrice.DateStamp = "
                           "CONVERT(VARCHAR(8), RateLevelRoomTypeRestrictionXTab.DateStamp, 112)"));
    sql.Add(SetupPeriod);
    sql.Add(QStringLiteral("  AND Products.ProductNumber NOT IN (SELECT d.FK_ProductNumberDiscounted FROM ProductProductDiscountXTab d") +
            hint + QStringLiteral(" WHERE d.FK_ProductNumberDiscounted IS NOT NULL)"));
    sql.EndUpdate();
    BindSetup(ARateChannelId, AFromDate, AToDate);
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
