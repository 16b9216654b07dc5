#pragma once
// What the shell's control tests share: the GUI tests' demo database and signed-in staff,
// and pictures saved for a person to look at.
#include "tests/Units/gui/GuiTestSupport.h"
