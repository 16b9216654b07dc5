#pragma once
// The reports main window as the tests open it: made afresh in AMain, at the 1366×768 the
// screenshots are taken at, shown and exposed, so that its MDI area and calendar have their
// real sizes before a test opens reports in it.
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reportsmain/ReportsMainWindow.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

inline TReportsMain& OpenReportsMain(std::unique_ptr<TReportsMain>& AMain)
{
    // The window before goes first: its end takes the preview's registration with it.
    AMain.reset();
    AMain.reset(TFormVelkado::Create<TReportsMain>());
    AMain->resize(1366, 768);
    AMain->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(AMain.get()));
    return *AMain;
}
