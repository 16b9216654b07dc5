#pragma once
// The database of the mail tests: the small demo chain (its hotel, staff and settings),
// copied for every test, with the settings, the customer register and the login manager
// started as the program starts them, the engine's mail routines registered, the mail
// windows' hooks installed and a demo user signed in.
#include "tests/support/DemoDatabaseTest.h"
#include "tests/support/QStringPrinter.h"

#include "Units/customers/CustomerFX.h"
#include "Units/login/LoginSMX.h"
#include "Units/mail/MailRoutines.h"
#include "Units/mailwindows/MailSenderWindows.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"

#include <QFile>
#include <QTemporaryDir>

class TMailTest : public TDemoDatabaseTest {
protected:
    // The demo's own rows: the hotel (its number and customer number) and two users.
    static constexpr int Hotel = 1;
    static constexpr int Manager = 1, Receptionist = 2;

    static const TDemoFixture& Demo() { return SmallDemo(); }

    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::MailWindows);
        SetUpDemoPool(Demo());
        THotelSetupTX::CacheClear(false);
        THotelSetupTX::SystemDateReload();
        SignIn(Receptionist);
    }

    void TearDown() override
    {
        THotelSetupTX::CacheClear(false);
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::MailWindows);
        TPoolTest::TearDown();
    }

    // Signs a demo user in at the hotel, in the user's first department.
    void SignIn(int AUserIDNumber)
    {
        QString code, password;
        for (const TDemoUser& user : Demo().Result().Staff)
            if (user.UserIDNumber == AUserIDNumber) {
                code = user.UserIDCode;
                password = user.Password;
            }
        const TDbResultSet department = Query(QStringLiteral("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab "
                                                             "WHERE UserIDNumber = %1").arg(AUserIDNumber));
        ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, code, password, department.Value(0, 0).AsInteger(),
                                      Hotel, 0, false),
                  TLoginError::erNone)
            << code.toStdString();
    }
    void SignOut() { GetLoginSMX().Logout(false, false); }

    // A database-wide setting, or a hotel's own value.
    static void Set(TSetting ASetting, const QString& AValue, int AHotelCustomerNumber = 0)
    {
        ASSERT_TRUE(THotelSetupTX::SetSetting(ASetting, AValue, AHotelCustomerNumber));
    }

    // A file in the folder with the contents; its path.
    static QString WriteFile(const QTemporaryDir& AFolder, const QString& AName, const QByteArray& AContents)
    {
        const QString path = AFolder.filePath(AName);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(AContents);
        return path;
    }
};
