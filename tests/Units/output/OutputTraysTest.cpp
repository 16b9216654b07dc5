// Trays and printers of the output rules on a print spooler of the test's own: the set-up
// lists a printer's trays as the spooler reports them, a tray stored for a printer type
// reaches the print job as its input slot, and a printer installed after the list was read
// is found.
#include "OutputTestSupport.h"

#include "Platform/reporting/PrinterDevice.h"
#include "Platform/reporting/PrinterList.h"
#include "Units/output/OutputRuleClientMX.h"
#include "Units/output/PrinterSetupFX.h"
#include "Units/output/TemplateTL.h"
#include "tests/support/PrivateCups.h"

#include <memory>

namespace {

class TOutputTraysTest : public TOutputTest {
protected:
    static void SetUpTestSuite() { Cups = std::make_unique<TPrivateCups>(); }
    static void TearDownTestSuite() { Cups.reset(); }
    void SetUp() override
    {
        TOutputTest::SetUp();
        ASSERT_TRUE(Cups->Started()) << Cups->Error().toStdString();
        ASSERT_TRUE(Cups->AddQueue(S("Front"), TPrivateCups::TwoTrayPpd())) << Cups->Error().toStdString();
        TppPrinterList::Shared().SetSource({});
        Terminal = FirstTerminal(&TerminalName);
        Front = AddPrinter(S("Front desk"), S("front"));
    }
    void TearDown() override
    {
        Cups->DeleteQueue(S("Back"));
        TOutputTest::TearDown();
    }

    static inline std::unique_ptr<TPrivateCups> Cups;
    int Terminal = 0;
    QString TerminalName;
    int Front = 0;
};

TEST_F(TOutputTraysTest, TheSetUpListsAPrintersTraysAndATrayReachesTheJob)
{
    const int invoice = AddPrinterType(int(TDocumentType::dtInvoice), S("Invoice"));
    const int layout = AddTemplate(S("Invoice layout"), int(TTemplateGroup::tg4OutputRule));
    AddRule({.Terminal = Terminal, .PrinterType = invoice, .Printer = Front, .Device = int(TOutputDevice::pdPrinter),
             .Template = layout});
    Execute(S("INSERT INTO PaperTraySetup (DocTypeNumber, DocumentPart, PrinterNumber, Tray) VALUES (:K, 1, :P, 2)"),
            {{S("K"), invoice}, {S("P"), Front}});
    TOutputRuleClientMX setup;
    setup.OutputRuleCurrent().SetTerminalName4Client(TerminalName);
    int updates = 0;
    setup.SetOnUpdatePrinterTrays([&](TObject*) {
        ++updates;
        setup.ReadPrinterTrays();
    });
    setup.SetDataKind(TOutputRuleKind::psetTerminal);
    setup.SetDataKind(TOutputRuleKind::psetPrinter);
    ASSERT_TRUE(setup.Printer()->Client()->Locate(S("PrinterNumber"), Variant(Front)));
    EXPECT_GE(updates, 1);
    TClientDataSet* trays = setup.GetPrinterTray();
    QStringList listed;
    for (trays->First(); !trays->Eof(); trays->Next())
        listed << trays->FieldByName(S("Id"))->AsString() + S(":") + trays->FieldByName(S("Name"))->AsString();
    EXPECT_EQ(listed, (QStringList{S("1:Tray 1"), S("2:Tray 2")}));
    EXPECT_EQ(setup.OutputRuleCurrent().PrinterName(), S("front"));

    // The invoice's first part takes tray 2 of the rule's printer.
    ASSERT_TRUE(setup.TraySetup()->Client()->Locate(S("PrinterNumber;DocTypeNumber;DocumentPart"),
                                                      QList<Variant>{Variant(Front), Variant(invoice), Variant(1)}));
    const int tray = setup.TraySetup()->Properties->Tray();
    ASSERT_TRUE(setup.SetupOutputKind(TDocumentType::dtInvoice, TOutputDevice::pdPrinter, 1));
    const QString printer = setup.OutputRuleCurrent().PrinterName();
    EXPECT_EQ(printer, S("Front"));
    TppPrinterDevice device;
    device.SetPrinterName(printer);
    device.SetBinName(ppTrayBinName(printer, tray));
    device.SetDocumentName(S("Invoice 1001"));
    TppPage page;
    page.AbsolutePageNo = page.PageNo = page.PageCount = 1;
    device.Publish({page});
    const QList<QHash<QString, QString>> jobs = Cups->Jobs(S("Front"));
    ASSERT_FALSE(jobs.isEmpty()) << Cups->Error().toStdString();
    EXPECT_EQ(jobs.last().value(S("job-name")), S("Invoice 1001"));
    EXPECT_EQ(jobs.last().value(S("InputSlot")), S("Lower"));
}

TEST_F(TOutputTraysTest, APrinterInstalledAfterTheListWasReadIsFound)
{
    const int report = AddPrinterType(int(TDocumentType::dtReport), S("Report"));
    AddRule({.Terminal = Terminal, .PrinterType = report, .Printer = AddPrinter(S("Back office"), S("Back")),
             .Device = int(TOutputDevice::pdPrinter)});
    ASSERT_FALSE(TppPrinterList::Shared().Printers().contains(S("Back")));
    ASSERT_TRUE(Cups->AddQueue(S("Back"), TPrivateCups::TwoTrayPpd())) << Cups->Error().toStdString();
    TOutputRuleClientMX resolver;
    resolver.OutputRuleCurrent().SetTerminalName4Client(TerminalName);
    QString printer;
    EXPECT_TRUE(resolver.GetReportPrinterName(printer));
    EXPECT_EQ(printer, S("Back"));
    EXPECT_TRUE(TppPrinterList::Shared().Printers().contains(S("Back")));
}

}   // namespace
