#pragma once
// TSMSLogFX: the data class of table SMSLog, one row for every text message the sending
// service handed to the gateway, numbered from the series idtTextMessage. It records a
// result, runs the database's clean-up of old rows (procedure SMSLogCleanup) and gives the
// select of the SMS report: the sent messages of a period with their user and country.
//
// The report's lists of hotels, users and reservations are TIntegerList: whole numbers
// only, so that no caller's text reaches the statement.
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/tables/BaseSMSLogFX.h"

class TDbState;
class TSMSServiceResult;

// The order and grouping of the report select.
enum class TSortModeSMS { smDate, smUser, smPhone, smCountry };

class TSMSLogFX : public TBaseSMSLogFX {
public:
    using TBaseSMSLogFX::TBaseSMSLogFX;

    // The gateway's answer is kept up to this many characters.
    static constexpr int MessageLength = 2000;

    // Inserts the result's row on this data class's state under the next number of the
    // series, also while this data class is open; the caller's transaction, if any,
    // commits it.
    void InsertResult(const TSMSServiceResult& AResult);
    // Runs the database's clean-up on AState; nothing without a state. Always true.
    static bool Cleanup(TDbState* AState);
    // The sent messages (state 0) of staff that exist, whose day lies in the period, of the
    // listed hotels, users and reservations (an empty list does not narrow), in ASortMode's
    // order. The caller opens.
    void SelectForSMSReport(TDateTime AFromDate, TDateTime AToDate, const TIntegerList& AHotelNumberCSV,
                            const TIntegerList& AUserIdNumberCSV, TSortModeSMS ASortMode, const TIntegerList& ARefNoCSV);
    // The whole log, read once on first use and kept until the unit ends.
    static TSMSLogFX* Shared();
};

namespace SMSLogFX {
class TUnitController {
public:
    // Starts without the shared instance.
    static void Initialization();
    // Frees it.
    static void Finalization();
};
}   // namespace SMSLogFX
