// The billing selects of the reservation query class on one guest row: the payment columns
// of a folio, the guest's row before its main row, and the receipt's guest data with the
// attention name and the room, checked against the demo hotel's rows.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationFX.h"

namespace {

// The ware lists the stand-in of the economy's folio balance was asked for.
QStringList GBalanceWares;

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

}   // namespace
