// Terminals and cash boxes as signing in reads them, on the demo hotel: the night-audit
// flag, finding a terminal by name, its tablet flag and the cash boxes linked to it.
#include "tests/support/DemoDatabaseTest.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"
#include "Units/economy/CashBoxFX.h"
#include "Units/economy/CashboxTerminalXTabFX.h"
#include "Units/economy/TerminalFX.h"
#include "Units/startup/UnitTable.h"

namespace {

class TEconomyTest : public TDemoDatabaseTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::Schema);
        SetUpDemoPool();
    }

    QVariant Scalar(const QString& ASQL) const
    {
        TDbEngine engine(DatabaseFile);
        const TDbResultSet rs = engine.CreateSession()->Query(ASQL);
        return rs.RowCount() ? QVariant(rs.Value(0, 0).AsString()) : QVariant();
    }
};

TEST_F(TEconomyTest, NightAuditRunsWhileAnyTerminalCarriesTheFlag)
{
    EXPECT_FALSE(TTerminalFX::IsNightAuditRunning());
    Execute(QStringLiteral("UPDATE Terminals SET NightAuditRunning = NULL"));
    EXPECT_FALSE(TTerminalFX::IsNightAuditRunning());
    Execute(QStringLiteral("UPDATE Terminals SET NightAuditRunning = 1 WHERE TerminalNumber IN (1, 2)"));
    EXPECT_TRUE(TTerminalFX::IsNightAuditRunning());
    Execute(QStringLiteral("DELETE FROM CashBoxTerminalXTab"));
    Execute(QStringLiteral("DELETE FROM Terminals"));
    EXPECT_FALSE(TTerminalFX::IsNightAuditRunning());
    // A database that cannot be read counts as no night audit: start-up goes on.
    Execute(QStringLiteral("DROP TABLE Terminals"));
    EXPECT_FALSE(TTerminalFX::IsNightAuditRunning());
}

TEST_F(TEconomyTest, TheSharedListFindsTerminalsByTrimmedNameInAnyCase)
{
    Execute(QStringLiteral("INSERT INTO Terminals (Name, IsTablet) VALUES ('  Lobby Tablet ', 1)"));
    Execute(QStringLiteral("INSERT INTO Terminals (Name, IsTablet) VALUES ('NULL-TABLET', NULL)"));
    const QString reception = Scalar(QStringLiteral("SELECT Name FROM Terminals WHERE TerminalNumber = 1")).toString();
    ASSERT_FALSE(reception.isEmpty());

    TTerminalFX* shared = TTerminalFX::Shared();
    EXPECT_EQ(TTerminalFX::Shared(), shared);
    EXPECT_TRUE(shared->FindName(reception.toLower()));
    EXPECT_EQ(shared->Properties->TerminalNumber(), 1);
    EXPECT_EQ(shared->GetAsInteger(QStringLiteral("CashboxCount")), 1);
    EXPECT_TRUE(shared->FindName(QStringLiteral("lobby tablet")));
    EXPECT_TRUE(shared->IsTablet(QStringLiteral("LOBBY TABLET")));
    EXPECT_FALSE(shared->IsTablet(reception));
    EXPECT_FALSE(shared->IsTablet(QStringLiteral("NULL-TABLET")));
    EXPECT_FALSE(shared->IsTablet(QStringLiteral("NO-SUCH-TERMINAL")));
    EXPECT_FALSE(shared->FindName(QStringLiteral("NO-SUCH-TERMINAL")));
    // A closed data class finds nothing.
    TTerminalFX closed;
    EXPECT_FALSE(closed.FindName(reception));
}

TEST_F(TEconomyTest, TheCashBoxesOfATerminalAreThoseOfItsHotelThatAreNotDeleted)
{
    const int hotel = Scalar(QStringLiteral("SELECT FK_CustomerHotel FROM CashBox WHERE PK_CashBox = 1")).toInt();
    Execute(QStringLiteral("INSERT INTO CashBox (PK_CashBox, Name, FK_CustomerHotel) VALUES (50, 'Bar', %1)").arg(hotel));
    Execute(QStringLiteral("INSERT INTO CashBox (PK_CashBox, Name, FK_CustomerHotel, MarkAsDeleted) "
                           "VALUES (51, 'Old bar', %1, 40000)").arg(hotel));
    Execute(QStringLiteral("INSERT INTO CashBox (PK_CashBox, Name, FK_CustomerHotel) VALUES (52, 'Elsewhere', %1)")
                .arg(hotel + 1000));
    Execute(QStringLiteral("INSERT INTO CashBoxTerminalXTab (FkCashBox, FkTerminal) VALUES (50, 2), (51, 3), (52, 3)"));

    const auto cashBoxes = [&](int ATerminal, int AHotel) {
        TCashboxTerminalXTabFX links;
        links.SelectWithCashboxInfo();
        links.Properties->SetFkTerminal(ATerminal);
        links.SetAsInteger(VelkadoDef->CashBox()->FK_CustomerHotel(), AHotel);
        links.Client()->Open();
        QStringList found;
        for (links.Client()->First(); !links.Client()->Eof(); links.Client()->Next())
            found << links.GetAsString(QStringLiteral("PK_CashBox")) + QLatin1Char(':') +
                         links.GetAsString(QStringLiteral("Name"));
        return found.join(QLatin1Char(','));
    };
    EXPECT_EQ(cashBoxes(1, hotel), QStringLiteral("1:Reception cash box"));
    EXPECT_EQ(cashBoxes(2, hotel), QStringLiteral("1:Reception cash box,50:Bar"));
    EXPECT_EQ(cashBoxes(3, hotel), QString());
    EXPECT_EQ(cashBoxes(3, hotel + 1000), QStringLiteral("52:Elsewhere"));

    TCashBoxFX* shared = TCashBoxFX::Shared();
    EXPECT_EQ(TCashBoxFX::Shared(), shared);
    EXPECT_EQ(shared->Client()->RecordCount(),
              Scalar(QStringLiteral("SELECT COUNT(*) FROM CashBox")).toInt());
    EXPECT_TRUE(shared->Client()->Locate(QStringLiteral("PK_CashBox"), Variant(51)));
    EXPECT_EQ(shared->Properties->Name(), QStringLiteral("Old bar"));
}

// The night audit writes its flag on its own terminal's row, inserting it when there is none,
// and clears every terminal's at the end; what it writes the night-audit test reads.
TEST_F(TEconomyTest, TheNightAuditFlagIsWrittenForOneTerminalAndClearedForAll)
{
    const auto flagged = [&] { return Scalar(QStringLiteral("SELECT COUNT(*) FROM Terminals WHERE NightAuditRunning = 1")).toInt(); };
    const int terminals = Scalar(QStringLiteral("SELECT COUNT(*) FROM Terminals")).toInt();
    TDbState* state = TXState::Get(QStringLiteral("NightAuditTest"));
    Execute(QStringLiteral("UPDATE Terminals SET TerminateOnce = 1"));
    ASSERT_TRUE(TTerminalFX::SetNightAuditRunning(state, QStringLiteral("AUDIT-PC"), true));
    EXPECT_TRUE(TTerminalFX::IsNightAuditRunning());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Terminals")).toInt(), terminals + 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NightAuditRunning FROM Terminals WHERE Name = 'AUDIT-PC'")).toInt(), 1);
    // An existing row is edited, not doubled.
    const QString reception = Scalar(QStringLiteral("SELECT Name FROM Terminals WHERE TerminalNumber = 1")).toString();
    ASSERT_TRUE(TTerminalFX::SetNightAuditRunning(state, reception, true));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Terminals")).toInt(), terminals + 1);
    EXPECT_EQ(flagged(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TerminateOnce FROM Terminals WHERE TerminalNumber = 1")).toInt(), 0);

    // Off for one clears every terminal, and their termination requests.
    EXPECT_TRUE(TTerminalFX::SetNightAuditRunning(state, QStringLiteral("ANY"), false));
    EXPECT_EQ(flagged(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Terminals WHERE TerminateOnce = 1")).toInt(), 0);
    EXPECT_FALSE(TTerminalFX::IsNightAuditRunning());
    Execute(QStringLiteral("DELETE FROM CashBoxTerminalXTab"));
    Execute(QStringLiteral("DELETE FROM Terminals"));
    EXPECT_FALSE(TTerminalFX::SetNightAuditRunning(state, QStringLiteral("ANY"), false));
}

TEST_F(TEconomyTest, KeyPunchersOptionsAndTerminationRequestsOfTerminals)
{
    Execute(QStringLiteral("INSERT INTO Terminals (Name, KeyPuncherNumber, CalendarVisible, PaymentBarVisible) VALUES "
                           "('KP-EMPTY', '', NULL, 0), ('KP-12', '12', 0, NULL), ('KP-X', 'x', 1, 1)"));
    const struct {
        const char* Name;
        int KeyPuncher;
        bool Calendar, PaymentBar;
    } cases[] = {
        {"KP-EMPTY", -1, true, false},
        {"kp-12", 12, false, true},
        {"KP-X", -1, true, true},
        {"NO-SUCH-TERMINAL", -1, true, true},
    };
    TTerminalFX edit;
    edit.Select4Edit();
    edit.Client()->Open();
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.Name);
        EXPECT_EQ(TTerminalFX::GetKeyPuncherFromName(name), c.KeyPuncher) << c.Name;
        EXPECT_EQ(edit.IsCalendarVisible(name), c.Calendar) << c.Name;
        EXPECT_EQ(edit.IsPaymentBarVisible(name), c.PaymentBar) << c.Name;
    }

    // Only the instance opened for editing has the termination request.
    EXPECT_FALSE(edit.GotoTerminateAll());
    Execute(QStringLiteral("UPDATE Terminals SET TerminateAll = 1 WHERE Name = 'KP-X'"));
    TTerminalFX again;
    again.Select4Edit();
    again.Client()->Open();
    EXPECT_TRUE(again.GotoTerminateAll());
    EXPECT_EQ(again.Properties->Name(), QStringLiteral("KP-X"));
    try {
        TTerminalFX::Shared()->GotoTerminateAll();
        ADD_FAILURE() << "the shared list has no TerminateAll column";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Field 'TerminateAll' not found"));
    }
    EXPECT_TRUE(TTerminalFX::Shared()->FindName(QStringLiteral("  kp-x ").trimmed()));

    // The options written only where they changed; a new terminal connects without the flag.
    TTerminalFX update(nullptr, TXState::Get(QStringLiteral("TerminalTest")));
    update.UpdateTerminalProperties(QStringLiteral("KP-12"), true, false, true, true, true, false);
    EXPECT_EQ(update.ExecSQL(false, true), 1);
    const auto option = [&](const char* AColumn) {
        return Scalar(QStringLiteral("SELECT ISNULL(%1, -1) FROM Terminals WHERE Name = 'KP-12'").arg(QLatin1String(AColumn))).toInt();
    };
    EXPECT_EQ(option("IsTablet"), 1);
    EXPECT_EQ(option("PaymentBarVisible"), -1);   // unchanged: still null
    EXPECT_EQ(option("CalendarVisible"), 1);
    TTerminalFX connect(nullptr, TXState::Get(QStringLiteral("TerminalTest")));
    connect.ConnectTerminal(QStringLiteral("NEW-PC"), false);
    EXPECT_EQ(connect.ExecSQL(false, true), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NightAuditRunning FROM Terminals WHERE Name = 'NEW-PC'")).toInt(), 0);
    Execute(QStringLiteral("UPDATE Terminals SET TerminateOnce = 1"));
    TTerminalFX once(nullptr, TXState::Get(QStringLiteral("TerminalTest")));
    once.Properties->SetName(QStringLiteral("NEW-PC"));
    once.ConnectTerminal(QStringLiteral("NEW-PC"), true);
    EXPECT_EQ(once.ExecSQL(false, true), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Terminals WHERE TerminateOnce = 1")).toInt(),
              Scalar(QStringLiteral("SELECT COUNT(*) FROM Terminals")).toInt() - 1);
}

}   // namespace
