#pragma once
// The text export of a data grid: every row with its groups expanded, the shown columns'
// captions on the first line and each row's cells as they are drawn, separated by tabs.
// The file is written whole or not at all.
#include <QString>

class QTreeView;

// False with AError when the file could not be written; an earlier file of that name stays.
bool ExportGridToText(const QTreeView* AView, const QString& AFileName, QString* AError = nullptr);
