#pragma once
// A copy of the small demo hotel for every test, with the units of the statistics library
// and those below started as the program starts them, the demo's system date, and the plain
// SQL the cases check the data classes against.
#include "tests/support/DemoDatabaseTest.h"

#include "Platform/rtl/DateTime.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"

#include <QDate>

class TStatisticsTest : public TDemoDatabaseTest {
protected:
    void SetUp() override
    {
        // The engine's functions reach a connection when it opens: before the first state.
        UnitTable::StartUnits(UnitTable::TLayer::Statistics);
        SetUpDemoPool();
        THotelSetupTX::CacheClear(false);
        THotelSetupTX::SystemDateReload();
    }

    void TearDown() override
    {
        THotelSetupTX::CacheClear(false);
        // The shared instances hold states of the pool: they go before it.
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::Statistics);
        TPoolTest::TearDown();
    }

    // The first column of the first row as an integer.
    int Count(const QString& ASQL) const { return Query(ASQL).Value(0, 0).AsInteger(); }
    QDate Today() const { return FDemo->Result().Today; }
    static TDateTime Day(const QDate& ADate) { return DateTimeFromQDate(ADate); }
    static QString Date8(const QDate& ADate) { return ADate.toString(QStringLiteral("yyyyMMdd")); }
    // The demo hotel's customer number, by which the MIS table names it.
    int HotelCustomer() const
    {
        return Query(QStringLiteral("SELECT CustomerNumber FROM Customer WHERE HotelNumber = 1")).Value(0, 0).AsInteger();
    }

    // A past month, the system date alone and a stretch ahead: the periods every read is
    // checked for.
    struct TPeriod {
        const char* Name;
        QDate From, To;
    };
    QList<TPeriod> Periods() const
    {
        const QDate month = QDate(Today().year(), Today().month(), 1).addMonths(-1);
        return {{"past month", month, month.addMonths(1).addDays(-1)},
                {"today", Today(), Today()},
                {"ahead", Today().addDays(5), Today().addDays(19)}};
    }
};
