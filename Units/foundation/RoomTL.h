#pragma once
// Room types that a room count covers, and the clean state of a room.

// Rooms (types without a parent), beds (sub types) or both.
enum class TShowRoomOption { sroRooms, sroBeds, sroBoth };

// Stored as its ordinal in Rooms.CleanStatus and CleanStatusLog.CleanStatus.
enum class TCleaningStatus { csClean, csDirty, csPickup, csUrgent, csOngoing, csNoCleanStatus, csDeparture, csStay };
