#pragma once
// What the executer-log viewer's tests share: the GUI tests' demo database with a data
// folder of their own, the staff's language chosen, the viewer registered with the shell,
// and log rows written by plain SQL.
#include "tests/Units/gui/GuiTestSupport.h"
#include "tests/support/ScopedEnv.h"

#include "Platform/os/MaxInstance.h"
#include "Units/automation/VelkadoExecuterLog.h"

#include <QTemporaryDir>

class TExecuterLogDbTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        TGuiDbTest::SetUp();
        os::ResetApplicationTerminated();
        Execute(QStringLiteral("UPDATE Personel SET LanguageIDPrefered = 9"));
        UnitTable::StartUnits(UnitTable::TLayer::Automation, UnitTable::TLayer::Automation);
    }

    void TearDown() override
    {
        UnitTable::StopUnits(UnitTable::TLayer::Automation, UnitTable::TLayer::Automation);
        os::ResetApplicationTerminated();
        TGuiDbTest::TearDown();
    }

    void AddRow(TDateTime AStamp, int AType, int AUser, const QString& AText) const
    {
        Execute(QStringLiteral("INSERT INTO VelkadoExecuterLog (DateStamp, ModuleName, LogType, LogText, "
                               "FK_UserIDNumber, ClassName, ProcedureName, SessionId) "
                               "VALUES (:D, 'Reports', :T, :X, :U, 'TReportGenerator', 'Run', 'S-1')"),
                {{QStringLiteral("D"), AStamp}, {QStringLiteral("T"), AType}, {QStringLiteral("X"), AText},
                 {QStringLiteral("U"), AUser}});
    }

    QTemporaryDir FHome;
    TScopedEnv FEnv{"VELKADO_HOME", FHome.path()};
};
