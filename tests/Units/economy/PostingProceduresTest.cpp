// The postings the economy makes through the database's procedures, on a guest of a case
// reservation in the demo hotel, checked against plain SQL on the same data: products split
// into their packets, online payments, cancelled bills, missing lines, hotel moves, balances
// and cancellation fees; and what the class methods pass, against stand-ins.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/Context.h"
#include "Units/data/DBState.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/foundation/ProductTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/WareGroupTL.h"

#include <QStringList>

namespace {

constexpr int DemoHotel = 1;
constexpr int DemoHotelCustomer = 1;
constexpr int CaseReference = 9000001;
constexpr int CaseGuest = 1;
constexpr int CaseProduct = 99001;
constexpr int CaseRoomWare = 99001;
constexpr int CasePacket = 99001;
constexpr int SecondPacket = 99002;
constexpr int CaseReceipt = 990001;
constexpr double BreakfastPrice = 120;
constexpr double ParkingPrice = 30;
constexpr double StayPrice = 3030;
constexpr double CancellationPercent = 10;

// What the stand-ins and wrappers were given, one entry per call.
QStringList GCalls;

// The arguments a call carried, "Name=value" in the procedure's order.
QString ArgumentsOf(TDbCallContext& ACall)
{
    QStringList args;
    for (int i = 0; i < ACall.Params().Count(); ++i)
        args << ACall.Params().Item(i).Name + QLatin1Char('=') +
                    (ACall.Params().Item(i).Value.IsNull() ? QStringLiteral("null") : ACall.Params().Item(i).Value.AsString());
    return args.join(u' ');
}

class TPostingProceduresTest : public TEconomyDemoTest {
protected:
    // The demo's cancellation fee: the fee group's ware of sort number 1.
    int FeeWare() const
    {
        return Int(QStringLiteral("SELECT MIN(w.WareNumber) FROM Ware w INNER JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
                                  "WHERE g.Payment = %1 AND w.SortNumber = 1")
                       .arg(int(TWareGroupType::wgtFee)));
    }
    void SetUp() override
    {
        GCalls.clear();
        UnitTable::StartUnits(UnitTable::TLayer::Economy);
        RegisterRoutines();
        SetUpDemoPool();
        if (HasFatalFailure())
            return;
        User = Int(QStringLiteral("SELECT MIN(UserIDNumber) FROM PersonelDepartmentsXtab"));
        Department = Int(QStringLiteral("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab WHERE UserIDNumber = %1").arg(User));
        SaleWare = Int(QStringLiteral("SELECT MIN(w.WareNumber) FROM Ware w INNER JOIN Accounts a ON a.AccountNumber = w.ResultAccountNumber "
                                      "WHERE ISNULL(w.Payment, 0) = 0 AND a.AccountType = %1 AND ISNULL(a.VATValueNumber, 0) > 0")
                           .arg(int(TAccountType::atWare)));
        ASSERT_GT(User, 0);
        ASSERT_GT(SaleWare, 0);
        // The case's product with its own ware, a stay packet whose breakfast takes a fixed
        // part of each piece, and a second packet of parking.
        Insert(QStringLiteral("Products"), {{QStringLiteral("ProductNumber"), CaseProduct}, {QStringLiteral("ProductName"), QStringLiteral("Case")},
                                            {QStringLiteral("DayProduct"), false}, {QStringLiteral("FixedPrice"), false},
                                            {QStringLiteral("MarkAsDeleted"), false}, {QStringLiteral("PriceOverWrite"), false}});
        Execute(QStringLiteral("INSERT INTO Ware (WareNumber, WareName, WareGroupNumber, ResultAccountNumber, ProductNumber, SortNumber, Price, Arrangement, Payment) "
                               "SELECT %1, 'Case room', WareGroupNumber, ResultAccountNumber, %2, 90, 0, Arrangement, Payment FROM Ware WHERE WareNumber = %3")
                    .arg(CaseRoomWare)
                    .arg(CaseProduct)
                    .arg(SaleWare));
        for (const auto& [packet, price] : {std::pair{CasePacket, BreakfastPrice}, std::pair{SecondPacket, ParkingPrice}}) {
            Insert(QStringLiteral("Packet"), {{QStringLiteral("PacketNumber"), packet}, {QStringLiteral("Text"), QStringLiteral("Case packet")}});
            Insert(QStringLiteral("PacketItem_New"), {{QStringLiteral("PacketItemNumber"), packet}, {QStringLiteral("PacketNumber"), packet},
                                                      {QStringLiteral("WareNumber"), SaleWare}, {QStringLiteral("SortNumber"), 1},
                                                      {QStringLiteral("PriceOverwrite"), price}});
        }
        Insert(QStringLiteral("ProductPricePacket"), {{QStringLiteral("FK_PacketNumber"), CasePacket}, {QStringLiteral("FK_ProductNumber"), CaseProduct},
                                                      {QStringLiteral("PacketType"), int(TPacketType::ptStay)},
                                                      {QStringLiteral("StartDate"), double(IncDay(Today(), -30))},
                                                      {QStringLiteral("EndDate"), double(IncDay(Today(), 30))}});
        Insert(QStringLiteral("ReservationMain"), {{QStringLiteral("REFERENCENUMBER"), CaseReference}, {QStringLiteral("HOTELNUMBER"), DemoHotel},
                                                   {QStringLiteral("FkCustomerHotel"), DemoHotelCustomer}, {QStringLiteral("ReservationType"), 0}});
        Insert(QStringLiteral("Reservations"),
               {{QStringLiteral("ReferenceNumber"), CaseReference}, {QStringLiteral("GuestNumber"), CaseGuest},
                {QStringLiteral("ArrivalDate"), Date8(Today())}, {QStringLiteral("ArrivalTime"), QStringLiteral("15:00")},
                {QStringLiteral("DepartureDate"), Date8(IncDay(Today(), 3))}, {QStringLiteral("DepartureTime"), QStringLiteral("11:00")},
                {QStringLiteral("Status"), int(TReservationStatus::rsInhouse)}, {QStringLiteral("ProductNumber"), CaseProduct},
                {QStringLiteral("Adults"), 2}, {QStringLiteral("TotalPrice"), StayPrice},
                {QStringLiteral("CancellationPercent"), CancellationPercent}});
    }
    void TearDown() override
    {
        if (State)
            TXState::Drop(State, false);
        State = nullptr;
        TEconomyDemoTest::TearDown();
    }
    // The stand-ins and wrappers of a case, before the pool's first connection.
    virtual void RegisterRoutines()
    {
        // The real PostCancelBill, with what it was given recorded first.
        const std::optional<TDbProcedureDef> real = DbFindProcedure(QStringLiteral("PostCancelBill"));
        ASSERT_TRUE(real.has_value());
        TDbProcedureDef wrapped = *real;
        wrapped.Routine = [routine = real->Routine](TDbCallContext& ACall) {
            GCalls << ACall.Param(QStringLiteral("APaymentTypeCSV")).AsString();
            routine(ACall);
        };
        DbRegisterProcedure(wrapped);
    }

    static TDateTime Today() { return DateTimeFromQDate(TDemoFixture::DefaultToday()); }
    static QString Date8(TDateTime ADay) { return FormatDateTime(QStringLiteral("yyyymmdd"), ADay); }
    TDbState* Tx()
    {
        if (!State)
            State = TXState::Get(QStringLiteral("TPostingProceduresTest"), nullptr, true);
        return State;
    }
    void Commit()
    {
        TXState::Drop(State, true);
        State = nullptr;
    }
    int GuestFolio() const
    {
        return Int(QStringLiteral("SELECT MIN(FolioNumber) FROM Folios WHERE ReferenceNumber = %1 AND GuestNumber = %2").arg(CaseReference).arg(CaseGuest));
    }
    double Balance(int AFolio) const { return Query(QStringLiteral("SELECT dbo.GetFolioBalance(%1)").arg(AFolio)).Value(0, 0).AsFloat(); }
    double Sum(const QString& ASQL) const { return Money(ASQL).ToDouble(); }
    QString Values(const QString& ASQL) const
    {
        QStringList values;
        for (const QList<TDbValue>& row : Query(ASQL).Rows)
            values << (row.at(0).IsNull() ? QStringLiteral("null") : row.at(0).AsString());
        return values.join(u',');
    }
    // The postings of the folio whose active lines do not sum to 0.
    QString Unbalanced(int AFolio) const
    {
        return Values(QStringLiteral("SELECT GlobalTransactionNumber FROM Transactions WHERE GlobalTransactionNumber IN (SELECT GlobalTransactionNumber "
                                     "FROM Transactions WHERE FolioNumber = %1) AND ISNULL(MovedDeleted, 0) = 0 GROUP BY GlobalTransactionNumber "
                                     "HAVING ABS(SUM(Pieces * PriceOverwrite * (CASE Debit WHEN 1 THEN 1 ELSE -1 END))) > 0.00001")
                          .arg(AFolio));
    }
    // A product posting of the case's product at an overwritten price; its link number.
    int PostProduct(int APieces, double APrice, int APacket = CasePacket, TDateTime ADay = {}, float ADiscount = 0, int ASecond = 0,
                    bool AExtra = false)
    {
        const bool posted = TTransactionFX::PostProduct(Tx(), QStringLiteral("note"), QString(), Department, 0, false, true, CaseProduct, 0, APacket,
                                                        CaseReference, CaseGuest, 0, 0, APieces, 2, 0, 0, 1, User, DemoHotelCustomer,
                                                        ADay.Value() == 0 ? Today() : ADay, Currency(APrice), ADiscount, ASecond, 0, AExtra, 0,
                                                        false);
        EXPECT_TRUE(posted);
        Commit();
        return Int(QStringLiteral("SELECT MAX(ProductWareLinkNumber) FROM Transactions"));
    }
    int PaymentWare(TPaymentType AKind) const
    {
        return Int(QStringLiteral("SELECT MIN(WareNumber) FROM Ware WHERE Payment = %1").arg(int(AKind)));
    }
    // The count and a checksum of what the economy tables hold.
    QString EconomyState() const
    {
        return QStringLiteral("%1/%2/%3/%4")
            .arg(Int(QStringLiteral("SELECT COUNT(*) FROM Transactions")))
            .arg(Sum(QStringLiteral("SELECT SUM(TransactionNumber * 7 + Pieces * PriceOverwrite + ISNULL(MovedDeleted, 0)) FROM Transactions")))
            .arg(Int(QStringLiteral("SELECT COUNT(*) FROM Folios")))
            .arg(Int(QStringLiteral("SELECT SUM(FolioNumber) FROM Folios")));
    }

    int User = 0;
    int Department = 0;
    int SaleWare = 0;
    TDbState* State = nullptr;
};

TEST_F(TPostingProceduresTest, AProductPostingSplitsPiecesTimesItsPriceIntoThePacketsWares)
{
    // The packet's lines take their share of each piece, the product's ware the rest; a
    // discount rate comes off the price; the second packet only with the extra packets.
    struct TCase {
        int Pieces;
        double Price;
        float Discount;
        bool Extra;
        double Total, Breakfast, Parking;
    };
    for (const TCase& c : {TCase{3, 250, 0, false, 750, 3 * BreakfastPrice, 0}, TCase{2, 400, 10, false, 720, 2 * BreakfastPrice, 0},
                           TCase{1, 300, 0, true, 300, BreakfastPrice, ParkingPrice}, TCase{-1, 300, 0, false, -300, -BreakfastPrice, 0}}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2, discount %3, extra %4").arg(c.Pieces).arg(c.Price).arg(c.Discount).arg(c.Extra).toStdString());
        const int before = Int(QStringLiteral("SELECT MAX(ProductWareLinkNumber) FROM Transactions"));
        const int link = PostProduct(c.Pieces, c.Price, CasePacket, {}, c.Discount, SecondPacket, c.Extra);
        ASSERT_GT(link, before);
        const QString shown = QStringLiteral("FROM Transactions WHERE ProductWareLinkNumber = %1 AND ShowOnBillFlag = 1 ").arg(link);
        EXPECT_NEAR(Sum(QStringLiteral("SELECT SUM(TotalPrice) FROM TFolioTransactionsView WHERE ProductWareLinkNumber = %1 AND ShowOnBillFlag = 1")
                            .arg(link)),
                    c.Total, 0.0001);
        EXPECT_NEAR(Sum(QStringLiteral("SELECT SUM(Pieces * PriceOverwrite) ") + shown + QStringLiteral("AND PackageNumber = %1").arg(CasePacket)),
                    c.Breakfast, 0.0001);
        EXPECT_NEAR(Sum(QStringLiteral("SELECT SUM(Pieces * PriceOverwrite) ") + shown + QStringLiteral("AND PackageNumber = %1").arg(SecondPacket)),
                    c.Parking, 0.0001);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) ") + shown + QStringLiteral("AND WareNumber = %1 AND Note = 'note'").arg(CaseRoomWare)), 1);
    }
    EXPECT_EQ(Unbalanced(GuestFolio()), QString());
    EXPECT_FALSE(TTransactionFX::PostProduct(nullptr, QString(), QString(), 0, 0, false, true, CaseProduct, 0, 0, CaseReference, CaseGuest, 0, 0,
                                             1, 1, 0, 0, 1, User, DemoHotelCustomer, Today(), Currency(1), 0, 0, 0, false, 0, false));
}

TEST_F(TPostingProceduresTest, AnOnlineTransactionIsPostedOnceUnlessTheCheckIsOverwritten)
{
    int shown = 0;
    ASSERT_TRUE(TTransactionFX::OnlinePost(Tx(), CaseReference, CaseGuest, QStringLiteral("Online"), QString(), Currency(500), Currency(12), false,
                                           User, QStringLiteral("PAY-1"), QStringLiteral("TRX-1"), shown));
    Commit();
    ASSERT_GT(shown, 0);
    const int folio = GuestFolio();
    // The payment and the card fee: the folio owes the fee.
    EXPECT_NEAR(Balance(folio), 12 - 500, 0.0001);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM TransactionOnlinePaymentXtab x INNER JOIN OnlinePayment o ON o.Id = x.FK_OnlinePaymentId "
                                 "WHERE x.FK_TransactionNumber = %1 AND o.OnlineTransactionId = 'TRX-1' AND o.OnlinePaymentId = 'PAY-1'")
                      .arg(shown)),
              1);
    EXPECT_EQ(Int(QStringLiteral("SELECT Payment FROM Transactions WHERE TransactionNumber = %1").arg(shown)), int(TPaymentType::ptCreditCard));

    struct TCase {
        bool Overwrite;
        double Balance;
    };
    for (const TCase& c : {TCase{false, 12 - 500}, TCase{true, 12 - 1000}}) {
        SCOPED_TRACE(c.Overwrite);
        int again = -1;
        ASSERT_TRUE(TTransactionFX::OnlinePost(Tx(), CaseReference, CaseGuest, QString(), QString(), Currency(500), Currency(), c.Overwrite, User,
                                               QStringLiteral("PAY-1"), QStringLiteral("TRX-1"), again));
        Commit();
        EXPECT_EQ(again > shown, c.Overwrite);
        EXPECT_EQ(again == 0, !c.Overwrite);
        EXPECT_NEAR(Balance(folio), c.Balance, 0.0001);
    }
    EXPECT_EQ(Unbalanced(folio), QString());
    int none = -1;
    EXPECT_FALSE(TTransactionFX::OnlinePost(nullptr, CaseReference, CaseGuest, QString(), QString(), Currency(1), Currency(), false, User,
                                            QString(), QString(), none));
    EXPECT_EQ(none, -1);
}

TEST_F(TPostingProceduresTest, ACancelledBillReversesOnlyItsPaymentsOfTheListedKinds)
{
    PostProduct(1, 1000);
    const int folio = GuestFolio();
    // Three payments on one receipt: cash, card and a voucher.
    QList<int> lines;
    for (const TPaymentType kind : {TPaymentType::ptCash, TPaymentType::ptCreditCard, TPaymentType::ptVoucher}) {
        ASSERT_GT(PaymentWare(kind), 0);
        ASSERT_TRUE(TTransactionFX::OnlinePostExt(Tx(), PaymentWare(kind), DemoHotelCustomer, folio, 1, Currency(100), QString(), User));
        Commit();
        lines << Int(QStringLiteral("SELECT MAX(TransactionNumber) FROM Transactions WHERE FolioNumber = %1 AND ShowOnBillFlag = 1").arg(folio));
    }
    EXPECT_NEAR(Balance(folio), 1000 - 300, 0.0001);
    Execute(QStringLiteral("INSERT INTO Invoice (PkInvoice, CreatedDate, FkCustomerHotel, FkDepartment, FkStaff, ReceiptNumber, ReceiptType) "
                           "VALUES (%1, 0, %2, %3, %4, %1, 1)")
                .arg(CaseReceipt)
                .arg(DemoHotelCustomer)
                .arg(Department)
                .arg(User));
    for (const int line : lines)
        Insert(QStringLiteral("InvoiceTransactionXTab"), {{QStringLiteral("FkInvoice"), CaseReceipt}, {QStringLiteral("FkTransaction"), line}});

    ASSERT_TRUE(TTransactionFX::PostCancelBill(Tx(), CaseReceipt, User, 0, {TPaymentType::ptCash, TPaymentType::ptCreditCard}));
    Commit();
    EXPECT_NEAR(Balance(folio), 1000 - 100, 0.0001);
    EXPECT_FALSE(Query(QStringLiteral("SELECT CancelDate FROM Invoice WHERE PkInvoice = %1").arg(CaseReceipt)).Value(0, 0).IsNull());
    // No kinds: the receipt is cancelled, nothing reversed.
    ASSERT_TRUE(TTransactionFX::PostCancelBill(Tx(), CaseReceipt, User, 0, {}));
    Commit();
    EXPECT_NEAR(Balance(folio), 1000 - 100, 0.0001);
    EXPECT_EQ(GCalls, (QStringList{QStringLiteral("3,4"), QString()}));
    EXPECT_EQ(Unbalanced(folio), QString());
    // The object is kept for the next call; without a state nothing is called.
    EXPECT_NE(Nexus().FindComponent(TTransactionFX::PostCancelBillInstanceName), nullptr);
    EXPECT_FALSE(TTransactionFX::PostCancelBill(nullptr, CaseReceipt, User, 0, {TPaymentType::ptCash}));
    EXPECT_EQ(GCalls.size(), 2);
}

TEST_F(TPostingProceduresTest, TheKindsOfACancelledBillTravelAsAscendingOrdinals)
{
    struct TCase {
        TSetOfPaymentTypes Kinds;
        QString Expected;
    };
    for (const TCase& c : {TCase{{TPaymentType::ptCreditCard, TPaymentType::ptCash}, QStringLiteral("3,4")}, TCase{{}, QString()},
                           TCase{{TPaymentType::ptBonus, TPaymentType::ptNotDefined}, QStringLiteral("0,21")},
                           TCase{{TPaymentType::ptReceivedDeposit}, QStringLiteral("12")}})
        EXPECT_EQ(TTransactionFX::PaymentTypeCSV(c.Kinds), c.Expected);
}

TEST_F(TPostingProceduresTest, AnUnbalancedPostingGetsItsDifferenceAndAProductPostingItsMissingPacketLine)
{
    // The demo's plan has its difference account.
    ASSERT_GT(Int(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE AccountType = %1").arg(int(TAccountType::atDiff))), 0);
    PostProduct(1, 1000);
    const int folio = GuestFolio();
    const double balance = Balance(folio);
    // A counter-line lost: the posting no longer sums to 0.
    const int posting = Int(QStringLiteral("SELECT MIN(GlobalTransactionNumber) FROM Transactions WHERE FolioNumber = %1").arg(folio));
    Execute(QStringLiteral("DELETE FROM Transactions WHERE TransactionNumber = (SELECT MAX(TransactionNumber) FROM Transactions "
                           "WHERE GlobalTransactionNumber = %1 AND ShowOnBillFlag = 0)")
                .arg(posting));
    ASSERT_EQ(Unbalanced(folio), QString::number(posting));
    ASSERT_TRUE(TTransactionFX::PostMissingTransaction(Tx(), posting));
    Commit();
    EXPECT_EQ(Unbalanced(folio), QString());
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Transactions t INNER JOIN Accounts a ON a.AccountNumber = t.AccountNumber "
                                 "WHERE t.GlobalTransactionNumber = %1 AND a.AccountType = %2")
                      .arg(posting)
                      .arg(int(TAccountType::atDiff))),
              1);
    EXPECT_NEAR(Balance(folio), balance, 0.0001);
    // The whole folio: a balanced folio gets nothing.
    const int lines = Int(QStringLiteral("SELECT COUNT(*) FROM Transactions"));
    ASSERT_TRUE(TTransactionFX::PostMissingTransactionTotal(Tx(), folio));
    Commit();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Transactions")), lines);

    // A product posted without its packet: the repair moves the breakfast out of the room's
    // ware, the total kept, and logs what it did.
    const int link = PostProduct(2, 500, 0);
    ASSERT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ProductWareLinkNumber = %1 AND PackageNumber = %2").arg(link).arg(CasePacket)), 0);
    const double total = Balance(folio);
    TLogScope log;
    EXPECT_TRUE(TTransactionFX::PostMissingPackage(nullptr, folio));
    EXPECT_NEAR(Sum(QStringLiteral("SELECT SUM(Pieces * PriceOverwrite) FROM Transactions WHERE ProductWareLinkNumber = %1 AND ShowOnBillFlag = 1 "
                                   "AND ISNULL(MovedDeleted, 0) = 0 AND PackageNumber = %2")
                        .arg(link)
                        .arg(CasePacket)),
                BreakfastPrice, 0.0001);
    EXPECT_NEAR(Balance(folio), total, 0.0001);
    EXPECT_EQ(Unbalanced(folio), QString());
    // Nothing is missing any more.
    EXPECT_FALSE(TTransactionFX::PostMissingPackage(nullptr, folio));
    QStringList results;
    for (const TCaptureLog::TEntry& e : log.Log.Entries)
        if (e.Text == QStringLiteral("TTransactionFX.PostMissingPackage") && e.Type == TLogEntryType::letDebug)
            results << e.Names.join(u',') + QLatin1Char('=') + e.Values.join(u',');
    EXPECT_EQ(results, (QStringList{QStringLiteral("Result=True"), QStringLiteral("Result=False")}));
    EXPECT_FALSE(TTransactionFX::PostMissingTransaction(nullptr, posting));
    EXPECT_FALSE(TTransactionFX::PostMissingTransactionTotal(nullptr, folio));
}

TEST_F(TPostingProceduresTest, WithoutTheRepairProcedureTheMissingPackageIsNotLookedForAndNothingIsTouched)
{
    PostProduct(1, 500, 0);
    const int folio = GuestFolio();
    const std::optional<TDbProcedureDef> procedure = DbUnregisterProcedure(QStringLiteral("PostMissingPackageTransaction"));
    ASSERT_TRUE(procedure.has_value());
    const QString before = EconomyState();
    TLogScope log;
    // With the caller's state and with none: false before anything runs or is logged.
    const bool onState = TTransactionFX::PostMissingPackage(Tx(), folio);
    const bool onItsOwn = TTransactionFX::PostMissingPackage(nullptr, folio);
    DbRegisterProcedure(*procedure);
    EXPECT_FALSE(onState);
    EXPECT_FALSE(onItsOwn);
    Commit();
    EXPECT_FALSE(log.Log.Contains(QStringLiteral("TTransactionFX.PostMissingPackage")));
    EXPECT_EQ(EconomyState(), before);
    // The procedure back, the same folio is repaired.
    EXPECT_TRUE(TTransactionFX::PostMissingPackage(nullptr, folio));
    EXPECT_NE(EconomyState(), before);
}

TEST_F(TPostingProceduresTest, MovingAPostingToAnotherHotelMovesEveryLine)
{
    PostProduct(1, 1000);
    const int posting = Int(QStringLiteral("SELECT MIN(GlobalTransactionNumber) FROM Transactions WHERE FolioNumber = %1").arg(GuestFolio()));
    const int lines = Int(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE GlobalTransactionNumber = %1").arg(posting));
    ASSERT_GT(lines, 2);
    const int elsewhere = Int(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE HotelCustomerNumber = 4711"));
    ASSERT_TRUE(TTransactionFX::MoveTransactionsToOtherHotel(Tx(), posting, 4711));
    Commit();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE GlobalTransactionNumber = %1 AND HotelCustomerNumber = 4711").arg(posting)),
              lines);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE HotelCustomerNumber = 4711")), elsewhere + lines);
    EXPECT_FALSE(TTransactionFX::MoveTransactionsToOtherHotel(nullptr, posting, 1));
}

TEST_F(TPostingProceduresTest, TheHotelsBalancesAreTheSumsOfItsFolioLines)
{
    // The case's guest in house with a posting of yesterday, today and tomorrow, and a
    // guest not yet in house with wanted and received deposits.
    for (const int day : {-1, 0, 1})
        PostProduct(1, 1000 + day, CasePacket, IncDay(Today(), day));
    Insert(QStringLiteral("Reservations"), {{QStringLiteral("ReferenceNumber"), CaseReference}, {QStringLiteral("GuestNumber"), 2},
                                            {QStringLiteral("ArrivalDate"), Date8(IncDay(Today(), 5))}, {QStringLiteral("DepartureDate"), Date8(IncDay(Today(), 6))},
                                            {QStringLiteral("Status"), int(TReservationStatus::rsConfirmed)}});
    const int arriving = Int(QStringLiteral("SELECT MAX(FolioNumber) + 1 FROM Folios"));
    Insert(QStringLiteral("Folios"), {{QStringLiteral("FolioNumber"), arriving}, {QStringLiteral("ReferenceNumber"), CaseReference},
                                      {QStringLiteral("GuestNumber"), 2}, {QStringLiteral("HotelCustomerNumber"), DemoHotelCustomer},
                                      {QStringLiteral("OpenFolio"), 1}});
    for (const auto& [kind, amount] : {std::pair{TPaymentType::ptWantedDeposit, 500.0}, std::pair{TPaymentType::ptReceivedDeposit, 400.0}}) {
        ASSERT_TRUE(TTransactionFX::OnlinePostExt(Tx(), PaymentWare(kind), DemoHotelCustomer, arriving, 1, Currency(amount), QString(), User));
        Commit();
    }
    const QString lines = QStringLiteral("FROM TFolioTransactionsView v INNER JOIN Folios f ON f.FolioNumber = v.FolioNumber LEFT JOIN Reservations r "
                                         "ON r.ReferenceNumber = f.ReferenceNumber AND r.GuestNumber = f.GuestNumber WHERE f.HotelCustomerNumber = %1 "
                                         "AND v.ShowOnBillFlag = 1 AND ISNULL(v.MovedDeleted, 0) = 0 AND ")
                              .arg(DemoHotelCustomer);
    const auto sum = [&](const QString& ACondition, const TDbParams& AParams = {}) {
        const TDbValue v = Query(QStringLiteral("SELECT SUM(v.TotalPrice) ") + lines + ACondition, AParams).Value(0, 0);
        return v.IsNull() ? 0.0 : v.AsFloat();
    };
    const QString inhouse = QStringLiteral("r.Status = %1").arg(int(TReservationStatus::rsInhouse));
    const QString received = QStringLiteral("v.PaymentTypeNumber = %1").arg(int(TPaymentType::ptReceivedDeposit));
    const QString wanted = QStringLiteral("v.PaymentTypeNumber = %1").arg(int(TPaymentType::ptWantedDeposit));
    const QString notYetIn = QStringLiteral(" AND r.Status < %1").arg(int(TReservationStatus::rsInhouse));

    Currency inhouseSaldo, due, wantedSaldo, all, deposits;
    ASSERT_TRUE(TTransactionFX::BalanceEconomy(nullptr, DemoHotelCustomer, inhouseSaldo, due, wantedSaldo, all, deposits));
    EXPECT_NEAR(inhouseSaldo.ToDouble(), sum(inhouse), 0.001);
    EXPECT_GE(inhouseSaldo.ToDouble(), 3000);
    EXPECT_NEAR(due.ToDouble(), -sum(received + notYetIn), 0.001);
    EXPECT_NEAR(wantedSaldo.ToDouble(), -sum(wanted), 0.001);
    EXPECT_NEAR(all.ToDouble(), sum(QStringLiteral("f.OpenFolio = 1")), 0.001);
    EXPECT_NEAR(deposits.ToDouble(), -sum(received), 0.001);
    EXPECT_GE(due.ToDouble(), 400);
    EXPECT_GE(wantedSaldo.ToDouble(), 500);

    // At a past day, today and a future day: the lines dated up to that day.
    for (const int day : {-1, 0, 1}) {
        SCOPED_TRACE(day);
        const QString upTo = QStringLiteral(" AND v.OriginalDate < :Next");
        const TDbParams next{{QStringLiteral("Next"), TDbValue(IncDay(Today(), day + 1))}};
        Currency atInhouse, atDue, atWanted;
        ASSERT_TRUE(TTransactionFX::BalanceEconomyGetAccountBalance(Tx(), DemoHotelCustomer, atInhouse, atDue, atWanted, IncDay(Today(), day)));
        EXPECT_NEAR(atInhouse.ToDouble(), sum(inhouse + upTo, next), 0.001);
        EXPECT_NEAR(atDue.ToDouble(), -sum(received + notYetIn + upTo, next), 0.001);
        EXPECT_NEAR(atWanted.ToDouble(), -sum(wanted + upTo, next), 0.001);
        // The case's later postings are left out.
        const double later = day < 0 ? 1000 + 1001 : day == 0 ? 1001 : 0;
        EXPECT_GE(sum(inhouse) - atInhouse.ToDouble(), later - 0.001);
    }
    Commit();
}

TEST_F(TPostingProceduresTest, TheCancellationFeeIsPostedOnceWithAUserAndOnlyComputedWithout)
{
    const auto fee = [this](int AUser, bool ATotal = false) {
        return TTransactionFX::ChargeAndCalcCancellationFee(Tx(), CaseReference, ATotal, false, false, 0, false, 0, AUser, Department, CaseGuest);
    };
    const Currency expected(StayPrice * CancellationPercent / 100);
    const QString before = EconomyState();
    EXPECT_EQ(fee(-1), expected);
    EXPECT_EQ(fee(-1, true), Currency(StayPrice));
    Commit();
    EXPECT_EQ(EconomyState(), before);

    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        EXPECT_EQ(fee(User), expected);
        Commit();
        const int folio = GuestFolio();
        ASSERT_GT(folio, 0);
        EXPECT_NEAR(Balance(folio), expected.ToDouble(), 0.0001);
        EXPECT_EQ(Values(QStringLiteral("SELECT WareNumber FROM Transactions WHERE FolioNumber = %1 AND ShowOnBillFlag = 1").arg(folio)),
                  QString::number(FeeWare()));
        EXPECT_EQ(Unbalanced(folio), QString());
    }
}

TEST_F(TPostingProceduresTest, DepositDifferencesAreBookedAsWantedDepositsAndDeletedDepositLinesComeBack)
{
    PostProduct(1, 1000);
    const int folio = GuestFolio();
    const auto deposit = [this](TPaymentType AKind, double AAmount, int AFolio) {
        ASSERT_TRUE(TTransactionFX::OnlinePostExt(Tx(), PaymentWare(AKind), DemoHotelCustomer, AFolio, 1, Currency(AAmount), QString(), User));
        Commit();
    };
    // The folio's shown active deposits of a kind, counted positive, as the folio view signs them.
    const auto deposits = [this](int AFolio, TPaymentType AKind) {
        return Sum(QStringLiteral("SELECT -SUM(TotalPrice) FROM TFolioTransactionsView WHERE FolioNumber = %1 AND ShowOnBillFlag = 1 "
                                  "AND ISNULL(MovedDeleted, 0) = 0 AND PaymentTypeNumber = %2")
                       .arg(AFolio)
                       .arg(int(AKind)));
    };
    deposit(TPaymentType::ptWantedDeposit, 300, folio);
    deposit(TPaymentType::ptReceivedDeposit, 200, folio);
    ASSERT_NEAR(deposits(folio, TPaymentType::ptWantedDeposit), 300, 0.0001);
    ASSERT_TRUE(TTransactionFX::PostDepositDiff(Tx(), folio));
    Commit();
    EXPECT_NEAR(deposits(folio, TPaymentType::ptWantedDeposit), 200, 0.0001);
    EXPECT_NEAR(deposits(folio, TPaymentType::ptReceivedDeposit), 200, 0.0001);
    EXPECT_EQ(Unbalanced(folio), QString());

    // Every open folio with deposits, the case's again unequal.
    deposit(TPaymentType::ptReceivedDeposit, 50, folio);
    ASSERT_TRUE(TTransactionFX::PostDepositDiffAll(Tx()));
    Commit();
    const QString unequal = QStringLiteral(
        "SELECT COUNT(*) FROM Folios f WHERE f.OpenFolio = 1 AND ABS(ISNULL((SELECT SUM(v.TotalPrice) FROM TFolioTransactionsView v WHERE "
        "v.FolioNumber = f.FolioNumber AND v.ShowOnBillFlag = 1 AND ISNULL(v.MovedDeleted, 0) = 0 AND v.PaymentTypeNumber = %1), 0) - "
        "ISNULL((SELECT SUM(v.TotalPrice) FROM TFolioTransactionsView v WHERE v.FolioNumber = f.FolioNumber AND v.ShowOnBillFlag = 1 "
        "AND ISNULL(v.MovedDeleted, 0) = 0 AND v.PaymentTypeNumber = %2), 0)) > 0.00001")
                                .arg(int(TPaymentType::ptWantedDeposit))
                                .arg(int(TPaymentType::ptReceivedDeposit));
    EXPECT_EQ(Int(unequal), 0);
    EXPECT_NEAR(deposits(folio, TPaymentType::ptWantedDeposit), 250, 0.0001);
    EXPECT_FALSE(TTransactionFX::PostDepositDiff(nullptr, folio));
    EXPECT_FALSE(TTransactionFX::PostDepositDiffAll(nullptr));

    // A deleted deposit posting: only its lines of a deposit to-do on that folio come back.
    const int posting = Int(QStringLiteral("SELECT MIN(GlobalTransactionNumber) FROM Transactions WHERE FolioNumber = %1 AND Payment = %2")
                                .arg(folio)
                                .arg(int(TPaymentType::ptReceivedDeposit)));
    const QString lines = QStringLiteral("FROM Transactions WHERE GlobalTransactionNumber = %1").arg(posting);
    Execute(QStringLiteral("UPDATE Transactions SET MovedDeleted = 1, DepositfollowupNumber = CASE WHEN FolioNumber = %1 AND ShowOnBillFlag = 1 "
                           "THEN 990001 ELSE NULL END WHERE GlobalTransactionNumber = %2")
                .arg(folio)
                .arg(posting));
    const int all = Int(QStringLiteral("SELECT COUNT(*) ") + lines);
    ASSERT_GT(all, 1);
    ASSERT_TRUE(TTransactionFX::UpdateMovedDeletedDeposit(Tx(), folio, posting));
    Commit();
    EXPECT_EQ(Values(QStringLiteral("SELECT MovedDeleted ") + lines + QStringLiteral(" AND ShowOnBillFlag = 1")), QStringLiteral("0"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) ") + lines + QStringLiteral(" AND MovedDeleted = 1")), all - 1);
}

TEST_F(TPostingProceduresTest, TheVatOfADayProductAndTheCityTaxOfAProductPosting)
{
    int ware = -1;
    float vat = -1;
    ASSERT_TRUE(TTransactionFX::GetVatValueAndAccountnumbers(true, CaseProduct, 0, ware, vat));
    EXPECT_EQ(ware, CaseRoomWare);
    EXPECT_NEAR(vat, Sum(QStringLiteral("SELECT dbo.GetVatPercent(a.VATValueNumber) FROM Ware w INNER JOIN Accounts a ON a.AccountNumber = "
                                        "w.ResultAccountNumber WHERE w.WareNumber = %1")
                             .arg(CaseRoomWare)),
                0.0001);
    EXPECT_GT(vat, 0);
    ASSERT_TRUE(TTransactionFX::GetVatValueAndAccountnumbers(true, 987654, 0, ware, vat));
    EXPECT_EQ(ware, 0);
    EXPECT_EQ(vat, 0);
    // Not a day product: the first product of the product type.
    Execute(QStringLiteral("UPDATE Products SET ProductTypeNumber = 987 WHERE ProductNumber = %1").arg(CaseProduct));
    ASSERT_TRUE(TTransactionFX::GetVatValueAndAccountnumbers(false, 0, 987, ware, vat));
    EXPECT_EQ(ware, CaseRoomWare);
    EXPECT_GT(vat, 0);

    // Without a city-tax ware none is owed; with one, its price for each adult of the posting.
    const int link = PostProduct(1, 1000);
    Currency amount(-1);
    TTransactionFX::CityTaxGetAmount(link, ware, amount);
    EXPECT_EQ(ware, Int(QStringLiteral("SELECT MIN(WareNumber) FROM Ware WHERE CityTax = 1 AND ISNULL(MarkAsDeleted, 0) = 0")));
    Execute(QStringLiteral("UPDATE Ware SET CityTax = 0"));
    TTransactionFX::CityTaxGetAmount(link, ware, amount);
    EXPECT_EQ(ware, 0);
    EXPECT_EQ(amount, Currency());
    Execute(QStringLiteral("INSERT INTO Ware (WareNumber, WareName, WareGroupNumber, ResultAccountNumber, SortNumber, Price, CityTax, Arrangement, Payment) "
                           "SELECT 99003, 'City tax', WareGroupNumber, ResultAccountNumber, 99, 15, 1, Arrangement, Payment FROM Ware WHERE WareNumber = %1")
                .arg(SaleWare));
    TTransactionFX::CityTaxGetAmount(link, ware, amount);
    EXPECT_EQ(ware, 99003);
    EXPECT_EQ(amount, Currency(30));
}

// The class methods against stand-ins that record what they are given.
class TPostingCallsTest : public TPostingProceduresTest {
protected:
    void RegisterRoutines() override
    {
        TPostingProceduresTest::RegisterRoutines();
        const QStringList days{QStringLiteral("ReferenceNumber"),  QStringLiteral("GuestNumber"),           QStringLiteral("DayProduct"),
                               QStringLiteral("PostFromDateStr"),  QStringLiteral("PostToDateStr"),         QStringLiteral("UserIDNumber"),
                               QStringLiteral("FK_TurnoverDepartment"), QStringLiteral("ChargeAllDayProducts"), QStringLiteral("ChargeCancellationFee")};
        Record(QStringLiteral("PostDays"), days);
        Record(QStringLiteral("PostDaysWithTables"), days + QStringList{QStringLiteral("ChargeTables")});
    }
    static void Record(const QString& AName, const QStringList& AParams)
    {
        QList<TDbProcParamDef> params;
        for (const QString& name : AParams)
            params << DbIn(name, TDbDataType::dtUnknown, TDbValue::Null());
        DbRegisterProcedure({AName, params, [](TDbCallContext& ACall) { GCalls << ArgumentsOf(ACall); }});
    }
};

TEST_F(TPostingCallsTest, PostDaysSetsChargeTablesOnlyWhereTheProcedureHasIt)
{
    const auto post = [this] {
        return TTransactionFX::PostDays(Tx(), CaseReference, CaseGuest, true, Today(), IncDay(Today(), 3), User, Department, true, false, true);
    };
    const QString expected = QStringLiteral("ReferenceNumber=%1 GuestNumber=%2 DayProduct=True PostFromDateStr=%3 PostToDateStr=%4 UserIDNumber=%5 "
                                            "FK_TurnoverDepartment=%6 ChargeAllDayProducts=True ChargeCancellationFee=False")
                                 .arg(CaseReference)
                                 .arg(CaseGuest)
                                 .arg(Date8(Today()), Date8(IncDay(Today(), 3)))
                                 .arg(User)
                                 .arg(Department);
    ASSERT_TRUE(post());
    EXPECT_EQ(GCalls, QStringList{expected});

    // A database whose PostDays knows the table bookings gets them.
    const std::optional<TDbProcedureDef> withTables = DbFindProcedure(QStringLiteral("PostDaysWithTables"));
    ASSERT_TRUE(withTables.has_value());
    TDbProcedureDef renamed = *withTables;
    renamed.Name = QStringLiteral("PostDays");
    DbRegisterProcedure(renamed);
    GCalls.clear();
    ASSERT_TRUE(post());
    EXPECT_EQ(GCalls, QStringList{expected + QStringLiteral(" ChargeTables=True")});
    Commit();
    EXPECT_FALSE(TTransactionFX::PostDays(nullptr, CaseReference, CaseGuest, false, Today(), Today(), User, Department, false, false, false));
    EXPECT_EQ(GCalls.size(), 1);
}

}   // namespace
