#pragma once
// The text that reaches the embedded library for a statement of the program.
#include <QString>

// Rewrites the names of the server's catalogue and globals into the engine's own:
// "master..sysprocesses" -> "sysprocesses", "INFORMATION_SCHEMA.TABLES" ->
// "INFORMATION_SCHEMA_TABLES", "dbo.X" -> "X", "@@IDENTITY" -> "ServerVariable('IDENTITY')".
// Literals, quoted names and comments stay as they are; any other text passes unchanged.
// A rewrite of names only: the engine runs statements through the T-SQL translator
// (TsqlTranslator.h), which reads them whole.
QString TranslateStatement(const QString& sql);

// The tag of a batch: the "Class.Method" of a leading comment "/*Class.Method*/" (blanks
// around it allowed), or an empty text when the batch begins otherwise.
QString StatementTag(const QString& sql);
