#pragma once
// TRateLevelRoomTypeRestrictionXTabMX: the manager of the day-by-day restriction rows of the
// rate levels (RateLevelRoomTypeRestrictionXTabFX.h). It lays a channel's rows of a period out
// as a cross-tab for a set-up grid (one row per rate-level room-type link, or per link and
// product with the prices, and one column group per day); it sets one restriction on one day
// for every rate level of a requestor or of a channel and tells the channel service the new
// inventory and status of that day (OTAInventoryUpdate.h, OTAStatusUpdate.h); it takes a room
// type out of a rate level; it gives the product manager the allocation of a stay without the
// sold-out days; and it starts the run that fills in the free rooms of new rows
// (RateLevelRestrictionUpdateLogThread.h).
#include "Units/availability/RateLevelRoomTypeRestrictionXTabFX.h"
#include "Units/data/BaseMX.h"
#include "Units/foundation/RateLevelTL.h"

#include "Platform/rtl/DateTime.h"

#include <QString>

#include <memory>
#include <vector>

class TBasicClient;
class TDbState;
class TField;

class TRateLevelRoomTypeRestrictionXTabMX : public TBaseMX {
public:
    // The connection state of a direct update-log run.
    static const QString DoUpdateLogStateName;   // "TRateLevelRoomTypeRestrictionXTabMX.DoUpdateLog"

    explicit TRateLevelRoomTypeRestrictionXTabMX(TComponent* AOwner = nullptr) : TBaseMX(AOwner) {}

    // The restriction rows of the last refresh; nullptr before the first. Owned by the manager.
    TRateLevelRoomTypeRestrictionXTabFX* RateLevelRoomTypeRestrictionXTabFX() const { return FRateLevelRoomTypeRestrictionXTabFX; }

    // --- the manager's slots
    void DiscardData() override {}
    // Applies the restriction rows' changes; false without a data class or when it fails.
    // The cross-tab is not written back.
    bool ApplyData() override;
    // The cross-tab; nullptr before the first refresh.
    TBasicClient* GetMasterDataset() override { return cl; }
    bool GetModified() override;
    TBasicClient* GetDetailDataset() override { return nullptr; }
    // Drops the validation errors of the data set's current row; adds none.
    void ValidateRowData(TDataSet& DataSet) override;
    // Walks the restriction rows from the last to the first; true when no error is recorded.
    bool ValidateData() override;

    using TBaseMX::RefreshData;
    // Reads the channel's restriction rows of the period (SelectForSetupWithRate with
    // ARateSetup, else SelectForSetup) and rebuilds the cross-tab from them; true.
    bool RefreshData(TDbState* AState, bool ARateSetup, int ARateChannelId, bool AIncludeForRoomType, TDateTime AFromDate,
                     TDateTime AToDate, bool AExludeEmptyTopLevel, bool AExcludeEmptyRoomType, bool AZt);

    // Sets the restriction on the day for every link of every rate level of the requestor's
    // channels, on AState in the caller's transaction, and posts the day's inventory and then,
    // when that succeeded, its status. True for a requestor id of 0 or less (nothing done);
    // false for a length restriction without a length (nothing done) and when a post fails.
    // With ASetEarlier each link gets its latest recorded state of the day back instead.
    static bool SetRestriction(TDbState* AState, TDateTime ADate, int ARequestorId, TRLRestriction ARestriction,
                               int ARestrictionLength, bool ASetEarlier, bool ADoNotLog);
    // The same for the rate levels of one channel.
    static bool SetRestrictionForChannel(TDbState* AState, TDateTime ADate, int ARateLevelChannelId, TRLRestriction ARestriction,
                                         int ARestrictionLength, bool ASetEarlier, bool ADoNotLog);
    // Deletes the rate level's links to the room type with all their restriction rows, on
    // AState in the caller's transaction.
    static void DeleteRoomType(TDbState* AState, int ARateLevelId, int ARoomTypeNumber);
    // The allocation of the stay's nights (DateStamp "yyyymmdd", ProductNumber,
    // RoomsAllocated) for the products' rate levels in the room type, opened; with
    // AIncludeAvailability the rows of days whose rooms sold on the product reach the
    // allocation are deleted from the client dataset (never applied). The caller owns it.
    static std::unique_ptr<TRateLevelRoomTypeRestrictionXTabFX>
    RateLevelGetAllocation(int AHotelNumber, TDateTime AArrivalDate, TDateTime ADepartureDate, TDateTime ABookingDate,
                           int ARoomTypeNumber, const QString& AProductNumberCSV, int ANumberOfRooms, bool AIncludeAvailability);
    // Fills in the free rooms of the room type of every restriction row still without them:
    // on a worker thread of its own that frees itself (returns at once), or on this thread.
    // Nothing is reported; a failed run leaves its rows for a later one.
    static void UpdateLog(bool AUseThread);

    // The cross-tab's columns of one day: the name with the day's serial number.
    static QString DayColumn(const QString& AName, TDateTime ADay);

private:
    // Which rate levels SetRestriction and SetRestrictionForChannel change.
    enum class TLevelsOf { loRequestor, loChannel };
    static bool SetRestrictionOf(TLevelsOf ALevelsOf, TDbState* AState, TDateTime ADate, int AId, TRLRestriction ARestriction,
                                 int ARestrictionLength, bool ASetEarlier, bool ADoNotLog);
    static void DoUpdateLog();

    void CreateCrossTabDataset(bool ARateSetup, TDateTime AFromDate, TDateTime AToDate);
    void FillCrossTabDataset(bool ARateSetup);
    // Writes one row's values (the three prices, or allocation, length, sold rooms and
    // restriction) into the columns of its day in the current cross-tab row, being edited.
    void FillCrossTabDay(bool ARateSetup, TDateTime ADateStamp, const int* AValues);

    TRateLevelRoomTypeRestrictionXTabFX* FRateLevelRoomTypeRestrictionXTabFX = nullptr;
    TBasicClient* cl = nullptr;
    // The cross-tab's columns of each day from the first (FFirstDay, a day number), in the
    // order of the mode's day columns.
    std::vector<std::vector<TField*>> FDayFields;
    qint64 FFirstDay = 0;
};
