// The output record: values hidden while the record is blocked, what an assignment copies,
// the screen behind a printer called "Screen", and the request that fires its kind's event.
#include "Units/output/OutputRuleBaseMX.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

void Fill(TOutputRuleVO& record)
{
    record.SetRequest4Client(TDocumentType::dtInvoice, TOutputDevice::pdPrinter, 12);
    record.SetPrinter4Client(QStringLiteral("Office"), QStringLiteral("\x1b@"), 3, 7, TOutputDevice::pdPrinter);
    record.SetTemplate4Client(QStringLiteral("Invoice DK"), 12, 4);
    record.SetTerminalName4Client(QStringLiteral("FRONT-1"));
    record.SetupNoSale(QStringLiteral("Drawer"), QStringLiteral("\x1bp0"), 9);
    record.SetBatchRun(true);
    record.SetPaymentFilter(QStringLiteral("FkWarePayment=5"));
    record.SetLedgerVoucher(true);
    record.SetFiscalPayment(true);
    record.SetFileType(TReportFileType::rtfPDF);
    record.SetMailSrvHost(QStringLiteral("smtp.example"));
    record.SetCopyCount(2);
    record.SetResultCode(TResultCodeFolio::rcfPrintDevice);
}

TEST(OutputRecord, ABlockedRecordHidesItsValuesAndKeepsThem)
{
    TOutputRuleVO record;
    Fill(record);
    record.SetState(TDataSetState::dsBlockRead);
    EXPECT_EQ(record.OutputDevice(), TOutputDevice::pdNone);
    EXPECT_EQ(record.OutputKind(), TDocumentType::dtNone);
    EXPECT_EQ(record.TemplateNumber(), 0);
    EXPECT_EQ(record.InvoiceLayoutPk(), 0);
    EXPECT_EQ(record.LanguageCountryPk(), 0);
    EXPECT_EQ(record.PrinterName(), QStringLiteral("Office"));

    // An assignment copies the zeros and the names.
    TOutputBase copy;
    copy.Assign(&record);
    EXPECT_EQ(copy.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(copy.OutputDevice(), TOutputDevice::pdNone);
    EXPECT_EQ(copy.TemplateNumber(), 0);
    EXPECT_EQ(copy.PrinterName(), QStringLiteral("Office"));
    EXPECT_EQ(copy.TemplateName(), QStringLiteral("Invoice DK"));
    EXPECT_EQ(copy.NoSalePrinter().EscapeCode, QStringLiteral("\x1bp0"));
    EXPECT_EQ(copy.FileType(), TReportFileType::rtfPDF);
    EXPECT_EQ(copy.CopyCount(), 2);
    // Not copied: the batch flag, the payment filter, the voucher and fiscal flags, the result.
    EXPECT_FALSE(copy.BatchRun());
    EXPECT_TRUE(copy.PaymentFilter().isEmpty());
    EXPECT_FALSE(copy.LedgerVoucher());
    EXPECT_FALSE(copy.FiscalPayment());
    EXPECT_EQ(copy.ResultCode(), TResultCodeFolio::rcfNone);

    record.SetState(TDataSetState::dsBrowse);
    EXPECT_EQ(record.OutputDevice(), TOutputDevice::pdPrinter);
    EXPECT_EQ(record.OutputKind(), TDocumentType::dtInvoice);
    EXPECT_EQ(record.TemplateNumber(), 12);
    EXPECT_EQ(record.InvoiceLayoutPk(), 7);
    EXPECT_EQ(record.LanguageCountryPk(), 4);
    copy.Assign(&record);
    EXPECT_EQ(copy.TemplateNumber(), 12);
    EXPECT_EQ(copy.PrinterRecord(), record.PrinterRecord());

    // Anything but a record changes nothing.
    const TObject other;
    copy.Assign(&other);
    copy.Assign(nullptr);
    EXPECT_EQ(copy.TemplateNumber(), 12);
}

TEST(OutputRecord, APrinterCalledScreenIsTheScreen)
{
    struct TCase {
        const char* Printer;
        TOutputDevice Device;
        TOutputDevice Real;
    } cases[] = {
        {"Screen", TOutputDevice::pdPrinter, TOutputDevice::pdScreen},
        {"sCREEN", TOutputDevice::pdPrinter, TOutputDevice::pdScreen},
        {"Screen 2", TOutputDevice::pdPrinter, TOutputDevice::pdPrinter},
        {"Screen", TOutputDevice::pdEmail, TOutputDevice::pdEmail},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Printer);
        TOutputRuleVO record;
        record.SetPrinter4Client(QString::fromUtf8(c.Printer), QString(), 1, 0, c.Device);
        EXPECT_EQ(record.GetOutputDeviceReal(), c.Real);
    }
}

TEST(OutputRecord, EveryKindAssignedFiresTheEventButARequestDoesNot)
{
    TOutputRuleVO record;
    QList<TDocumentType> seen;
    record.OnOutputKindChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &record);
        seen << record.OutputKind();
    };
    record.SetOutputKind(TDocumentType::dtSale);
    record.SetOutputKind(TDocumentType::dtSale);
    record.SetRequest4Client(TDocumentType::dtKitchen, TOutputDevice::pdPrinter, 5);
    EXPECT_EQ(seen, (QList<TDocumentType>{TDocumentType::dtSale, TDocumentType::dtSale}));
    record.SetPrinter4Client(QStringLiteral("Bar"), QStringLiteral("x"), 2, 1, TOutputDevice::pdPrinter);
    record.Clear();
    EXPECT_EQ(seen.last(), TDocumentType::dtNone);
    EXPECT_TRUE(record.PrinterName().isEmpty());
    EXPECT_EQ(record.PrinterNumber(), 0);
    EXPECT_EQ(record.OutputDevice(), TOutputDevice::pdPrinter);   // the request's device stays
    EXPECT_EQ(DocumentTypeName(TDocumentType::dtConfirmationOnline), QStringLiteral("Online confirmation"));
    EXPECT_EQ(OutputDeviceName(TOutputDevice::pdPinpad), QStringLiteral("Wifi Pinpad"));
}

} // namespace
