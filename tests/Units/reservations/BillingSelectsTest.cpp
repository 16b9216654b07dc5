// The billing selects of the reservation query class on one guest row: the facts and
// payment columns of a folio, the guest's row before its main row, the receipt's guest data
// with the attention name and the room, the advance-deposit list and the total price with
// the cancellation fee, checked against the demo hotel's rows.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/GoldenText.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/reservations/ReservationFX.h"

namespace {

// The ware lists the stand-in of the economy's folio balance was asked for.
QStringList GBalanceWares;
// The dates the stand-in of the day-product departure charge was asked for.
QList<TDbValue> GChargeDates;

class TBillingSelectsTest : public TDemoHotelTest {
protected:
    // The economy writes the folio balance and the list engine the deposit difference;
    // stand-ins answer by the row.
    void RegisterRoutines() override
    {
        TDbScalarFunctionDef balance;
        balance.Name = QStringLiteral("GetFolioBalanceByReference");
        balance.ArgCount = 3;
        balance.Body = [](const QList<TDbValue>& AArgs) {
            GBalanceWares << AArgs.at(2).AsString();
            return TDbValue(AArgs.at(1).AsInteger() * 10);
        };
        DbRegisterScalarFunction(balance);
        TDbScalarFunctionDef diff;
        diff.Name = QStringLiteral("DepositumDiff");
        diff.ArgCount = 3;
        diff.Body = [](const QList<TDbValue>& AArgs) { return TDbValue(AArgs.at(2).AsInteger() == 2 ? 5 : 0); };
        DbRegisterScalarFunction(diff);
        TDbScalarFunctionDef charge;
        charge.Name = QStringLiteral("NeedDayProductDepartureCharge");
        charge.ArgCount = 3;
        charge.Body = [](const QList<TDbValue>& AArgs) {
            GChargeDates << AArgs.at(2);
            return TDbValue(AArgs.at(1).AsInteger() > 0 ? 1 : 0);
        };
        DbRegisterScalarFunction(charge);
    }
    // "reference/guest" of every row of the open select, in order.
    static QString Keys(TReservationFX& AFX)
    {
        QStringList keys;
        TDataSet& rows = *AFX.Client();
        for (rows.First(); !rows.Eof(); rows.Next())
            keys << rows.FieldByName(QStringLiteral("ReferenceNumber"))->AsString() + QLatin1Char('/') +
                        rows.FieldByName(QStringLiteral("GuestNumber"))->AsString();
        return keys.join(u',');
    }
    // The folio facts of a row: the select made after the guest is set, as a cashier does.
    static void OpenFolio(TReservationFX& AFX, int AReference, int AGuest)
    {
        AFX.Client()->Close();
        AFX.Close();
        AFX.Properties->SetReferenceNumber(AReference);
        AFX.Properties->SetGuestNumber(AGuest);
        AFX.SelectForFolio();
        AFX.Client()->Open();
    }
    static QString Column(TReservationFX& AFX, const QString& AName)
    {
        TField* field = AFX.Client()->FindField(AName);
        return field ? (field->IsNull() ? QStringLiteral("null") : field->AsString()) : QStringLiteral("none");
    }
    static void OpenFor(TReservationFX& AFX, int AReference, int AGuest)
    {
        AFX.Client()->Close();
        AFX.Close();
        AFX.Properties->SetReferenceNumber(AReference);
        AFX.Properties->SetGuestNumber(AGuest);
        AFX.Client()->Open();
    }
};

TEST_F(TBillingSelectsTest, TheFolioReadsTheGuestRowBeforeItsMainRow)
{
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, QStringLiteral("20250320"), QStringLiteral("20250322"), 0, {{QStringLiteral("Voucher"), QStringLiteral("V0")}});
    AddGuest(CaseReference, 1, QStringLiteral("20250320"), QStringLiteral("20250322"), 0,
             {{QStringLiteral("Voucher"), QStringLiteral("V1")}, {QStringLiteral("CreditMax"), 250}});
    AddGuest(CaseReference, 2, QStringLiteral("20250320"), QStringLiteral("20250322"));
    TReservationFX fx;
    fx.Select4Folio();
    OpenFor(fx, CaseReference, 1);
    EXPECT_EQ(Keys(fx), QStringLiteral("9000001/1,9000001/0"));
    fx.Client()->First();
    EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("Voucher"))->AsString(), QStringLiteral("V1"));
    EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("CreditMax"))->AsInteger(), 250);
    // The main row once for itself; nothing for an unknown reservation.
    OpenFor(fx, CaseReference, 0);
    EXPECT_EQ(Keys(fx), QStringLiteral("9000001/0"));
    OpenFor(fx, CaseReference + 1, 1);
    EXPECT_EQ(Keys(fx), QString());

    // A demo guest row: its row and its main row, as a plain count has them.
    const TDbResultSet guest = Query(QStringLiteral("SELECT MIN(ReferenceNumber) FROM Reservations WHERE GuestNumber = 1 AND ReferenceNumber < 9000000"));
    ASSERT_FALSE(guest.Value(0, 0).IsNull());
    const int reference = guest.Value(0, 0).AsInteger();
    OpenFor(fx, reference, 1);
    EXPECT_EQ(fx.Client()->RecordCount(),
              Count(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE ReferenceNumber = %1 AND GuestNumber IN (0, 1)").arg(reference)));
}

TEST_F(TBillingSelectsTest, TheReceiptHasTheGuestAddressItsAttentionNameAndTheRoom)
{
    const TDbResultSet person = Query(QStringLiteral(
        "SELECT TOP 1 CustomerNumber, FirstName, LastName FROM Customer WHERE FirstName > '' AND LastName > '' ORDER BY CustomerNumber"));
    ASSERT_EQ(person.RowCount(), 1);
    AddHead(CaseReference);
    for (int guest = 0; guest <= 2; ++guest)
        AddGuest(CaseReference, guest, QStringLiteral("20250320"), QStringLiteral("20250322"));
    AddLine(CaseLine, QStringLiteral("20250320"), QStringLiteral("20250322"), 1, 1, {{QStringLiteral("RoomNumber"), 12}});
    Link(CaseLine, CaseReference, 1);
    // Guest 1: no attention name, a contact person; guest 2: its own attention name. The
    // company address of guest 1 is no guest address.
    AddAddress(CaseReference, 1, 990001, 1, QStringLiteral("One"), {},
               {{QStringLiteral("ContactpersonCustomerNumber"), person.Value(0, 0)}, {QStringLiteral("EMAIL"), QStringLiteral("one@x.test")}});
    AddAddress(CaseReference, 1, 990002, 2, QStringLiteral("Firm"));
    AddAddress(CaseReference, 2, 990003, 1, QStringLiteral("Two"), {}, {{QStringLiteral("ATTENTIONNAME"), QStringLiteral("Desk")}});

    TReservationFX fx;
    fx.Select4Receipt();
    EXPECT_TRUE(fx.Prepared());
    struct TCase {
        int Guest;
        QString LastName, AttentionName;
        int Room;
    } const cases[] = {
        {1, QStringLiteral("One"), person.Value(0, 1).AsString() + QLatin1Char(' ') + person.Value(0, 2).AsString(), 12},
        {2, QStringLiteral("Two"), QStringLiteral("Desk"), 0},
    };
    for (const TCase& c : cases) {
        OpenFor(fx, CaseReference, c.Guest);
        ASSERT_EQ(fx.Client()->RecordCount(), 1) << c.Guest;
        EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("LastName"))->AsString(), c.LastName);
        EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("AttentionName"))->AsString(), c.AttentionName);
        EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("PkRoom"))->AsInteger(), c.Room);
    }
    EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("GuestNumber"))->AsInteger(), 2);
    // A row without a guest address gives no receipt.
    OpenFor(fx, CaseReference, 0);
    EXPECT_EQ(fx.Client()->RecordCount(), 0);
}

TEST_F(TBillingSelectsTest, TheAdvanceDepositListTakesTheArrivalsOfTheListedHotels)
{
    // The main row arrives by its line, the guests by their own stay; guest 2 arrives later.
    // The line is booked on a room type of hotel 2.
    Insert(QStringLiteral("RoomTypes"), {{QStringLiteral("RoomTypeNumber"), 990}, {QStringLiteral("Type"), QStringLiteral("X2")},
                                         {QStringLiteral("HotelNumber"), 2}});
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, QStringLiteral("20250101"), QStringLiteral("20250102"));
    AddGuest(CaseReference, 1, QStringLiteral("20250320"), QStringLiteral("20250322"));
    AddGuest(CaseReference, 2, QStringLiteral("20250401"), QStringLiteral("20250402"));
    AddLine(CaseLine, QStringLiteral("20250320"), QStringLiteral("20250322"), 1, 990);
    for (int guest = 0; guest <= 2; ++guest) {
        Link(CaseLine, CaseReference, guest);
        AddAddress(CaseReference, guest, 990001 + guest, 1, QStringLiteral("Last%1").arg(guest), {},
                   {{QStringLiteral("FIRSTNAME"), guest == 1 ? QStringLiteral("Ann") : QString()}});
    }
    const TDateTime from = DateTimeFromQDate(QDate(2025, 3, 20));
    const TDateTime to = DateTimeFromQDate(QDate(2025, 3, 31));
    TReservationFX fx;
    const auto rows = [&fx, from, to](const QString& AHotels) {
        fx.Client()->Close();
        fx.Close();
        fx.SetupForAdvDepositReport(from, to, AHotels, QStringLiteral("0,1"), QStringLiteral("0"), QStringLiteral(" 7, 8"));
        fx.Client()->Open();
        QStringList keys;
        TDataSet& data = *fx.Client();
        for (data.First(); !data.Eof(); data.Next())
            if (data.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger() == CaseReference)
                keys << data.FieldByName(QStringLiteral("GuestNumber"))->AsString() + QLatin1Char(':') +
                            data.FieldByName(QStringLiteral("FullName"))->AsString() + QLatin1Char(':') +
                            data.FieldByName(QStringLiteral("AdvDepositAmountOTA"))->AsString() + QLatin1Char(':') +
                            data.FieldByName(QStringLiteral("AdvDepositAmount"))->AsString();
        keys.sort();
        return keys.join(u',');
    };
    GBalanceWares.clear();
    // Listed by the room type's hotel, not the reservation's.
    EXPECT_EQ(rows(QStringLiteral("2")), QStringLiteral("0:Last0:0:5,1:Ann Last1:10:5"));
    EXPECT_EQ(rows(QStringLiteral("1")), QString());
    EXPECT_EQ(rows(QString()), QString());
    ASSERT_FALSE(GBalanceWares.isEmpty());
    EXPECT_EQ(GBalanceWares.first(), QStringLiteral("7,8"));
    // Without a room type the reservation's hotel counts.
    Execute(QStringLiteral("UPDATE ReservationRoomline SET BookedTypeNumber = NULL WHERE LINENUMBER = 90001"));
    EXPECT_EQ(rows(QStringLiteral("1, 3")), QStringLiteral("0:Last0:0:5,1:Ann Last1:10:5"));

    // The demo hotel's arrivals of the coming week, as a plain count finds them.
    const TDateTime today = Today();
    fx.Client()->Close();
    fx.Close();
    fx.SetupForAdvDepositReport(today, IncDay(today, 7), QStringLiteral("1"), {}, {}, QStringLiteral("7"));
    fx.Client()->Open();
    const int expected = Count(
        QStringLiteral("SELECT COUNT(*) FROM Reservations r INNER JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
                       "WHERE r.ReferenceNumber > 0 AND EXISTS (SELECT 1 FROM ReservationAddressXTab a WHERE a.ReferenceNumber = "
                       "r.ReferenceNumber AND a.GuestNumber = r.GuestNumber AND a.AddressTypeNumber = 1) AND EXISTS (SELECT 1 FROM "
                       "ReservationRoomLineXTab x INNER JOIN ReservationRoomLine l ON l.LineNumber = x.LineNumber LEFT OUTER JOIN RoomTypes t "
                       "ON t.RoomTypeNumber = l.BookedTypeNumber WHERE x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = "
                       "r.GuestNumber AND CASE WHEN r.GuestNumber = 0 THEN l.ArrivalDate ELSE r.ArrivalDate END BETWEEN :F AND :T AND "
                       "CASE WHEN t.Type IS NULL THEN m.HotelNumber ELSE t.HotelNumber END = 1)"),
        {{QStringLiteral("F"), FormatDateTime(QStringLiteral("yyyymmdd"), today)},
         {QStringLiteral("T"), FormatDateTime(QStringLiteral("yyyymmdd"), IncDay(today, 7))}});
    EXPECT_GT(expected, 0);
    EXPECT_EQ(fx.Client()->RecordCount(), expected);

    // Number lists are whole numbers only.
    for (const auto& [hotels, wares] : {std::pair{QStringLiteral("1) OR (1=1"), QStringLiteral("7")},
                                        std::pair{QStringLiteral("1"), QStringLiteral("7') + 1 + ('")}})
        EXPECT_THROW(fx.SetupForAdvDepositReport(from, to, hotels, {}, {}, wares), Exception) << hotels.toStdString();
}

TEST_F(TBillingSelectsTest, TheFolioFactsOfAGuestRowAndItsMainRow)
{
    // Guests 1 and 2 share a room line with the main row; guest 2 is in house and departs
    // with guest 1. The line departs later than the main row itself.
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, QStringLiteral("20250312"), QStringLiteral("20250316"));
    AddGuest(CaseReference, 1, QStringLiteral("20250312"), QStringLiteral("20250316"), 5);
    AddGuest(CaseReference, 2, QStringLiteral("20250312"), QStringLiteral("20250316"), 5);
    AddLine(CaseLine, QStringLiteral("20250312"), QStringLiteral("20250318"), 1, 1, {{QStringLiteral("RoomNumber"), 12}});
    for (int guest = 0; guest <= 2; ++guest)
        Link(CaseLine, CaseReference, guest);
    GChargeDates.clear();
    TReservationFX fx;
    OpenFolio(fx, CaseReference, 1);
    EXPECT_EQ(Keys(fx), QStringLiteral("9000001/1,9000001/0"));
    struct TRow {
        QString Departure, RoomlineCount, Linked, Charge, EarlyCheckout, Room;
    } const rows[] = {{QStringLiteral("20250316"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("12")},
                      // One room line: the main row departs with it. Its own departure day
                      // is guest 1's, who is in house.
                      {QStringLiteral("20250318"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("12")}};
    fx.Client()->First();
    for (const TRow& row : rows) {
        EXPECT_EQ(Column(fx, QStringLiteral("DepartureDate")), row.Departure);
        EXPECT_EQ(Column(fx, QStringLiteral("RoomlineCount")), row.RoomlineCount);
        EXPECT_EQ(Column(fx, QStringLiteral("LinkedGuestNumber")), row.Linked);
        EXPECT_EQ(Column(fx, QStringLiteral("NeedDayProductDepartureCharge")), row.Charge);
        EXPECT_EQ(Column(fx, QStringLiteral("EarlyCheckoutType")), row.EarlyCheckout);
        EXPECT_EQ(Column(fx, QStringLiteral("PkRoom")), row.Room);
        EXPECT_EQ(Column(fx, QStringLiteral("HotelCustomerNumber")), QString::number(DemoHotelCustomer));
        fx.Client()->Next();
    }
    // The database functions see the system date as a midnight stamp.
    ASSERT_FALSE(GChargeDates.isEmpty());
    EXPECT_DOUBLE_EQ(GChargeDates.first().AsFloat(), double(Today()));
    EXPECT_FALSE(fx.IsCourseMainReservation(0));

    // A second room line: the main row keeps its own departure and still comes once.
    AddLine(CaseLine + 1, QStringLiteral("20250312"), QStringLiteral("20250319"));
    Link(CaseLine + 1, CaseReference, 0);
    OpenFolio(fx, CaseReference, 1);
    EXPECT_EQ(Keys(fx), QStringLiteral("9000001/1,9000001/0"));
    fx.Client()->Last();
    EXPECT_EQ(Column(fx, QStringLiteral("DepartureDate")), QStringLiteral("20250316"));
    EXPECT_EQ(Column(fx, QStringLiteral("RoomlineCount")), QStringLiteral("2"));

    // Guest 0: the main row alone, without the linked guest.
    TReservationFX main;
    OpenFolio(main, CaseReference, 0);
    EXPECT_EQ(Keys(main), QStringLiteral("9000001/0"));
    EXPECT_EQ(Column(main, QStringLiteral("LinkedGuestNumber")), QStringLiteral("none"));

    // A demo guest row and its main row, as a plain count has them.
    const int reference = Count(QStringLiteral("SELECT MIN(ReferenceNumber) FROM Reservations WHERE GuestNumber = 1 AND ReferenceNumber < 9000000"));
    OpenFolio(fx, reference, 1);
    EXPECT_EQ(Keys(fx), QStringLiteral("%1/1,%1/0").arg(reference));
}

TEST_F(TBillingSelectsTest, ACourseMainReservationIsLinkedToItselfAndOthers)
{
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, QStringLiteral("20250312"), QStringLiteral("20250316"));
    AddGuest(CaseReference, 1, QStringLiteral("20250312"), QStringLiteral("20250316"));
    TReservationFX fx;
    EXPECT_FALSE(fx.IsCourseMainReservation(0));   // closed
    const auto link = [this](int AMain, int ASub) {
        Insert(QStringLiteral("ReservationReservationXtab"),
               {{QStringLiteral("FK_ReferenceNumber"), AMain}, {QStringLiteral("FK_ReferenceNumberSub"), ASub}});
    };
    // Linked to itself only: no course yet.
    link(CaseReference, CaseReference);
    OpenFolio(fx, CaseReference, 0);
    EXPECT_EQ(Column(fx, QStringLiteral("CourseReservationCount")), QStringLiteral("1"));
    EXPECT_FALSE(fx.IsCourseMainReservation(0));
    link(CaseReference, CaseReference + 5);
    OpenFolio(fx, CaseReference, 0);
    EXPECT_EQ(Column(fx, QStringLiteral("FK_ReferenceNumberSub")), QString::number(CaseReference));
    EXPECT_TRUE(fx.IsCourseMainReservation(0));
    EXPECT_FALSE(fx.IsCourseMainReservation(1));
    // An attendee's reservation is linked to its main one, not to itself.
    Execute(QStringLiteral("DELETE FROM ReservationReservationXtab WHERE FK_ReferenceNumberSub = %1").arg(CaseReference));
    link(CaseReference + 7, CaseReference);
    OpenFolio(fx, CaseReference, 0);
    EXPECT_FALSE(fx.IsCourseMainReservation(0));
}

TEST_F(TBillingSelectsTest, TheTotalPriceCarriesTheCancellationFee)
{
    // The fee ware: sort number 1 of a fee group; the other fee does not count. The case's in
    // place of the demo's.
    Execute(QStringLiteral("UPDATE Ware SET MarkAsDeleted = 1 WHERE SortNumber = 1 AND WareGroupNumber IN (SELECT WareGroupNumber FROM WareGroups "
                           "WHERE Payment = 4)"));
    Insert(QStringLiteral("WareGroups"), {{QStringLiteral("WareGroupNumber"), 990}, {QStringLiteral("Text"), QStringLiteral("Fees")},
                                          {QStringLiteral("Payment"), 4}, {QStringLiteral("SortNumber"), 90}});
    Insert(QStringLiteral("Ware"), {{QStringLiteral("WareNumber"), 99001}, {QStringLiteral("WareName"), QStringLiteral("Cancellation")},
                                    {QStringLiteral("WareGroupNumber"), 990}, {QStringLiteral("SortNumber"), 1},
                                    {QStringLiteral("PriceInPercent"), 1}, {QStringLiteral("Arrangement"), 0}, {QStringLiteral("Payment"), 0}});
    Insert(QStringLiteral("Ware"), {{QStringLiteral("WareNumber"), 99002}, {QStringLiteral("WareName"), QStringLiteral("Late fee")},
                                    {QStringLiteral("WareGroupNumber"), 990}, {QStringLiteral("SortNumber"), 2},
                                    {QStringLiteral("PriceInPercent"), 0}, {QStringLiteral("Arrangement"), 0}, {QStringLiteral("Payment"), 0}});
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, QStringLiteral("20250312"), QStringLiteral("20250316"), 0,
             {{QStringLiteral("TotalPrice"), 200}, {QStringLiteral("CancellationPercent"), 10}});
    AddGuest(CaseReference, 1, QStringLiteral("20250312"), QStringLiteral("20250316"), 0,
             {{QStringLiteral("TotalPrice"), 80}, {QStringLiteral("CancellationPercent"), 25}});
    struct TCase {
        bool Percent;
        int Guest;
        double Total;
    } const cases[] = {{true, 0, 220}, {true, 1, 100}, {false, 0, 190}, {false, 1, 55}};
    for (const TCase& c : cases) {
        Execute(QStringLiteral("UPDATE Ware SET PriceInPercent = %1 WHERE WareNumber = 99001").arg(c.Percent ? 1 : 0));
        WareFX::TUnitController::Finalization();   // the fee ware is read once per run
        TReservationFX fx;
        fx.SelectReservationTotalPrice(CaseReference, c.Guest);
        fx.Client()->Open();
        ASSERT_EQ(fx.Client()->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(fx.Client()->FieldByName(QStringLiteral("TotalPrice"))->AsFloat(), c.Total) << c.Percent << c.Guest;
    }
    // Without a fee ware the percentage is an amount.
    Execute(QStringLiteral("UPDATE Ware SET MarkAsDeleted = 1 WHERE WareNumber = 99001"));
    WareFX::TUnitController::Finalization();
    TReservationFX fx;
    fx.SelectReservationTotalPrice(CaseReference, 0);
    fx.Client()->Open();
    EXPECT_DOUBLE_EQ(fx.Client()->FieldByName(QStringLiteral("TotalPrice"))->AsFloat(), 190);
}

TEST_F(TBillingSelectsTest, TheFolioStatementKeepsItsWording)
{
    TReservationFX fx;
    fx.Properties->SetReferenceNumber(CaseReference);
    fx.Properties->SetGuestNumber(1);
    fx.SelectForFolio();
    ExpectGoldenText(QStringLiteral("reservations/folio.sql"), fx.SQL().Text());
}

}   // namespace
