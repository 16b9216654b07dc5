#pragma once
// TBaseCL: the base of the classes that hold class methods only.
#include "Platform/rtl/Object.h"

class TBaseCL : public TObject {
};
