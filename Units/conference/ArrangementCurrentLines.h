#pragma once
// The rows of the in-memory carry-over over a recreation (ArrangementLineProcessing.cpp): a
// reservation's current lines as read, written back and then kept as a new read would give
// them, so that the steps after a write-back need not read the lines again.
#include "Platform/rtl/Currency.h"

#include <QList>
#include <QString>

class TDataSet;
class TExtSQLQuery;

namespace ArrangementCurrentLines {

// One row of a working dataset: a line, a line with a room link, a department link with
// the line's columns, or a deleted line; the columns a row lacks stay empty.
struct TRow {
    int ArrangementLineNumber = 0;
    int LineNumber = 0;   // the room line
    int Pieces = 0;
    int WareNumber = 0;
    int PacketItemNumber = 0;
    int PacketItemWareNumber = 0;
    int FK_PacketChargeDepartment = 0;
    int HallNumber = 0;
    int FK_HallNumber = 0;
    int FK_HallLineNumber = 0;
    int PiecesModifiedDiff = 0;
    int FK_DepartmentNumber = 0;
    QString Date;
    QString Time;
    QString DepartureTime;
    QString Note;
    QString PlaceText;
    QString WareText;
    QString PacketItemTime;
    QString PacketItemWareText;
    Currency Price;
    Currency PacketItemPrice;
    bool IsUserModified = false;
    bool IsPiecesUserModified = false;
    bool WareHasRule = false;
    bool StoredWareHasRule = false;   // as read: the write-back leaves the column as it is
    bool Modified = false;
};

// The rows of an open dataset, in its order; none when it is closed.
QList<TRow> ReadRows(TDataSet& ADataset);

// The lines of the rows of the lines' select with the room line's column, each line once
// in its first row's order and without the room line: the rows of the select without it.
QList<TRow> LinesOf(const QList<TRow>& ARoomLinks);

// The lines in the order of their numbers, as the select of their room links gives them;
// each line's links carry the same line columns, so the lines stand for their links where
// only those columns count.
QList<TRow> ByLineNumber(QList<TRow> ALines);

// The write-back's update of one line from its row, and its values bound.
QString UpdateText();
void Bind(TExtSQLQuery& AUpdate, const TRow& ARow);

// ARow, just written by the write-back, as the lines' select gives it back.
void AsStored(TRow& ARow);

}   // namespace ArrangementCurrentLines
