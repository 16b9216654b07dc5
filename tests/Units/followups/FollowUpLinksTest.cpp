// The link tables' data classes: a guest's deposit to-dos copied into the reservation
// window's datasets, the staff check of a follow-up and the customer look-ups.
#include "tests/Units/followups/FollowUpsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BasicClient.h"
#include "Units/followups/CustomerFollowUpXTab.h"
#include "Units/followups/PersonelFollowUpXTabFX.h"
#include "Units/followups/ReservationFollowUpXTabFX.h"

namespace {

using TFollowUpLinksTest = TFollowUpsTest;

constexpr int Booking = 1000030;   // a demo booking without to-dos

}   // namespace

// Deposit to-dos of the booking's guest 0.
class TFollowUpLinksDeposits : public TFollowUpsTest {
public:
    int AddDepositRow(int ADay, double AAmount, int ARule, TFollowUpState AState, const QString& ANote) const
    {
        const int number = AddFollowUp(TFollowUpType::futDeposit, AState, IncDay(Today(), ADay), ANote);
        Execute(QStringLiteral("UPDATE FollowUp SET DepositAmount = :A, RuleNumber = :R WHERE FollowUpNumber = %1").arg(number),
                {{QStringLiteral("A"), TDbValue(Currency(AAmount))},
                 {QStringLiteral("R"), ARule > 0 ? TDbValue(ARule) : TDbValue::Null()}});
        LinkToGuest(number, Booking, 0);
        return number;
    }
    // The reservation window's list of deposits.
    static void MakeDepositDataset(TClientDataSet& ADataset)
    {
        ADataset.FieldDefs().Add(QStringLiteral("Date"), TFieldType::ftDateTime);
        ADataset.FieldDefs().Add(QStringLiteral("Text"), TFieldType::ftString, 100);
        ADataset.FieldDefs().Add(QStringLiteral("Amount"), TFieldType::ftCurrency);
        ADataset.CreateDataSet();
    }
};

namespace {

TEST(TFollowUpLinkTexts, SplitFollowUpTypeWritesTheOrdinalsInBrackets)
{
    EXPECT_EQ(TReservationFollowUpXTabFX::SplitFollowUpType({}), QString());
    EXPECT_EQ(TReservationFollowUpXTabFX::SplitFollowUpType({TFollowUpType::futDeposit, TFollowUpType::futReservation}),
              QStringLiteral("(1,15)"));
}

TEST_F(TFollowUpLinksDeposits, DepositTasksFollowTheirRulesAndSkippedRowsStillCount)
{
    // In the select's order: by due day, then rule to-dos by rule, then the others.
    AddDepositRow(1, 500, 2, TFollowUpState::fusNew, QStringLiteral("Rule 2"));
    AddDepositRow(2, 0, 0, TFollowUpState::fusNew, QStringLiteral("No amount"));
    AddDepositRow(3, 300, 0, TFollowUpState::fusChanged, QStringLiteral("Without rule"));
    AddDepositRow(4, 200, 5, TFollowUpState::fusNew, QStringLiteral("Rule 5"));
    AddDepositRow(5, 100, 0, TFollowUpState::fusDone, QStringLiteral("Paid"));
    AddDepositRow(6, 100, 0, TFollowUpState::fusCanceledDeposits, QStringLiteral("Cancelled"));

    TClientDataSet deposits;
    MakeDepositDataset(deposits);
    TClientDataSet master;
    for (int task = 1; task <= 3; ++task) {
        master.FieldDefs().Add(QStringLiteral("Task%1Date").arg(task), TFieldType::ftDateTime);
        master.FieldDefs().Add(QStringLiteral("Task%1Text").arg(task), TFieldType::ftString, 100);
        master.FieldDefs().Add(QStringLiteral("Task%1Amount").arg(task), TFieldType::ftCurrency);
    }
    master.CreateDataSet();
    master.Append();
    TReservationFollowUpXTabFX::ReservationDepositGet(Booking, 0, &deposits, &master);
    master.Post();
    EXPECT_EQ(deposits.RecNo(), 1);

    QStringList copied;
    for (deposits.First(); !deposits.Eof(); deposits.Next())
        copied << deposits.FieldByName(QStringLiteral("Text"))->AsString() + QLatin1Char('=') +
                      QString::number(deposits.FieldByName(QStringLiteral("Amount"))->AsCurrency().ToDouble());
    EXPECT_EQ(copied, (QStringList{QStringLiteral("Rule 2=500"), QStringLiteral("Without rule=300"), QStringLiteral("Rule 5=200")}));
    // Rule 2 takes task 2; the zero row advances the counter past task 3; rule 5 sets
    // nothing and lies beyond the third task.
    EXPECT_TRUE(master.FieldByName(QStringLiteral("Task1Text"))->IsNull());
    EXPECT_EQ(master.FieldByName(QStringLiteral("Task2Text"))->AsString(), QStringLiteral("Rule 2"));
    EXPECT_EQ(master.FieldByName(QStringLiteral("Task2Date"))->AsDateTime(), IncDay(Today(), 1) );
    EXPECT_TRUE(master.FieldByName(QStringLiteral("Task3Text"))->IsNull());

    // Without the zero row, the row without a rule follows rule 2 as task 3.
    Execute(QStringLiteral("DELETE FROM FollowUp WHERE Note = 'No amount'"));
    deposits.EmptyDataSet();
    master.Edit();
    TReservationFollowUpXTabFX::ReservationDepositGet(Booking, 0, &deposits, &master);
    master.Post();
    EXPECT_EQ(master.FieldByName(QStringLiteral("Task3Text"))->AsString(), QStringLiteral("Without rule"));
    EXPECT_EQ(master.FieldByName(QStringLiteral("Task3Amount"))->AsCurrency().ToDouble(), 300.0);
}

TEST_F(TFollowUpLinksDeposits, DepositTasksNeedTheirDatasetAndFields)
{
    AddDepositRow(1, 500, 1, TFollowUpState::fusNew, QStringLiteral("Rule 1"));
    TClientDataSet deposits;
    MakeDepositDataset(deposits);
    TReservationFollowUpXTabFX::ReservationDepositGet(0, 0, &deposits, nullptr);
    TReservationFollowUpXTabFX::ReservationDepositGet(Booking, -1, &deposits, nullptr);
    TReservationFollowUpXTabFX::ReservationDepositGet(Booking, 0, nullptr, nullptr);
    EXPECT_EQ(deposits.RecordCount(), 0);
    TReservationFollowUpXTabFX::ReservationDepositGet(Booking, 0, &deposits, nullptr);
    EXPECT_EQ(deposits.RecordCount(), 1);
    TClientDataSet master;
    master.FieldDefs().Add(QStringLiteral("Task1Date"), TFieldType::ftDateTime);
    master.CreateDataSet();
    master.Append();
    EXPECT_THROW(TReservationFollowUpXTabFX::ReservationDepositGet(Booking, 0, &deposits, &master), Exception);
}

TEST_F(TFollowUpLinksTest, StaffCheckAnswersTrueForAUserWhoIsNotOnTheFollowUp)
{
    const int todo = AddFollowUp(TFollowUpType::futReservation, TFollowUpState::fusNew, Today(), QStringLiteral("Call"));
    const struct {
        int User;
        int FollowUp;
        bool Answer;
    } cases[] = {{Receptionist, todo, false}, {Housekeeper, todo, true}, {0, todo, false}, {Housekeeper, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.User);
        TPersonelFollowUpXTabFX fx(nullptr, nullptr);
        EXPECT_EQ(fx.UserAllowedThisFollowUp(c.User, c.FollowUp), c.Answer);
    }
    // An open data class is searched again without a new select.
    TPersonelFollowUpXTabFX fx(nullptr, nullptr);
    EXPECT_FALSE(fx.UserAllowedThisFollowUp(Receptionist, todo));
    Execute(QStringLiteral("DELETE FROM PersonalFollowUpXTab WHERE FollowUpNumber = %1").arg(todo));
    EXPECT_FALSE(fx.UserAllowedThisFollowUp(Receptionist, todo));
}

TEST_F(TFollowUpLinksTest, CustomerLookUpsSearchTheOpenRowsOnly)
{
    const TDbResultSet link = Query(QStringLiteral("SELECT TOP 1 CustomerNumber, FollowupNumber FROM CustomerXTABFollowUP"));
    ASSERT_EQ(link.RowCount(), 1);
    TCustomerFollowUpXTab fx(nullptr, nullptr);
    EXPECT_FALSE(fx.SelectCustomerSpecific(link.Value(0, 0).AsInteger()));
    fx.Client()->Open();
    EXPECT_TRUE(fx.SelectCustomerSpecific(link.Value(0, 0).AsInteger()));
    EXPECT_EQ(fx.Properties->FollowupNumber(), link.Value(0, 1).AsInteger());
    EXPECT_TRUE(fx.SelectFollowUpSpecific(link.Value(0, 1).AsInteger()));
    EXPECT_FALSE(fx.SelectFollowUpSpecific(-5));
}

}   // namespace
