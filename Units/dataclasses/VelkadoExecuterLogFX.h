#pragma once
// TVelkadoExecuterLogFX: the data class of the executer log. It selects the rows of a
// period for the log viewer, writes one row per log entry and runs the log's clean-up.
#include "Units/tables/BaseVelkadoExecuterLogFX.h"

#include <QString>

class TDbState;
enum class TLogEntryType;

// The values of one log row.
struct TVelkadoExecuterLogFieldsRec {
    TLogEntryType LogType{};   // letNone
    QString ClassName;
    QString ProcedureName;
    int UserIDNumber = 0;
    QString LogText;
    QString Guid;
    QString ModuleName;

    // Empties the entry's own values; Guid and ModuleName belong to the session and stay.
    void Clear();
};

class TVelkadoExecuterLogFX : public TBaseVelkadoExecuterLogFX {
public:
    using TBaseVelkadoExecuterLogFX::TBaseVelkadoExecuterLogFX;

    // Sets the select of the rows stamped on the days from AFromDate to AToDate, both
    // whole days; the caller opens.
    void SelectByDate(TDateTime AFromDate, TDateTime AToDate);
    // Inserts one row on AState; true when a row was written. Database errors propagate.
    static bool WriteToLog(TDbState* AState, const TVelkadoExecuterLogFieldsRec& AData);
    // Runs the database's clean-up procedure on AState; without a state nothing is done.
    // Always true; a failing call raises.
    static bool Cleanup(TDbState* AState);
};
