#pragma once
// The tag of a statement: the name by which the engine finds a handler for a batch that
// the translation cannot express (DbRegistry.h), and by which logs name a statement.
#include <QString>

// The "Class.Method" of a leading comment "/*Class.Method*/" (blanks around it allowed),
// or an empty text when the batch begins otherwise.
QString StatementTag(const QString& sql);
