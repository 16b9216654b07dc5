// The pre-charge selects (arrival day, days after booking, long stays billed in advance
// with the end of their first period) and the partner selects (the parking operator's
// night, the meeting-room system's main rows, the door-lock and key-card rows, the loyalty
// export), checked on small cases and against plain counts over the demo hotel.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationFX.h"

#include <functional>

namespace {

class TPreChargeAndPartnerSelectsTest : public TDemoHotelTest {
protected:
    static int RowCount(TReservationFX& AFX)
    {
        AFX.Client()->Open();
        const int count = AFX.Client()->RecordCount();
        AFX.Client()->Close();
        AFX.Close();
        return count;
    }
    const QStringList Keys{QStringLiteral("ReferenceNumber"), QStringLiteral("GuestNumber")};
};

TEST_F(TPreChargeAndPartnerSelectsTest, PreChargesFindTheDaysArrivalsAndTheDaysBookings)
{
    TReservationFX fx;
    // The demo's arrivals of the system date, as a plain count finds them.
    // A reservation whose name list is still needed is never charged in advance.
    const QString noNameList = QStringLiteral(" AND dbo.IsNamelistNeeded(r.ReferenceNumber) = 0");
    fx.SelectForPreCharge(Today(), QString(), QString(), 0);
    EXPECT_EQ(RowCount(fx), Count(QStringLiteral("SELECT COUNT(*) FROM Reservations r WHERE r.ArrivalDate = '20250314' AND r.ReferenceNumber > 0") +
                                  noNameList));
    fx.SelectForPreCharge(Today(), QStringLiteral("0"), QStringLiteral("0,1,2"), DemoHotelCustomer);
    EXPECT_EQ(RowCount(fx), Count(QStringLiteral("SELECT COUNT(*) FROM Reservations r JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
                                                 "WHERE r.ArrivalDate = '20250314' AND r.ReferenceNumber > 0 AND r.Status IN (0, 1, 2) AND "
                                                 "m.ReservationType = 0 AND m.FkCustomerHotel = 1") + noNameList));
    fx.SelectForPreCharge(Today(), QString(), QString(), DemoHotelCustomer + 1);
    EXPECT_EQ(RowCount(fx), 0);

    // Booked on the system date at any time of day, arriving in three days or later; a
    // main row by its line.
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, QStringLiteral("20250301"), QStringLiteral("20250302"), 0,
             {{QStringLiteral("ReservationCreateDate"), TDateTime(EncodeDate(2025, 3, 14) + EncodeTime(23, 59, 0, 0))}});
    AddGuest(CaseReference, 1, QStringLiteral("20250316"), QStringLiteral("20250318"), 0,
             {{QStringLiteral("ReservationCreateDate"), EncodeDate(2025, 3, 14)}});
    AddGuest(CaseReference, 2, QStringLiteral("20250320"), QStringLiteral("20250322"), 0,
             {{QStringLiteral("ReservationCreateDate"), TDateTime(EncodeDate(2025, 3, 13) + EncodeTime(23, 59, 0, 0))}});
    AddLine(CaseLine, QStringLiteral("20250320"), QStringLiteral("20250322"));
    for (int guest = 0; guest <= 2; ++guest)
        Link(CaseLine, CaseReference, guest);
    const auto cases = [&](int ADaysAfterCreate, int ADaysBeforeArrival) {
        fx.SelectForPreChargeCreate(ADaysAfterCreate, QString(), QString(), DemoHotelCustomer, ADaysBeforeArrival);
        QStringList ours;
        for (const QString& row : SelectedRows(fx, Keys).split(u',', Qt::SkipEmptyParts))
            if (row.startsWith(QString::number(CaseReference)))
                ours << row;
        return ours.join(u',');
    };
    EXPECT_EQ(cases(0, 0), QStringLiteral("9000001/0,9000001/1"));
    EXPECT_EQ(cases(0, 3), QStringLiteral("9000001/0"));
    EXPECT_EQ(cases(1, 0), QStringLiteral("9000001/2"));
}

TEST_F(TPreChargeAndPartnerSelectsTest, ALongStayEndsItsFirstPeriodByItsInvoiceSetting)
{
    // Fixed days: 7 days, notice 7 days (falls on the arrival day: twice the days) or 2.
    Insert(QStringLiteral("InvoiceAutoSetting"), {{QStringLiteral("Id"), 1}, {QStringLiteral("InvoiceType"), 0}, {QStringLiteral("ArrivalCompDays"), 7},
                                                  {QStringLiteral("NotificationDays"), 7}, {QStringLiteral("PreBill"), 1}, {QStringLiteral("SendSMS"), 1}});
    Insert(QStringLiteral("InvoiceAutoSetting"), {{QStringLiteral("Id"), 2}, {QStringLiteral("InvoiceType"), 0}, {QStringLiteral("ArrivalCompDays"), 7},
                                                  {QStringLiteral("NotificationDays"), 2}, {QStringLiteral("PreBill"), 1}, {QStringLiteral("SendSMS"), 0}});
    // A recurring pattern: the first start on or after arrival plus the notice of 3 days.
    Insert(QStringLiteral("InvoiceAutoSetting"), {{QStringLiteral("Id"), 3}, {QStringLiteral("InvoiceType"), 1}, {QStringLiteral("ArrivalCompDays"), 0},
                                                  {QStringLiteral("NotificationDays"), 3}, {QStringLiteral("PreBill"), 1}, {QStringLiteral("SendSMS"), 0},
                                                  {QStringLiteral("FK_RecurringPattern"), 77}});
    for (const auto& [id, day] : {std::pair{1, 10}, std::pair{2, 3}, std::pair{3, 5}})
        Insert(QStringLiteral("RecurringPatternSpecified"), {{QStringLiteral("Id"), id}, {QStringLiteral("FK_RecurringPatternId"), 77},
                                                             {QStringLiteral("StartDateTime"), EncodeDate(2025, 4, day)}});
    // Billed afterwards: never a pre-charge.
    Insert(QStringLiteral("InvoiceAutoSetting"), {{QStringLiteral("Id"), 4}, {QStringLiteral("InvoiceType"), 0}, {QStringLiteral("ArrivalCompDays"), 7},
                                                  {QStringLiteral("NotificationDays"), 2}, {QStringLiteral("PreBill"), 0}, {QStringLiteral("SendSMS"), 0}});
    AddHead(CaseReference);
    for (int guest = 0; guest <= 4; ++guest)
        AddGuest(CaseReference, guest, QStringLiteral("20250401"), QStringLiteral("20250501"), 0,
                 {{QStringLiteral("FK_InvoiceAutoSettingId"), guest == 0 ? TDbValue() : TDbValue(guest)}});
    TReservationFX fx;
    fx.SelectForPreChargeLongStay(EncodeDate(2025, 4, 1), QString(), QStringLiteral("0"), DemoHotelCustomer);
    EXPECT_EQ(SelectedRows(fx, {QStringLiteral("GuestNumber"), QStringLiteral("DepartureDate"), QStringLiteral("SendSMS")}),
              QStringLiteral("1/20250415/1,2/20250408/0,3/20250405/0"));
    const struct {
        int Guest;
        const char* Rows;
    } byRow[] = {{1, "1/20250415"}, {2, "2/20250408"}, {4, ""}, {0, ""}};
    for (const auto& c : byRow) {
        fx.SelectForPreChargeLongStay(CaseReference, c.Guest);
        EXPECT_EQ(SelectedRows(fx, {QStringLiteral("GuestNumber"), QStringLiteral("DepartureDate")}), QString::fromLatin1(c.Rows)) << c.Guest;
    }
}

TEST_F(TPreChargeAndPartnerSelectsTest, TheParkingNightTheMeetingSystemsMainRowsAndTheLoyaltyExport)
{
    AddHead(CaseReference);
    // Arrives on the day, departs the next; arrived earlier, departs later; departs on the day.
    AddGuest(CaseReference, 0, QStringLiteral("20250320"), QStringLiteral("20250321"), 0);
    AddGuest(CaseReference, 1, QStringLiteral("20250318"), QStringLiteral("20250325"), 5);
    AddGuest(CaseReference, 2, QStringLiteral("20250318"), QStringLiteral("20250320"), 5);
    TReservationFX fx;
    const auto ours = [&](const QStringList& AColumns) {
        QStringList rows;
        for (const QString& row : SelectedRows(fx, AColumns).split(u',', Qt::SkipEmptyParts))
            if (row.startsWith(QString::number(CaseReference)))
                rows << row;
        return rows.join(u',');
    };
    fx.SelectForApcoa(EncodeDate(2025, 3, 20), QStringLiteral("0,5"), QString::number(DemoHotel));
    EXPECT_EQ(ours({QStringLiteral("ReferenceNumber"), QStringLiteral("GuestNumber"), QStringLiteral("HotelNumber")}),
              QStringLiteral("9000001/0/1,9000001/1/1"));
    fx.SelectForApcoa(EncodeDate(2025, 3, 20), QStringLiteral("5"), QString());
    EXPECT_EQ(ours(Keys), QStringLiteral("9000001/1"));
    // The demo's night of the system date.
    fx.SelectForApcoa(Today(), QStringLiteral("0,1,2,5"), QString());
    EXPECT_EQ(RowCount(fx), Count(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE DepartureDate > '20250314' AND ArrivalDate <= '20250314' "
                                                 "AND ReferenceNumber > 0 AND Status IN (0, 1, 2, 5)")));

    // Main rows in house on the system date, both ends included; or arriving in the period.
    fx.SelectForPronestorSync(DemoHotel, TDateTime(), TDateTime(), false);
    EXPECT_EQ(RowCount(fx), Count(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE GuestNumber = 0 AND ReferenceNumber > 0 AND "
                                                 "ArrivalDate <= '20250314' AND DepartureDate >= '20250314'")));
    fx.SelectForPronestorSync(DemoHotel, EncodeDate(2025, 3, 20), EncodeDate(2025, 3, 20), true);
    EXPECT_EQ(ours({QStringLiteral("GuestNumber")}), QString());
    EXPECT_EQ(RowCount(fx), Count(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE GuestNumber = 0 AND ReferenceNumber > 0 AND "
                                                 "ArrivalDate = '20250320'")));
    fx.SelectForPronestorSync(DemoHotel + 1, EncodeDate(2025, 3, 1), EncodeDate(2025, 3, 31), true);
    EXPECT_EQ(RowCount(fx), 0);

    // The loyalty export: departures in the period by the row (a main row by its line), day
    // uses overlapping it, statuses up to out of house, Danish guests first.
    Execute(QStringLiteral("DELETE FROM Reservations WHERE ReferenceNumber = %1").arg(CaseReference));
    AddGuest(CaseReference, 0, QStringLiteral("20250301"), QStringLiteral("20250330"), 6);
    AddGuest(CaseReference, 1, QStringLiteral("20250318"), QStringLiteral("20250325"), 6);
    AddGuest(CaseReference, 2, QStringLiteral("20250318"), QStringLiteral("20250325"), 7);
    AddGuest(CaseReference, 3, QStringLiteral("20250320"), QStringLiteral("20250320"), 6);
    AddLine(CaseLine, QStringLiteral("20250315"), QStringLiteral("20250320"));
    for (int guest = 0; guest <= 3; ++guest) {
        Link(CaseLine, CaseReference, guest);
        AddAddress(CaseReference, guest, 990001 + guest, 1, QStringLiteral("G%1").arg(guest), {},
                   {{QStringLiteral("COUNTRYCODE"), guest == 1 ? QStringLiteral("DK") : QStringLiteral("S")}});
    }
    fx.SelectForLoyaltyInsight(QString::number(DemoHotel), EncodeDate(2025, 3, 20), EncodeDate(2025, 3, 25));
    QStringList ordered;
    for (const QString& row : SelectedRows(fx, {QStringLiteral("LastName"), QStringLiteral("Country")}, true).split(u','))
        if (row.startsWith(QLatin1String("G")))
            ordered << row;
    EXPECT_EQ(ordered.first(), QStringLiteral("G1/DK"));
    ordered.sort();
    EXPECT_EQ(ordered.join(u','), QStringLiteral("G0/S,G1/DK,G3/S"));
}

TEST_F(TPreChargeAndPartnerSelectsTest, TheDoorLockAndKeyCardRowsOfAReservationRow)
{
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, QStringLiteral("20250320"), QStringLiteral("20250322"), 0, {{QStringLiteral("Adults"), 2}});
    AddLine(CaseLine, QStringLiteral("20250320"), QStringLiteral("20250322"), 1, 2, {{QStringLiteral("RoomNumber"), 1}, {QStringLiteral("Adults"), 2}});
    AddLine(CaseLine + 1, QStringLiteral("20250320"), QStringLiteral("20250322"), 1, 2);
    Link(CaseLine, CaseReference, 0);
    Link(CaseLine + 1, CaseReference, 0);
    AddAddress(CaseReference, 0, 990001, 1, QStringLiteral("Lock"), {}, {{QStringLiteral("FIRSTNAME"), QStringLiteral("Door")}});
    TReservationFX fx;
    fx.SelectForRoger(CaseReference, 0);
    EXPECT_EQ(SelectedRows(fx, {QStringLiteral("Number"), QStringLiteral("HotelNumber"), QStringLiteral("HotelCustomerNumber"), QStringLiteral("Adults"),
                        QStringLiteral("Children1"), QStringLiteral("LastName")}),
              QStringLiteral("/1/1/0/0/Lock,101/1/1/2/0/Lock"));
    fx.SelectForKeyCard(CaseReference, 0);
    // Without an allocated room the booked room type's hotel, and no room number.
    EXPECT_EQ(SelectedRows(fx, {QStringLiteral("Number"), QStringLiteral("HotelNumber"), QStringLiteral("Segment"), QStringLiteral("POS"),
                        QStringLiteral("FirstName")}),
              QStringLiteral("/1/-1/-1/Door,101/1/-1/-1/Door"));
    EXPECT_TRUE(fx.SQL().Text().startsWith(QStringLiteral("/*InterfaceRoutines.MakeKey*/")));
    fx.SelectForKeyCard(CaseReference, 1);
    EXPECT_EQ(RowCount(fx), 0);
}

TEST_F(TPreChargeAndPartnerSelectsTest, ListsThatAreNoWholeNumbersRaise)
{
    TReservationFX fx;
    const QString bad = QStringLiteral("1) OR (1=1");
    const std::function<void()> calls[] = {
        [&] { fx.SelectForPreCharge(Today(), bad, QString(), 0); },
        [&] { fx.SelectForPreChargeCreate(0, QString(), bad, 0, 0); },
        [&] { fx.SelectForPreChargeLongStay(Today(), bad, QString(), 0); },
        [&] { fx.SelectForApcoa(Today(), bad, QString()); },
        [&] { fx.SelectForApcoa(Today(), QStringLiteral("0"), bad); },
        [&] { fx.SelectForLoyaltyInsight(bad, Today(), Today()); },
    };
    for (const auto& call : calls)
        EXPECT_THROW(call(), EConvertError);
}

}   // namespace
