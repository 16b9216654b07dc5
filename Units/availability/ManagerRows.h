#pragma once
// What the room and room-type managers do alike to the rows they edit: display controls off
// for a scope (the data layer's guard), and a value written into the current row as a user
// would, posted unless the row was being edited already.
#include "Platform/dataset/DataSet.h"
#include "Units/data/ControlsDisabled.h"

#include <functional>

inline void WriteInRow(TDataSet& ARows, const std::function<void()>& AWrite)
{
    const bool editing = ARows.State() == TDataSetState::dsEdit || ARows.State() == TDataSetState::dsInsert;
    if (!editing)
        ARows.Edit();
    AWrite();
    if (!editing)
        ARows.Post();
}
