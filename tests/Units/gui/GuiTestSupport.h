#pragma once
// A database file with the tables that window settings and the personnel look-ups use,
// the engine's routines of the GUI base, and rows made by plain SQL.
#include "tests/Units/data/DataTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/customers/CustomerFX.h"
#include "Units/customers/CustomerRoutines.h"
#include "Units/gui/UISettingFX.h"
#include "Units/gui/UISettingMX.h"
#include "Units/login/LoginSMX.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <QByteArray>

// Saves a window's picture under the build tree's screenshots folder for a person to
// look at; the path.
inline QString SaveScreenshot(const QImage& AImage, const QString& AName)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + AName + QStringLiteral(".png");
    AImage.convertToFormat(QImage::Format_RGB32).save(path);
    return path;
}

class TGuiDbTest : public TPoolTest {
protected:
    void SetUp() override
    {
        VelkadoFX::TUnitController::Initialization();
        // Functions reach a connection when it opens: before the first state.
        UISettingFX::TUnitController::Initialization();
        UISettingMX::TUnitController::Initialization();
        HotelSetupRoutines::TUnitController::Initialization();
        CustomerRoutines::TUnitController::Initialization();
        TPoolTest::SetUp();
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        for (const TTableDef* table : std::initializer_list<const TTableDef*>{VelkadoDef->UISetting(), VelkadoDef->Personel(), VelkadoDef->Customer(),
                                       VelkadoDef->Departments(), VelkadoDef->PersonelDepartmentsXtab(),
                                       VelkadoDef->HotelSetup(), VelkadoDef->HotelSetupValue(),
                                       VelkadoDef->HotelSetupValueXTab(), VelkadoDef->HotelSetup_DefaultValues(),
                                       VelkadoDef->HotelSetupLog(), VelkadoDef->LogVelkado(), VelkadoDef->System()})
            for (const QString& statement : TSchemaDDL::CreateTable(*table))
                session->Execute(statement);
        HotelSetupKL::TUnitController::Initialization();
        THotelSetupTX::CacheClear(false);
        CustomerFX::TUnitController::Initialization();
    }

    void TearDown() override
    {
        GetLoginSMX().SetSignedOut();
        CustomerFX::TUnitController::Finalization();
        THotelSetupTX::CacheClear(false);
        UISettingMX::TUnitController::Finalization();
        TPoolTest::TearDown();
    }

    // A hotel setting's database-wide value.
    void SetSetting(TSetting ASetting, const QString& AValue) const
    {
        Execute(QStringLiteral("INSERT INTO HotelSetup (SearchKey, KeyValue) VALUES (:K, :V)"),
                {{QStringLiteral("K"), SettingRecord(ASetting).SearchKey}, {QStringLiteral("V"), AValue}});
        // The shared settings rows were read before: read them again.
        THotelSetupTX::CacheClear(true);
    }

    // A hotel's own value of a setting.
    void SetHotelSetting(TSetting ASetting, int ACustomerNumber, const QString& AValue) const
    {
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        session->Execute(QStringLiteral("INSERT INTO HotelSetup (SearchKey, KeyValue) VALUES (:K, NULL)"),
                         {{QStringLiteral("K"), SettingRecord(ASetting).SearchKey}});
        const int setup = int(session->Identity());
        session->Execute(QStringLiteral("INSERT INTO HotelSetupValue (KeyValue) VALUES (:V)"), {{QStringLiteral("V"), AValue}});
        const int value = int(session->Identity());
        session->Execute(QStringLiteral("INSERT INTO HotelSetupValueXTab (HotelSetupNumber, CustomerNumber, FK_ValueNumber) "
                                        "VALUES (:H, :C, :F)"),
                         {{QStringLiteral("H"), setup}, {QStringLiteral("C"), ACustomerNumber}, {QStringLiteral("F"), value}});
        THotelSetupTX::CacheClear(true);
    }

    // A hotel of the database: a sales-channel customer row with a hotel number.
    void AddHotel(int ACustomerNumber, int AHotelNumber, const QString& AName) const
    {
        Execute(QStringLiteral("INSERT INTO Customer (CustomerNumber, CustomerTypeNumber, LASTNAME, HotelNumber, LocalHotel, "
                               "MARKASDELETED) VALUES (:C, :T, :N, :H, 0, 0)"),
                {{QStringLiteral("C"), ACustomerNumber},
                 {QStringLiteral("T"), int(TChosenType::ctSalesChannel)},
                 {QStringLiteral("N"), AName},
                 {QStringLiteral("H"), AHotelNumber}});
    }

    // Signs a user in at hotel 1 (customer number 100).
    void SignIn(int AUserId, TUserType AType = TUserType::utOrdinary) const
    {
        TLoginSMX::TIdentity identity;
        identity.UserIDNumber = AUserId;
        identity.UserName = QStringLiteral("U%1").arg(AUserId);
        identity.UserType = AType;
        identity.HotelNumber = 1;
        identity.HotelCustomerNumber = 100;
        GetLoginSMX().SetSignedIn(identity);
    }

    // A department of hotel 1 with the user in it.
    void AddToHotelDepartment(int AUserId) const
    {
        Execute(QStringLiteral("IF NOT EXISTS (SELECT 1 FROM Departments WHERE HotelNumber = 1) "
                               "INSERT INTO Departments (Name, HotelNumber) VALUES ('Front', 1)"));
        Execute(QStringLiteral("INSERT INTO PersonelDepartmentsXtab (UserIdNumber, FK_Department) "
                               "SELECT :U, PK_Department FROM Departments WHERE HotelNumber = 1"),
                {{QStringLiteral("U"), AUserId}});
    }

    void Execute(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        TDbEngine engine(DatabaseFile);
        engine.CreateSession()->Execute(ASQL, AParams);
    }

    // A UISetting row written by plain SQL.
    void AddSetting(const QString& AName, int AUser, const QByteArray& ABytes, int AType = 1) const
    {
        Execute(QStringLiteral("INSERT INTO UISetting (Name, UserIdNumber, Type, Setting) VALUES (:N, :U, :T, :S)"),
                {{QStringLiteral("N"), AName},
                 {QStringLiteral("U"), AUser},
                 {QStringLiteral("T"), AType},
                 {QStringLiteral("S"), TDbValue::Blob(ABytes)}});
    }

    // The committed rows as "Name/user/type=bytes", ordered by user and name.
    QStringList SettingRows() const
    {
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        const TDbResultSet rs = session->Query(
            QStringLiteral("SELECT Name, UserIdNumber, Type, Setting FROM UISetting ORDER BY UserIdNumber, Name"));
        QStringList rows;
        for (const auto& row : rs.Rows)
            rows << QStringLiteral("%1/%2/%3=%4")
                        .arg(row.at(0).AsString())
                        .arg(row.at(1).AsInteger())
                        .arg(row.at(2).IsNull() ? QStringLiteral("null") : QString::number(row.at(2).AsInteger()))
                        .arg(QString::fromLatin1(row.at(3).AsBlob().toHex()));
        return rows;
    }

    // A personnel row.
    void AddUser(int AUserId, const QString& ACode, int AUserType = 1, int AUserGroup = 3, bool AActive = true) const
    {
        Execute(QStringLiteral("INSERT INTO Personel (UserIdNumber, UserIdCode, FirstName, LastName, UserTypeNumber, "
                               "UserGroup, ActivePerson, PasswordHash) VALUES (:I, :C, :C, :C, :T, :G, :A, '')"),
                {{QStringLiteral("I"), AUserId},
                 {QStringLiteral("C"), ACode},
                 {QStringLiteral("T"), AUserType},
                 {QStringLiteral("G"), AUserGroup},
                 {QStringLiteral("A"), AActive ? 1 : 0}});
    }
};
