#pragma once
// TControlsDisabled: a dataset's display controls off for the life of a scope, so that a
// walk over its rows repaints nothing, and on again however the scope ends.
#include "Platform/dataset/DataSet.h"

class TControlsDisabled {
public:
    explicit TControlsDisabled(TDataSet& ADataSet) : FDataSet(ADataSet) { FDataSet.DisableControls(); }
    ~TControlsDisabled() { FDataSet.EnableControls(); }
    TControlsDisabled(const TControlsDisabled&) = delete;
    TControlsDisabled& operator=(const TControlsDisabled&) = delete;

private:
    TDataSet& FDataSet;
};
