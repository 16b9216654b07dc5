#include "Units/shell/SearchKL.h"

namespace SearchKL {

const TResString ChildCaption = {"Search.ChildCaption", "Child form"};
const TResString ButtonClose = {"Search.ButtonClose", "&Close"};
const TResString ButtonSaveClose = {"Search.ButtonSaveClose", "S&ave/Close"};
const TResString ButtonSave = {"Search.ButtonSave", "&Save"};
const TResString ButtonDelete = {"Search.ButtonDelete", "&Delete"};
const TResString ButtonEdit = {"Search.ButtonEdit", "&Edit"};
const TResString ButtonNew = {"Search.ButtonNew", "&New"};
const TResString HintInsert = {"Search.HintInsert", "Insert record"};
const TResString SaveClose = {"Search.SaveClose", "Save/Close"};
const TResString Ok = {"Search.Ok", "OK"};
const TResString LimitedAccess = {"Search.LimitedAccess", "You have limited access to this data."};
const TResString SaveBeforeClosing = {"Search.SaveBeforeClosing", "Do you wish to save data before closing?"};
const TResString TitleName = {"Search.TitleName", "Title Name"};
const TResString PlanCaption = {"Search.PlanCaption", "Search Result"};

}   // namespace SearchKL
