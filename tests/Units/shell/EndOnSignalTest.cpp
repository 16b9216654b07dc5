// SIGTERM while a modal window holds the program: the crash report's error window and a
// start-up message close, the main window after them, and the program is asked to end.
#include "Platform/os/MaxInstance.h"
#include "Platform/os/TerminationSignals.h"
#include "Units/shell/ApplicationUnit.h"
#include "Units/shell/ReportErrorUnit.h"

#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>
#include <csignal>

namespace {

TEST(EndOnSignalTest, SigtermClosesTheCrashReportAndThenTheMainWindow)
{
    QWidget main;
    main.show();
    os::TTerminationSignals termination([&main] { TVelkadoApplication::EndOnRequest(&main); });
    ASSERT_TRUE(termination.Installed());
    TfrmReportError report(&main);
    report.SetHTMLText(QStringLiteral("Exception information:\n  2.6 Message       : no such table: UISetting\n"));
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    EXPECT_EQ(report.exec(), QDialog::Rejected);
    EXPECT_FALSE(main.isVisible());
    // With a main window its own close ends the run, not the request to terminate.
    EXPECT_FALSE(os::ApplicationTerminated());
}

TEST(EndOnSignalTest, BeforeTheMainWindowSigtermEndsTheStartUpFromItsMessage)
{
    os::TTerminationSignals termination([] { TVelkadoApplication::EndOnRequest(nullptr); });
    QMessageBox message(QMessageBox::Critical, QStringLiteral("Error"), QStringLiteral("The database file x.db is damaged."),
                        QMessageBox::Retry | QMessageBox::Close);
    QTimer::singleShot(0, [] { std::raise(SIGINT); });
    message.exec();
    EXPECT_FALSE(message.isVisible());
    EXPECT_TRUE(os::ApplicationTerminated());
    os::ResetApplicationTerminated();
}

}   // namespace
