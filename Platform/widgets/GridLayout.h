#pragma once
// A grid's layout (column order, widths, hidden columns and sorting) as the lines of an
// ini text, as grids store their own layout, so that a window keeps it as a text section
// of its setting (TPropSaveFile::WriteLines):
//     [Columns]  Count=3  SortColumn=1  SortOrder=0
//     Column0=<visual index>,<width>,<hidden 0/1>  ...
#include <QStringList>

class QHeaderView;
class TPropSaveFile;

QStringList GridLayoutLines(const QHeaderView& AHeader);
// Columns the lines do not name, and lines that do not read, keep their layout.
void RestoreGridLayout(QHeaderView& AHeader, const QStringList& ALines);

// The layout as a list of lines in ASection, and back; false without a stored layout.
void WriteGridLayout(TPropSaveFile& AFile, const QString& ASection, const QHeaderView& AHeader);
bool ReadGridLayout(const TPropSaveFile& AFile, const QString& ASection, QHeaderView& AHeader);
