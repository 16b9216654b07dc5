#include "Units/reports/frontoffice_lists/ArrivalCourseReport_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CountryFX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/DialogCL.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/login/LoginSMX.h"
#include "Units/products/ProductFX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/CourseSearchPlanMX.h"
#include "Units/reports/frontoffice_lists/ListStatusModes.h"
#include "Units/reservations/NoteHeadlineFX.h"
#include "Units/reservations/ReservationAddressFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

int WholeDay(TDateTime ADate) { return int(std::floor(ADate.Value())); }

// A stored date: a date-time column as it is, a "yyyymmdd" text read as a date.
int DayOf(const TField* AField)
{
    switch (AField->DataType()) {
    case TFieldType::ftDate:
    case TFieldType::ftDateTime:
    case TFieldType::ftFloat:
        return WholeDay(AField->AsDateTime());
    default:
        return WholeDay(TString::ToDateTime(AField->AsString().trimmed()));
    }
}

// The day-line fields taken over from the course.
const char* const CourseFields[] = {"HallNumber",   "HallType",      "HallName",       "ProductNumber", "ReferenceNumber",
                                    "ProductName",  "Description",   "ArrivalDate",    "DepartureDate", "MaxPax",
                                    "AvailablePax", "WaitinglistPax", "UsedPax",       "N1",            "N2",
                                    "N3",           "CountryCode"};
const char* const InstructorFields[] = {"ReferenceNumber", "GuestNumber", "ArrivalTime", "DepartureTime", "Name"};
const QString SortDate = QStringLiteral("SortDate");

// The hall list leaves out the course line itself and the instructors.
THallTypeResourceTypeSet HallResourceTypes()
{
    THallTypeResourceTypeSet types;
    for (int i = int(THallTypeResourceType::htrtUndefined); i <= int(THallTypeResourceType::htrtHappy); ++i) {
        const auto type = static_cast<THallTypeResourceType>(i);
        if (type != THallTypeResourceType::htrtMainReservation && type != THallTypeResourceType::htrtInstructor)
            types.Include(type);
    }
    return types;
}

// A client dataset with the fields of ASource and a date-time SortDate, created.
void DefineLike(TClientDataSet& ATarget, const TDataSet& ASource)
{
    TFieldDefs& defs = ATarget.FieldDefs();
    defs.Clear();
    for (int i = 0; i < ASource.FieldCount(); ++i) {
        const TField* f = ASource.Fields(i);
        if (defs.IndexOf(f->FieldName()) < 0)
            defs.Add(f->FieldName(), f->DataType(), f->Size());
    }
    defs.Add(SortDate, TFieldType::ftDateTime);
    ATarget.CreateDataSet();
}

// Empties a dataset of an earlier run: no index, no filter, no rows.
void Reset(TClientDataSet& ADataSet)
{
    ADataSet.SetFiltered(false);
    ADataSet.SetFilter(QString());
    ADataSet.SetIndexFieldNames(QString());
    ADataSet.EmptyDataSet();
}

}   // namespace

const QString TArrivalCourseFrm::LanguageKey = QStringLiteral("Language");

TArrivalCourseFrm::TArrivalCourseFrm(QWidget* AOwner, const QString& AReportName) : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Arrivals - Course"));
    TReportCriteriaPanels* c = Criteria();

    // Filters: products, the least free places and the languages after the hall criteria.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    if (auto* form = qobject_cast<QFormLayout*>(pnlHallCriteria->layout()))
        for (QWidget* edit : {static_cast<QWidget*>(editHallNumber), static_cast<QWidget*>(editHallType)})
            if (QWidget* label = form->labelForField(edit))
                label->hide();
    editHallNumber->hide();
    editHallType->hide();
    int at = f->indexOf(pnlHallCriteria) + 1;
    auto* more = new QWidget(filters);
    auto* m = new QFormLayout(more);
    m->setContentsMargins(0, 0, 0, 0);
    ProductNames = new QLineEdit(more);
    ProductNames->setObjectName(S("ProductNames"));
    sbbtnProdSearch = new QPushButton(tr("Search"), more);
    sbbtnProdSearch->setObjectName(S("sbbtnProdSearch"));
    connect(sbbtnProdSearch, &QPushButton::clicked, this, [this] { SearchForProduct(); });
    auto* product = new QHBoxLayout;
    product->addWidget(ProductNames);
    product->addWidget(sbbtnProdSearch);
    m->addRow(tr("Product"), product);
    spedAvailablePax = new QSpinBox(more);
    spedAvailablePax->setObjectName(S("spedAvailablePax"));
    spedAvailablePax->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    spedAvailablePax->setValue(DesignAvailablePax);
    m->addRow(tr("Available Pax"), spedAvailablePax);
    f->insertWidget(at++, more);

    auto* languages = new QWidget(filters);
    languages->setObjectName(S("pnlLanguage"));
    auto* l = new QVBoxLayout(languages);
    l->setContentsMargins(0, 0, 0, 0);
    auto* languageHead = new QHBoxLayout;
    l->addLayout(languageHead);
    languageHead->addWidget(new QLabel(tr("Language"), languages));
    btnLanguageAll = AddCriteriaButton(languages, languageHead, "btnLanguageAll", QStringLiteral("A"));
    btnLanguageNone = AddCriteriaButton(languages, languageHead, "btnLanguageNone", QStringLiteral("N"));
    cxccbLanguage = new TCheckedComboBox(languages);
    cxccbLanguage->setObjectName(S("cxccbLanguage"));
    l->addWidget(cxccbLanguage);
    connect(btnLanguageAll, &QPushButton::clicked, this, [this] { cxccbLanguage->SetCheckedAll(); });
    connect(btnLanguageNone, &QPushButton::clicked, this, [this] { cxccbLanguage->SetUnCheckedAll(); });
    f->insertWidget(at++, languages);

    // Display: the sub reservations' note pages after the course's own.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    int noteAt = d->indexOf(cbSalesNotes) + 1;
    const auto toggle = [&](const char* AName, const QString& ACaption) {
        auto* box = new QCheckBox(ACaption, display);
        box->setObjectName(S(AName));
        d->insertWidget(noteAt++, box);
        return box;
    };
    cbReceptionNoteSub = toggle("cbReceptionNoteSub", tr("Reservation notes"));
    cbArrangementNotesSub = toggle("cbArrangementNotesSub", tr("Arrangement notes"));
    cbSalesNotesSub = toggle("cbSalesNotesSub", tr("Sales notes"));
    for (QWidget* w : std::initializer_list<QWidget*>{cbCalcWithVATFactor, SpinEditExtraLines, lblExtraLines})
        w->hide();

    // Sort by: "Week" and "Product" join the base's toggles and choose the vacant report.
    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* o = c->Contents(TUsageType::utSortBy);
    const int sortAt = o->indexOf(rbtn_Group_HRes) + 1;
    rbGroupByWeek = AddCriteriaRadioButton(sort, o, "rbGroupByWeek", tr("Week"));
    rbGroupByProduct = AddCriteriaRadioButton(sort, o, "rbGroupByProduct", tr("Product"));
    // Before the panel's closing stretch.
    o->removeWidget(rbGroupByWeek);
    o->removeWidget(rbGroupByProduct);
    o->insertWidget(sortAt, rbGroupByWeek);
    o->insertWidget(sortAt + 1, rbGroupByProduct);
    for (QRadioButton* r : {rbtn_Sort_Date, rbtn_Sort_RoomNumber, rbtn_Group_HRes})
        r->hide();
    for (QRadioButton* r : {rbtn_Sort_Alfa, rbtn_Sort_Ref, rbGroupByWeek, rbGroupByProduct})
        connect(r, &QRadioButton::toggled, this, [this](bool AOn) {
            if (AOn)
                UpdatePageCaption();
        });

    FMainPipeline = std::make_unique<TppDBPipeline>(nullptr, S("ppDBPipelineCourse"));
    FHallPipeline = std::make_unique<TppDBPipeline>(nullptr, S("ppDBPipelineHalls"));
    FSubPipeline = std::make_unique<TppDBPipeline>(nullptr, S("ppDBPipelineSub"));
    FInstructorPipeline = std::make_unique<TppDBPipeline>(nullptr, S("ppDBPipelineInstructor"));
    FVacantPipeline = std::make_unique<TppDBPipeline>(nullptr, S("ppDBPipelineVacant"));
    FclNotes = std::make_unique<TClientDataSet>();
    for (const char* note : {"N1", "N2", "N3"})
        FclNotes->FieldDefs().Add(S(note), TFieldType::ftMemo);
    FclNotes->CreateDataSet();
    FNotePipeline = std::make_unique<TppDBPipeline>(FclNotes.get(), S("ppDBPipelineCourseNotes"));
    BuildArrivalLayout();
    BuildVacantLayout();
}

TArrivalCourseFrm::~TArrivalCourseFrm()
{
    // The pipelines point into the datasets: they go first.
    for (TppDBPipeline* p : {FMainPipeline.get(), FHallPipeline.get(), FSubPipeline.get(), FInstructorPipeline.get(), FVacantPipeline.get(),
                             FNotePipeline.get()})
        p->SetDataSet(nullptr);
}

void TArrivalCourseFrm::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    FCourseSearchPlanMX = std::make_unique<TCourseSearchPlanMX>();
    FclDataSet = std::make_unique<TClientDataSet>();
    FclInstructor = std::make_unique<TClientDataSet>();
    FInstructorPipeline->SetDataSet(FclInstructor.get());
    FillLanguages();
    SetNoteCaptions();
    UpdatePageCaption();
}

void TArrivalCourseFrm::FillLanguages()
{
    cxccbLanguage->Clear();
    TCountryFX* countries = TCountryFX::Shared();
    if (!countries)
        return;
    TBasicClient* rows = countries->Client();
    if (!rows->Active())
        rows->Open();
    for (rows->First(); !rows->Eof(); rows->Next())
        cxccbLanguage->AddItem(rows->FieldByName(S("CountryName"))->AsString() + QLatin1Char(' ') +
                                   rows->FieldByName(S("CountryCode"))->AsString(),
                               rows->FieldByName(S("CountryNumber"))->AsInteger());
}

void TArrivalCourseFrm::SetNoteCaptions()
{
    if (!GetLoginSMX().SignedIn())
        return;
    TNoteHeadlineFX* headlines = TNoteHeadlineFX::Shared();
    const struct {
        QCheckBox *Course, *Sub;
        int Page;
    } notes[] = {{cbReceptionNote, cbReceptionNoteSub, 1}, {cbArrangementNotes, cbArrangementNotesSub, 2}, {cbSalesNotes, cbSalesNotesSub, 3}};
    for (const auto& n : notes) {
        const QString caption = tr("%1 notes").arg(headlines->GetHeaderText(n.Page));
        n.Sub->setText(caption);
        n.Course->setText(caption + tr(" (main course)"));
    }
}

void TArrivalCourseFrm::UpdatePageCaption()
{
    const QString per = rbGroupByProduct->isChecked() ? tr("Product") : rbGroupByWeek->isChecked() ? tr("Week") : tr("Day");
    sbPagePerDay->setText(tr("Page per %1").arg(per));
}

void TArrivalCourseFrm::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    spedAvailablePax->setValue(0);
    cxccbLanguage->SetUnCheckedAll();
    for (QCheckBox* box : {cbReceptionNoteSub, cbArrangementNotesSub, cbSalesNotesSub})
        box->setChecked(false);
}

QString TArrivalCourseFrm::CheckedCountryCSV() const
{
    QStringList numbers;
    for (int i = 0; i < cxccbLanguage->Count(); ++i)
        if (cxccbLanguage->IsChecked(i))
            numbers << QString::number(cxccbLanguage->Objects(i));
    return numbers.join(QLatin1Char(','));
}

void TArrivalCourseFrm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1SaveProperties(AFile, AKey);
    AFile.WriteString(AKey, LanguageKey, CheckedCountryCSV());
}

// The languages are read also without a section, which leaves none checked.
void TArrivalCourseFrm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1ReadProperties(AFile, AKey);
    QSet<int> countries;
    for (const QString& item : AFile.ReadString(AKey, LanguageKey, QString()).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = item.trimmed().toInt(&ok);
        if (ok)
            countries << number;
    }
    for (int i = 0; i < cxccbLanguage->Count(); ++i)
        cxccbLanguage->SetChecked(i, countries.contains(cxccbLanguage->Objects(i)));
    cxccbLanguage->UpdateHeaderText();
}

void TArrivalCourseFrm::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    ListStatusModes::Apply(*this, {.LaterInHouse = false, .EarlierInHouseOnly = false}, FLastMode, FOverrideAttr);
    lblFrom->setText(DateToStr(AValue));
}

void TArrivalCourseFrm::SetToDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(AValue));
}

void TArrivalCourseFrm::SetProductNames(const QString& AValue) { ProductNames->setText(AValue); }

QString TArrivalCourseFrm::TitleText() const
{
    const bool vacant = FPerProdWeek;
    if (WholeDay(FromDate()) != WholeDay(ToDate()))
        return (vacant ? tr("Vacant Course for %1 to %2") : tr("Arrival Course for %1 to %2")).arg(DateToStr(FromDate()), DateToStr(ToDate()));
    return (vacant ? tr("Vacant Course on %1") : tr("Arrival Course on %1")).arg(DateToStr(FromDate()));
}

QString TArrivalCourseFrm::SubjectText() const
{
    return (FPerProdWeek ? tr("Vacant Course for %1 to %2") : tr("Arrival Course for %1 to %2")).arg(DateToStr(FromDate()), DateToStr(ToDate()));
}

TppReport* TArrivalCourseFrm::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    FPerProdWeek = rbGroupByProduct->isChecked() || rbGroupByWeek->isChecked();
    if (!FPerProdWeek)
        InitHallList();
    // The plan answers false on a failed select and keeps what it read before: nothing of
    // that may print as this period's courses.
    if (!RefreshCoursePlan()) {
        CloseProgress();
        TDialog::MessageDLGCenter(this, tr("The course plan could not be read."), TMsgDlgType::mtError, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return result;
    }
    BuildCourseDays();
    TDataSet* master = FCourseSearchPlanMX->GetMasterDataset();
    const bool empty = FPerProdWeek ? (!master || master->IsEmpty()) : FclDataSet->IsEmpty();
    if (empty) {
        CloseProgress();
        TDialog::MessageDLGCenter(this, tr("No items meet selected criteria"), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return result;
    }
    SetupCourseLayouts();
    CloseProgress();
    GetEmailInfo()->Subject = SubjectText();
    TppReport* report = FPerProdWeek ? FVacantReport.get() : FArrivalReport.get();
    report->Footer().SetVisible(THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) || !IsExcelFormat());
    report->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    return report;
}

void TArrivalCourseFrm::InitHallList()
{
    if (!FHallList) {
        FHallList = std::make_unique<TArrangementHallsList>();
        FHallPipeline->SetDataSet(FHallList.get());
    }
    // A run without a reservation gives the list its fields; each course line fills it anew.
    FHallList->GetList(-1, false);
}

bool TArrivalCourseFrm::RefreshCoursePlan()
{
    ShowProgress(tr("Arrival Course"), tr("Drawing report.... Please wait"));
    TCourseSearchPlanMX& plan = *FCourseSearchPlanMX;
    plan.ProductName.clear();
    plan.SetArrivalDate(FromDate());
    plan.SetDepartureDate(ToDate());
    const TDateTime starts = THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts);
    plan.DateStart = TDateTime(starts.Value() - std::floor(starts.Value()));
    plan.ReservationStatusCSV = GetStatusCSV();
    plan.ReservationTypeCSV = GetTypeCSV();
    plan.ProductNumberCSV = ProductNames->text().trimmed().isEmpty() ? QString() : TProductFX::GetProductNumbers(ProductNames->text());
    plan.CountryNumberCSV = CheckedCountryCSV();
    plan.HotelNumberCSV = CheckedHotelNumbers();
    plan.OnlyGWO = false;
    const bool read = plan.RefreshData(nullptr, {});
    if (TVelkadoSplash* splash = Splash())
        if (TDataSet* master = plan.GetMasterDataset())
            splash->SetMaxPosition(master->RecordCount());
    return read;
}

void TArrivalCourseFrm::BuildCourseDays()
{
    if (TVelkadoSplash* splash = Splash())
        splash->StepIt(1);
    TCourseSearchPlanMX& plan = *FCourseSearchPlanMX;
    TDataSet& master = *plan.GetMasterDataset();
    if (FPerProdWeek) {
        FVacantPipeline->SetDataSet(&master);
        return;
    }
    TClientDataSet& days = *FclDataSet;
    FMainPipeline->SetDataSet(nullptr);
    if (days.FieldCount() == 0)
        DefineLike(days, master);
    else
        Reset(days);
    const int first = WholeDay(FromDate()), last = WholeDay(ToDate()), least = spedAvailablePax->value();
    const auto in = [&master](const char* AName) { return master.FieldByName(QString::fromLatin1(AName)); };
    for (master.First(); !master.Eof(); master.Next()) {
        if (in("AvailablePax")->AsInteger() < least)
            continue;
        const int arrival = DayOf(in("ArrivalDate")), departure = DayOf(in("DepartureDate"));
        for (int day = std::max(arrival, first); day <= std::min(departure, last); ++day) {
            days.Append();
            for (const char* name : CourseFields)
                days.FieldByName(QString::fromLatin1(name))->SetAsVariant(in(name)->AsVariant());
            days.FieldByName(SortDate)->SetAsDateTime(TDateTime(day));
            days.Post();
        }
    }
    days.SetIndexFieldNames(rbtn_Sort_Alfa->isChecked() ? S("SortDate;ProductName") : S("SortDate;ReferenceNumber"));
    days.First();
    FMainPipeline->SetDataSet(&days);
    BuildInstructorDays();
    FSubPipeline->SetDataSet(plan.GetDetailDataset());
}

void TArrivalCourseFrm::BuildInstructorDays()
{
    const TDateTime starts = THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts);
    TReservationAddressFX instructors;
    instructors.SelectInstructorForCourseReport(FromDate(), ToDate(), TDateTime(starts.Value() - std::floor(starts.Value())),
                                                GetStatusCSV(), GetTypeCSV(), 0);
    instructors.Open();
    TClientDataSet& lines = *FclInstructor;
    FInstructorPipeline->SetDataSet(nullptr);
    if (lines.FieldCount() == 0)
        DefineLike(lines, instructors);
    else
        Reset(lines);
    const int first = WholeDay(FromDate()), last = WholeDay(ToDate());
    const auto in = [&instructors](const char* AName) { return instructors.FieldByName(QString::fromLatin1(AName)); };
    for (instructors.First(); !instructors.Eof(); instructors.Next()) {
        const int arrival = DayOf(in("ArrivalDate")), departure = DayOf(in("DepartureDate"));
        for (int day = std::max(arrival, first); day <= std::min(departure, last); ++day) {
            lines.Append();
            for (const char* name : InstructorFields)
                lines.FieldByName(QString::fromLatin1(name))->SetAsVariant(in(name)->AsVariant());
            lines.FieldByName(SortDate)->SetAsDateTime(TDateTime(day));
            lines.Post();
        }
    }
    instructors.Close();
    FInstructorPipeline->SetDataSet(&lines);
}

void TArrivalCourseFrm::SetupCourseLayouts()
{
    if (!FPerProdWeek) {
        const QCheckBox* toggles[] = {cbReceptionNote, cbArrangementNotes, cbSalesNotes};
        for (int i = 0; i < 3; ++i)
            FCourseNotes[i]->SetVisible(toggles[i]->isChecked());
        FDayGroup->SetNewPage(sbPagePerDay->isChecked());
        return;
    }
    FVacantGroup->SetNewPage(sbPagePerDay->isChecked());
    TDataSet& master = *FCourseSearchPlanMX->GetMasterDataset();
    master.SetFiltered(false);
    master.SetFilter(QString());
    if (spedAvailablePax->value() != 0) {
        master.SetFilter(S("AvailablePax >= %1").arg(spedAvailablePax->value()));
        master.SetFiltered(true);
    }
    const bool product = rbGroupByProduct->isChecked();
    FVacantGroup->SetBreakName(product ? S("ProductNumber") : S("WeekNumber"));
    FVacantGroupDescription->SetVisible(product);
    FVacantDescription->SetVisible(!product);
    master.SetIndexFieldNames(product ? S("ProductName;ArrivalDate") : S("WeekNumber;ArrivalDate;ProductName"));
    master.First();
}

void TArrivalCourseFrm::RunHallListForLine()
{
    TClientDataSet& line = *FclDataSet;
    TArrangementHallsList& halls = *FHallList;
    halls.VATFactor = cbCalcWithVATFactor->isChecked() ? Currency(VATFactor()) : Currency(1);
    const TDateTime day = line.FieldByName(SortDate)->AsDateTime();
    halls.FromDate = day;
    halls.ToDate = day;
    halls.IncludeReservationStatusCSV = GetStatusCSV();
    halls.IncludeTableSetupNote = false;
    halls.HallResourceTypeSet = HallResourceTypes();
    bool ok = false;
    const int reference = line.FieldByName(S("ReferenceNumber"))->AsString().trimmed().toInt(&ok);
    halls.GetList(ok ? reference : -1, true);
}

void TArrivalCourseFrm::FilterLineDetails()
{
    TClientDataSet& line = *FclDataSet;
    const int reference = line.FieldByName(S("ReferenceNumber"))->AsInteger();
    const QString order = rbtn_Sort_Alfa->isChecked() ? S("Name") : S("ReferenceNumber");
    if (TDataSet* subs = FCourseSearchPlanMX->GetDetailDataset()) {
        subs->SetFilter(S("FK_ReferenceNumber = %1").arg(reference));
        subs->SetFiltered(true);
        subs->SetIndexFieldNames(order);
    }
    TClientDataSet& instructors = *FclInstructor;
    instructors.SetFilter(S("ReferenceNumber = %1 AND SortDate = %2").arg(reference).arg(WholeDay(line.FieldByName(SortDate)->AsDateTime())));
    instructors.SetFiltered(true);
    instructors.SetIndexFieldNames(order);
}
