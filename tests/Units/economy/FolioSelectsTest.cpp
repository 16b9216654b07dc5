// The folio lists on the demo hotel against plain selects: the folios of one kind with their
// split counts and table bookings, a database without split folios, the computed kind of one
// folio, the invoice view's variants, the invoice list and the folios of an invoice.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/economy/FolioFX.h"

#include <QSet>

namespace {

using TNumbers = QList<int>;

class TFolioSelectsTest : public TEconomyDemoTest {
protected:
    TNumbers Numbers(const QString& ASQL) const
    {
        const TDbResultSet rs = Query(ASQL);
        TNumbers result;
        for (int i = 0; i < rs.RowCount(); ++i)
            result << rs.Value(i, 0).AsInteger();
        return result;
    }
    // The values of a column of the open list, in its order.
    static TNumbers Column(TFolioFX& AFolios, const QString& AField)
    {
        TNumbers result;
        TDataSet& rows = *AFolios.ActiveDataset();
        for (rows.First(); !rows.Eof(); rows.Next())
            result << (rows.FieldByName(AField)->IsNull() ? 0 : rows.FieldByName(AField)->AsInteger());
        return result;
    }
    static TNumbers Sorted(TNumbers A)
    {
        std::sort(A.begin(), A.end());
        return A;
    }
    // The folios that have a posting on an invoice.
    QString InvoicedFolioSQL() const
    {
        return QStringLiteral("SELECT DISTINCT T.FolioNumber FROM Transactions T JOIN InvoiceTransactionXtab IX ON IX.FkTransaction = "
                              "T.TransactionNumber");
    }
    // Turns some invoiced reservation folios and one open folio without invoice into folios of
    // their guest's address without reservation, as the demo writes none; their numbers.
    TNumbers MakeInvoiceFolios() const
    {
        TNumbers folios = Numbers(QStringLiteral("SELECT FolioNumber FROM Folios WHERE ReferenceNumber > 0 AND ReservationAddressNumber > 0 "
                                                 "AND FolioNumber IN (%1) ORDER BY FolioNumber")
                                      .arg(InvoicedFolioSQL()))
                               .mid(0, 4);
        folios << Int(QStringLiteral("SELECT MIN(FolioNumber) FROM Folios WHERE ReferenceNumber > 0 AND ReservationAddressNumber > 0 "
                                     "AND OpenFolio = 1 AND FolioNumber NOT IN (%1)")
                          .arg(InvoicedFolioSQL()));
        QStringList list;
        for (const int folio : folios)
            list << QString::number(folio);
        Execute(QStringLiteral("UPDATE Folios SET ReferenceNumber = 0, GuestNumber = 0 WHERE FolioNumber IN (%1)").arg(list.join(u',')));
        return folios;
    }
    // The invoice view's folios written plainly: AExtra narrows them.
    TNumbers PlainInvoiceView(const QString& AExtra) const
    {
        return Numbers(QStringLiteral("SELECT F.FolioNumber FROM Folios F WHERE F.FolioNumber > 0 AND F.FkFolio IS NULL "
                                      "AND F.FolioNumber NOT IN (SELECT FolioNumber FROM FolioRestResTableChairsXTab) "
                                      "AND (F.ReferenceNumber IS NULL OR F.ReferenceNumber = 0) %1 ORDER BY F.FolioNumber")
                           .arg(AExtra));
    }
    // Invoiced from the start of AFrom to the end of ATo.
    QString InvoicedBetween(const QDate& AFrom, const QDate& ATo) const
    {
        const QString iso = QStringLiteral("yyyy-MM-dd");
        return QStringLiteral("AND F.FolioNumber IN (SELECT T.FolioNumber FROM Transactions T JOIN InvoiceTransactionXtab IX ON IX.FkTransaction = "
                              "T.TransactionNumber JOIN Invoice I ON I.PkInvoice = IX.FkInvoice WHERE I.CreatedDate >= '%1' AND "
                              "I.CreatedDate < '%2')")
            .arg(AFrom.toString(iso), ATo.addDays(1).toString(iso));
    }
};

TEST_F(TFolioSelectsTest, FoliosOfOneKindAreThoseOfAPlainSelectWithTheirSplitsAndBookings)
{
    // A reservation guest with folios; one of them gets a split.
    const TDbResultSet guest = Query(QStringLiteral("SELECT ReferenceNumber, MAX(GuestNumber) FROM Folios WHERE ReferenceNumber > 0 "
                                                    "GROUP BY ReferenceNumber HAVING COUNT(*) > 1 ORDER BY ReferenceNumber"));
    ASSERT_GE(guest.RowCount(), 1);
    const int reference = guest.Value(0, 0).AsInteger(), guestNumber = guest.Value(0, 1).AsInteger();
    const int main = Int(QStringLiteral("SELECT MIN(FolioNumber) FROM Folios WHERE ReferenceNumber = %1").arg(reference));
    Execute(QStringLiteral("INSERT INTO Folios (ReferenceNumber, GuestNumber, OpenFolio, FkFolio, HotelCustomerNumber) "
                           "SELECT ReferenceNumber, GuestNumber, 1, FolioNumber, HotelCustomerNumber FROM Folios WHERE FolioNumber = %1")
                .arg(main));

    const struct {
        int Guest;
        QString Guests;   // the guest numbers a plain select takes
    } rooms[] = {{guestNumber, QStringLiteral("0, %1").arg(guestNumber)}, {0, QStringLiteral("SELECT GuestNumber FROM Folios")}};
    for (const auto& c : rooms) {
        TFolioFX fx(nullptr, TXState::GetDefaultState());
        fx.Properties->SetReferenceNumber(reference);
        if (c.Guest > 0)
            fx.Properties->SetGuestNumber(c.Guest);
        ASSERT_TRUE(fx.SelectForFolioType(TFolioType::ftRoom, true));
        fx.Open();
        EXPECT_EQ(Sorted(Column(fx, QStringLiteral("FolioNumber"))),
                  Numbers(QStringLiteral("SELECT FolioNumber FROM Folios WHERE ReferenceNumber = %1 AND GuestNumber IN (%2) ORDER BY FolioNumber")
                              .arg(reference)
                              .arg(c.Guests)))
            << c.Guest;
        // Guests from the highest down.
        const TNumbers guestColumn = Column(fx, QStringLiteral("GuestNumber"));
        EXPECT_TRUE(std::is_sorted(guestColumn.rbegin(), guestColumn.rend())) << c.Guest;
        const TNumbers folios = Column(fx, QStringLiteral("FolioNumber")), splits = Column(fx, QStringLiteral("SplitCount"));
        for (int i = 0; i < folios.size(); ++i)
            EXPECT_EQ(splits[i], Int(QStringLiteral("SELECT COUNT(*) FROM Folios WHERE FkFolio = %1").arg(folios[i]))) << folios[i];
        if (c.Guest == 0)
            EXPECT_TRUE(splits.contains(1));
    }

    // Invoice folios of an address, by address kind.
    const TNumbers invoiceFolios = MakeInvoiceFolios();
    const int address = Int(QStringLiteral("SELECT ReservationAddressNumber FROM Folios WHERE FolioNumber = %1").arg(invoiceFolios.first()));
    {
        TFolioFX fx(nullptr, TXState::GetDefaultState());
        fx.Properties->SetReservationAddressNumber(address);
        fx.SelectForFolioType(TFolioType::ftInvoice, true);
        fx.Open();
        EXPECT_EQ(Column(fx, QStringLiteral("FolioNumber")),
                  Numbers(QStringLiteral("SELECT FolioNumber FROM Folios WHERE ReservationAddressNumber = %1 ORDER BY FolioNumber").arg(address)));
        EXPECT_EQ(Column(fx, QStringLiteral("AddressType")).first(),
                  Int(QStringLiteral("SELECT AddressType FROM ReservationAddress WHERE AddressNumber = %1").arg(address)));
    }

    // The table folio of a booking line: its table is the booked hall with table booking on,
    // the chair link's table without.
    const TDbResultSet booked = Query(QStringLiteral(
        "SELECT X.FolioNumber, X.TableNumber, X.ChairNumber, H.Number, L.ReferenceNumber, L.GuestNo, HT.ResourceType FROM FolioRestResTableChairsXTab X "
        "JOIN ReservationConferenceLine L ON L.ReservationConfLineNumber = X.RestaurantReservationNumber AND L.TableBooking = 1 "
        "JOIN ConferenceRooms H ON H.ConferenceRoomNumber = L.ConferenceRoomNumber "
        "JOIN ConferenceRoomTypes HT ON HT.ConferenceRoomTypeNumber = H.ConferenceRoomTypeNumber"));
    ASSERT_EQ(booked.RowCount(), 1);
    for (const bool tableBooking : {true, false}) {
        TFolioFX fx(nullptr, TXState::GetDefaultState());
        fx.Properties->SetFolioNumber(booked.Value(0, 0).AsInteger());
        fx.SelectForFolioType(TFolioType::ftTable, tableBooking);
        fx.Open();
        ASSERT_EQ(Column(fx, QStringLiteral("FolioNumber")), TNumbers{booked.Value(0, 0).AsInteger()});
        EXPECT_EQ(fx.TableNumber(), booked.Value(0, tableBooking ? 3 : 1).AsInteger()) << tableBooking;
        EXPECT_EQ(fx.ChairNumber(), booked.Value(0, 2).AsInteger());
        EXPECT_EQ(fx.RestReferenceNumber(), booked.Value(0, 4).AsInteger());
        EXPECT_EQ(Column(fx, QStringLiteral("RestGuestNumber")).first(), booked.Value(0, 5).AsInteger());
        EXPECT_EQ(Column(fx, QStringLiteral("TableResourceType")).first(), tableBooking ? booked.Value(0, 6).AsInteger() : 0);
        EXPECT_EQ(fx.FolioType(), TFolioType::ftTable);
    }
}

TEST_F(TFolioSelectsTest, WithoutTheSplitColumnNoStatementNamesItNorCountsSplits)
{
    Execute(QStringLiteral("ALTER TABLE Folios DROP COLUMN FkFolio"));
    Execute(QStringLiteral("ALTER TABLE Folios DROP COLUMN FkProjectCode"));
    // The process-wide answer of the column question is the database's from here on.
    TBaseQuery::FieldExistsCache().Store(QStringLiteral("FkFolio;Folios"), false);
    const int reference = Int(QStringLiteral("SELECT MIN(ReferenceNumber) FROM Folios WHERE ReferenceNumber > 0"));
    const int tableFolio = Int(QStringLiteral("SELECT MIN(FolioNumber) FROM FolioRestResTableChairsXTab"));
    for (const TFolioType kind : {TFolioType::ftRoom, TFolioType::ftInvoice, TFolioType::ftTable}) {
        TFolioFX fx(nullptr, TXState::GetDefaultState());
        if (kind == TFolioType::ftTable)
            fx.Properties->SetFolioNumber(tableFolio);
        else
            fx.Properties->SetReferenceNumber(reference);
        EXPECT_FALSE(fx.SelectForFolioType(kind, true));
        fx.Open();
        EXPECT_FALSE(fx.SQL().Text().contains(QStringLiteral("FkFolio"), Qt::CaseInsensitive)) << int(kind);
        EXPECT_FALSE(fx.SQL().Text().contains(QStringLiteral("FkProjectCode"), Qt::CaseInsensitive)) << int(kind);
        EXPECT_EQ(fx.ActiveDataset()->FindField(QStringLiteral("SplitCount")), nullptr);
        EXPECT_FALSE(fx.IsEmpty()) << int(kind);
    }
    TFolioFX view(nullptr, TXState::GetDefaultState());
    view.SelectForInvoiceView(1, TDateTime(), TDateTime(), TYesNo::ynUndefined, -1, false, false);
    view.Open();
    EXPECT_FALSE(view.SQL().Text().contains(QStringLiteral("FkFolio"), Qt::CaseInsensitive));
    EXPECT_EQ(TFolioFX::GetFolioWithType(tableFolio).FolioType(), TFolioType::ftTable);
    TBaseQuery::FieldExistsCache().Store(QStringLiteral("FkFolio;Folios"), true);
}

TEST_F(TFolioSelectsTest, OneFolioComesWithTheKindItsRowSays)
{
    const TNumbers invoiceFolios = MakeInvoiceFolios();
    const struct {
        TFolioType Kind;
        QString Folio;   // a plain select of a folio of that kind
    } kinds[] = {
        {TFolioType::ftSales, QStringLiteral("SELECT MIN(FolioNumber) FROM Folios WHERE ReferenceNumber IS NULL AND ReservationAddressNumber IS NULL "
                                             "AND FolioNumber NOT IN (SELECT FolioNumber FROM FolioRestResTableChairsXTab)")},
        {TFolioType::ftInvoice, QString::number(invoiceFolios.first())},
        {TFolioType::ftRoom, QStringLiteral("SELECT MIN(FolioNumber) FROM Folios WHERE ReferenceNumber > 0")},
        {TFolioType::ftTable, QStringLiteral("SELECT MAX(FolioNumber) FROM FolioRestResTableChairsXTab")},
    };
    TFolioFX* shared = nullptr;
    for (const auto& k : kinds) {
        const int folio = k.Folio.startsWith(QStringLiteral("SELECT")) ? Int(k.Folio) : k.Folio.toInt();
        ASSERT_GT(folio, 0) << int(k.Kind);
        TFolioFX& fx = TFolioFX::GetFolioWithType(folio);
        EXPECT_TRUE(!shared || shared == &fx);
        shared = &fx;
        ASSERT_EQ(Column(fx, QStringLiteral("FolioNumber")), TNumbers{folio});
        EXPECT_EQ(fx.FolioType(), k.Kind) << folio;
    }
}

TEST_F(TFolioSelectsTest, TheInvoiceViewsVariantsAreThoseOfPlainSelects)
{
    MakeInvoiceFolios();
    const TDbResultSet days = Query(QStringLiteral("SELECT MIN(I.CreatedDate), MAX(I.CreatedDate) FROM Invoice I JOIN InvoiceTransactionXtab IX "
                                                   "ON IX.FkInvoice = I.PkInvoice JOIN Transactions T ON T.TransactionNumber = IX.FkTransaction "
                                                   "JOIN Folios F ON F.FolioNumber = T.FolioNumber WHERE ISNULL(F.ReferenceNumber, 0) = 0"));
    const QDate first = QDateFromDateTime(days.Value(0, 0).AsDateTime()), last = QDateFromDateTime(days.Value(0, 1).AsDateTime());
    ASSERT_TRUE(first.isValid() && last.isValid());
    const QString iso = QStringLiteral("yyyy-MM-dd");
    const QDate monthStart(first.year(), first.month(), 1), monthEnd = monthStart.addMonths(1).addDays(-1);
    const int hotel = Int(QStringLiteral("SELECT MIN(C.HotelNumber) FROM Folios F JOIN Customer C ON C.CustomerNumber = F.HotelCustomerNumber "
                                         "WHERE ISNULL(F.ReferenceNumber, 0) = 0"));
    const QString ofHotel = QStringLiteral("AND F.HotelCustomerNumber IN (SELECT CustomerNumber FROM Customer WHERE HotelNumber = %1)").arg(hotel);
    const struct {
        int State;
        QDate From, To;
        TYesNo Open;
        int Hotel;
        QString Plain;   // the plain select's extra condition
    } cases[] = {
        {1, {}, {}, TYesNo::ynYes, -1, QStringLiteral("AND F.OpenFolio = 1")},
        {1, {}, {}, TYesNo::ynNo, -1, QStringLiteral("AND F.OpenFolio = 0")},
        {1, {}, {}, TYesNo::ynUndefined, -1, QString()},
        {1, {}, {}, TYesNo::ynUndefined, hotel, ofHotel},
        {2, monthStart, monthEnd, TYesNo::ynYes, -1, QStringLiteral("AND F.OpenFolio = 1")},
        {2, monthStart, monthEnd, TYesNo::ynNo, -1, InvoicedBetween(monthStart, monthEnd)},
        {2, monthStart, monthEnd, TYesNo::ynNo, hotel, InvoicedBetween(monthStart, monthEnd) + ofHotel},
        {2, last, last, TYesNo::ynNo, -1, InvoicedBetween(last, last)},
        {3, first, monthEnd, TYesNo::ynNo, -1, InvoicedBetween(QDate(1900, 1, 1), first)},
        {0, first.addDays(-40), first.addDays(-10), TYesNo::ynNo, -1, InvoicedBetween(first.addDays(-40), first.addDays(-10))},
        {0, last.addDays(1), last.addDays(30), TYesNo::ynNo, -1, InvoicedBetween(last.addDays(1), last.addDays(30))},
    };
    int nonEmpty = 0;
    for (const auto& c : cases) {
        TFolioFX fx(nullptr, TXState::GetDefaultState());
        fx.SelectForInvoiceView(c.State, DateTimeFromQDate(c.From), DateTimeFromQDate(c.To), c.Open, c.Hotel, false, true);
        fx.Open();
        const TNumbers expected = PlainInvoiceView(c.Plain);
        EXPECT_EQ(Column(fx, QStringLiteral("FolioNumber")), expected) << c.State << " " << int(c.Open) << " " << qPrintable(c.Plain);
        nonEmpty += expected.isEmpty() ? 0 : 1;
        // The row's own columns: balance, address and first posting's day.
        TDataSet& rows = *fx.ActiveDataset();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const int folio = rows.FieldByName(QStringLiteral("FolioNumber"))->AsInteger();
            Currency balance;
            ASSERT_TRUE(TFolioFX::GetBalance(balance, folio));
            EXPECT_EQ(rows.FieldByName(QStringLiteral("Balance"))->AsCurrency(), balance) << folio;
            const TDbResultSet name = Query(QStringLiteral("SELECT ISNULL(A.LastName, '') FROM Folios F LEFT JOIN ReservationAddress A "
                                                           "ON A.AddressNumber = F.ReservationAddressNumber WHERE F.FolioNumber = %1").arg(folio));
            EXPECT_EQ(rows.FieldByName(QStringLiteral("LastName"))->AsString(), name.Value(0, 0).AsString()) << folio;
            const TDbResultSet firstPosting = Query(QStringLiteral("SELECT TOP 1 DateStamp FROM Transactions WHERE FolioNumber = %1 "
                                                                   "ORDER BY TransactionNumber").arg(folio));
            if (firstPosting.RowCount() > 0)
                EXPECT_EQ(QDateFromDateTime(rows.FieldByName(QStringLiteral("FolioDate"))->AsDateTime()),
                          QDateFromDateTime(firstPosting.Value(0, 0).AsDateTime()));
        }
    }
    EXPECT_GE(nonEmpty, 6);

    // AState 4 selects nothing, whatever else is given.
    for (const TYesNo open : {TYesNo::ynYes, TYesNo::ynNo, TYesNo::ynUndefined}) {
        TFolioFX fx(nullptr, TXState::GetDefaultState());
        fx.SelectForInvoiceView(4, DateTimeFromQDate(monthStart), DateTimeFromQDate(monthEnd), open, -1, true, true);
        fx.Open();
        EXPECT_TRUE(fx.IsEmpty()) << int(open);
    }
}

TEST_F(TFolioSelectsTest, TheInvoiceListShowsTheInvoicedFoliosAndTheNameOnlyWhenAsked)
{
    const TNumbers invoiceFolios = MakeInvoiceFolios();
    const int hotel = Int(QStringLiteral("SELECT MIN(C.HotelNumber) FROM Folios F JOIN Customer C ON C.CustomerNumber = F.HotelCustomerNumber "
                                         "WHERE F.FolioNumber = %1").arg(invoiceFolios.first()));
    const TNumbers invoiced = PlainInvoiceView(QStringLiteral("AND F.FolioNumber IN (%1)").arg(InvoicedFolioSQL()));
    ASSERT_GE(invoiced.size(), 2);
    const struct {
        QString Hotels, Visible;
        bool Name;
        TNumbers Expected;
    } cases[] = {
        {QString(), QStringLiteral(";LastName;"), true, invoiced},
        {QString(), QStringLiteral(";FirstName;City;"), false, invoiced},
        {QString::number(hotel), QStringLiteral(";Hotels;"), false,
         PlainInvoiceView(QStringLiteral("AND F.FolioNumber IN (%1) AND F.HotelCustomerNumber IN (SELECT CustomerNumber FROM Customer WHERE HotelNumber = %2)")
                              .arg(InvoicedFolioSQL())
                              .arg(hotel))},
        {QStringLiteral("9999"), QStringLiteral(";Hotels;LastName;"), true, {}},
        // Without the marker the hotels only add their column.
        {QStringLiteral("9999"), QStringLiteral(";LastName;"), true, invoiced},
    };
    for (const auto& c : cases) {
        TFolioFX fx(nullptr, TXState::GetDefaultState());
        fx.SelectInvoiceList(c.Hotels, QStringLiteral("ignored"), c.Visible);
        fx.Open();
        EXPECT_EQ(Column(fx, QStringLiteral("FolioNumber")), c.Expected) << qPrintable(c.Hotels + c.Visible);
        EXPECT_EQ(fx.ActiveDataset()->FindField(QStringLiteral("LastName")) != nullptr, c.Name) << qPrintable(c.Visible);
        EXPECT_EQ(fx.ActiveDataset()->FindField(QStringLiteral("HotelCustomerNumber")) != nullptr, !c.Hotels.isEmpty());
    }
    TFolioFX fx(nullptr, TXState::GetDefaultState());
    EXPECT_THROW(fx.SelectInvoiceList(QStringLiteral("1,2) OR (1=1"), QString(), QStringLiteral(";Hotels;")), EConvertError);
    EXPECT_THROW(fx.SelectInvoiceList(QStringLiteral("1;DROP TABLE Folios"), QString(), QStringLiteral(";Hotels;")), EConvertError);
}

TEST_F(TFolioSelectsTest, AReprintListsExactlyTheFoliosWithPostingsOnTheInvoice)
{
    // Invoices whose lines lie on one folio and on several.
    const TNumbers invoices = Numbers(QStringLiteral("SELECT IX.FkInvoice FROM InvoiceTransactionXtab IX JOIN Transactions T ON T.TransactionNumber = IX.FkTransaction "
                                                     "GROUP BY IX.FkInvoice ORDER BY COUNT(DISTINCT T.FolioNumber) DESC, IX.FkInvoice"));
    ASSERT_GE(invoices.size(), 2);
    TFolioFX fx(nullptr, TXState::GetDefaultState());
    for (const int invoice : {invoices.first(), invoices.last(), 999999}) {
        fx.Close();
        fx.Select4Reprint(invoice);
        fx.Open();
        EXPECT_EQ(Column(fx, QStringLiteral("FolioNumber")),
                  Numbers(QStringLiteral("SELECT DISTINCT T.FolioNumber FROM Transactions T JOIN InvoiceTransactionXtab IX ON IX.FkTransaction = T.TransactionNumber "
                                         "WHERE IX.FkInvoice = %1 ORDER BY T.FolioNumber").arg(invoice)))
            << invoice;
        // The room of each reservation folio: the guest's room line's room.
        TDataSet& rows = *fx.ActiveDataset();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const int folio = rows.FieldByName(QStringLiteral("FolioNumber"))->AsInteger();
            const TDbResultSet room = Query(QStringLiteral(
                "SELECT TOP 1 CASE WHEN R.SideHouse = 1 THEN RM.SideHouseNumber ELSE RM.Number END FROM Folios F "
                "JOIN Reservations R ON R.ReferenceNumber = F.ReferenceNumber AND R.GuestNumber = F.GuestNumber "
                "JOIN ReservationRoomlineXTab X ON X.ReferenceNumber = R.ReferenceNumber AND X.GuestNumber = R.GuestNumber "
                "JOIN ReservationRoomline L ON L.LineNumber = X.LineNumber JOIN Rooms RM ON RM.RoomNumber = L.RoomNumber "
                "WHERE F.FolioNumber = %1 ORDER BY X.LineNumber").arg(folio));
            const TField* number = rows.FieldByName(QStringLiteral("Number"));
            EXPECT_EQ(number->IsNull() ? 0 : number->AsInteger(), room.RowCount() ? room.Value(0, 0).AsInteger() : 0) << folio;
        }
    }
}

}   // namespace
