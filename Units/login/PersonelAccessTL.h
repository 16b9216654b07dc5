#pragma once
// The functions on which rights are stored, per program part: a function's number is its
// position in its part's list. The module selector's list (ppSelector) has one entry per
// launcher function, so the right to start a module is that function's number in it.
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/foundation/SystemCL.h"

#include <QString>
#include <QStringList>

// The display names of a part's functions; empty for a part that has no rights.
const QStringList& AreaFunctionNames(TProgramPart AArea);
// The module a launcher function starts ("Reception", ..., "Dummy"), as the main window
// names it when it starts a sibling module.
QString SelectorAreaModuleName(TSelectorAreaFunctions AArea);
