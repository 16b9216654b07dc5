#include "Units/statistics/TurnoverMISRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/WareGroupTL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/statistics/MISReportTL.h"
#include "Units/statistics/StatisticsRoutineParts.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

using StatisticsRoutineParts::Flag;
using StatisticsRoutineParts::IntegerOf;
using StatisticsRoutineParts::MoneyOf;
using StatisticsRoutineParts::ProvisionWareTypes;

const QString DayFormat = QStringLiteral("yyyyMMdd");
constexpr int MisRooms = static_cast<int>(TMISValueType::mvtRooms);
constexpr int MisHalls = static_cast<int>(TMISValueType::mvtHalls);
constexpr int MisDaymeetings = static_cast<int>(TMISValueType::mvtDaymeetings);
constexpr int MisRestaurant = static_cast<int>(TMISValueType::mvtRestaurant);
constexpr int Meeting = static_cast<int>(TReservationType::rtMeeting);
constexpr int RoomGroup = static_cast<int>(TWareGroupType::wgtRooms);
constexpr int HallGroup = static_cast<int>(TWareGroupType::wgtHalls);
constexpr int GuestAddress = static_cast<int>(TAddressType::atGuest);
// ProductPrice holds a price for one to GridAdults adults and one to GridChildren children
// of each child group.
constexpr int GridAdults = 6, GridChildren = 3;

QString Day8(const QDate& ADay) { return ADay.toString(DayFormat); }

// A day cell or parameter: a "yyyymmdd" text or a date-time; none when missing or unreadable.
std::optional<QDate> DayOf(const TDbValue& AValue)
{
    if (AValue.IsNull())
        return std::nullopt;
    const QDate day = AValue.DataType() == TDbDataType::dtString ? TString::DayOf8(AValue.AsString().trimmed().left(8))
                                                                  : QDateFromDateTime(AValue.AsDateTime());
    if (!day.isValid())
        return std::nullopt;
    return day;
}

QDate DayParamOr(const TDbCallContext& ACall, const QString& AName, const QDate& ADefault)
{
    const TDbValue& v = ACall.Param(AName);
    if (v.IsNull())
        return ADefault;
    const std::optional<QDate> day = DayOf(v);
    if (!day)
        throw EDatabaseError(dbeGeneral, QStringLiteral("GenerateTurnoverMIS: %1 '%2' is not a day").arg(AName, v.AsString()));
    return *day;
}

// The VAT part of an amount that includes VAT at APercent.
Currency VatOf(Currency AAmount, Currency APercent)
{
    if (APercent == Currency(0))
        return Currency(0);
    const double vat = AAmount.ToDouble() * APercent.ToDouble() / (100 + APercent.ToDouble());
    return Currency(std::round(vat * 100) / 100);
}

struct TWare {
    int Number = 0, Group = 0, GroupKind = -1, Account = 0, Type = 0;
    Currency Price, VatPercent;
};

// A product's wares, in the order of its links: the room ware, the hall ware and the rest
// (its package).
struct TProductWares {
    std::optional<TWare> Room, Hall;
    std::vector<TWare> Package;
};

// The dimensions a booking gives its rows.
struct TBookingFacts {
    int Reference = 0, Guest = 0, Status = 0, Segment = 0, PointOfSale = 0, Hotel = 0, Staff = 0;
    TDbValue Campaign, Project;
    int Product = 0;
};

// One row to insert; the figures go to the actual or the booked columns by its day.
struct TRow {
    QDate Day;
    int ValueType = MisRooms, RoomType = 0, Link = 0, Department = 0;
    int Rooms = 0, Adults = 0, Children1 = 0, Children2 = 0, Wares = 0;
    Currency Price, PriceVat, Package, PackageVat;
    bool IsPackage = false, Owner = false;
    const TWare* Ware = nullptr;
};

class TGenerator {
public:
    TGenerator(TDbSession& ASession, const QDate& ASystemDay, const QDate& AFirst, const QDate& ALast)
        : FSession(ASession), FSystemDay(ASystemDay), FFirst(AFirst), FLast(ALast), FInsert(ASession, InsertText())
    {
        FLink = IntegerOf(FSession.Query(QStringLiteral("SELECT MAX(ProductWareLinkNumber) FROM MISTable")).Value(0, 0));
        ReadWares();
    }

    void Rooms();
    void Halls();

private:
    static QString InsertText();
    void ReadWares();
    Currency VatPercent(const TDbValue& AVatNumber);
    const TProductWares& WaresOf(int AProduct) const;
    // The night's price of a line from ProductPrice; none when the product has no price
    // for that day, room type and persons.
    std::optional<Currency> NightPrice(int AProduct, int ARoomType, const QDate& ADay, int AAdults, int AChildren1, int AChildren2);
    void Put(const TBookingFacts& ABooking, const TRow& ARow);

    TDbSession& FSession;
    const QDate FSystemDay, FFirst, FLast;
    TDbStatement FInsert;
    int FLink = 0;
    QHash<int, TProductWares> FProducts;
    QHash<int, Currency> FVatRates;
    // ProductPrice of the period by product and room type: per day the adult prices and the
    // prices of the two child groups.
    struct TDayPrices {
        std::optional<Currency> Adults[GridAdults], Children1[GridChildren], Children2[GridChildren];
    };
    std::map<std::pair<int, int>, std::map<QDate, TDayPrices>> FPrices;
};

QString TGenerator::InsertText()
{
    return QStringLiteral(
        "INSERT INTO MISTable (AccountNumber, ActualAdult, ActualChildren1, ActualChildren2, ActualNumberOfRooms, ActualPackage, "
        "ActualPrice, ActualVatOfPackage, ActualVatOfPrice, ActualWareCount, BookedAdult, BookedChildren1, BookedChildren2, "
        "BookedNumberOfRooms, BookedPackage, BookedPrice, BookedVatOfPackage, BookedVatOfPrice, BookedWareCount, CampaignCode, "
        "CorrectionDeleted, CorrectionMoved, DateStamp, DepartmentNumber, GuestNumber, HotelCustomerNumber, IsPackage, MISData, "
        "OwnerReservation, PointOfSaleNumber, ProductNumber, ProductWareLinkNumber, ProjectCode, ReadOnly, ReferenceNumber, "
        "ReservationStatus, Room_HallType, RoomTypeNumber, SegmentNumber, StaffID, ValueType, WareGroupNumber, WareNumber, WareType) "
        "VALUES (:Account, :AAdult, :AChildren1, :AChildren2, :ARooms, :APackage, :APrice, :APackageVat, :APriceVat, :AWares, "
        ":BAdult, :BChildren1, :BChildren2, :BRooms, :BPackage, :BPrice, :BPackageVat, :BPriceVat, :BWares, :Campaign, 0, 0, "
        ":Day, :Department, :Guest, :Hotel, :IsPackage, 0, :Owner, :PointOfSale, :Product, :Link, :Project, 0, :Reference, "
        ":Status, :RoomHallType, :RoomType, :Segment, :Staff, :ValueType, :WareGroup, :Ware, :WareType)");
}

Currency TGenerator::VatPercent(const TDbValue& AVatNumber)
{
    if (AVatNumber.IsNull())
        return Currency(0);
    const int number = IntegerOf(AVatNumber);
    if (!FVatRates.contains(number))
        FVatRates.insert(number, MoneyOf(HotelSetupRoutines::GetVatPercent(FSession, {AVatNumber})));
    return FVatRates.value(number);
}

void TGenerator::ReadWares()
{
    const TDbResultSet rows = FSession.Query(QStringLiteral(
        "SELECT x.ProductNumber, w.WareNumber, w.WareGroupNumber, g.Payment, w.ResultAccountNumber, w.Type, w.Price, a.VATValueNumber "
        "FROM ProductWareXtab x INNER JOIN Ware w ON w.WareNumber = x.WareNumber "
        "LEFT JOIN Waregroups g ON g.WareGroupNumber = w.WareGroupNumber "
        "LEFT JOIN Accounts a ON a.AccountNumber = w.ResultAccountNumber "
        "ORDER BY x.ProductNumber, x.ProductWareXtabID"));
    for (int r = 0; r < rows.RowCount(); ++r) {
        TWare ware;
        ware.Number = IntegerOf(rows.Value(r, 1));
        ware.Group = IntegerOf(rows.Value(r, 2));
        ware.GroupKind = rows.Value(r, 3).IsNull() ? -1 : IntegerOf(rows.Value(r, 3));
        ware.Account = IntegerOf(rows.Value(r, 4));
        ware.Type = IntegerOf(rows.Value(r, 5));
        ware.Price = MoneyOf(rows.Value(r, 6));
        ware.VatPercent = VatPercent(rows.Value(r, 7));
        TProductWares& product = FProducts[IntegerOf(rows.Value(r, 0))];
        if (ware.GroupKind == RoomGroup) {
            if (!product.Room)
                product.Room = ware;
        } else if (ware.GroupKind == HallGroup) {
            if (!product.Hall)
                product.Hall = ware;
        } else {
            product.Package.push_back(ware);
        }
    }
}

const TProductWares& TGenerator::WaresOf(int AProduct) const
{
    static const TProductWares none;
    const auto it = FProducts.constFind(AProduct);
    return it == FProducts.constEnd() ? none : *it;
}

std::optional<Currency> TGenerator::NightPrice(int AProduct, int ARoomType, const QDate& ADay, int AAdults, int AChildren1,
                                               int AChildren2)
{
    const std::pair<int, int> key{AProduct, ARoomType};
    auto it = FPrices.find(key);
    if (it == FPrices.end()) {
        QStringList columns;
        for (int n = 1; n <= GridAdults; ++n)
            columns << QStringLiteral("AdultPrice%1").arg(n);
        for (int n = 1; n <= GridChildren; ++n)
            columns << QStringLiteral("Children1Price%1").arg(n) << QStringLiteral("Children2Price%1").arg(n);
        const TDbResultSet rows = FSession.Query(
            QStringLiteral("SELECT DateStamp, %1 FROM ProductPrice WHERE ProductNumber = :Product AND RoomtypeNumber = :Type "
                           "AND DateStamp BETWEEN :First AND :Last")
                .arg(columns.join(QStringLiteral(", "))),
            {{QStringLiteral("Product"), AProduct}, {QStringLiteral("Type"), ARoomType},
             {QStringLiteral("First"), Day8(FFirst)}, {QStringLiteral("Last"), Day8(FLast)}});
        std::map<QDate, TDayPrices> days;
        const auto money = [](const TDbValue& v) { return v.IsNull() ? std::optional<Currency>() : std::optional<Currency>(v.AsCurrency()); };
        for (int r = 0; r < rows.RowCount(); ++r) {
            const std::optional<QDate> day = DayOf(rows.Value(r, 0));
            if (!day)
                continue;
            TDayPrices& prices = days[*day];
            for (int n = 0; n < GridAdults; ++n)
                prices.Adults[n] = money(rows.Value(r, 1 + n));
            for (int n = 0; n < GridChildren; ++n) {
                prices.Children1[n] = money(rows.Value(r, 1 + GridAdults + 2 * n));
                prices.Children2[n] = money(rows.Value(r, 2 + GridAdults + 2 * n));
            }
        }
        it = FPrices.emplace(key, std::move(days)).first;
    }
    const auto day = it->second.find(ADay);
    if (day == it->second.end() || AAdults < 1 || AAdults > GridAdults || AChildren1 > GridChildren || AChildren2 > GridChildren)
        return std::nullopt;
    std::optional<Currency> price = day->second.Adults[AAdults - 1];
    const auto add = [&price](const std::optional<Currency>& AChildPrice) {
        if (price && AChildPrice)
            *price += *AChildPrice;
        else
            price.reset();
    };
    if (AChildren1 > 0)
        add(day->second.Children1[AChildren1 - 1]);
    if (AChildren2 > 0)
        add(day->second.Children2[AChildren2 - 1]);
    return price;
}

void TGenerator::Put(const TBookingFacts& ABooking, const TRow& ARow)
{
    const bool booked = ARow.Day >= FSystemDay;
    const auto count = [&](const char* AActual, const char* ABooked, int AValue) {
        FInsert.SetParam(QString::fromLatin1(AActual), booked ? TDbValue(0) : TDbValue(AValue));
        FInsert.SetParam(QString::fromLatin1(ABooked), booked ? TDbValue(AValue) : TDbValue(0));
    };
    const auto money = [&](const char* AActual, const char* ABooked, Currency AValue) {
        FInsert.SetParam(QString::fromLatin1(AActual), TDbValue(booked ? Currency(0) : AValue));
        FInsert.SetParam(QString::fromLatin1(ABooked), TDbValue(booked ? AValue : Currency(0)));
    };
    const auto orNull = [](int AValue) { return AValue ? TDbValue(AValue) : TDbValue::Null(); };
    count("AAdult", "BAdult", ARow.Adults);
    count("AChildren1", "BChildren1", ARow.Children1);
    count("AChildren2", "BChildren2", ARow.Children2);
    count("ARooms", "BRooms", ARow.Rooms);
    count("AWares", "BWares", ARow.Wares);
    money("APrice", "BPrice", ARow.Price);
    money("APriceVat", "BPriceVat", ARow.PriceVat);
    money("APackage", "BPackage", ARow.Package);
    money("APackageVat", "BPackageVat", ARow.PackageVat);
    FInsert.SetParam(QStringLiteral("Account"), ARow.Ware ? orNull(ARow.Ware->Account) : TDbValue::Null());
    FInsert.SetParam(QStringLiteral("WareGroup"), ARow.Ware ? orNull(ARow.Ware->Group) : TDbValue::Null());
    FInsert.SetParam(QStringLiteral("Ware"), ARow.Ware ? orNull(ARow.Ware->Number) : TDbValue::Null());
    FInsert.SetParam(QStringLiteral("WareType"), ARow.Ware ? TDbValue(ARow.Ware->Type) : TDbValue::Null());
    FInsert.SetParam(QStringLiteral("Campaign"), ABooking.Campaign);
    FInsert.SetParam(QStringLiteral("Project"), ABooking.Project);
    FInsert.SetParam(QStringLiteral("Day"), Day8(ARow.Day));
    FInsert.SetParam(QStringLiteral("Department"), orNull(ARow.Department));
    FInsert.SetParam(QStringLiteral("Guest"), ABooking.Guest);
    FInsert.SetParam(QStringLiteral("Hotel"), ABooking.Hotel);
    FInsert.SetParam(QStringLiteral("IsPackage"), ARow.IsPackage);
    FInsert.SetParam(QStringLiteral("Owner"), ARow.Owner);
    FInsert.SetParam(QStringLiteral("PointOfSale"), ABooking.PointOfSale);
    FInsert.SetParam(QStringLiteral("Product"), orNull(ABooking.Product));
    FInsert.SetParam(QStringLiteral("Link"), orNull(ARow.Link));
    FInsert.SetParam(QStringLiteral("Reference"), ABooking.Reference);
    FInsert.SetParam(QStringLiteral("Status"), ABooking.Status);
    FInsert.SetParam(QStringLiteral("RoomHallType"), ARow.ValueType == MisRooms ? 0 : 1);
    FInsert.SetParam(QStringLiteral("RoomType"), ARow.RoomType);
    FInsert.SetParam(QStringLiteral("Segment"), ABooking.Segment);
    FInsert.SetParam(QStringLiteral("Staff"), orNull(ABooking.Staff));
    FInsert.SetParam(QStringLiteral("ValueType"), ARow.ValueType);
    FInsert.Execute();
}

// The statuses of bookings that hold their rooms and halls, as an IN list.
QString HeldStatuses()
{
    QStringList held;
    for (const TReservationStatus s : {TReservationStatus::rsConfirmed, TReservationStatus::rsProvisional, TReservationStatus::rsGuaranteed,
                                       TReservationStatus::rsTentative, TReservationStatus::rsInhouse, TReservationStatus::rsOutOfHouse})
        held << QString::number(static_cast<int>(s));
    return held.join(QLatin1Char(','));
}

// The booking columns both reads select, after their own, from r (Reservations) and m
// (ReservationMain).
const QString BookingColumns = QStringLiteral(
    "r.ReferenceNumber, r.GuestNumber, r.Status, r.MARKETSEGMENT, r.POINTOFSALE, r.FK_CampaignCode, m.FkCustomerHotel, m.StaffID, "
    "m.FK_ProjectCode, m.ReservationType");

TBookingFacts BookingOf(const TDbResultSet& ARows, int ARow, int AFirstColumn)
{
    TBookingFacts b;
    b.Reference = IntegerOf(ARows.Value(ARow, AFirstColumn));
    b.Guest = IntegerOf(ARows.Value(ARow, AFirstColumn + 1));
    b.Status = IntegerOf(ARows.Value(ARow, AFirstColumn + 2));
    b.Segment = IntegerOf(ARows.Value(ARow, AFirstColumn + 3));
    b.PointOfSale = IntegerOf(ARows.Value(ARow, AFirstColumn + 4));
    b.Campaign = ARows.Value(ARow, AFirstColumn + 5);
    b.Hotel = IntegerOf(ARows.Value(ARow, AFirstColumn + 6));
    b.Staff = IntegerOf(ARows.Value(ARow, AFirstColumn + 7));
    b.Project = ARows.Value(ARow, AFirstColumn + 8);
    return b;
}

void TGenerator::Rooms()
{
    // Every guest row on a line, the named ones after the head row; the line counts on its
    // first named guest, else on the head row. A stay of the room's owner: the guest
    // address of that row is the owner customer of the allocated room.
    enum { cLine, cArrival, cDeparture, cRooms, cType, cAdults, cChildren1, cChildren2, cProduct, cPrice, cOverwritten, cOwner, cBooking };
    const TDbResultSet rows = FSession.Query(
        QStringLiteral(
            "SELECT l.LINENUMBER, l.ArrivalDate, l.DepartureDate, l.NumberOfRooms, l.BookedTypeNumber, l.Adults, l.Children1, "
            "l.Children2, l.ProductNumber, l.Price, l.PriceOverwritten, "
            "CASE WHEN EXISTS (SELECT 1 FROM Rooms ro INNER JOIN ReservationAddressXTab ax ON ax.REFERENCENUMBER = x.ReferenceNumber "
            "  AND ax.GUESTNUMBER = x.GuestNumber AND ax.AddressTypeNumber = %1 "
            "  INNER JOIN ReservationAddress a ON a.AddressNumber = ax.ADDRESSNUMBER AND a.LINK = ro.CustomerNumber "
            "  WHERE ro.RoomNumber = l.RoomNumber AND ro.CustomerNumber > 0 AND ISNULL(ro.OwnerSettlementType, 0) > 0) THEN 1 ELSE 0 END, "
            "%2 "
            "FROM ReservationRoomline l "
            "INNER JOIN ReservationRoomLineXTab x ON x.LINENUMBER = l.LINENUMBER AND x.ReferenceNumber > 0 "
            "INNER JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
            "INNER JOIN ReservationMain m ON m.REFERENCENUMBER = x.ReferenceNumber "
            "WHERE l.ArrivalDate <= :Last AND l.DepartureDate >= :First "
            "ORDER BY l.LINENUMBER, x.GuestNumber")
            .arg(GuestAddress)
            .arg(BookingColumns),
        {{QStringLiteral("First"), Day8(FFirst)}, {QStringLiteral("Last"), Day8(FLast)}});
    const QStringList held = HeldStatuses().split(QLatin1Char(','));
    for (int r = 0; r < rows.RowCount();) {
        // The rows of one line: take the first named guest's, else the head row's.
        const int line = IntegerOf(rows.Value(r, cLine));
        int chosen = r;
        int next = r;
        for (; next < rows.RowCount() && IntegerOf(rows.Value(next, cLine)) == line; ++next)
            if (IntegerOf(rows.Value(chosen, cBooking + 1)) == 0 && IntegerOf(rows.Value(next, cBooking + 1)) > 0)
                chosen = next;
        const int row = chosen;
        r = next;
        TBookingFacts booking = BookingOf(rows, row, cBooking);
        if (!held.contains(QString::number(booking.Status)))
            continue;
        const std::optional<QDate> arrival = DayOf(rows.Value(row, cArrival)), departure = DayOf(rows.Value(row, cDeparture));
        if (!arrival || !departure || *departure < *arrival)
            continue;
        booking.Product = IntegerOf(rows.Value(row, cProduct));
        const TProductWares& wares = WaresOf(booking.Product);
        const int rooms = std::max(1, IntegerOf(rows.Value(row, cRooms)));
        const int adults = IntegerOf(rows.Value(row, cAdults)), children1 = IntegerOf(rows.Value(row, cChildren1)),
                  children2 = IntegerOf(rows.Value(row, cChildren2));
        const int type = IntegerOf(rows.Value(row, cType));
        const Currency linePrice = MoneyOf(rows.Value(row, cPrice));
        const bool overwritten = !rows.Value(row, cOverwritten).IsNull() && rows.Value(row, cOverwritten).AsBoolean();
        const bool owner = IntegerOf(rows.Value(row, cOwner)) != 0;
        // A day room holds its day; a stay its nights.
        const bool dayRoom = *arrival == *departure;
        const QDate end = dayRoom ? arrival->addDays(1) : *departure;
        const auto perRoom = [rooms](int APersons) { return (APersons + rooms - 1) / rooms; };
        for (QDate day = std::max(*arrival, FFirst); day < end && day <= FLast; day = day.addDays(1)) {
            Currency total = linePrice;
            if (!overwritten && !dayRoom)
                if (const std::optional<Currency> night =
                        NightPrice(booking.Product, type, day, perRoom(adults), perRoom(children1), perRoom(children2)))
                    total = *night * rooms;
            TRow room;
            room.Day = day;
            room.RoomType = type;
            room.Rooms = rooms;
            room.Adults = adults;
            room.Children1 = children1;
            room.Children2 = children2;
            room.Wares = rooms;
            room.Owner = owner;
            room.Ware = wares.Room ? &*wares.Room : nullptr;
            // The package: each package ware per adult, as long as the night's amount covers it.
            std::vector<TRow> package;
            if (!dayRoom && adults > 0)
                for (const TWare& ware : wares.Package) {
                    const Currency amount = ware.Price * adults;
                    if (amount <= Currency(0) || room.Package + amount > total)
                        continue;
                    TRow meal;
                    meal.Day = day;
                    meal.ValueType = MisRestaurant;
                    meal.RoomType = type;
                    meal.Adults = adults;
                    meal.Wares = adults;
                    meal.Package = amount;
                    meal.PackageVat = VatOf(amount, ware.VatPercent);
                    meal.IsPackage = true;
                    meal.Owner = owner;
                    meal.Ware = &ware;
                    room.Package += meal.Package;
                    room.PackageVat += meal.PackageVat;
                    package.push_back(meal);
                }
            room.Price = total - room.Package;
            room.PriceVat = VatOf(room.Price, room.Ware ? room.Ware->VatPercent : Currency(0));
            if (!package.empty())
                room.Link = ++FLink;
            Put(booking, room);
            for (TRow& meal : package) {
                meal.Link = room.Link;
                Put(booking, meal);
            }
        }
    }
}

void TGenerator::Halls()
{
    enum { cArrival, cDeparture, cHalls, cType, cAdults, cChildren1, cChildren2, cProduct, cPrice, cDepartment, cBooking };
    const TDbResultSet rows = FSession.Query(
        QStringLiteral("SELECT c.ArrivalDate, c.DepartureDate, c.NumberOfRooms, c.BookedConferenceRoomTypeNumber, c.Adults, c.Children1, "
                       "c.Children2, c.ProductNumber, c.Price, c.FK_ChargeDepartment, %1 "
                       "FROM ReservationConferenceLine c "
                       "INNER JOIN Reservations r ON r.ReferenceNumber = c.ReferenceNumber AND r.GuestNumber = ISNULL(c.GuestNo, 0) "
                       "INNER JOIN ReservationMain m ON m.REFERENCENUMBER = c.ReferenceNumber "
                       "WHERE c.ReferenceNumber > 0 AND ISNULL(c.TableBooking, 0) = 0 AND r.Status IN (%2) "
                       "AND c.ArrivalDate <= :Last AND c.DepartureDate >= :First "
                       "ORDER BY c.ReservationConfLineNumber")
            .arg(BookingColumns, HeldStatuses()),
        {{QStringLiteral("First"), Day8(FFirst)}, {QStringLiteral("Last"), Day8(FLast)}});
    for (int r = 0; r < rows.RowCount(); ++r) {
        const std::optional<QDate> arrival = DayOf(rows.Value(r, cArrival)), departure = DayOf(rows.Value(r, cDeparture));
        if (!arrival || !departure || *departure < *arrival)
            continue;
        TBookingFacts booking = BookingOf(rows, r, cBooking);
        booking.Product = IntegerOf(rows.Value(r, cProduct));
        const TProductWares& wares = WaresOf(booking.Product);
        const int kind = IntegerOf(rows.Value(r, cBooking + 9)) == Meeting ? MisDaymeetings : MisHalls;
        // A hall line holds every day from its first to its last.
        for (QDate day = std::max(*arrival, FFirst); day <= *departure && day <= FLast; day = day.addDays(1)) {
            TRow hall;
            hall.Day = day;
            hall.ValueType = kind;
            hall.RoomType = IntegerOf(rows.Value(r, cType));
            hall.Department = IntegerOf(rows.Value(r, cDepartment));
            hall.Rooms = std::max(1, IntegerOf(rows.Value(r, cHalls)));
            hall.Adults = IntegerOf(rows.Value(r, cAdults));
            hall.Children1 = IntegerOf(rows.Value(r, cChildren1));
            hall.Children2 = IntegerOf(rows.Value(r, cChildren2));
            hall.Wares = hall.Rooms;
            hall.Ware = wares.Hall ? &*wares.Hall : nullptr;
            hall.Price = MoneyOf(rows.Value(r, cPrice));
            hall.PriceVat = VatOf(hall.Price, hall.Ware ? hall.Ware->VatPercent : Currency(0));
            Put(booking, hall);
        }
    }
}

QDate SystemDay(TDbSession& ASession)
{
    const TDbResultSet rows = ASession.Query(QStringLiteral("SELECT TOP 1 SystemDate FROM System"));
    const std::optional<QDate> day = rows.RowCount() > 0 ? DayOf(rows.Value(0, 0)) : std::nullopt;
    if (!day)
        throw EDatabaseError(dbeGeneral, QStringLiteral("GenerateTurnoverMIS: the system date is not set"));
    return *day;
}

// The last day a booking holds: a room line's last night or day, a hall line's last day.
QDate LastBookedDay(TDbSession& ASession, const QDate& AFrom)
{
    QDate last = AFrom;
    for (const char* sql : {"SELECT MAX(DepartureDate) FROM ReservationRoomline", "SELECT MAX(DepartureDate) FROM ReservationConferenceLine"})
        if (const std::optional<QDate> day = DayOf(ASession.Query(QString::fromLatin1(sql)).Value(0, 0)); day && *day > last)
            last = *day;
    return last;
}

void GenerateTurnoverMIS(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const QDate systemDay = SystemDay(session);
    QDate first = DayParamOr(ACall, QStringLiteral("CalcMISFromDate"), systemDay);
    QDate last = ACall.Param(QStringLiteral("CalcMISToDate")).IsNull() ? LastBookedDay(session, first)
                                                                        : DayParamOr(ACall, QStringLiteral("CalcMISToDate"), first);
    if (Flag(ACall, QStringLiteral("CalcSystemDateOnly")))
        first = last = systemDay;
    if (last < first)
        return;
    // Replace, not add: the rows of the period that the bookings determine go first.
    session.Execute(QStringLiteral("DELETE FROM MISTable WHERE DateStamp BETWEEN :First AND :Last AND ReferenceNumber > 0 "
                                   "AND (ValueType IN (%1, %2, %3) OR IsPackage = 1) "
                                   "AND ISNULL(CorrectionDeleted, 0) = 0 AND ISNULL(CorrectionMoved, 0) = 0 "
                                   "AND ISNULL(WareType, 0) NOT IN %4")
                        .arg(MisRooms)
                        .arg(MisHalls)
                        .arg(MisDaymeetings)
                        .arg(ProvisionWareTypes),
                    {{QStringLiteral("First"), Day8(first)}, {QStringLiteral("Last"), Day8(last)}});
    TGenerator generator(session, systemDay, first, last);
    generator.Rooms();
    generator.Halls();
}

}   // namespace

namespace TurnoverMISRoutines {

void TUnitController::Initialization()
{
    using StatisticsRoutineParts::FlagIn;
    DbRegisterProcedure({QStringLiteral("GenerateTurnoverMIS"),
                         {FlagIn("DayProduct"), FlagIn("SameVAT"), DbIn(QStringLiteral("GetVATFrom"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("CalcMISFromDate"), TDbDataType::dtString, TDbValue::Null()), FlagIn("CalcSystemDateOnly"),
                          FlagIn("CalcOnlyChangedReservations"),
                          DbIn(QStringLiteral("CalcMISToDate"), TDbDataType::dtString, TDbValue::Null())},
                         &GenerateTurnoverMIS});
}

}   // namespace TurnoverMISRoutines
