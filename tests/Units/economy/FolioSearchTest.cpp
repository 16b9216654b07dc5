// The combined folio and invoice search on the demo hotel: each criterion against a plain
// select of the folios it should find, the row limit, the result columns every branch gives
// and caller text that must not reach the statement.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/economy/FolioFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <QSet>

#include <functional>

namespace {

using TNumbers = QList<int>;

// Folios linked to a booked table: the table branch gives them.
const QString TableLineFolios = QStringLiteral(
    "SELECT X.FolioNumber FROM FolioRestResTableChairsXTab X JOIN ReservationConferenceLine L ON L.ReservationConfLineNumber = "
    "X.RestaurantReservationNumber AND L.TableBooking = 1");
const QString AllTypes = QStringLiteral(";FolioNumber;LastName;");

class TFolioSearchTest : public TEconomyDemoTest {
protected:
    void SetUp() override
    {
        TEconomyDemoTest::SetUp();
        THotelSetupTX::SetSettingInt(TSetting::hsSearchResultTopRowLimit, 0);
    }
    TNumbers Numbers(const QString& ASQL) const
    {
        const TDbResultSet rs = Query(ASQL);
        TNumbers result;
        for (int i = 0; i < rs.RowCount(); ++i)
            if (!rs.Value(i, 0).IsNull())
                result << rs.Value(i, 0).AsInteger();
        return result;
    }
    // The distinct folio numbers the search gave, ascending.
    static TNumbers Folios(TFolioFX& AFx)
    {
        TNumbers result;
        TDataSet& rows = *AFx.ActiveDataset();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const TField* folio = rows.FieldByName(QStringLiteral("FolioNumber"));
            if (!folio->IsNull() && !result.contains(folio->AsInteger()))
                result << folio->AsInteger();
        }
        std::sort(result.begin(), result.end());
        return result;
    }
    // The folios whose address passes ACondition (on A): the folio's own for one without
    // reservation, else the guest's of the reservation row or the table booking.
    TNumbers PlainByAddress(const QString& ACondition) const
    {
        return Numbers(QStringLiteral(
            "SELECT F.FolioNumber FROM Folios F LEFT JOIN ReservationAddress A ON A.AddressNumber = F.ReservationAddressNumber "
            "WHERE ISNULL(F.ReferenceNumber, 0) = 0 AND F.FolioNumber NOT IN (%2) AND (%1) "
            "UNION SELECT F.FolioNumber FROM Folios F JOIN Reservations R ON R.ReferenceNumber = F.ReferenceNumber AND R.GuestNumber = F.GuestNumber "
            "JOIN ReservationAddressXTab AX ON AX.ReferenceNumber = R.ReferenceNumber AND AX.GuestNumber = R.GuestNumber AND AX.AddressTypeNumber = 1 "
            "JOIN ReservationAddress A ON A.AddressNumber = AX.AddressNumber WHERE F.ReferenceNumber > 0 AND F.FolioNumber NOT IN (%2) AND (%1) "
            "UNION SELECT X.FolioNumber FROM FolioRestResTableChairsXTab X JOIN ReservationConferenceLine L ON L.ReservationConfLineNumber = "
            "X.RestaurantReservationNumber AND L.TableBooking = 1 JOIN ReservationAddressXTab AX ON AX.ReferenceNumber = L.ReferenceNumber "
            "AND AX.GuestNumber = L.GuestNo AND AX.AddressTypeNumber = 1 JOIN ReservationAddress A ON A.AddressNumber = AX.AddressNumber "
            "WHERE (%1) ORDER BY 1")
                           .arg(ACondition, TableLineFolios));
    }
    // The folios with a posting on an invoice that passes ACondition (on I).
    TNumbers PlainByInvoice(const QString& ACondition) const
    {
        return Numbers(QStringLiteral("SELECT DISTINCT T.FolioNumber FROM Transactions T JOIN InvoiceTransactionXTab IX ON IX.FkTransaction = "
                                      "T.TransactionNumber JOIN Invoice I ON I.PkInvoice = IX.FkInvoice WHERE %1 ORDER BY 1")
                           .arg(ACondition));
    }
    // The folios whose lines pass ACondition (on T).
    TNumbers PlainByLines(const QString& ACondition) const
    {
        return Numbers(QStringLiteral("SELECT DISTINCT T.FolioNumber FROM Transactions T WHERE %1 ORDER BY 1").arg(ACondition));
    }
    // The folios whose total of balance and result lines, with VAT, lies in the range.
    TNumbers PlainFolioTotals(double AMin, double AMax) const
    {
        return Numbers(QStringLiteral("SELECT T.FolioNumber FROM Transactions T JOIN Accounts A ON A.AccountNumber = T.AccountNumber "
                                      "WHERE A.Balance IN (1, 2) AND A.AccountType NOT IN (1, 2) AND T.Payment = 0 AND T.MovedDeleted = 0 "
                                      "GROUP BY T.FolioNumber HAVING SUM(T.Pieces * T.PriceOverwrite * (CASE WHEN T.Debit = 1 THEN 1.0 ELSE -1.0 END) * "
                                      "(CASE WHEN A.AccountType IN (4, 5, 6) THEN 1.0 ELSE 1.0 + ISNULL(T.VATValue, 0) / 100.0 END)) BETWEEN %1 AND %2 "
                                      "ORDER BY 1")
                           .arg(AMin)
                           .arg(AMax));
    }
    // The signed total with VAT of balance and result lines, ALines narrowing them (on T).
    static QString PlainTotal(const QString& ALines)
    {
        return QStringLiteral("(SELECT SUM(T.Pieces * T.PriceOverwrite * (CASE WHEN T.Debit = 1 THEN 1.0 ELSE -1.0 END) * "
                              "(CASE WHEN A.AccountType IN (4, 5, 6) THEN 1.0 ELSE 1.0 + ISNULL(T.VATValue, 0) / 100.0 END)) FROM Transactions T "
                              "JOIN Accounts A ON A.AccountNumber = T.AccountNumber WHERE A.Balance IN (1, 2) AND A.AccountType NOT IN (1, 2) "
                              "AND T.Payment = 0 AND T.MovedDeleted = 0 AND %1)")
            .arg(ALines);
    }
    // Reservation folios and table folios whose reservation row passes ACondition (on R).
    TNumbers PlainByReservation(const QString& ACondition) const
    {
        return Numbers(QStringLiteral("SELECT F.FolioNumber FROM Folios F JOIN Reservations R ON R.ReferenceNumber = F.ReferenceNumber AND "
                                      "R.GuestNumber = F.GuestNumber WHERE F.FolioNumber NOT IN (%2) AND (%1) "
                                      "UNION SELECT X.FolioNumber FROM FolioRestResTableChairsXTab X JOIN ReservationConferenceLine L ON "
                                      "L.ReservationConfLineNumber = X.RestaurantReservationNumber AND L.TableBooking = 1 JOIN Reservations R ON "
                                      "R.ReferenceNumber = L.ReferenceNumber AND R.GuestNumber = L.GuestNo WHERE (%1) ORDER BY 1")
                           .arg(ACondition, TableLineFolios));
    }
    static void Search(TFolioFX& AFx, const std::function<void(TFolioFX&)>& ACriteria, TSearchAmountTypeSet AAmounts = {},
                       TSearchDateTypeSet ADates = {}, const QString& AVisible = AllTypes)
    {
        AFx.InitInvoiceResult();
        ACriteria(AFx);
        AFx.SelectInvoiceResult(0, 0, AAmounts, ADates, AVisible);
        AFx.Open();
    }
    static QString Iso(const QDate& ADate) { return ADate.toString(QStringLiteral("yyyy-MM-dd")); }
};

TEST_F(TFolioSearchTest, EachCriterionFindsTheFoliosOfAPlainSelect)
{
    // A name with a quote, on a guest address of a folio.
    const int quoted = Int(QStringLiteral("SELECT MIN(AX.AddressNumber) FROM ReservationAddressXTab AX JOIN Folios F ON F.ReferenceNumber = "
                                          "AX.ReferenceNumber AND F.GuestNumber = AX.GuestNumber WHERE AX.AddressTypeNumber = 1"));
    Execute(QStringLiteral("UPDATE ReservationAddress SET LastName = 'O''Malley' WHERE AddressNumber = %1").arg(quoted));
    const TDbResultSet invoice = Query(QStringLiteral("SELECT TOP 1 I.BillNumber, I.InvoiceNumber, I.PkInvoice FROM Invoice I WHERE I.InvoiceNumber > 0 "
                                                      "ORDER BY I.PkInvoice DESC"));
    ASSERT_EQ(invoice.RowCount(), 1);
    const int bill = invoice.Value(0, 0).AsInteger(), invoiceNumber = invoice.Value(0, 1).AsInteger();
    const int folio = Int(QStringLiteral("SELECT MAX(FolioNumber) FROM Folios WHERE ReferenceNumber > 0"));
    const TDbResultSet guest = Query(QStringLiteral("SELECT ReferenceNumber, GuestNumber FROM Folios WHERE FolioNumber = %1").arg(folio));
    const int reference = guest.Value(0, 0).AsInteger(), guestNumber = guest.Value(0, 1).AsInteger();
    const QString zip = Query(QStringLiteral("SELECT TOP 1 A.Zipcode FROM ReservationAddress A JOIN ReservationAddressXTab AX ON AX.AddressNumber = "
                                             "A.AddressNumber WHERE A.Zipcode > '' ORDER BY A.AddressNumber")).Value(0, 0).AsString();
    const QString prefix = Query(QStringLiteral("SELECT TOP 1 SUBSTRING(LastName, 1, 2) FROM ReservationAddress WHERE AddressNumber = %1").arg(quoted + 1))
                               .Value(0, 0).AsString();

    const struct {
        const char* Name;
        std::function<void(TFolioFX&)> Criteria;
        TNumbers Expected;
    } cases[] = {
        {"folio", [&](TFolioFX& F) { F.Properties->SetFolioNumber(folio); }, {folio}},
        {"bill", [&](TFolioFX& F) { F.SetAsInteger(QStringLiteral("BillNumber"), bill); }, PlainByInvoice(QStringLiteral("I.BillNumber = %1").arg(bill))},
        {"invoice", [&](TFolioFX& F) { F.SetAsInteger(QStringLiteral("InvoiceNumber"), invoiceNumber); },
         PlainByInvoice(QStringLiteral("I.InvoiceNumber = %1").arg(invoiceNumber))},
        {"name with %", [&](TFolioFX& F) { F.SetAsString(QStringLiteral("LastName"), prefix + QStringLiteral("%")); },
         PlainByAddress(QStringLiteral("A.LastName LIKE '%1%'").arg(prefix))},
        {"name with a quote", [&](TFolioFX& F) { F.SetAsString(QStringLiteral("LastName"), QStringLiteral("O'Malley")); },
         PlainByAddress(QStringLiteral("A.LastName = 'O''Malley'"))},
        {"zip code", [&](TFolioFX& F) { F.SetAsString(QStringLiteral("Zipcode"), zip); }, PlainByAddress(QStringLiteral("A.Zipcode = '%1'").arg(zip))},
        {"reference and guest",
         [&](TFolioFX& F) {
             F.Properties->SetReferenceNumber(reference);
             F.Properties->SetGuestNumber(guestNumber);
         },
         Numbers(QStringLiteral("SELECT FolioNumber FROM Folios WHERE ReferenceNumber = %1 AND GuestNumber = %2 AND FolioNumber NOT IN (%3) "
                                "UNION SELECT X.FolioNumber FROM FolioRestResTableChairsXTab X JOIN ReservationConferenceLine L ON "
                                "L.ReservationConfLineNumber = X.RestaurantReservationNumber AND L.TableBooking = 1 WHERE L.ReferenceNumber = %1 "
                                "AND L.GuestNo = %2 ORDER BY 1")
                     .arg(reference)
                     .arg(guestNumber)
                     .arg(TableLineFolios))},
    };
    for (const auto& c : cases) {
        TFolioFX fx(nullptr, TXState::GetDefaultState());
        Search(fx, c.Criteria);
        EXPECT_FALSE(c.Expected.isEmpty()) << c.Name;
        EXPECT_EQ(Folios(fx), c.Expected) << c.Name;
        // Values never become statement text.
        EXPECT_FALSE(fx.SQL().Text().contains(QStringLiteral("Malley"))) << c.Name;
    }
}

TEST_F(TFolioSearchTest, AnOwnerHouseFindsTheFoliosWithoutReservationOfItsOwner)
{
    // Two folios of guest addresses become folios without reservation; their addresses own a house.
    const TNumbers folios = Numbers(QStringLiteral("SELECT TOP 2 FolioNumber FROM Folios WHERE ReferenceNumber > 0 AND ReservationAddressNumber > 0 "
                                                   "ORDER BY FolioNumber"));
    ASSERT_EQ(folios.size(), 2);
    const TNumbers houses = Numbers(QStringLiteral("SELECT TOP 2 RoomNumber FROM Rooms ORDER BY RoomNumber"));
    for (int i = 0; i < 2; ++i) {
        Execute(QStringLiteral("UPDATE Folios SET ReferenceNumber = 0, GuestNumber = 0 WHERE FolioNumber = %1").arg(folios[i]));
        Execute(QStringLiteral("UPDATE ReservationAddress SET FK_RoomNumber = %1 WHERE AddressNumber = (SELECT ReservationAddressNumber FROM Folios "
                               "WHERE FolioNumber = %2)").arg(houses[i]).arg(folios[i]));
    }
    const QString house = QString::number(Int(QStringLiteral("SELECT Number FROM Rooms WHERE RoomNumber = %1").arg(houses[0])));
    TFolioFX fx(nullptr, TXState::GetDefaultState());
    Search(fx, [&](TFolioFX& F) { F.SetAsString(QStringLiteral("OwnerHouseNo"), house); }, {}, {}, QStringLiteral(";OwnerHouseNo;LastName;"));
    const TNumbers expected = Numbers(QStringLiteral("SELECT F.FolioNumber FROM Folios F JOIN ReservationAddress A ON A.AddressNumber = F.ReservationAddressNumber "
                                                     "JOIN Rooms R ON R.RoomNumber = A.FK_RoomNumber WHERE ISNULL(F.ReferenceNumber, 0) = 0 AND R.Number = %1 "
                                                     "AND F.FolioNumber NOT IN (%2) ORDER BY 1").arg(house, TableLineFolios));
    EXPECT_TRUE(expected.contains(folios[0]) && !expected.contains(folios[1]));
    EXPECT_EQ(Folios(fx), expected);
    TDataSet& rows = *fx.ActiveDataset();
    for (rows.First(); !rows.Eof(); rows.Next())
        EXPECT_EQ(rows.FieldByName(QStringLiteral("OwnerHouseNo"))->AsString(), house);
}

TEST_F(TFolioSearchTest, AmountsAndDatesOfEachKindFindTheFoliosOfAPlainSelect)
{
    const TDbResultSet days = Query(QStringLiteral("SELECT MIN(CreatedDate), MAX(CreatedDate) FROM Invoice"));
    const QDate first = QDateFromDateTime(days.Value(0, 0).AsDateTime()), last = QDateFromDateTime(days.Value(0, 1).AsDateTime());
    const QDate middle = first.addDays(first.daysTo(last) / 2);
    const struct {
        const char* Name;
        TSearchAmountTypeSet Amounts;
        TSearchDateTypeSet Dates;
        double Min, Max;
        QDate From, To;
        TNumbers Expected;
    } cases[] = {
        {"folio totals", {TSearchAmountType::satFolios}, {}, 100, 1000, {}, {}, PlainFolioTotals(100, 1000)},
        {"payments", {TSearchAmountType::satPayment}, {}, 50, 500, {}, {},
         PlainByLines(QStringLiteral("T.ShowOnBillFlag = 1 AND T.MovedDeleted = 0 AND T.Payment > 0 AND T.Pieces * T.PriceOverwrite BETWEEN 50 AND 500"))},
        {"invoice totals", {TSearchAmountType::satInvoice}, {}, 100, 5000, {}, {},
         PlainByInvoice(PlainTotal(QStringLiteral("T.TransactionNumber IN (SELECT FkTransaction FROM InvoiceTransactionXTab WHERE FkInvoice = I.PkInvoice)")) +
                        QStringLiteral(" BETWEEN 100 AND 5000"))},
        // A reservation's balance and result lines net out near 0 in the demo.
        {"reservation totals", {TSearchAmountType::satReservation}, {}, -1, 1, {}, {},
         Numbers(QStringLiteral("SELECT F.FolioNumber FROM Folios F JOIN Reservations R ON R.ReferenceNumber = F.ReferenceNumber AND "
                                "R.GuestNumber = F.GuestNumber WHERE F.FolioNumber NOT IN (%1) AND %2 BETWEEN -1 AND 1 ORDER BY 1")
                     .arg(TableLineFolios,
                          PlainTotal(QStringLiteral("T.FolioNumber IN (SELECT FolioNumber FROM Folios WHERE ReferenceNumber = R.ReferenceNumber)"))))},
        {"arrival days", {}, {TSearchDateType::sdtArrival}, 0, 0, first, middle,
         PlainByReservation(QStringLiteral("R.ArrivalDate >= '%1' AND R.ArrivalDate <= '%2'")
                                .arg(first.toString(QStringLiteral("yyyyMMdd")), middle.toString(QStringLiteral("yyyyMMdd"))))},
        {"departure days", {}, {TSearchDateType::sdtDeparture}, 0, 0, middle, last,
         PlainByReservation(QStringLiteral("R.DepartureDate >= '%1' AND R.DepartureDate <= '%2'")
                                .arg(middle.toString(QStringLiteral("yyyyMMdd")), last.toString(QStringLiteral("yyyyMMdd"))))},
        {"invoice days", {}, {TSearchDateType::sdtInvoice}, 0, 0, first, middle,
         PlainByInvoice(QStringLiteral("I.CreatedDate >= '%1' AND I.CreatedDate <= '%2'").arg(Iso(first), Iso(middle.addDays(1))))},
        {"posting days", {}, {TSearchDateType::sdtTransaction}, 0, 0, middle, last,
         PlainByLines(QStringLiteral("T.DateStamp >= '%1' AND T.DateStamp <= '%2'").arg(Iso(middle), Iso(last.addDays(1))))},
    };
    for (const auto& c : cases) {
        TFolioFX fx(nullptr, TXState::GetDefaultState());
        Search(fx, [&](TFolioFX& F) {
            if (c.Min != 0 || c.Max != 0) {
                F.SetAsCurrency(QStringLiteral("AmountMin"), Currency(c.Min));
                F.SetAsCurrency(QStringLiteral("AmountMax"), Currency(c.Max));
            }
            if (c.From.isValid()) {
                F.SetAsDateTime(QStringLiteral("BeginDate"), DateTimeFromQDate(c.From));
                F.SetAsDateTime(QStringLiteral("EndDate"), DateTimeFromQDate(c.To));
            }
        }, c.Amounts, c.Dates);
        EXPECT_FALSE(c.Expected.isEmpty()) << c.Name;
        EXPECT_EQ(Folios(fx), c.Expected) << c.Name;
    }

    // The reservation kind compares no date of its own: beside arrival days it adds nothing,
    // alone it finds nothing rather than folios of any day.
    const TNumbers arrivals = cases[4].Expected;
    const struct {
        TSearchDateTypeSet Dates;
        TNumbers Expected;
    } reservationKinds[] = {{{TSearchDateType::sdtReservation, TSearchDateType::sdtArrival}, arrivals}, {{TSearchDateType::sdtReservation}, {}}};
    for (const auto& c : reservationKinds) {
        TFolioFX fx(nullptr, TXState::GetDefaultState());
        Search(fx, [&](TFolioFX& F) {
            F.SetAsDateTime(QStringLiteral("BeginDate"), DateTimeFromQDate(first));
            F.SetAsDateTime(QStringLiteral("EndDate"), DateTimeFromQDate(middle));
        }, {}, c.Dates);
        EXPECT_EQ(Folios(fx), c.Expected) << c.Expected.size();
    }
}

TEST_F(TFolioSearchTest, ASeparateEconomyDepartmentSeesOnlyItsInvoicesAndTheOthersTheRest)
{
    constexpr int Separate = 77;
    Execute(QStringLiteral("UPDATE Invoice SET FkDepartment = %1 WHERE PkInvoice IN (SELECT TOP 3 PkInvoice FROM Invoice ORDER BY PkInvoice)").arg(Separate));
    const TDbResultSet days = Query(QStringLiteral("SELECT MIN(CreatedDate), MAX(CreatedDate) FROM Invoice"));
    const struct {
        int Login;
        QString Departments;
    } cases[] = {{Separate, QStringLiteral("= %1").arg(Separate)}, {1, QStringLiteral("<> %1").arg(Separate)}};
    for (const auto& c : cases) {
        TFolioFX fx(nullptr, TXState::GetDefaultState());
        fx.InitInvoiceResult();
        fx.SetAsDateTime(QStringLiteral("BeginDate"), days.Value(0, 0).AsDateTime());
        fx.SetAsDateTime(QStringLiteral("EndDate"), days.Value(0, 1).AsDateTime());
        fx.SelectInvoiceResult(c.Login, Separate, {}, {TSearchDateType::sdtInvoice}, AllTypes);
        fx.Open();
        const TNumbers expected = PlainByInvoice(QStringLiteral("I.FkDepartment %1").arg(c.Departments));
        EXPECT_FALSE(expected.isEmpty()) << c.Login;
        EXPECT_EQ(Folios(fx), expected) << c.Login;
    }
}

TEST_F(TFolioSearchTest, TheRowLimitAndTheColumnsEveryBranchGives)
{
    // The demo writes no folio of an address without reservation: one guest folio becomes one.
    Execute(QStringLiteral("UPDATE Folios SET ReferenceNumber = 0, GuestNumber = 0 WHERE FolioNumber = (SELECT MIN(FolioNumber) FROM Folios "
                           "WHERE ReferenceNumber > 0 AND ReservationAddressNumber > 0 AND FolioNumber NOT IN (%1))").arg(TableLineFolios));
    TFolioFX all(nullptr, TXState::GetDefaultState());
    Search(all, [](TFolioFX&) {}, {}, {}, QStringLiteral(";Number;TableNumber;ArrivalDate;BillNumber;HotelName;Balance;Status;LastName;"));
    const int rows = all.ActiveDataset()->RecordCount();
    ASSERT_GT(rows, 200);
    // No limit: every folio without reservation, of a reservation row or of a booked table.
    EXPECT_EQ(Folios(all), Numbers(QStringLiteral("SELECT F.FolioNumber FROM Folios F WHERE ISNULL(F.ReferenceNumber, 0) = 0 OR EXISTS (SELECT 1 "
                                                  "FROM Reservations R WHERE R.ReferenceNumber = F.ReferenceNumber AND R.GuestNumber = F.GuestNumber) "
                                                  "OR F.FolioNumber IN (%1) ORDER BY 1").arg(TableLineFolios)));

    // Every row carries each column with its branch's value, also where the branch joins
    // nothing else for it; a folio without reservation has no room, no arrival and no booking.
    const auto text = [](const TField* AField) { return AField->IsNull() ? QString() : AField->AsString(); };
    // A key of the row as SQL: NULL where the row has none.
    const auto key = [](const TField* AField) { return AField->IsNull() ? QStringLiteral("NULL") : QString::number(AField->AsInteger()); };
    const auto plain = [this](const QString& ASQL) {
        const TDbResultSet rs = Query(ASQL);
        QStringList values;
        for (int i = 0; i < rs.RowCount(); ++i)
            values << (rs.Value(i, 0).IsNull() ? QString() : rs.Value(i, 0).AsString());
        return values.isEmpty() ? QStringList{QString()} : values;
    };
    const QString guestNames = QStringLiteral("SELECT A.LastName FROM ReservationAddressXTab AX JOIN ReservationAddress A ON A.AddressNumber = "
                                              "AX.AddressNumber WHERE AX.ReferenceNumber = %1 AND AX.GuestNumber = %2 AND AX.AddressTypeNumber = 1");
    QSet<int> kinds;
    TDataSet& set = *all.ActiveDataset();
    for (set.First(); !set.Eof(); set.Next()) {
        const int kind = set.FieldByName(QStringLiteral("FolioType"))->AsInteger();
        kinds << kind;
        const TField* folioField = set.FieldByName(QStringLiteral("FolioNumber"));
        const int folio = folioField->IsNull() ? 0 : folioField->AsInteger();
        const QString reference = key(set.FieldByName(QStringLiteral("ReferenceNumber")));
        const QString guest = key(set.FieldByName(QStringLiteral("GuestNumber")));
        const QString line = key(set.FieldByName(QStringLiteral("HallLineNumber")));
        const QString what = QStringLiteral("kind %1 folio %2 reservation %3/%4").arg(kind).arg(folio).arg(reference, guest);
        const QString ofReservation = QStringLiteral(" FROM Reservations WHERE ReferenceNumber = %1 AND GuestNumber = %2").arg(reference, guest);
        QStringList status, arrival, room, table, name;
        if (kind == int(TFolioType::ftSales) || kind == int(TFolioType::ftInvoice)) {
            status << QString::number(set.FieldByName(QStringLiteral("OpenFolio"))->AsInteger() ? 5 : 6);
            arrival << QString();
            room << QString();
            table = plain(QStringLiteral("SELECT TableNumber FROM FolioRestResTableChairsXTab WHERE FolioNumber = %1").arg(folio));
            name = plain(QStringLiteral("SELECT A.LastName FROM Folios F JOIN ReservationAddress A ON A.AddressNumber = F.ReservationAddressNumber "
                                        "WHERE F.FolioNumber = %1").arg(folio));
        } else if (kind == int(TFolioType::ftHall)) {
            status = plain(QStringLiteral("SELECT Status") + ofReservation);
            arrival = plain(QStringLiteral("SELECT ArrivalDate") + ofReservation);
            room = plain(QStringLiteral("SELECT TOP 1 RM.Number FROM ReservationRoomlineXTab X JOIN ReservationRoomline L ON L.LineNumber = X.LineNumber "
                                        "JOIN Rooms RM ON RM.RoomNumber = L.RoomNumber WHERE X.ReferenceNumber = %1 AND X.GuestNumber = %2 "
                                        "ORDER BY X.LineNumber").arg(reference, guest));
            table << QString();
            name = plain(guestNames.arg(reference, guest));
        } else {
            ASSERT_EQ(kind, int(TFolioType::ftTable)) << qPrintable(what);
            ASSERT_NE(line, QStringLiteral("NULL")) << qPrintable(what);
            status = plain(QStringLiteral("SELECT TableStatus FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1").arg(line));
            arrival = plain(QStringLiteral("SELECT ArrivalDate") + ofReservation);
            room << QString();
            table = plain(QStringLiteral("SELECT H.Number FROM ReservationConferenceLine L JOIN ConferenceRooms H ON H.ConferenceRoomNumber = "
                                         "L.ConferenceRoomNumber WHERE L.ReservationConfLineNumber = %1").arg(line));
            name = plain(guestNames.arg(reference, guest));
        }
        EXPECT_TRUE(status.contains(text(set.FieldByName(QStringLiteral("Status"))))) << qPrintable(what);
        EXPECT_TRUE(arrival.contains(text(set.FieldByName(QStringLiteral("ArrivalDate"))))) << qPrintable(what);
        EXPECT_TRUE(room.contains(text(set.FieldByName(QStringLiteral("Number"))))) << qPrintable(what);
        EXPECT_TRUE(table.contains(text(set.FieldByName(QStringLiteral("TableNumber"))))) << qPrintable(what);
        EXPECT_TRUE(name.contains(text(set.FieldByName(QStringLiteral("LastName"))))) << qPrintable(what);
        EXPECT_TRUE(plain(QStringLiteral("SELECT LastName FROM Customer WHERE CustomerNumber = %1").arg(key(set.FieldByName(QStringLiteral("CustomerNumber")))))
                        .contains(text(set.FieldByName(QStringLiteral("HotelName")))))
            << qPrintable(what);
        if (folio) {
            QStringList bills = plain(QStringLiteral("SELECT DISTINCT I.BillNumber FROM Transactions T JOIN InvoiceTransactionXTab IX ON IX.FkTransaction = "
                                                     "T.TransactionNumber JOIN Invoice I ON I.PkInvoice = IX.FkInvoice WHERE T.FolioNumber = %1").arg(folio));
            bills << QString();
            EXPECT_TRUE(bills.contains(text(set.FieldByName(QStringLiteral("BillNumber"))))) << qPrintable(what);
            Currency balance;
            ASSERT_TRUE(TFolioFX::GetBalance(balance, folio));
            EXPECT_EQ(set.FieldByName(QStringLiteral("Balance"))->AsCurrency(), balance) << qPrintable(what);
        }
    }
    EXPECT_EQ(kinds.size(), 4);   // sales, invoice, reservation and table rows

    // With a limit: the first rows of the whole result in its order.
    const auto folioOrder = [](TFolioFX& AFx) {
        QList<QVariant> result;
        TDataSet& rows = *AFx.ActiveDataset();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const TField* folio = rows.FieldByName(QStringLiteral("FolioNumber"));
            result << (folio->IsNull() ? QVariant() : QVariant(folio->AsInteger()));
        }
        return result;
    };
    TFolioFX whole(nullptr, TXState::GetDefaultState());
    Search(whole, [](TFolioFX&) {});
    THotelSetupTX::SetSettingInt(TSetting::hsSearchResultTopRowLimit, 200);
    TFolioFX limited(nullptr, TXState::GetDefaultState());
    Search(limited, [](TFolioFX&) {});
    EXPECT_EQ(folioOrder(limited), folioOrder(whole).mid(0, 200));
}

TEST_F(TFolioSearchTest, CallerTextNeverChangesTheStatement)
{
    const auto statement = [](const QString& AVisible, const QString& AName = QStringLiteral("A%")) {
        TFolioFX fx(nullptr, TXState::GetDefaultState());
        fx.InitInvoiceResult();
        fx.SetAsString(QStringLiteral("LastName"), AName);
        fx.SelectInvoiceResult(0, 0, {}, {}, AVisible);
        fx.Open();
        return fx.SQL().Text();
    };
    const QString plain = statement(QStringLiteral(";LastName;"));
    EXPECT_EQ(statement(QStringLiteral(";LastName;NoSuchColumn;")), plain);
    EXPECT_EQ(statement(QStringLiteral(";LastName;1=1) OR (1=1;")), plain);
    EXPECT_EQ(statement(QStringLiteral(";LastName;RA.LastName FROM Folios;--")), plain);
    // Criteria values are parameters: quotes and comment marks leave the text as it is.
    for (const QString& name : {QStringLiteral("O'Malley"), QStringLiteral("x' OR 1=1 --"), QStringLiteral("'; DELETE FROM Folios; --")})
        EXPECT_EQ(statement(QStringLiteral(";LastName;"), name), plain) << qPrintable(name);
    EXPECT_GT(Int(QStringLiteral("SELECT COUNT(*) FROM Folios")), 0);

    TFolioFX fx(nullptr, TXState::GetDefaultState());
    fx.InitInvoiceResult();
    fx.SetAsString(QStringLiteral("HotelNumber"), QStringLiteral("1,2) OR (1=1"));
    EXPECT_THROW(fx.SelectInvoiceResult(0, 0, {}, {}, plain), EConvertError);
    fx.SetAsString(QStringLiteral("HotelNumber"), QStringLiteral("1"));
    fx.SetAsString(QStringLiteral("WareNumber"), QStringLiteral("3;DELETE FROM Folios"));
    EXPECT_THROW(fx.SelectInvoiceResult(0, 0, {TSearchAmountType::satPayment}, {}, plain), EConvertError);
}

}   // namespace
