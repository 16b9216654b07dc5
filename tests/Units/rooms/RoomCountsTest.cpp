// The room counts and the report and plan selects, checked against plain SQL on the same
// demo hotel: rooms and beds, per clean status, room type and sentinel, the room-number and
// long-stay plans, the housekeeping overview, the cleaning to-dos, the in-use plan, the
// holiday-house portal and the room lists of a day.
#include "tests/Units/rooms/RoomsTestSupport.h"
#include "tests/support/DbResultText.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationSQL.h"

namespace {

class TRoomCountsTest : public TRoomsTest {
protected:
    int Rooms(const QString& AWhere = QStringLiteral("1 = 1")) const
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM Rooms WHERE ") + AWhere);
    }
    // The select's rows with the columns' values joined by ":", rows by ",".
    static QString Rows(TRoomFX& AFX, const QStringList& AColumns)
    {
        AFX.Client()->Open();
        QStringList rows;
        for (AFX.Client()->First(); !AFX.Client()->Eof(); AFX.Client()->Next()) {
            QStringList cells;
            for (const QString& column : AColumns)
                cells << AFX.Client()->FieldByName(column)->AsString();
            rows << cells.join(u':');
        }
        return rows.join(u',');
    }
    // Adds a parent room with a child room and a room of hotel 2.
    void AddRoomsAndBeds() const
    {
        const int parent = AddRoom(9001, 901);
        AddRoom(9002, 902, Hotel, parent);
        AddRoom(9003, 101, 2);
        // A room without parent may also hold 0.
        Execute(QStringLiteral("UPDATE Rooms SET ParentRoomNumber = 0 WHERE RoomNumber = 1"));
    }
};

TEST_F(TRoomCountsTest, RoomsAndBedsOfAHotelOrOfHotelLists)
{
    AddRoomsAndBeds();
    using enum TShowRoomOption;
    const int firstType = Count(QStringLiteral("SELECT MIN(RoomTypeNumber) FROM Rooms"));
    const QString beds = QStringLiteral("ISNULL(ParentRoomNumber, 0) > 0");
    const QString rooms = QStringLiteral("ISNULL(ParentRoomNumber, 0) = 0");
    const struct {
        const char* Case;
        std::function<int()> Count;
        int Expected;
    } cases[] = {
        {"every room of every hotel", [] { return TRoomFX::NumberOfRooms(-1, sroBoth); }, Rooms()},
        {"rooms of every hotel", [] { return TRoomFX::NumberOfRooms(-1, sroRooms); }, Rooms(rooms)},
        {"beds of hotel 1", [] { return TRoomFX::NumberOfRooms(1, sroBeds); }, 1},
        {"everything of hotel 2", [] { return TRoomFX::NumberOfRooms(2, sroBoth); }, 1},
        {"hotel list", [] { return TRoomFX::NumberOfRooms(QStringLiteral("1")); }, Rooms(QStringLiteral("HotelNumber = 1"))},
        {"empty hotel list", [] { return TRoomFX::NumberOfRooms(QString()); }, Rooms()},
        {"hotel list, rooms", [] { return TRoomFX::NumberOfRooms(QStringLiteral("1,2"), sroRooms); }, Rooms(rooms)},
        {"hotel list, beds", [] { return TRoomFX::NumberOfRooms(QStringLiteral("1"), sroBeds); }, 1},
        {"room type, both", [firstType] { return TRoomFX::NumberOfRoomsByRoomType(QString::number(firstType), QString(), sroBoth); },
         Rooms(QStringLiteral("RoomTypeNumber = %1").arg(firstType))},
        {"room type, beds", [firstType] { return TRoomFX::NumberOfRoomsByRoomType(QString::number(firstType), QStringLiteral("1"), sroBeds); },
         Rooms(QStringLiteral("RoomTypeNumber = %1 AND HotelNumber = 1 AND ").arg(firstType) + beds)},
        {"room type, rooms", [firstType] { return TRoomFX::NumberOfRoomsByRoomType(QString::number(firstType), QString(), sroRooms); },
         Rooms(QStringLiteral("RoomTypeNumber = %1 AND ").arg(firstType) + rooms)},
        {"highest number", [] { return TRoomFX::GetMaxRoomNumber(1); }, Count(QStringLiteral("SELECT MAX(Number) FROM Rooms WHERE HotelNumber = 1"))},
        {"highest number without rooms", [] { return TRoomFX::GetMaxRoomNumber(7); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(c.Count(), c.Expected);
    }
    EXPECT_FALSE(TRoomFX::Shared()->Client()->Filtered());
    for (const auto& [onlyBeds, expected] : {std::pair{false, Rooms(rooms)}, std::pair{true, 1}}) {
        TRoomFX fx;
        if (onlyBeds)
            fx.SelectOnlyBeds();
        else
            fx.SelectOnlyRooms();
        fx.Client()->Open();
        EXPECT_EQ(fx.Client()->RecordCount(), expected);
    }
}

TEST_F(TRoomCountsTest, CountsPerCleanStatusAndRoomTypeAddUpToTheRooms)
{
    const int all = TRoomFX::NumberOfRooms(-1, TShowRoomOption::sroBoth);
    EXPECT_EQ(all, Rooms());
    const auto sum = [](TRoomFX& AFX, const QString& AColumn) {
        AFX.Open();
        int total = 0;
        for (AFX.First(); !AFX.Eof(); AFX.Next())
            total += AFX.FieldByName(AColumn)->AsInteger();
        return total;
    };
    TRoomFX perStatus;
    perStatus.SelectCountPerCleanStatus(-1, QString());
    EXPECT_EQ(sum(perStatus, QStringLiteral("cnt")), all);
    TRoomFX perType;
    perType.SelectCountPerRoomType();
    EXPECT_EQ(sum(perType, QStringLiteral("TotalRooms")), all);
    TRoomFX ofTypes;
    ofTypes.SelectCountPerCleanStatus(1, QStringLiteral("1,2"));
    EXPECT_EQ(sum(ofTypes, QStringLiteral("cnt")), Rooms(QStringLiteral("HotelNumber = 1 AND RoomTypeNumber IN (1, 2)")));
    EXPECT_EQ(Rows(perStatus, {QStringLiteral("CleanStatus"), QStringLiteral("cnt")}),
              DbRowTexts(Query(QStringLiteral("SELECT CleanStatus, COUNT(*) FROM Rooms GROUP BY CleanStatus ORDER BY CleanStatus"))).join(u',')
                  .replace(u'|', u':'));
}

TEST_F(TRoomCountsTest, InhouseRoomsAndSentinelLinesOfTheDayPerCleanStatus)
{
    const QString today = QStringLiteral("20250314");
    TRoomFX inhouse;
    inhouse.SelectInhouseCountPerCleanStatus(1, QString(), Today());
    EXPECT_FALSE(Rows(inhouse, {QStringLiteral("cnt")}).isEmpty());
    EXPECT_EQ(Rows(inhouse, {QStringLiteral("CleanStatus"), QStringLiteral("cnt")}),
              DbRowTexts(Query(QStringLiteral("SELECT ro.CleanStatus, COUNT(DISTINCT rl.LINENUMBER) FROM Rooms ro "
                                              "JOIN ReservationRoomLine rl ON rl.RoomNumber = ro.RoomNumber "
                                              "JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER "
                                              "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                                              "WHERE r.Status = 5 AND rl.ArrivalDate <= '%1' AND rl.DepartureDate > '%1' "
                                              "GROUP BY ro.CleanStatus ORDER BY ro.CleanStatus").arg(today)))
                  .join(u',')
                  .replace(u'|', u':'));
    // The demo's room out of order and the one out for service today: of every room type,
    // of the blocked rooms' types, and of a type list without them.
    const QString blockedTypes = DbRowTexts(Query(QStringLiteral("SELECT DISTINCT ro.RoomTypeNumber FROM Rooms ro "
                                                                 "JOIN ReservationRoomLine rl ON rl.RoomNumber = ro.RoomNumber "
                                                                 "JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER "
                                                                 "WHERE x.ReferenceNumber IN (0, -2) AND rl.ArrivalDate <= '%1' "
                                                                 "AND rl.DepartureDate > '%1'").arg(today)))
                                     .join(u',');
    ASSERT_FALSE(blockedTypes.isEmpty());
    const QString otherTypes = DbRowTexts(Query(QStringLiteral("SELECT RoomTypeNumber FROM RoomTypes WHERE HotelNumber = 1 "
                                                               "AND RoomTypeNumber NOT IN (%1)").arg(blockedTypes)))
                                   .join(u',');
    ASSERT_FALSE(otherTypes.isEmpty());
    for (const QString& types : {QString(), blockedTypes, otherTypes})
        for (const bool byCleanStatus : {false, true}) {
            TRoomFX sentinels;
            sentinels.SelectCountPerRoomTypeOfRoomsOutOfOrderService(1, types, Today(), byCleanStatus);
            EXPECT_EQ(Rows(sentinels, {QStringLiteral("ReferenceNumber"), QStringLiteral("cnt")}),
                      DbRowTexts(Query(QStringLiteral("SELECT x.ReferenceNumber, COUNT(*) FROM ReservationRoomLine rl "
                                                      "JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER "
                                                      "JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber AND ro.HotelNumber = 1 "
                                                      "WHERE x.ReferenceNumber IN (0, -2, -3, -4) AND rl.ArrivalDate <= '%1' "
                                                      "AND rl.DepartureDate > '%1' %2 GROUP BY x.ReferenceNumber")
                                           .arg(today, types.isEmpty() ? QString() : QStringLiteral("AND ro.RoomTypeNumber IN (%1)").arg(types))))
                          .join(u',')
                          .replace(u'|', u':'))
                << types.toStdString();
        }
}

TEST_F(TRoomCountsTest, RoomNumberPlanListsTheRoomsWithTheirNamesAndSubTypes)
{
    AddRoom(9001, 990, -1);
    Execute(QStringLiteral("INSERT INTO RoomSubTypes (RoomSubTypeNumber, Text, SortNumber) VALUES (91, 'Sea view', 2), (92, 'Balcony', 1)"));
    Execute(QStringLiteral("INSERT INTO RoomRoomSubTypeXTab (RoomNumber, SubTypeNumber) VALUES (1, 91), (1, 92), (2, 91)"));
    TRoomFX plan;
    plan.SelectForRoomNumberPlan(1, QString());
    plan.Client()->Open();
    EXPECT_EQ(plan.Client()->RecordCount(), Rooms(QStringLiteral("ISNULL(HotelNumber, 1) = 1")));
    ASSERT_TRUE(plan.Client()->Locate(QStringLiteral("RoomNumber"), 1));
    EXPECT_EQ(plan.Client()->FieldByName(QStringLiteral("RoomSubTypeText"))->AsString(), QStringLiteral("Balcony,Sea view"));
    EXPECT_EQ(plan.Client()->FieldByName(QStringLiteral("SectorName"))->AsString(),
              Query(QStringLiteral("SELECT s.Name FROM Rooms r JOIN Sectors s ON s.SectorNumber = r.Sector WHERE r.RoomNumber = 1"))
                  .Value(0, 0)
                  .AsString());
    EXPECT_FALSE(plan.Client()->FieldByName(QStringLiteral("CleaningStationName"))->AsString().isEmpty());
    TRoomFX withSubType;
    withSubType.SelectForRoomNumberPlan(1, QStringLiteral("91"));
    EXPECT_EQ(Rows(withSubType, {QStringLiteral("Number")}), QStringLiteral("101,102"));
}

TEST_F(TRoomCountsTest, LongStayPlanHasEveryRoomAndOneColumnPerDayWeekOrMonth)
{
    const QString rooms = DbRowTexts(Query(QStringLiteral("SELECT Number FROM Rooms ORDER BY Number"))).join(u',');
    const auto plan = [](TDateTime AFrom, TDateTime ATo, TRoomNumberPlanFrequence AFrequence, const QString& ATypes = QString()) {
        auto fx = std::make_unique<TRoomFX>();
        fx->SelectForLongstay(AFrom, ATo, 0, ATypes, AFrequence);
        fx->Client()->Open();
        return fx;
    };
    const auto periodColumns = [](TRoomFX& AFX) {
        QStringList names;
        for (int i = 4; i < AFX.Client()->FieldCount(); ++i)
            names << AFX.Client()->Fields(i)->FieldName();
        return names.join(u' ');
    };
    using enum TRoomNumberPlanFrequence;
    // ISO weeks: 1 January 2021 lies in week 53 of 2020, 31 December 2024 in week 1 of 2025.
    auto weeks = plan(Day(2020, 12, 31), Day(2021, 1, 4), rnfWeek);
    EXPECT_EQ(periodColumns(*weeks), QStringLiteral("D2020-53 D2021-01"));
    EXPECT_EQ(ColumnValues(*weeks->Client(), QStringLiteral("number")), rooms);
    weeks = plan(Day(2024, 12, 29), Day(2025, 1, 1), rnfWeek);
    EXPECT_EQ(periodColumns(*weeks), QStringLiteral("D2024-52 D2025-01"));
    auto months = plan(Day(2025, 2, 27), Day(2025, 3, 2), rnfMonth);
    EXPECT_EQ(periodColumns(*months), QStringLiteral("D2025-02 D2025-03"));

    // A day shows the reservation and guest of the one stay that holds the room.
    const TDbResultSet stay = Query(QStringLiteral("SELECT TOP 1 ro.Number, r.ReferenceNumber, r.GuestNumber FROM ReservationRoomLine rl "
                                                   "JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER "
                                                   "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                                                   "JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
                                                   "WHERE r.Status = 5 AND rl.ArrivalDate < '20250314' AND rl.DepartureDate > '20250314' "
                                                   "AND (SELECT COUNT(*) FROM ReservationRoomLineXTab x2 WHERE x2.LINENUMBER = rl.LINENUMBER) = 1 "
                                                   "ORDER BY ro.Number"));
    ASSERT_EQ(stay.RowCount(), 1);
    auto days = plan(Today(), Today(), rnfDay);
    EXPECT_EQ(periodColumns(*days), QStringLiteral("D2025-14-03"));
    ASSERT_TRUE(days->Client()->Locate(QStringLiteral("number"), stay.Value(0, 0).AsInteger()));
    EXPECT_EQ(days->Client()->FieldByName(QStringLiteral("D2025-14-03"))->AsString(),
              QStringLiteral("%1/%2").arg(stay.Value(0, 1).AsString(), stay.Value(0, 2).AsString()));
    // A room-type list keeps its rooms.
    days = plan(Today(), Today(), rnfDay, QStringLiteral("1"));
    EXPECT_EQ(ColumnValues(*days->Client(), QStringLiteral("number")),
              DbRowTexts(Query(QStringLiteral("SELECT Number FROM Rooms WHERE RoomTypeNumber = 1 ORDER BY Number"))).join(u','));
}

TEST_F(TRoomCountsTest, HousekeepingOverviewMarksTheRoomsOutOfOrderAndOutOfServiceWithTheirNotes)
{
    // The demo has room 1 out of order and room 2 out for service on the system date.
    TRoomFX plain;
    plain.SelectForMC(1, Today(), {});
    EXPECT_FALSE(plain.Params().FindParam(QStringLiteral("Arrival")));
    EXPECT_EQ(Rows(plain, {QStringLiteral("Number")}),
              DbRowTexts(Query(QStringLiteral("SELECT Number FROM Rooms WHERE ISNULL(HotelNumber, 1) = 1 ORDER BY Number"))).join(u','));
    EXPECT_FALSE(plain.Client()->FindField(QStringLiteral("IsOOO")));

    TRoomFX marked;
    marked.SelectForMC(1, Today() + 0.5, {TPreparedQuery::pqOOO, TPreparedQuery::pqOFS});
    const QString lines = DbRowTexts(Query(QStringLiteral(
                                         "SELECT rl.RoomNumber, x.ReferenceNumber, rl.LINENUMBER, ISNULL(n.Note, '') FROM ReservationRoomLine rl "
                                         "JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER AND x.ReferenceNumber IN (0, -2) "
                                         "LEFT JOIN InUseNoteXTAB nx ON nx.ObjectNumber = rl.LINENUMBER AND nx.ObjectType = 0 "
                                         "LEFT JOIN InUseNote n ON n.NoteNumber = nx.NoteNumber "
                                         "WHERE rl.ArrivalDate <= '20250314' AND rl.DepartureDate >= '20250314' ORDER BY x.ReferenceNumber DESC")))
                              .join(u',');
    QStringList found;
    marked.Client()->Open();
    for (marked.Client()->First(); !marked.Client()->Eof(); marked.Client()->Next()) {
        TBasicClient& row = *marked.Client();
        for (const auto& [prefix, sentinel] : {std::pair{"OOO", 0}, std::pair{"OFS", -2}})
            if (row.FieldByName(QStringLiteral("Is%1").arg(QLatin1String(prefix)))->AsInteger() > 0)
                found << QStringLiteral("%1|%2|%3|%4")
                             .arg(row.FieldByName(QStringLiteral("RoomNumber"))->AsInteger())
                             .arg(sentinel)
                             .arg(row.FieldByName(QStringLiteral("Is%1").arg(QLatin1String(prefix)))->AsInteger())
                             .arg(row.FieldByName(QStringLiteral("%1Note").arg(QLatin1String(prefix)))->AsString());
    }
    EXPECT_EQ(found.join(u','), lines);
    EXPECT_EQ(found.size(), 2);
}


// An out-of-order line without times, stored empty or Null, marks its room from midnight of
// its first date to midnight of its last.
TEST_F(TRoomCountsTest, HousekeepingOverviewMarksALineWithoutTimesOnItsOwnDates)
{
    const int room = AddRoom(9001, 991);
    const QString today = ReservationSQL::Date8(Today()), tomorrow = ReservationSQL::Date8(Today() + 1);
    AddLine(90001, room, today, tomorrow, RoomLineSentinel::OutOfOrder);
    for (const char* cleared : {"''", "NULL"}) {
        SCOPED_TRACE(cleared);
        Execute(QStringLiteral("UPDATE ReservationRoomLine SET ArrivalTime = %1, DepartureTime = %1 WHERE LINENUMBER = 90001")
                    .arg(QLatin1String(cleared)));
        for (const double at : {0.5, 1.5}) {
            TRoomFX marked;
            marked.SelectForMC(1, Today() + at, {TPreparedQuery::pqOOO});
            marked.Client()->Open();
            ASSERT_TRUE(marked.Client()->Locate(QStringLiteral("RoomNumber"), Variant(room)));
            EXPECT_EQ(marked.Client()->FieldByName(QStringLiteral("IsOOO"))->AsInteger(), at < 1 ? 90001 : 0) << at;
        }
    }
}
TEST_F(TRoomCountsTest, DayListsOfCleaningToDosWareStatusInUsePlanAndOutOfOrderDepartures)
{
    const QString today = QStringLiteral("20250314");
    TRoomFX todos;
    todos.SelectWithCleaningTodo(Today(), 1, false);
    todos.Client()->Open();
    EXPECT_EQ(todos.Client()->RecordCount(),
              Count(QStringLiteral("SELECT COUNT(DISTINCT x.FK_RoomNumber) FROM FollowupRoomsXtab x JOIN Followup f ON "
                                   "f.FollowupNumber = x.FK_FollowupNumber JOIN Rooms r ON r.RoomNumber = x.FK_RoomNumber "
                                   "WHERE f.[Date] = '%1' AND r.HotelNumber = 1").arg(today)));
    TRoomFX grouped;
    grouped.SelectWithCleaningTodo(Today(), -1, true);
    grouped.Client()->Open();
    EXPECT_TRUE(grouped.Client()->FindField(QStringLiteral("Deviation")));

    // A guest of room 9001 has a ware today that sets the clean status "urgent"; another
    // ware sets none.
    const int room = AddRoom(9001, 991);
    AddStay(90001, room, 9000001, TReservationStatus::rsInhouse, QStringLiteral("20250313"), QStringLiteral("20250316"));
    Execute(QStringLiteral("UPDATE Ware SET CleaningStatus = 3 WHERE WareNumber = 1"));
    Execute(QStringLiteral("INSERT INTO ArrangementLines (ArrangementLineNumber, Date, WareNumber) VALUES (91, '%1', 1), (92, '%1', 2), "
                           "(93, '20250315', 1)").arg(today));
    Execute(QStringLiteral("INSERT INTO ArrangementReservationsXtab (ArrangementLineNumber, ReferenceNumber, GuestNumber, "
                           "PlusProductLineNumber) VALUES (91, 9000001, 1, 0), (92, 9000001, 1, 0), (93, 9000001, 1, 0)"));
    TRoomFX wares;
    wares.SelectRoomsWithWareCleanStatus(Today());
    EXPECT_EQ(Rows(wares, {QStringLiteral("RoomNumber"), QStringLiteral("CleaningStatus")}), QStringLiteral("9001:3"));

    for (const auto& [types, period] : {std::pair{QString(), 7}, std::pair{QStringLiteral("1,2"), 7}, std::pair{QStringLiteral("5"), 0}}) {
        SCOPED_TRACE(types.toStdString());
        TRoomFX inUse;
        inUse.SelectForInUsePlan(types, Today(), Today() + period);
        inUse.Client()->Open();
        QString where = QStringLiteral("x.ReferenceNumber = 0 AND rl.ArrivalDate <= '%1' AND rl.DepartureDate >= '%2'")
                            .arg(ReservationSQL::Date8(Today() + period), today);
        if (!types.isEmpty())
            where += QStringLiteral(" AND ro.RoomTypeNumber IN (%1)").arg(types);
        EXPECT_EQ(inUse.Client()->RecordCount(),
                  Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab x ON x.LINENUMBER = "
                                       "rl.LINENUMBER JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber WHERE ") + where));
    }

    // The out-of-order period that ends on a day, owner rooms left out.
    const QString departure = Query(QStringLiteral("SELECT rl.DepartureDate FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab x "
                                                   "ON x.LINENUMBER = rl.LINENUMBER WHERE x.ReferenceNumber = 0 AND rl.RoomNumber = 1"))
                                  .Value(0, 0)
                                  .AsString();
    const TDateTime day = DateTimeFromQDate(QDate::fromString(departure, QStringLiteral("yyyyMMdd")));
    // Room 1 without an owner first (the demo lets it for one), then with one.
    Execute(QStringLiteral("UPDATE Rooms SET CustomerNumber = NULL WHERE RoomNumber = 1"));
    TRoomFX departing;
    departing.SelectOOORoomsOnDeparture(day);
    EXPECT_EQ(Rows(departing, {QStringLiteral("RoomNumber")}), QStringLiteral("1"));
    Execute(QStringLiteral("UPDATE Rooms SET CustomerNumber = 5 WHERE RoomNumber = 1"));
    TRoomFX owners;
    owners.SelectOOORoomsOnDeparture(day);
    EXPECT_EQ(Rows(owners, {QStringLiteral("RoomNumber")}), QString());

    Execute(QStringLiteral("UPDATE RoomTypes SET StayCleanInterval = 2 WHERE RoomTypeNumber = 1"));
    TRoomFX stayClean;
    stayClean.SelectWithStayCleanInterval();
    EXPECT_EQ(Rows(stayClean, {QStringLiteral("RoomNumber")}),
              DbRowTexts(Query(QStringLiteral("SELECT RoomNumber FROM Rooms WHERE RoomTypeNumber = 1 ORDER BY RoomNumber"))).join(u','));
}

TEST_F(TRoomCountsTest, HolidayHousePortalRoomsWithAddressAndTranslatedDescriptions)
{
    const int country = Count(QStringLiteral("SELECT MIN(CountryNumber) FROM Countries"));
    Execute(QStringLiteral("INSERT INTO Address (Id, StreetName, StreetNumber, City, FK_CountryNumber) VALUES (91, 'Strandvejen', '5', "
                           "'Skagen', %1)").arg(country));
    Execute(QStringLiteral("UPDATE Rooms SET FK_AddressId = 91, Description = 'Sea house' WHERE RoomNumber = 1"));
    Execute(QStringLiteral("INSERT INTO OTAAliases (PK_ID, Kind, FK_LookupID, FK_RequestorID, Alias) VALUES (91, 17, 1, 5, 'SH-101'), "
                           "(92, 16, 2, 5, 'other kind')"));
    TRoomFX portal;
    portal.SelectForSummerHousePortalOTA(5);
    EXPECT_EQ(Rows(portal, {QStringLiteral("Number"), QStringLiteral("Alias"), QStringLiteral("City")}), QStringLiteral("101:SH-101:Skagen"));

    Execute(QStringLiteral("INSERT INTO Translation (Type, ObjectNumber, CountryNumber, Description1) VALUES (11, 1, %1, 'Havhus'), "
                           "(11, 1, %2, '')").arg(country).arg(country + 1));
    TRoomFX descriptions;
    descriptions.SelectDescrForSummerHousePortalOTA(1);
    EXPECT_EQ(Rows(descriptions, {QStringLiteral("TranslatedDescription")}), QStringLiteral("Havhus,Sea house"));
}

}   // namespace
