#pragma once
// The database routines that give a reservation, or one guest of it, a new reservation
// number: they copy its rows within the database under the new number, as the embedded
// engine runs them in place of the suite's server. The caller keeps or removes the old
// rows; the copy's rooms and halls stay as they were.
//
// - CopyReservation (OldReferenceNumber, OldGuestNumber, UserIDNumber, FirstAddressNumber,
//   FirstRoomLineNumber, NewReferenceNumberOverwrite; out NewReferenceNumber,
//   NewGuestNumber): the guest row becomes guest 1 of a new reservation, with a copy of the
//   head and of the main row; the guest's addresses, room lines and hall lines go with it,
//   linked to the new main row as well. Guest 0 copies the main row alone.
// - CopyReservationGroup (OldReferenceNumber, UserIDNumber, FirstAddressNumber,
//   FirstRoomLineNumber, NewReferenceNumberOverwrite; out NewReferenceNumber): every row.
//
// The caller reserves the numbers beforehand: FirstAddressNumber and FirstRoomLineNumber are
// what the number series answered for the blocks, which is the block's last number. The
// blocks are as large as the caller counts them: the address links, and the hall lines
// plus the room-line links, of the reservation (of the guest alone, for one guest; the
// hall lines always of the whole reservation). The copy numbers its addresses, then its
// room lines and hall lines, upwards from each block's first number. A number of 0 or less
// draws the block (and the reference, for NewReferenceNumberOverwrite) from the series
// here.
//
// A main row that has departed, is cancelled or is a no-show copies nothing and answers
// NewReferenceNumber -1. A reservation or guest that does not exist raises. The copy is
// written whole or not at all, inside the caller's transaction when there is one.
// UserIDNumber is taken as the procedures declare it; the copied rows keep their own users.
namespace ReservationRenumberRoutines {

// Registers the routines with the engine.
void Register();

}   // namespace ReservationRenumberRoutines
