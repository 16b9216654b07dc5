// The leads engine's halls mode (halls sold, blocked and for sale per day, per day period
// and per hour) and its housekeeping mode (rooms per clean status: vacant, in house, out of
// order, out for service), with the record-set rows of both.
//
// Times of the halls mode are minutes from the start of the system date: a time of day
// before the hotel's day start belongs to the night after the hotel day, one day later.
#include "Units/reports/management/LeadsComponent.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/HallFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <cmath>

namespace {

constexpr int MinutesPerHour = 60;
constexpr int MinutesPerDay = 24 * MinutesPerHour;
// Period 3's hour rows start no later than this (minutes of the day: 22:00).
constexpr int LastPeriod3RowStart = 22 * MinutesPerHour;
// The sentinel references of hall lines and room lines that block a hall or a room.
constexpr int HallOutOfOrder = 0;
constexpr int HallOutForService = -2;
constexpr int RoomOutOfOrder = 0;
constexpr int RoomOutForService = -2;

const QString FHallsDay = QStringLiteral("HallsDay");
const QString FHallsOccDay = QStringLiteral("HallsOccDay");
const QString FPaxDay = QStringLiteral("PaxDay");
const QString FDay = QStringLiteral("Day");

int IntOf(TDataSet& AData, const QString& AField)
{
    const TField* field = AData.FindField(AField);
    return field ? field->AsInteger() : 0;
}

QString TextOf(TDataSet& AData, const QString& AField)
{
    const TField* field = AData.FindField(AField);
    return field ? field->AsString().trimmed() : QString();
}

int MinuteOfDay(TDateTime ATime)
{
    return int(std::lround(double(TimeOf(ATime)) * MinutesPerDay)) % MinutesPerDay;
}

int MinutesOf(const QString& ATime)
{
    return MinuteOfDay(StrToTimeDef(ATime, 0));
}

QString TimeText(int AMinuteOfDay)
{
    return FormatDateTime(FormatSettings().ShortTimeFormat, TDateTime(double(AMinuteOfDay % MinutesPerDay) / MinutesPerDay));
}

// The hall occupancy as a whole percentage, rounded half up; empty without halls.
QString HallPercent(int ASold, int AHalls, bool APercentSign)
{
    if (AHalls == 0)
        return {};
    const QString value = QString::number(static_cast<qint64>(std::trunc(double(ASold) / AHalls * 100 + 0.5)));
    return APercentSign ? value + QLatin1Char('%') : value;
}

QString Quoted(int ANumber) { return QLatin1Char('\'') + QString::number(ANumber) + QLatin1Char('\''); }

}   // namespace

// --- the rows ---------------------------------------------------------------------------

void TLeadsComponent::BuildHallsRows()
{
    AppendRow(QStringLiteral("Halls total"), lhHallsTotal);
    AppendRow(QStringLiteral("  Sold halls"), lhSoldHalls);
    AppendRow(QStringLiteral("  Out of order"), lhOutOfOrder);
    AppendRow(QStringLiteral("  Out for service"), lhOutForService);
    AppendRow(QStringLiteral("  Halls for sale"), lhForSale);
    AppendRow(QString(), -1);
    const int starts[] = {MinuteOfDay(FPeriodStart[0]), MinuteOfDay(FPeriodStart[1]), MinuteOfDay(FPeriodStart[2])};
    const QString ends[] = {FPeriodText[1], FPeriodText[2], FDayStartText};
    for (int p = 0; p < 3; ++p) {
        AppendRow(QStringLiteral("Halls ") + FPeriodText[std::size_t(p)] + QStringLiteral(" - ") + ends[p], lhPeriod1 + p);
        // Hourly slots from the period's start, at most one per hour of the day: up to the
        // next period's start, the last period's while it starts by 22:00.
        int start = starts[p];
        for (int rows = 0; rows < HoursPerDay; ++rows) {
            const bool more = p < 2 ? start < starts[p + 1] : start <= LastPeriod3RowStart;
            if (!more)
                break;
            AppendRow(TimeText(start) + QStringLiteral(" - ") + TimeText(start + MinutesPerHour), -1, start / MinutesPerHour);
            start = (start + MinutesPerHour) % MinutesPerDay;
        }
        AppendRow(QString(), -1);
    }
}

void TLeadsComponent::BuildHousekeepingRows()
{
    const char* const headings[] = {"Clean rooms", "Used rooms", "Pick up rooms", "Urgent rooms", "Ongoing rooms"};
    for (int s = 0; s < CleanStatusesShown; ++s) {
        if (s > 0)
            AppendRow(QString(), -1);
        const int base = s * lkRowsPerStatus;
        AppendRow(QString::fromLatin1(headings[s]), base + lkHeading);
        AppendRow(QStringLiteral("  Vacant"), base + lkVacant);
        AppendRow(QStringLiteral("  Inhouse"), base + lkInhouse);
        AppendRow(QStringLiteral("  Out of order"), base + lkOutOfOrder);
        AppendRow(QStringLiteral("  Out for service"), base + lkOutForService);
    }
}

// --- halls mode -------------------------------------------------------------------------

void TLeadsComponent::CalculateHalls()
{
    StartSplash(FNumberOfDays);
    const int halls = THallFX::NumberOfHalls(FHotelNumber);
    THallFX lines;
    lines.SelectForLeads(FRunDate, IncDay(FRunDate, FNumberOfDays - 1), THotelSetupTX::Setting(TSetting::hsArr24HoursStarts),
                         FHotelNumber);
    lines.Open();
    for (lines.First(); !lines.Eof(); lines.Next())
        CountHallLine(lines);
    WriteHallDays(halls);
}

void TLeadsComponent::CountHallLine(TDataSet& ALines)
{
    const QString arrivalTime = TextOf(ALines, QStringLiteral("ArrivalTime"));
    const QString departureTime = TextOf(ALines, QStringLiteral("DepartureTime"));
    const bool startsAtNight = arrivalTime < FDayStartText;
    const bool endsAtNight = departureTime < FDayStartText;
    // Start and end against the system date, in minutes.
    const int start = MinutesOf(arrivalTime) + (startsAtNight ? MinutesPerDay : 0);
    const int end = MinutesOf(departureTime) + (endsAtNight ? MinutesPerDay : 0);
    const int period[] = {MinuteOfDay(FPeriodStart[0]), MinuteOfDay(FPeriodStart[1]), MinuteOfDay(FPeriodStart[2])};
    const int nextDayStart = MinutesPerDay + MinuteOfDay(FDayStart);
    const int first = int(std::floor(double(TString::ToDateTime(TextOf(ALines, QStringLiteral("ArrivalDate")))))) - (startsAtNight ? 1 : 0);
    const int last = int(std::floor(double(TString::ToDateTime(TextOf(ALines, QStringLiteral("DepartureDate")))))) - (endsAtNight ? 1 : 0);
    const int reference = IntOf(ALines, QStringLiteral("ReferenceNumber"));
    const int hall = IntOf(ALines, QStringLiteral("ConferenceRoomNumber"));
    const int collects = IntOf(ALines, QStringLiteral("CollectsConferenceRoomNumber"));
    int persons = IntOf(ALines, QStringLiteral("Adults")) + IntOf(ALines, QStringLiteral("Children1"))
                  + IntOf(ALines, QStringLiteral("Children2"));
    for (int date = first; date <= last; ++date) {
        const int d = DayIndex(TDateTime(date));
        if (d == 0)
            continue;
        TWeekPlanMatrix& day = Day(d);
        int h = IntOf(ALines, QStringLiteral("NumberOfRooms"));
        if (reference < 1) {
            if (reference == HallOutOfOrder)
                day.OutOfOrderHalls += h;
            else if (reference == HallOutForService)
                day.OutForServiceHalls += h;
            continue;
        }
        if (HallCountedOnDay(collects, d))
            h = 0;
        else
            day.HallNumbers += Quoted(collects);
        day.SoldHallsTotal += h;
        if (hall == collects)
            day.PaxHallsTotal += persons;
        else
            persons = 0;
        if (start < period[1] && end > period[0]) {
            day.SoldHallsPeriod1 += h;
            day.PaxHallsPeriod1 += persons;
        }
        if (start < period[2] && end > period[1]) {
            day.SoldHallsPeriod2 += h;
            day.PaxHallsPeriod2 += persons;
        }
        if (start < nextDayStart && end > period[2]) {
            day.SoldHallsPeriod3 += h;
            day.PaxHallsPeriod3 += persons;
        }
        // Every hour the line touches, the end's hour included.
        for (int t = start; t <= end; t += MinutesPerHour) {
            THourMatrix& cell = FShadowHour[std::size_t(d - 1)][std::size_t((t / MinutesPerHour) % HoursPerDay)];
            cell.SoldHalls += h;
            cell.PaxHalls += persons;
        }
    }
}

void TLeadsComponent::WriteHallDays(int AHalls)
{
    for (int d = 1; d <= FNumberOfDays; ++d) {
        const TWeekPlanMatrix& day = Day(d);
        WriteCell(lhHallsTotal, FHallsDay, d, Variant(AHalls));
        if (day.OutOfOrderHalls > 0)
            WriteCell(lhOutOfOrder, FHallsDay, d, Variant(day.OutOfOrderHalls));
        if (day.OutForServiceHalls > 0)
            WriteCell(lhOutForService, FHallsDay, d, Variant(day.OutForServiceHalls));
        if (day.SoldHallsTotal > 0) {
            WriteCell(lhSoldHalls, FHallsDay, d, Variant(day.SoldHallsTotal));
            WriteCell(lhSoldHalls, FPaxDay, d, Variant(day.PaxHallsTotal));
            const QString percent = HallPercent(day.SoldHallsTotal, AHalls, false);
            if (!percent.isEmpty())
                WriteCell(lhSoldHalls, FHallsOccDay, d, Variant(percent));
        }
        const int forSale = AHalls - day.OutOfOrderHalls - day.SoldHallsTotal;
        if (forSale > 0)
            WriteCell(lhForSale, FHallsDay, d, Variant(forSale));
        const struct {
            int Row, Sold, Pax;
        } periods[] = {{lhPeriod1, day.SoldHallsPeriod1, day.PaxHallsPeriod1},
                       {lhPeriod2, day.SoldHallsPeriod2, day.PaxHallsPeriod2},
                       {lhPeriod3, day.SoldHallsPeriod3, day.PaxHallsPeriod3}};
        for (const auto& p : periods) {
            if (p.Sold <= 0)
                continue;
            WriteCell(p.Row, FHallsDay, d, Variant(p.Sold));
            const QString percent = HallPercent(p.Sold, AHalls, true);
            if (!percent.isEmpty())
                WriteCell(p.Row, FHallsOccDay, d, Variant(percent));
            WriteCell(p.Row, FPaxDay, d, Variant(p.Pax));
        }
        for (int hour = 0; hour < HoursPerDay; ++hour) {
            const THourMatrix& cell = FShadowHour[std::size_t(d - 1)][std::size_t(hour)];
            if (cell.SoldHalls <= 0 || !LocateHourRow(hour))
                continue;
            const QString field = QString::number(d);
            FWeekPlan->Edit();
            FWeekPlan->FieldByName(FHallsDay + field)->SetAsInteger(cell.SoldHalls);
            FWeekPlan->FieldByName(FPaxDay + field)->SetAsInteger(cell.PaxHalls);
            const QString percent = HallPercent(cell.SoldHalls, AHalls, true);
            if (!percent.isEmpty())
                FWeekPlan->FieldByName(FHallsOccDay + field)->SetAsString(percent);
            FWeekPlan->Post();
        }
        StepSplash();
    }
}

// --- housekeeping mode ------------------------------------------------------------------

void TLeadsComponent::CalculateHousekeeping()
{
    StartSplash(FNumberOfDays);
    std::array<int, CleanStatusesShown> total{};
    const auto statusOf = [](TDataSet& ARows) { return IntOf(ARows, QStringLiteral("CleanStatus")); };
    const auto shown = [](int AStatus) { return AStatus >= 0 && AStatus < CleanStatusesShown; };
    {
        TRoomFX rooms;
        rooms.SelectCountPerCleanStatus(FHotelNumber, FRoomTypeCSV);
        rooms.Open();
        for (rooms.First(); !rooms.Eof(); rooms.Next())
            if (shown(statusOf(rooms)))
                total[std::size_t(statusOf(rooms))] = IntOf(rooms, QStringLiteral("cnt"));
    }
    for (int d = 1; d <= FNumberOfDays; ++d) {
        const TDateTime date = IncDay(DateOf(FRunDate), d - 1);
        for (int s = 0; s < CleanStatusesShown; ++s)
            if (total[std::size_t(s)] > 0)
                WriteCell(s * lkRowsPerStatus + lkHeading, FDay, d, Variant(total[std::size_t(s)]));
        std::array<int, CleanStatusesShown> outOfOrder{}, outForService{}, inHouse{};
        {
            TRoomFX blocked;
            blocked.SelectCountPerRoomTypeOfRoomsOutOfOrderService(FHotelNumber, FRoomTypeCSV, date, true);
            blocked.Open();
            for (blocked.First(); !blocked.Eof(); blocked.Next()) {
                const int s = statusOf(blocked);
                if (!shown(s))
                    continue;
                const int reference = IntOf(blocked, QStringLiteral("ReferenceNumber"));
                if (reference == RoomOutOfOrder)
                    outOfOrder[std::size_t(s)] += IntOf(blocked, QStringLiteral("cnt"));
                else if (reference == RoomOutForService)
                    outForService[std::size_t(s)] += IntOf(blocked, QStringLiteral("cnt"));
            }
        }
        {
            TRoomFX guests;
            guests.SelectInhouseCountPerCleanStatus(FHotelNumber, FRoomTypeCSV, date);
            guests.Open();
            for (guests.First(); !guests.Eof(); guests.Next())
                if (shown(statusOf(guests)))
                    inHouse[std::size_t(statusOf(guests))] = IntOf(guests, QStringLiteral("cnt"));
        }
        for (int s = 0; s < CleanStatusesShown; ++s) {
            const std::size_t i = std::size_t(s);
            if (total[i] <= 0)
                continue;
            const int base = s * lkRowsPerStatus;
            if (outOfOrder[i] > 0)
                WriteCell(base + lkOutOfOrder, FDay, d, Variant(outOfOrder[i]));
            if (outForService[i] > 0)
                WriteCell(base + lkOutForService, FDay, d, Variant(outForService[i]));
            if (inHouse[i] > 0)
                WriteCell(base + lkInhouse, FDay, d, Variant(inHouse[i]));
            // Rooms out for service stay among the vacant ones.
            const int vacant = total[i] - inHouse[i] - outOfOrder[i];
            if (vacant > 0)
                WriteCell(base + lkVacant, FDay, d, Variant(vacant));
        }
        StepSplash();
    }
}
