// Printers, printer types, rules and paper trays on the small demo hotel: a stored printer
// name matched against the system's printers, copies and keys of printer types, rules
// copied to another terminal once, the kitchen printers found through the rules' printer
// types, and the terminals and payment wares the rules are made for.
#include "OutputTestSupport.h"

#include "Platform/reporting/PrinterList.h"
#include "Platform/rtl/StringList.h"
#include "Units/data/BaseX.h"
#include "Units/economy/TerminalFX.h"
#include "Units/output/PrinterSetupFX.h"
#include "Units/output/PrinterTypeFX.h"

#include <memory>

namespace {

using TPrintersTest = TOutputTest;

TEST(PrinterName, StoredNamesMatchTheSystemsPrinters)
{
    const QStringList printers = {
        S("Front"),
        S("Front Desk"),
        S("HP LaserJet (from RECEPTION1) in session 3"),
        S("HP LaserJet (from RECEPTION1)"),
        S("Kitchen"),
        S("Bar (redirected 2) SESSION"),
        S("Bar (redirected 7) Session"),
    };
    struct TCase {
        const char* Stored;
        const char* Expected;
    } cases[] = {
        {"Front Desk", "Front Desk"},                             // the equal one of two candidates
        {"front", "Front"},                                       // two, none equal: the first
        {"kitchen", "Kitchen"},                                   // the one candidate, as the system names it
        {"HP LaserJet", "HP LaserJet (from RECEPTION1)"},         // two: the one of no session
        {"Bar", "Bar (redirected 2) SESSION"},                    // every candidate a session's: the first
        {"\\\\SERVER\\Kitchen", "Kitchen"},                       // the system's name inside the stored one
        {"Office", "Office"},                                     // none: the stored name
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Stored);
        EXPECT_EQ(TPrinterFX::ExtractPrinterName(S(c.Stored), printers), S(c.Expected));
    }
    // Without a list it asks the system's printer list.
    TppPrinterList::Shared().SetSource([&] { return printers; });
    EXPECT_EQ(TPrinterFX::ExtractPrinterName(S("HP LaserJet")), S("HP LaserJet (from RECEPTION1)"));
    TppPrinterList::Shared().SetSource({});
    EXPECT_FALSE(TPrinterFX::SendEscape(S("Kitchen"), S("\x1b" "p0"), 1));
}

TEST_F(TPrintersTest, PrinterTypesGiveTheirKeysAndCopies)
{
    ClearPrinterTypesAndTemplates();
    // Two sale types with keys 4 and 9, as a hotel that added one later has.
    Execute(S("INSERT INTO PrinterTypes (PkPrinterType, PrinterTypeNumber, Name, CashNoOfCopies, LedgerVoucherNoOfCopies) "
              "VALUES (4, 14, 'Sale', 3, 2), (9, 14, 'Sale 2', 1, 1), (5, 4, 'Kitchen', 2, 7), (6, 15, 'Invoice', 0, 5)"));
    TPrinterTypeFX* types = TPrinterTypeFX::Shared();
    EXPECT_EQ(TPrinterTypeFX::Shared(), types);
    EXPECT_EQ(types->PkByKindCSV(TDocumentType::dtSale), S("4, 9"));
    EXPECT_EQ(types->PkByKindCSV(TDocumentType::dtKitchen), S("5"));
    EXPECT_EQ(types->PkByKindCSV(TDocumentType::dtTicket), QString());
    // The keys come from every row, whatever the client shows.
    types->Client()->SetFilter(S("PrinterTypeNumber=15"));
    types->Client()->SetFiltered(true);
    EXPECT_EQ(types->PkByKindCSV(TDocumentType::dtSale), S("4, 9"));
    types->Client()->SetFiltered(false);
    EXPECT_EQ(types->PkByKind(TDocumentType::dtInvoice), 6);
    EXPECT_EQ(types->PkByKind(TDocumentType::dtTicket), 0);

    struct TCase {
        TDocumentType Kind;
        bool Ledger, Fiscal;
        int Copies;
    } cases[] = {
        {TDocumentType::dtKitchen, true, true, 2},   // the kitchen takes its cash copies whatever is asked
        {TDocumentType::dtSale, false, false, 3},
        {TDocumentType::dtSale, false, true, 1},     // a fiscal document is printed once
        {TDocumentType::dtSale, true, true, 2},      // ledger vouchers have their own count
        {TDocumentType::dtInvoice, false, true, 0},  // no cash copies: none, fiscal or not
        {TDocumentType::dtInvoice, true, false, 5},
        {TDocumentType::dtTicket, true, false, 0},   // no printer type
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(DocumentTypeName(c.Kind).toStdString() + (c.Ledger ? " ledger" : "") + (c.Fiscal ? " fiscal" : ""));
        EXPECT_EQ(types->GetCopyCount(c.Kind, c.Ledger, c.Fiscal), c.Copies);
    }
}

TEST_F(TPrintersTest, RulesAreCopiedToAnotherTerminalOnce)
{
    const int source = FirstTerminal();
    const int target = source + 1;
    const int sale = AddPrinterType(14, S("Sale"));
    const int kitchen = AddPrinterType(4, S("Kitchen"));
    const int printer = AddPrinter(S("Bar"), S("BarPrinter"));
    const int r1 = AddRule({.Terminal = source, .PrinterType = sale, .Printer = printer, .Device = 3, .Name = S("Bar")});
    AddRule({.Terminal = source, .PrinterType = kitchen, .Printer = printer});
    const int r3 = AddRule({.Terminal = source, .PrinterType = kitchen, .Device = 9});

    TDbState* state = TXState::Get(S("PrintersTest.Copy2Terminal"), nullptr, true);
    {
        TPrinterSetupFX rules(nullptr, state);
        rules.Client()->Open();
        TStringList list;
        list.Add(QString::number(r1));
        list.Add(QString::number(r3));
        list.Add(S("4711"));   // no such rule
        rules.Copy2Terminal(target, list);
        rules.Copy2Terminal(target, list);
        EXPECT_EQ(rules.Client()->RecordCount(), 5);
        // The copies carry the keys the database gave them.
        ASSERT_TRUE(rules.Client()->Locate(S("TerminalNumber;Name"), QList<Variant>{Variant(target), Variant(S("Bar"))}));
        const int copied = rules.Properties->PkOutputRule();
        EXPECT_GT(copied, r3);
        EXPECT_EQ(rules.Properties->PrinterNumber(), printer);
        EXPECT_EQ(rules.Properties->SortNumber(), 0);
        TStringList bad;
        bad.Add(S("x"));
        EXPECT_THROW(rules.Copy2Terminal(target, bad), EConvertError);
    }
    TXState::Drop(state, true);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT PrinterTypeNumber, ISNULL(PrinterNumber, 0), ISNULL(OutputDevice, 0) "
                                           "FROM PrinterSetupXTab WHERE TerminalNumber = %1 ORDER BY PkOutputRule")
                                .arg(target)),
              QStringLiteral("%1:%2:3,%3:0:9").arg(sale).arg(printer).arg(kitchen));
}

TEST_F(TPrintersTest, RowsAreNumberedPerTerminalOnlyWhenNoneHasANumber)
{
    const int first = FirstTerminal();
    const int sale = AddPrinterType(14, S("Sale"));
    for (int terminal : {first, first, first + 1, first + 1, first + 1})
        AddRule({.Terminal = terminal, .PrinterType = sale});
    TPrinterSetupFX rules;
    rules.Client()->Open();
    rules.Client()->SetIndexFieldNames(S("TerminalNumber;SortNumber;PkOutputRule"));
    EXPECT_FALSE(rules.DiffNameInList(S("PrinterTypeNumber")));
    EXPECT_TRUE(rules.DiffNameInList(S("TerminalNumber")));
    EXPECT_FALSE(rules.DiffNameInList(S("NoSuchColumn")));
    rules.UpdateSortNumber();
    EXPECT_EQ(rules.Client()->RecNo(), rules.Client()->RecordCount());
    QStringList numbers;
    for (rules.Client()->First(); !rules.Client()->Eof(); rules.Client()->Next())
        numbers << QStringLiteral("%1:%2").arg(rules.Properties->TerminalNumber() - first).arg(rules.Properties->SortNumber());
    EXPECT_EQ(numbers.join(QLatin1Char(',')), S("0:1,0:2,1:1,1:2,1:3"));
    // Numbered rows keep their numbers.
    rules.Client()->First();
    rules.Client()->Edit();
    rules.Properties->SetSortNumber(7);
    rules.Client()->Post();
    rules.UpdateSortNumber();
    ASSERT_TRUE(rules.Client()->Locate(S("SortNumber"), Variant(7)));
}

TEST_F(TPrintersTest, KitchenAndTerminalPrintersComeThroughTheRules)
{
    QString terminalName;
    const int terminal = FirstTerminal(&terminalName);
    // The printer type's key differs from its kind, as on any database with a few types.
    AddPrinterType(14, S("Sale"));
    AddPrinterType(15, S("Invoice"));
    const int kitchen = AddPrinterType(4, S("Kitchen"));
    const int cold = AddPrinter(S(" Cold kitchen "), S("ColdKitchen"), S("\x1b" "p"));
    const int office = AddPrinter(S("Office"), S("OfficePrinter"));
    AddRule({.Terminal = terminal, .PrinterType = kitchen, .Printer = cold});
    AddRule({.Terminal = terminal + 1, .PrinterType = kitchen, .Printer = cold});
    AddRule({.Terminal = terminal + 1, .PrinterType = kitchen - 1, .Printer = office});

    TPrinterFX* kitchens = TPrinterFX::SharedKitchen();
    EXPECT_EQ(kitchens->Client()->RecordCount(), 1);
    EXPECT_EQ(kitchens->Properties->PrinterNumber(), cold);
    EXPECT_EQ(kitchens->Properties->Name(), S("Cold kitchen"));
    EXPECT_EQ(TPrinterFX::SharedKitchen(), kitchens);

    TPrinterFX* setup = TPrinterFX::SharedPrinterSetup(terminalName.toLower());
    EXPECT_EQ(setup->Client()->RecordCount(), 1);
    EXPECT_EQ(setup->Properties->FullPath(), S("ColdKitchen"));
    EXPECT_EQ(TPrinterFX::SharedPrinterSetup(QString()), setup);
    TPrinterFX all;
    all.SelectSetup(QString());
    all.Client()->Open();
    EXPECT_EQ(all.Client()->RecordCount(), 3);

    Execute(S("INSERT INTO PaperTraySetup (DocTypeNumber, DocumentPart, PrinterNumber, Tray) VALUES "
              "(:K, 1, :C, 2), (:K, 2, :C, 1), (:K, 1, :O, 1)"),
            {{S("K"), kitchen}, {S("C"), cold}, {S("O"), office}});
    TPaperTraySetupFX trays;
    trays.SelectSetup(terminalName);
    trays.Client()->Open();
    EXPECT_EQ(trays.Client()->RecordCount(), 2);
    TPaperTraySetupFX perRule;
    perRule.SelectSetup2(QString());
    perRule.Client()->Open();
    EXPECT_EQ(perRule.Client()->RecordCount(), 4);   // the cold kitchen's two trays for each of its two rules
    TPaperTraySetupFX* shared = TPaperTraySetupFX::SharedSetup2(terminalName);
    EXPECT_EQ(TPaperTraySetupFX::SharedSetup(QString()), shared);
    EXPECT_EQ(shared->Client()->RecordCount(), 2);
}

TEST_F(TPrintersTest, TerminalsAreFoundByNameAndPaymentWaresListed)
{
    QString name;
    const int first = FirstTerminal(&name);
    Execute(S("UPDATE Terminals SET Name = ' ' + Name + ' ' WHERE TerminalNumber = :T"), {{S("T"), first}});
    TTerminalFX trimmed;
    trimmed.SelectTruncName();
    trimmed.Client()->Open();
    ASSERT_TRUE(trimmed.FindName(name.toLower()));
    EXPECT_EQ(trimmed.Properties->TerminalNumber(), first);
    EXPECT_FALSE(trimmed.FieldExist(S("TerminateAll")));
    EXPECT_GE(trimmed.GetAsInteger(S("CashboxCount")), 1);
    TTerminalFX edit;
    edit.Select4Edit();
    EXPECT_FALSE(edit.FindName(name));   // closed
    edit.Client()->Open();
    EXPECT_TRUE(edit.FieldExist(S("TerminateAll")));
    EXPECT_TRUE(edit.FieldExist(S("CashboxCount")));
    EXPECT_FALSE(edit.FindName(S("NO-SUCH-TERMINAL")));

    TWareFX* payments = TWareFX::SharedPayment();
    EXPECT_EQ(TWareFX::SharedPayment(), payments);
    const TDbResultSet expected =
        Query(S("SELECT COUNT(*) FROM Ware WHERE (Payment > 0 OR Type IN (4, 29)) AND ISNULL(MarkAsDeleted, 0) <= 0"));
    ASSERT_GT(expected.Value(0, 0).AsInteger(), 0);
    EXPECT_EQ(payments->Client()->RecordCount(), expected.Value(0, 0).AsInteger());
    TWareFX hotelPayments;
    EXPECT_THROW(hotelPayments.SelectPayment(-1, {}, true, S("1) OR (1=1")), Exception);
}

}   // namespace
