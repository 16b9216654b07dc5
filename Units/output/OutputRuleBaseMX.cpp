#include "Units/output/OutputRuleBaseMX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CountryFX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/BaseX.h"
#include "Units/data/Context.h"
#include "Units/data/DBState.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/economy/TerminalFX.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/foundation/Win32CL.h"
#include "Units/login/LoginSMX.h"
#include "Units/output/PaperTraySetupFX.h"
#include "Units/output/PrinterFX.h"
#include "Units/output/PrinterSetupFX.h"
#include "Units/output/PrinterTypeFX.h"
#include "Units/output/PrinterTypeTemplateXtabFX.h"
#include "Units/output/TemplateFX.h"

#include <functional>
#include <vector>

namespace {

const TResString RequiredRes = {"OutputRuleBaseMX.Required", "Value is required in %s.%s field."};
const TResString SystemPrinterRequiredRes = {"OutputRuleBaseMX.SystemPrinterRequired", "System Printer is requried!"};
const TResString DocumentTypeRequiredRes = {"OutputRuleBaseMX.DocumentTypeRequired", "Document Type is requried!"};
const TResString PrinterNotSavedRes = {"OutputRuleBaseMX.PrinterNotSaved",
                                       "Unable to save Printer updates (FullPath field empty)!"};
const TResString NotSavedRes = {"OutputRuleBaseMX.NotSaved", "Unable to save %s updates!"};

QString GSharedName;

// The columns of the pick lists.
const QString IdColumn = QStringLiteral("Id");
const QString NameColumn = QStringLiteral("Name");
constexpr int PickNameSize = 30;

std::unique_ptr<TClientDataSet> MakePickList()
{
    auto list = std::make_unique<TClientDataSet>();
    list->FieldDefs().Add(IdColumn, TFieldType::ftInteger);
    list->FieldDefs().Add(NameColumn, TFieldType::ftString, PickNameSize);
    list->CreateDataSet();
    return list;
}

// "Column=a OR Column=b ..." over the kinds, the filter of a list limited to those kinds.
template <size_t N>
QString KindFilter(const QString& AColumn, const std::array<TDocumentType, N>& AKinds)
{
    QString filter;
    for (TDocumentType kind : AKinds)
        filter = filter.isEmpty() ? QStringLiteral("%1=%2").arg(AColumn).arg(int(kind))
                                  : QStringLiteral("%1 OR %2=%3").arg(filter, AColumn).arg(int(kind));
    return filter;
}

void SetFilter(TDataSet& ADataSet, const QString& AFilter)
{
    ADataSet.SetFilter(AFilter);
    ADataSet.SetFiltered(!AFilter.isEmpty());
}

bool ClientOpen(TExtQuery* AFX)
{
    return AFX->HasClient() && AFX->Client()->Active();
}

// Shows the look-up column of the data class with its values from ABasicTab.
void ShowLookup(TExtQuery& AFX, const QString& AColumn, TObject* ABasicTab)
{
    TAttribute* lookup = AFX.TableDef()->GetItem(AColumn);
    lookup->Visible = true;
    lookup->BasicTab = ABasicTab;
}

// The steps of ApplyData, in their order.
enum class TApplyStep { asNone, asPrinters, asTerminals, asTrays, asTemplateSetup, asPrinterTypes, asRules, asTemplates, asTemplateChildren };

}   // namespace

// ---------------------------------------------------------------------------------------
// The current request

void TOutputRuleVO::SetOutputKind(TDocumentType Value)
{
    FOutputKind = Value;
    if (OnOutputKindChange)
        OnOutputKindChange(this);
}

void TOutputRuleVO::Clear()
{
    SetOutputKind(TDocumentType::dtNone);
    FPrinterRecord = {};
    FNoSalePrinter = {};
    FTemplateName.clear();
    FTerminalName.clear();
}

void TOutputRuleVO::SetRequest4Client(TDocumentType AKind, TOutputDevice ADevice, int ATemplateNumber)
{
    FOutputKind = AKind;
    FOutputDevice = ADevice;
    FTemplateNumber = ATemplateNumber;
}

void TOutputRuleVO::SetPrinter4Client(const QString& APrinterName, const QString& AEscapeCode, int APrinterNumber,
                                      int ApkInvoiceLayout, TOutputDevice AOutputDevice)
{
    FPrinterRecord = {APrinterNumber, APrinterName, AEscapeCode};
    FInvoiceLayoutPk = ApkInvoiceLayout;
    FOutputDevice = AOutputDevice;
}

void TOutputRuleVO::SetTemplate4Client(const QString& ATemplateName, int ATemplateNumber, int ALangPk)
{
    FTemplateName = ATemplateName;
    FTemplateNumber = ATemplateNumber;
    FLanguageCountryPk = ALangPk;
}

void TOutputRuleVO::SetupNoSale(const QString& APrinterName, const QString& AEscapeCode, int APrinterNumber)
{
    FNoSalePrinter = {APrinterNumber, APrinterName, AEscapeCode};
}

// ---------------------------------------------------------------------------------------
// The manager

TOutputRuleBaseMX::TOutputRuleBaseMX(TComponent* AOwner) : TBaseMX(AOwner)
{
    FCountry = new TCountryFX(this);
    FPrinter = new TPrinterFX(this);
    FPrinterSetup = new TPrinterSetupFX(this);
    FPrinterType = new TPrinterTypeFX(this);
    FTraySetup = new TPaperTraySetupFX(this);
    FTemplate = new TTemplateFX(this);
    FTemplateChild = new TTemplateFX(this);
    FTemplateSetup = new TPrinterTypeTemplateXtabFX(this);
    FTerminal = new TTerminalFX(this);
    FTerminal->Select4Edit();
    FEventData = new TEventData(this);
    FOutputRuleCurrent = std::make_unique<TOutputRuleVO>();
}

TOutputRuleBaseMX::~TOutputRuleBaseMX()
{
    // The data classes look each other up and their events call back into the manager:
    // the links are cut and they go while it is whole.
    for (TExtQuery* fx : std::initializer_list<TExtQuery*>{FPrinterSetup, FTemplateSetup, FTemplateChild, FPrinterType})
        for (int i = 0; i < fx->TableDef()->Count(); ++i)
            fx->TableDef()->Items(i)->BasicTab = nullptr;
    DestroyComponents();
}

QString TOutputRuleBaseMX::RequiredText(const QString& ATableName, const QString& AFieldName)
{
    return Format(TResourceStrings::Load(RequiredRes), {ATableName, AFieldName});
}

TStrings& TOutputRuleBaseMX::PrinterTrayList()
{
    if (!FPrinterTrayList)
        FPrinterTrayList = std::make_unique<TStringList>();
    return *FPrinterTrayList;
}

void TOutputRuleBaseMX::SetOnUpdatePrinterTrays(TOutputNotifyEvent Value)
{
    FOnUpdatePrinterTrays = std::move(Value);
    PrinterTrayList();
}

// --- printer names and resolution

bool TOutputRuleBaseMX::PrinterNameOf(TDocumentType AKind, QString& PrinterName)
{
    return GetPrinterName4Kind(AKind, PrinterName) && PrinterName.toUpper() != QLatin1String("SCREEN");
}

bool TOutputRuleBaseMX::GetReportPrinterName(QString& PrinterName)
{
    return PrinterNameOf(TDocumentType::dtReport, PrinterName);
}

bool TOutputRuleBaseMX::GetReportPreviewPrinterName(QString& PrinterName)
{
    return PrinterNameOf(TDocumentType::dtReportPreview, PrinterName);
}

bool TOutputRuleBaseMX::GetConfirmationPrinterName(QString& PrinterName)
{
    return PrinterNameOf(TDocumentType::dtConfirmation, PrinterName);
}

bool TOutputRuleBaseMX::SetupOutputKind(TOutputBase* AOutputInfo, int AHotelCustomerNumber, TDataSet* APaymentDataset)
{
    return DoSetupOutputKind(AOutputInfo, AHotelCustomerNumber, APaymentDataset);
}

bool TOutputRuleBaseMX::SetupOutputKind(TDocumentType AOutputKind, TOutputDevice ADevice, int AHotelCustomerNumber)
{
    return SetupOutputKind(AOutputKind, ADevice, 0, AHotelCustomerNumber);
}

bool TOutputRuleBaseMX::SetupOutputKind(TDocumentType AOutputKind, TOutputDevice ADevice, int ATemplateNumber,
                                        int AHotelCustomerNumber)
{
    FOutputRuleCurrent->SetRequest4Client(AOutputKind, ADevice, ATemplateNumber);
    return DoSetupOutputKind(nullptr, AHotelCustomerNumber, nullptr);
}

bool TOutputRuleBaseMX::DoSetupOutputKind(TOutputBase* AOutputInfo, int /*AHotelCustomerNumber*/, TDataSet* /*APaymentDataset*/)
{
    FOutputRuleCurrent->Assign(AOutputInfo);
    return false;
}

bool TOutputRuleBaseMX::CanNoSale()
{
    return true;
}

// --- pick lists

TClientDataSet* TOutputRuleBaseMX::GetOutputDevice()
{
    if (!FOutputDevice) {
        FOutputDevice = MakePickList();
        for (TOutputDevice device : OfferedOutputDevices)
            FOutputDevice->AppendRecord({Variant(int(device)), Variant(OutputDeviceName(device))});
        FOutputDevice->First();
    }
    return FOutputDevice.get();
}

TClientDataSet* TOutputRuleBaseMX::GetPrinterTray()
{
    if (!FPrinterTray)
        FPrinterTray = MakePickList();
    if (!FPrinterTrayList || !ClientOpen(FPrinter))
        return FPrinterTray.get();
    const QString fullPath = FPrinter->Properties->FullPath();
    if (fullPath.isEmpty() || fullPath == FOutputRuleCurrent->PrinterName())
        return FPrinterTray.get();
    FOutputRuleCurrent->SetPrinterName4Tray(fullPath);
    FPrinterTray->EmptyDataSet();
    for (int i = 0; i < FPrinterTrayList->Count(); ++i)
        FPrinterTray->AppendRecord({Variant(TTStrings::ObjectToInt(FPrinterTrayList->Objects(i))),
                                    Variant(FPrinterTrayList->Strings(i))});
    FPrinterTray->First();
    return FPrinterTray.get();
}

// --- preparation by data kind

void TOutputRuleBaseMX::SetDataKind(TOutputRuleKind Value)
{
    if (Value == FDataKind)
        return;
    FDataKind = Value;
    switch (Value) {
    case TOutputRuleKind::psetTerminal:
        PreparePrinterTypes(Value);
        PrepareTerminalsAndRules();
        break;
    case TOutputRuleKind::psetPrinter:
        PreparePrinterTypes(Value);
        PrepareTerminalsAndRules();
        PreparePrinters();
        FPrinter->Client()->AfterScroll = [this](TDataSet& ds) { PrinterAfterScroll(ds); };
        if (!ClientOpen(FTraySetup)) {
            FTraySetup->Client()->BeforePost = [this](TDataSet& ds) { TraySetupBeforePost(ds); };
            FTraySetup->Client()->Open();
        }
        break;
    case TOutputRuleKind::psetOutputKind:
        PreparePrinterTypes(Value);
        PrepareTemplateSetup();
        break;
    case TOutputRuleKind::psetTemplate:
        PrepareTemplate();
        PrepareTemplateChild();
        break;
    case TOutputRuleKind::psetOutputRule: case TOutputRuleKind::psetTray: case TOutputRuleKind::psetTemplateSetup:
    case TOutputRuleKind::psetTemplateChild:
        break;
    }
    if (OnDataKindChange)
        OnDataKindChange(this);
}

void TOutputRuleBaseMX::PreparePrinterTypes(TOutputRuleKind AKind)
{
    const QString kindColumn = VelkadoDef->PrinterTypes()->PrinterTypeNumber();
    if (!ClientOpen(FPrinterType)) {
        FPrinterType->Select4OutputRule();
        if (FOutputKind)
            FOutputKind->EmptyDataSet();
        else
            FOutputKind = MakePickList();
        for (TDocumentType kind : RuleDocumentTypes)
            FOutputKind->AppendRecord({Variant(int(kind)), Variant(DocumentTypeName(kind))});
        FOutputKind->First();
        FPrinterType->TableDef()->GetItem(kindColumn)->BasicTab = FOutputKind.get();
        TBasicClient* client = FPrinterType->Client();
        client->Open();
        client->SetLogChanges(false);
        client->SetIndexFieldNames(TPrinterTypeFX::SortNumberColumn + QLatin1Char(';') + kindColumn);
        client->SetLogChanges(true);
    }
    if (AKind == TOutputRuleKind::psetOutputKind) {
        const Variant terminal = FPrinterSetup->TableDef()->GetValues(VelkadoDef->PrinterSetupXTab()->TerminalNumber());
        // Without a terminal the set-up offers the kinds of a sale.
        SetFilter(*FPrinterType->Client(), terminal.IsNull() || terminal.IsEmpty() ? KindFilter(kindColumn, SaleDocumentTypes)
                                                                                    : QString());
        SetFilter(*FOutputKind, KindFilter(IdColumn, SaleDocumentTypes));
    } else {
        SetFilter(*FPrinterType->Client(), QString());
        if (AKind == TOutputRuleKind::psetTerminal)
            SetFilter(*FOutputKind, QString());
    }
}

void TOutputRuleBaseMX::PrepareCountries()
{
    if (FCountriesPrepared)
        return;
    FCountry->SelectActive();
    FCountry->SelectOrderBySortNumber();
    FCountry->Client()->Open();
    FCountriesPrepared = true;
}

void TOutputRuleBaseMX::PreparePrinters()
{
    if (ClientOpen(FPrinter))
        return;
    TBasicClient* client = FPrinter->Client();
    client->BeforeDelete = [this](TDataSet& ds) { PrinterBeforeDelete(ds); };
    client->BeforePost = [this](TDataSet& ds) { PrinterBeforePost(ds); };
    client->Open();
}

void TOutputRuleBaseMX::PrepareTerminalsAndRules()
{
    const TPrinterSetupXTabDef* rulesDef = VelkadoDef->PrinterSetupXTab();
    if (!ClientOpen(FTerminal)) {
        if (FOutputRuleCurrent->TerminalName().isEmpty())
            FOutputRuleCurrent->SetTerminalName4Client(TWin32CL::GetTerminal(QString(), true));
        TBasicClient* client = FTerminal->Client();
        client->BeforePost = [this](TDataSet& ds) { TerminalBeforePost(ds); };
        client->BeforeDelete = [this](TDataSet& ds) { TerminalBeforeDelete(ds); };
        FTerminal->SelectTruncName();
        client->Open();
    }
    const int terminal = FTerminal->FindName(FOutputRuleCurrent->TerminalName()) ? FTerminal->Properties->TerminalNumber() : 0;

    if (!ClientOpen(FPrinterSetup)) {
        FPrinterSetup->SetSelectMode(FPrinterSetup->SelectMode() + TSelectMode::smAuto + TSelectMode::smAutoFlex);
        TTableDef* def = FPrinterSetup->TableDef();
        def->GetItem(rulesDef->PrinterTypeNumber())->SortNumber = 0;
        def->GetItem(rulesDef->SortNumber())->SortNumber = 1;
        def->GetItem(rulesDef->BILLTYPES())->Visible = true;
        PrepareCountries();
        ShowLookup(*FPrinterSetup, rulesDef->COUNTRIES(), FCountry);
        PreparePrinters();
        ShowLookup(*FPrinterSetup, rulesDef->PRINTERSETUPXTAB_PRINTERS(), FPrinter);
        ShowLookup(*FPrinterSetup, rulesDef->TEMPLATES(), FTemplate);
        ShowLookup(*FPrinterSetup, rulesDef->WARE(), TWareFX::SharedPayment());
        FPrinterSetup->MarkSQLChanged();
    }

    // The rules are read for this terminal only.
    const Variant current = FPrinterSetup->TableDef()->GetValues(rulesDef->TerminalNumber());
    const bool sameTerminal = !current.IsNull() && !current.IsEmpty() && current.AsInteger() == terminal;
    if (terminal != 0 && !sameTerminal) {
        FPrinterSetup->Client()->Close();
        FPrinterSetup->Close();
        FPrinterSetup->Properties->SetTerminalNumber(terminal);
    }

    if (!ClientOpen(FPrinterSetup)) {
        TBasicClient* client = FPrinterSetup->Client();
        client->Open();
        client->SetIndexFieldNames(rulesDef->TerminalNumber() + QLatin1Char(';') + rulesDef->PrinterTypeNumber());
        client->BeforePost = [this](TDataSet& ds) { OutputRuleBeforePost(ds); };
        client->SetIndexFieldNames(QStringList{rulesDef->TerminalNumber(), rulesDef->SortNumber(), rulesDef->PkOutputRule(),
                                               rulesDef->PrinterTypeNumber()}
                                       .join(QLatin1Char(';')));
        client->SetSortNumberFieldName(rulesDef->SortNumber());
    }
    FPrinter->Client()->AfterScroll = nullptr;
}

void TOutputRuleBaseMX::PrepareTemplate()
{
    if (ClientOpen(FTemplate))
        return;
    FTemplate->SelectTemplateType(TSupportedTemplateViewType::sttCashier,
                                  TCurrentModuleCL::ProgramPart() == TProgramPart::ppCashier);
    FTemplate->SelectMaster();
    FTemplate->TableDef()->GetItem(VelkadoDef->Templates()->Name())->SortNumber = 1;
    FTemplate->MarkSQLChanged();
    FTemplate->Client()->BeforePost = [this](TDataSet& ds) { TemplateBeforePost(ds); };
    FTemplate->Client()->Open();
}

void TOutputRuleBaseMX::PrepareTemplateChild()
{
    if (ClientOpen(FTemplateChild))
        return;
    const TTemplatesDef* def = VelkadoDef->Templates();
    FTemplateChild->SetSelectMode(FTemplateChild->SelectMode() + TSelectMode::smAuto + TSelectMode::smAutoFlex);
    FTemplateChild->SelectTemplateByGroup({TTemplateGroup::tg4OutputRule, TTemplateGroup::tgGiftCertificate});
    FTemplateChild->SelectChild();
    PrepareCountries();
    ShowLookup(*FTemplateChild, def->COUNTRIES(), FCountry);
    FTemplateChild->TableDef()->GetItem(def->FkTemplateMaster())->SortNumber = 1;
    FTemplateChild->TableDef()->GetItem(def->Name())->SortNumber = 2;
    FTemplateChild->MarkSQLChanged();
    FTemplateChild->Client()->BeforePost = [this](TDataSet& ds) { TemplateBeforePost(ds); };
    FTemplateChild->Client()->Open();
}

void TOutputRuleBaseMX::PrepareTemplateSetup()
{
    if (ClientOpen(FTemplateSetup))
        return;
    const TPrinterTypeTemplateXtabDef* def = VelkadoDef->PrinterTypeTemplateXtab();
    FTemplateSetup->SetSelectMode(FTemplateSetup->SelectMode() + TSelectMode::smAuto + TSelectMode::smAutoFlex);
    ShowLookup(*FTemplateSetup, def->CUSTOMER(), TCustomerFX::SharedHotels());
    ShowLookup(*FTemplateSetup, def->TEMPLATES(), FTemplate);
    FTemplateSetup->MarkSQLChanged();
    TBasicClient* client = FTemplateSetup->Client();
    client->Open();
    client->SetIndexFieldNames(QStringList{def->PrinterTypeNumber(), def->FkCustomerHotel(), def->TemplateNumber()}.join(
        QLatin1Char(';')));
    client->BeforePost = [this](TDataSet& ds) { TemplateSetupBeforePost(ds); };
}

void TOutputRuleBaseMX::CloseData4Refresh()
{
    FDataKind = TOutputRuleKind::psetOutputRule;
    for (TExtQuery* fx : std::initializer_list<TExtQuery*>{FTemplateChild, FTemplateSetup, FTraySetup, FTemplate, FPrinter,
                                                          FCountry, FPrinterSetup, FTerminal, FPrinterType}) {
        if (fx->HasClient())
            fx->Client()->Close();
        fx->Close();
    }
    FCountriesPrepared = false;
}

// --- dataset handlers

void TOutputRuleBaseMX::PrinterBeforePost(TDataSet& DataSet)
{
    if (!OnNotifyView)
        return;
    const QString field = VelkadoDef->Printers()->Name();
    FEventData->FieldName = field;
    if (!DataSet.FieldByName(field)->AsString().isEmpty())
        return;
    FEventData->TableName = QStringLiteral("Printer");
    FEventData->Message = RequiredText(FEventData->TableName, FEventData->FieldName);
    OnNotifyView(this);
    throw EAbort(QStringLiteral("Operation aborted"));
}

void TOutputRuleBaseMX::PrinterBeforeDelete(TDataSet& /*DataSet*/)
{
    FDeleteSet += TOutputRuleKind::psetPrinter;
}

void TOutputRuleBaseMX::PrinterAfterScroll(TDataSet& /*DataSet*/)
{
    if (FDataKind != TOutputRuleKind::psetPrinter || !FOnUpdatePrinterTrays)
        return;
    FOnUpdatePrinterTrays(this);
    GetPrinterTray();
}

void TOutputRuleBaseMX::TerminalBeforePost(TDataSet& DataSet)
{
    if (!OnNotifyView)
        return;
    FEventData->TableName = QStringLiteral("Terminal");
    FEventData->FieldName = VelkadoDef->Terminals()->Name();
    FEventData->Message = RequiredText(FEventData->TableName, FEventData->FieldName);
    if (!DataSet.FieldByName(FEventData->FieldName)->AsString().isEmpty())
        return;
    OnNotifyView(this);
    throw EAbort(QStringLiteral("Operation aborted"));
}

void TOutputRuleBaseMX::TerminalBeforeDelete(TDataSet& /*DataSet*/)
{
    FDeleteSet += TOutputRuleKind::psetTerminal;
}

void TOutputRuleBaseMX::OutputRuleBeforePost(TDataSet& DataSet)
{
    if (!OnNotifyView)
        return;
    const TPrinterSetupXTabDef* def = VelkadoDef->PrinterSetupXTab();
    FEventData->TableName = QStringLiteral("PrinterSetup");
    FEventData->FieldName.clear();
    const int printerType = DataSet.FieldByName(def->PrinterTypeNumber())->AsInteger();
    if (printerType == 0) {
        // Reported, and posted all the same: the apply names the missing type.
        FEventData->FieldName = def->PrinterTypeNumber();
        FEventData->Message = RequiredText(FEventData->TableName, FEventData->FieldName);
        OnNotifyView(this);
    } else if (printerType > 0 && ClientOpen(FTerminal) && !FTerminal->Client()->IsEmpty()) {
        DataSet.FieldByName(def->TerminalNumber())->SetAsInteger(FTerminal->Properties->TerminalNumber());
    }
}

void TOutputRuleBaseMX::TraySetupBeforePost(TDataSet& DataSet)
{
    const TPaperTraySetupDef* def = VelkadoDef->PaperTraySetup();
    if (DataSet.FieldByName(def->DocumentPart())->AsInteger() < 0 || DataSet.FieldByName(def->Tray())->AsInteger() < 0)
        return;
    if (ClientOpen(FPrinter) && !FPrinter->Client()->IsEmpty())
        DataSet.FieldByName(def->PrinterNumber())->SetAsInteger(FPrinter->Properties->PrinterNumber());
}

void TOutputRuleBaseMX::TemplateSetupBeforePost(TDataSet& DataSet)
{
    const TPrinterTypeTemplateXtabDef* def = VelkadoDef->PrinterTypeTemplateXtab();
    TField* printerType = DataSet.FieldByName(def->PrinterTypeNumber());
    if (printerType->AsInteger() != 0)
        return;
    if (DataSet.FieldByName(def->TemplateNumber())->AsInteger() > 0 || DataSet.FieldByName(def->FkCustomerHotel())->AsInteger() > 0)
        if (ClientOpen(FPrinterType) && !FPrinterType->Client()->IsEmpty())
            printerType->SetAsInteger(FPrinterType->Properties->PkPrinterType());
}

void TOutputRuleBaseMX::TemplateBeforePost(TDataSet& DataSet)
{
    const TTemplatesDef* def = VelkadoDef->Templates();
    if (FTemplateChild->HasClient() && &DataSet == FTemplateChild->Client()) {
        if (!ClientOpen(FTemplate) || FTemplate->Client()->IsEmpty() || FTemplate->Properties->TemplateNumber() < 1)
            return;
        DataSet.FieldByName(def->FkTemplateMaster())->SetAsInteger(FTemplate->Properties->TemplateNumber());
        DataSet.FieldByName(def->TemplateGroup())->SetAsVariant(FTemplate->Values(def->TemplateGroup()));
        DataSet.FieldByName(def->HotelNumber())->SetAsVariant(FTemplate->Values(def->HotelNumber()));
        return;
    }
    if (GetLoginSMX().SignedIn())
        DataSet.FieldByName(def->HotelNumber())->SetAsInteger(GetLoginSMX().HotelCustomerNumber());
}

// --- the TBaseMX contract

void TOutputRuleBaseMX::SetState(TDbState* Value)
{
    TBaseMX::SetState(Value);
    for (TExtQuery* fx : std::initializer_list<TExtQuery*>{FPrinter, FPrinterSetup, FPrinterType, FTraySetup, FTemplateSetup,
                                                          FTerminal, FTemplate, FTemplateChild})
        fx->SetState(Value);
}

void TOutputRuleBaseMX::DiscardData()
{
    for (TExtQuery* fx : std::initializer_list<TExtQuery*>{FPrinter, FPrinterSetup, FPrinterType, FTemplateSetup, FTraySetup,
                                                          FTerminal})
        if (ClientOpen(fx))
            fx->Client()->CancelUpdates();
    FDeleteSet.Clear();
    FModifySet.Clear();
}

TBasicClient* TOutputRuleBaseMX::GetMasterDataset()
{
    return FTerminal->HasClient() ? FTerminal->Client() : nullptr;
}

TBasicClient* TOutputRuleBaseMX::GetDetailDataset()
{
    return FPrinterSetup->HasClient() ? FPrinterSetup->Client() : nullptr;
}

bool TOutputRuleBaseMX::GetModified()
{
    if (TBaseMX::GetModified())
        return true;
    for (TExtQuery* fx : std::initializer_list<TExtQuery*>{FPrinter, FPrinterSetup, FPrinterType, FTemplateSetup, FTraySetup,
                                                          FTerminal, FTemplate, FTemplateChild})
        if (fx->Modified())
            return true;
    return false;
}

bool TOutputRuleBaseMX::RefreshData()
{
    SetDataKind(FDataKind);
    return true;
}

void TOutputRuleBaseMX::ReportApplyError(const QString& AMessage, const std::exception& E)
{
    if (OnNotifyView) {
        FEventData->TableName = QStringLiteral("TOutputRuleBaseMX");
        FEventData->FieldName = QStringLiteral("ApplyData");
        FEventData->Message = Format(QStringLiteral("%s\r%s"), {AMessage, ExceptionMessage(E)});
        OnNotifyView(this);
        return;
    }
    throw Exception(QStringLiteral("TOutputRuleBaseMX.ApplyData(") + AMessage + QStringLiteral(")\r") + ExceptionMessage(E));
}

bool TOutputRuleBaseMX::ApplyData()
{
    if (!GetModified())
        return true;
    if (State() && !State()->InTransaction())
        TXState::StartTransaction(State(), ClassName() + QStringLiteral(".Save"));
    bool result = false;
    TApplyStep step = TApplyStep::asNone;
    // Applies one data class when its client has changes; true when it did.
    auto apply = [&](TExtQuery* AFX, TApplyStep AStep) {
        step = AStep;
        if (!ClientOpen(AFX) || !AFX->Client()->UpdatesPending())
            return false;
        AFX->Client()->ExtApplyUpdates();
        result = true;
        return true;
    };
    try {
        if (!apply(FPrinter, TApplyStep::asPrinters))
            FDeleteSet -= TOutputRuleKind::psetPrinter;
        if (!apply(FTerminal, TApplyStep::asTerminals))
            FDeleteSet -= TOutputRuleKind::psetTerminal;
        apply(FTraySetup, TApplyStep::asTrays);
        apply(FTemplateSetup, TApplyStep::asTemplateSetup);
        apply(FPrinterType, TApplyStep::asPrinterTypes);
        try {
            apply(FPrinterSetup, TApplyStep::asRules);
        } catch (const std::exception& e) {
            // The rules have a message of their own, and the templates are applied all the same.
            const bool noPrinter = ClientOpen(FPrinterSetup) && !FPrinterSetup->Client()->IsEmpty() &&
                                   FPrinterSetup->Properties->PrinterNumber() == 0;
            ReportApplyError(TResourceStrings::Load(noPrinter ? SystemPrinterRequiredRes : DocumentTypeRequiredRes), e);
        }
        apply(FTemplate, TApplyStep::asTemplates);
        apply(FTemplateChild, TApplyStep::asTemplateChildren);
        step = TApplyStep::asNone;
    } catch (const std::exception& e) {
        QString message;
        const QString breaks = QStringLiteral("\r\r");
        switch (step) {
        case TApplyStep::asPrinters: message = TResourceStrings::Load(PrinterNotSavedRes) + breaks; break;
        case TApplyStep::asTerminals: message = Format(TResourceStrings::Load(NotSavedRes) + breaks, {QStringLiteral("Terminal")}); break;
        case TApplyStep::asTrays: message = Format(TResourceStrings::Load(NotSavedRes) + breaks, {QStringLiteral("TraySetup")}); break;
        case TApplyStep::asTemplateSetup:
            message = Format(TResourceStrings::Load(NotSavedRes) + breaks, {QStringLiteral("TemplateSetup")});
            break;
        case TApplyStep::asPrinterTypes:
            message = Format(TResourceStrings::Load(NotSavedRes) + breaks, {QStringLiteral("DocumentType")});
            break;
        case TApplyStep::asTemplates: message = Format(TResourceStrings::Load(NotSavedRes) + breaks, {QStringLiteral("Template")}); break;
        case TApplyStep::asTemplateChildren:
            message = Format(TResourceStrings::Load(NotSavedRes) + breaks, {QStringLiteral("TemplateChild")});
            break;
        case TApplyStep::asNone: case TApplyStep::asRules: break;
        }
        if (message.isEmpty())
            throw;
        ReportApplyError(message, e);
    }
    if (FDeleteSet.Contains(TOutputRuleKind::psetPrinter)) {
        FDeleteSet -= TOutputRuleKind::psetPrinter;
        // Read again on the next preparation: their printers may be gone.
        for (TExtQuery* fx : {static_cast<TExtQuery*>(FPrinterSetup), static_cast<TExtQuery*>(FTraySetup)}) {
            fx->Client()->Close();
            fx->Close();
        }
    }
    if (FDeleteSet.Contains(TOutputRuleKind::psetTerminal)) {
        FDeleteSet -= TOutputRuleKind::psetTerminal;
        FPrinterSetup->Client()->Close();
        FPrinterSetup->Close();
    }
    return result;
}

// ---------------------------------------------------------------------------------------

TOutputRuleBaseMX* GetOutputRuleClientShared()
{
    if (GSharedName.isEmpty())
        return nullptr;
    return dynamic_cast<TOutputRuleBaseMX*>(Nexus().FindComponent(GSharedName));
}

namespace OutputRuleBaseMX {

QString SharedName()
{
    return GSharedName;
}

void SetSharedName(const QString& AName)
{
    GSharedName = AName;
}

void TUnitController::Initialization()
{
    GSharedName.clear();
}

void TUnitController::Finalization()
{
    // The resolver outlives the shared lists its rules look up (the nexus frees it last):
    // closed, it reads none of them again.
    if (TOutputRuleBaseMX* shared = GetOutputRuleClientShared())
        shared->CloseData4Refresh();
    GSharedName.clear();
}

}   // namespace OutputRuleBaseMX
