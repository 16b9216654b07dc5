#pragma once
// The rooms' scalar functions of the database (RoomRoutines.h lists them).
namespace RoomFunctions {

// Registers them with the engine.
void Register();

}   // namespace RoomFunctions
