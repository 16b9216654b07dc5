// The leads engine's common steps (settings, counters, the record set of the three modes,
// the guard) and the rooms mode: the reservation pass, the blocking room lines, the daily
// booking status with its in-sale prices, the MIS economy and the StatisticLeads log.
#include "Units/reports/management/LeadsComponent.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/availability/RoomBookingStatusFX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/StringCL.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/VelkadoSplashUnit.h"
#include "Units/statistics/MISTableFX.h"
#include "Units/statistics/StatisticLeadsFX.h"

#include <QApplication>
#include <cmath>

namespace {

constexpr int ObjectsSize = 50;
constexpr int HallsOccSize = 10;
// Progress steps of the rooms mode.
constexpr int RoomsSteps = 6;
// The sentinel references of room lines that block a room.
constexpr int SentinelOutOfOrder = 0;
constexpr int SentinelOutForService = -2;
constexpr int SentinelOccupied = -3;
constexpr int SentinelOccupiedInHouse = -4;
// Above this many days no index counts.
constexpr int MaxDayIndex = 255;

const QString FObjects = QStringLiteral("Objects");
const QString FObjectTypeNumber = QStringLiteral("ObjectTypeNumber");
const QString FTime = QStringLiteral("Time");
const QString FRoomsDay = QStringLiteral("RoomsDay");
const QString FPaxDay = QStringLiteral("PaxDay");
const QString FHallsDay = QStringLiteral("HallsDay");
const QString FHallsOccDay = QStringLiteral("HallsOccDay");
const QString FDay = QStringLiteral("Day");

int IntOf(TDataSet& AData, const QString& AField)
{
    const TField* field = AData.FindField(AField);
    return field ? field->AsInteger() : 0;
}

// A day column that holds a "yyyymmdd" text or a date-time, as its day.
TDateTime DateFieldOf(TDataSet& AData, const QString& AField)
{
    const TField* field = AData.FieldByName(AField);
    if (field->IsNull())
        return 0;
    switch (field->DataType()) {
    case TFieldType::ftString:
    case TFieldType::ftWideString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftMemo:
    case TFieldType::ftWideMemo:
        return DateOf(TString::ToDateTime(field->AsString()));
    default:
        return DateOf(field->AsDateTime());
    }
}

QString Quoted(int ANumber) { return QLatin1Char('\'') + QString::number(ANumber) + QLatin1Char('\''); }

}   // namespace

// ---------------------------------------------------------------------------------------
int ParentRoomTypeOf(int ARoomTypeNumber)
{
    return TRoomTypeFX::GetParentRoomTypeNumber(ARoomTypeNumber);
}

TLeadsComponent::TLeadsComponent(TComponent* AOwner) : TComponent(AOwner)
{
    const TSetting periods[] = {TSetting::hsHallPeriod1Start, TSetting::hsHallPeriod2Start, TSetting::hsHallPeriod3Start};
    const TDateTime systemDate = DateOf(THotelSetupTX::SystemDateGet());
    for (std::size_t p = 0; p < FPeriodStart.size(); ++p) {
        FPeriodStart[p] = TDateTime(double(systemDate) + double(TimeOf(THotelSetupTX::SettingTime(periods[p]))));
        FPeriodText[p] = FormatDateTime(FormatSettings().ShortTimeFormat, FPeriodStart[p]);
    }
    FDayStartText = THotelSetupTX::Setting(TSetting::hsArr24HoursStarts);
    FDayStart = StrToTimeDef(FDayStartText, 0);
    FIncludeProvision = THotelSetupTX::SettingBool(TSetting::hsIncludeProvisionInMIS);
    FShadow.resize(1);
    FShadowHour.resize(1);
}

TLeadsComponent::~TLeadsComponent() = default;

void TLeadsComponent::SetHotelNumber(int Value)
{
    FHotelNumber = Value;
    if (Value < 0) {
        FHotelCustomerNumber = -1;
        return;
    }
    int customer = 0;
    TCustomerFX::GetCustomerNumberFromHotelNumber(Value, customer);
    FHotelCustomerNumber = customer;
}

void TLeadsComponent::SetupClientDataSet(TClientDataSet& AClientDataSet)
{
    FWeekPlan = &AClientDataSet;
    ClearShadow();
    BuildWeekPlan();
}

void TLeadsComponent::ClearShadow()
{
    for (TWeekPlanMatrix& day : FShadow)
        day = TWeekPlanMatrix();
    for (auto& hours : FShadowHour)
        hours.fill(THourMatrix());
    const std::size_t days = std::size_t(std::max(0, FNumberOfDays));
    FShadow.resize(days);
    FShadowHour.resize(days);
}

// --- the record set ---------------------------------------------------------------------

void TLeadsComponent::BuildWeekPlan()
{
    TClientDataSet& plan = *FWeekPlan;
    plan.Close();
    plan.FieldDefs().Clear();
    plan.ClearFields();
    plan.FieldDefs().Add(FObjects, TFieldType::ftString, ObjectsSize);
    plan.FieldDefs().Add(FObjectTypeNumber, TFieldType::ftInteger);
    plan.FieldDefs().Add(FTime, TFieldType::ftInteger);
    for (int i = 1; i <= FNumberOfDays; ++i) {
        const QString n = QString::number(i);
        switch (FWeekPlanType) {
        case TWeekPlanType::wptRooms:
            plan.FieldDefs().Add(FRoomsDay + n, TFieldType::ftFloat);
            plan.FieldDefs().Add(FPaxDay + n, TFieldType::ftInteger);
            break;
        case TWeekPlanType::wptHalls:
            plan.FieldDefs().Add(FHallsDay + n, TFieldType::ftInteger);
            plan.FieldDefs().Add(FHallsOccDay + n, TFieldType::ftString, HallsOccSize);
            plan.FieldDefs().Add(FPaxDay + n, TFieldType::ftInteger);
            break;
        case TWeekPlanType::wptMainteNance:
            plan.FieldDefs().Add(FDay + n, TFieldType::ftInteger);
            break;
        }
    }
    plan.CreateDataSet();
    plan.Open();
    switch (FWeekPlanType) {
    case TWeekPlanType::wptRooms: BuildRoomsRows(); break;
    case TWeekPlanType::wptHalls: BuildHallsRows(); break;
    case TWeekPlanType::wptMainteNance: BuildHousekeepingRows(); break;
    }
    plan.First();
}

void TLeadsComponent::AppendRow(const QString& AText, int AObjectTypeNumber, int ATime)
{
    TClientDataSet& plan = *FWeekPlan;
    plan.Append();
    if (!AText.isEmpty())
        plan.FieldByName(FObjects)->SetAsString(AText);
    if (AObjectTypeNumber >= 0)
        plan.FieldByName(FObjectTypeNumber)->SetAsInteger(AObjectTypeNumber);
    if (ATime >= 0)
        plan.FieldByName(FTime)->SetAsInteger(ATime);
    plan.Post();
}

void TLeadsComponent::BuildRoomsRows()
{
    const struct {
        int Number;
        const char* Text;
    } rows[] = {{lrRoomsTotal, "Rooms total"},
                {lrSoldRooms, "  Sold Rooms"},
                {lrOutOfOrder, "  Out of Order"},
                {lrOutForService, "  Out for Service"},
                {lrOccupied, "  Occupied"},
                {lrRoomsForSale, "  Rooms for sale"},
                {lrInhouse, "  Inhouse"},
                {lrDepartures, "  Departures"},
                {lrOccupancy, "  Occupancy %"},
                {lrEarlyDepartures, "  Early Departures *"},
                {lrProlonged, "  Prolonged Res. *"},
                {-1, nullptr},
                {lrMISEconomy, "MIS Economy"},
                {lrRevPar, "  Rev par"},
                {lrAvgPrice, "  Avg price"},
                {lrTurnover, "  Turnover"},
                {-1, nullptr},
                {lrArrivalsTotal, "Arrivals total"},
                {lrConfirmed, "  Confirmed"},
                {lrProvisional, "  Provisional"},
                {lrGuaranteed, "  Guaranteed"},
                {lrWaitinglist, "  Waitinglist"},
                {lrTentative, "  Tentative"},
                {-1, nullptr},
                {lrCancellations, "Cancellations"},
                {lrCancelled, "  Cancelled"},
                {lrNoshowYesterday, "  Noshow yesterday"}};
    for (const auto& row : rows) {
        if (row.Number == lrOccupied && !FRoomInRoomEnabled)
            continue;
        AppendRow(row.Text ? QString::fromLatin1(row.Text) : QString(), row.Number);
    }
}

bool TLeadsComponent::LocateRow(int AObjectTypeNumber)
{
    return FWeekPlan->Locate(FObjectTypeNumber, Variant(AObjectTypeNumber));
}

bool TLeadsComponent::LocateHourRow(int AHour)
{
    return FWeekPlan->Locate(FTime, Variant(AHour));
}

void TLeadsComponent::WriteCell(int AObjectTypeNumber, const QString& AField, int ADay, const Variant& AValue)
{
    if (!LocateRow(AObjectTypeNumber))
        return;
    FWeekPlan->Edit();
    FWeekPlan->FieldByName(AField + QString::number(ADay))->SetAsVariant(AValue);
    FWeekPlan->Post();
}

// --- the run ----------------------------------------------------------------------------

int TLeadsComponent::DayIndex(TDateTime ADate) const
{
    const int index = int(std::floor(double(ADate))) - int(std::floor(double(FRunDate))) + 1;
    return index >= 1 && index <= FNumberOfDays && index <= MaxDayIndex ? index : 0;
}

bool TLeadsComponent::HallCountedOnDay(int AHallNumber, int ADay) const
{
    return ADay >= 1 && ADay <= int(FShadow.size()) && FShadow[std::size_t(ADay - 1)].HallNumbers.contains(Quoted(AHallNumber));
}

bool TLeadsComponent::LineCountedOnDay(int ALineNumber, int ADay) const
{
    return ADay >= 1 && ADay <= int(FShadow.size())
           && FShadow[std::size_t(ADay - 1)].LinkedResLineNumbers.contains(Quoted(ALineNumber));
}

void TLeadsComponent::StartSplash(int AMaximum)
{
    if (FLoadSplash)
        FLoadSplash->SetMaxPosition(AMaximum);
}

void TLeadsComponent::StepSplash()
{
    if (!FLoadSplash)
        return;
    FLoadSplash->StepIt(1);
    FLoadSplash->repaint();
}

bool TLeadsComponent::DoTheCalc()
{
    const QString hotel = QString::number(FHotelNumber);
    if (FRoomTypeCSV.isEmpty())
        FNumberOfRooms = TRoomFX::NumberOfRooms(FHotelNumber, FShowRoomOption);
    else if (THotelSetupTX::SettingBool(TSetting::hsEnableRoomInRoom, FHotelCustomerNumber))
        FNumberOfRooms = TRoomFX::NumberOfRoomsByRoomType(FRoomTypeCSV, hotel, FShowRoomOption);
    else if (FAllRoomTypeChecked)
        FNumberOfRooms = TRoomFX::NumberOfRooms(FHotelNumber, FShowRoomOption);
    else
        FNumberOfRooms = TRoomFX::NumberOfRoomsByRoomType(FRoomTypeCSV, hotel, FShowRoomOption);
    return CalculateWeekPlan();
}

bool TLeadsComponent::CalculateWeekPlan()
{
    FLastError.clear();
    try {
        switch (FWeekPlanType) {
        case TWeekPlanType::wptRooms: CalculateRooms(); break;
        case TWeekPlanType::wptHalls: CalculateHalls(); break;
        case TWeekPlanType::wptMainteNance: CalculateHousekeeping(); break;
        }
        return true;
    } catch (const std::exception& E) {
        // The figures written so far stay; the window tells why the rest is empty.
        FLastError = ExceptionMessage(E);
        if (FWeekPlan && (FWeekPlan->State() == TDataSetState::dsEdit || FWeekPlan->State() == TDataSetState::dsInsert))
            FWeekPlan->Cancel();
        ProcessLogError(QStringLiteral("TLeadsComponent.CalculateWeekPlan: ") + FLastError, QString(), {},
                        TParamPrintStyle::ppsBasic);
        return false;
    }
}

// --- rooms mode -------------------------------------------------------------------------

bool TLeadsComponent::PassesRoomInRoom(int AParentRoomTypeNumber) const
{
    if (!FRoomInRoomEnabled)
        return true;
    switch (FShowRoomOption) {
    case TShowRoomOption::sroRooms: return AParentRoomTypeNumber == 0;
    case TShowRoomOption::sroBeds: return AParentRoomTypeNumber > 0;
    case TShowRoomOption::sroBoth: break;
    }
    return true;
}

void TLeadsComponent::CalculateRooms()
{
    StartSplash(RoomsSteps);
    ReservationPass();
    StepSplash();
    CalculateBlockedRooms();
    WriteReservationRows();
    StepSplash();
    CalculateBookingStatus();
    StepSplash();
    CalculateMISEconomy();
    StepSplash();
    CalculateStatisticLeads();
    if (FLoadSplash)
        FLoadSplash->SetCurrentItem(QString());
    StepSplash();
}

void TLeadsComponent::ReservationPass()
{
    const int last = FNumberOfDays;
    TReservationFX fx;
    fx.SelectForLeads(FRunDate, IncDay(FRunDate, FNumberOfDays - 1), FHotelNumber, FOwnerReservationState, FRoomTypeCSV);
    fx.Open();
    StepSplash();
    for (fx.First(); !fx.Eof(); fx.Next()) {
        int rooms = 0, persons = 0;
        bool linked = false;
        const int guest = IntOf(fx, QStringLiteral("GuestNumber"));
        const int status = IntOf(fx, QStringLiteral("Status"));
        const int line = IntOf(fx, QStringLiteral("LineNumber"));
        const int lineRooms = IntOf(fx, QStringLiteral("SpecNumberOfRooms"));
        const int linkedRes = IntOf(fx, QStringLiteral("LinkedRes"));
        TDateTime arrival, departure;
        if (guest < 1) {
            // The select gives the head's row for every line the head is linked to; it is the
            // line's own row only while no guest of its own is on the line, which then
            // counts through its guests.
            if (linkedRes > 1)
                continue;
            arrival = DateFieldOf(fx, QStringLiteral("SpecArrivalDate"));
            departure = DateFieldOf(fx, QStringLiteral("SpecDepartureDate"));
            persons = lineRooms * IntOf(fx, QStringLiteral("SpecAdults")) + IntOf(fx, QStringLiteral("SpecChildren1"))
                      + IntOf(fx, QStringLiteral("SpecChildren2"));
            rooms = lineRooms;
        } else {
            arrival = DateFieldOf(fx, QStringLiteral("ArrivalDate"));
            departure = DateFieldOf(fx, QStringLiteral("DepartureDate"));
            if (!PassesRoomInRoom(IntOf(fx, QStringLiteral("ParentRoomTypeNumber"))))
                continue;
            persons = IntOf(fx, QStringLiteral("Adults")) + IntOf(fx, QStringLiteral("Children1"))
                      + IntOf(fx, QStringLiteral("Children2"));
            rooms = lineRooms;
            linked = linkedRes > 1;
            const int arrivalDay = DayIndex(arrival);
            if (linked && status != int(TReservationStatus::rsInhouse)) {
                if (LineCountedOnDay(line, arrivalDay))
                    rooms = 0;
                else if (arrivalDay > 0)
                    Day(arrivalDay).LinkedResLineNumbers += Quoted(line);
            }
        }
        // The arrival's index, unbounded: a no-show counts on the day after.
        int day = int(std::floor(double(arrival))) - int(std::floor(double(FRunDate))) + 1;
        if (status == int(TReservationStatus::rsNoShow))
            ++day;
        const bool inRun = day >= 1 && day <= last && day <= MaxDayIndex;
        if (!inRun && status != int(TReservationStatus::rsInhouse))
            continue;
        switch (static_cast<TReservationStatus>(status)) {
        case TReservationStatus::rsConfirmed:
        case TReservationStatus::rsProvisional:
        case TReservationStatus::rsGuaranteed:
        case TReservationStatus::rsWaitinglist:
        case TReservationStatus::rsTentative: {
            TWeekPlanMatrix& d = Day(day);
            int* counters[][2] = {{&d.ArrConfirmedRooms, &d.ArrConfirmedPax},
                                  {&d.ArrProvisionalRooms, &d.ArrProvisionalPax},
                                  {&d.ArrGuaranteedRooms, &d.ArrGuaranteedPax},
                                  {&d.ArrWaitingListRooms, &d.ArrWaitingListPax},
                                  {&d.ArrTentativeRooms, &d.ArrTentativePax}};
            *counters[status][0] += rooms;
            *counters[status][1] += persons;
            d.ArrTotalRooms += rooms;
            d.ArrTotalPax += persons;
            break;
        }
        case TReservationStatus::rsInhouse: {
            const int first = int(std::floor(double(arrival))), end = int(std::floor(double(departure)));
            for (int w = first; w <= end; ++w) {
                const int index = DayIndex(TDateTime(w));
                if (index == 0)
                    continue;
                if (linked) {
                    rooms = lineRooms;
                    if (LineCountedOnDay(line, index))
                        rooms = 0;
                    else
                        Day(index).LinkedResLineNumbers += Quoted(line);
                }
                TWeekPlanMatrix& d = Day(index);
                if (w == end) {
                    d.DepartureRooms += rooms;
                    d.DeparturePax += persons;
                } else {
                    d.InHouseRooms += rooms;
                    d.InHousePax += persons;
                }
            }
            break;
        }
        case TReservationStatus::rsCancelled:
            Day(day).CancelledRooms += rooms;
            Day(day).CancelledPax += persons;
            break;
        case TReservationStatus::rsNoShow:
            Day(day).NoShowYesterDayRooms += rooms;
            Day(day).NoShowYesterDayPax += persons;
            break;
        default:
            break;
        }
    }
}

void TLeadsComponent::CalculateBlockedRooms()
{
    for (int d = 1; d <= FNumberOfDays; ++d) {
        const TDateTime date = IncDay(DateOf(FRunDate), d - 1);
        if (FNumberOfRooms > 0)
            WriteCell(lrRoomsTotal, FRoomsDay, d, Variant(double(FNumberOfRooms)));
        TRoomFX rooms;
        rooms.SelectCountPerRoomTypeOfRoomsOutOfOrderService(FHotelNumber, FRoomTypeCSV, date, false);
        rooms.Open();
        int outOfOrder = 0, outForService = 0, occupied = 0;
        for (rooms.First(); !rooms.Eof(); rooms.Next()) {
            const int count = IntOf(rooms, QStringLiteral("cnt"));
            switch (IntOf(rooms, QStringLiteral("ReferenceNumber"))) {
            case SentinelOutOfOrder: outOfOrder += count; break;
            case SentinelOutForService: outForService += count; break;
            case SentinelOccupied: occupied += FRoomInRoomEnabled ? count : 0; break;
            case SentinelOccupiedInHouse: outOfOrder += FRoomInRoomEnabled ? count : 0; break;
            default: break;
            }
        }
        TWeekPlanMatrix& day = Day(d);
        day.OutOfOrderRooms = outOfOrder;
        day.OutForServiceRooms = outForService;
        day.OccupiedRooms = occupied;
        if (outOfOrder > 0)
            WriteCell(lrOutOfOrder, FRoomsDay, d, Variant(double(outOfOrder)));
        if (outForService > 0)
            WriteCell(lrOutForService, FRoomsDay, d, Variant(double(outForService)));
        if (FRoomInRoomEnabled && occupied > 0)
            WriteCell(lrOccupied, FRoomsDay, d, Variant(double(occupied)));
    }
}

void TLeadsComponent::WriteReservationRows()
{
    for (int d = 1; d <= FNumberOfDays; ++d) {
        const TWeekPlanMatrix& day = Day(d);
        const struct {
            int Row, Rooms, Pax;
        } rows[] = {{lrConfirmed, day.ArrConfirmedRooms, day.ArrConfirmedPax},
                    {lrProvisional, day.ArrProvisionalRooms, day.ArrProvisionalPax},
                    {lrGuaranteed, day.ArrGuaranteedRooms, day.ArrGuaranteedPax},
                    {lrWaitinglist, day.ArrWaitingListRooms, day.ArrWaitingListPax},
                    {lrTentative, day.ArrTentativeRooms, day.ArrTentativePax},
                    {lrCancelled, day.CancelledRooms, day.CancelledPax},
                    {lrNoshowYesterday, day.NoShowYesterDayRooms, day.NoShowYesterDayPax},
                    {lrInhouse, day.InHouseRooms, day.InHousePax},
                    {lrDepartures, day.DepartureRooms, day.DeparturePax},
                    {lrArrivalsTotal, day.ArrTotalRooms, day.ArrTotalPax}};
        for (const auto& row : rows) {
            if (row.Pax <= 0)
                continue;
            if (row.Rooms > 0)
                WriteCell(row.Row, FRoomsDay, d, Variant(double(row.Rooms)));
            WriteCell(row.Row, FPaxDay, d, Variant(row.Pax));
        }
    }
}

void TLeadsComponent::CalculateBookingStatus()
{
    TRoomBookingStatusParams params;
    params.StartDate = FRunDate;
    params.EndDate = IncDay(FRunDate, FNumberOfDays - 1);
    params.HotelNumber = FHotelNumber;
    params.SoldRoomType = FOwnerReservationState;
    params.RoomTypeNumberStr = FRoomTypeCSV;
    TRoomBookingStatusFX status;
    status.OpenBetweenDates(params);
    TDataSet& rows = *status.Client();
    const int runDay = int(std::floor(double(FRunDate)));
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int offset = int(std::floor(double(DateFieldOf(rows, QStringLiteral("DateStamp"))))) - runDay;
        if (offset < 0 || offset > FNumberOfDays - 1)
            continue;
        if (!PassesRoomInRoom(ParentRoomTypeOf(IntOf(rows, QStringLiteral("RoomTypeNumber")))))
            continue;
        TWeekPlanMatrix& d = FShadow[std::size_t(offset)];
        d.OOORooms += IntOf(rows, QStringLiteral("NumberOfOutOfOrder"));
        d.OFSRooms += IntOf(rows, QStringLiteral("NumberOfOutForService"));
        d.OCCRooms += IntOf(rows, QStringLiteral("NumberOfOccupied"));
        // The sold rooms hold those booked on an allotment already: what the allotments add
        // is their rooms still free.
        d.AllotmentRooms += IntOf(rows, QStringLiteral("FreeRoomsAllotment"));
        d.SoldRooms += IntOf(rows, QStringLiteral("SoldRooms"));
        d.PaxRooms += IntOf(rows, QStringLiteral("Adults")) + IntOf(rows, QStringLiteral("Children1"))
                      + IntOf(rows, QStringLiteral("Children2"));
    }

    // In-sale: minus the baseline's price of each day from the system date on.
    TRoomBookingStatusInsaleFX insale;
    insale.SelectByRoomType(FHotelNumber, FormatDateTime(QStringLiteral("yyyymmdd"), FRunDate),
                            FormatDateTime(QStringLiteral("yyyymmdd"), IncDay(FRunDate, FNumberOfDays - 1)), FRoomTypeCSV);
    insale.Open();
    const TDateTime systemDate = DateOf(THotelSetupTX::SystemDateGet());
    for (insale.First(); !insale.Eof(); insale.Next()) {
        const TDateTime stamp = DateFieldOf(insale, QStringLiteral("DateStamp"));
        const int index = DayIndex(stamp);
        if (index == 0 || stamp < systemDate)
            continue;
        const TField* price = insale.FieldByName(QStringLiteral("SoldPrice"));
        Day(index).InsalePrice -= std::round(price->AsFloat() * 10000) / 10000;
    }

    const bool outForServiceNotForSale = THotelSetupTX::SettingBool(TSetting::hsOutForServiceEnabled)
                                         && THotelSetupTX::SettingBool(TSetting::hsOOSDecreaseVacantRooms);
    const bool allotmentSold = THotelSetupTX::SettingBool(TSetting::hsVacantRoomsInclAllotment);
    const bool baseWithoutOOO = THotelSetupTX::SettingBool(TSetting::hsPercentOfOccupiedBedsDependsOnOOO);
    const bool baseWithoutOOS = THotelSetupTX::SettingBool(TSetting::hsPercentOfOccupiedBedsDependsOnOOS);
    for (int i = 1; i <= FNumberOfDays; ++i) {
        TWeekPlanMatrix& d = Day(i);
        d.VacantRooms = FNumberOfRooms - d.SoldRooms - d.OOORooms;
        if (outForServiceNotForSale)
            d.VacantRooms -= d.OFSRooms;
        if (FRoomInRoomEnabled)
            d.VacantRooms -= d.OCCRooms;
        if (allotmentSold) {
            d.SoldRooms += d.AllotmentRooms;
            d.VacantRooms -= d.AllotmentRooms;
        }
        if (d.SoldRooms > 0)
            WriteCell(lrSoldRooms, FRoomsDay, i, Variant(double(d.SoldRooms)));
        if (d.PaxRooms > 0)
            WriteCell(lrSoldRooms, FPaxDay, i, Variant(d.PaxRooms));
        if (d.VacantRooms != 0)
            WriteCell(lrRoomsForSale, FRoomsDay, i, Variant(double(d.VacantRooms)));

        int base = FNumberOfRooms;
        if (baseWithoutOOO)
            base -= d.OutOfOrderRooms;
        if (baseWithoutOOS)
            base -= d.OutForServiceRooms;
        if (FRoomInRoomEnabled)
            base -= d.OccupiedRooms;
        double occupancy = 0;
        if (base != 0)
            occupancy = QString::number(double(d.SoldRooms) * 100 / base, 'f', 1).toDouble();
        else if (baseWithoutOOO)
            occupancy = 100;
        // Half to even, as the cell's test of a whole number rounds.
        if (std::nearbyint(occupancy) != 0)
            WriteCell(lrOccupancy, FRoomsDay, i, Variant(occupancy));
    }
}

void TLeadsComponent::CalculateMISEconomy()
{
    TMISTableFX mis;
    TMISValueTypes types;
    types.Include(TMISValueType::mvtRooms);
    mis.OpenBetweenDates(FRunDate, IncDay(FRunDate, FNumberOfDays - 1), FIncludeProvision, types, FHotelCustomerNumber,
                         FOwnerReservationState, FRoomTypeCSV);
    for (mis.First(); !mis.Eof(); mis.Next()) {
        const int index = DayIndex(DateFieldOf(mis, QStringLiteral("DateStamp")));
        if (index == 0)
            continue;
        TWeekPlanMatrix& d = Day(index);
        d.MISSoldRooms += IntOf(mis, QStringLiteral("ActualNumberOfRooms")) + IntOf(mis, QStringLiteral("BookedNumberOfRooms"));
        d.MISSoldPrice += mis.FieldByName(QStringLiteral("ActualPriceInclPackage"))->AsFloat()
                          + mis.FieldByName(QStringLiteral("BookedPriceInclPackage"))->AsFloat();
    }
    for (int i = 1; i <= FNumberOfDays; ++i) {
        const TWeekPlanMatrix& d = Day(i);
        const double withInsale = d.MISSoldPrice + d.InsalePrice;
        const bool takeInsale = FIncludeInsale && withInsale > 0;
        const double price = takeInsale ? withInsale : d.MISSoldPrice;
        if (!takeInsale && d.MISSoldPrice <= 0)
            continue;
        // Revenue per available room: no value on a day without rooms to sell.
        const int available = FNumberOfRooms - d.OutOfOrderRooms;
        if (FNumberOfRooms >= 1 && available != 0)
            WriteCell(lrRevPar, FRoomsDay, i, Variant(std::trunc(price / available)));
        if (d.SoldRooms > 0)
            WriteCell(lrAvgPrice, FRoomsDay, i, Variant(std::trunc(price / d.SoldRooms)));
        WriteCell(lrTurnover, FRoomsDay, i, Variant(std::trunc(price)));
    }
}

void TLeadsComponent::CalculateStatisticLeads()
{
    TStatisticLeadsFX leads;
    leads.OpenBetweenDates(FRunDate, IncDay(FRunDate, FNumberOfDays - 1), TStatisticLeadsType::slUndefined, FHotelNumber,
                           FRoomTypeCSV);
    leads.Open();
    for (leads.First(); !leads.Eof(); leads.Next()) {
        const int index = DayIndex(leads.FieldByName(QStringLiteral("SystemDateTime"))->AsDateTime());
        if (index == 0)
            continue;
        TWeekPlanMatrix& d = Day(index);
        const int rooms = IntOf(leads, QStringLiteral("NumberOfRooms")), pax = IntOf(leads, QStringLiteral("Pax"));
        switch (static_cast<TStatisticLeadsType>(IntOf(leads, QStringLiteral("Type")))) {
        case TStatisticLeadsType::slEarlyCheckout:
            d.EarlyDepartureRooms += rooms;
            d.EarlyDeparturePax += pax;
            break;
        case TStatisticLeadsType::slProlong:
            d.ProlongedRooms += rooms;
            d.ProlongedPax += pax;
            break;
        default:
            break;
        }
    }
    for (int i = 1; i <= FNumberOfDays; ++i) {
        const TWeekPlanMatrix& d = Day(i);
        if (d.EarlyDepartureRooms > 0) {
            WriteCell(lrEarlyDepartures, FRoomsDay, i, Variant(double(d.EarlyDepartureRooms)));
            WriteCell(lrEarlyDepartures, FPaxDay, i, Variant(d.EarlyDeparturePax));
        }
        if (d.ProlongedRooms > 0) {
            WriteCell(lrProlonged, FRoomsDay, i, Variant(double(d.ProlongedRooms)));
            WriteCell(lrProlonged, FPaxDay, i, Variant(d.ProlongedPax));
        }
    }
}
