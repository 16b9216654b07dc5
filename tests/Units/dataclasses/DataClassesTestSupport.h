#pragma once
// The pool's database with every table of the dictionary, empty.
#include "tests/Units/data/DataTestSupport.h"

#include "Platform/database/DbEngine.h"
#include "Units/schema/SchemaDDL.h"
#include "Units/schema/VelkadoFX.h"

class TDataClassesTest : public TAllTablesTest {
protected:
    // Runs one statement on a connection of its own, outside every state.
    TDbResultSet Query(const QString& ASQL) const
    {
        TDbEngine engine(DatabaseFile);
        return engine.CreateSession()->Query(ASQL);
    }
    void Execute(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        TDbEngine engine(DatabaseFile);
        engine.CreateSession()->Execute(ASQL, AParams);
    }
};
