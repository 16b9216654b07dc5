#include "Units/ota/RateLevelRoomTypeRestrictionXTabMX.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Units/availability/RateLevelChannelFX.h"
#include "Units/availability/RoomBookingStatusFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ControlsDisabled.h"
#include "Units/data/ExtQuery.h"
#include "Units/ota/OTAInventoryUpdate.h"
#include "Units/ota/OTAStatusUpdate.h"
#include "Units/ota/RateLevelRestrictionFX.h"
#include "Units/ota/RateLevelRestrictionUpdateLogThread.h"
#include "Units/ota/RateLevelRoomTypeXTabFX.h"
#include "Units/schema/DataClasses.h"
#include "Units/settings/HotelSetupTX.h"

#include <QHash>

#include <cmath>
#include <iterator>
#include <limits>
#include <span>
#include <utility>
#include <vector>

const QString TRateLevelRoomTypeRestrictionXTabMX::DoUpdateLogStateName =
    QStringLiteral("TRateLevelRoomTypeRestrictionXTabMX.DoUpdateLog");

namespace {

// The width of the cross-tab's text columns.
constexpr int TextColumnSize = 50;
// The allocation SetRestriction passes: below 0, so the column is not written.
constexpr int AllocationNotWritten = -1;
// The hotel settings read for every hotel.
constexpr int AllHotels = 0;

// The cross-tab's fixed columns, in order, that come from the select under the same name.
struct TFixedColumn {
    const char* Name;
    TFieldType Type;
};
constexpr TFixedColumn FixedColumns[] = {
    {"FKRateLevelRoomTypeXTabId", TFieldType::ftInteger},
    {"FKRateLevelRestrictionId", TFieldType::ftInteger},
    {"RateLevelRoomTypeXTabId", TFieldType::ftInteger},
    {"RateLevelId", TFieldType::ftInteger},
    {"LevelName", TFieldType::ftString},
    {"SortNumber", TFieldType::ftInteger},
    {"RoomTypeNumber", TFieldType::ftInteger},
    {"Type", TFieldType::ftString},
    {"RoomSortNumber", TFieldType::ftInteger},
};
constexpr TFixedColumn RateColumns[] = {
    {"ProductName", TFieldType::ftString},
    {"ProductNumber", TFieldType::ftInteger},
};
// The columns of one day, by mode.
constexpr TFixedColumn RateDayColumns[] = {
    {"AdultPrice1", TFieldType::ftInteger}, {"AdultPrice2", TFieldType::ftInteger}, {"AdultPrice3", TFieldType::ftInteger},
    {"DateStamp", TFieldType::ftDateTime},  {"Modified", TFieldType::ftBoolean},
};
constexpr TFixedColumn RestrictionDayColumns[] = {
    {"RoomsAllocated", TFieldType::ftInteger},        {"RestrictionLength", TFieldType::ftInteger},
    {"DateStamp", TFieldType::ftDateTime},            {"NumberOfSoldRooms", TFieldType::ftInteger},
    {"RestrictionId", TFieldType::ftInteger},         {"ModifiedRestriction", TFieldType::ftBoolean},
    {"ModifiedAllocated", TFieldType::ftBoolean},     {"ModifiedRestrictionTec", TFieldType::ftBoolean},
    {"ModifiedAllocatedTec", TFieldType::ftBoolean},
};
// The places of a day's columns in the lists above.
enum TRateDayColumn : std::size_t { rdcFirstPrice = 0, rdcPrices = 3, rdcDateStamp = 3, rdcModified = 4 };
enum TRestrictionDayColumn : std::size_t {
    sdcRoomsAllocated = 0,
    sdcRestrictionLength = 1,
    sdcDateStamp = 2,
    sdcSoldRooms = 3,
    sdcRestrictionId = 4,
    sdcFirstFlag = 5,
};
static_assert(std::size(RestrictionDayColumns) == sdcFirstFlag + 4 && std::size(RateDayColumns) == rdcModified + 1);

QString ColumnName(const TFixedColumn& AColumn)
{
    return QString::fromLatin1(AColumn.Name);
}

// The cross-tab's field of a column: the fields made from the definitions stand in their
// order, so the one at the column's position when it has the column's name, else by name.
TField* ColumnField(const TDataSet& ACrossTab, int APosition, const QString& AName)
{
    TField* field = APosition < ACrossTab.FieldCount() ? ACrossTab.Fields(APosition) : nullptr;
    return field && field->FieldName() == AName ? field : ACrossTab.FieldByName(AName);
}

void AddColumn(TBasicClient& AClient, const QString& AName, TFieldType AType)
{
    if (AType == TFieldType::ftString)
        AClient.FieldDefs().Add(AName, AType, TextColumnSize);
    else
        AClient.FieldDefs().Add(AName, AType);
}

// The restrictions that need a length when they are set.
bool NeedsLength(TRLRestriction ARestriction)
{
    return ARestriction == TRLRestriction::rlrSoftClose || ARestriction == TRLRestriction::rlrMLOS ||
           ARestriction == TRLRestriction::rlrMaxLOS;
}

}   // namespace

QString TRateLevelRoomTypeRestrictionXTabMX::DayColumn(const QString& AName, TDateTime ADay)
{
    return AName + QString::number(qint64(std::floor(DateOf(ADay).Value())));
}

bool TRateLevelRoomTypeRestrictionXTabMX::ApplyData()
{
    if (!FRateLevelRoomTypeRestrictionXTabFX)
        return false;
    try {
        return FRateLevelRoomTypeRestrictionXTabFX->Client()->ExtApplyUpdates();
    } catch (const std::exception&) {
        // The grid that would call this decides what the user sees of a failed apply.
        return false;
    }
}

bool TRateLevelRoomTypeRestrictionXTabMX::GetModified()
{
    return FRateLevelRoomTypeRestrictionXTabFX && FRateLevelRoomTypeRestrictionXTabFX->Client()->Active() &&
           FRateLevelRoomTypeRestrictionXTabFX->Client()->UpdatesPending();
}

void TRateLevelRoomTypeRestrictionXTabMX::ValidateRowData(TDataSet& DataSet)
{
    auto* fx = dynamic_cast<TExtQuery*>(DataSet.Owner());
    if (fx && fx->TableDef())
        ValidateDataSet().ErrorDeleteAll(fx->TableDef()->TableName(), DataSet.RecNo());
}

bool TRateLevelRoomTypeRestrictionXTabMX::ValidateData()
{
    ValidateDataSet().EmptyDataSet();
    if (FRateLevelRoomTypeRestrictionXTabFX && FRateLevelRoomTypeRestrictionXTabFX->Client()->Active()) {
        TBasicClient& rows = *FRateLevelRoomTypeRestrictionXTabFX->Client();
        const TControlsDisabled quiet(rows);
        ValidateRows(rows);
    }
    return ValidateDataSet().IsEmpty();
}

bool TRateLevelRoomTypeRestrictionXTabMX::RefreshData(TDbState* AState, bool ARateSetup, int ARateChannelId,
                                                      bool AIncludeForRoomType, TDateTime AFromDate, TDateTime AToDate,
                                                      bool AExludeEmptyTopLevel, bool AExcludeEmptyRoomType, bool AZt)
{
    if (FRateLevelRoomTypeRestrictionXTabFX) {
        FRateLevelRoomTypeRestrictionXTabFX->Client()->Close();
        FRateLevelRoomTypeRestrictionXTabFX->Close();
        if (cl)
            cl->Close();
    } else {
        FRateLevelRoomTypeRestrictionXTabFX = new TRateLevelRoomTypeRestrictionXTabFX(this, AState);
    }
    if (ARateSetup)
        FRateLevelRoomTypeRestrictionXTabFX->SelectForSetupWithRate(ARateChannelId, AIncludeForRoomType, AFromDate, AToDate);
    else
        FRateLevelRoomTypeRestrictionXTabFX->SelectForSetup(ARateChannelId, AIncludeForRoomType, AFromDate, AToDate,
                                                            AExludeEmptyTopLevel, AExcludeEmptyRoomType, AZt);
    FRateLevelRoomTypeRestrictionXTabFX->Client()->Open();
    CreateCrossTabDataset(ARateSetup, AFromDate, AToDate);
    FillCrossTabDataset(ARateSetup);
    return true;
}

void TRateLevelRoomTypeRestrictionXTabMX::CreateCrossTabDataset(bool ARateSetup, TDateTime AFromDate, TDateTime AToDate)
{
    TBasicClient* old = cl;
    cl = nullptr;
    FDayFields.clear();
    delete old;
    auto* crossTab = new TBasicClient(this);
    for (const TFixedColumn& column : FixedColumns)
        AddColumn(*crossTab, ColumnName(column), column.Type);
    if (ARateSetup)
        for (const TFixedColumn& column : RateColumns)
            AddColumn(*crossTab, ColumnName(column), column.Type);
    const std::span<const TFixedColumn> dayColumns =
        ARateSetup ? std::span<const TFixedColumn>(RateDayColumns) : std::span<const TFixedColumn>(RestrictionDayColumns);
    const TDateTime last = DateOf(AToDate);
    const int firstDayColumn = crossTab->FieldDefs().Count();
    QStringList dayNames;
    for (TDateTime day = DateOf(AFromDate); day <= last; day = IncDay(day))
        for (const TFixedColumn& column : dayColumns) {
            dayNames << DayColumn(ColumnName(column), day);
            AddColumn(*crossTab, dayNames.last(), column.Type);
        }
    crossTab->CreateDataSet();
    cl = crossTab;
    // Each day's columns found once, so that filling a cell does not look its column up by name.
    FFirstDay = qint64(std::floor(DateOf(AFromDate).Value()));
    const int dayCount = int(dayNames.size() / qsizetype(dayColumns.size()));
    for (int d = 0, at = 0; d < dayCount; ++d) {
        std::vector<TField*>& fields = FDayFields.emplace_back();
        for (std::size_t c = 0; c < dayColumns.size(); ++c, ++at)
            fields.push_back(ColumnField(*cl, firstDayColumn + at, dayNames.at(at)));
    }
}

namespace {

// What one restriction row puts into its day's cells, read from the row in the select's order.
struct TDayCells {
    TDateTime DateStamp;
    int Values[4] = {};   // the three prices, or the restriction values below
};
enum TRestrictionValue : std::size_t { rvAllocated, rvLength, rvSoldRooms, rvRestriction };

// A cross-tab row's key: the link, and the product with the prices. A missing value is a
// key of its own, as Locate matches it.
using TCrossTabKey = std::pair<qint64, qint64>;
constexpr qint64 NullKey = std::numeric_limits<qint64>::min();

qint64 KeyOf(const TField* AField) { return AField->IsNull() ? NullKey : AField->AsLargeInt(); }

}   // namespace

void TRateLevelRoomTypeRestrictionXTabMX::FillCrossTabDataset(bool ARateSetup)
{
    TBasicClient& rows = *FRateLevelRoomTypeRestrictionXTabFX->Client();
    rows.First();
    cl->EmptyDataSet();
    const TField* link = rows.FieldByName(QStringLiteral("FKRateLevelRoomTypeXTabId"));
    const TField* product = ARateSetup ? rows.FieldByName(QStringLiteral("ProductNumber")) : nullptr;
    const TField* dateStamp = rows.FieldByName(QStringLiteral("DateStamp"));
    // The values of TDayCells, in its order.
    static constexpr const char* PriceValues[] = {"AdultPrice1", "AdultPrice2", "AdultPrice3"};
    static constexpr const char* RestrictionValues[] = {"RoomsAllocated", "RestrictionLength", "NumberOfSoldRooms", "RestrictionId"};
    std::vector<const TField*> values;
    for (const char* name : ARateSetup ? std::span<const char* const>(PriceValues) : std::span<const char* const>(RestrictionValues))
        values.push_back(rows.FieldByName(QString::fromLatin1(name)));
    std::vector<std::pair<TField*, const TField*>> fixed;
    for (const TFixedColumn& column : FixedColumns)
        fixed.emplace_back(ColumnField(*cl, int(fixed.size()), ColumnName(column)), rows.FieldByName(ColumnName(column)));
    if (ARateSetup)
        for (const TFixedColumn& column : RateColumns)
            fixed.emplace_back(ColumnField(*cl, int(fixed.size()), ColumnName(column)), rows.FieldByName(ColumnName(column)));

    // A row per key, in the place where inserting it at the first row of the key puts it
    // (found rows are gone to as Locate goes to them), with the days of its rows kept in the
    // rows' order; then each row's days are written in one edit.
    QHash<TCrossTabKey, int> indexOfKey;
    std::vector<TBookmark> marks;
    std::vector<std::vector<TDayCells>> days;
    for (; !rows.Eof(); rows.Next()) {
        const TCrossTabKey key{KeyOf(link), product ? KeyOf(product) : 0};
        auto it = indexOfKey.constFind(key);
        if (it == indexOfKey.cend()) {
            cl->Insert();
            for (const auto& [to, from] : fixed)
                to->SetValue(from->Value());
            cl->Post();
            it = indexOfKey.insert(key, int(marks.size()));
            marks.push_back(cl->GetBookmark());
            days.emplace_back();
        } else {
            cl->GotoBookmark(marks[std::size_t(*it)]);
        }
        TDayCells cells;
        cells.DateStamp = dateStamp->AsDateTime();
        for (std::size_t v = 0; v < values.size(); ++v)
            cells.Values[v] = ARateSetup ? int(std::lround(values[v]->AsFloat()))
                              : values[v]->IsNull() ? 0 : values[v]->AsInteger();
        days[std::size_t(*it)].push_back(cells);
    }
    for (std::size_t r = 0; r < marks.size(); ++r) {
        cl->GotoBookmark(marks[r]);
        cl->Edit();
        for (const TDayCells& cells : days[r])
            FillCrossTabDay(ARateSetup, cells.DateStamp, cells.Values);
        cl->Post();
    }
}

void TRateLevelRoomTypeRestrictionXTabMX::FillCrossTabDay(bool ARateSetup, TDateTime ADateStamp, const int* AValues)
{
    const qint64 index = qint64(std::floor(DateOf(ADateStamp).Value())) - FFirstDay;
    const std::span<const TFixedColumn> dayColumns =
        ARateSetup ? std::span<const TFixedColumn>(RateDayColumns) : std::span<const TFixedColumn>(RestrictionDayColumns);
    // A day outside the columns raises as a missing column does.
    const auto column = [&](std::size_t AColumn) {
        return index >= 0 && index < qint64(FDayFields.size()) ? FDayFields[std::size_t(index)][AColumn]
                                                                 : cl->FieldByName(DayColumn(ColumnName(dayColumns[AColumn]), ADateStamp));
    };
    if (ARateSetup) {
        column(rdcDateStamp)->SetAsDateTime(ADateStamp);
        for (std::size_t price = 0; price < rdcPrices; ++price)
            column(rdcFirstPrice + price)->SetAsInteger(AValues[price]);
        column(rdcModified)->SetAsBoolean(false);
    } else {
        column(sdcDateStamp)->SetAsDateTime(ADateStamp);
        column(sdcRoomsAllocated)->SetAsInteger(AValues[rvAllocated]);
        column(sdcRestrictionLength)->SetAsInteger(AValues[rvLength]);
        column(sdcSoldRooms)->SetAsInteger(AValues[rvSoldRooms]);
        column(sdcRestrictionId)->SetAsInteger(AValues[rvRestriction]);
        for (std::size_t flag = sdcFirstFlag; flag < dayColumns.size(); ++flag)
            column(flag)->SetAsBoolean(false);
    }
}

bool TRateLevelRoomTypeRestrictionXTabMX::SetRestriction(TDbState* AState, TDateTime ADate, int ARequestorId,
                                                         TRLRestriction ARestriction, int ARestrictionLength, bool ASetEarlier,
                                                         bool ADoNotLog)
{
    return SetRestrictionOf(TLevelsOf::loRequestor, AState, ADate, ARequestorId, ARestriction, ARestrictionLength, ASetEarlier,
                            ADoNotLog);
}

bool TRateLevelRoomTypeRestrictionXTabMX::SetRestrictionForChannel(TDbState* AState, TDateTime ADate, int ARateLevelChannelId,
                                                                   TRLRestriction ARestriction, int ARestrictionLength,
                                                                   bool ASetEarlier, bool ADoNotLog)
{
    return SetRestrictionOf(TLevelsOf::loChannel, AState, ADate, ARateLevelChannelId, ARestriction, ARestrictionLength,
                            ASetEarlier, ADoNotLog);
}

bool TRateLevelRoomTypeRestrictionXTabMX::SetRestrictionOf(TLevelsOf ALevelsOf, TDbState* AState, TDateTime ADate, int AId,
                                                           TRLRestriction ARestriction, int ARestrictionLength,
                                                           bool ASetEarlier, bool ADoNotLog)
{
    if (AId <= 0)
        return true;
    if (NeedsLength(ARestriction) && ARestrictionLength < 1)
        return false;
    const TDateTime day = DateOf(ADate);
    TOTAInventoryUpdate inventory;
    TOTAStatusUpdate status;
    TRateLevelChannelFX levels(nullptr, AState);
    if (ALevelsOf == TLevelsOf::loRequestor)
        levels.SelectLevelByRequestor(AId);
    else
        levels.SelectLevelByChannel(AId);
    TBasicClient& levelRows = *levels.Client();
    levelRows.Open();
    for (levelRows.First(); !levelRows.Eof(); levelRows.Next()) {
        const int rateLevel = levelRows.FieldByName(QStringLiteral("RateLevelId"))->AsInteger();
        const int channel = levelRows.FieldByName(QStringLiteral("RateLevelChannelId"))->AsInteger();
        // The channel's restriction of the kind (0 when it offers none) and the given length.
        const auto requested = [&](int& ARestrictionId, int& ALength) {
            ARestrictionId = TRateLevelRestrictionFX::GetRestrictionIdByTypeAndLevel(channel, ARestriction);
            ALength = ARestrictionLength;
        };
        int restrictionId = 0, length = 0;
        if (!ASetEarlier)
            requested(restrictionId, length);
        TRateLevelRoomTypeXTabFX links(nullptr, AState);
        links.Properties->SetFKRateLevelId(rateLevel);
        TBasicClient& linkRows = *links.Client();
        linkRows.Open();
        for (linkRows.First(); !linkRows.Eof(); linkRows.Next()) {
            const int link = linkRows.FieldByName(QStringLiteral("Id"))->AsInteger();
            if (ASetEarlier && !TRateLevelRoomTypeRestrictionXTab_HistFX::GetHistInfo(link, day, restrictionId, length))
                requested(restrictionId, length);
            const bool exclusive = TRateLevelRestrictionRateChannelXTabFX::GetExclusive(channel, restrictionId);
            QString before;
            TRateLevelRoomTypeRestrictionXTabFX::Add(AState, link, restrictionId, day, length, AllocationNotWritten, true, exclusive,
                                                     before, ADoNotLog);
            TOTADeltaRec delta;
            delta.FromDate = day;
            delta.ToDate = day;
            delta.OnlyTopLevel = false;
            delta.OldNonExclusiveStatus = 0;
            delta.InvPerRoomType = false;
            inventory.Add(delta);
            status.Add(delta);
        }
    }
    // The status follows only a successful inventory post.
    return inventory.PostOTASchema() && status.PostOTASchema();
}

void TRateLevelRoomTypeRestrictionXTabMX::DeleteRoomType(TDbState* AState, int ARateLevelId, int ARoomTypeNumber)
{
    TRateLevelRoomTypeXTabFX links(nullptr, AState);
    links.Properties->SetFKRateLevelId(ARateLevelId);
    links.Properties->SetFKRoomTypeNumber(ARoomTypeNumber);
    TBasicClient& rows = *links.Client();
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next())
        TRateLevelRoomTypeRestrictionXTabFX::DeleteAll(AState, rows.FieldByName(QStringLiteral("Id"))->AsInteger());
    TRateLevelRoomTypeXTabFX::Remove(AState, ARateLevelId, ARoomTypeNumber);
}

std::unique_ptr<TRateLevelRoomTypeRestrictionXTabFX> TRateLevelRoomTypeRestrictionXTabMX::RateLevelGetAllocation(
    int AHotelNumber, TDateTime AArrivalDate, TDateTime ADepartureDate, TDateTime ABookingDate, int ARoomTypeNumber,
    const QString& AProductNumberCSV, int ANumberOfRooms, bool AIncludeAvailability)
{
    auto fx = std::make_unique<TRateLevelRoomTypeRestrictionXTabFX>(nullptr, TXState::GetDefaultState());
    fx->RateLevelGetAllocation(DateOf(AArrivalDate), DateOf(ADepartureDate), ABookingDate, ARoomTypeNumber, AProductNumberCSV,
                               ANumberOfRooms);
    TBasicClient& allocation = *fx->Client();
    allocation.Open();
    if (allocation.IsEmpty() || !AIncludeAvailability)
        return fx;
    TRoomBookingStatusFX sold;
    TRoomBookingStatusFX::GetSoldRoomsPeriod(sold, AHotelNumber, AArrivalDate, ADepartureDate,
                                             THotelSetupTX::SettingBool(TSetting::hsVacantRoomsInclAllotment, AllHotels),
                                             TRoomBookingStatusFilter::rbsfProduct);
    TBasicClient& soldRows = *sold.Client();
    const QString dateStamp = QStringLiteral("DateStamp");
    const QString product = QStringLiteral("ProductNumber");
    // A deleted row makes the next one current.
    allocation.First();
    while (!allocation.Eof()) {
        const bool soldOut =
            soldRows.Locate(dateStamp + u';' + product,
                            QList<Variant>{Variant(allocation.FieldByName(dateStamp)->AsString()),
                                           Variant(allocation.FieldByName(product)->AsInteger())}) &&
            soldRows.FieldByName(QStringLiteral("SoldRooms"))->AsInteger() >=
                allocation.FieldByName(QStringLiteral("RoomsAllocated"))->AsInteger();
        if (soldOut)
            allocation.Delete();
        else
            allocation.Next();
    }
    allocation.First();
    return fx;
}

void TRateLevelRoomTypeRestrictionXTabMX::UpdateLog(bool AUseThread)
{
    if (AUseThread)
        TrlrUpdateLogThread::StartFreeOnTerminate();
    else
        DoUpdateLog();
}

void TRateLevelRoomTypeRestrictionXTabMX::DoUpdateLog()
{
    RateLevelRestrictionUpdateLog::Run(DoUpdateLogStateName);
}
