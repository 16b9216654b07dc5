// What the reservation side asks the economy about a reservation, on the demo hotel: the
// number of its posting lines (by folio and by reservation, printed or not, bill lines or
// counter-lines), the lines of its restaurant-table folios, and its card authorisations,
// each against plain SQL on the same data.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Units/data/BasicClient.h"
#include "Units/economy/CreditCardDLL.h"
#include "Units/economy/EconomyRoutines.h"
#include "Units/economy/TransactionFX.h"
#include "tools/demo/DemoFixture.h"

namespace {

constexpr int CaseFolio = 990001;
constexpr int CaseReference = 9000001;
constexpr int CaseTableLine = 990001;

class TReservationPostingsTest : public TEconomyDemoTest {
protected:
    int Count(const QString& ASQL) const { return Query(ASQL).Value(0, 0).AsInteger(); }
    // One posting line of a folio.
    void Post(int AFolio, int APayment, bool AShown, bool AMovedDeleted = false) const
    {
        Execute(QStringLiteral("INSERT INTO Transactions (FolioNumber, GlobalTransactionNumber, OriginalGlobalTransactionNumber, AccountNumber, "
                               "WareNumber, Debit, Payment, Pieces, PriceOverwrite, ShowOnBillFlag, MovedDeleted, CurrencyNumber, DateStamp, "
                               "RealDateTimeforTransaction, UserIDNumber, FK_DepartmentNumber, TextOverwrite) VALUES (%1, 990001, 990001, 1, 1, "
                               "0, %2, 1, 50, %3, %4, 1, 0, 0, 1, 1, 'Case')")
                    .arg(AFolio)
                    .arg(APayment)
                    .arg(AShown ? 1 : 0)
                    .arg(AMovedDeleted ? 1 : 0));
    }
    // A demo reservation with postings on folios of more than one of its guest rows.
    int ReservationWithPostings() const
    {
        return Count(QStringLiteral("SELECT MIN(f.ReferenceNumber) FROM Folios f WHERE f.ReferenceNumber > 0 AND EXISTS "
                                    "(SELECT 1 FROM Transactions t WHERE t.FolioNumber = f.FolioNumber AND t.MovedDeleted = 0)"));
    }
};

TEST_F(TReservationPostingsTest, CountOnResCountsTheReservationsLinesByGuestPrintAndSide)
{
    const int reference = ReservationWithPostings();
    ASSERT_GT(reference, 0);
    const QString lines = QStringLiteral("SELECT COUNT(*) FROM TFolioTransactionsView v JOIN Folios f ON f.FolioNumber = v.FolioNumber "
                                         "WHERE f.ReferenceNumber = %1 AND v.MovedDeleted = 0 %2")
                              .arg(reference);
    const int guest = Count(QStringLiteral("SELECT MIN(GuestNumber) FROM Folios WHERE ReferenceNumber = %1").arg(reference));
    struct TCase {
        TYesNo Printed;
        int Guest;
        bool Behind;
        QString Where;
    };
    const TCase cases[] = {
        {TYesNo::ynUndefined, -1, false, QStringLiteral("AND v.ShowOnBillFlag = 1")},
        {TYesNo::ynUndefined, -1, true, QStringLiteral("AND v.ShowOnBillFlag = 0")},
        {TYesNo::ynYes, -1, false, QStringLiteral("AND v.ShowOnBillFlag = 1 AND v.TransPrinted = 1")},
        {TYesNo::ynNo, -1, false, QStringLiteral("AND v.ShowOnBillFlag = 1 AND v.TransPrinted = 0")},
        {TYesNo::ynUndefined, guest, false, QStringLiteral("AND v.ShowOnBillFlag = 1 AND f.GuestNumber = %1").arg(guest)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Where.toStdString());
        EXPECT_EQ(TTransactionFX::CountOnRes(c.Printed, reference, c.Guest, c.Behind), Count(lines.arg(c.Where)));
    }
    EXPECT_GT(TTransactionFX::CountOnRes(TYesNo::ynUndefined, reference, -1, true), 0);
    EXPECT_EQ(TTransactionFX::CountOnRes(TYesNo::ynUndefined, 0, -1, true), 0);
}

TEST_F(TReservationPostingsTest, CountByFolioLeavesMovedAndDeletedLinesOutAndAsksNothingForNoFolio)
{
    Execute(QStringLiteral("INSERT INTO Folios (FolioNumber, ReferenceNumber, GuestNumber, OpenFolio) VALUES (%1, %2, 0, 1)")
                .arg(CaseFolio)
                .arg(CaseReference));
    Post(CaseFolio, 0, true);
    Post(CaseFolio, 0, true);
    Post(CaseFolio, 0, false);
    Post(CaseFolio, 0, true, true);
    EXPECT_EQ(TTransactionFX::Count(CaseFolio, false), 2);
    EXPECT_EQ(TTransactionFX::Count(CaseFolio, true), 0);
    EXPECT_EQ(TTransactionFX::CountOnRes(TYesNo::ynUndefined, CaseReference, 0, true), 1);
    EXPECT_EQ(TTransactionFX::CountOnRes(TYesNo::ynUndefined, CaseReference, 1, false), 0);
    EXPECT_EQ(TTransactionFX::Count(0, false), 0);
}

TEST_F(TReservationPostingsTest, AFailedCountReadsAsPostings)
{
    // The view goes while the program is connected: a first connection would make it again.
    EXPECT_EQ(TTransactionFX::CountOnRes(TYesNo::ynUndefined, CaseReference, -1, true), 0);
    Execute(QStringLiteral("DROP VIEW TFolioTransactionsView"));
    EXPECT_EQ(TTransactionFX::CountOnRes(TYesNo::ynUndefined, CaseReference, -1, true), TTransactionFX::TransactionCountFailed);
}

TEST_F(TReservationPostingsTest, TheTableFolioSelectKeepsTheShownPaymentsOfTheGuestsTableBookings)
{
    Execute(QStringLiteral("INSERT INTO ReservationConferenceLine (ReservationConfLineNumber, ReferenceNumber, GuestNo) VALUES (%1, %2, NULL)")
                .arg(CaseTableLine)
                .arg(CaseReference));
    Execute(QStringLiteral("INSERT INTO ReservationConferenceLine (ReservationConfLineNumber, ReferenceNumber, GuestNo) VALUES (%1, %2, 2)")
                .arg(CaseTableLine + 1)
                .arg(CaseReference));
    for (int n = 0; n < 2; ++n) {
        Execute(QStringLiteral("INSERT INTO Folios (FolioNumber, ReferenceNumber, GuestNumber, OpenFolio) VALUES (%1, 0, 0, 1)").arg(CaseFolio + n));
        Execute(QStringLiteral("INSERT INTO FolioRestResTableChairsXTab (FolioNumber, RestaurantReservationNumber, TableNumber, ChairNumber) "
                               "VALUES (%1, %2, 1, 1)")
                    .arg(CaseFolio + n)
                    .arg(CaseTableLine + n));
    }
    const int deposit = int(TPaymentType::ptReceivedDeposit);
    Post(CaseFolio, deposit, true);
    Post(CaseFolio, deposit, false);
    Post(CaseFolio, deposit, true, true);
    Post(CaseFolio, 0, true);
    Post(CaseFolio + 1, deposit, true);
    const auto rows = [](int AGuest) {
        TTransactionFX fx;
        fx.SelectFolioByTableReferenceNumber(CaseReference, AGuest, TPaymentType::ptReceivedDeposit);
        fx.Open();
        QStringList folios;
        for (fx.First(); !fx.Eof(); fx.Next())
            folios << fx.FieldByName(QStringLiteral("FolioNumber"))->AsString();
        return folios.join(u',');
    };
    // A booking without a guest counts as guest 0.
    EXPECT_EQ(rows(0), QString::number(CaseFolio));
    EXPECT_EQ(rows(2), QString::number(CaseFolio + 1));
    EXPECT_EQ(rows(1), QString());
}

TEST_F(TReservationPostingsTest, CardAuthorizedSeesOpenUnclosedAuthorisationsOfTheGuestOrAnyGuest)
{
    const auto card = [&](const QString& AIdentifier, int AOpen, const QString& AClosed) {
        Execute(QStringLiteral("INSERT INTO IntCreditCardsOnReservations (HotReservationIdentifier, CardNumber, CardExpiryDate, "
                               "OpenTransaction, RecordClosed) VALUES ('%1', 'xxxx', '1230', %2, %3)")
                    .arg(AIdentifier)
                    .arg(AOpen)
                    .arg(AClosed));
    };
    card(QStringLiteral("%1/1").arg(CaseReference), 1, QStringLiteral("NULL"));
    card(QStringLiteral("%1/2").arg(CaseReference), 1, QStringLiteral("1"));
    card(QStringLiteral("%1/3").arg(CaseReference), 0, QStringLiteral("0"));
    // A longer number that starts with the case's is another reservation.
    card(QStringLiteral("%1/0").arg(CaseReference + 1), 1, QStringLiteral("0"));
    struct TCase {
        int Reference;
        int Guest;
        bool Authorized;
    };
    const TCase cases[] = {{CaseReference, 1, true},  {CaseReference, 2, false},     {CaseReference, 3, false},
                           {CaseReference, -1, true}, {CaseReference + 1, 0, true}, {CaseReference / 10, -1, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.Reference).arg(c.Guest).toStdString());
        EXPECT_EQ(TCreditCardDLL::CardAuthorized(c.Reference, c.Guest), c.Authorized);
    }
}

TEST_F(TReservationPostingsTest, AFailedCardReadIsLoggedAndAnswersFalse)
{
    Execute(QStringLiteral("DROP TABLE IntCreditCardsOnReservations"));
    TLogScope scope;
    EXPECT_FALSE(TCreditCardDLL::CardAuthorized(CaseReference, -1));
    ASSERT_FALSE(scope.Log.Entries.empty());
    EXPECT_EQ(scope.Log.Entries.back().Type, TLogEntryType::letError);
    EXPECT_EQ(scope.Log.Entries.back().Text, QStringLiteral("Checking if CardAuthorized failed!"));
    EXPECT_EQ(scope.Log.Entries.back().Names, (QStringList{QStringLiteral("SQL"), QStringLiteral("Error")}));
}

}   // namespace
