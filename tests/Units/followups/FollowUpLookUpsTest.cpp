// The follow-ups of a reservation guest, the counts of active to-dos, and the class
// operations that read a rule's status or write a log entry or a state.
#include "tests/Units/followups/FollowUpsTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BaseX.h"
#include "Units/followups/FollowUpFX.h"
#include "Units/followups/FollowUpMX.h"

#include <QSet>
#include <algorithm>

namespace {

using TFollowUpLookUpsTest = TFollowUpsTest;

constexpr int Booking = 1000004;   // four rooms, guests 0 to 3, no follow-ups but log entries

QSet<int> Numbers(TFollowUPFX& AFX)
{
    QSet<int> result;
    AFX.Open();
    for (AFX.First(); !AFX.Eof(); AFX.Next())
        result << AFX.Properties->FollowUpNumber();
    AFX.Close();
    return result;
}

TEST_F(TFollowUpLookUpsTest, FollowUpsOfAGuestByTheFourForms)
{
    const int onHead = AddFollowUp(TFollowUpType::futDeposit, TFollowUpState::fusNew, IncDay(Today(), 5), QStringLiteral("Head"));
    const int onGuest = AddFollowUp(TFollowUpType::futReservation, TFollowUpState::fusNew, IncDay(Today(), 1), QStringLiteral("Guest"));
    const int deposit = AddFollowUp(TFollowUpType::futDeposit, TFollowUpState::fusNew, IncDay(Today(), 3), QStringLiteral("Deposit"));
    const int otherGuest = AddFollowUp(TFollowUpType::futReservation, TFollowUpState::fusNew, Today(), QStringLiteral("Other"));
    Execute(QStringLiteral("UPDATE FollowUp SET DepositAmount = 100 WHERE FollowUpNumber IN (%1, %2)").arg(onHead).arg(deposit));
    Execute(QStringLiteral("UPDATE FollowUp SET RuleNumber = 2 WHERE FollowUpNumber = %1").arg(onGuest));
    LinkToGuest(onHead, Booking, 0);
    LinkToGuest(onGuest, Booking, 3);
    LinkToGuest(deposit, Booking, 3);
    LinkToGuest(otherGuest, Booking, 2);
    const auto linked = [&](const QString& AGuests) {
        QSet<int> result;
        const TDbResultSet rs = Query(QStringLiteral("SELECT FollowUpNumber FROM ReservationFollowUpXTab WHERE ReferenceNumber = %1 "
                                                     "AND GuestNumber IN (%2)").arg(Booking).arg(AGuests));
        for (const auto& row : rs.Rows)
            result << row.at(0).AsInteger();
        return result;
    };
    TFollowUPFX fx(nullptr, nullptr);
    fx.SelectByReferenceNumber(Booking, 3, TFollowUpState::fusNew);
    EXPECT_EQ(Numbers(fx), QSet<int>{onGuest});
    fx.SelectByReferenceNumber(Booking, 3, {}, {}, -1, true, false, true);
    EXPECT_EQ(Numbers(fx), linked(QStringLiteral("0, 3")));
    EXPECT_TRUE(Numbers(fx).contains(onHead));
    fx.SelectByReferenceNumber(Booking, 3, {TFollowUpState::fusNew}, {}, Hotel, false, true, true);
    fx.Open();
    QList<int> byDate;
    for (fx.First(); !fx.Eof(); fx.Next())
        byDate << fx.Properties->FollowUpNumber();
    fx.Close();
    EXPECT_EQ(byDate, (QList<int>{deposit, onHead}));
    // Form 3 with nothing but the guest.
    fx.SelectByReferenceNumber(Booking, 3, -1, -1, -1, {});
    EXPECT_EQ(Numbers(fx), (QSet<int>{onGuest, deposit}));
    EXPECT_EQ(Numbers(fx), linked(QStringLiteral("3")));
    fx.SelectByReferenceNumber(Booking, 3, static_cast<int>(TFollowUpType::futReservation), -1, 2, {TFollowUpState::fusNew});
    EXPECT_EQ(Numbers(fx), QSet<int>{onGuest});
    fx.SelectByReferenceNumber(Booking, 3, TFollowUpTypeSet{TFollowUpType::futReservation, TFollowUpType::futDeposit}, ActiveFollowUpStates);
    EXPECT_EQ(Numbers(fx), (QSet<int>{onGuest, deposit}));
    // A rule to-do outside the excluded states; an empty set excludes none.
    fx.SelectDepositRules(Booking, 3, {});
    EXPECT_EQ(Numbers(fx), QSet<int>{onGuest});
    fx.SelectDepositRules(Booking, 3, {TFollowUpState::fusNew});
    EXPECT_TRUE(Numbers(fx).isEmpty());
    EXPECT_EQ(TFollowUPFX::CheckExistingDeposits(nullptr, Booking, 3), 2);
}

TEST_F(TFollowUpLookUpsTest, ActiveToDoCountsOfAUserAndOfAHotel)
{
    const int before = AddFollowUp(TFollowUpType::futReservation, TFollowUpState::fusNew, IncDay(Today(), -1), QStringLiteral("a"));
    AddFollowUp(TFollowUpType::futReservation, TFollowUpState::fusNew, Today(), QStringLiteral("b"));
    AddFollowUp(TFollowUpType::futReservation, TFollowUpState::fusDone, Today(), QStringLiteral("c"));
    AddFollowUp(TFollowUpType::futReservation, TFollowUpState::fusNew, IncDay(Today(), 2), QStringLiteral("d"));
    AddFollowUp(TFollowUpType::futNameList, TFollowUpState::fusNew, Today(), QStringLiteral("e"));
    const int fax = AddFollowUp(TFollowUpType::futFAX, TFollowUpState::fusNew, Today(), QStringLiteral("f"));
    Execute(QStringLiteral("INSERT INTO PersonalFollowUpXTab (FollowUpNumber, UserIDNumber) VALUES (%1, %2)").arg(fax).arg(Housekeeper));
    (void)before;
    // Conditions on the day :D.
    const auto plain = [&](const QString& ACondition, TDateTime ADay = Today()) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM FollowUp f JOIN PersonalFollowUpXTab p ON p.FollowUpNumber = "
                                    "f.FollowUpNumber AND p.UserIDNumber = %1 WHERE f.State NOT IN (3,4,5) AND ").arg(Receptionist) +
                         ACondition,
                     {{QStringLiteral("D"), TDbValue(ADay)}});
    };
    TFollowUPFX fx(nullptr, nullptr);
    // Until the system date; an empty type set counts reservation to-dos.
    EXPECT_EQ(fx.ShowActiveFollowUpCount(Today(), Receptionist, {}, Hotel, TDateTime(), false),
              plain(QStringLiteral("f.Type = 1 AND f.[Date] <= :D")));
    EXPECT_EQ(fx.ShowActiveFollowUpCount(Today(), Receptionist, {TFollowUpType::futReservation, TFollowUpType::futNameList}, -1,
                                         IncDay(Today(), 2), false),
              plain(QStringLiteral("f.Type IN (1, 14) AND f.[Date] <= :D"), IncDay(Today(), 2)));
    // On the day: the to-dos at midnight of the day.
    EXPECT_EQ(fx.ShowActiveFollowUpCount(Today(), Receptionist, {}, Hotel, Today(), true),
              plain(QStringLiteral("f.Type = 1 AND f.[Date] = :D")));
    const auto hotel = [&](const QString& ACondition) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM FollowUp f WHERE f.State NOT IN (3,4,5) AND f.Type = 1 ") +
                         ACondition,
                     {{QStringLiteral("D"), TDbValue(Today())}});
    };
    EXPECT_EQ(fx.ShowActiveFollowUpCount({}, Hotel, Today(), TFollowUpShowState::fussUntil),
              hotel(QStringLiteral("AND f.HotelNumber = 1 AND f.[Date] <= :D")));
    EXPECT_EQ(fx.ShowActiveFollowUpCount({}, -1, Today(), TFollowUpShowState::fussAll), hotel(QString()));
    // The fax to-do counts once for each of its two staff members.
    EXPECT_EQ(fx.ShowActiveFaxCount(Today()), 2);
    EXPECT_EQ(fx.ShowActiveFaxCount(IncDay(Today(), -1)), 0);
}

TEST_F(TFollowUpLookUpsTest, ToDosStampedWithATimeOfTheirDayAreDueOnThatDay)
{
    // The group and tentative to-dos of the booking carry the time they were made; the
    // receptionist's department gets them.
    const TFollowUpTypeSet types{TFollowUpType::futGroups, TFollowUpType::futTentative};
    const QString department = QString::number(ReceptionDepartment);
    TFollowUPFX fx(nullptr, nullptr);
    const auto counts = [&](TDateTime ADay) {
        return QList<int>{fx.ShowActiveFollowUpCount(ADay, Receptionist, types, Hotel, ADay, true),
                          fx.ShowActiveFollowUpCount(ADay, Receptionist, types, Hotel, ADay, false),
                          fx.ShowActiveFollowUpCount(types, Hotel, ADay, TFollowUpShowState::fussDate),
                          fx.ShowActiveFollowUpCount(types, Hotel, ADay, TFollowUpShowState::fussUntil),
                          TFollowUpMX::GetFollowUpCount(Receptionist, QStringLiteral("10,11"), QStringLiteral("3,4,5"), ADay)};
    };
    const TDateTime tomorrow = IncDay(Today());
    const QList<int> todayBefore = counts(Today());
    const QList<int> tomorrowBefore = counts(tomorrow);
    const int before = Count(QStringLiteral("SELECT MAX(FollowUpNumber) FROM FollowUp"));
    Committed([&](TDbState* s) {
        TFollowUpMX::CreateGroupFollowup(s, Booking, 1, QStringLiteral("Group today"), Today(), Today(), Hotel, 1, department);
        TFollowUpMX::CreateTentativeFollowup(s, Booking, 2, QStringLiteral("Tentative today"), Today(), Today(), Hotel, 1, department);
        TFollowUpMX::CreateGroupFollowup(s, Booking, 3, QStringLiteral("Group tomorrow"), tomorrow, Today(), Hotel, 1, department);
    });
    QList<int> made;
    for (const auto& row : Query(QStringLiteral("SELECT FollowUpNumber FROM FollowUp WHERE FollowUpNumber > %1 ORDER BY 1").arg(before)).Rows)
        made << row.at(0).AsInteger();
    ASSERT_EQ(made.size(), 3);
    const auto added = [&](const QList<int>& ANow, const QList<int>& ABefore) {
        QList<int> result;
        for (int i = 0; i < ANow.size(); ++i)
            result << ANow.at(i) - ABefore.at(i);
        return result;
    };
    // On the day, up to it (the third to-do comes the next day), by a user and by the hotel.
    EXPECT_EQ(added(counts(Today()), todayBefore), (QList<int>{2, 2, 2, 2, 2}));
    EXPECT_EQ(added(counts(tomorrow), tomorrowBefore), (QList<int>{1, 3, 1, 3, 3}));
    // The to-do list of the day, and up to the day.
    const auto listed = [&](TFollowUpShowState AShow, TDateTime AFrom, TDateTime ATo) {
        fx.SelectTodoReports(false, {}, AShow, AFrom, ATo, types, {}, QString(), TFollowUPFX::TSortMode::smReference, TYesNo::ynUndefined,
                             QString(), QString(), TReportOwnerReservation::rorIncluded, QString(), QString(), false, false, false, false);
        QList<int> ours;
        fx.Open();
        for (fx.First(); !fx.Eof(); fx.Next())
            if (made.contains(fx.FieldByName(QStringLiteral("FollowUpNumber"))->AsInteger()))
                ours << fx.FieldByName(QStringLiteral("FollowUpNumber"))->AsInteger();
        fx.Close();
        std::sort(ours.begin(), ours.end());
        return ours;
    };
    EXPECT_EQ(listed(TFollowUpShowState::fussDate, Today(), Today()), made.mid(0, 2));
    EXPECT_EQ(listed(TFollowUpShowState::fussUntil, Today(), tomorrow), made.mid(0, 2));
    EXPECT_EQ(listed(TFollowUpShowState::fussDate, Today(), tomorrow), made);
    EXPECT_EQ(listed(TFollowUpShowState::fussDate, tomorrow, tomorrow), made.mid(2));
}

TEST_F(TFollowUpLookUpsTest, StatusAfterADepositPaymentComesFromTheRuleOfTheToDo)
{
    const int rule3 = AddFollowUp(TFollowUpType::futDeposit, TFollowUpState::fusNew, Today(), QStringLiteral("Rule 3"));
    const int rule11 = AddFollowUp(TFollowUpType::futDeposit, TFollowUpState::fusNew, Today(), QStringLiteral("Rule 11"));
    const int noRule = AddFollowUp(TFollowUpType::futDeposit, TFollowUpState::fusNew, Today(), QStringLiteral("No rule"));
    Execute(QStringLiteral("UPDATE FollowUp SET RuleNumber = 3 WHERE FollowUpNumber = %1").arg(rule3));
    Execute(QStringLiteral("UPDATE FollowUp SET RuleNumber = 11 WHERE FollowUpNumber = %1").arg(rule11));
    EXPECT_EQ(TFollowUPFX::GetChangeToStatusOnPayment(rule3), TReservationStatus::rsGuaranteed);
    SetSetting(TSetting::hsDeposit3ChangeStatusTo, QStringLiteral("0"));
    EXPECT_EQ(TFollowUPFX::GetChangeToStatusOnPayment(rule3), TReservationStatus::rsConfirmed);
    for (int number : {rule11, noRule, 999999})
        EXPECT_EQ(TFollowUPFX::GetChangeToStatusOnPayment(number), TReservationStatus::rsGuaranteed) << number;
}

TEST_F(TFollowUpLookUpsTest, ReservationLogEntriesCarryTheActionsEnglishNote)
{
    const std::pair<TReservationAction, const char*> cases[] = {
        {TReservationAction::raUnknown, "Unknown"},
        {TReservationAction::raCreate, "Created"},
        {TReservationAction::raChange, "Changed"},
        {TReservationAction::raCancel, "Cancelled"},
        {TReservationAction::raChangeHotelFrom, "Moved from another hotel"},
        {TReservationAction::raChangeHotelTo, "Moved to another hotel"},
    };
    const TDateTime at = TDateTime(Today().Value() + 0.25);
    TDbState* state = TXState::Get(QStringLiteral("TFollowUpLookUpsTest.Log"), nullptr, true);
    QList<int> numbers;
    for (const auto& [action, note] : cases)
        numbers << TFollowUPFX::ReservationLogAdd(state, action, Housekeeper, 7, at);
    TXState::Drop(state, true);
    for (int i = 0; i < int(numbers.size()); ++i) {
        SCOPED_TRACE(cases[i].second);
        const TDbResultSet row = Query(QStringLiteral("SELECT Note, Type, SubType, State, Priority, CreatedBy, HotelNumber, "
                                                      "UserCreated, OverWritten, Date, CreatedDate FROM FollowUp WHERE FollowUpNumber = %1")
                                           .arg(numbers[i]));
        ASSERT_EQ(row.RowCount(), 1);
        EXPECT_EQ(row.Value(0, 0).AsString(), QLatin1String(cases[i].second));
        QStringList rest;
        for (int c = 1; c < 9; ++c)
            rest << row.Value(0, c).AsString();
        EXPECT_EQ(rest, (QStringList{QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("17"),
                                     QString::number(Housekeeper), QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("0")}));
        EXPECT_EQ(row.Value(0, 9).AsDateTime(), at);
        EXPECT_EQ(row.Value(0, 10).AsDateTime(), at);
    }
}

TEST_F(TFollowUpLookUpsTest, NameListToDosOfTheGuestBecomeDone)
{
    const int mine = AddFollowUp(TFollowUpType::futNameList, TFollowUpState::fusNew, Today(), QStringLiteral("Names"));
    const int otherGuest = AddFollowUp(TFollowUpType::futNameList, TFollowUpState::fusNew, Today(), QStringLiteral("Names"));
    const int otherType = AddFollowUp(TFollowUpType::futReservation, TFollowUpState::fusNew, Today(), QStringLiteral("Call"));
    LinkToGuest(mine, Booking, 1);
    LinkToGuest(otherGuest, Booking, 2);
    LinkToGuest(otherType, Booking, 1);
    TDbState* state = TXState::Get(QStringLiteral("TFollowUpLookUpsTest.NameList"), nullptr, true);
    EXPECT_TRUE(TFollowUPFX::UpdateNameListStatus(state, Booking, 1));
    TXState::Drop(state, true);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT FollowUpNumber, State, CompletedBy FROM FollowUp WHERE FollowUpNumber IN "
                                           "(%1, %2, %3) ORDER BY FollowUpNumber").arg(mine).arg(otherGuest).arg(otherType)),
              QStringLiteral("%1:3:null,%2:1:null,%3:1:null").arg(mine).arg(otherGuest).arg(otherType));
}

TEST_F(TFollowUpLookUpsTest, LastChangeOfAGuestAndTheDepositRulesOfTheSettings)
{
    EXPECT_EQ(TFollowUPFX::GetReservationLastModifiedUsername(Booking, 99), QString());
    EXPECT_EQ(DateOf(TFollowUPFX::GetReservationLastModifiedDateTime(Booking, 99)), Today());
    const int last = AddFollowUp(TFollowUpType::futReservation, TFollowUpState::fusNew, Today(), QStringLiteral("Last"), Housekeeper);
    const TDateTime created = TDateTime(IncDay(Today(), -30).Value() + 0.5);
    Execute(QStringLiteral("UPDATE FollowUp SET CreatedDate = :C WHERE FollowUpNumber = %1").arg(last),
            {{QStringLiteral("C"), TDbValue(created)}});
    LinkToGuest(last, Booking, 1);
    EXPECT_EQ(TFollowUPFX::GetReservationLastModifiedUsername(Booking, 1), QStringLiteral("HOUSEKEEPING"));
    EXPECT_EQ(TFollowUPFX::GetReservationLastModifiedDateTime(Booking, 1), created);

    EXPECT_EQ(TFollowUPFX::GetDepositRules(), 0);
    SetSetting(TSetting::hsDeposit2DepositType, QStringLiteral("1"));
    SetSetting(TSetting::hsDeposit7DepositType, QStringLiteral("1"));
    SetSetting(TSetting::hsDeposit8DepositType, QStringLiteral("0"));
    EXPECT_EQ(TFollowUPFX::GetDepositRules(), 2);
}

TEST_F(TFollowUpLookUpsTest, CleaningCleanUpDropsItsFailuresButLogsThem)
{
    EXPECT_EQ(TFollowUPFX::DeleteCleaningTodo(nullptr), -1);
    SetSetting(TSetting::hsCleaningTodoCleanupEnable, QStringLiteral("1"));
    Execute(QStringLiteral("DROP TABLE FollowupFollowupXTab"));
    TLogScope log;
    TDbState* state = TXState::Get(QStringLiteral("TFollowUpLookUpsTest.Cleaning"), nullptr, true);
    EXPECT_EQ(TFollowUPFX::DeleteCleaningTodo(state), -1);
    TXState::Drop(state, false);
    EXPECT_TRUE(log.Log.Contains(QStringLiteral("TFollowUPFX.DeleteCleaningTodo"))) << log.Log.LastText().toStdString();
}

}   // namespace
