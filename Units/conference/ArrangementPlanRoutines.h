#pragma once
// The plan procedures of the arrangement lines as the embedded engine runs them in place of
// the suite's server:
//   ArrangementCalcLinkedWares (AStartDate, AEndDate, AHotelNumber, AUseTimeFields,
//     ASearchType, ASearchReferenceNumberCSV): the linked-ware plan. Per day ("yyyymmdd"
//     from AStartDate to AEndDate) and ware link group: Date, WareLinkNumber, Name,
//     SortNumber, Time and the summed Pieces of the lines of the hotel's reservation rows
//     below cancelled (every hotel for a hotel below 1), each line once. AUseTimeFields 1
//     splits a group's day by the lines' start times; 0 gives Time Null. ASearchType 1 keeps
//     the reservations of the list, 2 the sub-reservations of its main reservations; a list
//     that is not whole numbers raises.
//   WareStatReport (AHotelNumberCSV, AFromDate, AToDate): the ware statistics of a job's
//     data export. Per hotel of the list (every hotel for an empty list or one of numbers
//     below 0, as "-4" and "-1"; a list that is not whole numbers raises), date and ware,
//     over the lines dated from AFromDate to AToDate (their days) of the hotel's reservation
//     rows below cancelled, each line once: HotelNumber, Date, WareNumber, WareName,
//     WareGroupNumber, WareGroupName, Lines, Pieces and TotalPrice (the lines' count and the
//     sums of their pieces and amounts); by hotel, date, ware group and name.
namespace ArrangementPlanRoutines {

class TUnitController {
public:
    // Registers the procedures with the engine; before the first connection.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace ArrangementPlanRoutines
