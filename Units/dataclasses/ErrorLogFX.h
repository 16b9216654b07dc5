#pragma once
// TErrorLogFX: the data class of the error log, one row per stored error report (the
// report text, the exception message, an optional screen dump and whether support was
// mailed). The crash-report hook inserts the rows; the error-log viewer lists, opens and
// deletes them; the mailing of pending rows to support reads the not-mailed selects.
#include "Platform/rtl/Set.h"
#include "Units/tables/BaseErrorLogFX.h"

#include <QString>

struct TErrorReportRow;

// The mailing state of a row. Every row this program writes starts pending.
enum class TErrorLogState { eltNone, eltPending, eltSendt };
using TErrorLogStateSet = Set<TErrorLogState>;

class TErrorLogFX : public TBaseErrorLogFX {
public:
    using TBaseErrorLogFX::TBaseErrorLogFX;

    // Prepares, without opening, the select of every row whose state is in the set (no
    // screen dump, no message bytes). Callers pass a non-empty set.
    void SelectErrorLogs(TErrorLogStateSet AErrorLogState);
    // Prepares the select of the pending rows, oldest first, at most AMaxCount of them
    // when it is 1 or more.
    void SelectNotMailedErrorLogs(int AMaxCount);
    int GetNotMailedErrorLogCount();
    // Deletes the rows whose numbers ACsv lists, in one statement; an empty text deletes
    // nothing. Anything but whole numbers in the list raises EConvertError.
    void DeleteCsv(const QString& ACsv);

    // Inserts a report as a pending row on AState and gives its number: the report's date,
    // or the hotel's system date and time when it has none.
    static int InsertReport(TDbState* AState, const TErrorReportRow& ARow);

private:
    void SetupNotMailedErrorLogSQL(bool ASelect, int AMaxCount);
};
