#include "Units/reports/economy/ProvisionFormUnit_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/LayoutData.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/customers/CustomerFX.h"
#include "Units/customers/LocationFX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/DialogCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/output/TemplateFX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }
QString T(const char* AText) { return QCoreApplication::translate("TProvisionReportForm", AText); }

const QString KeyProvTypes = QStringLiteral("ProvTypes");
const QString KeyCompany = QStringLiteral("Company");
const QString KeyAgency = QStringLiteral("Agency");
const QString KeyAgent = QStringLiteral("Agent");
const QString KeyExportType = QStringLiteral("ExportType");
const QString KeyLocation = QStringLiteral("Location");
const QString KeyRoomType = QStringLiteral("RoomType");

constexpr int ListHeight = 90;

// The template types by ordinal, as the export list names them.
const char* const TemplateTypeTexts[] = {"",
                                         "Expedia",
                                         "Jacob Travel",
                                         "Gullivers",
                                         "Statens Aftale DK",
                                         "Tourico Holidays",
                                         "Statens Aftale DK halls",
                                         "Namelist bill",
                                         "Account receivable reminder",
                                         "NameTag",
                                         "RegistrationCard",
                                         "RegistrationCard Hall",
                                         "SKI DK",
                                         "ReportLabelsCustom"};
constexpr int TemplateTypeCount = int(std::size(TemplateTypeTexts));

const std::pair<TProvisionReportForm::TProvisionType, const char*> ProvisionTypes[] = {
    {TProvisionReportForm::ptNetto, "Netto"},
    {TProvisionReportForm::ptBill, "Bill"},
    {TProvisionReportForm::ptAccount, "Account"},
    {TProvisionReportForm::ptRestaurant, "Restaurant"}};

// --- the current row of a stored or built-in layout, as its text handlers read it

TppDBPipeline* PipelineOf(const TppEventSender& ASender)
{
    if (auto* db = dynamic_cast<TppDBComponentBase*>(ASender.Component); db && db->DataPipeline())
        return db->DataPipeline();
    return ASender.Report ? ASender.Report->DataPipeline() : nullptr;
}

QString RowText(const TppEventSender& ASender, const char* AField)
{
    TppDBPipeline* p = PipelineOf(ASender);
    if (!p || !p->DataSet())
        return {};
    const Variant v = p->FieldValue(S(AField));
    return v.IsNull() ? QString() : v.AsString();
}

int RowInt(const TppEventSender& ASender, const char* AField)
{
    bool ok = false;
    const int n = RowText(ASender, AField).toInt(&ok);
    return ok ? n : 0;
}

// The whole days of a display date.
long long WholeDays(const QString& ADate) { return (long long)std::floor(double(TString::ToDateTime(ADate))); }

}   // namespace

const QString TProvisionReportForm::PipelineName = QStringLiteral("ppDBProvisionPipeline");
const QString TProvisionReportForm::DaysHandler = QStringLiteral("ppDBNumberOfDaysGetText");
const QString TProvisionReportForm::NameHandler = QStringLiteral("ppLabel45GetText");
const QString TProvisionReportForm::AddressHandler = QStringLiteral("ppLabel49GetText");
const QString TProvisionReportForm::CurrencyHandler = QStringLiteral("ppVariable24GetText");
const QString TProvisionReportForm::ReferenceHandler = QStringLiteral("ppDBText47GetText");
const QString TProvisionReportForm::ProvisionTypeHandler = QStringLiteral("ppDBText11GetText");
const QString TProvisionReportForm::InvoiceDateHandler = QStringLiteral("ppdbtFakturadatoGetText");

QString TProvisionReportForm::TemplateTypeText(int ATemplateType)
{
    return ATemplateType > 0 && ATemplateType < TemplateTypeCount ? T(TemplateTypeTexts[ATemplateType]) : QString();
}

QString TProvisionReportForm::ProvisionTypeLetter(int AProvisionType)
{
    switch (AProvisionType) {
    case ptNetto: return S("N");
    case ptBill: return S("B");
    case ptAccount: return S("C");
    default: return QString::number(AProvisionType);
    }
}

void TProvisionReportForm::RegisterHandlers()
{
    using R = TppEventRegistry;
    R::Register(DaysHandler, R::TGetText([](const TppEventSender& ASender, QString& AText) {
                    AText = QString::number(WholeDays(RowText(ASender, "DepartureDate")) - WholeDays(RowText(ASender, "ArrivalDate")));
                }));
    R::Register(NameHandler, R::TGetText([](const TppEventSender& ASender, QString& AText) {
                    const QString first = RowText(ASender, "FirstName");
                    const QString last = RowText(ASender, "LastName");
                    AText = first.isEmpty() ? last : first + QLatin1Char(' ') + last;
                }));
    R::Register(AddressHandler, R::TGetText([](const TppEventSender& ASender, QString& AText) {
                    AText = RowText(ASender, "CountryCode") + S(" - ") + RowText(ASender, "ZipCode") + S("  ") + RowText(ASender, "City");
                }));
    R::Register(CurrencyHandler,
                R::TGetText([](const TppEventSender& ASender, QString& AText) { AText = RowText(ASender, "CurrencyCode"); }));
    R::Register(ReferenceHandler, R::TGetText([](const TppEventSender& ASender, QString& AText) {
                    const int guest = RowInt(ASender, "GuestNumber");
                    AText = RowText(ASender, "ReferenceNumber") + (guest > 0 ? QLatin1Char('/') + QString::number(guest) : QString());
                }));
    R::Register(ProvisionTypeHandler, R::TGetText([](const TppEventSender& ASender, QString& AText) {
                    AText = ProvisionTypeLetter(RowInt(ASender, "ProvisionType"));
                }));
    R::Register(InvoiceDateHandler, R::TGetText([](const TppEventSender&, QString& AText) {
                    if (AText.trimmed().isEmpty())
                        return;
                    const TDateTime day = TString::ToDateTime(AText);
                    AText = double(day) == 0 ? QString() : FormatDateTime(S("dd-mm-yyyy"), day);
                }));
}

void TProvisionReportForm::UnregisterHandlers()
{
    for (const QString* name : {&DaysHandler, &NameHandler, &AddressHandler, &CurrencyHandler, &ReferenceHandler, &ProvisionTypeHandler,
                                &InvoiceDateHandler})
        TppEventRegistry::Unregister(*name);
}

void TProvisionReportForm::CreateControls()
{
    TReportCriteriaPanels* c = Criteria();
    c->MenuButton(TUsageType::utStatus)->hide();
    c->StatusPanel()->hide();

    // Filters: locations, hotels, room types, provision types and customer numbers, in this
    // order under each other.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    QLabel* caption = nullptr;
    clbLocation = ReportFormParts::AddCodeCheckList(filters, f, "pnlLocation", "clbLocation", pnlLocation, caption);
    caption->setText(tr("Location"));
    btnLocationAll = pnlLocation->findChild<QPushButton*>(S("clbLocationAll"));
    btnLocationNone = pnlLocation->findChild<QPushButton*>(S("clbLocationNone"));
    clbLocation->setMinimumHeight(ListHeight);
    clbLocation->OnClickCheck = [this](TCheckListBox&, int) { clbLocationClickCheck(); };
    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    rcblHotel->OnClickCheck = [this](TCheckListBox&, int) { rcblHotelClickCheck(); };
    cbRoomType = ReportFormParts::AddCodeCheckList(filters, f, "pnlRoomType", "cbRoomType", pnlRoomType, caption);
    caption->setText(tr("Room type"));
    btnRoomTypesAll = pnlRoomType->findChild<QPushButton*>(S("cbRoomTypeAll"));
    btnRoomTypesNone = pnlRoomType->findChild<QPushButton*>(S("cbRoomTypeNone"));
    cbRoomType->setMinimumHeight(ListHeight);
    RzProvTypes = ReportFormParts::AddCodeCheckList(filters, f, "pnlProvType", "RzProvTypes", pnlProvType, caption);
    caption->setText(tr("Provision type"));
    btAllInclude = pnlProvType->findChild<QPushButton*>(S("RzProvTypesAll"));
    btNoneinclude = pnlProvType->findChild<QPushButton*>(S("RzProvTypesNone"));
    lbCustSerial = new QLabel(tr("Customer number (no1,no2,no3)"), filters);
    lbCustSerial->setObjectName(S("lbCustSerial"));
    f->addWidget(lbCustSerial);
    edCustomerNo = new QLineEdit(filters);
    edCustomerNo->setObjectName(S("edCustomerNo"));
    // Digits, "," between numbers and "-" in a range, whatever the locale's decimal separator.
    AcceptNumberList(edCustomerNo);
    f->addWidget(edCustomerNo);
    f->addStretch();

    // Display: the customer kinds, the basis, the format and the export.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    cbCompany = AddCriteriaCheckBox(display, d, "cbCompany", tr("Company"));
    cbAgency = AddCriteriaCheckBox(display, d, "cbAgency", tr("Agency"));
    cbAgent = AddCriteriaCheckBox(display, d, "cbAgent", tr("Agent"));
    cbAgency->setChecked(true);
    cbShowTotal = AddCriteriaCheckBox(display, d, "cbShowTotal", tr("Total"));
    cbShowTotal->setEnabled(false);
    cbBasedOnTransactions = AddCriteriaCheckBox(display, d, "cbBasedOnTransactions", tr("Based on transactions"));
    cbBasedOnTransactions->setChecked(true);
    connect(cbBasedOnTransactions, &QCheckBox::clicked, this, [this] { cbBasedOnTransactionsClick(); });
    cbGroupByHotels = AddCriteriaCheckBox(display, d, "cbGroupByHotels", tr("Group by hotel"));
    const auto pair = [display, d](const char* APanel, QRadioButton*& AFirst, const char* AFirstName, const QString& AFirstCaption,
                                   QRadioButton*& ASecond, const char* ASecondName, const QString& ASecondCaption) {
        auto* panel = new QWidget(display);
        panel->setObjectName(S(APanel));
        auto* l = new QVBoxLayout(panel);
        l->setContentsMargins(0, 0, 0, 0);
        AFirst = AddCriteriaRadioButton(panel, l, AFirstName, AFirstCaption);
        ASecond = AddCriteriaRadioButton(panel, l, ASecondName, ASecondCaption);
        d->addWidget(panel);
        return panel;
    };
    pnlPrintOrientation = pair("pnlPrintOrientation", rbPortrait, "rbPortrait", tr("Portrait"), rblandscape, "rblandscape", tr("Landscape"));
    rbPortrait->setChecked(true);
    pnlPrintOrientation->hide();
    pnlFormat = pair("pnlFormat", rbLetter, "rbLetter", tr("Letter format"), rbList, "rbList", tr("List format"));
    rbList->setChecked(true);
    connect(rbList, &QRadioButton::clicked, this, [this] { rbListClick(); });
    connect(rbLetter, &QRadioButton::clicked, this, [this] { rbLetterClick(); });
    cbPPcustomer = AddCriteriaCheckBox(display, d, "cbPPcustomer", tr("Page per customer"));
    lblWareLinkGroup = new QLabel(tr("Export type"), display);
    lblWareLinkGroup->setObjectName(S("lblWareLinkGroup"));
    d->addWidget(lblWareLinkGroup);
    cbExportType = new QComboBox(display);
    cbExportType->setObjectName(S("cbExportType"));
    d->addWidget(cbExportType);
    connect(cbExportType, &QComboBox::currentIndexChanged, this, [this] { cbExportTypeChange(); });
    d->addStretch();

    // Sort by.
    QWidget* sortBy = c->SortByPanel()->widget();
    QVBoxLayout* s = c->Contents(TUsageType::utSortBy);
    rbPrvtypes = AddCriteriaRadioButton(sortBy, s, "rbPrvtypes", tr("Provision type"));
    rbNames = AddCriteriaRadioButton(sortBy, s, "rbNames", tr("Name"));
    rbSortArrival = AddCriteriaRadioButton(sortBy, s, "rbSortArrival", tr("Arrival"));
    rbSortDeparture = AddCriteriaRadioButton(sortBy, s, "rbSortDeparture", tr("Departure"));
    rbSortByReferenceNumberDeparture = AddCriteriaRadioButton(sortBy, s, "rbSortByReferenceNumberDeparture", tr("Reference No./Departure"));
    rbSortByReferenceNumber = AddCriteriaRadioButton(sortBy, s, "rbSortByReferenceNumber", tr("Reference No."));
    rbNames->setChecked(true);
    s->addStretch();

    // Period: the dates handed to the window and the date of the stay that counts.
    AddPeriodLabels(tr("Selected from date"), tr("Selected to date"), lblFromDate, lblToDate);
    QWidget* period = c->PeriodPanel()->widget();
    auto* dates = new QWidget(period);
    dates->setObjectName(S("pnlDateBasis"));
    auto* dl = new QVBoxLayout(dates);
    dl->setContentsMargins(0, 0, 0, 0);
    rbArrival = AddCriteriaRadioButton(dates, dl, "rbArrival", tr("Arrival date"));
    rbDeparture = AddCriteriaRadioButton(dates, dl, "rbDeparture", tr("Departure date"));
    rbDeparture->setChecked(true);
    c->Contents(TUsageType::utPeriod)->addWidget(dates);
    c->Contents(TUsageType::utPeriod)->addStretch();

    ConnectMenuButtons({TUsageType::utAll, TUsageType::utFilters, TUsageType::utDisplay, TUsageType::utSortBy, TUsageType::utPeriod});
}

void TProvisionReportForm::CreateDataSet()
{
    cd = std::make_unique<TClientDataSet>();
    TFieldDefs& f = cd->FieldDefs();
    using F = TFieldType;
    constexpr int Name = 120, Short = 8, Display = 12, Fifty = 50;
    const struct {
        const char* Name;
        F Type;
        int Size;
    } fields[] = {{"ReferenceNumber", F::ftInteger, 0},
                  {"SortArrivalDate", F::ftString, Short},
                  {"ArrivalDate", F::ftString, Display},
                  {"SortDepartureDate", F::ftString, Short},
                  {"DepartureDate", F::ftString, Display},
                  {"GuestNumber", F::ftInteger, 0},
                  {"GuestName", F::ftString, Name},
                  {"AgencyName", F::ftString, Name},
                  {"Voucher", F::ftString, Name},
                  {"TotalPrice", F::ftFloat, 0},
                  {"AddressType", F::ftInteger, 0},
                  {"FirstName", F::ftString, Name},
                  {"LastName", F::ftString, Name},
                  {"Address1", F::ftString, Name},
                  {"CountryCode", F::ftString, Name},
                  {"ZipCode", F::ftString, Name},
                  {"City", F::ftString, Name},
                  {"ProvisionType", F::ftInteger, 0},
                  {"ProvisionRate", F::ftFloat, 0},
                  {"Pax", F::ftInteger, 0},
                  {"FolioNumber", F::ftInteger, 0},
                  {"CustomerNumber", F::ftInteger, 0},
                  {"InvoiceBillNumber", F::ftFloat, 0},
                  {"TotalLogi", F::ftFloat, 0},
                  {"TotalProvision", F::ftFloat, 0},
                  {"TransactionNumber", F::ftInteger, 0},
                  {"TotalExclVAT", F::ftFloat, 0},
                  {"TotalVAT", F::ftFloat, 0},
                  {"TotalInclVAT", F::ftFloat, 0},
                  {"HotelName", F::ftString, Fifty},
                  {"HotelCVR", F::ftString, 30},
                  {"EANNumber", F::ftString, 20},
                  {"ExternalWareNumber", F::ftString, Fifty},
                  {"ExternalWareDesc", F::ftString, Fifty},
                  {"InvoiceDate", F::ftDateTime, 0},
                  {"Pieces", F::ftInteger, 0},
                  {"HotelNumber", F::ftInteger, 0},
                  {"PricePerPieces", F::ftFloat, 0},
                  {"NumberOfRooms", F::ftInteger, 0},
                  {"RoomType", F::ftString, Fifty},
                  {"RoomTypeType", F::ftString, Fifty},
                  {"NumberOfNights", F::ftInteger, 0},
                  {"CurrencyCode", F::ftString, 5},
                  {"Payment", F::ftInteger, 0},
                  {"WareName", F::ftString, 100},
                  {"WareNumber", F::ftInteger, 0},
                  {"AltResNo", F::ftString, 100},
                  {"ProjectCodeNumber", F::ftString, Fifty},
                  {"SKIRammeKontrakt", F::ftString, Fifty},
                  {"SKIRammeKontraktDato", F::ftString, Fifty},
                  {"SKIIndrapporteringsKode", F::ftString, Fifty}};
    for (const auto& field : fields)
        f.Add(S(field.Name), field.Type, field.Size);
    cd->CreateDataSet();
    ppDBProvisionPipeline = std::make_unique<TppDBPipeline>(cd.get(), PipelineName);
}

void TProvisionReportForm::Creating()
{
    TStandardReportModulForm_W10::Creating();
    // The report has no automation.
    Criteria()->ReportAutomationButton()->hide();
    const TDateTime today = DateOf(THotelSetupTX::SystemDateGet());
    SetFromDate(today);
    SetToDate(today);
    for (const auto& [type, text] : ProvisionTypes)
        RzProvTypes->AddItem(T(text), type);
    SetHotelList(rcblHotel);
    TickHandedHotelsIn(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
    cbGroupByHotels->setVisible(!HotelPanel->isHidden());
    FillExportTypes();
    ReportFormParts::FillRoomTypesBySortNumber(*cbRoomType);
    FillLocations();
    // What showing the window does before its stored criteria are read: every provision type
    // and no customer.
    ReportFormParts::CheckAll(*RzProvTypes, true);
    edCustomerNo->clear();
}

void TProvisionReportForm::FillExportTypes()
{
    QSignalBlocker quiet(cbExportType);
    cbExportType->clear();
    cbExportType->addItem(QString(), NoExportTemplate);
    TTemplateFX templates;
    templates.SelectForProvisionReport();
    templates.Client()->Open();
    TDataSet& rows = *templates.Client();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int type = rows.FieldByName(S("TemplateType"))->AsInteger();
        const int number = rows.FieldByName(S("TemplateNumber"))->AsInteger();
        cbExportType->addItem(TemplateTypeText(type), number);
        if (type == int(TTemplateTypeReport::ttrProvisionExportState))
            FEconomyTemplateNumber = number;
        if (type == int(TTemplateTypeReport::ttrProvisionExportSKI))
            FEconomyTemplateNumber2 = number;
    }
    const bool offered = cbExportType->count() >= 2;
    cbExportType->setVisible(offered);
    lblWareLinkGroup->setVisible(offered);
    if (offered)
        cbExportType->setCurrentIndex(0);
}

void TProvisionReportForm::FillLocations()
{
    TLocationFX* locations = TLocationFX::Shared();
    TDataSet& rows = *locations->Client();
    clbLocation->Clear();
    for (rows.First(); !rows.Eof(); rows.Next())
        clbLocation->AddItem(rows.FieldByName(VelkadoDef->Location()->LocationName())->AsString(),
                             rows.FieldByName(VelkadoDef->Location()->Id())->AsInteger());
    // The location panel stands first; without locations the hotels take its place.
    pnlLocation->setVisible(clbLocation->Count() > 0);
}

void TProvisionReportForm::IncludeControl(QWidget* AControl, bool& AInclude)
{
    TStandardReportModulForm_W10::IncludeControl(AControl, AInclude);
    // The customer numbers are typed for one run.
    if (AControl == edCustomerNo)
        AInclude = false;
}

// --- criteria

void TProvisionReportForm::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    ReportFormParts::CheckAll(*RzProvTypes, true);
    cbCompany->setChecked(false);
    cbAgency->setChecked(true);
    cbAgent->setChecked(false);
    edCustomerNo->clear();
    rbNames->setChecked(true);
    rbList->setChecked(true);
    rbListClick();
    rbDeparture->setChecked(true);
    rbPortrait->setChecked(true);
    ReportFormParts::CheckAll(*cbRoomType, true);
    cbGroupByHotels->setChecked(false);
    cbBasedOnTransactions->setChecked(true);
    cbBasedOnTransactionsClick();
}

void TProvisionReportForm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteString(AKey, KeyProvTypes, ReportFormParts::ObjectsCSV(*RzProvTypes));
    AFile.WriteBool(AKey, KeyCompany, cbCompany->isChecked());
    AFile.WriteBool(AKey, KeyAgency, cbAgency->isChecked());
    AFile.WriteBool(AKey, KeyAgent, cbAgent->isChecked());
    if (cbExportType->currentIndex() >= 0)
        AFile.WriteInteger(AKey, KeyExportType, cbExportType->currentData().toInt());
    AFile.WriteString(AKey, KeyLocation, ReportFormParts::ObjectsCSV(*clbLocation));
    // The unchecked ones: a room type made later comes up checked.
    AFile.WriteString(AKey, KeyRoomType, ReportFormParts::ObjectsCSV(*cbRoomType, false));
}

void TProvisionReportForm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    const QString provisionTypes = AFile.ReadString(AKey, KeyProvTypes, QString());
    if (!provisionTypes.isEmpty())
        ReportFormParts::CheckObjects(*RzProvTypes, provisionTypes);
    cbCompany->setChecked(AFile.ReadBool(AKey, KeyCompany, false));
    cbAgency->setChecked(AFile.ReadBool(AKey, KeyAgency, true));
    cbAgent->setChecked(AFile.ReadBool(AKey, KeyAgent, false));
    const int exportType = AFile.ReadInteger(AKey, KeyExportType, NoExportTemplate);
    cbExportType->setCurrentIndex(cbExportType->findData(exportType));
    cbShowTotal->setEnabled(cbExportType->currentIndex() > 0);
    const QString locations = AFile.ReadString(AKey, KeyLocation, QString());
    if (!locations.isEmpty()) {
        ReportFormParts::CheckObjects(*clbLocation, locations);
        clbLocationClickCheck();
    }
    ReportFormParts::CheckAllBut(*cbRoomType, AFile.ReadString(AKey, KeyRoomType, QString()));
}

void TProvisionReportForm::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    lblFromDate->setText(DateToStr(AValue));
}

void TProvisionReportForm::SetToDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetToDate(AValue);
    lblToDate->setText(DateToStr(AValue));
}

void TProvisionReportForm::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.trimmed().isEmpty())
        TickHotels(*rcblHotel, AValue);
}

// --- handlers

void TProvisionReportForm::rcblHotelClickCheck()
{
    ReportFormParts::TUpdatesHeld frozen(cbRoomType);
    const QString hotels = ReportFormParts::ObjectsCSV(*rcblHotel);
    // No hotel checked lists no room type rather than every one.
    ReportFormParts::FillRoomTypesOfHotels(*cbRoomType, hotels.isEmpty() ? S("-2") : hotels);
}

void TProvisionReportForm::clbLocationClickCheck()
{
    const QString checked = ReportFormParts::ObjectsCSV(*clbLocation);
    if (checked.isEmpty()) {
        TickAllOrLoginHotel(*rcblHotel, false);
        return;
    }
    TCustomerFX linked;
    linked.SelectHotelsByLocationCSV(checked);
    linked.Client()->Open();
    QSet<int> hotels;
    TDataSet& rows = *linked.Client();
    for (rows.First(); !rows.Eof(); rows.Next())
        hotels << rows.FieldByName(S("HotelNumber"))->AsInteger();
    for (int i = 0; i < rcblHotel->Count(); ++i)
        rcblHotel->SetChecked(i, hotels.contains(rcblHotel->Objects(i)));
}

void TProvisionReportForm::cbBasedOnTransactionsClick() { cbExportType->setEnabled(cbBasedOnTransactions->isChecked()); }

void TProvisionReportForm::rbListClick()
{
    if (rbList->isChecked())
        cbPPcustomer->show();
    pnlPrintOrientation->show();
}

void TProvisionReportForm::rbLetterClick()
{
    cbPPcustomer->hide();
    cbPPcustomer->setChecked(false);
    pnlPrintOrientation->hide();
}

void TProvisionReportForm::cbExportTypeChange()
{
    const bool exporting = ExportChosen();
    for (QWidget* w : std::initializer_list<QWidget*>{rbLetter, rbList, cbPPcustomer})
        w->setEnabled(!exporting);
    cbShowTotal->setEnabled(exporting);
    if (!exporting)
        cbShowTotal->setChecked(false);
    if (!cbGroupByHotels->isHidden())
        cbGroupByHotels->setEnabled(!exporting);
}

bool TProvisionReportForm::ExportChosen() const { return !cbExportType->isHidden() && cbExportType->currentIndex() > 0; }

int TProvisionReportForm::ChosenTemplate() const
{
    return cbExportType->currentIndex() >= 0 ? cbExportType->currentData().toInt() : NoExportTemplate;
}

// --- the run

TppReport* TProvisionReportForm::PrepareNew()
{
    TStandardReportModulForm_W10::PrepareNew();
    if (TVelkadoSplash* splash = Splash()) {
        splash->SetCaption(tr("Building commission report..."));
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
        splash->SetCenterOver(this);
        splash->SetShowGauge(false);
        splash->show();
        splash->repaint();
        splash->SetMaxPosition(ProgressMaximum);
    }
    InitializeRepQry();
    if (cd->IsEmpty()) {
        if (TVelkadoSplash* splash = Splash())
            splash->close();
        TDialog::MessageDLGCenter(this, tr("No items meet selected criteria"), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
        return nullptr;
    }
    TppReport* report = nullptr;
    if (ExportChosen()) {
        const QString text = cbExportType->currentText();
        GetEmailInfo()->Subject = text;
        TReportBuilderComponent::SetExcelColSpacing(ExportExcelColSpacing);
        report = text == TemplateTypeText(int(TTemplateTypeReport::ttrProvisionExportState)) ? ppStatensAftale() : LoadStoredLayout();
    } else {
        const bool list = rbList->isChecked(), perCustomer = cbPPcustomer->isChecked();
        QString subject;
        if (perCustomer && rbPortrait->isChecked() && list) {
            report = PPcustomerPotrait();
            subject = tr("List per customer ");
        } else if (list && perCustomer && rblandscape->isChecked()) {
            report = PPcustomerLandscape();
            subject = tr("List customer");
        } else if (rbLetter->isChecked()) {
            report = ppLetterReport();
            subject = tr("Statement for customer report");
        } else if (rblandscape->isChecked() && list) {
            report = ppListReportLandscape();
            report->Groups(0).Header().SetVisible(cbGroupByHotels->isChecked());
            subject = tr("List per customer");
        } else {
            report = ppListReportPotrait();
            report->Groups(0).Header().SetVisible(cbGroupByHotels->isChecked());
            report->Groups(0).Footer().SetVisible(cbGroupByHotels->isChecked());
            SetVoucherColumn(cbBasedOnTransactions->isChecked());
            subject = tr("List customer");
        }
        if (!rbLetter->isChecked())
            subject = TitleText();
        GetEmailInfo()->Subject = subject;
    }
    if (report)
        report->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    if (TVelkadoSplash* splash = Splash())
        splash->close();
    return report;
}

TppReport* TProvisionReportForm::LoadStoredLayout()
{
    FTemplateFX = std::make_unique<TTemplateFX>();
    FTemplateFX->Properties->SetTemplateNumber(ChosenTemplate());
    FTemplateFX->Open();
    if (FTemplateFX->Eof())
        return nullptr;
    const QString name = FTemplateFX->Properties->Name();
    // A layout loads into an empty report only. One the row holds but that cannot be read
    // raises: the user is told, rather than shown nothing.
    FReportTemplate = std::make_unique<TppReport>();
    FTemplateFX->LoadReportLayout(name, *FReportTemplate, {ppDBProvisionPipeline.get()});
    TppReport& r = *FReportTemplate;
    if (r.GroupCount() > 0)
        r.Groups(0).Footer().SetVisible(cbShowTotal->isChecked());
    r.SetDataPipeline(ppDBProvisionPipeline.get());
    return &r;
}

QString TProvisionReportForm::TitleText() const
{
    return (rbArrival->isChecked() ? tr("Commission on arrival date ") : tr("Commission on departure date ")) + lblFromDate->text() +
           tr(" to ") + lblToDate->text();
}

QString TProvisionReportForm::ProvisionTypesText() const
{
    QString text = tr("Types criteria : ");
    for (int i = 0; i < RzProvTypes->Count(); ++i)
        if (RzProvTypes->Checked(i))
            text += RzProvTypes->Items(i) + S(", ");
    text.chop(2);
    return text;
}

QString TProvisionReportForm::CustomerTypesText() const
{
    QString text = tr("Customer types are : ");
    for (const QCheckBox* toggle : {cbCompany, cbAgency, cbAgent})
        if (toggle->isChecked())
            text += toggle->text() + S(", ");
    text.chop(2);
    return text;
}
