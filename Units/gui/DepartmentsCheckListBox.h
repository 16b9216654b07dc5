#pragma once
// TDepartmentsCheckListBox: the check list of sales departments that report windows place
// among their criteria. Given the hotels the user checked it lists their departments (or,
// where the economy is kept per staff department, the signed-in user's own), all checked;
// each entry keeps its department's PK_Department as its object.
#include "Platform/widgets/CheckListBox.h"

#include <QString>

class TDepartmentsCheckListBox : public TCheckListBox {
    Q_OBJECT
public:
    explicit TDepartmentsCheckListBox(QWidget* AOwner = nullptr) : TCheckListBox(AOwner) {}

    // Refills the list from a comma list of hotel numbers, every entry checked; an empty
    // list leaves the entries and their checks as they are. A list that is no whole
    // numbers raises before anything changes.
    void SetCheckedDepartmentsFromHotelNumber(const QString& AHotelNumbers);
    // The hotels of the checked departments, sorted as text, each once, comma-separated;
    // empty when no checked entry is a known department.
    QString CheckedDepartmentsFromHotelNumber() const;
};
