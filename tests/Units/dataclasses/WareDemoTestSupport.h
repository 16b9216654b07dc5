#pragma once
// The wares' fixture: a copy of the demo chain of two hotels (12 and 8 rooms) with the units
// up to the data classes (or a higher layer a suite names) started around each case, and
// look-ups of its rows by plain SQL.
#include "tests/support/DemoDatabaseTest.h"

#include "Units/startup/UnitTable.h"

#include <QStringList>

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
        UnitTable::StartUnits(UnitsUpTo());
        SetUpDemoPool();
    }
    void TearDown() override
    {
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitsUpTo());
        TDemoDatabaseTest::TearDown();
    }
    virtual UnitTable::TLayer UnitsUpTo() const { return UnitTable::TLayer::DataClasses; }
    int Int(const QString& ASql) const { return Query(ASql).Value(0, 0).AsInteger(); }
    // The first column of every row, joined by ",".
    QString Column(const QString& ASql) const
    {
        QStringList items;
        for (const QList<TDbValue>& row : Query(ASql).Rows)
            items << row.at(0).AsString();
        return items.join(u',');
    }
    int WareNamed(const char* AName) const
    {
        return Int(QStringLiteral("SELECT WareNumber FROM Ware WHERE WareName = '%1'").arg(QString::fromUtf8(AName)));
    }
};
