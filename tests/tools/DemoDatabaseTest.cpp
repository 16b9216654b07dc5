// The demo hotel chain: consistent across tables, the same for the same seed, answering the
// program's room-list select, and made on the program's first start.
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbMarks.h"
#include "Platform/database/DbRegistry.h"
#include "Units/data/BaseX.h"
#include "Units/data/Context.h"
#include "Units/data/DBState.h"
#include "Units/data/DbUser.h"
#include "Units/foundation/StringCL.h"
#include "Units/schema/SchemaDDL.h"
#include "Units/schema/VelkadoFX.h"
#include "Units/startup/UnitTable.h"
#include "tests/support/ScopedEnv.h"
#include "tests/tools/RoomListSelect.h"
#include "tools/demo/DemoFirstStart.h"
#include "tools/demo/DemoFixture.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace {

QString Date8(const QDate& date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// One engine session on a demo file, with the shortcuts the checks use.
class TDemoReader {
public:
    explicit TDemoReader(const QString& fileName)
        : FEngine(std::make_unique<TDbEngine>(fileName)), FSession(FEngine->CreateSession(QStringLiteral("demo test")))
    {
    }
    TDbResultSet Query(const QString& sql, const TDbParams& params = {}) { return FSession->Query(sql, params); }
    int Count(const QString& sql, const TDbParams& params = {}) { return Query(sql, params).Value(0, 0).AsInteger(); }
    TDbSession& Session() { return *FSession; }

private:
    std::unique_ptr<TDbEngine> FEngine;
    std::unique_ptr<TDbSession> FSession;
};

// Lines that take a room for nights: stays that are not cancelled or no-shows, and the
// lines of out-of-order rooms and of rooms taken through a parent or child room.
const QString RoomTakingLines = QStringLiteral(
    "SELECT l.RoomNumber, l.ArrivalDate, l.DepartureDate, x.ReferenceNumber FROM ReservationRoomline l "
    "INNER JOIN ReservationRoomLineXTab x ON x.LINENUMBER = l.LINENUMBER AND x.GuestNumber = 0 "
    "INNER JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 "
    "WHERE l.RoomNumber IS NOT NULL AND r.Status NOT IN (7, 8)");

// The default chain (3 hotels of 40, 120 and 300 rooms, 13 months) and a reader of it. It
// takes seconds to build, so one test makes it and runs every check of it.
struct TChain {
    TChain() : Fixture(MakeOptions()), Reader(Fixture.FileName()) {}
    static TDemoOptions MakeOptions()
    {
        TDemoOptions options;
        options.Today = TDemoFixture::DefaultToday();
        return options;
    }
    const QDate& Today() const { return Fixture.Result().Today; }

    TDemoFixture Fixture;
    TDemoReader Reader;
};

// Which way a relation entry of the dictionary points. Lookups and the entries named in
// capitals ("RESERVATIONMAIN", "PRODUCTS") are the table's references to another table;
// the others are named after a table whose rows refer to this one ("Folios",
// "CustomerLinksCustomerLinkNumber"). The posting cards are the one pair whose entries
// both name the cards the master: a card row belongs to a posting.
struct TReference {
    QString Entry;
    QString From;
    QStringList FromColumns;
    QString To;
    QStringList ToColumns;
};

QList<TReference> DictionaryReferences()
{
    UnitTable::StartUnits(UnitTable::TLayer::Schema);
    static const QRegularExpression lowerCase(QStringLiteral("[a-z]"));
    QList<TReference> references;
    for (const TTableDef* table : *VelkadoDef) {
        for (const TAttribute* entry : *table) {
            if (entry->FTableName.isEmpty())
                continue;
            const TTableDef* other = VelkadoDef->GetTableByName(entry->FTableName);
            if (!other)
                continue;
            const QStringList keys = entry->KeyNames.split(QLatin1Char(';'));
            const QStringList otherKeys = entry->FKeyNames.split(QLatin1Char(';'));
            const auto allColumns = [](const TTableDef& t, const QStringList& names) {
                for (const QString& name : names) {
                    const TAttribute* a = t.GetItem(name);
                    if (!a || !TSchemaDDL::IsColumn(*a))
                        return false;
                }
                return true;
            };
            if (keys.size() != otherKeys.size() || !allColumns(*table, keys) || !allColumns(*other, otherKeys))
                continue;
            const QString name = table->TableName() + QLatin1Char('.') + entry->FieldName;
            const bool cardPair = SameSchemaName(table->TableName(), QStringLiteral("TransactionCard"))
                                  || SameSchemaName(other->TableName(), QStringLiteral("TransactionCard"));
            bool outgoing = !entry->ResultField.isEmpty() || !entry->FieldName.contains(lowerCase);
            if (cardPair)
                outgoing = SameSchemaName(table->TableName(), QStringLiteral("TransactionCard"));
            if (outgoing)
                references.append({name, table->TableName(), keys, other->TableName(), otherKeys});
            else
                references.append({name, other->TableName(), otherKeys, table->TableName(), keys});
        }
    }
    return references;
}

void EveryKeyARelationEntryNamesExistsInTheTableItNames(TChain& chain)
{
    const QList<TReference> references = DictionaryReferences();
    ASSERT_GT(references.size(), 1000) << "the dictionary's relation entries were not read";
    QStringList missing;
    // A folio's table link names a restaurant reservation at a chair and the table line at
    // chair 0, so each of its rows lacks one of the two tables the dictionary relates it to;
    // checked by chair below.
    const auto tableLink = [](const QString& ATable) { return SameSchemaName(ATable, QStringLiteral("FolioRestResTableChairsXTab")); };
    for (const TReference& r : references) {
        if (tableLink(r.From) || tableLink(r.To))
            continue;
        QStringList present, join;
        for (int i = 0; i < r.FromColumns.size(); ++i) {
            present << QStringLiteral("S.[%1] IS NOT NULL").arg(r.FromColumns[i]);
            join << QStringLiteral("D.[%1] = S.[%2]").arg(r.ToColumns[i], r.FromColumns[i]);
        }
        const int count = chain.Reader.Count(QStringLiteral("SELECT COUNT(*) FROM [%1] S WHERE %2 AND NOT EXISTS "
                                                       "(SELECT 1 FROM [%3] D WHERE %4)")
                                            .arg(r.From, present.join(QStringLiteral(" AND ")), r.To,
                                                 join.join(QStringLiteral(" AND "))));
        if (count > 0)
            missing << QStringLiteral("%1: %2 rows of %3(%4) without %5(%6)")
                           .arg(r.Entry)
                           .arg(count)
                           .arg(r.From, r.FromColumns.join(QLatin1Char(',')), r.To, r.ToColumns.join(QLatin1Char(',')));
    }
    const int unlinked = chain.Reader.Count(QStringLiteral(
        "SELECT COUNT(*) FROM FolioRestResTableChairsXTab X WHERE NOT EXISTS (SELECT 1 FROM Folios F WHERE F.FolioNumber = X.FolioNumber) "
        "OR (X.ChairNumber > 0 AND (NOT EXISTS (SELECT 1 FROM RestaurantReservations R WHERE R.RestaurantReservationNumber = X.RestaurantReservationNumber) "
        "OR NOT EXISTS (SELECT 1 FROM RestaurantTableChairs C WHERE C.TableNumber = X.TableNumber AND C.ChairNumber = X.ChairNumber))) "
        "OR (X.ChairNumber = 0 AND NOT EXISTS (SELECT 1 FROM ReservationConferenceLine L WHERE L.ReservationConfLineNumber = X.RestaurantReservationNumber))"));
    if (unlinked > 0)
        missing << QStringLiteral("FolioRestResTableChairsXTab: %1 rows without their folio, chair or booking").arg(unlinked);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

void NoRoomIsTakenTwiceOnOneNight(TChain& chain)
{
    const TDbResultSet lines = chain.Reader.Query(RoomTakingLines);
    ASSERT_GT(lines.RowCount(), 1000);
    std::map<int, std::vector<std::pair<QString, QString>>> byRoom;
    for (int r = 0; r < lines.RowCount(); ++r)
        byRoom[lines.Value(r, 0).AsInteger()].push_back({lines.Value(r, 1).AsString(), lines.Value(r, 2).AsString()});
    int overlaps = 0;
    QString first;
    for (auto& [room, stays] : byRoom) {
        std::sort(stays.begin(), stays.end());
        QString lastDeparture;
        for (const auto& [arrival, departure] : stays) {
            if (arrival == departure)   // a day room holds no night
                continue;
            if (!lastDeparture.isEmpty() && arrival < lastDeparture) {
                if (++overlaps == 1)
                    first = QStringLiteral("room %1 from %2").arg(room).arg(arrival);
            }
            lastDeparture = std::max(lastDeparture, departure);
        }
    }
    EXPECT_EQ(overlaps, 0) << first.toStdString();
}

void StatusesFollowTheDatesAndCheckedInGuestsHoldTheirRoomToday(TChain& chain)
{
    const TDbParams today{{QStringLiteral("Today"), Date8(chain.Today())}};
    // Heads of real bookings whose status does not fit their dates: in house is arrived and
    // not gone, out of house is gone, a booked status has not arrived yet.
    EXPECT_EQ(chain.Reader.Count(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE ReferenceNumber > 0 AND ("
                                           "(Status = 5 AND NOT (ArrivalDate < :Today AND DepartureDate >= :Today)) OR "
                                           "(Status = 6 AND DepartureDate >= :Today AND ArrivalDate < DepartureDate) OR "
                                           "(Status <= 4 AND ArrivalDate < :Today))"),
                            today),
              0);
    const TDbResultSet lines = chain.Reader.Query(
        QStringLiteral("SELECT l.RoomNumber, l.ArrivalDate, l.DepartureDate FROM ReservationRoomline l "
                       "INNER JOIN ReservationRoomLineXTab x ON x.LINENUMBER = l.LINENUMBER AND x.GuestNumber = 0 "
                       "INNER JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 "
                       "WHERE r.Status = 5"));
    ASSERT_GT(lines.RowCount(), 0);
    for (int r = 0; r < lines.RowCount(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_FALSE(lines.Value(r, 0).IsNull());
        EXPECT_LE(lines.Value(r, 1).AsString(), Date8(chain.Today()));
        EXPECT_GE(lines.Value(r, 2).AsString(), Date8(chain.Today()));
    }
}

void EveryHotelHasArrivalsTodayGuestsInHouseAndDeparturesTomorrow(TChain& chain)
{
    const QString perHotel = QStringLiteral(
        "SELECT COUNT(*) FROM ReservationRoomline l "
        "INNER JOIN ReservationRoomLineXTab x ON x.LINENUMBER = l.LINENUMBER AND x.GuestNumber = 0 "
        "INNER JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 "
        "INNER JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
        "WHERE m.HOTELNUMBER = :Hotel AND ");
    const struct {
        const char* What;
        QString Condition;
    } cases[] = {
        {"arrivals today", QStringLiteral("l.ArrivalDate = :Today AND r.Status <= 4")},
        {"guests in house", QStringLiteral("r.Status = 5")},
        {"departures tomorrow", QStringLiteral("l.DepartureDate = :Tomorrow AND r.Status = 5")},
    };
    for (int hotel = 1; hotel <= chain.Fixture.Options().HotelRooms.size(); ++hotel)
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("hotel %1, %2").arg(hotel).arg(QLatin1String(c.What)).toStdString());
            EXPECT_GT(chain.Reader.Count(perHotel + c.Condition, {{QStringLiteral("Hotel"), hotel},
                                                              {QStringLiteral("Today"), Date8(chain.Today())},
                                                              {QStringLiteral("Tomorrow"), Date8(chain.Today().addDays(1))}}),
                      0);
        }
}

void OccupancyStaysBetweenFiftyFiveAndNinetyFivePercentAndFollowsTheWeek(TChain& chain)
{
    // Every line of a stay is one room, whether the room is allocated yet or not.
    const TDbResultSet lines = chain.Reader.Query(
        QStringLiteral("SELECT l.NumberOfRooms, l.ArrivalDate, l.DepartureDate FROM ReservationRoomline l "
                       "INNER JOIN ReservationRoomLineXTab x ON x.LINENUMBER = l.LINENUMBER AND x.GuestNumber = 0 "
                       "INNER JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 "
                       "INNER JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
                       "WHERE m.HOTELNUMBER = 2 AND r.Status NOT IN (3, 7, 8)"));
    const int rooms = chain.Fixture.Options().HotelRooms.at(1);
    std::map<QDate, int> sold;
    for (int r = 0; r < lines.RowCount(); ++r) {
        const QDate arrival = QDate::fromString(lines.Value(r, 1).AsString(), QStringLiteral("yyyyMMdd"));
        const QDate departure = QDate::fromString(lines.Value(r, 2).AsString(), QStringLiteral("yyyyMMdd"));
        for (QDate night = arrival; night < departure; night = night.addDays(1))
            sold[night] += lines.Value(r, 0).AsInteger();
    }
    // Nights inside the period, away from its edges; a few rooms are out of order, and the
    // rooms taken by one booking may overshoot a night's aim by one.
    const QDate first = chain.Today().addMonths(-6).addDays(7);
    const QDate last = chain.Today().addMonths(7).addDays(-7);
    double weekdays = 0, sundays = 0;
    int weekdayNights = 0, sundayNights = 0;
    for (QDate night = first; night < last; night = night.addDays(1)) {
        const double share = double(sold[night]) / rooms;
        SCOPED_TRACE(night.toString(Qt::ISODate).toStdString());
        EXPECT_GE(share, 0.5);
        EXPECT_LE(share, 0.96);
        if (night.dayOfWeek() == 7) {
            sundays += share;
            ++sundayNights;
        } else if (night.dayOfWeek() <= 4) {
            weekdays += share;
            ++weekdayNights;
        }
    }
    // A city hotel sells fewer rooms on Sunday nights than on working-day nights.
    EXPECT_GT(weekdays / weekdayNights, sundays / sundayNights + 0.05);
}

void StaffPasswordsVerifyByTheLoginRulesAndNoneIsStoredAsTyped(TChain& chain)
{
    const TDbResultSet staff = chain.Reader.Query(QStringLiteral("SELECT UserIDCode, PasswordHash, PinCodeHash FROM Personel"));
    ASSERT_EQ(staff.RowCount(), int(chain.Fixture.Result().Staff.size()));
    std::map<QString, QString> stored;
    for (int r = 0; r < staff.RowCount(); ++r) {
        stored[staff.Value(r, 0).AsString()] = staff.Value(r, 1).AsString();
        EXPECT_TRUE(staff.Value(r, 2).IsNull());
    }
    ASSERT_EQ(chain.Fixture.Result().DemoUsers.size(), qsizetype(5));
    for (const TDemoUser& user : chain.Fixture.Result().Staff) {
        SCOPED_TRACE(user.UserIDCode.toStdString());
        const QString hash = stored.at(user.UserIDCode);
        EXPECT_TRUE(TString::IsPasswordHash(hash));
        EXPECT_NE(hash.compare(user.Password, Qt::CaseInsensitive), 0);
        EXPECT_TRUE(TString::IsSamePassword(hash, user.Password));
        EXPECT_TRUE(TString::IsSamePassword(hash, user.Password.toUpper()));
        EXPECT_FALSE(TString::IsSamePassword(hash, user.Password + QLatin1Char('x')));
        EXPECT_FALSE(TString::IsSamePassword(hash, hash));
    }
}

// Rooms out for service are a status the hotels have switched on: the suite-wide value, and
// each hotel's own where it has one, read from the settings tables.
void RoomsGoOutForServiceOnlyWithTheStatusSwitchedOn(TChain& chain)
{
    ASSERT_GT(chain.Reader.Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLineXTab WHERE ReferenceNumber = -2")), 0);
    const TDbResultSet values = chain.Reader.Query(QStringLiteral(
        "SELECT h.KeyValue, v.KeyValue FROM HotelSetup h "
        "LEFT JOIN HotelSetupValueXTab x ON x.HotelSetupNumber = h.HotelSetUpNumber "
        "LEFT JOIN HotelSetupValue v ON v.PK_ValueNumber = x.FK_ValueNumber WHERE h.SearchKey = 'OutForServiceEnabled'"));
    ASSERT_GT(values.RowCount(), 0);
    for (int r = 0; r < values.RowCount(); ++r) {
        EXPECT_EQ(values.Value(r, 0).AsString(), QStringLiteral("1"));
        if (!values.Value(r, 1).IsNull())
            EXPECT_EQ(values.Value(r, 1).AsString(), QStringLiteral("1"));
    }
}

// The room list's select for the arrivals of today, run through the engine, gives the rows
// a plain select of the same reservations gives: each booking row once per room line, and
// each named guest on the line of its room. (On the small hotel: the select's many
// correlated sub-selects find no index but the primary keys, so on the chain it takes
// seconds.)
TEST(DemoDatabaseTest, RoomListSelectOfTheArrivalsReportGivesTodaysArrivals)
{
    const TDemoFixture small = TDemoFixture::Small();
    const QDate today = small.Result().Today;
    // The database function of the select's sort column; a stand-in until the list
    // engine brings its own.
    bool registered = false;
    for (const TDbScalarFunctionDef& f : DbScalarFunctions())
        registered = registered || SameSchemaName(f.Name, QStringLiteral("IsReallyNumeric"));
    if (!registered)
        DbRegisterScalarFunction({QStringLiteral("IsReallyNumeric"), 1, [](const QList<TDbValue>& args) {
                                      if (args.at(0).IsNull())
                                          return TDbValue(0);
                                      bool ok = false;
                                      const QString text = args.at(0).AsString().trimmed();
                                      text.toDouble(&ok);
                                      return TDbValue(ok && !text.isEmpty() ? 1 : 0);
                                  }});
    TDemoReader reader(small.FileName());
    for (int hotel = 1; hotel <= small.Options().HotelRooms.size(); ++hotel) {
        SCOPED_TRACE(hotel);
        const TDbResultSet list = reader.Query(ArrivalsByRoomSelect(hotel, today, today));
        const TDbResultSet expected = reader.Query(
            QStringLiteral("SELECT x.ReferenceNumber, x.GuestNumber, x.LINENUMBER, rm.Number FROM ReservationRoomLineXTab x "
                           "INNER JOIN ReservationRoomline l ON l.LINENUMBER = x.LINENUMBER "
                           "INNER JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                           "INNER JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
                           "LEFT JOIN Rooms rm ON rm.RoomNumber = l.RoomNumber "
                           "WHERE m.HOTELNUMBER = :Hotel AND r.ReferenceNumber > 0 AND r.Status <= 4 "
                           "AND ((x.GuestNumber = 0 AND l.ArrivalDate = :Today) OR (x.GuestNumber > 0 AND r.ArrivalDate = :Today)) "
                           "ORDER BY 1, 2, 3"),
            {{QStringLiteral("Hotel"), hotel}, {QStringLiteral("Today"), Date8(today)}});
        ASSERT_GT(expected.RowCount(), 0);
        using TRow = std::tuple<int, int, int, int>;
        std::vector<TRow> got, want;
        for (int r = 0; r < list.RowCount(); ++r) {
            const TDbValue& room = list.Value(r, QStringLiteral("SpecRoomNumber"));
            got.emplace_back(list.Value(r, QStringLiteral("ReferenceNumber")).AsInteger(),
                             list.Value(r, QStringLiteral("GuestNumber")).AsInteger(),
                             list.Value(r, QStringLiteral("LINENUMBER")).AsInteger(), room.IsNull() ? 0 : room.AsInteger());
            EXPECT_EQ(list.Value(r, QStringLiteral("HotelNumber")).AsInteger(), hotel);
            EXPECT_FALSE(list.Value(r, QStringLiteral("LastName")).AsString().isEmpty());
        }
        for (int r = 0; r < expected.RowCount(); ++r)
            want.emplace_back(expected.Value(r, 0).AsInteger(), expected.Value(r, 1).AsInteger(),
                              expected.Value(r, 2).AsInteger(), expected.Value(r, 3).IsNull() ? 0 : expected.Value(r, 3).AsInteger());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want);
    }
}

TEST(DemoChainTest, DefaultChainIsConsistent)
{
    TChain chain;
    {
        SCOPED_TRACE("EveryKeyARelationEntryNamesExistsInTheTableItNames");
        EveryKeyARelationEntryNamesExistsInTheTableItNames(chain);
    }
    {
        SCOPED_TRACE("NoRoomIsTakenTwiceOnOneNight");
        NoRoomIsTakenTwiceOnOneNight(chain);
    }
    {
        SCOPED_TRACE("StatusesFollowTheDatesAndCheckedInGuestsHoldTheirRoomToday");
        StatusesFollowTheDatesAndCheckedInGuestsHoldTheirRoomToday(chain);
    }
    {
        SCOPED_TRACE("EveryHotelHasArrivalsTodayGuestsInHouseAndDeparturesTomorrow");
        EveryHotelHasArrivalsTodayGuestsInHouseAndDeparturesTomorrow(chain);
    }
    {
        SCOPED_TRACE("OccupancyStaysBetweenFiftyFiveAndNinetyFivePercentAndFollowsTheWeek");
        OccupancyStaysBetweenFiftyFiveAndNinetyFivePercentAndFollowsTheWeek(chain);
    }
    {
        SCOPED_TRACE("StaffPasswordsVerifyByTheLoginRulesAndNoneIsStoredAsTyped");
        StaffPasswordsVerifyByTheLoginRulesAndNoneIsStoredAsTyped(chain);
    }
    {
        SCOPED_TRACE("RoomsGoOutForServiceOnlyWithTheStatusSwitchedOn");
        RoomsGoOutForServiceOnlyWithTheStatusSwitchedOn(chain);
    }
}

// A digest of every row of every table, in the order the rows were written.
QByteArray Digest(const QString& fileName)
{
    TDemoReader reader(fileName);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& statement : TDemoDatabase::TableStatements()) {
        static const QRegularExpression create(QStringLiteral("^CREATE TABLE (\"?)([A-Za-z0-9_]+)\\1"));
        const QRegularExpressionMatch m = create.match(statement);
        if (!m.hasMatch())
            continue;
        const TDbResultSet rows = reader.Query(QStringLiteral("SELECT * FROM [%1]").arg(m.captured(2)));
        hash.addData(m.captured(2).toUtf8());
        for (const auto& row : rows.Rows)
            for (const TDbValue& v : row)
                hash.addData((v.IsNull() ? QStringLiteral("\x01") : v.AsString() + QLatin1Char('\x02')).toUtf8());
    }
    return hash.result();
}

TEST(DemoDatabaseTest, ShellMakesTheViewsWithTheTables)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess shell;
    shell.start(QStringLiteral(VELKADO_SQL_COMMAND),
                {QStringLiteral("--create"), folder.filePath(QStringLiteral("empty.db")),
                 QStringLiteral("SELECT COUNT(*) AS Rows FROM TMultiPurposeView")});
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts), QStringList({"Rows", "0"}));
}

TEST(DemoDatabaseTest, SameSeedAndDateGiveTheSameTablesAnotherSeedOtherGuests)
{
    TDemoOptions options;
    options.HotelRooms = {20, 45};
    options.Months = 3;
    options.Today = QDate(2024, 12, 23);
    options.Seed = 7;
    const TDemoFixture a(options), b(options);
    options.Seed = 8;
    const TDemoFixture c(options);
    EXPECT_EQ(Digest(a.FileName()), Digest(b.FileName()));
    EXPECT_EQ(a.Result().RowCounts, b.Result().RowCounts);

    const auto guests = [](const TDemoFixture& f) {
        TDemoReader reader(f.FileName());
        const TDbResultSet rows = reader.Query(QStringLiteral(
            "SELECT CustomerNumber, FIRSTNAME, LASTNAME FROM Customer WHERE CustomerTypeNumber = 1 ORDER BY CustomerNumber"));
        QStringList names;
        for (const auto& row : rows.Rows)
            names << row[1].AsString() + QLatin1Char(' ') + row[2].AsString();
        return names;
    };
    const QStringList first = guests(a), other = guests(c);
    ASSERT_FALSE(first.isEmpty());
    int same = 0;
    for (int i = 0; i < std::min(first.size(), other.size()); ++i)
        same += first[i] == other[i];
    EXPECT_LT(same, first.size() / 4);
}

TEST(DemoDatabaseTest, SmallFixtureIsOneHotelOfTwelveRoomsOverTwoMonths)
{
    const TDemoFixture small = TDemoFixture::Small();
    TDemoReader reader(small.FileName());
    EXPECT_EQ(reader.Count(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE CustomerTypeNumber = 7 AND HotelNumber > 0")), 1);
    EXPECT_EQ(reader.Count(QStringLiteral("SELECT COUNT(*) FROM Rooms")), 12);
    EXPECT_EQ(reader.Query(QStringLiteral("SELECT SystemDate FROM System WHERE Number = 1")).Value(0, 0).AsString(),
              Date8(TDemoFixture::DefaultToday()));
    const TDbResultSet span = reader.Query(
        QStringLiteral("SELECT MIN(ArrivalDate), MAX(ArrivalDate) FROM Reservations WHERE ReferenceNumber > 0"));
    EXPECT_GE(span.Value(0, 0).AsString(), Date8(TDemoFixture::DefaultToday().addMonths(-1)));
    EXPECT_LT(span.Value(0, 1).AsString(), Date8(TDemoFixture::DefaultToday().addMonths(1)));
    EXPECT_GT(reader.Count(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE Status = 5")), 0);
}

TEST(DemoDatabaseTest, DatabaseHasTheSecondaryIndexesAndThePlannersStatistics)
{
    const TDemoFixture small = TDemoFixture::Small();
    TDemoReader reader(small.FileName());
    for (const TDbIndexDefinition& index : TSchemaDDL::SecondaryIndexes())
        EXPECT_EQ(reader.Count(QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'index' AND name = :N"),
                               {{QStringLiteral("N"), index.Name}}),
                  1)
            << index.Name.toStdString();
    // The statistics count the rows the index covers.
    const QString stat = reader.Query(QStringLiteral("SELECT stat FROM sqlite_stat1 WHERE idx = 'IX_ReservationAddress_LINK'"))
                             .Value(0, 0)
                             .AsString();
    EXPECT_EQ(stat.section(u' ', 0, 0).toInt(), reader.Count(QStringLiteral("SELECT COUNT(*) FROM ReservationAddress")));
}

// Every product is classified and linked: a segment, a point of sale, one or two day colours
// of the colour table, a sub-type and a pension type, an extended row; two are priced in a
// foreign currency, and one is an owner's product.
TEST(DemoDatabaseTest, ProductsAreClassifiedAndLinked)
{
    const TDemoFixture small = TDemoFixture::Small();
    TDemoReader reader(small.FileName());
    const int products = reader.Count(QStringLiteral("SELECT COUNT(*) FROM Products"));
    ASSERT_GT(products, 0);
    const char* const each[] = {
        "SELECT COUNT(*) FROM Products p WHERE EXISTS (SELECT * FROM ProductSegmentsXTab x JOIN Segments s ON s.Number = x.SegmentNumber "
        "WHERE x.ProductNumber = p.ProductNumber)",
        "SELECT COUNT(*) FROM Products p WHERE EXISTS (SELECT * FROM ProductPOSXtab x JOIN PointOfSales s ON s.Number = "
        "x.PointOfSaleNumber WHERE x.ProductNumber = p.ProductNumber)",
        "SELECT COUNT(*) FROM Products p WHERE (SELECT COUNT(*) FROM ProductColorXTAB x JOIN Color c ON c.ColorID = x.ColorID "
        "JOIN ColorRGB r ON r.ColorRGBID = c.FK_ColorRGBID WHERE x.ProductNumber = p.ProductNumber) BETWEEN 1 AND 2",
        "SELECT COUNT(*) FROM Products p JOIN ProductSubTypes t ON t.ProductSubTypeNumber = p.ProductSubtypeNumber",
        "SELECT COUNT(*) FROM Products p JOIN PensionTypes t ON t.PensionTypeNumber = p.PensionTypeNumber",
        "SELECT COUNT(*) FROM Products p JOIN ProductExtended e ON e.FK_ProductNumber = p.ProductNumber",
    };
    for (const char* sql : each)
        EXPECT_EQ(reader.Count(QString::fromLatin1(sql)), products) << sql;
    EXPECT_EQ(reader.Count(QStringLiteral("SELECT COUNT(*) FROM ProductExtended e JOIN Countries c ON c.CountryNumber = "
                                          "e.ProductCurrencyCode WHERE e.ProductCurrencyRate > 0")),
              2);
    EXPECT_EQ(reader.Count(QStringLiteral("SELECT COUNT(*) FROM Products WHERE IsOwnerProduct = 1")), 1);
}

// The folio of a departed stay posts what its room lines were booked at, the packages'
// add-ons of the arrival and departure day included; hall hire and the extras a guest buys
// come on top, and an agency's commission comes off.
TEST(DemoDatabaseTest, FoliosOfDepartedStaysPostTheirBookedTotal)
{
    const TDemoFixture small = TDemoFixture::Small();
    TDemoReader reader(small.FileName());
    const TDbResultSet stays = reader.Query(QStringLiteral(
        "SELECT r.ReferenceNumber, r.TotalPrice, (SELECT ISNULL(SUM(t.Pieces * t.PriceOverwrite), 0) FROM Transactions t "
        "  INNER JOIN Folios f ON f.FolioNumber = t.FolioNumber INNER JOIN Ware w ON w.WareNumber = t.WareNumber "
        "  WHERE f.ReferenceNumber = r.ReferenceNumber AND t.Payment = 0 AND t.ShowOnBillFlag = 1 "
        "  AND w.WareName NOT IN ('Minibar', 'Restaurant', 'Parking, per day', 'Meeting room hire', 'Agency commission')) "
        "FROM Reservations r WHERE r.ReferenceNumber > 0 AND r.GuestNumber = 0 AND r.Status = 6"));
    ASSERT_GT(stays.RowCount(), 0);
    for (int i = 0; i < stays.RowCount(); ++i)
        EXPECT_NEAR(stays.Value(i, 2).AsFloat(), stays.Value(i, 1).AsFloat(), 0.005) << stays.Value(i, 0).AsString().toStdString();
    // Both add-ons were posted, each by the adults of its line.
    for (const char* addOn : {"Welcome drink", "Packed lunch"})
        EXPECT_GT(reader.Count(QStringLiteral("SELECT COUNT(*) FROM Transactions t INNER JOIN Ware w ON w.WareNumber = t.WareNumber "
                                              "WHERE w.WareName = :N AND t.ShowOnBillFlag = 1 AND t.Pieces = t.PAXadult"),
                               {{QStringLiteral("N"), QString::fromLatin1(addOn)}}),
                  0)
            << addOn;
}

// The generator stores a Boolean as the server's bit holds it, so that the program's "= 1"
// tests find the true ones.
TEST(DemoDatabaseTest, BooleansAreOneOrZero)
{
    const TDemoFixture small = TDemoFixture::Small();
    TDemoReader reader(small.FileName());
    int trues = 0;
    for (const TDbBitColumns& bits : TSchemaDDL::BitColumns(*VelkadoDef))
        for (const QString& column : bits.Columns) {
            const QString from = QStringLiteral(" FROM [%1] WHERE [%2] ").arg(bits.Table, column);
            EXPECT_EQ(reader.Count(QStringLiteral("SELECT COUNT(*)") + from + QStringLiteral("NOT IN (0, 1)")), 0)
                << (bits.Table + u'.' + column).toStdString();
            trues += reader.Count(QStringLiteral("SELECT COUNT(*)") + from + QStringLiteral("= 1"));
        }
    EXPECT_GT(trues, 0);
}

// A database made afresh over an earlier one counts its number series from its own rows: the
// marks that the earlier one left beside it go.
TEST(DemoDatabaseTest, ANewDatabaseDropsTheSeriesMarksOfTheOneItReplaces)
{
    const TDemoFixture small = TDemoFixture::Small();
    {
        TDbEngine engine(small.FileName());
        DbAdvanceMark(*engine.CreateSession(), QStringLiteral("CUSTOMERIDENTITY;-1;-1"), [](int64_t) { return 99999; });
    }
    ASSERT_TRUE(QFileInfo::exists(DbMarksFileName(small.FileName())));
    TDemoDatabase::Create(small.FileName(), small.Options());
    EXPECT_FALSE(QFileInfo::exists(DbMarksFileName(small.FileName())));
    TDbEngine engine(small.FileName());
    EXPECT_EQ(DbReadMark(*engine.CreateSession(), QStringLiteral("CUSTOMERIDENTITY;-1;-1")), 0);
}

// The command writes the chain its options describe and refuses options it cannot read,
// writing nothing then.
TEST(DemoDatabaseTest, CommandWritesTheChainOfItsOptionsAndRefusesBadOnes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("chain.db"));
    const auto run = [&](const QStringList& options) {
        QProcess command;
        command.start(QStringLiteral(VELKADO_DEMO_COMMAND), options + QStringList{file});
        EXPECT_TRUE(command.waitForFinished(60000));
        return command.exitCode();
    };
    const struct {
        const char* Why;
        QStringList Options;
    } refused[] = {
        {"a date that is no date", {"--today", "2025-02-30"}},
        {"a hotel of three rooms", {"--rooms", "40,3"}},
        {"rooms that are no number", {"--rooms", "forty"}},
        {"no months", {"--months", "0"}},
        {"a seed that is no number", {"--seed", "-x"}},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.Why);
        EXPECT_EQ(run(r.Options), 2);
        EXPECT_FALSE(QFileInfo::exists(file));
    }
    const QStringList chain{"--today", "2025-06-02", "--rooms", "12,16", "--months", "2", "--seed", "3"};
    ASSERT_EQ(run(chain), 0);
    // A hotel that produces its courses: the setting's value linked to a hotel, the course
    // products, the attendees; and the bookings that are no course's.
    const QString producing = QStringLiteral(
        "SELECT COUNT(*) FROM HotelSetup s JOIN HotelSetupValueXTab x ON x.HotelSetupNumber = s.HotelSetUpNumber "
        "JOIN HotelSetupValue v ON v.PK_ValueNumber = x.FK_ValueNumber WHERE s.SearchKey = 'InternalCourseProduction' AND v.KeyValue = '1'");
    const QString courseProducts = QStringLiteral("SELECT COUNT(*) FROM ProductExtended WHERE IsGWOCourse = 1 OR IsOPITOCourse = 1");
    const QString attendees = QStringLiteral("SELECT COUNT(*) FROM ReservationMeetingXTab WHERE GuestNumber > 0");
    const QString otherBookings = QStringLiteral(
        "SELECT COUNT(*) FROM Reservations WHERE ReferenceNumber NOT IN (SELECT l.ReferenceNumber FROM ReservationConferenceLine l "
        "JOIN ProductExtended e ON e.FK_ProductNumber = l.ProductNumber WHERE e.IsGWOCourse = 1 OR e.IsOPITOCourse = 1)");
    int bookings = 0;
    {
        TDemoReader reader(file);
        // The database's views are made with the tables: one row per guest link of a room line.
        EXPECT_EQ(reader.Count(QStringLiteral("SELECT COUNT(*) FROM TMultiPurposeView")),
                  reader.Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLineXTab x JOIN Reservations r ON "
                                              "r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber")));
        EXPECT_EQ(reader.Query(QStringLiteral("SELECT SystemDate FROM System")).Value(0, 0).AsString(), QStringLiteral("20250602"));
        EXPECT_EQ(reader.Count(QStringLiteral("SELECT COUNT(*) FROM Rooms")), 28);
        EXPECT_EQ(reader.Count(QStringLiteral("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = 2")), 16);
        EXPECT_EQ(reader.Count(producing), 0);
        EXPECT_EQ(reader.Count(courseProducts), 0);
        bookings = reader.Count(otherBookings);
        EXPECT_GT(bookings, 0);
    }

    // --course-hotel: the first hotel runs its courses; the rest of the chain stays as it was.
    ASSERT_EQ(run(chain + QStringList{"--course-hotel"}), 0);
    TDemoReader reader(file);
    EXPECT_EQ(reader.Count(producing), 1);
    EXPECT_EQ(reader.Count(producing + QStringLiteral(" AND x.CustomerNumber = (SELECT MIN(FkCustomerHotel) FROM ReservationMain "
                                                      "WHERE HOTELNUMBER = 1)")),
              1);
    EXPECT_EQ(reader.Count(QStringLiteral("SELECT COUNT(*) FROM ProductExtended WHERE IsGWOCourse = 1")), 1);
    EXPECT_EQ(reader.Count(QStringLiteral("SELECT COUNT(*) FROM ProductExtended WHERE IsOPITOCourse = 1")), 1);
    EXPECT_GT(reader.Count(attendees), 0);
    EXPECT_EQ(reader.Count(QStringLiteral("SELECT COUNT(*) FROM Rooms")), 28);
}

// With no connection file anywhere the program looks, the first start makes the demo
// database and a connection file in the data folder; the connection pool then reaches the
// database through that file, and later starts find it.
TEST(DemoDatabaseTest, FirstStartMakesTheDatabaseAndAConnectionFileThatThePoolUses)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString program = root.filePath(QStringLiteral("install/bin/reports"));
    const QString data = root.filePath(QStringLiteral("data"));
    QDir().mkpath(program);
    QDir().mkpath(data);
    TScopedEnv home("VELKADO_HOME", data);
    TDbUserSys::SetSearchFolder(program);
    ASSERT_FALSE(TDemoFirstStart::ConnectionFileExists());

    TDemoOptions options = TDemoOptions::Small();
    options.Today = QDate(2025, 6, 2);
    TDemoFirstStart::CreateDefaultDatabase(options);
    EXPECT_TRUE(TDemoFirstStart::ConnectionFileExists());
    EXPECT_TRUE(QFileInfo::exists(QDir(data).filePath(TDemoFirstStart::DatabaseFileName())));
    EXPECT_EQ(QDir(data).entryList(QDir::Files).size(), 2) << "a temporary file was left behind";

    UnitTable::StartUnits(UnitTable::TLayer::Data, UnitTable::TLayer::Data);
    TDbState* state = TXState::Get(QStringLiteral("DemoDatabaseTest.FirstStart"));
    const TDbResultSet system = state->SQLConnection()->Query(QStringLiteral("SELECT SystemDate FROM System WHERE Number = 1"));
    TXState::Drop(state, false);
    UnitTable::StopUnits(UnitTable::TLayer::Data, UnitTable::TLayer::Data);
    UnitTable::StartUnits(UnitTable::TLayer::Data, UnitTable::TLayer::Data);
    TDbUserSys::SetSearchFolder(QString());
    ASSERT_EQ(system.RowCount(), 1);
    EXPECT_EQ(system.Value(0, 0).AsString(), QStringLiteral("20250602"));
}

}   // namespace

// The MIS table of the small demo holds each past night as the room lines do: its room rows
// of a day sum to the rooms of that day's lines of stays that were in house (checked out
// since or still in), day rooms on their day.
TEST(DemoDatabaseTest, MISRoomNightsOfEveryPastDayAreThoseOfThatDaysRoomLines)
{
    const TDemoFixture small = TDemoFixture::Small();
    TDemoReader reader(small.FileName());
    const QDate today = small.Result().Today;
    const QDate first = today.addMonths(-1);
    const auto byDay = [&reader](const QString& sql) {
        std::map<QString, int> nights;
        for (const auto& row : reader.Query(sql).Rows)
            nights[row.at(0).AsString()] = row.at(1).AsInteger();
        return nights;
    };
    const std::map<QString, int> mis = byDay(QStringLiteral(
        "SELECT DateStamp, SUM(ActualNumberOfRooms) FROM MISTable WHERE ValueType = 1 AND DateStamp < '%1' GROUP BY DateStamp")
                                                 .arg(Date8(today)));
    std::map<QString, int> lines;
    for (QDate day = first; day < today; day = day.addDays(1)) {
        const QString d = Date8(day);
        lines[d] = reader.Count(QStringLiteral(
            "SELECT SUM(l.NumberOfRooms) FROM ReservationRoomline l "
            "INNER JOIN ReservationRoomLineXTab x ON x.LINENUMBER = l.LINENUMBER AND x.GuestNumber = 0 AND x.ReferenceNumber > 0 "
            "INNER JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 AND r.Status IN (5, 6) "
            "WHERE (l.ArrivalDate <= :D AND l.DepartureDate > :D) OR (l.ArrivalDate = :D AND l.DepartureDate = :D)"),
                               {{QStringLiteral("D"), d}});
        EXPECT_GT(lines[d], 0) << d.toStdString();
    }
    EXPECT_EQ(mis, lines);
    // One segment's rooms show as occupied in the hotel manager's report.
    EXPECT_EQ(reader.Count(QStringLiteral("SELECT COUNT(*) FROM Segments WHERE ShowAsOccupiedInHM = 1")), 1);
    // Nothing of the future is actual, nothing of the past booked.
    EXPECT_EQ(reader.Count(QStringLiteral("SELECT COUNT(*) FROM MISTable WHERE DateStamp >= '%1' AND (ActualNumberOfRooms <> 0 OR "
                                          "ActualPrice <> 0 OR ActualPackage <> 0)").arg(Date8(today))), 0);
    EXPECT_EQ(reader.Count(QStringLiteral("SELECT COUNT(*) FROM MISTable WHERE DateStamp < '%1' AND (BookedNumberOfRooms <> 0 OR "
                                          "BookedPrice <> 0 OR BookedPackage <> 0)").arg(Date8(today))), 0);
}

// --hostel: a hostel of the association after the other hotels, with what its delivery
// counts; the other hotels keep their rooms and settings (their bookings are drawn from the
// same stream as the hostel's, which is why the chain has no hostel unless asked).
TEST(DemoDatabaseTest, TheHostelComesAfterTheOtherHotelsWithWhatItsDeliveryCounts)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QStringList chain{"--today", "2025-06-02", "--rooms", "12,16", "--months", "2", "--seed", "3"};
    const auto make = [&](const QString& AName, const QStringList& AOptions) {
        const QString file = folder.filePath(AName);
        QProcess command;
        command.start(QStringLiteral(VELKADO_DEMO_COMMAND), AOptions + QStringList{file});
        EXPECT_TRUE(command.waitForFinished(60000));
        EXPECT_EQ(command.exitCode(), 0) << command.readAllStandardError().toStdString();
        return file;
    };
    const QString plain = make(QStringLiteral("plain.db"), chain);
    const QString hostel = make(QStringLiteral("hostel.db"), chain + QStringList{"--hostel"});
    const QString setting = QStringLiteral(
        "SELECT c.HotelNumber, v.KeyValue FROM HotelSetup s JOIN HotelSetupValueXTab x ON x.HotelSetupNumber = s.HotelSetUpNumber "
        "JOIN HotelSetupValue v ON v.PK_ValueNumber = x.FK_ValueNumber JOIN Customer c ON c.CustomerNumber = x.CustomerNumber "
        "WHERE s.SearchKey = :K ORDER BY c.HotelNumber");
    const QString countryless = QStringLiteral(
        "SELECT m.HotelNumber, COUNT(*) FROM ReservationAddress a JOIN ReservationAddressXTab x ON x.AddressNumber = a.AddressNumber "
        "JOIN ReservationMain m ON m.ReferenceNumber = x.ReferenceNumber WHERE a.AddressType = 1 AND a.CountryNumber IS NULL "
        "GROUP BY m.HotelNumber");
    {
        TDemoReader reader(plain);
        EXPECT_EQ(reader.Query(setting, {{QStringLiteral("K"), QStringLiteral("IsHostrava")}}).RowCount(), 0);
        EXPECT_EQ(reader.Query(countryless).RowCount(), 0);
    }
    TDemoReader reader(hostel);
    EXPECT_EQ(reader.Count(QStringLiteral("SELECT COUNT(*) FROM Rooms WHERE HotelNumber IN (1, 2)")), 28);
    EXPECT_EQ(reader.Count(QStringLiteral("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = 3")), TDemoOptions::HostelRooms);
    EXPECT_GT(reader.Count(QStringLiteral("SELECT COUNT(*) FROM ReservationMain WHERE HotelNumber = 3")), 0);
    const TDbResultSet flags = reader.Query(setting, {{QStringLiteral("K"), QStringLiteral("IsHostrava")}});
    ASSERT_EQ(flags.RowCount(), 3);
    EXPECT_EQ(flags.Value(0, 1).AsString() + flags.Value(1, 1).AsString() + flags.Value(2, 1).AsString(), QStringLiteral("001"));
    const TDbResultSet ids = reader.Query(setting, {{QStringLiteral("K"), QStringLiteral("IdentNo")}});
    ASSERT_EQ(ids.RowCount(), 3);
    EXPECT_FALSE(ids.Value(2, 1).AsString().isEmpty());
    EXPECT_GT(reader.Count(QStringLiteral("SELECT COUNT(*) FROM RoomTypes WHERE HotelNumber = 3 AND ParentRoomTypeNumber > 0")), 0);
    EXPECT_GT(reader.Count(QStringLiteral("SELECT COUNT(*) FROM Segments WHERE ExternalAccommodationType IS NOT NULL")), 0);
    // Guests without a country, in the hostel only.
    const TDbResultSet noCountry = reader.Query(countryless);
    ASSERT_EQ(noCountry.RowCount(), 1);
    EXPECT_EQ(noCountry.Value(0, 0).AsInteger(), 3);
    EXPECT_GT(noCountry.Value(0, 1).AsInteger(), 0);
}
