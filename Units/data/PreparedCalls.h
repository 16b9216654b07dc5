#pragma once
// The count of prepared procedure calls (TExtStoredProc made with Prepare) per procedure in
// this process: a caller that keeps its prepared call prepares it once, however often it
// runs it, and the count shows whether it does.
#include <QString>

namespace PreparedCalls {

// A prepared call of the procedure was made.
void Count(const QString& AProcedureName);
// How many were made since the process started; names in any letter case.
int Made(const QString& AProcedureName);

}   // namespace PreparedCalls
