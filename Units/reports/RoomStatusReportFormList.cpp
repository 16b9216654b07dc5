// The room list of the housekeeping window: one row per room that meets the criteria, with
// its statuses, notes and group, and for the cleaning lists the figures of the reservation
// lines that touch the report date. Those lines are read once per build and filtered per
// room in memory.
#include "Units/reports/RoomStatusReportForm.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtQuery.h"
#include "Units/gui/HotelSelect.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/rooms/CleaningStationFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/rooms/SectorFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/SlideToggleComponent.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QHash>
#include <QSpinBox>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Reservations of these statuses hold rooms: confirmed up to in house.
constexpr int HoldingStatusLimit = 6;

// Field widths of the list.
constexpr int RoomNumberWidth = 10;
constexpr int TypeWidth = 10;
constexpr int StatusWidth = 11;
constexpr int CleaningWidth = 7;
constexpr int TextWidth = 50;
constexpr int NotesWidth = 255;
constexpr int GroupWidth = 100;
constexpr int DateWidth = 8;
constexpr int TimeWidth = 5;

// The bed-shift counter's mark for a room whose guest arrived on the date.
constexpr int BedShiftArrivalMark = 9;

// A status the list does not offer (out for service with the setting off, a cleaning status
// kept from the list) passes whatever the checks; an offered one passes when checked.
bool StatusPasses(const TCheckListBox& AList, int AStatus)
{
    const int entry = AList.IndexOfObject(AStatus);
    return entry < 0 || AList.Checked(entry);
}

QDate DateOf8(const QString& AYmd) { return QDate::fromString(AYmd, QStringLiteral("yyyyMMdd")); }

// A comma list of whole numbers, anything else left out.
QString IntegerList(const QString& AList)
{
    QStringList out;
    for (const QString& part : AList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (ok)
            out << QString::number(n);
    }
    return out.join(QLatin1Char(','));
}

QString Trimmed(const QString& AText) { return AText.trimmed(); }

// Whole days from one date to the other, modulo the interval; 0 for an interval of 0.
int BedShiftDay(int AInterval, const QDate& AFromDate, const QDate& AArrivalDate)
{
    if (AInterval == 0)
        return 0;
    const qint64 days = AArrivalDate.daysTo(AFromDate);
    return int(days % AInterval);
}

}   // namespace

using RoomStatusReport::Day8;
using RoomStatusReport::Time5;

namespace RoomStatusReport {

// A date column as "yyyymmdd"; empty when null. The engine gives dates as that text.
QString Day8(const TField* AField)
{
    if (!AField || AField->IsNull())
        return {};
    const QString text = AField->AsString().trimmed();
    if (text.size() == 8 && QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid())
        return text;
    return QDateFromDateTime(AField->AsDateTime()).toString(QStringLiteral("yyyyMMdd"));
}

// A time column as "hh:nn".
QString Time5(const TField* AField)
{
    if (!AField || AField->IsNull())
        return {};
    const QString text = AField->AsString().trimmed();
    if (QTime::fromString(text.left(5), QStringLiteral("hh:mm")).isValid())
        return text.left(5);
    return QTimeFromDateTime(AField->AsDateTime()).toString(QStringLiteral("hh:mm"));
}

}   // namespace RoomStatusReport

void TRoomStatusReportForm::FillSummary(QList<int>& AArray, int AValue)
{
    for (int& v : AArray)
        v = AValue;
}

void TRoomStatusReportForm::DefineListFields()
{
    FList.Close();
    FList.SetIndexFieldNames({});
    TFieldDefs& d = FList.FieldDefs();
    d.Clear();
    d.Add(S("RoomNumber"), TFieldType::ftString, RoomNumberWidth);
    d.Add(S("TheRoomNumber"), TFieldType::ftInteger);
    d.Add(S("SortRoomNumber"), TFieldType::ftInteger);
    d.Add(S("RoomType"), TFieldType::ftString, TypeWidth);
    d.Add(S("RoomSalesStatusMorning"), TFieldType::ftString, StatusWidth);
    d.Add(S("RoomSalesStatusEvening"), TFieldType::ftString, StatusWidth);
    d.Add(S("RoomCleaningStatus"), TFieldType::ftString, CleaningWidth);
    d.Add(S("RoomDescription"), TFieldType::ftString, TextWidth);
    d.Add(S("RoomExtraBed"), TFieldType::ftString, TextWidth);
    d.Add(S("RoomNotes"), TFieldType::ftString, NotesWidth);
    d.Add(S("OOONote"), TFieldType::ftMemo);
    for (int n = 1; n <= 6; ++n)
        d.Add(QStringLiteral("Note%1").arg(n), TFieldType::ftMemo);
    d.Add(S("GroupIdName"), TFieldType::ftString, GroupWidth);
    d.Add(S("GroupIdInt"), TFieldType::ftInteger);
    if (IsDetailStyle()) {
        d.Add(S("BookedType"), TFieldType::ftString, TypeWidth);
        d.Add(S("Product"), TFieldType::ftString, TextWidth);
        for (const char* name : {"blvPax", "depPax"})
            d.Add(S(name), TFieldType::ftInteger);
        d.Add(S("depDate"), TFieldType::ftString, DateWidth);
        d.Add(S("depTime"), TFieldType::ftString, TimeWidth);
        d.Add(S("arrDate"), TFieldType::ftString, DateWidth);
        for (const char* name : {"adults", "children1", "children2", "Extrabedmorning", "Extrabedevening", "BedShift", "Pax"})
            d.Add(S(name), TFieldType::ftInteger);
        d.Add(S("GuestName"), TFieldType::ftString, TextWidth);
        d.Add(S("AdditionalGuestName"), TFieldType::ftMemo);
    } else if (FStyle == TSubReportType::rRoomCleanSimple) {
        d.Add(S("Pax"), TFieldType::ftInteger);
        for (const char* kind : {"Departure", "Stay", "Arrival"})
            d.Add(S(kind) + S("Name"), TFieldType::ftString, TextWidth);
        for (const char* kind : {"Departure", "Stay", "Arrival"})
            for (const char* who : {"Adults", "Children1", "Children2"})
                d.Add(S(kind) + S(who), TFieldType::ftInteger);
        for (const char* kind : {"Departure", "Stay", "Arrival"})
            d.Add(S(kind) + S("Status"), TFieldType::ftInteger);
        d.Add(S("TheNote"), TFieldType::ftMemo);
    }
    FList.CreateDataSet();
}

void TRoomStatusReportForm::OpenSalesStatusQuery()
{
    TExtQuery& q = *FSalesStatus;
    q.Close();
    const bool guestName = Toggle(S("cbShowguestname"))->Checked();
    TStringListFX& sql = q.SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(S("SELECT RESERVATIONS.ReferenceNumber, RESERVATIONS.GuestNumber, Reservations.Status, "
              "RESERVATIONROOMLINE.Adults AS SpecAdults,"));
    if (guestName)
        sql.Add(S("RESERVATIONADDRESS.FirstName + ' ' + RESERVATIONADDRESS.LastName AS GuestName,"));
    sql.Add(S("RESERVATIONROOMLINE.Children1 AS SpecChildren1, RESERVATIONROOMLINE.Children2 AS SpecChildren2, "
              "RESERVATIONROOMLINE.DepartureDate AS SpecDepartureDate, RESERVATIONROOMLINE.DepartureTime AS "
              "SpecDepartureTime, RESERVATIONROOMLINE.ArrivalDate AS SpecArrivalDate, Rooms.ExtraBeds, Rooms.Sector,"));
    if (FEnableRoomInRoom) {
        sql.Add(S("CASE WHEN ISNULL(Rooms.ParentRoomNumber, 0) > 0 THEN"));
        sql.Add(S("  Rooms.ParentRoomNumber"));
        sql.Add(S("ELSE"));
        sql.Add(S("  Rooms.RoomNumber"));
        sql.Add(S("END AS KeyRoomNumber,"));
    } else {
        sql.Add(S("Rooms.RoomNumber AS KeyRoomNumber,"));
    }
    if (Toggle(S("cbShowRoomName"))->Checked()) {
        sql.Add(S("CASE WHEN Rooms.Name <> '' THEN"));
        sql.Add(S("CAST(Rooms.Name AS VARCHAR) ELSE CAST(Rooms.Number AS VARCHAR)"));
        sql.Add(S("END AS RoomNumber,"));
    } else {
        sql.Add(S("CAST(Rooms.Number AS VARCHAR) AS RoomNumber,"));
    }
    sql.Add(S("RESERVATIONROOMLINE.ProductNumber, "));
    sql.Add(S("Products_1.ChangeOfBedSheets AS SpecChangeOfBedSheets, Products_2.ProductName AS SpecProductName, "
              "Products_1.ProductName,"));
    sql.Add(S("Products_1.ChangeOfBedSheets, RESERVATIONS.ArrivalDate, RESERVATIONS.ArrivalTime, RESERVATIONS.DepartureDate, "
              "RESERVATIONS.DepartureTime, RESERVATIONS.Adults, RESERVATIONS.Children1, RESERVATIONS.Children2, "
              "RoomTypes.Type AS BookedType,"));
    sql.Add(S("Products_1a.ProductName AS ProductName2, Products_1b.ProductName AS ProductName3, "
              "Products_1c.ProductName AS ProductName4,"));
    sql.Add(S("Products_2a.ProductName AS SpecProductName2, Products_2b.ProductName AS SpecProductName3, "
              "Products_2c.ProductName AS SpecProductName4"));
    sql.Add(S("FROM Reservations WITH (NOLOCK)"));
    sql.Add(S("  INNER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON ReservationRoomLineXTab.ReferenceNumber = "
              "Reservations.ReferenceNumber AND ReservationRoomLineXTab.GuestNumber = Reservations.GuestNumber"));
    sql.Add(S("  INNER JOIN ReservationRoomLine WITH (NOLOCK) ON ReservationRoomLine.LineNumber = "
              "ReservationRoomLineXTab.LineNumber"));
    sql.Add(S("  INNER JOIN Rooms WITH (NOLOCK) ON Rooms.RoomNumber = ReservationRoomLine.RoomNumber"));
    // No hotel checked: every hotel, as the room select does.
    const QString hotels = IntegerList(FHotels->Controller()->HotelNumbersSelected());
    if (!hotels.isEmpty())
        sql.Add(S("  AND Rooms.HotelNumber IN (") + hotels + S(")"));
    sql.Add(S("  INNER JOIN RoomTypes WITH (NOLOCK) ON RoomTypes.RoomTypeNumber = ReservationRoomLine.BookedTypeNumber"));
    sql.Add(S("  LEFT OUTER JOIN Products Products_1 WITH (NOLOCK) ON Products_1.ProductNumber = "
              "ReservationRoomLine.ProductNumber"));
    sql.Add(S("  LEFT OUTER JOIN Products Products_2 WITH (NOLOCK) ON Products_2.ProductNumber = Reservations.ProductNumber"));
    const char* suffix[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i)
        sql.Add(QStringLiteral("  LEFT OUTER JOIN Products Products_1%1 WITH (NOLOCK) ON Products_1%1.ProductNumber = "
                               "ReservationRoomLine.ProductNumber%2")
                    .arg(S(suffix[i]))
                    .arg(i + 2));
    for (int i = 0; i < 3; ++i)
        sql.Add(QStringLiteral("  LEFT OUTER JOIN Products Products_2%1 WITH (NOLOCK) ON Products_2%1.ProductNumber = "
                               "Reservations.ProductNumber%2")
                    .arg(S(suffix[i]))
                    .arg(i + 2));
    if (guestName) {
        sql.Add(S("  INNER JOIN RESERVATIONADDRESSXTAB WITH (NOLOCK) ON RESERVATIONADDRESSXTAB.ReferenceNumber = "
                  "Reservations.ReferenceNumber AND RESERVATIONADDRESSXTAB.GuestNumber = Reservations.GuestNumber"));
        sql.Add(S("  INNER JOIN RESERVATIONADDRESS WITH (NOLOCK) ON RESERVATIONADDRESS.AddressNumber = "
                  "RESERVATIONADDRESSXTAB.AddressNumber AND RESERVATIONADDRESS.ADDRESSTYPE = 1"));
    }
    sql.EndUpdate();
    TStringListFX& where = q.WhereSQL();
    where.BeginUpdate();
    where.Clear();
    where.Add(S("WHERE (RESERVATIONROOMLINE.ArrivalDate < :Date) AND (RESERVATIONROOMLINE.DepartureDate > :Date) AND "
                "(RESERVATIONS.Status < 6) "));
    where.Add(S("AND (RESERVATIONS.DepartureDate >= :Date) AND (RESERVATIONS.ArrivalDate <= :Date) OR "));
    where.Add(S("(RESERVATIONROOMLINE.ArrivalDate = :Date) AND (RESERVATIONS.Status < 6) AND (RESERVATIONS.ArrivalDate = "
                ":Date) OR "));
    where.Add(S("(RESERVATIONROOMLINE.DepartureDate = :Date) AND (RESERVATIONS.Status < 6) AND (RESERVATIONS.DepartureDate "
                "= :Date) "));
    where.EndUpdate();
    q.SetOrderBySQL(S("ORDER BY ROOMS.Number, ReservationRoomline.ArrivalDate ASC"));
    q.CreateSQL();
    q.ParamByName(S("Date")).SetAsString(QDateFromDateTime(FromDate()).toString(QStringLiteral("yyyyMMdd")));
    q.Client()->Open();
    static_assert(HoldingStatusLimit == 6, "the select's status condition");
}

void TRoomStatusReportForm::BuildRoomList()
{
    FList.EmptyDataSet();
    struct TCloseLines {
        TExtQuery* Q;
        ~TCloseLines()
        {
            if (Q->HasClient())
                Q->Client()->Close();
            Q->Close();
        }
    } closeLines{FSalesStatus.get()};
    if (IsCleaningStyle())
        OpenSalesStatusQuery();
    TDataSet* lines = IsCleaningStyle() ? static_cast<TDataSet*>(FSalesStatus->Client()) : nullptr;

    const int linenChange = THotelSetupTX::SettingInt(TSetting::hsLinenChange);
    const bool departingProduct = THotelSetupTX::SettingBool(TSetting::hsCleaningShowDepartingProduct);
    const TDateTime fromDate = FromDate();
    const QString T = QDateFromDateTime(fromDate).toString(QStringLiteral("yyyyMMdd"));
    const bool onSystemDate = QDateFromDateTime(fromDate) == QDateFromDateTime(THotelSetupTX::SystemDateGet());
    FCleaningHeading = onSystemDate ? S("Status Now") : S("Status");

    // The cached names.
    QHash<int, QString> roomTypes, sectors, stations;
    {
        TDataSet* d = TRoomTypeFX::Shared()->ActiveDataset();
        for (d->First(); !d->Eof(); d->Next())
            roomTypes.insert(d->FieldByName(S("RoomTypeNumber"))->AsInteger(), d->FieldByName(S("Type"))->AsString());
        d = TSectorFX::Shared()->ActiveDataset();
        for (d->First(); !d->Eof(); d->Next())
            sectors.insert(d->FieldByName(S("SectorNumber"))->AsInteger(), d->FieldByName(S("Name"))->AsString());
        d = TCleaningStationFX::Shared()->ActiveDataset();
        for (d->First(); !d->Eof(); d->Next())
            stations.insert(d->FieldByName(S("CleaningStationNumber"))->AsInteger(), d->FieldByName(S("Name"))->AsString());
    }

    const auto toggleOn = [this](const char* AName) {
        TSlideToggle* t = Toggle(S(AName));
        return t->Checked() && t->Visible();
    };
    const bool showOOO = Toggle(S("cbShowOOONote"))->Checked();
    const bool roomNames = Toggle(S("cbShowRoomName"))->Checked();
    const bool guestName = Toggle(S("cbShowguestname"))->Checked();
    const bool allGuestNames = Toggle(S("cbShowAllGuestNames"))->Checked();

    TRoomFX rooms(nullptr, nullptr);
    if (Toggle(S("CheckBoxOwnerReservation1"))->Visible())
        rooms.SelectWithOwnerRoom(OwnerReservation());
    QStringList types;
    for (int i = 0; i < FRoomTypes->Count(); ++i)
        if (FRoomTypes->Checked(i))
            types << QString::number(FRoomTypes->Objects(i));
    rooms.SelectHotelNumber(IntegerList(FHotels->Controller()->HotelNumbersSelected()), types.join(QLatin1Char(',')),
                            QString());
    rooms.SelectMinMaxNumber(FBeginRoomNr->value(), FEndRoomNr->value());
    if (FEnableRoomInRoom) {
        if (!Toggle(S("cbShowRooms"))->Checked())
            rooms.SelectOnlyBeds();
        else if (!Toggle(S("cbShowBeds"))->Checked())
            rooms.SelectOnlyRooms();
    }
    rooms.Open();
    TDataSet* r = rooms.ActiveDataset();
    if (Splash())
        Splash()->SetMaxPosition(r->RecordCount());

    int bedShift = -1;
    TSalesStatusNotes eveningNotes, morningNotes;
    TCleaningStatus cleaning = TCleaningStatus::csClean;

    const auto passes = [&](int ARoomID, int AExtraBeds, int AStoredClean) {
        eveningNotes = {};
        morningNotes = {};
        TRoomFX::GetSalesStatus(fromDate, true, ARoomID, Morning, Evening, eveningNotes, morningNotes);
        const bool with = FExtraBeds->Checked(0), without = FExtraBeds->Checked(1);
        if (!((with && without) || (with && AExtraBeds > 0) || (without && AExtraBeds == 0)))
            return false;
        if (!StatusPasses(*FMorning, int(Morning)) || !StatusPasses(*FEvening, int(Evening)))
            return false;
        cleaning = onSystemDate ? TCleaningStatus(AStoredClean)
                   : (Morning == TSalesStatus::ssDeparture || Morning == TSalesStatus::ssInhouse) ? TCleaningStatus::csDirty
                                                                                                 : TCleaningStatus::csClean;
        if (!StatusPasses(*FCleaningStatus, int(cleaning)))
            return false;
        // Only the offered cleaning statuses are counted.
        if (FCleaningStatus->IndexOfObject(int(cleaning)) >= 0 && int(cleaning) < CleaningSummary.size())
            ++CleaningSummary[int(cleaning)];
        return true;
    };

    for (r->First(); !r->Eof(); r->Next()) {
        if (Splash())
            Splash()->StepIt(1);
        const int roomID = r->FieldByName(S("RoomNumber"))->AsInteger();
        const int number = r->FieldByName(S("Number"))->AsInteger();
        const int typeNumber = r->FieldByName(S("RoomTypeNumber"))->AsInteger();
        const int extraBeds = r->FieldByName(S("Extrabeds"))->AsInteger();
        if (passes(roomID, extraBeds, r->FieldByName(S("CleanStatus"))->AsInteger())) {
            FList.Append();
            const auto set = [this](const char* AName, const Variant& AValue) { FList.FieldByName(S(AName))->SetValue(AValue); };
            const auto setText = [this](const QString& AName, const QString& AValue) {
                TField* f = FList.FieldByName(AName);
                f->SetAsString(f->Size() > 0 ? AValue.left(f->Size()) : AValue);
            };
            setText(S("RoomExtraBed"), QString::number(extraBeds));
            setText(S("RoomType"), roomTypes.value(typeNumber));
            setText(S("RoomDescription"), r->FieldByName(S("Description"))->AsString());
            setText(S("RoomNotes"), Trimmed(r->FieldByName(S("NOTES"))->AsString()));
            const QString name = r->FieldByName(S("Name"))->AsString();
            setText(S("RoomNumber"), roomNames && !name.isEmpty() ? name : QString::number(number));
            setText(S("RoomSalesStatusMorning"), RoomStatusReport::StatusText(Morning));
            setText(S("RoomSalesStatusEvening"), RoomStatusReport::StatusText(Evening));
            QString ooo;
            if (showOOO && (Morning == TSalesStatus::ssOutOfOrder || Evening == TSalesStatus::ssOutOfOrder))
                ooo = rooms.GetOutOfOrderNote(roomID, fromDate, ToDate() + 1);
            setText(S("OOONote"), ooo);
            QString notes[6];
            for (int p = 0; p < 3; ++p) {
                if (Evening > TSalesStatus::ssOutOfOrder)
                    notes[p] = Trimmed(eveningNotes[p]);
                if (Morning > TSalesStatus::ssOutOfOrder)
                    notes[p + 3] = Trimmed(morningNotes[p]);
            }
            const QString headers[3] = {FNote1Header, FNote2Header, FNote3Header};
            for (int n = 0; n < 6; ++n) {
                if (!notes[n].isEmpty())
                    notes[n] = headers[n % 3] + (n < 3 ? S(": (Evening)") : S(": (Morning)")) + QChar(13) + notes[n];
                setText(QStringLiteral("Note%1").arg(n + 1), notes[n]);
            }
            if (FStyle == TSubReportType::rRoomCleanSimple) {
                QString note = Trimmed(ooo);
                const QString candidates[7] = {Trimmed(r->FieldByName(S("NOTES"))->AsString()), notes[0], notes[1],
                                               notes[2], notes[3], notes[4], notes[5]};
                const bool included[7] = {toggleOn("cbIncludeNotes"), toggleOn("cbNote1"), toggleOn("cbNote2"),
                                          toggleOn("cbNote3"), toggleOn("cbNote4"), toggleOn("cbNote5"),
                                          toggleOn("cbNote6")};
                for (int i = 0; i < 7; ++i)
                    if (included[i] && !candidates[i].isEmpty()) {
                        if (!note.isEmpty())
                            note += S("\r\n");
                        note += S("- ") + candidates[i];
                    }
                if (Toggle(S("cbExtraline"))->Checked())
                    note += S("\r\n");
                setText(S("TheNote"), note);
            }
            set("TheRoomNumber", roomID);
            set("SortRoomNumber", number);

            if (lines && IsDetailStyle()) {
                int adults = 0, children1 = 0, children2 = 0, blvPax = 0, depPax = 0, extraMorning = 0, extraEvening = 0;
                QString depDate, depTime, arrDate, product, booked, guest, moreGuests;
                int shift = 0;
                bool haveShift = false;
                lines->SetFilter(S("KeyRoomNumber = ") + QString::number(roomID));
                lines->SetFiltered(true);
                for (lines->First(); !lines->Eof(); lines->Next()) {
                    const auto f = [lines](const char* AName) { return lines->FieldByName(S(AName)); };
                    const bool roomLine = f("GuestNumber")->AsInteger() < 1;
                    const QString A8 = Day8(roomLine ? f("SpecArrivalDate") : f("ArrivalDate"));
                    const QString D8 = Day8(roomLine ? f("SpecDepartureDate") : f("DepartureDate"));
                    const int pa = roomLine ? f("SpecAdults")->AsInteger() : f("Adults")->AsInteger();
                    const int pc1 = roomLine ? f("SpecChildren1")->AsInteger() : f("Children1")->AsInteger();
                    const int pc2 = roomLine ? f("SpecChildren2")->AsInteger() : f("Children2")->AsInteger();
                    const QString specDep = Day8(f("SpecDepartureDate"));
                    const auto takeDeparture = [&] {
                        depTime = Time5(f("SpecDepartureTime"));
                        depDate = specDep;
                        arrDate = Day8(f("SpecArrivalDate"));
                    };
                    const auto arrivalProduct = [&] {
                        const QString first = roomLine ? f("SpecProductName")->AsString() : f("ProductName")->AsString();
                        const QString other = roomLine ? f("ProductName")->AsString() : f("SpecProductName")->AsString();
                        return first.isEmpty() ? other : first;
                    };
                    const auto takeGuest = [&] {
                        if (!guestName)
                            return;
                        const QString g = f("GuestName")->AsString();
                        if (guest.isEmpty())
                            guest = g;
                        else if (allGuestNames)
                            moreGuests += g + S("\r\n");
                    };
                    booked = f("BookedType")->AsString();
                    if (T > A8 && T < D8) {
                        const int bedSheets = f("SpecChangeOfBedSheets")->IsNull() ? 0 : f("SpecChangeOfBedSheets")->AsInteger();
                        bedShift = BedShiftDay(bedSheets != 0 ? bedSheets : linenChange, QDateFromDateTime(fromDate), DateOf8(A8));
                    }
                    if (Day8(f("SpecArrivalDate")) < T && depDate < specDep)
                        takeDeparture();
                    if (D8 > T && A8 <= T) {
                        adults += pa;
                        children1 += pc1;
                        children2 += pc2;
                    }
                    if (A8 == T)
                        product = arrivalProduct();
                    if (D8 != T && A8 != T) {
                        takeGuest();
                        blvPax += adults + children1 + children2;
                        adults = children1 = children2 = 0;
                    }
                    if (D8 == T && departingProduct) {
                        if (product.isEmpty()) {
                            const char* names[2][4] = {{"ProductName4", "ProductName3", "ProductName2", "ProductName"},
                                                       {"SpecProductName4", "SpecProductName3", "SpecProductName2",
                                                        "SpecProductName"}};
                            for (const char* n : names[roomLine ? 0 : 1]) {
                                product = f(n)->AsString();
                                if (!product.isEmpty())
                                    break;
                            }
                        }
                    } else if (product.isEmpty()) {
                        product = arrivalProduct();
                    }
                    extraEvening = extraMorning = f("ExtraBeds")->AsInteger();
                    if (depDate < specDep)
                        takeDeparture();
                    if (D8 == T) {
                        takeGuest();
                        depPax += pa + pc1 + pc2;
                        if (depDate < specDep)
                            takeDeparture();
                        extraMorning = f("ExtraBeds")->AsInteger();
                    }
                    if (Morning != TSalesStatus::ssInhouse && Evening != TSalesStatus::ssInhouse)
                        depTime = depDate = arrDate = QString();
                    if (bedShift == 0 && A8 == T)
                        bedShift = BedShiftArrivalMark;
                    if (depPax > 0)
                        bedShift = 0;
                    if (bedShift == 0) {
                        shift = depPax != 0 ? depPax : blvPax;
                        haveShift = true;
                    }
                }
                lines->SetFiltered(false);
                setText(S("BookedType"), booked);
                setText(S("Product"), product);
                set("blvPax", blvPax);
                set("depPax", depPax);
                setText(S("depDate"), depDate);
                setText(S("depTime"), depTime);
                setText(S("arrDate"), arrDate);
                set("adults", adults);
                set("children1", children1);
                set("children2", children2);
                set("Extrabedmorning", extraMorning);
                set("Extrabedevening", extraEvening);
                if (haveShift)
                    set("BedShift", shift);
                set("Pax", adults + children1 + children2);
                setText(S("GuestName"), guest);
                setText(S("AdditionalGuestName"), moreGuests);
            } else if (lines) {
                QHash<QString, int> sums;
                lines->SetFilter(S("KeyRoomNumber = ") + QString::number(roomID));
                lines->SetFiltered(true);
                int pax = 0;
                for (lines->First(); !lines->Eof(); lines->Next()) {
                    const auto f = [lines](const char* AName) { return lines->FieldByName(S(AName)); };
                    const bool roomLine = f("GuestNumber")->AsInteger() < 1;
                    const QString A8 = Day8(roomLine ? f("SpecArrivalDate") : f("ArrivalDate"));
                    const QString D8 = Day8(roomLine ? f("SpecDepartureDate") : f("DepartureDate"));
                    QString kind;
                    if (D8 == T)
                        kind = S("Departure");
                    else if (T > A8 && T < D8)
                        kind = S("Stay");
                    else if (A8 == T)
                        kind = S("Arrival");
                    else
                        continue;
                    if (guestName)
                        setText(kind + S("Name"), f("GuestName")->AsString());
                    sums[kind + S("Adults")] += roomLine ? f("SpecAdults")->AsInteger() : f("Adults")->AsInteger();
                    sums[kind + S("Children1")] += roomLine ? f("SpecChildren1")->AsInteger() : f("Children1")->AsInteger();
                    sums[kind + S("Children2")] += roomLine ? f("SpecChildren2")->AsInteger() : f("Children2")->AsInteger();
                    FList.FieldByName(kind + S("Status"))->SetAsInteger(f("Status")->AsInteger());
                    pax = f("Adults")->AsInteger() + f("Children1")->AsInteger() + f("Children2")->AsInteger();
                    set("Pax", pax);
                }
                lines->SetFiltered(false);
                for (auto it = sums.cbegin(); it != sums.cend(); ++it)
                    FList.FieldByName(it.key())->SetAsInteger(it.value());
            }

            // The group.
            FGroupIdFieldName = S("GroupIdName");
            QString group;
            if (Toggle(S("rbPBSector"))->Checked() && Toggle(S("rbPBSector"))->Visible()) {
                group = sectors.value(r->FieldByName(S("Sector"))->AsInteger());
            } else if (Toggle(S("rbPGCleanStation"))->Checked() && Toggle(S("rbPGCleanStation"))->Visible()) {
                group = stations.value(r->FieldByName(S("CleaningStation"))->AsInteger());
            } else if (IsCleaningStyle() && Toggle(S("rbEtage"))->Checked()) {
                set("GroupIdInt", number / 100);
                group = QString::number(number / 100);
                FGroupIdFieldName = S("GroupIdInt");
            } else if (IsCleaningStyle() && Toggle(S("rbGroupByHotel"))->Checked()) {
                group = TCustomerFX::GetHotelNameFromHotelNumber(r->FieldByName(S("HotelNumber"))->AsInteger());
            } else if (!IsCleaningStyle()) {
                group = stations.value(r->FieldByName(S("CleaningStation"))->AsInteger());
            }
            if (FList.FieldByName(S("GroupIdInt"))->IsNull())
                set("GroupIdInt", number / 100);
            setText(S("GroupIdName"), group);
            setText(S("RoomCleaningStatus"), RoomStatusReport::CleaningText(cleaning));
            FList.Post();
        }
        if (typeNumber >= 0 && typeNumber < RoomTypeSummary.size())
            RoomTypeSummary[typeNumber] = RoomTypeSummary[typeNumber] < 0 ? 1 : RoomTypeSummary[typeNumber] + 1;
    }
    FList.MergeChangeLog();
}
