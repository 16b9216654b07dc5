#pragma once
// The arrangement functions of the database that the hall lists call, as the embedded
// engine runs them in place of the suite's server (dbo.Name, on the calling session):
//   GetArrangementLineText(Date, ReferenceNumber, GuestNumber): the arrangement lines of the
//     reservation row on that day ("yyyymmdd"), each as its time, a blank and its text, by
//     time, joined by line breaks; '' without lines. A guest number of Null is the head row.
//   GetArrangementLineTextArrDep(FirstDate, ReferenceNumber, GuestNumber, LastDate,
//     DateFormat): the same over the days from FirstDate to LastDate, each line led by its
//     day in DateFormat and a blank.
namespace ArrangementRoutines {

class TUnitController {
public:
    // Registers the functions with the engine; before the first connection.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace ArrangementRoutines
