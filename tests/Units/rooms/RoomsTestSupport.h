#pragma once
// The small demo hotel with the rooms' database routines and units, signed in as its
// housekeeper, and hand-made rooms, room lines and stays where a test needs a case the
// demo does not have. Hand-made rows use keys far above the demo's (rooms from 9001, lines
// from 90001, reservations from 9000001) and dates in May 2025, after the demo's bookings.
#include "tests/Units/reservations/ReservationsTestSupport.h"

#include "Units/data/BaseX.h"
#include "Units/login/LoginSMX.h"
#include "Units/numberseries/NumberSeriesRoutines.h"
#include "Units/rooms/ChainRoomTypeFX.h"
#include "Units/rooms/CleaningStationFX.h"
#include "Units/rooms/db/RoomRoutines.h"
#include "Units/rooms/RoomFX.h"
#include "Units/rooms/RoomSubTypeFX.h"
#include "Units/rooms/RoomTypeRoomTypeXTABFX.h"
#include "Units/rooms/SectorFX.h"

#include <functional>

class TRoomsTest : public TDemoHotelTest {
protected:
    static constexpr int Hotel = 1;
    static constexpr int Housekeeper = 3;

    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        // The demo's housekeeper signs in at hotel 1 in the first department.
        QString password;
        for (const TDemoUser& user : FDemo->Result().DemoUsers)
            if (user.UserIDCode == QLatin1String("HOUSEKEEPING"))
                password = user.Password;
        const int department = Count(QStringLiteral("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab WHERE UserIDNumber = %1")
                                         .arg(Housekeeper));
        ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, QStringLiteral("HOUSEKEEPING"), password, department,
                                      Hotel, 0, false),
                  TLoginError::erNone);
    }
    // The rooms' units and those below them; the rooms' procedures draw room-line numbers
    // from the number series.
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Rooms; }

    // A room of the demo's first room type; AHotel below 0 leaves the hotel empty, AParent
    // 0 the parent. Its key.
    int AddRoom(int AKey, int ANumber, int AHotel = Hotel, int AParent = 0, int ACleanStatus = 0) const
    {
        Execute(QStringLiteral("INSERT INTO Rooms (RoomNumber, Number, HotelNumber, RoomTypeNumber, ParentRoomNumber, CleanStatus) "
                               "VALUES (:K, :N, :H, (SELECT MIN(RoomTypeNumber) FROM RoomTypes), :P, :C)"),
                {{QStringLiteral("K"), AKey},
                 {QStringLiteral("N"), ANumber},
                 {QStringLiteral("H"), AHotel < 0 ? TDbValue() : TDbValue(AHotel)},
                 {QStringLiteral("P"), AParent == 0 ? TDbValue() : TDbValue(AParent)},
                 {QStringLiteral("C"), ACleanStatus}});
        return AKey;
    }
    // A room line on the room linked to AReference's guest AGuest; dates "yyyymmdd".
    void AddLine(int ALine, int ARoom, const QString& AArrival, const QString& ADeparture, int AReference, int AGuest = 0,
                 const QString& AArrivalTime = QStringLiteral("12:00"), const QString& ADepartureTime = QStringLiteral("12:00")) const
    {
        Execute(QStringLiteral("INSERT INTO ReservationRoomLine (LINENUMBER, RoomNumber, ArrivalDate, ArrivalTime, DepartureDate, "
                               "DepartureTime, NumberOfRooms) VALUES (:L, :R, :A, :AT, :D, :DT, 1)"),
                {{QStringLiteral("L"), ALine},
                 {QStringLiteral("R"), ARoom},
                 {QStringLiteral("A"), AArrival},
                 {QStringLiteral("AT"), AArrivalTime},
                 {QStringLiteral("D"), ADeparture},
                 {QStringLiteral("DT"), ADepartureTime}});
        Execute(QStringLiteral("INSERT INTO ReservationRoomLineXTab (LINENUMBER, ReferenceNumber, GuestNumber) VALUES (%1, %2, %3)")
                    .arg(ALine)
                    .arg(AReference)
                    .arg(AGuest));
    }
    // A guest row of a real reservation with its own stay.
    void AddGuest(int AReference, int AGuest, TReservationStatus AStatus, const QString& AArrival, const QString& ADeparture,
                  const QString& AArrivalTime = QStringLiteral("14:00")) const
    {
        Execute(QStringLiteral("INSERT INTO Reservations (ReferenceNumber, GuestNumber, Status, ArrivalDate, ArrivalTime, "
                               "DepartureDate, DepartureTime) VALUES (:R, :G, :S, :A, :AT, :D, '11:00')"),
                {{QStringLiteral("R"), AReference},
                 {QStringLiteral("G"), AGuest},
                 {QStringLiteral("S"), static_cast<int>(AStatus)},
                 {QStringLiteral("A"), AArrival},
                 {QStringLiteral("AT"), AArrivalTime},
                 {QStringLiteral("D"), ADeparture}});
    }
    // A stay of one guest: the guest row and its line on the room.
    void AddStay(int ALine, int ARoom, int AReference, TReservationStatus AStatus, const QString& AArrival,
                 const QString& ADeparture) const
    {
        AddGuest(AReference, 1, AStatus, AArrival, ADeparture);
        AddLine(ALine, ARoom, AArrival, ADeparture, AReference, 1);
    }

    static TDateTime Day(int AYear, int AMonth, int ADay) { return DateTimeFromQDate(QDate(AYear, AMonth, ADay)); }
};
