#pragma once
// A database with the series tables and the settings, the engine's number-series routines,
// and helpers that write and read series rows outside every state.
#include "tests/Units/settings/SettingsTestSupport.h"

#include "Units/numberseries/IdentityFX.h"
#include "Units/numberseries/NumberSeriesRoutines.h"
#include "Units/settings/HotelSetupMX.h"
#include "Units/startup/UnitTable.h"

class TNumberSeriesTest : public TSettingsTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::NumberSeries);
        TSettingsTest::SetUp();
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        for (const TTableDef* table : std::initializer_list<const TTableDef*>{VelkadoDef->IdentityFields(),
                                                                             VelkadoDef->IdentityInvoice()})
            for (const QString& statement : TSchemaDDL::CreateTable(*table))
                session->Execute(statement);
        THotelSetupMX::CacheClear(false);
    }

public:
    // For tables of cases that get the fixture.
    using TPoolTest::CommittedRows;
    using TSettingsTest::AddRow;
    using TSettingsTest::Execute;

    // A series row of IdentityFields (or of IdentityInvoice, which has no change date).
    void AddSeries(TIdentityType AType, int AValue, int AHotelCustomerNumber = -1, int ADepartment = -1,
                   const QString& ATable = QStringLiteral("IdentityFields")) const
    {
        const bool withDate = ATable == QStringLiteral("IdentityFields");
        Execute(QStringLiteral("INSERT INTO %1 (DBTableName, HotelCustomerNumber, FkDepartment, IdentityField%2) "
                               "VALUES (:N, :H, :D, :V%3)")
                    .arg(ATable, withDate ? QStringLiteral(", ChangeDate") : QString(),
                         withDate ? QStringLiteral(", '20200101'") : QString()),
                {{QStringLiteral("N"), IdentityTypeName(AType)},
                 {QStringLiteral("H"), AHotelCustomerNumber},
                 {QStringLiteral("D"), ADepartment},
                 {QStringLiteral("V"), AValue}});
    }

    // The committed rows of a series: "hotel:department:value", in that order.
    QString SeriesRows(TIdentityType AType, const QString& ATable = QStringLiteral("IdentityFields")) const
    {
        return CommittedRows(QStringLiteral("SELECT HotelCustomerNumber, FkDepartment, IdentityField FROM %1 "
                                            "WHERE DBTableName = '%2' ORDER BY HotelCustomerNumber, FkDepartment")
                                 .arg(ATable, IdentityTypeName(AType)));
    }

    static int Draw(TIdentityType AType, TDbState* AState = nullptr, int AIncrease = 1)
    {
        return TIdentityFX::GetNext(AType, AIncrease, -1, -1, TDateTime(), AState);
    }
};
