// Whether a guest may check out or use a room, and the look-ups of one reservation row: its
// room line, its alternative number (matched literally, quotes and all), its stay, the
// reservation's last departure and hotel.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/reservations/ReservationFX.h"

namespace {

class TReservationChecksTest : public TDemoHotelTest {
protected:
    // The economy's departure charge, which the folio facts show, is not asked here.
    void RegisterRoutines() override
    {
        TDbScalarFunctionDef charge;
        charge.Name = QStringLiteral("NeedDayProductDepartureCharge");
        charge.ArgCount = 3;
        charge.Body = [](const QList<TDbValue>&) { return TDbValue(0); };
        DbRegisterScalarFunction(charge);
    }

    // A group in house on the demo's system date: the main row and guest 1 on one room line
    // departing today, guest 2 without a room line departing tomorrow.
    void AddGroupInHouse() const
    {
        AddHead(CaseReference);
        AddGuest(CaseReference, 0, QStringLiteral("20250312"), QStringLiteral("20250314"), 5);
        AddGuest(CaseReference, 1, QStringLiteral("20250312"), QStringLiteral("20250314"), 5);
        AddGuest(CaseReference, 2, QStringLiteral("20250312"), QStringLiteral("20250315"), 5);
        AddLine(CaseLine, QStringLiteral("20250312"), QStringLiteral("20250314"));
        Link(CaseLine, CaseReference, 0);
        Link(CaseLine, CaseReference, 1);
    }
};

TEST_F(TReservationChecksTest, CanCheckoutByRoomLinesDepartureEarlyCheckoutAndFolio)
{
    AddGroupInHouse();
    using E = TEarlyCheckOutStatus;
    using R = TResultCodeFolio;
    struct TCase {
        int Guest, FolioGuest;
        E Early;
        bool CanEarly;
        bool Result;
        R Code;
    } const cases[] = {
        {1, 2, E::ecsNo, false, false, R::rcfNone},                                        // another guest's folio
        {1, 1, E::ecsNo, false, true, R::rcfNone},
        {2, 2, E::ecsNo, false, false, R::rcfReservationNotDeparture},                      // no room line, leaves tomorrow
        {1, 1, E::ecsYes, true, false, R::rcfReservationNotDeparture},                      // early, still in house
        {1, 1, E::ecsArrivalEquelDepartureDate, true, true, R::rcfNone},
        {0, 0, E::ecsNo, false, false, R::rcfSubReservationExist},                          // the group's guests are in house
    };
    for (const TCase& c : cases) {
        TReservationFX fx;
        fx.Properties->SetReferenceNumber(CaseReference);
        fx.Properties->SetGuestNumber(c.Guest);
        fx.SelectForFolio();
        fx.Client()->Open();
        TResultCodeFolio code = R::rcfBalanceFolio;
        EXPECT_EQ(fx.CanCheckout(code, c.FolioGuest, c.Guest, c.Early, c.CanEarly), c.Result) << c.Guest << '/' << c.FolioGuest;
        EXPECT_EQ(code, c.Code) << c.Guest << '/' << c.FolioGuest;
    }
    // Once the guests have left, the group's main row may go.
    Execute(QStringLiteral("UPDATE Reservations SET Status = 6 WHERE ReferenceNumber = 9000001 AND GuestNumber > 0"));
    TReservationFX fx;
    fx.Properties->SetReferenceNumber(CaseReference);
    fx.Properties->SetGuestNumber(0);
    fx.SelectForFolio();
    fx.Client()->Open();
    TResultCodeFolio code = R::rcfBalanceFolio;
    EXPECT_TRUE(fx.CanCheckout(code, 0, 0, E::ecsNo, false));
    EXPECT_EQ(code, R::rcfNone);
}

TEST_F(TReservationChecksTest, ATableBookingChecksOutWithOneTableLineAndNothingElse)
{
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, QStringLiteral("20250314"), QStringLiteral("20250314"), 5);
    const auto hall = [this](int ALine, int ATable) {
        Insert(QStringLiteral("ReservationConferenceLine"),
               {{QStringLiteral("ReservationConfLineNumber"), ALine}, {QStringLiteral("ReferenceNumber"), CaseReference},
                {QStringLiteral("TableBooking"), ATable}, {QStringLiteral("ArrivalDate"), QStringLiteral("20250314")}});
    };
    EXPECT_FALSE(TReservationFX::CanCheckoutTableReservation(CaseReference));   // no table line
    hall(CaseLine, 1);
    EXPECT_TRUE(TReservationFX::CanCheckoutTableReservation(CaseReference));
    hall(CaseLine + 1, 1);
    EXPECT_FALSE(TReservationFX::CanCheckoutTableReservation(CaseReference));   // two tables
    Execute(QStringLiteral("DELETE FROM ReservationConferenceLine WHERE ReservationConfLineNumber = 90002"));
    hall(CaseLine + 1, 0);
    EXPECT_FALSE(TReservationFX::CanCheckoutTableReservation(CaseReference));   // and a hall
    // One instance, kept on the nexus and closed between calls.
    auto* kept = dynamic_cast<TReservationFX*>(Nexus().FindComponent(TReservationFX::CanCheckoutTableReservationName));
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->Active());
}

TEST_F(TReservationChecksTest, ARoomOfAnotherHotelIsUsableOnlyWithMixedResources)
{
    const int ownRoom = Count(QStringLiteral("SELECT MIN(RoomNumber) FROM Rooms WHERE HotelNumber = 1"));
    Execute(QStringLiteral("INSERT INTO Rooms (RoomNumber, Number, HotelNumber, RoomTypeNumber) VALUES (99001, 9901, 2, 1)"));
    AddGroupInHouse();
    AddAddress(CaseReference, 0, 990001, static_cast<int>(TAddressType::atGuest), QStringLiteral("Guest"));
    EXPECT_TRUE(TReservationFX::CanUseRoom(CaseReference, 0, ownRoom));
    EXPECT_FALSE(TReservationFX::CanUseRoom(CaseReference, 0, 99001));
    SetSetting(TSetting::hsBookMixedResourcesEnabled, QStringLiteral("1"));
    EXPECT_TRUE(TReservationFX::CanUseRoom(CaseReference, 0, 99001));
    EXPECT_FALSE(TReservationFX::SideHouseEnabled());
    SetSetting(TSetting::hsSideHouseEnabled, QStringLiteral("1"));
    EXPECT_TRUE(TReservationFX::SideHouseEnabled());
}

TEST_F(TReservationChecksTest, AnotherGuestInHouseOnTheSameRoomLine)
{
    AddGroupInHouse();
    EXPECT_TRUE(TReservationFX::AnyGuestsInHouseInSameRoom(CaseReference, 1));   // the main row is in house
    Execute(QStringLiteral("UPDATE Reservations SET Status = 6 WHERE ReferenceNumber = 9000001 AND GuestNumber = 0"));
    EXPECT_FALSE(TReservationFX::AnyGuestsInHouseInSameRoom(CaseReference, 1));
    EXPECT_FALSE(TReservationFX::AnyGuestsInHouseInSameRoom(CaseReference, 2));   // no room line
}

TEST_F(TReservationChecksTest, AlternativeNumbersAreMatchedLiterally)
{
    AddHead(CaseReference);
    AddGuest(CaseReference, 1, QStringLiteral("20250314"), QStringLiteral("20250316"), 2, {{QStringLiteral("AltResNo"), QStringLiteral("O'Hara-7")}});
    AddGuest(CaseReference, 2, QStringLiteral("20250314"), QStringLiteral("20250316"), 0, {{QStringLiteral("AltResNo"), QStringLiteral("X' OR '1'='1")}});
    struct TCase {
        QString AltResNo;
        bool Found;
        int Guest, Status;
    } const cases[] = {
        {QStringLiteral("O'Hara-7"), true, 1, 2},
        {QStringLiteral("X' OR '1'='1"), true, 2, 0},
        {QStringLiteral("' OR '1'='1"), false, -1, -9},
        {QString(), false, -1, -9},
    };
    for (const TCase& c : cases) {
        int reference = 5, guest = 5, status = -9;
        EXPECT_EQ(TReservationFX::GetReferenceGuestNumberFromAltResNo(c.AltResNo, reference, guest, status), c.Found) << c.AltResNo.toStdString();
        EXPECT_EQ(reference, c.Found ? CaseReference : -1) << c.AltResNo.toStdString();
        EXPECT_EQ(guest, c.Guest) << c.AltResNo.toStdString();
        EXPECT_EQ(status, c.Status) << c.AltResNo.toStdString();
    }
    QString alt = QStringLiteral("old");
    EXPECT_TRUE(TReservationFX::GetAltResNoFromReferenceGuestNumber(CaseReference, 1, alt));
    EXPECT_EQ(alt, QStringLiteral("O'Hara-7"));
    EXPECT_FALSE(TReservationFX::GetAltResNoFromReferenceGuestNumber(CaseReference, 9, alt));
    EXPECT_EQ(alt, QString());
}

TEST_F(TReservationChecksTest, ALookUpThatFailsOnTheDatabaseSaysWhere)
{
    // The tables go, with the views that read them.
    for (const QList<TDbValue>& view : Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'")).Rows)
        Execute(QStringLiteral("DROP VIEW ") + view.at(0).AsString());
    Execute(QStringLiteral("DROP TABLE ReservationRoomLineXTab"));
    int line = 5;
    EXPECT_FALSE(TReservationFX::GetLineNumberFromResNoGuestNo(CaseReference, 0, line));   // never raises
    EXPECT_EQ(line, -1);
    Execute(QStringLiteral("DROP TABLE Reservations"));
    int reference = 0, guest = 0, status = 0;
    try {
        TReservationFX::GetReferenceGuestNumberFromAltResNo(QStringLiteral("A1"), reference, guest, status);
        FAIL() << "no error";
    } catch (const Exception& E) {
        EXPECT_TRUE(E.Message().startsWith(QStringLiteral("Error in TReservationFX.GetReferenceGuestNumberFromAltResNo: "))) << E.Message().toStdString();
        bool inner = false;
        try {
            std::rethrow_if_nested(E);
        } catch (const Exception&) {
            inner = true;
        }
        EXPECT_TRUE(inner);
    }
    QString alt;
    EXPECT_FALSE(TReservationFX::GetAltResNoFromReferenceGuestNumber(CaseReference, 0, alt));
}

TEST_F(TReservationChecksTest, StayLineAndDatesOfARowAgreeWithPlainSQL)
{
    AddGroupInHouse();
    Execute(QStringLiteral("UPDATE Reservations SET DepartureTime = '14:01' WHERE ReferenceNumber = 9000001 AND GuestNumber = 0"));
    int line = 0;
    EXPECT_TRUE(TReservationFX::GetLineNumberFromResNoGuestNo(CaseReference, 1, line));
    EXPECT_EQ(line, CaseLine);
    EXPECT_FALSE(TReservationFX::GetLineNumberFromResNoGuestNo(CaseReference, 2, line));
    EXPECT_EQ(line, -1);

    TDateTime arrival, departure;
    TReservationFX::GetReservationStartEnd(CaseReference, 0, arrival, departure);
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyymmdd"), arrival), QStringLiteral("20250312"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyymmdd"), departure), QStringLiteral("20250314"));
    TReservationFX::GetReservationStartEnd(CaseReference, 2, arrival, departure);   // no room line
    EXPECT_EQ(double(arrival), 0);
    EXPECT_EQ(double(departure), 0);

    // The main row's departure with its time; the last departure of every row by date.
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyymmdd hh:nn"), TReservationFX::GetLastDepartureDatetime(nullptr, CaseReference)),
              QStringLiteral("20250314 14:01"));
    EXPECT_EQ(double(TReservationFX::GetLastDepartureDatetime(nullptr, CaseReference + 1)), 0);
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyymmdd"), TReservationFX::GetLastDepartureDate(nullptr, CaseReference)),
              Values(QStringLiteral("SELECT MAX(DepartureDate) FROM Reservations WHERE ReferenceNumber = 9000001")));

    // Every head of the demo names its hotel.
    const TDbResultSet heads = Query(QStringLiteral("SELECT ReferenceNumber, HotelNumber FROM ReservationMain"));
    ASSERT_GT(heads.RowCount(), 0);
    for (int r = 0; r < heads.RowCount(); r += 7)
        EXPECT_EQ(TReservationFX::HotelNumberFromReferenceNumber(heads.Value(r, 0).AsInteger()),
                  heads.Value(r, 1).IsNull() ? 0 : heads.Value(r, 1).AsInteger());
    EXPECT_EQ(TReservationFX::HotelNumberFromReferenceNumber(-4), 0);
}

TEST_F(TReservationChecksTest, TheInHouseGuestOfARoomByMailAndPhone)
{
    AddGroupInHouse();
    const int room = Count(QStringLiteral("SELECT MIN(RoomNumber) FROM Rooms WHERE HotelNumber = 1"));
    const int number = Count(QStringLiteral("SELECT Number FROM Rooms WHERE RoomNumber = %1").arg(room));
    Execute(QStringLiteral("UPDATE ReservationRoomline SET RoomNumber = %1 WHERE LINENUMBER = 90001").arg(room));
    AddAddress(CaseReference, 1, 990001, static_cast<int>(TAddressType::atGuest), QStringLiteral("Guest"), {},
               {{QStringLiteral("EMAIL"), QStringLiteral("g@example.org")}, {QStringLiteral("PHONE"), QStringLiteral("555")}});
    int reference = 0, guest = 0;
    EXPECT_TRUE(TReservationFX::GetReservationByMailAddressAndPhone(QStringLiteral("g@example.org"), QStringLiteral("555"), number,
                                                                    reference, guest));
    EXPECT_EQ(reference, CaseReference);
    EXPECT_EQ(guest, 1);
    EXPECT_FALSE(TReservationFX::GetReservationByMailAddressAndPhone(QStringLiteral("g@example.org"), QStringLiteral("556"), number,
                                                                     reference, guest));
    EXPECT_EQ(reference, -1);
    EXPECT_EQ(guest, -1);
}

}   // namespace
