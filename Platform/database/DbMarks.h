#pragma once
// High-water marks of a database that no transaction gives back: what a number series needs
// so that a number, once handed out, is never handed out again.
//
// The server draws such numbers on a connection of their own, outside the caller's
// transaction. On this engine the sessions of one thread share one connection, and a session
// without a transaction writes inside its thread's open one: a number counted only in a table
// would come back with that transaction's rollback. So the marks live beside the database, in
// a small database file of its own ("<database file>.sequences") with its own write lock, on
// connections of their own: a mark committed there stays whatever the database's transactions
// do, and taking its lock never waits for the database's writers. Processes that share the
// database share the file. An in-memory database keeps its marks in memory while it lives.
//
//     const int64_t number = DbAdvanceMark(session, "CUSTOMERIDENTITY;-1;-1", [&](int64_t mark) {
//         ... read the counter row, write max(mark, row) + 1 to it, return that ...
//     });
#include <QString>
#include <cstdint>
#include <functional>

class TDbSession;

// Runs AStep while holding the write lock of the marks of the session's database, waiting for
// it up to the session's lock time-out (then error 1222, as a lock of the database itself
// would). AStep gets the key's mark (0 when it has none) and returns the new one; a mark only
// rises. The mark is committed before the call returns; when AStep or the commit raises, the
// mark stays as it was. The result is what AStep returned.
int64_t DbAdvanceMark(TDbSession& ASession, const QString& AKey, const std::function<int64_t(int64_t AMark)>& AStep);
// The key's committed mark, 0 when it has none. It does not wait for a writer of the marks.
int64_t DbReadMark(TDbSession& ASession, const QString& AKey);
// The file that holds the marks of a database file.
QString DbMarksFileName(const QString& ADatabaseFileName);
