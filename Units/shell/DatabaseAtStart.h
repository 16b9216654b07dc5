#pragma once
// The database of the connection file, opened before anyone signs in as the program's first
// connection opens it: its file checked (missing, damaged, on a read-only folder or a full
// disk), a database of an older schema brought up to date or refused with what it lacks.
// When it cannot be used the user reads the file and the cause, not a crash report, and
// chooses: Retry (once the cause is mended) goes on to signing in when the database opens
// then, Close ends the program. The same message goes to the error output.
#include <QString>

class TDatabaseAtStart {
public:
    // True when the program may go on to sign in; false when the user closed it (or the
    // program was asked to end meanwhile).
    static bool Ready();
    // The first connection's answer: empty when the database opens, else what is wrong.
    static QString Problem();
};
