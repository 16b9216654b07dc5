#pragma once
// TsCheckListBoxCL: the check-list operations of the report windows' choice lists
// (statuses, kinds, weekdays, hotels): those of TCheckListBoxCL, with the codes of
// SetCheckedObjects matched exactly as the list writes them.
#include "Units/gui/CheckListBoxCL.h"

class TsCheckListBoxCL : public TCheckListBoxCL {
public:
    using TCheckListBoxCL::SetCheckedObjects;
    // Every entry the opposite of AChecked, then the entries whose code (in decimal) is an
    // element of the comma-separated ACheckedObjectStr get AChecked. Elements are not
    // trimmed: "1, 3" names 1 only.
    static void SetCheckedObjects(TCheckListBox* ACheckListBox, const QString& ACheckedObjectStr, bool AChecked);
};
