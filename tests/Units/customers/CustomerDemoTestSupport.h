#pragma once
// The small demo hotel as the pool's database, with the settings, the customer register and
// its database procedures started as the program starts them; and the customer numbers of a
// data class's rows or of a plain select, for comparing the two.
#include "tests/support/DemoDatabaseTest.h"

#include "Platform/dataset/DataSet.h"
#include "Units/customers/CustomerFX.h"
#include "Units/customers/CustomerRoutines.h"
#include "Units/numberseries/NumberSeriesRoutines.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"

#include <algorithm>

class TCustomerDemoTest : public TDemoDatabaseTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::Customers);
        SetUpDemoPool(Demo());
        THotelSetupTX::CacheClear(false);
        THotelSetupTX::SystemDateReload();
    }

    void TearDown() override
    {
        THotelSetupTX::CacheClear(false);
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::Customers);
        TPoolTest::TearDown();
    }

    // One demo database for every test of the program; each test works on its own copy.
    static const TDemoFixture& Demo() { return SmallDemo(); }

    // The values of the first column, sorted.
    QList<int> Numbers(const QString& ASQL) const
    {
        QList<int> numbers;
        for (const auto& row : Query(ASQL).Rows)
            numbers << row.at(0).AsInteger();
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

    // The named column of every row of an open data class, sorted.
    static QList<int> Numbers(TExtQuery& AFX, const QString& AColumn = QStringLiteral("CustomerNumber"))
    {
        QList<int> numbers;
        TDataSet* ds = AFX.ActiveDataset();
        for (ds->First(); !ds->Eof(); ds->Next())
            numbers << ds->FieldByName(AColumn)->AsInteger();
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
};
