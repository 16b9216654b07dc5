// What the reservation side asks the economy about a reservation, on the demo hotel: the
// number of its posting lines (by folio and by reservation, printed or not, bill lines or
// counter-lines, by user kind, ware-group kind and group name, on its restaurant-table
// folios), its payments, gift tokens, deposits, halls charged by the automatic runs, online
// payments and card authorisations, each against plain SQL on the same data.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/economy/CreditCardDLL.h"
#include "Units/economy/EconomyRoutines.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/SystemClassComponent.h"
#include "tools/demo/DemoFixture.h"

#include <QRegularExpression>
#include <atomic>

namespace {

constexpr int CaseFolio = 990001;
constexpr int CaseReference = 9000001;
constexpr int CaseTableLine = 990001;
constexpr int CaseGlobalTransaction = 990001;

// The tagged statements that reached the engine through CountingHandler.
std::atomic<int> GStatements{0};

// Counts the batches of its tag and runs them as they are.
void CountingHandler(TDbCallContext& ACall)
{
    ++GStatements;
    QString text = ACall.Text();
    text.remove(QRegularExpression(QStringLiteral("^\\s*/\\*[^*]*\\*/")));
    ACall.SetResult(ACall.Session().Query(text, ACall.Params()));
}

// One posting line as a case writes it.
struct TCaseLine {
    int Folio = CaseFolio;
    int Payment = 0;
    bool Shown = true;
    bool MovedDeleted = false;
    bool Debit = false;
    int User = 1;
    int Ware = 1;
    int Account = 1;
    double Price = 50;
    int Pieces = 1;
    int Original = CaseGlobalTransaction;
    QString More;   // further columns, ", Column" each
    QString MoreValues;
};

class TReservationPostingsTest : public TEconomyDemoTest {
protected:
    void TearDown() override
    {
        TTransactionFX::SetUserIdNumberByType({});
        TEconomyDemoTest::TearDown();
    }
    int Count(const QString& ASQL) const { return Query(ASQL).Value(0, 0).AsInteger(); }
    double Sum(const QString& ASQL) const
    {
        const TDbValue v = Query(ASQL).Value(0, 0);
        return v.IsNull() ? 0 : v.AsFloat();
    }
    // One posting line of a folio; its number.
    int Post(const TCaseLine& L) const
    {
        Execute(QStringLiteral("INSERT INTO Transactions (FolioNumber, GlobalTransactionNumber, OriginalGlobalTransactionNumber, AccountNumber, "
                               "WareNumber, Debit, Payment, Pieces, PriceOverwrite, ShowOnBillFlag, MovedDeleted, CurrencyNumber, DateStamp, "
                               "RealDateTimeforTransaction, UserIDNumber, FK_DepartmentNumber, TextOverwrite%1) VALUES (%2, %3, %4, %5, %6, "
                               "%7, %8, %9, %10, %11, %12, 1, 0, 0, %13, 1, 'Case'%14)")
                    .arg(L.More)
                    .arg(L.Folio)
                    .arg(CaseGlobalTransaction)
                    .arg(L.Original)
                    .arg(L.Account)
                    .arg(L.Ware)
                    .arg(L.Debit ? 1 : 0)
                    .arg(L.Payment)
                    .arg(L.Pieces)
                    .arg(L.Price)
                    .arg(L.Shown ? 1 : 0)
                    .arg(L.MovedDeleted ? 1 : 0)
                    .arg(L.User)
                    .arg(L.MoreValues));
        return Count(QStringLiteral("SELECT MAX(TransactionNumber) FROM Transactions"));
    }
    void Post(int AFolio, int APayment, bool AShown, bool AMovedDeleted = false) const
    {
        TCaseLine line;
        line.Folio = AFolio;
        line.Payment = APayment;
        line.Shown = AShown;
        line.MovedDeleted = AMovedDeleted;
        Post(line);
    }
    void AddFolio(int AFolio, int AReference, int AGuest = 0) const
    {
        Execute(QStringLiteral("INSERT INTO Folios (FolioNumber, ReferenceNumber, GuestNumber, OpenFolio) VALUES (%1, %2, %3, 1)")
                    .arg(AFolio)
                    .arg(AReference)
                    .arg(AGuest));
    }
    // A folio of a restaurant-table booking of the reservation (guest "NULL" for none).
    void AddTableFolio(int AFolio, int ALine, int AReference, const QString& AGuest) const
    {
        Execute(QStringLiteral("INSERT INTO ReservationConferenceLine (ReservationConfLineNumber, ReferenceNumber, GuestNo) VALUES (%1, %2, %3)")
                    .arg(ALine)
                    .arg(AReference)
                    .arg(AGuest));
        AddFolio(AFolio, 0);
        Execute(QStringLiteral("INSERT INTO FolioRestResTableChairsXTab (FolioNumber, RestaurantReservationNumber, TableNumber, ChairNumber) "
                               "VALUES (%1, %2, 1, 1)")
                    .arg(AFolio)
                    .arg(ALine));
    }
    // A demo reservation with postings on folios of more than one of its guest rows.
    int ReservationWithPostings() const
    {
        return Count(QStringLiteral("SELECT MIN(f.ReferenceNumber) FROM Folios f WHERE f.ReferenceNumber > 0 AND EXISTS "
                                    "(SELECT 1 FROM Transactions t WHERE t.FolioNumber = f.FolioNumber AND t.MovedDeleted = 0)"));
    }
    // The demo reservations of a past stay (paid), a stay in house and one with a hall.
    QList<int> References() const
    {
        const QString first = QStringLiteral("SELECT MIN(f.ReferenceNumber) FROM Folios f JOIN Reservations r ON r.ReferenceNumber = "
                                             "f.ReferenceNumber WHERE %1 AND EXISTS (SELECT 1 FROM Transactions t WHERE t.FolioNumber = "
                                             "f.FolioNumber)");
        return {Count(first.arg(QStringLiteral("r.Status = 6"))), Count(first.arg(QStringLiteral("r.Status = 5"))),
                Count(first.arg(QStringLiteral("EXISTS (SELECT 1 FROM Transactions t JOIN Ware w ON w.WareNumber = t.WareNumber JOIN "
                                               "WareGroups g ON g.WareGroupNumber = w.WareGroupNumber WHERE t.FolioNumber = f.FolioNumber "
                                               "AND g.Payment = 3)")))};
    }
    int UserOfType(int AType) const
    {
        const TDbValue v = Query(QStringLiteral("SELECT MIN(UserIDNumber) FROM Personel WHERE UserTypeNumber = %1").arg(AType)).Value(0, 0);
        return v.IsNull() ? -1 : v.AsInteger();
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
        // After a printed filter the kept statement counts both again.
        {TYesNo::ynUndefined, guest, false, QStringLiteral("AND v.ShowOnBillFlag = 1 AND f.GuestNumber = %1").arg(guest)},
        {TYesNo::ynYes, guest, true, QStringLiteral("AND v.ShowOnBillFlag = 0 AND v.TransPrinted = 1 AND f.GuestNumber = %1").arg(guest)},
        {TYesNo::ynUndefined, -1, true, QStringLiteral("AND v.ShowOnBillFlag = 0")},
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
    AddFolio(CaseFolio, CaseReference);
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

TEST_F(TReservationPostingsTest, CountsGoThroughOneStatementPreparedOnceAndAFolioOfZeroAsksNothing)
{
    AddFolio(CaseFolio, CaseReference);
    Post(CaseFolio, 0, true);
    DbRegisterTagHandler(QStringLiteral("TTransactionFX.SelectCount"), &CountingHandler);
    GStatements = 0;
    EXPECT_EQ(TTransactionFX::Count(0, false), 0);
    EXPECT_EQ(TTransactionFX::Count(-3, true), 0);
    EXPECT_EQ(GStatements, 0);
    EXPECT_EQ(Nexus().FindComponent(TTransactionFX::CountInstanceName), nullptr);

    EXPECT_EQ(TTransactionFX::Count(CaseFolio, false), 1);
    auto* counter = dynamic_cast<TTransactionFX*>(Nexus().FindComponent(TTransactionFX::CountInstanceName));
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->Prepared());
    const QString text = counter->SQL().Text();
    EXPECT_TRUE(text.contains(QStringLiteral("dbo.GetTransactionCount(:FolioNumber, :FolioReference, :FolioGuest, :Printed, :Behind)")));
    EXPECT_EQ(TTransactionFX::CountOnRes(TYesNo::ynNo, CaseReference, 0, false), 1);
    EXPECT_EQ(TTransactionFX::CountOnRes(TYesNo::ynYes, CaseReference, 0, false), 0);
    // The printed filter of the last count does not stay.
    EXPECT_EQ(TTransactionFX::CountOnRes(TYesNo::ynUndefined, CaseReference, 0, false), 1);
    EXPECT_EQ(TTransactionFX::Count(CaseFolio, true), 0);
    EXPECT_EQ(Nexus().FindComponent(TTransactionFX::CountInstanceName), counter);
    EXPECT_EQ(counter->SQL().Text(), text);
    EXPECT_EQ(GStatements, 5);
}

TEST_F(TReservationPostingsTest, TransactionCountAddsTheTableFoliosUnlessTheGuestFoliosAlreadyHaveLines)
{
    const int reference = ReservationWithPostings();
    ASSERT_GT(reference, 0);
    // Table bookings of the reservation without a guest row (as guest 0) and of guest 1.
    AddTableFolio(CaseFolio, CaseTableLine, reference, QStringLiteral("0"));
    AddTableFolio(CaseFolio + 1, CaseTableLine + 1, reference, QStringLiteral("1"));
    Post(CaseFolio, 0, true);
    Post(CaseFolio, 0, false);
    Post(CaseFolio + 1, 0, true);
    // A reservation whose only lines are on a table folio.
    AddTableFolio(CaseFolio + 2, CaseTableLine + 2, CaseReference, QStringLiteral("0"));
    Post(CaseFolio + 2, 0, true, true);
    const auto guestLines = [&](int AReference, const QString& AWhere) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM Transactions t JOIN Folios f ON f.FolioNumber = t.FolioNumber "
                                    "WHERE f.ReferenceNumber = %1 %2")
                         .arg(AReference)
                         .arg(AWhere));
    };
    const auto tableLines = [&](int AReference, const QString& AWhere) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM Transactions t JOIN FolioRestResTableChairsXTab x ON x.FolioNumber = t.FolioNumber "
                                    "JOIN ReservationConferenceLine l ON l.ReservationConfLineNumber = x.RestaurantReservationNumber "
                                    "WHERE l.ReferenceNumber = %1 %2")
                         .arg(AReference)
                         .arg(AWhere));
    };
    const int all = guestLines(reference, QString());
    const int guest0 = guestLines(reference, QStringLiteral("AND f.GuestNumber = 0"));
    ASSERT_GT(all, 0);
    ASSERT_EQ(guestLines(reference, QStringLiteral("AND f.GuestNumber = 1")), 0);
    struct TCase {
        int Reference;
        int Guest;
        bool Break;
        int Expected;
    };
    const TCase cases[] = {
        {reference, -1, false, all + tableLines(reference, QString())},
        {reference, -1, true, all},
        {reference, 0, false, guest0 + tableLines(reference, QStringLiteral("AND l.GuestNo = 0"))},
        {reference, 0, true, guest0},
        // Nothing on the guest's folios: the table folio counts even when breaking.
        {reference, 1, true, 1},
        {CaseReference, -1, true, 1},
        {CaseReference + 1, -1, false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2 %3").arg(c.Reference).arg(c.Guest).arg(c.Break).toStdString());
        EXPECT_EQ(TTransactionFX::TransactionCount(c.Reference, c.Guest, c.Break, {}), c.Expected);
    }
}

TEST_F(TReservationPostingsTest, TransactionCountByUserKindCountsTheFirstUserOfEachKindOnTheGuestFolios)
{
    const int reference = ReservationWithPostings();
    ASSERT_GT(reference, 0);
    const TPersonelTypeSet night{TUserType::utAutoNight};
    // Below the personnel register the kinds cannot be read.
    EXPECT_THROW(TTransactionFX::TransactionCount(reference, -1, false, night), EVelkadoException);
    TTransactionFX::SetUserIdNumberByType([this](TUserType AType) { return UserOfType(int(AType)); });
    AddTableFolio(CaseFolio, CaseTableLine, reference, QStringLiteral("0"));
    Post(CaseFolio, 0, true);
    const auto lines = [&](const QString& AUsers) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM Transactions t JOIN Folios f ON f.FolioNumber = t.FolioNumber "
                                    "WHERE f.ReferenceNumber = %1 AND t.UserIDNumber IN (%2)")
                         .arg(reference)
                         .arg(AUsers));
    };
    const int nightUser = UserOfType(int(TUserType::utAutoNight));
    const int dayUser = UserOfType(int(TUserType::utAutoDay));
    ASSERT_GT(nightUser, 0);
    ASSERT_GT(lines(QString::number(nightUser)), 0);
    // The table folio's line counts by whoever posted it.
    EXPECT_EQ(TTransactionFX::TransactionCount(reference, -1, false, night), lines(QString::number(nightUser)) + 1);
    EXPECT_EQ(TTransactionFX::TransactionCount(reference, -1, false, {TUserType::utAutoNight, TUserType::utAutoDay}),
              lines(QStringLiteral("%1,%2").arg(nightUser).arg(dayUser)) + 1);
    // A kind without a user counts no guest-folio line.
    ASSERT_EQ(UserOfType(int(TUserType::utCallbackService)), -1);
    EXPECT_EQ(TTransactionFX::TransactionCount(reference, -1, true, {TUserType::utCallbackService}), 1);
}

TEST_F(TReservationPostingsTest, BoardAndWareGroupCountsAgreeWithPlainCountsOfTheReservationsActiveLines)
{
    for (const int reference : References()) {
        ASSERT_GT(reference, 0);
        SCOPED_TRACE(reference);
        const QString lines = QStringLiteral("SELECT COUNT(*) FROM Transactions t JOIN Folios f ON f.FolioNumber = t.FolioNumber "
                                             "JOIN Ware w ON w.WareNumber = t.WareNumber JOIN WareGroups g ON g.WareGroupNumber = "
                                             "w.WareGroupNumber WHERE t.MovedDeleted = 0 AND f.ReferenceNumber = %1 %2")
                                  .arg(reference);
        const QString board = QStringLiteral("AND g.Payment IN (2, 3, 7, 8)");
        // Guest 0 stands for every guest.
        EXPECT_EQ(TTransactionFX::BoardTransactionCountOn(reference, 0, 0), Count(lines.arg(board)));
        const int folio = Count(QStringLiteral("SELECT MAX(FolioNumber) FROM Folios WHERE ReferenceNumber = %1").arg(reference));
        EXPECT_EQ(TTransactionFX::BoardTransactionCountOn(reference, 0, folio),
                  Count(lines.arg(board + QStringLiteral(" AND t.FolioNumber = %1").arg(folio))));
        EXPECT_EQ(TTransactionFX::BoardTransactionCountOn(reference, 1, 0), Count(lines.arg(board + QStringLiteral(" AND t.GuestNumber = 1"))));

        TTransactionFX fx;
        fx.SelectByWareGroupTransactionCountOnRes({}, reference, -1);
        fx.Open();
        EXPECT_EQ(fx.Fields(0)->AsInteger(), Count(lines.arg(QString())));
        fx.Close();
        fx.SelectByWareGroupTransactionCountOnRes({TWareGroupType::wgtpayment}, reference, 0);
        fx.Open();
        EXPECT_EQ(fx.Fields(0)->AsInteger(), Count(lines.arg(QStringLiteral("AND g.Payment = 1 AND t.GuestNumber = 0"))));
    }
}

TEST_F(TReservationPostingsTest, TheGroupNameCountTakesTheNameAsItStands)
{
    const QList<int> references = References();
    const QString name = QStringLiteral("O'Hara & Co");
    for (const int reference : {references.at(0), references.at(1)})
        Execute(QStringLiteral("UPDATE Reservations SET GroupName = :Name WHERE ReferenceNumber = :Ref"),
                TDbParams{{QStringLiteral("Name"), TDbValue(name)}, {QStringLiteral("Ref"), TDbValue(reference)}});
    // A reservation of several guest rows counts its lines once.
    Execute(QStringLiteral("INSERT INTO Reservations (ReferenceNumber, GuestNumber, GroupName) VALUES (:Ref, 7, :Name)"),
            TDbParams{{QStringLiteral("Name"), TDbValue(name)}, {QStringLiteral("Ref"), TDbValue(references.at(0))}});
    const int lines = Count(QStringLiteral("SELECT COUNT(*) FROM Transactions t JOIN Folios f ON f.FolioNumber = t.FolioNumber "
                                           "WHERE f.ReferenceNumber IN (SELECT ReferenceNumber FROM Reservations WHERE GroupName = 'O''Hara & Co')"));
    ASSERT_GT(lines, 0);
    EXPECT_EQ(TTransactionFX::TransactionCountOnResGroupName(name), lines);
    EXPECT_EQ(TTransactionFX::TransactionCountOnResGroupName(QStringLiteral("x' OR '1'='1")), 0);
    EXPECT_EQ(TTransactionFX::TransactionCountOnResGroupName(QString()), 0);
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
    AddTableFolio(CaseFolio, CaseTableLine, CaseReference, QStringLiteral("NULL"));
    AddTableFolio(CaseFolio + 1, CaseTableLine + 1, CaseReference, QStringLiteral("2"));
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
    // The table goes while the program is connected: its first connection would make it again.
    EXPECT_FALSE(TCreditCardDLL::CardAuthorized(CaseReference, -1));
    Execute(QStringLiteral("DROP TABLE IntCreditCardsOnReservations"));
    TLogScope scope;
    EXPECT_FALSE(TCreditCardDLL::CardAuthorized(CaseReference, -1));
    ASSERT_FALSE(scope.Log.Entries.empty());
    EXPECT_EQ(scope.Log.Entries.back().Type, TLogEntryType::letError);
    EXPECT_EQ(scope.Log.Entries.back().Text, QStringLiteral("Checking if CardAuthorized failed!"));
    EXPECT_EQ(scope.Log.Entries.back().Names, (QStringList{QStringLiteral("SQL"), QStringLiteral("Error")}));
}

}   // namespace

namespace {

class TReservationAmountsTest : public TReservationPostingsTest {
protected:
    int RoomWare() const
    {
        return Count(QStringLiteral("SELECT MIN(w.WareNumber) FROM Ware w JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
                                    "WHERE g.Payment = 2"));
    }
    int PaymentWare() const
    {
        return Count(QStringLiteral("SELECT MIN(w.WareNumber) FROM Ware w JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
                                    "WHERE g.Payment = 1"));
    }
    int PaymentAccount() const { return Count(QStringLiteral("SELECT MIN(AccountNumber) FROM Accounts WHERE AccountType = 4")); }
    int FolioOf(int AReference) const
    {
        return Count(QStringLiteral("SELECT MIN(FolioNumber) FROM Folios WHERE ReferenceNumber = %1").arg(AReference));
    }
};

TEST_F(TReservationAmountsTest, TheLinesByWareGroupKindAreTheShownPostingsWithTheirVatAndTranslatedTexts)
{
    const int room = RoomWare();
    Execute(QStringLiteral("INSERT INTO Translation (ObjectNumber, Type, CountryNumber, Name) VALUES (%1, 1, 99, 'Chambre')").arg(room));
    // A stay that had a posting moved to a second folio of its own: the marked lines of the
    // folio it left are no VAT.
    const int moved = Count(QStringLiteral("SELECT MIN(f.ReferenceNumber) FROM Folios f JOIN Transactions t ON t.FolioNumber = f.FolioNumber "
                                           "WHERE t.MovedFolioNr > 0"));
    ASSERT_GT(moved, 0);
    QList<int> references = References();
    references << moved;
    for (const int reference : references) {
        SCOPED_TRACE(reference);
        const QString lines = QStringLiteral("FROM Transactions t JOIN Folios f ON f.FolioNumber = t.FolioNumber JOIN Ware w ON w.WareNumber = "
                                             "t.WareNumber JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber WHERE f.ReferenceNumber = "
                                             "%1 AND t.MovedDeleted = 0 AND t.ShowOnBillFlag = 1 AND g.Payment IN (0, 2, 3)")
                                  .arg(reference);
        const int postings = Count(QStringLiteral("SELECT COUNT(DISTINCT t.GlobalTransactionNumber) ") + lines);
        const double price = Sum(QStringLiteral("SELECT SUM(CASE t.Debit WHEN 1 THEN t.PriceOverwrite ELSE -t.PriceOverwrite END) ") + lines);
        const double vat = Sum(QStringLiteral("SELECT SUM(v.PriceOverwrite) FROM Transactions v JOIN Accounts a ON a.AccountNumber = "
                                              "v.AccountNumber WHERE a.AccountType = 2 AND v.MovedDeleted = 0 AND v.GlobalTransactionNumber IN "
                                              "(SELECT t.GlobalTransactionNumber ")
                               + lines + QStringLiteral(")"));
        const int rooms = Count(QStringLiteral("SELECT COUNT(DISTINCT t.GlobalTransactionNumber) ") + lines
                                + QStringLiteral(" AND t.WareNumber = %1").arg(room));
        ASSERT_GT(postings, 0);
        for (const int country : {0, 99}) {
            TTransactionFX fx;
            fx.SelectByWareGroupTypeSet({TWareGroupType::wgtware, TWareGroupType::wgtRooms, TWareGroupType::wgtHalls}, reference, -1, country);
            fx.Open();
            double rowsPrice = 0, rowsVat = 0;
            int translated = 0;
            for (fx.First(); !fx.Eof(); fx.Next()) {
                rowsPrice += fx.FieldByName(QStringLiteral("Price"))->AsFloat();
                rowsVat += fx.FieldByName(QStringLiteral("VAT"))->AsFloat();
                translated += fx.FieldByName(QStringLiteral("TextOverwrite"))->AsString() == QStringLiteral("Chambre") ? 1 : 0;
            }
            EXPECT_EQ(fx.RecordCount(), postings);
            EXPECT_NEAR(rowsPrice, price, 0.005);
            EXPECT_NEAR(rowsVat, vat, 0.005);
            EXPECT_EQ(translated, country == 99 ? rooms : 0);
        }
    }
}

TEST_F(TReservationAmountsTest, PaymentsAndDepositBalancesAgreeWithTheAccountsLines)
{
    for (const int reference : References()) {
        SCOPED_TRACE(reference);
        const QString lines = QStringLiteral("FROM Transactions t JOIN Folios f ON f.FolioNumber = t.FolioNumber JOIN Accounts a ON "
                                             "a.AccountNumber = t.AccountNumber WHERE f.ReferenceNumber = %1 AND f.GuestNumber = 0 AND %2")
                                  .arg(reference);
        const QString signedAmount = QStringLiteral("SELECT SUM(CASE t.Debit WHEN 1 THEN t.PriceOverwrite ELSE -t.PriceOverwrite END");
        const double payments = Sum(signedAmount + QStringLiteral(") ") + lines.arg(QStringLiteral("a.AccountType = 4")));
        TTransactionFX fx;
        fx.GetTotalPaymentAmount({TWareGroupType::wgtpayment}, reference, 0);
        fx.Open();
        EXPECT_NEAR(fx.IsEmpty() || fx.Fields(0)->IsNull() ? 0 : fx.Fields(0)->AsFloat(), payments, 0.005);
        EXPECT_NEAR(TTransactionFX::GetDepositBalance(reference, 0, TAccountType::atPayment).ToDouble(), payments, 0.005);
        // Revenue counts with its VAT.
        const double revenue = Sum(signedAmount + QStringLiteral(" * (1 + t.VATValue / 100.0)) ") + lines.arg(QStringLiteral("a.AccountType = 3")));
        EXPECT_NEAR(TTransactionFX::GetDepositBalance(reference, 0, TAccountType::atWare).ToDouble(), revenue, 0.01);
        EXPECT_EQ(TTransactionFX::GetDepositBalance(reference, 0, TAccountType::atWantedDeposit), Currency());
    }
}

TEST_F(TReservationAmountsTest, TheLettersPaymentsNameTheGiftTokenTheyRedeemWithWhatRemainsOnIt)
{
    const int reference = References().at(0);
    const int folio = FolioOf(reference);
    constexpr int TokenPosting = 880001;
    TCaseLine redeem;
    redeem.Folio = folio;
    redeem.Payment = int(TPaymentType::ptGiftCertificateRedeem);
    redeem.Debit = true;
    redeem.Ware = PaymentWare();
    redeem.Account = PaymentAccount();
    redeem.Price = 200;
    redeem.Original = TokenPosting;
    Post(redeem);
    // The token's sale, elsewhere.
    TCaseLine sale;
    sale.Folio = CaseFolio;
    sale.Price = 500;
    sale.Original = TokenPosting;
    AddFolio(CaseFolio, CaseReference);
    Post(sale);
    Execute(QStringLiteral("INSERT INTO GiftToken (Id, GiftTokenNumber, Status) VALUES (77, 'GT-77', 1)"));
    Execute(QStringLiteral("INSERT INTO GiftTokenTransactionsXTab (FK_GiftTokenId, FK_OriginalGlobalTransactionNumber) VALUES (77, %1)")
                .arg(TokenPosting));
    const int payments = Count(QStringLiteral("SELECT COUNT(*) FROM Transactions t JOIN Folios f ON f.FolioNumber = t.FolioNumber JOIN Accounts a "
                                              "ON a.AccountNumber = t.AccountNumber JOIN Ware w ON w.WareNumber = t.WareNumber JOIN WareGroups g "
                                              "ON g.WareGroupNumber = w.WareGroupNumber WHERE f.ReferenceNumber = %1 AND f.GuestNumber = 0 AND "
                                              "a.AccountType = 4 AND g.Payment = 1 AND t.ShowOnBillFlag = 1")
                                   .arg(reference));
    ASSERT_GT(payments, 1);
    TTransactionFX fx;
    fx.SelectPaymentsForLetter(reference, 0, 0);
    fx.Open();
    EXPECT_EQ(fx.RecordCount(), payments);
    int tokens = 0;
    for (fx.First(); !fx.Eof(); fx.Next()) {
        if (fx.FieldByName(QStringLiteral("GiftTokenNumber"))->IsNull()) {
            EXPECT_NE(fx.FieldByName(QStringLiteral("Payment"))->AsInteger(), redeem.Payment);
            EXPECT_TRUE(fx.FieldByName(QStringLiteral("AmountRemaining"))->IsNull());
            continue;
        }
        ++tokens;
        EXPECT_EQ(fx.FieldByName(QStringLiteral("GiftTokenNumber"))->AsString(), QStringLiteral("GT-77"));
        EXPECT_EQ(fx.FieldByName(QStringLiteral("PriceOverwrite"))->AsFloat(), 200.0);
        EXPECT_EQ(fx.FieldByName(QStringLiteral("AmountRemaining"))->AsFloat(), -700.0);
    }
    EXPECT_EQ(tokens, 1);
}

TEST_F(TReservationAmountsTest, DepositsWithoutFollowUpAndAutomaticDepositsOfADay)
{
    AddFolio(CaseFolio, CaseReference);
    const int received = int(TPaymentType::ptReceivedDeposit);
    const auto deposit = [&](const QString& AFollowUp, bool AMovedDeleted, int APayment = int(TPaymentType::ptReceivedDeposit)) {
        TCaseLine line;
        line.Payment = APayment;
        line.MovedDeleted = AMovedDeleted;
        line.More = QStringLiteral(", DepositfollowupNumber");
        line.MoreValues = QStringLiteral(", ") + AFollowUp;
        Post(line);
    };
    deposit(QStringLiteral("NULL"), false);
    deposit(QStringLiteral("0"), false);
    deposit(QStringLiteral("7"), false);
    deposit(QStringLiteral("NULL"), true);
    deposit(QStringLiteral("NULL"), false, int(TPaymentType::ptWantedDeposit));
    EXPECT_EQ(TTransactionFX::GetNumberOfNotFollowupDeposit(nullptr, CaseReference), 2);
    TDbState* state = TXState::Get(QStringLiteral("Deposits"));
    EXPECT_EQ(TTransactionFX::GetNumberOfNotFollowupDeposit(state, CaseReference), 2);
    TXState::Drop(state, false);
    EXPECT_EQ(TTransactionFX::GetNumberOfNotFollowupDeposit(nullptr, CaseReference + 1), 0);

    const auto automatic = [&](const char* AOriginal, bool AAuto, int APayment) {
        TCaseLine line;
        line.Payment = APayment;
        line.More = QStringLiteral(", OriginalDate, AutoReceivedPayment");
        line.MoreValues = QStringLiteral(", '%1', %2").arg(QLatin1String(AOriginal)).arg(AAuto ? 1 : 0);
        Post(line);
    };
    automatic("20310314 10:30", true, received);
    automatic("20310315 00:00", false, received);
    automatic("20310316 23:59", true, int(TPaymentType::ptWantedDeposit));
    EXPECT_TRUE(TTransactionFX::GetAnyAutoDepositTransOnDay(EncodeDate(2031, 3, 14)));
    EXPECT_TRUE(TTransactionFX::GetAnyAutoDepositTransOnDay(EncodeDateTime(2031, 3, 14, 18, 0, 0, 0)));
    EXPECT_FALSE(TTransactionFX::GetAnyAutoDepositTransOnDay(EncodeDate(2031, 3, 15)));
    EXPECT_FALSE(TTransactionFX::GetAnyAutoDepositTransOnDay(EncodeDate(2031, 3, 16)));
    EXPECT_FALSE(TTransactionFX::GetAnyAutoDepositTransOnDay(EncodeDate(2031, 3, 13)));
}

TEST_F(TReservationAmountsTest, TheWantedDepositOfAFolioListAndAnEmptyListSelectsNothing)
{
    AddFolio(CaseFolio, CaseReference);
    AddFolio(CaseFolio + 1, CaseReference);
    TCaseLine wanted;
    wanted.Payment = int(TPaymentType::ptWantedDeposit);
    wanted.Debit = true;
    Post(wanted);
    // A credited one does not count.
    wanted.Folio = CaseFolio + 1;
    wanted.Debit = false;
    Post(wanted);
    const auto folios = [](const QString& AList) {
        TTransactionFX fx;
        fx.GetDepositTransactions(AList);
        fx.Open();
        QStringList found;
        for (fx.First(); !fx.Eof(); fx.Next())
            found << fx.FieldByName(QStringLiteral("FolioNumber"))->AsString();
        return found.join(u',');
    };
    const QString both = QStringLiteral("%1, %2").arg(CaseFolio + 1).arg(CaseFolio);
    EXPECT_EQ(folios(both), QString::number(CaseFolio));
    EXPECT_EQ(folios(QString::number(CaseFolio + 1)), QString());
    EXPECT_EQ(folios(QString()), QString());
    EXPECT_TRUE(TTransactionFX::GetAnyDepositTransactions(both));
    EXPECT_FALSE(TTransactionFX::GetAnyDepositTransactions(QString()));
    EXPECT_FALSE(TTransactionFX::GetAnyDepositTransactions(QString::number(CaseFolio + 1)));
    // A list is numbers only; anything else raises before a statement is made.
    TTransactionFX fx;
    fx.GetDepositTransactions(QString::number(CaseFolio));
    const QString kept = fx.WhereSQL().Text();
    EXPECT_THROW(fx.GetDepositTransactions(QStringLiteral("1) OR (1=1")), EConvertError);
    EXPECT_EQ(fx.WhereSQL().Text(), kept);
    EXPECT_THROW(TTransactionFX::GetAnyDepositTransactions(QStringLiteral("1,x")), EConvertError);
}

TEST_F(TReservationAmountsTest, HallsArePrechargedWhenTheAutomaticRunsPostedThem)
{
    const int reference = References().at(2);
    ASSERT_GT(reference, 0);
    const int hall = Count(QStringLiteral("SELECT MIN(t.TransactionNumber) FROM Transactions t JOIN Folios f ON f.FolioNumber = t.FolioNumber "
                                          "JOIN Ware w ON w.WareNumber = t.WareNumber JOIN WareGroups g ON g.WareGroupNumber = "
                                          "w.WareGroupNumber WHERE f.ReferenceNumber = %1 AND g.Payment = 3 AND t.MovedDeleted = 0")
                               .arg(reference));
    const int guest = Count(QStringLiteral("SELECT f.GuestNumber FROM Transactions t JOIN Folios f ON f.FolioNumber = t.FolioNumber "
                                           "WHERE t.TransactionNumber = %1").arg(hall));
    const int night = UserOfType(int(TUserType::utAutoNight));
    const int day = UserOfType(int(TUserType::utAutoDay));
    ASSERT_GT(day, 0);
    struct TCase {
        int User;
        int MovedDeleted;
        int MovedFolio;
        bool Precharged;
    };
    // The demo's halls are posted at the reception.
    const TCase cases[] = {{0, 0, 0, false},  {day, 1, 0, false},  {day, 1, CaseFolio, true}, {day, 0, 0, true},
                           {night, 1, CaseFolio, false}, {night, 0, 0, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.User).arg(c.MovedDeleted).arg(c.MovedFolio).toStdString());
        if (c.User > 0)
            Execute(QStringLiteral("UPDATE Transactions SET UserIDNumber = %1, MovedDeleted = %2, MovedFolioNr = %3 WHERE TransactionNumber = %4")
                        .arg(c.User)
                        .arg(c.MovedDeleted)
                        .arg(c.MovedFolio)
                        .arg(hall));
        EXPECT_EQ(TTransactionFX::IsPrecharged(nullptr, reference, guest), c.Precharged);
        TTransactionFX fx;
        fx.SelectForIsPrecharge(reference, guest);
        fx.Open();
        EXPECT_EQ(fx.Fields(0)->AsInteger() > 0, c.Precharged);
    }
    EXPECT_FALSE(TTransactionFX::IsPrecharged(nullptr, reference, guest + 1));
}

TEST_F(TReservationAmountsTest, OnlinePaymentsOfALineAreReadOnceAndTheCancellationSelectGroupsThem)
{
    const int reference = References().at(0);
    const QString paymentLines = QStringLiteral("FROM Transactions t JOIN Folios f ON f.FolioNumber = t.FolioNumber JOIN ReservationAddress a ON "
                                                "a.AddressNumber = f.ReservationAddressNumber WHERE f.ReferenceNumber = %1 AND f.GuestNumber = 0 "
                                                "AND a.AddressType = 1 AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 AND t.Payment > 0")
                                     .arg(reference);
    const int line = Count(QStringLiteral("SELECT MIN(t.TransactionNumber) ") + paymentLines);
    ASSERT_GT(line, 0);
    Execute(QStringLiteral("INSERT INTO OnlinePayment (Id, OnlinePaymentId, OnlineTransactionId) VALUES (5, 'pay-5', 'trans-5')"));
    Execute(QStringLiteral("INSERT INTO TransactionOnlinePaymentXtab (FK_OnlinePaymentId, FK_TransactionNumber) VALUES (5, %1)").arg(line));

    DbRegisterTagHandler(QStringLiteral("TTransactionFX.SelectOnlinePayment"), &CountingHandler);
    GStatements = 0;
    QString id = QStringLiteral("stale");
    EXPECT_TRUE(TTransactionFX::IsOnlinePayment(id, line));
    EXPECT_EQ(id, QStringLiteral("pay-5"));
    EXPECT_TRUE(TTransactionFX::IsOnlinePayment(id, line));
    EXPECT_EQ(id, QStringLiteral("pay-5"));
    EXPECT_EQ(GStatements, 1);
    EXPECT_FALSE(TTransactionFX::IsOnlinePayment(id, line + 1));
    EXPECT_EQ(id, QString());
    EXPECT_TRUE(TTransactionFX::IsOnlinePayment(id, line));
    EXPECT_EQ(GStatements, 3);

    TTransactionFX count;
    count.SelectOnlinePaymentCount();
    count.Open();
    EXPECT_EQ(count.Fields(0)->AsInteger(), Count(QStringLiteral("SELECT COUNT(*) FROM TransactionOnlinePaymentXtab")));

    TTransactionFX fx;
    fx.SelectForCancelReservation(reference, 0);
    fx.Open();
    int lines = 0, online = 0;
    for (fx.First(); !fx.Eof(); fx.Next()) {
        lines += fx.FieldByName(QStringLiteral("cnt"))->AsInteger();
        if (fx.FieldByName(QStringLiteral("OnlinePaymentId"))->AsString() == QStringLiteral("pay-5")) {
            online += fx.FieldByName(QStringLiteral("cnt"))->AsInteger();
            EXPECT_EQ(fx.FieldByName(QStringLiteral("OnlineTransactionId"))->AsString(), QStringLiteral("trans-5"));
        }
    }
    EXPECT_EQ(lines, Count(QStringLiteral("SELECT COUNT(*) ") + paymentLines));
    EXPECT_EQ(online, 1);
    EXPECT_EQ(fx.RecordCount(), Count(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT t.FolioNumber, t.Payment, t.WareNumber, "
                                                     "CASE WHEN t.TransactionNumber = %1 THEN 1 ELSE 0 END AS Online ")
                                                  .arg(line)
                                      + paymentLines + QStringLiteral(") x")));
}

TEST_F(TReservationAmountsTest, SomeLineAndTheFirstPostingMoment)
{
    const int some = TTransactionFX::GetDummyTransactionNumber();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TransactionNumber = %1").arg(some)), 1);
    EXPECT_DOUBLE_EQ(TTransactionFX::GetFistDateStamp().Value(), Sum(QStringLiteral("SELECT MIN(DateStamp) FROM Transactions")));
    Execute(QStringLiteral("DELETE FROM Transactions"));
    EXPECT_EQ(TTransactionFX::GetDummyTransactionNumber(), 0);
    EXPECT_EQ(TTransactionFX::GetFistDateStamp().Value(), 0.0);
}

}   // namespace
