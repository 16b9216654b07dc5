#include "Units/reports/management/LeadsReport_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/HotelSelect.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/management/LeadsComponent.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString KeyOwnerState = QStringLiteral("OwnerReservationState");
const QString KeyRoomTypes = QStringLiteral("cUISettingRoomType");
constexpr int ProgressMaximum = 100;

int WholeDay(TDateTime ADate) { return int(std::floor(ADate.Value())); }

// Whether the last MIS update (a "yyyymmdd" date) is on or after the system date: the
// insale figures are then already in the MIS table.
bool MISUpToDate()
{
    const TDateTime last = THotelSetupTX::SettingDateTimeYYYYMMDD(TSetting::hsLastMISUpdate, 0);
    return WholeDay(last) >= WholeDay(THotelSetupTX::SystemDateGet());
}

}   // namespace

TLeadsReportFrm::TLeadsReportFrm(QWidget* AOwner, const QString& AReportName) : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Statistics - Leads"));
    CreateControls();
    CreateLayout();
}

TLeadsReportFrm::~TLeadsReportFrm()
{
    // The layout's day columns go before the layout and the record set they print.
    FreeDayColumns();
}

void TLeadsReportFrm::CreateControls()
{
    TReportCriteriaPanels* c = Criteria();
    c->StatusPanel()->hide();
    c->MenuButton(TUsageType::utStatus)->hide();
    c->SortByPanel()->hide();
    c->MenuButton(TUsageType::utSortBy)->hide();

    // Filters: hotels and room types.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    connect(btnHotelsAll, &QPushButton::clicked, this, [this] { btnHotelsAllClick(true); });
    connect(btnHotelsNone, &QPushButton::clicked, this, [this] { btnHotelsAllClick(false); });
    pnlRoomType = new QWidget(filters);
    pnlRoomType->setObjectName(QStringLiteral("pnlRoomType"));
    auto* types = new QVBoxLayout(pnlRoomType);
    types->setContentsMargins(0, 0, 0, 0);
    auto* typeHead = new QHBoxLayout;
    types->addLayout(typeHead);
    auto* lblRoomType = new QLabel(tr("Room type"), pnlRoomType);
    lblRoomType->setObjectName(QStringLiteral("lblRoomType"));
    typeHead->addWidget(lblRoomType);
    btnRoomTypesAll = AddCriteriaButton(pnlRoomType, typeHead, "btnRoomTypesAll", tr("All"));
    btnRoomTypesNone = AddCriteriaButton(pnlRoomType, typeHead, "btnRoomTypesNone", tr("None"));
    connect(btnRoomTypesAll, &QPushButton::clicked, this, [this] { btnRoomTypesAllClick(true); });
    connect(btnRoomTypesNone, &QPushButton::clicked, this, [this] { btnRoomTypesAllClick(false); });
    RoomTypeList = new TCheckListBox(pnlRoomType);
    RoomTypeList->setObjectName(QStringLiteral("RoomTypeList"));
    RoomTypeList->setMinimumHeight(110);
    types->addWidget(RoomTypeList);
    f->addWidget(pnlRoomType);
    f->addStretch();

    // Display: the room-in-room toggles, the owner toggle, the three modes and the options.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    cbShowBeds = AddCriteriaCheckBox(display, d, "cbShowBeds", tr("Show beds"));
    cbShowRooms = AddCriteriaCheckBox(display, d, "cbShowRooms", tr("Show rooms"));
    CheckBoxOwnerReservation1 = AddCriteriaCheckBox(display, d, "CheckBoxOwnerReservation1", QString());
    ReportOwnerToggle::Setup(*CheckBoxOwnerReservation1);
    connect(CheckBoxOwnerReservation1, &QCheckBox::stateChanged, this,
            [this] { ReportOwnerToggle::UpdateOwnerCaption(*CheckBoxOwnerReservation1); });
    CheckBoxOwnerReservation1->hide();
    cbRooms = AddCriteriaCheckBox(display, d, "cbRooms", tr("Rooms"));
    cbHalls = AddCriteriaCheckBox(display, d, "cbHalls", tr("Halls"));
    cbHouseKeeping = AddCriteriaCheckBox(display, d, "cbHouseKeeping", tr("House Keeping"));
    auto* modes = new QButtonGroup(this);
    modes->setExclusive(true);
    for (QCheckBox* mode : {cbRooms, cbHalls, cbHouseKeeping}) {
        modes->addButton(mode);
        connect(mode, &QCheckBox::toggled, this, [this](bool AOn) {
            if (AOn)
                cbHouseKeepingClick();
        });
    }
    cbIncludeInsale = AddCriteriaCheckBox(display, d, "cbIncludeInsale", tr("Include insale"));
    cbIncludeProvision = AddCriteriaCheckBox(display, d, "cbIncludeProvision", tr("Include provision"));
    cbRooms->setChecked(true);
    d->addStretch();

    // Period: the period handed in.
    AddPeriodLabels(tr("Selected from date"), tr("Selected to date"), lblFromDate, lblToDate);
    lblFromDate->setObjectName(QStringLiteral("lblFromDate"));
    lblToDate->setObjectName(QStringLiteral("lblToDate"));
    c->Contents(TUsageType::utPeriod)->addStretch();
}

void TLeadsReportFrm::Creating()
{
    TStandardReportModulForm_W10::Creating();
    SetHotelList(rcblHotel);
    TickHandedHotelsIn(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
    rcblHotel->OnClickCheck = [this](TCheckListBox&, int) { rcblHotelClickCheck(); };
    FEnableRoomInRoom = rcblHotel->Controller()->RoomInRoomEnabled();
    ApplyInsaleRule();
    UpdateRoomInRoomToggles();
    TLoginSMX& login = GetLoginSMX();
    ReportFormParts::FillRoomTypesOfHotels(*RoomTypeList, QString::number(login.SignedIn() ? login.HotelNumber() : 0));
    cbShowRooms->setChecked(true);
    cbShowBeds->setChecked(true);
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(THotelSetupTX::SystemDateGet());
}

void TLeadsReportFrm::showEvent(QShowEvent* AEvent)
{
    TStandardReportModulForm_W10::showEvent(AEvent);
    HotelPanel->setVisible(!rcblHotel->isHidden());
}

void TLeadsReportFrm::ApplyInsaleRule()
{
    if (!MISUpToDate())
        return;
    cbIncludeInsale->setChecked(false);
    cbIncludeInsale->setEnabled(false);
}

void TLeadsReportFrm::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    cbRooms->setChecked(true);
    cbHouseKeepingClick();
    ApplyInsaleRule();
    ReportOwnerToggle::SetOwnerState(*CheckBoxOwnerReservation1, TReportOwnerReservation::rorIncluded);
    cbShowRooms->setChecked(true);
    cbShowBeds->setChecked(true);
    ReportFormParts::CheckAll(*RoomTypeList, true);
    cbIncludeProvision->setChecked(THotelSetupTX::SettingBool(TSetting::hsIncludeProvisionInMIS, 0));
}

void TLeadsReportFrm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateValue(*CheckBoxOwnerReservation1));
    AFile.WriteString(AKey, KeyRoomTypes, ReportFormParts::ObjectsCSV(*RoomTypeList, false));
}

void TLeadsReportFrm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    ReportOwnerToggle::SetOwnerStateValue(*CheckBoxOwnerReservation1,
                                          AFile.ReadInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateIncludedValue));
    ReportFormParts::CheckAllBut(*RoomTypeList, AFile.ReadString(AKey, KeyRoomTypes, QString()));
}

void TLeadsReportFrm::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    lblFromDate->setText(DateToStr(FromDate()));
    if (OnUpdateFromDate)
        OnUpdateFromDate(this, FromDate());
}

void TLeadsReportFrm::SetToDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetToDate(AValue);
    if (WholeDay(ToDate()) - WholeDay(FromDate()) > MaxDays - 1) {
        TStandardReportModulForm_W10::SetToDate(IncDay(FromDate(), MaxDays - 1));
        if (OnUpdateToDate)
            OnUpdateToDate(this, ToDate());
    }
    lblToDate->setText(DateToStr(ToDate()));
}

void TLeadsReportFrm::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.trimmed().isEmpty())
        rcblHotel->Controller()->SetHotelNumbersSelected(AValue);
}

void TLeadsReportFrm::btnHotelsAllClick(bool AAll)
{
    if (AAll)
        rcblHotel->Controller()->SetAllHotelsChecked(true);
    else
        rcblHotel->Controller()->SetHotelNumbersSelected(QString::number(GetLoginSMX().HotelNumber()));
    rcblHotelClickCheck();
}

void TLeadsReportFrm::rcblHotelClickCheck()
{
    FEnableRoomInRoom = rcblHotel->Controller()->RoomInRoomEnabled();
    UpdateRoomInRoomToggles();
    RoomTypeList->setUpdatesEnabled(false);
    ReportFormParts::FillRoomTypesOfHotels(*RoomTypeList, rcblHotel->Controller()->HotelNumbersSelected());
    RoomTypeList->setUpdatesEnabled(true);
}

void TLeadsReportFrm::btnRoomTypesAllClick(bool AAll) { ReportFormParts::CheckAll(*RoomTypeList, AAll); }

void TLeadsReportFrm::cbHouseKeepingClick()
{
    const bool rooms = cbRooms->isChecked();
    if (!rooms)
        cbIncludeInsale->setChecked(false);
    cbIncludeInsale->setEnabled(rooms);
    pnlRoomType->setEnabled(rooms || cbHouseKeeping->isChecked());
    if (FEnableRoomInRoom) {
        cbShowRooms->setEnabled(rooms);
        cbShowBeds->setEnabled(rooms);
    }
}

void TLeadsReportFrm::cbShowRoomsClick()
{
    if (!cbShowRooms->isChecked() && !cbShowBeds->isChecked())
        cbShowRooms->setChecked(true);
}

void TLeadsReportFrm::UpdateRoomInRoomToggles()
{
    cbShowBeds->setVisible(FEnableRoomInRoom);
    cbShowRooms->setVisible(FEnableRoomInRoom);
    if (!FEnableRoomInRoom)
        return;
    const int customer = rcblHotel->Controller()->RoomInRoomHoteCustomerNumber();
    FMasterRoomName = THotelSetupTX::Setting(TSetting::hsRoomName, customer);
    FSubRoomName = THotelSetupTX::Setting(TSetting::hsSubRoomName, customer);
    cbShowRooms->setText(tr("Show ") + FMasterRoomName);
    cbShowBeds->setText(tr("Show ") + FSubRoomName);
}

TLeadsComponent& TLeadsReportFrm::EnsureLeadsComponent()
{
    if (!FLeadsComp)
        FLeadsComp = std::make_unique<TLeadsComponent>();
    return *FLeadsComp;
}

void TLeadsReportFrm::SetupLeadsComponent()
{
    TLeadsComponent& leads = EnsureLeadsComponent();
    if (cbHalls->isChecked()) {
        leads.SetWeekPlanType(TWeekPlanType::wptHalls);
        if (WholeDay(ToDate()) - WholeDay(FromDate()) > HallDays - 1)
            SetToDate(IncDay(FromDate(), HallDays - 1));
    } else {
        leads.SetWeekPlanType(cbHouseKeeping->isChecked() ? TWeekPlanType::wptMainteNance : TWeekPlanType::wptRooms);
    }
    leads.SetNumberOfDays(WholeDay(ToDate()) - WholeDay(FromDate()) + 1);
    if (!cdsLeads)
        cdsLeads = std::make_unique<TClientDataSet>();
    bool ok = false;
    const int hotel = rcblHotel->Controller()->HotelNumbersSelected().trimmed().toInt(&ok);
    leads.SetHotelNumber(ok ? hotel : -1);
    leads.SetRoomInRoomEnabled(rcblHotel->Controller()->RoomInRoomEnabled());
    const bool all = ReportFormParts::ObjectsCSV(*RoomTypeList, false).isEmpty();
    leads.SetRoomTypeCSV(all ? QString() : ReportFormParts::ObjectsCSV(*RoomTypeList));
    leads.SetAllRoomTypeChecked(all);
    leads.SetupClientDataSet(*cdsLeads);
    if (!FPipelineBound) {
        ppDBPipeline1->SetDataSet(cdsLeads.get());
        FPipelineBound = true;
    }
}

void TLeadsReportFrm::ShowLeadsSplash()
{
    TVelkadoSplash* splash = Splash();
    if (!splash)
        return;
    splash->SetCaption(tr("Building %1 report...").arg(tr("Leads report")));
    splash->SetCurrentItem(tr("Drawing report.... Please wait"));
    splash->SetCenterOver(this);
    splash->SetShowGauge(false);
    splash->show();
    splash->repaint();
    splash->SetMaxPosition(ProgressMaximum);
    splash->StepIt(1);
    FLeadsComp->SetLoadSplash(splash);
}

void TLeadsReportFrm::CloseLeadsSplash()
{
    if (TVelkadoSplash* splash = Splash())
        splash->close();
    if (FLeadsComp)
        FLeadsComp->SetLoadSplash(nullptr);
}

void TLeadsReportFrm::CopyCriteria()
{
    TLeadsComponent& leads = *FLeadsComp;
    leads.SetRunDate(FromDate());
    leads.SetIncludeInsale(cbIncludeInsale->isChecked());
    if (!CheckBoxOwnerReservation1->isHidden())
        leads.SetOwnerReservationState(ReportOwnerToggle::OwnerState(*CheckBoxOwnerReservation1));
    leads.SetIncludeProvision(cbIncludeProvision->isChecked());
    TShowRoomOption option = TShowRoomOption::sroBoth;
    if (FEnableRoomInRoom && !(cbShowRooms->isChecked() && cbShowBeds->isChecked()))
        option = cbShowRooms->isChecked() ? TShowRoomOption::sroRooms : TShowRoomOption::sroBeds;
    leads.SetShowRoomOption(option);
}

bool TLeadsReportFrm::RunCalculation() { return FLeadsComp->DoTheCalc(); }

bool TLeadsReportFrm::BuildLeadsReport()
{
    SetupLeadsComponent();
    ShowLeadsSplash();
    CopyCriteria();
    const bool done = RunCalculation();
    if (done)
        BuildDayColumns();
    CloseLeadsSplash();
    return done;
}

QString TLeadsReportFrm::TitleText() const
{
    if (WholeDay(FromDate()) == WholeDay(ToDate()))
        return tr("Leads report");
    return tr("Leads report on %1 to %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
}

QString TLeadsReportFrm::Criteria1Text() const
{
    return tr("Showing: %1").arg(cbRooms->isChecked() ? tr("Rooms") : cbHalls->isChecked() ? tr("Halls") : tr("Maintenance"));
}

QString TLeadsReportFrm::Criteria2Text() const
{
    if (!cbRooms->isChecked())
        return QString();
    return tr("Insale: %1").arg(cbIncludeInsale->isChecked() ? tr("Included") : tr("Not included"));
}

QString TLeadsReportFrm::Criteria3Text() const
{
    return CheckBoxOwnerReservation1->isHidden() ? QString() : CheckBoxOwnerReservation1->text();
}

QString TLeadsReportFrm::Criteria4Text() const
{
    return cbRooms->isChecked() ? tr("Comparable to MIS (Rooms): MIS period") : QString();
}

QString TLeadsReportFrm::Criteria5Text() const
{
    return cbHalls->isChecked() ? QString() : ReportFormParts::RoomTypeCriteriaText(*RoomTypeList);
}

TppReport* TLeadsReportFrm::PrepareNew()
{
    TppReport* result = TStandardReportModulForm_W10::PrepareNew();
    // No repaint of the window while the build moves its criteria.
    setUpdatesEnabled(false);
    struct TResume {
        QWidget* Window;
        ~TResume() { Window->setUpdatesEnabled(true); }
    } resume{this};
    if (!BuildLeadsReport()) {
        TDialog::MessageDLGCenter(this, tr("The key figures could not be computed: ") + FLeadsComp->LastError(),
                                  TMsgDlgType::mtError, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return result;
    }
    GetEmailInfo()->Subject = TitleText();
    FReport->SetDataPipeline(ppDBPipeline1.get());
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    return FReport.get();
}
