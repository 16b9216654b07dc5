#pragma once
// A copy of the small demo hotel for every test of the economy, with its routines, and plain
// SQL on a connection of its own to check what the classes read.
#include "tests/support/DemoDatabaseTest.h"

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
};
