#pragma once
// The database procedures that write a reservation's arrangement lines for the program, as
// the embedded engine runs them in place of the suite's server (on the calling session,
// inside its transaction); ArrangementRoutines registers them.
//
// The copies copy extras: lines without packet item and without room line, since a
// packet's lines belong to their room line and come again with every recreation. The lines
// copied are those of the source day (ASourceDate, its time ignored): with ACopyType 1 the
// one line AArrangementLineNumber when it is such an extra of the reservation on that day;
// with 0 every such extra of the reservation tied to guest row AGuestNumber (0: to the
// reservation as a whole, below 0: to any of its rows). A copy takes the line's values as
// TArrangementLineFX::CopyArrangementLineToDate copies them, the reservation links of the
// source and its departments; a day that already holds the same line (ware, time, text and
// link) gets none, so copying twice adds nothing. Only days of the stay (the first arrival
// to the last departure of the reservation's rows below cancelled) get copies; the rows
// affected are the lines made.
// - CopyArrangementToMonths (ACopyType, AReferencenumber, AGuestNumber,
//   AArrangementLineNumber, ASourceDate): to the same day of every other month of the stay;
//   a day the month lacks (the 31st) falls on the month's last day, as IncMonth counts.
// - CopyArrangementToWeekDays (the same, AWeekDayString): to every other day of the stay
//   whose week day the text names. The text is read as the ware set-up writes week days
//   (GetWareWeekDayString): the digits 0 (Monday) to 6 (Sunday), here also apart by blanks,
//   commas or semicolons ("135", "1,3,5"); any other character raises, naming the text.
//
// - ArrangementCalcEnvironmentFee (AReferenceNumber): the reservation's environment fee as
//   one arrangement line of the hotel's environment-fee ware (ware type wtEnvironmentFee, of
//   the hotel's departments, else the lowest such ware), replacing the fee line it had
//   (tied to the reservation as a whole). The fee comes from the room lines of the
//   reservation's rows below cancelled: each line's product gives an amount
//   (Products.EnvironmentFee) and a kind (Products.EnvironmentFeeType: 0 per night, any
//   other once per stay); a room line without product takes the hotel's hsNullEnvFee and
//   hsNullEnvType, unless hsOnlyEnvironmentfeeOnProducts limits the fee to products. The
//   amount counts per room (NumberOfRooms) under hsEnvironmentFeePerRoom, else per person
//   (adults and children) of the line, a product of a later period of the line by its own
//   rule. The fee line lies on the first arrival day at 00:00, one piece at the whole fee,
//   with the hotel's automatic-charge department. With hsUseEnvironmentFee off, or no fee to
//   charge, the reservation is left without a fee line; a fee to charge without an
//   environment-fee ware raises.
namespace ArrangementCopyRoutines {

// Registers the procedures with the engine; before the first connection.
void Register();

}   // namespace ArrangementCopyRoutines
