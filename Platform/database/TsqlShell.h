#pragma once
// The command-line shell of the embedded engine (tools/velkado-sql), as a function so that
// it can be tested without starting a process.
//
//   velkado-sql [--create] [--translate] [--param NAME=[TYPE:]VALUE ...] DATABASE [BATCH ...]
//
// Opens the database file (a missing file is a connection failure unless --create, which
// makes a new file and runs createTables' statements in it), runs every BATCH argument, or
// the batches read from input (GO lines separate them), and writes each result set as
// CSV with a header line, NULL as an empty field. A batch without a result set writes
// "(n rows affected)". An error writes "Error <number>: <text>" to err and the shell goes
// on with the next batch. --translate writes the translated SQL instead of running it.
// --param gives the batches' :NAME parameters as the program gives them: TYPE is int,
// bigint, float, money, bit, date (yyyy-mm-dd or yyyymmdd, with an optional time hh:nn[:ss])
// or text (the default); "null:" is NULL.
// Returns 0 when every batch ran, 1 after an error, 2 for wrong arguments.
#include <QStringList>
#include <functional>

class QTextStream;

int TsqlShellRun(const QStringList& args, QTextStream& in, QTextStream& out, QTextStream& err,
                 const std::function<QStringList()>& createTables = {});
