#pragma once
// The wares' fixture: a copy of the demo chain of two hotels (12 and 8 rooms) with the units
// up to the data classes started around each case, and look-ups of its rows by plain SQL.
#include "tests/support/DemoDatabaseTest.h"

#include "Units/startup/UnitTable.h"

class TWareDemoTest : public TDemoDatabaseTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {12, 8};
        FDemo = std::make_unique<TDemoFixture>(options);
    }
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::DataClasses);
        SetUpDemoPool();
    }
    void TearDown() override
    {
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::DataClasses);
        TDemoDatabaseTest::TearDown();
    }
    int Int(const QString& ASql) const { return Query(ASql).Value(0, 0).AsInteger(); }
    int WareNamed(const char* AName) const
    {
        return Int(QStringLiteral("SELECT WareNumber FROM Ware WHERE WareName = '%1'").arg(QString::fromUtf8(AName)));
    }
};
