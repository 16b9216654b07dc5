#pragma once
// TRoomTypeFX: the data class of table RoomTypes, the sellable kinds of room of each hotel.
// A parent type is a room (no ParentRoomTypeNumber, or 0); a sub type is a bed or part of a
// room, and the sub type flagged ContainerSubType stands for the whole parent room. A type
// without hotel is valid for every hotel; types of several hotels that share a chain room
// type are the same kind of room across the chain.
//
// Five cached instances read the table once (Shared, SharedChain, WithoutContainer) or on
// every call (ByCustomerNumber, ExceptThis) and live until the unit ends; callers never free
// them. Look-ups by number go to the client dataset of Shared, never to the database: those
// that locate return to the row that was current, those that filter remove the filter.
#include "Units/foundation/RoomTL.h"
#include "Units/foundation/RoomTypeTL.h"
#include "Units/tables/BaseRoomTypesFX.h"

#include <QList>
#include <QString>

class TDataSet;

class TRoomTypeFX : public TBaseRoomTypesFX {
public:
    // Orders every select without an order of its own by hotel, sort number and code.
    explicit TRoomTypeFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    // --- cached instances
    // Every room type with the joined columns, in the default order.
    static TRoomTypeFX* Shared();
    // The same, ordered by the chain room types' sort order.
    static TRoomTypeFX* SharedChain();
    // Every room type but the container sub types.
    static TRoomTypeFX* WithoutContainer();
    // The room types of the hotel that the customer row is; read again on every call.
    static TRoomTypeFX* ByCustomerNumber(int AHotelCustomerNumber);
    // Every room type but the one given; read again on every call.
    static TRoomTypeFX* ExceptThis(int ARoomtypeNumber);

    // --- select builders (the caller opens)
    // Every column and the joined ones: UpgradeType (the upgrade type's code),
    // NumberOfRooms (rooms of this type), NumberOfParentRooms (rooms of the parent type) and
    // OwnerSettlement (1 when a room of this type settles with an owner).
    void SelectWithJoinedFields();
    // Every column and the number as a constant column CountryNumber.
    void SelectWithDefaultCountry(int ACountryNumber);
    // Every column and the LastName of the hotel (its customer row).
    void SelectWithHotelName();
    using TBaseRoomTypesFX::SelectCount;
    // The column Count: the room types of the hotel (and those of no hotel) for APax persons.
    void SelectCount(int AHotelNumber, int APax);
    void SelectChildRoomTypeNumber(int ARoomTypeNumber);
    // A negative hotel number adds nothing; else the hotel's types and those of no hotel.
    void SelectHotelNumber(int AHotelNumber);
    // The types of the listed hotels, -1 standing for no hotel. Anything but whole numbers
    // in the list raises.
    void SelectHotelNumberList(const QString& AHotelNumberList);
    void SelectHotelCustomerNumber(int AHotelCustomerNumber);
    // An empty list or "-1" adds nothing. Anything but whole numbers in the list raises.
    void SelectByRoomTypeNumber(const QString& ACSV);
    void SelectAllExceptThis(int ARoomtypeNumber);
    // Types for at least APax persons (no MaxPax counts as 0).
    void SelectPax(int APax);
    void SelectUseType(TRoomTypeUse AUseType, bool AExclude);
    void SelectOnlyParent();
    void SelectOnlySub();
    void SelectStayCleanInterval();
    void SelectWithoutContainer();
    void OrderByType();
    void OrderByChain();

    // --- questions on data classes of their own
    static int CountRoomTypes(int AHotelNumber);
    // -1 only when the count returns no row at all.
    static int CountRoomTypes(int AHotelNumber, int APax);
    static int CountMaxRoomTypesPerHotel();
    // Type, or empty when no room type has the number.
    static QString GetRoomType(int ARoomTypeNumber);
    // HotelNumber, or -1.
    static int GetRoomTypeNumberHotelNumber(int ARoomTypeNumber);
    // MaxPax, or 0.
    static int GetMaxPax(int ARoomTypeNumber);
    static bool HasChildren(int ARoomTypeNumber);
    // Every room type's number, of one hotel only when AHotelNumber is 0 or more and the
    // database has more than one hotel.
    static QList<int> GetRoomTypeNumbersAsList(int AHotelNumber, bool AOrderBySortNumber);

    // --- look-ups on Shared
    // 0 for a parent type and for a number no room type has.
    static int GetParentRoomTypeNumber(int ARoomTypeNumber);
    static int GetMaxChildRooms(int ARoomTypeNumber);
    // Leaves Shared on the found row.
    static bool IsContainer(int ARoomTypeNumber);
    // Both parent types or both sub types.
    static bool IsRoomtypesMatchingParentSub(int ARoomTypeNumber1, int ARoomTypeNumber2);
    // The container sub type of the parent; -1 when it has none.
    static int GetChildContainerTypeNumber(int ARoomTypeNumber);
    // The sub types of the parent in Shared's order.
    static QList<int> GetChildRoomTypeNumber(int ARoomTypeNumber);
    static bool ExistsStayCleanInterval();
    // True for rtrNone; otherwise whether a room type of that resource exists.
    static bool RessourceTypeExists(TRoomTypeResource AResourceType);
    // The room type of AHotelNumber that shares the chain room type of ARoomTypeNumber; 0
    // when the type is unknown, has no chain type or the hotel lacks it.
    static int MapViaChainRoomType(int ARoomTypeNumber, int AHotelNumber);

    // --- on the instance's own open client dataset
    bool IsParent(int ARoomTypeNumber);
    // The rooms of the hotel (-1: every hotel) of the kinds asked; only on Shared, any other
    // instance raises. Leaves the client dataset at its end.
    int GetNumberOfRoomsInHotel(int AHotelNumber, TShowRoomOption ARoomKind);
    int GetNumberOfRoomsInAllHotels() { return GetNumberOfRoomsInHotel(-1, TShowRoomOption::sroBoth); }

    // --- look-up fields of the room-type editor, before the first open
    void AddChainTypeLookupField(TDataSet& ADataSet);
    void AddUpgradeTypeLookupField(TDataSet& ADataSet);
    // HotelStr: the hotel's name (LASTNAME of ADataSet, a customer dataset) by HotelNumber.
    void AddHotelLookupField(TDataSet& ADataSet);
    // OnlineTypeStr: the Text of ADataSet (translated online room types) by OnlineRoomTypeNumber.
    void AddOnlineTypeLookupField(TDataSet& ADataSet);
    // ResourceTypeName and UseTypeName: the Name of ALookupDataSet's row whose ID is the
    // column's value.
    void AddRoomTypeResourceLookupField(TDataSet& ALookupDataSet);
    void AddRoomTypeUseLookupField(TDataSet& ALookupDataSet);

private:
    void AddRunTimeLookup(const QString& AFieldName, const QString& AKeyField, const QString& ALookupKeyField,
                          const QString& AResultField, TDataSet& ADataSet);
};

namespace RoomTypeFX {
class TUnitController {
public:
    // Starts without cached instances.
    static void Initialization();
    // Frees them: Shared, WithoutContainer, ByCustomerNumber, SharedChain, ExceptThis.
    static void Finalization();
};
}   // namespace RoomTypeFX
