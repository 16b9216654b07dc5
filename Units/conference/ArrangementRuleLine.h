#pragma once
// The arrangement line a product's recurring rule prescribes for a guest, described once for
// both places that make such lines: TArrangementUtilsMX::AddArrangementExtrasForProductByRule
// (through the data classes of its state) and the engine's RecurringPatternCreateArrangement
// (on the calling session). One occurrence of a ruled ware (a row of the database's
// RecurringPatternProductWare) becomes one line of one piece on the occurrence's day and time
// with the ware's name, note and price and the ware's default automatic-charge department; it
// is linked to the guest row with plus-product line 0 and gets the ware's service departments
// (of the reservation's hotel where each hotel keeps its own departments, else of every
// hotel). Each place writes the description as it stands, so the two give equal lines.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Variant.h"

#include <QList>
#include <QString>
#include <functional>
#include <utility>

namespace ArrangementRuleLine {

// One row of RecurringPatternProductWare.
struct TRuleWare {
    TDateTime At;
    int WareNumber = 0;
    QString WareName;
    QString WareNote;
    Currency Price;
};

// Where the line belongs: the reservation's hotel, and whether each hotel keeps departments
// of its own (a central booking of type cotMPMS).
struct TPlace {
    int HotelNumber = 0;
    bool HotelsOwnDepartments = false;
};

struct TLine {
    // Columns of ArrangementLines, in the order written.
    QList<std::pair<QString, Variant>> Columns;
    // The ArrangementReservationsXtab link.
    int ReferenceNumber = 0;
    int GuestNumber = 0;
    int PlusProductLineNumber = 0;
    // FK_DepartmentNumber of the line's ArrangementLineDepartmentXTab rows, ascending.
    QList<int> Departments;

    // The value of a described column; unassigned when the line does not set it.
    Variant Column(const QString& AName) const;
};

// The first column of a select's rows as whole numbers, read on the caller's connection. The
// selects handed to it are built from whole numbers only.
using TReadIntegers = std::function<QList<int>(const QString& ASQL)>;

TLine Describe(const TReadIntegers& ARead, const TRuleWare& AWare, int AReferenceNumber, int AGuestNumber, const TPlace& APlace);

}   // namespace ArrangementRuleLine
