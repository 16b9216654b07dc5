// The economy's procedures that post and price a guest's stay through the reservations' day
// prices and deposit to-dos, on a case reservation of the demo hotel, checked against plain
// SQL: the nights of a stay split into its packet, day products, the departure packet of an
// early check-out, the stay's price by account group, and the deposits due and cancelled.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/foundation/ProductTL.h"
#include "Units/foundation/WareGroupTL.h"
#include "Units/reservations/ReservationFX.h"

namespace {

constexpr int CaseProduct = 99001;
constexpr int CaseRoomWare = 99001;
constexpr int StayPacket = 99001;
constexpr int DeparturePacket = 99002;
constexpr int CaseGuest = 1;
constexpr double BreakfastPrice = 120;
constexpr double LateBreakfastPrice = 45;
constexpr int Nights = 3;
// The deposit to-dos' kind and states, as the tables store them.
constexpr int DepositToDo = 15;
constexpr int ToDoNew = 1, ToDoDone = 3, ToDoCancelledDeposit = 4;

QString Date8(TDateTime ADay)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), ADay);
}

class TStayPostingsTest : public TDemoHotelTest {
protected:
    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        if (HasFatalFailure())
            return;
        User = Count(QStringLiteral("SELECT MIN(UserIDNumber) FROM PersonelDepartmentsXtab"));
        Department = Count(QStringLiteral("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab WHERE UserIDNumber = %1").arg(User));
        SaleWare = Count(QStringLiteral("SELECT MIN(w.WareNumber) FROM Ware w INNER JOIN Accounts a ON a.AccountNumber = w.ResultAccountNumber "
                                        "WHERE ISNULL(w.Payment, 0) = 0 AND a.AccountType = %1 AND ISNULL(a.VATValueNumber, 0) > 0")
                             .arg(int(TAccountType::atWare)));
        ASSERT_GT(SaleWare, 0);
        // The case's product: its own ware, a day price that differs by day, a stay packet
        // whose breakfast takes a fixed part of each night and a departure packet.
        AddProduct(CaseProduct);
        Execute(QStringLiteral("INSERT INTO Ware (WareNumber, WareName, WareGroupNumber, ResultAccountNumber, ProductNumber, SortNumber, Price, Arrangement, Payment) "
                               "SELECT %1, 'Case room', WareGroupNumber, ResultAccountNumber, %2, 90, 0, Arrangement, Payment FROM Ware WHERE WareNumber = %3")
                    .arg(CaseRoomWare)
                    .arg(CaseProduct)
                    .arg(SaleWare));
        for (int day = -5; day < 10; ++day)
            Insert(QStringLiteral("ProductPrice"), {{QStringLiteral("ProductNumber"), CaseProduct}, {QStringLiteral("RoomTypeNumber"), 1},
                                                    {QStringLiteral("DateStamp"), Date8(IncDay(Today(), day))},
                                                    {QStringLiteral("AdultPrice2"), DayPrice(day)}});
        for (const auto& [packet, kind, price] : {std::tuple{StayPacket, TPacketType::ptStay, BreakfastPrice},
                                                  std::tuple{DeparturePacket, TPacketType::ptDeparture, LateBreakfastPrice}}) {
            Insert(QStringLiteral("Packet"), {{QStringLiteral("PacketNumber"), packet}, {QStringLiteral("Text"), QStringLiteral("Case packet")}});
            Insert(QStringLiteral("PacketItem_New"), {{QStringLiteral("PacketItemNumber"), packet}, {QStringLiteral("PacketNumber"), packet},
                                                      {QStringLiteral("WareNumber"), SaleWare}, {QStringLiteral("SortNumber"), 1},
                                                      {QStringLiteral("PriceOverwrite"), price}});
            Insert(QStringLiteral("ProductPricePacket"), {{QStringLiteral("FK_PacketNumber"), packet}, {QStringLiteral("FK_ProductNumber"), CaseProduct},
                                                          {QStringLiteral("PacketType"), int(kind)},
                                                          {QStringLiteral("StartDate"), double(IncDay(Today(), -30))},
                                                          {QStringLiteral("EndDate"), double(IncDay(Today(), 30))}});
        }
        AddHead(CaseReference);
        AddGuest(CaseReference, CaseGuest, Date8(Today()), Date8(IncDay(Today(), Nights)), int(TReservationStatus::rsInhouse),
                 {{QStringLiteral("ProductNumber"), CaseProduct}, {QStringLiteral("Adults"), 2}, {QStringLiteral("TotalPrice"), 3030.0}});
        AddLine(CaseLine, Date8(Today()), Date8(IncDay(Today(), Nights)));
        Link(CaseLine, CaseReference, CaseGuest);
    }
    void TearDown() override
    {
        if (State)
            TXState::Drop(State, false);
        State = nullptr;
        TDemoHotelTest::TearDown();
    }
    TDbState* Tx()
    {
        if (!State)
            State = TXState::Get(QStringLiteral("TStayPostingsTest"), nullptr, true);
        return State;
    }
    void Commit()
    {
        TXState::Drop(State, true);
        State = nullptr;
    }
    static double DayPrice(int ADay) { return 1000.0 + 10 * ADay; }
    int GuestFolio(int AGuest = CaseGuest) const
    {
        return Count(QStringLiteral("SELECT ISNULL(MIN(FolioNumber), 0) FROM Folios WHERE ReferenceNumber = %1 AND GuestNumber = %2")
                         .arg(CaseReference)
                         .arg(AGuest));
    }
    double Balance(int AFolio) const { return AFolio > 0 ? Query(QStringLiteral("SELECT dbo.GetFolioBalance(%1)").arg(AFolio)).Value(0, 0).AsFloat() : 0; }
    bool PostDays(TDateTime AFrom, TDateTime ATo, bool AAllDayProducts = false)
    {
        const bool posted = TTransactionFX::PostDays(Tx(), CaseReference, CaseGuest, false, AFrom, ATo, User, Department, AAllDayProducts, false, false);
        Commit();
        return posted;
    }
    QString Unbalanced(int AFolio) const
    {
        return Values(QStringLiteral("SELECT GlobalTransactionNumber FROM Transactions WHERE FolioNumber = %1 AND ISNULL(MovedDeleted, 0) = 0 "
                                     "GROUP BY GlobalTransactionNumber HAVING ABS(SUM(Pieces * PriceOverwrite * (CASE Debit WHEN 1 THEN 1 ELSE -1 END))) > 0.00001")
                          .arg(AFolio));
    }

    int User = 0;
    int Department = 0;
    int SaleWare = 0;
    TDbState* State = nullptr;
};

TEST_F(TStayPostingsTest, TheNightsArePostedOnceAtTheirDayPriceSplitIntoThePacket)
{
    ASSERT_TRUE(PostDays(Today(), IncDay(Today(), Nights)));
    const int folio = GuestFolio();
    ASSERT_GT(folio, 0);
    double expected = 0;
    for (int night = 0; night < Nights; ++night)
        expected += DayPrice(night);
    EXPECT_NEAR(Balance(folio), expected, 0.0001);
    // One product posting per night, each with its breakfast and the room's rest.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT ProductWareLinkNumber) FROM Transactions WHERE FolioNumber = %1").arg(folio)), Nights);
    EXPECT_EQ(Values(QStringLiteral("SELECT PriceOverwrite FROM Transactions WHERE FolioNumber = %1 AND ShowOnBillFlag = 1 AND WareNumber = %2 "
                                    "ORDER BY OriginalDate")
                         .arg(folio)
                         .arg(CaseRoomWare)),
              QStringLiteral("880,890,900"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FolioNumber = %1 AND ShowOnBillFlag = 1 AND WareNumber = %2 "
                                   "AND PackageNumber = %3")
                        .arg(folio)
                        .arg(SaleWare)
                        .arg(StayPacket)),
              Nights);
    EXPECT_EQ(Unbalanced(folio), QString());

    // Again, and over a period that overlaps: only the new night is posted.
    ASSERT_TRUE(PostDays(Today(), IncDay(Today(), Nights)));
    EXPECT_NEAR(Balance(folio), expected, 0.0001);
    ASSERT_TRUE(PostDays(IncDay(Today(), 2), IncDay(Today(), Nights + 1)));
    EXPECT_NEAR(Balance(folio), expected + DayPrice(Nights), 0.0001);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT ProductWareLinkNumber) FROM Transactions WHERE FolioNumber = %1").arg(folio)), Nights + 1);
}

TEST_F(TStayPostingsTest, ADayProductIsPostedOnlyWhenAllDayProductsAreCharged)
{
    Execute(QStringLiteral("UPDATE Products SET DayProduct = 1 WHERE ProductNumber = %1").arg(CaseProduct));
    struct TCase {
        bool AllDayProducts;
        double Balance;
    };
    for (const TCase& c : {TCase{false, 0}, TCase{true, DayPrice(0)}}) {
        SCOPED_TRACE(c.AllDayProducts);
        ASSERT_TRUE(PostDays(Today(), IncDay(Today(), 1), c.AllDayProducts));
        EXPECT_NEAR(Balance(GuestFolio()), c.Balance, 0.0001);
    }
}

TEST_F(TStayPostingsTest, TheGuestsTableBookingsOfThePeriodArePostedOnceWithTheirLine)
{
    // A table booking of the guest today and one after the period.
    for (const auto& [line, day, price] : {std::tuple{CaseLine + 10, 0, 200.0}, std::tuple{CaseLine + 11, Nights + 2, 70.0}})
        Insert(QStringLiteral("ReservationConferenceLine"),
               {{QStringLiteral("ReservationConfLineNumber"), line}, {QStringLiteral("ReferenceNumber"), CaseReference},
                {QStringLiteral("GuestNo"), CaseGuest}, {QStringLiteral("ProductNumber"), CaseProduct},
                {QStringLiteral("ArrivalDate"), Date8(IncDay(Today(), day))}, {QStringLiteral("DepartureDate"), Date8(IncDay(Today(), day))},
                {QStringLiteral("TableBooking"), 1}, {QStringLiteral("TotalPrice"), price}});
    struct TCase {
        bool ChargeTables;
        QString Tables;
    };
    for (const TCase& c : {TCase{false, QString()}, TCase{true, QStringLiteral("%1:200").arg(CaseLine + 10)},
                           TCase{true, QStringLiteral("%1:200").arg(CaseLine + 10)}}) {
        SCOPED_TRACE(c.ChargeTables);
        ASSERT_TRUE(TTransactionFX::PostDays(Tx(), CaseReference, CaseGuest, false, Today(), IncDay(Today(), Nights), User, Department, false, false,
                                             c.ChargeTables));
        Commit();
        EXPECT_EQ(CommittedRows(QStringLiteral("SELECT FK_ArrangementLineNumber, SUM(Pieces * PriceOverwrite) FROM Transactions WHERE FolioNumber = %1 "
                                               "AND ShowOnBillFlag = 1 AND FK_ArrangementLineNumber IS NOT NULL GROUP BY FK_ArrangementLineNumber")
                                    .arg(GuestFolio())),
                  c.Tables);
    }
}

TEST_F(TStayPostingsTest, ACancelledRowsFeeIsPostedWithTheDaysOnce)
{
    // The demo sells no cancellation fee: the fee group's first ware.
    Execute(QStringLiteral("INSERT INTO Ware (WareNumber, WareName, WareGroupNumber, ResultAccountNumber, SortNumber, Price, Arrangement, Payment) "
                           "SELECT TOP 1 99002, 'Cancellation fee', w.WareGroupNumber, w.ResultAccountNumber, 1, 0, w.Arrangement, w.Payment FROM Ware w "
                           "INNER JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber WHERE g.Payment = %1 ORDER BY w.WareNumber")
                .arg(int(TWareGroupType::wgtFee)));
    Execute(QStringLiteral("UPDATE Reservations SET Status = %1, CancellationPercent = 10 WHERE ReferenceNumber = %2 AND GuestNumber = %3")
                .arg(int(TReservationStatus::rsCancelled))
                .arg(CaseReference)
                .arg(CaseGuest));
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        // No night in the period: the fee alone.
        ASSERT_TRUE(TTransactionFX::PostDays(Tx(), CaseReference, CaseGuest, false, Today(), Today(), User, Department, false, true, false));
        Commit();
        EXPECT_EQ(Values(QStringLiteral("SELECT PriceOverwrite FROM Transactions WHERE FolioNumber = %1 AND ShowOnBillFlag = 1").arg(GuestFolio())),
                  QStringLiteral("303"));
    }
}

TEST_F(TStayPostingsTest, AnEarlyCheckOutGetsTheDeparturePacketOnce)
{
    // The guest leaves today, the room line was booked two days longer; another guest of
    // the same product leaves as booked.
    Execute(QStringLiteral("UPDATE Reservations SET ArrivalDate = '%1', DepartureDate = '%2' WHERE ReferenceNumber = %3 AND GuestNumber = %4")
                .arg(Date8(IncDay(Today(), -2)), Date8(Today()))
                .arg(CaseReference)
                .arg(CaseGuest));
    Execute(QStringLiteral("UPDATE ReservationRoomline SET ArrivalDate = '%1', DepartureDate = '%2' WHERE LINENUMBER = %3")
                .arg(Date8(IncDay(Today(), -2)), Date8(IncDay(Today(), 2)))
                .arg(CaseLine));
    AddGuest(CaseReference, 2, Date8(IncDay(Today(), -2)), Date8(Today()), int(TReservationStatus::rsInhouse),
             {{QStringLiteral("ProductNumber"), CaseProduct}, {QStringLiteral("Adults"), 2}});
    AddLine(CaseLine + 1, Date8(IncDay(Today(), -2)), Date8(Today()));
    Link(CaseLine + 1, CaseReference, 2);
    const auto due = [this](int AGuest, TDateTime ADay) {
        return Count(QStringLiteral("SELECT dbo.NeedDayProductDepartureCharge(%1, %2, '%3')").arg(CaseReference).arg(AGuest).arg(Date8(ADay)));
    };
    struct TCase {
        int Guest;
        TDateTime Day;
        int Due;
    };
    for (const TCase& c : {TCase{CaseGuest, Today(), 1}, TCase{CaseGuest, IncDay(Today(), 1), 0}, TCase{2, Today(), 0}}) {
        SCOPED_TRACE(QStringLiteral("guest %1 on %2").arg(c.Guest).arg(Date8(c.Day)).toStdString());
        EXPECT_EQ(due(c.Guest, c.Day), c.Due);
    }
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        for (const int guest : {CaseGuest, 2})
            ASSERT_TRUE(TTransactionFX::ChargeDeparturePackageWhenErlyCheckout(Tx(), CaseReference, guest, Department));
        Commit();
        EXPECT_NEAR(Balance(GuestFolio()), LateBreakfastPrice, 0.0001);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FolioNumber = %1 AND ShowOnBillFlag = 1 AND PackageNumber = %2")
                            .arg(GuestFolio())
                            .arg(DeparturePacket)),
                  1);
        EXPECT_NEAR(Balance(GuestFolio(2)), 0, 0.0001);
        EXPECT_EQ(due(CaseGuest, Today()), 0);
    }
    EXPECT_FALSE(TTransactionFX::ChargeDeparturePackageWhenErlyCheckout(nullptr, CaseReference, CaseGuest, Department));
}

TEST_F(TStayPostingsTest, TheStaysPriceSplitsByAccountGroupWithTheVatWithin)
{
    TExtStoredProc groups(nullptr, QStringLiteral("GetPriceByAccountGroup4Reservation"), TXState::GetDefaultState());
    groups.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(CaseReference);
    groups.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(CaseGuest);
    groups.ParamByName(QStringLiteral("DiscountInc")).SetAsBoolean(false);
    groups.Open();
    double price = 0, tax = 0;
    for (groups.First(); !groups.Eof(); groups.Next()) {
        price += groups.FieldByName(QStringLiteral("Price"))->AsFloat();
        tax += groups.FieldByName(QStringLiteral("Tax"))->AsFloat();
    }
    groups.Close();
    // Both wares book to one revenue account: one group holds the whole stay, its VAT that of
    // the account's rate within the price.
    const double vat = Query(QStringLiteral("SELECT dbo.GetVatPercent(a.VATValueNumber) FROM Ware w INNER JOIN Accounts a "
                                            "ON a.AccountNumber = w.ResultAccountNumber WHERE w.WareNumber = %1")
                                 .arg(SaleWare))
                           .Value(0, 0)
                           .AsFloat();
    EXPECT_NEAR(price, 3030, 0.001);
    ASSERT_GT(vat, 0);
    EXPECT_NEAR(tax, 3030 - 3030 / (1 + vat / 100), 0.01);
    EXPECT_NEAR(TReservationFX::GetReservationTotalPriceExVAT(CaseReference, CaseGuest, false).ToDouble(), price - tax, 0.01);
    // A row without a stay costs nothing.
    EXPECT_EQ(TReservationFX::GetReservationTotalPriceExVAT(CaseReference, 7, true), Currency());
}

TEST_F(TStayPostingsTest, DepositsAreDueUntilReceivedAndCancellingEndsTheOpenToDos)
{
    struct TCase {
        bool InclDone;
        QString States;
    };
    const int wantedWare = Count(QStringLiteral("SELECT MIN(WareNumber) FROM Ware WHERE Payment = %1").arg(int(TPaymentType::ptWantedDeposit)));
    ASSERT_GT(wantedWare, 0);
    // The guest's folio, made by a first posting.
    ASSERT_TRUE(TTransactionFX::PostProduct(Tx(), QString(), QString(), Department, 0, false, true, CaseProduct, 0, 0, CaseReference, CaseGuest, 0,
                                            0, 1, 2, 0, 0, 1, User, DemoHotelCustomer, Today(), Currency(10), 0, 0, 0, false, 0, false));
    Commit();
    ASSERT_GT(GuestFolio(), 0);
    for (const TCase& c : {TCase{false, QStringLiteral("%1,%2").arg(ToDoCancelledDeposit).arg(ToDoDone)},
                           TCase{true, QStringLiteral("%1,%1").arg(ToDoCancelledDeposit)}}) {
        SCOPED_TRACE(c.InclDone);
        Execute(QStringLiteral("DELETE FROM ReservationFollowUpXTab WHERE ReferenceNumber = %1").arg(CaseReference));
        Execute(QStringLiteral("DELETE FROM FollowUp WHERE FollowUpNumber IN (990001, 990002)"));
        for (const auto& [todo, state] : {std::pair{990001, ToDoNew}, std::pair{990002, ToDoDone}}) {
            Insert(QStringLiteral("FollowUp"), {{QStringLiteral("FollowUpNumber"), todo}, {QStringLiteral("Type"), DepositToDo},
                                                {QStringLiteral("State"), state}, {QStringLiteral("Date"), double(Today())},
                                                {QStringLiteral("HotelNumber"), DemoHotel}, {QStringLiteral("DepositAmount"), 300.0}});
            Insert(QStringLiteral("ReservationFollowUpXTab"), {{QStringLiteral("FollowUpNumber"), todo}, {QStringLiteral("GuestNumber"), CaseGuest},
                                                               {QStringLiteral("ReferenceNumber"), CaseReference}});
        }
        // The open to-do's wanted deposit on the guest's folio.
        const int folio = GuestFolio();
        Execute(QStringLiteral("DELETE FROM Transactions WHERE Payment = %1 AND FolioNumber = %2").arg(int(TPaymentType::ptWantedDeposit)).arg(folio));
        ASSERT_TRUE(TTransactionFX::OnlinePostExt(Tx(), wantedWare, DemoHotelCustomer, folio, 1, Currency(300), QString(), User));
        Commit();
        Execute(QStringLiteral("UPDATE Transactions SET DepositfollowupNumber = 990001 WHERE Payment = %1 AND FolioNumber = %2")
                    .arg(int(TPaymentType::ptWantedDeposit))
                    .arg(folio));

        TReservationFX deposits;
        deposits.SelectDepositCalc(CaseReference, CaseGuest, int(TReservationStatus::rsConfirmed));
        deposits.Client()->Open();
        ASSERT_EQ(deposits.Client()->RecordCount(), 1);
        EXPECT_EQ(deposits.Client()->FieldByName(QStringLiteral("FollowUpNumber"))->AsInteger(), 990001);
        EXPECT_DOUBLE_EQ(deposits.Client()->FieldByName(QStringLiteral("Due"))->AsFloat(), 300);
        deposits.Client()->Close();
        deposits.Close();
        deposits.SelectDepositCalc(CaseReference, CaseGuest, int(TReservationStatus::rsCancelled));
        deposits.Client()->Open();
        ASSERT_EQ(deposits.Client()->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(deposits.Client()->FieldByName(QStringLiteral("Due"))->AsFloat(), 0);
        deposits.Client()->Close();
        deposits.Close();

        TReservationFX::CancelDepositOnReservation(Tx(), CaseReference, CaseGuest, c.InclDone, User);
        Commit();
        EXPECT_EQ(Values(QStringLiteral("SELECT State FROM FollowUp WHERE FollowUpNumber IN (990001, 990002) ORDER BY FollowUpNumber")), c.States);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE Payment = %1 AND FolioNumber = %2 AND ISNULL(MovedDeleted, 0) = 0")
                            .arg(int(TPaymentType::ptWantedDeposit))
                            .arg(folio)),
                  0);
    }
}

}   // namespace
