// Cash boxes on the demo hotel: validity, marking look-ups, the event texts and reporting
// codes, deletion by stamping, drawer openings and petty cash, and a terminal's cash box.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/economy/CashBoxFX.h"
#include "Units/economy/CashboxTerminalXTabFX.h"


namespace {

using TCashBoxTest = TEconomyDemoTest;

TEST_F(TCashBoxTest, ValidityMarkingsAndTheSystemCashBox)
{
    // Markings before the first use: the shared list is read once.
    const int reception = Int(QStringLiteral("SELECT MIN(PK_CashBox) FROM CashBox WHERE Name <> 'System'"));
    Execute(QStringLiteral("UPDATE CashBox SET CashRegisterMarking = 'CR-%1' WHERE PK_CashBox = %1").arg(reception));
    Execute(QStringLiteral("UPDATE CashBox SET CashRegisterMarking = 'SYS' WHERE Name = 'System'"));
    const int system = TCashBoxFX::GetSystemId();
    EXPECT_EQ(TextValue(QStringLiteral("SELECT Name FROM CashBox WHERE PK_CashBox = %1").arg(system)), QStringLiteral("System"));
    for (const auto& [box, valid] : {std::pair{0, false}, {-1, false}, {system, false}, {reception, true}, {32000, true}})
        EXPECT_EQ(TCashBoxFX::Valid(box), valid) << box;

    EXPECT_EQ(TCashBoxFX::GetIdByMarking(QStringLiteral("CR-%1").arg(reception)), reception);
    EXPECT_EQ(TCashBoxFX::GetNameByMarking(QStringLiteral("CR-%1").arg(reception)),
              TextValue(QStringLiteral("SELECT Name FROM CashBox WHERE PK_CashBox = %1").arg(reception)));
    EXPECT_EQ(TCashBoxFX::GetIdByMarking(QStringLiteral("NO-SUCH")), 0);
    EXPECT_EQ(TCashBoxFX::GetNameByMarking(QStringLiteral("NO-SUCH")), QString());
    EXPECT_EQ(TCashBoxFX::GetNameByMarking(QStringLiteral("System")), QStringLiteral("System"));

    // The selectable ones: a marking, not the system box, not deleted.
    TCashBoxFX selectable;
    selectable.SelectWithHotelName();
    selectable.SelectSelectable();
    selectable.Open();
    EXPECT_EQ(ColumnValues(*selectable.ActiveDataset(), QStringLiteral("PK_CashBox")), QString::number(reception));

    TCashBoxFX departments;
    EXPECT_THROW(departments.SelectForDepartment(QStringLiteral("1 OR 1=1")), EConvertError);
    const int department = Int(QStringLiteral("SELECT FK_Department FROM CashBox WHERE PK_CashBox = %1").arg(reception));
    departments.SelectForDepartment(QString::number(department));
    departments.Open();
    EXPECT_EQ(departments.ActiveDataset()->RecordCount(),
              Int(QStringLiteral("SELECT COUNT(*) FROM CashBox WHERE FK_Department = %1").arg(department)));
    EXPECT_TRUE(departments.FindById(reception));
    EXPECT_FALSE(departments.FindById(32000));
}

TEST_F(TCashBoxTest, NoSystemCashBoxRaises)
{
    Execute(QStringLiteral("UPDATE CashBox SET Name = 'Night' WHERE Name = 'System'"));
    EXPECT_ANY_THROW(TCashBoxFX::GetSystemId());
    EXPECT_FALSE(TCashBoxFX::Valid(0));
    EXPECT_ANY_THROW(TCashBoxFX::Valid(1));
}

TEST_F(TCashBoxTest, EventTextsAndReportingCodes)
{
    const struct {
        const char* Value;
        const char* Abb;
    } abbs[] = {{"12", "CRC"}, {"0", "CIS"}, {"14", "OS"}, {"x", "x"}, {"-3", "-3"}, {"", ""}};
    for (const auto& c : abbs)
        EXPECT_EQ(TCashBoxFX::GetCashBoxEventAbb(QString::fromLatin1(c.Value)), QString::fromLatin1(c.Abb)) << c.Value;

    const QStringList lines = TCashBoxFX::GetCashBoxEventListAbbTextCR_FMT().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 13);   // twelve lines, each ended
    EXPECT_EQ(lines.first(), QStringLiteral("CIS - Cash Incomplete Sales"));
    EXPECT_EQ(lines.at(11), QStringLiteral("OS - Other Sales"));
    EXPECT_EQ(lines.last(), QString());
    EXPECT_EQ(lines.count(QStringLiteral("CRS - Cash Receipt Sales")), 1);

    for (int event = 0; event < 300; ++event) {
        const int low = event & 0xFF;
        EXPECT_EQ(TCashBoxFX::IsCashTransaction(event), low == 2 || low == 3) << event;
        EXPECT_EQ(TCashBoxFX::IsEvent(event), (low >= 4 && low <= 10) || low == 12) << event;
    }
    EXPECT_FALSE(TCashBoxFX::IsEvent(11));
    EXPECT_TRUE(TCashBoxFX::IsEvent(12));
    EXPECT_FALSE(TCashBoxFX::IsCashTransaction(1));

    for (const int other : {0, 1, 11, 14})
        EXPECT_EQ(TCashBoxFX::Cbe2EventCodes(other), 13999) << other;
    for (int beyond = 15; beyond <= 127; ++beyond)
        EXPECT_EQ(TCashBoxFX::Cbe2EventCodes(beyond), 13999) << beyond;
    EXPECT_EQ(TCashBoxFX::Cbe2EventCodes(130), TCashBoxFX::Cbe2EventCodes(2));
    EXPECT_EQ(TCashBoxFX::Cbe2EventCodes(2), 13012);
    EXPECT_EQ(TCashBoxFX::Cbe2EventCodes(4), 13005);

    const std::pair<TPaymentType, int> payments[] = {
        {TPaymentType::ptCash, 12001},         {TPaymentType::ptCurrency, 12001},      {TPaymentType::ptTransfer, 12999},
        {TPaymentType::ptCreditCard, 12003},   {TPaymentType::ptVoucher, 12004},       {TPaymentType::ptGiftCertificateIssue, 12005},
        {TPaymentType::ptWantedDeposit, 12008}, {TPaymentType::ptNotDefined, 12999}};
    for (const auto& [payment, code] : payments)
        EXPECT_EQ(TCashBoxFX::PaymentTypeCodes(payment), code) << int(payment);
}

TEST_F(TCashBoxTest, DeleteStampsDrawerOpeningsCountAndPettyCashIsWritten)
{
    const int box = Int(QStringLiteral("SELECT MIN(PK_CashBox) FROM CashBox WHERE Name <> 'System'"));
    // A closed data class, or one without rows: nothing.
    TCashBoxFX closed;
    EXPECT_NO_THROW(closed.Delete());
    TCashBoxFX none;
    none.Properties->SetPK_CashBox(32000);
    none.Client()->Open();
    EXPECT_NO_THROW(none.Delete());

    {
        TDbState* state = TXState::Get(QStringLiteral("CashBoxTest"), nullptr, true);
        TCashBoxFX rows(nullptr, state);
        rows.Properties->SetPK_CashBox(box);
        rows.Client()->Open();
        rows.Delete();
        EXPECT_EQ(rows.Client()->RecordCount(), 1);
        EXPECT_FALSE(rows.IsNull(VelkadoDef->CashBox()->MarkAsDeleted()));
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM CashBox WHERE PK_CashBox = %1 AND MarkAsDeleted IS NULL").arg(box)), 1);
        ASSERT_TRUE(rows.Client()->ExtApplyUpdates());
        TXState::Drop(state, true);
    }
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM CashBox WHERE PK_CashBox = %1 AND NOT MarkAsDeleted IS NULL").arg(box)), 1);

    const int before = Int(QStringLiteral("SELECT ISNULL(OpenCount, 0) FROM CashBox WHERE PK_CashBox = %1").arg(box));
    TDbState* state = TXState::Get(QStringLiteral("CashBoxTest"), nullptr, true);
    EXPECT_TRUE(TCashBoxFX::LogOpenTray(state, box));
    EXPECT_TRUE(TCashBoxFX::LogOpenTray(state, box));
    EXPECT_FALSE(TCashBoxFX::LogOpenTray(state, 32000));
    EXPECT_TRUE(TCashBoxFX::UpdatePettyCash(state, box, Currency(1234.5)));
    EXPECT_FALSE(TCashBoxFX::UpdatePettyCash(state, 32000, Currency(1)));
    TXState::Drop(state, true);
    EXPECT_EQ(Int(QStringLiteral("SELECT OpenCount FROM CashBox WHERE PK_CashBox = %1").arg(box)), before + 2);
    EXPECT_EQ(Money(QStringLiteral("SELECT Amount FROM CashBox WHERE PK_CashBox = %1").arg(box)), Currency(1234.5));

    Execute(QStringLiteral("UPDATE CashBox SET OpenCount = 2147483647 WHERE PK_CashBox = %1").arg(box));
    TDbState* overflow = TXState::Get(QStringLiteral("CashBoxTest"), nullptr, true);
    EXPECT_THROW(TCashBoxFX::LogOpenTray(overflow, box), EIntOverflow);
    TXState::Drop(overflow, false);
}

TEST_F(TCashBoxTest, ATerminalLinkedToOneCashBoxOfItsHotelGivesThatBox)
{
    const TDbResultSet link = Query(QStringLiteral(
        "SELECT TOP 1 x.FkTerminal, x.FkCashBox, cb.FK_CustomerHotel FROM CashBoxTerminalXTab x "
        "JOIN CashBox cb ON cb.PK_CashBox = x.FkCashBox WHERE (SELECT COUNT(*) FROM CashBoxTerminalXTab y "
        "JOIN CashBox c2 ON c2.PK_CashBox = y.FkCashBox WHERE y.FkTerminal = x.FkTerminal AND c2.FK_CustomerHotel = cb.FK_CustomerHotel) = 1"));
    ASSERT_EQ(link.RowCount(), 1);
    TCashboxTerminalXTabFX links;
    links.SelectWithCashboxInfo();
    links.Properties->SetFkTerminal(link.Value(0, 0).AsInteger());
    links.SetAsInteger(VelkadoDef->CashBox()->FK_CustomerHotel(), link.Value(0, 2).AsInteger());
    links.Client()->Open();
    ASSERT_EQ(links.Client()->RecordCount(), 1);
    EXPECT_EQ(links.GetAsInteger(QStringLiteral("PK_CashBox")), link.Value(0, 1).AsInteger());
}

}   // namespace
