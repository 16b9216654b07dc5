#pragma once
// What components see of the running engine while they render.
#include "Platform/reporting/Report.h"

class TppEngine;

struct TppRenderContext {
    TppReport* Report = nullptr;
    TppEngine* Engine = nullptr;

    TppDBPipeline* Pipeline() const { return Report->DataPipeline(); }
    // The current (or, for look-ahead, final) value of a calculated field or variable.
    Variant CalcValue(const TppComponent* c, bool lookAhead) const;
};
