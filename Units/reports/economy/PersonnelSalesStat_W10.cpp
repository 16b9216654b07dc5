// The staff sales statistic's window: its criteria (departments and their staff, customer
// type and numbers, campaign codes, room count, turnover kinds, the date the rows are taken
// by and the 18 groupings), their stored keys, and the order of a preparation with the
// sales select.
#include "Units/reports/economy/PersonnelSalesStat_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/DepartmentsCheckListBox.h"
#include "Units/gui/DialogCL.h"
#include "Units/login/PersonnelFX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reservations/CampaignCodesFX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QCloseEvent>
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

namespace {

const QString KeyUser = QStringLiteral("User");
const QString KeyDepartment = QStringLiteral("Department");
const QString KeyCustomerType = QStringLiteral("CustomerType");
const QString KeyCampaignCode = QStringLiteral("CampaignCode");
const QString KeyOwnerState = QStringLiteral("cUISettingcbOwnerReservationState");
// A staff list that names everybody starts with this, so that the routine sets no staff filter.
const QString EveryStaffLead = QStringLiteral("-1,");
const QString Day8 = QStringLiteral("yyyyMMdd");
constexpr int MaxRoomsFrom = 99, MaxRoomsTo = 9999;
constexpr int LastHour = 23, LastMinute = 59, LastSecond = 59, LastMillisecond = 999;
constexpr int December = 12, LastDayOfDecember = 31;

// How a grouping's toggle is captioned: from the form, or from a hotel header beside "Staff".
enum class TCaption { Form, POS, Segment, GuestType, Purpose };

struct TGroupingRow {
    const char* Name;
    const char* Caption;   // the form's caption, or the header's partner order below
    TCaption Header;
    bool HeaderFirst;      // header, " / ", "Staff"; otherwise "Staff", " / ", header
    const char* Page;      // the caption of the page toggle; none leaves it as it is
};

// In the order of TfrmPersonnelSalesStat::TGrouping.
const TGroupingRow Groupings[TfrmPersonnelSalesStat::GroupingCount] = {
    {"rbNoGrouping", QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Staff"), TCaption::Form, false,
     QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Page per Staff")},
    {"rbSortByPOS", nullptr, TCaption::POS, true, QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Page per Point of sale")},
    {"rbSortBySegment", nullptr, TCaption::Segment, true, QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Page per Segment")},
    {"rbSortByGuestType", nullptr, TCaption::GuestType, true, QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Page per Guest type")},
    {"rbSortByPurposeCode", nullptr, TCaption::Purpose, true, QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Page per Purpose code")},
    {"rbSortByReservationType", QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Reservation Type / Staff"), TCaption::Form, true,
     QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Page per Reservation type")},
    {"rbSortByReservationStatus", QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Reservation Status / Staff"), TCaption::Form, true,
     QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Page per Reservation status")},
    {"rbSortByProduct", QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Product / Staff"), TCaption::Form, true,
     QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Page per Product")},
    {"rbSortByCustomer", QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Customer / Staff"), TCaption::Form, true,
     QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Page per Customer")},
    {"rbSortByTotalCustomer", QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Customer"), TCaption::Form, false, nullptr},
    {"rbStaffPOS", nullptr, TCaption::POS, false, QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Page per Staff")},
    {"rbStaffSegment", nullptr, TCaption::Segment, false, QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Page per Staff")},
    {"rbStaffGuestType", nullptr, TCaption::GuestType, false, QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Page per Staff")},
    {"rbStaffPurposeCode", nullptr, TCaption::Purpose, false, QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Page per Staff")},
    {"rbStaffReservationType", QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Staff / Reservation Type"), TCaption::Form, false,
     QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Page per Staff")},
    {"rbStaffReservationStatus", QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Staff / Reservation Status"), TCaption::Form, false,
     QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Page per Staff")},
    {"rbStaffProduct", QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Staff / Product"), TCaption::Form, false,
     QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Page per Staff")},
    {"rbStaffCustomer", QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Staff / Customer"), TCaption::Form, false,
     QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Page per Staff")},
};

// The customer types of the one-choice combo, tagged with their address type.
const struct {
    const char* Text;
    TAddressType Type;
} CustomerTypes[] = {{QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Guest"), TAddressType::atGuest},
                     {QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Company"), TAddressType::atCompany},
                     {QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Agency"), TAddressType::atAgency},
                     {QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Agent"), TAddressType::atAgent}};

// The status toggles' keys with the state a missing value gives.
struct TStatusKey {
    const char* Key;
    QCheckBox* TADIListsStandardMDIForm_W10::*Toggle;
    bool Default;
};
const TStatusKey StatusKeys[] = {{"WaitingList", &TADIListsStandardMDIForm_W10::cbWaitingList, true},
                                 {"Tentativ", &TADIListsStandardMDIForm_W10::cbTentativ, true},
                                 {"Provisional", &TADIListsStandardMDIForm_W10::cbProvisional, true},
                                 {"Confirmed", &TADIListsStandardMDIForm_W10::cbConfirmed, true},
                                 {"Guaranteed", &TADIListsStandardMDIForm_W10::cbGuaranteed, true},
                                 {"InHouse", &TADIListsStandardMDIForm_W10::cbInHouse, true},
                                 {"OutofHouse", &TADIListsStandardMDIForm_W10::cbOutOfHouse, true},
                                 {"XCancelled", &TADIListsStandardMDIForm_W10::cbXCancelled, false},
                                 {"NoShow", &TADIListsStandardMDIForm_W10::cbNoShow, false}};

QCheckBox* Toggle(QWidget* AOwner, QVBoxLayout* ALayout, const char* AName, const QString& ACaption)
{
    return AddCriteriaCheckBox(AOwner, ALayout, AName, ACaption);
}

QSpinBox* Spin(QWidget* AOwner, QLayout* ALayout, const char* AName, int AMaximum)
{
    auto* s = new QSpinBox(AOwner);
    s->setObjectName(QString::fromLatin1(AName));
    s->setRange(0, AMaximum);
    ALayout->addWidget(s);
    return s;
}

}   // namespace

TfrmPersonnelSalesStat::TfrmPersonnelSalesStat(QWidget* AOwner, const QString& AReportName)
    : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Statistics - Staff Sales Stat"));
    SetArrangeSlideToogles(false);
    TReportCriteriaPanels* c = Criteria();

    // Filters, after the base's hotel list.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    auto* own = new QWidget(filters);
    own->setObjectName(QStringLiteral("pnlStaffSalesFilters"));
    auto* o = new QVBoxLayout(own);
    o->setContentsMargins(0, 0, 0, 0);
    auto* departmentHead = new QHBoxLayout;
    o->addLayout(departmentHead);
    departmentHead->addWidget(new QLabel(tr("Departments"), own));
    btnDepartmentsAll = AddCriteriaButton(own, departmentHead, "btnDepartmentsAll", tr("All"));
    btnDepartmentsNone = AddCriteriaButton(own, departmentHead, "btnDepartmentsNone", tr("None"));
    clDepartment = new TDepartmentsCheckListBox(own);
    clDepartment->setObjectName(QStringLiteral("clDepartment"));
    o->addWidget(clDepartment);
    const ReportFormParts::TStaffCriteria staff = ReportFormParts::AddStaffCriteria(own, o, tr("Staff"));
    rzclUser = staff.rzclUser;
    bbtnUserAllChecked = staff.bbtnUserAllChecked;
    bbtnUserNoneChecked = staff.bbtnUserNoneChecked;
    spedIncludeDeletedUser = staff.spedIncludeDeletedUser;
    o->addWidget(new QLabel(tr("Customer Type"), own));
    ccbCustomerType = new TCheckedComboBox(own);
    ccbCustomerType->setObjectName(QStringLiteral("ccbCustomerType"));
    o->addWidget(ccbCustomerType);
    o->addWidget(new QLabel(tr("Customer number (no1,no2,no3)"), own));
    edCustomerNumber = new QLineEdit(own);
    edCustomerNumber->setObjectName(QStringLiteral("edCustomerNumber"));
    // The base's number-list characters, "," among them: a list of customers must be typeable
    // whatever the locale's decimal separator.
    AcceptNumberList(edCustomerNumber);
    o->addWidget(edCustomerNumber);
    cbUseContactPerson = Toggle(own, o, "cbUseContactPerson", tr("Use contact person"));
    clbCampaignType = RoomListReportParts::AddCodeCombo(own, o, "clbCampaignType", tr("Campaign code"));
    auto* rooms = new QHBoxLayout;
    o->addLayout(rooms);
    rooms->addWidget(new QLabel(tr("Size (rooms)"), own));
    meRoomsFrom = Spin(own, rooms, "meRoomsFrom", MaxRoomsFrom);
    rooms->addWidget(new QLabel(QStringLiteral("-"), own));
    meRoomsTo = Spin(own, rooms, "meRoomsTo", MaxRoomsTo);
    f->insertWidget(std::max(0, int(f->count()) - 1), own);

    rcblHotel->OnClickCheck = [this](TCheckListBox&, int) { FillDepartments(); };
    clDepartment->OnClickCheck = [this](TCheckListBox&, int) { clDepartmentClickCheck(); };
    connect(btnDepartmentsAll, &QPushButton::clicked, this, [this] { btnDepartmentsAllClick(true); });
    connect(btnDepartmentsNone, &QPushButton::clicked, this, [this] { btnDepartmentsAllClick(false); });
    connect(spedIncludeDeletedUser, &QPushButton::clicked, this, [this] { FillStaff(true); });
    ccbCustomerType->CheckListBox()->OnClickCheck = [this](TCheckListBox&, int AIndex) { ccbCustomerTypePropertiesClickCheck(AIndex); };

    // Display: the turnover kinds, the date the rows are taken by and "Only total" stand
    // between the base's VAT toggle and its page toggle.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    auto* shown = new QWidget(display);
    shown->setObjectName(QStringLiteral("pnlStaffSalesDisplay"));
    auto* s = new QVBoxLayout(shown);
    s->setContentsMargins(0, 0, 0, 0);
    cbTurnoverRooms = Toggle(shown, s, "cbTurnoverRooms", tr("Room turnover"));
    cbTurnoverDaymeeting = Toggle(shown, s, "cbTurnoverDaymeeting", tr("Daymeeting turnover"));
    cbTurnoverTable = Toggle(shown, s, "cbTurnoverTable", tr("Table turnover"));
    cbTurnoverHalls = Toggle(shown, s, "cbTurnoverHalls", tr("Hall turnover"));
    cbTurnoverExtra = Toggle(shown, s, "cbTurnoverExtra", tr("Extra turnover"));
    cbShowOnlyTotal = Toggle(shown, s, "cbShowOnlyTotal", tr("Only total"));
    auto* dates = new QWidget(shown);
    dates->setObjectName(QStringLiteral("pnlDateKind"));
    auto* g = new QVBoxLayout(dates);
    g->setContentsMargins(0, 0, 0, 0);
    rbShowPerArrivalDate = AddCriteriaRadioButton(dates, g, "rbShowPerArrivalDate", tr("For arrival date"));
    rbShowPerCreateDate = AddCriteriaRadioButton(dates, g, "rbShowPerCreateDate", tr("For create date"));
    s->addWidget(dates);
    d->insertWidget(d->indexOf(cbShowRoomName) + 1, shown);
    for (QCheckBox* t : {cbTurnoverRooms, cbTurnoverDaymeeting, cbTurnoverTable, cbTurnoverHalls, cbTurnoverExtra})
        connect(t, &QCheckBox::toggled, this, [this] { cbTurnoverRoomsClick(); });
    HideNotesAndPageControls();
    HideArrivalsBefore();
    cbShowRoomName->hide();
    cbCalcWithVATFactor->show();
    sbPagePerDay->show();

    // Sort by: the 18 groupings in place of the base's sort toggles.
    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* sb = c->Contents(TUsageType::utSortBy);
    auto* sorting = new QWidget(sort);
    sorting->setObjectName(QStringLiteral("pnlGrouping"));
    auto* so = new QVBoxLayout(sorting);
    so->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < GroupingCount; ++i) {
        QRadioButton* r = AddCriteriaRadioButton(sorting, so, Groupings[i].Name,
                                                 Groupings[i].Caption ? tr(Groupings[i].Caption) : QString());
        FGroupings[size_t(i)] = r;
        connect(r, &QRadioButton::toggled, this, [this](bool AOn) {
            if (AOn)
                rbNoGroupingClick();
        });
    }
    sb->insertWidget(1, sorting);
    const auto at = [this](TGrouping AGrouping) { return GroupingToggle(AGrouping); };
    rbNoGrouping = at(TGrouping::Staff);
    rbSortByPOS = at(TGrouping::POSStaff);
    rbSortBySegment = at(TGrouping::SegmentStaff);
    rbSortByGuestType = at(TGrouping::GuestTypeStaff);
    rbSortByPurposeCode = at(TGrouping::PurposeStaff);
    rbSortByReservationType = at(TGrouping::TypeStaff);
    rbSortByReservationStatus = at(TGrouping::StatusStaff);
    rbSortByProduct = at(TGrouping::ProductStaff);
    rbSortByCustomer = at(TGrouping::CustomerStaff);
    rbSortByTotalCustomer = at(TGrouping::Customer);
    rbStaffPOS = at(TGrouping::StaffPOS);
    rbStaffSegment = at(TGrouping::StaffSegment);
    rbStaffGuestType = at(TGrouping::StaffGuestType);
    rbStaffPurposeCode = at(TGrouping::StaffPurpose);
    rbStaffReservationType = at(TGrouping::StaffType);
    rbStaffReservationStatus = at(TGrouping::StaffStatus);
    rbStaffProduct = at(TGrouping::StaffProduct);
    rbStaffCustomer = at(TGrouping::StaffCustomer);
    for (QRadioButton* r : {rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha, rbtn_Sort_Date, rbtn_Sort_Ref, rbtn_Sort_RoomNumber})
        r->hide();

    // Period: the year alone.
    for (QFormLayout* form : c->PeriodPanel()->widget()->findChildren<QFormLayout*>())
        if (form->indexOf(lblFrom) >= 0) {
            if (auto* caption = qobject_cast<QLabel*>(form->labelForField(lblFrom)))
                caption->setText(tr("Selected year:"));
            form->setRowVisible(lblTo, false);
        }
    for (const char* name : {"bbtnToday", "bbtnTomorrow"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->hide();

    // The form's own states, until reset or stored criteria set them.
    for (QCheckBox* t : {cbTurnoverRooms, cbTurnoverDaymeeting, cbTurnoverTable, cbTurnoverHalls, cbTurnoverExtra})
        t->setChecked(true);
    rbShowPerArrivalDate->setChecked(true);
    rbStaffPOS->setChecked(true);
    rbSortByTotalCustomer->setEnabled(false);
    cbTurnoverRoomsClick();
    rbNoGroupingClick();

    FPipeline = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline1"));
}

void TfrmPersonnelSalesStat::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    pnlHallCriteria->hide();
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    SetFromDate(EncodeDate(today.year(), 1, 1));
    SetToDate(EncodeDateTime(today.year(), December, LastDayOfDecember, LastHour, LastMinute, LastSecond, LastMillisecond));
    clbCampaignType->Clear();
    TDataSet& campaigns = *TCampaignCodesFX::Shared()->ActiveDataset();
    for (campaigns.First(); !campaigns.Eof(); campaigns.Next())
        clbCampaignType->AddItem(campaigns.FieldByName(QStringLiteral("Text"))->AsString(),
                                 campaigns.FieldByName(QStringLiteral("PK_CampaignCode"))->AsInteger());
    ccbCustomerType->Clear();
    for (const auto& t : CustomerTypes)
        ccbCustomerType->AddItem(tr(t.Text), static_cast<int>(t.Type));
    CheckBoxOwnerReservation1->setVisible(TRoomFX::GetAnyOwnerRooms(-1));
}

void TfrmPersonnelSalesStat::AfterConstruction()
{
    // The base fills the hotel list here: the departments follow its checked hotels.
    TADIListsStandardMDIForm_W10::AfterConstruction();
    clDepartment->Clear();
    FillDepartments();
}

void TfrmPersonnelSalesStat::showEvent(QShowEvent* AEvent)
{
    TADIListsStandardMDIForm_W10::showEvent(AEvent);
    // The main window shows the hall criteria of a hall report; this one reads none.
    pnlHallCriteria->hide();
    if (!FFirstShow)
        return;
    FFirstShow = false;
    cbCalcWithVATFactor->setText(GetVatFactorcbString(VATFactor()));
    const QString staff = tr("Staff");
    for (int i = 0; i < GroupingCount; ++i) {
        const TGroupingRow& row = Groupings[i];
        QString header;
        switch (row.Header) {
        case TCaption::Form: continue;
        case TCaption::POS: header = THeader::GetPOSHeader(false, true); break;
        case TCaption::Segment: header = THeader::GetSegmentHeader(true); break;
        case TCaption::GuestType: header = THeader::GetGuestTypeHeader(true); break;
        case TCaption::Purpose: header = THeader::GetPurposeHeader(false, true); break;
        }
        FGroupings[size_t(i)]->setText(row.HeaderFirst ? header + QStringLiteral(" / ") + staff
                                                       : staff + QStringLiteral(" / ") + header);
    }
}

void TfrmPersonnelSalesStat::closeEvent(QCloseEvent* AEvent)
{
    FPipeline->SetDataSet(nullptr);
    ResFX.reset();
    TADIListsStandardMDIForm_W10::closeEvent(AEvent);
}

void TfrmPersonnelSalesStat::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    FYear = quint16(QDateFromDateTime(AValue).year());
    lblFrom->setText(QString::number(FYear));
}

void TfrmPersonnelSalesStat::SetToDate(TDateTime AValue) { TADIListsStandardMDIForm_W10::SetToDate(AValue); }

void TfrmPersonnelSalesStat::bbtnDefaultStatusClick()
{
    for (QCheckBox* c : {cbWaitingList, cbTentativ, cbProvisional, cbConfirmed, cbGuaranteed, cbInHouse, cbOutOfHouse})
        c->setChecked(true);
    for (QCheckBox* c : {cbXCancelled, cbNoShow})
        c->setChecked(false);
}

// --- departments and staff

void TfrmPersonnelSalesStat::FillDepartments()
{
    // No hotel checked lists the departments of every hotel.
    const QString hotels = CheckedHotelNumbers();
    clDepartment->SetCheckedDepartmentsFromHotelNumber(hotels.isEmpty() ? QStringLiteral("-1") : hotels);
}

void TfrmPersonnelSalesStat::FillStaff(bool AWithDepartments)
{
    ReportFormParts::FillStaff(*rzclUser, spedIncludeDeletedUser->isChecked(), false);
    if (AWithDepartments)
        clDepartmentClickCheck();
}

void TfrmPersonnelSalesStat::clDepartmentClickCheck()
{
    const QString departments = ReportFormParts::ObjectsCSV(*clDepartment);
    QSet<int> chosen;
    // The staff select takes an empty list as every department: no department checks nobody.
    if (!departments.isEmpty()) {
        TPersonnelFX staff;
        staff.SelectPersonelByDepartment(departments, false);
        if (!spedIncludeDeletedUser->isChecked())
            staff.SelectOnlyActive(false);
        staff.Open();
        for (staff.First(); !staff.Eof(); staff.Next())
            chosen.insert(staff.Properties->UserIDNumber());
    }
    for (int i = 0; i < rzclUser->Count(); ++i)
        rzclUser->SetChecked(i, chosen.contains(rzclUser->Objects(i)));
}

void TfrmPersonnelSalesStat::btnDepartmentsAllClick(bool AAll)
{
    ReportFormParts::CheckAll(*clDepartment, AAll);
    ReportFormParts::CheckAll(*rzclUser, AAll);
}

QString TfrmPersonnelSalesStat::CheckedStaffCSV() const
{
    const QString checked = ReportFormParts::ObjectsCSV(*rzclUser);
    if (!checked.isEmpty() && ReportFormParts::ObjectsCSV(*rzclUser, false).isEmpty())
        return EveryStaffLead + checked;
    return checked;
}

// --- the other criteria

void TfrmPersonnelSalesStat::ccbCustomerTypePropertiesClickCheck(int AIndex)
{
    // One choice: the clicked type alone, also when the click would have unchecked it.
    TCheckListBox& list = *ccbCustomerType->CheckListBox();
    for (int i = 0; i < list.Count(); ++i)
        list.SetChecked(i, i == AIndex);
    ccbCustomerType->UpdateHeaderText();
    ccbCustomerType->CloseUp();
    rbSortByTotalCustomer->setEnabled(true);
}

void TfrmPersonnelSalesStat::bbtnCustomerTypeNoneCheckedClick()
{
    ccbCustomerType->SetUnCheckedAll();
    rbSortByTotalCustomer->setEnabled(false);
}

int TfrmPersonnelSalesStat::TurnoverKindCount() const
{
    int count = 0;
    for (const QCheckBox* t : {cbTurnoverRooms, cbTurnoverDaymeeting, cbTurnoverHalls, cbTurnoverTable, cbTurnoverExtra})
        count += t->isChecked() ? 1 : 0;
    return count;
}

void TfrmPersonnelSalesStat::cbTurnoverRoomsClick()
{
    const bool several = TurnoverKindCount() > 1;
    cbShowOnlyTotal->setEnabled(several);
    if (!several)
        cbShowOnlyTotal->setChecked(false);
}

TfrmPersonnelSalesStat::TGrouping TfrmPersonnelSalesStat::Grouping() const
{
    for (int i = 0; i < GroupingCount; ++i)
        if (FGroupings[size_t(i)]->isChecked())
            return TGrouping(i);
    return TGrouping::Staff;
}

void TfrmPersonnelSalesStat::rbNoGroupingClick()
{
    if (const char* page = Groupings[int(Grouping())].Page)
        sbPagePerDay->setText(tr(page));
}

Currency TfrmPersonnelSalesStat::RunVATFactor() const
{
    return cbCalcWithVATFactor->isChecked() ? Currency(VATFactor()) : Currency(1);
}

// --- stored criteria

void TfrmPersonnelSalesStat::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    spedIncludeDeletedUser->setChecked(true);
    FillStaff(true);
    cbShowOnlyTotal->setChecked(false);
    rbStaffPOS->setChecked(true);
    rbShowPerArrivalDate->setChecked(true);
    sbPagePerDay->setChecked(false);
    for (QCheckBox* t : {cbTurnoverRooms, cbTurnoverDaymeeting, cbTurnoverTable, cbTurnoverHalls, cbTurnoverExtra})
        t->setChecked(true);
    ReportFormParts::CheckAll(*clDepartment, true);
    ccbCustomerType->SetUnCheckedAll();
    cbUseContactPerson->setChecked(false);
    cbCalcWithVATFactor->setChecked(false);
    clbCampaignType->SetUnCheckedAll();
    edCustomerNumber->clear();
    rbSortByTotalCustomer->setEnabled(false);
    ReportOwnerToggle::SetOwnerState(*CheckBoxOwnerReservation1, TReportOwnerReservation::rorIncluded);
    rbNoGroupingClick();
}

void TfrmPersonnelSalesStat::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    // Only this window's keys: the base's page toggle and arrival time are not its criteria.
    for (const TStatusKey& s : StatusKeys)
        AFile.WriteBool(AKey, QString::fromLatin1(s.Key), (this->*s.Toggle)->isChecked());
    AFile.WriteString(AKey, KeyUser, ReportFormParts::ObjectsCSV(*rzclUser));
    // The unchecked departments, so that one added later starts checked.
    AFile.WriteString(AKey, KeyDepartment, ReportFormParts::ObjectsCSV(*clDepartment, false));
    AFile.WriteString(AKey, KeyCustomerType, RoomListReportParts::CheckedCSV(ccbCustomerType));
    AFile.WriteString(AKey, KeyCampaignCode, RoomListReportParts::CheckedCSV(clbCampaignType));
    AFile.WriteInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateValue(*CheckBoxOwnerReservation1));
}

void TfrmPersonnelSalesStat::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    for (const TStatusKey& s : StatusKeys)
        (this->*s.Toggle)->setChecked(AFile.ReadBool(AKey, QString::fromLatin1(s.Key), s.Default));
    FillStaff(false);
    ReportFormParts::CheckObjects(*rzclUser, AFile.ReadString(AKey, KeyUser, QString()));
    ReportFormParts::CheckAllBut(*clDepartment, AFile.ReadString(AKey, KeyDepartment, QString()));
    RoomListReportParts::SetCheckedCSV(ccbCustomerType, AFile.ReadString(AKey, KeyCustomerType, QString()));
    RoomListReportParts::SetCheckedCSV(clbCampaignType, AFile.ReadString(AKey, KeyCampaignCode, QString()));
    rbSortByTotalCustomer->setEnabled(ccbCustomerType->CheckedCount() > 0);
    ReportOwnerToggle::SetOwnerStateValue(*CheckBoxOwnerReservation1,
                                          AFile.ReadInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateIncludedValue));
}

// --- the preparation

TfrmPersonnelSalesStat::TSalesParameters TfrmPersonnelSalesStat::SalesParameters() const
{
    TSalesParameters p;
    p.FromDate = QDateFromDateTime(FromDate()).toString(Day8);
    p.ToDate = QDateFromDateTime(ToDate()).toString(Day8);
    p.HotelNumberCSV = CheckedHotelNumbers();
    p.ReservationTypeCSV = GetTypeCSV();
    p.ReservationStatusCSV = GetStatusCSV();
    p.UserIdNumberCSV = CheckedStaffCSV();
    p.PerArrivalDate = rbShowPerArrivalDate->isChecked();
    p.VATFactor = RunVATFactor();
    p.CampaignCodeCSV = RoomListReportParts::CheckedCSV(clbCampaignType);
    p.AddressTypeCSV = RoomListReportParts::CheckedCSV(ccbCustomerType);
    p.MinRooms = meRoomsFrom->value();
    p.MaxRooms = meRoomsTo->value() == 0 ? NoRoomMaximum : meRoomsTo->value();
    // The customer numbers are applied to the statistic, not to the select.
    p.CustomerNumberCSV = QString();
    return p;
}

void TfrmPersonnelSalesStat::SelectSales()
{
    const TSalesParameters p = SalesParameters();
    ResFX->Close();
    ResFX->SelectForPersonnelSalesReport(p.FromDate, p.ToDate, p.HotelNumberCSV, p.ReservationTypeCSV, p.ReservationStatusCSV,
                                         p.UserIdNumberCSV, p.PerArrivalDate, p.VATFactor, p.CampaignCodeCSV, p.AddressTypeCSV,
                                         p.MinRooms, p.MaxRooms, p.CustomerNumberCSV);
    ResFX->Open();
}

TppReport* TfrmPersonnelSalesStat::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    if (!edCustomerNumber->text().trimmed().isEmpty() && ccbCustomerType->CheckedCount() == 0) {
        TDialog::MessageDLGCenter(this,
                                  tr("When Customer Number is specified then the Customer Type is needed") + QLatin1Char('\n') +
                                      tr("Please specify Customer Type"),
                                  TMsgDlgType::mtInformation, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        ccbCustomerType->setFocus();
        return result;
    }
    ShowProgress(tr("Staff sales statistic"), tr("Drawing report.... Please wait"));
    ResFX = std::make_unique<TReservationFX>();
    PrepareDataSet();
    FPipeline->SetDataSet(nullptr);
    SelectSales();
    BuildStatistic(*ResFX->ActiveDataset());
    if (clDataSet->IsEmpty()) {
        ResFX.reset();
        CloseProgress();
        TDialog::MessageDLGCenter(this, tr("No items meet selected criteria"), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return result;
    }
    if (AmountIn1000())
        RoundToThousands();
    SetupLayout();
    FReport->SetDeviceType(ppScreenDevice);
    GetEmailInfo()->Subject = tr("Staff sales statistic for %1").arg(FYear);
    TReportBuilderComponent::SetExcelColSpacing(ExcelColSpacing);
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    ResFX.reset();
    CloseProgress();
    clDataSet->First();
    FPipeline->SetDataSet(clDataSet.get());
    return FReport.get();
}
