#pragma once
// TRoomTypeMX: the manager of room types and the room-type questions of other units. As a
// manager it loads a hotel's room types (every hotel's with HotelNumber -1) with their
// alternative room types and look-ups, validates them and saves them, links the saved type's
// products to its hotel and reloads the shared room types. As a service it answers where a
// room type is in use, which candidate room types still have free rooms for a stay
// (from the booking status of the period, so it lives above the rooms unit), whether a
// room has one of a set of sub types, and whether a change of room type crosses between a
// mother type and its child types.
#include "Platform/rtl/DateTime.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Set.h"
#include "Units/data/BaseMX.h"

#include <QList>
#include <QString>
#include <memory>

class TDbState;
class TOnlineRoomTypeFX;
class TRoomTypeFX;
class TRoomTypeRoomTypeXTABFX;
class TWareFX;
class TWareGroupFX;

// Validation error codes of room-type and alternative-link rows.
namespace RoomTypeMXError {
constexpr int TypeMissing = 5201;
constexpr int TypeTwice = 5202;
constexpr int AlternativeMissing = 5501;
}   // namespace RoomTypeMXError

enum class TRoomTypeInUseWhere {
    rtiuwRoom,
    rtiuwReservation,
    rtiuwRoomType,
    rtiuwOnlineRoomType,
    rtiuwProduct,
    rtiuwAllotment,
    rtiuwBookingStatus,
    rtiuwYield,   // never set: yield has no room-type column of its own
};
using TRoomTypeInUseWhereSet = Set<TRoomTypeInUseWhere>;

class TRoomTypeMX : public TBaseMX {
public:
    explicit TRoomTypeMX(TComponent* AOwner = nullptr);
    ~TRoomTypeMX() override;

    // Loads the room types of HotelNumber and every alternative link on AState; the data
    // classes and look-up lists are made on first use. False when the room types could not
    // keep their row locks.
    bool RefreshData(TDbState* AState);
    // Saves the room types and links (links first in delete mode), links the current type's
    // products to its hotel and reloads the shared room types.
    bool ApplyData() override;
    void DiscardData() override {}
    TBasicClient* GetMasterDataset() override;
    TBasicClient* GetDetailDataset() override;
    void ValidateRowData(TDataSet& DataSet) override;
    bool ValidateData() override;

    // A link of the current type to no type yet, priority 1.
    void AddAltRoomtype();
    void DeleteAltRoomType();
    // The room type (-1: the current one) with its links; False when it is not loaded.
    bool RoomTypeDelete(int ARoomTypeNumber);
    // The Type code by record number; an unreachable record number raises.
    bool GetRoomTypeType(int ARecordNumber, QString& ARoomType);
    bool SetRoomTypeType(int ARecordNumber, const QString& ARoomType);
    // With hsBookkeepingReport 2 (or AIgnoreSetting), False when fewer room bookkeeping wares
    // exist than room types.
    bool IsBookkeepingOK(bool AIgnoreSetting);

    int HotelNumber() const { return FHotelNumber; }
    void SetHotelNumber(int Value) { FHotelNumber = Value; }
    // The other room types of the current one.
    TRoomTypeFX* RoomtypeList() const { return FRoomTypeListFX; }
    TRoomTypeFX* RoomTypes() const { return FRoomTypeFX; }
    TWareFX* TicketFeeWares() const { return FTicketFeeWare; }

    // The places that refer to the room type, counted on AState.
    static TRoomTypeInUseWhereSet IsRoomTypeInUse(TDbState* AState, int ARoomTypeNumber);
    // Of the candidate room types (comma list), those with a room left on every night of
    // the stay: first the candidates without booking status in the period, then the free
    // ones in the order they first appear; the starting type counts as free whenever it has
    // rooms. The whole candidate list when none is free; a list that is just the starting
    // type comes back at once.
    static QString RoomTypesAvailableOnDate(int AOrgRoomType, const QString& ARoomTypeCSV, TDateTime AArrivalDate,
                                            TDateTime ADepartureDate, int AHotelNumber);
    // Whether the room has one of the sub types; True for an empty list.
    static bool RoomHasRoomSubType(int ARoomNumber, const QList<int>& ARoomSubTypeNumbers);
    // Whether the change moves between a mother type (no parent, with children) and a
    // child type.
    static bool IsRoomTypeChangedBetweenMotherAndChild(int ANewRoomTypeID, int AOldRoomTypeID);

private:
    // The links and the other types follow the current room type.
    void FollowCurrentRoomType();
    // The ticket-fee wares of the current type's owner ware group.
    void FilterTicketFeeWares();
    bool AtRecord(int ARecordNumber, const QString& AOperation);
    // Applies the room types; links of new types take the numbers the database gave them.
    bool ApplyRoomTypes();

    TRoomTypeFX* FRoomTypeFX = nullptr;
    TRoomTypeRoomTypeXTABFX* FRoomTypeRoomTypeXTABFX = nullptr;
    TOnlineRoomTypeFX* FOnlineRoomTypeFX = nullptr;
    TWareGroupFX* FTicketFeeWareGroup = nullptr;
    TWareFX* FTicketFeeWare = nullptr;
    TRoomTypeFX* FRoomTypeListFX = nullptr;
    std::unique_ptr<TClientDataSet> FResourceTypeClient;
    std::unique_ptr<TClientDataSet> FUseTypeClient;
    int FHotelNumber = -1;
    int FFilteredWareGroup = -1;
};
