#pragma once
// TRoomMX: the manager of rooms and the room questions of the booking side. As a manager it
// loads the rooms with their address and the sub-type checklist of the current room, gives
// new rooms their key from the number series, validates and saves rooms, addresses and
// sub-type links in the apply mode's order. As a service it answers Whether one room is free for a stay,
// with the room-in-room rule that a child room also needs room in its parent's room type
// on the days the parent room stands empty; which rooms of a list are free; where a room is
// in use; whether a move crosses between a mother and a child room; the room key of a shown
// number; the removal of a room's out-of-order and out-for-service lines. The parent rule
// reads the vacant rooms of the period, so this lives above the rooms unit.
//
// TRoomPeriodList collects the rooms of a list check, one item per room key (sorted by
// it), with each room's parent, parent type, that type's hotel and the days on which the
// parent room is empty.
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Set.h"
#include "Units/data/BaseMX.h"
#include "Units/foundation/RoomTL.h"
#include "Units/rooms/RoomFX.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TDbState;
class TRoomSubTypeXTabFX;

// Validation error codes of a room row.
namespace RoomMXError {
constexpr int NumberMissing = 5101;
constexpr int NumberTwice = 5102;
constexpr int OwnerRuleMissing = 5103;
constexpr int RoomTypeMissing = 5201;
constexpr int HotelMissing = 5301;
constexpr int RoomTypeOfOtherHotel = 5302;
}   // namespace RoomMXError

enum class TRoomInUseWhere { riuwReservation, riuwAllocationProfile };
using TRoomInUseWhereSet = Set<TRoomInUseWhere>;

struct TRoomPeriodRec {
    int RoomNumber = 0;   // room key
    int LineNumber = 0;
    TDateTime ArrivalDate;
    TDateTime DepartureDate;

    void Clear() { *this = TRoomPeriodRec(); }
};

class TRoomPeriodData {
public:
    // Clears the item, stores the stay and looks up the room's parent; with a parent also
    // its room type, that type's hotel and the days of the stay on which it is empty.
    void Add(int ARoomNumber, int ALineNumber, TDateTime AArrivalDate, TDateTime ADepartureDate);

    int RoomNumber = 0;
    int ParentRoomNumber = 0;   // 0: no parent
    int ParentRoomTypeNumber = 0;
    int HotelNumber = -1;   // of the parent's room type; -1 when unknown
    int LineNumber = 0;
    TDateTime ArrivalDate;
    TDateTime DepartureDate;
    QList<TDateTime> EmptyDates;
};

class TRoomPeriodList {
public:
    // Adds the room unless the list holds it already.
    void AddData(int ARoomNumber, int ALineNumber, TDateTime AArrivalDate, TDateTime ADepartureDate);

    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    // By room key.
    const TRoomPeriodData& Items(int AIndex) const { return *FItems[std::size_t(AIndex)]; }
    // The earliest arrival and latest departure of the rooms that have a parent type.
    TDateTime EarliestArrivalDate() const { return FEarliestArrivalDate; }
    TDateTime LatestDepartureDate() const { return FLatestDepartureDate; }
    QString ParentTypeNumberCSV() const { return FParentRoomTypeList.join(QLatin1Char(',')); }
    QString HotelNumberCSV() const { return FHotelNumberList.join(QLatin1Char(',')); }
    // The room keys in the order they were added.
    const QList<int>& RoomNumberList() const { return FRoomNumberList; }

private:
    std::vector<std::unique_ptr<TRoomPeriodData>> FItems;
    QStringList FParentRoomTypeList;
    QStringList FHotelNumberList;
    QList<int> FRoomNumberList;
    TDateTime FEarliestArrivalDate = TDateTime(DateTimeFromQDate(QDate(3000, 12, 31)));
    TDateTime FLatestDepartureDate;
};

class TRoomMX : public TBaseMX {
public:
    explicit TRoomMX(TComponent* AOwner = nullptr);
    ~TRoomMX() override;

    // Loads the rooms with their address columns and the sub-type links on AState; the
    // data classes are made on first use. True.
    bool RefreshData(TDbState* AState);
    // Saves rooms with their addresses, then the links (the links first in delete mode).
    bool ApplyData() override;
    void DiscardData() override {}
    TBasicClient* GetMasterDataset() override;
    TBasicClient* GetDetailDataset() override;
    bool GetModified() override;
    void ValidateRowData(TDataSet& DataSet) override;
    bool ValidateData() override;

    // A new room in the current row's hotel; its key.
    int AppendRoom();
    // The room (-1: the current one) with its links and clean-status log; False when it is
    // not loaded or its log cannot be deleted.
    bool DeleteRoom(int ARoomNumber);
    // By record number; an unreachable record number raises.
    bool GetRoomNumber(int ARecordNumber, int& ARoomNumber);
    bool GetHotelNumber(int ARecordNumber, int& AHotelNumber);
    bool SetRoomNumber(int ARecordNumber, int ARoomNumber);
    bool SetRoomTypeNumber(int ARecordNumber, int ARoomTypeNumber);

    TRoomFX* Rooms() const { return FRoomFX; }
    TRoomSubTypeXTabFX* SubTypeLinks() const { return FRoomSubTypeXTabFX; }

    // The key of the room shown as ARoomNumber in the hotel of the customer number; -1 and
    // False when there is none.
    static bool GetRoomKey(int ARoomNumber, int AHotelCustomerNumber, int& ARoomKey);
    // The customer number of the room's hotel; -1 when unknown.
    static int GetHotelCustomerNumber(int ARoomNumber);
    // Removes the room's out-of-order and out-for-service lines on AState; how many.
    static int DeleteOutOfOrderAndOutForService(TDbState* AState, int ARoomNumber);
    // Allocation profiles and room lines that name the room; without ACheckOOOOFS only the
    // lines of real reservations count.
    static TRoomInUseWhereSet IsRoomInUse(int ARoomNumber, bool ACheckOOOOFS);
    // Whether the room can take the stay. A room key and line both below 1 are free
    // without reading. With room in room and its availability check on for the room's
    // hotel, a child room also needs room in its parent's type (rnaNoParentRoom).
    static bool IsRoomAvailable(int ARoomNumber, int ALineNumber, TDateTime AArrival, TDateTime ADeparture,
                                TRoomNotAvailableReason& ANotAvailableReason, int& ARoomHotelCustomerNumber);
    static bool IsRoomAvailable(int ALineNumber, TDateTime AArrival, TDateTime ADeparture,
                                TRoomNotAvailableReason& ANotAvailableReason, int& ARoomHotelCustomerNumber);
    // False when, on a day of the stay on which the room's parent stands empty, the
    // parent's room type has no vacant or occupied room left but sold ones.
    static bool IsParentRoomAvailable(int ARoomNumber, TDateTime AArrival, TDateTime ADeparture);
    // The keys of the free rooms of the list, each once.
    static QList<int> AvailableRooms(const QList<TRoomPeriodRec>& ARooms);
    // The rooms of the list whose parent type has a vacant room on each of their empty
    // days; rooms without parent always.
    static QList<int> isParentRoomsAvailable(const TRoomPeriodList& ARooms);
    // Whether the move crosses between a mother and a child room type.
    static bool IsRoomChangedBetweenMotherAndChild(int ANewRoomNumberID, int AOldRoomNumberID);

private:
    // One checklist row per sub-type for the current room: its links checked, the others
    // added unchecked.
    void ShowSubTypesOfCurrentRoom();
    // Writes the addresses of the rooms that have one and applies the rooms.
    bool ApplyRooms();
    bool ApplyLinks();
    // Positions the rooms on the record number; False without rooms.
    bool AtRecord(int ARecordNumber, const QString& AOperation);

    TRoomFX* FRoomFX = nullptr;
    TRoomSubTypeXTabFX* FRoomSubTypeXTabFX = nullptr;
    std::unique_ptr<TClientDataSet> FOwnerSettlementTypes;
};
