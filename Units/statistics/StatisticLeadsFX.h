#pragma once
// TStatisticLeadsFX: the data class of table StatisticLeads, the log of early check-outs and
// prolongations per reservation guest and hotel day. The daily key figures, the early
// departures list and the credit-limit report read it; WriteToDB is its one writer.
//
// An event counts on its hotel day: SystemDateTime is the hotel's system date plus the time
// of day at which it was recorded, so a late prolongation stays on its day after midnight.
// The status, type and room-type lists of the selects are read as whole numbers
// (TIntegerList); anything else raises EConvertError before the statement changes.
#include "Platform/rtl/DateTime.h"
#include "Units/statistics/StatisticLeadsTL.h"
#include "Units/tables/BaseStatisticLeadsFX.h"

#include <QPair>
#include <QSet>
#include <QString>
#include <memory>

class TClientDataSet;

class TStatisticLeadsFX : public TBaseStatisticLeadsFX {
public:
    explicit TStatisticLeadsFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);
    ~TStatisticLeadsFX() override;

    // The event rows of the days AStartDate to AEndDate: early check-outs of guests whose
    // status is above in-house, prolongations of any; of one kind unless slUndefined, of the
    // hotel when AHotelNumber >= 0, of the room types when the list is not empty (once per
    // room line of a listed type). Prepares only; the caller opens.
    void OpenBetweenDates(TDateTime AStartDate, TDateTime AEndDate, TStatisticLeadsType AType, int AHotelNumber,
                          const QString& ARoomTypeCSV);
    // The event rows with guest name, room and guest type for a list: of the days ADate to
    // AToDate when AToDate > 0 (with RoomType, Status, GroupDate and FullName), else of ADate
    // alone. AOrderBy is the caller's whole ORDER BY clause. Prepares only; the caller opens.
    void SetupForLeadsPlan(TDateTime ADate, TStatisticLeadsType AType, int AHotelNumber, TDateTime AToDate,
                           const QString& AStatusCSV, const QString& ATypeCSV, const QString& AOrderBy);

    // Records one event on AXState, in the caller's transaction: the hotel day ASystemDate
    // with the clock's time of day, and the wall-clock moment.
    static void WriteToDB(TDbState* AXState, TStatisticLeadsType AType, TDateTime ASystemDate, int AReferenceNumber,
                          int AGuestNumber, int ANumberOfRooms, int APax);
    // Whether the log holds an early check-out of that reservation guest.
    static bool HasEarlyCheckout(int AReferenceNumber, int AGuestNumber);
    // Every reservation guest (reference and guest number) the log holds an early check-out
    // of, read in one select: for a list that asks the question of each of its guests.
    static QSet<QPair<int, int>> EarlyCheckouts();
    // Does nothing; kept for the callers that ask for it.
    static void FillInTempDataSet(TDbState* AXState, int AReferenceNumber, int AGuestNumber);

    // An in-memory record set (GuestNumber, ArrivalDate, OrgDepartureDate, NewDepartureDate,
    // Pax), made empty and open on first use; nothing fills it.
    TClientDataSet* StatisticLeadsRc();

private:
    std::unique_ptr<TClientDataSet> FStatisticLeadsRc;
};
