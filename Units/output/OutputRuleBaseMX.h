#pragma once
// The output rules decide where a document goes: for a kind of document requested on this
// terminal, the device, the printer and its escape code, the invoice layout, the template
// and its translation, and for the no-sale output the printer with its escape code. A rule
// is a row of PrinterSetupXTab.
//
// TOutputRuleBaseMX owns the data classes of printers, terminals, rules, printer types,
// paper trays, templates and their links, prepares them for editing by data kind, validates
// and applies them, carries the current request (OutputRuleCurrent), and offers the
// printer-name questions and the entry points of resolution. TOutputRuleClientMX
// (OutputRuleClientMX.h) is the resolver of this terminal, one per process, reached through
// GetOutputRuleClientShared. Everything runs on the main thread.
#include "Platform/rtl/Component.h"
#include "Platform/rtl/Set.h"
#include "Units/data/BaseMX.h"
#include "Units/foundation/FolioTL.h"
#include "Units/output/OutputBase.h"

#include <QString>
#include <functional>
#include <memory>

class TBasicClient;
class TClientDataSet;
class TCountryFX;
class TDataSet;
class TPaperTraySetupFX;
class TPrinterFX;
class TPrinterSetupFX;
class TPrinterTypeFX;
class TPrinterTypeTemplateXtabFX;
class TStrings;
class TStringList;
class TTemplateFX;
class TTerminalFX;

using TOutputNotifyEvent = std::function<void(TObject* Sender)>;

// The kinds of data the set-up works on; setting one prepares its data classes.
enum class TOutputRuleKind {
    psetTerminal,
    psetPrinter,
    psetOutputKind,
    psetOutputRule,
    psetTray,
    psetTemplateSetup,
    psetTemplate,
    psetTemplateChild
};
using TOutputRuleKindSet = Set<TOutputRuleKind>;

// What the manager tells its view: a validation message, or a failed resolution with its
// result codes, which the view may empty to accept the outcome.
class TEventData : public TComponent {
public:
    using TComponent::TComponent;

    QString TableName;   // "Printer", "Terminal", "PrinterSetup", or a hotel's name
    QString FieldName;
    QString Message;
    // Set by the client dialog: anything but rcfNone means the user cancelled.
    TResultCodeFolio ResultCode = TResultCodeFolio::rcfNone;
    TResultCodeFolioSet ResultCodeSet;
};

// The current request and its answer. Every assignment of OutputKind, also of the same
// kind, fires OnOutputKindChange, which the resolver uses to filter the rules.
class TOutputRuleVO : public TOutputBase {
public:
    TOutputNotifyEvent OnOutputKindChange;

    void SetOutputKind(TDocumentType Value);

    // OutputKind dtNone; the printers emptied; no template or terminal name.
    void Clear();
    void ClearOutputDevice() { FOutputDevice = TOutputDevice::pdNone; }
    void ClearTemplate() { FTemplateNumber = 0; }
    // Fires no event.
    void SetRequest4Client(TDocumentType AKind, TOutputDevice ADevice, int ATemplateNumber);
    void SetPrinter4Client(const QString& APrinterName, const QString& AEscapeCode, int APrinterNumber,
                           int ApkInvoiceLayout, TOutputDevice AOutputDevice);
    void SetPrinterName4Tray(const QString& APrinterName) { FPrinterRecord.PrinterName = APrinterName; }
    void SetTemplate4Client(const QString& ATemplateName, int ATemplateNumber, int ALangPk);
    void SetTerminalName4Client(const QString& ATerminalName) { FTerminalName = ATerminalName; }
    void SetupNoSale(const QString& APrinterName, const QString& AEscapeCode, int APrinterNumber);
};

class TOutputRuleBaseMX : public TBaseMX {
public:
    explicit TOutputRuleBaseMX(TComponent* AOwner = nullptr);
    ~TOutputRuleBaseMX() override;

    TOutputRuleKind DataKind() const { return FDataKind; }
    // A kind other than the current prepares its data classes, then fires OnDataKindChange.
    void SetDataKind(TOutputRuleKind Value);
    TEventData& EventData() const { return *FEventData; }
    TOutputRuleVO& OutputRuleCurrent() const { return *FOutputRuleCurrent; }
    // The data classes.
    TCountryFX* Country() const { return FCountry; }
    TPrinterFX* Printer() const { return FPrinter; }
    TPrinterSetupFX* OutputRule() const { return FPrinterSetup; }
    TPrinterTypeFX* OutputKind() const { return FPrinterType; }
    TTemplateFX* Template() const { return FTemplate; }
    TTemplateFX* TemplateChild() const { return FTemplateChild; }
    TPrinterTypeTemplateXtabFX* TemplateSetup() const { return FTemplateSetup; }
    TPaperTraySetupFX* TraySetup() const { return FTraySetup; }
    TTerminalFX* Terminal() const { return FTerminal; }
    // The trays of a printer as the view fills them: a line's text is the tray's name, its
    // object the tray's number. Made on first use.
    TStrings& PrinterTrayList();

    // The view shows EventData and may empty EventData.ResultCodeSet to accept a failed
    // resolution.
    TOutputNotifyEvent OnNotifyView;
    TOutputNotifyEvent OnDataKindChange;
    // The view fills PrinterTrayList with the trays of the current printer.
    const TOutputNotifyEvent& OnUpdatePrinterTrays() const { return FOnUpdatePrinterTrays; }
    void SetOnUpdatePrinterTrays(TOutputNotifyEvent Value);

    // The printer path of this terminal's rule for reports, for the print preview and for
    // confirmations. True only for a printer that is not the screen; PrinterName keeps the
    // rule's path also when the answer is false (empty or the screen).
    bool GetReportPrinterName(QString& PrinterName);
    bool GetReportPreviewPrinterName(QString& PrinterName);
    bool GetConfirmationPrinterName(QString& PrinterName);

    // Resolves a request: AOutputInfo (copied in first, and the answer copied back on
    // success), or the kind, device and template of OutputRuleCurrent with every other field
    // left from the previous request. True when a usable printer and template were found or
    // the view accepted the outcome.
    bool SetupOutputKind(TOutputBase* AOutputInfo, int AHotelCustomerNumber, TDataSet* APaymentDataset);
    bool SetupOutputKind(TDocumentType AOutputKind, TOutputDevice ADevice, int AHotelCustomerNumber);
    bool SetupOutputKind(TDocumentType AOutputKind, TOutputDevice ADevice, int ATemplateNumber, int AHotelCustomerNumber);

    // Copies AOutputInfo into OutputRuleCurrent; false. The resolver does the work.
    virtual bool DoSetupOutputKind(TOutputBase* AOutputInfo, int AHotelCustomerNumber, TDataSet* APaymentDataset);
    // The stored printer path of this terminal's rule for the kind.
    virtual bool GetPrinterName4Kind(TDocumentType AKind, QString& PrinterName) = 0;
    // Whether a no-sale printer with an escape code is known; true here.
    virtual bool CanNoSale();

    // The devices a rule can name (Id, Name), made on first use.
    TClientDataSet* GetOutputDevice();
    // The trays of the current printer (Id, Name) from PrinterTrayList, refilled when the
    // printer changed; made empty on first use.
    TClientDataSet* GetPrinterTray();
    // The kinds of document rules are made for (Id, Name); nullptr until the printer types
    // were prepared.
    TClientDataSet* GetOutputKindList() const { return FOutputKind.get(); }
    void PrepareTemplateSetup();
    // Closes every data class and goes back to psetOutputRule without an event, so that the
    // next data kind reads everything again.
    void CloseData4Refresh();

    void SetState(TDbState* Value) override;
    void DiscardData() override;
    bool ApplyData() override;
    TBasicClient* GetMasterDataset() override;
    bool GetModified() override;
    TBasicClient* GetDetailDataset() override;
    bool RefreshData() override;

protected:
    // The message of a required value missing in ATableName.AFieldName.
    static QString RequiredText(const QString& ATableName, const QString& AFieldName);

private:
    bool PrinterNameOf(TDocumentType AKind, QString& PrinterName);
    void PreparePrinterTypes(TOutputRuleKind AKind);
    void PrepareTerminalsAndRules();
    void PrepareCountries();
    void PreparePrinters();
    void PrepareTemplate();
    void PrepareTemplateChild();
    // Notifies the view with the message, or raises it when there is no view.
    void ReportApplyError(const QString& AMessage, const std::exception& E);

    void PrinterBeforePost(TDataSet& DataSet);
    void PrinterBeforeDelete(TDataSet& DataSet);
    void PrinterAfterScroll(TDataSet& DataSet);
    void TerminalBeforePost(TDataSet& DataSet);
    void TerminalBeforeDelete(TDataSet& DataSet);
    void OutputRuleBeforePost(TDataSet& DataSet);
    void TraySetupBeforePost(TDataSet& DataSet);
    void TemplateSetupBeforePost(TDataSet& DataSet);
    void TemplateBeforePost(TDataSet& DataSet);

    std::unique_ptr<TStringList> FPrinterTrayList;
    TOutputNotifyEvent FOnUpdatePrinterTrays;
    TOutputRuleKindSet FModifySet;
    TOutputRuleKindSet FDeleteSet;
    // Owned by the manager as components.
    TCountryFX* FCountry = nullptr;
    TPrinterFX* FPrinter = nullptr;
    TPrinterSetupFX* FPrinterSetup = nullptr;
    TPrinterTypeFX* FPrinterType = nullptr;
    TTemplateFX* FTemplate = nullptr;
    TTemplateFX* FTemplateChild = nullptr;
    TPrinterTypeTemplateXtabFX* FTemplateSetup = nullptr;
    TPaperTraySetupFX* FTraySetup = nullptr;
    TTerminalFX* FTerminal = nullptr;
    std::unique_ptr<TClientDataSet> FOutputDevice;
    std::unique_ptr<TClientDataSet> FOutputKind;
    std::unique_ptr<TClientDataSet> FPrinterTray;
    TOutputRuleKind FDataKind = TOutputRuleKind::psetOutputRule;
    TEventData* FEventData = nullptr;
    std::unique_ptr<TOutputRuleVO> FOutputRuleCurrent;
    bool FCountriesPrepared = false;
};

// The process's resolver, or nullptr before TOutputRuleClientMX::Init.
TOutputRuleBaseMX* GetOutputRuleClientShared();

namespace OutputRuleBaseMX {
// The nexus name of the resolver; empty until Init sets it.
QString SharedName();
void SetSharedName(const QString& AName);

class TUnitController {
public:
    static void Initialization();
    // Forgets the resolver's name; the nexus frees the resolver.
    static void Finalization();
};
}   // namespace OutputRuleBaseMX
