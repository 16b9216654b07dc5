// The output rules of one terminal of the small demo hotel, resolved: the printer of a
// report, the rule a payment, a pinpad or a kitchen printer number picks, card receipts,
// the translation of a template for a country, the no-sale printer, and the set-up's
// validation of printers and rules.
#include "OutputTestSupport.h"

#include "Platform/reporting/PrinterList.h"
#include "Units/data/BaseX.h"
#include "Units/login/LoginSMX.h"
#include "Units/output/OutputRuleClientMX.h"
#include "Units/output/PrinterSetupFX.h"
#include "Units/output/TemplateFX.h"
#include "tests/support/CaptureLog.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace {

constexpr int KindReport = int(TDocumentType::dtReport);
constexpr int KindPreview = int(TDocumentType::dtReportPreview);
constexpr int KindSale = int(TDocumentType::dtSale);
constexpr int KindNoSale = int(TDocumentType::dtNoSale);
constexpr int KindCreditCard = int(TDocumentType::dtCreditCard);
constexpr int DevicePrinter = int(TOutputDevice::pdPrinter);
constexpr int DevicePinpad = int(TOutputDevice::pdPinpad);
constexpr int GroupOutputRule = int(TTemplateGroup::tg4OutputRule);
// The demo hotel: customer 1, in country 1.
constexpr int Hotel = 1;

class TOutputRulesTest : public TOutputTest {
protected:
    void SetUp() override
    {
        TOutputTest::SetUp();
        ASSERT_TRUE(Folder.isValid());
        Terminal = FirstTerminal(&TerminalName);
        QFile command(Folder.filePath(S("label.cmd")));
        ASSERT_TRUE(command.open(QIODevice::WriteOnly));
        Screen = AddPrinter(S("Screen"), S("Screen"));
        Kitchen = AddPrinter(S("Kitchen"), S("Kitchen"), S("\x1b" "p0"));
        Office = AddPrinter(S("Office"), S("Office Laser"));
        Missing = AddPrinter(S("Gone"), S("Gone Printer"));
        Label = AddPrinter(S("Label"), S("\"") + command.fileName() + S("\" /p 1"));
        OldLabel = AddPrinter(S("Old label"), S("\"") + Folder.filePath(S("old.cmd")) + S("\" /p"));
        Redirected = AddPrinter(S("Front laser"), S("HP LaserJet"));
        TppPrinterList::Shared().SetSource([this] {
            ++PrinterListReads;
            return SystemPrinters;
        });
    }

    void TearDown() override
    {
        TppPrinterList::Shared().SetSource({});
        GetLoginSMX().SetWifiPinpadIsAvailable(false);
        TOutputTest::TearDown();
    }

    // A resolver of the test terminal that reads the rules as they are now.
    std::unique_ptr<TOutputRuleClientMX> Resolver() const
    {
        auto resolver = std::make_unique<TOutputRuleClientMX>();
        resolver->OutputRuleCurrent().SetTerminalName4Client(TerminalName);
        return resolver;
    }
    int Rule(int APrinterType, int APrinter, int ADevice = DevicePrinter, int ATemplate = 0, int AWare = 0, int ASort = 0,
             const QString& AName = {}) const
    {
        return AddRule({.Terminal = Terminal, .PrinterType = APrinterType, .Printer = APrinter, .Device = ADevice,
                        .Template = ATemplate, .WarePayment = AWare, .SortNumber = ASort, .Name = AName});
    }
    void ClearRules() const
    {
        Execute(S("DELETE FROM PrinterSetupXTab"));
        Execute(S("DELETE FROM PrinterTypes"));
    }

    QTemporaryDir Folder;
    int Terminal = 0;
    QString TerminalName;
    int Screen = 0, Kitchen = 0, Office = 0, Missing = 0, Label = 0, OldLabel = 0, Redirected = 0;
    QStringList SystemPrinters = {S("Kitchen"), S("Office Laser"), S("HP LaserJet (from FRONT) in session 2"),
                                  S("HP LaserJet (from FRONT)")};
    int PrinterListReads = 0;
};

TEST_F(TOutputRulesTest, AReportGoesToTheRulesPrinterUnlessItIsTheScreen)
{
    struct TCase {
        const char* Name;
        std::function<void()> Rules;
        bool Result;
        std::function<QString()> PrinterName;
    };
    const std::vector<TCase> cases = {
        {"installed printer", [&] { Rule(AddPrinterType(KindReport, S("Report")), Kitchen); }, true, [] { return S("Kitchen"); }},
        {"the screen", [&] { Rule(AddPrinterType(KindReport, S("Report")), Screen); }, false, [] { return S("Screen"); }},
        {"not among the system's printers", [&] { Rule(AddPrinterType(KindReport, S("Report")), Missing); }, false,
         [] { return QString(); }},
        {"not in the printers table", [&] { Rule(AddPrinterType(KindReport, S("Report")), 4711); }, false,
         [] { return QString(); }},
        {"a command file that exists", [&] { Rule(AddPrinterType(KindReport, S("Report")), Label); }, true,
         [&] { return Query(S("SELECT FullPath FROM Printers WHERE PrinterNumber = :P"), {{S("P"), Label}}).Value(0, 0).AsString(); }},
        {"a command file that does not", [&] { Rule(AddPrinterType(KindReport, S("Report")), OldLabel); }, false,
         [] { return QString(); }},
        {"part of the system's name", [&] { Rule(AddPrinterType(KindReport, S("Report")), Redirected); }, true,
         [] { return S("HP LaserJet"); }},
        {"no printer type of the kind", [&] { Rule(AddPrinterType(KindSale, S("Sale")), Kitchen); }, false,
         [] { return QString(); }},
        {"two printer types of the kind",
         [&] {
             Rule(AddPrinterType(KindReport, S("Report")), Kitchen);
             AddPrinterType(KindReport, S("Report 2"));
         },
         false, [] { return QString(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearRules();
        c.Rules();
        auto resolver = Resolver();
        QString printer = S("unset");
        EXPECT_EQ(resolver->GetReportPrinterName(printer), c.Result);
        EXPECT_EQ(printer, c.PrinterName());
    }
    // The record holds the name as the system lists it.
    auto resolver = Resolver();
    QString printer;
    ClearRules();
    Rule(AddPrinterType(KindPreview, S("Preview")), Redirected);
    resolver = Resolver();
    EXPECT_TRUE(resolver->GetReportPreviewPrinterName(printer));
    EXPECT_EQ(resolver->OutputRuleCurrent().PrinterName(), S("HP LaserJet (from FRONT)"));
    EXPECT_FALSE(resolver->GetReportPrinterName(printer));
}

TEST_F(TOutputRulesTest, APrinterMissingFromTheListIsLookedForAgainAfterARefresh)
{
    TLogScope scope;
    TCaptureLog& log = scope.Log;
    SystemPrinters = {S("Kitchen")};
    const int report = AddPrinterType(KindReport, S("Report"));
    Rule(report, Office);
    auto resolver = Resolver();
    QString printer;
    const int readsBefore = PrinterListReads;
    // Installed after the list was read: the first attempt refreshes the list.
    TppPrinterList::Shared().Printers();
    SystemPrinters << S("Office Laser");
    EXPECT_TRUE(resolver->GetReportPrinterName(printer));
    EXPECT_EQ(printer, S("Office Laser"));
    EXPECT_GT(PrinterListReads, readsBefore);
    // The path asked for and the list before the refresh are logged.
    EXPECT_TRUE(log.Contains(S("Office Laser")));
    EXPECT_TRUE(log.Contains(S("Kitchen")));
    // Never installed: three attempts, then the list is logged and the printer refused.
    ClearRules();
    Rule(AddPrinterType(KindReport, S("Report")), Missing);
    resolver = Resolver();
    EXPECT_FALSE(resolver->GetReportPrinterName(printer));
    EXPECT_EQ(resolver->OutputRuleCurrent().ResultCode(), TResultCodeFolio::rcfPrintDeviceWindows);
    int missingLogged = 0;
    for (const TCaptureLog::TEntry& entry : log.Entries)
        if (entry.Type == TLogEntryType::letInfo && entry.Text.contains(S("Gone Printer")))
            ++missingLogged;
    EXPECT_EQ(missingLogged, 3);   // asked for, after the second attempt, not found
}

TEST_F(TOutputRulesTest, APaymentsRuleIsPreferredAndOtherPaymentsTakeTheKindsRule)
{
    const int sale = AddPrinterType(KindSale, S("Sale"));
    const int receipt = AddTemplate(S("Receipt"), GroupOutputRule);
    Rule(sale, Kitchen, DevicePrinter, receipt, 0, 1);
    Rule(sale, Office, DevicePrinter, receipt, 9, 2);   // for payment ware 9, the demo's payment card
    TClientDataSet payments;
    payments.FieldDefs().Add(S("WareNumber"), TFieldType::ftInteger);
    payments.CreateDataSet();
    auto resolver = Resolver();
    struct TCase {
        QList<int> Wares;
        const char* Printer;
    } cases[] = {{{9}, "Office Laser"}, {{8}, "Kitchen"}, {{8, 9}, "Office Laser"}, {{}, "Kitchen"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Printer);
        payments.EmptyDataSet();
        for (int ware : c.Wares)
            payments.AppendRecord({Variant(ware)});
        TOutputBase request;
        TOutputRuleVO ask;
        ask.SetRequest4Client(TDocumentType::dtSale, TOutputDevice::pdPrinter, 0);
        request.Assign(&ask);
        EXPECT_TRUE(resolver->SetupOutputKind(&request, Hotel, &payments));
        EXPECT_EQ(request.PrinterName(), S(c.Printer));
        EXPECT_EQ(request.TemplateName(), S("Receipt"));
        EXPECT_EQ(request.OutputDevice(), TOutputDevice::pdPrinter);
    }
    payments.AppendRecord({Variant(8)});
    payments.AppendRecord({Variant(9)});
    payments.First();
    EXPECT_EQ(resolver->GetPaymentFilter(&payments), S("FkWarePayment=8 or FkWarePayment=9"));
    EXPECT_TRUE(payments.Eof());
    EXPECT_EQ(resolver->OutputRule()->Client()->Filter(), QStringLiteral("(PrinterTypeNumber=%1) and (OutputDevice<>10)").arg(sale));
}

TEST_F(TOutputRulesTest, WithoutAPrinterTypeOfTheKindOnlyTheDeviceFilters)
{
    const int report = AddPrinterType(KindReport, S("Report"));
    const int receipt = AddTemplate(S("Receipt"), GroupOutputRule);
    Rule(report, Kitchen, DevicePrinter, receipt);
    auto resolver = Resolver();
    // No sale type: the device condition alone picks the report's rule.
    EXPECT_TRUE(resolver->SetupOutputKind(TDocumentType::dtSale, TOutputDevice::pdPrinter, Hotel));
    EXPECT_EQ(resolver->OutputRule()->Client()->Filter(), S("(OutputDevice<>10)"));
    EXPECT_EQ(resolver->OutputRuleCurrent().PrinterName(), S("Kitchen"));
    // A rule that names no device fails that too: every rule of the terminal shows.
    Execute(S("UPDATE PrinterSetupXTab SET OutputDevice = NULL"));
    resolver = Resolver();
    EXPECT_TRUE(resolver->SetupOutputKind(TDocumentType::dtSale, TOutputDevice::pdPrinter, Hotel));
    EXPECT_EQ(resolver->OutputRule()->Client()->Filter(), QString());
    EXPECT_FALSE(resolver->OutputRule()->Client()->Filtered());
    EXPECT_EQ(resolver->OutputRule()->Client()->RecordCount(), 1);
}

TEST_F(TOutputRulesTest, ALoginWithAPinpadTakesThePinpadRulesFirst)
{
    const int sale = AddPrinterType(KindSale, S("Sale"));
    const int receipt = AddTemplate(S("Receipt"), GroupOutputRule);
    const int kitchen = Rule(sale, Kitchen, DevicePrinter, receipt, 0, 1);
    const int pinpad = Rule(sale, 0, DevicePinpad, receipt, 0, 2);
    GetLoginSMX().SetWifiPinpadIsAvailable(true);
    auto resolver = Resolver();
    EXPECT_TRUE(resolver->SetupOutputKind(TDocumentType::dtSale, TOutputDevice::pdPrinter, Hotel));
    EXPECT_EQ(resolver->OutputRuleCurrent().OutputDevice(), TOutputDevice::pdPinpad);
    EXPECT_TRUE(resolver->OutputRuleCurrent().PrinterName().isEmpty());
    // Without a pinpad rule the device condition is dropped.
    Execute(S("DELETE FROM PrinterSetupXTab WHERE PkOutputRule = :R"), {{S("R"), pinpad}});
    resolver = Resolver();
    EXPECT_TRUE(resolver->SetupOutputKind(TDocumentType::dtSale, TOutputDevice::pdPrinter, Hotel));
    EXPECT_EQ(resolver->OutputRuleCurrent().PrinterName(), S("Kitchen"));
    EXPECT_EQ(resolver->OutputRule()->Client()->Filter(), QStringLiteral("(PrinterTypeNumber=%1)").arg(sale));
    // A rule for a printer without a printer cannot print.
    Execute(S("UPDATE PrinterSetupXTab SET PrinterNumber = NULL WHERE PkOutputRule = :R"), {{S("R"), kitchen}});
    resolver = Resolver();
    EXPECT_FALSE(resolver->SetupOutputKind(TDocumentType::dtSale, TOutputDevice::pdPrinter, Hotel));
    EXPECT_EQ(resolver->OutputRuleCurrent().ResultCode(), TResultCodeFolio::rcfPrintDevice);
    // A view may accept it.
    resolver->OnNotifyView = [&](TObject*) {
        EXPECT_EQ(resolver->EventData().TableName, S("Printer"));
        resolver->EventData().ResultCodeSet.Clear();
    };
    EXPECT_TRUE(resolver->SetupOutputKind(TDocumentType::dtSale, TOutputDevice::pdPrinter, Hotel));
}

TEST_F(TOutputRulesTest, AKitchenRequestWithATemplateNumberNamesItsPrinter)
{
    const int sale = AddPrinterType(KindSale, S("Sale"));
    const int receipt = AddTemplate(S("Receipt"), GroupOutputRule);
    Rule(sale, Office, DevicePrinter, receipt, 8);
    Rule(sale, Kitchen, DevicePrinter, receipt);
    TClientDataSet payments;
    payments.FieldDefs().Add(S("WareNumber"), TFieldType::ftInteger);
    payments.CreateDataSet();
    payments.AppendRecord({Variant(8)});
    auto resolver = Resolver();
    TOutputRuleVO sale8;
    sale8.SetRequest4Client(TDocumentType::dtSale, TOutputDevice::pdPrinter, 0);
    ASSERT_TRUE(resolver->SetupOutputKind(&sale8, Hotel, &payments));
    EXPECT_EQ(sale8.PrinterName(), S("Office Laser"));
    // The kitchen order goes to the printer its template number names; the payment's filter stays.
    EXPECT_TRUE(resolver->SetupOutputKind(TDocumentType::dtKitchen, TOutputDevice::pdPrinter, Kitchen, Hotel));
    EXPECT_EQ(resolver->OutputRuleCurrent().PrinterName(), S("Kitchen"));
    EXPECT_EQ(resolver->OutputRuleCurrent().PrinterNumber(), Kitchen);
    EXPECT_EQ(resolver->OutputRuleCurrent().PaymentFilter(), S("FkWarePayment=8"));
    // A number that names no printer is refused, and a view hears of it.
    TResultCodeFolioSet reported;
    resolver->OnNotifyView = [&](TObject*) { reported = resolver->EventData().ResultCodeSet; };
    EXPECT_FALSE(resolver->SetupOutputKind(TDocumentType::dtKitchen, TOutputDevice::pdPrinter, 4711, Hotel));
    EXPECT_TRUE(reported.Contains(TResultCodeFolio::rcfPrintDevice));
}

TEST_F(TOutputRulesTest, CardReceipts)
{
    const int card = AddPrinterType(KindCreditCard, S("Credit card"));
    const int sale = AddPrinterType(KindSale, S("Sale"));
    const int receipt = AddTemplate(S("Sale receipt"), GroupOutputRule);
    // A card rule named " A4 " prints the receipt as a page of its own.
    Rule(card, Kitchen, DevicePrinter, 0, 0, 0, S(" A4 "));
    Rule(sale, Office, DevicePrinter, receipt);
    auto resolver = Resolver();
    EXPECT_TRUE(resolver->SetupOutputKind(TDocumentType::dtCreditCard, TOutputDevice::pdPrinter, Hotel));
    EXPECT_EQ(resolver->OutputRuleCurrent().TemplateName(), S("A4"));
    EXPECT_EQ(resolver->OutputRuleCurrent().TemplateNumber(), 0);
    EXPECT_EQ(resolver->OutputRuleCurrent().PrinterName(), S("Kitchen"));
    // Without a printer the card receipt takes the sale's rule.
    Execute(S("UPDATE PrinterSetupXTab SET PrinterNumber = NULL, OutputDevice = NULL WHERE PrinterTypeNumber = :C"),
            {{S("C"), card}});
    resolver = Resolver();
    EXPECT_TRUE(resolver->SetupOutputKind(TDocumentType::dtCreditCard, TOutputDevice::pdPrinter, Hotel));
    EXPECT_EQ(resolver->OutputRuleCurrent().OutputKind(), TDocumentType::dtSale);
    EXPECT_EQ(resolver->OutputRuleCurrent().PrinterName(), S("Office Laser"));
    EXPECT_EQ(resolver->OutputRuleCurrent().TemplateName(), S("Sale receipt"));
}

TEST_F(TOutputRulesTest, ATemplateIsTranslatedForTheRequestsCountry)
{
    // Country 2's documents use the templates of country 3.
    Execute(S("UPDATE Countries SET FkCountryMasterTemplateAlt = 3 WHERE CountryNumber = 2"));
    const int sale = AddPrinterType(KindSale, S("Sale"));
    const int master = AddTemplate(S("Receipt"), GroupOutputRule);
    const int swedish = AddTemplate(S("Kvitto"), GroupOutputRule, master, 3);
    AddTemplate(S("Kvittering"), GroupOutputRule, master, 2);
    Rule(sale, Kitchen, DevicePrinter, master);
    struct TCase {
        const char* Name;
        bool WithChild;
        int RequestCountry;
        int RuleCountry;
        int Template;
        const char* TemplateName;
        int Language;
    } cases[] = {
        {"the request's country", true, 2, 0, swedish, "Kvitto", 3},
        {"the rule's country first", true, 1, 2, swedish, "Kvitto", 3},
        {"the hotel's own country", true, 0, 0, master, "Receipt", 0},
        {"no translation: the master", false, 2, 0, master, "Receipt", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!c.WithChild)
            Execute(S("DELETE FROM Templates WHERE TemplateNumber = :T"), {{S("T"), swedish}});
        Execute(S("UPDATE PrinterSetupXTab SET FkCountry = :C"),
                {{S("C"), c.RuleCountry == 0 ? TDbValue::Null() : TDbValue(c.RuleCountry)}});
        auto resolver = Resolver();
        TOutputRuleVO request;
        request.SetRequest4Client(TDocumentType::dtSale, TOutputDevice::pdPrinter, 0);
        request.SetTemplate4Client(QString(), 0, c.RequestCountry);
        ASSERT_TRUE(resolver->SetupOutputKind(&request, Hotel, nullptr));
        EXPECT_EQ(request.TemplateNumber(), c.Template);
        EXPECT_EQ(request.TemplateName(), S(c.TemplateName));
        EXPECT_EQ(request.LanguageCountryPk(), c.Language);
    }
    // Without any template the view hears rcfReceiptTemplate, and may accept it.
    Execute(S("UPDATE PrinterSetupXTab SET FkTemplate = NULL"));
    auto resolver = Resolver();
    int calls = 0;
    resolver->OnNotifyView = [&](TObject*) {
        ++calls;
        EXPECT_TRUE(resolver->EventData().ResultCodeSet.Contains(TResultCodeFolio::rcfReceiptTemplate));
        EXPECT_EQ(resolver->EventData().TableName, S("Hotel Nyhavn Kærgården"));
        resolver->EventData().ResultCodeSet.Clear();
    };
    EXPECT_TRUE(resolver->SetupOutputKind(TDocumentType::dtSale, TOutputDevice::pdPrinter, Hotel));
    EXPECT_EQ(calls, 1);
    resolver->OnNotifyView = nullptr;
    EXPECT_FALSE(resolver->SetupOutputKind(TDocumentType::dtSale, TOutputDevice::pdPrinter, Hotel));
}

TEST_F(TOutputRulesTest, TheNoSalePrinterIsTheOneRuleWithAnEscapeCode)
{
    const int noSale = AddPrinterType(KindNoSale, S("No sale"));
    Rule(noSale, Office);              // no escape code
    Rule(noSale, 0, DevicePrinter);    // no printer
    Rule(noSale, Kitchen);             // the one
    Rule(AddPrinterType(KindSale, S("Sale")), Kitchen);
    auto resolver = Resolver();
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE(call);
        EXPECT_TRUE(resolver->CanNoSale());
        const TPrinterRecord& drawer = resolver->OutputRuleCurrent().NoSalePrinter();
        EXPECT_EQ(drawer.PrinterNumber, Kitchen);
        EXPECT_EQ(drawer.PrinterName, S("Kitchen"));
        EXPECT_EQ(drawer.EscapeCode, S("\x1b" "p0"));
    }
    // Without any rule: no, and no new search on later calls.
    ClearRules();
    resolver = Resolver();
    EXPECT_FALSE(resolver->CanNoSale());
    Rule(AddPrinterType(KindNoSale, S("No sale")), Kitchen);
    EXPECT_FALSE(resolver->CanNoSale());
    EXPECT_TRUE(Resolver()->CanNoSale());
}

TEST_F(TOutputRulesTest, TheSetUpRefusesAPrinterWithoutANameWhileAViewIsAttached)
{
    auto setup = Resolver();
    setup->SetDataKind(TOutputRuleKind::psetTerminal);
    int kindChanges = 0;
    setup->OnDataKindChange = [&](TObject*) { ++kindChanges; };
    setup->SetDataKind(TOutputRuleKind::psetPrinter);
    setup->SetDataKind(TOutputRuleKind::psetPrinter);
    EXPECT_TRUE(setup->RefreshData());
    EXPECT_EQ(kindChanges, 1);
    QStringList messages;
    setup->OnNotifyView = [&](TObject*) { messages << setup->EventData().TableName + S("|") + setup->EventData().Message; };

    TBasicClient* printers = setup->Printer()->Client();
    const int before = printers->RecordCount();
    printers->Append();
    setup->Printer()->Properties->SetFullPath(S("Bar printer"));
    EXPECT_THROW(printers->Post(), EAbort);
    EXPECT_EQ(messages, QStringList{S("Printer|Value is required in Printer.Name field.")});
    printers->Cancel();
    EXPECT_EQ(printers->RecordCount(), before);
    // Without a view the row is posted.
    setup->OnNotifyView = nullptr;
    printers->Append();
    setup->Printer()->Properties->SetFullPath(S("Bar printer"));
    printers->Post();
    EXPECT_EQ(printers->RecordCount(), before + 1);

    // A rule without a printer type is reported and posted all the same.
    setup->OnNotifyView = [&](TObject*) { messages << setup->EventData().TableName + S("|") + setup->EventData().Message; };
    TBasicClient* rules = setup->OutputRule()->Client();
    rules->Append();
    setup->OutputRule()->Properties->SetTerminalNumber(Terminal);
    setup->OutputRule()->Properties->SetPrinterTypeNumber(0);
    rules->Post();
    EXPECT_EQ(messages.last(), S("PrinterSetup|Value is required in PrinterSetup.PrinterTypeNumber field."));
    EXPECT_EQ(rules->UpdateStatus(), TUpdateStatus::usInserted);

    // The devices a rule can name.
    TClientDataSet* devices = setup->GetOutputDevice();
    QStringList offered;
    for (devices->First(); !devices->Eof(); devices->Next())
        offered << devices->FieldByName(S("Id"))->AsString() + S(":") + devices->FieldByName(S("Name"))->AsString();
    EXPECT_EQ(offered.join(S(",")), S("3:Printer,4:Email,10:Wifi Pinpad,9:No Output,2:Screen"));
    setup->DiscardData();
    EXPECT_FALSE(setup->Modified());
}

TEST_F(TOutputRulesTest, DeletingAPrinterReadsTheRulesAndTraysAgain)
{
    const int sale = AddPrinterType(KindSale, S("Sale"));
    Rule(sale, Office);
    TDbState* state = TXState::Get(S("OutputRulesTest.Apply"), nullptr, true);
    {
        auto setup = Resolver();
        setup->SetState(state);
        setup->SetDataKind(TOutputRuleKind::psetTerminal);
        setup->SetDataKind(TOutputRuleKind::psetPrinter);
        ASSERT_TRUE(setup->Printer()->Client()->Locate(S("PrinterNumber"), Variant(Missing)));
        setup->Printer()->Client()->Delete();
        EXPECT_TRUE(setup->Modified());
        EXPECT_TRUE(setup->ApplyData());
        EXPECT_FALSE(setup->OutputRule()->Client()->Active());
        EXPECT_FALSE(setup->TraySetup()->Client()->Active());
        EXPECT_TRUE(setup->Printer()->Client()->Active());
        // The next question reads them again.
        QString printer;
        EXPECT_FALSE(setup->GetReportPrinterName(printer));
        EXPECT_TRUE(setup->OutputRule()->Client()->Active());
        EXPECT_TRUE(setup->ApplyData());   // nothing left to apply
    }
    TXState::Drop(state, true);
    EXPECT_EQ(Query(S("SELECT COUNT(*) FROM Printers WHERE PrinterNumber = :P"), {{S("P"), Missing}}).Value(0, 0).AsInteger(), 0);
}

TEST_F(TOutputRulesTest, AFailingRulesStepIsReportedAndTheTemplatesAreStillApplied)
{
    const int sale = AddPrinterType(KindSale, S("Sale"));
    const int receipt = AddTemplate(S("Receipt"), GroupOutputRule);
    const int rule = Rule(sale, 0, DevicePrinter, receipt);
    for (bool withView : {true, false}) {
        SCOPED_TRACE(withView ? "with a view" : "without a view");
        TDbState* state = TXState::Get(S("OutputRulesTest.Apply"), nullptr, true);
        {
            auto setup = Resolver();
            setup->SetState(state);
            setup->SetDataKind(TOutputRuleKind::psetTerminal);
            setup->SetDataKind(TOutputRuleKind::psetPrinter);
            setup->SetDataKind(TOutputRuleKind::psetOutputKind);
            setup->SetDataKind(TOutputRuleKind::psetTemplate);
            QStringList messages;
            if (withView)
                setup->OnNotifyView = [&](TObject*) { messages << setup->EventData().Message; };
            // Someone else deletes the rule while it is being edited here.
            ASSERT_TRUE(setup->OutputRule()->Client()->Locate(S("PkOutputRule"), Variant(rule)));
            setup->OutputRule()->Client()->Edit();
            setup->OutputRule()->Properties->SetName(S("Bar"));
            setup->OutputRule()->Client()->Post();
            ASSERT_TRUE(setup->Template()->Find(receipt));
            setup->Template()->Client()->Edit();
            setup->Template()->Properties->SetName(withView ? S("Receipt 2") : S("Receipt 3"));
            setup->Template()->Client()->Post();
            {
                // On the apply's own connection, which holds the database for its transaction.
                TBaseQuery other(nullptr, state);
                other.SQL().SetText(QStringLiteral("UPDATE PrinterSetupXTab SET PkOutputRule = PkOutputRule + 1000 "
                                                   "WHERE PkOutputRule = %1").arg(rule));
                other.ExecSQL();
            }
            if (withView) {
                EXPECT_TRUE(setup->ApplyData());
                ASSERT_EQ(messages.size(), 1);
                EXPECT_TRUE(messages[0].startsWith(S("System Printer is requried!\r"))) << messages[0].toStdString();
            } else {
                try {
                    setup->ApplyData();
                    ADD_FAILURE() << "no exception";
                } catch (const Exception& e) {
                    EXPECT_TRUE(e.Message().startsWith(S("TOutputRuleBaseMX.ApplyData(System Printer is requried!)\r")))
                        << e.Message().toStdString();
                }
            }
        }
        TXState::Drop(state, true);
        Execute(S("UPDATE PrinterSetupXTab SET PkOutputRule = PkOutputRule - 1000 WHERE PkOutputRule = :R"),
                {{S("R"), rule + 1000}});
    }
    // Applied after the failing rules, with the view only.
    EXPECT_EQ(Query(S("SELECT Name FROM Templates WHERE TemplateNumber = :T"), {{S("T"), receipt}}).Value(0, 0).AsString(),
              S("Receipt 2"));
}

TEST_F(TOutputRulesTest, OneResolverLivesOnTheNexus)
{
    EXPECT_EQ(GetOutputRuleClientShared(), nullptr);
    TOutputRuleClientMX::Init(TerminalName);
    TOutputRuleBaseMX* shared = GetOutputRuleClientShared();
    ASSERT_NE(shared, nullptr);
    TOutputRuleClientMX::Init(S("OTHER-TERMINAL"));
    EXPECT_EQ(GetOutputRuleClientShared(), shared);
    EXPECT_EQ(shared->OutputRuleCurrent().TerminalName(), S("OTHER-TERMINAL"));
    // A terminal without rules asks nothing of the printers.
    QString printer;
    EXPECT_FALSE(shared->GetReportPrinterName(printer));
    EXPECT_TRUE(printer.isEmpty());
}

}   // namespace
