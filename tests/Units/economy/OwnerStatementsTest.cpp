// What the owner-house windows read over postings: the owner report procedures as recording
// stand-ins see them called, the owner's payout, and the amount and pieces of a ware posted on
// a reservation by guest, room, side, day and hotel.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordingProcedure.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/DateTime.h"
#include "Units/data/BaseX.h"
#include "Units/economy/TransactionFX.h"

namespace {

constexpr int CaseReference = 9000001;
constexpr int GuestFolio = 990001, OtherGuestFolio = 990002;

class TOwnerStatementsTest : public TEconomyDemoTest {
protected:
    void AddFolio(int AFolio, int AGuest) const
    {
        Execute(QStringLiteral("INSERT INTO Folios (FolioNumber, ReferenceNumber, GuestNumber, OpenFolio) VALUES (%1, %2, %3, 1)")
                    .arg(AFolio)
                    .arg(CaseReference)
                    .arg(AGuest));
    }
    // One line of the case ware on a folio, posted on the guest, for the room ANote.
    void Post(int AFolio, int AGuest, bool ADebit, int APieces, double APrice, const QString& ANote, bool AShown = true) const
    {
        Execute(QStringLiteral("INSERT INTO Transactions (FolioNumber, GuestNumber, GlobalTransactionNumber, OriginalGlobalTransactionNumber, AccountNumber, WareNumber, Debit, "
                               "Payment, Pieces, PriceOverwrite, ShowOnBillFlag, MovedDeleted, CurrencyNumber, DateStamp, "
                               "RealDateTimeforTransaction, HotelCustomerNumber, UserIDNumber, FK_DepartmentNumber, TextOverwrite, Note) "
                               "VALUES (%1, %2, 990001, 990001, 1, %3, %4, 0, %5, %6, %7, 0, 1, '2025-03-10 12:00:00', '2025-03-10 12:00:00', %8, 1, 1, "
                               "'Case', '%9')")
                    .arg(AFolio)
                    .arg(AGuest)
                    .arg(Ware())
                    .arg(ADebit ? 1 : 0)
                    .arg(APieces)
                    .arg(APrice)
                    .arg(AShown ? 1 : 0)
                    .arg(Hotel())
                    .arg(ANote));
    }
    int Ware() const { return Int(QStringLiteral("SELECT MIN(WareNumber) FROM Ware")); }
    int Hotel() const { return Int(QStringLiteral("SELECT MIN(HotelCustomerNumber) FROM Transactions")); }
};

TEST_F(TOwnerStatementsTest, AWaresAmountCountsDebitUpAndCreditDownByGuestOrRoom)
{
    AddFolio(GuestFolio, 1);
    AddFolio(OtherGuestFolio, 2);
    // Room 7: two sales of 3 pieces and a return of 1; a counter-line; room 8 on the other guest.
    Post(GuestFolio, 1, true, 3, 100, QStringLiteral("7"));
    Post(GuestFolio, 1, true, 3, 100, QStringLiteral("7"));
    Post(GuestFolio, 1, false, 1, 100, QStringLiteral("7"));
    Post(GuestFolio, 1, true, 4, 10, QStringLiteral("7"), false);
    Post(OtherGuestFolio, 2, true, 2, 50, QStringLiteral("8"));
    const int ware = Ware(), hotel = Hotel();
    const TDateTime day = EncodeDate(2025, 3, 10), before = EncodeDate(2025, 3, 1), none = TDateTime();
    const int anyRoom = TTransactionFX::AnyRoomOfGuest;
    struct TCase {
        const char* Name;
        int Reference, Ware, Guest, Room;
        bool ShowOnBill;
        TDateTime From, To;
        int Hotel;
        double Amount;
        int Pieces;
    };
    const TCase cases[] = {
        {"3 + 3 - 1 pieces of the guest", CaseReference, ware, 1, anyRoom, true, none, none, -1, 100, 5},
        {"the other guest", CaseReference, ware, 2, anyRoom, true, none, none, -1, 50, 2},
        {"room 7 whoever the guest", CaseReference, ware, 2, 7, true, none, none, -1, 100, 5},
        {"room 8", CaseReference, ware, 1, 8, true, none, none, -1, 50, 2},
        {"room 0 has none", CaseReference, ware, 1, 0, true, none, none, -1, 0, 0},
        {"sales of pieces, counter-lines too", CaseReference, ware, 1, anyRoom, false, none, none, -1, 210, 10},
        {"that day", CaseReference, ware, 1, anyRoom, true, day, day, -1, 100, 5},
        {"days before", CaseReference, ware, 1, anyRoom, true, before, IncDay(day, -1), -1, 0, 0},
        {"one date only is no period", CaseReference, ware, 1, anyRoom, true, before, none, -1, 100, 5},
        {"the hotel", CaseReference, ware, 1, anyRoom, true, none, none, hotel, 100, 5},
        {"another hotel", CaseReference, ware, 1, anyRoom, true, none, none, hotel + 1000, 0, 0},
        {"no reference", 0, ware, 1, anyRoom, true, none, none, -1, 0, 0},
        {"no ware", CaseReference, 0, 1, anyRoom, true, none, none, -1, 0, 0},
    };
    for (const TCase& c : cases) {
        TTransactionFX fx;
        int pieces = 99;
        EXPECT_EQ(fx.GetAmountByReferenceWareNumber(c.Reference, c.Ware, c.Guest, pieces, c.From, c.To, c.Room, c.ShowOnBill, c.Hotel),
                  Currency(c.Amount))
            << c.Name;
        EXPECT_EQ(pieces, c.Pieces) << c.Name;
    }
    // By folio: the lines posted on the guest on that folio.
    TTransactionFX fx;
    int pieces = 0;
    EXPECT_EQ(fx.GetAmountByGuestWareNumber(CaseReference, ware, 1, GuestFolio, pieces, none, none, anyRoom, true, -1), Currency(100));
    EXPECT_EQ(pieces, 5);
    EXPECT_EQ(fx.GetAmountByGuestWareNumber(CaseReference, ware, 1, OtherGuestFolio, pieces, none, none, anyRoom, true, -1), Currency());
    EXPECT_EQ(pieces, 0);
    EXPECT_EQ(fx.GetAmountByGuestWareNumber(CaseReference, ware, 2, OtherGuestFolio, pieces, none, none, 8, true, -1), Currency(50));
    EXPECT_EQ(pieces, 2);
}

TEST_F(TOwnerStatementsTest, TheOwnerOfARoomAndOfAGuestsRoom)
{
    // A demo room line's room gets an owner; another room has none.
    const TDbResultSet line = Query(QStringLiteral(
        "SELECT TOP 1 X.ReferenceNumber, X.GuestNumber, R.Number, R.RoomNumber FROM ReservationRoomLineXTab X JOIN ReservationRoomLine L ON "
        "L.LineNumber = X.LineNumber JOIN Rooms R ON R.RoomNumber = L.RoomNumber ORDER BY X.ReferenceNumber"));
    ASSERT_EQ(line.RowCount(), 1);
    const int reference = line.Value(0, 0).AsInteger(), guest = line.Value(0, 1).AsInteger(), number = line.Value(0, 2).AsInteger();
    const int owner = Int(QStringLiteral("SELECT MAX(CustomerNumber) FROM Customer"));
    Execute(QStringLiteral("UPDATE Rooms SET CustomerNumber = NULL"));
    Execute(QStringLiteral("UPDATE Rooms SET CustomerNumber = %1 WHERE RoomNumber = %2").arg(owner).arg(line.Value(0, 3).AsInteger()));
    const int otherRoom = Int(QStringLiteral("SELECT MIN(Number) FROM Rooms WHERE CustomerNumber IS NULL"));
    const int otherReference = Int(QStringLiteral(
        "SELECT MIN(X.ReferenceNumber) FROM ReservationRoomLineXTab X JOIN ReservationRoomLine L ON L.LineNumber = X.LineNumber JOIN Rooms R "
        "ON R.RoomNumber = L.RoomNumber WHERE R.CustomerNumber IS NULL"));
    const TDbResultSet answers = Query(QStringLiteral("SELECT dbo.ValidateRoomOwner(%1), dbo.ValidateRoomOwner(%2), dbo.GetRoomOwnerNumber(%3, %4), "
                                                      "dbo.GetRoomOwnerNumber(%5, 0), dbo.GetRoomOwnerNumber(0, 0)")
                                           .arg(number)
                                           .arg(otherRoom)
                                           .arg(reference)
                                           .arg(guest)
                                           .arg(otherReference));
    EXPECT_EQ(answers.Value(0, 0).AsInteger(), owner);
    EXPECT_EQ(answers.Value(0, 1).AsInteger(), 0);
    EXPECT_EQ(answers.Value(0, 2).AsInteger(), owner);
    EXPECT_EQ(answers.Value(0, 3).AsInteger(), 0);
    EXPECT_EQ(answers.Value(0, 4).AsInteger(), 0);
}

TEST_F(TOwnerStatementsTest, TheOwnerProceduresAreCalledWithTheirParametersInOrderAndKind)
{
    const TDateTime from = EncodeDate(2025, 3, 1), to = EncodeDate(2025, 3, 31) + EncodeTime(23, 59, 0, 0);
    const struct {
        const char* Procedure;
        int Params;
        std::function<void(TTransactionFX&)> Select;
        QStringList Expected;
    } cases[] = {
        {"OwnerReportReservationsByTransactions", 5,
         [&](TTransactionFX& F) { F.SelectOwnerReservations(from, to, QStringLiteral("5,6"), QStringLiteral("7,9-11"), 2); },
         {"timestamp 2025-03-01 00:00", "timestamp 2025-03-31 23:59", "text '5,6'", "text '7,9-11'", "int 2"}},
        {"OwnerYearStatement", 9,
         [&](TTransactionFX& F) {
             F.SelectOwnerYearStatement(from, to, QStringLiteral("7"), QStringLiteral("12,13"), 3, true, QStringLiteral("4"), QString(), false);
         },
         {"text '20250301'", "text '20250331'", "text '7'", "int 3", "text '12,13'", "bool 1", "text '4'", "text ''", "bool 0"}},
    };
    for (const auto& c : cases) {
        RegisterRecordingProcedure(QString::fromLatin1(c.Procedure), c.Params);
        GRecordedArguments.clear();
        TTransactionFX fx;
        c.Select(fx);
        ASSERT_NO_THROW(fx.Open()) << c.Procedure;
        EXPECT_EQ(fx.Fields(0)->AsInteger(), 1) << c.Procedure;
        EXPECT_EQ(GRecordedArguments.join(QStringLiteral("; ")), c.Expected.join(QStringLiteral("; "))) << c.Procedure;
    }

    // The payout: the procedure's output total, from the parameters it was given.
    static QStringList given;
    const auto param = [](const char* AName, TDbDataType AType) { return DbIn(QString::fromLatin1(AName), AType, TDbValue::Null()); };
    DbRegisterProcedure({QStringLiteral("OwnerGetPaymentTotal"),
                         {param("ARoomNumber", TDbDataType::dtInteger), param("AStartDateTime", TDbDataType::dtDateTime),
                          param("AEndDateTime", TDbDataType::dtDateTime), param("AHotelNumber", TDbDataType::dtInteger),
                          DbInOut(QStringLiteral("ATotal"), TDbDataType::dtCurrency, TDbValue(Currency()))},
                         [](TDbCallContext& ACall) {
                             given.clear();
                             for (const char* name : {"ARoomNumber", "AStartDateTime", "AEndDateTime", "AHotelNumber"})
                                 given << RecordedKindOf(ACall.Param(QString::fromLatin1(name)));
                             ACall.SetOutput(QStringLiteral("ATotal"), TDbValue(Currency(1234.5)));
                         }});
    EXPECT_EQ(TTransactionFX::GetOwnerTotalPayout(TXState::GetDefaultState(), 7, from, to, 2), Currency(1234.5));
    EXPECT_EQ(given.join(QStringLiteral("; ")), QStringLiteral("int 7; timestamp 2025-03-01 00:00; timestamp 2025-03-31 23:59; int 2"));
}

}   // namespace
