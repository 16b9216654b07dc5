// The producer sends a report to the device its type names: the registered preview for
// "Screen", a file device by name, or what the print dialog chose (with the dialog's outcome
// handed to the close event); a cancelled dialog prints nothing.
#include "Platform/reporting/Producer.h"
#include "Platform/reporting/Report.h"
#include "ReportFixtures.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reportfixtures;

namespace {

struct TNameList {
    TClientDataSet Names;
    TppDBPipeline Pipeline{&Names, S("plNames")};
    TppReport Report;
    TNameList()
    {
        Names.FieldDefs().Add(S("Name"), TFieldType::ftString, 20);
        Names.CreateDataSet();
        for (const char* n : {"Ada", "Bo", "Cy"})
            Names.AppendRecord({S(n)});
        Names.MergeChangeLog();
        Report.SetName(S("ppNames"));
        Report.SetDataPipeline(&Pipeline);
        Report.Detail().SetHeight(6);
        Report.Detail().AddDBText(S("Name"), 0, 0, 40);
    }
};

TEST(Producer, ScreenGoesToTheRegisteredPreviewOnly)
{
    TNameList list;
    list.Report.SetDeviceType(ppScreenDevice);
    TppProducer::SetPreviewHandler({});
    EXPECT_THROW(list.Report.Print(), EReportError);
    int previews = 0;
    TppProducer::SetPreviewHandler([&](TppProducer& p) {
        ++previews;
        EXPECT_EQ(&p, &list.Report);
    });
    list.Report.Print();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(list.Report.Pages().empty());
    TppProducer::SetPreviewHandler({});
}

TEST(Producer, FileDevicesByNameAndThroughTheDialog)
{
    QTemporaryDir dir;
    TNameList list;
    list.Report.SetDeviceType(S("CSVFile"));
    list.Report.SetTextFileName(dir.filePath(S("names.csv")));
    list.Report.Print();
    QFile csv(dir.filePath(S("names.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 4);

    list.Report.SetDeviceType(S("NoSuchDevice"));
    EXPECT_THROW(list.Report.Print(), EReportError);

    // The dialog chooses a PDF file; the close event sees the choice.
    const QString pdf = dir.filePath(S("names.pdf"));
    int closed = 0;
    list.Report.OnPrintDialogClose = [&](TppProducer& p) {
        ++closed;
        EXPECT_EQ(p.PrintDialogResult(), TppModalResult::mrOk);
        EXPECT_EQ(p.PrintDialogChoice().DeviceType, S("PDFFile"));
    };
    list.Report.OnPrintDialog = [&](TppPrintDialogChoice& c) {
        EXPECT_TRUE(c.AllowPrintToFile);
        EXPECT_TRUE(c.FileDevices.contains(S("PDFFile")));
        c.PrintToFile = true;
        c.DeviceType = S("PDFFile");
        c.FileName = pdf;
        return true;
    };
    list.Report.SetDeviceType(ppPrinterDevice);
    list.Report.SetShowPrintDialog(true);
    list.Report.SetAllowPrintToFile(true);
    list.Report.Print();
    EXPECT_EQ(closed, 1);
    QProcess text;
    text.start(S("pdftotext"), {pdf, S("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* n : {"Ada", "Bo", "Cy"})
        EXPECT_TRUE(out.contains(S(n))) << n;

    // Cancelled: nothing is made.
    list.Report.Reset();
    QFile::remove(pdf);
    list.Report.OnPrintDialogClose = [&](TppProducer& p) { EXPECT_EQ(p.PrintDialogResult(), TppModalResult::mrCancel); };
    list.Report.OnPrintDialog = [](TppPrintDialogChoice&) { return false; };
    list.Report.Print();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(Producer, UnknownPrintersLeaveTheDefaultAndArchivesStayOff)
{
    TNameList list;
    list.Report.SetPrinterName(S("No Such Printer 4711"));
    EXPECT_TRUE(list.Report.PrinterName().isEmpty());
    list.Report.SetAllowPrintToArchive(true);
    EXPECT_FALSE(list.Report.AllowPrintToArchive());
}

}   // namespace
