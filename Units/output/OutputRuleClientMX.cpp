#include "Units/output/OutputRuleClientMX.h"

#include "Platform/reporting/PrinterList.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CountryFX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/StringsCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/output/PrinterFX.h"
#include "Units/output/PrinterSetupFX.h"
#include "Units/output/PrinterTypeFX.h"
#include "Units/output/PrinterTypeTemplateXtabFX.h"
#include "Units/output/TemplateFX.h"

#include <QFileInfo>

#include <memory>

namespace {

// A printer path naming a command file carries this, often followed by arguments.
const QString CommandFileMark = QStringLiteral(".cmd");
const QString ScreenPath = QStringLiteral("Screen");
// The no-sale printer was looked for and no rule exists.
const QString NoSaleExit = QStringLiteral("Exit");
const QString A4Rule = QStringLiteral("A4");

const TPrinterSetupXTabDef& Rules()
{
    return *VelkadoDef->PrinterSetupXTab();
}

bool IsCardKind(TDocumentType AKind)
{
    return AKind == TDocumentType::dtGiftCard || AKind == TDocumentType::dtCreditCard;
}

bool IsMail(TOutputDevice ADevice)
{
    return ADevice == TOutputDevice::pdEmail || ADevice == TOutputDevice::pdEInvoice;
}

TOutputDevice DeviceOf(int AOrdinal)
{
    return AOrdinal > 0 && AOrdinal < OutputDeviceCount ? TOutputDevice(AOrdinal) : TOutputDevice::pdNone;
}

}   // namespace

const QString TOutputRuleClientMX::SharedName = QStringLiteral("TOutputRuleClientMX_Shared");

TOutputRuleClientMX::TOutputRuleClientMX(TComponent* AOwner) : TOutputRuleBaseMX(AOwner)
{
    OutputRuleCurrent().OnOutputKindChange = [this](TObject*) { FilterOutputRules(); };
}

void TOutputRuleClientMX::Init(const QString& ATerminalName)
{
    OutputRuleBaseMX::SetSharedName(SharedName);
    auto* shared = dynamic_cast<TOutputRuleClientMX*>(Nexus().FindComponent(SharedName));
    if (!shared) {
        auto made = std::make_unique<TOutputRuleClientMX>();
        made->SetName(SharedName);
        shared = static_cast<TOutputRuleClientMX*>(Nexus().InsertComponent(SharedName, std::move(made)));
    }
    shared->OutputRuleCurrent().SetTerminalName4Client(ATerminalName);
}

// ---------------------------------------------------------------------------------------
// The current rule

void TOutputRuleClientMX::EnsureRules()
{
    if (OutputRule()->HasClient() && OutputRule()->Client()->Active())
        return;
    SetDataKind(TOutputRuleKind::psetTerminal);
    SetDataKind(TOutputRuleKind::psetPrinter);
}

int TOutputRuleClientMX::RuleInt(const QString& AColumn)
{
    TBasicClient* rules = OutputRule()->Client();
    if (!rules->Active() || rules->IsEmpty())
        return 0;
    const TField* field = rules->FieldByName(AColumn);
    return field->IsNull() ? 0 : field->AsInteger();
}

TOutputDevice TOutputRuleClientMX::RuleDevice()
{
    return DeviceOf(RuleInt(Rules().OutputDevice()));
}

// ---------------------------------------------------------------------------------------
// The rule filter

void TOutputRuleClientMX::FilterOutputRules()
{
    if (!OutputRule()->HasClient() || !OutputRule()->Client()->Active())
        return;
    TOutputRuleVO& request = OutputRuleCurrent();
    QStringList conditions;
    QString kind;
    for (const QString& key : OutputKind()->PkByKindCSV(request.OutputKind()).split(QLatin1Char(','))) {
        const QString trimmed = key.trimmed();
        if (trimmed.isEmpty())
            continue;
        kind = kind.isEmpty() ? QStringLiteral("%1=%2").arg(Rules().PrinterTypeNumber(), trimmed)
                              : QStringLiteral("%1 or %2=%3").arg(kind, Rules().PrinterTypeNumber(), trimmed);
    }
    conditions << kind;
    const TOutputDevice device = request.OutputDevice();
    const bool pinpad = GetLoginSMX().WifiPinpadIsAvailable() &&
                        (device == TOutputDevice::pdPrinter || device == TOutputDevice::pdPinpad);
    conditions << QStringLiteral("%1%2%3").arg(Rules().OutputDevice(), pinpad ? QStringLiteral("=") : QStringLiteral("<>"))
                      .arg(int(TOutputDevice::pdPinpad));
    if (!request.PaymentFilter().isEmpty())
        conditions << request.PaymentFilter();

    TBasicClient* rules = OutputRule()->Client();
    auto apply = [&] {
        QString filter;
        for (const QString& condition : conditions)
            if (!condition.isEmpty())
                filter = filter.isEmpty() ? QStringLiteral("(%1)").arg(condition)
                                          : QStringLiteral("%1 and (%2)").arg(filter, condition);
        if (filter != rules->Filter()) {
            rules->SetFilter(filter);
            rules->SetFiltered(!filter.isEmpty());
        }
    };
    apply();
    // A rule for the payment first, then one for the device, then any of the kind.
    while (rules->IsEmpty() && conditions.size() > 1) {
        conditions.removeLast();
        apply();
    }
}

QString TOutputRuleClientMX::GetPaymentFilter(TDataSet* APaymentDataset)
{
    const QString wareColumn = VelkadoDef->Ware()->WareNumber();
    if (!APaymentDataset || !APaymentDataset->Active() || !APaymentDataset->FindField(wareColumn))
        return {};
    QString filter;
    const TField* ware = APaymentDataset->FieldByName(wareColumn);
    for (APaymentDataset->First(); !APaymentDataset->Eof(); APaymentDataset->Next())
        filter = filter.isEmpty() ? QStringLiteral("%1=%2").arg(Rules().FkWarePayment()).arg(ware->AsInteger())
                                  : QStringLiteral("%1 or %2=%3").arg(filter, Rules().FkWarePayment()).arg(ware->AsInteger());
    return filter;
}

// ---------------------------------------------------------------------------------------
// Questions

bool TOutputRuleClientMX::GetPrinterName4Kind(TDocumentType AKind, QString& PrinterName)
{
    EnsureRules();
    OutputRuleCurrent().SetOutputKind(AKind);
    bool single = false;
    const int key = OutputKind()->PkByKindCSV(AKind).toInt(&single);
    PrinterName.clear();
    const int printer = RuleInt(Rules().PrinterNumber());
    if (single && key == RuleInt(Rules().PrinterTypeNumber()) && printer > 0 && LocatePrinter(printer))
        // The stored path, not the system's name that LocatePrinter found for it.
        PrinterName = Printer()->Properties->FullPath();
    return !PrinterName.isEmpty();
}

bool TOutputRuleClientMX::NeedClientDialog(TDocumentType AKind)
{
    const TOutputRuleVO& request = OutputRuleCurrent();
    if (!OnClientDialog || request.OutputKind() == TDocumentType::dtKitchen || OutputRule()->Client()->RecordCount() <= 1)
        return false;
    const TOutputDevice device = request.OutputDevice();
    int grade = 0;
    if (request.PrintType() != TBillPrintType::bptBill) {
        grade = device == TOutputDevice::pdPrinter ? 2 : 1;
    } else {
        switch (device) {
        case TOutputDevice::pdPrinter: case TOutputDevice::pdIgnore: case TOutputDevice::pdPinpad:
            grade = 2;
            break;
        case TOutputDevice::pdEmail: case TOutputDevice::pdEInvoice:
            grade = TPrinterTypeFX::Shared()->GetCopyCount(AKind, true, false) > 0 ? 2 : 1;
            break;
        case TOutputDevice::pdScreen:
            grade = 1;
            break;
        default:
            grade = 0;
        }
    }
    if (grade == 0)
        return false;
    if (grade == 2)
        return true;
    return OutputRule()->DiffNameInList(Rules().TEMPLATES());
}

// ---------------------------------------------------------------------------------------
// Resolution

bool TOutputRuleClientMX::DoSetupOutputKind(TOutputBase* AOutputInfo, int AHotelCustomerNumber, TDataSet* APaymentDataset)
{
    bool r = TOutputRuleBaseMX::DoSetupOutputKind(AOutputInfo, AHotelCustomerNumber, APaymentDataset);
    EnsureRules();
    TOutputRuleVO& request = OutputRuleCurrent();
    const TDocumentType kind = request.OutputKind();
    // A kitchen request with a template number keeps the previous request's filter.
    if (!(request.TemplateNumber() != 0 && kind == TDocumentType::dtKitchen)) {
        request.SetPaymentFilter(GetPaymentFilter(APaymentDataset));
        request.SetOutputKind(kind);
    }
    EventData().ResultCode = TResultCodeFolio::rcfNone;
    if (NeedClientDialog(kind)) {
        OnClientDialog(this);
        if (RuleDevice() != TOutputDevice::pdNone)
            request.ClearOutputDevice();
        if (request.TemplateNumber() != RuleInt(Rules().FkTemplate()))
            request.ClearTemplate();
    }
    if (EventData().ResultCode == TResultCodeFolio::rcfNone) {
        const bool ruleKind = kind != TDocumentType::dtNone && kind != TDocumentType::dtKitchen &&
                              kind != TDocumentType::dtCourseCertificate;
        if (ruleKind && (!IsMail(request.OutputDevice()) || TPrinterTypeFX::Shared()->GetCopyCount(kind, true, false) > 0)) {
            r = SetupFromRule(AHotelCustomerNumber);
        } else if (kind == TDocumentType::dtCourseCertificate ||
                   (request.TemplateNumber() != 0 && !IsMail(request.OutputDevice()))) {
            // The request's template number names a printer here.
            r = SetupPrinterByNumber(kind, request.TemplateNumber());
        } else {
            r = SetupTemplateOnly(kind, AHotelCustomerNumber);
        }
        // A card receipt without a printer prints on the sale's printer.
        if (request.OutputDevice() != TOutputDevice::pdIgnore && IsCardKind(request.OutputKind()) &&
            request.PrinterName().isEmpty()) {
            if (request.OutputKind() == TDocumentType::dtCreditCard)
                request.SetOutputKind(TDocumentType::dtSale);
            r = !request.TemplateName().isEmpty() && SetupFromRule(AHotelCustomerNumber);
        }
    }
    if (r && AOutputInfo && request.OutputDevice() != TOutputDevice::pdFiscalPrinter && AOutputInfo != &request)
        AOutputInfo->Assign(&request);
    return r;
}

bool TOutputRuleClientMX::SetupFromRule(int AHotelCustomerNumber)
{
    TOutputRuleVO& request = OutputRuleCurrent();
    TResultCodeFolioSet codes;
    TOutputDevice device = TOutputDevice::pdNone;
    if (!SetupPrinter(device) && request.ResultCode() != TResultCodeFolio::rcfNone) {
        codes += request.ResultCode();
        EventData().TableName = QStringLiteral("Printer");
    }
    if (device != TOutputDevice::pdNone && device != TOutputDevice::pdFiscalPrinter) {
        TResultCodeFolio code = TResultCodeFolio::rcfNone;
        if (!SetupTemplate(code, AHotelCustomerNumber) && code != TResultCodeFolio::rcfNone) {
            codes += code;
            TCustomerFX* hotels = TCustomerFX::SharedHotels();
            EventData().TableName = hotels->LocateById(AHotelCustomerNumber)
                                        ? hotels->Properties->LASTNAME()
                                        : Format(QStringLiteral("HotelNameById=%d not found."), {AHotelCustomerNumber});
        }
    }
    bool r = !codes.Contains(TResultCodeFolio::rcfReceiptTemplate) || device == TOutputDevice::pdEmail ||
             device == TOutputDevice::pdFiscalPrinter || device == TOutputDevice::pdIgnore;
    if (r && !request.BatchRun()) {
        // A rule that names no device (NULL or 0) leaves the device the request resolved.
        const TOutputDevice final =
            RuleDevice() == TOutputDevice::pdNone || request.PrintType() != TBillPrintType::bptBill ? device : RuleDevice();
        request.SetPrinter4Client(request.PrinterName(), request.PrinterRecord().EscapeCode, request.PrinterNumber(),
                                  RuleInt(Rules().FkInvoiceLayout()), final);
    }
    if (!EventData().TableName.isEmpty() && !codes.IsEmpty() && OnNotifyView && device != TOutputDevice::pdIgnore &&
        (!IsCardKind(request.OutputKind()) || codes.Contains(TResultCodeFolio::rcfReceiptTemplate))) {
        EventData().ResultCodeSet = codes;
        OnNotifyView(this);
        r = EventData().ResultCodeSet.IsEmpty();
    } else if (!OnNotifyView && device != TOutputDevice::pdIgnore &&
               (codes.Contains(TResultCodeFolio::rcfPrintDevice) || codes.Contains(TResultCodeFolio::rcfPrintDeviceWindows))) {
        // No view can accept a printer that is not there: the document would go to the
        // default printer instead.
        r = false;
    }
    return r;
}

bool TOutputRuleClientMX::SetupPrinter(TOutputDevice& dev)
{
    TOutputRuleVO& request = OutputRuleCurrent();
    dev = request.OutputDevice();
    if (dev == TOutputDevice::pdNone)
        dev = RuleDevice();
    if (dev == TOutputDevice::pdNone || dev == TOutputDevice::pdScreen || dev == TOutputDevice::pdFile)
        return true;
    const int printer = RuleInt(Rules().PrinterNumber());
    const TOutputDevice ruleDevice = RuleDevice();
    bool ok;
    if (printer > 0) {
        ok = LocatePrinter(printer);
    } else {
        if (ruleDevice != TOutputDevice::pdNone)
            request.SetPrinter4Client(QString(), QString(), printer, RuleInt(Rules().FkInvoiceLayout()), ruleDevice);
        // A printer rule without a printer cannot print.
        ok = ruleDevice != TOutputDevice::pdPrinter;
        if (!ok)
            request.SetResultCode(TResultCodeFolio::rcfPrintDevice);
    }
    if (!ok && dev == TOutputDevice::pdIgnore)
        dev = request.OutputDevice();
    if (ok && dev == TOutputDevice::pdIgnore && request.ResultCode() == TResultCodeFolio::rcfNone && request.PrinterNumber() > 0) {
        dev = request.OutputDevice();
        if (dev == TOutputDevice::pdNone)
            dev = TOutputDevice::pdPrinter;
    }
    return ok;
}

void TOutputRuleClientMX::Log(const QString& AMethod, const QString& AText)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letInfo, ClassName() + AMethod, AText);
}

void TOutputRuleClientMX::LogList(const QString& AMethod, const QStringList& AList)
{
    if (TAbstractLogBase* log = ProcessLog()) {
        TStringList lines;
        for (const QString& line : AList)
            lines.Add(line);
        log->Add(TLogEntryType::letInfo, ClassName() + AMethod, lines);
    }
}

bool TOutputRuleClientMX::LocatePrinter(int APrinterNumber)
{
    TOutputRuleVO& request = OutputRuleCurrent();
    request.SetResultCode(TResultCodeFolio::rcfNone);
    QString path;
    QString escapeCode;
    TBasicClient* printers = Printer()->Client();
    if (!printers->Active() || !printers->Locate(VelkadoDef->Printers()->PrinterNumber(), Variant(APrinterNumber))) {
        request.SetResultCode(TResultCodeFolio::rcfPrintDevice);
    } else {
        path = Printer()->Properties->FullPath();
        escapeCode = Printer()->Properties->EscapeCode();
        const int mark = path.indexOf(CommandFileMark, 0, Qt::CaseInsensitive);
        if (mark >= 0) {
            // A command file with its arguments: only that it exists is checked.
            path.remove(QLatin1Char('"'));
            const QString file = path.left(path.indexOf(CommandFileMark, 0, Qt::CaseInsensitive) + CommandFileMark.size());
            if (!QFileInfo::exists(file))
                request.SetResultCode(TResultCodeFolio::rcfPrintDeviceWindows);
        } else if (path.compare(ScreenPath, Qt::CaseInsensitive) == 0) {
            EventData().TableName = QStringLiteral("Printer");
            EventData().FieldName = path;
            EventData().Message = QStringLiteral("TOutputRuleClientMX.LocatePrinter");
        } else {
            TppPrinterList& list = TppPrinterList::Shared();
            QString found = list.Find(path);
            if (found.isEmpty()) {
                Log(QStringLiteral(".LocatePrinter"), path);
                if (list.Printers().isEmpty())
                    Log(QStringLiteral(".LocatePrinter L1 PrinterList empty"), QString());
                else
                    LogList(QStringLiteral(".LocatePrinter L1 PrinterList before refresh"), list.Printers());
                list.Refresh();
                found = list.Find(path);
            }
            if (found.isEmpty() && !list.Printers().isEmpty()) {
                // A printer redirected from a remote desktop carries a suffix to its name.
                path = TPrinterFX::ExtractPrinterName(path);
                Log(QStringLiteral(".LocatePrinter L2"), path);
                found = list.Find(path);
                if (found.isEmpty())
                    Log(QStringLiteral(".LocatePrinter L3 not found"), path);
            }
            if (!found.isEmpty()) {
                path = found;
            } else {
                request.SetResultCode(TResultCodeFolio::rcfPrintDeviceWindows);
                if (!list.Printers().isEmpty())
                    LogList(QStringLiteral(".LocatePrinter Post PrinterList"), list.Printers());
            }
        }
    }
    const TOutputDevice ruleDevice = RuleDevice();
    // A printer that is not in the table keeps the number asked for and no escape code.
    const int printerNumber = request.ResultCode() == TResultCodeFolio::rcfPrintDevice ? APrinterNumber
                                                                                       : Printer()->Properties->PrinterNumber();
    request.SetPrinter4Client(path, escapeCode, printerNumber, RuleInt(Rules().FkInvoiceLayout()),
                              ruleDevice != TOutputDevice::pdNone ? ruleDevice : request.OutputDevice());
    return request.ResultCode() == TResultCodeFolio::rcfNone;
}

bool TOutputRuleClientMX::SetupTemplate(TResultCodeFolio& code, int AHotelCustomerNumber)
{
    const TOutputRuleVO& request = OutputRuleCurrent();
    code = TResultCodeFolio::rcfNone;
    if (request.OutputDevice() == TOutputDevice::pdFiscalPrinter)
        return true;
    if (request.OutputKind() != TDocumentType::dtCreditCard)
        return LocateTemplate(code, AHotelCustomerNumber);
    TBasicClient* rules = OutputRule()->Client();
    // A credit-card rule named "A4" prints the receipt on a page of its own.
    if (!rules->IsEmpty() && rules->FieldByName(Rules().Name())->AsString().trimmed() == A4Rule)
        OutputRuleCurrent().SetTemplate4Client(A4Rule, 0, 0);
    return true;
}

bool TOutputRuleClientMX::LocateTemplate(TResultCodeFolio& code, int AHotelCustomerNumber)
{
    if (!TemplateSetup()->HasClient() || !TemplateSetup()->Client()->Active()) {
        SetDataKind(TOutputRuleKind::psetOutputKind);
        SetDataKind(TOutputRuleKind::psetTemplate);
    }
    TOutputRuleVO& request = OutputRuleCurrent();
    const int ruleTemplate = RuleInt(Rules().FkTemplate());
    int number;
    if (request.TemplateNumber() == 0 && ruleTemplate >= 1)
        number = ruleTemplate;
    else if (request.TemplateNumber() > 0)
        number = request.TemplateNumber();
    else
        number = TemplateSetup()->GetTemplateBy(OutputKind()->PkByKind(request.OutputKind()), AHotelCustomerNumber);

    QString name;
    int language = 0;
    if (number > 0) {
        TCustomerFX* hotels = TCustomerFX::SharedHotels();
        const int hotelCountry = hotels->LocateByHotelCustomerNumber(AHotelCustomerNumber) ? hotels->Properties->CountryNumber() : 0;
        TCountryFX* countries = TCountryFX::Shared();
        const int ruleCountry = RuleInt(Rules().FkCountry());
        if (ruleCountry > 0 && countries->Find(ruleCountry))
            language = countries->Properties->FkCountryMasterTemplateAlt();
        else if (request.LanguageCountryPk() > 0 && countries->Find(request.LanguageCountryPk()))
            language = countries->Properties->FkCountryMasterTemplateAlt();
        else
            language = hotelCountry;
        bool translated = false;
        if (language != hotelCountry || language != request.LanguageCountryPk()) {
            TTemplateFX* found = nullptr;
            if (TemplateChild()->LocateByCountry(number, language))
                found = TemplateChild();
            else if (Template()->Find(number) && Template()->Properties->CountryNumber() == language)
                found = Template();
            if (found) {
                name = found->Properties->Name();
                number = found->Properties->TemplateNumber();
                translated = true;
            }
        }
        if (!translated) {
            name = Template()->Find(number) ? Template()->Properties->Name() : QString();
            language = 0;
        }
    }
    code = number > 0 ? TResultCodeFolio::rcfNone : TResultCodeFolio::rcfReceiptTemplate;
    request.SetTemplate4Client(name, number, language);
    return number > 0;
}

bool TOutputRuleClientMX::SetupPrinterByNumber(TDocumentType AKind, int APrinterNumber)
{
    const bool ok = LocatePrinter(APrinterNumber);
    const TResultCodeFolio code = OutputRuleCurrent().ResultCode();
    if (OnNotifyView && code != TResultCodeFolio::rcfNone && !IsCardKind(AKind)) {
        EventData().ResultCodeSet = {code};
        OnNotifyView(this);
    }
    return ok;
}

bool TOutputRuleClientMX::SetupTemplateOnly(TDocumentType AKind, int AHotelCustomerNumber)
{
    bool r = true;
    TResultCodeFolioSet codes;
    if (AKind != TDocumentType::dtCreditCard) {
        TResultCodeFolio code = TResultCodeFolio::rcfNone;
        if (!LocateTemplate(code, AHotelCustomerNumber) && code != TResultCodeFolio::rcfNone) {
            codes += code;
            r = false;
        }
    }
    if (OnNotifyView && !codes.IsEmpty() && (!IsCardKind(AKind) || codes.Contains(TResultCodeFolio::rcfReceiptTemplate))) {
        EventData().ResultCodeSet = codes;
        OnNotifyView(this);
    }
    return r;
}

// ---------------------------------------------------------------------------------------
// The no-sale printer

bool TOutputRuleClientMX::GetNoSalePrinter(QString& AEscapeCode, QString& APrinterName, int& APrinterNumber)
{
    const int printer = RuleInt(Rules().PrinterNumber());
    TBasicClient* printers = Printer()->Client();
    if (printer <= 0 || !printers->Active())
        return false;
    auto text = [&](const QString& AColumn) {
        const Variant value = printers->Lookup(VelkadoDef->Printers()->PrinterNumber(), Variant(printer), AColumn);
        return value.IsNull() || value.IsEmpty() ? QString() : value.AsString();
    };
    const QString escape = text(VelkadoDef->Printers()->EscapeCode());
    if (escape.isEmpty())
        return false;
    AEscapeCode = escape;
    APrinterName = text(VelkadoDef->Printers()->FullPath());
    APrinterNumber = printer;
    return true;
}

bool TOutputRuleClientMX::CanNoSale()
{
    EnsureRules();
    TOutputRuleVO& request = OutputRuleCurrent();
    bool found = false;
    if (!FEscapeNoSale.isEmpty() && !FPrinterNameNoSale.isEmpty()) {
        request.SetupNoSale(FPrinterNameNoSale, FEscapeNoSale, FPrinterNumberNoSale);
        found = true;
    } else if (FPrinterNameNoSale.isEmpty()) {
        TBasicClient* rules = OutputRule()->Client();
        request.SetOutputKind(TDocumentType::dtNoSale);
        if (rules->IsEmpty())
            request.SetOutputKind(TDocumentType::dtSale);
        if (rules->IsEmpty()) {
            // No rule at all: later calls find nothing without searching again.
            FPrinterNameNoSale = NoSaleExit;
        } else {
            FEscapeNoSale.clear();
            FPrinterNameNoSale.clear();
            FPrinterNumberNoSale = 0;
            int qualifying = 0;
            TBookmark last;
            for (rules->First(); !rules->Eof(); rules->Next()) {
                QString escape, name;
                int number = 0;
                if (!GetNoSalePrinter(escape, name, number))
                    continue;
                ++qualifying;
                last = rules->GetBookmark();
                FEscapeNoSale = escape;
                FPrinterNameNoSale = name;
                FPrinterNumberNoSale = number;
            }
            found = qualifying == 1;
            if (qualifying > 1 && OnClientDialog) {
                rules->GotoBookmark(last);
                OnClientDialog(this);
                QString escape, name;
                int number = 0;
                const bool qualifies = GetNoSalePrinter(escape, name, number);
                found = EventData().ResultCode == TResultCodeFolio::rcfNone && qualifies;
                FEscapeNoSale = qualifies ? escape : QString();
                FPrinterNameNoSale = qualifies ? name : QString();
                FPrinterNumberNoSale = qualifies ? number : 0;
            }
            if (found)
                request.SetupNoSale(FPrinterNameNoSale, FEscapeNoSale, FPrinterNumberNoSale);
        }
    }
    return found && !request.NoSalePrinter().EscapeCode.isEmpty();
}

// ---------------------------------------------------------------------------------------

void TOutputRuleClientMX::ReadPrinterTrays()
{
    TStrings& list = PrinterTrayList();
    list.Clear();
    if (!Printer()->HasClient() || !Printer()->Client()->Active() || Printer()->Client()->IsEmpty())
        return;
    const QString path = Printer()->Properties->FullPath();
    QString installed = TppPrinterList::Shared().Find(path);
    if (installed.isEmpty())
        installed = TppPrinterList::Shared().Find(TPrinterFX::ExtractPrinterName(path));
    if (installed.isEmpty())
        return;
    for (const TppPrinterTray& tray : ppPrinterTrays(installed))
        list.AddObject(tray.Name, TTStrings::IntToObject(tray.Number));
}
