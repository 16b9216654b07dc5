// The ware plan: the matrix of how many of each ware are booked per day, week or month, built
// in the report's client dataset from the period's arrangement lines and, on request, the
// occurrences of recurring ware patterns or the linked-ware plan of the ware-link groups.
#include "Units/conference/ArrangementUtilsMX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/ControlsDisabled.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/dataclasses/RecurringPatternSpecifiedFX.h"
#include "Units/foundation/StringCL.h"

#include <QHash>
#include <QPair>
#include <QStringList>
#include <cmath>
#include <vector>

namespace {

// The key of the ware-link rows in the group and sort columns.
constexpr int LinkRowKey = -666;
// The grouping key and caption of recurring rows that are not grouped by ware group.
constexpr int NoGroupKey = -1;
const QString NoGroupCaption = QStringLiteral("N/A");
const QString LinkGroupCaption = QStringLiteral("Ware link group");
// The mean length of a month in days, by which months between two dates are counted.
constexpr double DaysPerMonth = 30.4375;
constexpr double DaysPerWeek = 7;

// Column sizes of the matrix.
constexpr int HeaderSize = 50;
constexpr int GroupNameSize = 25;
constexpr int GroupIDSize = 25;
constexpr int CaptionSize = 50;
// The shortest start-time column; a short time format with a day-half text needs more, and a
// column narrower than the text would cut 10:00 AM and 10:00 PM to one key.
constexpr int StartTimeMinSize = 5;

const QString DayPrefix = QStringLiteral("Day");

int Truncated(double AValue)
{
    return static_cast<int>(std::trunc(AValue));
}

// Whole periods between two moments, toward zero: days of the day parts, or weeks or months
// of the absolute difference.
int PeriodsBetween(TGroupByType AGroupBy, TDateTime AFrom, TDateTime ATo)
{
    switch (AGroupBy) {
    case TGroupByType::gbtDay:
        break;
    case TGroupByType::gbtWeek:
        return Truncated(std::fabs(double(ATo) - double(AFrom)) / DaysPerWeek);
    case TGroupByType::gbtMonth:
        return Truncated(std::fabs(double(ATo) - double(AFrom)) / DaysPerMonth);
    }
    return Truncated(double(DateOf(ATo))) - Truncated(double(DateOf(AFrom)));
}

// Where a date's count goes: the period index's block and the column within it.
struct TCell {
    int Block = 0;
    int Column = 0;
};

TCell CellOf(const TArrangementWarePlanData& AData, TDateTime ADate)
{
    const int index = AData.AGroupByType == TGroupByType::gbtDay ? Truncated(double(ADate) - double(AData.AFromDate))
                                                                 : PeriodsBetween(AData.AGroupByType, AData.AFromDate, ADate);
    TCell cell;
    cell.Block = AData.AAlwaysCreateDataFields ? index / TArrangementUtilsMX::WarePlanBlockPeriods : 0;
    cell.Column = index - TArrangementUtilsMX::WarePlanBlockPeriods * cell.Block;
    return cell;
}

QString TimeText(TDateTime AMoment)
{
    return FormatDateTime(FormatSettings().ShortTimeFormat, AMoment);
}

int StartTimeSize()
{
    // The widest time of day the short format writes: a morning and an evening with two-digit hours.
    const int widest = std::max(TimeText(EncodeTime(11, 59, 0, 0)).size(), TimeText(EncodeTime(23, 59, 0, 0)).size());
    return std::max(StartTimeMinSize, widest);
}

// A "yyyymmdd" text as a date; 0 when it is none.
TDateTime Date8(const QString& AText)
{
    return TString::ToDateTime(AText.trimmed());
}

// A "hh:nn" criterion as a time of day; midnight when it is none.
TDateTime TimeOfDay(const QString& AText)
{
    const TDateTime time = TString::ToTime(AText);
    return double(time) < 0 ? TDateTime(0) : time;
}

class TWarePlan {
public:
    TWarePlan(TClientDataSet& ADataset, const TArrangementWarePlanData& AData) : FRows(ADataset), FData(AData) {}

    void Rebuild(int APeriodColumns)
    {
        if (FRows.FieldDefs().Count() > 0) {
            if (FRows.Active())
                FRows.EmptyDataSet();
            FRows.Close();
            FRows.FieldDefs().Clear();
        } else if (FRows.Active()) {
            FRows.Close();
        }
        FRows.ClearFields();
        TFieldDefs& defs = FRows.FieldDefs();
        defs.Add(QStringLiteral("Header"), TFieldType::ftString, HeaderSize);
        defs.Add(QStringLiteral("SortNumber"), TFieldType::ftInteger);
        defs.Add(QStringLiteral("WareGroupNumber"), TFieldType::ftInteger);
        defs.Add(QStringLiteral("WareGroupName"), TFieldType::ftString, GroupNameSize);
        defs.Add(QStringLiteral("WareNumber"), TFieldType::ftInteger);
        defs.Add(QStringLiteral("WareSortNumber"), TFieldType::ftInteger);
        defs.Add(QStringLiteral("GroupID"), TFieldType::ftString, GroupIDSize);
        defs.Add(QStringLiteral("ShownGroupID"), TFieldType::ftString, CaptionSize);
        defs.Add(QStringLiteral("WareLinkGroupName"), TFieldType::ftString, CaptionSize);
        defs.Add(QStringLiteral("FromRecurring"), TFieldType::ftBoolean);
        defs.Add(QStringLiteral("StartTime"), TFieldType::ftString, StartTimeSize());
        defs.Add(QStringLiteral("DateIdx"), TFieldType::ftInteger);
        for (int period = 0; period < APeriodColumns; ++period)
            defs.Add(DayPrefix + QString::number(period), TFieldType::ftInteger);
        FRows.CreateDataSet();
        if (!FRows.Active())
            FRows.Open();
        for (int period = 0; period < APeriodColumns; ++period)
            FPeriodColumns.push_back(FRows.FieldByName(DayPrefix + QString::number(period)));
        FWare = FRows.FieldByName(QStringLiteral("WareNumber"));
        FGroupID = FRows.FieldByName(QStringLiteral("GroupID"));
        FStartTime = FRows.FieldByName(QStringLiteral("StartTime"));
        FDateIdx = FRows.FieldByName(QStringLiteral("DateIdx"));
        FFromRecurring = FRows.FieldByName(QStringLiteral("FromRecurring"));
    }

    void AddOccurrences()
    {
        TRecurringPatternSpecifiedFX occurrences;
        occurrences.SelectForWarePlanReport(FData.AFromDate, FData.AToDate, FData.AWareGroupNumberCSV, FData.AWareTypes, FData.AFromTime,
                                            FData.AToTime, FData.AHotelNumberCSV, FData.AReservationStatusKeyCSV, FData.AResTypeSet,
                                            FData.AUseTime, FData.ASearchType, FData.ASearchReferenceNumberCSV);
        occurrences.Open();
        for (occurrences.First(); !occurrences.Eof(); occurrences.Next()) {
            const int sold = Integer(occurrences, "Sold");
            if (sold <= 0)
                continue;
            const TDateTime start = occurrences.FieldByName(QStringLiteral("StartDateTime"))->AsDateTime();
            const TCell cell = CellOf(FData, start);
            if (!HasColumn(cell))
                continue;
            const int ware = Integer(occurrences, "WareNumber");
            const QString time = TimeText(start);
            if (GoTo(FByTime.value(TTimeKey(TWareKey(ware, cell.Block), time.toCaseFolded())))) {
                AddTo(cell, sold);
                continue;
            }
            NewRow();
            Set("FromRecurring", true);
            Set("StartTime", time);
            if (FData.ASortWareGroups)
                SetWareGroupKey(occurrences);
            else {
                Set("GroupID", QString::number(NoGroupKey));
                Set("ShownGroupID", NoGroupCaption);
            }
            Set("Header", Text(occurrences, "WareName") + QLatin1Char(' ') + time);
            SetWareColumns(occurrences, ware);
            Finish(cell, sold);
        }
    }

    void AddLinkGroups()
    {
        TArrangementLineFX linked;
        bool isNumber = false;
        const int hotel = FData.AHotelNumberCSV.trimmed().toInt(&isNumber);
        linked.OpenBetweenDatesSP(FData.AFromDate, FData.AToDate, isNumber ? hotel : -1, false, FData.ASearchType, FData.ASearchReferenceNumberCSV);
        linked.Open();
        for (linked.First(); !linked.Eof(); linked.Next()) {
            const int pieces = Integer(linked, "Pieces");
            if (pieces <= 0)
                continue;
            const TCell cell = CellOf(FData, Date8(Text(linked, "Date")));
            if (!HasColumn(cell))
                continue;
            const int ware = -Integer(linked, "WareLinkNumber");
            if (GoTo(FByWare.value(TWareKey(ware, cell.Block)))) {
                AddTo(cell, pieces);
                continue;
            }
            NewRow();
            Set("FromRecurring", true);
            Set("StartTime", TimeText(TDateTime(0)));
            Set("GroupID", QString::number(LinkRowKey));
            Set("WareGroupNumber", LinkRowKey);
            Set("SortNumber", LinkRowKey);
            Set("ShownGroupID", LinkGroupCaption);
            Set("Header", Text(linked, "Name"));
            Set("WareSortNumber", Integer(linked, "SortNumber"));
            Set("WareGroupName", QString());
            Set("WareNumber", ware);
            Finish(cell, pieces);
        }
    }

    void AddLines()
    {
        TArrangementLineFX lines;
        lines.SelectForWarePlan(FData.AWareTypes, FData.AHotelNumberCSV, FData.ADepartmentNumberCSV, FData.AWareGroupNumberCSV, FData.AWareNumberCSV,
                                TimeOfDay(FData.AFromTime), TimeOfDay(FData.AToTime), FData.AReservationStatusKeyCSV, FData.AUseTime,
                                FData.AIncludeLinesWithOutDepartment, FData.ASortByDepartments, FData.AResTypeSet, FData.AFromDate, FData.AToDate,
                                false, FData.AShowSeparateWareLink, FData.AShowOnlyOncePerDepartment, FData.ASearchType,
                                FData.ASearchReferenceNumberCSV);
        lines.Open();
        // The department columns come only with the departments.
        TField* department = lines.FindField(QStringLiteral("FK_DepartmentNumber"));
        TField* departmentName = lines.FindField(QStringLiteral("DepartmentName"));
        TField* const date = lines.FieldByName(QStringLiteral("Date"));
        TField* const wareNumber = lines.FieldByName(QStringLiteral("WareNumber"));
        TField* const piecesField = lines.FieldByName(QStringLiteral("Pieces"));
        // The same day text comes on many lines: each is read as a date once.
        QString lastDay;
        TDateTime lastDate;
        for (lines.First(); !lines.Eof(); lines.Next()) {
            const QString day = date->AsString();
            if (day != lastDay) {
                lastDay = day;
                lastDate = Date8(day);
            }
            const TCell cell = CellOf(FData, lastDate);
            if (!HasColumn(cell))
                continue;
            const int ware = wareNumber->AsInteger();
            const int pieces = piecesField->AsInteger();
            const QString departmentKey = department ? QString::number(department->AsInteger()) : QString();
            const TBookmark found = FData.ASortByDepartments ? FByGroup.value(TGroupKey(TWareKey(ware, cell.Block), departmentKey))
                                                             : FByWare.value(TWareKey(ware, cell.Block));
            if (GoTo(found)) {
                // A row of a recurring occurrence already counts what was sold in it.
                if (!FFromRecurring->AsBoolean())
                    AddTo(cell, pieces);
                continue;
            }
            NewRow();
            Set("FromRecurring", false);
            if (FData.ASortWareGroups)
                SetWareGroupKey(lines);
            else {
                Set("GroupID", departmentKey);
                Set("ShownGroupID", departmentName ? departmentName->AsString() : QString());
            }
            Set("Header", Text(lines, "WareName"));
            SetWareColumns(lines, ware);
            Finish(cell, pieces);
        }
    }

private:
    // The keys by which a new count finds its row, each to the first row made with it (as a
    // search of the rows in the order they were made would find it): ware and block; with
    // the group key; with the start time, case-blind.
    using TWareKey = QPair<int, int>;
    using TGroupKey = QPair<TWareKey, QString>;
    using TTimeKey = QPair<TWareKey, QString>;

    static int Integer(TDataSet& ARows, const char* AField) { return ARows.FieldByName(QLatin1String(AField))->AsInteger(); }
    static QString Text(TDataSet& ARows, const char* AField) { return ARows.FieldByName(QLatin1String(AField))->AsString(); }

    void Set(const char* AField, const Variant& AValue) { FRows.FieldByName(QLatin1String(AField))->SetValue(AValue); }

    bool HasColumn(const TCell& ACell) const { return ACell.Column >= 0 && ACell.Column < int(FPeriodColumns.size()); }

    bool GoTo(const TBookmark& ARow)
    {
        if (!ARow.IsValid())
            return false;
        FRows.GotoBookmark(ARow);
        return true;
    }

    void NewRow()
    {
        FRows.Append();
        for (TField* column : FPeriodColumns)
            column->SetAsInteger(0);
    }

    void Finish(const TCell& ACell, int ACount)
    {
        FDateIdx->SetAsInteger(ACell.Block);
        FPeriodColumns[std::size_t(ACell.Column)]->SetAsInteger(ACount);
        FRows.Post();
        const TBookmark row = FRows.GetBookmark();
        const TWareKey ware(FWare->AsInteger(), FDateIdx->AsInteger());
        FByWare.insert(ware, FByWare.value(ware, row));
        const TGroupKey group(ware, FGroupID->AsString());
        FByGroup.insert(group, FByGroup.value(group, row));
        const TTimeKey time(ware, FStartTime->AsString().toCaseFolded());
        FByTime.insert(time, FByTime.value(time, row));
    }

    void AddTo(const TCell& ACell, int ACount)
    {
        TField* cell = FPeriodColumns[std::size_t(ACell.Column)];
        FRows.Edit();
        cell->SetAsInteger(cell->AsInteger() + ACount);
        FRows.Post();
    }

    // Grouped by ware group: the group's number, and its sort number, ". " and text.
    void SetWareGroupKey(TDataSet& ASource)
    {
        Set("GroupID", QString::number(Integer(ASource, "WareGroupNumber")));
        Set("ShownGroupID", QString::number(Integer(ASource, "WareGroupSortNumber")) + QStringLiteral(". ") + Text(ASource, "WareGroupText"));
    }

    void SetWareColumns(TDataSet& ASource, int AWare)
    {
        Set("WareGroupNumber", Integer(ASource, "WareGroupNumber"));
        Set("SortNumber", Integer(ASource, "WareGroupSortNumber"));
        Set("WareSortNumber", Integer(ASource, "WareSortNumber"));
        Set("WareGroupName", Text(ASource, "WareGroupText"));
        Set("WareNumber", AWare);
    }

    TClientDataSet& FRows;
    const TArrangementWarePlanData& FData;
    std::vector<TField*> FPeriodColumns;
    TField *FWare = nullptr, *FGroupID = nullptr, *FStartTime = nullptr, *FDateIdx = nullptr, *FFromRecurring = nullptr;
    QHash<TWareKey, TBookmark> FByWare;
    QHash<TGroupKey, TBookmark> FByGroup;
    QHash<TTimeKey, TBookmark> FByTime;
};

}   // namespace

int TArrangementUtilsMX::WarePlanPeriodsBetween(TGroupByType AGroupBy, TDateTime AFrom, TDateTime ATo)
{
    return PeriodsBetween(AGroupBy, AFrom, ATo);
}

bool TArrangementUtilsMX::SelectForArrangementWarePlan(TClientDataSet* ADataset, const TArrangementWarePlanData& AData)
{
    if (!ADataset)
        return true;
    const int periods = PeriodsBetween(AData.AGroupByType, AData.AFromDate, AData.AToDate);
    // A block fills columns 0 to 13; the fixed set has one more, as the reports bind it.
    const int columns = AData.AAlwaysCreateDataFields ? WarePlanBlockPeriods + 1 : std::max(0, periods + 1);
    TWarePlan plan(*ADataset, AData);
    plan.Rebuild(columns);
    const TControlsDisabled disabled(*ADataset);
    if (AData.AShowWareLinkGroup)
        plan.AddOccurrences();
    else if (AData.AShowSeparateWareLink)
        plan.AddLinkGroups();
    plan.AddLines();
    return true;
}
