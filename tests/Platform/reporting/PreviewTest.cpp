// The print preview on the offscreen platform: paging with the buttons and the page edit,
// zoom by button and typed percentage, the busy state with cancel, and a screenshot for a
// person to look at.
#include "Platform/reporting/Preview.h"
#include "Platform/reporting/PrinterDevice.h"
#include "Platform/reporting/Report.h"
#include "ReportFixtures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <iostream>

using namespace reportfixtures;

namespace {

// 60 rows of 10 mm on A4 with 10 mm margins and a 10 mm footer: 26 rows a page, 3 pages.
struct TThreePages {
    TClientDataSet Data;
    TppDBPipeline Pipeline{&Data, S("plRows")};
    TppReport Report;
    TThreePages()
    {
        Data.FieldDefs().Add(S("Name"), TFieldType::ftString, 20);
        Data.CreateDataSet();
        for (int i = 1; i <= 60; ++i)
            Data.AppendRecord({QStringLiteral("Row %1").arg(i, 2, 10, QLatin1Char('0'))});
        Data.MergeChangeLog();
        Data.First();
        Report.SetDataPipeline(&Pipeline);
        Report.Detail().SetHeight(10);
        Report.Detail().AddDBText(S("Name"), 0, 0, 40);
        Report.Footer().SetHeight(10);
        Report.Footer().AddSystemVariable(TppSysVarType::vtPageNoDesc, 0, 0, 60);
    }
};

// Types into an edit as a user does: select all, the characters, then Enter.
void Type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(edit, &del);
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
}

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Preview.resize(900, 700);
        Preview.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(Preview.Generate(ppReportRun(R.Report)));
        ASSERT_EQ(Preview.PageCount(), 3);
    }
    TThreePages R;
    TppPreviewWidget Preview;
};

TEST_F(PreviewTest, PagesWithButtonsAndPageEdit)
{
    EXPECT_EQ(Preview.CurrentPage(), 1);
    EXPECT_EQ(Preview.StatusText(), S("Page 1 of 3"));
    struct TStep {
        const char* Action;   // a button, or "edit:<text>"
        int Page;
    } steps[] = {
        {"next", 2},     {"next", 3},     {"prior", 2},   {"first", 1},   {"last", 3},
        {"edit:2", 2},   {"edit:9", 3},   {"edit:0", 1},  {"edit:abc", 1}, {"edit:3", 3},
        {"prior", 2},    {"edit:1", 1},
    };
    for (const TStep& s : steps) {
        const QString action = S(s.Action);
        SCOPED_TRACE(action.toStdString());
        if (action == S("next"))
            Preview.NextButton()->click();
        else if (action == S("prior"))
            Preview.PriorButton()->click();
        else if (action == S("first"))
            Preview.FirstButton()->click();
        else if (action == S("last"))
            Preview.LastButton()->click();
        else
            Type(Preview.PageEdit(), action.mid(5));
        EXPECT_EQ(Preview.CurrentPage(), s.Page);
        EXPECT_EQ(Preview.PageEdit()->text(), QString::number(s.Page));
        EXPECT_EQ(Preview.StatusText(), QStringLiteral("Page %1 of 3").arg(s.Page));
        // The page shown is the run's page of that number (its footer says so).
        EXPECT_TRUE(Preview.Pages()[s.Page - 1].Texts().contains(QStringLiteral("Page %1 of 3").arg(s.Page)));
        EXPECT_EQ(Preview.FirstButton()->isEnabled(), s.Page > 1);
        EXPECT_EQ(Preview.PriorButton()->isEnabled(), s.Page > 1);
        EXPECT_EQ(Preview.NextButton()->isEnabled(), s.Page < 3);
        EXPECT_EQ(Preview.LastButton()->isEnabled(), s.Page < 3);
    }
}

TEST_F(PreviewTest, TypedZoomKeepsTheLastValidOne)
{
    Preview.Percent100Button()->click();
    EXPECT_EQ(Preview.ZoomSetting(), TppZoomSetting::zs100Percent);
    EXPECT_EQ(Preview.CalculatedZoom(), 100);
    EXPECT_TRUE(Preview.Percent100Button()->isChecked());
    struct TCase {
        const char* Typed;
        int Zoom;
    } cases[] = {
        {"150", 150}, {"abc", 150}, {"75 %", 75}, {"", 75}, {"-5", 75}, {"0", 75}, {"5000", 800}, {"12x", 800},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        Type(Preview.ZoomEdit(), S(c.Typed));
        EXPECT_EQ(Preview.CalculatedZoom(), c.Zoom);
        EXPECT_EQ(Preview.ZoomEdit()->text(), QStringLiteral("%1 %").arg(c.Zoom));
        EXPECT_EQ(Preview.ZoomSetting(), TppZoomSetting::zsPercentage);
        EXPECT_FALSE(Preview.WholePageButton()->isChecked() || Preview.PageWidthButton()->isChecked()
                     || Preview.Percent100Button()->isChecked());
    }
}

TEST_F(PreviewTest, WholePageFitsAndPageWidthIsWider)
{
    Preview.WholePageButton()->click();
    const int whole = Preview.CalculatedZoom();
    EXPECT_TRUE(Preview.WholePageButton()->isChecked());
    Preview.PageWidthButton()->click();
    const int width = Preview.CalculatedZoom();
    EXPECT_TRUE(Preview.PageWidthButton()->isChecked());
    EXPECT_FALSE(Preview.WholePageButton()->isChecked());
    // The preview is wider than an A4 page's shape: the whole page is limited by the height.
    EXPECT_LT(whole, width);
    // The whole page at that zoom fits into the preview's height (at 96 dpi, A4 is 1123 px tall).
    const double dpi = Preview.logicalDpiY();
    EXPECT_LE(297 / 25.4 * dpi * whole / 100, Preview.height());
    // Zooms that depend on the room follow a resize.
    Preview.resize(1200, 700);
    QCoreApplication::processEvents();
    EXPECT_GT(Preview.CalculatedZoom(), width);
    EXPECT_EQ(Preview.ZoomEdit()->text(), QStringLiteral("%1 %").arg(Preview.CalculatedZoom()));
}

TEST_F(PreviewTest, BusyWhileGeneratingAndCancelKeepsThePagesShown)
{
    Preview.LastButton()->click();
    bool userHandlerRan = false;
    R.Report.OnEndPage = [&] {
        userHandlerRan = true;
        if (R.Report.CurrentPass() == TppPass::ppNone)
            return;   // called directly below
        EXPECT_TRUE(Preview.Busy());
        EXPECT_FALSE(Preview.NextButton()->isEnabled());
        EXPECT_FALSE(Preview.PrintButton()->isEnabled());
        EXPECT_FALSE(Preview.ZoomEdit()->isEnabled());
        EXPECT_TRUE(Preview.CancelButton()->isEnabled());
        if (R.Report.AbsolutePageNo() == 2)
            Preview.CancelButton()->click();
    };
    const bool completed = Preview.Generate(ppReportRun(R.Report));
    EXPECT_FALSE(completed);
    EXPECT_TRUE(userHandlerRan);
    EXPECT_FALSE(Preview.Busy());
    EXPECT_FALSE(Preview.CancelButton()->isEnabled());
    EXPECT_TRUE(Preview.FirstButton()->isEnabled());
    // The pages from before and the page shown stay.
    EXPECT_EQ(Preview.PageCount(), 3);
    EXPECT_EQ(Preview.CurrentPage(), 3);
    EXPECT_EQ(Preview.StatusText(), S("Page 3 of 3"));
    // The report's own handler is given back.
    ASSERT_TRUE(bool(R.Report.OnEndPage));
    userHandlerRan = false;
    R.Report.OnEndPage();
    EXPECT_TRUE(userHandlerRan);

    // Without a cancel the next run completes and starts on its first page.
    R.Report.OnEndPage = nullptr;
    EXPECT_TRUE(Preview.Generate(ppReportRun(R.Report)));
    EXPECT_EQ(Preview.CurrentPage(), 1);
    EXPECT_FALSE(bool(R.Report.OnEndPage));
}

TEST_F(PreviewTest, PrintButtonReportsAPrinterThatIsNotInstalled)
{
    bool dialogShown = false;
    Preview.PrinterDevice().OnPrintDialog = [&](QPrinter&) { return dialogShown = true; };
    Preview.PrinterDevice().SetPrinterName(S("Velkado Missing Printer 4711"));
    EXPECT_THROW(Preview.Print(), EPrinterNotInstalled);
    Preview.PrintButton()->click();
    EXPECT_EQ(Preview.StatusText(), S("Printer \"Velkado Missing Printer 4711\" is not installed"));
    EXPECT_FALSE(dialogShown);
}

TEST_F(PreviewTest, ScreenshotForInspection)
{
    Preview.WholePageButton()->click();
    Preview.NextButton()->click();
    QCoreApplication::processEvents();
    const QImage shot = Preview.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/preview-screenshot.png");
    ASSERT_TRUE(shot.save(path));
    std::cout << "Preview screenshot: " << path.toStdString() << std::endl;
    // The sheet is drawn (white) with its text on it (dark pixels inside the white area).
    int white = 0, dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const int g = qGray(shot.pixel(x, y));
            white += g == 255;
            dark += g < 80;
        }
    EXPECT_GT(white, shot.width() * shot.height() / 10);
    EXPECT_GT(dark, 50);
}

} // namespace
