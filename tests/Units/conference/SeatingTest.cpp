// Restaurant seatings on the demo hotel: a seating's period on an arrangement day, the guests
// of the table bookings within it, the seating a time falls in, and the shared list.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/conference/SeatingFX.h"
#include "Units/conference/TableFLC.h"
#include "Units/foundation/StringCL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"

namespace {

class TSeatingTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }

    static TDateTime Time(const char* ATime) { return TString::ToTime(QString::fromLatin1(ATime)); }
    static TDateTime At(const char* ADay, const char* ATime)
    {
        return TDateTime(double(TString::ToDateTime(QString::fromLatin1(ADay))) + double(Time(ATime)));
    }
    static QString Stamp(TDateTime AValue) { return ReservationSQL::Date8(AValue) + QLatin1Char(' ') + ReservationSQL::Time5(AValue); }

    void AddSeating(int ANumber, const char* AStart, const char* AEnd, int AType = 0) const
    {
        Execute(QStringLiteral("INSERT INTO Seating (SeatingNumber, SeatingName, SeatingStartTime, SeatingEndTime, SeatingMaxPax) "
                               "VALUES (:N, 'Case', :S, :E, 40)"),
                {{QStringLiteral("N"), ANumber}, {QStringLiteral("S"), TDbValue(Time(AStart))}, {QStringLiteral("E"), TDbValue(Time(AEnd))}});
        if (AType > 0)
            Execute(QStringLiteral("INSERT INTO SeatingConferenceRoomTypesXtab (FK_SeatingNumber, FK_ConferenceRoomTypeNumber) VALUES (%1, %2)")
                        .arg(ANumber)
                        .arg(AType));
    }
    // A table booking of a reservation of the hotel, from and to "yyyymmdd hh:nn".
    void AddBooking(int ALine, int AHotel, const QString& AFrom, const QString& ATo, int AAdults, int AChildren1, int AStatus = 1) const
    {
        const int reference = 990000 + ALine;
        Execute(QStringLiteral("INSERT INTO ReservationMain (REFERENCENUMBER, HOTELNUMBER, ReservationType) VALUES (%1, %2, 0)").arg(reference).arg(AHotel));
        Execute(QStringLiteral("INSERT INTO ReservationConferenceLine (ReservationConfLineNumber, ReferenceNumber, GuestNo, ArrivalDate, ArrivalTime, "
                               "DepartureDate, DepartureTime, TableBooking, TableStatus, Adults, Children1, Children2) "
                               "VALUES (:L, :R, 0, :AD, :AT, :DD, :DT, 1, :S, :A, :C, 1)"),
                {{QStringLiteral("L"), ALine}, {QStringLiteral("R"), reference}, {QStringLiteral("AD"), AFrom.left(8)},
                 {QStringLiteral("AT"), AFrom.mid(9)}, {QStringLiteral("DD"), ATo.left(8)}, {QStringLiteral("DT"), ATo.mid(9)},
                 {QStringLiteral("S"), AStatus}, {QStringLiteral("A"), AAdults}, {QStringLiteral("C"), AChildren1}});
    }
};

TEST_F(TSeatingTest, ASeatingTimeBeforeTheDayStartLiesOnTheNextDay)
{
    const struct {
        const char *Start, *End, *DayStarts, *From, *To;
    } cases[] = {
        {"22:00", "02:00", "06:00", "20300301 22:00", "20300302 02:00"},
        {"06:00", "10:00", "06:00", "20300301 06:00", "20300301 10:00"},
        {"22:00", "06:00", "06:00", "20300301 22:00", "20300302 06:00"},
        {"01:00", "03:00", "06:00", "20300302 01:00", "20300302 03:00"},
        // The setting may lack the leading zero: still a time, not text that sorts after "10".
        {"07:00", "10:00", "6:00", "20300301 07:00", "20300301 10:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Start);
        const TSeatingPeriod period = TSeatingPeriod::On(At("20300301", "00:00"), Time(c.Start), Time(c.End), QString::fromLatin1(c.DayStarts));
        EXPECT_EQ(Stamp(period.Start), QString::fromLatin1(c.From));
        EXPECT_EQ(Stamp(period.End), QString::fromLatin1(c.To));
    }
}

TEST_F(TSeatingTest, TheGuestsOfBookingsOverlappingTheSeatingCountAndTheTableLogicAgrees)
{
    AddSeating(901, "22:00", "02:00");
    AddBooking(990001, DemoHotel, QStringLiteral("20300301 23:00"), QStringLiteral("20300302 01:00"), 2, 1);
    AddBooking(990002, DemoHotel, QStringLiteral("20300301 20:00"), QStringLiteral("20300301 22:00"), 10, 0);   // ends at the start
    AddBooking(990003, DemoHotel, QStringLiteral("20300302 02:00"), QStringLiteral("20300302 03:00"), 20, 0);   // begins at the end
    AddBooking(990004, DemoHotel, QStringLiteral("20300302 01:30"), QStringLiteral("20300302 04:00"), 1, 0, 7);  // cancelled
    AddBooking(990005, DemoHotel + 1, QStringLiteral("20300301 21:00"), QStringLiteral("20300301 22:30"), 3, 2);

    TSeatingFX seating;
    seating.Properties->SetSeatingNumber(901);
    seating.Open();
    ASSERT_FALSE(seating.IsEmpty());
    const struct {
        int Hotel, Adults, Children1, Children2;
    } cases[] = {{DemoHotel, 2, 1, 1}, {-1, 5, 3, 2}, {DemoHotel + 7, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Hotel);
        int adults = -1, children1 = -1, children2 = -1;
        seating.GetTotalPaxWithinSeating(At("20300301", "00:00"), QStringLiteral("06:00"), c.Hotel, adults, children1, children2);
        EXPECT_EQ(adults, c.Adults);
        EXPECT_EQ(children1, c.Children1);
        EXPECT_EQ(children2, c.Children2);
    }

    ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsArr24HoursStarts, QStringLiteral("06:00")));
    const struct {
        const char *From, *To;
        bool Within;
    } bookings[] = {{"23:00", "01:00", true}, {"20:00", "22:00", false}, {"02:00", "03:00", false}, {"01:59", "03:00", true}};
    for (const auto& b : bookings) {
        SCOPED_TRACE(b.From);
        const char* fromDay = QByteArray(b.From) < "06:00" ? "20300302" : "20300301";
        const char* toDay = QByteArray(b.To) < "06:00" ? "20300302" : "20300301";
        EXPECT_EQ(TTable::CurrentBookingIsWithinSeatingPeriods(At(fromDay, b.From), At(toDay, b.To), At("20300301", "00:00"), QStringLiteral("901")),
                  b.Within);
    }
}

TEST_F(TSeatingTest, TheSeatingOfATimeIsTheTypesLatestStartedOne)
{
    AddSeating(911, "11:30", "14:00", 71);
    AddSeating(912, "18:00", "22:00", 71);
    AddSeating(913, "17:00", "23:00", 72);
    const struct {
        int Type;
        const char* Time;
        int Seating;
    } cases[] = {{71, "19:00", 912}, {71, "18:00", 912}, {71, "12:00", 911}, {71, "10:00", 0}, {72, "12:00", 0}, {72, "17:30", 913}, {73, "19:00", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Time);
        EXPECT_EQ(TSeatingFX::GetSeatingID(nullptr, c.Type, At("20300301", c.Time)), c.Seating) << c.Type;
    }
    EXPECT_EQ(ReservationSQL::Time5(TSeatingFX::GEtSeatingEndTime(nullptr, 912)), QStringLiteral("22:00"));
    EXPECT_EQ(double(TSeatingFX::GEtSeatingEndTime(nullptr, 999)), 0.0);
}

TEST_F(TSeatingTest, TheSharedSeatingsAreReadOnceWithAnEmptyTableTypesColumn)
{
    AddSeating(921, "18:00", "22:00");
    TSeatingFX* shared = TSeatingFX::Shared();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared, TSeatingFX::Shared());
    const int seatings = Count(QStringLiteral("SELECT COUNT(*) FROM Seating"));
    EXPECT_EQ(shared->Client()->RecordCount(), seatings);
    EXPECT_TRUE(shared->Client()->Locate(QStringLiteral("SeatingNumber"), Variant(921)));
    EXPECT_EQ(shared->Client()->FieldByName(QStringLiteral("TableTypes"))->AsString(), QString());
    // A seating added later is not in the kept list.
    AddSeating(922, "06:00", "10:00");
    EXPECT_EQ(TSeatingFX::Shared()->Client()->RecordCount(), seatings);
}

TEST_F(TSeatingTest, TheDemoSeatingsCountTheTableBookingsOfTheirPeriodOnAPastTodaysAndAFutureDay)
{
    // The demo's seatings on the table type, with the periods they run on a day starting 06:00.
    const struct {
        const char* Name;
        const char *From, *To;
        int ToNextDay;
    } seatings[] = {{"Frokost", "06:00", "10:00", 0}, {"Middag", "18:00", "22:00", 0}, {"Natmad", "22:00", "02:30", 1}};
    const QDate today = TDemoFixture::DefaultToday();
    int counted = 0;
    for (const int offset : {-3, 0, 1, 30}) {
        const QDate day = today.addDays(offset);
        for (const auto& s : seatings) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(s.Name), day.toString(Qt::ISODate)).toStdString());
            const QString number = Values(QStringLiteral("SELECT SeatingNumber FROM Seating WHERE SeatingName = '%1'").arg(QString::fromLatin1(s.Name)));
            ASSERT_FALSE(number.isEmpty());
            TSeatingFX seating;
            seating.Properties->SetSeatingNumber(number.toInt());
            seating.Open();
            int adults = -1, children1 = -1, children2 = -1;
            seating.GetTotalPaxWithinSeating(DateTimeFromQDate(day), QStringLiteral("06:00"), DemoHotel, adults, children1, children2);
            const QString start = day.toString(QStringLiteral("yyyyMMdd ")) + QString::fromLatin1(s.From);
            const QString end = day.addDays(s.ToNextDay).toString(QStringLiteral("yyyyMMdd ")) + QString::fromLatin1(s.To);
            const int expected = Count(QStringLiteral("SELECT COALESCE(SUM(hl.Adults), 0) FROM ReservationConferenceLine hl "
                                                      "JOIN ReservationMain rm ON rm.ReferenceNumber = hl.ReferenceNumber "
                                                      "WHERE rm.HotelNumber = %1 AND hl.TableBooking = 1 AND hl.TableStatus < 7 "
                                                      "AND hl.ArrivalDate + ' ' + hl.ArrivalTime < '%2' "
                                                      "AND hl.DepartureDate + ' ' + hl.DepartureTime > '%3'")
                                           .arg(DemoHotel)
                                           .arg(end, start));
            EXPECT_EQ(adults, expected);
            counted += expected;
        }
    }
    // Tonight's tables fall in the dinner, tomorrow's night party in the night seating.
    EXPECT_GT(counted, 0);
}

}   // namespace
