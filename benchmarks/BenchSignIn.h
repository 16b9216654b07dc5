#pragma once
// Signs the demo's manager in at hotel 1, in the manager's first department, on the
// database file AFile: what a benchmark needs whose code names the signed-in user (report
// windows, the recreation lock).
#include "Platform/database/DbEngine.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonelTL.h"
#include "tools/demo/DemoFixture.h"

#include <stdexcept>

inline void SignInManager(const TDemoFixture& AFixture, const QString& AFile)
{
    QString password;
    for (const TDemoUser& user : AFixture.Result().Staff)
        if (user.UserIDCode == QLatin1String("MANAGER"))
            password = user.Password;
    TDbEngine engine(AFile);
    const TDbResultSet department = engine.CreateSession()->Query(
        QStringLiteral("SELECT MIN(d.FK_Department) FROM PersonelDepartmentsXtab d JOIN Personel p ON p.UserIDNumber = d.UserIDNumber "
                       "WHERE p.UserIDCode = 'MANAGER'"));
    if (GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, QStringLiteral("MANAGER"), password, int(department.Value(0, 0).AsInteger()),
                            1, 0, false) != TLoginError::erNone)
        throw std::runtime_error("the manager could not sign in");
}
