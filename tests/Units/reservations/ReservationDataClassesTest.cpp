// The reservation operations the follow-ups use, on the small demo hotel: a guest's status,
// the market-segment and hall-type filters, the room-line links in their order, and the
// database's detailed reservation log.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationRoomLineXTabFX.h"

namespace {

using TReservationDataClassesTest = TDemoHotelTest;

// The demo's booking of four rooms: guest 0 is linked to the three room lines, guests 1 to 3
// to one line each.
constexpr int FourRooms = 1000004;

TEST_F(TReservationDataClassesTest, StatusOfAGuestRowAndOfOneThatDoesNotExist)
{
    const TDbResultSet rows = Query(QStringLiteral("SELECT TOP 3 ReferenceNumber, GuestNumber, Status FROM Reservations "
                                                   "WHERE Status <> 0 ORDER BY ReferenceNumber"));
    ASSERT_EQ(rows.RowCount(), 3);
    for (int i = 0; i < rows.RowCount(); ++i)
        EXPECT_EQ(static_cast<int>(TReservationFX::GetStatus(rows.Value(i, 0).AsInteger(), rows.Value(i, 1).AsInteger())),
                  rows.Value(i, 2).AsInteger());
    EXPECT_EQ(TReservationFX::GetStatus(FourRooms, 99), TReservationStatus::rsConfirmed);
    Execute(QStringLiteral("UPDATE Reservations SET Status = 42 WHERE ReferenceNumber = %1 AND GuestNumber = 1").arg(FourRooms));
    EXPECT_EQ(TReservationFX::GetStatus(FourRooms, 1), TReservationStatus::rsNone);
}

TEST_F(TReservationDataClassesTest, SegmentFilterKeepsTheGuestsOfTheListedSegmentsAndRefusesText)
{
    const int segment = Count(QStringLiteral("SELECT MarketSegment FROM Reservations WHERE ReferenceNumber = %1 AND "
                                             "GuestNumber = 0").arg(FourRooms));
    const struct {
        QString List;
        bool Found;
    } cases[] = {{QString::number(segment), true}, {QStringLiteral(" 99, %1 ").arg(segment), true}, {QStringLiteral("99"), false},
                 {QString(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.List.toStdString());
        TReservationFX fx(nullptr, nullptr);
        fx.Properties->SetReferenceNumber(FourRooms);
        fx.Properties->SetGuestNumber(0);
        fx.SelectBySegmentNumberCSV(c.List);
        fx.Client()->Open();
        EXPECT_EQ(!fx.Client()->IsEmpty(), c.Found);
    }
    TReservationFX fx(nullptr, nullptr);
    EXPECT_THROW(fx.SelectBySegmentNumberCSV(QStringLiteral("1) OR (1=1")), Exception);
    EXPECT_EQ(fx.WhereSQL().Count(), 0);
}

TEST_F(TReservationDataClassesTest, HallLinesOfAGuestAndOfTheBookedHallTypes)
{
    const TDbResultSet line = Query(QStringLiteral("SELECT TOP 1 ReferenceNumber, BookedConferenceRoomTypeNumber FROM "
                                                   "ReservationConferenceLine ORDER BY ReferenceNumber"));
    ASSERT_EQ(line.RowCount(), 1);
    const int reference = line.Value(0, 0).AsInteger();
    const QString type = line.Value(0, 1).AsString();
    const struct {
        int Guest;
        QString Types;
        bool Found;
    } cases[] = {{0, type, true}, {0, QString(), true}, {-1, type, true}, {1, type, false}, {0, QStringLiteral("999"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Guest);
        THallLineFX fx(nullptr, nullptr);
        fx.Properties->SetReferenceNumber(reference);
        fx.SelectWithGuestNumber(c.Guest);
        fx.SelectByBookedConferenceRoomTypeNumber(c.Types);
        fx.Client()->Open();
        EXPECT_EQ(!fx.Client()->IsEmpty(), c.Found);
    }
    THallLineFX fx(nullptr, nullptr);
    EXPECT_THROW(fx.SelectByBookedConferenceRoomTypeNumber(QStringLiteral("1;DELETE FROM Rooms")), Exception);
}

TEST_F(TReservationDataClassesTest, RoomLineLinksOfAReservationOrOneGuestInTheSettingsOrder)
{
    // Line 8 arrives first, so the arrival order differs from the link order.
    Execute(QStringLiteral("UPDATE ReservationRoomline SET ArrivalDate = '20250301' WHERE LineNumber = 8"));
    const auto links = [&](int AGuest) {
        TReservationRoomLineXTabFX fx(nullptr, nullptr);
        fx.SelectByReservationNumber(FourRooms, AGuest);
        fx.Open();
        QStringList result;
        for (fx.First(); !fx.Eof(); fx.Next())
            result << QStringLiteral("%1/%2").arg(fx.Properties->GuestNumber()).arg(fx.Properties->LINENUMBER());
        return result;
    };
    EXPECT_EQ(links(2), QStringList{QStringLiteral("2/7")});
    EXPECT_EQ(links(-1).size(), Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLineXTab WHERE ReferenceNumber = %1")
                                          .arg(FourRooms)));
    SetSetting(TSetting::hsRoomLineSortOrder, QStringLiteral("1"));
    const QStringList byArrival = links(-1);
    ASSERT_EQ(byArrival.size(), 6);
    EXPECT_TRUE(byArrival.first().endsWith(QStringLiteral("/8")));
    SetSetting(TSetting::hsRoomLineSortOrder, QStringLiteral("2"));
    EXPECT_EQ(links(-1).size(), 6);   // joined, in the database's order
}

TEST_F(TReservationDataClassesTest, DetailedLogAddsTheGuestsValuesToTheEntry)
{
    Execute(QStringLiteral("INSERT INTO FollowUp (Date, Type, State, ReservationLog) VALUES ('20250314', 5, 3, 'Reservations:')"));
    const int entry = Count(QStringLiteral("SELECT MAX(FollowUpNumber) FROM FollowUp"));
    TDbState* state = TXState::Get(QStringLiteral("TReservationDataClassesTest.DetailedLog"), nullptr, true);
    EXPECT_TRUE(TReservationFX::UpdateDetailedReservationLog(state, FourRooms, 1, entry));
    // A guest that does not exist adds nothing.
    EXPECT_TRUE(TReservationFX::UpdateDetailedReservationLog(state, FourRooms, 99, entry));
    TXState::Drop(state, true);
    const QString log = Query(QStringLiteral("SELECT ReservationLog FROM FollowUp WHERE FollowUpNumber = %1").arg(entry))
                            .Value(0, 0)
                            .AsString();
    const TDbResultSet guest = Query(QStringLiteral("SELECT ArrivalDate, DepartureDate FROM Reservations WHERE ReferenceNumber = "
                                                    "%1 AND GuestNumber = 1").arg(FourRooms));
    const QStringList lines = log.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.first(), QStringLiteral("Reservations:"));
    EXPECT_TRUE(lines.contains(QStringLiteral("  Arrival: ") + guest.Value(0, 0).AsString())) << log.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("  Departure: ") + guest.Value(0, 1).AsString())) << log.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("  Status: Confirmed"))) << log.toStdString();
    EXPECT_EQ(lines.size(), 11) << log.toStdString();
}

}   // namespace
