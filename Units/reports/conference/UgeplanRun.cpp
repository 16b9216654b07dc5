// The week plan's run: the criteria into the hall select and the room-line selects, the
// booking-day rule, and the rows of FinalList (one per reservation, day and hall; one room
// row per reservation and day).
#include "Units/reports/conference/UgeplanFormUnit_W10.h"

#include "Units/reportframework/ReportProgress.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ConferenceRoomTypeFX.h"
#include "Units/conference/HallFX.h"
#include "Units/gui/CheckCombo.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/ReservationRoomLineFX.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

const QString DayFormat = QStringLiteral("yyyyMMdd");
// What a select receives for a code list with nothing checked.
const QString NoCodes = QStringLiteral("-1");
// The hall number of a room row.
constexpr int RoomRowHall = -1;

QString Day8(const QDate& ADay) { return ADay.toString(DayFormat); }

// A date column of the selects as a day: "yyyymmdd" texts, or the date values that the
// database's hotel-day function gives; invalid when empty.
QDate FieldDay(const TField& AField)
{
    if (AField.IsNull())
        return {};
    if (AField.DataType() == TFieldType::ftDate || AField.DataType() == TFieldType::ftDateTime)
        return QDateFromDateTime(AField.AsDateTime());
    return QDate::fromString(AField.AsString().trimmed().left(8), DayFormat);
}

QDate DayOf(TDataSet& ARows, const char* AField) { return FieldDay(*ARows.FieldByName(S(AField))); }
QString TextOf(TDataSet& ARows, const char* AField) { return ARows.FieldByName(S(AField))->AsString().trimmed(); }

// A text cut to its field's width.
void PutText(TDataSet& ARow, const char* AField, const QString& AValue)
{
    TField* field = ARow.FieldByName(S(AField));
    field->SetAsString(field->Size() > 0 ? AValue.left(field->Size()) : AValue);
}

// The departure offset: 1 when the row leaves before the booking day starts.
int DepartureOffset(const QString& ADepartureTime, const QString& ADayStart) { return ADepartureTime < ADayStart ? 1 : 0; }

}   // namespace

// --- the day rule and the time-span text

bool TUgePlan::CountsOnDay(const QDate& AArrival, const QDate& ADeparture, const QString& ADepartureTime, const QDate& ADay,
                           const QString& ADayStart)
{
    if (!AArrival.isValid() || !ADeparture.isValid() || !ADay.isValid())
        return false;
    const QDate last = ADeparture.addDays(-DepartureOffset(ADepartureTime, ADayStart));
    if (AArrival <= ADay && last >= ADay)
        return true;
    // A same-day booking counts on its day, even when it ends before the booking day starts.
    return AArrival == ADay && AArrival == ADeparture;
}

QString TUgePlan::FormatHallTime(const QString& ATime, bool AHourMinute)
{
    const QTime time = QTime::fromString(ATime.trimmed().left(5), S("H:mm"));
    if (!time.isValid())
        return ATime.trimmed();
    return AHourMinute ? time.toString(S("hh:mm")) : QString::number(time.hour());
}

QString TUgePlan::HallArrivalTimeText(const QDate& AArrival, const QString& AArrivalTime, const QDate& ADeparture,
                                      const QString& ADepartureTime, const QDate& ADay, const QString& ADayStart, bool AUseLineTimes,
                                      bool AHourMinute)
{
    const QDate last = ADeparture.addDays(-DepartureOffset(ADepartureTime, ADayStart));
    const QString start = AArrival == ADay && AUseLineTimes ? AArrivalTime : ADayStart;
    const QString end = last == ADay && AUseLineTimes ? ADepartureTime : ADayStart;
    return (AArrival < ADay ? S(">") : S(" ")) + FormatHallTime(start, AHourMinute) + S("-") + FormatHallTime(end, AHourMinute) +
           (ADay < last ? S(">") : QString());
}

// --- the run

void TUgePlan::PrepareOutput()
{
    TVelkadoSplash* splash = Splash();
    const auto step = [splash] {
        if (splash)
            splash->StepIt(1);
    };
    // 1: the hotels handed by the caller.
    if (!HotelNumberCSV().trimmed().isEmpty())
        TickHotels(*rcblHotel, HotelNumberCSV());
    // 2: hotels count only in a multi-property database.
    HotelNumbers.clear();
    if (TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS)
        HotelNumbers = rcblHotel->Controller()->HotelNumbersSelected();
    step();
    // 3
    Statuses = GetStatusCSV();
    if (Statuses.isEmpty())
        Statuses = NoCodes;
    Types = GetTypeCSV();
    if (Types.isEmpty())
        Types = NoCodes;
    FDateType = DateType();
    FinalList->SetIndexFieldNames(QString());
    FinalList->EmptyDataSet();
    // The statuses may have changed since the last run.
    RoomQuery.reset();
    FDayStart = THotelSetupTX::Setting(TSetting::hsArr24HoursStarts, 0).trimmed();
    step();
    // 4: only whole numbers reach the selects; an item such as "10-15" is left out.
    FHallNumbers = ReportFormParts::WholeNumbers(edHallNumber->text().trimmed());
    // Halls are typed by their shown numbers; the select filters their keys.
    if (!FHallNumbers.isEmpty())
        FHallNumbers = THallFX::GetHallNumber(FHallNumbers, HotelNumbers);
    FCustomerNumbers = ReportFormParts::WholeNumbers(edCustomerNumber->text().trimmed());
    FHallTypes = edHallType->text().trimmed().isEmpty() ? QString()
                                                        : TConferenceRoomTypeFX::TypeToConferenceRoomTypeNumber(edHallType->text().trimmed());
    step();
    // 5, 6
    SelectHallLines();
    step();
    BuildHallRows();
    step();
    // 7
    if (cbIncludeWithoutHalls->isChecked()) {
        SelectRoomLines();
        BuildRoomRows();
    }
    step();
}

void TUgePlan::SelectHallLines()
{
    ListQuery->Close();
    const QString resources =
        cxcbHallRessourceType->isHidden() ? QString() : RoomListReportParts::CheckedIndexesCSV(*cxcbHallRessourceType);
    ListQuery->SelectForWeekPlanReport(cbIncludeWithoutHalls->isChecked(), cbShowHallsWithoutBookedType->isChecked(),
                                       cbIncludeOutOfOrder->isChecked(), GetFromDate(), GetToDate(), Statuses, Types, HotelNumbers,
                                       resources, FDateType, FHallTypes, FHallNumbers, FCustomerNumbers, spedMinPax->value(),
                                       spedMaxPax->value(), cbCreatedAfterDate->isChecked(), cbModifiedAfterDate->isChecked(),
                                       cbCancelledAfterDate->isChecked(), DateTimeFromQDate(dtpCreateModDateFrom->date()),
                                       DateTimeFromQDate(dtpCreateModDateTo->date()));
    ListQuery->Open();
}

void TUgePlan::SelectRoomLines()
{
    ListQueryRooms->Close();
    ListQueryRooms->SelectForWeekPlanReportDetail(true, cbIncludeOutOfOrder->isChecked(), GetFromDate(), GetToDate(), Statuses, Types,
                                                  HotelNumbers, OwnerState(), FDateType, FCustomerNumbers,
                                                  cbCreatedAfterDate->isChecked(), cbModifiedAfterDate->isChecked(),
                                                  cbCancelledAfterDate->isChecked(), DateTimeFromQDate(dtpCreateModDateFrom->date()),
                                                  DateTimeFromQDate(dtpCreateModDateTo->date()));
    ListQueryRooms->Open();
}

void TUgePlan::WalkRows(TDataSet& ARows, const std::function<void(const QDate&)>& AAdd)
{
    const auto counts = [&](const QDate& ADay) {
        return CountsOnDay(DayOf(ARows, "ArrivalDate"), DayOf(ARows, "DepartureDate"), TextOf(ARows, "DepartureTime"), ADay, FDayStart);
    };
    if (FDateType == TShowForDateType::sfdtArrivalDate) {
        const QDate from = QDateFromDateTime(GetFromDate()), to = QDateFromDateTime(GetToDate());
        for (QDate day = from; day <= to; day = day.addDays(1)) {
            if (TVelkadoSplash* splash = Splash())
                splash->SetCurrentItem(Format(tr("Generating : %s."), {DateToStr(DateTimeFromQDate(day))}));
            ReportProgress::CheckCancel(*this);
            for (ARows.First(); !ARows.Eof(); ARows.Next())
                if (counts(day))
                    AAdd(day);
        }
        return;
    }
    // Created or cancelled in the period: each row on each day of its own stay.
    for (ARows.First(); !ARows.Eof(); ARows.Next()) {
        ReportProgress::CheckCancel(*this);
        const QDate arrival = DayOf(ARows, "ArrivalDate"), departure = DayOf(ARows, "DepartureDate");
        if (!arrival.isValid() || !departure.isValid())
            continue;
        for (QDate day = arrival; day <= departure; day = day.addDays(1))
            if (counts(day))
                AAdd(day);
    }
}

void TUgePlan::BuildHallRows()
{
    WalkRows(*ListQuery, [this](const QDate& ADay) { AddHallRow(ADay); });
}

void TUgePlan::BuildRoomRows()
{
    WalkRows(*ListQueryRooms, [this](const QDate& ADay) { AddRoomRow(ADay); });
}

bool TUgePlan::FindRow(int AReference, const QString& ADay, int AHall) const
{
    return FinalList->Locate(S("Referencenumber;Dato;HallNumber"), {Variant(AReference), Variant(ADay), Variant(AHall)});
}

void TUgePlan::FillCommon(TDataSet& ARow, const QString& ADay)
{
    TDataSet& q = ARow;
    TClientDataSet& r = *FinalList;
    PutText(r, "Dato", ADay);
    const QString company = TextOf(q, "CompanyName");
    PutText(r, "Firma", company.isEmpty() ? TextOf(q, "AgencyName") : company);
    const QString first = TextOf(q, "FirstName"), last = TextOf(q, "LastName");
    PutText(r, "ArrName", first.isEmpty() ? last : first + S(" ") + last);
    r.FieldByName(S("Referencenumber"))->SetAsInteger(q.FieldByName(S("ReferenceNumber"))->AsInteger());
    PutText(r, "CountryCode1", TextOf(q, "CountryCode1"));
    const TField* created = q.FieldByName(S("ReservationCreateDate"));
    if (!created->IsNull())
        r.FieldByName(S("ReservationCreateDate"))->SetAsDateTime(created->AsDateTime());
}

void TUgePlan::AddHallRow(const QDate& ADay)
{
    TDataSet& q = *ListQuery;
    const QString day = Day8(ADay);
    const int reference = q.FieldByName(S("ReferenceNumber"))->AsInteger();
    const int hall = q.FieldByName(S("ConferenceRoomNumber"))->AsInteger();
    TClientDataSet& r = *FinalList;
    if (FindRow(reference, day, hall)) {
        // A second line of the reservation on the same hall and day adds no row.
        r.Edit();
        PutText(r, "Firma", TextOf(q, "LastName"));
        r.Post();
        return;
    }
    const TDayBookingInfo info = GetDayBookingInfo(reference, ADay, TInfoMode::Hall);
    r.Append();
    FillCommon(q, day);
    r.FieldByName(S("HallNumber"))->SetAsInteger(hall);
    r.FieldByName(S("NumberOfRooms"))->SetAsInteger(info.Rooms);
    PutText(r, "ArrivalTime", info.ArrivalTime);
    PutText(r, "DayProduct", TextOf(q, "product"));
    PutText(r, "HallName", TextOf(q, "HallName"));
    r.FieldByName(S("HallPax"))->SetAsInteger(q.FieldByName(S("HallPax"))->AsInteger());
    const bool typed = q.FieldByName(S("ConferenceRoomTypeNumber"))->AsInteger() > 0;
    PutText(r, "HallArrivalTime",
            HallArrivalTimeText(DayOf(q, "ArrivalDate"), TextOf(q, "ArrivalTime"), DayOf(q, "DepartureDate"), TextOf(q, "DepartureTime"),
                                ADay, FDayStart, typed, cbShowHallHourMinute->isChecked()));
    r.Post();
}

void TUgePlan::AddRoomRow(const QDate& ADay)
{
    TDataSet& q = *ListQueryRooms;
    const QString day = Day8(ADay);
    const int reference = q.FieldByName(S("ReferenceNumber"))->AsInteger();
    if (FindRow(reference, day, RoomRowHall))
        return;
    const TDayBookingInfo info = GetDayBookingInfo(reference, ADay, TInfoMode::Room);
    const int pax = info.Adults + info.Children;
    if (pax < spedMinPax->value() || (spedMaxPax->value() != 0 && pax > spedMaxPax->value()))
        return;
    TClientDataSet& r = *FinalList;
    r.Append();
    FillCommon(q, day);
    r.FieldByName(S("HallNumber"))->SetAsInteger(RoomRowHall);
    r.FieldByName(S("NumberOfRooms"))->SetAsInteger(info.Rooms);
    r.FieldByName(S("PaxAdults"))->SetAsInteger(info.Adults);
    r.FieldByName(S("PaxChildren"))->SetAsInteger(info.Children);
    PutText(r, "OvernightProduct", info.Products);
    PutText(r, "ArrivalTime", info.ArrivalTime);
    const QDate arrival = DayOf(q, "ArrivalDate"), departure = DayOf(q, "DepartureDate");
    const QString departureTime = TextOf(q, "DepartureTime");
    if (arrival.isValid() && departure.isValid() && arrival <= ADay &&
        departure.addDays(-DepartureOffset(departureTime, FDayStart)) >= ADay)
        PutText(r, "HallArrivalTime",
                HallArrivalTimeText(arrival, TextOf(q, "ArrivalTime"), departure, departureTime, ADay, FDayStart, true,
                                    cbShowHallHourMinute->isChecked()));
    r.Post();
}

TUgePlan::TDayBookingInfo TUgePlan::GetDayBookingInfo(int AReferenceNumber, const QDate& ADay, TInfoMode AMode)
{
    TDayBookingInfo info;
    if (AMode == TInfoMode::Hall) {
        THallLineFX lines;
        lines.Properties->SetReferenceNumber(AReferenceNumber);
        lines.Open();
        if (!lines.IsEmpty()) {
            const TReservationConferenceLineAccess& line = *lines.Properties;
            info.Rooms = line.NumberOfRooms();
            info.Adults = line.Adults() * info.Rooms;
            info.Children = (line.Children1() + line.Children2()) * info.Rooms;
            info.ArrivalTime = line.ArrivalTime().trimmed();
        }
        return info;
    }
    if (!RoomQuery) {
        RoomQuery = std::make_unique<TReservationRoomLineFX>();
        RoomQuery->SelectForWeekPlanReport(Statuses);
    }
    TReservationRoomLineFX& q = *RoomQuery;
    q.Close();
    q.ParamByName(S("Ref")).SetAsInteger(AReferenceNumber);
    q.ParamByName(S("Date")).SetAsString(Day8(ADay));
    q.Open();
    QStringList products;
    bool found = false;
    int previousLine = 0;
    bool first = true;
    for (q.First(); !q.Eof(); q.Next()) {
        // Rows come once per guest link: a line counts once.
        const int lineNumber = q.FieldByName(S("LineNumber"))->AsInteger();
        if (!first && lineNumber == previousLine)
            continue;
        first = false;
        previousLine = lineNumber;
        const int rooms = q.FieldByName(S("NumberOfRooms"))->AsInteger();
        info.Rooms += rooms;
        info.Adults += q.FieldByName(S("Adults"))->AsInteger() * rooms;
        info.Children += q.FieldByName(S("Children"))->AsInteger() * rooms;
        const QDate arrival = DayOf(q, "ArrivalDate");
        const QString arrivalTime = TextOf(q, "ArrivalTime");
        if (arrival == ADay && (!found || arrivalTime < info.ArrivalTime)) {
            info.ArrivalTime = arrivalTime;
            found = true;
        }
        // The product of the stay's day: the latest of Day4, Day3, Day2 that has begun.
        const int stayDay = int(arrival.daysTo(ADay)) + 1;
        QString product;
        const std::pair<const char*, const char*> later[] = {{"Day4", "Product4"}, {"Day3", "Product3"}, {"Day2", "Product2"}};
        for (const auto& [dayField, productField] : later)
            if (product.isEmpty() && q.FieldByName(S(dayField))->AsInteger() <= stayDay)
                product = TextOf(q, productField);
        if (product.isEmpty())
            product = TextOf(q, "Product");
        if (!product.isEmpty() && !products.contains(product))
            products << product;
    }
    info.Products = products.join(S(", "));
    return info;
}
