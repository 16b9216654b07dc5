// The error window shown after a crash report: the message of a plain and of an HTML
// report, the window growing with the message up to fifteen lines, the details shown and
// hidden, an HTML report's details without its command-line parameters, and whether the
// program is to end.
#include "tests/Units/gui/GuiTestSupport.h"
#include "tests/support/Fixtures.h"
#include "tests/support/QStringPrinter.h"

#include "Units/shell/ReportErrorUnit.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

QString Fixture(const char* AName)
{
    QFile f(FixturePath(QStringLiteral("errorlog/") + QString::fromLatin1(AName)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

// A plain report whose message has ALines lines.
QString PlainReport(int ALines)
{
    QString report = QStringLiteral("Exception information:\n  2.6 Message       : Line 1\n");
    for (int i = 2; i <= ALines; ++i)
        report += QStringLiteral("Line %1\n").arg(i);
    return report + QStringLiteral("\nUser:\n  3.1 ID        : 4\n");
}

TEST(ReportErrorTest, TheMessageGrowsTheWindowUpToFifteenLines)
{
    TfrmReportError base;
    base.SetHTMLText(PlainReport(1));
    const int baseHeight = base.MessagePanel()->height();
    EXPECT_EQ(base.MessageMemo()->toPlainText(), QStringLiteral("Line 1"));

    const struct {
        int Lines;
        int Shown;
        bool ScrollBar;
    } cases[] = {{2, 2, false}, {3, 3, false}, {14, 14, false}, {15, 15, true}, {20, 15, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Lines);
        TfrmReportError form;
        form.SetHTMLText(PlainReport(c.Lines));
        // The message is the "2.6 Message" value and the lines after it, up to "User:".
        EXPECT_EQ(form.MessageMemo()->toPlainText().split(QLatin1Char('\n')).size(), c.Lines);
        EXPECT_EQ(form.MessageMemo()->height(), c.Shown * TfrmReportError::MessageLineHeight);
        EXPECT_EQ(form.MessagePanel()->height(), baseHeight + (c.Shown - 2) * TfrmReportError::MessageLineHeight);
        EXPECT_EQ(form.MessageMemo()->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.ScrollBar);
        // The whole report is in the details.
        EXPECT_EQ(form.DetailsMemo()->toPlainText(), PlainReport(c.Lines));
        EXPECT_TRUE(form.HTMLViewer()->isHidden());
    }
}

TEST(ReportErrorTest, AnHtmlReportShowsItsMessageAndHidesItsParameters)
{
    TfrmReportError form;
    form.SetHTMLText(Fixture("html-report.html"));
    EXPECT_EQ(form.MessageMemo()->toPlainText(), QStringLiteral("Deadlock while closing the day\nCash box totals"));
    EXPECT_TRUE(form.DetailsMemo()->isHidden());
    EXPECT_FALSE(form.HTMLViewer()->isHidden());
    const QString shown = form.HTMLViewer()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Nina Night")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Parameters")));
    EXPECT_FALSE(shown.contains(QStringLiteral("night-secret")));
}

TEST(ReportErrorTest, TheDetailsStartHiddenAndToggle)
{
    TfrmReportError form;
    form.SetHTMLText(Fixture("plain-report.txt"));
    form.show();
    EXPECT_TRUE(form.DetailsHidden());
    EXPECT_TRUE(form.DetailsPanel()->isHidden());
    EXPECT_EQ(form.DetailsLabel()->text(), QStringLiteral("To view message details,"));
    const int closedHeight = form.height();
    SaveScreenshot(form.grab().toImage(), QStringLiteral("TfrmReportError"));

    form.ToggleDetails();
    EXPECT_FALSE(form.DetailsHidden());
    EXPECT_FALSE(form.DetailsPanel()->isHidden());
    EXPECT_EQ(form.height(), TfrmReportError::DetailsHeight);
    EXPECT_EQ(form.DetailsLabel()->text(), QStringLiteral("To close message details,"));
    SaveScreenshot(form.grab().toImage(), QStringLiteral("TfrmReportError-details"));

    form.ToggleDetails();
    EXPECT_TRUE(form.DetailsPanel()->isHidden());
    EXPECT_EQ(form.height(), closedHeight);
}

TEST(ReportErrorTest, ClosingTellsWhetherTheProgramEnds)
{
    {
        TfrmReportError form;
        form.SetHTMLText(PlainReport(1));
        EXPECT_TRUE(form.DontRecoverButton()->isChecked());
        form.OKButton()->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_TRUE(form.Terminate());
    }
    TfrmReportError form;
    form.SetHTMLText(PlainReport(1));
    form.RecoverButton()->setChecked(true);
    form.OKButton()->click();
    EXPECT_FALSE(form.Terminate());

    // The chosen part of the message goes to the clipboard.
    form.MessageMemo()->selectAll();
    form.CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Line 1"));
}

}   // namespace
