// Halls, hall types and seatings on the demo hotel: shown hall numbers and type codes turned
// into keys, and whether a booking falls in a seating of the day.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/conference/ConferenceRoomTypeFX.h"
#include "Units/conference/HallFX.h"
#include "Units/conference/TableFLC.h"
#include "Units/foundation/StringCL.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"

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

TEST_F(TConferenceTest, TheSharedHallListFindsAHallByShownNumberInAnyHotelOrInOne)
{
    // A hall of the same shown number in a second hotel, a table and a deleted hall.
    Execute(QStringLiteral("INSERT INTO ConferenceRooms (ConferenceRoomNumber, Number, Name, HotelNumber, ConferenceRoomTypeNumber, Istable, "
                           "MarkAsDeleted) SELECT 9001, 1, 'Annex', 2, MIN(ConferenceRoomTypeNumber), NULL, NULL FROM ConferenceRoomTypes "
                           "UNION ALL SELECT 9002, 77, 'Table', 1, MIN(ConferenceRoomTypeNumber), 1, 0 FROM ConferenceRoomTypes "
                           "UNION ALL SELECT 9003, 78, 'Gone', 1, MIN(ConferenceRoomTypeNumber), 0, 1 FROM ConferenceRoomTypes"));
    const int first = Count(QStringLiteral("SELECT ConferenceRoomNumber FROM ConferenceRooms WHERE HotelNumber = 1 AND Number = 1"));
    ASSERT_GT(first, 0);
    UnitTable::StartUnits(UnitTable::TLayer::Conference, UnitTable::TLayer::Conference);
    THallFX* halls = THallFX::Shared();
    const struct {
        int Number;
        bool PerHotel;
        int Hotel;
        int Key;   // 0: not found
    } cases[] = {
        {1, true, 2, 9001}, {1, true, 1, first}, {1, true, -1, first}, {1, true, 3, 0},
        {1, false, 2, first},   // without the per-hotel flag the hotel does not count
        {77, false, -1, 0},     // tables are no halls
        {78, false, -1, 0},     // nor are deleted halls
        {999, false, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 per hotel %2 in %3").arg(c.Number).arg(c.PerHotel).arg(c.Hotel).toStdString());
        EXPECT_EQ(halls->FindScrNumber(c.Number, c.PerHotel, c.Hotel), c.Key > 0);
        if (c.Key > 0)
            EXPECT_EQ(halls->Properties->ConferenceRoomNumber(), c.Key);
    }
    EXPECT_EQ(THallFX::Shared(), halls);
    UnitTable::StopUnits(UnitTable::TLayer::Conference, UnitTable::TLayer::Conference);
}

TEST_F(TConferenceTest, AHallsDetailsGiveItsResourceKindAndWhetherItIsATable)
{
    Execute(QStringLiteral("INSERT INTO ConferenceRoomTypes (ConferenceRoomTypeNumber, HotelNumber, Type, Text, SortNumber, ResourceType) "
                           "VALUES (9201, 1, 'BWL', 'Bowling', 9, 3), (9202, 1, 'NON', 'No kind', 9, NULL), (9203, 1, 'ODD', 'Unknown kind', 9, 200)"));
    Execute(QStringLiteral("INSERT INTO ConferenceRooms (ConferenceRoomNumber, Number, Name, HotelNumber, ConferenceRoomTypeNumber, Istable) "
                           "VALUES (9101, 91, 'Lane', 1, 9201, 1), (9102, 92, 'Room', 1, 9202, NULL), (9103, 93, 'Lost', 1, 987654, 0), "
                           "(9104, 94, 'Odd', 1, 9203, 0), (9105, 95, 'Plain', 1, NULL, 0)"));
    const struct {
        int Hall;
        bool Found, IsTable;
        THallTypeResourceType Kind;
    } cases[] = {
        {9101, true, true, THallTypeResourceType::htrtBowling},
        {9102, true, false, THallTypeResourceType::htrtUndefined},   // a type without kind
        {9103, true, false, THallTypeResourceType::htrtUndefined},   // a type that does not exist
        {9104, true, false, THallTypeResourceType::htrtUndefined},   // a kind this program does not know
        {9105, true, false, THallTypeResourceType::htrtUndefined},   // no type
        {987654, false, false, THallTypeResourceType::htrtUndefined},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Hall);
        const TConferenceRoomDetails details = THallLineFX::GetConferenceRoomDetails(c.Hall);
        EXPECT_EQ(details.WasFound, c.Found);
        EXPECT_EQ(details.IsTable, c.IsTable);
        EXPECT_EQ(details.ResourceType, c.Kind);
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
