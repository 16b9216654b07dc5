#pragma once
// The crash-report hook: records a caught exception as an error report without showing
// anything, so that the caller can go on.
#include <QString>
#include <exception>

class TMadExceptDebugHandler {
public:
    // Writes the report (the exception's class and message, and AExtraLogging) to the
    // program log as an error.
    static void InvokeSilently(const std::exception& AException, const QString& AExtraLogging = {});
};
