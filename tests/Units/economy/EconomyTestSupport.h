#pragma once
// A copy of the small demo hotel for every test of the economy, with its routines, and plain
// SQL on a connection of its own to check what the classes read.
#include "tests/Units/data/DataTestSupport.h"

#include "Units/economy/EconomyRoutines.h"
#include "tools/demo/DemoFixture.h"

#include <memory>

class TEconomyDemoTest : public TPoolTest {
protected:
    static void SetUpTestSuite() { FDemo = std::make_unique<TDemoFixture>(TDemoFixture::Small()); }
    static void TearDownTestSuite() { FDemo.reset(); }
    void SetUp() override
    {
        VelkadoFX::TUnitController::Initialization();
        EconomyRoutines::TUnitController::Initialization();
        TPoolTest::SetUp();
        QFile::remove(DatabaseFile);
        ASSERT_TRUE(QFile::copy(FDemo->FileName(), DatabaseFile));
        QFile(DatabaseFile).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    TDbResultSet Query(const QString& ASQL) const
    {
        TDbEngine engine(DatabaseFile);
        return engine.CreateSession()->Query(ASQL);
    }
    void Execute(const QString& ASQL) const
    {
        TDbEngine engine(DatabaseFile);
        engine.CreateSession()->Execute(ASQL);
    }
    static inline std::unique_ptr<TDemoFixture> FDemo;
};
