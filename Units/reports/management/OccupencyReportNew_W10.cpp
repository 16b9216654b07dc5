#include "Units/reports/management/OccupencyReportNew_W10.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/availability/AvailabilityComponent.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/HotelSelect.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportProgress.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString KeyRoomTypes = QStringLiteral("RoomTypeListItems");
const QString KeyOwnerState = QStringLiteral("OwnerReservationState");
const QString KeyMarkDays = QStringLiteral("MarkDayItems");
constexpr int ProgressMaximum = 100;
constexpr int DaysInWeek = 7;
constexpr int ListHeight = 110;
constexpr int December = 12;
// The spreadsheet's column spacing, in the device's units.
constexpr int ExcelColSpacing = 20100;

}   // namespace

TOccupencyReportForm::TOccupencyReportForm(QWidget* AOwner, const QString& AReportName)
    : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("OccupencyReportForm"));
    FAvailComp = std::make_unique<TAvailabilityComponent>(TCalledFrom::cfOccupancy);
    CreateControls();
    CreateLayout();
}

TOccupencyReportForm::~TOccupencyReportForm() = default;

void TOccupencyReportForm::CreateControls()
{
    TReportCriteriaPanels* c = Criteria();
    for (const TUsageType page : {TUsageType::utStatus, TUsageType::utSortBy})
        c->MenuButton(page)->hide();
    c->StatusPanel()->hide();
    c->SortByPanel()->hide();

    // Filter: the hotels and the room types of the checked hotels.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f, [this] { rcblHotelClickCheck(); }).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    pnlRoomTypes = new QWidget(filters);
    pnlRoomTypes->setObjectName(QStringLiteral("pnlRoomTypes"));
    auto* types = new QVBoxLayout(pnlRoomTypes);
    types->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    types->addLayout(head);
    head->addWidget(new QLabel(tr("Room type"), pnlRoomTypes));
    btnRoomTypesAll = AddCriteriaButton(pnlRoomTypes, head, "btnRoomTypesAll", tr("All"));
    btnRoomTypesNone = AddCriteriaButton(pnlRoomTypes, head, "btnRoomTypesNone", tr("None"));
    RoomTypeList = new TCheckListBox(pnlRoomTypes);
    RoomTypeList->setObjectName(QStringLiteral("RoomTypeList"));
    RoomTypeList->setMinimumHeight(ListHeight);
    types->addWidget(RoomTypeList);
    connect(btnRoomTypesAll, &QPushButton::clicked, this, [this] { ReportFormParts::CheckAll(*RoomTypeList, true); });
    connect(btnRoomTypesNone, &QPushButton::clicked, this, [this] { ReportFormParts::CheckAll(*RoomTypeList, false); });
    f->addWidget(pnlRoomTypes);
    f->addStretch();

    // Display: what the plan counts, the rooms-within-rooms toggles and the marked days.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    // The two views on a panel of their own, apart from the other choices of the page.
    auto* view = new QWidget(display);
    view->setObjectName(QStringLiteral("grpView"));
    auto* v = new QVBoxLayout(view);
    v->setContentsMargins(0, 0, 0, 0);
    rbVacentRooms = AddCriteriaRadioButton(view, v, "rbVacentRooms", tr("Vacant rooms"));
    rbSoldRooms = AddCriteriaRadioButton(view, v, "rbSoldRooms", tr("Sold rooms"));
    d->addWidget(view);
    rbSoldRooms->setChecked(true);
    connect(rbSoldRooms, &QRadioButton::toggled, this, [this] { rbSoldRoomsClick(); });
    cbIncludeAllotment = AddCriteriaCheckBox(display, d, "cbIncludeAllotment", tr("Include allotment"));
    CheckBoxOwnerReservation1 = AddCriteriaCheckBox(display, d, "CheckBoxOwnerReservation1", QString());
    ReportOwnerToggle::Setup(*CheckBoxOwnerReservation1);
    connect(CheckBoxOwnerReservation1, &QCheckBox::stateChanged, this,
            [this] { ReportOwnerToggle::UpdateOwnerCaption(*CheckBoxOwnerReservation1); });
    cbShowRooms = AddCriteriaCheckBox(display, d, "cbShowRooms", tr("Show rooms"));
    cbShowBeds = AddCriteriaCheckBox(display, d, "cbShowBeds", tr("Show beds"));
    cbShowRooms->setChecked(true);
    cbShowBeds->setChecked(true);
    connect(cbShowRooms, &QCheckBox::clicked, this, [this] { cbShowRoomsClick(); });
    connect(cbShowBeds, &QCheckBox::clicked, this, [this] { cbShowRoomsClick(); });
    cbIncludeOccupied = AddCriteriaCheckBox(display, d, "cbIncludeOccupied", tr("Occupied in sold"));
    cbIncludeOccupied->setToolTip(tr("Include occupied in sold"));
    clbMarkDays = new TCheckListBox(display);
    clbMarkDays->setObjectName(QStringLiteral("clbMarkDays"));
    clbMarkDays->setMinimumHeight(ListHeight);
    d->addWidget(clbMarkDays);
    cbIncludeMainCourseReservation = AddCriteriaCheckBox(display, d, "cbIncludeMainCourseReservation", tr("Incl. Main Course Res"));
    cbContinuouslyMonths = AddCriteriaCheckBox(display, d, "cbContinuouslyMonths", tr("Continuously 12 mth."));
    cbContinuouslyMonths->setToolTip(tr("Continuously 12 months"));
    // A change of mode adjusts the period at once.
    connect(cbContinuouslyMonths, &QCheckBox::clicked, this, [this] {
        const TDateTime from = GetFromDate();
        SetFromDate(from);
        SetToDate(from);
    });
    d->addStretch();

    // Period: the adjusted period.
    AddPeriodLabels(tr("Selected from date"), tr("Selected to date"), lblFromDate, lblToDate);
    c->Contents(TUsageType::utPeriod)->addStretch();
}

void TOccupencyReportForm::Creating()
{
    TStandardReportModulForm_W10::Creating();
    const TDateTime today = DateOf(THotelSetupTX::SystemDateGet());
    SetFromDate(today);
    SetToDate(today);
    cbIncludeAllotment->setChecked(THotelSetupTX::SettingBool(TSetting::hsVacantRoomsInclAllotment, 0));
    SetHotelList(rcblHotel);
    TickHandedHotelsIn(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
    CheckBoxOwnerReservation1->setVisible(TRoomFX::GetAnyOwnerRooms(-1));
    rcblHotel->OnClickCheck = [this](TCheckListBox&, int) { rcblHotelClickCheck(); };
    rcblHotelClickCheck();
    const bool signedIn = GetLoginSMX().SignedIn();
    cbIncludeMainCourseReservation->setVisible(
        THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, signedIn ? GetLoginSMX().HotelCustomerNumber() : 0));
    // Monday to Sunday, objects 0 to 6.
    const QLocale locale;
    clbMarkDays->Clear();
    for (int day = 0; day < DaysInWeek; ++day)
        clbMarkDays->AddItem(locale.standaloneDayName(day + 1, QLocale::LongFormat), day);
    rbSoldRoomsClick();
}

void TOccupencyReportForm::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    ReportFormParts::CheckAll(*RoomTypeList, true);
    cbIncludeAllotment->setChecked(THotelSetupTX::SettingBool(TSetting::hsVacantRoomsInclAllotment, 0));
    rbSoldRooms->setChecked(true);
    ReportOwnerToggle::SetOwnerState(*CheckBoxOwnerReservation1, TReportOwnerReservation::rorIncluded);
    cbShowRooms->setChecked(true);
    cbShowBeds->setChecked(true);
    cbIncludeMainCourseReservation->setVisible(THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, 0));
    ReportFormParts::CheckAll(*clbMarkDays, false);
    rbSoldRoomsClick();
}

void TOccupencyReportForm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteString(AKey, KeyRoomTypes, ReportFormParts::ObjectsCSV(*RoomTypeList));
    AFile.WriteInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateValue(*CheckBoxOwnerReservation1));
    AFile.WriteString(AKey, KeyMarkDays, ReportFormParts::ObjectsCSV(*clbMarkDays));
}

void TOccupencyReportForm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    const auto check = [](TCheckListBox& AList, const QString& ACSV) {
        const TIntegerList numbers = TIntegerList::Parse(ACSV);
        for (int i = 0; i < AList.Count(); ++i)
            AList.SetChecked(i, numbers.Contains(AList.Objects(i)));
    };
    check(*RoomTypeList, AFile.ReadString(AKey, KeyRoomTypes, QString()));
    ReportOwnerToggle::SetOwnerStateValue(*CheckBoxOwnerReservation1,
                                          AFile.ReadInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateIncludedValue));
    check(*clbMarkDays, AFile.ReadString(AKey, KeyMarkDays, QString()));
    rbSoldRoomsClick();
}

void TOccupencyReportForm::SetFromDate(TDateTime AValue)
{
    const QDate day = QDateFromDateTime(AValue);
    FYear = day.year();
    const QDate first(FYear, cbContinuouslyMonths->isChecked() ? day.month() : 1, 1);
    TStandardReportModulForm_W10::SetFromDate(DateTimeFromQDate(first));
    lblFromDate->setText(DateToStr(GetFromDate()));
    if (OnUpdateFromDate)
        OnUpdateFromDate(this, GetFromDate());
}

void TOccupencyReportForm::SetToDate(TDateTime AValue)
{
    QDate last;
    if (!cbContinuouslyMonths->isChecked())
        last = QDate(FYear, December, 31);
    else {
        // The last day of the month before the given one, a year on (for January: 31
        // December of the same year).
        const QDate day = QDateFromDateTime(AValue);
        last = QDate(day.year(), day.month(), 1).addYears(1).addDays(-1);
    }
    TStandardReportModulForm_W10::SetToDate(DateTimeFromQDate(last));
    lblToDate->setText(DateToStr(GetToDate()));
    if (OnUpdateToDate)
        OnUpdateToDate(this, GetToDate());
}

void TOccupencyReportForm::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.trimmed().isEmpty())
        TickHotels(*rcblHotel, AValue);
    rcblHotelClickCheck();
}

void TOccupencyReportForm::rcblHotelClickCheck()
{
    ReportFormParts::FillRoomTypesOfHotels(*RoomTypeList, rcblHotel->Controller()->HotelNumbersSelected());
    FEnableRoomInRoom = rcblHotel->Controller()->RoomInRoomEnabled();
    UpdateRoomInRoomCaptions();
}

void TOccupencyReportForm::UpdateRoomInRoomCaptions()
{
    cbShowBeds->setVisible(FEnableRoomInRoom);
    cbShowRooms->setVisible(!cbShowBeds->isHidden());
    const int customer = FEnableRoomInRoom ? rcblHotel->Controller()->RoomInRoomHoteCustomerNumber() : 0;
    cbIncludeOccupied->setVisible(FEnableRoomInRoom && THotelSetupTX::SettingInt(TSetting::hsRiROccOccupancyOccAdded, customer) > 0);
    if (!FEnableRoomInRoom)
        return;
    FMasterRoomName = THotelSetupTX::Setting(TSetting::hsRoomName, customer);
    FSubRoomName = THotelSetupTX::Setting(TSetting::hsSubRoomName, customer);
    cbShowRooms->setText(tr("Show ") + FMasterRoomName);
    cbShowBeds->setText(tr("Show ") + FSubRoomName);
}

void TOccupencyReportForm::rbSoldRoomsClick()
{
    // Owner reservations are a choice among sold rooms only.
    const bool sold = rbSoldRooms->isChecked();
    CheckBoxOwnerReservation1->setEnabled(sold);
    if (!sold)
        ReportOwnerToggle::SetOwnerState(*CheckBoxOwnerReservation1, TReportOwnerReservation::rorIncluded);
}

void TOccupencyReportForm::cbShowRoomsClick()
{
    if (!cbShowRooms->isChecked() && !cbShowBeds->isChecked())
        cbShowRooms->setChecked(true);
}

bool TOccupencyReportForm::MainCourseShown() const { return !cbIncludeMainCourseReservation->isHidden(); }

int TOccupencyReportForm::MonthOfColumn(int AColumn) const
{
    const int month = QDateFromDateTime(GetFromDate()).month() + AColumn - 1;
    return month > Months ? month - Months : month;
}

void TOccupencyReportForm::ApplyRoomBedFilter()
{
    const bool rooms = cbShowRooms->isChecked(), beds = cbShowBeds->isChecked();
    if (THotelSetupTX::SettingBool(TSetting::hsEnableRoomInRoom, GetLoginSMX().HotelCustomerNumber()) && !(rooms && beds)) {
        if (rooms)
            FAvailComp->FilterOnRooms();
        else
            FAvailComp->FilterOnBeds();
        return;
    }
    FAvailComp->ClearFilter();
}

bool TOccupencyReportForm::BuildOccupancyPlan()
{
    if (TVelkadoSplash* splash = Splash()) {
        splash->SetCaption(tr("Building %1 report...").arg(tr("occupancy")));
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
        splash->SetShowGauge(false);
        splash->show();
        splash->repaint();
        splash->SetMaxPosition(ProgressMaximum);
        splash->StepIt(1);
    }
    TCalculateAvailabilityRec request;
    request.Clear();
    request.StartDate = GetFromDate();
    request.EndDate = GetToDate();
    request.HotelNumberCSV = rcblHotel->Controller()->HotelNumbersSelected();
    if (!CheckBoxOwnerReservation1->isHidden())
        request.SoldRoomType = ReportOwnerToggle::OwnerState(*CheckBoxOwnerReservation1);
    request.RoomTypeCSV = ReportFormParts::ObjectsCSV(*RoomTypeList);
    request.OccFrequence = TOccupancyFrequence::ocMonth;
    request.InclAllotment = cbIncludeAllotment->isChecked();
    request.InclMainCourse = MainCourseShown() && cbIncludeMainCourseReservation->isChecked();
    // A failed calculation would leave the previous plan bound and print it as if it were
    // current: the engine's error is shown instead and no report is returned.
    try {
        FAvailComp->CalculateAvailability(request, false);
    } catch (const Exception& E) {
        if (TVelkadoSplash* splash = Splash())
            splash->hide();
        TDialog::MessageDLGCenter(this, E.Message(), TMsgDlgType::mtError, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return false;
    }
    if (TVelkadoSplash* splash = Splash())
        splash->StepIt(1);
    ApplyRoomBedFilter();
    FAvailComp->PopulateOccupancyPlan(rbSoldRooms->isChecked(), cbIncludeOccupied->isChecked());
    FPipeline->SetDataSet(&FAvailComp->OccupancyPlan());
    FFormula = FAvailComp->OccupancyPercent().Formula;
    FDayRoomText = THotelSetupTX::SettingBool(TSetting::hsIncludeDayroomsInSoldRooms, 0) ? tr("Dayroom not included in future")
                                                                                       : tr("Dayroom not included in occupancy");
    return true;
}

TppReport* TOccupencyReportForm::PrepareNew()
{
    TStandardReportModulForm_W10::PrepareNew();
    if (!ReportProgress::HotelsChecked(*this, rcblHotel) || !BuildOccupancyPlan())
        return nullptr;
    SetMonthColumns();
    GetEmailInfo()->Subject = tr("Occupancy report");
    TReportBuilderComponent::SetExcelColSpacing(ExcelColSpacing);
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    FDaysMarked = ReportFormParts::ObjectsCSV(*clbMarkDays);
    if (TVelkadoSplash* splash = Splash())
        splash->hide();
    return FReport.get();
}

QString TOccupencyReportForm::TitleText() const
{
    if (cbContinuouslyMonths->isChecked())
        return tr("Occupancy on %1 to %2").arg(DateToStr(GetFromDate()), DateToStr(GetToDate()));
    return tr("Occupancy %1").arg(FYear);
}

QString TOccupencyReportForm::Criteria1Text() const
{
    if (!rbSoldRooms->isChecked())
        return tr("View: ") + tr("Vacant rooms");
    return tr("View: ") + tr("Sold rooms") + (cbIncludeOccupied->isChecked() ? QStringLiteral(" ") + tr("incl. Occupied") : QString());
}

QString TOccupencyReportForm::Criteria2Text() const
{
    return (cbIncludeAllotment->isChecked() ? tr("Incl. Allotment") : tr("Excl. Allotment")) + QStringLiteral("    ") +
           tr("Occ. percent calculation: ") + FFormula;
}

QString TOccupencyReportForm::Criteria3Text() const
{
    const bool all = TCheckListBoxCL::GetAllChecked(RoomTypeList);
    return tr("Room type: %1").arg(all ? tr("All") : TCheckListBoxCL::GetCheckedString(RoomTypeList, true, false));
}

QString TOccupencyReportForm::CriteriaCourseText() const
{
    if (!MainCourseShown())
        return QString();
    return cbIncludeMainCourseReservation->isChecked() ? tr("Incl. Main Course Reservations") : tr("Excl. Main Course Reservations");
}

QString TOccupencyReportForm::DaysMarkedText() const
{
    const QString days = TCheckListBoxCL::GetCheckedString(clbMarkDays, true, false);
    return days.isEmpty() ? QString() : tr("Days marked: %1").arg(days);
}
