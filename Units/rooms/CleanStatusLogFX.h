#pragma once
// TCleanStatusLogFX: the data class of table CleanStatusLog. Every clean-status change made
// through the program is logged with time, user, room and new status; the housekeeping-time
// report measures from it how long each cleaning took: from the entry that starts a
// cleaning (csOngoing) to the room's next entry that ends it (any status but dirty, ongoing
// and none).
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/RoomTL.h"
#include "Units/tables/BaseCleanStatusLogFX.h"

#include <QString>

// How the cleaning-time rows are ordered: by user or by room first.
enum class TSortByType { sbtUser, sbtRoom };

class TCleanStatusLogFX : public TBaseCleanStatusLogFX {
public:
    using TBaseCleanStatusLogFX::TBaseCleanStatusLogFX;

    // One log row on the caller's state. True.
    static bool AddCleanStatusLog(TDbState* AState, TDateTime ADateStamp, int AUserIdNumber, int ARoomID,
                                  TCleaningStatus ACleaningStatus);
    // Deletes every log row of the room (a room that is deleted). True.
    static bool DeleteLogsForRoom(TDbState* AState, int ARoomID);

    // The ended cleanings started from the first day to the end of the last: StartCleaning,
    // EndCleaning, Duration (minutes), the user, room and status, UserIDCode and the room's
    // Number. Empty lists cover every hotel, user and room; anything but whole numbers in
    // them raises EConvertError before the data class changes. The caller opens.
    void SelectForReport(const QString& AHotelNumbers, const QString& AUserIdNumbers, const QString& ARoomIDs,
                         TDateTime AFromDate, TDateTime AEndDate, TSortByType ASortByType);
};
