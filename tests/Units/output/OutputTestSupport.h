#pragma once
// The small demo hotel as the pool's database, a fresh copy for every test, with the units
// of the output rules started and helpers that add the printers, printer types, rules and
// templates a test needs.
#include "tests/Units/customers/CustomerDemoTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BasicClient.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/output/OutputRuleBaseMX.h"
#include "Units/output/PaperTraySetupFX.h"
#include "Units/output/PrinterFX.h"
#include "Units/startup/UnitTable.h"

inline QString S(const char* AText)
{
    return QString::fromUtf8(AText);
}

class TOutputTest : public TCustomerDemoTest {
protected:
    void SetUp() override
    {
        TCustomerDemoTest::SetUp();
        UnitTable::StartUnits(UnitTable::TLayer::Output, UnitTable::TLayer::Output);
    }

    void TearDown() override
    {
        UnitTable::StopUnits(UnitTable::TLayer::Output, UnitTable::TLayer::Output);
        TCustomerDemoTest::TearDown();
    }

    // Inserts a row on a connection of its own, committed at once; the row's identity.
    int Insert(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        session->Execute(ASQL, AParams);
        return int(session->Identity());
    }

    int AddPrinter(const QString& AName, const QString& AFullPath, const QString& AEscapeCode = {}) const
    {
        return Insert(S("INSERT INTO Printers (Name, FullPath, EscapeCode) VALUES (:N, :P, :E)"),
                      {{S("N"), AName}, {S("P"), AFullPath},
                       {S("E"), AEscapeCode.isEmpty() ? TDbValue::Null() : TDbValue(AEscapeCode)}});
    }
    // The demo's printer types and templates (its ticket printer and template) out of the
    // way of a case that counts every row.
    void ClearPrinterTypesAndTemplates() const
    {
        Execute(S("DELETE FROM PrinterTypeTemplateXtab"));
        Execute(S("DELETE FROM Templates"));
        Execute(S("DELETE FROM PrinterTypes"));
    }
    int AddPrinterType(int AKind, const QString& AName, int ACashCopies = 0, int ALedgerCopies = 0) const
    {
        return Insert(S("INSERT INTO PrinterTypes (PrinterTypeNumber, Name, CashNoOfCopies, LedgerVoucherNoOfCopies) "
                        "VALUES (:K, :N, :C, :L)"),
                      {{S("K"), AKind}, {S("N"), AName}, {S("C"), ACashCopies}, {S("L"), ALedgerCopies}});
    }
    // A rule; 0 for a column leaves it NULL.
    struct TRule {
        int Terminal = 0;
        int PrinterType = 0;
        int Printer = 0;
        int Device = 0;
        int Template = 0;
        int Country = 0;
        int InvoiceLayout = 0;
        int WarePayment = 0;
        int SortNumber = 0;
        QString Name;
    };
    int AddRule(const TRule& ARule) const
    {
        auto value = [](int v) { return v == 0 ? TDbValue::Null() : TDbValue(v); };
        return Insert(S("INSERT INTO PrinterSetupXTab (TerminalNumber, PrinterTypeNumber, PrinterNumber, OutputDevice, "
                        "FkTemplate, FkCountry, FkInvoiceLayout, FkWarePayment, SortNumber, Name) "
                        "VALUES (:T, :K, :P, :D, :TP, :C, :I, :W, :S, :N)"),
                      {{S("T"), ARule.Terminal}, {S("K"), ARule.PrinterType}, {S("P"), value(ARule.Printer)},
                       {S("D"), value(ARule.Device)}, {S("TP"), value(ARule.Template)}, {S("C"), value(ARule.Country)},
                       {S("I"), value(ARule.InvoiceLayout)}, {S("W"), value(ARule.WarePayment)},
                       {S("S"), value(ARule.SortNumber)},
                       {S("N"), ARule.Name.isEmpty() ? TDbValue::Null() : TDbValue(ARule.Name)}});
    }
    // A template of a group; AMaster and ACountry 0 leave them NULL.
    int AddTemplate(const QString& AName, int AGroup, int AMaster = 0, int ACountry = 0, const QByteArray& ABlob = {}) const
    {
        auto value = [](int v) { return v == 0 ? TDbValue::Null() : TDbValue(v); };
        return Insert(S("INSERT INTO Templates (Name, TemplateGroup, FkTemplateMaster, CountryNumber, Active, Blob) "
                        "VALUES (:N, :G, :M, :C, 1, :B)"),
                      {{S("N"), AName}, {S("G"), AGroup}, {S("M"), value(AMaster)}, {S("C"), value(ACountry)},
                       {S("B"), ABlob.isNull() ? TDbValue::Null() : TDbValue::Blob(ABlob)}});
    }
    // The first terminal of the demo hotel and its name.
    int FirstTerminal(QString* AName = nullptr) const
    {
        const TDbResultSet rs = Query(S("SELECT TerminalNumber, Name FROM Terminals ORDER BY TerminalNumber"));
        if (AName)
            *AName = rs.Value(0, 1).AsString();
        return int(rs.Value(0, 0).AsInteger());
    }
};
