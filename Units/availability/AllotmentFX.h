#pragma once
// Allotments: named blocks of rooms a hotel holds for a period, counted per day and room
// type in allotment lines. TAllotmentFX selects them for lists, the search, the reports and
// the availability engine and hands their changes (release, modify, copy, delete, clear a
// hotel) to the database; TAllotmentHotelXTABFX links them to hotels and
// TAllotmentHotelNoteFX keeps their notes per hotel and day. Dates are "yyyymmdd" texts.
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/CustomerTL.h"
#include "Units/tables/BaseAllotmentHotelNoteFX.h"
#include "Units/tables/BaseAllotmentHotelXTABFX.h"
#include "Units/tables/BaseAllotmentsFX.h"

#include <QString>

class TDataSet;
class TDbState;
enum class TProgramPart;

// The overbooking check's answer, passed as its ordinal.
enum class TOverBookType { obNone, obType, obTotal, obTypeClosed, obTotalClosed };

class TAllotmentFX : public TBaseAllotmentsFX {
public:
    using TBaseAllotmentsFX::TBaseAllotmentsFX;

    // --- selects (the caller opens)
    // Every column; with AIncludeStartAndEnd the two dates come as date-times.
    void SelectWithStartEndDate(bool AIncludeStartAndEnd);
    void SelectNotDeleted();
    void SelectActive();
    // A negative number selects every hotel's allotments.
    void SelectHotelNumber(int aHotelNumber, bool AIncludeStartAndEnd, bool AOnlyActive);
    // An empty list selects every hotel's; anything but whole numbers raises. AOnlyActive
    // means not deleted.
    void SelectHotelNumberStr(const QString& AHotelNumberStr, bool AIncludeStartAndEnd, bool AOnlyActive);
    // Allotments of any hotel that cover the first or the last day of the period.
    void SelectAllHotels(TDateTime AStartDate, TDateTime AEndDate);
    // Allotments of the hotels whose counted days touch the period, by name.
    void SelectWithPeriod(TDateTime AStartDate, TDateTime AEndDate, const QString& AHotelNumberStr);
    // The same for one hotel; AllHotelsInPeriod selects every hotel.
    static constexpr int AllHotelsInPeriod = -4;
    void SelectWithPeriod(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber);
    void SelectForSearch(const QString& AHotelNumberList, bool AShowMarkAsDeleted, bool AShowExpired, const QString& ASearchStr,
                         const QString& VisibleFields, bool AAllowWildcards);
    // The hotel's current allotments with CHOSEN: whether the customer has each.
    void SelectCustomerAllotments(int aCustomerNumber, int aHotelNumber);
    void SelectCheckedAllotments(int aCustomerNumber, int aHotelNumber);
    // Every hotel with Checked not null where the allotment has lines in its room types.
    void SelectWithHotelsChecked(int AAllotmentNumber);
    // One row per allotment line of the period for the amended-allotment report; lists
    // must be whole numbers.
    void SelectForAllotmentAmendedReport(TDateTime AStartDate, TDateTime AEndDate, const QString& AHotelNumberCSV,
                                         const QString& AAllotmentNumberCSV, const QString& ARoomTypeNumberCSV,
                                         int ACustomerNumber);
    // The allotments that carry a group product, by name.
    void SelectWithGroupProduct(const QString& AHotelNumberCSV);
    bool Find(int AAllotmentNumber);
    // Allotments have no hotel look-up field.
    void AddHotelLookupField(TDataSet&) {}

    // --- class methods
    // Every allotment (deleted ones too) with the dates as date-times, read on first use.
    static TAllotmentFX* Shared();
    // Gives back the unsold rooms of the days from the system date within the release days.
    static void ReleaseAllotment(TDbState* AState, int AAllotmentNumber, TDateTime ASystemDate);
    // False when the database answers with a lock time-out.
    static bool Modify(TDbState* XState, int AAllotmentNumber, TDateTime AStartDate, TDateTime AEndDate, int ARoomTypeNumber);
    static TDeleteInfo DeleteOldAllotments(TDbState* AState, int ADeletedBy);
    static TOverBookType CheckForOverbookingOnAllotment(int AAllotmentNumber, int ARoomTypeNumber, TDateTime AStartDate,
                                                        TDateTime AEndDate, int AWantedRooms);
    // True when an active reservation uses the allotment; up to 10 reference numbers.
    static bool AllotmentUsedInReservations(int AAllotmentNumber, QString& AListOfReservations);
    static void UpdateStartAndEndDate(TDbState* AXState, int AAlotmentNumber, TDateTime& AStartDate, TDateTime& AEndDate);
    // Deletes the lines after the day.
    static void DeleteAllotmentLinesFromDate(TDbState* AXState, int AAllotmentNumber, TDateTime ADate);
    static bool Exists(const QString& AAllotmentName);
    static void ClearAllotmentWhenChangingHotel(TDbState* AXState, int aHotelNumber, int AAllotmentNumber);
    static bool GroupOverlap(int AAllotmentNumber, int AGroupProduct, TDateTime AFromDate, TDateTime AToDate,
                             QString& AAllotmentName);
    static int GetGroupProductNumber(int AAllotmentNumber);
    static bool IsGroupProduct(int AProductNumber);
    static void GetStartAndEndDate(int AAllotmentNumber, TDateTime& AStartDate, TDateTime& AEndDate);
    static int GetProjectCodeNumber(int AAllotmentNumber);
    void CopyDayToPeriod(TDbState* AXState, int AAllotmentNumber, int AHotelCustomerNumber, TDateTime ASourceDate,
                         TDateTime ADestStartDate, TDateTime ADestEndDate);
    void CopyRoomTypeToPeriod(TDbState* AXState, int AAllotmentNumber, int ARoomTypeNumber, TDateTime ASourceDate,
                              TDateTime ADestStartDate, TDateTime ADestEndDate);
    void CopyWeekToPeriod(TDbState* AXState, int AAllotmentNumber, int AHotelCustomerNumber, TDateTime ASourceMonday,
                          TDateTime ADestStartDate, TDateTime ADestEndDate);
};

class TAllotmentHotelXTABFX : public TBaseAllotmentHotelXTABFX {
public:
    using TBaseAllotmentHotelXTABFX::TBaseAllotmentHotelXTABFX;

    static bool BelongsToHotel(int AAllotmentNumber, int aHotelCustomerNumber);
    static QString HotelCustomerNumbersAsCSV(int AAllotmentnumber);
    // Replaces the allotment's hotels by the list; anything but whole numbers raises.
    static void Save(TDbState* AState, int AAllotmentNumber, const QString& AHotelCustomerNumbers);
};

class TAllotmentHotelNoteFX : public TBaseAllotmentHotelNoteFX {
public:
    using TBaseAllotmentHotelNoteFX::TBaseAllotmentHotelNoteFX;

    // Without a day: the note of the allotment for the hotel as a whole.
    static QString GetNote(int AAllotmentNumber, int AHotelCustomerNumber, TDateTime ADateStamp = TDateTime(0));
    // An empty note deletes the row.
    static void Save(TDbState* AState, int AAllotmentNumber, int AHotelCustomerNumber, TDateTime ADateStamp, const QString& ANote);
    static void Save(TDbState* AState, int AAllotmentNumber, int AHotelCustomerNumber, const QString& ANote)
    {
        Save(AState, AAllotmentNumber, AHotelCustomerNumber, TDateTime(0), ANote);
    }
};

namespace AllotmentFX {
class TUnitController {
public:
    // Start and end without the shared instance and the cached modify procedure.
    static void Initialization();
    static void Finalization();
};
}   // namespace AllotmentFX
