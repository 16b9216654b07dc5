#pragma once
// TKeySystemFX: the data class of table KeySystem, the hotels' key-card systems. The unit
// keeps a place for a shared instance, which its end frees; no part of this program makes
// one.
#include "Units/tables/BaseKeySystemFX.h"

#include <memory>

class TKeySystemFX : public TBaseKeySystemFX {
public:
    using TBaseKeySystemFX::TBaseKeySystemFX;
};

namespace KeySystemFX {
// The unit's shared instance, empty unless a caller keeps one there.
std::unique_ptr<TKeySystemFX>& SharedInstance();

class TUnitController {
public:
    static void Initialization();
    static void Finalization();
};
}   // namespace KeySystemFX
