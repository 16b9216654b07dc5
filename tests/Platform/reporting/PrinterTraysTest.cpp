// Printers and paper trays on a print spooler of the test's own: the trays of a queue come
// from its driver, a job printed with a tray carries that input slot, and the printer list
// sees a queue come and go only when it is refreshed.
#include "Platform/reporting/PrinterDevice.h"
#include "Platform/reporting/PrinterList.h"
#include "ReportFixtures.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>
#include <memory>

using namespace reportfixtures;

namespace {

class PrinterTrays : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Cups = std::make_unique<TPrivateCups>();
        if (Cups->Started())
            QueueAdded = Cups->AddQueue(S("Front"), TPrivateCups::TwoTrayPpd());
    }
    static void TearDownTestSuite()
    {
        TppPrinterList::Shared().SetSource({});
        Cups.reset();
    }
    void SetUp() override
    {
        ASSERT_TRUE(Cups->Started()) << Cups->Error().toStdString();
        ASSERT_TRUE(QueueAdded) << Cups->Error().toStdString();
        TppPrinterList::Shared().SetSource({});
    }

    static TppPages OnePage(const QString& AText)
    {
        TppPage page;
        page.AbsolutePageNo = page.PageNo = page.PageCount = 1;
        TppTextRun run;
        run.Box = QRectF(20, 20, 100, 6);
        run.Text = AText;
        page.Items.push_back(run);
        return {page};
    }

    static inline std::unique_ptr<TPrivateCups> Cups;
    static inline bool QueueAdded = false;
};

TEST_F(PrinterTrays, ComeFromTheDriversInputSlotsInItsOrder)
{
    const QList<TppPrinterTray> trays = ppPrinterTrays(S("Front"));
    ASSERT_EQ(trays.size(), 2);
    EXPECT_EQ(trays[0].Number, 1);
    EXPECT_EQ(trays[0].Name, S("Tray 1"));
    EXPECT_EQ(trays[0].Value, S("Upper"));
    EXPECT_EQ(trays[1].Number, 2);
    EXPECT_EQ(trays[1].Name, S("Tray 2"));
    EXPECT_EQ(trays[1].Value, S("Lower"));
    EXPECT_EQ(trays[1].Option, S("InputSlot"));
    EXPECT_TRUE(ppPrinterTrays(S("Velkado Missing Printer 4711")).isEmpty());
    EXPECT_EQ(ppFindPrinterTray(S("Front"), S("tray 2")).Number, 2);
    EXPECT_EQ(ppFindPrinterTray(S("Front"), S("UPPER")).Number, 1);
    EXPECT_EQ(ppFindPrinterTray(S("Front"), S("Manual")).Number, 0);
    EXPECT_EQ(ppTrayBinName(S("Front"), 2), S("Lower"));
    EXPECT_TRUE(ppTrayBinName(S("Front"), 3).isEmpty());
}

TEST_F(PrinterTrays, AJobTakesItsPaperFromTheChosenTray)
{
    struct TCase {
        const char* BinName;
        const char* InputSlot;   // nullptr: the job names none, so the printer's default feeds it
    } cases[] = {
        {"Lower", "Lower"},
        {"Tray 2", "Lower"},
        {"upper", "Upper"},
        {"Manual", nullptr},
        {"", nullptr},
    };
    int printed = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.BinName);
        TppPrinterDevice device;
        device.SetPrinterName(S("front"));
        device.SetBinName(S(c.BinName));
        device.SetDocumentName(S("Tray job %1").arg(++printed));
        device.Publish(OnePage(S("Receipt")));
        EXPECT_EQ(device.PagesPrinted(), 1);
        const QList<QHash<QString, QString>> jobs = Cups->Jobs(S("Front"));
        ASSERT_EQ(jobs.size(), printed) << Cups->Error().toStdString();
        const QHash<QString, QString>& job = jobs.last();
        EXPECT_EQ(job.value(S("job-name")), S("Tray job %1").arg(printed));
        if (c.InputSlot)
            EXPECT_EQ(job.value(S("InputSlot")), S(c.InputSlot));
        else
            EXPECT_FALSE(job.contains(S("InputSlot")));
    }
}

TEST_F(PrinterTrays, TheListSeesAQueueComeAndGoOnlyAfterARefresh)
{
    TppPrinterList& list = TppPrinterList::Shared();
    EXPECT_EQ(list.Find(S("FRONT")), S("Front"));
    ASSERT_TRUE(Cups->AddQueue(S("Back"), TPrivateCups::TwoTrayPpd())) << Cups->Error().toStdString();
    EXPECT_FALSE(list.Printers().contains(S("Back")));
    list.Refresh();
    EXPECT_TRUE(list.Printers().contains(S("Back")));
    EXPECT_TRUE(TppPrinterDevice::PrinterInstalled(S("back")));
    ASSERT_TRUE(Cups->DeleteQueue(S("Back"))) << Cups->Error().toStdString();
    EXPECT_EQ(list.Find(S("back")), S("Back"));
    list.Refresh();
    EXPECT_TRUE(list.Find(S("back")).isEmpty());
    EXPECT_EQ(list.Find(S("Front")), S("Front"));
}

} // namespace
