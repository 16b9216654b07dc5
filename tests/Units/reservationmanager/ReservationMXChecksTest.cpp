// The reservation manager's class operations on reservations of the cases' own, beside the
// demo hotel's: the checks other parts ask (hotel moves, name lists, room-line statuses, day
// rooms, the hotel and mails of a booking, segments and points of sale) and the small
// changes (arrival time under a lock, swapped room lines, no-credit flags, last-update
// stamps), each checked against plain SQL on a connection of its own.
#include "tests/Units/reservationmanager/ReservationManagerTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/economy/EconomyRoutines.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonelTL.h"
#include "Units/productcore/ProductExtendedFX.h"
#include "Units/reservationmanager/ReservationMX.h"
#include "Units/reservations/LockedReservationFX.h"
#include "Units/reservations/LockedReservationRoutines.h"
#include "Units/reservations/ReservationMainFX.h"
#include "Units/rooms/db/RoomRoutines.h"
#include "Units/startup/UnitTable.h"

#include <functional>

namespace {

constexpr int OtherUser = 7;
// ptNoCredit, as the wares store it.
constexpr int NoCreditPayment = int(TPaymentType::ptNoCredit);
constexpr int CaseCustomer = 9301;

class TReservationMXChecksTest : public TReservationManagerTest {
protected:
    // The cases' reservation: a main row with its room line (one room, one adult), guests 1
    // and 2 sharing a line, guest 3 alone on a line and paying for two, guest 4 alone paying
    // for one.
    static constexpr int Ref = CaseReference;
    static constexpr int MainLine = CaseLine;
    static constexpr int SharedLine = CaseLine + 1;
    static constexpr int AloneLine = CaseLine + 2;
    static constexpr int OtherLine = CaseLine + 3;

    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Rooms; }
    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        SignIn();
        // Two demo products: guest 1 books the first, the main row's line the second.
        FirstProduct = Count(QStringLiteral("SELECT MIN(ProductNumber) FROM Products"));
        SecondProduct = Count(QStringLiteral("SELECT MIN(ProductNumber) FROM Products WHERE ProductNumber > %1").arg(FirstProduct));
        ASSERT_GT(SecondProduct, 0);
        const QString from = Date8(Today() + 10);
        const QString to = Date8(Today() + 13);
        AddHead(Ref);
        AddGuest(Ref, 0, from, to);
        AddGuest(Ref, 1, from, to, 0, {{QStringLiteral("PaysAdults"), 2}, {QStringLiteral("ProductNumber"), FirstProduct}});
        AddGuest(Ref, 2, from, to);
        AddGuest(Ref, 3, from, to, 0, {{QStringLiteral("PaysAdults"), 2}});
        AddGuest(Ref, 4, from, to, 0, {{QStringLiteral("PaysAdults"), 1}});
        AddLine(MainLine, from, to, 1, 1, {{QStringLiteral("Adults"), 1}, {QStringLiteral("ProductNumber"), SecondProduct}});
        AddLine(SharedLine, from, to, 1, 2);
        AddLine(AloneLine, from, to, 1, 1);
        AddLine(OtherLine, from, to, 1, 1);
        Link(MainLine, Ref, 0);
        Link(SharedLine, Ref, 1);
        Link(SharedLine, Ref, 2);
        Link(AloneLine, Ref, 3);
        Link(OtherLine, Ref, 4);
    }
    void TearDown() override
    {
        if (State)
            TXState::Drop(State, false);
        GetLoginSMX().Logout(false, false);
        TDemoHotelTest::TearDown();
    }
    static QString Date8(TDateTime ADate) { return FormatDateTime(QStringLiteral("yyyymmdd"), ADate); }
    TDbState* Tx()
    {
        if (!State)
            State = TXState::Get(QStringLiteral("TReservationMXChecksTest"), nullptr, true);
        return State;
    }
    void Commit()
    {
        TXState::Drop(State, true);
        State = nullptr;
    }
    QString Links() const
    {
        return Values(QStringLiteral("SELECT GuestNumber || '@' || LINENUMBER FROM ReservationRoomLineXTab WHERE ReferenceNumber = %1 "
                                     "ORDER BY GuestNumber")
                          .arg(Ref));
    }
    QString Paying() const
    {
        return Values(QStringLiteral("SELECT GuestNumber || ':' || ISNULL(PaysAdults, 0) FROM Reservations WHERE ReferenceNumber = %1 "
                                     "ORDER BY GuestNumber")
                          .arg(Ref));
    }
    QString Locks() const
    {
        return Values(QStringLiteral("SELECT ReferenceNumber || '/' || GuestNumber || ':' || UserIDNumber FROM LockedReservations "
                                     "ORDER BY 1"));
    }
    // Three addresses of the case customer on guest rows of the reservation.
    void AddCustomerAddresses() const
    {
        for (int guest = 1; guest <= 3; ++guest)
            AddAddress(Ref, guest, 990000 + guest, 1, QStringLiteral("Guest %1").arg(guest), CaseCustomer);
    }

    QString Products() const { return QStringLiteral("%1,%2").arg(FirstProduct).arg(SecondProduct); }

    TDbState* State = nullptr;
    int FirstProduct = 0;
    int SecondProduct = 0;
};

// The edge cases of the manager's checks, one row each: what the operation answered.
TEST_F(TReservationMXChecksTest, EdgeCasesOfTheChecks)
{
    // The name-list cases: one line of one room for one adult, the same line for two persons
    // with per-person name lists mandatory, and a main row on two lines.
    SetSetting(TSetting::hsNamelistPerPersonMandatory, QStringLiteral("1"));
    SetSetting(TSetting::hsNULLProductNameListReservationPerPerson, QStringLiteral("1"));
    const QString from = Date8(Today() + 20);
    const QString to = Date8(Today() + 21);
    for (int n = 1; n <= 3; ++n) {
        AddHead(Ref + n);
        AddGuest(Ref + n, 0, from, to);
        AddLine(CaseLine + 10 * n, from, to, 1, 1, {{QStringLiteral("Adults"), n == 2 ? 2 : 1}});
        Link(CaseLine + 10 * n, Ref + n, 0);
    }
    AddLine(CaseLine + 31, from, to, 1, 1, {{QStringLiteral("Adults"), 1}});
    Link(CaseLine + 31, Ref + 3, 0);
    // Another user holds guest row 3.
    Committed([&](TDbState* AState) {
        int holder = 0;
        TLockedByFunction function{};
        ASSERT_EQ(TLockedReservationFX::ReservationInsert(Ref, 3, TLockedByFunction::lbfChangeRes, AState, holder, function, OtherUser,
                                                          false),
                  TLockStatus::ecUnlocked);
    });
    const QString locksBefore = Locks();
    const QString linksBefore = Links();
    AddCustomerAddresses();
    const TDateTime day = Today();
    const TDateTime noon = EncodeTime(12, 0, 0, 0);
    using M = TMoveResToHotelPossibleResult;
    const auto move = [](int AGuest, TReservationStatus AStatus) {
        return QString::number(int(TReservationMX::MoveReservationToHotelPossible(nullptr, Ref, AGuest, 2, AStatus)));
    };
    const auto dayRoom = [&](double AArrival, double ADeparture) {
        return QString::number(int(TReservationMX::IsDayRoom(TDateTime(AArrival), TDateTime(ADeparture), noon)));
    };
    const auto hotelFromRoom = [](int AReference, int AGuest) {
        bool any = true;
        const int hotel = TReservationMainFX::GetHotelNumberFromRoom(AReference, AGuest, any);
        bool anyCustomer = true;
        const int customer = TReservationMainFX::GetHotelCustomerNumberFromRoom(AReference, AGuest, anyCustomer);
        return QStringLiteral("%1:%2/%3:%4").arg(hotel).arg(int(any)).arg(customer).arg(int(anyCustomer));
    };
    const TReservationStatusSet confirmed{TReservationStatus::rsConfirmed};
    struct TCase {
        const char* Name;
        std::function<QString()> Actual;
        QString Expected;
    };
    const TCase cases[] = {
        {"a sub-reservation may not move, whatever its status", [&] { return move(1, TReservationStatus::rsInhouse); },
         QString::number(int(M::mrrMainRes))},
        {"an in-house main row may not move", [&] { return move(0, TReservationStatus::rsInhouse); }, QString::number(int(M::mrrStatus))},
        {"a main row without halls, postings or cards may move", [&] { return move(0, TReservationStatus::rsConfirmed); },
         QString::number(int(M::mrrPossible))},
        {"one room for one adult needs no name list", [&] { return QString::number(TReservationMX::NameListMissing(Ref + 1)); },
         QStringLiteral("0")},
        {"one room for two persons, per person mandatory, needs one",
         [&] { return QString::number(TReservationMX::NameListMissing(Ref + 2)); }, QStringLiteral("1")},
        {"a main row on two lines needs one", [&] { return QString::number(TReservationMX::NameListMissing(Ref + 3)); },
         QStringLiteral("1")},
        {"a guest row never asks for one", [&] { return QString::number(TReservationMX::NameListMissing(Ref + 2, 1)); },
         QStringLiteral("0")},
        {"the same day is a day room whatever the times", [&] { return dayRoom(day + 0.9, day + 0.1); },
         QString::number(int(TDayRoom::drIsDayRoom))},
        {"a departure after the time is a day room on its date", [&] { return dayRoom(day + 0.6, day + 1 + 14.0 / 24); },
         QString::number(int(TDayRoom::drIsDayRoomOnDepartureDate))},
        {"a departure before the time is none", [&] { return dayRoom(day + 0.6, day + 1 + 10.0 / 24); },
         QString::number(int(TDayRoom::drNotDayRooom))},
        {"no arrival is none", [&] { return dayRoom(0, day); }, QString::number(int(TDayRoom::drNotDayRooom))},
        {"a guest alone on its line has all statuses alike",
         [&] { return QString::number(TReservationMX::IsAllSameStatusWithinRoomline(Ref, 3, confirmed)); }, QStringLiteral("1")},
        {"and no status exists beside it",
         [&] { return QString::number(TReservationMX::IsExistsStatusWithinRoomline(Ref, 3, confirmed, false)); }, QStringLiteral("0")},
        {"two confirmed guests on a line exist with the status",
         [&] { return QString::number(TReservationMX::IsExistsStatusWithinRoomline(Ref, 1, confirmed, true)); }, QStringLiteral("1")},
        {"a guest without a line is not all alike",
         [&] { return QString::number(TReservationMX::IsAllSameStatusWithinRoomline(Ref, 9, confirmed)); }, QStringLiteral("0")},
        {"a guest who pays for two and is alone may not swap",
         [&] { return QStringLiteral("%1 %2").arg(int(TReservationMX::SwapLineNumbers(Tx(), Ref, 3, 4))).arg(Links()); },
         QStringLiteral("0 ") + linksBefore},
        {"no-credit without a no-credit ware changes nothing",
         [&] { return QString::number(TReservationMX::SetNoCredit(Tx(), CaseCustomer, true)); }, QStringLiteral("0")},
        {"no-credit for no customer changes nothing",
         [&] { return QString::number(TReservationMX::SetNoCredit(Tx(), 0, false)); }, QStringLiteral("0")},
        {"an arrival time on a held reservation waits and takes no lock",
         [&] {
             return QStringLiteral("%1 %2")
                 .arg(int(TReservationMX::SafeModifyArrivalTime(Tx(), AloneLine, EncodeTime(9, 0, 0, 0))))
                 .arg(Locks());
         },
         QStringLiteral("%1 %2").arg(int(TSaveModifyArrivalTimeState::smatsReservationLocked)).arg(locksBefore)},
        {"the hotel of a guest's booked room types", [&] { return hotelFromRoom(Ref, 1); },
         QStringLiteral("%1:1/%2:1").arg(DemoHotel).arg(DemoHotelCustomer)},
        {"a guest without room lines has none", [&] { return hotelFromRoom(Ref, 9); }, QStringLiteral("0:0/0:0")},
        {"the head's hotel without mixed resources",
         [&] { return QStringLiteral("%1/%2").arg(TReservationMX::GetHotelNumber(Ref, 1)).arg(TReservationMX::GetHotelCustomerNumber(Ref, 1)); },
         QStringLiteral("%1/%2").arg(DemoHotel).arg(DemoHotelCustomer)},
        {"named guests not in house on lines of the room type",
         [&] {
             return QStringLiteral("%1/%2").arg(TReservationMX::GetNumberOfSubResWithRoomType(Ref, 2)).arg(
                 TReservationMX::GetNumberOfSubResWithRoomType(Ref, 1));
         },
         QStringLiteral("2/2")},
        {"the first product of a guest row or of the main row's line",
         [&] {
             return QStringLiteral("%1/%2").arg(TReservationMX::GetFirstProductNumber(Ref, 1)).arg(TReservationMX::GetFirstProductNumber(Ref, 0));
         },
         QStringLiteral("%1/%2").arg(FirstProduct).arg(SecondProduct)},
        {"payment is not checked", [&] { return QString::number(TReservationMX::IsReservationPaid(Ref, 1, QString())); }, QStringLiteral("1")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Actual(), c.Expected);
    }
}

TEST_F(TReservationMXChecksTest, AMoveIsRefusedForHallsThenPostingsThenCards)
{
    using M = TMoveResToHotelPossibleResult;
    const auto move = [] { return TReservationMX::MoveReservationToHotelPossible(nullptr, Ref, 0, 2, TReservationStatus::rsConfirmed); };
    Execute(QStringLiteral("INSERT INTO IntCreditCardsOnReservations (HotReservationIdentifier, CardNumber, CardExpiryDate, OpenTransaction) "
                           "VALUES ('%1/2', 'xxxx', '1230', 1)")
                .arg(Ref));
    EXPECT_EQ(move(), M::mrrCreditCard);
    Execute(QStringLiteral("INSERT INTO Folios (FolioNumber, ReferenceNumber, GuestNumber, OpenFolio) VALUES (990001, %1, 2, 1)").arg(Ref));
    Execute(QStringLiteral("INSERT INTO Transactions (FolioNumber, GlobalTransactionNumber, OriginalGlobalTransactionNumber, AccountNumber, "
                           "WareNumber, Debit, Payment, Pieces, PriceOverwrite, ShowOnBillFlag, MovedDeleted, CurrencyNumber, DateStamp, "
                           "RealDateTimeforTransaction, UserIDNumber, FK_DepartmentNumber, TextOverwrite) VALUES (990001, 990001, 990001, 1, 1, "
                           "1, 0, 1, 50, 0, 0, 1, 0, 0, 1, 1, 'Case')"));
    EXPECT_EQ(move(), M::mrrTransactions);
    // The hotel may allow moves with postings.
    SetSetting(TSetting::hsMoveHotelPossibleWhileTransactionsExists, QStringLiteral("1"));
    EXPECT_EQ(move(), M::mrrCreditCard);
    Insert(QStringLiteral("ReservationConferenceLine"), {{QStringLiteral("ReservationConfLineNumber"), 990001},
                                                         {QStringLiteral("ReferenceNumber"), Ref}});
    EXPECT_EQ(move(), M::mrrHalls);
}

TEST_F(TReservationMXChecksTest, SwappingLinesHandsThePayingAdultsToTheGuestLeftBehind)
{
    // Guest 1 pays for two and leaves guest 2, who is cancelled: guest 2 pays for one less.
    Execute(QStringLiteral("UPDATE Reservations SET Status = %1 WHERE ReferenceNumber = %2 AND GuestNumber = 2")
                .arg(int(TReservationStatus::rsCancelled))
                .arg(Ref));
    ASSERT_TRUE(TReservationMX::SwapLineNumbers(Tx(), Ref, 1, 4));
    Commit();
    EXPECT_EQ(Links(), QStringLiteral("0@%1,1@%2,2@%3,3@%4,4@%3").arg(MainLine).arg(OtherLine).arg(SharedLine).arg(AloneLine));
    EXPECT_EQ(Paying(), QStringLiteral("0:0,1:0,2:1,3:2,4:1"));
}

TEST_F(TReservationMXChecksTest, NoCreditMarksAndClearsTheCustomersAddressesOnOpenReservations)
{
    AddCustomerAddresses();
    // An address of a departed stay stays as it is.
    AddGuest(Ref, 5, Date8(Today() - 3), Date8(Today() - 1), int(TReservationStatus::rsOutOfHouse));
    AddAddress(Ref, 5, 990005, 1, QStringLiteral("Gone"), CaseCustomer);
    const int ware = Count(QStringLiteral("SELECT MIN(WareNumber) FROM Ware WHERE Payment > 0 AND ISNULL(MarkAsDeleted, 0) = 0"));
    ASSERT_GT(ware, 0);
    Execute(QStringLiteral("UPDATE Ware SET Payment = %1 WHERE WareNumber = %2").arg(NoCreditPayment).arg(ware));
    const QString marked = QStringLiteral("SELECT AddressNumber || ':' || ISNULL(PaymentTypeWareNumber, 0) FROM ReservationAddress "
                                          "WHERE LINK = %1 ORDER BY AddressNumber")
                               .arg(CaseCustomer);
    EXPECT_EQ(TReservationMX::SetNoCredit(Tx(), CaseCustomer, true), 3);
    Commit();
    EXPECT_EQ(Values(marked), QStringLiteral("990001:%1,990002:%1,990003:%1,990005:0").arg(ware));
    EXPECT_EQ(TReservationMX::SetNoCredit(Tx(), CaseCustomer, false), 3);
    Commit();
    EXPECT_EQ(Values(marked), QStringLiteral("990001:0,990002:0,990003:0,990005:0"));
}

TEST_F(TReservationMXChecksTest, AnArrivalTimeMovesUnderAShortLockWhenTheRoomStaysFree)
{
    const QString locksBefore = Locks();
    ASSERT_EQ(TReservationMX::SafeModifyArrivalTime(Tx(), AloneLine, EncodeTime(9, 30, 0, 0)), TSaveModifyArrivalTimeState::smatsOK);
    Commit();
    EXPECT_EQ(Values(QStringLiteral("SELECT ArrivalDate || ' ' || ArrivalTime FROM ReservationRoomline WHERE LINENUMBER = %1").arg(AloneLine)),
              Date8(Today() + 10) + QStringLiteral(" 09:30"));
    EXPECT_EQ(Values(QStringLiteral("SELECT ArrivalTime FROM Reservations WHERE ReferenceNumber = %1 AND GuestNumber = 3").arg(Ref)),
              QStringLiteral("09:30"));
    EXPECT_EQ(Locks(), locksBefore);
}

TEST_F(TReservationMXChecksTest, MailsSegmentsAndPointsOfSale)
{
    AddAddress(Ref, 1, 990001, 1, QStringLiteral("One"), {}, {{QStringLiteral("EMAIL"), QStringLiteral("one@example.org")}});
    AddAddress(Ref, 2, 990002, 1, QStringLiteral("Two"), {}, {{QStringLiteral("EMAIL"), QStringLiteral("two@example.org")}});
    // Another role's mail and another line's guest stay out; a mail shared by two guests comes once.
    AddAddress(Ref, 1, 990003, 2, QStringLiteral("Payer"), {}, {{QStringLiteral("EMAIL"), QStringLiteral("payer@example.org")}});
    AddAddress(Ref, 3, 990004, 1, QStringLiteral("Three"), {}, {{QStringLiteral("EMAIL"), QStringLiteral("three@example.org")}});
    AddGuest(Ref, 6, Date8(Today() + 10), Date8(Today() + 13));
    Link(SharedLine, Ref, 6);
    AddAddress(Ref, 6, 990006, 1, QStringLiteral("Six"), {}, {{QStringLiteral("EMAIL"), QStringLiteral("two@example.org")}});
    QStringList mails = TReservationMX::GetMailAddressesForAllGuestInSameRoom(SharedLine).split(u';');
    mails.sort();
    EXPECT_EQ(mails, (QStringList{QStringLiteral("one@example.org"), QStringLiteral("two@example.org")}));

    // The product sets segment 3 and point of sale 4 (its lowest links), the customer 5 and 6.
    constexpr int product = 9401;
    AddProduct(product);
    for (const int segment : {7, 3})
        Insert(QStringLiteral("ProductSegmentsXTab"), {{QStringLiteral("ProductNumber"), product}, {QStringLiteral("SegmentNumber"), segment}});
    for (const int pos : {4, 8})
        Insert(QStringLiteral("ProductPOSXtab"), {{QStringLiteral("ProductNumber"), product}, {QStringLiteral("PointOfSaleNumber"), pos}});
    const int customer = Count(QStringLiteral("SELECT MAX(CustomerNumber) FROM Customer"));
    Execute(QStringLiteral("UPDATE Customer SET SegmentNumber = 5, PointOfSaleNumber = 6 WHERE CustomerNumber = %1").arg(customer));
    struct TCase {
        bool Blank;
        bool ProductSetsOne;
        QString Expected;   // segment/point of sale
    };
    const TCase cases[] = {{false, false, QStringLiteral("5/6")},
                           {false, true, QStringLiteral("3/4")},
                           {true, false, QStringLiteral("-1/-1")},
                           {true, true, QStringLiteral("3/4")}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("blank %1, product %2").arg(int(c.Blank)).arg(int(c.ProductSetsOne)).toStdString());
        SetSetting(TSetting::hsBlankSegment, c.Blank ? QStringLiteral("1") : QStringLiteral("0"));
        SetSetting(TSetting::hsBlankPOS, c.Blank ? QStringLiteral("1") : QStringLiteral("0"));
        Execute(QStringLiteral("DELETE FROM ProductExtended WHERE FK_ProductNumber = %1").arg(product));
        if (c.ProductSetsOne)
            Insert(QStringLiteral("ProductExtended"), {{QStringLiteral("FK_ProductNumber"), product}, {QStringLiteral("SetOneSegment"), true},
                                                       {QStringLiteral("SetOnePOS"), true}});
        EXPECT_EQ(QStringLiteral("%1/%2")
                      .arg(TReservationMX::GetBasicID(TReservationBasicKind::rbkSegment, product, customer))
                      .arg(TReservationMX::GetBasicID(TReservationBasicKind::rbkPOS, product, customer)),
                  c.Expected);
    }
}

// Counts the renewals that reach the engine and fails the one for the reference it is told.
std::atomic<int> GRenewals{0};
std::atomic<int> GFailingReference{0};
void RenewalHandler(TDbCallContext& ACall)
{
    ++GRenewals;
    const TDbParams& params = ACall.Params();
    if (params.Contains(QStringLiteral("ReferenceNumber")) && params.Value(QStringLiteral("ReferenceNumber")).AsInteger() == GFailingReference)
        throw std::runtime_error("renewal refused");
    CountingTagHandler(ACall);
}

TEST_F(TReservationMXChecksTest, LastUpdateStampsAreRenewedForTheProductsFutureRowsAndAFailureMarksTheTotals)
{
    // Only whole numbers reach the selects; nothing is written for other text.
    SetSetting(TSetting::hsMISTotalCalcNeeded, QStringLiteral("0"));
    DbRegisterTagHandler(QStringLiteral("TReservationMX.SetLastUpdateDate"), &RenewalHandler);
    GRenewals = 0;
    GFailingReference = 0;
    EXPECT_ANY_THROW(TReservationMX::SetLastUpdateDate(Tx(), QStringLiteral("11) OR (1=1"), false));
    EXPECT_EQ(GRenewals, 0);
    TReservationMX::SetLastUpdateDate(Tx(), QString(), false);
    EXPECT_EQ(GRenewals, 0);

    TReservationMX::SetLastUpdateDate(Tx(), Products(), false);
    const int rows = Count(QStringLiteral("SELECT COUNT(DISTINCT ReferenceNumber) FROM Reservations WHERE ArrivalDate >= '%1' AND "
                                          "(ProductNumber IN (%2) OR ProductNumber2 IN (%2) OR ProductNumber3 IN (%2) OR "
                                          "ProductNumber4 IN (%2))")
                                   .arg(Date8(THotelSetupTX::SystemDateGet()), Products()));
    const int lines = Count(QStringLiteral("SELECT COUNT(DISTINCT rl.LineNumber) FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab x "
                                           "ON x.LineNumber = rl.LineNumber WHERE rl.ArrivalDate >= '%1' AND (rl.ProductNumber IN (%2) "
                                           "OR rl.ProductNumber2 IN (%2) OR rl.ProductNumber3 IN (%2) OR rl.ProductNumber4 IN (%2))")
                                    .arg(Date8(THotelSetupTX::SystemDateGet()), Products()));
    ASSERT_GT(rows, 0);
    ASSERT_GT(lines, 0);
    EXPECT_EQ(GRenewals, rows + lines);
    EXPECT_FALSE(THotelSetupTX::SettingBool(TSetting::hsMISTotalCalcNeeded, 0));

    // A refused renewal ends its loop, not the call, and asks for the totals again.
    GRenewals = 0;
    GFailingReference = Ref;
    EXPECT_NO_THROW(TReservationMX::SetLastUpdateDate(Tx(), Products(), false));
    EXPECT_LE(GRenewals, rows + lines);
    EXPECT_GT(GRenewals, lines);
    Commit();
    EXPECT_TRUE(THotelSetupTX::SettingBool(TSetting::hsMISTotalCalcNeeded, 0));
}

}   // namespace
