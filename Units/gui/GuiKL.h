#pragma once
// The translated texts of the base forms, the shared controls and the dialogs. Windows
// load them when they are built and again on a change of language.
#include "Units/foundation/TranslationTL.h"

namespace GuiKL {

// Check combo box.
extern const TResString SelectAll;          // "Select &all"
extern const TResString DeselectAll;        // "&Deselect all"
extern const TResString NoneSelected;       // "<none>"
extern const TResString NoRoomForSelected;  // "There is no room for Selected"
// Title header control.
extern const TResString TitleAbout;         // "1.10"
extern const TResString TitleDefault;       // "Title Name"
// Caption buttons of windows that keep settings.
extern const TResString HintLoadSettings;       // "Load your settings"
extern const TResString HintSaveSettings;       // "Save your settings"
extern const TResString HintDefaultSettings;    // "Load default settings"
extern const TResString HintReportAutomation;   // "Digital Reports"
extern const TResString MenuLoad;               // "Load"
extern const TResString MenuSave;               // "Save"
// Dialogs.
extern const TResString DeletedWithRows;    // " was deleted with a total of %s rows affected. Time spent "

}   // namespace GuiKL
