#pragma once
// A copy of the small demo hotel for every test of the economy, with its routines, and plain
// SQL on a connection of its own to check what the classes read.
#include "tests/support/DemoDatabaseTest.h"

#include "Platform/rtl/Currency.h"
#include "Units/economy/EconomyRoutines.h"
#include "Units/startup/UnitTable.h"

class TEconomyDemoTest : public TDemoDatabaseTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::Economy);
        SetUpDemoPool();
    }
    void TearDown() override
    {
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::Economy);
        TDemoDatabaseTest::TearDown();
    }
    // The first column of a plain select's first row; 0 for none or NULL.
    int Int(const QString& ASQL) const
    {
        const TDbResultSet rs = Query(ASQL);
        return rs.RowCount() == 0 || rs.Value(0, 0).IsNull() ? 0 : rs.Value(0, 0).AsInteger();
    }
    // The same as an amount.
    Currency Money(const QString& ASQL) const
    {
        const TDbResultSet rs = Query(ASQL);
        return rs.RowCount() == 0 || rs.Value(0, 0).IsNull() ? Currency() : Currency(rs.Value(0, 0).AsFloat());
    }
};
