#pragma once
// Room types that a room count covers, the clean state of a room, how an owner room's rent is
// shared, and the periods and look-ups of the room plans.
#include "Platform/rtl/Set.h"

// Rooms (types without a parent), beds (sub types) or both.
enum class TShowRoomOption { sroRooms, sroBeds, sroBoth };

// Stored as its ordinal in Rooms.CleanStatus and CleanStatusLog.CleanStatus.
enum class TCleaningStatus { csClean, csDirty, csPickup, csUrgent, csOngoing, csNoCleanStatus, csDeparture, csStay };

// The kinds of owner settlement (Rooms.OwnerSettlementType).
enum class TOwnerSettlementType { ostNone, ostPercentage, ostFixedRate, ostProduct, ostRule };

// The column period of the long-stay room plan.
enum class TRoomNumberPlanFrequence { rnfDay, rnfWeek, rnfMonth };

// The prepared look-ups of the housekeeping overview; the room list select adds the
// out-of-order and out-for-service columns for pqOOO and pqOFS.
enum class TPreparedQuery {
    pqRoom,
    pqLastStay,
    pqNextStay,
    pqCurrentStay,
    pqOOO,
    pqOFS,
    pqNewestTodos,
    pqExtrasInHouse,
    pqExtrasLastStay,
    pqExtrasNextStay
};
using TPreparedQueries = Set<TPreparedQuery>;
