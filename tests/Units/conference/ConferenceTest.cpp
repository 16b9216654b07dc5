// Halls, hall types and seatings on the demo hotel: shown hall numbers and type codes turned
// into keys, and whether a booking falls in a seating of the day.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/conference/ConferenceRoomTypeFX.h"
#include "Units/conference/HallFX.h"
#include "Units/conference/TableFLC.h"
#include "Units/foundation/StringCL.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

using TConferenceTest = TDemoHotelTest;

TEST_F(TConferenceTest, ShownHallNumbersBecomeTheKeysOfTheHotelsHalls)
{
    const auto key = [this](int AHotel, int ANumber) {
        return CommittedRows(QStringLiteral("SELECT ConferenceRoomNumber FROM ConferenceRooms WHERE HotelNumber = %1 AND Number = %2").arg(AHotel).arg(ANumber));
    };
    // A hall of the same shown number in a second hotel.
    Execute(QStringLiteral("INSERT INTO ConferenceRooms (ConferenceRoomNumber, Number, Name, HotelNumber, ConferenceRoomTypeNumber) "
                           "SELECT 9001, 1, 'Annex', 2, MIN(ConferenceRoomTypeNumber) FROM ConferenceRoomTypes"));
    const QString first = key(1, 1);
    const QString second = key(2, 1);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    const struct {
        const char* Numbers;
        const char* Hotels;
        QString Keys;
    } cases[] = {
        {"1", "1", first},
        {"1", "2,1", second + QLatin1Char(',') + first},
        {"1", "x,1", first},   // an element that is no number is no hotel
        {"1", "", first},      // any hotel: the first hall of that number
        {"1", "-1", first},
        {"1,999", "1", first},
        {"999", "1", QStringLiteral("-1")},
        {"", "1", QStringLiteral("-1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 in %2").arg(QLatin1String(c.Numbers), QLatin1String(c.Hotels)).toStdString());
        EXPECT_EQ(THallFX::GetHallNumber(QString::fromLatin1(c.Numbers), QString::fromLatin1(c.Hotels)), c.Keys);
    }
}

TEST_F(TConferenceTest, HallTypeCodesMatchWithoutRegardToCase)
{
    Execute(QStringLiteral("INSERT INTO ConferenceRoomTypes (ConferenceRoomTypeNumber, HotelNumber, Type, Text, SortNumber) VALUES (901, 1, 'CLX', 'Class', 9)"));
    const QString boardroom = CommittedRows(QStringLiteral("SELECT MIN(ConferenceRoomTypeNumber) FROM ConferenceRoomTypes WHERE Type = 'BRD'"));
    const QString classroom = CommittedRows(QStringLiteral("SELECT MIN(ConferenceRoomTypeNumber) FROM ConferenceRoomTypes WHERE Type = 'CLX'"));
    ASSERT_FALSE(boardroom.isEmpty());
    ASSERT_FALSE(classroom.isEmpty());
    EXPECT_EQ(TConferenceRoomTypeFX::TypeToConferenceRoomTypeNumber(QStringLiteral("clx, XYZ ,brd")), classroom + QLatin1Char(',') + boardroom);
    EXPECT_EQ(TConferenceRoomTypeFX::TypeToConferenceRoomTypeNumber(QStringLiteral("XYZ")), QString());
    EXPECT_EQ(TConferenceRoomTypeFX::TypeToConferenceRoomTypeNumber(QStringLiteral("x' OR '1'='1")), QString());
}

TEST_F(TConferenceTest, ABookingIsWithinASeatingWhenThePeriodsOverlap)
{
    ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsArr24HoursStarts, QStringLiteral("06:00")));
    Execute(QStringLiteral("INSERT INTO Seating (SeatingNumber, SeatingName, SeatingStartTime, SeatingEndTime) VALUES (901, 'Dinner', :S1, :E1), "
                           "(902, 'Night', :S2, :E2)"),
            {{QStringLiteral("S1"), TDbValue(TString::ToTime(QStringLiteral("18:00")))},
             {QStringLiteral("E1"), TDbValue(TString::ToTime(QStringLiteral("22:00")))},
             {QStringLiteral("S2"), TDbValue(TString::ToTime(QStringLiteral("00:30")))},
             {QStringLiteral("E2"), TDbValue(TString::ToTime(QStringLiteral("02:00")))}});
    const TDateTime day = TString::ToDateTime(QStringLiteral("20250505"));
    const auto at = [day](const char* ATime, int ANextDay = 0) { return TDateTime(double(day) + ANextDay + double(TString::ToTime(QString::fromLatin1(ATime)))); };
    const struct {
        const char* Seatings;
        TDateTime Start, End;
        bool Within;
    } cases[] = {
        {"901", at("21:00"), at("23:00"), true},
        {"901", at("22:00"), at("23:00"), false},   // touching ends
        {"901", at("17:00"), at("18:00"), false},
        {"", at("19:00"), at("20:00"), false},
        {"999,x", at("19:00"), at("20:00"), false},
        {"999,901", at("19:00"), at("20:00"), true},
        // The night seating lies after midnight of the day.
        {"902", at("01:00", 1), at("01:30", 1), true},
        {"902", at("01:00"), at("01:30"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Seatings);
        EXPECT_EQ(TTable::CurrentBookingIsWithinSeatingPeriods(c.Start, c.End, day, QString::fromLatin1(c.Seatings)), c.Within);
    }
}

} // namespace
