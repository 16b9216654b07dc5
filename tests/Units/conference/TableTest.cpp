// The restaurant tables' class operations on the small demo hotel: the room-line number
// series moved past the restaurant reservations, the cashier's day note, and a table
// check-in undone or refused while its folio has postings.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/conference/TableFLC.h"
#include "Units/data/BaseX.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/reservations/ReservationSQL.h"

#include <set>

namespace {

class TTableTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }
};

TEST_F(TTableTest, TheRoomLineSeriesMovesPastTheHighestRestaurantReservationAndHandsOutNoNumberTwice)
{
    const auto next = [] { return TIdentityFX::GetNext(TIdentityType::idtRoomline, 1, -1, -1, TDateTime(), nullptr); };
    // A restaurant reservation numbered ahead of the series.
    const int ahead = next() + 500;
    Insert(QStringLiteral("FolioRestResTableChairsXTab"), {{QStringLiteral("FolioNumber"), 990001}, {QStringLiteral("RestaurantReservationNumber"), ahead},
                                                           {QStringLiteral("TableNumber"), 1}, {QStringLiteral("ChairNumber"), 1}});
    const int highest = Count(QStringLiteral("SELECT MAX(RestaurantReservationNumber) FROM FolioRestResTableChairsXTab"));
    ASSERT_GE(highest, ahead);
    Committed([](TDbState* AState) { TTable::CheckAndFixIdentityProblem(AState); });
    std::set<int> drawn;
    for (int i = 0; i < 5; ++i)
        drawn.insert(next());
    EXPECT_EQ(drawn.size(), 5u);
    EXPECT_GT(*drawn.begin(), highest + 10);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WHERE ReservationConfLineNumber >= %1").arg(*drawn.begin())), 0);
    // With the series ahead nothing changes: it goes on from its last number.
    Committed([](TDbState* AState) { TTable::CheckAndFixIdentityProblem(AState); });
    EXPECT_EQ(next(), *drawn.rbegin() + 1);
}

TEST_F(TTableTest, TheDayNoteIsReadInsertedAndUpdatedPerHotel)
{
    const TDateTime day = TDateTime(double(Today()) + 40 + 0.75);
    const QString rows = QStringLiteral("SELECT COUNT(*) FROM RoomBookingStatusYield WHERE TableBookingNote IS NOT NULL AND TableBookingNote <> ''");
    const int others = Count(rows);
    TTable tables;
    EXPECT_EQ(tables.GetTableNote(day, DemoHotel), QString());
    tables.SetTableNote(day, DemoHotel, QStringLiteral("Window tables for the wedding"));
    EXPECT_EQ(tables.GetTableNote(day, DemoHotel), QStringLiteral("Window tables for the wedding"));
    EXPECT_EQ(tables.GetTableNote(day, DemoHotel + 1), QString());
    tables.SetTableNote(day, DemoHotel, QStringLiteral("Moved to the terrace"));
    EXPECT_EQ(tables.GetTableNote(TDateTime(double(day) - 0.5), DemoHotel), QStringLiteral("Moved to the terrace"));
    EXPECT_EQ(Count(rows), others + 1);
    TTable other;
    EXPECT_EQ(other.GetTableNote(day, DemoHotel), QStringLiteral("Moved to the terrace"));
}

TEST_F(TTableTest, ATableIsDeletedWithItsCombinedHallRowsOnlyForItsChairAndDate)
{
    const TDbResultSet demo = Query(QStringLiteral("SELECT ConferenceRoomNumber, ChairNumber, TableDate FROM ConferenceRooms WHERE Istable = 1 "
                                                   "AND HotelNumber = %1 ORDER BY ConferenceRoomNumber").arg(DemoHotel));
    ASSERT_GT(demo.RowCount(), 1);
    const int table = demo.Value(0, 0).AsInteger(), chair = demo.Value(0, 1).AsInteger();
    const TDateTime date = demo.Value(0, 2).IsNull() ? TDateTime() : demo.Value(0, 2).AsDateTime();
    const QString rows = QStringLiteral("SELECT COUNT(*) FROM ConferenceRooms WHERE ConferenceRoomNumber = %1").arg(table);
    const QString links = QStringLiteral("SELECT COUNT(*) FROM ConferenceroomsXTab WHERE ConferenceRoomNumber = %1").arg(table);
    Execute(QStringLiteral("DELETE FROM ConferenceroomsXTab WHERE ConferenceRoomNumber = %1").arg(table));
    Execute(QStringLiteral("INSERT INTO ConferenceroomsXTab (ConferenceRoomNumber, CollectsConferenceRoomNumber) VALUES (%1, %1)").arg(table));
    const int tables = Count(QStringLiteral("SELECT COUNT(*) FROM ConferenceRooms"));
    // Another chair leaves it.
    Committed([&](TDbState* AState) { TTable::DeleteTable(AState, table, chair + 1, date); });
    EXPECT_EQ(Count(rows), 1);
    EXPECT_EQ(Count(links), 1);
    Committed([&](TDbState* AState) { TTable::DeleteTable(AState, table, chair, date); });
    EXPECT_EQ(Count(rows), 0);
    EXPECT_EQ(Count(links), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ConferenceRooms")), tables - 1);
}

TEST_F(TTableTest, ACheckInIsUndoneOnlyWhileTheFolioHasNoPostings)
{
    constexpr int Line = CaseLine, Folio = 990001;
    const int table = Count(QStringLiteral("SELECT MIN(ConferenceRoomNumber) FROM ConferenceRooms WHERE HotelNumber = %1 AND Istable = 1").arg(DemoHotel));
    const int type = Count(QStringLiteral("SELECT ConferenceRoomTypeNumber FROM ConferenceRooms WHERE ConferenceRoomNumber = %1").arg(table));
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, ReservationSQL::Date8(Today()), ReservationSQL::Date8(Today()), int(TReservationStatus::rsInhouse));
    SetSetting(TSetting::hsDefaultResStatus, QString::number(int(TReservationStatus::rsGuaranteed)));
    Insert(QStringLiteral("ReservationConferenceLine"),
           {{QStringLiteral("ReservationConfLineNumber"), Line}, {QStringLiteral("ReferenceNumber"), CaseReference}, {QStringLiteral("GuestNo"), 0},
            {QStringLiteral("ConferenceRoomNumber"), table}, {QStringLiteral("BookedConferenceRoomTypeNumber"), type},
            {QStringLiteral("TableBooking"), true}, {QStringLiteral("TableStatus"), int(TReservationStatus::rsInhouse)},
            {QStringLiteral("ArrivalDate"), ReservationSQL::Date8(Today())}, {QStringLiteral("DepartureDate"), ReservationSQL::Date8(Today())}});
    Insert(QStringLiteral("Folios"), {{QStringLiteral("FolioNumber"), Folio}, {QStringLiteral("ReferenceNumber"), CaseReference},
                                      {QStringLiteral("GuestNumber"), 0}, {QStringLiteral("HotelCustomerNumber"), DemoHotelCustomer}});
    Insert(QStringLiteral("FolioRestResTableChairsXTab"), {{QStringLiteral("FolioNumber"), Folio}, {QStringLiteral("RestaurantReservationNumber"), Line},
                                                           {QStringLiteral("TableNumber"), 1}, {QStringLiteral("ChairNumber"), 1}});
    const auto state = [&] {
        return QStringLiteral("%1/%2/%3")
            .arg(Count(QStringLiteral("SELECT TableStatus FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1").arg(Line)))
            .arg(Count(QStringLiteral("SELECT COUNT(*) FROM FolioRestResTableChairsXTab WHERE FolioNumber = %1").arg(Folio)))
            .arg(Count(QStringLiteral("SELECT Status FROM Reservations WHERE ReferenceNumber = %1 AND GuestNumber = 0").arg(CaseReference)));
    };
    const auto undo = [&](int& ATable) {
        bool done = false;
        Committed([&](TDbState* AState) { done = TTable::UndoCheckin(Line, Folio, CaseReference, AState, ATable); });
        return done;
    };
    // A posting on the folio stops it.
    Execute(QStringLiteral("INSERT INTO Transactions (FolioNumber, GlobalTransactionNumber, AccountNumber, WareNumber, PriceOverwrite, Pieces, Debit, "
                           "MovedDeleted, ShowOnBillFlag, TextOverwrite, Payment, DateStamp, RealDateTimeforTransaction, CurrencyNumber, "
                           "FK_DepartmentNumber, UserIDNumber, OriginalGlobalTransactionNumber) VALUES (%1, 1, 1, 1, 10, 1, 1, 0, 1, 'Wine', 0, %2, %2, 1, 1, 1, 1)")
                .arg(Folio).arg(double(Today())));
    int tableNumber = -1;
    EXPECT_FALSE(undo(tableNumber));
    EXPECT_EQ(tableNumber, 0);
    EXPECT_EQ(state(), QStringLiteral("5/1/5"));
    // So does one that is on a valid receipt.
    const int receipt = Count(QStringLiteral("SELECT MAX(PkInvoice) + 1 FROM Invoice"));
    Execute(QStringLiteral("INSERT INTO Invoice (PkInvoice, BillNumber, ReceiptNumber, ReceiptType, CreatedDate, FkCustomerHotel, FkDepartment, FkStaff, "
                           "FkCountry, CopyPrinted, DebtCollection) SELECT %1, %1, %1, 1, %2, %3, FkDepartment, FkStaff, FkCountry, 0, 0 FROM Invoice "
                           "WHERE PkInvoice = %1 - 1")
                .arg(receipt)
                .arg(double(Today()))
                .arg(DemoHotelCustomer));
    Execute(QStringLiteral("INSERT INTO InvoiceTransactionXTab (FkInvoice, FkTransaction) SELECT %1, TransactionNumber FROM Transactions "
                           "WHERE FolioNumber = %2")
                .arg(receipt)
                .arg(Folio));
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TFolioTransactionsView WHERE FolioNumber = %1 AND TransPrinted = 1").arg(Folio)), 1);
    EXPECT_FALSE(undo(tableNumber));
    EXPECT_EQ(tableNumber, 0);
    EXPECT_EQ(state(), QStringLiteral("5/1/5"));
    Execute(QStringLiteral("DELETE FROM Transactions WHERE FolioNumber = %1").arg(Folio));
    EXPECT_TRUE(undo(tableNumber));
    EXPECT_EQ(tableNumber, table);
    EXPECT_EQ(state(), QStringLiteral("2/0/2"));
}

}   // namespace
