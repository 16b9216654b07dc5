#pragma once
// TOutputBase: one output request and what the output rules made of it: the kind of
// document, the device, the printer and its escape code, the template and invoice layout,
// the country whose language the document is in, the copies, and whether it belongs to a
// batch run. Callers fill a record, hand it to the output rules and read the answer back.
#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/Object.h"
#include "Units/foundation/FolioTL.h"
#include "Units/output/OutputTL.h"

#include <QString>

class TOutputBase : public TObject {
public:
    TOutputBase();

    // OutputDevice pdNone and ResultCode rcfNone; nothing else.
    void Clear();
    // Copies another record (nothing for any other object) and becomes dsBrowse. The five
    // state-gated values come through the source's getters, so a source in dsBlockRead gives
    // zeros; BatchRun, PaymentFilter, LedgerVoucher, FiscalPayment and ResultCode are not
    // copied.
    virtual void Assign(const TObject* AValue);
    // The device output really goes to: a printer called "Screen" is the screen.
    TOutputDevice GetOutputDeviceReal() const;

    // While the record is dsBlockRead these read 0 (pdNone, dtNone) and keep what is stored.
    int InvoiceLayoutPk() const;
    int LanguageCountryPk() const;
    TOutputDevice OutputDevice() const;
    TDocumentType OutputKind() const;
    int TemplateNumber() const;

    QString PrinterName() const { return FPrinterRecord.PrinterName; }
    int PrinterNumber() const { return FPrinterRecord.PrinterNumber; }
    const TPrinterRecord& PrinterRecord() const { return FPrinterRecord; }
    const TPrinterRecord& NoSalePrinter() const { return FNoSalePrinter; }
    TPrinterRecord EscapeCodePrinter() const { return FNoSalePrinter; }
    QString TemplateName() const { return FTemplateName; }
    QString TerminalName() const { return FTerminalName; }
    TDataSetState State() const { return FState; }
    void SetState(TDataSetState Value) { FState = Value; }
    bool BatchRun() const { return FBatch; }
    void SetBatchRun(bool Value) { FBatch = Value; }
    QString PaymentFilter() const { return FPaymentFilter; }
    void SetPaymentFilter(const QString& Value) { FPaymentFilter = Value; }
    bool LedgerVoucher() const { return FLedgerVoucher; }
    void SetLedgerVoucher(bool Value) { FLedgerVoucher = Value; }
    bool FiscalPayment() const { return FFiscalPayment; }
    void SetFiscalPayment(bool Value) { FFiscalPayment = Value; }
    TReportFileType FileType() const { return FFileType; }
    void SetFileType(TReportFileType Value) { FFileType = Value; }
    // The mail server of an e-mailed output; kept in memory only.
    QString MailSrvHost() const { return FMailSrvHost; }
    void SetMailSrvHost(const QString& Value) { FMailSrvHost = Value; }
    QString MailSrvUser() const { return FMailSrvUser; }
    void SetMailSrvUser(const QString& Value) { FMailSrvUser = Value; }
    QString MailSrvPass() const { return FMailSrvPass; }
    void SetMailSrvPass(const QString& Value) { FMailSrvPass = Value; }
    int CopyCount() const { return FCopyCount; }
    void SetCopyCount(int Value) { FCopyCount = Value; }
    TResultCodeFolio ResultCode() const { return FResultCode; }
    void SetResultCode(TResultCodeFolio Value) { FResultCode = Value; }
    TBillPrintType PrintType() const { return FPrintType; }

protected:
    bool Blocked() const { return FState == TDataSetState::dsBlockRead; }

    TDataSetState FState = TDataSetState::dsInactive;
    TPrinterRecord FNoSalePrinter;
    TPrinterRecord FPrinterRecord;
    QString FTemplateName;
    QString FTerminalName;
    int FTemplateNumber = 0;
    TOutputDevice FOutputDevice = TOutputDevice::pdNone;
    int FInvoiceLayoutPk = 0;
    int FLanguageCountryPk = 0;
    bool FBatch = false;
    QString FPaymentFilter;
    TBillPrintType FPrintType = TBillPrintType::bptBill;
    TDocumentType FOutputKind = TDocumentType::dtNone;
    bool FLedgerVoucher = false;
    bool FFiscalPayment = false;
    TReportFileType FFileType = TReportFileType::rftPrinter;
    QString FMailSrvHost;
    QString FMailSrvUser;
    QString FMailSrvPass;
    int FCopyCount = 0;
    TResultCodeFolio FResultCode = TResultCodeFolio::rcfNone;
};
