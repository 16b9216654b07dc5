#pragma once
// The report windows' tests: the GUI tests' demo database with a main window whose MDI
// area holds the windows, a demo manager signed in.
#include "tests/Units/gui/GuiTestSupport.h"

#include "Platform/widgets/Application.h"
#include "Units/reportframework/ReportBuilderComponent.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

class TReportWindowTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        TGuiDbTest::SetUp();
        Main = std::make_unique<QMainWindow>();
        Area = new QMdiArea;
        Main->setCentralWidget(Area);
        Main->resize(1000, 720);
        Main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
        TApplication::SetMainForm(Main.get());
        SignIn(Manager);
    }

    void TearDown() override
    {
        Area->closeAllSubWindows();
        FreeReportOutputInfo();
        TApplication::SetMainForm(nullptr);
        Main.reset();
        TGuiDbTest::TearDown();
    }

    std::unique_ptr<QMainWindow> Main;
    QMdiArea* Area = nullptr;
};
