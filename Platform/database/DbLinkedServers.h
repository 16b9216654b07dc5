#pragma once
// Other servers' databases, as the embedded engine reaches them. sys.servers lists the
// servers that sp_addlinkedserver added and sp_dropserver did not remove; the list is the
// process's, as a server's is its instance's, so every database and connection sees it and
// a reconnection keeps it. A four-part name server.database.schema.table on a listed server
// reads the table of the file standing for that server's database, opened read-only when
// the statement runs. Which file stands for which server's database is the process's, set
// here. A database without a file, or whose file cannot be opened, fails the statement with
// the server's error for a linked server it cannot initialise (7303); the caller's own
// connection stays usable. Kept apart from DbEngine.h, which most of the program includes.
#include <QString>

// The file standing for database of server (an empty fileName forgets it); names compare
// without letter case.
void DbSetServerDatabaseFile(const QString& server, const QString& database, const QString& fileName);
