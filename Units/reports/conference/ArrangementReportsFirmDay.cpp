// What the firm/day layouts print, kept apart from them: a firm's room lines spread over
// the nights of their stays (arrivals on the first night, stays after it), its hall lines
// over their days, the texts of its header and the titles of its days.
#include "Units/reports/conference/ArrangementReportsUnit_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/StringCL.h"
#include "Units/availability/RoomBookingStatusFX.h"
#include "Units/data/BasicClient.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/reservations/ReservationMainFX.h"

#include <QCheckBox>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

// A line's guests of one kind: a reservation's own line counts per room, a guest row's as it stands.
int Persons(TDataSet& ARooms, const char* AField)
{
    const int persons = ARooms.FieldByName(S(AField))->AsInteger();
    return ARooms.FieldByName(S("GuestNumber"))->AsInteger() == 0 ? persons * ARooms.FieldByName(S("NumberOfRooms"))->AsInteger()
                                                                     : persons;
}

}   // namespace

namespace {

// The rooms per day of a run's room lines. The per-day rules of an arrangement-per-day run's
// first pass: every day of a line's stay has its row, keyed by the short date, and a line
// counts (its guests always per room) whenever its line number is not 0.
void FillDays(TDataSet& ARooms, TDateTime AFromDate, TDateTime AToDate, bool AWithinPeriod, bool APerDay, TClientDataSet& ADays,
              const std::vector<TBookmark>* ARows = nullptr)
{
    ADays.EmptyDataSet();
    const QString from = FormatDateTime(S("yyyymmdd"), AFromDate);
    const QString to = FormatDateTime(S("yyyymmdd"), AToDate);
    const char* kinds[] = {"Adults", "Children1", "Children2"};
    // The given rows one by one, or every row of the list.
    size_t next = 0;
    const auto start = [&] {
        if (!ARows)
            ARooms.First();
        else if (!ARows->empty())
            ARooms.GotoBookmark(ARows->front());
    };
    const auto more = [&] { return ARows ? next < ARows->size() : !ARooms.Eof(); };
    const auto advance = [&] {
        if (!ARows)
            ARooms.Next();
        else if (++next < ARows->size())
            ARooms.GotoBookmark((*ARows)[next]);
    };
    for (start(); more(); advance()) {
        const QString arrival = ARooms.FieldByName(S("ArrivalDate"))->AsString();
        const QString departure = ARooms.FieldByName(S("DepartureDate"))->AsString();
        const int line = ARooms.FieldByName(S("LineNumber"))->AsInteger();
        const int guest = ARooms.FieldByName(S("GuestNumber"))->AsInteger();
        const int rooms = ARooms.FieldByName(S("NumberOfRooms"))->AsInteger();
        const auto persons = [&](const char* AKind) {
            const int n = ARooms.FieldByName(S(AKind))->AsInteger();
            return APerDay ? n * rooms : Persons(ARooms, AKind);
        };
        const TDateTime last = TString::ToDateTime(ARooms.FieldByName(S("TotalDepartureDate"))->AsString());
        for (TDateTime d = TString::ToDateTime(ARooms.FieldByName(S("TotalArrivalDate"))->AsString()); double(d) < double(last);
             d = TDateTime(double(d) + 1)) {
            const QString day = FormatDateTime(S("yyyymmdd"), d);
            if (!APerDay && AWithinPeriod && (day < from || day > to))
                continue;
            const QString key = APerDay ? FormatDateTime(S("ddddd"), d) : day;
            const bool arrives = arrival == day && (APerDay ? line != 0 : line != 0 && guest != -1);
            const bool stays = arrival < day && departure > day && (!APerDay || line != 0);
            const bool found = ADays.Locate(S("ArrivalDate"), Variant(key));
            if (!APerDay && !found && arrival != day && !stays)
                continue;   // nothing applies: a row not there yet is not made
            if (found) {
                ADays.Edit();
            } else {
                ADays.Append();
                ADays.FieldByName(S("ArrivalDate"))->SetAsString(key);
                ADays.FieldByName(S("OrderCol"))->SetAsString(day);
                ADays.FieldByName(S("ArrivalDay"))->SetAsString(FormatDateTime(S("dddd"), d));
                for (const char* f : {"ArrRooms", "StayRooms", "DepRooms", "ArrAdults", "StayAdults", "DepAdults", "ArrChildren1",
                                      "StayChildren1", "DepChildren1", "ArrChildren2", "StayChildren2", "DepChildren2"})
                    ADays.FieldByName(S(f))->SetAsInteger(0);
            }
            const auto add = [&ADays](const QString& AField, int AValue) {
                ADays.FieldByName(AField)->SetAsInteger(ADays.FieldByName(AField)->AsInteger() + AValue);
            };
            if (arrives) {
                for (const char* k : kinds)
                    add(S("Arr") + S(k), persons(k));
                add(S("ArrRooms"), rooms);
            } else if (stays) {
                for (const char* k : kinds)
                    add(S("Stay") + S(k), persons(k));
                add(S("StayRooms"), rooms);
            }
            const auto sum = [&ADays](const char* AKind) {
                return ADays.FieldByName(S("Arr") + S(AKind))->AsInteger() + ADays.FieldByName(S("Dep") + S(AKind))->AsInteger() +
                       ADays.FieldByName(S("Stay") + S(AKind))->AsInteger();
            };
            ADays.FieldByName(S("TotalRooms"))->SetAsInteger(sum("Rooms"));
            int pax = 0;
            for (const char* k : kinds) {
                ADays.FieldByName(S("Total") + S(k))->SetAsInteger(sum(k));
                pax += sum(k);
            }
            ADays.FieldByName(S("TotalPax"))->SetAsInteger(pax);
            ADays.Post();
        }
    }
    ADays.SetIndexFieldNames(S("OrderCol;ArrivalDate"));
}

}   // namespace

void TArrangementReports::FillRoomDays(TDataSet& ARooms, TDateTime AFromDate, TDateTime AToDate, bool AWithinPeriod, TClientDataSet& ADays,
                                       const std::vector<TBookmark>* ARows)
{
    FillDays(ARooms, AFromDate, AToDate, AWithinPeriod, false, ADays, ARows);
}

void TArrangementReports::FillPerDayRoomDays(TDataSet& ARooms, TClientDataSet& ADays)
{
    FillDays(ARooms, TDateTime(), TDateTime(), false, true, ADays);
}

void TArrangementReports::FillHallDays(TDataSet& AHalls, TClientDataSet& ADays)
{
    ADays.EmptyDataSet();
    // Copied as they stand; the day table's reference field keeps its own spelling.
    const char* copied[] = {"ArrivalDate", "ArrivalTime", "DepartureDate", "DepartureTime", "HallName", "HallType",
                            "HallNumber",  "Pax",         "Adults",        "Children1",     "Children2", "Price",
                            "TotalPrice",  "Product",     "TableSetup",    "TableSetupNote", "ArrivalDay"};
    for (AHalls.First(); !AHalls.Eof(); AHalls.Next()) {
        const TDateTime last = TString::ToDateTime(AHalls.FieldByName(S("DepartureDate"))->AsString());
        for (TDateTime d = TString::ToDateTime(AHalls.FieldByName(S("ArrivalDate"))->AsString()); double(d) <= double(last);
             d = TDateTime(double(d) + 1)) {
            ADays.Append();
            ADays.FieldByName(S("Date"))->SetAsString(FormatDateTime(S("yyyymmdd"), d));
            ADays.FieldByName(S("Referencenumber"))->SetAsInteger(AHalls.FieldByName(S("ReferenceNumber"))->AsInteger());
            for (const char* f : copied)
                ADays.FieldByName(S(f))->SetAsVariant(AHalls.FieldByName(S(f))->AsVariant());
            ADays.Post();
        }
    }
    ADays.SetIndexFieldNames(S("Date;ArrivalTime"));
}

TArrangementReports::TFirmHeaderTexts TArrangementReports::FirmHeaderTexts(const TFullFirmData& AFirm, bool AShowEmail)
{
    TFirmHeaderTexts t;
    const auto shortDate = [](const QString& AYyyymmdd) {
        return AYyyymmdd.trimmed().isEmpty() ? QString() : FormatDateTime(S("ddddd"), TString::ToDateTime(AYyyymmdd));
    };
    t.NameLine = AFirm.ShownName + (AFirm.FirmName.isEmpty() ? QString() : S(" (") + AFirm.FirmName + QLatin1Char(')'));
    t.ContactCaption = AShowEmail ? tr("E-mail") : tr("Fax");
    t.Contact = AShowEmail ? AFirm.EMail : AFirm.Fax;
    t.Arrival = shortDate(AFirm.ArrivalDate) + (AFirm.ArrivalDate.isEmpty() ? QString() : QLatin1Char(' ') + AFirm.ArrivalTime);
    t.Departure = shortDate(AFirm.DepartureDate) + (AFirm.DepartureDate.isEmpty() ? QString() : QLatin1Char(' ') + AFirm.DepartureTime);
    bool ok = false;
    const int status = AFirm.Status.toInt(&ok);
    t.Status = ok && status >= 0 && status < int(ReservationStatusTexts.size()) ? ReservationStatusTexts[status] : QString();
    // A creation date that reads as day 0 is no creation date.
    const QString created = shortDate(AFirm.CreateDate);
    if (!created.isEmpty() && created != FormatDateTime(S("ddddd"), TDateTime(0.0))) {
        t.CreatedBy = AFirm.CreateID;
        t.Created = created + QLatin1Char(' ') + AFirm.CreateText;
    }
    if (!AFirm.Change1Date.trimmed().isEmpty()) {
        t.Change1By = AFirm.Change1ID;
        t.Change1 = shortDate(AFirm.Change1Date) + QLatin1Char(' ') + AFirm.Change1Text;
    }
    if (!AFirm.Change2Date.trimmed().isEmpty()) {
        t.Change2By = AFirm.Change2ID;
        t.Change2 = shortDate(AFirm.Change2Date) + QLatin1Char(' ') + AFirm.Change2Text;
    }
    return t;
}

QString TArrangementReports::FirmDayTitle(const QString& ADate, int AReferenceNumber, bool AWithRoomsAndPax) const
{
    const TDateTime day = TString::ToDateTime(ADate);
    const QString weekday = FormatDateTime(S("dddd"), day);
    const QString date = FormatDateTime(S("ddddd"), day);
    if (!AWithRoomsAndPax || !cbIncludePaxAndRooms->isChecked())
        return Format(tr("Arrangement on %0:s the %1:s"), {weekday, date});
    // The day's rooms sold and their persons in the reservation's hotel.
    TRoomBookingStatusParams params;
    params.StartDate = day;
    params.EndDate = day;
    params.HotelNumber = TReservationMainFX::GetHotelNumberFromReferenceNumber(AReferenceNumber);
    TRoomBookingStatusFX status;
    status.OpenBetweenDates(params);
    TDataSet& rows = *status.Client();
    int rooms = 0, pax = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        rooms += rows.FieldByName(S("SoldRooms"))->AsInteger();
        pax += rows.FieldByName(S("Adults"))->AsInteger() + rows.FieldByName(S("Children1"))->AsInteger() +
               rows.FieldByName(S("Children2"))->AsInteger();
    }
    return Format(tr("Arrangement on %0:s the %1:s Rooms: %2:s Pax: %3:s"), {weekday, date, QString::number(rooms), QString::number(pax)});
}
