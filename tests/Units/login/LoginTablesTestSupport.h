#pragma once
// Every table of the dictionary, empty but for the system date, with the engine's settings
// and number-series routines: the fixture of the login unit's data classes that need no
// demo chain.
#include "tests/Units/dataclasses/DataClassesTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BaseX.h"
#include "Units/numberseries/NumberSeriesRoutines.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"

class TLoginTablesTest : public TDataClassesTest {
protected:
    // The system date of the fixture.
    static constexpr int Year = 2025, Month = 3, Day = 14;

    void SetUp() override
    {
        // Functions reach a connection when it opens: before the first.
        UnitTable::StartUnits(UnitTable::TLayer::NumberSeries);
        TDataClassesTest::SetUp();
        Execute(QStringLiteral("INSERT INTO System (Number, SystemDate) VALUES (1, '%1')")
                    .arg(QDate(Year, Month, Day).toString(QStringLiteral("yyyyMMdd"))));
        THotelSetupTX::CacheClear(false);
        THotelSetupTX::SystemDateReload();
    }
    void TearDown() override
    {
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::NumberSeries);
        TDataClassesTest::TearDown();
    }
};
