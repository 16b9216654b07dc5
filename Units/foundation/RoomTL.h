#pragma once
// Room types that a room count covers.

// Rooms (types without a parent), beds (sub types) or both.
enum class TShowRoomOption { sroRooms, sroBeds, sroBoth };
