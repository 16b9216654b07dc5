// The criteria controls of the arrangement report window, made once for every kind: the
// kind's arrangement (ArrangementReportsUnit_W10.cpp) shows, hides and stacks them.
#include "Units/reports/conference/ArrangementReportsUnit_W10.h"
#include "Units/reports/conference/ArrangementWareLists.h"

#include "Platform/rtl/DatePattern.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/DepartmentsCheckListBox.h"
#include "Units/reportframework/ReportCheckLists.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

// A named panel in ALayout whose own layout takes the panel's controls.
QWidget* NamedPanel(QWidget* AOwner, QLayout* ALayout, const char* AName, QVBoxLayout*& AInner)
{
    auto* panel = new QWidget(AOwner);
    panel->setObjectName(S(AName));
    AInner = new QVBoxLayout(panel);
    AInner->setContentsMargins(0, 0, 0, 0);
    AInner->setSpacing(2);
    if (ALayout)
        ALayout->addWidget(panel);
    return panel;
}

// A caption and a field side by side, with a hint after the field when given.
QHBoxLayout* CaptionRow(QWidget* AOwner, QVBoxLayout* ALayout, const char* ALabelName, const QString& ACaption, QLabel*& ALabel)
{
    auto* row = new QHBoxLayout;
    ALayout->addLayout(row);
    ALabel = new QLabel(ACaption, AOwner);
    ALabel->setObjectName(S(ALabelName));
    row->addWidget(ALabel);
    return row;
}

}   // namespace

void TArrangementReports::BuildControls()
{
    TReportCriteriaPanels* c = Criteria();

    // --- Filter
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f).Into(HotelPanel, clHotelList, btnHotelsAll, btnHotelsNone);
    clHotelList->setObjectName(S("clHotelList"));

    QVBoxLayout* inner = nullptr;
    PanelDepartment = NamedPanel(filters, f, "PanelDepartment", inner);
    clDepartment = new TDepartmentsCheckListBox;
    TArrangementWareLists::AddListPanel(PanelDepartment, inner, clDepartment, "clDepartment", tr("Departments"), "Departments", btnDepartmentsAll,
                 btnDepartmentsNone, nullptr, nullptr, nullptr, nullptr);
    pnlWareGroup = NamedPanel(filters, f, "pnlWareGroup", inner);
    clWareGroup = new TCheckListBox;
    TArrangementWareLists::AddListPanel(pnlWareGroup, inner, clWareGroup, "clWareGroup", tr("Ware groups"), "WareGroups", btnWareGroupsAll, btnWareGroupsNone,
                 &spdbtnWareGroupsABC, "spdbtnWareGroupsABC", &spdbtnWareGroupsNo, "spdbtnWareGroupsNo");
    pnlWare = NamedPanel(filters, f, "pnlWare", inner);
    clWare = new TCheckListBox;
    TArrangementWareLists::AddListPanel(pnlWare, inner, clWare, "clWare", tr("Ware"), "Ware", btnWareAll, btnWareNone, &spdbtnWareABC, "spdbtnWareABC",
                 &spdbtnWareNo, "spdbtnWareNo");

    auto* typeHead = new QHBoxLayout;
    f->addLayout(typeHead);
    typeHead->addWidget(new QLabel(tr("Type"), filters));
    bbtnSelectAllTypes = AddCriteriaButton(filters, typeHead, "bbtnSelectAllTypes", tr("All"));
    bbtnDeselectAllTypes = AddCriteriaButton(filters, typeHead, "bbtnDeselectAllTypes", tr("None"));
    AddTypeToggles(filters, f, nullptr, {&cbSingle, &cbGroups, &cbWalkIn, &cbConference, &cbMeetings, &cbDayRoom, &cbOther1, &cbOther2});

    QHBoxLayout* row = CaptionRow(filters, f, "lblWareType", tr("Ware Type"), lblWareType);
    cxcbWareType = new TCheckedComboBox(filters);
    cxcbWareType->setObjectName(S("cxcbWareType"));
    row->addWidget(cxcbWareType, 1);

    row = CaptionRow(filters, f, "lblReferenceNumber", tr("Reference number"), lblReferenceNumber);
    ReferenceNumber_Mask = new QLineEdit(filters);
    ReferenceNumber_Mask->setObjectName(S("ReferenceNumber_Mask"));
    row->addWidget(ReferenceNumber_Mask, 1);
    lblReferenceNumberHint = new QLabel(tr("(no1,no2,no3)"), filters);
    lblReferenceNumberHint->setObjectName(S("lblReferenceNumberHint"));
    row->addWidget(lblReferenceNumberHint);

    row = CaptionRow(filters, f, "lblPriority", tr("Priority"), lblPriority);
    cbPriority = new TCheckedComboBox(filters);
    cbPriority->setObjectName(S("cbPriority"));
    for (const char* priority : {"1", "2", "3"})
        cbPriority->AddItem(S(priority));
    cbPriority->SetCheckedAll();
    row->addWidget(cbPriority, 1);

    row = CaptionRow(filters, f, "lblHallresource", tr("Hall resource"), lblHallresource);
    cxcbHallRessourceType = new TCheckedComboBox(filters);
    cxcbHallRessourceType->setObjectName(S("cxcbHallRessourceType"));
    row->addWidget(cxcbHallRessourceType, 1);

    row = CaptionRow(filters, f, "lblHallNumber", tr("Hall number:"), lblHallNumber);
    editHallNumber = new QLineEdit(filters);
    editHallNumber->setObjectName(S("editHallNumber"));
    AcceptNumberList(editHallNumber);
    row->addWidget(editHallNumber, 1);
    lblHallNumberHint = new QLabel(tr("(1,2,5-8)"), filters);
    lblHallNumberHint->setObjectName(S("lblHallNumberHint"));
    row->addWidget(lblHallNumberHint);

    PanelUser = NamedPanel(filters, f, "PanelUser", inner);
    const ReportFormParts::TStaffCriteria staff = ReportFormParts::AddStaffCriteria(PanelUser, inner, tr("Staff"));
    rzclUser = staff.rzclUser;
    spedIncludeDeletedUser = staff.spedIncludeDeletedUser;
    bbtnUserAllChecked = staff.bbtnUserAllChecked;
    bbtnUserNoneChecked = staff.bbtnUserNoneChecked;

    row = CaptionRow(filters, f, "lblSize", tr("Size (Hall Pax)"), lblSize);
    spedMinPax = new QSpinBox(filters);
    spedMinPax->setObjectName(S("spedMinPax"));
    spedMaxPax = new QSpinBox(filters);
    spedMaxPax->setObjectName(S("spedMaxPax"));
    for (QSpinBox* pax : {spedMinPax, spedMaxPax}) {
        pax->setRange(0, 99999);
        row->addWidget(pax);
    }
    f->addStretch();

    // --- Display: the toggles stand where the kind stacks them.
    QWidget* displayPanel = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    pnlDisplayToggles = new QWidget(displayPanel);
    pnlDisplayToggles->setObjectName(S("pnlDisplayToggles"));
    d->addWidget(pnlDisplayToggles);
    QWidget* page = pnlDisplayToggles;
    const auto toggle = [page](const char* AName, const QString& ACaption) {
        auto* t = new QCheckBox(ACaption, page);
        t->setObjectName(S(AName));
        t->hide();
        return t;
    };
    cbIncludeWaregroups = toggle("cbIncludeWaregroups", tr("Ware groups"));
    cbShowArrivalDeparture = toggle("cbShowArrivalDeparture", tr("Arr/Dep info"));
    cbShowRoom = toggle("cbShowRoom", tr("Show room"));
    cbShowHall = toggle("cbShowHall", tr("Show hall"));
    cbShowSalesNote = toggle("cbShowSalesNote", tr("Sales notes"));
    cbShowResNotes = toggle("cbShowResNotes", tr("Reservation notes"));
    cbShowArrangementNotes = toggle("cbShowArrangementNotes", tr("Main arrangement note"));
    cbIncludeNotes = toggle("cbIncludeNotes", tr("Arr. line notes"));
    cbShowPrice = toggle("cbShowPrice", tr("Price"));
    cbExtendedNameInfo = toggle("cbExtendedNameInfo", tr("Extended name info"));
    cbShowPLU = toggle("cbShowPLU", tr("PLU"));
    cbShowDeposit = toggle("cbShowDeposit", tr("Deposit"));
    cbShowSalesRecepNote = toggle("cbShowSalesRecepNote", tr("Salesnote"));
    cbIncludeWithOutDepartment = toggle("cbIncludeWithOutDepartment", tr("Incl. without dep."));
    cbIncludeResType = toggle("cbIncludeResType", tr("Incl. res. type"));
    cbIncludeTableNote = toggle("cbIncludeTableNote", tr("Tablesetup notes"));
    cbShowHallName = toggle("cbShowHallName", tr("Hall name"));
    cbShowNameListRes = toggle("cbShowNameListRes", tr("Namelist res."));
    cbShowTableSetup = toggle("cbShowTableSetup", tr("Table setup"));
    cbRoomCountAndTurnover = toggle("cbRoomCountAndTurnover", tr("Room count and turnover"));
    cbCalcWithVATFactor = toggle("cbCalcWithVATFactor", tr("Calculate with VATFactor"));
    cbIncludePaxAndRooms = toggle("cbIncludePaxAndRooms", tr("Include Pax and Rooms in header"));
    cbArrTimeTechnic = toggle("cbArrTimeTechnic", tr("Technic info"));
    cbShowArrangementName = toggle("cbShowArrangementName", tr("Arrangement name"));
    cbShowHallNumber = toggle("cbShowHallNumber", tr("Hall no"));
    cbShowPlaceText = toggle("cbShowPlaceText", tr("Place"));
    cbShowHallName1 = toggle("cbShowHallName1", tr("Hall name"));
    cbReduceNumberOfFields = toggle("cbReduceNumberOfFields", tr("Reduce fields"));

    pnlPagePer = NamedPanel(page, nullptr, "pnlPagePer", inner);
    sbPagePer = ReportCheckLists::SpeedButton(pnlPagePer, inner, "sbPagePer", tr("Page per waregroup"));
    sbPagePerDay = ReportCheckLists::SpeedButton(pnlPagePer, inner, "sbPagePerDay", tr("Page per day"));
    sbPPDay = ReportCheckLists::SpeedButton(pnlPagePer, inner, "sbPPDay", tr("Arrangement per day"));
    sbAllArrangement = ReportCheckLists::SpeedButton(pnlPagePer, inner, "sbAllArrangement", tr("All arrangement"));
    auto* extra = new QHBoxLayout;
    inner->addLayout(extra);
    lblExtraLines = new QLabel(tr("Extra lines:"), pnlPagePer);
    lblExtraLines->setObjectName(S("lblExtraLines"));
    extra->addWidget(lblExtraLines);
    SpinEditExtraLines = new QSpinBox(pnlPagePer);
    SpinEditExtraLines->setObjectName(S("SpinEditExtraLines"));
    SpinEditExtraLines->setRange(0, 99);
    extra->addWidget(SpinEditExtraLines);

    gbDataType2 = new QGroupBox(page);
    gbDataType2->setObjectName(S("gbDataType2"));
    auto* dataType = new QVBoxLayout(gbDataType2);
    cbCreatedAfterDate = AddCriteriaCheckBox(gbDataType2, dataType, "cbCreatedAfterDate", tr("Created between"));
    cbModifiedAfterDate = AddCriteriaCheckBox(gbDataType2, dataType, "cbModifiedAfterDate", tr("Modified between"));
    cbCancelledAfterDate = AddCriteriaCheckBox(gbDataType2, dataType, "cbCancelledAfterDate", tr("Cancelled between"));
    auto* dates = new QHBoxLayout;
    dataType->addLayout(dates);
    dtpCreateModDateFrom = new QDateEdit(gbDataType2);
    dtpCreateModDateFrom->setObjectName(S("dtpCreateModDateFrom"));
    dtpCreateModDateTo = new QDateEdit(gbDataType2);
    dtpCreateModDateTo->setObjectName(S("dtpCreateModDateTo"));
    for (QDateEdit* date : {dtpCreateModDateFrom, dtpCreateModDateTo}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QtShortDatePattern());
        dates->addWidget(date);
    }

    pnlPrintOrientation = NamedPanel(page, nullptr, "pnlPrintOrientation", inner);
    auto* orientation = new QHBoxLayout;
    inner->addLayout(orientation);
    rbPortrait = AddCriteriaRadioButton(pnlPrintOrientation, orientation, "rbPortrait", tr("Portrait"));
    rblandscape = AddCriteriaRadioButton(pnlPrintOrientation, orientation, "rblandscape", tr("Landscape"));
    rbPortrait->setChecked(true);
    d->addWidget(pnlExcelFormat());
    d->addStretch();

    // --- Sort by: each panel one choice.
    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* s = c->Contents(TUsageType::utSortBy);
    WareGrpTimePanel = NamedPanel(sort, s, "WareGrpTimePanel", inner);
    rbSortTime = AddCriteriaRadioButton(WareGrpTimePanel, inner, "rbSortTime", tr("Ware - Date/Time/Alpha"));
    rbSortAlpha = AddCriteriaRadioButton(WareGrpTimePanel, inner, "rbSortAlpha", tr("Ware - Alphabetic"));
    rbSortNumber = AddCriteriaRadioButton(WareGrpTimePanel, inner, "rbSortNumber", tr("Ware - Number"));
    rbSortTimeWareNumber = AddCriteriaRadioButton(WareGrpTimePanel, inner, "rbSortTimeWareNumber", tr("Ware - Date/Time/No"));
    rbWareGrpTimeCourse = AddCriteriaRadioButton(WareGrpTimePanel, inner, "rbWareGrpTimeCourse", tr("Main course Reservation"));
    rbSortNumber->setChecked(true);

    FirmDaySortPanerl = NamedPanel(sort, s, "FirmDaySortPanerl", inner);
    rbSortByDayFirm = AddCriteriaRadioButton(FirmDaySortPanerl, inner, "rbSortByDayFirm", tr("Day / Firm"));
    rbSortByFirmDay = AddCriteriaRadioButton(FirmDaySortPanerl, inner, "rbSortByFirmDay", tr("Firm / Day (Alpha)"));
    rbFirmDayShowMainCourse = AddCriteriaRadioButton(FirmDaySortPanerl, inner, "rbFirmDayShowMainCourse", tr("Main course Reservation"));
    rbSortByFirmDayDate = AddCriteriaRadioButton(FirmDaySortPanerl, inner, "rbSortByFirmDayDate", tr("Firm/Day (Date)"));
    rbSortByFirmDay->setChecked(true);

    pnlResFirmTime = NamedPanel(sort, s, "pnlResFirmTime", inner);
    rbHallnumber = AddCriteriaRadioButton(pnlResFirmTime, inner, "rbHallnumber", tr("Hall number"));
    rbAlphabetical = AddCriteriaRadioButton(pnlResFirmTime, inner, "rbAlphabetical", tr("Name"));
    rbSortByStaff = AddCriteriaRadioButton(pnlResFirmTime, inner, "rbSortByStaff", tr("User"));
    rbResFirmTimeArrDateSort = AddCriteriaRadioButton(pnlResFirmTime, inner, "rbResFirmTimeArrDateSort", tr("Time"));
    rbResFirmTimeSortByMainCourse =
        AddCriteriaRadioButton(pnlResFirmTime, inner, "rbResFirmTimeSortByMainCourse", tr("Main course Reservation"));
    rbAlphabetical->setChecked(true);

    pnlArrLinesSort = NamedPanel(sort, s, "pnlArrLinesSort", inner);
    rbArrLinesWareGrpNumber = AddCriteriaRadioButton(pnlArrLinesSort, inner, "rbArrLinesWareGrpNumber", tr("Ware Group / Ware number"));
    rbArrLinesSortByTime = AddCriteriaRadioButton(pnlArrLinesSort, inner, "rbArrLinesSortByTime", tr("Date / Time"));
    rbLastNameArrtime = AddCriteriaRadioButton(pnlArrLinesSort, inner, "rbLastNameArrtime", tr("Last name"));
    cbArrLinesSortByPriority = AddCriteriaCheckBox(pnlArrLinesSort, inner, "cbArrLinesSortByPriority", tr("Priority"));
    rbArrLinesSortByTime->setChecked(true);

    pnlArrTime = NamedPanel(sort, s, "pnlArrTime", inner);
    rbArrTimeHallTime = AddCriteriaRadioButton(pnlArrTime, inner, "rbArrTimeHallTime", tr("Time / Hall"));
    rbArrTimeTime = AddCriteriaRadioButton(pnlArrTime, inner, "rbArrTimeTime", tr("Time"));
    cbTimeRef = AddCriteriaRadioButton(pnlArrTime, inner, "cbTimeRef", tr("Time / Ref"));
    rbArrTimeHallDateTime = AddCriteriaRadioButton(pnlArrTime, inner, "rbArrTimeHallDateTime", tr("Hall / Time"));
    cbStaffTime = AddCriteriaRadioButton(pnlArrTime, inner, "cbStaffTime", tr("Staff / Time"));
    rbMainCourseRef = AddCriteriaRadioButton(pnlArrTime, inner, "rbMainCourseRef", tr("Main course Res."));
    rbArrTimeSortByRef = AddCriteriaRadioButton(pnlArrTime, inner, "rbArrTimeSortByRef", tr("Ref. / Time"));
    rbMainCourseRefTime = AddCriteriaRadioButton(pnlArrTime, inner, "rbMainCourseRefTime", tr("Time/Main course Res."));
    rbArrTimeHallTime->setChecked(true);

    pnlWareGrpTimeSort = NamedPanel(sort, s, "pnlWareGrpTimeSort", inner);
    rbFirstName = AddCriteriaRadioButton(pnlWareGrpTimeSort, inner, "rbFirstName", tr("Arr. - First name"));
    rbLastName = AddCriteriaRadioButton(pnlWareGrpTimeSort, inner, "rbLastName", tr("Arr. - Last name"));
    rbFirstName->setChecked(true);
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

    // The form's start: what the kinds show stays hidden until they show it.
    for (QWidget* w : std::initializer_list<QWidget*>{
             pnlResFirmTime, pnlWareGrpTimeSort, pnlTime, gbDataType2, HotelPanel, pnlPrintOrientation, lblWareType, cxcbWareType,
             lblPriority, cbPriority, lblHallresource, cxcbHallRessourceType, lblReferenceNumber, ReferenceNumber_Mask,
             lblReferenceNumberHint, sbPagePer, sbAllArrangement, lblExtraLines, SpinEditExtraLines, rbArrTimeSortByRef,
             rbFirmDayShowMainCourse, rbWareGrpTimeCourse, PanelUser, lblSize, spedMinPax, spedMaxPax})
        w->hide();
    TickHandedHotelsIn(clHotelList);
}
