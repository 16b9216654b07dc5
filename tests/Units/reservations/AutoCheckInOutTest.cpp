// The rows that automatic check-in and check-out take: arrivals and departures read from the
// room line for a main row, the payment-method and balance rules of check-in, the overdue
// days and hours of check-out, and the hotel's reservation-type setting.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/GoldenText.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationFX.h"

namespace {

class TAutoCheckInOutTest : public TDemoHotelTest {
protected:
    void RegisterRoutines() override
    {
        DbRegisterTableFunction({QStringLiteral("iter_intlist_to_table_No_Dummy"), {QStringLiteral("List")},
                                 {QStringLiteral("Number INTEGER")}, &IntListNoDummy});
        // The economy's guest balance: a row owes money when its credit limit says so.
        TDbScalarFunctionDef balance;
        balance.Name = QStringLiteral("GetBalanceAddressType");
        balance.ArgCount = 3;
        balance.SessionBody = [](TDbSession& ASession, const QList<TDbValue>& AArgs) {
            const TDbResultSet rs = ASession.Query(QStringLiteral("SELECT -ISNULL(CreditMax, 0) FROM Reservations WHERE ReferenceNumber = :R AND GuestNumber = :G"),
                                                   {{QStringLiteral("R"), AArgs.at(0)}, {QStringLiteral("G"), AArgs.at(1)}});
            return rs.RowCount() > 0 ? rs.Value(0, 0) : TDbValue(0);
        };
        DbRegisterScalarFunction(balance);
    }

    // A reservation of one row (the main row or guest 1) on a room line of its own; the main
    // row itself stays elsewhere, so that only the line tells its dates.
    void AddRow(int AOffset, int AGuest, const QString& AArrival, const QString& ADeparture, const QString& ADepartureTime, int AStatus,
                const QList<std::pair<QString, TDbValue>>& AMore = {}) const
    {
        const int reference = CaseReference + AOffset;
        AddHead(reference);
        if (AGuest == 0) {
            AddGuest(reference, 0, QStringLiteral("20250101"), QStringLiteral("20250102"), AStatus, AMore);
        } else {
            AddGuest(reference, 0, AArrival, ADeparture);
            AddGuest(reference, AGuest, AArrival, ADeparture, AStatus, AMore);
            Execute(QStringLiteral("UPDATE Reservations SET DepartureTime = :T WHERE ReferenceNumber = :R AND GuestNumber = :G"),
                    {{QStringLiteral("T"), ADepartureTime}, {QStringLiteral("R"), reference}, {QStringLiteral("G"), AGuest}});
        }
        AddLine(CaseLine + AOffset, AArrival, ADeparture);
        Execute(QStringLiteral("UPDATE ReservationRoomline SET DepartureTime = :T WHERE LineNumber = :L"),
                {{QStringLiteral("T"), ADepartureTime}, {QStringLiteral("L"), CaseLine + AOffset}});
        Link(CaseLine + AOffset, reference, AGuest);
    }

    // "offset/guest" of the case's rows, sorted: the selects have no order.
    static QString CaseKeys(TReservationFX& AFX)
    {
        AFX.Client()->Close();
        AFX.Close();
        AFX.Client()->Open();
        QStringList keys = CaseRowKeys(*AFX.Client());
        keys.sort();
        return keys.join(u',');
    }
    static TDateTime Day(int ADay) { return DateTimeFromQDate(QDate(2025, 3, ADay)); }
    static TDateTime Time(int AHour, int AMinute) { return TDateTime((AHour * 60 + AMinute) / 1440.0); }

    void DropSetting(TSetting ASetting) const
    {
        const QString key = SettingRecord(ASetting).SearchKey;
        Execute(QStringLiteral("DELETE FROM HotelSetup WHERE SearchKey = :K"), {{QStringLiteral("K"), key}});
        Execute(QStringLiteral("DELETE FROM HotelSetup_DefaultValues WHERE SearchKey = :K"), {{QStringLiteral("K"), key}});
        THotelSetupTX::CacheClear(true);
    }
};

TEST_F(TAutoCheckInOutTest, CheckInTakesTheDaysArrivalsNotYetInHouse)
{
    using P = std::pair<QString, TDbValue>;
    // Guest rows arriving on the 20th paid by methods 3, 7 and 5; the first owes money.
    AddRow(0, 1, QStringLiteral("20250320"), QStringLiteral("20250322"), QStringLiteral("11:00"), 0,
           {P{QStringLiteral("MethodOfPayment"), 3}, P{QStringLiteral("CreditMax"), 50}});
    AddRow(1, 1, QStringLiteral("20250320"), QStringLiteral("20250322"), QStringLiteral("11:00"), 2, {P{QStringLiteral("MethodOfPayment"), 7}});
    AddRow(2, 1, QStringLiteral("20250320"), QStringLiteral("20250322"), QStringLiteral("11:00"), 4,
           {P{QStringLiteral("MethodOfPayment"), 5}, P{QStringLiteral("CreditMax"), 20}});
    // A main row arriving by its line; one already in house; one being created; one on
    // another day.
    AddRow(3, 0, QStringLiteral("20250320"), QStringLiteral("20250322"), QStringLiteral("11:00"), 1, {P{QStringLiteral("MethodOfPayment"), 7}});
    AddRow(4, 1, QStringLiteral("20250320"), QStringLiteral("20250322"), QStringLiteral("11:00"), 5, {P{QStringLiteral("MethodOfPayment"), 3}});
    AddRow(5, 1, QStringLiteral("20250320"), QStringLiteral("20250322"), QStringLiteral("11:00"), 0, {P{QStringLiteral("MethodOfPayment"), 3}});
    Execute(QStringLiteral("UPDATE ReservationMain SET CreationInProgress = 1 WHERE ReferenceNumber = %1").arg(CaseReference + 5));
    AddRow(6, 1, QStringLiteral("20250321"), QStringLiteral("20250322"), QStringLiteral("11:00"), 0, {P{QStringLiteral("MethodOfPayment"), 3}});
    // A guest row without a room line.
    AddGuest(CaseReference + 6, 2, QStringLiteral("20250320"), QStringLiteral("20250322"));
    SetSetting(TSetting::hsPaymentMethodsOverrideBalanceCheck, QStringLiteral("5"));

    TReservationFX fx;
    struct TCase {
        bool NotPaid;
        QString Methods;
        int Hotel;
        QString Keys;
    } const cases[] = {
        {false, QString(), DemoHotelCustomer, QStringLiteral("0/1,1/1,2/1,3/0")},
        {false, QString(), 0, QStringLiteral("0/1,1/1,2/1,3/0")},
        {false, QString(), DemoHotelCustomer + 1000, QString()},
        {false, QStringLiteral("3, 7"), DemoHotelCustomer, QStringLiteral("0/1,1/1,3/0")},
        // Owing money and not paid by the exempt method 5.
        {true, QStringLiteral("-1"), DemoHotelCustomer, QStringLiteral("0/1")},
        // A list of methods alone counts, paid or not.
        {true, QStringLiteral("5"), DemoHotelCustomer, QStringLiteral("2/1")},
        {false, QStringLiteral("-1"), DemoHotelCustomer, QStringLiteral("0/1,1/1,2/1,3/0")},
    };
    for (const TCase& c : cases) {
        fx.SelectAutoCheckinReservations(Day(20), c.Hotel, c.NotPaid, 0, c.Methods);
        EXPECT_EQ(CaseKeys(fx), c.Keys) << c.NotPaid << c.Methods.toStdString() << c.Hotel;
    }
    // Without an exempt method every row that owes money.
    SetSetting(TSetting::hsPaymentMethodsOverrideBalanceCheck, QString());
    fx.SelectAutoCheckinReservations(Day(20), DemoHotelCustomer, true, 0, QStringLiteral("-1"));
    EXPECT_EQ(CaseKeys(fx), QStringLiteral("0/1,2/1"));
    EXPECT_THROW(fx.SelectAutoCheckinReservations(Day(20), DemoHotelCustomer, false, 0, QStringLiteral("3) OR (1=1")), Exception);

    // Days before arrival: the bookings made two days before the system date (the 12th) that
    // arrive three days or more after it.
    Execute(QStringLiteral("UPDATE Reservations SET ReservationCreateDate = :D WHERE ReferenceNumber IN (%1, %2)")
                .arg(CaseReference + 0)
                .arg(CaseReference + 6),
            {{QStringLiteral("D"), TDbValue::DateTime(IncHour(Day(12), 15))}});
    Execute(QStringLiteral("UPDATE Reservations SET ReservationCreateDate = :D WHERE ReferenceNumber = %1").arg(CaseReference + 1),
            {{QStringLiteral("D"), TDbValue::DateTime(IncHour(Day(13), 1))}});
    ASSERT_EQ(Today(), Day(14));
    fx.SelectAutoCheckinReservations(TDateTime(2), DemoHotelCustomer, false, 3, QString());
    EXPECT_EQ(CaseKeys(fx), QStringLiteral("0/1,6/1"));
    fx.SelectAutoCheckinReservations(TDateTime(2), DemoHotelCustomer, false, 7, QString());
    EXPECT_EQ(CaseKeys(fx), QStringLiteral("6/1"));
    fx.SelectAutoCheckinReservations(TDateTime(2), DemoHotelCustomer, false, 8, QString());
    EXPECT_EQ(CaseKeys(fx), QString());
}

TEST_F(TAutoCheckInOutTest, CheckOutTakesTheInHouseDeparturesAndTheOverdue)
{
    constexpr int inHouse = 5;
    AddRow(0, 1, QStringLiteral("20250308"), QStringLiteral("20250310"), QStringLiteral("10:30"), inHouse);
    AddRow(1, 1, QStringLiteral("20250308"), QStringLiteral("20250310"), QStringLiteral("11:30"), inHouse);
    AddRow(2, 1, QStringLiteral("20250307"), QStringLiteral("20250309"), QStringLiteral("15:00"), inHouse);
    AddRow(3, 1, QStringLiteral("20250307"), QStringLiteral("20250308"), QStringLiteral("18:00"), inHouse);
    AddRow(4, 1, QStringLiteral("20250305"), QStringLiteral("20250307"), QStringLiteral("09:00"), inHouse);
    AddRow(5, 1, QStringLiteral("20250308"), QStringLiteral("20250310"), QStringLiteral("09:00"), 4);
    // A main row in house departing by its line.
    AddRow(6, 0, QStringLiteral("20250308"), QStringLiteral("20250310"), QStringLiteral("08:00"), inHouse);

    TReservationFX fx;
    struct TCase {
        double Time;
        int DaysBack;
        QString Keys;
    } const cases[] = {
        {double(Time(11, 0)), 2, QStringLiteral("0/1,2/1,3/1,6/0")},
        {double(Time(11, 0)), 0, QStringLiteral("0/1,6/0")},
        {double(Time(9, 0)), 1, QStringLiteral("2/1,6/0")},
        {0, 2, QStringLiteral("0/1,1/1,6/0")},
    };
    for (const TCase& c : cases) {
        fx.SelectAutoCheckoutReservations(Day(10), DemoHotelCustomer, TDateTime(c.Time), c.DaysBack, 0);
        EXPECT_EQ(CaseKeys(fx), c.Keys) << c.Time << " " << c.DaysBack;
    }
    fx.SelectAutoCheckoutReservations(Day(10), DemoHotelCustomer + 1000, Time(11, 0), 2, 0);
    EXPECT_EQ(CaseKeys(fx), QString());

    // The reservation types of the hotel's setting; an empty one checks nothing out, a
    // missing one every type.
    struct TTypes {
        bool Drop;
        QString Value, Keys;
    } const types[] = {{false, QStringLiteral("1,2"), QString()},
                       {false, QString(), QString()},
                       {false, QStringLiteral("0"), QStringLiteral("0/1,6/0")},
                       {true, QString(), QStringLiteral("0/1,6/0")}};
    for (const TTypes& t : types) {
        if (t.Drop)
            DropSetting(TSetting::hsLusaCheckoutResType);
        else
            SetSetting(TSetting::hsLusaCheckoutResType, t.Value);
        fx.SelectAutoCheckoutReservations(Day(10), DemoHotelCustomer, Time(11, 0), 0, 0);
        EXPECT_EQ(CaseKeys(fx), t.Keys) << t.Value.toStdString() << t.Drop;
    }
}

TEST_F(TAutoCheckInOutTest, CheckOutWithinTheComingHours)
{
    // Departures at 09:00, 11:00 and 23:30 of the day; the window is the two hours from the
    // clock's time and does not run past midnight.
    AddRow(0, 1, QStringLiteral("20250308"), QStringLiteral("20250310"), QStringLiteral("09:00"), 5);
    AddRow(1, 1, QStringLiteral("20250308"), QStringLiteral("20250310"), QStringLiteral("11:00"), 5);
    AddRow(2, 1, QStringLiteral("20250308"), QStringLiteral("20250310"), QStringLiteral("23:30"), 5);
    struct TCase {
        int Hour, Minute;
        QString Keys;
    } const cases[] = {{10, 0, QStringLiteral("1/1")},
                       {8, 30, QStringLiteral("0/1")},
                       {9, 0, QStringLiteral("0/1,1/1")},
                       {21, 45, QStringLiteral("2/1")},
                       {22, 0, QString()},
                       {23, 0, QString()}};
    for (const TCase& c : cases) {
        const TFixedClock clock(TDateTime(double(Day(10)) + double(Time(c.Hour, c.Minute))));
        TReservationFX fx;
        fx.SelectAutoCheckoutReservations(Day(10), DemoHotelCustomer, TDateTime(0), 0, 2);
        EXPECT_EQ(CaseKeys(fx), c.Keys) << c.Hour << ":" << c.Minute;
    }
}

TEST_F(TAutoCheckInOutTest, TheStatementsKeepTheirWording)
{
    TReservationFX fx;
    fx.SelectAutoCheckinReservations(TDateTime(2), DemoHotelCustomer, true, 3, QStringLiteral("-1"));
    ExpectGoldenText(QStringLiteral("reservations/autocheckin.sql"), fx.SQL().Text());
    fx.SelectAutoCheckoutReservations(Day(10), DemoHotelCustomer, Time(11, 0), 2, 0);
    ExpectGoldenText(QStringLiteral("reservations/autocheckout.sql"), fx.SQL().Text());
}

}   // namespace
