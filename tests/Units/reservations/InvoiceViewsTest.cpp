// The invoice view of the reservation query class: which reservations the cashier sees in
// the room, hall and table views, the hotel-day departure filters with the day starting at
// 08:00, and the demo hotel's views against plain counts.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/GoldenText.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/reservations/ReservationFX.h"

namespace {

using enum TReservationStatus;

// Departure filters of the view.
constexpr int AnyDeparture = 1;
constexpr int DepartingInPeriod = 2;
constexpr int DepartedBy = 3;

class TInvoiceViewsTest : public TDemoHotelTest {
protected:
    // The economy's balances: a stand-in per reservation.
    void RegisterRoutines() override
    {
        TDbScalarFunctionDef balance;
        balance.Name = QStringLiteral("GetBalance");
        balance.ArgCount = 2;
        balance.Body = [](const QList<TDbValue>& AArgs) { return TDbValue(AArgs.at(0).AsInteger() % 100); };
        DbRegisterScalarFunction(balance);
        TDbScalarFunctionDef folio;
        folio.Name = QStringLiteral("GetFolioBalance");
        folio.ArgCount = 1;
        folio.Body = [](const QList<TDbValue>&) { return TDbValue(7); };
        DbRegisterScalarFunction(folio);
    }

    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        SetSetting(TSetting::hsArr24HoursStarts, QStringLiteral("08:00"));
        FHall = Count(QStringLiteral("SELECT MIN(ConferenceRoomNumber) FROM ConferenceRooms WHERE ISNULL(Istable, 0) = 0"));
    }

    // A reservation of a main row and a guest row, both departing at ADeparture ("yyyymmdd
    // hh:nn"), the guest row on a room line unless ARoomLine is false.
    void AddStay(int AReference, const QString& ADeparture, bool ARoomLine = true, bool AGuestRow = true) const
    {
        AddHead(AReference);
        const QString date = ADeparture.left(8);
        const int guests = AGuestRow ? 1 : 0;
        for (int guest = 0; guest <= guests; ++guest)
            AddGuest(AReference, guest, QStringLiteral("20250318"), date);
        Execute(QStringLiteral("UPDATE Reservations SET DepartureTime = :T WHERE ReferenceNumber = :R"),
                {{QStringLiteral("T"), ADeparture.mid(9)}, {QStringLiteral("R"), AReference}});
        if (!ARoomLine)
            return;
        const int line = CaseLine + AReference - CaseReference;
        AddLine(line, QStringLiteral("20250318"), date);
        for (int guest = 0; guest <= guests; ++guest)
            Link(line, AReference, guest);
    }
    // A hall line (or a table booking) of a guest row.
    void AddHallLine(int ALine, int AReference, int AGuest, bool ATable, const QString& AArrival = QStringLiteral("20250318"),
                     const QString& ADeparture = QStringLiteral("20250318")) const
    {
        Insert(QStringLiteral("ReservationConferenceLine"),
               {{QStringLiteral("ReservationConfLineNumber"), ALine}, {QStringLiteral("ReferenceNumber"), AReference},
                {QStringLiteral("GuestNo"), AGuest}, {QStringLiteral("ArrivalDate"), AArrival},
                {QStringLiteral("ArrivalTime"), QStringLiteral("09:00")}, {QStringLiteral("DepartureDate"), ADeparture},
                {QStringLiteral("DepartureTime"), QStringLiteral("17:00")}, {QStringLiteral("TableBooking"), ATable ? 1 : 0},
                {QStringLiteral("ConferenceRoomNumber"), FHall}, {QStringLiteral("NumberOfRooms"), 1}});
    }

    // The case's rows in the open view, in its order.
    static QString CaseKeys(TReservationFX& AFX) { return CaseRowKeys(*AFX.Client()).join(u','); }
    static void Reopen(TReservationFX& AFX)
    {
        AFX.Client()->Close();
        AFX.Close();
        AFX.Client()->Open();
    }
    static TDateTime Day(int ADay) { return DateTimeFromQDate(QDate(2025, 3, ADay)); }

    static TReservationStatusSet AllStatuses() { return TReservationFX::GetStatusSetAll(); }

    int FHall = 0;
};

TEST_F(TInvoiceViewsTest, TheRoomViewListsReservationsWithGuestRowsByTheirHotelDay)
{
    const int R = CaseReference;
    AddStay(R + 0, QStringLiteral("20250321 06:00"));   // hotel day 20
    AddStay(R + 1, QStringLiteral("20250320 12:00"), true, false);   // only a main row
    AddStay(R + 2, QStringLiteral("20250320 12:00"));
    AddHallLine(91002, R + 2, 0, false);   // a hall reservation
    AddStay(R + 3, QStringLiteral("20250320 12:00"), false);
    AddHallLine(91003, R + 3, 1, true);   // tables without rooms
    AddStay(R + 4, QStringLiteral("20250320 12:00"));
    AddHallLine(91004, R + 4, 1, true);   // tables with rooms
    AddStay(R + 5, QStringLiteral("20250320 07:00"));   // hotel day 19
    AddStay(R + 6, QStringLiteral("20250322 12:00"));

    TReservationFX fx;
    struct TCase {
        int State;
        int From, To;
        QString Keys;
    } const cases[] = {
        {AnyDeparture, 20, 20, QStringLiteral("0/0,4/0,5/0,6/0")},
        {DepartingInPeriod, 20, 20, QStringLiteral("0/0,4/0")},
        {DepartingInPeriod, 19, 19, QStringLiteral("5/0")},
        {DepartingInPeriod, 19, 20, QStringLiteral("0/0,4/0,5/0")},
        {DepartingInPeriod, 20, 22, QStringLiteral("0/0,4/0,6/0")},
        {DepartedBy, 20, 20, QStringLiteral("0/0,4/0,5/0")},
        {DepartedBy, 18, 18, QString()},
    };
    for (const TCase& c : cases) {
        fx.SelectInvoiceViewMain(DemoHotel, AllStatuses(), c.State, Day(c.From), Day(c.To), false);
        Reopen(fx);
        EXPECT_EQ(CaseKeys(fx), c.Keys) << c.State << " " << c.From << "-" << c.To;
    }

    // Statuses and hotels filter; the balance comes from the economy, negated.
    Execute(QStringLiteral("UPDATE Reservations SET Status = 5 WHERE ReferenceNumber = %1").arg(R + 4));
    fx.SelectInvoiceViewMain(-1, TReservationStatusSet{rsInhouse}, AnyDeparture, Day(20), Day(20), true);
    Reopen(fx);
    EXPECT_EQ(CaseKeys(fx), QStringLiteral("4/0"));
    fx.Client()->Locate(QStringLiteral("ReferenceNumber"), QList<Variant>{Variant(R + 4)}, {});
    EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("Balance"))->AsInteger(), -((R + 4) % 100));
    EXPECT_TRUE(fx.Client()->FieldByName(QStringLiteral("HallNumber"))->IsNull());
    fx.SelectInvoiceViewMain(DemoHotel + 1, AllStatuses(), AnyDeparture, Day(20), Day(20), false);
    Reopen(fx);
    EXPECT_EQ(CaseKeys(fx), QString());
    EXPECT_THROW(fx.SelectInvoiceViewMain(DemoHotel, {}, AnyDeparture, Day(20), Day(20), false), EVelkadoException);

    // The note of the row's first page; with notes per hotel only the hotel's own.
    for (const int hotelCustomer : {DemoHotelCustomer + 50, DemoHotelCustomer})
        Insert(QStringLiteral("ReservationNotes"), {{QStringLiteral("ReferenceNumber"), R}, {QStringLiteral("GuestNumber"), 0},
                                                    {QStringLiteral("NotePage"), 1}, {QStringLiteral("FK_HotelCustomerNumber"), hotelCustomer},
                                                    {QStringLiteral("Text"), QStringLiteral("note %1").arg(hotelCustomer)}});
    SetSetting(TSetting::hsNotesPerHotel, QStringLiteral("1"));
    fx.SelectInvoiceViewMain(DemoHotel, AllStatuses(), DepartingInPeriod, Day(20), Day(20), false);
    Reopen(fx);
    EXPECT_EQ(CaseKeys(fx), QStringLiteral("0/0,4/0"));
    ASSERT_TRUE(fx.Client()->Locate(QStringLiteral("ReferenceNumber"), QList<Variant>{Variant(R)}, {}));
    EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("ReservationNote"))->AsString(), QStringLiteral("note %1").arg(DemoHotelCustomer));

    // The member card is the alternative number or the card number, as the hotel maps it.
    Execute(QStringLiteral("UPDATE Reservations SET AltResNo = 'ALT', CreditCardNumber = 'CARD' WHERE ReferenceNumber = %1").arg(R));
    for (const auto& [mapped, card] : {std::pair{QStringLiteral("1"), QStringLiteral("ALT")}, std::pair{QStringLiteral("0"), QStringLiteral("CARD")}}) {
        SetSetting(TSetting::hsMapMemberCardToAltResNo, mapped);
        fx.SelectInvoiceViewMain(DemoHotel, AllStatuses(), DepartingInPeriod, Day(20), Day(20), false);
        Reopen(fx);
        ASSERT_TRUE(fx.Client()->Locate(QStringLiteral("ReferenceNumber"), QList<Variant>{Variant(R)}, {}));
        EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("MemberCardNumber"))->AsString(), card);
    }
}

TEST_F(TInvoiceViewsTest, TheDemoRoomViewAgreesWithAPlainCount)
{
    TReservationFX fx;
    fx.SelectInvoiceViewMain(DemoHotel, AllStatuses(), AnyDeparture, Today(), Today(), false);
    fx.Client()->Open();
    const int expected = Count(QStringLiteral(
        "SELECT COUNT(*) FROM Reservations r INNER JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
        "WHERE r.GuestNumber = 0 AND m.HotelNumber = 1 "
        "AND EXISTS (SELECT 1 FROM Reservations g WHERE g.ReferenceNumber = r.ReferenceNumber AND g.GuestNumber > 0) "
        "AND EXISTS (SELECT 1 FROM Customer c WHERE c.HotelNumber = m.HotelNumber AND c.CustomerTypeNumber = 7) "
        "AND NOT EXISTS (SELECT 1 FROM ReservationConferenceLine h WHERE h.ReferenceNumber = r.ReferenceNumber AND ISNULL(h.TableBooking, 0) = 0) "
        "AND (NOT EXISTS (SELECT 1 FROM ReservationConferenceLine t WHERE t.ReferenceNumber = r.ReferenceNumber AND t.TableBooking = 1) "
        "  OR EXISTS (SELECT 1 FROM ReservationRoomlineXTab x WHERE x.ReferenceNumber = r.ReferenceNumber))"));
    EXPECT_GT(expected, 0);
    EXPECT_EQ(fx.Client()->RecordCount(), expected);

    // Departed by the hotel day of the first departure of a reservation with guest rows,
    // the day starting at 08:00.
    const QString first = Values(QStringLiteral(
        "SELECT MIN(DepartureDate) FROM Reservations r WHERE r.GuestNumber = 0 AND EXISTS (SELECT 1 FROM Reservations g WHERE "
        "g.ReferenceNumber = r.ReferenceNumber AND g.GuestNumber > 0)"));
    const TDateTime day = DateTimeFromQDate(QDate::fromString(first, QStringLiteral("yyyyMMdd")));
    fx.SelectInvoiceViewMain(DemoHotel, AllStatuses(), DepartedBy, day, day, false);
    Reopen(fx);
    const int departed = Count(QStringLiteral(
        "SELECT COUNT(*) FROM Reservations r WHERE r.GuestNumber = 0 AND EXISTS (SELECT 1 FROM Reservations g WHERE "
        "g.ReferenceNumber = r.ReferenceNumber AND g.GuestNumber > 0) AND ((r.DepartureDate <= :D AND r.DepartureTime > '08:00') "
        "OR (r.DepartureDate <= :N AND r.DepartureTime <= '08:00'))"),
        {{QStringLiteral("D"), first}, {QStringLiteral("N"), FormatDateTime(QStringLiteral("yyyymmdd"), IncDay(day, 1))}});
    EXPECT_GT(departed, 0);
    EXPECT_EQ(fx.Client()->RecordCount(), departed);
}

TEST_F(TInvoiceViewsTest, TheHallAndTableViews)
{
    const int R = CaseReference;
    // A hall reservation on the 18th, departing that day.
    AddStay(R + 10, QStringLiteral("20250318 18:00"), false);
    AddHallLine(91010, R + 10, 0, false);
    // Guest 1 books a table and nothing else; in 12 with a room, in 13 with a hall too.
    AddStay(R + 11, QStringLiteral("20250318 18:00"), false);
    AddHallLine(91011, R + 11, 1, true);
    AddStay(R + 12, QStringLiteral("20250318 18:00"));
    AddHallLine(91012, R + 12, 1, true);
    AddStay(R + 13, QStringLiteral("20250318 18:00"), false);
    AddHallLine(91013, R + 13, 1, true);
    AddHallLine(91014, R + 13, 1, false);
    // A linked hall line does not make a hall reservation.
    AddStay(R + 14, QStringLiteral("20250318 18:00"), false);
    AddHallLine(91015, R + 14, 0, false);
    Execute(QStringLiteral("UPDATE ReservationConferenceLine SET LinkLineNumber = 91010 WHERE ReservationConfLineNumber = 91015"));

    TReservationFX fx;
    fx.SelectInvoiceViewHallTable(DemoHotel, DemoHotelCustomer, AllStatuses(), AnyDeparture, Day(18), Day(18), false, true);
    Reopen(fx);
    EXPECT_EQ(CaseKeys(fx), QStringLiteral("10/0,13/0"));
    ASSERT_TRUE(fx.Client()->Locate(QStringLiteral("ReferenceNumber"), QList<Variant>{Variant(R + 10)}, {}));
    EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("HallNumber"))->AsInteger(),
              Count(QStringLiteral("SELECT Number FROM ConferenceRooms WHERE ConferenceRoomNumber = %1").arg(FHall)));
    EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("HallArrivalDate"))->AsDateTime(), Day(18));
    EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("HallDepartureDate"))->AsDateTime(), Day(18));
    EXPECT_TRUE(fx.Client()->FieldByName(QStringLiteral("Balance"))->IsNull());   // no folios
    EXPECT_EQ(fx.Client()->FindField(QStringLiteral("ReferenceLinkNumber")), nullptr);
    // A later hall line counts for the hall's dates only within two days of the filter's
    // last hotel day.
    AddHallLine(91016, R + 10, 0, false, QStringLiteral("20250325"), QStringLiteral("20250325"));
    for (const auto& [state, departure] : {std::pair{AnyDeparture, 25}, std::pair{DepartingInPeriod, 18}, std::pair{DepartedBy, 18}}) {
        fx.SelectInvoiceViewHallTable(DemoHotel, DemoHotelCustomer, AllStatuses(), state, Day(18), Day(18), false, false);
        Reopen(fx);
        ASSERT_TRUE(fx.Client()->Locate(QStringLiteral("ReferenceNumber"), QList<Variant>{Variant(R + 10)}, {})) << state;
        EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("HallArrivalDate"))->AsDateTime(), Day(18)) << state;
        EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("HallDepartureDate"))->AsDateTime(), Day(departure)) << state;
    }

    fx.SelectInvoiceViewHallTable(DemoHotel, DemoHotelCustomer, AllStatuses(), AnyDeparture, Day(18), Day(18), true, false);
    Reopen(fx);
    EXPECT_EQ(CaseKeys(fx), QStringLiteral("11/1"));

    // Departing on the 18th; on the 17th nothing; by the 20th both.
    struct TCase {
        int State, From, To;
        QString Keys;
    } const cases[] = {{DepartingInPeriod, 18, 18, QStringLiteral("10/0,13/0")},
                       {DepartingInPeriod, 17, 17, QString()},
                       {DepartingInPeriod, 16, 19, QStringLiteral("10/0,13/0")},
                       {DepartedBy, 20, 20, QStringLiteral("10/0,13/0")},
                       {DepartedBy, 17, 17, QString()}};
    for (const TCase& c : cases) {
        fx.SelectInvoiceViewHallTable(DemoHotel, DemoHotelCustomer, AllStatuses(), c.State, Day(c.From), Day(c.To), false, false);
        Reopen(fx);
        EXPECT_EQ(CaseKeys(fx), c.Keys) << c.State << " " << c.From << "-" << c.To;
    }

    // With courses made in house, a course's own main reservation is left out until it has
    // folios; a hall reservation outside any course stays.
    SetSetting(TSetting::hsInternalCourseProduction, QStringLiteral("1"));
    Insert(QStringLiteral("ReservationReservationXtab"),
           {{QStringLiteral("FK_ReferenceNumber"), R + 13}, {QStringLiteral("FK_ReferenceNumberSub"), R + 13}});
    fx.SelectInvoiceViewHallTable(DemoHotel, DemoHotelCustomer, AllStatuses(), AnyDeparture, Day(18), Day(18), false, false);
    Reopen(fx);
    EXPECT_EQ(CaseKeys(fx), QStringLiteral("10/0"));
    EXPECT_NE(fx.Client()->FindField(QStringLiteral("ReferenceLinkNumber")), nullptr);
    Insert(QStringLiteral("Folios"), {{QStringLiteral("ReferenceNumber"), R + 13}, {QStringLiteral("GuestNumber"), 0},
                                      {QStringLiteral("HotelCustomerNumber"), DemoHotelCustomer}});
    Reopen(fx);
    EXPECT_EQ(CaseKeys(fx), QStringLiteral("10/0,13/0"));
    EXPECT_THROW(fx.SelectInvoiceViewHallTable(DemoHotel, DemoHotelCustomer, {}, AnyDeparture, Day(18), Day(18), true, false),
                 EVelkadoException);
}

TEST_F(TInvoiceViewsTest, TheDemoHallViewAgreesWithAPlainCount)
{
    TReservationFX fx;
    fx.SelectInvoiceViewHallTable(-1, DemoHotelCustomer, AllStatuses(), AnyDeparture, Today(), Today(), false, false);
    fx.Client()->Open();
    const int expected = Count(QStringLiteral(
        "SELECT COUNT(*) FROM Reservations r INNER JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
        "INNER JOIN Customer c ON c.HotelNumber = m.HotelNumber AND c.CustomerTypeNumber = 7 "
        "WHERE r.GuestNumber = 0 AND ISNULL(r.ArrivalDate, '') <> '' "
        "AND EXISTS (SELECT 1 FROM ReservationConferenceLine h WHERE h.ReferenceNumber = r.ReferenceNumber "
        "  AND ISNULL(h.TableBooking, 0) = 0 AND ISNULL(h.LinkLineNumber, 0) = 0)"));
    EXPECT_GT(expected, 0);
    EXPECT_EQ(fx.Client()->RecordCount(), expected);
}

TEST_F(TInvoiceViewsTest, TheStatementsKeepTheirWording)
{
    TReservationFX fx;
    fx.SelectInvoiceViewMain(DemoHotel, TReservationStatusSet{rsConfirmed, rsInhouse}, DepartingInPeriod, Day(19), Day(21), true);
    ExpectGoldenText(QStringLiteral("reservations/invoiceview-main.sql"), fx.SQL().Text());
    SetSetting(TSetting::hsInternalCourseProduction, QStringLiteral("1"));
    TReservationFX halls;
    halls.SelectInvoiceViewHallTable(DemoHotel, DemoHotelCustomer, TReservationStatusSet{rsInhouse}, DepartingInPeriod, Day(20), Day(20), false, true);
    ExpectGoldenText(QStringLiteral("reservations/invoiceview-hall.sql"), halls.SQL().Text());
    TReservationFX tables;
    tables.SelectInvoiceViewHallTable(-1, DemoHotelCustomer, TReservationStatusSet{rsInhouse}, DepartedBy, Day(20), Day(20), true, false);
    ExpectGoldenText(QStringLiteral("reservations/invoiceview-table.sql"), tables.SQL().Text());
}

}   // namespace
