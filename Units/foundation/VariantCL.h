#pragma once
// Variant fallbacks: a Boolean only from a Boolean-typed value, a default for Null.
#include "Platform/rtl/Object.h"
#include "Platform/rtl/Variant.h"

class TVariantCL : public TObject {
public:
    static bool VarToBooleanDef(const Variant& AValue, bool ADefaultValue);
    // ADefault for Null, otherwise V (dereferenced); an unassigned V comes back as it is.
    static Variant VarToDef(const Variant& V, const Variant& ADefault);
};
