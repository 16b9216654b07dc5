// The booking status's day table: one row per included day, filled per checked hotel from
// the availability procedure (and one year earlier for occupancy percent), then the
// allotments and the room-type percentages.
#include "Units/reports/management/BookingStatusForm.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/availability/AllotmentLineFX.h"
#include "Units/availability/RoomBookingStatusFX.h"
#include "Units/data/BasicClient.h"
#include "Units/gui/HotelSelect.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QHash>
#include <QRadioButton>
#include <QSpinBox>

namespace {

constexpr int DateStampSize = 10;
constexpr int RoomTypeNameSize = 10;
constexpr int PercentSize = 10;
constexpr int ProgressMaximum = 100;
const QString Date8 = QStringLiteral("yyyyMMdd");

namespace F {
const QString DateStamp = QStringLiteral("DateStamp");
const QString GroupBy = QStringLiteral("GroupBy");
const QString SortDateStamp = QStringLiteral("SortDateStamp");
const QString OutOfOrder = QStringLiteral("OutOfOrder");
const QString OutForService = QStringLiteral("OutForService");
const QString OutOfOrderLastYear = QStringLiteral("OutOfOrderLastYear");
const QString OutForServiceLastYear = QStringLiteral("OutForServiceLastYear");
const QString TotalSoldRooms = QStringLiteral("TotalSoldRooms");
const QString TotalSoldRoomsLastYear = QStringLiteral("TotalSoldRoomsLastYear");
const QString TotalVacantRooms = QStringLiteral("TotalVacantRooms");
const QString TotalVacantRoomsLastYear = QStringLiteral("TotalVacantRoomsLastYear");
const QString TotalSoldRoomsExclAllotment = QStringLiteral("TotalSoldRoomsExclAllotment");
const QString TotalVacantRoomsExclAllotment = QStringLiteral("TotalVacantRoomsExclAllotment");
const QString PossibleRooms = QStringLiteral("PossibleRooms");
const QString TotalAllotment = QStringLiteral("TotalAllotment");
const QString TotalPax = QStringLiteral("TotalPax");
// The seven fields of a room type: the text followed by the room-type number.
const QString RoomTypeColumn = QStringLiteral("ppDBTextRoomTypeNumber");
const QString RoomTypeName = QStringLiteral("RoomTypeName");
const QString SoldRooms = QStringLiteral("SoldRooms");
const QString OccCurYear = QStringLiteral("OccCurYear");
const QString SoldRoomsLastYear = QStringLiteral("SoldRoomsLastYear");
const QString OccLastYear = QStringLiteral("OccLastYear");
}   // namespace F

struct TFieldSpec {
    const QString& Name;
    TFieldType Type;
    int Size;
};

const TFieldSpec DayFields[] = {
    {F::DateStamp, TFieldType::ftString, DateStampSize},
    {F::GroupBy, TFieldType::ftInteger, 0},
    {F::SortDateStamp, TFieldType::ftDateTime, 0},
    {F::OutOfOrder, TFieldType::ftInteger, 0},
    {F::OutForService, TFieldType::ftInteger, 0},
    {F::OutOfOrderLastYear, TFieldType::ftInteger, 0},
    {F::OutForServiceLastYear, TFieldType::ftInteger, 0},
    {F::TotalSoldRooms, TFieldType::ftInteger, 0},
    {F::TotalSoldRoomsLastYear, TFieldType::ftInteger, 0},
    {F::TotalVacantRooms, TFieldType::ftInteger, 0},
    {F::TotalVacantRoomsLastYear, TFieldType::ftInteger, 0},
    {F::TotalSoldRoomsExclAllotment, TFieldType::ftInteger, 0},
    {F::TotalVacantRoomsExclAllotment, TFieldType::ftInteger, 0},
    {F::PossibleRooms, TFieldType::ftInteger, 0},
    {F::TotalAllotment, TFieldType::ftInteger, 0},
    {F::TotalPax, TFieldType::ftInteger, 0},
};

const TFieldSpec RoomTypeFields[] = {
    {F::RoomTypeColumn, TFieldType::ftInteger, 0},   {F::RoomTypeName, TFieldType::ftString, RoomTypeNameSize},
    {F::SoldRooms, TFieldType::ftInteger, 0},        {F::PossibleRooms, TFieldType::ftInteger, 0},
    {F::OccCurYear, TFieldType::ftString, PercentSize}, {F::SoldRoomsLastYear, TFieldType::ftInteger, 0},
    {F::OccLastYear, TFieldType::ftString, PercentSize},
};

QString Of(const QString& AName, int ARoomType) { return AName + QString::number(ARoomType); }

// A null field counts as 0.
int Int(TDataSet& ATable, const QString& AField) { return ATable.FieldByName(AField)->AsInteger(); }

void Add(TDataSet& ATable, const QString& AField, int AValue)
{
    TField* field = ATable.FieldByName(AField);
    field->SetAsInteger(field->AsInteger() + AValue);
}

// The rooms of one room type, rooms and sub-rooms alike, of every hotel.
int RoomsOfType(int ARoomType)
{
    return TRoomFX::NumberOfRoomsByRoomType(QString::number(ARoomType), QString(), TShowRoomOption::sroBoth);
}

}   // namespace

void TBookingStatusForm::BuildDayTable()
{
    ReadOccupancySettings();
    BuildDayTableFields();
    FreeRunTimeComponents();
    fNumberOfFreeRooms = 0;
    fRoomTypes.clear();
    const int position = TakeRoomTypes();
    if (!OnlyDates())
        AddOutOfOrderColumns(position);
    if (IsBookingStatus())
        InsertDayRows();
    QString hotels = rcblHotel->Controller()->HotelNumbersSelected();
    QStringList numbers = hotels.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (numbers.isEmpty())
        numbers << QStringLiteral("-1");
    for (const QString& number : numbers) {
        const int hotel = number.trimmed().toInt();
        AddCurrentYear(hotel, fRoomTypes);
        if (!IsBookingStatus())
            AddLastYear(hotel, fRoomTypes);
    }
    if (IsBookingStatus() && rbShowAllotmentPart->isChecked()) {
        AddAllotments();
        SplitAllotment();
    }
    if (!IsBookingStatus())
        ComputeRoomTypePercents();
    ApplyLayoutVisibility();
}

void TBookingStatusForm::ReadOccupancySettings()
{
    FOccPercentDependsOnOOO = THotelSetupTX::SettingBool(TSetting::hsPercentOfOccupiedBedsDependsOnOOO, 0);
    FOccPercentDependsOnOFS = THotelSetupTX::SettingBool(TSetting::hsPercentOfOccupiedBedsDependsOnOOS, 0);
    FDecreaseVacantRooms = THotelSetupTX::SettingBool(TSetting::hsOOSDecreaseVacantRooms, 0);
    if (TVelkadoSplash* splash = Splash()) {
        splash->SetCaption(tr("Building %1 report...").arg(tr("Booking status")));
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
        splash->SetShowGauge(false);
        splash->show();
        splash->repaint();
        splash->SetMaxPosition(ProgressMaximum);
        splash->StepIt(1);
    }
}

void TBookingStatusForm::BuildDayTableFields()
{
    TClientDataSet& table = *ClientDataSet;
    table.Close();
    table.SetIndexFieldNames(QString());
    table.FieldDefs().Clear();
    for (const TFieldSpec& f : DayFields)
        table.FieldDefs().Add(f.Name, f.Type, f.Size);
    for (const int type : CheckedRoomTypes())
        for (const TFieldSpec& f : RoomTypeFields)
            table.FieldDefs().Add(Of(f.Name, type), f.Type, f.Size);
    table.CreateDataSet();
    table.SetLogChanges(false);
    table.EmptyDataSet();
    table.SetFilter(QString());
    table.SetFiltered(false);
}

int TBookingStatusForm::TakeRoomTypes()
{
    const int limit = IsBookingStatus() ? MaxBookingStatusRoomTypes : MaxOccupancyRoomTypes;
    int position = 0;
    for (int i = 0; i < RoomTypeList->Count() && position < limit; ++i) {
        if (!RoomTypeList->Checked(i))
            continue;
        const int type = RoomTypeList->Objects(i);
        fRoomTypes += QString::number(type) + QLatin1Char(',');
        fNumberOfFreeRooms += RoomsOfType(type);
        if (!OnlyDates())
            AddRoomTypeColumns(type, RoomTypeList->Items(i), position);
        ++position;
    }
    fRoomTypes += QLatin1Char('0');
    return position;
}

bool TBookingStatusForm::IsDayIncluded(const QDate& ADay) const { return ReportFormParts::IsDayIncluded(ADay, FDaysExcluded); }

void TBookingStatusForm::InsertDayRows()
{
    const QDate from = QDateFromDateTime(FromDate()), to = QDateFromDateTime(ToDate());
    for (QDate day = from; day <= to; day = day.addDays(1))
        if (IsDayIncluded(day))
            InsertDayRow(day);
}

void TBookingStatusForm::InsertDayRow(const QDate& ADay)
{
    TClientDataSet& t = *ClientDataSet;
    t.Append();
    t.FieldByName(F::GroupBy)->SetAsInteger(MonthGrouping() ? ADay.month() : ADay.weekNumber());
    t.FieldByName(F::SortDateStamp)->SetAsDateTime(DateTimeFromQDate(ADay));
    t.FieldByName(F::DateStamp)->SetAsString(DateToStr(DateTimeFromQDate(ADay)).left(DateStampSize));
    for (const QString* f : {&F::OutOfOrder, &F::OutForService, &F::TotalSoldRooms, &F::TotalPax})
        t.FieldByName(*f)->SetAsInteger(0);
    for (const QString* f : {&F::TotalVacantRooms, &F::TotalVacantRoomsLastYear, &F::PossibleRooms})
        t.FieldByName(*f)->SetAsInteger(fNumberOfFreeRooms);
    const bool vacantMode = IsBookingStatus() && rbVacantRooms->isChecked();
    for (int i = 0; i < RoomTypeList->Count(); ++i) {
        if (!RoomTypeList->Checked(i))
            continue;
        const int type = RoomTypeList->Objects(i);
        t.FieldByName(Of(F::RoomTypeName, type))->SetAsString(RoomTypeList->Items(i).left(RoomTypeNameSize));
        if (IsBookingStatus())
            t.FieldByName(Of(F::SoldRooms, type))->SetAsInteger(vacantMode ? RoomsOfType(type) : 0);
        else {
            t.FieldByName(Of(F::PossibleRooms, type))->SetAsInteger(RoomsOfType(type));
            t.FieldByName(Of(F::SoldRooms, type))->SetAsInteger(0);
        }
    }
    t.Post();
}

namespace {

// The availability rows' day texts, each parsed once per pass rather than once per row.
class TDayTexts {
public:
    QDate Day(const QString& AText)
    {
        auto at = FDays.constFind(AText);
        if (at == FDays.constEnd())
            at = FDays.insert(AText, QDate::fromString(AText.trimmed(), Date8));
        return at.value();
    }

private:
    QHash<QString, QDate> FDays;
};

// The day table's row of a day, found by a search once per day of a pass and by its bookmark
// after that: a pass edits the rows but neither adds nor removes one, nor changes a day.
class TDayRows {
public:
    explicit TDayRows(TDataSet& ATable) : FTable(ATable) {}
    // Moves to the day's row; false when the table has none.
    bool Goto(const QDate& ADay)
    {
        auto at = FRows.constFind(ADay.toJulianDay());
        if (at == FRows.constEnd()) {
            const bool found = FTable.Locate(F::DateStamp, Variant(DateToStr(DateTimeFromQDate(ADay))));
            at = FRows.insert(ADay.toJulianDay(), found ? FTable.GetBookmark() : TBookmark());
        }
        if (!at.value().IsValid())
            return false;
        FTable.GotoBookmark(at.value());
        return true;
    }

private:
    TDataSet& FTable;
    QHash<qint64, TBookmark> FRows;
};

// One availability row as the passes read it, from the rows' own fields.
struct TAvailabilityRow {
    int Type, Sold, FreeAllotment, OutOfOrder, OutForService, Occupied, Pax;
    QDate Day;

    TAvailabilityRow(TDataSet& ARows, TDayTexts& ADays)
    {
        const auto value = [&ARows](const char* AName) { return ARows.FieldByName(QString::fromLatin1(AName))->AsInteger(); };
        Type = value("RoomTypeNumber");
        Sold = value("SoldRooms");
        FreeAllotment = value("FreeRoomsAllotment");
        OutOfOrder = value("NumberOfOutOfOrder");
        OutForService = value("NumberOfOutForService");
        Occupied = value("NumberOfOccupied");
        Pax = value("Adults") + value("Children1") + value("Children2");
        Day = ADays.Day(ARows.FieldByName(QStringLiteral("DateStamp"))->AsString());
    }
};

}   // namespace

int TBookingStatusForm::SoldFigure(int ASold, int AFreeAllotment) const
{
    // The engine's sold rooms hold the rooms booked on allotments already (whatever
    // hsVacantRoomsInclAllotment says): an allotment that reduces the free rooms adds only
    // its rooms still free.
    return cbAllotmentReduceVacant->isChecked() ? ASold + AFreeAllotment : ASold;
}

void TBookingStatusForm::AddCurrentYear(int AHotelNumber, const QString& ARoomTypes)
{
    const QDate from = QDateFromDateTime(FromDate()), to = QDateFromDateTime(ToDate());
    TClientDataSet& t = *ClientDataSet;
    if (!IsBookingStatus())
        for (QDate day = from; day <= to; day = day.addDays(1))
            if (IsDayIncluded(day) && !t.Locate(F::DateStamp, Variant(DateToStr(DateTimeFromQDate(day)))))
                InsertDayRow(day);
    // Without a day there is nothing the availability could add to.
    if (to < from)
        return;
    TRoomBookingStatusParams params;
    params.StartDate = FromDate();
    params.EndDate = ToDate();
    params.HotelNumber = AHotelNumber;
    params.RoomTypeNumberStr = ARoomTypes;
    if (OwnerToggleShown())
        params.SoldRoomType = OwnerState();
    AvailabilityFX->OpenBetweenDates(params);
    const bool vacantMode = IsBookingStatus() && rbVacantRooms->isChecked();
    TDataSet& rows = *AvailabilityFX->Client();
    TDayTexts days;
    TDayRows dayRows(t);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TAvailabilityRow row(rows, days);
        const bool hasColumn = t.FindField(Of(F::RoomTypeColumn, row.Type)) != nullptr;
        if (!hasColumn && row.OutOfOrder < 1 && row.OutForService < 1)
            continue;
        if (!row.Day.isValid() || !dayRows.Goto(row.Day))
            continue;
        const int sold = SoldFigure(row.Sold, row.FreeAllotment);
        const int taken = sold + row.OutOfOrder + row.Occupied + (FDecreaseVacantRooms ? row.OutForService : 0);
        t.Edit();
        if (row.OutOfOrder > 0)
            Add(t, F::OutOfOrder, row.OutOfOrder);
        if (row.OutForService > 0)
            Add(t, F::OutForService, row.OutForService);
        // A room type without a column adds its blocked rooms to the day's totals only.
        if (hasColumn)
            Add(t, Of(F::SoldRooms, row.Type), vacantMode ? -taken : sold);
        Add(t, F::TotalSoldRooms, sold);
        Add(t, F::TotalVacantRooms, -taken);
        Add(t, F::TotalPax, row.Pax);
        t.Post();
    }
}

void TBookingStatusForm::AddLastYear(int AHotelNumber, const QString& ARoomTypes)
{
    const QDate from = QDateFromDateTime(FromDate()), to = QDateFromDateTime(ToDate());
    if (to < from)
        return;
    TClientDataSet& t = *ClientDataSet;
    TRoomBookingStatusParams params;
    // addYears makes a 29 February the 28th.
    params.StartDate = DateTimeFromQDate(from.addYears(-1));
    params.EndDate = DateTimeFromQDate(to.addYears(-1));
    params.HotelNumber = AHotelNumber;
    params.RoomTypeNumberStr = ARoomTypes;
    if (OwnerToggleShown())
        params.SoldRoomType = OwnerState();
    AvailabilityFX->OpenBetweenDates(params);
    TDataSet& rows = *AvailabilityFX->Client();
    TDayTexts days;
    TDayRows dayRows(t);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TAvailabilityRow row(rows, days);
        const bool hasColumn = t.FindField(Of(F::RoomTypeColumn, row.Type)) != nullptr;
        if (!hasColumn && row.OutOfOrder < 1 && row.OutForService < 1)
            continue;
        // A 29 February has no day a year later.
        if (!row.Day.isValid() || (row.Day.month() == 2 && row.Day.day() == 29))
            continue;
        if (!dayRows.Goto(row.Day.addYears(1)))
            continue;
        const int sold = SoldFigure(row.Sold, row.FreeAllotment);
        t.Edit();
        if (hasColumn)
            Add(t, Of(F::SoldRoomsLastYear, row.Type), sold);
        Add(t, F::TotalSoldRoomsLastYear, sold);
        Add(t, F::TotalVacantRoomsLastYear,
            -(sold + row.OutOfOrder + row.Occupied + (FDecreaseVacantRooms ? row.OutForService : 0)));
        Add(t, F::OutOfOrderLastYear, row.OutOfOrder);
        Add(t, F::OutForServiceLastYear, row.OutForService);
        t.Post();
    }
}

void TBookingStatusForm::AddAllotments()
{
    const QDate from = QDateFromDateTime(FromDate()), to = QDateFromDateTime(ToDate());
    if (to < from)
        return;
    TClientDataSet& t = *ClientDataSet;
    const auto addTo = [&](const QDate& ADay, int AValue) {
        if (!ADay.isValid() || !IsDayIncluded(ADay) || !t.Locate(F::DateStamp, Variant(DateToStr(DateTimeFromQDate(ADay)))))
            return;
        t.Edit();
        Add(t, F::TotalAllotment, AValue);
        t.Post();
    };
    TAllotmentLineFX lines;
    lines.SelectWithHotelNumberStr(rcblHotel->Controller()->HotelCustomerNumbersSelected(), FromDate(), ToDate(), fRoomTypes);
    lines.Open();
    TDataSet& sizes = *lines.ActiveDataset();
    for (sizes.First(); !sizes.Eof(); sizes.Next())
        addTo(QDate::fromString(sizes.FieldByName(QStringLiteral("DateStamp"))->AsString().trimmed(), Date8),
              sizes.FieldByName(QStringLiteral("count"))->AsInteger());
    TAllotmentCurrentCount counts;
    counts.SelectAllRoomTypes(-1, FromDate(), ToDate(), -1, true, rcblHotel->Controller()->HotelNumbersSelected());
    counts.Client()->Open();
    TDataSet& booked = *counts.Client();
    for (booked.First(); !booked.Eof(); booked.Next())
        addTo(QDateFromDateTime(booked.FieldByName(QStringLiteral("DateStamp"))->AsDateTime()),
              -booked.FieldByName(QStringLiteral("CurrentCount"))->AsInteger());
}

void TBookingStatusForm::SplitAllotment()
{
    TClientDataSet& t = *ClientDataSet;
    const bool reduces = cbAllotmentReduceVacant->isChecked();
    for (t.First(); !t.Eof(); t.Next()) {
        const int allotment = Int(t, F::TotalAllotment);
        const int sold = Int(t, F::TotalSoldRooms), vacant = Int(t, F::TotalVacantRooms);
        t.Edit();
        if (reduces) {
            t.FieldByName(F::TotalSoldRoomsExclAllotment)->SetAsInteger(sold - allotment);
            t.FieldByName(F::TotalVacantRoomsExclAllotment)->SetAsInteger(vacant + allotment);
        } else {
            t.FieldByName(F::TotalSoldRoomsExclAllotment)->SetAsInteger(sold);
            t.FieldByName(F::TotalSoldRooms)->SetAsInteger(sold + allotment);
            t.FieldByName(F::TotalVacantRoomsExclAllotment)->SetAsInteger(vacant);
            t.FieldByName(F::TotalVacantRooms)->SetAsInteger(vacant - allotment);
        }
        t.Post();
    }
}

void TBookingStatusForm::ComputeRoomTypePercents()
{
    TClientDataSet& t = *ClientDataSet;
    const QList<int> types = CheckedRoomTypes();
    const bool numbers = cbShowNumberOfRooms->isChecked();
    for (t.First(); !t.Eof(); t.Next()) {
        t.Edit();
        for (const int type : types) {
            const int possible = Int(t, Of(F::PossibleRooms, type));
            if (possible <= 0)
                continue;
            const int sold = Int(t, Of(F::SoldRooms, type)), lastYear = Int(t, Of(F::SoldRoomsLastYear, type));
            TField* current = t.FieldByName(Of(F::OccCurYear, type));
            TField* last = t.FieldByName(Of(F::OccLastYear, type));
            if (numbers) {
                current->SetAsString(t.FieldByName(Of(F::SoldRooms, type))->AsString());
                last->SetAsString(t.FieldByName(Of(F::SoldRoomsLastYear, type))->AsString());
            } else {
                current->SetAsString(FormatFloat(QStringLiteral("#0.00"), double(sold) / possible * 100));
                last->SetAsString(FormatFloat(QStringLiteral("#0.00"), double(lastYear) / possible * 100));
            }
        }
        t.Post();
    }
}
