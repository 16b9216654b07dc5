#pragma once
// The arrangement procedures of the database that generation and recreation call, as the
// embedded engine runs them in place of the suite's server:
//   GenerateArrangementFromNameList (28 parameters of a room line's change): takes away the
//     room line's generated lines of that guest row (a line other room lines share only
//     loses this room line's link), then puts, on every day of the new period, one line per
//     item of the product's packet of that day (arrival packet on the first day, stay packets
//     between, departure packet on the last, as valid on the day), with the item's time,
//     departure time, ware, text (TextOverwrite or the ware's name), price (PriceOverwrite or
//     the ware's), pieces rooms x persons, whether its ware has a recurring rule, its links
//     and the item's departments. A line a user deleted is not made again. Guest 0 makes
//     the reservation-level lines, unless the room line's lines belong to guest rows.
//   GenerateArrangement (27 parameters of a hall line's change): the same for the hall line
//     from its packet, else its product's; product -3 (a scheme pattern) makes nothing.
//   RecreateArrangement (Refno, AHotelNumber, ACustomerNumber): deletes the reservation's
//     lines on a room or hall line (extras stay) and makes them again for every room line
//     and hall line of the reservation.
//   RecurringPatternCreateArrangement (AReferenceNumber): every guest row of the reservation
//     below cancelled with a product (the booking row, guest 0, only when the reservation
//     names no guests) gets the lines the product's recurring rules prescribe
//     over the guest's stay (RecurringPatternProductWare from arrival to departure), each
//     described as ArrangementRuleLine describes it for
//     TArrangementUtilsMX::AddArrangementExtrasForProductByRule; a line the guest row already
//     has (the same ware on the same day and time, not from a packet) is not made again, so
//     a second call adds nothing. The rows affected are the lines made.
namespace ArrangementGenerationRoutines {

class TUnitController {
public:
    // Registers the procedures with the engine; before the first connection.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace ArrangementGenerationRoutines
