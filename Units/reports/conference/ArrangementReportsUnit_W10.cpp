#include "Units/reports/conference/ArrangementReportsUnit_W10.h"
#include "Units/reports/conference/ArrangementReportsLayouts.h"
#include "Units/reports/conference/ArrangementWareLists.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/conference/HallTypeTexts.h"
#include "Units/followups/FollowUpFX.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/gui/DepartmentsCheckListBox.h"
#include "Units/gui/DialogCL.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportCheckLists.h"
#include "Platform/rtl/Currency.h"
#include "Units/gui/cxCheckComboBoxCL.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/login/DepartmentMX.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reportframework/ReportProgress.h"
#include "Units/reports/DepositumForm.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reservations/NoteHeadlineFX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimeEdit>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

// The window's own keys in its settings section.
const char* const KeyHallRessourceType = "HallRessourceType";
const char* const KeyPriorityItems = "PriorityItems";
const char* const KeyFromTime = "FromTime";
const char* const KeyToTime = "ToTime";
const char* const KeyWareType = "WareType";
const char* const KeyWareTypeCSV = "WareTypeCSV";
const char* const KeyDepartments = "Departments";
const char* const KeyDepartmentsSelected = "DepartmentsSelected";
const char* const KeyPagePerDay = "PagePerDay";
const char* const KeyPPDay = "PPDay";
const char* const KeyAllArrangement = "AllArrangement";
const char* const KeyUser = "User";
const char* const KeyExtraLines = "ExtraLines";
const char* const KeyCreateModDateFrom = "CreateModDateFrom";
const char* const KeyCreateModDateTo = "CreateModDateTo";

const char* const TimeFormat = "HH:mm";
// The spreadsheet column spacing of the portrait arrival-time list.
constexpr int ArrTimeExcelColSpacing = 16000;

using K = TSubReportType;

// A radio button of a one-choice panel unchecked, leaving the panel without a choice.
void Uncheck(QRadioButton* AButton)
{
    if (!AButton->isChecked())
        return;
    AButton->setAutoExclusive(false);
    AButton->setChecked(false);
    AButton->setAutoExclusive(true);
}

// The day number of a date, fraction cut off, and back.
int DayNumber(const QDate& ADate) { return RoomListReportParts::DayNumber(DateTimeFromQDate(ADate)); }
QDate DayOfNumber(int ADay) { return QDateFromDateTime(TDateTime(double(ADay))); }

// The per-kind part of the arrangement: the controls the kind shows and hides besides its
// stacked toggles.
struct TKindControls {
    QList<QWidget*> Shown;
    QList<QWidget*> Hidden;
};

}   // namespace

TArrangementReports::TArrangementReports(QWidget* AOwner, TSubReportType AKind, const QString& AReportName)
    : TStandardReportModulForm_W10(AOwner, AReportName)
{
    // The kind and the time setting are known before the window's creation reads its settings.
    FReportType = AKind;
    FUseTime = THotelSetupTX::SettingBool(TSetting::hsUseDepTimeInArrangement);
    setObjectName(S("ArrangementReports"));
    BuildControls();
    FWareLists = new TArrangementWareLists(
        this,
        {clWareGroup, clWare, cxcbWareType, btnWareGroupsAll, btnWareGroupsNone, spdbtnWareGroupsABC, spdbtnWareGroupsNo, btnWareAll,
         btnWareNone, spdbtnWareABC, spdbtnWareNo},
        [this] { return CheckedHotels(); }, FWareTypes, false);
    ConnectHandlers();
    BuildLayouts();
    ReferenceNumber_Mask->installEventFilter(this);
}

TArrangementReports::~TArrangementReports() = default;

std::array<QCheckBox*, 8> TArrangementReports::TypeToggles() const
{
    return {cbSingle, cbGroups, cbWalkIn, cbConference, cbMeetings, cbDayRoom, cbOther1, cbOther2};
}

std::array<QCheckBox*, 9> TArrangementReports::StatusToggles() const
{
    // In the order of the status ordinals.
    return {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow};
}

QCheckBox* TArrangementReports::DisplayToggle(const char* AName) const
{
    return pnlDisplayToggles->findChild<QCheckBox*>(S(AName), Qt::FindDirectChildrenOnly);
}

bool TArrangementReports::KindHasLists() const
{
    return FReportType == K::artWareGrp_Time || FReportType == K::artArr_Time || FReportType == K::artRes_Firm_Time ||
           FReportType == K::artFirm_Day;
}

void TArrangementReports::ConnectHandlers()
{
    TArrangementWareLists::ConnectAllNone(this, bbtnSelectAllTypes, bbtnDeselectAllTypes, [this] {
        const auto toggles = TypeToggles();
        return QList<QCheckBox*>(toggles.begin(), toggles.end());
    });
    TArrangementWareLists::ConnectHotelsAndDepartments(this, clHotelList, btnHotelsAll, btnHotelsNone, clDepartment, btnDepartmentsAll,
                                                       btnDepartmentsNone, [this] { HotelsChanged(); }, FLoading);
    // The priority and resource combos share the ware-type combo's handler: the ware groups
    // again, by number.
    for (TCheckedComboBox* combo : {cbPriority, cxcbHallRessourceType}) {
        TCheckListBox* list = combo->CheckListBox();
        auto own = list->OnClickCheck;
        list->OnClickCheck = [this, own](TCheckListBox& AList, int AIndex) {
            if (own)
                own(AList, AIndex);
            if (!FLoading)
                LoadWareGroups(1, AIndex);
        };
    }
    connect(cbIncludeWaregroups, &QCheckBox::clicked, this, [this] { cbIncludeWaregroupsClick(); });
    connect(cbShowArrivalDeparture, &QCheckBox::clicked, this, [this] { cbIncludeWaregroupsClick(); });
    for (QCheckBox* t : {cbShowHall, cbShowHallNumber, cbShowPlaceText, cbShowHallName1})
        connect(t, &QCheckBox::clicked, this, [this] { cbShowHallClick(); });
    connect(cbShowPLU, &QCheckBox::clicked, this, [this] { cbShowPLUClick(); });
    connect(cbShowPrice, &QCheckBox::clicked, this, [this] { cbShowPriceClick(); });
    connect(cbExtendedNameInfo, &QCheckBox::clicked, this, [this] { cbShowPriceClick(); });
    connect(cbShowDeposit, &QCheckBox::clicked, this, [this] { cbShowDepositClick(); });
    connect(cbReduceNumberOfFields, &QCheckBox::clicked, this, [this] { cbReduceNumberOfFieldsClick(); });
    connect(cbArrTimeTechnic, &QCheckBox::clicked, this, [this] { cbArrTimeTechnicClick(); });
    for (QCheckBox* t : {cbCreatedAfterDate, cbModifiedAfterDate, cbCancelledAfterDate})
        connect(t, &QCheckBox::clicked, this, [this] { CreatedModifiedCancelledClick(); });
    connect(sbPPDay, &QPushButton::clicked, this, [this] { sbPPDayClick(); });
    connect(rbSortByDayFirm, &QRadioButton::clicked, this, [this] { FirmDaySortClick(); });
    connect(rbSortByFirmDay, &QRadioButton::clicked, this, [this] { FirmDaySortClick(); });
    connect(rbSortByFirmDayDate, &QRadioButton::clicked, this, [this] { FirmDaySortClick(); });
    for (QRadioButton* r : {rbHallnumber, rbAlphabetical, rbSortByStaff, rbResFirmTimeArrDateSort, rbResFirmTimeSortByMainCourse,
                            rbArrLinesWareGrpNumber, rbArrLinesSortByTime, rbLastNameArrtime, rbFirstName, rbLastName})
        connect(r, &QRadioButton::clicked, this, [this] { UpdatePagePerDayCaption(); });
    for (QRadioButton* r : {rbArrTimeHallTime, rbArrTimeTime, cbTimeRef, rbArrTimeHallDateTime, cbStaffTime, rbMainCourseRef,
                            rbArrTimeSortByRef, rbMainCourseRefTime})
        connect(r, &QRadioButton::clicked, this, [this] { ArrTimeSortClick(); });
    TArrangementWareLists::ConnectAllNone(this, bbtnSelectAllStatus, bbtnDeselectAllStatus, [this] {
        const auto toggles = StatusToggles();
        return QList<QCheckBox*>(toggles.begin(), toggles.end());
    });
    connect(bbtnDefaultStatus, &QPushButton::clicked, this, [this] { bbtnDefaultStatusClick(); });
    connect(bbtnToday, &QPushButton::clicked, this, [this] { bbtnTodayClick(); });
    connect(bbtnTomorrow, &QPushButton::clicked, this, [this] { bbtnTomorrowClick(); });
    connect(spedIncludeDeletedUser, &QPushButton::clicked, this, [this] { LoadStaffList(true); });
    // The reference is a number: digits and backspace only.
    ReferenceNumber_Mask->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]*")), ReferenceNumber_Mask));
}

void TArrangementReports::CreateMemTables()
{
    constexpr int TextSize = 20;
    const auto make = [](std::unique_ptr<TClientDataSet>& ATable, std::initializer_list<std::pair<const char*, TFieldType>> AFields) {
        ATable = std::make_unique<TClientDataSet>();
        for (const auto& [name, type] : AFields)
            ATable->FieldDefs().Add(S(name), type, type == TFieldType::ftString ? TextSize : 0);
        ATable->CreateDataSet();
    };
    using F = TFieldType;
    make(FirmDataMemTable, {{"FirmName", F::ftString},    {"Address1", F::ftString},     {"Address2", F::ftString},
                            {"Address3", F::ftString},    {"ShownName", F::ftString},    {"ContactName", F::ftString},
                            {"Phone", F::ftString},       {"Fax", F::ftString},          {"CreateID", F::ftString},
                            {"CreateDate", F::ftString},  {"Change1ID", F::ftString},    {"Change1Date", F::ftString},
                            {"Change2ID", F::ftString},   {"Change2Date", F::ftString},  {"DepartureDate", F::ftString},
                            {"ArrivalDate", F::ftString}, {"Arrivaltime", F::ftString},  {"Status", F::ftInteger}});
    make(HallListMemTable, {{"Date", F::ftString},          {"Referencenumber", F::ftInteger}, {"ArrivalDate", F::ftString},
                            {"ArrivalTime", F::ftString},   {"DepartureDate", F::ftString},    {"DepartureTime", F::ftString},
                            {"Pax", F::ftInteger},          {"Adults", F::ftInteger},          {"Children1", F::ftInteger},
                            {"Children2", F::ftInteger},    {"HallType", F::ftString},         {"HallName", F::ftString},
                            {"HallNumber", F::ftInteger},   {"TableSetup", F::ftString},       {"Product", F::ftString},
                            {"Price", F::ftFloat},          {"TotalPrice", F::ftFloat},        {"NumberOfRooms", F::ftInteger},
                            {"ArrivalDay", F::ftString},    {"TableSetupNote", F::ftMemo}});
    make(RoomListMemTable, {{"ArrivalDate", F::ftString},    {"DepartureDate", F::ftString},  {"ArrRooms", F::ftInteger},
                            {"StayRooms", F::ftInteger},     {"TotalRooms", F::ftInteger},    {"ArrAdults", F::ftInteger},
                            {"StayAdults", F::ftInteger},    {"TotalAdults", F::ftInteger},   {"ArrChildren1", F::ftInteger},
                            {"StayChildren1", F::ftInteger}, {"TotalChildren1", F::ftInteger}, {"ArrChildren2", F::ftInteger},
                            {"StayChildren2", F::ftInteger}, {"TotalChildren2", F::ftInteger}, {"TotalPax", F::ftInteger},
                            {"ArrivalDay", F::ftString},     {"DepRooms", F::ftInteger},      {"DepAdults", F::ftInteger},
                            {"DepChildren1", F::ftInteger},  {"DepChildren2", F::ftInteger},  {"OrderCol", F::ftString}});
}

void TArrangementReports::Creating()
{
    TStandardReportModulForm_W10::Creating();
    // Kinds without an automation number leave the automation button without effect.
    QPushButton* automation = Criteria()->ReportAutomationButton();
    disconnect(automation, &QPushButton::clicked, this, nullptr);
    connect(automation, &QPushButton::clicked, this, [this] {
        if (const int type = ReportAutomationReportType())
            CreateOpenReportAutomation(type);
    });
    CreateMemTables();
    FLoading = true;
    SetHotelList(clHotelList);
    FLoading = false;
    HotelPanel->setVisible(!clHotelList->isHidden());
    TodoReportTexts::CaptionTypeToggles(TypeToggles());
    cbIncludeWaregroups->setChecked(true);
    cbIncludeWaregroupsClick();
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(THotelSetupTX::SystemDateGet());
    if (GetLoginSMX().SignedIn()) {
        TNoteHeadlineFX* headlines = TNoteHeadlineFX::Shared();
        const std::pair<QCheckBox*, int> notes[] = {{cbShowResNotes, 1}, {cbShowArrangementNotes, 2}, {cbShowSalesNote, 3}};
        for (const auto& [toggle, page] : notes)
            toggle->setText(tr("%1 notes").arg(headlines->GetHeaderText(page)));
    }
    // Every department first; the checked hotels' own then replace them.
    clDepartment->Clear();
    {
        TDepartmentMX departments;
        TClientDataSet* rows = departments.Department();
        if (rows && rows->Active())
            ReportCheckLists::FillList(clDepartment, *rows, "PK_Department", "Name");
    }
    const QString hotels = CheckedHotels();
    if (!hotels.isEmpty())
        clDepartment->SetCheckedDepartmentsFromHotelNumber(hotels);
    FWareLists->LoadAllWareGroups();
    if (FUseTime) {
        pnlTime->show();
        FillWareTypes(true);
        LoadWareGroups(1, -1);
    } else {
        FWareLists->LoadAllWares();
    }
    cbShowPLU->setChecked(THotelSetupTX::SettingBool(TSetting::hsUsePluNumberInArrangement));
    cbShowRoom->setChecked(THotelSetupTX::SettingBool(TSetting::hsShowRoomsInArrangementReports));
    cbShowHall->setChecked(THotelSetupTX::SettingBool(TSetting::hsShowHallsInArrangementReports));
    DepositQuery.reset();
    DepositList.clear();
    if (FReportType == K::artFirm_Day &&
        RoomListReportParts::FillResourceTypeCombo(*cxcbHallRessourceType, THallTypeResourceType::htrtHall)) {
        lblHallresource->show();
        cxcbHallRessourceType->show();
    }
    cbCalcWithVATFactor->setText(GetVatFactorcbString(VATFactor()));
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    dtpCreateModDateFrom->setDate(today);
    dtpCreateModDateTo->setDate(today);
}

void TArrangementReports::AfterConstruction()
{
    TStandardReportModulForm_W10::AfterConstruction();
}

void TArrangementReports::IncludeControl(QWidget* AControl, bool& AInclude)
{
    // A reference belongs to one run, not to the stored criteria.
    if (AControl == ReferenceNumber_Mask)
        AInclude = false;
}

void TArrangementReports::FillWareTypes(bool AAll) { FWareLists->FillWareTypes(AAll); }

// --- the kind

QList<const char*> TArrangementReports::StackedToggleNames(TSubReportType AKind)
{
    switch (AKind) {
    case K::artWareGrp_Time:
        return {"cbIncludeWaregroups", "cbIncludeNotes", "cbShowResNotes", "cbShowArrangementNotes", "cbShowSalesNote", nullptr,
                "cbShowPrice", "cbShowPLU", "cbShowDeposit", nullptr, "cbIncludeWithOutDepartment", "cbShowHallName",
                "cbShowNameListRes", "cbCalcWithVATFactor"};
    case K::artArr_Time:
        return {"cbIncludeNotes", "cbShowSalesRecepNote", "cbShowResNotes", "cbShowArrangementNotes", "cbShowSalesNote", nullptr,
                "cbIncludeWithOutDepartment", "cbShowNameListRes", "cbShowHallName", "cbShowPrice", "cbShowPLU", "cbCalcWithVATFactor",
                nullptr, "cbArrTimeTechnic", "cbShowArrangementName", "cbReduceNumberOfFields"};
    case K::artRes_Firm_Time:
        return {"cbIncludeWaregroups", "cbShowArrivalDeparture", nullptr, "cbShowResNotes", "cbShowArrangementNotes", "cbShowSalesNote",
                "cbIncludeNotes", nullptr, "cbShowPrice", "cbExtendedNameInfo", "cbShowPLU", "cbIncludeWithOutDepartment",
                "cbShowHallName", "cbShowNameListRes", "cbShowTableSetup", "cbRoomCountAndTurnover", "cbCalcWithVATFactor"};
    case K::artFirm_Day:
        return {"cbShowRoom", "cbShowHall", "cbShowHallNumber", "cbShowPlaceText", "cbShowHallName1", nullptr, "cbShowResNotes",
                "cbShowArrangementNotes", "cbShowSalesNote", "cbIncludeNotes", "cbIncludeTableNote", nullptr, "cbShowPrice",
                "cbShowPLU", "cbIncludeWithOutDepartment", "cbIncludeResType", "cbCalcWithVATFactor", "cbIncludePaxAndRooms"};
    default:
        return {};
    }
}

void TArrangementReports::SetReportType(TSubReportType AValue)
{
    FReportType = AValue;
    ArrangeCriteriaControls();
}

void TArrangementReports::ArrangeCriteriaControls()
{
    const bool firmDay = FReportType == K::artFirm_Day;
    const bool course = GetLoginSMX().SignedIn() &&
                        THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, GetLoginSMX().HotelCustomerNumber());
    const bool priority = THotelSetupTX::SettingBool(TSetting::hsArrangementPriorityEnabled);
    (firmDay ? static_cast<QWidget*>(ReferenceNumber_Mask) : editHallNumber)->setFocus(Qt::OtherFocusReason);

    // Common to every kind.
    lblHallNumber->setText(FUseTime ? tr("Hall/stf.") : tr("Hall number:"));
    sbAllArrangement->setVisible(FReportType == K::artFirm_Day_Single || firmDay);
    if (FReportType == K::artArr_Time)
        pnlPrintOrientation->setVisible(!cbReduceNumberOfFields->isChecked());
    else if (FReportType == K::artRes_Firm_Time || firmDay)
        pnlPrintOrientation->show();
    else if (FReportType == K::artWareGrp_Time)
        pnlPrintOrientation->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{cbShowHallNumber, cbShowPlaceText, cbShowHallName1})
        w->setVisible(firmDay);
    lblWareType->setVisible(FUseTime);
    cxcbWareType->setVisible(FUseTime);
    sbPagePer->hide();
    cbShowPrice->show();
    for (QWidget* w : std::initializer_list<QWidget*>{cbPriority, lblPriority, cbArrLinesSortByPriority})
        w->setVisible(priority);
    for (QWidget* w : std::initializer_list<QWidget*>{lblSize, spedMinPax, spedMaxPax})
        w->setVisible(firmDay);

    // The kind's own controls.
    const QList<QWidget*> reference{lblReferenceNumber, ReferenceNumber_Mask, lblReferenceNumberHint};
    const QList<QWidget*> hallNumber{lblHallNumber, editHallNumber, lblHallNumberHint};
    const QList<QWidget*> extraLines{SpinEditExtraLines, lblExtraLines};
    const QList<QWidget*> wareSorts{rbSortTime, rbSortAlpha, rbSortNumber, rbSortTimeWareNumber};
    TKindControls kind;
    switch (FReportType) {
    case K::artWareGrp_Time:
        kind.Shown = QList<QWidget*>{pnlWareGrpTimeSort, sbPagePerDay} + extraLines + wareSorts;
        kind.Hidden = QList<QWidget*>{pnlArrLinesSort, pnlArrTime, sbPPDay, FirmDaySortPanerl, pnlResFirmTime, cbShowSalesRecepNote,
                                      cbIncludeResType, cbIncludeTableNote, cbShowTableSetup, cbRoomCountAndTurnover,
                                      cbShowArrivalDeparture} +
                      hallNumber;
        rbWareGrpTimeCourse->setVisible(course);
        break;
    case K::artArr_Time:
        kind.Shown = QList<QWidget*>{pnlArrTime, sbPagePerDay, rbLastNameArrtime} + reference + hallNumber + extraLines;
        kind.Hidden = {sbPPDay, cbShowRoom, cbShowHall, FirmDaySortPanerl, pnlResFirmTime, cbShowDeposit, cbIncludeResType,
                       cbIncludeTableNote, cbShowTableSetup, cbRoomCountAndTurnover, cbShowArrivalDeparture};
        cbStaffTime->setVisible(FUseTime);
        rbMainCourseRef->setVisible(course);
        rbMainCourseRefTime->setVisible(course);
        rbArrTimeSortByRef->setVisible(rbMainCourseRef->isHidden());
        break;
    case K::artRes_Firm_Time:
        kind.Shown = QList<QWidget*>{sbPagePerDay, pnlResFirmTime, PanelUser} + hallNumber;
        kind.Hidden = QList<QWidget*>{pnlArrTime, sbPPDay, FirmDaySortPanerl, cbShowDeposit, cbShowSalesRecepNote, cbIncludeResType,
                                      cbIncludeTableNote} +
                      wareSorts;
        rbResFirmTimeSortByMainCourse->setVisible(course);
        break;
    case K::artFirm_Day:
        kind.Shown = QList<QWidget*>{sbPPDay, FirmDaySortPanerl, pnlWareGroup, pnlWare, gbDataType2} + reference + hallNumber;
        kind.Hidden = QList<QWidget*>{cbIncludeWaregroups, pnlArrTime, sbPagePerDay, PanelDepartment, pnlResFirmTime, cbShowDeposit,
                                      cbShowSalesRecepNote, cbShowTableSetup, cbRoomCountAndTurnover, cbShowArrivalDeparture} +
                      wareSorts;
        rbFirmDayShowMainCourse->setVisible(course);
        break;
    default:
        break;
    }
    for (QWidget* w : kind.Shown)
        w->show();
    for (QWidget* w : kind.Hidden)
        w->hide();
    for (const char* name : StackedToggleNames(FReportType))
        if (name)
            DisplayToggle(name)->show();
    if (firmDay)
        cbIncludeNotes->setText(tr("Arrangement notes"));
    UpdatePagePerDayCaption();
    StackDisplayToggles();
}

void TArrangementReports::StackDisplayToggles()
{
    const QList<const char*> names = StackedToggleNames(FReportType);
    int top = StackTop;
    int bottom = 0;
    int width = 0;
    bool bar = false;
    for (const char* name : names) {
        if (!name) {
            bar = true;
            continue;
        }
        QCheckBox* t = DisplayToggle(name);
        if (bottom > 0)
            top = bottom + (bar ? StackBarGap : StackGap);
        bar = false;
        const QSize size = t->sizeHint();
        t->setGeometry(StackLeft, top, size.width(), size.height());
        bottom = top + size.height();
        width = std::max(width, StackLeft + size.width());
    }
    if (bottom == 0)
        bottom = StackTop;
    const auto place = [&](QWidget* APanel) {
        if (APanel->isHidden())
            return;
        APanel->adjustSize();
        const QSize size = APanel->sizeHint();
        APanel->setGeometry(StackLeft, bottom + StackPanelGap, size.width(), size.height());
        bottom = APanel->geometry().bottom() + 1;
        width = std::max(width, StackLeft + size.width());
    };
    if (FReportType == K::artFirm_Day)
        place(gbDataType2);
    place(pnlPagePer);
    place(pnlPrintOrientation);
    pnlDisplayToggles->setMinimumSize(width + StackLeft, bottom + StackPanelGap);
}

int TArrangementReports::ReportAutomationReportType() const
{
    switch (FReportType) {
    case K::artWareGrp_Time:
        return int(TReportAutomationReportType::rartArrWareGrpTime);
    case K::artArr_Time:
        return int(TReportAutomationReportType::rartArrArrTime);
    case K::artRes_Firm_Time:
        return int(TReportAutomationReportType::rartArrResFirmTime);
    case K::artFirm_Day:
        return int(TReportAutomationReportType::rartArrFirmDay);
    default:
        return 0;
    }
}

// --- the lists

QString TArrangementReports::CheckedHotels() const { return TCheckListBoxCL::GetCheckedObjects(clHotelList, true); }

QString TArrangementReports::GetCheckedObjectsOrNone() const { return FWareLists->CheckedGroupsOrNone(); }

void TArrangementReports::LoadWareGroups(int AMode, int AToggled) { FWareLists->LoadWareGroups(AMode, AToggled); }

void TArrangementReports::LoadWares() { FWareLists->LoadWares(); }

void TArrangementReports::LoadStaffList(bool ACheckAll)
{
    ReportFormParts::FillStaff(*rzclUser, spedIncludeDeletedUser->isChecked(), ACheckAll);
}

void TArrangementReports::HotelsChanged()
{
    clDepartment->SetCheckedDepartmentsFromHotelNumber(CheckedHotels());
    FWareLists->ReloadForHotels();
}

// --- the criteria values

TReservationTypeSet TArrangementReports::GetReservationTypeSet() const
{
    using R = TReservationType;
    const R types[] = {R::rtSingle, R::rtGroup, R::rtWalkIn, R::rtConference, R::rtMeeting, R::rtDayRoom, R::rtOther1, R::rtOther2};
    TReservationTypeSet set;
    const std::array<QCheckBox*, 8> toggles = TypeToggles();
    for (size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i]->isChecked())
            set.Include(types[i]);
    return set;
}

QString TArrangementReports::GetStatusCSV() const
{
    QStringList codes;
    const std::array<QCheckBox*, 9> toggles = StatusToggles();
    for (size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i]->isChecked())
            codes << QString::number(i);
    return codes.join(QLatin1Char(','));
}

QString TArrangementReports::GetStatusCriteriaText() const
{
    QStringList captions;
    for (QCheckBox* t : {cbConfirmed, cbTentativ, cbProvisional, cbGuaranteed, cbWaitingList, cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow})
        if (t->isChecked())
            captions << t->text().trimmed().left(StatusCaptionLength);
    return tr("Status criteria: %1").arg(captions.join(S(", ")));
}

QString TArrangementReports::GetTypeCriteriaText() const
{
    QStringList captions;
    for (QCheckBox* t : {cbSingle, cbGroups, cbDayRoom, cbConference, cbMeetings, cbWalkIn, cbOther1, cbOther2}) {
        const bool free = t == cbOther1 || t == cbOther2;
        if (t->isChecked() && (!free || !t->isHidden()))
            captions << t->text().trimmed().left(TypeCaptionLength);
    }
    return tr("Type criteria: ") + captions.join(S(", "));
}

QString TArrangementReports::GetDepartmentText() const { return TCheckListBoxCL::GetCheckedString(clDepartment, true, false); }

// --- the click handlers

void TArrangementReports::bbtnDefaultStatusClick()
{
    cbWaitingList->setChecked(false);
    cbTentativ->setChecked(THotelSetupTX::SettingBool(TSetting::hsIncludeTentativeInArrReports));
    for (QCheckBox* t : {cbProvisional, cbConfirmed, cbGuaranteed, cbInHouse})
        t->setChecked(true);
    for (QCheckBox* t : {cbOutOfHouse, cbXCancelled, cbNoShow})
        t->setChecked(false);
}

void TArrangementReports::cbShowPriceClick()
{
    const bool price = cbShowPrice->isChecked();
    cbCalcWithVATFactor->setEnabled(price);
    if (!price)
        cbCalcWithVATFactor->setChecked(false);
}

void TArrangementReports::cbShowDepositClick()
{
    const bool deposit = cbShowDeposit->isChecked();
    cbShowPrice->setChecked(!deposit);
    cbShowPrice->setEnabled(!deposit);
}

void TArrangementReports::cbReduceNumberOfFieldsClick()
{
    const bool reduce = cbReduceNumberOfFields->isChecked();
    pnlPrintOrientation->setVisible(!reduce);
    if (reduce) {
        rbPortrait->setChecked(true);
        cbShowPrice->setChecked(false);
    }
    cbShowPrice->setEnabled(!reduce);
    StackDisplayToggles();
}

void TArrangementReports::cbIncludeWaregroupsClick()
{
    if (FReportType != K::artWareGrp_Time)
        return;
    if (cbIncludeWaregroups->isChecked()) {
        sbPagePer->show();
    } else {
        sbPagePer->setChecked(false);
        sbPagePer->hide();
    }
    StackDisplayToggles();
}

void TArrangementReports::cbShowHallClick() { cxcbHallRessourceType->setEnabled(cbShowHall->isChecked()); }

void TArrangementReports::cbShowPLUClick()
{
    if (FReportType != K::artFirm_Day)
        return;
    cbShowPlaceText->setEnabled(!cbShowPLU->isChecked());
    cbShowHallName1->setEnabled(cbShowPlaceText->isEnabled());
}

void TArrangementReports::cbArrTimeTechnicClick()
{
    if (cbArrTimeTechnic->isChecked() && rbMainCourseRef->isChecked())
        Uncheck(rbMainCourseRef);
}

void TArrangementReports::CreatedModifiedCancelledClick()
{
    if (cbCancelledAfterDate->isChecked()) {
        cbXCancelled->setChecked(true);
        cbNoShow->setChecked(true);
    } else {
        bbtnDefaultStatus->click();
    }
}

void TArrangementReports::sbPPDayClick()
{
    if (cbIncludePaxAndRooms->isHidden())
        return;
    cbIncludePaxAndRooms->setEnabled(sbPPDay->isChecked());
    if (!sbPPDay->isChecked())
        cbIncludePaxAndRooms->setChecked(false);
}

void TArrangementReports::FirmDaySortClick()
{
    if (rbSortByDayFirm->isChecked()) {
        sbPPDay->setChecked(false);
        sbPPDay->setEnabled(false);
    } else {
        sbPPDay->setEnabled(true);
    }
}

void TArrangementReports::UpdatePagePerDayCaption()
{
    if (FReportType == K::artArr_Time) {
        ArrTimeSortClick();
        return;
    }
    sbPagePerDay->setText(rbHallnumber->isChecked()    ? tr("Page per Hall")
                          : rbSortByStaff->isChecked() ? tr("Page per Staff")
                                                       : tr("Page per day"));
}

void TArrangementReports::ArrTimeSortClick()
{
    sbPagePerDay->setText(rbArrTimeSortByRef->isChecked()      ? tr("Page per Ref.")
                          : rbArrTimeHallDateTime->isChecked() ? tr("Page per Hall")
                                                               : tr("Page per day"));
}

void TArrangementReports::ReferenceKeyDown(int AKey)
{
    if (AKey == EnterKey)
        Preview();
    if (!ReferenceNumber_Mask->text().isEmpty() && !sbAllArrangement->isChecked()) {
        sbAllArrangement->setChecked(true);
        rbSortByFirmDay->setChecked(true);
    }
}

bool TArrangementReports::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == ReferenceNumber_Mask && AEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The rule sees the field as it was before the key.
        ReferenceKeyDown(enter ? EnterKey : key->key());
        if (enter)
            return true;
    }
    return TStandardReportModulForm_W10::eventFilter(AWatched, AEvent);
}

// --- the base's operations

TppReport* TArrangementReports::PrepareNew()
{
    TppReport* result = TStandardReportModulForm_W10::PrepareNew();
    fSecondPass = false;
    // What the headers read of the reservations is read afresh in each run.
    FLayouts->HeadData.clear();
    ArrTable = std::make_unique<TArrangementQuery>();
    ArrTable->VATFactor = Currency(RunVATFactor());
    ArrTable->ReportType = FReportType;
    ArrFirm = std::make_unique<TArrangementFirms>();
    showPreview = true;
    {
        // While the lines are read the gauge moves and Cancel stops the preparation; the
        // layout's own runs while printing go without.
        ArrTable->Progress = ReportProgress::GaugeAndCancel(*this);
        const auto released = qScopeGuard([this] { ArrTable->Progress = {}; });
        PrepareOutput();
    }
    TppReport* chosen = Layout(ChosenLayoutName());
    if (chosen)
        chosen->SetDeviceType(ppScreenDevice);
    const auto closeSplash = [this] {
        if (TVelkadoSplash* splash = Splash())
            splash->close();
    };
    const auto nothing = [&] {
        closeSplash();
        TDialog::MessageDLGCenter(this, tr("There are no arrangements in selected criteria."), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
    };
    if (ArrTable->RecordCount() > 0 || rbSortByDayFirm->isChecked()) {
        if (showPreview) {
            if (FReportType == K::artArr_Time)
                FSelectHotelNumber = CheckedHotels().section(u',', 0, 0).toInt();
            GetEmailInfo()->Subject = tr("Arrangement report");
            if (chosen) {
                if (FReportType == K::artArr_Time && !rblandscape->isChecked())
                    TReportBuilderComponent::SetExcelColSpacing(ArrTimeExcelColSpacing);
                chosen->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
                result = chosen;
            } else {
                // A kind without a layout: the prepared run prints nothing.
                closeSplash();
            }
        } else {
            nothing();
        }
    } else {
        nothing();
    }
    DepositList.clear();
    return result;
}

void TArrangementReports::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.isEmpty())
        TickHotels(*clHotelList, AValue);
}

void TArrangementReports::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    lblFromDate->setText(DateToStr(AValue));
}

void TArrangementReports::SetToDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetToDate(AValue);
    lblToDate->setText(DateToStr(AValue));
}

void TArrangementReports::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    cbIncludeWaregroups->setChecked(true);
    btnDepartmentsAll->click();
    if (FUseTime) {
        pnlTime->show();
        FillWareTypes(false);
        LoadWareGroups(1, -1);
    } else {
        btnWareGroupsAll->click();
        btnWareAll->click();
    }
    cbShowPLU->setChecked(THotelSetupTX::SettingBool(TSetting::hsUsePluNumberInArrangement));
    cbShowRoom->setChecked(THotelSetupTX::SettingBool(TSetting::hsShowRoomsInArrangementReports));
    cbShowHall->setChecked(THotelSetupTX::SettingBool(TSetting::hsShowHallsInArrangementReports));
    bbtnSelectAllTypes->click();
    if (!cbPriority->isHidden())
        cbPriority->SetCheckedAll();
    rbAlphabetical->setChecked(true);
    rbArrLinesSortByTime->setChecked(true);
    if (FUseTime) {
        teFromTime->setTime(QTime(0, 0));
        teToTime->setTime(QTime(0, 0));
    }
    const bool notes = FReportType != K::artArr_Time;
    for (QCheckBox* t : {cbShowResNotes, cbShowArrangementNotes, cbShowSalesNote})
        t->setChecked(notes);
    cbIncludeNotes->setChecked(true);
    cbShowDeposit->setChecked(false);
    cbShowDepositClick();
    cbExtendedNameInfo->setChecked(false);
    cbShowSalesRecepNote->setChecked(false);
    cbIncludeWithOutDepartment->setChecked(true);
    cbIncludeResType->setChecked(true);
    cbIncludeTableNote->setChecked(false);
    rbSortNumber->setChecked(true);
    sbPagePerDay->setChecked(false);
    spdbtnWareGroupsNo->setChecked(true);
    spdbtnWareGroupsABC->setChecked(false);
    spdbtnWareNo->setChecked(true);
    spdbtnWareABC->setChecked(false);
    rbPortrait->setChecked(true);
    if (!cxcbHallRessourceType->isHidden())
        RoomListReportParts::CheckIndexesCSV(*cxcbHallRessourceType, QString::number(int(THallTypeResourceType::htrtHall)));
    rbArrTimeHallTime->setChecked(true);
    bbtnDefaultStatus->click();
    for (QCheckBox* t : {cbShowTableSetup, cbRoomCountAndTurnover, cbIncludePaxAndRooms})
        t->setChecked(false);
    Uncheck(rbFirmDayShowMainCourse);
    cbShowArrivalDeparture->setChecked(true);
    cbShowHallName->setChecked(false);
    cbShowPrice->setChecked(true);
    cbShowNameListRes->setChecked(false);
    cbShowHallNumber->setChecked(true);
    cbShowPlaceText->setChecked(true);
    Uncheck(rbMainCourseRef);
    Uncheck(rbMainCourseRefTime);
    cbArrTimeTechnic->setChecked(false);
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    dtpCreateModDateFrom->setDate(today);
    dtpCreateModDateTo->setDate(today);
    for (QCheckBox* t : {cbCreatedAfterDate, cbModifiedAfterDate, cbCancelledAfterDate})
        t->setChecked(false);
    if (FReportType == K::artArr_Time)
        cbReduceNumberOfFields->setChecked(false);
    spedIncludeDeletedUser->setChecked(true);
    LoadStaffList(true);
}

void TArrangementReports::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!cxcbHallRessourceType->isHidden())
        AFile.WriteString(AKey, S(KeyHallRessourceType), RoomListReportParts::CheckedIndexesCSV(*cxcbHallRessourceType));
    if (!cbPriority->isHidden()) {
        QStringList unchecked;
        for (int i = 0; i < cbPriority->Count(); ++i)
            if (!cbPriority->IsChecked(i))
                unchecked << QString::number(i);
        AFile.WriteString(AKey, S(KeyPriorityItems), unchecked.join(QLatin1Char(',')));
    }
    if (FUseTime) {
        AFile.WriteString(AKey, S(KeyFromTime), teFromTime->text());
        AFile.WriteString(AKey, S(KeyToTime), teToTime->text());
    }
    if (KindHasLists()) {
        if (FUseTime) {
            AFile.WriteString(AKey, S(KeyWareType), TcxCheckComboBoxCL::GetCheckedItems(cxcbWareType, TcxCheckBoxState::cbsChecked, S(",")));
            AFile.WriteString(AKey, S(KeyWareTypeCSV),
                              TcxCheckComboBoxCL::GetCheckedItemObjectString(cxcbWareType, TcxCheckBoxState::cbsChecked, S(",")));
        }
        AFile.WriteString(AKey, S(KeyDepartments), TCheckListBoxCL::GetCheckedObjects(clDepartment, false));
        AFile.WriteString(AKey, S(KeyDepartmentsSelected), TCheckListBoxCL::GetCheckedObjects(clDepartment, true));
        FWareLists->WriteSettings(AFile, AKey, true);
        AFile.WriteBool(AKey, S(KeyPagePerDay), sbPagePerDay->isChecked());
        AFile.WriteBool(AKey, S(KeyPPDay), sbPPDay->isChecked());
        AFile.WriteBool(AKey, S(KeyAllArrangement), sbAllArrangement->isChecked());
    }
    AFile.WriteString(AKey, S(KeyUser), TCheckListBoxCL::GetCheckedObjects(rzclUser, true));
    AFile.WriteInteger(AKey, S(KeyExtraLines), SpinEditExtraLines->value());
    AFile.WriteInteger(AKey, S(KeyCreateModDateFrom), DayNumber(dtpCreateModDateFrom->date()));
    AFile.WriteInteger(AKey, S(KeyCreateModDateTo), DayNumber(dtpCreateModDateTo->date()));
}

void TArrangementReports::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    if (!cxcbHallRessourceType->isHidden())
        RoomListReportParts::CheckIndexesCSV(*cxcbHallRessourceType, AFile.ReadString(AKey, S(KeyHallRessourceType), {}));
    if (!cbPriority->isHidden()) {
        FLoading = true;
        cbPriority->SetCheckedAll();
        for (const QString& part : AFile.ReadString(AKey, S(KeyPriorityItems), {}).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int index = part.trimmed().toInt(&ok);
            if (ok && index >= 0 && index < cbPriority->Count())
                cbPriority->SetChecked(index, false);
        }
        FLoading = false;
    }
    if (FUseTime) {
        const QString from = AFile.ReadString(AKey, S(KeyFromTime), {});
        const QString to = AFile.ReadString(AKey, S(KeyToTime), {});
        if (!from.isEmpty())
            teFromTime->setTime(QTime::fromString(from, S(TimeFormat)));
        if (!to.isEmpty())
            teToTime->setTime(QTime::fromString(to, S(TimeFormat)));
    }
    if (KindHasLists()) {
        const QString wareType = FUseTime ? AFile.ReadString(AKey, S(KeyWareType), {}) : QString();
        if (!wareType.isEmpty())
            FWareLists->ReadWareTypes(wareType, false);
        TCheckListBoxCL::SetCheckedObjects(clDepartment, AFile.ReadString(AKey, S(KeyDepartments), {}), false, false);
        FWareLists->ReadSettings(AFile, AKey, false);
        sbPagePerDay->setChecked(AFile.ReadBool(AKey, S(KeyPagePerDay), false));
        sbPPDay->setChecked(AFile.ReadBool(AKey, S(KeyPPDay), false));
        sbAllArrangement->setChecked(AFile.ReadBool(AKey, S(KeyAllArrangement), false));
    }
    LoadStaffList(false);
    TCheckListBoxCL::SetCheckedObjects(rzclUser, AFile.ReadString(AKey, S(KeyUser), {}), true, false);
    SpinEditExtraLines->setValue(AFile.ReadInteger(AKey, S(KeyExtraLines), THotelSetupTX::SettingInt(TSetting::hsExtraSpaceBetweenReportLines)));
    const int today = DayNumber(QDateFromDateTime(THotelSetupTX::SystemDateGet()));
    dtpCreateModDateFrom->setDate(DayOfNumber(AFile.ReadInteger(AKey, S(KeyCreateModDateFrom), today)));
    dtpCreateModDateTo->setDate(DayOfNumber(AFile.ReadInteger(AKey, S(KeyCreateModDateTo), today)));
}
