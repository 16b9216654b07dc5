// The stays of a register customer in each role: room lines and hall lines of the rows
// whose addresses name the customer, and a demo guest's stays against a plain count.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/GoldenText.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationFX.h"

namespace {

class TCustomerStaysTest : public TDemoHotelTest {
protected:
    // "reference-offset/guest:rooms:halls" of every row, sorted.
    static QString Stays(TReservationFX& AFX, int ACustomer, TChosenType ARole)
    {
        AFX.Client()->Close();
        AFX.Close();
        AFX.SelectForCustomer(ACustomer, ARole);
        AFX.Client()->Open();
        QStringList stays;
        TDataSet& rows = *AFX.Client();
        for (rows.First(); !rows.Eof(); rows.Next())
            stays << QString::number(rows.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger() - CaseReference) + QLatin1Char('/') +
                         rows.FieldByName(QStringLiteral("GuestNumber"))->AsString() + QLatin1Char(':') +
                         rows.FieldByName(QStringLiteral("CNTROOMS"))->AsString() + QLatin1Char(':') +
                         rows.FieldByName(QStringLiteral("CNTHALLS"))->AsString();
        stays.sort();
        return stays.join(u',');
    }
};

TEST_F(TCustomerStaysTest, TheStaysOfACustomerInEachRole)
{
    constexpr int customer = 990500;
    // The main row: guest and company addresses of the customer, two rooms and a hall.
    AddHead(CaseReference);
    for (int guest = 0; guest <= 2; ++guest)
        AddGuest(CaseReference, guest, QStringLiteral("20250320"), QStringLiteral("20250322"));
    AddLine(CaseLine, QStringLiteral("20250320"), QStringLiteral("20250322"), 2);
    Link(CaseLine, CaseReference, 0);
    AddLine(CaseLine + 1, QStringLiteral("20250320"), QStringLiteral("20250322"));
    Link(CaseLine + 1, CaseReference, 1);
    Insert(QStringLiteral("ReservationConferenceLine"),
           {{QStringLiteral("ReservationConfLineNumber"), 91000}, {QStringLiteral("ReferenceNumber"), CaseReference},
            {QStringLiteral("GuestNo"), 0}, {QStringLiteral("ArrivalDate"), QStringLiteral("20250320")},
            {QStringLiteral("DepartureDate"), QStringLiteral("20250320")}, {QStringLiteral("NumberOfRooms"), 1}});
    AddAddress(CaseReference, 0, 990001, 1, QStringLiteral("Guest"), customer, {{QStringLiteral("FIRSTNAME"), QStringLiteral("Ann")}});
    AddAddress(CaseReference, 0, 990002, 2, QStringLiteral("Firm"), customer);
    // Guest 1: a guest address whose contact person is the customer; guest 2: an address of
    // no type.
    AddAddress(CaseReference, 1, 990003, 1, QStringLiteral("Other"), 12345, {{QStringLiteral("ContactpersonCustomerNumber"), customer}});
    AddAddress(CaseReference, 2, 990004, 0, QStringLiteral("Untyped"), customer);

    TReservationFX fx;
    struct TCase {
        TChosenType Role;
        QString Stays;
    } const cases[] = {
        {TChosenType::ctGuest, QStringLiteral("0/0:0:1,0/0:2:0")},
        {TChosenType::ctCompany, QStringLiteral("0/0:0:1,0/0:2:0")},
        {TChosenType::ctAgency, QString()},
        {TChosenType::ctContactPerson, QStringLiteral("0/1:1:0")},
        // Roles without an address type of their own look for untyped addresses; guest 2
        // has no stay.
        {TChosenType::ctAgencyCorp, QString()},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Stays(fx, customer, c.Role), c.Stays) << int(c.Role);
    Link(CaseLine + 1, CaseReference, 2);
    EXPECT_EQ(Stays(fx, customer, TChosenType::ctAgencyCorp), QStringLiteral("0/2:1:0"));
    fx.Client()->First();
    EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("ConcRes"))->AsString(), QStringLiteral("%1/2").arg(CaseReference));
    EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Untyped"));
    Stays(fx, customer, TChosenType::ctGuest);
    fx.Client()->First();
    EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Ann Guest"));
}

TEST_F(TCustomerStaysTest, ADemoGuestsStaysAgreeWithAPlainCount)
{
    // The demo guest with the most room lines: one of its reservations books several alike.
    const int customer = Count(QStringLiteral(
        "SELECT TOP 1 RA.LINK FROM ReservationAddress RA INNER JOIN ReservationAddressXTab X ON X.AddressNumber = RA.AddressNumber "
        "INNER JOIN ReservationRoomlineXTab L ON L.ReferenceNumber = X.ReferenceNumber AND L.GuestNumber = X.GuestNumber "
        "WHERE RA.AddressType = 1 AND RA.LINK > 0 GROUP BY RA.LINK ORDER BY COUNT(*) DESC, RA.LINK"));
    ASSERT_GT(customer, 0);
    const QString named = QStringLiteral(
        "EXISTS (SELECT 1 FROM ReservationAddressXTab X INNER JOIN ReservationAddress RA ON RA.AddressNumber = X.AddressNumber "
        "WHERE X.ReferenceNumber = %1 AND X.GuestNumber = %2 AND RA.LINK = %3 AND RA.AddressType = 1)");
    const QString stays = QStringLiteral("SELECT L.ReferenceNumber, L.GuestNumber FROM ReservationRoomlineXTab L WHERE %1 "
                                         "UNION ALL SELECT H.ReferenceNumber, H.GuestNo FROM ReservationConferenceLine H WHERE %2")
                              .arg(named.arg(QStringLiteral("L.ReferenceNumber"), QStringLiteral("L.GuestNumber")).arg(customer),
                                   named.arg(QStringLiteral("H.ReferenceNumber"), QStringLiteral("H.GuestNo")).arg(customer));
    const QString rows = QStringLiteral("SELECT DISTINCT CAST(ReferenceNumber AS VARCHAR) + '/' + CAST(GuestNumber AS VARCHAR) FROM (") +
                         stays + QStringLiteral(") S ORDER BY 1");
    const int lines = Count(QStringLiteral("SELECT COUNT(*) FROM (") + stays + QStringLiteral(") S"));
    TReservationFX fx;
    fx.SelectForCustomer(customer, TChosenType::ctGuest);
    fx.Client()->Open();
    // Every row the customer stays on, once per stay that differs; stays alike are one row.
    QStringList keys;
    TDataSet& data = *fx.Client();
    for (data.First(); !data.Eof(); data.Next())
        keys << data.FieldByName(QStringLiteral("ConcRes"))->AsString();
    keys.removeDuplicates();
    keys.sort();
    EXPECT_EQ(keys.join(u','), Values(rows));
    EXPECT_GE(lines, fx.Client()->RecordCount());
    EXPECT_GT(fx.Client()->RecordCount(), keys.size());
}

TEST_F(TCustomerStaysTest, TheStatementKeepsItsWording)
{
    TReservationFX fx;
    fx.SelectForCustomer(4711, TChosenType::ctContactPerson);
    ExpectGoldenText(QStringLiteral("reservations/customer-stays.sql"), fx.SQL().Text());
}

}   // namespace
