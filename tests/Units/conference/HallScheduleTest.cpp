// The opening schedules of hall types on the small demo hotel: the plain recurrence text an
// event is given, the events loaded with their hall type's code for one hotel or all, and
// when the database's procedure finds a type open on a day, for the demo's weekly lanes and
// single treatment day and for recurrences of every kind.
#include "tests/Units/data/DataTestSupport.h"
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/conference/HallTypeFX.h"
#include "Units/conference/ScheduleFX.h"
#include "Units/data/BasicClient.h"

#include <QDate>

namespace {

// A hall type of another hotel that the cases give schedules of their own.
constexpr int CaseType = 9901;
constexpr int CaseHotel = 2;
constexpr int FirstCaseEvent = 9001;

class THallScheduleTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }

    int TypeOfKind(THallTypeResourceType AKind) const
    {
        return Count(QStringLiteral("SELECT MIN(ConferenceRoomTypeNumber) FROM ConferenceRoomTypes WHERE HotelNumber = %1 AND ResourceType = %2")
                         .arg(DemoHotel)
                         .arg(static_cast<int>(AKind)));
    }
    void AddCaseType() const
    {
        Insert(QStringLiteral("ConferenceRoomTypes"),
               {{QStringLiteral("ConferenceRoomTypeNumber"), CaseType}, {QStringLiteral("HotelNumber"), CaseHotel},
                {QStringLiteral("Type"), QStringLiteral("GYM")}, {QStringLiteral("Text"), QStringLiteral("Gym")},
                {QStringLiteral("SortNumber"), 90}, {QStringLiteral("DefaultPax"), 1}, {QStringLiteral("MaxPax"), 12},
                {QStringLiteral("ResourceType"), static_cast<int>(THallTypeResourceType::htrtWellnessSchedule)}});
    }
    // An event of the case type from AStart to AFinish, recurring by ARecurrence when given.
    void AddEvent(int AEvent, TDateTime AStart, TDateTime AFinish, const TDbValue& ARecurrence) const
    {
        Insert(QStringLiteral("Schedule"), {{QStringLiteral("ScheduleId"), AEvent}, {QStringLiteral("ResourceID"), CaseType},
                                            {QStringLiteral("Start"), AStart}, {QStringLiteral("Finish"), AFinish},
                                            {QStringLiteral("RecurrenceInfoTranslated"), ARecurrence}});
    }

    // "found open-close" ("hh:nn" each) or "closed".
    static QString OpenOn(TDateTime ADay, int AType)
    {
        TDateTime open = ADay, close = ADay;
        if (!TScheduleFX::GetOpenCloseTimeForHallType(ADay, AType, open, close))
            return QStringLiteral("closed");
        return FormatDateTime(QStringLiteral("yyyymmdd hh:nn"), open) + u'-' + FormatDateTime(QStringLiteral("yyyymmdd hh:nn"), close);
    }
    static TDateTime At(const QDate& ADay, int AHour, int AMinute = 0)
    {
        return TDateTime(double(DateTimeFromQDate(ADay)) + (AHour * 60 + AMinute) / 1440.0);
    }
    static QDate DemoDay(int ADays) { return QDateFromDateTime(Today()).addDays(ADays); }
    // The next day of the week (Qt::Monday ...) from ADays on.
    static QDate Next(Qt::DayOfWeek AWeekDay, int ADays)
    {
        QDate day = DemoDay(ADays);
        while (day.dayOfWeek() != AWeekDay)
            day = day.addDays(1);
        return day;
    }
};

TEST_F(THallScheduleTest, TheRecurrenceIsWrittenAsItsPlainText)
{
    const int event = Count(QStringLiteral("SELECT MIN(ScheduleId) FROM Schedule"));
    ASSERT_GT(event, 0);
    // The scheduler's own record, which the plain text never touches.
    const QByteArray record = QByteArrayLiteral("\x01\x00\xff\x10opaque");
    Execute(QStringLiteral("UPDATE Schedule SET RecurrenceInfo = :R WHERE ScheduleId = %1").arg(event), {{QStringLiteral("R"), TDbValue::Blob(record)}});
    const TDays monWedFri{TDay::dMonday, TDay::dWednesday, TDay::dFriday};
    const struct {
        const char* Name;
        int Count, DayNumber, Periodicity, YearPeriodicity;
        QDate Start, Finish;
        TcxDayType DayType;
        TDays Days;
        TcxRecurrence Recurrence;
        const char* Text;
    } cases[] = {
        {"Monday, Wednesday and Friday weekly", 0, 1, 1, 0, QDate(2024, 3, 1), QDate(2024, 12, 31), TcxDayType::cxdtDay, monWedFri,
         TcxRecurrence::cxreWeekly, "0,1,0,20241231,135,1,1,20240301,0"},
        {"no week days", 0, 1, 1, 0, QDate(2024, 3, 1), QDate(2024, 12, 31), TcxDayType::cxdtDay, TDays{}, TcxRecurrence::cxreWeekly,
         "0,1,0,20241231,,1,1,20240301,0"},
        {"the last Saturday of every second month, ten times", 10, 5, 2, 0, QDate(2025, 1, 25), QDate(2025, 12, 27), TcxDayType::cxdtSaturday,
         TDays{}, TcxRecurrence::cxreMonthly, "10,5,10,20251227,,2,2,20250125,0"},
        {"every day of the week, yearly in June", 0, 1, 6, 1, QDate(2024, 6, 1), QDate(2030, 6, 1), TcxDayType::cxdtWeekDay,
         TDays{TDay::dSunday, TDay::dMonday, TDay::dTuesday, TDay::dWednesday, TDay::dThursday, TDay::dFriday, TDay::dSaturday},
         TcxRecurrence::cxreYearly, "0,1,2,20300601,0123456,6,3,20240601,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Committed([&](TDbState* AState) {
            TScheduleFX events(nullptr, AState);
            events.Properties->SetScheduleId(event);
            events.Client()->Open();
            ASSERT_EQ(events.Client()->RecordCount(), 1);
            events.WriteRecurrence(c.Count, c.DayNumber, c.Periodicity, c.YearPeriodicity, DateTimeFromQDate(c.Start), DateTimeFromQDate(c.Finish),
                                   c.DayType, c.Days, c.Recurrence);
            // Written into the row only; the caller applies.
            EXPECT_EQ(events.Client()->ChangeCount(), 1);
            EXPECT_TRUE(events.Client()->ApplyUpdates());
        });
        EXPECT_EQ(CommittedRows(QStringLiteral("SELECT RecurrenceInfoTranslated FROM Schedule WHERE ScheduleId = %1").arg(event)), QString::fromLatin1(c.Text));
        EXPECT_EQ(Query(QStringLiteral("SELECT RecurrenceInfo FROM Schedule WHERE ScheduleId = %1").arg(event)).Value(0, 0).AsBlob(), record);
        // The text reads back as what was written.
        TScheduleRecurrence read;
        ASSERT_TRUE(TScheduleRecurrence::Parse(QString::fromLatin1(c.Text), read));
        EXPECT_EQ(read.Text(), QString::fromLatin1(c.Text));
    }
}

TEST_F(THallScheduleTest, EventsLoadWithTheirHallTypeForOneHotelOrAll)
{
    AddCaseType();
    AddEvent(FirstCaseEvent, At(DemoDay(0), 6), At(DemoDay(0), 22), TDbValue());
    THallTypeFX* types = THallTypeFX::Shared();
    const struct {
        const char* Name;
        int Hotel;
        QString Plain;
    } cases[] = {
        {"every hotel", -1, QStringLiteral("SELECT s.ScheduleId, t.Type FROM Schedule s LEFT JOIN ConferenceRoomTypes t ON "
                                           "t.ConferenceRoomTypeNumber = s.ResourceID ORDER BY s.ScheduleId")},
        {"the demo hotel", DemoHotel, QStringLiteral("SELECT s.ScheduleId, t.Type FROM Schedule s JOIN ConferenceRoomTypes t ON "
                                                     "t.ConferenceRoomTypeNumber = s.ResourceID WHERE t.HotelNumber = %1 ORDER BY s.ScheduleId")
                                          .arg(DemoHotel)},
        {"the other hotel", CaseHotel, QStringLiteral("SELECT %1, 'GYM'").arg(FirstCaseEvent)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TScheduleFX events;
        events.LoadHallTypeData(Today(), Today(), *types->Client(), QStringLiteral("1,2"), c.Hotel);
        events.Client()->Open();
        QStringList rows;
        TDataSet& data = *events.Client();
        for (data.First(); !data.Eof(); data.Next())
            rows << data.FieldByName(QStringLiteral("ScheduleId"))->AsString() + u':' + data.FieldByName(QStringLiteral("HallType"))->AsString();
        rows.sort();
        QStringList plain = CommittedRows(c.Plain).split(u',', Qt::SkipEmptyParts);
        plain.sort();
        EXPECT_EQ(rows, plain);
    }
    // The demo's two types and the case's.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT ResourceID) FROM Schedule")), 3);
}

TEST_F(THallScheduleTest, TheDemoLanesOpenWeeklyAndTheTreatmentsOnOneDay)
{
    const int lanes = TypeOfKind(THallTypeResourceType::htrtBowling);
    const int treatments = TypeOfKind(THallTypeResourceType::htrtWellness);
    ASSERT_GT(lanes, 0);
    ASSERT_GT(treatments, 0);
    const auto day = [](const QDate& ADay, const char* AOpen, const char* AClose) {
        return ADay.toString(QStringLiteral("yyyyMMdd ")) + QLatin1String(AOpen) + u'-' + ADay.toString(QStringLiteral("yyyyMMdd ")) +
               QLatin1String(AClose);
    };
    const QDate wednesday = Next(Qt::Wednesday, 0);
    const struct {
        const char* Name;
        QDate Day;
        int Type;
        QString Answer;
    } cases[] = {
        {"a Wednesday", wednesday, lanes, day(wednesday, "08:00", "16:00")},
        {"the Tuesday before", wednesday.addDays(-1), lanes, QStringLiteral("closed")},
        {"a Friday of the past", Next(Qt::Friday, -13), lanes, day(Next(Qt::Friday, -13), "08:00", "16:00")},
        {"a Monday three months ahead", Next(Qt::Monday, 92), lanes, QStringLiteral("closed")},
        {"the treatments' day", DemoDay(1), treatments, day(DemoDay(1), "10:00", "18:00")},
        {"the day after", DemoDay(2), treatments, QStringLiteral("closed")},
        {"a type without schedule", DemoDay(1), TypeOfKind(THallTypeResourceType::htrtHall), QStringLiteral("closed")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The day's time of day does not matter.
        EXPECT_EQ(OpenOn(At(c.Day, 13, 30), c.Type), c.Answer);
    }
}

TEST_F(THallScheduleTest, RecurrencesOfEveryKindPutTheirOccurrencesOnTheirDays)
{
    AddCaseType();
    const struct {
        const char* Name;
        QDate Start;
        int FromHour, ToHour;
        const char* Recurrence;   // nullptr: a single event
        QDate Day;
        bool Open;
    } cases[] = {
        {"a single event on its day", QDate(2030, 5, 6), 9, 17, nullptr, QDate(2030, 5, 6), true},
        {"a single event the day before", QDate(2030, 5, 6), 9, 17, nullptr, QDate(2030, 5, 5), false},
        {"every third day, on the sixth", QDate(2030, 5, 1), 9, 17, "0,1,0,20301231,,3,0,20300501,0", QDate(2030, 5, 7), true},
        {"every third day, not on the fifth", QDate(2030, 5, 1), 9, 17, "0,1,0,20301231,,3,0,20300501,0", QDate(2030, 5, 5), false},
        {"weekdays daily, on a Saturday", QDate(2030, 5, 1), 9, 17, "0,1,2,20301231,,1,0,20300501,0", QDate(2030, 5, 4), false},
        {"weekdays daily, on a Monday", QDate(2030, 5, 1), 9, 17, "0,1,2,20301231,,1,0,20300501,0", QDate(2030, 5, 6), true},
        {"every second week on Monday, the next week", QDate(2030, 5, 6), 9, 17, "0,1,0,20301231,1,2,1,20300506,0", QDate(2030, 5, 13), false},
        {"every second week on Monday, two weeks on", QDate(2030, 5, 6), 9, 17, "0,1,0,20301231,1,2,1,20300506,0", QDate(2030, 5, 20), true},
        {"the 15th monthly", QDate(2030, 5, 15), 9, 17, "0,15,0,20301231,,1,2,20300515,0", QDate(2030, 7, 15), true},
        {"the second Tuesday monthly", QDate(2030, 5, 14), 9, 17, "0,2,6,20301231,,1,2,20300514,0", QDate(2030, 6, 11), true},
        {"the second Tuesday monthly, not the first", QDate(2030, 5, 14), 9, 17, "0,2,6,20301231,,1,2,20300514,0", QDate(2030, 6, 4), false},
        {"the last weekday monthly", QDate(2030, 5, 31), 9, 17, "0,5,2,20301231,,1,2,20300531,0", QDate(2030, 8, 30), true},
        {"the 1st of June yearly", QDate(2030, 6, 1), 9, 17, "0,1,0,20401231,,6,3,20300601,1", QDate(2033, 6, 1), true},
        {"after its finish", QDate(2030, 5, 1), 9, 17, "0,1,0,20300510,,1,0,20300501,0", QDate(2030, 5, 11), false},
        {"the third of three occurrences", QDate(2030, 5, 1), 9, 17, "3,1,0,20300501,,1,0,20300501,0", QDate(2030, 5, 3), true},
        {"a fourth of three occurrences", QDate(2030, 5, 1), 9, 17, "3,1,0,20300501,,1,0,20300501,0", QDate(2030, 5, 4), false},
        {"before its start", QDate(2030, 5, 1), 9, 17, "0,1,0,20301231,,1,0,20300501,0", QDate(2030, 4, 30), false},
        {"a text it cannot read", QDate(2030, 5, 1), 9, 17, "weekly", QDate(2030, 5, 1), false},
    };
    int event = FirstCaseEvent;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Execute(QStringLiteral("DELETE FROM Schedule WHERE ResourceID = %1").arg(CaseType));
        AddEvent(++event, At(c.Start, c.FromHour), At(c.Start, c.ToHour),
                 c.Recurrence ? TDbValue(QString::fromLatin1(c.Recurrence)) : TDbValue());
        const QString open = c.Day.toString(QStringLiteral("yyyyMMdd 09:00-")) + c.Day.toString(QStringLiteral("yyyyMMdd 17:00"));
        EXPECT_EQ(OpenOn(DateTimeFromQDate(c.Day), CaseType), c.Open ? open : QStringLiteral("closed"));
    }
    // Two events on one day: the earliest opening and the latest closing; one past midnight
    // closes on the next day and opens that day at midnight.
    Execute(QStringLiteral("DELETE FROM Schedule WHERE ResourceID = %1").arg(CaseType));
    AddEvent(++event, At(QDate(2030, 5, 1), 7), At(QDate(2030, 5, 1), 12), TDbValue(QStringLiteral("0,1,0,20301231,,1,0,20300501,0")));
    AddEvent(++event, At(QDate(2030, 5, 6), 18), At(QDate(2030, 5, 7), 1, 30), TDbValue());
    EXPECT_EQ(OpenOn(DateTimeFromQDate(QDate(2030, 5, 6)), CaseType), QStringLiteral("20300506 07:00-20300507 01:30"));
    EXPECT_EQ(OpenOn(DateTimeFromQDate(QDate(2030, 5, 7)), CaseType), QStringLiteral("20300507 00:00-20300507 12:00"));
    // A recurring evening past midnight closes on the next day alike.
    Execute(QStringLiteral("DELETE FROM Schedule WHERE ResourceID = %1").arg(CaseType));
    AddEvent(++event, At(QDate(2030, 5, 1), 22), At(QDate(2030, 5, 2), 2), TDbValue(QStringLiteral("0,1,0,20301231,,1,0,20300501,0")));
    EXPECT_EQ(OpenOn(DateTimeFromQDate(QDate(2030, 5, 6)), CaseType), QStringLiteral("20300506 22:00-20300507 02:00"));
    EXPECT_EQ(OpenOn(DateTimeFromQDate(QDate(2030, 5, 1)), CaseType), QStringLiteral("20300501 22:00-20300502 02:00"));
    EXPECT_EQ(OpenOn(DateTimeFromQDate(QDate(2030, 4, 30)), CaseType), QStringLiteral("closed"));
    // Friday nights: on the Saturday only until the night ends.
    Execute(QStringLiteral("DELETE FROM Schedule WHERE ResourceID = %1").arg(CaseType));
    AddEvent(++event, At(QDate(2030, 5, 3), 22), At(QDate(2030, 5, 4), 2), TDbValue(QStringLiteral("0,1,0,20301231,5,1,1,20300503,0")));
    EXPECT_EQ(OpenOn(DateTimeFromQDate(QDate(2030, 5, 4)), CaseType), QStringLiteral("20300504 00:00-20300504 02:00"));
    EXPECT_EQ(OpenOn(DateTimeFromQDate(QDate(2030, 5, 5)), CaseType), QStringLiteral("closed"));
}

}   // namespace
