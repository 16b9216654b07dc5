// The billing selects of the reservation query class on one guest row: the payment columns
// of a folio, the guest's row before its main row, and the receipt's guest data with the
// attention name and the room, checked against the demo hotel's rows.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationFX.h"

namespace {

class TBillingSelectsTest : public TDemoHotelTest {
protected:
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

}   // namespace
