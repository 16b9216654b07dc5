// What the hall set-up windows and the hall manager read of the first hotel's halls beyond
// their set-ups: sub types (two on the first hall, one on the next), online booking types
// the halls are sold through (one hall with one, the next with two) and the other booking
// types each of them is linked to, and the opening schedules of two hall types: the bowling
// lanes open 08:00 to 16:00 every Monday, Wednesday and Friday from the Monday two weeks
// back to two months ahead, the treatments once, tomorrow from 10:00 to 18:00.
#include "tools/demo/DemoInternal.h"

namespace demo {

namespace {

// Sub types of halls: number, text, description.
struct TSubType {
    int Number;
    const char* Text;
    const char* Description;
};
const TSubType SubTypes[] = {{1, "Daylight", "Windows to the garden"}, {2, "Ground floor", "Step-free access"}, {3, "Video", "Video conference kit"}};
// The sub types of the first hall and of the next.
const int FirstHallSubTypes[] = {1, 3};
const int NextHallSubTypes[] = {2};

// Online booking types of halls, numbered clear of the wares' types (1 and 2) and of the
// few that tests add.
enum { BookTypeRoomExtras = 1, BookTypeMeals = 2, BookTypeMeetingRooms = 11, BookTypeActivities = 12 };
// The other booking types each one is linked to.
const std::pair<int, int> BookTypeLinks[] = {
    {BookTypeMeetingRooms, BookTypeRoomExtras}, {BookTypeMeetingRooms, BookTypeMeals}, {BookTypeActivities, BookTypeMeals}};

// Schedule.EventType of a single event and of a recurring pattern.
enum { etSimple = 0, etPattern = 1 };
// The plain recurrence text's ordinals: day type "day", weekly recurrence.
constexpr int DayTypeDay = 0, RecurrenceWeekly = 1;
// Monday, Wednesday and Friday, Sunday counting 0.
const QString LaneWeekDays = QStringLiteral("135");
constexpr int LaneOpens = 8, LaneCloses = 16;
constexpr int TreatmentOpens = 10, TreatmentCloses = 18;
constexpr int LaneWeeksBack = 2, LaneMonthsAhead = 2;

}   // namespace

void WriteHallSetupData(TDemoContext& c)
{
    if (c.Hotels.isEmpty())
        return;
    const TDemoHotel& h = c.Hotels.first();

    TDemoInserter& subTypes = c.Writer.Table(QStringLiteral("ConferenceroomSubtypes"), {"ConferenceRoomSubTypeNumber", "Text", "Description", "SortNumber"});
    for (const TSubType& s : SubTypes)
        subTypes.Row({s.Number, s.Text, s.Description, s.Number});
    TDemoInserter& hallSubTypes =
        c.Writer.Table(QStringLiteral("ConferenceRoomSubTypeRoomsEXTab"), {"ConferenceRoomNumber", "ConferenceRoomSubTypeNumber"});
    TDemoInserter& bookTypes = c.Writer.Table(QStringLiteral("OnlineBookType"), {"OnLineBookTypeNumber", "Number", "Name"});
    bookTypes.Row({BookTypeMeetingRooms, BookTypeMeetingRooms, "Meeting rooms"});
    bookTypes.Row({BookTypeActivities, BookTypeActivities, "Activities"});
    TDemoInserter& hallBookTypes = c.Writer.Table(QStringLiteral("OnlineBookTypeHallXTab"), {"HallNumber", "OnlineBookTypeNumber"});
    if (!h.Halls.isEmpty()) {
        for (const int subType : FirstHallSubTypes)
            hallSubTypes.Row({h.Halls.first().Number, subType});
        hallBookTypes.Row({h.Halls.first().Number, BookTypeMeetingRooms});
    }
    if (h.Halls.size() > 1) {
        for (const int subType : NextHallSubTypes)
            hallSubTypes.Row({h.Halls.at(1).Number, subType});
        hallBookTypes.Row({h.Halls.at(1).Number, BookTypeMeetingRooms});
        hallBookTypes.Row({h.Halls.at(1).Number, BookTypeActivities});
    }
    TDemoInserter& bookTypeLinks = c.Writer.Table(QStringLiteral("OnlineBookTypeXTab"), {"OnlineBookTypeNumber", "OnlineBookTypeLinkNumber"});
    for (const auto& [type, linked] : BookTypeLinks)
        bookTypeLinks.Row({type, linked});

    TDemoInserter& schedule = c.Writer.Table(QStringLiteral("Schedule"), {"ScheduleId", "ResourceID", "Start", "Finish", "Caption", "EventType",
                                                                          "LabelColor", "RecurrenceInfoTranslated", "PAX"});
    int event = 0;
    const auto lanes = c.ResourceHallTypes.find(THallTypeResourceType::htrtBowling);
    if (lanes != c.ResourceHallTypes.end()) {
        const QDate first = c.Today.addDays(-7 * LaneWeeksBack - (c.Today.dayOfWeek() - Qt::Monday));
        const QDate last = c.Today.addMonths(LaneMonthsAhead);
        const QString recurrence = QStringLiteral("0,1,%1,%2,%3,1,%4,%5,0")
                                       .arg(DayTypeDay)
                                       .arg(c.Date8(last), LaneWeekDays)
                                       .arg(RecurrenceWeekly)
                                       .arg(c.Date8(first));
        schedule.Row({++event, lanes->second, TDemoContext::At(first, LaneOpens), TDemoContext::At(first, LaneCloses), "Lanes open", etPattern,
                      0x00C0FF, recurrence, 24});
    }
    const auto treatments = c.ResourceHallTypes.find(THallTypeResourceType::htrtWellness);
    if (treatments != c.ResourceHallTypes.end()) {
        const QDate day = c.Today.addDays(1);
        schedule.Row({++event, treatments->second, TDemoContext::At(day, TreatmentOpens), TDemoContext::At(day, TreatmentCloses),
                      "Treatments", etSimple, 0x80FF80, Null, 6});
    }
}

}   // namespace demo
