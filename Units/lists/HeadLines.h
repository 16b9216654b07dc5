#pragma once
// The rule by which every report counts the persons of a room list once. A room line's
// persons stand on its head row (guest 0, the line's adults and children times its rooms);
// a group's named guests on the same line and day are those persons by name. A sum of
// persons takes the head's and leaves the named guests out; a card per guest takes the
// named guests and leaves out the head they stand for.
#include <QSet>
#include <QString>

class TDataSet;

class THeadLines {
public:
    // Built over a room list with the field that holds the row's day ("ArrivalDate",
    // "DateStamp", ...); an empty field keys the rows by their line alone (lists of one line
    // per row and room line, as the name list).
    THeadLines(TDataSet& AList, const QString& ADayField);
    // Whether the current row is a named guest whose line and day have a head row.
    bool CountedByHead() const;
    // Whether the current row is a head row whose line and day have named guests.
    bool NamedByGuests() const;
    // The current row's count of persons (Pax, Adults, Children1, Children2) as a sum takes
    // it: 0 when the row is counted by its head.
    int Counted(const QString& AField) const;

private:
    QString Key() const;
    TDataSet& FList;
    QString FDayField;
    QSet<QString> FHeads, FNamed;
};
