// What the report lists of the follow-ups hold on the small demo hotel, checked against
// plain counts of the same rows: the to-do list by period, type and owner, cleaning
// masters with their first task, the deposit list, a user's to-do list and the cleaning
// selects; and that a caller's list that is not numbers changes nothing.
#include "tests/Units/followups/FollowUpsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/followups/FollowUpFX.h"

#include <QSet>
#include <algorithm>
#include <functional>

namespace {

using TSortMode = TFollowUPFX::TSortMode;

// The demo's single booking with a to-do and its group booking with a deposit to-do.
constexpr int SingleBooking = 1000113;
constexpr int GroupBooking = 1000209;

class TFollowUpListsTest : public TFollowUpsTest {
protected:
    // The first to-do of a type on a booking.
    int ToDoOf(int AReference, TFollowUpType AType) const
    {
        return Count(QStringLiteral("SELECT MIN(f.FollowUpNumber) FROM FollowUp f JOIN ReservationFollowUpXTab x ON "
                                    "x.FollowUpNumber = f.FollowUpNumber WHERE x.ReferenceNumber = %1 AND f.Type = %2")
                         .arg(AReference)
                         .arg(int(AType)));
    }
    // The customer the booking's guest address names.
    int GuestCustomerOf(int AReference) const
    {
        return Count(QStringLiteral("SELECT MIN(a.LINK) FROM ReservationAddress a JOIN ReservationAddressXTab x ON "
                                    "x.ADDRESSNUMBER = a.AddressNumber WHERE x.REFERENCENUMBER = %1 AND x.AddressTypeNumber = 1")
                         .arg(AReference));
    }
    // The deposit to-dos with a member of staff, one row per posting on them, of the
    // reservation types (empty: every type), sorted; as a plain select gives them.
    QList<int> DepositRows(const QString& ATypes) const
    {
        const TDbResultSet rows = Query(
            QStringLiteral("SELECT f.FollowUpNumber FROM FollowUp f JOIN ReservationFollowUpXTab x ON x.FollowUpNumber = "
                           "f.FollowUpNumber JOIN ReservationMain m ON m.REFERENCENUMBER = x.ReferenceNumber "
                           "LEFT JOIN Transactions t ON t.DepositfollowupNumber = f.FollowUpNumber AND t.ShowOnBillFlag = 1 "
                           "AND t.MovedDeleted = 0 WHERE f.Type = 15 AND EXISTS (SELECT 1 FROM PersonalFollowUpXTab p "
                           "WHERE p.FollowUpNumber = f.FollowUpNumber)") +
            (ATypes.isEmpty() ? QString() : QStringLiteral(" AND m.ReservationType IN (%1)").arg(ATypes)));
        QList<int> numbers;
        for (const auto& row : rows.Rows)
            numbers << int(row.at(0).AsInteger());
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
};

QList<int> Sorted(QList<int> AList)
{
    std::sort(AList.begin(), AList.end());
    return AList;
}

// The values of a column over the open data class's rows.
QList<int> Column(TFollowUPFX& AFX, const QString& AName)
{
    QList<int> result;
    AFX.Open();
    for (AFX.First(); !AFX.Eof(); AFX.Next())
        result << AFX.FieldByName(AName)->AsInteger();
    AFX.Close();
    return result;
}

QList<int> ToDoList(const TFollowUpTypeSet& ATypes, TReportOwnerReservation AOwners,
                    TFollowUpShowState AShow = TFollowUpShowState::fussAll, TDateTime AFrom = {}, TDateTime ATo = {})
{
    TFollowUPFX fx(nullptr, nullptr);
    fx.SelectTodoReports(false, {}, AShow, AFrom, ATo, ATypes, {}, QString(), TSortMode::smReference, TYesNo::ynUndefined,
                         QString(), QString(), AOwners, QString(), QString(), false, false, false, false);
    return Column(fx, QStringLiteral("FollowUpNumber"));
}

QSet<int> AsSet(const QList<int>& AList)
{
    return QSet<int>(AList.begin(), AList.end());
}

TEST_F(TFollowUpListsTest, ToDoListHoldsTheToDosOfTheTypesAndPeriodThatAPlainCountFinds)
{
    // Two to-dos more, due in and after the period.
    LinkToGuest(AddFollowUp(TFollowUpType::futReservation, TFollowUpState::fusNew, IncDay(Today(), 2), QStringLiteral("Call")),
                GroupBooking, 1);
    AddFollowUp(TFollowUpType::futReservation, TFollowUpState::fusNew, IncDay(Today(), 40), QStringLiteral("Later"));
    const TDateTime from = Today(), to = IncDay(Today(), 30);
    const TDbParams period{{QStringLiteral("F"), TDbValue(from)},
                           {QStringLiteral("T"), TDbValue(to)},
                           {QStringLiteral("N"), TDbValue(IncDay(from, 1))}};
    const auto plain = [&](const QString& ADateCondition) {
        return Count(QStringLiteral("SELECT COUNT(DISTINCT f.FollowUpNumber) FROM FollowUp f "
                                    "JOIN PersonalFollowUpXTab p ON p.FollowUpNumber = f.FollowUpNumber "
                                    "JOIN Personel u ON u.UserIDNumber = f.CreatedBy WHERE f.Type IN (1, 15) ") +
                         ADateCondition,
                     period);
    };
    const TFollowUpTypeSet types{TFollowUpType::futReservation, TFollowUpType::futDeposit};
    const int all = plain(QString());
    const int inPeriod = plain(QStringLiteral("AND f.[Date] BETWEEN :F AND :T"));
    // A deposit to-do stands once per posting on it: the to-dos are counted once each.
    EXPECT_EQ(AsSet(ToDoList(types, TReportOwnerReservation::rorIncluded)).size(), all);
    EXPECT_EQ(AsSet(ToDoList(types, TReportOwnerReservation::rorIncluded, TFollowUpShowState::fussDate, from, to)).size(), inPeriod);
    // Up to the from date, the whole day: the to date does not count.
    EXPECT_EQ(AsSet(ToDoList(types, TReportOwnerReservation::rorIncluded, TFollowUpShowState::fussUntil, from,
                             IncDay(Today(), 90)))
                  .size(),
              plain(QStringLiteral("AND f.[Date] < :N")));
    EXPECT_GE(all, 4);
    EXPECT_LT(inPeriod, all);
    EXPECT_GT(inPeriod, 0);
}

TEST_F(TFollowUpListsTest, OwnerChoiceKeepsOrLeavesOutTheBookingsOfTheRoomsOwner)
{
    // The single booking's rooms become its guest's own.
    const int SingleTodo = ToDoOf(SingleBooking, TFollowUpType::futReservation);
    const int DepositTodo = ToDoOf(GroupBooking, TFollowUpType::futDeposit);
    Execute(QStringLiteral("UPDATE Rooms SET CustomerNumber = %1 WHERE RoomNumber IN (SELECT l.RoomNumber FROM "
                           "ReservationRoomline l JOIN ReservationRoomLineXTab x ON x.LINENUMBER = l.LINENUMBER "
                           "WHERE x.ReferenceNumber = %2)")
                .arg(GuestCustomerOf(SingleBooking))
                .arg(SingleBooking));
    const TFollowUpTypeSet types{TFollowUpType::futReservation, TFollowUpType::futDeposit};
    const QSet<int> all = AsSet(ToDoList(types, TReportOwnerReservation::rorIncluded));
    ASSERT_TRUE(all.contains(SingleTodo) && all.contains(DepositTodo));
    // The owner's booking's to-dos, its deposit to-do when it has one.
    QSet<int> owners{SingleTodo};
    if (const int deposit = ToDoOf(SingleBooking, TFollowUpType::futDeposit))
        owners << deposit;
    EXPECT_EQ(AsSet(ToDoList(types, TReportOwnerReservation::rorOnly)), owners);
    const QSet<int> excluded = AsSet(ToDoList(types, TReportOwnerReservation::rorExcluded));
    EXPECT_FALSE(excluded.contains(SingleTodo));
    EXPECT_TRUE(excluded.contains(DepositTodo));
}

TEST_F(TFollowUpListsTest, CleaningMasterShowsItsFirstTaskAndTheTasksThemselvesStayOut)
{
    const QList<int> cleaning = AddCleaning(FirstRoom(), QStringLiteral("Shower drips"));
    TFollowUPFX fx(nullptr, nullptr);
    fx.SelectTodoReports(false, {}, TFollowUpShowState::fussAll, {}, {}, {TFollowUpType::futCleaning}, {}, QString(),
                         TSortMode::smDate, TYesNo::ynUndefined, QString::number(FirstRoom()), QString(),
                         TReportOwnerReservation::rorIncluded, QString(), QString(), false, false, false, false);
    fx.Open();
    QMap<int, QString> notes;
    for (fx.First(); !fx.Eof(); fx.Next())
        notes.insert(fx.FieldByName(QStringLiteral("FollowUpNumber"))->AsInteger(), fx.FieldByName(QStringLiteral("Text"))->AsString());
    EXPECT_EQ(notes.value(cleaning[0]), QStringLiteral("Shower drips"));
    EXPECT_FALSE(notes.contains(cleaning[1]) || notes.contains(cleaning[2]));
    EXPECT_NE(fx.FindField(QStringLiteral("RoomNumber")), nullptr);
    fx.Close();
    // The demo's own cleaning to-do has no tasks and shows its own note.
    const int own = Count(QStringLiteral("SELECT MIN(FollowUpNumber) FROM FollowUp WHERE Type = 19"));
    EXPECT_EQ(notes.value(own), Query(QStringLiteral("SELECT Note FROM FollowUp WHERE FollowUpNumber = %1").arg(own)).Value(0, 0).AsString());

    TFollowUPFX plain(nullptr, nullptr);
    plain.SelectTodoReports(false, {}, TFollowUpShowState::fussAll, {}, {}, {TFollowUpType::futReservation}, {}, QString(),
                            TSortMode::smDate, TYesNo::ynUndefined, QString(), QString(), TReportOwnerReservation::rorIncluded,
                            QString(), QString(), false, false, false, false);
    plain.Open();
    EXPECT_EQ(plain.FindField(QStringLiteral("RoomNumber")), nullptr);
}

TEST_F(TFollowUpListsTest, MaintenanceListAndCleaningSelectsShowTasksOrMastersOfTheRooms)
{
    // The demo's own tasks (its maintenance rounds), on rooms or without one, by a plain
    // select.
    QSet<int> expected;
    const TDbResultSet demoTasks = Query(QStringLiteral("SELECT x.FK_FollowupNumberSub FROM FollowupFollowupXTab x "
                                                        "LEFT JOIN FollowupRoomsXtab r ON r.FK_FollowupNumber = x.FK_FollowupNumberSub "
                                                        "JOIN FollowUp f ON f.FollowUpNumber = x.FK_FollowupNumberSub WHERE f.Type = 19"));
    for (int i = 0; i < demoTasks.RowCount(); ++i)
        expected << int(demoTasks.Value(i, 0).AsInteger());
    const QList<int> first = AddCleaning(FirstRoom(), QStringLiteral("Shower drips"));
    const QList<int> second = AddCleaning(FirstRoom() + 1, QStringLiteral("Bulb"));
    expected += QSet<int>{first[1], first[2], second[1], second[2]};
    TFollowUPFX maintenance(nullptr, nullptr);
    maintenance.SelectForMaintenanceReport({}, {}, TFollowUpShowState::fussAll, QString(), QString(), QString(), TYesNo::ynUndefined,
                                           {}, TSortMode::smRoomNumber);
    EXPECT_EQ(AsSet(Column(maintenance, QStringLiteral("FollowupNumber"))), expected);

    TFollowUPFX masters(nullptr, nullptr);
    masters.SelectSelectFieldsMaster(QString(), -1, Today(), TDateSearchMode::dsmAll);
    EXPECT_TRUE(Column(masters, QStringLiteral("FollowupNumber")).isEmpty());
    masters.SelectSelectFieldsMaster(QStringLiteral("%1,%2").arg(FirstRoom()).arg(FirstRoom() + 1), Housekeeper, Today(),
                                     TDateSearchMode::dsmUntil);
    EXPECT_EQ(Column(masters, QStringLiteral("FollowupNumber")), (QList<int>{first[0], second[0]}));
    masters.SelectSelectFieldsMaster(QString::number(FirstRoom()), -1, Today(), TDateSearchMode::dsmFuture);
    EXPECT_TRUE(Column(masters, QStringLiteral("FollowupNumber")).isEmpty());

    TFollowUPFX tasks(nullptr, nullptr);
    tasks.SelectSelectFieldsDetail(QStringLiteral("%1,%2").arg(FirstRoom()).arg(FirstRoom() + 1), Today(), TDateSearchMode::dsmDate,
                                   second[0]);
    EXPECT_EQ(Column(tasks, QStringLiteral("FollowupNumber")), (QList<int>{second[1], second[2]}));

    // The composed form: the tasks of one master.
    TFollowUPFX composed(nullptr, nullptr);
    composed.SelectSelectFields(false);
    composed.JoinWithFollowupRoomsXtab(QString());
    composed.JoinWithFollowupFollowupXtab();
    composed.SelectMaster(false, first[0]);
    composed.SelectDate(Today(), TDateSearchMode::dsmUntil);
    EXPECT_EQ(AsSet(Column(composed, QStringLiteral("FollowupNumber"))), (QSet<int>{first[1], first[2]}));
    EXPECT_EQ(TFollowUPFX::GetNumberOfSubTodos(first[0], {}), 2);
    EXPECT_EQ(TFollowUPFX::GetNumberOfSubTodos(first[0], {TFollowUpState::fusDone}), 0);
}

TEST_F(TFollowUpListsTest, DepositListWithoutReservationTypesKeepsEveryType)
{
    const int DepositTodo = ToDoOf(GroupBooking, TFollowUpType::futDeposit);
    const struct {
        TReservationTypeSet Types;
        const char* Plain;
    } cases[] = {{{}, ""}, {{TReservationType::rtGroup}, "1"}};
    for (const auto& c : cases) {
        TFollowUPFX fx(nullptr, nullptr);
        fx.SelectTodoReportsDeposit(c.Types, {}, TFollowUpShowState::fussAll, {}, QString(), TSortMode::smName, {}, {}, QString(),
                                    true, true, true, true);
        const QList<int> rows = Sorted(Column(fx, QStringLiteral("FollowUpNumber")));
        EXPECT_EQ(rows, DepositRows(QString::fromLatin1(c.Plain))) << c.Plain;
        EXPECT_TRUE(rows.contains(DepositTodo));
    }
    // The group's deposit is no single booking's; the provisional and tentative stays' are.
    TFollowUPFX single(nullptr, nullptr);
    single.SelectTodoReportsDeposit({TReservationType::rtSingle}, {}, TFollowUpShowState::fussAll, {}, QString(), TSortMode::smDate,
                                    {}, {}, QString(), false, false, false, false);
    const QList<int> singles = Sorted(Column(single, QStringLiteral("FollowUpNumber")));
    EXPECT_FALSE(singles.contains(DepositTodo));
    EXPECT_EQ(singles, DepositRows(QStringLiteral("0")));
}

TEST_F(TFollowUpListsTest, UserToDoListByTypesStatesAndReservationTypes)
{
    const int customerTodo = Count(QStringLiteral("SELECT MIN(FollowUpNumber) FROM FollowUp WHERE Type = 2"));
    const int user = Count(QStringLiteral("SELECT UserIDNumber FROM PersonalFollowUpXTab WHERE FollowUpNumber = %1").arg(customerTodo));
    const int done = AddFollowUp(TFollowUpType::futCustomer, TFollowUpState::fusDone, Today(), QStringLiteral("Done"), user);
    const auto list = [&](const TFollowUpTypeSet& ATypes, TFollowUpState AState, bool AExcludeDone,
                          const TReservationTypeSet& AReservationTypes) {
        TFollowUPFX fx(nullptr, nullptr);
        fx.SelectByRecord(user, ATypes, AState, TFollowUpShowState::fussAll, Today(), AExcludeDone, false, false,
                          QStringLiteral("CreatedDate"), -1, TCentralOfficeType::cotNone, AReservationTypes, false);
        return AsSet(Column(fx, QStringLiteral("FollowUpNumber")));
    };
    // Customer follow-ups have no reservation: they stand under reservation type 255.
    const QSet<int> open = list({TFollowUpType::futCustomer}, TFollowUpState::fusNew, true, {});
    EXPECT_TRUE(open.contains(customerTodo));
    EXPECT_FALSE(open.contains(done));
    EXPECT_TRUE(list({TFollowUpType::futCustomer}, TFollowUpState::fusNew, false, {}).contains(done));
    EXPECT_EQ(list({TFollowUpType::futCustomer}, TFollowUpState::fusDone, false, {}), QSet<int>{done});
    // An empty type set lists reservation to-dos; those have a reservation type.
    const int single = AddFollowUp(TFollowUpType::futReservation, TFollowUpState::fusNew, Today(), QStringLiteral("Res"), user);
    LinkToGuest(single, SingleBooking, 0);
    EXPECT_EQ(list({}, TFollowUpState::fusNew, true, {TReservationType::rtSingle}), QSet<int>{single});
    EXPECT_TRUE(list({}, TFollowUpState::fusNew, true, {}).isEmpty());

    TFollowUPFX fx(nullptr, nullptr);
    EXPECT_THROW(fx.SelectByRecord(user, {}, TFollowUpState::fusNew, TFollowUpShowState::fussDate, Today(), false, false, false,
                                   QStringLiteral("Date, 112) = '' OR 1=1 --"), -1, TCentralOfficeType::cotNone, {}, false),
                 Exception);
}

TEST_F(TFollowUpListsTest, ContactsGridShowsTheDueDayWithTheTimeOfCreation)
{
    const int entry = AddFollowUp(TFollowUpType::futLogReservation, TFollowUpState::fusDone, Today(), QStringLiteral("Changed"));
    Execute(QStringLiteral("UPDATE FollowUp SET CreatedDate = :C WHERE FollowUpNumber = %1").arg(entry),
            {{QStringLiteral("C"), TDbValue(TDateTime(Today().Value() - 3 + 0.5))}});
    LinkToGuest(entry, SingleBooking, 0);
    TFollowUPFX fx(nullptr, nullptr);
    fx.SelectForContactsGrid(SingleBooking, 0, {TFollowUpType::futLogReservation});
    fx.Open();
    ASSERT_TRUE(fx.LocateX(QStringLiteral("FollowupNumber"), Variant(entry)));
    EXPECT_EQ(fx.FieldByName(QStringLiteral("Date"))->AsString(), QStringLiteral("2025-03-14 12:00:00"));
    EXPECT_EQ(fx.RecordCount(), Count(QStringLiteral("SELECT COUNT(*) FROM FollowUp f JOIN ReservationFollowUpXTab x ON "
                                                     "x.FollowUpNumber = f.FollowUpNumber WHERE x.ReferenceNumber = %1 AND "
                                                     "x.GuestNumber = 0 AND f.Type = 5").arg(SingleBooking)));
}

// A caller's list of numbers that is not one: the select raises before it changes
// anything, so that nothing it prepared can run.
TEST_F(TFollowUpListsTest, AListThatIsNotNumbersRaisesAndPreparesNothing)
{
    const QString bad = QStringLiteral("1) OR (1=1");
    const std::pair<const char*, std::function<void(TFollowUPFX&)>> cases[] = {
        {"todo hotels", [&](TFollowUPFX& fx) {
             fx.SelectTodoReports(false, {}, TFollowUpShowState::fussAll, {}, {}, {}, {}, bad, TSortMode::smDate, TYesNo::ynUndefined,
                                  QString(), QString(), TReportOwnerReservation::rorIncluded, QString(), QString(), false, false,
                                  false, false);
         }},
        {"todo rooms", [&](TFollowUPFX& fx) {
             fx.SelectTodoReports(false, {}, TFollowUpShowState::fussAll, {}, {}, {TFollowUpType::futCleaning}, {}, QString(),
                                  TSortMode::smDate, TYesNo::ynUndefined, bad, QString(), TReportOwnerReservation::rorIncluded,
                                  QString(), QString(), false, false, false, false);
         }},
        {"todo references", [&](TFollowUPFX& fx) {
             fx.SelectTodoReports(false, {}, TFollowUpShowState::fussAll, {}, {}, {}, {}, QString(), TSortMode::smDate,
                                  TYesNo::ynUndefined, QString(), bad, TReportOwnerReservation::rorIncluded, QString(), QString(),
                                  false, false, false, false);
         }},
        {"todo statuses", [&](TFollowUPFX& fx) {
             fx.SelectTodoReports(false, {}, TFollowUpShowState::fussAll, {}, {}, {}, {}, QString(), TSortMode::smDate,
                                  TYesNo::ynUndefined, QString(), QString(), TReportOwnerReservation::rorIncluded, bad, QString(),
                                  false, false, false, false);
         }},
        {"todo users", [&](TFollowUPFX& fx) {
             fx.SelectTodoReports(false, {}, TFollowUpShowState::fussAll, {}, {}, {}, {}, QString(), TSortMode::smDate,
                                  TYesNo::ynUndefined, QString(), QString(), TReportOwnerReservation::rorIncluded, QString(), bad,
                                  false, false, false, false);
         }},
        {"deposit hotels", [&](TFollowUPFX& fx) {
             fx.SelectTodoReportsDeposit({}, {}, TFollowUpShowState::fussAll, {}, bad, TSortMode::smDate, {}, {}, QString(), false,
                                         false, false, false);
         }},
        {"deposit customers", [&](TFollowUPFX& fx) {
             fx.SelectTodoReportsDeposit({}, {}, TFollowUpShowState::fussAll, {}, QString(), TSortMode::smDate, {}, {}, bad, false,
                                         false, false, false);
         }},
        {"maintenance hotels", [&](TFollowUPFX& fx) {
             fx.SelectForMaintenanceReport({}, {}, TFollowUpShowState::fussAll, bad, QString(), QString(), TYesNo::ynUndefined, {},
                                           TSortMode::smDate);
         }},
        {"maintenance users", [&](TFollowUPFX& fx) {
             fx.SelectForMaintenanceReport({}, {}, TFollowUpShowState::fussAll, QString(), bad, QString(), TYesNo::ynUndefined, {},
                                           TSortMode::smDate);
         }},
        {"maintenance rooms", [&](TFollowUPFX& fx) {
             fx.SelectForMaintenanceReport({}, {}, TFollowUpShowState::fussAll, QString(), QString(), bad, TYesNo::ynUndefined, {},
                                           TSortMode::smDate);
         }},
        {"statistic hotels", [&](TFollowUPFX& fx) { fx.SelectForLusaStatistic(bad, Today(), Today()); }},
        {"specified sub-types", [&](TFollowUPFX& fx) { fx.SelectForLusaStatisticSpecified(QStringLiteral("1"), bad, Today(), Today()); }},
        {"room owner rooms", [&](TFollowUPFX& fx) { fx.SelectRoomOwnerChangeFollowup(bad, Today()); }},
        {"cleaning join rooms", [&](TFollowUPFX& fx) { fx.JoinWithFollowupRoomsXtab(bad); }},
        {"cleaning masters rooms", [&](TFollowUPFX& fx) { fx.SelectSelectFieldsMaster(bad, -1, Today(), TDateSearchMode::dsmAll); }},
        {"cleaning tasks rooms", [&](TFollowUPFX& fx) { fx.SelectSelectFieldsDetail(bad, Today(), TDateSearchMode::dsmAll, -1); }},
    };
    for (const auto& [name, prepare] : cases) {
        SCOPED_TRACE(name);
        TFollowUPFX fx(nullptr, nullptr);
        fx.SelectByReferenceNumber(SingleBooking, 0, {}, {});
        const QString select = fx.SelectSQL().Text(), where = fx.WhereSQL().Text();
        EXPECT_THROW(prepare(fx), Exception);
        EXPECT_EQ(fx.SelectSQL().Text(), select);
        EXPECT_EQ(fx.WhereSQL().Text(), where);
    }
}

}   // namespace
