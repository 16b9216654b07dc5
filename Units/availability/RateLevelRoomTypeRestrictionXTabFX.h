#pragma once
// TRateLevelRoomTypeRestrictionXTabFX: the day-by-day restriction rows of the rate levels,
// one per rate-level room-type link, restriction and day, with the restriction's length and
// the rooms allocated to the rate level. Its class functions add and remove rows on the
// caller's state (inside the caller's transaction); its named selects and procedure calls
// prepare what the restriction set-up, the update log, the channel updates and the
// availability engine open.
#include "Units/tables/BaseRateLevelRoomTypeRestrictionXtabFX.h"

#include "Platform/rtl/DateTime.h"

#include <QString>
#include <QStringList>

class TDbState;

class TRateLevelRoomTypeRestrictionXTabFX : public TBaseRateLevelRoomTypeRestrictionXtabFX {
public:
    using TBaseRateLevelRoomTypeRestrictionXtabFX::TBaseRateLevelRoomTypeRestrictionXtabFX;

    // --- class functions
    // Whether the link holds any restriction on ADateStamp (the restriction argument takes no
    // part); ArlrIdCSV receives the ids of those in force, empty when none.
    static bool Exists(int ARateLevelRoomTypeXtabId, int ARateLevelRestrictionId, TDateTime ADateStamp, QString& ArlrIdCSV);
    // Sets the restriction of the link on the day: a day without rows gets the row; on a day
    // with rows, when AAllowEdit, an exclusive restriction replaces every row of the day and
    // another one only its own row; without AAllowEdit nothing changes. A negative length or
    // allocation leaves that column empty. ArlrIdCSV receives the restrictions in force before.
    static void Add(TDbState* AState, int ARateLevelRoomTypeXtabId, int ARateLevelRestrictionId, TDateTime ADateStamp,
                    int ARestrictionLength, int ARoomsAllocated, bool AAllowEdit, bool AExclusive, QString& ArlrIdCSV,
                    bool ADoNotLog);
    // The row of the link, restriction and DateStamp.
    static void Remove(TDbState* AState, int ARateLevelRoomTypeXtabId, int ARateLevelRestrictionId, TDateTime ADateStamp);
    // Every row of the link on the calendar day of ADateStamp.
    static void Remove(TDbState* AState, int ARateLevelRoomTypeXtabId, TDateTime ADateStamp);
    // Every row of the link, deleted in the client dataset and applied.
    static void DeleteAll(TDbState* AState, int AFKRateLevelRoomTypeXTabId);

    // --- named selects and procedure calls: they prepare the statement, the caller opens it
    // The restriction rows of the channel's rate levels in the period (whole days) that the
    // channel offers, once per hotel the channel serves, with the rate level, the room type
    // and NumberOfSoldRooms: the rooms GenerateAvailability counts sold that day in the room
    // type on the rate level's products to requestors that fit the channel. Without
    // AIncludeForRoomTypes only top-level links; AExcludeEmptyRoomType drops rows without a
    // room type; with AZt rate level 2 shows the hotel's or the room type's rooms as
    // RoomsAllocated. AExludeEmptyTopLevel takes no part.
    void SelectForSetup(int ARateChannelId, bool AIncludeForRoomTypes, TDateTime AFromDate, TDateTime AToDate,
                        bool AExludeEmptyTopLevel, bool AExcludeEmptyRoomType, bool AZt);
    // The room-type restriction rows of the channel's rate levels in the period, once per
    // product of the rate level priced for the room type that day, with the product's
    // prices; discounted products are left out. AIncludeForRoomTypes takes no part.
    void SelectForSetupWithRate(int ARateChannelId, bool AIncludeForRoomTypes, TDateTime AFromDate, TDateTime AToDate);
    // The restriction rows of room-type links whose RoomsAvailableRoomType is still empty, with
    // the link's room type, by day; the key columns let the caller write the figure back.
    void SelectForUpdateLog();
    // The lines of the allotment in the period (Allocated = InitialCount + TotalChange) by
    // room type and day; a hotel list other than empty or "-1" keeps the room types of those
    // hotels (whole numbers, else it raises before any statement).
    void SelectForGroupInvCount(TDateTime AFromDate, TDateTime AToDate, const QString& AHotelNumberCSV, int AAllotmentNumber);
    // Per day and rate level (per room type when asked) the allocation, the rooms sold and
    // the rooms left.
    void OTAGetInventory(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber, int ARatelevelId, bool APerRoomType,
                         bool AOnlyTopLevel, int ASpecRateLevelId, bool ACentralizedAllotment);
    // Per day and room type the rooms sold.
    void OTAGetInventorySold(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber);
    // Per day, rate level and room type the restrictions in force.
    void OTAGetRestrictionInfo(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber);
    // As OTAGetRestrictionInfoForChannel, per rate level and room type.
    void OTAGetRestrictionInfoForChannelDetailed(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber,
                                                 int ARateLevelChannelId, const QString& ARateLevelIdCSV);
    // As OTAGetInventory, with whether the rate level is open or closed on the day.
    void OTAGetStatus(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber, int ARatelevelId, bool APerRoomType,
                      int ASpecRateLevelId, bool ACentralizedAllotment, bool AOutboundOverbookData);
    // Per night of the stay and product the rooms allocated to the product's rate level for
    // the room type (DateStamp "yyyymmdd", ProductNumber, RoomsAllocated).
    void RateLevelGetAllocation(TDateTime AArrivalDate, TDateTime ADepartureDate, TDateTime ABookingDate, int ARoomTypeNumber,
                                const QString& AProductNumberCSV, int ANumberOfRooms);
    // Nothing: the inventory of a period is not kept apart.
    void OTAGetInventoryPeriod(int AHotelNumber, TDateTime AFromDate, TDateTime AToDate);
    // The restriction rows of the hotel's room types for the channel (DateStamp,
    // RestrictionType, UniRestriction); an empty list takes every rate level of the
    // channel.
    void OTAGetRestrictionInfoForChannel(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber, int ARateLevelChannelId,
                                         const QString& ARateLevelIdCSV);

private:
    // Prepares the set-up selects and binds the channel and the period's whole days.
    void BindSetup(int ARateChannelId, TDateTime AFromDate, TDateTime AToDate);
    // Prepares "EXEC AProcedure" with the named parameters in order; the caller binds them.
    void PrepareProcedure(const QString& AProcedure, const QStringList& AParams);
};
