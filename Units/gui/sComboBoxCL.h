#pragma once
// TsComboBoxCL: class methods for combo boxes whose entries each carry a number (the
// object, kept as the entry's data): choosing an entry by index or by number, and reading
// the chosen number.
#include "Units/foundation/BaseCL.h"

#include <QString>

class QComboBox;

class TsComboBoxCL : public TBaseCL {
public:
    // The window-setting key of the chosen ware link group.
    static QString WareLinkGroup;

    // Chooses the entry; nothing for no box or an index outside the entries. With
    // ACallOnChange the box's change signal is raised, otherwise it stays silent.
    static void SetItemIndex(QComboBox* ACombobox, int AItemIndex, bool ACallOnChange);
    // The same for the first entry whose number is AObject (nothing when none has it).
    static void SetItemIndexOfObject(QComboBox* ACombobox, int AObject, bool ACallOnChange);
    // The first entry with the number NewValue, else entry 0.
    static void ChangeIndexOfObject(QComboBox* ACombobox, int NewValue);
    // The chosen entry's number; -1 when nothing is chosen.
    static int CheckForMinusOne(const QComboBox* Sender);
    static void ClearComboBox(QComboBox* ACombobox);
    // The entry's number.
    static int Object(const QComboBox* ACombobox, int AIndex);
};

namespace sComboBoxCL {
class TUnitController {
public:
    // The key's value of start-up.
    static void Initialization();
    static void Finalization();
};
}   // namespace sComboBoxCL
