// The folio a posting goes on, and what the cashier asks about a folio, on the demo hotel:
// finding or creating the folio of a guest, a split bill and a table booking, the folio's
// hotel, room and consumption, its open folios, the clean-up of empty old folios, the bonus
// a card's customer may spend and the discount of a card.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BaseX.h"
#include "Units/economy/FolioFX.h"

namespace {

class TFolioLookupTest : public TEconomyDemoTest {
protected:
    QStringList Column(const QString& ASQL) const
    {
        QStringList values;
        const TDbResultSet rs = Query(ASQL);
        for (int i = 0; i < rs.RowCount(); ++i)
            values << rs.Value(i, 0).AsString();
        return values;
    }
    // A demo reservation row with a folio, one of its addresses and its hotel.
    struct TStay {
        int Reference = 0, Guest = 0, Address = 0, Kind = 0, Hotel = 0;
    };
    TStay Stay() const
    {
        const TDbResultSet rs = Query(QStringLiteral(
            "SELECT TOP 1 f.ReferenceNumber, f.GuestNumber, x.AddressNumber, x.AddressTypeNumber, m.FkCustomerHotel FROM Folios f "
            "JOIN ReservationAddressXTab x ON x.ReferenceNumber = f.ReferenceNumber AND x.GuestNumber = f.GuestNumber "
            "JOIN ReservationMain m ON m.ReferenceNumber = f.ReferenceNumber WHERE m.FkCustomerHotel > 0 ORDER BY f.FolioNumber"));
        if (rs.RowCount() == 0)
            return {};
        return {rs.Value(0, 0).AsInteger(), rs.Value(0, 1).AsInteger(), rs.Value(0, 2).AsInteger(), rs.Value(0, 3).AsInteger(),
                rs.Value(0, 4).AsInteger()};
    }
    int Committed(const std::function<int(TDbState*)>& AWork) const
    {
        TDbState* state = TXState::Get(QStringLiteral("TFolioLookupTest"), nullptr, true);
        int result = 0;
        try {
            result = AWork(state);
        } catch (...) {
            TXState::Drop(state, false);
            throw;
        }
        TXState::Drop(state, true);
        return result;
    }
};

TEST_F(TFolioLookupTest, APostingFindsTheGuestsOpenFolioOrANewOneWhenAsked)
{
    const TStay stay = Stay();
    ASSERT_GT(stay.Reference, 0);
    const QString open = QStringLiteral("SELECT MIN(FolioNumber) FROM Folios WHERE ReferenceNumber = %1 AND GuestNumber = %2 AND OpenFolio = 1 "
                                        "AND FkFolio IS NULL")
                             .arg(stay.Reference)
                             .arg(stay.Guest);
    const auto find = [&](int ASplitBill, int AWare, bool ACreate) {
        return Committed([&](TDbState* AState) {
            return TFolioFX::FindFolioNumberSP(AState, stay.Reference, stay.Guest, 1, AWare, ASplitBill, ACreate, stay.Address, 0);
        });
    };
    // The guest's folios all closed: nothing without the flag, a new folio with it.
    Execute(QStringLiteral("UPDATE Folios SET OpenFolio = 0 WHERE ReferenceNumber = %1").arg(stay.Reference));
    const int before = Int(QStringLiteral("SELECT COUNT(*) FROM Folios"));
    EXPECT_EQ(find(0, 0, false), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Folios")), before);
    const int created = find(0, 0, true);
    ASSERT_GT(created, 0);
    EXPECT_EQ(created, Int(open));
    const TDbResultSet row = Query(QStringLiteral("SELECT ReservationAddressNumber, HotelCustomerNumber, OpenFolio FROM Folios WHERE FolioNumber = %1").arg(created));
    EXPECT_EQ(row.Value(0, 0).AsInteger(), stay.Address);
    EXPECT_EQ(row.Value(0, 1).AsInteger(), stay.Hotel);
    EXPECT_TRUE(row.Value(0, 2).AsBoolean());
    // Asked again, the same folio; the product's folio is the same one.
    EXPECT_EQ(find(0, 0, true), created);
    EXPECT_EQ(Committed([&](TDbState* AState) { return TFolioFX::GetRosquelleFolioNumber(AState, stay.Reference, stay.Guest, 1, 0); }),
              created);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Folios")), before + 1);

    // A split bill that gives the ware's group to the address kind: the folio billed there.
    const int ware = Int(QStringLiteral("SELECT MIN(WareNumber) FROM Ware WHERE WareGroupNumber > 0"));
    const int group = Int(QStringLiteral("SELECT WareGroupNumber FROM Ware WHERE WareNumber = %1").arg(ware));
    Execute(QStringLiteral("INSERT INTO SplitBill (SplitBillNumber, Name, SortNumber, MarkAsDeleted) VALUES (77, 'Company', 1, 0)"));
    Execute(QStringLiteral("INSERT INTO SplitBillWaregroupXTab (SplitBillNumber, WaregroupNumber, GuestType) VALUES (77, %1, %2)").arg(group).arg(stay.Kind));
    Execute(QStringLiteral("UPDATE Folios SET ReservationAddressNumber = NULL WHERE FolioNumber = %1").arg(created));
    const int billed = find(77, ware, true);
    EXPECT_NE(billed, created);
    EXPECT_EQ(Int(QStringLiteral("SELECT ReservationAddressNumber FROM Folios WHERE FolioNumber = %1").arg(billed)), stay.Address);
    EXPECT_EQ(find(77, ware, false), billed);
    // Another ware's group is not split: the first open folio.
    const int other = Int(QStringLiteral("SELECT MIN(WareNumber) FROM Ware WHERE WareGroupNumber <> %1").arg(group));
    EXPECT_EQ(find(77, other, false), created);
    // Without a reservation or a table booking there is no folio to find.
    EXPECT_EQ(Committed([](TDbState* AState) { return TFolioFX::FindFolioNumberSP(AState, 0, 0, 1, 0, 0, true, 0, 0); }), 0);
}

TEST_F(TFolioLookupTest, ATableBookingFindsItsOpenFolioOrANewOneAtItsTables)
{
    const int closed = Int(QStringLiteral("SELECT MIN(FolioNumber) FROM Folios WHERE OpenFolio = 0"));
    ASSERT_GT(closed, 0);
    Execute(QStringLiteral("INSERT INTO FolioRestResTableChairsXTab (FolioNumber, RestaurantReservationNumber, TableNumber, ChairNumber) VALUES "
                           "(%1, 501, 3, 1), (%1, 501, 3, 2)")
                .arg(closed));
    const auto find = [](bool ACreate) {
        TDbState* state = TXState::Get(QStringLiteral("TFolioLookupTest.Table"), nullptr, true);
        const int folio = TFolioFX::FindFolioNumberSP(state, 0, 0, 1, 0, 0, ACreate, 0, 501);
        TXState::Drop(state, true);
        return folio;
    };
    EXPECT_EQ(find(false), 0);
    const int created = find(true);
    ASSERT_GT(created, closed);
    EXPECT_EQ(Column(QStringLiteral("SELECT CAST(TableNumber AS VARCHAR(5)) + '/' + CAST(ChairNumber AS VARCHAR(5)) FROM FolioRestResTableChairsXTab "
                                    "WHERE FolioNumber = %1 ORDER BY ChairNumber")
                         .arg(created)),
              QStringList({QStringLiteral("3/1"), QStringLiteral("3/2")}));
    EXPECT_EQ(find(true), created);
}

TEST_F(TFolioLookupTest, AFoliosHotelRoomConsumptionAndOpenFoliosAgreeWithPlainSelects)
{
    const TDbResultSet room = Query(QStringLiteral(
        "SELECT TOP 1 f.FolioNumber, x.ReferenceNumber, x.GuestNumber, l.RoomNumber, f.HotelCustomerNumber FROM Folios f "
        "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = f.ReferenceNumber AND x.GuestNumber = f.GuestNumber "
        "JOIN ReservationRoomLine l ON l.LineNumber = x.LineNumber WHERE l.RoomNumber > 0 ORDER BY f.FolioNumber"));
    ASSERT_EQ(room.RowCount(), 1);
    const int folio = room.Value(0, 0).AsInteger();
    EXPECT_EQ(TFolioFX::GetHotelCustomerNumber(folio), room.Value(0, 4).AsInteger());
    EXPECT_GT(TFolioFX::GetHotelCustomerNumber(folio), 0);
    EXPECT_EQ(TFolioFX::GetHotelCustomerNumber(99999999), 0);
    int reference = -1, guest = -1, number = -1;
    TFolioFX::GetBookingDetails(folio, reference, guest, number);
    EXPECT_EQ(reference, room.Value(0, 1).AsInteger());
    EXPECT_EQ(guest, room.Value(0, 2).AsInteger());
    EXPECT_EQ(number, room.Value(0, 3).AsInteger());
    // A sales folio has no room line: the values stay.
    Execute(QStringLiteral("INSERT INTO Folios (OpenFolio) VALUES (1)"));
    reference = guest = number = -1;
    TFolioFX::GetBookingDetails(Int(QStringLiteral("SELECT MAX(FolioNumber) FROM Folios")), reference, guest, number);
    EXPECT_EQ(reference + guest + number, -3);

    // The newest power or water posting of the guest's folios; other wares do not count.
    const int power = Int(QStringLiteral("SELECT MIN(WareNumber) FROM Ware WHERE Type = 1"));
    const int plain = Int(QStringLiteral("SELECT MIN(WareNumber) FROM Ware WHERE Type = 0"));
    ASSERT_GT(power, 0);
    const int ref = room.Value(0, 1).AsInteger();
    const int g = room.Value(0, 2).AsInteger();
    EXPECT_EQ(TFolioFX::GetRecentConsumptionDate(ref, g), TDateTime());
    const auto post = [&](int AWare, const char* ADate) {
        Execute(QStringLiteral("INSERT INTO Transactions (FolioNumber, GlobalTransactionNumber, OriginalGlobalTransactionNumber, AccountNumber, "
                               "WareNumber, Debit, Payment, Pieces, PriceOverwrite, ShowOnBillFlag, MovedDeleted, CurrencyNumber, DateStamp, "
                               "OriginalDate, RealDateTimeforTransaction, UserIDNumber, FK_DepartmentNumber, TextOverwrite) VALUES "
                               "(%1, 993001, 993001, 1, %2, 0, 0, 1, 10, 1, 0, 1, 0, '%3', 0, 1, 1, 'Meter')")
                    .arg(folio)
                    .arg(AWare)
                    .arg(QString::fromLatin1(ADate)));
    };
    post(power, "2025-02-01");
    post(power, "2025-03-01");
    post(plain, "2025-03-10");
    EXPECT_EQ(TFolioFX::GetRecentConsumptionDate(ref, g), EncodeDate(2025, 3, 1));
    EXPECT_EQ(TFolioFX::GetRecentConsumptionDate(ref, g + 50), TDateTime());

    // The guest's open folios, added to what the list holds.
    const QStringList expected = Column(QStringLiteral("SELECT FolioNumber FROM Folios WHERE ReferenceNumber = %1 AND GuestNumber = %2 AND OpenFolio = 1 "
                                                       "ORDER BY FolioNumber")
                                            .arg(ref)
                                            .arg(g));
    QStringList list{QStringLiteral("5")};
    EXPECT_EQ(TFolioFX::SelectedFolioNumbers(ref, list, g), expected.size() + 1);
    EXPECT_EQ(list, QStringList{QStringLiteral("5")} + expected);
    QString text;
    EXPECT_EQ(TFolioFX::SelectedFolioNumbers(ref, text, g), expected.size());
    EXPECT_EQ(text, expected.join(QLatin1Char(',')));
}

TEST_F(TFolioLookupTest, TheCleanUpDeletesExactlyTheEmptyClosedFoliosOfEndedStays)
{
    // Empty folios beside the demo's: on an ended stay (deleted unless something keeps them)
    // and on one still in house.
    const int ended = Int(QStringLiteral("SELECT MIN(r.ReferenceNumber) FROM Reservations r WHERE r.Status = 6"));
    const int inHouse = Int(QStringLiteral("SELECT MIN(r.ReferenceNumber) FROM Reservations r WHERE r.Status = 5"));
    ASSERT_GT(ended, 0);
    ASSERT_GT(inHouse, 0);
    const auto guest = [&](int AReference) { return Int(QStringLiteral("SELECT MIN(GuestNumber) FROM Reservations WHERE ReferenceNumber = %1").arg(AReference)); };
    const auto folio = [&](int AReference, bool AOpen) {
        Execute(QStringLiteral("INSERT INTO Folios (ReferenceNumber, GuestNumber, OpenFolio) VALUES (%1, %2, %3)").arg(AReference).arg(guest(AReference)).arg(AOpen ? 1 : 0));
        return Int(QStringLiteral("SELECT MAX(FolioNumber) FROM Folios"));
    };
    folio(ended, false);
    folio(ended, false);
    folio(ended, true);
    folio(inHouse, false);
    const int carded = folio(ended, false);
    Execute(QStringLiteral("INSERT INTO FolioCardXTab (FolioNumber, FK_Card, LogNumberCreate) VALUES (%1, 1, 1)").arg(carded));
    const int main = folio(ended, false);
    Execute(QStringLiteral("INSERT INTO Folios (ReferenceNumber, GuestNumber, OpenFolio, FkFolio) VALUES (%1, %2, 1, %3)").arg(ended).arg(guest(ended)).arg(main));

    const QStringList expected = Column(QStringLiteral(
        "SELECT f.FolioNumber FROM Folios f JOIN Reservations r ON r.ReferenceNumber = f.ReferenceNumber AND r.GuestNumber = f.GuestNumber "
        "WHERE f.OpenFolio = 0 AND r.Status IN (6, 7, 8) AND NOT EXISTS (SELECT 1 FROM Transactions t WHERE t.FolioNumber = f.FolioNumber "
        "OR t.MovedFolioNr = f.FolioNumber) AND NOT EXISTS (SELECT 1 FROM Folios s WHERE s.FkFolio = f.FolioNumber) "
        "AND NOT EXISTS (SELECT 1 FROM FolioCardXTab c WHERE c.FolioNumber = f.FolioNumber) "
        "AND NOT EXISTS (SELECT 1 FROM FolioRestResTableChairsXTab c WHERE c.FolioNumber = f.FolioNumber) ORDER BY f.FolioNumber"));
    ASSERT_GE(expected.size(), 2);
    const int total = Int(QStringLiteral("SELECT COUNT(*) FROM Folios"));
    TDbState* state = TXState::Get(QStringLiteral("TFolioLookupTest.Clean"), nullptr, true);
    const TDeleteInfo info = TFolioFX::DeleteOldFolios(state, TProgramPart::ppReception);
    TXState::Drop(state, true);
    EXPECT_EQ(info.Deleted, expected.size());
    EXPECT_EQ(info.TotalRowsAffected, expected.size());
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Folios")), total - expected.size());
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Folios WHERE FolioNumber IN (%1)").arg(expected.join(QLatin1Char(',')))), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Folios WHERE FolioNumber IN (%1, %2)").arg(carded).arg(main)), 2);
    // A second run finds nothing left.
    state = TXState::Get(QStringLiteral("TFolioLookupTest.Clean"), nullptr, true);
    EXPECT_EQ(TFolioFX::DeleteOldFolios(state, TProgramPart::ppReception).Deleted, 0);
    TXState::Drop(state, true);
}

TEST_F(TFolioLookupTest, ACardsCustomerGivesTheBonusToSpendAndTheDiscountByKeyOrText)
{
    const int customer = Int(QStringLiteral("SELECT MIN(CustomerNumber) FROM Customer WHERE CustomerNumber > 10"));
    const int folio = Int(QStringLiteral("SELECT MIN(FolioNumber) FROM Folios"));
    ASSERT_GT(customer, 0);
    // A card text that would end the statement if it were pasted into it.
    const QString cardText = QStringLiteral("77'; DELETE FROM Card; --");
    Execute(QStringLiteral("INSERT INTO Card (CardString, LogNumber) VALUES (:Text, 1)"), {{QStringLiteral("Text"), cardText}});
    const int card = Int(QStringLiteral("SELECT MAX(PK_Card) FROM Card"));
    // The discount is kept per hotel: the first hotel's counts.
    Execute(QStringLiteral("DELETE FROM CustomerFieldsPerHotel WHERE CustomerNumber = %1").arg(customer));
    Execute(QStringLiteral("INSERT INTO CustomerFieldsPerHotel (CustomerNumber, HotelNumber, DiscountAll) VALUES (%1, 2, 3), (%1, 1, 12.5)").arg(customer));

    TLoyaltyCardResult result;
    result.AResultText = QStringLiteral("old");
    result.AAmountSaldo = Currency(9);
    EXPECT_TRUE(TFolioFX::PostAmount(folio, Currency(100), result));
    EXPECT_EQ(result.AAmountSaldo, Currency());   // no card on the folio
    EXPECT_EQ(result.AResultText, QString());
    EXPECT_EQ(result.AExternalBonusSystem, -1);
    EXPECT_EQ(TFolioFX::GetCostumerDiscountAll(cardText, 0), 0.0);   // the card belongs to nobody yet

    Execute(QStringLiteral("INSERT INTO CustomerCardXTab (CustomerNumber, FK_Card, LogNumberCreate) VALUES (%1, %2, 1)").arg(customer).arg(card));
    Execute(QStringLiteral("INSERT INTO FolioCardXTab (FolioNumber, FK_Card, LogNumberCreate) VALUES (%1, %2, 1)").arg(folio).arg(card));
    Execute(QStringLiteral("INSERT INTO BonusPointsManual (BonusPoints, CustomerNumber, DateStamp, HotelCustomerNumber) VALUES "
                           "(150.5, %1, 0, 1), (-40, %1, 0, 1)")
                .arg(customer));
    EXPECT_TRUE(TFolioFX::PostAmount(folio, Currency(100), result));
    EXPECT_EQ(result.AAmountSaldo, Currency(110.5));
    Execute(QStringLiteral("INSERT INTO BonusPointsManual (BonusPoints, CustomerNumber, DateStamp, HotelCustomerNumber) VALUES (-200, %1, 0, 1)").arg(customer));
    EXPECT_TRUE(TFolioFX::PostAmount(folio, Currency(100), result));
    EXPECT_EQ(result.AAmountSaldo, Currency());

    EXPECT_EQ(TFolioFX::GetFolioCardString(card), cardText);
    EXPECT_EQ(TFolioFX::GetFolioCardString(99999999), QString());
    EXPECT_EQ(TFolioFX::GetCostumerDiscountAll(cardText, 0), 12.5);
    EXPECT_EQ(TFolioFX::GetCostumerDiscountAll(QStringLiteral("no such card"), card), 12.5);
    EXPECT_EQ(TFolioFX::GetCostumerDiscountAll(QStringLiteral("no such card"), 0), 0.0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Card WHERE PK_Card = %1").arg(card)), 1);

    // A database that cannot answer: no bonus, and false rather than an error.
    Execute(QStringLiteral("DROP TABLE BonusPointsManual"));
    result.AAmountSaldo = Currency(9);
    EXPECT_FALSE(TFolioFX::PostAmount(folio, Currency(100), result));
    EXPECT_EQ(result.AAmountSaldo, Currency());
}

TEST_F(TFolioLookupTest, AFailedTotalCheckSaysItsFiguresAndTheFolio)
{
    TFolioFX fx(nullptr, TXState::GetDefaultState());
    fx.Properties->SetFolioNumber(Int(QStringLiteral("SELECT MIN(FolioNumber) FROM Folios")));
    fx.Open();
    const QString message = fx.GetTotalCheckMsg(Currency(100), Currency(99), Currency(80), Currency(19));
    EXPECT_TRUE(message.contains(QStringLiteral("Total = 100")) && message.contains(QStringLiteral("Total=99"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("(Folio=%1, Receipt=0)").arg(fx.Properties->FolioNumber()))) << message.toStdString();

    // The state a new folio class starts with.
    EXPECT_FALSE(fx.InvoiceSpecified());
    fx.SetInvoiceSpecified(true);
    EXPECT_TRUE(fx.InvoiceSpecified());
    EXPECT_FALSE(fx.FolioCheckoutReady());
    EXPECT_FALSE(fx.HasSplit());
}

} // namespace
