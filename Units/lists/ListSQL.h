#pragma once
// The pieces of text that the list engine's selects share: a quoted value, the values they
// bind, and one column of a reservation row's address of a type. The room, hall and name lists take them from here
// so that the same sub-select reads the same everywhere (the group list's address names are
// a join of their own: see GroupsList.cpp).
#include "Units/foundation/ReservationTL.h"

#include <QList>
#include <QString>
#include <utility>

class TSQLQuery;

namespace ListSQL {

// AText as a string literal, its quotes doubled. For the dates and times the selects make
// themselves; a value from a setting or the user is bound (TBoundValues).
QString Quoted(const QString& AText);

// The values a select binds as parameters rather than writing them into its text: the text
// holds ":<name>", and BindTo gives each name its value on the query that runs the text.
class TBoundValues {
public:
    // ":<AName>", bound to AValue.
    QString Text(const QString& AName, const QString& AValue);
    // ":<AName>1, :<AName>2, ...", one for each item of a comma-separated list (trimmed, an
    // empty item an empty text), for an IN list; an empty list gives an empty text.
    QString TextList(const QString& AName, const QString& ACSV);
    bool IsEmpty() const { return FValues.isEmpty(); }
    // The value of a name given before; raises when there is none.
    QString Value(const QString& AName) const;
    void BindTo(TSQLQuery& AQuery) const;

private:
    QList<std::pair<QString, QString>> FValues;
};

// The guest number a sub-select matches: the row's own, or the booking's head row.
extern const QString RowGuest;
extern const QString HeadGuest;

// "(SELECT TOP 1 <AColumn> FROM ReservationAddressXTab ... JOIN ReservationAddress ... WHERE
// ... GuestNumber = <AGuest> AND AddressType = <AType>) AS <AAs>," — one column of the first
// address of AType linked to the reservation and AGuest (in the order of the links); without
// ATop every matching address, as the company columns of the additional reservation facts ask.
QString AddressValue(const QString& AColumn, TAddressType AType, const QString& AGuest, const QString& AAs, bool ATop = true);

// The element that ends a number list so that "IN (...)" is never empty; no row has it.
extern const QString DummyElement;
// AList followed by ",-1", or "-1" alone for an empty list.
QString DummyEnded(const QString& AList);

} // namespace ListSQL
