// The foundation's widget services: the crash report's screen shot takes only the
// program's own active window, on the main thread.
#include "tests/support/ActiveWindow.h"

#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/gui/FoundationWidgets.h"

#include <gtest/gtest.h>

#include <QImage>

#include <thread>

namespace {

class FoundationWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override { FoundationWidgets::TUnitController::Initialization(); }
    void TearDown() override { FoundationWidgets::TUnitController::Finalization(); }
};

}   // namespace

TEST_F(FoundationWidgetsTest, ScreenShotsTakeOnlyTheProgramsActiveWindowOnTheMainThread)
{
    QImage none;
    TMadExceptDebugHandler::GetScreenShot(TScreenShotType::sstActiveWindow, none);
    EXPECT_TRUE(none.isNull());
    TActiveWindow window;
    QImage shot;
    TMadExceptDebugHandler::GetScreenShot(TScreenShotType::sstPrimaryMonitor, shot);
    EXPECT_EQ(shot.size(), QSize(120, 80));
    QImage desktop;
    TMadExceptDebugHandler::GetScreenShot(TScreenShotType::sstDesktop, desktop);
    EXPECT_TRUE(desktop.isNull());
    QImage fromWorker;
    std::thread worker([&] { TMadExceptDebugHandler::GetScreenShot(TScreenShotType::sstActiveWindow, fromWorker); });
    worker.join();
    EXPECT_TRUE(fromWorker.isNull());
}
