// The vacant rooms and the booking status of the demo hotel against plain SQL counts.
#include "tests/Units/availability/AvailabilityTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationSQL.h"

namespace {

class TVacantRoomsTest : public TAvailabilityTest {};

TEST_F(TVacantRoomsTest, VacantAndSoldAddUpToTheRoomsOfEachTypeOnEveryDay)
{
    SetSetting(TSetting::hsOOSDecreaseVacantRooms, QStringLiteral("1"));
    const QDate today = FDemo->Options().Today;
    const QDate first(today.year(), today.month(), 1);
    TRoomBookingStatusParams params;
    params.StartDate = DateTimeFromQDate(first.addMonths(1).addDays(-1));   // swapped on purpose
    params.EndDate = DateTimeFromQDate(first);
    params.HotelNumber = Hotel;
    params.CalculateOccupied = true;
    TVacantRoomsFX fx;
    fx.OpenVacantBetweenDates(params);
    const int types = Count(QStringLiteral("SELECT COUNT(*) FROM RoomTypes WHERE HotelNumber = %1").arg(Hotel));
    ASSERT_GT(types, 0);
    EXPECT_EQ(fx.Client()->RecordCount(), first.daysInMonth() * types);
    int soldSeen = 0, blockedSeen = 0;
    for (fx.Client()->First(); !fx.Client()->Eof(); fx.Client()->Next()) {
        const QString day = ReservationSQL::Date8(fx.DateStamp());
        const int type = fx.RoomTypeNumber();
        SCOPED_TRACE(QStringLiteral("%1 type %2").arg(day).arg(type).toStdString());
        const int rooms = Count(QStringLiteral("SELECT COUNT(*) FROM Rooms WHERE RoomTypeNumber = %1").arg(type));
        EXPECT_EQ(fx.VacantOrig() + fx.SoldOrig() + fx.OutOfOrder() + fx.OutForService() + fx.Occupied(), rooms);
        EXPECT_EQ(fx.SoldOrig(), SoldBySQL(type, day));
        EXPECT_EQ(fx.Vacant(), fx.VacantOrig());
        EXPECT_EQ(fx.Sold(), fx.SoldOrig());
        EXPECT_EQ(fx.IsSubRoomType(), Count(QStringLiteral("SELECT ISNULL(ParentRoomTypeNumber, 0) FROM RoomTypes "
                                                          "WHERE RoomTypeNumber = %1").arg(type)) > 0);
        soldSeen += fx.SoldOrig();
        blockedSeen += fx.OutOfOrder() + fx.OutForService() + fx.Occupied();
    }
    // The month is not empty: the sums above compared real bookings and blocks.
    EXPECT_GT(soldSeen, 0);
    EXPECT_GT(blockedSeen, 0);
}

}   // namespace

namespace {

class TBookingStatusTest : public TAvailabilityTest {
protected:
    static TRoomBookingStatusParams Params(const QDate& AFrom, const QDate& ATo)
    {
        TRoomBookingStatusParams params;
        params.StartDate = DateTimeFromQDate(AFrom);
        params.EndDate = DateTimeFromQDate(ATo);
        return params;
    }
    QDate Today() const { return FDemo->Options().Today; }
};

TEST_F(TBookingStatusTest, CallTextsOrderTheDatesAndParseTheLists)
{
    TRoomBookingStatusFX fx;
    TRoomBookingStatusParams params = Params(Today().addDays(3), Today());
    fx.OpenBetweenDates(params);
    ASSERT_TRUE(fx.Client()->Active());
    params.DoOpen = false;
    params.HotelNumberStr = QStringLiteral("3, 5");
    fx.OpenBetweenDates(params);
    const QString swapped = fx.SelectSQL().Text();
    std::swap(params.StartDate, params.EndDate);
    fx.OpenBetweenDates(params);
    EXPECT_EQ(fx.SelectSQL().Text(), swapped);
    EXPECT_TRUE(swapped.contains(QStringLiteral("'3,5'")));
    EXPECT_FALSE(fx.HasClient() && fx.Client()->Active());
    // The rooms in sale take one hotel only: a list reads every hotel.
    TRoomBookingStatusInsaleFX insale;
    insale.OpenBetweenDates(params);
    EXPECT_FALSE(insale.SelectSQL().Text().contains(QStringLiteral("HotelNumber=")));
    params.HotelNumberStr = QStringLiteral("1");
    insale.OpenBetweenDates(params);
    EXPECT_TRUE(insale.SelectSQL().Text().contains(QStringLiteral("HotelNumber=1")));

    // Rows per product when products are listed; the blocked units carry none.
    const int product = Count(QStringLiteral("SELECT MIN(ProductNumber) FROM ReservationRoomLine WHERE ProductNumber > 0"));
    params.HotelNumberStr.clear();
    params.HotelNumber = Hotel;
    params.DoOpen = true;
    params.ProductNumberStr = QString::number(product);
    fx.OpenBetweenDates(params);
    int withProduct = 0;
    for (fx.Client()->First(); !fx.Client()->Eof(); fx.Client()->Next()) {
        const TField* number = fx.Client()->FieldByName(QStringLiteral("ProductNumber"));
        if (fx.Properties->SoldRooms() > 0) {
            EXPECT_EQ(number->AsInteger(), product);
            ++withProduct;
        }
    }
    EXPECT_GT(withProduct, 0);
    params.ProductNumberStr.clear();
    params.DoOpen = false;

    // A quote in a list cannot end the literal: the list is refused before any call.
    params.HotelNumberStr = QStringLiteral("1'); DELETE FROM Rooms; --");
    EXPECT_ANY_THROW(fx.OpenBetweenDates(params));
    params.HotelNumberStr.clear();
    params.RoomTypeNumberStr = QStringLiteral("1'");
    TVacantRoomsFX vacant;
    EXPECT_ANY_THROW(vacant.OpenVacantBetweenDates(params));
    EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM Rooms")), 0);
}

TEST_F(TBookingStatusTest, SoldAndBlockedRoomsOfTheAvailabilityCall)
{
    const QString day = ReservationSQL::Date8(DateTimeFromQDate(Today()));
    TRoomBookingStatusFX fx;
    TRoomBookingStatusParams params = Params(Today(), Today());
    params.HotelNumber = Hotel;
    fx.OpenBetweenDates(params);
    int sold = 0, outOfOrder = 0;
    for (fx.Client()->First(); !fx.Client()->Eof(); fx.Client()->Next()) {
        EXPECT_EQ(fx.Properties->DateStamp(), day);
        sold += fx.Properties->SoldRooms();
        outOfOrder += fx.Properties->NumberOfOutOfOrder();
    }
    int soldBySQL = 0;
    for (const QList<TDbValue>& type : Query(QStringLiteral("SELECT RoomTypeNumber FROM RoomTypes WHERE HotelNumber = %1").arg(Hotel)).Rows)
        soldBySQL += SoldBySQL(type.at(0).AsInteger(), day);
    EXPECT_EQ(sold, soldBySQL);
    const int blockedBySQL = Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLine rl INNER JOIN ReservationRoomLineXTab rlx "
                                                  "ON rlx.LINENUMBER = rl.LINENUMBER WHERE rlx.ReferenceNumber = 0 "
                                                  "AND rl.ArrivalDate <= '%1' AND rl.DepartureDate > '%1'").arg(day));
    EXPECT_EQ(outOfOrder, blockedBySQL);

    // The vacant rooms of the day: the grand total less what the rows take.
    const int rooms = Count(QStringLiteral("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = %1").arg(Hotel));
    int taken = 0;
    for (fx.Client()->First(); !fx.Client()->Eof(); fx.Client()->Next())
        taken += fx.Properties->SoldRooms() + fx.Properties->NumberOfOutOfOrder() + fx.Properties->NumberOfOccupied();
    EXPECT_EQ(TRoomBookingStatusFX::GetVacantRooms(Hotel, rooms, DateTimeFromQDate(Today()), false), rooms - taken);
    const std::unique_ptr<TClientDataSet> period = TRoomBookingStatusFX::GetVacantRoomsPeriod(
        DateTimeFromQDate(Today()), DateTimeFromQDate(Today().addDays(6)), Hotel, rooms, false, false, false, 0, 0);
    EXPECT_EQ(period->RecordCount(), 7);
    EXPECT_EQ(period->FieldByName(QStringLiteral("NumberOfVacantRooms"))->AsInteger(), rooms - taken);
}

TEST_F(TBookingStatusTest, SoldRoomsOfAPeriodPerDayAndRoomType)
{
    const QString types = Values(QStringLiteral("SELECT RoomTypeNumber FROM RoomTypes WHERE HotelNumber = %1").arg(Hotel));
    TClientDataSet sold;
    TRoomBookingStatusFX::GetSoldRoomsPeriod(sold, Hotel, Date(Today()), Date(Today().addDays(2)), false, true, types);
    EXPECT_EQ(sold.RecordCount(), 3 * int(types.split(u',').size()));
    for (sold.First(); !sold.Eof(); sold.Next()) {
        const QString day = sold.FieldByName(QStringLiteral("DateStamp"))->AsString();
        const int type = sold.FieldByName(QStringLiteral("RoomTypeNumber"))->AsInteger();
        // Sold and blocked units; out for service is not counted without the setting.
        const int blocked = Count(QStringLiteral(
            "SELECT ISNULL(SUM(rl.NumberOfRooms), 0) FROM ReservationRoomLine rl INNER JOIN ReservationRoomLineXTab rlx "
            "ON rlx.LINENUMBER = rl.LINENUMBER INNER JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber WHERE rlx.ReferenceNumber IN (0, -3, -4) "
            "AND ro.RoomTypeNumber = %1 AND rl.ArrivalDate <= '%2' AND rl.DepartureDate > '%2'").arg(type).arg(day));
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(day).arg(type).toStdString());
        EXPECT_EQ(sold.FieldByName(QStringLiteral("SoldRooms"))->AsInteger(), SoldBySQL(type, day) + blocked);
    }
}

TEST_F(TBookingStatusTest, NightAuditStoresTheDaysRows)
{
    const QString day = ReservationSQL::Date8(DateTimeFromQDate(Today()));
    const auto audit = [this] {
        TDbState* state = TXState::Get(QStringLiteral("NightAudit"), nullptr, true);
        const bool done = TRoomBookingStatusFX::Regenerate(state, DateTimeFromQDate(Today()), DateTimeFromQDate(Today()), Hotel,
                                                           true, TReportOwnerReservation::rorIncluded);
        TXState::Drop(state, true);
        return done;
    };
    ASSERT_TRUE(audit());
    int soldBySQL = 0;
    for (const QList<TDbValue>& type : Query(QStringLiteral("SELECT RoomTypeNumber FROM RoomTypes WHERE HotelNumber = %1").arg(Hotel)).Rows)
        soldBySQL += SoldBySQL(type.at(0).AsInteger(), day);
    EXPECT_EQ(Count(QStringLiteral("SELECT SUM(SoldRooms) FROM RoomBookingStatus WHERE DateStamp = '%1' AND HotelNumber = %2")
                        .arg(day)
                        .arg(Hotel)),
              soldBySQL);
    // Running it again replaces the rows.
    ASSERT_TRUE(audit());
    EXPECT_EQ(Count(QStringLiteral("SELECT SUM(SoldRooms) FROM RoomBookingStatus WHERE DateStamp = '%1'").arg(day)), soldBySQL);
}

TEST_F(TBookingStatusTest, LockTimeOutsAreTriedFiveTimes)
{
    int attempts = 0;
    EXPECT_ANY_THROW(RoomBookingStatusFX::RetryOnLock([&attempts] {
        ++attempts;
        throw Exception(QStringLiteral("Lock request time out period exceeded."));
    }));
    EXPECT_EQ(attempts, RoomBookingStatusFX::LockAttempts);
    attempts = 0;
    RoomBookingStatusFX::RetryOnLock([&attempts] {
        if (++attempts < 3)
            throw Exception(QStringLiteral("Lock request time out period exceeded."));
    });
    EXPECT_EQ(attempts, 3);
    attempts = 0;
    EXPECT_ANY_THROW(RoomBookingStatusFX::RetryOnLock([&attempts] {
        ++attempts;
        throw Exception(QStringLiteral("Invalid column name"));
    }));
    EXPECT_EQ(attempts, 1);
}

}   // namespace

namespace {

// The 300-room hotel of the large demo database.
class TLargeHotelVacantRoomsTest : public TAvailabilityTest {
protected:
    static void SetUpTestSuite() { FDemo = std::make_unique<TDemoFixture>(TDemoFixture::Large()); }
};

TEST_F(TLargeHotelVacantRoomsTest, EveryDayOfAMonthAddsUpForEveryRoomType)
{
    SetSetting(TSetting::hsOOSDecreaseVacantRooms, QStringLiteral("1"));
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = %1").arg(Hotel)), 300);
    const QDate first(Today().year(), Today().month(), 1);
    TRoomBookingStatusParams params;
    params.StartDate = Date(first);
    params.EndDate = Date(first.addMonths(1).addDays(-1));
    params.HotelNumber = Hotel;
    TVacantRoomsFX fx;
    fx.OpenVacantBetweenDates(params);
    // The plain counts of the month: sold rooms per night and type, and the units per type.
    QHash<QString, int> sold;
    const TDbResultSet lines = Query(QStringLiteral(
        "SELECT ISNULL(ro.RoomTypeNumber, rl.BookedTypeNumber), rl.ArrivalDate, rl.DepartureDate, rl.NumberOfRooms "
        "FROM ReservationRoomLine rl "
        "INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER AND rlx.GuestNumber = 0 "
        "INNER JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = 0 "
        "LEFT OUTER JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
        "WHERE r.ReferenceNumber > 0 AND r.Status <= :LastSold AND rl.ArrivalDate <= :Last AND rl.DepartureDate > :First"),
        {{QStringLiteral("First"), first.toString(QStringLiteral("yyyyMMdd"))},
         {QStringLiteral("Last"), first.addMonths(1).toString(QStringLiteral("yyyyMMdd"))},
         {QStringLiteral("LastSold"), LastSold}});
    for (int r = 0; r < lines.RowCount(); ++r) {
        const QDate arrival = QDate::fromString(lines.Value(r, 1).AsString(), QStringLiteral("yyyyMMdd"));
        const QDate departure = QDate::fromString(lines.Value(r, 2).AsString(), QStringLiteral("yyyyMMdd"));
        for (QDate night = arrival; night < departure; night = night.addDays(1))
            sold[lines.Value(r, 0).AsString() + night.toString(Qt::ISODate)] += lines.Value(r, 3).AsInteger();
    }
    QHash<int, int> units;
    for (const QList<TDbValue>& row : Query(QStringLiteral("SELECT RoomTypeNumber, COUNT(*) FROM Rooms GROUP BY RoomTypeNumber")).Rows)
        units.insert(row.at(0).AsInteger(), row.at(1).AsInteger());
    int rows = 0, soldSeen = 0;
    for (fx.Client()->First(); !fx.Client()->Eof(); fx.Client()->Next(), ++rows) {
        const int type = fx.RoomTypeNumber();
        const QDate day = QDateFromDateTime(fx.DateStamp());
        SCOPED_TRACE(QStringLiteral("%1 type %2").arg(day.toString(Qt::ISODate)).arg(type).toStdString());
        EXPECT_EQ(fx.VacantOrig() + fx.SoldOrig() + fx.OutOfOrder() + fx.OutForService() + fx.Occupied(), units.value(type));
        EXPECT_EQ(fx.SoldOrig(), sold.value(QString::number(type) + day.toString(Qt::ISODate)));
        soldSeen += fx.SoldOrig();
    }
    EXPECT_EQ(rows, first.daysInMonth() * Count(QStringLiteral("SELECT COUNT(*) FROM RoomTypes WHERE HotelNumber = %1").arg(Hotel)));
    EXPECT_GT(soldSeen, 1000);
}

}   // namespace
