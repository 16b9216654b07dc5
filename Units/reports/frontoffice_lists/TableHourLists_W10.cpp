#include "Units/reports/frontoffice_lists/TableHourLists_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/HallTypeTexts.h"
#include "Units/conference/SeatingFX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/products/ProductFX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/frontoffice_lists/ListStatusModes.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

int WholeDay(TDateTime ADate) { return int(std::floor(ADate.Value())); }

// The grid's field sizes.
constexpr int TableNameSize = 30, GuestNameSize = 100;

// The hour of a start time "h:nn"; 0 for a text without one.
int HourOf(const QString& ATime)
{
    return ATime.trimmed().section(QLatin1Char(':'), 0, 0).toInt();
}

}   // namespace

const QString TTableHourListForm::SeatingKey = QStringLiteral("Seating");
const QString TTableHourListForm::ArrivalResourceTypeKey = QStringLiteral("HallRessourceType1");
const QString TTableHourListForm::InhouseResourceTypeKey = QStringLiteral("HallRessourceType");

TTableHourListForm::~TTableHourListForm()
{
    // The hour components belong to the layout's bands, which go with the layout.
    FReportObj.clear();
    FReportObjOwners.clear();
}

TTableHourListForm::TTableHourListForm(QWidget* AOwner, const QString& AReportName, bool AInhouse)
    : TADIListsStandardMDIForm_W10(AOwner, AReportName), FInhouse(AInhouse)
{
    setWindowTitle(AInhouse ? tr("Inhouse - Tables") : tr("Arrivals - Tables"));
    TReportCriteriaPanels* c = Criteria();

    // Filters: the table criteria re-captioned, resource types, customers, products, seatings.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    if (auto* form = qobject_cast<QFormLayout*>(pnlHallCriteria->layout())) {
        FHallNumberLabel = qobject_cast<QLabel*>(form->labelForField(editHallNumber));
        FHallTypeLabel = qobject_cast<QLabel*>(form->labelForField(editHallType));
    }
    if (FHallNumberLabel)
        FHallNumberLabel->setText(tr("Table no:"));
    editHallNumber->setToolTip(tr("(10,15)"));
    if (FHallTypeLabel)
        FHallTypeLabel->setText(tr("Table type:"));
    int at = f->indexOf(pnlHallCriteria) + 1;
    lblRessourceType = new QLabel(tr("Resource Type:"), filters);
    lblRessourceType->setObjectName(S("lblRessourceType"));
    f->insertWidget(at++, lblRessourceType);
    cxcbHallRessourceType = new TCheckedComboBox(filters);
    cxcbHallRessourceType->setObjectName(S("cxcbHallRessourceType"));
    f->insertWidget(at++, cxcbHallRessourceType);
    lblRessourceType->hide();
    cxcbHallRessourceType->hide();
    cxcbHallRessourceType->OnChange = [this](TCheckedComboBox&) { UpdateSeatingPanel(); };

    auto* more = new QWidget(filters);
    auto* m = new QFormLayout(more);
    m->setContentsMargins(0, 0, 0, 0);
    CustomerNumbers = new QLineEdit(more);
    CustomerNumbers->setObjectName(S("CustomerNumbers"));
    AcceptCustomerNumbers(CustomerNumbers);
    auto* customers = new QHBoxLayout;
    customers->addWidget(CustomerNumbers);
    customers->addWidget(new QLabel(tr("(10,15)"), more));
    m->addRow(tr("Customer no:"), customers);
    ProductNames = new QLineEdit(more);
    ProductNames->setObjectName(S("ProductNames"));
    sbbtnProdSearch = new QPushButton(tr("Search"), more);
    sbbtnProdSearch->setObjectName(S("sbbtnProdSearch"));
    connect(sbbtnProdSearch, &QPushButton::clicked, this, [this] { SearchForProduct(); });
    auto* product = new QHBoxLayout;
    product->addWidget(ProductNames);
    product->addWidget(sbbtnProdSearch);
    m->addRow(tr("Product name:"), product);
    f->insertWidget(at++, more);

    pnlSeating = new QWidget(filters);
    pnlSeating->setObjectName(S("pnlSeating"));
    auto* seating = new QVBoxLayout(pnlSeating);
    seating->setContentsMargins(0, 0, 0, 0);
    auto* seatingHead = new QHBoxLayout;
    seating->addLayout(seatingHead);
    seatingHead->addWidget(new QLabel(tr("Seating:"), pnlSeating));
    btnSeatingAll = AddCriteriaButton(pnlSeating, seatingHead, "btnSeatingAll", QStringLiteral("A"));
    btnSeatingNone = AddCriteriaButton(pnlSeating, seatingHead, "btnSeatingNone", QStringLiteral("N"));
    cxccbSeating = new TCheckedComboBox(pnlSeating);
    cxccbSeating->setObjectName(S("cxccbSeating"));
    seating->addWidget(cxccbSeating);
    connect(btnSeatingAll, &QPushButton::clicked, this, [this] { cxccbSeating->SetCheckedAll(); });
    connect(btnSeatingNone, &QPushButton::clicked, this, [this] { cxccbSeating->SetUnCheckedAll(); });
    f->insertWidget(at++, pnlSeating);

    // Period: the hours of the restaurant day.
    auto* hours = new QFormLayout;
    c->Contents(TUsageType::utPeriod)->insertLayout(1, hours);
    QWidget* period = c->PeriodPanel()->widget();
    spedDayStart = new QSpinBox(period);
    spedDayStart->setObjectName(S("spedDayStart"));
    spedDayEnd = new QSpinBox(period);
    spedDayEnd->setObjectName(S("spedDayEnd"));
    for (QSpinBox* spin : {spedDayStart, spedDayEnd})
        spin->setRange(0, HoursPerDay - 1);
    spedDayStart->setValue(DefaultDayStart);
    spedDayEnd->setValue(DefaultDayEnd);
    hours->addRow(tr("Day start"), spedDayStart);
    hours->addRow(tr("Day end"), spedDayEnd);

    // Neither notes, the VAT factor nor a sort apply to the grid.
    for (QWidget* w : std::initializer_list<QWidget*>{cbReceptionNote, cbArrangementNotes, cbSalesNotes, cbCalcWithVATFactor,
                                                      rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha, rbtn_Sort_Date, rbtn_Sort_Ref,
                                                      rbtn_Sort_RoomNumber, rbtn_Group_HRes})
        w->hide();
    // Only a user's click keeps the toggles: setChecked emits no click.
    connect(cbWaitingList, &QCheckBox::clicked, this, [this] { FOverrideAttr = true; });

    FList = std::make_unique<TMemQueryTable>();
    if (!AInhouse) {
        FList->Criteria.QueryType = TQueryType::qtArrivalDate;
        FList->Criteria.BookingType = TBookingType::btHalls;
        FList->Criteria.PagePerDay = false;
        FList->RoomCriteria.IncludeGroupSeperator = false;
        FList->RoomCriteria.GroupList = false;
        FList->HallCriteria.IncludeHallNameList = false;
    }
    FPipeline = std::make_unique<TppDBPipeline>(nullptr, S("pplMemQueryTable"));
    BuildLayout();
}

QString TTableHourListForm::ResourceTypeKey() const { return FInhouse ? InhouseResourceTypeKey : ArrivalResourceTypeKey; }

void TTableHourListForm::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(THotelSetupTX::SystemDateGet());
    const bool types = RoomListReportParts::FillResourceTypeCombo(*cxcbHallRessourceType, THallTypeResourceType::htrtTable);
    cxcbHallRessourceType->setVisible(types);
    lblRessourceType->setVisible(types);
    FillSeatings();
}

void TTableHourListForm::FillSeatings()
{
    cxccbSeating->Clear();
    if (TSeatingFX* seatings = TSeatingFX::Shared()) {
        TBasicClient* rows = seatings->Client();
        if (!rows->Active())
            rows->Open();
        for (rows->First(); !rows->Eof(); rows->Next())
            cxccbSeating->AddItem(seatings->Properties->SeatingName(), seatings->Properties->SeatingNumber());
    }
    pnlSeating->setVisible(cxccbSeating->Count() > 1);
}

void TTableHourListForm::UpdateSeatingPanel()
{
    const auto checked = [this](THallTypeResourceType AType) {
        const int i = int(AType);
        return i < cxcbHallRessourceType->Count() && cxcbHallRessourceType->IsChecked(i);
    };
    pnlSeating->setVisible((checked(THallTypeResourceType::htrtTable) || checked(THallTypeResourceType::htrtTableSchedule)) &&
                           cxccbSeating->Count() > 1);
}

void TTableHourListForm::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    ProductNames->clear();
    CustomerNumbers->clear();
    // Reset checks the halls, not the tables that the window starts with.
    if (!cxcbHallRessourceType->isHidden()) {
        cxcbHallRessourceType->SetUnCheckedAll();
        cxcbHallRessourceType->SetState(int(THallTypeResourceType::htrtHall), Qt::Checked);
        cxcbHallRessourceType->UpdateHeaderText();
    }
    cxccbSeating->SetUnCheckedAll();
    pnlSeating->hide();
}

void TTableHourListForm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1SaveProperties(AFile, AKey);
    AFile.WriteString(AKey, ResourceTypeKey(), RoomListReportParts::CheckedIndexesCSV(*cxcbHallRessourceType));
    AFile.WriteString(AKey, SeatingKey, CheckedSeatingCSV());
}

void TTableHourListForm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1ReadProperties(AFile, AKey);
    if (!AFile.SectionExists(AKey))
        return;
    if (!cxcbHallRessourceType->isHidden()) {
        RoomListReportParts::CheckIndexesCSV(*cxcbHallRessourceType, AFile.ReadString(AKey, ResourceTypeKey(), QString()));
        const auto checked = [this](THallTypeResourceType AType) { return cxcbHallRessourceType->IsChecked(int(AType)); };
        pnlSeating->setVisible(checked(THallTypeResourceType::htrtTable) || checked(THallTypeResourceType::htrtTableSchedule));
    }
    QSet<int> seatings;
    for (const QString& item : AFile.ReadString(AKey, SeatingKey, QString()).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = item.trimmed().toInt(&ok);
        if (ok)
            seatings << number;
    }
    for (int i = 0; i < cxccbSeating->Count(); ++i)
        cxccbSeating->SetChecked(i, seatings.contains(cxccbSeating->Objects(i)));
}

void TTableHourListForm::keyPressEvent(QKeyEvent* AEvent)
{
    if (AEvent->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TADIListsStandardMDIForm_W10::keyPressEvent(AEvent);
}

void TTableHourListForm::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    ListStatusModes::Apply(*this, {.LaterInHouse = FInhouse, .EarlierInHouseOnly = FInhouse}, FLastMode, FOverrideAttr);
    lblFrom->setText(DateToStr(AValue));
}

void TTableHourListForm::SetToDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(AValue));
}

void TTableHourListForm::SetProductNames(const QString& AValue) { ProductNames->setText(AValue); }

QString TTableHourListForm::CheckedSeatingCSV() const
{
    QStringList numbers;
    for (int i = 0; i < cxccbSeating->Count(); ++i)
        if (cxccbSeating->IsChecked(i))
            numbers << QString::number(cxccbSeating->Objects(i));
    return numbers.join(QLatin1Char(','));
}

QString TTableHourListForm::SeatingText() const
{
    if (pnlSeating->isHidden())
        return QString();
    QStringList names;
    for (int i = 0; i < cxccbSeating->Count(); ++i)
        if (cxccbSeating->IsChecked(i))
            names << cxccbSeating->Items().at(i);
    return tr("Seating: %1").arg(names.join(QStringLiteral(", ")));
}

QString TTableHourListForm::TitleText() const
{
    if (sbPagePerDay->isChecked())
        return (FInhouse ? tr("Inhouse on %1") : tr("Arrivals on %1")).arg(DateToStr(FPageDay));
    if (WholeDay(FromDate()) == WholeDay(ToDate()))
        return (FInhouse ? tr("Tables inhouse on: %1") : tr("Tables arrival on: %1")).arg(DateToStr(FromDate()));
    return tr("%0 on period: %1 to %2")
        .arg(FInhouse ? tr("Tables inhouse") : tr("Tables arrival"), DateToStr(FromDate()), DateToStr(ToDate()));
}

QString TTableHourListForm::SubjectText() const
{
    if (sbPagePerDay->isChecked())
        return FInhouse ? tr("Inhouse report") : tr("Arrivals report");
    if (WholeDay(FromDate()) == WholeDay(ToDate()))
        return (FInhouse ? tr("Tables inhouse on : ") : tr("Tables arr on : ")) + DateToStr(FromDate());
    return (FInhouse ? tr("Tables inhouse on : %1 to %2") : tr("Tables arr on : %1 to %2")).arg(DateToStr(FromDate()), DateToStr(ToDate()));
}

TppReport* TTableHourListForm::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    PrepareOutput();
    if (FTables->RecordCount() == 0) {
        ShowNoReservations();
        return result;
    }
    BuildHourColumns();
    GetEmailInfo()->Subject = SubjectText();
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    CloseProgress();
    return FReport.get();
}

void TTableHourListForm::PrepareOutput()
{
    ShowProgress(FInhouse ? tr("inhouse") : tr("arrival"), tr("Drawing report.... Please wait"));
    RunList();
    BuildTablesDataSet();
}

void TTableHourListForm::RunList()
{
    SetListCriteria();
    FList->DoIt();
}

void TTableHourListForm::SetListCriteria()
{
    TMemQueryTable& list = *FList;
    TListCriteria& c = list.Criteria;
    THallListCriteria& h = list.HallCriteria;
    TRoomListCriteria& r = list.RoomCriteria;
    if (FInhouse) {
        c.QueryType = TQueryType::qtInHouse;
        c.BookingType = TBookingType::btHalls;
        c.PagePerDay = false;
        r.IncludeGroupSeperator = false;
        r.GroupList = false;
    }
    // The progress box is the base's: ShowProgress has shown it.
    c.HotelNumbers = CheckedHotelNumbers();
    list.Close();
    c.FromDate = FromDate();
    c.ToDate = ToDate();
    const TDateTime starts = THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts);
    c.DateStart = TDateTime(starts.Value() - std::floor(starts.Value()));
    h.FilterHallTypes = editHallType->text().trimmed();
    h.SetFilterHallNumbers(editHallNumber->text().trimmed());
    c.CustomerNumbers = ReportFormParts::WholeNumbers(CustomerNumbers->text());
    c.Products = ProductNames->text().trimmed().isEmpty() ? QString() : TProductFX::GetProductNumbers(ProductNames->text());
    c.SetArrivalTime(meArrivalsBefore->text());
    ReportFormParts::TypesIntoCriteria(*this, c);
    c.IncludeNotes = false;
    ReportFormParts::StatusIntoCriteria(*this, c);
    c.PagePerDay = sbPagePerDay->isChecked();
    h.IncludeEmptyHalls = false;
    c.includeDeposit = false;
    h.OnlyTables = true;
    c.VATFactor = cbCalcWithVATFactor->isChecked() ? VATFactor() : 1;
    if (!cxcbHallRessourceType->isHidden())
        h.HallResourceTypeSet = RoomListReportParts::CheckedResourceTypes(*cxcbHallRessourceType);
    if (!pnlSeating->isHidden())
        h.SeatingCSV = CheckedSeatingCSV();
    else
        h.SeatingCSV.clear();
    r.ShowPrices = false;
    if (FInhouse)
        h.IncludeHallNameList = false;
}

void TTableHourListForm::BuildTablesDataSet()
{
    const int start = spedDayStart->value(), end = spedDayEnd->value();
    FNumberOfHoursPerDay = start + end > 0 ? end - start + 1 : HoursPerDay;
    if (FTables) {
        FPipeline->SetDataSet(nullptr);
        FTables->SetIndexFieldNames(QString());
        FTables->EmptyDataSet();
    } else {
        FTables = std::make_unique<TClientDataSet>();
        TFieldDefs& defs = FTables->FieldDefs();
        defs.Add(S("Date"), TFieldType::ftDateTime);
        defs.Add(S("ConferenceRoomNumber"), TFieldType::ftInteger);
        defs.Add(S("ConferenceRoomName"), TFieldType::ftString, TableNameSize);
        for (int i = 0; i < HourFields; ++i) {
            const QString n = QString::number(i);
            defs.Add(S("ReferenceNumber") + n, TFieldType::ftInteger);
            defs.Add(S("Name") + n, TFieldType::ftString, GuestNameSize);
            defs.Add(S("Pax") + n, TFieldType::ftInteger);
        }
        FTables->CreateDataSet();
    }
    TClientDataSet& grid = *FTables;
    TMemQueryTable& list = *FList;
    if (list.Active()) {
        const auto in = [&list](const char* AName) { return list.FieldByName(QString::fromLatin1(AName)); };
        for (list.First(); !list.Eof(); list.Next()) {
            const int hour = HourOf(in("ArrivalTime")->AsString());
            if (hour < start || hour > end)
                continue;
            const TDateTime date = TString::ToDateTime(in("ShownArrivalDate")->AsString());
            const int table = in("ConferenceRoomNumber")->AsInteger();
            const QString n = QString::number(hour);
            const bool fold = !FInhouse && grid.Locate(S("Date;ConferenceRoomNumber"), {Variant(date), Variant(table)}) &&
                              grid.FieldByName(S("ReferenceNumber") + n)->AsInteger() == 0;
            if (fold) {
                grid.Edit();
            } else {
                grid.Append();
                grid.FieldByName(S("Date"))->SetAsDateTime(date);
                grid.FieldByName(S("ConferenceRoomNumber"))->SetAsInteger(table);
                grid.FieldByName(S("ConferenceRoomName"))->SetAsString(in("ConferenceRoomName")->AsString());
            }
            grid.FieldByName(S("ReferenceNumber") + n)->SetAsInteger(in("ReferenceNumber")->AsInteger());
            grid.FieldByName(S("Name") + n)->SetAsString(in("NameToPrint")->AsString());
            grid.FieldByName(S("Pax") + n)->SetAsInteger(in("Pax")->AsInteger());
            grid.Post();
        }
    }
    grid.SetIndexFieldNames(S("Date;ConferenceRoomNumber"));
    FPipeline->SetDataSet(&grid);
}

void TTableHourListForm::FreeHourColumns()
{
    for (const auto& [owner, component] : FReportObjOwners)
        owner->RemoveComponent(component);
    FReportObjOwners.clear();
    FReportObj.clear();
}

double TTableHourListForm::HourColumnWidth() const
{
    constexpr double ColumnGap = 1;
    return (FHourCaption->Width() - FNumberOfHoursPerDay * ColumnGap) / FNumberOfHoursPerDay;
}

double TTableHourListForm::HourColumnLeft(int AIndex) const
{
    constexpr double ColumnGap = 1;
    return FHourCaption->Left() + AIndex * (HourColumnWidth() + ColumnGap);
}

void TTableHourListForm::BuildHourColumns()
{
    FreeHourColumns();
    const int start = spedDayStart->value(), end = spedDayEnd->value();
    for (int hour = start; hour <= end; ++hour)
        AddHourColumn(hour, hour - start);
    FExtraLines->SetLines(RoomListReportParts::ExtraLines(SpinEditExtraLines->value()));
    FExtraLines->SetVisible(SpinEditExtraLines->value() > 0);
    FDateGroup->SetNewPage(sbPagePerDay->isChecked());
    FTables->First();
    FFirstDay = FTables->FieldByName(S("Date"))->AsDateTime();
}

TArrivalTableNewFrm::TArrivalTableNewFrm(QWidget* AOwner, const QString& AReportName) : TTableHourListForm(AOwner, AReportName, false) {}

TInhouseTableNewFrm1::TInhouseTableNewFrm1(QWidget* AOwner, const QString& AReportName) : TTableHourListForm(AOwner, AReportName, true) {}

void TInhouseTableNewFrm1::bbtnDefaultStatusClick()
{
    for (QCheckBox* c : {cbTentativ, cbProvisional, cbConfirmed, cbGuaranteed, cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow,
                         cbWaitingList})
        c->setChecked(c == cbInHouse);
}
