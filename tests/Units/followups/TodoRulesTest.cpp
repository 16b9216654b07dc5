// The ten to-do rules of the hotel settings as one read gives them.
#include "tests/Units/followups/FollowUpsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/followups/TodoRulesSMX.h"

namespace {

using TTodoRulesTest = TFollowUpsTest;

struct TRule {
    bool DepositType = true, Active = true, DeleteOldTodo = true, MakeNewFollowup = true, Procent = true;
    TFollowUpRuleType Type = TFollowUpRuleType::furtChange;
    TReservationStatusSet Statuses{TReservationStatus::rsNone};
    TReservationStatus StatusNew = TReservationStatus::rsNone;
    QString Text = QStringLiteral("unset");
    int Amount = -1, ComparedTo = -1, Day = -1;
    QString HallTypes = QStringLiteral("unset"), Segments = QStringLiteral("unset");
};

TRule Read(int AIdx)
{
    TRule r;
    EXPECT_TRUE(TTodoRulesSMX::GetTodoRuleSetting(AIdx, r.DepositType, r.Active, r.DeleteOldTodo, r.MakeNewFollowup, r.Procent, r.Type,
                                                  r.Statuses, r.StatusNew, r.Text, r.Amount, r.ComparedTo, r.Day, r.HallTypes,
                                                  r.Segments));
    return r;
}

TEST_F(TTodoRulesTest, ARuleAtItsDefaultsIsAnInactiveRuleForConfirmedBookingsDueOnArrival)
{
    const TRule r = Read(4);
    EXPECT_FALSE(r.Active || r.DepositType || r.DeleteOldTodo || r.MakeNewFollowup || r.Procent);
    EXPECT_EQ(r.Type, TFollowUpRuleType::furtCreate);
    EXPECT_EQ(r.Statuses, TReservationStatusSet{TReservationStatus::rsConfirmed});
    EXPECT_EQ(r.StatusNew, TReservationStatus::rsConfirmed);
    EXPECT_EQ(r.Text, QString());
    EXPECT_EQ(r.ComparedTo, 1);
    EXPECT_EQ(r.Day, 0);
    EXPECT_EQ(r.Amount, 0);
    EXPECT_EQ(r.HallTypes, QString());
    EXPECT_EQ(r.Segments, QString());
}

TEST_F(TTodoRulesTest, EachRuleReadsItsOwnBlockAndOtherNumbersReadRuleTen)
{
    SetSetting(TSetting::hsDeposit10Text, QStringLiteral("Rule ten"));
    SetSetting(TSetting::hsDeposit10Day, QStringLiteral("3"));
    SetSetting(TSetting::hsDeposit10ComparedTo, QStringLiteral("2"));
    SetSetting(TSetting::hsDeposit10Type, QStringLiteral("1"));
    SetSetting(TSetting::hsDeposit10Active, QStringLiteral("1"));
    SetSetting(TSetting::hsDeposit10HallTypeCSV, QStringLiteral("4,5"));
    SetSetting(TSetting::hsDeposit9Text, QStringLiteral("Rule nine"));
    SetSetting(TSetting::hsDeposit9DepositType, QStringLiteral("1"));
    SetSetting(TSetting::hsDeposit9Amount, QStringLiteral("250"));
    SetSetting(TSetting::hsDeposit9SegmentCSV, QStringLiteral("1"));
    SetSetting(TSetting::hsDeposit9StatusNew, QStringLiteral("2"));
    for (int index : {0, 10, 11, -3}) {
        SCOPED_TRACE(index);
        const TRule r = Read(index);
        EXPECT_EQ(r.Text, QStringLiteral("Rule ten"));
        EXPECT_EQ(r.Day, 3);
        EXPECT_EQ(r.ComparedTo, 2);
        EXPECT_EQ(r.Type, TFollowUpRuleType::furtCreateChange);
        EXPECT_TRUE(r.Active);
        EXPECT_FALSE(r.DepositType);
        EXPECT_EQ(r.HallTypes, QStringLiteral("4,5"));
    }
    const TRule nine = Read(9);
    EXPECT_EQ(nine.Text, QStringLiteral("Rule nine"));
    EXPECT_TRUE(nine.DepositType);
    EXPECT_EQ(nine.Amount, 250);
    EXPECT_EQ(nine.Segments, QStringLiteral("1"));
    EXPECT_EQ(nine.StatusNew, TReservationStatus::rsGuaranteed);
}

TEST_F(TTodoRulesTest, StatusTextGivesTheBookableStatusesOnly)
{
    using enum TReservationStatus;
    const std::pair<const char*, TReservationStatusSet> cases[] = {
        {"0,1,4", {rsConfirmed, rsProvisional, rsTentative}},
        {"5,7", {}},
        {"x,2", {rsGuaranteed}},
        {"\"3\", 1", {rsWaitinglist, rsProvisional}},
        {"", {}},
    };
    for (const auto& [text, statuses] : cases) {
        SCOPED_TRACE(text);
        SetSetting(TSetting::hsDeposit2Status, QString::fromUtf8(text));
        EXPECT_EQ(Read(2).Statuses, statuses);
    }
}

}   // namespace
