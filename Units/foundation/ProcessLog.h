#pragma once
// The process-wide program log: null until the log is set up after login. Every user of
// the log reads it here and tests it for null first.
#include "Units/foundation/FileLog.h"

// The current log, or nullptr. Safe to call from any thread; the log object itself must
// outlive the callers that still use it.
TAbstractLogBase* ProcessLog();
// Makes ALog the process-wide log (nullptr clears it) and returns the previous one. The
// variable does not own the log.
TAbstractLogBase* SetProcessLog(TAbstractLogBase* ALog);
// Clears the variable when it holds ALog, in one step; true when it did. Every log calls
// it as it is destroyed, so a log that goes never stays reachable, while another log that
// was made the process-wide one meanwhile stays.
bool ReleaseProcessLog(TAbstractLogBase* ALog);

// An error entry for the process-wide log; without a log it goes to stderr, so a failure
// is never lost before the log exists.
void ProcessLogError(const QString& AString, const QString& AParamNames, const TConstArray& AConstArray,
                     TParamPrintStyle AStyle);
