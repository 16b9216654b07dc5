#pragma once
// Where the tests' data files live: tests/fixtures of the source tree, so that a missing
// golden file written by a test lands where it can be reviewed and committed.
#include <QString>

// The path of a file below tests/fixtures ("reporting/export-sales.csv").
QString FixturePath(const QString& ARelative);
