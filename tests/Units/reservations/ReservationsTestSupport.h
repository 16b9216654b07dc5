#pragma once
// A copy of the small demo hotel for every test, with the engine's settings and
// reservation routines, the settings' catalogue and the demo's system date.
#include "tests/Units/data/DataTestSupport.h"

#include "Units/foundation/ReservationKL.h"
#include "Units/reservations/ReservationRoutines.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "tools/demo/DemoFixture.h"

#include <memory>

class TDemoHotelTest : public TPoolTest {
protected:
    static void SetUpTestSuite() { FDemo = std::make_unique<TDemoFixture>(TDemoFixture::Small()); }
    static void TearDownTestSuite() { FDemo.reset(); }

    void SetUp() override
    {
        VelkadoFX::TUnitController::Initialization();
        // The engine's routines reach a connection when it opens: before the first state.
        HotelSetupRoutines::TUnitController::Initialization();
        ReservationRoutines::TUnitController::Initialization();
        RegisterRoutines();
        TPoolTest::SetUp();
        QFile::remove(DatabaseFile);
        ASSERT_TRUE(QFile::copy(FDemo->FileName(), DatabaseFile));
        QFile(DatabaseFile).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ReservationKL::TUnitController::Initialization();
        HotelSetupKL::TUnitController::Initialization();
        THotelSetupTX::CacheClear(false);
        THotelSetupTX::SystemDateReload();
    }

    // The routines of the subsystems above the reservations.
    virtual void RegisterRoutines() {}

    // Runs statements on a connection of their own, committed at once.
    void Execute(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        TDbEngine engine(DatabaseFile);
        engine.CreateSession()->Execute(ASQL, AParams);
    }
    TDbResultSet Query(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        TDbEngine engine(DatabaseFile);
        return engine.CreateSession()->Query(ASQL, AParams);
    }
    // The first column of the first row as an integer.
    int Count(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        return Query(ASQL, AParams).Value(0, 0).AsInteger();
    }

    // The database-wide value of a setting, as the hotel setup stores it.
    void SetSetting(TSetting ASetting, const QString& AValue) const
    {
        const QString key = SettingRecord(ASetting).SearchKey;
        Execute(QStringLiteral("DELETE FROM HotelSetup WHERE SearchKey = :K"), {{QStringLiteral("K"), key}});
        Execute(QStringLiteral("INSERT INTO HotelSetup (SearchKey, KeyValue) VALUES (:K, :V)"),
                {{QStringLiteral("K"), key}, {QStringLiteral("V"), AValue}});
        THotelSetupTX::CacheClear(true);
    }

    static TDateTime Today() { return DateTimeFromQDate(TDemoFixture::DefaultToday()); }

    static std::unique_ptr<TDemoFixture> FDemo;
};

inline std::unique_ptr<TDemoFixture> TDemoHotelTest::FDemo;
