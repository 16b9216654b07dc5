#include "Units/foundation/VariantCL.h"

bool TVariantCL::VarToBooleanDef(const Variant& AValue, bool ADefaultValue)
{
    const Variant& v = AValue.Deref();
    if ((v.VarType() & varTypeMask) == varBoolean && !v.IsNull())
        return v.AsBoolean();
    return ADefaultValue;
}

Variant TVariantCL::VarToDef(const Variant& V, const Variant& ADefault)
{
    const Variant& v = V.Deref();
    return v.IsNull() ? ADefault : v;
}
