#pragma once
// The fixed identity of each module of the suite, used for the per-terminal instance limit.
#include "Units/foundation/CurrentModuleCL.h"

#include <QString>
#include <functional>

class TSystemMX : public TObject {
public:
    // The module's identifier; with one instance per database it is prefixed by
    // "__", the database id and "__". Empty for a module without an identifier.
    static QString GetUniqueModuleID(TProgramPart Module);

    // Whether the hotel setting for one instance per database is on. The settings live in
    // a higher layer, which installs the reader at start-up; until then it is off.
    static void SetInstancePerDatabaseReader(std::function<bool()> AReader);
};
