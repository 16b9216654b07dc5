#pragma once
// THallTypeFX: the hall types (table ConferenceRoomTypes) as lists and look-ups. A type has a
// short code (Type) that users and report criteria name it by, a resource kind, head-count
// limits and a charge department; hall lines book a type before a hall is allocated. The
// shared list is read once and only Refresh reads it again.
#include "Units/foundation/HallTypeTL.h"
#include "Units/tables/BaseConferenceRoomTypesFX.h"

#include <QString>

class THallTypeFX : public TBaseConferenceRoomTypesFX {
public:
    // Sorted by code.
    explicit THallTypeFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    // Every type, by code and sort number; callers never free it.
    static THallTypeFX* Shared();

    // Makes the type of that code current (without regard to case); with APerHotel the one
    // of the hotel. In the open client dataset, or else in the query.
    bool Find(const QString& AHallType, bool APerHotel, int AHotelNumber);
    bool FindNumber(int AHallTypeNumber);
    // Reads the client dataset again.
    void Refresh();

    // --- select shapers
    void SelectWithResourceTypes(THallTypeResourceTypeSet AResourceTypeSet);
    void SelectWithOpenCloseTimeFields();
    // The types of the hotels of the list (whole numbers; anything else raises before a
    // statement is built).
    void SelectWithHotelNumberCSV(const QString& AHotelNumberCSV);
    void SelectOnlyTypesWithHalls();
    void SelectForHallTypeSetup();
    void SelectForOTATablemapping();

    // --- look-ups (0, empty or false when the type does not exist)
    // The numbers of the types of the comma list of codes, in order, joined by ",": with a
    // hotel of 0 or above only a type of that hotel counts, with -1 any, with another
    // negative hotel none.
    static QString CreateHallTypeNumberList(const QString& AHallTypeList, int AHotelNumber);
    static THallTypeResourceType GetResourceType(int AConferenceRoomTypeNumber);
    static int GetChargeDepartmentFK(int AConferenceRoomTypeNumber);
    // How many different resource kinds the types have.
    static int GetNumberOfResourceType();
    static QString GetHalltypeText(int AConferenceRoomTypeNumber);
    static int GetHallTypeID(const QString& AHallType);
    // The type booked by the hall line.
    static int GetHalltypeIDFromHallID(int AHallID);
    // The type booked by the hall line has at least one hall.
    static bool HasHalltypeHalls(int AHallLineID);
    static int GetNextSortNumber();
    // Adults and children of the hall lines (no table bookings) of the hall in exactly that
    // slot whose reservation is up to in house.
    static int GetTotalPaxCount(int AConferenceRoomNumber, TDateTime AArrivalDatetime, TDateTime ADepartureDatetime);
    static int GetHallTypeNumberIDResourceType(THallTypeResourceType AResourceType, int AHotelNumber);
    static bool IsHallMainReservation(const QString& AHallType);
    static bool IsHallInstructor(const QString& AHallType);
    static bool IsHallTypePlenum(const QString& AHallType);
    static bool IsHallTypePlenum(int AHallTypeID);
    static THallTypeResourceType GetHallTypeResourceTypeFromHallTypeText(const QString& AHallTypeText);
    static int GetHallTypeHotelNumber(const QString& AHallTypeText);
    static int GetMaxPax(int AHallTypeID);
    static bool Exists(int AHallTypeID);
};

namespace HallTypeFX {
class TUnitController {
public:
    // Starts without the shared list.
    static void Initialization();
    // Frees it.
    static void Finalization();
};
}   // namespace HallTypeFX
