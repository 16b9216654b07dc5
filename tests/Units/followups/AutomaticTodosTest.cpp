// The automatic to-dos of a reservation guest: the group and tentative levels, the
// name-list to-do of a reservation, the to-dos of the to-do rules with their due dates and
// filters, and a second run that adds nothing.
#include "tests/Units/followups/FollowUpsTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BaseX.h"
#include "Units/followups/FollowUpMX.h"

#include <functional>

namespace {

constexpr int Booking = 1000004;
constexpr int Housekeeping = 4;   // the demo's department of users 3 and 12

class TAutomaticTodosTest : public TFollowUpsTest {
protected:
    void SetUp() override
    {
        TFollowUpsTest::SetUp();
        // The checks that a test does not look at make nothing.
        SetSetting(TSetting::hsEnableNamelistTODO, QStringLiteral("0"));
    }
    // The follow-ups made after AAfter: "type:note:due day offset from today:staff" each.
    QStringList MadeAfter(int AAfter) const
    {
        const TDbResultSet rs = Query(QStringLiteral("SELECT f.Type, f.Note, f.Date, (SELECT COUNT(*) FROM PersonalFollowUpXTab p WHERE "
                                                     "p.FollowUpNumber = f.FollowUpNumber) FROM FollowUp f WHERE f.FollowUpNumber > %1 "
                                                     "ORDER BY f.FollowUpNumber").arg(AAfter));
        QStringList result;
        for (const auto& row : rs.Rows)
            result << QStringLiteral("%1:%2:%3:%4")
                          .arg(row.at(0).AsString(), row.at(1).AsString())
                          .arg(DaysBetween(DateOf(row.at(2).AsDateTime()), Today()) * (row.at(2).AsDateTime() < Today() ? -1 : 1))
                          .arg(row.at(3).AsInteger());
        return result;
    }
    int Newest() const { return Count(QStringLiteral("SELECT MAX(FollowUpNumber) FROM FollowUp")); }
    // The room minimums, days and messages of the three group or tentative levels.
    void Levels(bool ATentative, const QStringList& AMinimums, const QStringList& ADays, const QStringList& AMessages)
    {
        using enum TSetting;
        const TSetting settings[2][3][3] = {
            {{hsMinRoomsGroupBooking1, hsDaysBeforeArrivalGroupBooking1, hsFollowUpMessageGroups},
             {hsMinRoomsGroupBooking2, hsDaysBeforeArrivalGroupBooking2, hsFollowUpMessageGroups1},
             {hsMinRoomsGroupBooking3, hsDaysBeforeArrivalGroupBooking3, hsFollowUpMessageGroups2}},
            {{hsMinRoomsTentativBooking1, hsDaysAfterCreateTentativBooking1, hsFollowUpMessageTentative},
             {hsMinRoomsTentativBooking2, hsDaysAfterCreateTentativBooking2, hsFollowUpMessageTentative1},
             {hsMinRoomsTentativBooking3, hsDaysAfterCreateTentativBooking3, hsFollowUpMessageTentative2}}};
        for (int i = 0; i < 3; ++i) {
            SetSetting(settings[ATentative][i][0], AMinimums[i]);
            SetSetting(settings[ATentative][i][1], ADays[i]);
            SetSetting(settings[ATentative][i][2], AMessages[i]);
        }
    }
};

TEST_F(TAutomaticTodosTest, GroupLevelsByRoomsAndTentativeLevelsByTheLastThatHolds)
{
    const TDateTime arrival = IncDay(Today(), 20);
    const struct {
        const char* Name;
        bool Tentative;
        QStringList Minimums;
        int Rooms;
        QString Made;   // message and days after today, or empty
    } cases[] = {
        {"group 12 of 10/5/2", false, {"10", "5", "2"}, 12, "G1:10"},
        {"group 6 of 10/5/2", false, {"10", "5", "2"}, 6, "G2:15"},
        {"group 3 of 10/5/2", false, {"10", "5", "2"}, 3, "G3:18"},
        {"group 1 of 10/5/2", false, {"10", "5", "2"}, 1, ""},
        {"group with a minimum 0", false, {"10", "0", "2"}, 12, ""},
        {"tentative 12 of 2/5/10", true, {"2", "5", "10"}, 12, "T3:9"},
        {"tentative 6 of 2/5/10", true, {"2", "5", "10"}, 6, "T2:6"},
        {"tentative 6 of 2/0/10", true, {"2", "0", "10"}, 6, "T1:3"},
        {"tentative 12 of 2/0/10", true, {"2", "0", "10"}, 12, "T3:9"},
        {"tentative 1 of 2/5/10", true, {"2", "5", "10"}, 1, ""},
        {"tentative first minimum 0", true, {"0", "5", "10"}, 12, ""},
    };
    int guest = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Tentative)
            Levels(true, c.Minimums, {"3", "6", "9"}, {"T1", "T2", "T3"});
        else
            Levels(false, c.Minimums, {"10", "5", "2"}, {"G1", "G2", "G3"});
        const int before = Newest();
        // A fresh guest each time, so that an earlier to-do does not stop the check.
        ++guest;
        Committed([&](TDbState* s) {
            if (c.Tentative)
                TFollowUpMX::CheckAndMakeTentativeFollowup(s, Booking, guest, c.Rooms, arrival, Today(),
                                                           TReservationStatus::rsTentative, Hotel);
            else
                TFollowUpMX::CheckAndMakeGroupFollowUp(s, Booking, guest, c.Rooms, arrival, Today(), Hotel);
        });
        const QStringList made = MadeAfter(before);
        if (c.Made.isEmpty()) {
            EXPECT_TRUE(made.isEmpty()) << made.join(QLatin1Char('|')).toStdString();
        } else {
            ASSERT_EQ(made.size(), 1);
            const QString type = c.Tentative ? QStringLiteral("11") : QStringLiteral("10");
            EXPECT_EQ(made.first().section(QLatin1Char(':'), 0, 2), type + QLatin1Char(':') + c.Made);
        }
    }
    // A tentative check of a booking that is not tentative makes nothing.
    const int before = Newest();
    Committed([&](TDbState* s) {
        TFollowUpMX::CheckAndMakeTentativeFollowup(s, Booking, 1, 12, arrival, Today(), TReservationStatus::rsConfirmed, Hotel);
    });
    EXPECT_TRUE(MadeAfter(before).isEmpty());
}

TEST_F(TAutomaticTodosTest, GroupToDoDueBeforeTheSystemDateIsDueOnIt)
{
    Levels(false, {"10", "5", "2"}, {"30", "5", "2"}, {"Group soon", "G2", "G3"});
    SetSetting(TSetting::hsFollowUpDefaultDepartmentsGroups, QString::number(Housekeeping));
    SetSetting(TSetting::hsDefaultFollowUpPriorityGroups, QStringLiteral("4"));
    const int before = Newest();
    Committed([&](TDbState* s) { TFollowUpMX::CheckAndMakeGroupFollowUp(s, Booking, 1, 12, IncDay(Today(), 3), Today(), Hotel); });
    EXPECT_EQ(MadeAfter(before), QStringList{QStringLiteral("10:Group soon:0:2")});
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT f.State, f.Priority, f.Shownname, f.HotelNumber, f.CreatedBy, x.ReferenceNumber, "
                                           "x.GuestNumber FROM FollowUp f JOIN ReservationFollowUpXTab x ON x.FollowUpNumber = "
                                           "f.FollowUpNumber WHERE f.FollowUpNumber = %1").arg(Newest())),
              QStringLiteral("1:4:1:%1:%2:%3:1").arg(Hotel).arg(Receptionist).arg(Booking));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT UserIDNumber FROM PersonalFollowUpXTab WHERE FollowUpNumber = %1 ORDER BY 1").arg(Newest())),
              QStringLiteral("3,12"));
}

TEST_F(TAutomaticTodosTest, NameListToDoOncePerReservationFromTheHotelsGroupSize)
{
    SetSetting(TSetting::hsEnableNamelistTODO, QStringLiteral("1"));
    SetSetting(TSetting::hsFollowUpDefaultDepartmentsGroups, QString::number(Housekeeping));
    SetSetting(TSetting::hsNameListBeforeArrival, QStringLiteral("7"));
    SetSetting(TSetting::hsDefineGroupsInt, QStringLiteral("5"));
    const TDateTime arrival = IncDay(Today(), 20);
    const auto check = [&](int AGuest, int ARooms) {
        const int before = Newest();
        Committed([&](TDbState* s) { TFollowUpMX::CheckAndMakeNameListFollowUp(s, ARooms, Booking, AGuest, Hotel, arrival); });
        return MadeAfter(before);
    };
    EXPECT_TRUE(check(1, 4).isEmpty());
    EXPECT_EQ(check(1, 5), QStringList{QStringLiteral("14:Make Namelist:13:2")});
    EXPECT_TRUE(check(2, 8).isEmpty());
    SetSetting(TSetting::hsEnableNamelistTODO, QStringLiteral("0"));
    Execute(QStringLiteral("DELETE FROM FollowUp WHERE Type = 14"));
    EXPECT_TRUE(check(2, 8).isEmpty());
}

TEST_F(TAutomaticTodosTest, RuleToDosAreDueByTheirBaseAndFollowTheirFilters)
{
    const TDateTime arrival = IncDay(Today(), 20), departure = IncDay(Today(), 23);
    const auto rule = [&](int ARule, const QString& AText, int AComparedTo, int ADay) {
        const int first = static_cast<int>(TSetting::hsDeposit1Active) + (ARule - 1) * 15;
        SetSetting(static_cast<TSetting>(first), QStringLiteral("1"));                        // Active
        SetSetting(static_cast<TSetting>(first + 3), QStringLiteral("0,4"));                  // Status
        SetSetting(static_cast<TSetting>(first + 5), QString::number(ADay));                  // Day
        SetSetting(static_cast<TSetting>(first + 8), AText);                                  // Text
        SetSetting(static_cast<TSetting>(first + 9), QString::number(AComparedTo));           // ComparedTo
        return first;
    };
    rule(1, QStringLiteral("Before arrival"), 1, 14);
    rule(2, QStringLiteral("After departure"), 2, 3);
    rule(3, QStringLiteral("After today"), 0, 2);
    rule(4, QStringLiteral("Unknown base"), 5, 1);
    SetSetting(static_cast<TSetting>(rule(5, QStringLiteral("Deposit rule"), 1, 1) + 1), QStringLiteral("1"));
    SetSetting(static_cast<TSetting>(rule(6, QStringLiteral("On change only"), 1, 1) + 10), QStringLiteral("2"));
    const int wrongSegment = rule(7, QStringLiteral("Other segment"), 1, 1);
    SetSetting(static_cast<TSetting>(wrongSegment + 14), QStringLiteral("99"));
    const int ownSegment = rule(8, QStringLiteral("Own segment"), 1, 1);
    SetSetting(static_cast<TSetting>(ownSegment + 14),
               QString::number(Count(QStringLiteral("SELECT MarketSegment FROM Reservations WHERE ReferenceNumber = %1 AND GuestNumber = 1")
                                         .arg(Booking))));
    const int hall = rule(9, QStringLiteral("Hall"), 1, 1);
    SetSetting(static_cast<TSetting>(hall + 13), QStringLiteral("1"));
    SetSetting(TSetting::hsFollowUpDefaultDepartmentsProvisional, QString());

    TLogScope log;
    const int before = Newest();
    Committed([&](TDbState* s) {
        TFollowUpMX::CheckAndMakeRulesFollowup(s, Booking, 1, TReservationStatus::rsTentative, Hotel, TAddressType::atCompany, arrival,
                                               departure);
    });
    EXPECT_EQ(MadeAfter(before), (QStringList{QStringLiteral("11:Before arrival:6:0"), QStringLiteral("11:After departure:26:0"),
                                              QStringLiteral("11:After today:2:0"), QStringLiteral("11:Own segment:19:0")}));
    EXPECT_TRUE(log.Log.Contains(QStringLiteral("to-do rule 4 has ComparedTo 5"))) << log.Log.LastText().toStdString();
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT RuleNumber, State, Shownname, DepositAmount, UserCreated, CreatedBy FROM FollowUp "
                                           "WHERE FollowUpNumber > %1 ORDER BY FollowUpNumber").arg(before)),
              QStringLiteral("1:1:2:0:0:%1,2:1:2:0:0:%1,3:1:2:0:0:%1,8:1:2:0:0:%1").arg(Receptionist));
    // A status outside the rules' statuses makes nothing; a provisional one the rule type.
    const int afterTentative = Newest();
    Committed([&](TDbState* s) {
        TFollowUpMX::CheckAndMakeRulesFollowup(s, Booking, 2, TReservationStatus::rsGuaranteed, Hotel, TAddressType::atGuest, arrival,
                                               departure);
    });
    EXPECT_TRUE(MadeAfter(afterTentative).isEmpty());
}

TEST_F(TAutomaticTodosTest, ASecondRunAddsNothing)
{
    Levels(false, {"10", "5", "2"}, {"10", "5", "2"}, {"G1", "G2", "G3"});
    Levels(true, {"2", "5", "10"}, {"3", "6", "9"}, {"T1", "T2", "T3"});
    SetSetting(TSetting::hsEnableNamelistTODO, QStringLiteral("1"));
    SetSetting(TSetting::hsDeposit1Active, QStringLiteral("1"));
    SetSetting(TSetting::hsDeposit1Status, QStringLiteral("4"));
    SetSetting(TSetting::hsDeposit1Text, QStringLiteral("Confirm the group"));
    const auto run = [&](int AGuest) {
        const int before = Newest();
        Committed([&](TDbState* s) {
            TFollowUpMX::CheckAndMakeFollowup(s, Booking, AGuest, 6, IncDay(Today(), 20), IncDay(Today(), 22), Today(),
                                              TReservationStatus::rsTentative, TAddressType::atGuest, Hotel);
        });
        return MadeAfter(before);
    };
    const QStringList first = run(1);
    EXPECT_EQ(first.size(), 4) << first.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(run(1).isEmpty());
    // Another guest gets its own group, tentative and rule to-dos, not a second name list.
    EXPECT_EQ(run(2).size(), 3);
}

}   // namespace
