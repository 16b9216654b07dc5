#pragma once
// The restriction definitions of the rate levels (TRateLevelRestrictionFX: a named
// restriction of one TRLRestriction kind), which of them each rate-level channel offers with
// its priority and exclusivity (TRateLevelRestrictionRateChannelXTabFX), and the read-only
// history of the day-by-day restriction rows (TRateLevelRoomTypeRestrictionXTab_HistFX). The
// restriction manager and the channel set-up read them. Class functions open a data class of
// their own and free it on every path; writes run as direct statements on the caller's state,
// inside the caller's transaction.
#include "Units/foundation/RateLevelTL.h"
#include "Units/tables/BaseRateLevelRestrictionFX.h"
#include "Units/tables/BaseRateLevelRestrictionRateChannelXtabFX.h"
#include "Units/tables/BaseRateLevelRoomTypeRestrictionXTab_HistFX.h"

#include "Platform/rtl/DateTime.h"

class TDbState;

class TRateLevelRestrictionFX : public TBaseRateLevelRestrictionFX {
public:
    using TBaseRateLevelRestrictionFX::TBaseRateLevelRestrictionFX;

    // The process-wide list of every restriction, opened on the default state on first use;
    // it is not read again.
    static TRateLevelRestrictionFX* Shared();
    // The Id of the first restriction of the kind that the channel offers (the argument is
    // a channel id, as the callers pass it); 0 when it offers none of that kind.
    static int GetRestrictionIdByTypeAndLevel(int ARateLevelId, TRLRestriction ARestrictionType);
    // Whether a day-by-day row of the restriction belongs to a room-type link of the rate level.
    static bool RestrictionInUseOnLevel(int ARateLevelId, int ARateLevelRestrictionId);

    // --- named selects: they prepare the statement, the caller opens it
    // The restrictions that the channel offers.
    void SelectWithRateLevelChannel(int ARateLevelChannelId);
    // With a channel id of 0 or more: the restrictions no channel offers and the channel's own,
    // with the link's Exclusive and Priority and "Selected" (Exclusive > 0); with a negative
    // id every restriction.
    void SelectForSetup(int ARateLevelChannelId);
};

class TRateLevelRestrictionRateChannelXTabFX : public TBaseRateLevelRestrictionRateChannelXtabFX {
public:
    using TBaseRateLevelRestrictionRateChannelXtabFX::TBaseRateLevelRestrictionRateChannelXtabFX;

    // The process-wide list of every link, opened on the default state on first use.
    static TRateLevelRestrictionRateChannelXTabFX* Shared();
    // The restriction of the channel's link with the lowest Priority, read on AState; 0 when
    // the channel offers none.
    static int GetDefaultRestriction(TDbState* AState, int ARateLevelChannelId);
    // Exclusive of the channel's link to the restriction; false without a link.
    static bool GetExclusive(int ARateLevelChannelID, int ARestrictionId);
    static bool Exists(int ARateLevelRestrictionId, int ARateLevelChannelId);
    // Updates Priority and Exclusive of an existing link in place, else inserts the link.
    static void Add(TDbState* AState, int ARateLevelRestrictionId, int ARateLevelChannelId, int APriority, bool AExclusive);
    static void Remove(TDbState* AState, int ARateLevelRestrictionId, int ARateLevelChannelId);

    // The links with the restriction's Name and a constant "Checked" that is never written
    // back; filter values set on the data class form the WHERE part. The caller opens it.
    void SelectForChannelSetup(bool AChecked);
    // Deletes every row of the open client dataset whose "Checked" is false, rows hidden by
    // its filter included; the deletions stay pending until the caller applies them.
    void DeleteUncheckedRows();
};

class TRateLevelRoomTypeRestrictionXTab_HistFX : public TBaseRateLevelRoomTypeRestrictionXTab_HistFX {
public:
    using TBaseRateLevelRoomTypeRestrictionXTab_HistFX::TBaseRateLevelRoomTypeRestrictionXTab_HistFX;

    // The latest recorded state of the room-type link (ARateLevelId carries the link's id, as
    // the callers pass it) on the calendar day of ADate: true with its restriction and length;
    // false and the outputs untouched without one.
    static bool GetHistInfo(int ARateLevelId, TDateTime ADate, int& ARestrictionId, int& ARestrictionLength);
};
