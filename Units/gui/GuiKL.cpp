#include "Units/gui/GuiKL.h"

namespace GuiKL {

const TResString SelectAll = {"Gui.SelectAll", "Select &all"};
const TResString DeselectAll = {"Gui.DeselectAll", "&Deselect all"};
const TResString NoneSelected = {"Gui.NoneSelected", "<none>"};
const TResString NoRoomForSelected = {"Gui.NoRoomForSelected", "There is no room for Selected"};
const TResString TitleAbout = {nullptr, "1.10"};
const TResString TitleDefault = {"Gui.TitleDefault", "Title Name"};
const TResString HintLoadSettings = {"Gui.HintLoadSettings", "Load your settings"};
const TResString HintSaveSettings = {"Gui.HintSaveSettings", "Save your settings"};
const TResString HintDefaultSettings = {"Gui.HintDefaultSettings", "Load default settings"};
const TResString HintReportAutomation = {"Gui.HintReportAutomation", "Digital Reports"};
const TResString MenuLoad = {"Gui.MenuLoad", "Load"};
const TResString MenuSave = {"Gui.MenuSave", "Save"};
const TResString DeletedWithRows = {"Gui.DeletedWithRows",
                                    " was deleted with a total of %s rows affected. Time spent "};

}   // namespace GuiKL
