#pragma once
// The exchange log's database procedure as the embedded engine runs it in place of the suite's
// server; start-up registers it before the first connection (the Ota layer). It reads only.
//
// OTASupportLog (AFromDate, AToDate: date-times; AOTAHotelCode; AStatusCSV; AOTARootGroupCSV;
// AReferenceNumber, AGuestNumber: integers; AEchoToken), the support window's list, newest
// exchange first: one row per master row of OTALogBase with a detail row whose Datestamp lies
// between the two date-times, of the OTA hotel code (every code when empty), the statuses
// (ordinals of TOTACommunicationStatus; every status when empty), the root groups (ordinals of
// TOTARootGroup, each standing for the root types of its messages, OTALogRootGroupTypes; every
// root type when empty or when orgNone is listed), the reservation (PMSKey1, when above 0; its
// PMSKey2 too, when 0 or above) and the echo token (when not empty). Both lists are read with
// TIntegerList: any other text raises. Columns: OTALogId, EchoToken, FKOTAHotelCode,
// RootType, ActivityType, Journey, Status, PMSKey1, PMSKey2, PMSKey3, CRSKey1, CRSKey2,
// CRSKey3, DateStamp (the Datestamp of the exchange's first detail row by SK) and ErrorText
// (the first non-empty ErrorText of its detail rows by SK).
#include "Units/foundation/OTATL.h"

#include <QList>

namespace OTALogRoutines {

// The root types whose exchanges a root group's messages log, requests and answers; none for
// orgNone.
QList<TOTARootType> OTALogRootGroupTypes(TOTARootGroup AGroup);

class TUnitController {
public:
    // Registers the procedure with the engine; before the first connection.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace OTALogRoutines
