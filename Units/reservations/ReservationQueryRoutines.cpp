#include "Units/reservations/ReservationQueryRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/StringCL.h"
#include "Units/reservations/ReservationRoutines.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupRoutines.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <map>

namespace {

// ErrorLevel of DeallocateReservation.
constexpr int DeallocateNoRoom = -1;
constexpr int DeallocateDone = 0;
constexpr int DeallocateInHouse = 1;
constexpr int DeallocateLocked = 2;

// Statuses of the guest rows a stay spans, and of those a purge may delete.
const QString SpanningStatuses = QStringLiteral("(7, 8)");
constexpr int FirstEndedStatus = static_cast<int>(TReservationStatus::rsOutOfHouse);

// Numbers per statement when deleting.
constexpr int DeleteChunk = 500;

// The entry of a hotel list that stands for every hotel.
constexpr int64_t AllHotelsInList = -4;

// TheProductNumber of RecalculateResPrices that reprices the rows of every product.
constexpr int AllProductsToReprice = -1;

int IntegerOf(const TDbValue& AValue, int ADefault = 0)
{
    return AValue.IsNull() ? ADefault : AValue.AsInteger();
}

QString TextOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? QString() : AValue.AsString().trimmed();
}

// --- stays

// The span of several stays: the earliest arrival and the latest departure, date and time
// compared as the texts "yyyymmdd" and "hh:nn" sort.
struct TSpan {
    QString ArrivalDate, ArrivalTime, DepartureDate, DepartureTime;
    bool Valid = false;

    void Add(const QString& AArrivalDate, const QString& AArrivalTime, const QString& ADepartureDate,
             const QString& ADepartureTime)
    {
        if (AArrivalDate.isEmpty() || ADepartureDate.isEmpty())
            return;
        if (!Valid || AArrivalDate + AArrivalTime < ArrivalDate + ArrivalTime) {
            ArrivalDate = AArrivalDate;
            ArrivalTime = AArrivalTime;
        }
        if (!Valid || ADepartureDate + ADepartureTime > DepartureDate + DepartureTime) {
            DepartureDate = ADepartureDate;
            DepartureTime = ADepartureTime;
        }
        Valid = true;
    }
    // The four stay columns of a result row from AColumn on.
    void Add(const QList<TDbValue>& ARow, int AColumn)
    {
        Add(TextOf(ARow.at(AColumn)), TextOf(ARow.at(AColumn + 1)), TextOf(ARow.at(AColumn + 2)), TextOf(ARow.at(AColumn + 3)));
    }
};

void WriteStay(TDbSession& ASession, int AReference, int AGuest, const TSpan& ASpan)
{
    ASession.Execute(QStringLiteral("UPDATE Reservations SET ArrivalDate = :AD, ArrivalTime = :AT, DepartureDate = :DD, DepartureTime = :DT "
                                    "WHERE ReferenceNumber = :Ref AND GuestNumber = :Guest"),
                     {{QStringLiteral("AD"), ASpan.ArrivalDate},
                      {QStringLiteral("AT"), ASpan.ArrivalTime},
                      {QStringLiteral("DD"), ASpan.DepartureDate},
                      {QStringLiteral("DT"), ASpan.DepartureTime},
                      {QStringLiteral("Ref"), AReference},
                      {QStringLiteral("Guest"), AGuest}});
}

const QString LineStays = QStringLiteral(
    "SELECT x.GuestNumber, rl.ArrivalDate, rl.ArrivalTime, rl.DepartureDate, rl.DepartureTime FROM ReservationRoomLineXTab x "
    "INNER JOIN ReservationRoomLine rl ON rl.LINENUMBER = x.LINENUMBER WHERE x.ReferenceNumber = :Ref");

void SpanMainRow(TDbSession& ASession, int AReference)
{
    const TDbParams reference{{QStringLiteral("Ref"), AReference}};
    TSpan span;
    for (const auto& row : ASession.Query(LineStays + QStringLiteral(" AND x.GuestNumber = 0"), reference).Rows)
        span.Add(row, 1);
    for (const auto& row : ASession.Query(QStringLiteral("SELECT ArrivalDate, ArrivalTime, DepartureDate, DepartureTime FROM Reservations "
                                                         "WHERE ReferenceNumber = :Ref AND GuestNumber > 0 AND Status NOT IN ") +
                                              SpanningStatuses,
                                          reference)
                               .Rows)
        span.Add(row, 0);
    if (span.Valid)
        WriteStay(ASession, AReference, 0, span);
}

void UpdateArrivalAndDepartureGroup(TDbCallContext& ACall)
{
    SpanMainRow(ACall.Session(), IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber"))));
}

void UpdateArrivalAndDeparture2(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int reference = IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber")));
    const int guest = IntegerOf(ACall.Param(QStringLiteral("GuestNumber")), -1);
    TDbParams params{{QStringLiteral("Ref"), reference}};
    QString sql = LineStays;
    if (guest >= 0) {
        sql += QStringLiteral(" AND x.GuestNumber = :Guest");
        params.Set(QStringLiteral("Guest"), guest);
    }
    std::map<int, TSpan> spans;
    for (const auto& row : session.Query(sql, params).Rows)
        spans[row.at(0).AsInteger()].Add(row, 1);
    for (const auto& [rowGuest, span] : spans)
        if (span.Valid)
            WriteStay(session, reference, rowGuest, span);
    if (IntegerOf(ACall.Param(QStringLiteral("UpdateMainRes"))) != 0)
        SpanMainRow(session, reference);
}

// --- deallocation

void DeallocateReservation(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDbParams line{{QStringLiteral("Ref"), IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber")))},
                         {QStringLiteral("Line"), IntegerOf(ACall.Param(QStringLiteral("LineNumber")))},
                         {QStringLiteral("User"), IntegerOf(ACall.Param(QStringLiteral("UserIDNumber")))}};
    const auto errorLevel = [&ACall](int ALevel) { ACall.SetOutput(QStringLiteral("ErrorLevel"), ALevel); };
    const TDbResultSet room = session.Query(
        QStringLiteral("SELECT rl.RoomNumber FROM ReservationRoomLine rl WITH (UPDLOCK) WHERE rl.LINENUMBER = :Line AND EXISTS "
                       "(SELECT 1 FROM ReservationRoomLineXTab x WHERE x.LINENUMBER = rl.LINENUMBER AND x.ReferenceNumber = :Ref)"),
        line);
    if (room.RowCount() == 0 || IntegerOf(room.Value(0, 0)) <= 0)
        return errorLevel(DeallocateNoRoom);
    const auto count = [&session, &line](const QString& ASQL) { return session.Query(ASQL, line).Value(0, 0).AsInteger(); };
    if (count(QStringLiteral("SELECT COUNT(*) FROM LockedReservations l INNER JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = "
                             "l.ReferenceNumber AND x.GuestNumber = l.GuestNumber WHERE x.LINENUMBER = :Line AND l.UserIDNumber <> :User")) >
        0)
        return errorLevel(DeallocateLocked);
    if (count(QStringLiteral("SELECT COUNT(*) FROM Reservations r INNER JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = "
                             "r.ReferenceNumber AND x.GuestNumber = r.GuestNumber WHERE x.LINENUMBER = :Line AND r.Status IN (%1, %2)")
                  .arg(static_cast<int>(TReservationStatus::rsInhouse))
                  .arg(static_cast<int>(TReservationStatus::rsOutOfHouse))) > 0)
        return errorLevel(DeallocateInHouse);
    ACall.SetRowsAffected(session.Execute(QStringLiteral("UPDATE ReservationRoomLine SET RoomNumber = NULL WHERE LINENUMBER = :Line"), line));
    errorLevel(DeallocateDone);
}

// --- price recalculation

// What one period of a row is priced with.
struct TPeriod {
    int Product = 0;
    TDateTime From, To;
    bool Overwritten = false;
    Currency Price;   // the hand-set first-day price
};

struct TPricing {
    int RoomType = 0;
    int Rooms = 1;
    std::array<int, 3> Persons{};
    TDateTime StayArrival, StayDeparture;
    bool OnePersonPaysForAll = false;
    bool NameListPerPerson = false;
};

// Whether a hand-set price counts per person for the product.
bool PricedPerPerson(TDbSession& ASession, const TPricing& APricing, int AProduct)
{
    if (APricing.OnePersonPaysForAll)
        return false;
    if (AProduct <= 0)
        return APricing.NameListPerPerson;
    const TDbResultSet product = ASession.Query(QStringLiteral("SELECT NameListSetting FROM Products WHERE ProductNumber = :P"),
                                                {{QStringLiteral("P"), AProduct}});
    const int setting = product.RowCount() > 0 ? IntegerOf(product.Value(0, 0)) : 0;
    if (setting == static_cast<int>(TNameListSetting::nlsNameListPerPerson))
        return true;
    return setting == static_cast<int>(TNameListSetting::nlsFollowHotelSetup) && APricing.NameListPerPerson;
}

// The first-day price and the total of one period; a stay ending on its arrival day is one
// day.
std::pair<Currency, Currency> PricePeriod(TDbSession& ASession, const TPricing& APricing, const TPeriod& APeriod)
{
    const int days = std::max(1, int(double(DateOf(APeriod.To)) - double(DateOf(APeriod.From))));
    if (APeriod.Overwritten) {
        Currency total = APeriod.Price * days * APricing.Rooms;
        if (PricedPerPerson(ASession, APricing, APeriod.Product))
            total = total * (APricing.Persons[0] + APricing.Persons[1] + APricing.Persons[2]);
        return {APeriod.Price, total};
    }
    const ReservationRoutines::TStayPrice stay =
        ReservationRoutines::StayPrice(ASession, APeriod.Product, APricing.RoomType, APricing.StayArrival,
                                       APricing.StayDeparture, APeriod.From, days, APricing.Rooms, APricing.Persons);
    return {stay.First, stay.Total};
}

// Prices one reservation row again; the rows written (0 when nothing applies).
int RepriceRow(TDbSession& session, int reference, int guest)
{
    const TDbParams key{{QStringLiteral("Ref"), reference}, {QStringLiteral("Guest"), guest}};
    const TDbResultSet row = session.Query(
        QStringLiteral("SELECT r.*, m.FkCustomerHotel, "
                       "(SELECT COUNT(*) FROM ReservationRoomLineXTab x2 WHERE x2.LINENUMBER IN (SELECT x1.LINENUMBER FROM "
                       "ReservationRoomLineXTab x1 WHERE x1.ReferenceNumber = r.ReferenceNumber AND x1.GuestNumber = r.GuestNumber)) "
                       "AS LinkedCount "
                       "FROM Reservations r LEFT OUTER JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
                       "WHERE r.ReferenceNumber = :Ref AND r.GuestNumber = :Guest"),
        key);
    const TDbResultSet line = session.Query(QStringLiteral("SELECT TOP 1 rl.BookedTypeNumber, rl.NumberOfRooms FROM ReservationRoomLineXTab x "
                                                           "INNER JOIN ReservationRoomLine rl ON rl.LINENUMBER = x.LINENUMBER "
                                                           "WHERE x.ReferenceNumber = :Ref AND x.GuestNumber = :Guest ORDER BY rl.LINENUMBER"),
                                            key);
    if (row.RowCount() == 0 || line.RowCount() == 0 || IntegerOf(line.Value(0, 0)) <= 0)
        return 0;
    const auto value = [&row](const QString& AColumn) { return row.Value(0, AColumn); };
    const auto text = [&value](const QString& AColumn) { return TextOf(value(AColumn)); };
    const int hotel = IntegerOf(value(QStringLiteral("FkCustomerHotel")));
    TPricing pricing;
    pricing.RoomType = IntegerOf(line.Value(0, 0));
    pricing.Rooms = guest == 0 ? std::max(1, IntegerOf(line.Value(0, 1))) : 1;
    pricing.OnePersonPaysForAll = HotelSetupRoutines::SettingValue(session, TSetting::hsOnePersonPaysForAll, hotel) != QLatin1String("0");
    pricing.NameListPerPerson =
        HotelSetupRoutines::SettingValue(session, TSetting::hsNameListReservationPerPerson, hotel) != QLatin1String("0");
    const TDateTime arrival = ReservationSQL::DateAndTime(text(QStringLiteral("ArrivalDate")), text(QStringLiteral("ArrivalTime")));
    const TDateTime departure = ReservationSQL::DateAndTime(text(QStringLiteral("DepartureDate")), text(QStringLiteral("DepartureTime")));
    pricing.StayArrival = arrival;
    pricing.StayDeparture = departure;
    pricing.Persons = {IntegerOf(value(QStringLiteral("Adults"))), IntegerOf(value(QStringLiteral("Children1"))),
                       IntegerOf(value(QStringLiteral("Children2")))};
    TDateTime from = arrival, to = departure;
    // A guest row sharing its line pays for its paying persons over the shared stay.
    if (guest > 0 && IntegerOf(value(QStringLiteral("LinkedCount"))) > 1) {
        pricing.Persons = {IntegerOf(value(QStringLiteral("PaysAdults"))), IntegerOf(value(QStringLiteral("PaysChildren1"))),
                           IntegerOf(value(QStringLiteral("PaysChildren2")))};
        const TDbResultSet shared = session.Query(
            QStringLiteral("SELECT MIN(r2.ArrivalDate + ISNULL(r2.ArrivalTime, '')), MAX(r2.DepartureDate + ISNULL(r2.DepartureTime, '')) "
                           "FROM Reservations r2 WHERE r2.ReferenceNumber = :Ref AND r2.GuestNumber > 0 AND r2.Status <= 6 AND EXISTS "
                           "(SELECT 1 FROM ReservationRoomLineXTab x3 INNER JOIN ReservationRoomLineXTab x4 ON x4.LINENUMBER = "
                           "x3.LINENUMBER WHERE x3.ReferenceNumber = r2.ReferenceNumber AND x3.GuestNumber = r2.GuestNumber AND "
                           "x4.ReferenceNumber = :Ref AND x4.GuestNumber = :Guest)"),
            key);
        const QString first = TextOf(shared.Value(0, 0)), last = TextOf(shared.Value(0, 1));
        if (!first.isEmpty() && !last.isEmpty()) {
            from = ReservationSQL::DateAndTime(first.left(8), first.mid(8));
            to = ReservationSQL::DateAndTime(last.left(8), last.mid(8));
        }
        if (pricing.Persons[0] + pricing.Persons[1] + pricing.Persons[2] < 1) {
            return session.Execute(
                QStringLiteral("UPDATE Reservations SET Price = 0, TotalPrice = 0 WHERE ReferenceNumber = :Ref AND GuestNumber = :Guest"), key);
        }
    }
    const QString suffix[] = {QString(), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    const auto period = [&](int AIndex, TDateTime AFrom, TDateTime ATo, const QString& APriceColumn) {
        const TDbValue price = value(APriceColumn);
        return TPeriod{IntegerOf(value(QStringLiteral("ProductNumber") + suffix[AIndex])), AFrom, ATo,
                       IntegerOf(value(QStringLiteral("PriceOverwritten") + suffix[AIndex])) != 0,
                       price.IsNull() ? Currency() : price.AsCurrency()};
    };
    TDbParams prices = key;
    QStringList assignments{QStringLiteral("Price = :Price"), QStringLiteral("TotalPrice = :TotalPrice")};
    const int day2 = IntegerOf(value(QStringLiteral("Day2")));
    if (day2 == 0) {
        const auto [first, total] = PricePeriod(session, pricing, period(0, from, to, QStringLiteral("Price")));
        prices.Set(QStringLiteral("Price"), first);
        prices.Set(QStringLiteral("TotalPrice"), total);
    } else {
        // The periods follow the row's own stay, also for a row sharing its line.
        const std::array<int, 4> startDays{1, day2, IntegerOf(value(QStringLiteral("Day3"))), IntegerOf(value(QStringLiteral("Day4")))};
        const auto start = [&arrival](int ADay) { return TDateTime(double(DateOf(arrival)) + ADay - 1); };
        Currency sum, firstDay;
        for (int k = 0; k < 4; ++k) {
            Currency first, total;
            if (startDays[k] >= 1) {
                const TDateTime periodTo = k < 3 && startDays[k + 1] >= 1 ? start(startDays[k + 1]) : departure;
                std::tie(first, total) = PricePeriod(session, pricing,
                                                     period(k, start(startDays[k]), periodTo, QStringLiteral("FirstPrice%1").arg(k + 1)));
            }
            prices.Set(QStringLiteral("First%1").arg(k + 1), first);
            prices.Set(QStringLiteral("Total%1").arg(k + 1), total);
            assignments << QStringLiteral("FirstPrice%1 = :First%1, TotalPrice%1 = :Total%1").arg(k + 1);
            if (k == 0)
                firstDay = first;
            sum += total;
        }
        prices.Set(QStringLiteral("Price"), firstDay);
        prices.Set(QStringLiteral("TotalPrice"), sum);
    }
    return session.Execute(QStringLiteral("UPDATE Reservations SET ") + assignments.join(QStringLiteral(", ")) +
                               QStringLiteral(" WHERE ReferenceNumber = :Ref AND GuestNumber = :Guest"),
                           prices);
}

void RecalculatePriceForReservation(TDbCallContext& ACall)
{
    ACall.SetRowsAffected(RepriceRow(ACall.Session(), IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber"))),
                                     IntegerOf(ACall.Param(QStringLiteral("GuestNumber")))));
}

// Every reservation row that arrives from the system date on and has not departed, been
// cancelled or not shown (status below rsOutOfHouse), priced again by RepriceRow; hand-set prices stay. One row per
// changed reservation row, with its first room line.
void RecalculateResPrices(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int product = IntegerOf(ACall.Param(QStringLiteral("TheProductNumber")), AllProductsToReprice);
    TDbParams params;
    QString productFilter;
    if (product != AllProductsToReprice) {
        productFilter = QStringLiteral(" AND :Product IN (ISNULL(r.ProductNumber, 0), ISNULL(r.ProductNumber2, 0), "
                                       "ISNULL(r.ProductNumber3, 0), ISNULL(r.ProductNumber4, 0))");
        params.Set(QStringLiteral("Product"), product);
    }
    const TDbResultSet rows = session.Query(
        QStringLiteral("SELECT r.ReferenceNumber, r.GuestNumber, r.Price, r.TotalPrice, "
                       "(SELECT MIN(x.LINENUMBER) FROM ReservationRoomLineXTab x WHERE x.ReferenceNumber = r.ReferenceNumber "
                       "AND x.GuestNumber = r.GuestNumber), p.ProductName "
                       "FROM Reservations r LEFT OUTER JOIN Products p ON p.ProductNumber = r.ProductNumber "
                       "WHERE r.ArrivalDate >= (SELECT TOP 1 SystemDate FROM System) AND ISNULL(r.Status, 0) < %1%2 "
                       "ORDER BY r.ReferenceNumber, r.GuestNumber")
            .arg(static_cast<int>(TReservationStatus::rsOutOfHouse))
            .arg(productFilter),
        params);
    const auto money = [](const TDbValue& AValue) { return AValue.IsNull() ? Currency() : AValue.AsCurrency(); };
    TDbResultSet result;
    const auto integer = TDbDataType::dtInteger, amount = TDbDataType::dtCurrency;
    for (const auto& [name, type] : {std::pair{"ReferenceNumber", integer}, {"GuestNumber", integer}, {"LineNumber", integer},
                                     {"OldArrivalPrice", amount}, {"OldTotalPrice", amount}, {"NewArrivalPrice", amount},
                                     {"NewTotalPrice", amount}, {"Descrip", TDbDataType::dtString}})
        result.Columns.append({QString::fromLatin1(name), QString(), type});
    int written = 0;
    for (const auto& row : rows.Rows) {
        const int reference = IntegerOf(row.at(0)), guest = IntegerOf(row.at(1));
        const Currency oldFirst = money(row.at(2)), oldTotal = money(row.at(3));
        written += RepriceRow(session, reference, guest);
        const TDbResultSet now = session.Query(
            QStringLiteral("SELECT Price, TotalPrice FROM Reservations WHERE ReferenceNumber = :Ref AND GuestNumber = :Guest"),
            {{QStringLiteral("Ref"), reference}, {QStringLiteral("Guest"), guest}});
        const Currency newFirst = money(now.Value(0, 0)), newTotal = money(now.Value(0, 1));
        if (newFirst == oldFirst && newTotal == oldTotal)
            continue;
        result.Rows.append({TDbValue(reference), TDbValue(guest), TDbValue(IntegerOf(row.at(4))), TDbValue(oldFirst),
                            TDbValue(oldTotal), TDbValue(newFirst), TDbValue(newTotal), TDbValue(TextOf(row.at(5)))});
    }
    ACall.SetRowsAffected(written);
    ACall.SetResult(std::move(result));
}

// --- the purge

// The tables whose rows name a reservation, with the column, deleted before its rows.
const struct {
    const char* Table;
    const char* Column;
} ReservationReferences[] = {
    {"ReservationNotes", "ReferenceNumber"},           {"ReservationMeetingXTab", "ReferenceNumber"},
    {"ReservationConferenceLine", "ReferenceNumber"},  {"ReservationReservationXtab", "FK_ReferenceNumber"},
    {"ReservationReservationXtab", "FK_ReferenceNumberSub"}, {"ReservationExternalRefXtab", "FK_ReferenceNumber"},
    {"GDPRMail", "ReferenceNumber"},                   {"LockedReservations", "ReferenceNumber"},
    {"ReservationTablet", "ReferenceNumber"},          {"ReservationAttachmentXTab", "ReferenceNumber"},
    {"ReservationCardXTab", "ReferenceNumber"},        {"ReservationOnlinePaymentXtab", "FK_ReferenceNumber"},
    {"ReservationSendLetter", "FK_ReferenceNumber"},   {"ReservationSendLog", "FK_ReferenceNumber"},
    {"ReservationsExt", "FK_ReferenceNumber"},         {"ArrangementReservationsXtab", "ReferenceNumber"},
    {"ReservationFollowUpXTab", "ReferenceNumber"},
};

// The rows a link table names that no other link names once the reservation's links are
// gone: addresses and room lines. Follow-ups stay for their own clean-up, which knows their
// other links.
const struct {
    const char* LinkTable;
    const char* LinkColumn;
    const char* Table;
    const char* Column;
} OwnedRows[] = {
    {"ReservationAddressXTab", "ADDRESSNUMBER", "ReservationAddress", "AddressNumber"},
    {"ReservationRoomLineXTab", "LINENUMBER", "ReservationRoomLine", "LINENUMBER"},
};

int DeleteReservations(TDbSession& ASession, const QStringList& AReferences)
{
    const QString list = AReferences.join(QLatin1Char(','));
    int rows = 0;
    for (const auto& owned : OwnedRows) {
        const QString link = QString::fromLatin1(owned.LinkTable), linkColumn = QString::fromLatin1(owned.LinkColumn);
        QStringList numbers;
        for (const auto& row : ASession.Query(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE ReferenceNumber IN (%3)")
                                                  .arg(linkColumn, link, list))
                                   .Rows)
            numbers << QString::number(row.at(0).AsInt64());
        rows += ASession.Execute(QStringLiteral("DELETE FROM %1 WHERE ReferenceNumber IN (%2)").arg(link, list));
        if (!numbers.isEmpty())
            rows += ASession.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3) AND NOT EXISTS (SELECT 1 FROM %4 L WHERE L.%5 = %1.%2)")
                                         .arg(QString::fromLatin1(owned.Table), QString::fromLatin1(owned.Column),
                                              numbers.join(QLatin1Char(',')), link, linkColumn));
    }
    for (const auto& reference : ReservationReferences)
        rows += ASession.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)")
                                     .arg(QString::fromLatin1(reference.Table), QString::fromLatin1(reference.Column), list));
    rows += ASession.Execute(QStringLiteral("DELETE FROM Reservations WHERE ReferenceNumber IN (%1)").arg(list));
    rows += ASession.Execute(QStringLiteral("DELETE FROM ReservationMain WHERE REFERENCENUMBER IN (%1)").arg(list));
    return rows;
}

void DeleteOldReservations(TDbCallContext& ACall)
{
    QElapsedTimer timer;
    timer.start();
    TDbSession& session = ACall.Session();
    const TDateTime before = TString::ToDateTime(HotelSetupRoutines::SettingValue(session, TSetting::hsReservationsDeletedBefore));
    const int maximum = std::max(0, StrToIntDef(HotelSetupRoutines::SettingValue(session, TSetting::hsMaximumDeletesReservations), 0));
    QStringList references;
    // Without a date nothing is old enough.
    if (double(before) > 0 && maximum > 0)
        for (const auto& row : session.Query(QStringLiteral("SELECT TOP %1 ReferenceNumber FROM Reservations WHERE ReferenceNumber > 0 "
                                                            "GROUP BY ReferenceNumber HAVING MAX(DepartureDate) < :Before AND "
                                                            "MIN(ISNULL(Status, 0)) >= %2 ORDER BY MAX(DepartureDate), ReferenceNumber")
                                                 .arg(maximum)
                                                 .arg(FirstEndedStatus),
                                             {{QStringLiteral("Before"), ReservationSQL::Date8(before)}})
                                   .Rows)
            references << QString::number(row.at(0).AsInteger());
    int rows = 0;
    for (qsizetype at = 0; at < references.size(); at += DeleteChunk)
        rows += DeleteReservations(session, references.mid(at, DeleteChunk));
    TDbResultSet result;
    result.Columns = {{QStringLiteral("Deleted"), {}, TDbDataType::dtInteger},
                      {QStringLiteral("TotalRowsAffected"), {}, TDbDataType::dtInteger},
                      {QStringLiteral("TimeSpent"), {}, TDbDataType::dtDateTime}};
    result.Rows = {{TDbValue(int(references.size())), TDbValue(rows), TDbValue(TDateTime(double(timer.elapsed()) / MSecsPerDay))}};
    ACall.SetRowsAffected(rows);
    ACall.SetResult(std::move(result));
}

// --- functions

TDbValue GetReservationExternalReference(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull() || AArgs.at(1).IsNull() || AArgs.at(2).IsNull())
        return TDbValue(QString());
    const TDbResultSet root = ASession.Query(
        QStringLiteral("SELECT MIN(FK_ExternalRefID) FROM ReservationExternalRefXtab WHERE FK_ReferenceNumber = :Ref AND FK_GuestNumber = :Guest"),
        {{QStringLiteral("Ref"), AArgs.at(0)}, {QStringLiteral("Guest"), AArgs.at(1)}});
    if (root.Value(0, 0).IsNull())
        return TDbValue(QString());
    // The tree below the root, level by level; a node is visited once.
    QSet<int64_t> tree{root.Value(0, 0).AsInt64()};
    QStringList level{QString::number(root.Value(0, 0).AsInt64())};
    while (!level.isEmpty()) {
        QStringList next;
        for (const auto& row :
             ASession.Query(QStringLiteral("SELECT ID FROM ExternalReference WHERE ParentID IN (%1)").arg(level.join(QLatin1Char(',')))).Rows) {
            const int64_t id = row.at(0).AsInt64();
            if (!tree.contains(id)) {
                tree.insert(id);
                next << QString::number(id);
            }
        }
        level = next;
    }
    QStringList ids;
    for (const int64_t id : tree)
        ids << QString::number(id);
    const TDbResultSet found = ASession.Query(
        QStringLiteral("SELECT TOP 1 Value FROM ExternalReference WHERE ID IN (%1) AND Qualifier = :Q ORDER BY ID").arg(ids.join(QLatin1Char(','))),
        {{QStringLiteral("Q"), AArgs.at(2)}});
    return TDbValue(found.RowCount() > 0 && !found.Value(0, 0).IsNull() ? found.Value(0, 0).AsString() : QString());
}

TDbValue IsNamelistNeeded(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    const TDbParams reference{{QStringLiteral("Ref"), AArgs.at(0)}};
    const TDbResultSet links = ASession.Query(
        QStringLiteral("SELECT LINENUMBER FROM ReservationRoomLineXTab WHERE ReferenceNumber = :Ref AND GuestNumber = 0"), reference);
    if (links.RowCount() != 1)
        return TDbValue(links.RowCount() > 1 ? 1 : 0);
    const TDbResultSet line = ASession.Query(
        QStringLiteral("SELECT rl.NumberOfRooms, ISNULL(rl.Adults, 0) + ISNULL(rl.Children1, 0) + ISNULL(rl.Children2, 0), rl.Day2, "
                       "rl.AutoPlusProduct, rl.NameListSetting, rl.ProductNumber, p.NameListSetting, m.FkCustomerHotel "
                       "FROM ReservationRoomLine rl LEFT OUTER JOIN Products p ON p.ProductNumber = rl.ProductNumber "
                       "LEFT OUTER JOIN ReservationMain m ON m.REFERENCENUMBER = :Ref WHERE rl.LINENUMBER = :Line"),
        {{QStringLiteral("Ref"), AArgs.at(0)}, {QStringLiteral("Line"), links.Value(0, 0)}});
    if (line.RowCount() == 0)
        return TDbValue(0);
    const QList<TDbValue>& l = line.Rows.first();
    if (IntegerOf(l.at(0)) > 1)
        return TDbValue(1);
    const int hotel = IntegerOf(l.at(7));
    if (HotelSetupRoutines::SettingValue(ASession, TSetting::hsNamelistPerPersonMandatory, hotel) == QLatin1String("0"))
        return TDbValue(0);
    // The line's own rule on a line of several products, else its product's, else the
    // hotel's rule for lines without a product.
    int setting = static_cast<int>(TNameListSetting::nlsNameListPerRoomHall);
    if (IntegerOf(l.at(2)) != 0 && IntegerOf(l.at(3)) == 0)
        setting = IntegerOf(l.at(4));
    else if (IntegerOf(l.at(5)) > 0)
        setting = IntegerOf(l.at(6));
    else if (HotelSetupRoutines::SettingValue(ASession, TSetting::hsNULLProductNameListReservationPerPerson, hotel) != QLatin1String("0"))
        setting = static_cast<int>(TNameListSetting::nlsNameListPerPerson);
    return TDbValue(setting == static_cast<int>(TNameListSetting::nlsNameListPerPerson) && IntegerOf(l.at(1)) > 1 ? 1 : 0);
}

TDbValue GetTotalNumberOfRooms(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    const TDbResultSet rooms = ASession.Query(
        QStringLiteral("SELECT SUM(NumberOfRooms) FROM ReservationRoomLine WITH (NOLOCK) WHERE LineNumber IN "
                       "(SELECT DISTINCT LineNumber FROM ReservationRoomLineXTab WITH (NOLOCK) WHERE ReferenceNumber = :Ref)"),
        {{QStringLiteral("Ref"), AArgs.at(0)}});
    return TDbValue(rooms.RowCount() > 0 ? IntegerOf(rooms.Value(0, 0)) : 0);
}

QList<QList<TDbValue>> IntListRows(const QList<TDbValue>& AArgs)
{
    QList<QList<TDbValue>> rows;
    if (AArgs.value(0).IsNull())
        return rows;
    for (const int64_t number : TIntegerList::Parse(AArgs.at(0).AsString()).Items())
        rows.append({TDbValue::Int64(number)});
    return rows;
}

// One guest row of ItineraryReport: a stay of a guest customer.
struct TItineraryStay {
    int Reference = 0;
    int64_t Customer = 0;
    QString Arrival, Departure, LastName, FirstName;
    int Status = 0, Hotel = 0, Type = 0;
};

// Whether a number passes a list; an empty list passes every number, and so does the
// hotel list's "all hotels" entry.
bool InNumbers(const TIntegerList& AList, int64_t ANumber, bool AAllowAll = false)
{
    return AList.IsEmpty() || AList.Contains(ANumber) || (AAllowAll && AList.Contains(AllHotelsInList));
}

// The chains of consecutive stays of one guest customer that touch [AFromDate, AToDate]:
// a reservation follows another when a guest row of each names the same guest customer and
// it arrives on the day the other departs. The type, status and hotel lists apply to the
// chain's first reservation; without AIncludeAllocated reservations booked on an
// allotment take no part. Rows Idx (0 for the first of a chain), ReferenceNumber,
// ReferenceNumber2 (the predecessor, 0 for the first), names and the stay's dates, chain
// after chain in the order of the first arrival.
void ItineraryReport(TDbCallContext& ACall)
{
    const QString from = FormatDateTime(QStringLiteral("yyyymmdd"), ACall.Param(QStringLiteral("AFromDate")).AsDateTime());
    const QString to = FormatDateTime(QStringLiteral("yyyymmdd"), ACall.Param(QStringLiteral("AToDate")).AsDateTime());
    const auto list = [&ACall](const char* AName) {
        const TDbValue& v = ACall.Param(QString::fromLatin1(AName));
        return TIntegerList::Parse(v.IsNull() ? QString() : v.AsString());
    };
    const TIntegerList hotels = list("AHotelNumberCSV"), types = list("AReservationTypeCSV"),
                       statuses = list("AReservationStatusCSV");
    const TDbValue allocated = ACall.Param(QStringLiteral("AIncludeAllocated"));
    const bool includeAllocated = !allocated.IsNull() && allocated.AsBoolean();

    const TDbResultSet rows = ACall.Session().Query(
        QStringLiteral("SELECT r.ReferenceNumber, a.LINK, r.ArrivalDate, r.DepartureDate, r.Status, a.LASTNAME, a.FIRSTNAME,\n"
                       "  m.HOTELNUMBER, m.ReservationType\n"
                       "FROM Reservations r\n"
                       "INNER JOIN ReservationAddressXTab x ON x.REFERENCENUMBER = r.ReferenceNumber AND x.GUESTNUMBER = r.GuestNumber\n"
                       "  AND x.AddressTypeNumber = %1\n"
                       "INNER JOIN ReservationAddress a ON a.AddressNumber = x.ADDRESSNUMBER\n"
                       "INNER JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber\n"
                       "WHERE a.LINK > 0 AND r.ReferenceNumber > 0 AND r.ArrivalDate < r.DepartureDate%2\n"
                       "ORDER BY r.ReferenceNumber, r.GuestNumber")
            .arg(Ord(TAddressType::atGuest))
            .arg(includeAllocated ? QString() : QStringLiteral("\n  AND ISNULL(m.AllotmentNumber, 0) = 0")));
    QList<TItineraryStay> stays;
    stays.reserve(rows.RowCount());
    // The stays by guest customer and arrival, to find each one's successors.
    QHash<QPair<int64_t, QString>, QList<int>> byArrival;
    for (int i = 0; i < rows.RowCount(); ++i) {
        TItineraryStay s;
        s.Reference = IntegerOf(rows.Value(i, 0));
        s.Customer = IntegerOf(rows.Value(i, 1));
        s.Arrival = TextOf(rows.Value(i, 2));
        s.Departure = TextOf(rows.Value(i, 3));
        s.Status = IntegerOf(rows.Value(i, 4));
        s.LastName = TextOf(rows.Value(i, 5));
        s.FirstName = TextOf(rows.Value(i, 6));
        s.Hotel = IntegerOf(rows.Value(i, 7));
        s.Type = IntegerOf(rows.Value(i, 8));
        byArrival[{s.Customer, s.Arrival}].append(int(stays.size()));
        stays.append(s);
    }

    // Each reservation's predecessor (the lowest number it follows) with the stays that
    // join them; then each predecessor's first follower makes the chains linear.
    std::map<int, std::pair<int, int>> previous;   // reference -> (stay before, own stay)
    for (int i = 0; i < stays.size(); ++i)
        for (const int j : byArrival.value({stays[i].Customer, stays[i].Departure})) {
            const int ref = stays[j].Reference;
            if (ref == stays[i].Reference)
                continue;
            const auto it = previous.find(ref);
            if (it == previous.end() || stays[it->second.first].Reference > stays[i].Reference)
                previous[ref] = {i, j};
        }
    std::map<int, int> next;   // reference -> the follower's reference
    for (const auto& [ref, link] : previous) {
        const int before = stays[link.first].Reference;
        if (!next.count(before))
            next[before] = ref;
    }

    struct TChain {
        QList<int> Stays;        // one per reservation, in chain order
        QList<int> References;
    };
    QList<TChain> chains;
    for (const auto& [head, follower] : next) {
        const auto p = previous.find(head);
        if (p != previous.end() && next.count(stays[p->second.first].Reference) &&
            next.at(stays[p->second.first].Reference) == head)
            continue;   // not the first of its chain
        TChain chain;
        QSet<int> seen{head};
        chain.References << head;
        chain.Stays << previous.at(follower).first;
        for (int ref = follower; !seen.contains(ref);) {
            seen.insert(ref);
            chain.References << ref;
            chain.Stays << previous.at(ref).second;
            const auto n = next.find(ref);
            if (n == next.end())
                break;
            ref = n->second;
        }
        const TItineraryStay& first = stays[chain.Stays.first()];
        if (!InNumbers(hotels, first.Hotel, true) || !InNumbers(types, first.Type) || !InNumbers(statuses, first.Status))
            continue;
        const bool touches = std::any_of(chain.Stays.cbegin(), chain.Stays.cend(), [&](int AStay) {
            return stays[AStay].Arrival <= to && stays[AStay].Departure >= from;
        });
        if (touches && chain.References.size() > 1)
            chains.append(chain);
    }
    std::stable_sort(chains.begin(), chains.end(), [&stays](const TChain& A, const TChain& B) {
        return stays[A.Stays.first()].Arrival < stays[B.Stays.first()].Arrival;
    });

    TDbResultSet result;
    const auto integer = TDbDataType::dtInteger, text = TDbDataType::dtString;
    for (const auto& [name, type] : {std::pair{"Idx", integer}, {"ReferenceNumber", integer}, {"ReferenceNumber2", integer},
                                     {"LastName", text}, {"FirstName", text}, {"ArrivalDate", text}, {"DepartureDate", text}})
        result.Columns.append({QString::fromLatin1(name), QString(), type});
    for (const TChain& chain : chains)
        for (int k = 0; k < chain.Stays.size(); ++k) {
            const TItineraryStay& s = stays[chain.Stays[k]];
            result.Rows.append({TDbValue(k), TDbValue(chain.References[k]), TDbValue(k == 0 ? 0 : chain.References[k - 1]),
                                TDbValue(s.LastName), TDbValue(s.FirstName), TDbValue(s.Arrival), TDbValue(s.Departure)});
        }
    ACall.SetResult(std::move(result));
}

}   // namespace

namespace ReservationQueryRoutines {

void Register()
{
    const auto integer = TDbDataType::dtInteger;
    DbRegisterProcedure({QStringLiteral("DeallocateReservation"),
                         {DbIn(QStringLiteral("ReferenceNumber"), integer), DbIn(QStringLiteral("LineNumber"), integer),
                          DbIn(QStringLiteral("UserIDNumber"), integer), DbOut(QStringLiteral("ErrorLevel"), integer)},
                         &DeallocateReservation});
    DbRegisterProcedure({QStringLiteral("UpdateArrivalAndDeparture2"),
                         {DbIn(QStringLiteral("ReferenceNumber"), integer), DbIn(QStringLiteral("GuestNumber"), integer),
                          DbIn(QStringLiteral("UpdateMainRes"), integer, TDbValue(0))},
                         &UpdateArrivalAndDeparture2});
    DbRegisterProcedure({QStringLiteral("UpdateArrivalAndDepartureGroup"),
                         {DbIn(QStringLiteral("ReferenceNumber"), integer)},
                         &UpdateArrivalAndDepartureGroup});
    DbRegisterProcedure({QStringLiteral("RecalculatePriceForReservation"),
                         {DbIn(QStringLiteral("ReferenceNumber"), integer), DbIn(QStringLiteral("GuestNumber"), integer)},
                         &RecalculatePriceForReservation});
    DbRegisterProcedure({QStringLiteral("RecalculateResPrices"),
                         {DbIn(QStringLiteral("TheProductNumber"), integer, TDbValue(AllProductsToReprice))},
                         &RecalculateResPrices});
    DbRegisterProcedure({QStringLiteral("ItineraryReport"),
                         {DbIn(QStringLiteral("AFromDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AToDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AHotelNumberCSV"), TDbDataType::dtString, TDbValue(QString())),
                          DbIn(QStringLiteral("AReservationTypeCSV"), TDbDataType::dtString, TDbValue(QString())),
                          DbIn(QStringLiteral("AReservationStatusCSV"), TDbDataType::dtString, TDbValue(QString())),
                          DbIn(QStringLiteral("AIncludeAllocated"), TDbDataType::dtBoolean, TDbValue(false))},
                         &ItineraryReport});
    DbRegisterProcedure({QStringLiteral("DeleteOldReservations"),
                         {DbIn(QStringLiteral("DeletedFrom"), integer, TDbValue(0))},
                         &DeleteOldReservations});

    TDbScalarFunctionDef externalReference;
    externalReference.Name = QStringLiteral("GetReservationExternalReference");
    externalReference.ArgCount = 3;
    externalReference.SessionBody = &GetReservationExternalReference;
    DbRegisterScalarFunction(externalReference);
    TDbScalarFunctionDef nameList;
    nameList.Name = QStringLiteral("IsNamelistNeeded");
    nameList.ArgCount = 1;
    nameList.SessionBody = &IsNamelistNeeded;
    DbRegisterScalarFunction(nameList);
    DbRegisterScalarFunction({QStringLiteral("GetTotalNumberOfRooms"), 1, {}, false, &GetTotalNumberOfRooms});
    DbRegisterTableFunction({QStringLiteral("iter_intlist_to_table"), {QStringLiteral("List")}, {QStringLiteral("Number INTEGER")},
                             &IntListRows});
}

}   // namespace ReservationQueryRoutines
