#pragma once
// The large demo hotel copied into a benchmark pool of its own, the units a report window
// needs started and its manager signed in: what the report windows' benchmarks share.
#include "BenchmarkPool.h"

#include "Units/customers/CustomerFX.h"
#include "Units/customers/CustomerRoutines.h"
#include "Units/data/RDBFX.h"
#include "Units/dataclasses/AuditLogRoutines.h"
#include "Units/dataclasses/UISettingFX.h"
#include "Units/dataclasses/UISettingMX.h"
#include "Units/economy/EconomyRoutines.h"
#include "Units/followups/FollowupRoutines.h"
#include "Units/login/LoginSMX.h"
#include "Units/numberseries/NumberSeriesRoutines.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/reservations/ReservationQueryRoutines.h"
#include "Units/rooms/RoomFX.h"
#include "Units/rooms/db/RoomRoutines.h"
#include "Units/schema/VelkadoFX.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "tools/demo/DemoFixture.h"

#include <QDate>
#include <memory>
#include <stdexcept>

// The demo chain's large hotel copied into a pool of its own, signed in as its manager.
class TReportBenchDatabase {
public:
    TReportBenchDatabase()
    {
        VelkadoFX::TUnitController::Initialization();
        HotelSetupRoutines::TUnitController::Initialization();
        CustomerRoutines::TUnitController::Initialization();
        UISettingFX::TUnitController::Initialization();
        UISettingMX::TUnitController::Initialization();
        AuditLogRoutines::TUnitController::Initialization();
        ReservationQueryRoutines::Register();
        EconomyRoutines::TUnitController::Initialization();
        FollowupRoutines::TUnitController::Initialization();
        NumberSeriesRoutines::TUnitController::Initialization();
        RoomRoutines::TUnitController::Initialization();
        FPool = std::make_unique<TBenchmarkPool>([](TDbSession&) {});
        FPool->ReplaceWithCopyOf(FFixture.FileName());
        RDBFX::TUnitController::Initialization();
        HotelSetupKL::TUnitController::Initialization();
        THotelSetupTX::CacheClear(false);
        THotelSetupTX::SystemDateReload();
        CustomerFX::TUnitController::Initialization();
        LoginSMX::TUnitController::Initialization();
        RoomFX::TUnitController::Initialization();
        ProductCoreFX::TUnitController::Initialization();
        QString password;
        for (const TDemoUser& user : FFixture.Result().Staff)
            if (user.UserIDCode == QLatin1String("MANAGER"))
                password = user.Password;
        TDbEngine engine(FPool->FileName());
        const TDbResultSet department = engine.CreateSession()->Query(
            QStringLiteral("SELECT MIN(d.FK_Department) FROM PersonelDepartmentsXtab d JOIN Personel p ON p.UserIDNumber = d.UserIDNumber "
              "WHERE p.UserIDCode = 'MANAGER'"));
        if (GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, QStringLiteral("MANAGER"), password,
                                int(department.Value(0, 0).AsInteger()), 1, 0, false) != TLoginError::erNone)
            throw std::runtime_error("the manager could not sign in");
    }
    ~TReportBenchDatabase()
    {
        ProductCoreFX::TUnitController::Finalization();
        RoomFX::TUnitController::Finalization();
        LoginSMX::TUnitController::Finalization();
        CustomerFX::TUnitController::Finalization();
        THotelSetupTX::CacheClear(false);
        UISettingMX::TUnitController::Finalization();
        RDBFX::TUnitController::Finalization();
    }
    const QString& FileName() const { return FPool->FileName(); }
    QDate Today() const { return FFixture.Options().Today; }

private:
    TDemoFixture FFixture = TDemoFixture::Large();
    std::unique_ptr<TBenchmarkPool> FPool;
};

