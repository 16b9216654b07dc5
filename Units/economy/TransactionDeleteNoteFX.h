#pragma once
// TTransactionDeleteNoteFX: the notes that say why a posting was deleted or reversed (table
// TransactionDeleteNote): the reason, a free text and when. The posting manager writes a
// note under a provisional transaction number and moves it to the posting the database
// creates; the deleted-postings report reads the notes with their postings.
#include "Platform/rtl/DateTime.h"
#include "Units/tables/BaseTransactionDeleteNoteFX.h"

#include <QString>

class TDbState;

// The orders of the deleted-postings report.
enum class TSortMode { smReason, smDeleteDate, smUser, smDepartment };

class TTransactionDeleteNoteFX : public TBaseTransactionDeleteNoteFX {
public:
    using TBaseTransactionDeleteNoteFX::TBaseTransactionDeleteNoteFX;

    // Sets up the report's select (the caller opens it): the notes of the days from AFromDate
    // to AToDate of postings shown on the bill of the listed hotels, by the listed users (all
    // users for an empty list), in the order asked for. The lists are numbers separated by
    // commas; anything else raises. An empty hotel list selects nothing. AIncludeReduction is
    // not used.
    void SelectForTransactionDeleteNoteReport(TDateTime AFromDate, TDateTime AToDate, bool AIncludeReduction, TSortMode ASortMode,
                                              const QString& AUserIdNumberCSV, const QString& AHotelCustomerNumberCSV);
    // Moves the first note of the provisional number to the posting's number and writes it;
    // nothing happens when the number has no note.
    static void UpdateTransactionNumber(TDbState* AState, int AOldTransactionNumber, int ANewTransactionNumber);
};
