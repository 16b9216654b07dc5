#include "Units/reports/conference/UgeplanFormUnit_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/HallFX.h"
#include "Units/foundation/HallTypeTL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/DepositumForm.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reservations/ReservationRoomLineFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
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
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

// The window's own keys in its settings section.
const QString KeyHallRessourceType = QStringLiteral("HallRessourceType");
const QString KeyOwnerState = QStringLiteral("cbOwnerReservationState");
const QString KeyCreateModDateFrom = QStringLiteral("CreateModDateFrom");
const QString KeyCreateModDateTo = QStringLiteral("CreateModDateTo");
const QString KeyPagePerDay = QStringLiteral("PagePerDay");
constexpr int MaxExtraLines = 99;
constexpr int ProgressSteps = 6;

// FinalList's text widths; longer values are cut to them.
constexpr int DayWidth = 8, NameWidth = 99, TimeWidth = 8, HallNameWidth = 20, ProductWidth = 8, OvernightWidth = 40,
              HallTimeWidth = 15, CountryWidth = 10;

int DayNumber(const QDate& ADate) { return RoomListReportParts::DayNumber(DateTimeFromQDate(ADate)); }
QDate DayOfNumber(int ADay) { return QDateFromDateTime(TDateTime(double(ADay))); }

QLineEdit* CaptionEdit(QWidget* AOwner, QVBoxLayout* ALayout, const char* AName, const QString& ACaption, const QString& AHint)
{
    auto* row = new QHBoxLayout;
    ALayout->addLayout(row);
    row->addWidget(new QLabel(ACaption, AOwner));
    auto* edit = new QLineEdit(AOwner);
    edit->setObjectName(S(AName));
    row->addWidget(edit, 1);
    row->addWidget(new QLabel(AHint, AOwner));
    return edit;
}

}   // namespace

std::array<QCheckBox*, 8> TUgePlan::TypeToggles() const
{
    return {cbSingle, cbGroups, cbWalkIn, cbConference, cbMeetings, cbDayRoom, cbOther1, cbOther2};
}

std::array<QCheckBox*, 9> TUgePlan::StatusToggles() const
{
    return {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow};
}

void TUgePlan::CreateControls()
{
    TReportCriteriaPanels* c = Criteria();

    // --- Filter
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelDefault);
    btnHotelDefault->setObjectName(S("btnHotelDefault"));
    auto* typeHead = new QHBoxLayout;
    f->addLayout(typeHead);
    typeHead->addWidget(new QLabel(tr("Type"), filters));
    bbtnSelectAllTypes = AddCriteriaButton(filters, typeHead, "bbtnSelectAllTypes", tr("All"));
    bbtnDeselectAllTypes = AddCriteriaButton(filters, typeHead, "bbtnDeselectAllTypes", tr("None"));
    auto* typeColumns = new QHBoxLayout;
    f->addLayout(typeColumns);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    typeColumns->addLayout(left);
    typeColumns->addLayout(right);
    AddTypeToggles(filters, left, right, {&cbSingle, &cbGroups, &cbWalkIn, &cbConference, &cbMeetings, &cbDayRoom, &cbOther1, &cbOther2});
    auto* resource = new QHBoxLayout;
    f->addLayout(resource);
    lblRessourceType = new QLabel(tr("Resource Type:"), filters);
    lblRessourceType->setObjectName(S("lblRessourceType"));
    resource->addWidget(lblRessourceType);
    cxcbHallRessourceType = new TCheckedComboBox(filters);
    cxcbHallRessourceType->setObjectName(S("cxcbHallRessourceType"));
    resource->addWidget(cxcbHallRessourceType, 1);
    edHallType = CaptionEdit(filters, f, "edHallType", tr("Hall type:"), tr("(A,B)"));
    edHallNumber = CaptionEdit(filters, f, "edHallNumber", tr("Hall number:"), tr("(10,15)"));
    edCustomerNumber = CaptionEdit(filters, f, "edCustomerNumber", tr("Customer nr:"), tr("(10,15)"));
    AcceptNumberList(edHallNumber);
    AcceptNumberList(edCustomerNumber);
    auto* size = new QHBoxLayout;
    f->addLayout(size);
    size->addWidget(new QLabel(tr("Size (Pax)"), filters));
    spedMinPax = new QSpinBox(filters);
    spedMinPax->setObjectName(S("spedMinPax"));
    spedMaxPax = new QSpinBox(filters);
    spedMaxPax->setObjectName(S("spedMaxPax"));
    for (QSpinBox* pax : {spedMinPax, spedMaxPax}) {
        pax->setRange(0, MaxPaxValue);
        size->addWidget(pax);
    }
    cbIncludeWithoutHalls = AddCriteriaCheckBox(filters, f, "cbIncludeWithoutHalls", tr("Include reservations without Hall"));
    cbShowHallsWithoutBookedType = AddCriteriaCheckBox(filters, f, "cbShowHallsWithoutBookedType", tr("Include halls with no booked type"));
    cbIncludeOutOfOrder = AddCriteriaCheckBox(filters, f, "cbIncludeOutOfOrder", tr("Include Out of order"));
    cbIncludeDayReservations = AddCriteriaCheckBox(filters, f, "cbIncludeDayReservations", tr("Include dayroom"));
    CheckBoxOwnerReservation1 = AddCriteriaCheckBox(filters, f, "CheckBoxOwnerReservation1", tr("Owner reservations included"));
    ReportOwnerToggle::Setup(*CheckBoxOwnerReservation1);
    CheckBoxOwnerReservation1->hide();
    f->addStretch();

    // --- Display
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    cbShowCountryCode = AddCriteriaCheckBox(display, d, "cbShowCountryCode", tr("Contry code"));
    cbShowHallHourMinute = AddCriteriaCheckBox(display, d, "cbShowHallHourMinute", tr("Hour and minutes"));
    cbShowCreateDate = AddCriteriaCheckBox(display, d, "cbShowCreateDate", tr("Res. Create date"));
    sbPagePerDay = AddCriteriaButton(display, d, "sbPagePerDay", tr("Page per day"));
    sbPagePerDay->setCheckable(true);
    auto* extra = new QHBoxLayout;
    d->addLayout(extra);
    extraLinesLabel = new QLabel(tr("Extra lines:"), display);
    extraLinesLabel->setObjectName(S("extraLinesLabel"));
    extra->addWidget(extraLinesLabel);
    SpinEdit1 = new QSpinBox(display);
    SpinEdit1->setObjectName(S("SpinEdit1"));
    SpinEdit1->setRange(0, MaxExtraLines);
    extra->addWidget(SpinEdit1);
    // A panel of their own: the spreadsheet-format buttons share the display panel, and one
    // choice must not uncheck the other.
    auto* dateTypes = new QWidget(display);
    dateTypes->setObjectName(S("pnlDateType"));
    auto* dt = new QVBoxLayout(dateTypes);
    dt->setContentsMargins(0, 0, 0, 0);
    d->addWidget(dateTypes);
    rbShowPerArrivalDate = AddCriteriaRadioButton(dateTypes, dt, "rbShowPerArrivalDate", tr("For Arrival date"));
    rbShowPerCreateDate = AddCriteriaRadioButton(dateTypes, dt, "rbShowPerCreateDate", tr("For Create date"));
    rbShowPerCancelDate = AddCriteriaRadioButton(dateTypes, dt, "rbShowPerCancelDate", tr("For Cancel date"));
    rbShowPerArrivalDate->setChecked(true);
    gbBetween = new QGroupBox(display);
    gbBetween->setObjectName(S("gbBetween"));
    d->addWidget(gbBetween);
    auto* between = new QVBoxLayout(gbBetween);
    cbCreatedAfterDate = AddCriteriaCheckBox(gbBetween, between, "cbCreatedAfterDate", tr("Created between"));
    cbModifiedAfterDate = AddCriteriaCheckBox(gbBetween, between, "cbModifiedAfterDate", tr("Modified between"));
    cbCancelledAfterDate = AddCriteriaCheckBox(gbBetween, between, "cbCancelledAfterDate", tr("Cancelled between"));
    auto* dates = new QFormLayout;
    between->addLayout(dates);
    dtpCreateModDateFrom = new QDateEdit(gbBetween);
    dtpCreateModDateFrom->setObjectName(S("dtpCreateModDateFrom"));
    dtpCreateModDateTo = new QDateEdit(gbBetween);
    dtpCreateModDateTo->setObjectName(S("dtpCreateModDateTo"));
    for (QDateEdit* date : {dtpCreateModDateFrom, dtpCreateModDateTo}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(S("dd-MM-yyyy"));
    }
    dates->addRow(tr("From:"), dtpCreateModDateFrom);
    dates->addRow(tr("To:"), dtpCreateModDateTo);
    d->addWidget(pnlExcelFormat());
    d->addStretch();

    // --- Sort by
    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* s = c->Contents(TUsageType::utSortBy);
    rbSortByArrName = AddCriteriaRadioButton(sort, s, "rbSortByArrName", tr("Arrangement name"));
    rbSortByRef = AddCriteriaRadioButton(sort, s, "rbSortByRef", tr("Reference number"));
    rbSortByHallName = AddCriteriaRadioButton(sort, s, "rbSortByHallName", tr("Hall name"));
    rbSortByProductName = AddCriteriaRadioButton(sort, s, "rbSortByProductName", tr("Product name"));
    rbSortByTime = AddCriteriaRadioButton(sort, s, "rbSortByTime", tr("Time"));
    rbSortByProductName->setChecked(true);
    s->addStretch();

    // --- Status
    ReportFormParts::AddStatusPage(*c, {&cbTentativ, &cbProvisional, &cbConfirmed, &cbGuaranteed, &cbInHouse, &cbOutOfHouse, &cbXCancelled,
                                        &cbNoShow, &cbWaitingList},
                                   bbtnSelectAllStatus, bbtnDefaultStatus, bbtnDeselectAllStatus);

    // --- Period
    QWidget* periodPanel = c->PeriodPanel()->widget();
    QFormLayout* period = AddPeriodLabels(tr("Selected from date"), tr("Selected to date"), lblFrom, lblTo);
    lblFrom->setObjectName(S("lblFrom"));
    lblTo->setObjectName(S("lblTo"));
    ReportFormParts::AddDayButtons(periodPanel, period, "sBitBtn1", sBitBtn1, "sBitBtn2", sBitBtn2);
    c->Contents(TUsageType::utPeriod)->addStretch();
    TickHandedHotelsIn(rcblHotel);

    // --- handlers
    connect(btnHotelsAll, &QPushButton::clicked, this, [this] { btnHotelsAllClick(true); });
    connect(btnHotelDefault, &QPushButton::clicked, this, [this] { btnHotelsAllClick(false); });
    connect(bbtnSelectAllTypes, &QPushButton::clicked, this, [this] { bbtnSelectAllTypesClick(true); });
    connect(bbtnDeselectAllTypes, &QPushButton::clicked, this, [this] { bbtnSelectAllTypesClick(false); });
    connect(bbtnSelectAllStatus, &QPushButton::clicked, this, [this] { bbtnSelectAllStatusClick(true); });
    connect(bbtnDeselectAllStatus, &QPushButton::clicked, this, [this] { bbtnSelectAllStatusClick(false); });
    connect(bbtnDefaultStatus, &QPushButton::clicked, this, [this] { bbtnDefaultStatusClick(); });
    for (QRadioButton* mode : {rbShowPerArrivalDate, rbShowPerCreateDate, rbShowPerCancelDate})
        connect(mode, &QRadioButton::clicked, this, [this] { rbShowPerArrivalDateClick(); });
    for (QCheckBox* toggle : {cbCreatedAfterDate, cbModifiedAfterDate, cbCancelledAfterDate})
        connect(toggle, &QCheckBox::clicked, this, [this] { cbCreatedAfterDateClick(); });
    connect(sBitBtn1, &QPushButton::clicked, this, [this] { bbtnTodayClick(); });
    connect(sBitBtn2, &QPushButton::clicked, this, [this] { bbtnTomorrowClick(); });
}

void TUgePlan::CreateFinalList()
{
    FinalList = std::make_unique<TClientDataSet>();
    TFieldDefs& f = FinalList->FieldDefs();
    using F = TFieldType;
    f.Add(S("Dato"), F::ftString, DayWidth);
    f.Add(S("Firma"), F::ftString, NameWidth);
    f.Add(S("ArrName"), F::ftString, NameWidth);
    f.Add(S("Referencenumber"), F::ftInteger);
    f.Add(S("NumberOfRooms"), F::ftInteger);
    f.Add(S("ArrivalTime"), F::ftString, TimeWidth);
    f.Add(S("PaxAdults"), F::ftInteger);
    f.Add(S("PaxChildren"), F::ftInteger);
    f.Add(S("HallNumber"), F::ftInteger);
    f.Add(S("HallName"), F::ftString, HallNameWidth);
    f.Add(S("HallPax"), F::ftInteger);
    f.Add(S("DayProduct"), F::ftString, ProductWidth);
    f.Add(S("OvernightProduct"), F::ftString, OvernightWidth);
    f.Add(S("HallArrivalTime"), F::ftString, HallTimeWidth);
    f.Add(S("CountryCode1"), F::ftString, CountryWidth);
    f.Add(S("ReservationCreateDate"), F::ftDateTime);
    FinalList->CreateDataSet();
    FinalList->SetLogChanges(false);
}

void TUgePlan::Creating()
{
    TStandardReportModulForm_W10::Creating();
    SetHotelList(rcblHotel);
    TodoReportTexts::CaptionTypeToggles(TypeToggles());
    const TDateTime today = THotelSetupTX::SystemDateGet();
    SetToDate(today);
    SetFromDate(today);
    bbtnDefaultStatusClick();
    bbtnSelectAllTypesClick(true);
    cbIncludeDayReservations->setChecked(THotelSetupTX::SettingBool(TSetting::hsIncludeDayroomReservations));
    cbIncludeWithoutHalls->setChecked(THotelSetupTX::SettingBool(TSetting::hsIncludeReservationsWithoutHalls));
    cbShowHallsWithoutBookedType->setChecked(true);
    const bool resources = RoomListReportParts::FillResourceTypeCombo(*cxcbHallRessourceType, THallTypeResourceType::htrtHall);
    lblRessourceType->setVisible(resources);
    cxcbHallRessourceType->setVisible(resources);
    CheckBoxOwnerReservation1->setVisible(TRoomFX::GetAnyOwnerRooms(-1));
    const QDate day = QDateFromDateTime(today);
    dtpCreateModDateFrom->setDate(day);
    dtpCreateModDateTo->setDate(day);
    gbBetween->show();
    rbShowPerArrivalDateClick();
}

void TUgePlan::showEvent(QShowEvent* AEvent)
{
    TStandardReportModulForm_W10::showEvent(AEvent);
    HotelPanel->setVisible(!rcblHotel->isHidden());
}

// --- criteria

QString TUgePlan::GetStatusCSV() const
{
    QStringList codes;
    for (const int status : {3, 4, 1, 0, 2, 5, 6, 7, 8})
        if (StatusToggles()[std::size_t(status)]->isChecked())
            codes << QString::number(status);
    return codes.join(S(", "));
}

QString TUgePlan::GetTypeCSV() const
{
    QStringList codes;
    const std::array<QCheckBox*, 8> toggles = TypeToggles();
    for (std::size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i]->isChecked())
            codes << QString::number(i);
    return codes.join(S(", "));
}

TShowForDateType TUgePlan::DateType() const
{
    if (rbShowPerCreateDate->isChecked())
        return TShowForDateType::sfdtCreateDate;
    if (rbShowPerCancelDate->isChecked())
        return TShowForDateType::sfdtCancelDate;
    return TShowForDateType::sfdtArrivalDate;
}

TReportOwnerReservation TUgePlan::OwnerState() const
{
    if (CheckBoxOwnerReservation1->isEnabled() && !CheckBoxOwnerReservation1->isHidden())
        return ReportOwnerToggle::OwnerState(*CheckBoxOwnerReservation1);
    return TReportOwnerReservation::rorIncluded;
}

// --- handlers

void TUgePlan::bbtnSelectAllTypesClick(bool AAll)
{
    for (QCheckBox* t : TypeToggles())
        t->setChecked(AAll);
}

void TUgePlan::bbtnSelectAllStatusClick(bool AAll)
{
    for (QCheckBox* t : StatusToggles())
        t->setChecked(AAll);
}

void TUgePlan::bbtnDefaultStatusClick()
{
    for (QCheckBox* t : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse})
        t->setChecked(true);
    for (QCheckBox* t : {cbOutOfHouse, cbXCancelled, cbNoShow})
        t->setChecked(false);
}

void TUgePlan::rbShowPerArrivalDateClick()
{
    const bool arrival = rbShowPerArrivalDate->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{cbCreatedAfterDate, cbModifiedAfterDate, cbCancelledAfterDate,
                                                      dtpCreateModDateFrom, dtpCreateModDateTo})
        w->setEnabled(arrival);
    if (rbShowPerCancelDate->isChecked()) {
        bbtnSelectAllStatusClick(false);
        cbXCancelled->setChecked(true);
    }
}

void TUgePlan::cbCreatedAfterDateClick()
{
    if (cbCancelledAfterDate->isChecked()) {
        cbXCancelled->setChecked(true);
        cbNoShow->setChecked(true);
    } else {
        bbtnDefaultStatusClick();
    }
}

void TUgePlan::btnHotelsAllClick(bool AAll) { TickAllOrLoginHotel(*rcblHotel, AAll); }

// --- the base's operations

void TUgePlan::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    // After the base, which writes its from-date into the label.
    lblFrom->setText(DateToStr(AValue));
    const int from = RoomListReportParts::DayNumber(AValue);
    const int today = RoomListReportParts::DayNumber(THotelSetupTX::SystemDateGet());
    // A later from date turns on the same six statuses that "Default" does.
    if (from >= today) {
        bbtnDefaultStatusClick();
    } else {
        for (QCheckBox* t : {cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow})
            t->setChecked(true);
        const bool booked = RoomListReportParts::DayNumber(GetToDate()) >= today;
        for (QCheckBox* t : {cbWaitingList, cbTentativ, cbProvisional, cbGuaranteed, cbConfirmed})
            t->setChecked(booked);
    }
}

void TUgePlan::SetToDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(AValue));
}

void TUgePlan::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.trimmed().isEmpty())
        TickHotels(*rcblHotel, AValue);
}

void TUgePlan::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    bbtnSelectAllTypesClick(true);
    bbtnDefaultStatusClick();
    cbIncludeDayReservations->setChecked(THotelSetupTX::SettingBool(TSetting::hsIncludeDayroomReservations));
    rbSortByProductName->setChecked(true);
    sbPagePerDay->setChecked(false);
    SpinEdit1->setValue(0);
    cbShowCountryCode->setChecked(false);
    cbShowHallsWithoutBookedType->setChecked(true);
    cbIncludeOutOfOrder->setChecked(false);
    cbIncludeWithoutHalls->setChecked(THotelSetupTX::SettingBool(TSetting::hsIncludeReservationsWithoutHalls));
    cbShowHallHourMinute->setChecked(false);
    if (!cxcbHallRessourceType->isHidden())
        RoomListReportParts::CheckIndexesCSV(*cxcbHallRessourceType, QString::number(int(THallTypeResourceType::htrtHall)));
    rbShowPerArrivalDate->setChecked(true);
    rbShowPerArrivalDateClick();
    for (QLineEdit* edit : {edHallType, edHallNumber, edCustomerNumber})
        edit->clear();
    spedMinPax->setValue(0);
    spedMaxPax->setValue(0);
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    dtpCreateModDateFrom->setDate(today);
    dtpCreateModDateTo->setDate(today);
    for (QCheckBox* t : {cbCreatedAfterDate, cbModifiedAfterDate, cbCancelledAfterDate, cbShowCreateDate})
        t->setChecked(false);
}

void TUgePlan::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!cxcbHallRessourceType->isHidden())
        AFile.WriteString(AKey, KeyHallRessourceType, RoomListReportParts::CheckedIndexesCSV(*cxcbHallRessourceType));
    AFile.WriteInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateValue(*CheckBoxOwnerReservation1));
    AFile.WriteInteger(AKey, KeyCreateModDateFrom, DayNumber(dtpCreateModDateFrom->date()));
    AFile.WriteInteger(AKey, KeyCreateModDateTo, DayNumber(dtpCreateModDateTo->date()));
    // Read back below, so written with the other keys.
    AFile.WriteBool(AKey, KeyPagePerDay, sbPagePerDay->isChecked());
}

void TUgePlan::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (AFile.SectionExists(AKey)) {
        sbPagePerDay->setChecked(AFile.ReadBool(AKey, KeyPagePerDay, false));
        if (!cxcbHallRessourceType->isHidden())
            RoomListReportParts::CheckIndexesCSV(*cxcbHallRessourceType, AFile.ReadString(AKey, KeyHallRessourceType, QString()));
    }
    ReportOwnerToggle::SetOwnerStateValue(*CheckBoxOwnerReservation1,
                                          AFile.ReadInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateIncludedValue));
    const int today = DayNumber(QDateFromDateTime(THotelSetupTX::SystemDateGet()));
    dtpCreateModDateFrom->setDate(DayOfNumber(AFile.ReadInteger(AKey, KeyCreateModDateFrom, today)));
    dtpCreateModDateTo->setDate(DayOfNumber(AFile.ReadInteger(AKey, KeyCreateModDateTo, today)));
}

// --- the progress window

void TUgePlan::ShowProgress() { ReportFormParts::ShowBuildProgress(Splash(), this, tr("weekplan"), ProgressSteps, true); }
