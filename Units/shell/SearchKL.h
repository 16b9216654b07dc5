#pragma once
// The translated texts of the search windows and of the MDI data windows they stand on.
#include "Units/foundation/TranslationTL.h"

namespace SearchKL {

// MDI data windows.
extern const TResString ChildCaption;          // "Child form"
extern const TResString ButtonClose;           // "&Close"
extern const TResString ButtonSaveClose;       // "S&ave/Close"
extern const TResString ButtonSave;            // "&Save"
extern const TResString ButtonDelete;          // "&Delete"
extern const TResString ButtonEdit;            // "&Edit"
extern const TResString ButtonNew;             // "&New"
extern const TResString HintInsert;            // "Insert record"
extern const TResString SaveClose;             // "Save/Close"
extern const TResString Ok;                    // "OK"
extern const TResString LimitedAccess;         // "You have limited access to this data."
extern const TResString SaveBeforeClosing;     // "Do you wish to save data before closing?"
extern const TResString TitleName;             // "Title Name"
extern const TResString PlanCaption;           // "Search Result"

}   // namespace SearchKL
