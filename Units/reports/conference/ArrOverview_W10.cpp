#include "Units/reports/conference/ArrOverview_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Platform/widgets/RadioGroup.h"
#include "Units/conference/ArrangementUtilsMX.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/gui/DepartmentsCheckListBox.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/cxCheckComboBoxCL.h"
#include "Units/login/DepartmentMX.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportCheckLists.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reports/DepositumForm.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/conference/ArrangementWareLists.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

// The window's own keys in its settings section (the ware lists add theirs).
const char* const KeyDepartments = "Departments";
const char* const KeyPagePer = "PagePer";
const char* const TimeFormat = "HH:mm";
constexpr int ProgressMaximum = 100;
// The length to which the type criteria text cuts each caption, so that the line fits.
constexpr int TypeCaptionLength = 10;
// The ware plan always gets its fixed columns: the layout binds them.
constexpr bool FixedColumns = true;

// A panel in ALayout whose own layout takes the panel's controls.
QWidget* NamedPanel(QWidget* AOwner, QVBoxLayout* ALayout, const char* AName, QVBoxLayout*& AInner)
{
    auto* panel = new QWidget(AOwner);
    panel->setObjectName(S(AName));
    AInner = new QVBoxLayout(panel);
    AInner->setContentsMargins(0, 0, 0, 0);
    AInner->setSpacing(2);
    ALayout->addWidget(panel);
    return panel;
}

TRadioGroup* RadioGroup(QWidget* AOwner, QVBoxLayout* ALayout, const char* AName, const QString& ACaption, const QStringList& AItems)
{
    auto* group = new TRadioGroup(AOwner);
    group->setObjectName(S(AName));
    group->setTitle(ACaption);
    group->SetItems(AItems);
    group->SetItemIndex(0);
    ALayout->addWidget(group);
    return group;
}

}   // namespace

void TWareOverview::BuildControls()
{
    TReportCriteriaPanels* c = Criteria();

    // --- Filter
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    QVBoxLayout* inner = nullptr;
    PanelDepartment = NamedPanel(filters, f, "PanelDepartment", inner);
    rcblDepartments = new TDepartmentsCheckListBox;
    TArrangementWareLists::AddListPanel(PanelDepartment, inner, rcblDepartments, "rcblDepartments", tr("Departments"), "Departments",
                                        btnDepartmentsAll, btnDepartmentsNone, nullptr, nullptr, nullptr, nullptr);
    pnlWareGroup = NamedPanel(filters, f, "pnlWareGroup", inner);
    rcblWareGroups = new TCheckListBox;
    TArrangementWareLists::AddListPanel(pnlWareGroup, inner, rcblWareGroups, "rcblWareGroups", tr("Ware groups"), "WareGroups",
                                        btnWareGroupsAll, btnWareGroupsNone, &spdbtnWareGroupsABC, "spdbtnWareGroupsABC",
                                        &spdbtnWareGroupsNo, "spdbtnWareGroupsNo");
    pnlWare = NamedPanel(filters, f, "pnlWare", inner);
    rcblWare = new TCheckListBox;
    TArrangementWareLists::AddListPanel(pnlWare, inner, rcblWare, "rcblWare", tr("Ware"), "Ware", btnWareAll, btnWareNone, &spdbtnWareABC,
                                        "spdbtnWareABC", &spdbtnWareNo, "spdbtnWareNo");

    auto* typeHead = new QHBoxLayout;
    f->addLayout(typeHead);
    typeHead->addWidget(new QLabel(tr("Type"), filters));
    bbtnSelectAllTypes = AddCriteriaButton(filters, typeHead, "bbtnSelectAllTypes", tr("All"));
    bbtnDeselectAllTypes = AddCriteriaButton(filters, typeHead, "bbtnDeselectAllTypes", tr("None"));
    AddTypeToggles(filters, f, nullptr, {&cbSingle, &cbGroups, &cbWalkIn, &cbConference, &cbMeetings, &cbDayRoom, &cbOther1, &cbOther2});

    auto* typeRow = new QHBoxLayout;
    f->addLayout(typeRow);
    lblWareType = new QLabel(tr("Ware Type:"), filters);
    lblWareType->setObjectName(S("lblWareType"));
    typeRow->addWidget(lblWareType);
    cxcbWareType = new TCheckedComboBox(filters);
    cxcbWareType->setObjectName(S("cxcbWareType"));
    typeRow->addWidget(cxcbWareType, 1);

    pnlFiltersOther = NamedPanel(filters, f, "pnlFiltersOther", inner);
    auto* reference = new QHBoxLayout;
    inner->addLayout(reference);
    reference->addWidget(new QLabel(tr("Reference number"), pnlFiltersOther));
    ReferenceNumber_Mask = new QLineEdit(pnlFiltersOther);
    ReferenceNumber_Mask->setObjectName(S("ReferenceNumber_Mask"));
    reference->addWidget(ReferenceNumber_Mask, 1);
    reference->addWidget(new QLabel(tr("(no1,no2,no3)"), pnlFiltersOther));
    rgRefSearchType = RadioGroup(pnlFiltersOther, inner, "rgRefSearchType", QString(), {tr("Refno"), tr("Main course Refno")});
    f->addStretch();

    // --- Display
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    cbIncludeLinesWithOutDepartment = AddCriteriaCheckBox(display, d, "cbIncludeLinesWithOutDepartment", tr("Incl. without dep."));
    LinesOnShhets = AddCriteriaCheckBox(display, d, "LinesOnShhets", tr("Lines on report"));
    cbShowWareNumbers = AddCriteriaCheckBox(display, d, "cbShowWareNumbers", tr("Ware number"));
    cbShowWareLinkGroup = AddCriteriaCheckBox(display, d, "cbShowWareLinkGroup", tr("Ware link group by time"));
    cbShowWareLinkGrpInSeparateSection =
        AddCriteriaCheckBox(display, d, "cbShowWareLinkGrpInSeparateSection", tr("Ware link group in separate section"));
    rgGroupBy = RadioGroup(display, d, "rgGroupBy", tr("Group by"), {tr("Day"), tr("Week"), tr("Month")});
    sbPagePer = ReportCheckLists::SpeedButton(display, d, "sbPagePer", tr("Page per waregroup."));
    d->addWidget(pnlExcelFormat());
    d->addStretch();

    // --- Sort by
    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* s = c->Contents(TUsageType::utSortBy);
    rbSortWareGroups = AddCriteriaRadioButton(sort, s, "rbSortWareGroups", tr("Ware groups"));
    rbSortDepartments = AddCriteriaRadioButton(sort, s, "rbSortDepartments", tr("Departments"));
    rbSortWareGroups->setChecked(true);
    rgPerDepartmentType = RadioGroup(sort, s, "rgPerDepartmentType", QString(), {tr("Only in one department"), tr("In all departments")});
    s->addStretch();

    // --- Status
    ReportFormParts::AddStatusPage(*c, {&cbTentativ, &cbProvisional, &cbConfirmed, &cbGuaranteed, &cbInHouse, &cbOutOfHouse, &cbXCancelled,
                                        &cbNoShow, &cbWaitingList},
                                   bbtnSelectAllStatus, bbtnDefaultStatus, bbtnDeselectAllStatus);

    // --- Period
    QFormLayout* period = AddPeriodLabels(tr("Selected from date"), tr("Selected to date"), lblFromDate, lblToDate);
    lblFromDate->setObjectName(S("lblFromDate"));
    lblToDate->setObjectName(S("lblToDate"));
    TArrangementWareLists::AddPeriodControls(*c, period, bbtnToday, bbtnTomorrow, pnlTime, teFromTime, teToTime);

    for (QWidget* w : std::initializer_list<QWidget*>{pnlTime, lblWareType, cxcbWareType, rgRefSearchType})
        w->hide();
    TickHandedHotelsIn(rcblHotel);
}

std::array<QCheckBox*, 8> TWareOverview::TypeToggles() const
{
    return {cbSingle, cbGroups, cbWalkIn, cbConference, cbMeetings, cbDayRoom, cbOther1, cbOther2};
}

void TWareOverview::ConnectHandlers()
{
    TArrangementWareLists::ConnectAllNone(this, bbtnSelectAllTypes, bbtnDeselectAllTypes, [this] {
        const auto toggles = TypeToggles();
        return QList<QCheckBox*>(toggles.begin(), toggles.end());
    });
    TArrangementWareLists::ConnectHotelsAndDepartments(this, rcblHotel, btnHotelsAll, btnHotelsNone, rcblDepartments, btnDepartmentsAll,
                                                       btnDepartmentsNone, [this] { HotelsChanged(); }, FLoading);
    TArrangementWareLists::ConnectAllNone(this, bbtnSelectAllStatus, bbtnDeselectAllStatus, [this] {
        return QList<QCheckBox*>{cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ,
                                 cbInHouse,   cbOutOfHouse,  cbXCancelled, cbNoShow};
    });
    connect(bbtnDefaultStatus, &QPushButton::clicked, this, [this] { bbtnDefaultStatusClick(); });
    connect(bbtnToday, &QPushButton::clicked, this, [this] { bbtnTodayClick(); });
    connect(bbtnTomorrow, &QPushButton::clicked, this, [this] { bbtnTomorrowClick(); });
    for (QCheckBox* t : {cbIncludeLinesWithOutDepartment, cbShowWareLinkGroup})
        connect(t, &QCheckBox::toggled, this, [this] { SwitchesChanged(); });
    for (QRadioButton* r : {rbSortWareGroups, rbSortDepartments})
        connect(r, &QRadioButton::toggled, this, [this] { SortClick(); });
    // Digits, "," and backspace; Enter previews.
    ReferenceNumber_Mask->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9,]*")), ReferenceNumber_Mask));
    connect(ReferenceNumber_Mask, &QLineEdit::returnPressed, this, [this] { Preview(); });
}

void TWareOverview::Creating()
{
    TStandardReportModulForm_W10::Creating();
    FLoading = true;
    SetHotelList(rcblHotel);
    FLoading = false;
    HotelPanel->setVisible(!rcblHotel->isHidden());
    rcblDepartments->Clear();
    {
        TDepartmentMX departments;
        TClientDataSet* rows = departments.Department();
        if (rows && rows->Active())
            ReportCheckLists::FillList(rcblDepartments, *rows, "PK_Department", "Name");
    }
    const QString hotels = TCheckListBoxCL::GetCheckedObjects(rcblHotel, true);
    if (!hotels.isEmpty())
        rcblDepartments->SetCheckedDepartmentsFromHotelNumber(hotels);
    if (FUseTime) {
        for (QWidget* w : std::initializer_list<QWidget*>{pnlTime, lblWareType, cxcbWareType})
            w->show();
        FWareLists->FillWareTypes(true);
        FWareLists->LoadWareGroups(TArrangementWareLists::OrderNo, -1);
    } else {
        FWareLists->LoadAllWareGroups();
    }
    FWareLists->LoadWares();
    TodoReportTexts::CaptionTypeToggles(TypeToggles());
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(THotelSetupTX::SystemDateGet());
    bbtnDefaultStatusClick();
    rgRefSearchType->setVisible(GetLoginSMX().SignedIn() &&
                                THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, GetLoginSMX().HotelCustomerNumber()));
    SortClick();
}

void TWareOverview::IncludeControl(QWidget* AControl, bool& AInclude)
{
    // A reference belongs to one run, not to the stored criteria.
    if (AControl == ReferenceNumber_Mask)
        AInclude = false;
}

void TWareOverview::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    lblFromDate->setText(DateToStr(AValue));
}

void TWareOverview::SetToDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetToDate(AValue);
    lblToDate->setText(DateToStr(AValue));
}

void TWareOverview::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (AValue.isEmpty())
        return;
    FLoading = true;
    TickHotels(*rcblHotel, AValue);
    FLoading = false;
    // The departments and lists follow the handed hotels.
    HotelsChanged();
}

void TWareOverview::HotelsChanged()
{
    rcblDepartments->SetCheckedDepartmentsFromHotelNumber(TCheckListBoxCL::GetCheckedObjects(rcblHotel, true));
    FWareLists->ReloadForHotels();
}

void TWareOverview::bbtnDefaultStatusClick()
{
    // As the arrangement reports: Tentativ by the hotel's setting, Provisional on.
    for (QCheckBox* t : {cbConfirmed, cbGuaranteed, cbInHouse, cbProvisional})
        t->setChecked(true);
    cbTentativ->setChecked(THotelSetupTX::SettingBool(TSetting::hsIncludeTentativeInArrReports));
    for (QCheckBox* t : {cbWaitingList, cbOutOfHouse, cbXCancelled, cbNoShow})
        t->setChecked(false);
}

void TWareOverview::SwitchesChanged()
{
    const bool groupsOnly = cbIncludeLinesWithOutDepartment->isChecked() || cbShowWareLinkGroup->isChecked();
    if (groupsOnly)
        rbSortWareGroups->setChecked(true);
    rbSortDepartments->setEnabled(!groupsOnly);
}

void TWareOverview::SortClick()
{
    const bool departments = rbSortDepartments->isChecked();
    sbPagePer->setText(departments ? tr("Page per department.") : tr("Page per waregroup."));
    rgPerDepartmentType->setEnabled(departments);
}

void TWareOverview::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    bbtnSelectAllTypes->click();
    TCheckListBoxCL::SetAllChecked(rcblDepartments, true);
    FWareLists->LoadAllWareGroups();
    FWareLists->LoadAllWares();
    if (FUseTime) {
        pnlTime->show();
        FWareLists->FillWareTypes(false);
        FWareLists->LoadWareGroups(TArrangementWareLists::OrderNo, -1);
        FWareLists->LoadWares();
        teFromTime->setTime(QTime(0, 0));
        teToTime->setTime(QTime(0, 0));
    }
    cbIncludeLinesWithOutDepartment->setChecked(false);
    rbSortWareGroups->setChecked(true);
    sbPagePer->setChecked(false);
    cbShowWareNumbers->setChecked(true);
    LinesOnShhets->setChecked(true);
    spdbtnWareGroupsNo->setChecked(true);
    spdbtnWareGroupsABC->setChecked(false);
    spdbtnWareNo->setChecked(true);
    spdbtnWareABC->setChecked(false);
    bbtnDefaultStatusClick();
    cbShowWareLinkGroup->setChecked(false);
    cbShowWareLinkGrpInSeparateSection->setChecked(false);
    rgRefSearchType->SetItemIndex(0);
    rgGroupBy->SetItemIndex(0);
    ReferenceNumber_Mask->clear();
}

void TWareOverview::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (FUseTime)
        FWareLists->WriteTypesAndTimes(AFile, AKey, *teFromTime, *teToTime);
    AFile.WriteString(AKey, S(KeyDepartments), TCheckListBoxCL::GetCheckedObjects(rcblDepartments, false));
    FWareLists->WriteSettings(AFile, AKey, false);
    AFile.WriteBool(AKey, S(KeyPagePer), sbPagePer->isChecked());
}

void TWareOverview::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    if (FUseTime)
        FWareLists->ReadTypesAndTimes(AFile, AKey, *teFromTime, *teToTime, true);
    TCheckListBoxCL::SetCheckedObjects(rcblDepartments, AFile.ReadString(AKey, S(KeyDepartments), {}), false, false);
    FWareLists->ReadSettings(AFile, AKey, true);
    sbPagePer->setChecked(AFile.ReadBool(AKey, S(KeyPagePer), false));
}

// --- the run

QString TWareOverview::StatusKeyCSV() const
{
    // The plan's order of the codes.
    const std::pair<QCheckBox*, TReservationStatus> order[] = {
        {cbConfirmed, TReservationStatus::rsConfirmed},    {cbTentativ, TReservationStatus::rsTentative},
        {cbProvisional, TReservationStatus::rsProvisional}, {cbGuaranteed, TReservationStatus::rsGuaranteed},
        {cbWaitingList, TReservationStatus::rsWaitinglist}, {cbInHouse, TReservationStatus::rsInhouse},
        {cbOutOfHouse, TReservationStatus::rsOutOfHouse},   {cbXCancelled, TReservationStatus::rsCancelled},
        {cbNoShow, TReservationStatus::rsNoShow}};
    QStringList codes;
    for (const auto& [toggle, status] : order)
        if (toggle->isChecked())
            codes << QString::number(int(status));
    return codes.join(QLatin1Char(','));
}

QString TWareOverview::ReferenceNumberCSV() const { return ReportFormParts::WholeNumbers(ReferenceNumber_Mask->text()); }

TGroupByType TWareOverview::GroupBy() const
{
    switch (rgGroupBy->ItemIndex()) {
    case 1:
        return TGroupByType::gbtWeek;
    case 2:
        return TGroupByType::gbtMonth;
    default:
        return TGroupByType::gbtDay;
    }
}

TArrangementWarePlanData TWareOverview::SelectionData() const
{
    using R = TReservationType;
    const R types[] = {R::rtSingle, R::rtGroup, R::rtWalkIn, R::rtConference, R::rtMeeting, R::rtDayRoom, R::rtOther1, R::rtOther2};
    TArrangementWarePlanData d;
    const std::array<QCheckBox*, 8> toggles = TypeToggles();
    for (std::size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i]->isChecked())
            d.AResTypeSet.Include(types[i]);
    d.AWareTypes = FWareTypes;
    d.AHotelNumberCSV = TCheckListBoxCL::GetCheckedObjects(rcblHotel, true);
    d.ADepartmentNumberCSV = TCheckListBoxCL::GetCheckedObjects(rcblDepartments, true);
    d.AWareGroupNumberCSV = TCheckListBoxCL::GetCheckedObjects(rcblWareGroups, true);
    d.AWareNumberCSV = TCheckListBoxCL::GetCheckedObjects(rcblWare, false);
    d.AFromTime = teFromTime->time().toString(S(TimeFormat));
    d.AToTime = teToTime->time().toString(S(TimeFormat));
    d.AReservationStatusKeyCSV = StatusKeyCSV();
    d.AUseTime = FUseTime;
    d.AIncludeLinesWithOutDepartment = cbIncludeLinesWithOutDepartment->isChecked();
    d.ASortByDepartments = rbSortDepartments->isChecked();
    d.AFromDate = GetFromDate();
    d.AToDate = GetToDate();
    d.AShowWareLinkGroup = cbShowWareLinkGroup->isChecked();
    d.ASortWareGroups = rbSortWareGroups->isChecked();
    d.AAlwaysCreateDataFields = FixedColumns;
    d.AShowSeparateWareLink = cbShowWareLinkGrpInSeparateSection->isChecked();
    // The choice is enabled by the departments sort alone; with the ware-group sort it would
    // take the department filter (and "Incl. without dep.") out of the plan's select.
    d.AShowOnlyOncePerDepartment = d.ASortByDepartments && rgPerDepartmentType->ItemIndex() == 0;
    d.ASearchType = rgRefSearchType->isHidden() || rgRefSearchType->ItemIndex() != 1 ? TWarePlanSearchType::wpstRef
                                                                                     : TWarePlanSearchType::wpstMainCourseRef;
    d.ASearchReferenceNumberCSV = ReferenceNumberCSV();
    d.AGroupByType = GroupBy();
    return d;
}

void TWareOverview::ShowProgress()
{
    TVelkadoSplash* splash = Splash();
    if (!splash)
        return;
    splash->SetCaption(Format(tr("Building %s report..."), {tr("wareplan")}));
    splash->SetCurrentItem(tr("Drawing report.... Please wait"));
    splash->SetShowGauge(false);
    splash->SetCenterOver(this);
    splash->show();
    splash->repaint();
    splash->SetMaxPosition(ProgressMaximum);
    splash->StepIt(1);
}

TppReport* TWareOverview::PrepareNew()
{
    TppReport* result = TStandardReportModulForm_W10::PrepareNew();
    ShowProgress();
    if (!FFinalReportList)
        FFinalReportList = std::make_unique<TClientDataSet>();
    TArrangementUtilsMX::SelectForArrangementWarePlan(FFinalReportList.get(), SelectionData());
    if (!FFinalReportList->Active() || FFinalReportList->IsEmpty()) {
        if (TVelkadoSplash* splash = Splash())
            splash->close();
        TDialog::MessageDLGCenter(this, tr("No ware sold in period."), TMsgDlgType::mtInformation, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return result;
    }
    ConfigureLayout();
    if (TVelkadoSplash* splash = Splash())
        splash->close();
    return ppReport1();
}

// --- texts

QString TWareOverview::ColumnHeading(int AColumn, int ABlock) const
{
    const int index = AColumn + BlockColumns * ABlock;
    const TGroupByType by = GroupBy();
    if (index > TArrangementUtilsMX::WarePlanPeriodsBetween(by, GetFromDate(), GetToDate()))
        return QString();
    const TDateTime from = DateOf(GetFromDate());
    switch (by) {
    case TGroupByType::gbtWeek:
        return QString::number(QDateFromDateTime(IncDay(from, 7 * index)).weekNumber());
    case TGroupByType::gbtMonth: {
        const int month = QDateFromDateTime(IncMonth(from, index)).month();
        return FormatSettings().ShortMonthNames[std::size_t(month - 1)];
    }
    case TGroupByType::gbtDay:
        break;
    }
    const TDateTime day = IncDay(from, index);
    return FormatDateTime(S("dd"), day) + FormatSettings().DateSeparator + FormatDateTime(S("MM"), day);
}

QString TWareOverview::TypeCriteriaText() const
{
    QStringList captions;
    for (QCheckBox* t : TypeToggles())
        if (t->isChecked() && !t->isHidden())
            captions << t->text().trimmed().left(TypeCaptionLength);
    return tr("Type criteria: ") + captions.join(S(", "));
}

QString TWareOverview::PeriodText() const
{
    return Format(tr("%0:s on period: %1:s to %2:s"), {tr("Ware"), DateToStr(GetFromDate()), DateToStr(GetToDate())});
}

QString TWareOverview::GroupByText() const
{
    const QString units[] = {tr("days"), tr("weeks"), tr("months")};
    return Format(tr("Group by: %s"), {units[int(GroupBy())]});
}

QString TWareOverview::GroupCaption() const
{
    const QString group = FFinalReportList ? FFinalReportList->FieldByName(S("ShownGroupID"))->AsString() : QString();
    if (!rbSortDepartments->isChecked())
        return group;
    return Format(tr("%0:s:      %1:s"), {tr("Department"), group});
}

int TWareOverview::RowTotal() const
{
    if (!FFinalReportList)
        return 0;
    int total = 0;
    for (int c = 0; c < BlockColumns; ++c)
        if (TField* field = FFinalReportList->FindField(S("Day") + QString::number(c)))
            total += field->AsInteger();
    return total;
}

double TWareOverview::NameLeft() const { return cbShowWareNumbers->isChecked() ? NameLeftWithNumber : 0; }
