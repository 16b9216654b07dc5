#pragma once
// TScheduleFX: the opening schedules of hall types (table Schedule): calendar events, single
// or recurring, that say when the resources of a hall type open and close; the event's
// resource is the hall type. The scheduler's own recurrence record (RecurrenceInfo) is kept
// as an opaque blob; beside it each event stores its recurrence as plain text, which the
// database's GetSchedulerExpressData reads to answer when a type opens on a day.
#include "Units/conference/ScheduleTL.h"
#include "Units/tables/BaseScheduleFX.h"

#include <QString>

class TDataSet;

class TScheduleFX : public TBaseScheduleFX {
public:
    using TBaseScheduleFX::TBaseScheduleFX;

    // Whether the hall type is scheduled on ADate's day, with the day's opening and closing
    // moments (copied whatever the answer; Null reads as 0). On the default state.
    static bool GetOpenCloseTimeForHallType(TDateTime ADate, int AHallTypeId, TDateTime& AOpeningDateTime, TDateTime& ACloseDateTime);
    // Prepares (the caller opens) every event with the lookup column HallType, the Type of the
    // row of ALookUpDataSet1 (the hall types; opened here when closed) whose
    // ConferenceRoomTypeNumber is the event's ResourceID; with AHotelNumber 0 or above only
    // the events of that hotel's hall types. The period and the department list take no part.
    void LoadHallTypeData(TDateTime AStartDateTime, TDateTime AEndDateTime, TDataSet& ALookUpDataSet1, const QString& APKDepartmentString,
                          int AHotelNumber);
    // Writes the recurrence as its plain text into the current client row's
    // RecurrenceInfoTranslated and posts the row; the caller applies. RecurrenceInfo stays.
    void WriteRecurrence(int ACount, int ADayNumber, int APeriodicity, int AYearPeriodicity, TDateTime AStart, TDateTime AFinish,
                         TcxDayType ADayType, TDays AOccurDays, TcxRecurrence ARecurrence);
};
