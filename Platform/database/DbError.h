#pragma once
// Errors of the embedded database engine, numbered and worded as the suite's server
// words them, so that the data-access layer classifies them unchanged.
#include "Platform/rtl/Exception.h"

// Server error numbers the engine raises.
constexpr int dbeLockTimeOut = 1222;          // "Lock request time out period exceeded."
constexpr int dbeConnectionFailure = 1200;    // "Connection failure"
constexpr int dbeMissingArgument = 201;       // procedure parameter without value or default
constexpr int dbeTooManyArguments = 8144;
constexpr int dbeUnknownProcedure = 2812;     // "Could not find stored procedure '%s'."
constexpr int dbeParameterConversion = 8114;  // "Error converting data type varchar to datetime." (a procedure's argument)
constexpr int dbeNoSavepoint = 6401;
constexpr int dbeSaveWithoutTransaction = 628;
constexpr int dbeCommitWithoutBegin = 3902;
constexpr int dbeRollbackWithoutBegin = 3903;
constexpr int dbeUncommittableTransaction = 3930;   // a write after the transaction was ended underneath
// Schema changes and the catalogue's procedures.
constexpr int dbeInvalidColumnName = 207;     // "Invalid column name '%s'."
constexpr int dbeConstraintConflict = 547;    // the rows break a constraint being added or enabled
constexpr int dbeTableHasPrimaryKey = 1779;
constexpr int dbeColumnHasDefault = 1781;
constexpr int dbeObjectExists = 2714;         // "There is already an object named '%s' in the database."
constexpr int dbeIndexOfConstraint = 3723;    // DROP INDEX of a constraint's index
constexpr int dbeConstraintReferenced = 3725;
constexpr int dbeTableReferenced = 3726;      // DROP TABLE of a table that a foreign key references
constexpr int dbeNotAConstraint = 3728;
constexpr int dbeCannotAddColumn = 4901;      // a NOT NULL column without default to a table with rows
constexpr int dbeObjectNotFound = 4902;       // "Cannot find the object \"%s\" ..."
constexpr int dbeNullableKeyColumn = 8111;
constexpr int dbeNoTextForObject = 15197;
constexpr int dbeAmbiguousObjectName = 15248; // sp_rename of something that is not there
constexpr int dbeUnnamedColumn = 1038;        // SELECT INTO a column without a name
constexpr int dbeUnknownLinkedServer = 7202;  // "Could not find server '%s' in sys.servers. ..."
constexpr int dbeCursorAlreadyOpen = 16905;   // "The cursor is already open."
constexpr int dbeCursorFetchType = 16911;     // a fetch other than NEXT on a forward-only cursor
constexpr int dbeCursorExists = 16915;        // "A cursor with the name '%s' already exists."
constexpr int dbeCursorMissing = 16916;       // "A cursor with the name '%s' does not exist."
constexpr int dbeCursorNotOpen = 16917;       // "Cursor is not open."
constexpr int dbeCursorIntoCount = 16924;     // FETCH INTO with another number of variables than columns
constexpr int dbeGeneral = 50000;             // any other failure; the text says what
// The engine's own: a transaction ended out of nesting order (see DbEngine.h).
constexpr int dbeTransactionOrder = 50001;
// The engine's own: a statement names a parameter (":Name") that the caller did not set.
// (50002 is the translator's, dbeUnsupportedConstruct in TsqlLexer.h.)
constexpr int dbeParameterNotSet = 50003;
// The engine's own: the database file cannot be used (missing, damaged, on a disk that
// takes no writes) or lacks tables or columns it cannot be given; the text names the file
// and the cause.
constexpr int dbeDatabaseUnusable = 50004;

// Server error numbers that the data-access layer classifies, although the embedded
// engine never raises them: the suite's server does, and their texts are read back into
// these numbers when an error carries no number.
constexpr int dbeDatabaseInUse = 924;         // "... is already open and can only have one user at a time."
constexpr int dbeLoginFailed = 1201;          // "Login failed for user ..."
constexpr int dbeDeadlockVictim = 1205;       // "... A deadlock was detected."

extern const char* const SLockRequestTimeOut;   // "Lock request time out period exceeded."
extern const char* const SConnectionFailure;    // "Connection failure"

class EDatabaseError : public Exception {
public:
    // nativeCode: the embedded library's extended result code, 0 when the engine itself
    // raised the error.
    EDatabaseError(int number, const QString& msg, int nativeCode = 0);

    int Number() const { return FNumber; }
    int NativeCode() const { return FNativeCode; }

private:
    int FNumber;
    int FNativeCode;
};
