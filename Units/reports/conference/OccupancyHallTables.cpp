// The hall occupancy window's two tables: the hall columns of a run, the day table (per day
// and count type, with the text file also per point of sale) and the period table (per day
// period or hour of the day), filled from the hall list's rows by the counting mode.
#include "Units/reports/conference/OccupancyHall_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/conference/HallFX.h"
#include "Units/conference/HallTypeFX.h"
#include "Units/conference/HallXTabFX.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/PointOfSalesFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/shell/DateTimeCL.h"

#include <QCheckBox>
#include <QDate>
#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <climits>
#include <cmath>

namespace {

const QString FDateStamp = QStringLiteral("DateStamp");
const QString FCountType = QStringLiteral("CountType");
const QString FGroupBy = QStringLiteral("GroupBy");
const QString FGroupByInt = QStringLiteral("GroupByInt");
const QString FPointOfSaleNumber = QStringLiteral("PointOfSaleNumber");
const QString FPointOfSaleName = QStringLiteral("PointOfSaleName");
const QString FPeriodType = QStringLiteral("PeriodType");
const QString FPeriodTypeText = QStringLiteral("PeriodTypeText");
const QString NumberOfHours = QStringLiteral("NumberOfHours");
const QString PossibleHours = QStringLiteral("PossibleHours");
const QString Occ = QStringLiteral("Occ");
const QString TotalNumberOfHours = QStringLiteral("TotalNumberOfHours");
const QString TotalPossibleHours = QStringLiteral("TotalPossibleHours");
const QString Weekday = QStringLiteral("Weekday");
const QString Weekend = QStringLiteral("Weekend");
const QString Internal = QStringLiteral("Internal");
const QString External = QStringLiteral("External");
// The column of the halls nobody booked.
const QString EmptyHallKey = QStringLiteral("0");
// What GetHallNumber answers when it finds none of the numbers.
const QString NoHallFound = QStringLiteral("-1");

constexpr int MinutesPerHour = 60;
constexpr int MinutesPerDay = TOccupancyHallForm::HoursPerDay * MinutesPerHour;
constexpr int PeriodCount = 4;
// A started hour counts once its share is above this ("All hours").
constexpr double StartedHourShare = 0.01;
constexpr int Percent = 100;
// The field sizes of the tables.
constexpr int DateStampSize = 8, CountTypeSize = 20, GroupBySize = 50, NameSize = 100;

int WholeDay(TDateTime ADate) { return int(std::floor(ADate.Value())); }

int DayOfText(const QString& ADate)
{
    return WholeDay(TString::ToDateTime(ADate.trimmed().left(DateStampSize)));
}

// Whole hours of a span of hours: a share of a started hour above 0.01 counts the hour.
double StartedHours(double AHours)
{
    const double whole = std::trunc(AHours);
    return AHours - whole <= StartedHourShare ? whole : whole + 1;
}

int MinutesOfTime(const QString& ATime)
{
    return int(std::lround(ReservationSQL::TimeOfDay(ATime).Value() * MinutesPerDay)) % MinutesPerDay;
}

// An hour of the day as a time; 24 or more is none (the time library's error).
double HourTime(int AHour)
{
    if (AHour < 0 || AHour >= TOccupancyHallForm::HoursPerDay)
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return EncodeTime(AHour, 0, 0, 0).Value();
}

}   // namespace

// --- the hall columns and the tables ------------------------------------------------------

void TOccupancyHallForm::CreateDataSets()
{
    SetMaxHallColumns(cbShowOccPercent->isChecked() ? HallColumnsWithDayPercent : HallColumnsWithoutDayPercent);
    const int limit = MaxHallColumns();
    pplReservations->SetDataSet(nullptr);
    pplOccupancy->SetDataSet(nullptr);
    clDataSet = std::make_unique<TClientDataSet>();
    cdsOccupancy = std::make_unique<TClientDataSet>();
    pplReservations->SetDataSet(clDataSet.get());
    pplOccupancy->SetDataSet(cdsOccupancy.get());
    FHallStringList.clear();

    const QString hotels = CheckedHotelNumbers();
    const QString hallTypes = editHallType->text().trimmed();
    const QString hallNumbers = TTStrings::GetNumbers(editHallNumber->text(), QLatin1Char(','), QLatin1Char('-'));
    if (!hallTypes.isEmpty()) {
        // Halls of those types of no hotel or of a checked one, by shown number.
        const QString types = THallTypeFX::CreateHallTypeNumberList(hallTypes, -1);
        if (!types.isEmpty()) {
            QSet<int> checked;
            for (const QString& hotel : hotels.split(QLatin1Char(','), Qt::SkipEmptyParts))
                checked.insert(hotel.trimmed().toInt());
            THallFX halls;
            halls.OpenHallsByHallType(types, -1);
            halls.Open();
            for (halls.First(); !halls.Eof() && FHallStringList.size() < limit; halls.Next()) {
                const TField* hotel = halls.FieldByName(QStringLiteral("HotelNumber"));
                if (hotel->IsNull() || checked.contains(hotel->AsInteger()))
                    FHallStringList << halls.FieldByName(QStringLiteral("ConferenceRoomNumber"))->AsString();
            }
        }
    } else if (!hallNumbers.isEmpty()) {
        const QString keys = THallFX::GetHallNumber(hallNumbers, hotels);
        if (keys != NoHallFound)
            FHallStringList = keys.split(QLatin1Char(','), Qt::SkipEmptyParts);
        // From the limit's place on: one column fewer than the limit remains.
        if (FHallStringList.size() >= limit)
            FHallStringList = FHallStringList.mid(0, limit - 1);
    } else {
        THallFX halls;
        halls.OpenHallsByHotelNumberStr(hotels);
        halls.Open();
        for (halls.First(); !halls.Eof() && FHallStringList.size() < limit; halls.Next())
            FHallStringList << halls.FieldByName(QStringLiteral("ConferenceRoomNumber"))->AsString();
    }
    if (cbEmptyHalls->isChecked())
        FHallStringList << EmptyHallKey;

    const TFieldType amount = RealHour() ? TFieldType::ftFloat : TFieldType::ftInteger;
    TFieldDefs& day = clDataSet->FieldDefs();
    day.Add(FDateStamp, TFieldType::ftString, DateStampSize);
    day.Add(FCountType, TFieldType::ftString, CountTypeSize);
    day.Add(FGroupBy, TFieldType::ftString, GroupBySize);
    day.Add(FGroupByInt, TFieldType::ftInteger);
    TFieldDefs& period = cdsOccupancy->FieldDefs();
    period.Add(FPeriodType, TFieldType::ftInteger);
    period.Add(FPeriodTypeText, TFieldType::ftString, NameSize);
    if (FIncludeExtInfo)
        for (TFieldDefs* defs : {&day, &period}) {
            defs->Add(FPointOfSaleNumber, TFieldType::ftInteger);
            defs->Add(FPointOfSaleName, TFieldType::ftString, NameSize);
        }
    for (const QString& k : FHallStringList) {
        for (const QString& kind : {QString(), Weekday, Weekend}) {
            day.Add(NumberOfHours + kind + k, amount);
            period.Add(NumberOfHours + kind + k, amount);
        }
        period.Add(PossibleHours + k, amount);
        period.Add(Occ + k, amount);
    }
    for (const QString& kind : {QString(), Weekday, Weekend}) {
        day.Add(TotalNumberOfHours + kind, amount);
        period.Add(TotalNumberOfHours + kind, amount);
    }
    period.Add(TotalPossibleHours, amount);
    clDataSet->CreateDataSet();
    cdsOccupancy->CreateDataSet();
}

// --- the counting -------------------------------------------------------------------------

void TOccupancyHallForm::RemoveCollectHalls(QStringList& AHalls)
{
    THallXtabFX collects;
    collects.SelectOnlyCollectHall();
    collects.Open();
    for (collects.First(); !collects.Eof(); collects.Next())
        AHalls.removeAll(collects.FieldByName(QStringLiteral("CollectsConferenceRoomNumber"))->AsString());
}

void TOccupancyHallForm::AddCollectedHalls(QStringList& AHalls, int ACollectHall)
{
    THallXtabFX links;
    links.Properties->SetConferenceRoomNumber(ACollectHall);
    TBasicClient& rows = *links.Client();
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int collected = rows.FieldByName(QStringLiteral("CollectsConferenceRoomNumber"))->AsInteger();
        if (collected != ACollectHall)
            AHalls << QString::number(collected);
    }
}

void TOccupancyHallForm::SetRunValues()
{
    if (cbIncludeEmptyDays->isChecked())
        AddEmptyDays();
    fSelectedInternSegmentsCSV = TCheckListBoxCL::GetCheckedObjects(clSegment, true);
    FInternSegments.clear();
    for (int i = 0; i < clSegment->Count(); ++i)
        if (clSegment->Checked(i))
            FInternSegments.insert(clSegment->Objects(i));
    if (cbDoNotShowCollectHall->isChecked())
        RemoveCollectHalls(FHallStringList);
    FNumberOfHalls = int(FHallStringList.size());
    const int start = spedDayStart->value(), end = spedDayEnd->value();
    FNumberOfHoursPerDay = start + end > 0 ? end - start : HoursPerDay;
    dtPeriodOwnStart = HourTime(start);
    dtPeriodOwnEnd = HourTime(end);
    FNumberOfHoursOwn = end - start;
}

void TOccupancyHallForm::AddEmptyDays()
{
    const bool internal = TCheckListBoxCL::GetCheckedCount(clSegment, true) > 0;
    TDataSet* pointsOfSale = FIncludeExtInfo ? TPointOfSalesFX::Shared()->ActiveDataset() : nullptr;
    for (int day = WholeDay(FromDate()); day <= WholeDay(ToDate()); ++day) {
        QString key;
        int number = 0;
        GetGroupBy(TDateTime(day), key, number);
        const auto append = [&](const QString& ACountType) {
            clDataSet->Append();
            clDataSet->FieldByName(FDateStamp)->SetAsString(ReservationSQL::Date8(TDateTime(day)));
            clDataSet->FieldByName(FGroupBy)->SetAsString(key);
            clDataSet->FieldByName(FGroupByInt)->SetAsInteger(number);
            clDataSet->FieldByName(FCountType)->SetAsString(ACountType);
        };
        if (pointsOfSale) {
            for (pointsOfSale->First(); !pointsOfSale->Eof(); pointsOfSale->Next()) {
                append(External);
                clDataSet->FieldByName(FPointOfSaleNumber)->SetAsInteger(pointsOfSale->FieldByName(QStringLiteral("Number"))->AsInteger());
                clDataSet->FieldByName(FPointOfSaleName)->SetAsString(pointsOfSale->FieldByName(QStringLiteral("Text"))->AsString());
                clDataSet->Post();
            }
        } else {
            append(External);
            clDataSet->Post();
        }
        if (internal) {
            append(Internal);
            clDataSet->Post();
        }
    }
}

QString TOccupancyHallForm::DayRowKey(const QString& ADateStamp, const QString& ACountType, int APointOfSale) const
{
    const QString key = ADateStamp + QLatin1Char('\n') + ACountType;
    return FIncludeExtInfo ? key + QLatin1Char('\n') + QString::number(APointOfSale) : key;
}

QString TOccupancyHallForm::PeriodRowKey(int APeriod, int APointOfSale) const
{
    const QString key = QString::number(APeriod);
    return FIncludeExtInfo ? key + QLatin1Char('\n') + QString::number(APointOfSale) : key;
}

void TOccupancyHallForm::KeepTableRows()
{
    FDayRows.clear();
    FPeriodRows.clear();
    FHallFields.clear();
    // A row whose key has an empty field is one that no line's key finds.
    const auto keyed = [this](TDataSet& ATable, const QString& AFirst, const QString& ASecond) {
        return !ATable.FieldByName(AFirst)->IsNull() && (ASecond.isEmpty() || !ATable.FieldByName(ASecond)->IsNull())
               && (!FIncludeExtInfo || !ATable.FieldByName(FPointOfSaleNumber)->IsNull());
    };
    TClientDataSet& days = *clDataSet;
    for (days.First(); !days.Eof(); days.Next())
        if (keyed(days, FDateStamp, FCountType)) {
            const QString key = DayRowKey(days.FieldByName(FDateStamp)->AsString(), days.FieldByName(FCountType)->AsString(),
                                          FIncludeExtInfo ? days.FieldByName(FPointOfSaleNumber)->AsInteger() : 0);
            if (!FDayRows.contains(key))
                FDayRows.insert(key, days.GetBookmark());
        }
    TClientDataSet& periods = *cdsOccupancy;
    for (periods.First(); !periods.Eof(); periods.Next())
        if (keyed(periods, FPeriodType, QString())) {
            const QString key = PeriodRowKey(periods.FieldByName(FPeriodType)->AsInteger(),
                                             FIncludeExtInfo ? periods.FieldByName(FPointOfSaleNumber)->AsInteger() : 0);
            if (!FPeriodRows.contains(key))
                FPeriodRows.insert(key, periods.GetBookmark());
        }
}

bool TOccupancyHallForm::GotoRow(TDataSet& ATable, const QHash<QString, TBookmark>& ARows, const QString& AKey)
{
    const auto at = ARows.constFind(AKey);
    if (at == ARows.constEnd())
        return false;
    ATable.GotoBookmark(at.value());
    return true;
}

void TOccupancyHallForm::CalculateOccupancy()
{
    SetRunValues();
    KeepTableRows();
    // The combined halls and what they stand for, asked once per run.
    QSet<int> collectHalls;
    QHash<int, QStringList> collected;
    if (cbDoNotShowCollectHall->isChecked()) {
        THallXtabFX collects;
        collects.SelectOnlyCollectHall();
        collects.Open();
        for (collects.First(); !collects.Eof(); collects.Next())
            collectHalls.insert(collects.FieldByName(QStringLiteral("CollectsConferenceRoomNumber"))->AsInteger());
    }
    TMemQueryTable& list = *mqtReservations;
    list.SetIndexFieldNames(QStringLiteral("ReservationConfLineNumber;ConferenceRoomNumber"));
    const auto text = [&list](const char* AName) { return list.FieldByName(QString::fromLatin1(AName))->AsString(); };
    for (list.First(); !list.Eof(); list.Next()) {
        TLine line;
        line.DateStamp = text("DateStamp");
        line.ArrivalDate = text("ArrivalDate");
        line.DepartureDate = text("DepartureDate");
        line.ArrivalTime = text("ArrivalTime").trimmed();
        line.DepartureTime = text("DepartureTime").trimmed();
        line.Day = TDateTime(DayOfText(line.DateStamp));
        line.NumberOfRooms = list.FieldByName(QStringLiteral("NumberOfRooms"))->AsInteger();
        line.PointOfSaleNumber = list.FieldByName(FPointOfSaleNumber)->AsInteger();
        line.CountType = FInternSegments.contains(list.FieldByName(QStringLiteral("SegmentsNumber"))->AsInteger()) ? Internal : External;
        line.DayKind = TTDateTime::IsWeekend(line.Day, FDaysInWeekend) ? Weekend : Weekday;
        const int hall = list.FieldByName(QStringLiteral("RealConferenceRoomNumber"))->AsInteger();
        QStringList keys;
        if (collectHalls.contains(hall)) {
            if (!collected.contains(hall)) {
                QStringList parts;
                AddCollectedHalls(parts, hall);
                collected.insert(hall, parts);
            }
            keys = collected.value(hall);
        } else {
            keys << QString::number(hall);
        }
        for (const QString& k : keys)
            AddLine(line, k);
    }
}

TOccupancyHallForm::THallFields TOccupancyHallForm::HallFields(const QString& AHall, const QString& ADayKind)
{
    const QString key = AHall + QLatin1Char('\n') + ADayKind;
    auto at = FHallFields.find(key);
    if (at != FHallFields.end())
        return at.value();
    THallFields fields;
    const QStringList sums{NumberOfHours + AHall, NumberOfHours + ADayKind + AHall, TotalNumberOfHours, TotalNumberOfHours + ADayKind};
    fields.DayHours = clDataSet->FindField(NumberOfHours + AHall);
    if (fields.DayHours)
        for (int i = 0; i < 4; ++i)
            fields.DaySums[std::size_t(i)] = clDataSet->FieldByName(sums.at(i));
    fields.PeriodHours = cdsOccupancy->FindField(NumberOfHours + AHall);
    if (fields.PeriodHours) {
        for (int i = 0; i < 4; ++i)
            fields.PeriodSums[std::size_t(i)] = cdsOccupancy->FieldByName(sums.at(i));
        fields.Possible = cdsOccupancy->FieldByName(PossibleHours + AHall);
        fields.Occupancy = cdsOccupancy->FieldByName(Occ + AHall);
        fields.TotalPossible = cdsOccupancy->FieldByName(TotalPossibleHours);
    }
    return FHallFields.insert(key, fields).value();
}

void TOccupancyHallForm::AddLine(const TLine& ALine, const QString& AHall)
{
    const THallFields fields = HallFields(AHall, ALine.DayKind);
    if (fields.DayHours) {
        double amount;
        if (NumberOfReservations())
            amount = ALine.NumberOfRooms;
        else if (AllHours())
            amount = GetHoursOfDay(ALine.ArrivalDate, ALine.DepartureDate, ALine.ArrivalTime, ALine.DepartureTime, ALine.Day);
        else if (FNumberOfHoursOwn < 1)
            amount = HoursPerDay * std::fabs(GetHoursOfDay(ALine.ArrivalDate, ALine.DepartureDate, ALine.ArrivalTime,
                                                           ALine.DepartureTime, ALine.Day));
        else
            amount = HoursPerDay * std::fabs(GetHoursInWindow(ALine.ArrivalDate, ALine.DepartureDate, ALine.ArrivalTime,
                                                              ALine.DepartureTime, ALine.Day, 0, true));
        AddDayAmount(ALine, fields, amount);
    }
    if (fields.PeriodHours) {
        if (cbOccupancyPerHour->isChecked())
            AddHourRows(ALine, AHall);
        else
            AddPeriodRows(ALine, fields);
    }
}

void TOccupancyHallForm::AddTo(TDataSet& ATable, const QStringList& AFields, double AAmount) const
{
    for (const QString& name : AFields)
        AddTo({ATable.FieldByName(name)}, AAmount);
}

void TOccupancyHallForm::AddTo(std::initializer_list<TField*> AFields, double AAmount) const
{
    for (TField* field : AFields) {
        if (RealHour()) {
            field->SetAsFloat(field->AsFloat() + AAmount);
            continue;
        }
        const qint64 sum = qint64(field->AsInteger()) + qint64(std::llround(AAmount));
        if (sum > INT_MAX || sum < INT_MIN)
            throw EIntOverflow(QStringLiteral("Integer overflow"));
        field->SetAsInteger(int(sum));
    }
}

void TOccupancyHallForm::AddTo(const std::array<TField*, 4>& AFields, double AAmount) const
{
    AddTo({AFields[0], AFields[1], AFields[2], AFields[3]}, AAmount);
}

QString TOccupancyHallForm::PointOfSaleName(int APointOfSale) const
{
    TDataSet* pointsOfSale = TPointOfSalesFX::Shared()->ActiveDataset();
    return pointsOfSale->Locate(QStringLiteral("Number"), Variant(APointOfSale)) ? pointsOfSale->FieldByName(QStringLiteral("Text"))->AsString()
                                                                                 : QString();
}

void TOccupancyHallForm::AddDayAmount(const TLine& ALine, const THallFields& AFields, double AAmount)
{
    TClientDataSet& table = *clDataSet;
    const QString rowKey = DayRowKey(ALine.DateStamp, ALine.CountType, ALine.PointOfSaleNumber);
    const bool found = GotoRow(table, FDayRows, rowKey);
    if (found) {
        table.Edit();
    } else {
        QString key;
        int number = 0;
        GetGroupBy(ALine.Day, key, number);
        table.Append();
        table.FieldByName(FDateStamp)->SetAsString(ALine.DateStamp);
        table.FieldByName(FGroupBy)->SetAsString(key);
        table.FieldByName(FGroupByInt)->SetAsInteger(number);
        table.FieldByName(FCountType)->SetAsString(ALine.CountType);
        if (FIncludeExtInfo) {
            table.FieldByName(FPointOfSaleNumber)->SetAsInteger(ALine.PointOfSaleNumber);
            table.FieldByName(FPointOfSaleName)->SetAsString(PointOfSaleName(ALine.PointOfSaleNumber));
        }
    }
    AddTo(AFields.DaySums, AAmount);
    table.Post();
    if (!found)
        FDayRows.insert(rowKey, table.GetBookmark());
}

void TOccupancyHallForm::AddHourRows(const TLine& ALine, const QString& AHall)
{
    TClientDataSet& table = *cdsOccupancy;
    const bool timed = !ALine.ArrivalTime.isEmpty() && !ALine.DepartureTime.isEmpty();
    const int arrival = timed ? MinutesOfTime(ALine.ArrivalTime) : 0;
    const int departure = timed ? MinutesOfTime(ALine.DepartureTime) : 0;
    // The first hour is the arrival's, the last the hour of one minute before departure.
    const int first = arrival / MinutesPerHour;
    const int last = ((departure - 1 + MinutesPerDay) % MinutesPerDay) / MinutesPerHour;
    const int end = departure == 0 ? MinutesPerDay : departure;
    const QString shortTime = FormatSettings().ShortTimeFormat;
    const QStringList hours{NumberOfHours + AHall, NumberOfHours + ALine.DayKind + AHall, TotalNumberOfHours,
                            TotalNumberOfHours + ALine.DayKind};
    for (int h = 0; h < HoursPerDay; ++h) {
        double v = 0;
        if (timed && h >= first && h <= last) {
            if (RealHour()) {
                const int slot = h * MinutesPerHour;
                v = std::max(0, std::min(end, slot + MinutesPerHour) - std::max(arrival, slot)) / double(MinutesPerHour);
            } else {
                v = 1;
            }
        }
        const QString rowKey = PeriodRowKey(h, ALine.PointOfSaleNumber);
        const bool found = GotoRow(table, FPeriodRows, rowKey);
        const double whole = std::trunc(v);
        if (found) {
            table.Edit();
            AddTo(table, hours, whole);
            TField* possible = table.FieldByName(PossibleHours + AHall);
            if (possible->AsFloat() == 0)
                AddTo(table, {PossibleHours + AHall}, FNumberOfDays);
        } else {
            table.Append();
            table.FieldByName(FPeriodType)->SetAsInteger(h);
            table.FieldByName(FPeriodTypeText)->SetAsString(FormatDateTime(shortTime, TDateTime(h / double(HoursPerDay))));
            if (FIncludeExtInfo) {
                table.FieldByName(FPointOfSaleNumber)->SetAsInteger(ALine.PointOfSaleNumber);
                table.FieldByName(FPointOfSaleName)->SetAsString(PointOfSaleName(ALine.PointOfSaleNumber));
            }
            AddTo(table, hours, whole);
            AddTo(table, {PossibleHours + AHall}, FNumberOfDays);
            AddTo(table, {TotalPossibleHours}, double(FNumberOfHalls) * FNumberOfDays);
        }
        AddTo(table, {Occ + AHall}, v);
        table.Post();
        if (!found)
            FPeriodRows.insert(rowKey, table.GetBookmark());
    }
}

void TOccupancyHallForm::AddPeriodRows(const TLine& ALine, const THallFields& AFields)
{
    TClientDataSet& table = *cdsOccupancy;
    const auto& hours = AFields.PeriodSums;
    for (int p = 0; p < PeriodCount; ++p) {
        const int limit = FNumberOfHoursP[std::size_t(p)];
        const double span =
            GetHoursInWindow(ALine.ArrivalDate, ALine.DepartureDate, ALine.ArrivalTime, ALine.DepartureTime, ALine.Day, p, false);
        double v;
        if (RealHour()) {
            // A fraction of a day, capped at the period's hours.
            v = HoursPerDay * std::fabs(span) > limit ? limit / double(HoursPerDay) : span;
        } else {
            v = std::trunc(span);
            if (!NumberOfReservations() && v > limit)
                v = limit;
        }
        const QString rowKey = PeriodRowKey(p, ALine.PointOfSaleNumber);
        const bool found = GotoRow(table, FPeriodRows, rowKey);
        if (found) {
            table.Edit();
            AddTo(hours, v);
            if (AFields.Possible->AsFloat() == 0)
                AddTo({AFields.Possible}, double(FNumberOfDays) * limit);
        } else {
            table.Append();
            table.FieldByName(FPeriodType)->SetAsInteger(p);
            table.FieldByName(FPeriodTypeText)->SetAsString(PeriodTypeTexts()[std::size_t(p)]);
            if (FIncludeExtInfo) {
                table.FieldByName(FPointOfSaleNumber)->SetAsInteger(ALine.PointOfSaleNumber);
                table.FieldByName(FPointOfSaleName)->SetAsString(PointOfSaleName(ALine.PointOfSaleNumber));
            }
            AddTo(hours, v);
            AddTo({AFields.Possible}, double(FNumberOfDays) * limit);
            AddTo({AFields.TotalPossible}, double(FNumberOfHalls) * limit * FNumberOfDays);
        }
        TField* occ = AFields.Occupancy;
        const double booked = AFields.PeriodHours->AsFloat();
        const double possible = AFields.Possible->AsFloat();
        if (NumberOfReservations())
            AddTo({occ}, v);
        else if (booked > 0 && possible > 0) {
            if (RealHour())
                occ->SetAsFloat(HoursPerDay * std::fabs(booked) / possible * Percent);
            else
                occ->SetAsInteger(int(std::trunc(booked / possible * Percent)));
        }
        table.Post();
        if (!found)
            FPeriodRows.insert(rowKey, table.GetBookmark());
    }
}

// --- the parts of a day -------------------------------------------------------------------

double TOccupancyHallForm::GetHoursOfDay(const QString& AArrivalDate, const QString& ADepartureDate, const QString& AArrivalTime,
                                         const QString& ADepartureTime, TDateTime ADay) const
{
    if (AArrivalTime.trimmed().isEmpty() || ADepartureTime.trimmed().isEmpty())
        return 0;
    const int day = WholeDay(ADay);
    const double start = day == DayOfText(AArrivalDate) ? ReservationSQL::TimeOfDay(AArrivalTime).Value() : 0;
    const double end = day == DayOfText(ADepartureDate) ? ReservationSQL::TimeOfDay(ADepartureTime).Value() : 1;
    if (AllHours())
        return StartedHours(std::fabs(end - start) * HoursPerDay);
    return end - start;
}

void TOccupancyHallForm::PeriodWindow(int APeriod, double& AStart, double& AEnd) const
{
    switch (APeriod) {
    case 0:
        AStart = dtDayStarts;
        AEnd = dtPeriod1Start;
        break;
    case 1:
        AStart = dtPeriod1Start;
        AEnd = dtPeriod2Start;
        break;
    case 2:
        AStart = dtPeriod2Start;
        AEnd = dtPeriod3Start;
        break;
    default:
        AStart = dtPeriod3Start;
        AEnd = dtDayEnds;
        break;
    }
}

double TOccupancyHallForm::GetHoursInWindow(const QString& AArrivalDate, const QString& ADepartureDate, const QString& AArrivalTime,
                                            const QString& ADepartureTime, TDateTime ADay, int APeriod, bool AOwnWindow) const
{
    if (AArrivalTime.trimmed().isEmpty() || ADepartureTime.trimmed().isEmpty())
        return 0;
    double windowStart, windowEnd;
    if (AOwnWindow) {
        windowStart = dtPeriodOwnStart;
        windowEnd = dtPeriodOwnEnd;
    } else {
        PeriodWindow(APeriod, windowStart, windowEnd);
    }
    const int day = WholeDay(ADay);
    const double arrival = ReservationSQL::TimeOfDay(AArrivalTime).Value();
    const double departure = ReservationSQL::TimeOfDay(ADepartureTime).Value();
    const double start = day == DayOfText(AArrivalDate) ? std::max(windowStart, arrival) : windowStart;
    double end;
    if (day == DayOfText(ADepartureDate))
        end = windowEnd == 0 ? departure : std::min(windowEnd, departure);
    else
        end = AOwnWindow || APeriod == 2 ? dtDayEnds : windowEnd;
    if (start >= end)
        return 0;
    if (NumberOfReservations())
        return 1;
    if (AllHours())
        return StartedHours((end - start) * HoursPerDay);
    return end - start;
}

void TOccupancyHallForm::GetGroupBy(TDateTime ADate, QString& AKey, int& ANumber) const
{
    const QDate day = QDateFromDateTime(ADate);
    if (rbTotalYear->isChecked()) {
        ANumber = day.year();
        AKey = QString::number(ANumber);
    } else if (rbTotalMonth->isChecked()) {
        ANumber = day.month();
        AKey = QString::number(day.year()) + QString::number(ANumber);
    } else if (rbTotalWeek->isChecked()) {
        // The week's own year: the days of an ISO week around New Year share one key.
        int year = 0;
        ANumber = day.weekNumber(&year);
        AKey = QString::number(year) + QString::number(ANumber);
    } else {
        ANumber = 0;
        AKey.clear();
    }
}
