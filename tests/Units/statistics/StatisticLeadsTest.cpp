// The StatisticLeads log over the small demo hotel: the period select against plain SQL for
// a past, today's and a future period, its status rule and room-type lists, the list select
// in its period and single-day forms, the hotel day of an event after midnight, the writer,
// and the engine's day-room function.
#include "tests/Units/statistics/StatisticsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/statistics/StatisticLeadsFX.h"

#include <QSet>
#include <functional>

namespace {

class TStatisticLeadsTest : public TStatisticsTest {
protected:
    void AddEvent(int AId, int AType, int AReference, int AGuest, TDateTime ASystem, TDateTime AReal) const
    {
        Execute(QStringLiteral("INSERT INTO StatisticLeads (StatisticLeadsId, Type, ReferenceNumber, GuestNumber, NumberOfRooms, Pax, "
                               "SystemDateTime, RealDateTime) VALUES (:I, :T, :R, :G, 1, 2, :S, :W)"),
                {{QStringLiteral("I"), AId}, {QStringLiteral("T"), AType}, {QStringLiteral("R"), AReference},
                 {QStringLiteral("G"), AGuest}, {QStringLiteral("S"), TDbValue(ASystem)}, {QStringLiteral("W"), TDbValue(AReal)}});
    }

    // The ids of the open rows, sorted.
    static QList<int> Ids(TStatisticLeadsFX& AFx)
    {
        QList<int> ids;
        for (AFx.First(); !AFx.Eof(); AFx.Next())
            ids << AFx.Properties->StatisticLeadsId();
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    QList<int> PlainIds(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        QList<int> ids;
        for (const auto& row : Query(ASQL, AParams).Rows)
            ids << row.at(0).AsInteger();
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // The first reference of the status with a guest row 0.
    int ReferenceOfStatus(int AStatus) const
    {
        return Count(QStringLiteral("SELECT MIN(ReferenceNumber) FROM Reservations WHERE GuestNumber = 0 AND ReferenceNumber > 0 AND Status = %1")
                         .arg(AStatus));
    }

    static TDateTime At(const QDate& ADay, int AHour, int AMinute) { return Day(ADay) + EncodeTime(AHour, AMinute, 0, 0); }
};

TEST_F(TStatisticLeadsTest, ThePeriodReadKeepsProlongationsOfAnyStatusAndEarlyCheckOutsOfGuestsNoLongerInHouse)
{
    // Beside the demo's events: an early check-out of a guest still in house (left out), a
    // prolongation of a cancelled booking (kept), both today and in the past month.
    const int inHouse = ReferenceOfStatus(5), cancelled = ReferenceOfStatus(7);
    ASSERT_GT(inHouse, 0);
    ASSERT_GT(cancelled, 0);
    for (const TPeriod& period : Periods()) {
        AddEvent(9000 + int(period.From.day()) * 2, 1, inHouse, 0, At(period.From, 11, 0), At(period.From, 11, 0));
        AddEvent(9001 + int(period.From.day()) * 2, 2, cancelled, 0, At(period.To, 15, 0), At(period.To, 15, 0));
    }
    const QString plain = QStringLiteral(
        "SELECT sl.StatisticLeadsId FROM StatisticLeads sl LEFT JOIN Reservations r ON r.ReferenceNumber = sl.ReferenceNumber "
        "AND r.GuestNumber = sl.GuestNumber WHERE sl.SystemDateTime >= :F AND sl.SystemDateTime < :T "
        "AND ((r.Status IN (6, 7, 8) AND sl.Type = 1) OR sl.Type = 2) %1");
    for (const TPeriod& period : Periods())
        for (const TStatisticLeadsType type :
             {TStatisticLeadsType::slUndefined, TStatisticLeadsType::slEarlyCheckout, TStatisticLeadsType::slProlong}) {
            SCOPED_TRACE(std::string(period.Name) + " type " + std::to_string(static_cast<int>(type)));
            TStatisticLeadsFX fx;
            fx.OpenBetweenDates(Day(period.From), Day(period.To), type, -1, QString());
            fx.Open();
            const QList<int> expected =
                PlainIds(plain.arg(type == TStatisticLeadsType::slUndefined ? QString() : QStringLiteral("AND sl.Type = %1").arg(static_cast<int>(type))),
                         {{QStringLiteral("F"), TDbValue(Day(period.From))}, {QStringLiteral("T"), TDbValue(Day(period.To.addDays(1)))}});
            EXPECT_EQ(Ids(fx), expected);
            if (type == TStatisticLeadsType::slUndefined)
                EXPECT_FALSE(expected.isEmpty());
            // The hotel's own events are all of them; another hotel has none.
            TStatisticLeadsFX hotel;
            hotel.OpenBetweenDates(Day(period.From), Day(period.To), type, 1, QString());
            hotel.Open();
            EXPECT_EQ(Ids(hotel), expected);
            TStatisticLeadsFX other;
            other.OpenBetweenDates(Day(period.From), Day(period.To), type, 2, QString());
            other.Open();
            EXPECT_TRUE(other.IsEmpty());
        }
    // The demo's past month has both kinds.
    const TPeriod past = Periods().first();
    for (const int type : {1, 2})
        EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM StatisticLeads WHERE Type = %1 AND StatisticLeadsId < 9000").arg(type)), 0) << type;
    (void)past;
}

TEST_F(TStatisticLeadsTest, ARoomTypeListKeepsAGuestsEventOnceWhenALineIsOfAListedType)
{
    // A booking whose head row is linked to several room lines with rooms.
    const TDbResultSet group = Query(QStringLiteral(
        "SELECT x.ReferenceNumber, COUNT(*) FROM ReservationRoomLineXTab x INNER JOIN ReservationRoomline l ON l.LINENUMBER = x.LINENUMBER "
        "INNER JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 "
        "WHERE x.GuestNumber = 0 AND l.RoomNumber IS NOT NULL AND l.NumberOfRooms > 0 GROUP BY x.ReferenceNumber HAVING COUNT(*) >= 2 "
        "ORDER BY 1"));
    ASSERT_FALSE(group.Rows.isEmpty());
    const int reference = group.Value(0, 0).AsInteger();
    const TDbResultSet types = Query(QStringLiteral("SELECT rm.RoomTypeNumber, COUNT(*) FROM ReservationRoomLineXTab x "
                                                    "INNER JOIN ReservationRoomline l ON l.LINENUMBER = x.LINENUMBER "
                                                    "INNER JOIN Rooms rm ON rm.RoomNumber = l.RoomNumber "
                                                    "WHERE x.ReferenceNumber = %1 AND x.GuestNumber = 0 GROUP BY rm.RoomTypeNumber ORDER BY 1")
                                         .arg(reference));
    QStringList all;
    int lines = 0;
    for (const auto& row : types.Rows) {
        all << row.at(0).AsString();
        lines += row.at(1).AsInteger();
    }
    ASSERT_GE(lines, 2);
    const QDate day = Today().addDays(-1);
    AddEvent(9100, 2, reference, 0, At(day, 20, 0), At(day, 20, 0));
    const int otherType = Count(QStringLiteral("SELECT MAX(RoomTypeNumber) + 1 FROM RoomTypes"));
    const struct {
        const char* Name;
        QString RoomTypes;
        int Rows;
    } cases[] = {
        // One row per event, however many of its room lines are of the listed types.
        {"every type of its rooms", all.join(u','), 1},
        {"the first type alone", all.first(), 1},
        {"a type none of its rooms has", QString::number(otherType), 0},
    };
    for (const auto& c : cases) {
        TStatisticLeadsFX fx;
        fx.OpenBetweenDates(Day(day), Day(day), TStatisticLeadsType::slProlong, -1, c.RoomTypes);
        fx.Open();
        EXPECT_EQ(Ids(fx).count(9100), c.Rows) << c.Name;
    }
}

TEST_F(TStatisticLeadsTest, TheListSelectOfOneDayLeavesOutThePeriodsColumnsAndAnEventAfterMidnightStaysOnItsHotelDay)
{
    const QDate day = Today().addDays(-2);
    const int departed = ReferenceOfStatus(6);
    // Recorded at 23:50 on the hotel day; the clock had passed midnight when it was written.
    AddEvent(9200, 1, departed, 0, At(day, 23, 50), At(day.addDays(1), 0, 10));
    const struct {
        const char* Name;
        QDate From, To;
        bool Found;
    } days[] = {{"its hotel day", day, day, true}, {"the next day", day.addDays(1), day.addDays(1), false},
                {"a period ending on it", day.addDays(-3), day, true}};
    for (const auto& d : days) {
        TStatisticLeadsFX fx;
        fx.OpenBetweenDates(Day(d.From), Day(d.To), TStatisticLeadsType::slEarlyCheckout, -1, QString());
        fx.Open();
        EXPECT_EQ(Ids(fx).contains(9200), d.Found) << d.Name;
        TStatisticLeadsFX list;
        list.SetupForLeadsPlan(Day(d.From), TStatisticLeadsType::slEarlyCheckout, 1, d.From == d.To ? TDateTime(0) : Day(d.To), QString(),
                               QString(), QStringLiteral("ORDER BY sl.StatisticLeadsId"));
        list.Client()->Open();
        EXPECT_EQ(list.Client()->Locate(QStringLiteral("StatisticLeadsId"), 9200, {}), d.Found) << d.Name;
    }

    const QStringList periodOnly{"RoomType", "Status", "GroupDate", "FullName"};
    for (const bool period : {false, true}) {
        TStatisticLeadsFX list;
        list.SetupForLeadsPlan(Day(day.addDays(period ? -3 : 0)), TStatisticLeadsType::slUndefined, -1, period ? Day(day) : TDateTime(0),
                               QStringLiteral("6,7"), QStringLiteral("0,1"), QString());
        list.Client()->Open();
        ASSERT_TRUE(list.Client()->Locate(QStringLiteral("StatisticLeadsId"), 9200, {})) << period;
        for (const QString& column : periodOnly)
            EXPECT_EQ(list.Client()->FindField(column) != nullptr, period) << column.toStdString();
        EXPECT_FALSE(list.Client()->FieldByName(QStringLiteral("LastName"))->AsString().isEmpty());
        if (period) {
            EXPECT_EQ(list.Client()->FieldByName(QStringLiteral("GroupDate"))->AsString(), Date8(day));
            const QString full = list.Client()->FieldByName(QStringLiteral("FullName"))->AsString();
            EXPECT_TRUE(full.startsWith(list.Client()->FieldByName(QStringLiteral("LastName"))->AsString())) << full.toStdString();
        }
    }
    // A status list without the departed guest's status leaves the event out.
    TStatisticLeadsFX list;
    list.SetupForLeadsPlan(Day(day), TStatisticLeadsType::slUndefined, -1, TDateTime(0), QStringLiteral("5"), QString(), QString());
    list.Client()->Open();
    EXPECT_FALSE(list.Client()->Locate(QStringLiteral("StatisticLeadsId"), 9200, {}));
}

TEST_F(TStatisticLeadsTest, TheWriterRecordsTheHotelDayWithTheClocksTimeInTheCallersTransaction)
{
    const QDate day = Today().addDays(-4);
    const int departed = ReferenceOfStatus(6);
    TDbState* state = TXState::Get(QStringLiteral("TStatisticLeadsTest"), nullptr, true);
    const TDateTime before = Now();
    TStatisticLeadsFX::WriteToDB(state, TStatisticLeadsType::slEarlyCheckout, Day(day) + EncodeTime(7, 0, 0, 0), departed, 0, 2, 3);
    const TDateTime after = Now();
    const QString written = QStringLiteral("SELECT COUNT(*) FROM StatisticLeads WHERE ReferenceNumber = %1 AND Pax = 3").arg(departed);
    // Not yet committed: another connection does not see it.
    EXPECT_EQ(Count(written), 0);
    TXState::Drop(state, true);
    ASSERT_EQ(Count(written), 1);

    TStatisticLeadsFX fx;
    fx.Properties->SetReferenceNumber(departed);
    fx.Properties->SetPax(3);
    fx.Open();
    ASSERT_FALSE(fx.IsEmpty());
    EXPECT_EQ(fx.Properties->Type_(), static_cast<int>(TStatisticLeadsType::slEarlyCheckout));
    EXPECT_EQ(fx.Properties->NumberOfRooms(), 2);
    EXPECT_EQ(double(DateOf(fx.Properties->SystemDateTime())), double(Day(day)));
    const double real = double(fx.Properties->RealDateTime());
    EXPECT_GE(real, double(before) - 1e-6);
    EXPECT_LE(real, double(after) + 1e-6);
    if (double(DateOf(before)) == double(DateOf(after))) {
        EXPECT_GE(double(TimeOf(fx.Properties->SystemDateTime())), double(TimeOf(before)) - 1e-6);
        EXPECT_LE(double(TimeOf(fx.Properties->SystemDateTime())), double(TimeOf(after)) + 1e-6);
    }
    // The record set nobody fills is there, empty and open, with its five fields.
    TClientDataSet* rc = fx.StatisticLeadsRc();
    ASSERT_NE(rc, nullptr);
    EXPECT_TRUE(rc->Active());
    EXPECT_TRUE(rc->IsEmpty());
    EXPECT_EQ(rc->FieldCount(), 5);
    EXPECT_EQ(fx.StatisticLeadsRc(), rc);
}

TEST_F(TStatisticLeadsTest, ListsThatAreNotWholeNumbersAndOrdersThatAreNotColumnsRaiseBeforeAnythingChanges)
{
    const QString bad = QStringLiteral("1) OR (1=1");
    const TDateTime day = Day(Today());
    const struct {
        const char* Name;
        std::function<void(TStatisticLeadsFX&)> Call;
    } calls[] = {
        {"room types", [&](TStatisticLeadsFX& F) { F.OpenBetweenDates(day, day, TStatisticLeadsType::slUndefined, -1, bad); }},
        {"statuses", [&](TStatisticLeadsFX& F) { F.SetupForLeadsPlan(day, TStatisticLeadsType::slProlong, 1, day, bad, {}, {}); }},
        {"types", [&](TStatisticLeadsFX& F) { F.SetupForLeadsPlan(day, TStatisticLeadsType::slProlong, 1, day, {}, bad, {}); }},
        {"order", [&](TStatisticLeadsFX& F) {
             F.SetupForLeadsPlan(day, TStatisticLeadsType::slProlong, 1, day, {}, {}, QStringLiteral("ORDER BY 1; DELETE FROM StatisticLeads"));
         }},
    };
    for (const auto& c : calls) {
        TStatisticLeadsFX fx;
        fx.OpenBetweenDates(day, day, TStatisticLeadsType::slProlong, 1, QStringLiteral("1"));
        const QString before = fx.SelectSQL().Text() + fx.WhereSQL().Text() + fx.OrderBySQL();
        EXPECT_ANY_THROW(c.Call(fx)) << c.Name;
        EXPECT_EQ(fx.SelectSQL().Text() + fx.WhereSQL().Text() + fx.OrderBySQL(), before) << c.Name;
    }
    EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM StatisticLeads")), 0);
}

TEST_F(TStatisticsTest, IsDayRoomTellsAStayThatArrivesAndDepartsOnOneDate)
{
    const TDbValue none;
    const struct {
        const char* Name;
        TDbValue Arrival, ArrivalTime, Departure, DepartureTime, MisDay;
        int Expected;
    } cases[] = {
        {"one date", "20250314", "09:00", "20250314", "17:00", "20250314", 1},
        {"one night", "20250314", "15:00", "20250315", "11:00", "20250314", 0},
        {"late arrival, early departure", "20250314", "23:50", "20250315", "00:10", "20250315", 0},
        {"one date, another MIS day", "20250314", "09:00", "20250314", "17:00", "20250320", 1},
        {"no arrival", none, "09:00", "20250314", "17:00", "20250314", 0},
        {"empty departure", "20250314", "09:00", "", "17:00", "20250314", 0},
        {"date-times of one date", TDbValue(Day(QDate(2025, 3, 14)) + EncodeTime(9, 0, 0, 0)), none,
         TDbValue(Day(QDate(2025, 3, 14)) + EncodeTime(18, 0, 0, 0)), none, "20250314", 1},
    };
    for (const auto& c : cases) {
        const TDbResultSet rs = Query(QStringLiteral("SELECT dbo.IsDayRoom(:A, :AT, :D, :DT, :M)"),
                                      {{QStringLiteral("A"), c.Arrival}, {QStringLiteral("AT"), c.ArrivalTime},
                                       {QStringLiteral("D"), c.Departure}, {QStringLiteral("DT"), c.DepartureTime},
                                       {QStringLiteral("M"), c.MisDay}});
        EXPECT_EQ(rs.Value(0, 0).AsInteger(), c.Expected) << c.Name;
    }
}

}   // namespace
