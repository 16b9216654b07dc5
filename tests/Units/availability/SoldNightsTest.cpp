// Sold rooms of past, today's and future nights in every hotel of a demo chain: the
// vacant-rooms and availability procedures, the channel inventory and the occupancy plan
// against a plain count of the rooms taken each night.
#include "tests/Units/availability/AvailabilityTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/Field.h"
#include "Units/availability/AvailabilityComponent.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationSQL.h"

#include <QMap>

namespace {

// Two hotels of the small demo: its month before the system date and its month after.
class TSoldNightsTest : public TAvailabilityTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {12, 16};
        FDemo = std::make_unique<TDemoFixture>(options);
    }

    // The nights checked: the demo's past month, today and a week ahead.
    QDate FirstNight() const { return Today().addMonths(-1); }
    QDate LastNight() const { return Today().addDays(7); }

    QList<int> Hotels() const
    {
        QList<int> hotels;
        for (const QList<TDbValue>& row : Query(QStringLiteral("SELECT DISTINCT HotelNumber FROM Rooms ORDER BY HotelNumber")).Rows)
            hotels << row.at(0).AsInteger();
        return hotels;
    }

    // AWhat of the room lines that cover a night of a hotel, of reservations whose head row
    // has a status from AFrom to ATo.
    int CountStays(const QString& AWhat, int AHotel, const QDate& ANight, TReservationStatus AFrom, TReservationStatus ATo) const
    {
        const QString sql =
            QStringLiteral("SELECT %1 FROM ReservationRoomLine rl "
                           "INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER AND rlx.GuestNumber = 0 "
                           "INNER JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = 0 "
                           "INNER JOIN ReservationMain rm ON rm.REFERENCENUMBER = r.ReferenceNumber "
                           "WHERE rm.HotelNumber = :Hotel AND r.ReferenceNumber > 0 AND r.Status BETWEEN :From AND :To "
                           "  AND rl.ArrivalDate <= :Night AND rl.DepartureDate > :Night")
                .arg(AWhat);
        return Count(sql, {{QStringLiteral("Hotel"), AHotel},
                           {QStringLiteral("Night"), ReservationSQL::Date8(Date(ANight))},
                           {QStringLiteral("From"), static_cast<int>(AFrom)},
                           {QStringLiteral("To"), static_cast<int>(ATo)}});
    }

    // The rooms a hotel sold on a night. A night gone by: the rooms of the guests who were
    // in house then, whether they have left since or not. Today and later: the rooms booked
    // or in house. The demo holds nothing else on those nights.
    int RoomsTaken(int AHotel, const QDate& ANight) const
    {
        using enum TReservationStatus;
        if (ANight < Today()) {
            EXPECT_EQ(CountStays(QStringLiteral("COUNT(*)"), AHotel, ANight, rsConfirmed, rsTentative), 0);
            return CountStays(QStringLiteral("COUNT(DISTINCT rl.RoomNumber)"), AHotel, ANight, rsInhouse, rsOutOfHouse);
        }
        EXPECT_EQ(CountStays(QStringLiteral("COUNT(*)"), AHotel, ANight, rsOutOfHouse, rsOutOfHouse), 0);
        return CountStays(QStringLiteral("ISNULL(SUM(rl.NumberOfRooms), 0)"), AHotel, ANight, rsConfirmed, rsInhouse);
    }

    TRoomBookingStatusParams Params(int AHotel) const
    {
        TRoomBookingStatusParams params;
        params.StartDate = Date(FirstNight());
        params.EndDate = Date(LastNight());
        params.HotelNumber = AHotel;
        return params;
    }
};

TEST_F(TSoldNightsTest, ProceduresSellTheRoomsTakenOnEveryNight)
{
    const QList<int> hotels = Hotels();
    ASSERT_EQ(hotels.size(), 2);
    for (const int hotel : hotels) {
        // Sold rooms per night from each procedure, summed over the room types.
        QMap<QDate, int> vacantRooms, availability, inventory;
        TVacantRoomsFX vacant;
        vacant.OpenVacantBetweenDates(Params(hotel));
        for (vacant.Client()->First(); !vacant.Client()->Eof(); vacant.Client()->Next())
            vacantRooms[QDateFromDateTime(vacant.DateStamp())] += vacant.SoldOrig();
        TRoomBookingStatusFX status;
        status.OpenBetweenDates(Params(hotel));
        for (status.Client()->First(); !status.Client()->Eof(); status.Client()->Next())
            availability[QDate::fromString(status.Properties->DateStamp(), QStringLiteral("yyyyMMdd"))] +=
                status.Properties->SoldRooms();
        const TDbResultSet ota = Query(QStringLiteral("EXEC OTAGetInventoryByCountType :First, :Last, :Hotel"),
                                       {{QStringLiteral("First"), TDbValue(Date(FirstNight()))},
                                        {QStringLiteral("Last"), TDbValue(Date(LastNight()))},
                                        {QStringLiteral("Hotel"), hotel}});
        for (const QList<TDbValue>& row : ota.Rows)
            inventory[QDateFromDateTime(row.at(0).AsDateTime())] += row.at(3).AsInteger();

        int pastSold = 0;
        for (QDate night = FirstNight(); night <= LastNight(); night = night.addDays(1)) {
            SCOPED_TRACE(QStringLiteral("hotel %1, %2").arg(hotel).arg(night.toString(Qt::ISODate)).toStdString());
            const int taken = RoomsTaken(hotel, night);
            EXPECT_EQ(vacantRooms.value(night, -1), taken);
            EXPECT_EQ(availability.value(night), taken);
            EXPECT_EQ(inventory.value(night, -1), taken);
            if (night < Today())
                pastSold += taken;
        }
        // The past month was not empty: the comparisons above met rooms that were occupied.
        EXPECT_GT(pastSold, 0);
    }
}

TEST_F(TSoldNightsTest, OccupancyPlanShowsTheRoomsTakenOnEveryNight)
{
    for (const int hotel : Hotels()) {
        TCalculateAvailabilityRec request;
        request.StartDate = Date(QDate(Today().year(), 1, 1));
        request.EndDate = Date(QDate(Today().year(), 12, 31));
        request.HotelNumberCSV = QString::number(hotel);
        request.OccFrequence = TOccupancyFrequence::ocMonth;
        TAvailabilityComponent engine(TCalledFrom::cfOccupancy);
        ASSERT_TRUE(engine.CalculateAvailability(request, true));
        engine.PopulateOccupancyPlan(true, false);
        TClientDataSet& plan = engine.OccupancyPlan();
        for (QDate night = FirstNight(); night <= LastNight(); night = night.addDays(1)) {
            SCOPED_TRACE(QStringLiteral("hotel %1, %2").arg(hotel).arg(night.toString(Qt::ISODate)).toStdString());
            // A day row per day of the month, a column per month.
            ASSERT_TRUE(plan.Locate(QStringLiteral("Day;LineType"), {Variant(QString::number(night.day())), Variant(0)}));
            // From the system date on the sold rooms leave out the free allotment rooms.
            int free = 0;
            for (const QList<TDbValue>& type : Query(QStringLiteral("SELECT RoomTypeNumber FROM RoomTypes WHERE HotelNumber = %1").arg(hotel)).Rows)
                free += FreeAllotmentOffSold(type.at(0).AsInteger(), night);
            EXPECT_EQ(plan.FieldByName(QStringLiteral("C%1").arg(night.month()))->AsInteger(), RoomsTaken(hotel, night) - free);
        }
    }
}

}   // namespace
