#pragma once
// The GUI tests' database: the small demo hotel (made once per test program and copied for
// every test), the settings and the customer register started as the program starts them,
// the window settings' engine function, and the demo staff signing in through the login
// manager. Rows a test needs beyond the demo are written by plain SQL.
#include "tests/Units/customers/CheckedHotelsTestSupport.h"
#include "tests/Units/dataclasses/UISettingTestSupport.h"
#include "tests/support/DemoDatabaseTest.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/Screenshot.h"

#include "Units/customers/CheckedHotelsClientDataset.h"
#include "Units/customers/CustomerFX.h"
#include "Units/customers/CustomerRoutines.h"
#include "Units/dataclasses/UISettingFX.h"
#include "Units/dataclasses/UISettingMX.h"
#include "Units/login/LoginSMX.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <memory>

// A hotel setting's database-wide value, written to the database file by plain SQL; the
// settings read before are read again.
inline void SetDatabaseSetting(const QString& ADatabaseFile, TSetting ASetting, const QString& AValue)
{
    TDbEngine engine(ADatabaseFile);
    auto session = engine.CreateSession();
    session->Execute(QStringLiteral("DELETE FROM HotelSetup WHERE SearchKey = :K"),
                     {{QStringLiteral("K"), SettingRecord(ASetting).SearchKey}});
    session->Execute(QStringLiteral("INSERT INTO HotelSetup (SearchKey, KeyValue) VALUES (:K, :V)"),
                     {{QStringLiteral("K"), SettingRecord(ASetting).SearchKey}, {QStringLiteral("V"), AValue}});
    THotelSetupTX::CacheClear(true);
}

class TGuiDbTest : public TUISettingDbTest {
protected:
    static constexpr int Hotel = 1;

    void SetUp() override
    {
        // The engine's routines reach a connection when it opens: before the first state.
        UnitTable::StartUnits(UnitTable::TLayer::Gui);
        SetUpDemoPool();
        THotelSetupTX::CacheClear(false);
        THotelSetupTX::SystemDateReload();
    }

    void TearDown() override
    {
        THotelSetupTX::CacheClear(false);
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::Gui);
        TPoolTest::TearDown();
    }

    // The set-up of a window test run as the demo manager: the database, a preferred language
    // (so that nothing asks for one), the manager signed in and the units of the layers
    // AFirst to ALast started.
    void SetUpSignedIn(UnitTable::TLayer AFirst, UnitTable::TLayer ALast)
    {
        TGuiDbTest::SetUp();
        Execute(QStringLiteral("UPDATE Personel SET LanguageIDPrefered = 9"));
        SignIn(Manager);
        UnitTable::StartUnits(AFirst, ALast);
    }

    // Signs a demo user in at hotel 1, in the user's first department.
    void SignIn(const QString& ACode) const
    {
        QString password;
        for (const TDemoUser& user : FDemo->Result().Staff)
            if (user.UserIDCode == ACode)
                password = user.Password;
        const int department = QueryInt(QStringLiteral("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab "
                                                       "WHERE UserIDNumber = :U"),
                                        {{QStringLiteral("U"), UserId(ACode)}});
        ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, ACode, password, department, Hotel, 0, false),
                  TLoginError::erNone)
            << ACode.toStdString();
    }

    // A hotel setting's database-wide value.
    void SetSetting(TSetting ASetting, const QString& AValue) const { SetDatabaseSetting(DatabaseFile, ASetting, AValue); }

    // A hotel's own value of a setting.
    void SetHotelSetting(TSetting ASetting, int ACustomerNumber, const QString& AValue) const
    {
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        const TDbResultSet rows = session->Query(QStringLiteral("SELECT HotelSetUpNumber FROM HotelSetup WHERE SearchKey = :K"),
                                                 {{QStringLiteral("K"), SettingRecord(ASetting).SearchKey}});
        int setup = rows.Rows.isEmpty() ? 0 : int(rows.Rows.first().at(0).AsInteger());
        if (setup <= 0) {
            session->Execute(QStringLiteral("INSERT INTO HotelSetup (SearchKey, KeyValue) VALUES (:K, NULL)"),
                             {{QStringLiteral("K"), SettingRecord(ASetting).SearchKey}});
            setup = int(session->Identity());
        }
        session->Execute(QStringLiteral("INSERT INTO HotelSetupValue (KeyValue) VALUES (:V)"), {{QStringLiteral("V"), AValue}});
        const int value = int(session->Identity());
        session->Execute(QStringLiteral("INSERT INTO HotelSetupValueXTab (HotelSetupNumber, CustomerNumber, FK_ValueNumber) "
                                        "VALUES (:H, :C, :F)"),
                         {{QStringLiteral("H"), setup}, {QStringLiteral("C"), ACustomerNumber}, {QStringLiteral("F"), value}});
        THotelSetupTX::CacheClear(true);
    }

    // Another hotel of the database: a sales-channel customer row with a hotel number.
    void AddHotel(int ACustomerNumber, int AHotelNumber, const QString& AName) const
    {
        Execute(QStringLiteral("INSERT INTO Customer (CustomerNumber, CustomerTypeNumber, LASTNAME, HotelNumber, LocalHotel, "
                               "MARKASDELETED) VALUES (:C, :T, :N, :H, 0, 0)"),
                {{QStringLiteral("C"), ACustomerNumber},
                 {QStringLiteral("T"), int(TChosenType::ctSalesChannel)},
                 {QStringLiteral("N"), AName},
                 {QStringLiteral("H"), AHotelNumber}});
        TCustomerFX::ResetSharedHotels();
    }
};
