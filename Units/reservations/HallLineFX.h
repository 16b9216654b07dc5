#pragma once
// THallLineFX: the data class of a reservation's hall lines (table
// ReservationConferenceLine). The to-do rules ask whether a reservation guest has a hall
// line of the rule's booked hall types; the ReferenceNumber filter value picks the
// reservation. The reservation manager reads a hall's kind here and sets the status of a
// reservation's lines.
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/HallTypeTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/tables/BaseReservationConferenceLineFX.h"

#include <QString>
#include <functional>

class TDbState;
class TXState;

// What kind of resource a hall is, as a hall line's check-in needs it.
struct TConferenceRoomDetails {
    THallTypeResourceType ResourceType = THallTypeResourceType::htrtUndefined;
    bool IsTable = false;
    bool WasFound = false;
};

// One call of THallLineFX::ChangeStatusForAll, as its implementation receives it. An
// arrival date of -1 stands for every day.
struct TChangeStatusForAllRequest {
    TDbState* State = nullptr;
    int ReferenceNumber = 0;
    bool IsTable = false;
    THallTypeResourceTypeSet ResourceTypes;
    TReservationStatus Status = TReservationStatus::rsNone;
    TDateTime ArrivalDate;
    bool IncludeUnallocated = false;
    int GuestNumber = 0;
};

class THallLineFX : public TBaseReservationConferenceLineFX {
public:
    using TBaseReservationConferenceLineFX::TBaseReservationConferenceLineFX;

    // Keeps the lines of the booked hall types in the comma-separated list; an empty list
    // keeps every line. Anything but whole numbers in the list raises.
    void SelectByBookedConferenceRoomTypeNumber(const QString& ABookedConferenceRoomTypeNumberCSV);
    // Keeps the lines of the guest (a line without a guest counts as guest 0); a negative
    // number keeps every line.
    void SelectWithGuestNumber(int aGuestNumber);

    // --- the number of ReservationConferenceLine rows of the reservation
    static int GetCount(int aReferenceNumber);

    // --- a hall's kind and the status of a reservation's lines (the table check-in)
    // The resource kind of the hall type; htrtUndefined for a type that does not exist.
    static THallTypeResourceType GetConferenceRoomType(int AConferenceRoomTypeNumber);
    // The kind of the hall (key) and whether it is a restaurant table; WasFound false when
    // there is no such hall.
    static TConferenceRoomDetails GetConferenceRoomDetails(int AConferenceRoomNumber);
    // Sets the status of the reservation's matching lines in the caller's transaction. The
    // rules belong to the hall subsystem, which installs them with SetChangeStatusForAllHook;
    // until then the call raises "... is not available yet.".
    static void ChangeStatusForAll(TDbState* aXState, int aReferenceNumber, bool AIsTable,
                                   const THallTypeResourceTypeSet& AResourceType, TReservationStatus AStatus,
                                   TDateTime aArrivalDate, bool AIncludeUnallocated, int aGuestNumber);
    using TChangeStatusForAllHook = std::function<void(const TChangeStatusForAllRequest&)>;
    // An empty hook restores "not available yet".
    static void SetChangeStatusForAllHook(TChangeStatusForAllHook AHook);
};
