#include "Units/reports/management/BookingStatusForm.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/availability/RoomBookingStatusFX.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/HotelSelect.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportProgress.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString KeyRoomTypes = QStringLiteral("RoomTypeListItems");
const QString KeyPagePer = QStringLiteral("PPDay");
const QString KeyOwnerState = QStringLiteral("OwnerReservationState");
const QString KeyMarkDays = QStringLiteral("MarkDayItems");
const QString KeyExcludeDays = QStringLiteral("ExcludeDayItems");
constexpr int MaxFreeRooms = 9999;
constexpr int DaysInWeek = 7;
constexpr int ProgressMaximum = 100;
constexpr int ExcelColSpacing = 10000;

// The weekday names Monday to Sunday (the format settings keep Sunday first).
QString DayName(int AMondayIndex) { return FormatSettings().LongDayNames[std::size_t((AMondayIndex + 1) % DaysInWeek)]; }

// Checks exactly the items whose numbers the comma list names.
void CheckExactly(TCheckListBox& AList, const QString& ACSV)
{
    QSet<int> listed;
    for (const QString& n : ACSV.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = n.trimmed().toInt(&ok);
        if (ok)
            listed.insert(value);
    }
    for (int i = 0; i < AList.Count(); ++i)
        AList.SetChecked(i, listed.contains(AList.Objects(i)));
}

QStringList CheckedTexts(const TCheckListBox& AList)
{
    QStringList texts;
    for (int i = 0; i < AList.Count(); ++i)
        if (AList.Checked(i))
            texts << AList.Items(i);
    return texts;
}

}   // namespace

int TBookingStatusForm::ReportAutomationReportType() const
{
    return IsBookingStatus() ? int(TReportAutomationReportType::rartBookingStatus) : int(TReportAutomationReportType::rartOccPercent);
}

void TBookingStatusForm::CreateControls()
{
    TReportCriteriaPanels* c = Criteria();
    c->StatusPanel()->hide();
    c->MenuButton(TUsageType::utStatus)->hide();

    // Filters: minimum free rooms, excluded days, room types, hotels.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    auto* numRooms = new QHBoxLayout;
    f->addLayout(numRooms);
    lblNumRooms = new QLabel(tr("Min. number of free rooms"), filters);
    lblNumRooms->setObjectName(QStringLiteral("lblNumRooms"));
    speNumRooms = new QSpinBox(filters);
    speNumRooms->setObjectName(QStringLiteral("speNumRooms"));
    speNumRooms->setRange(0, MaxFreeRooms);
    numRooms->addWidget(lblNumRooms);
    numRooms->addWidget(speNumRooms);
    const auto dayList = [](QWidget* AOwner, QVBoxLayout* ALayout, const char* AName, const QString& ACaption) {
        ALayout->addWidget(new QLabel(ACaption, AOwner));
        auto* list = new TCheckListBox(AOwner);
        list->setObjectName(QString::fromLatin1(AName));
        list->setMinimumHeight(90);
        ALayout->addWidget(list);
        return list;
    };
    clbExcludeDays = dayList(filters, f, "clbExcludeDays", tr("Exclude following day(s)"));
    auto* typeHead = new QHBoxLayout;
    f->addLayout(typeHead);
    typeHead->addWidget(new QLabel(tr("Room type"), filters));
    btnRoomTypeAll = AddCriteriaButton(filters, typeHead, "btnRoomTypeAll", tr("All"));
    btnRoomTypeNone = AddCriteriaButton(filters, typeHead, "btnRoomTypeNone", tr("None"));
    connect(btnRoomTypeAll, &QPushButton::clicked, this, [this] { RoomTypesAllOrNone(true); });
    connect(btnRoomTypeNone, &QPushButton::clicked, this, [this] { RoomTypesAllOrNone(false); });
    RoomTypeList = new TCheckListBox(filters);
    RoomTypeList->setObjectName(QStringLiteral("RoomTypeList"));
    RoomTypeList->setMinimumHeight(110);
    f->addWidget(RoomTypeList);
    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    connect(btnHotelsAll, &QPushButton::clicked, this, [this] { HotelsAllOrNone(true); });
    connect(btnHotelsNone, &QPushButton::clicked, this, [this] { HotelsAllOrNone(false); });
    f->addStretch();

    // Display.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    clbMarkDays = dayList(display, d, "clbMarkDays", tr("Mark following day(s)"));
    spbtnPagePer = AddCriteriaButton(display, d, "spbtnPagePer", tr("Page per month"));
    spbtnPagePer->setCheckable(true);
    cbShowRooms = AddCriteriaCheckBox(display, d, "cbShowRooms", tr("Show rooms"));
    cbShowBeds = AddCriteriaCheckBox(display, d, "cbShowBeds", tr("Show beds"));
    connect(cbShowRooms, &QCheckBox::clicked, this, [this] { cbShowRoomsClick(); });
    connect(cbShowBeds, &QCheckBox::clicked, this, [this] { cbShowRoomsClick(); });
    rbSoldRooms = AddCriteriaRadioButton(display, d, "rbSoldRooms", tr("Sold rooms"));
    rbVacantRooms = AddCriteriaRadioButton(display, d, "rbVacantRooms", tr("Vacant rooms"));
    // Groups of their own: the panel's other radio buttons belong to other choices.
    auto* mode = new QButtonGroup(this);
    mode->addButton(rbSoldRooms);
    mode->addButton(rbVacantRooms);
    cbAllotmentReduceVacant = AddCriteriaCheckBox(display, d, "cbAllotmentReduceVacant", tr("Allotment reduces free rooms"));
    cbShowNumberOfRooms = AddCriteriaCheckBox(display, d, "cbShowNumberOfRooms", tr("Number of rooms"));
    cbShowNumberOfRooms->setToolTip(tr("Show number of rooms (not the percent)"));
    rbShowAllotmentPart = AddCriteriaCheckBox(display, d, "rbShowAllotmentPart", tr("Allotment part"));
    rbShowAllotmentPart->setChecked(true);
    cbOnlyShowDate = AddCriteriaCheckBox(display, d, "cbOnlyShowDate", tr("Only show dates"));
    CheckBoxOwnerReservation1 = AddCriteriaCheckBox(display, d, "CheckBoxOwnerReservation1", QString());
    ReportOwnerToggle::Setup(*CheckBoxOwnerReservation1);
    connect(CheckBoxOwnerReservation1, &QCheckBox::stateChanged, this,
            [this] { ReportOwnerToggle::UpdateOwnerCaption(*CheckBoxOwnerReservation1); });
    d->addStretch();

    // Sort by.
    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* o = c->Contents(TUsageType::utSortBy);
    rbSpecifiedPerMonth = AddCriteriaRadioButton(sort, o, "rbSpecifiedPerMonth", tr("Specified per month"));
    rbSpecifiedPerWeek = AddCriteriaRadioButton(sort, o, "rbSpecifiedPerWeek", tr("Specified per week"));
    rbTotalMonth = AddCriteriaRadioButton(sort, o, "rbTotalMonth", tr("Totals per month"));
    rbTotalWeek = AddCriteriaRadioButton(sort, o, "rbTotalWeek", tr("Totals per week"));
    auto* grouping = new QButtonGroup(this);
    for (QRadioButton* r : {rbSpecifiedPerMonth, rbSpecifiedPerWeek, rbTotalMonth, rbTotalWeek}) {
        grouping->addButton(r);
        connect(r, &QRadioButton::clicked, this, [this] { SortToggleClick(); });
    }
    rbSpecifiedPerMonth->setChecked(true);
    o->addStretch();

    // Period.
    QWidget* period = c->PeriodPanel()->widget();
    QFormLayout* p = AddPeriodLabels(tr("Selected from date"), tr("Selected to date"), lblFromDate, lblToDate);
    lblFromDate->setObjectName(QStringLiteral("lblFromDate"));
    lblToDate->setObjectName(QStringLiteral("lblToDate"));
    auto* buttons = new QHBoxLayout;
    p->addRow(buttons);
    btnToday = AddCriteriaButton(period, buttons, "btnToday", tr("Today"));
    btnTomorrow = AddCriteriaButton(period, buttons, "btnTomorrow", tr("Tomorrow"));
    connect(btnToday, &QPushButton::clicked, this, [this] { bbtnTodayClick(); });
    connect(btnTomorrow, &QPushButton::clicked, this, [this] { bbtnTomorrowClick(); });
    c->Contents(TUsageType::utPeriod)->addStretch();
}

void TBookingStatusForm::Creating()
{
    TStandardReportModulForm_W10::Creating();
    cbAllotmentReduceVacant->setChecked(THotelSetupTX::SettingBool(TSetting::hsVacantRoomsInclAllotment, 0));
    SetHotelList(rcblHotel);
    TickHandedHotelsIn(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
    rcblHotel->OnClickCheck = [this](TCheckListBox&, int) { rcblHotelClickCheck(); };
    rcblHotelClickCheck();
    ClientDataSet = std::make_unique<TClientDataSet>();
    AvailabilityFX = std::make_unique<TRoomBookingStatusFX>();
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(THotelSetupTX::SystemDateGet());
    const bool status = IsBookingStatus();
    (status ? rbVacantRooms : rbSoldRooms)->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{rbSoldRooms, rbVacantRooms, speNumRooms, lblNumRooms, cbOnlyShowDate,
                                                      rbShowAllotmentPart})
        w->setVisible(status);
    cbAllotmentReduceVacant->setVisible(!status);
    cbShowNumberOfRooms->setVisible(!status);
    CheckBoxOwnerReservation1->setVisible(TRoomFX::GetAnyOwnerRooms(-1));
    UpdateRoomInRoomCaptions();
    for (TCheckListBox* list : {clbExcludeDays, clbMarkDays}) {
        list->Clear();
        for (int day = 0; day < DaysInWeek; ++day)
            list->AddItem(DayName(day), day);
    }
    CreateLayouts();
}

void TBookingStatusForm::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    RoomTypesAllOrNone(true);
    cbAllotmentReduceVacant->setChecked(THotelSetupTX::SettingBool(TSetting::hsVacantRoomsInclAllotment, 0));
    spbtnPagePer->setChecked(false);
    rbSpecifiedPerMonth->setChecked(true);
    SortToggleClick();
    // Occupancy percent counts the sold rooms: its mode stays where the creation put it.
    if (IsBookingStatus())
        rbVacantRooms->setChecked(true);
    ReportOwnerToggle::SetOwnerState(*CheckBoxOwnerReservation1, TReportOwnerReservation::rorIncluded);
    cbShowRooms->setChecked(true);
    cbShowBeds->setChecked(true);
    ReportFormParts::CheckAll(*clbMarkDays, false);
    ReportFormParts::CheckAll(*clbExcludeDays, false);
}

void TBookingStatusForm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteString(AKey, KeyRoomTypes, ReportFormParts::ObjectsCSV(*RoomTypeList));
    if (IsBookingStatus())
        AFile.WriteBool(AKey, KeyPagePer, spbtnPagePer->isChecked());
    AFile.WriteInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateValue(*CheckBoxOwnerReservation1));
    AFile.WriteString(AKey, KeyMarkDays, ReportFormParts::ObjectsCSV(*clbMarkDays));
    AFile.WriteString(AKey, KeyExcludeDays, ReportFormParts::ObjectsCSV(*clbExcludeDays));
}

void TBookingStatusForm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    CheckExactly(*RoomTypeList, AFile.ReadString(AKey, KeyRoomTypes, QString()));
    if (IsBookingStatus()) {
        spbtnPagePer->setChecked(AFile.ReadBool(AKey, KeyPagePer, false));
        SortToggleClick();
    }
    ReportOwnerToggle::SetOwnerStateValue(*CheckBoxOwnerReservation1,
                                          AFile.ReadInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateIncludedValue));
    CheckExactly(*clbMarkDays, AFile.ReadString(AKey, KeyMarkDays, QString()));
    CheckExactly(*clbExcludeDays, AFile.ReadString(AKey, KeyExcludeDays, QString()));
}

void TBookingStatusForm::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    lblFromDate->setText(DateToStr(AValue));
}

void TBookingStatusForm::SetToDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetToDate(AValue);
    lblToDate->setText(DateToStr(AValue));
}

void TBookingStatusForm::SetHotelNumberCSV(const QString& AValue)
{
    // Exactly the listed hotels. The room types offered become theirs, so that the figures
    // are the listed hotels'; a type unchecked before stays unchecked.
    const QString before = rcblHotel->Controller()->HotelNumbersSelected();
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (AValue.trimmed().isEmpty())
        return;
    rcblHotel->Controller()->SetHotelNumbersSelected(AValue);
    if (rcblHotel->Controller()->HotelNumbersSelected() == before)
        return;
    const QString unchecked = ReportFormParts::ObjectsCSV(*RoomTypeList, false);
    rcblHotelClickCheck();
    ReportFormParts::CheckAllBut(*RoomTypeList, unchecked);
}

void TBookingStatusForm::RoomTypesAllOrNone(bool AAll)
{
    ReportFormParts::CheckAll(*RoomTypeList, AAll);
}

void TBookingStatusForm::HotelsAllOrNone(bool AAll)
{
    // Through the hotel controller, whose choice the build reads.
    if (AAll)
        rcblHotel->Controller()->SetAllHotelsChecked(true);
    else
        rcblHotel->Controller()->SetHotelNumbersSelected(QString::number(GetLoginSMX().HotelNumber()));
    rcblHotelClickCheck();
}

bool TBookingStatusForm::MonthGrouping() const
{
    return rbSpecifiedPerMonth->isChecked() || rbTotalMonth->isChecked();
}

void TBookingStatusForm::SortToggleClick()
{
    spbtnPagePer->setText(MonthGrouping() ? tr("Page per Month") : tr("Page per Week"));
}

void TBookingStatusForm::rcblHotelClickCheck()
{
    ReportFormParts::FillRoomTypesOfHotels(*RoomTypeList, rcblHotel->Controller()->HotelNumbersSelected());
    FEnableRoomInRoom = rcblHotel->Controller()->RoomInRoomEnabled();
    UpdateRoomInRoomCaptions();
}

void TBookingStatusForm::UpdateRoomInRoomCaptions()
{
    cbShowRooms->setVisible(FEnableRoomInRoom);
    cbShowBeds->setVisible(FEnableRoomInRoom);
    const int customer = FEnableRoomInRoom ? rcblHotel->Controller()->RoomInRoomHoteCustomerNumber() : 0;
    cbShowRooms->setText(tr("Show ") + THotelSetupTX::Setting(TSetting::hsRoomName, customer));
    cbShowBeds->setText(tr("Show ") + THotelSetupTX::Setting(TSetting::hsSubRoomName, customer));
}

void TBookingStatusForm::cbShowRoomsClick()
{
    if (!FEnableRoomInRoom)
        return;
    if (!cbShowRooms->isChecked() && !cbShowBeds->isChecked())
        cbShowRooms->setChecked(true);
    if (cbShowRooms->isChecked() && cbShowBeds->isChecked()) {
        RoomTypesAllOrNone(true);
        return;
    }
    TRoomTypeFX types;
    if (cbShowRooms->isChecked())
        types.SelectOnlyParent();
    else
        types.SelectOnlySub();
    types.Open();
    QStringList numbers;
    TDataSet& rows = *types.ActiveDataset();
    for (rows.First(); !rows.Eof(); rows.Next())
        numbers << QString::number(types.GetAsInteger(QStringLiteral("RoomTypeNumber")));
    CheckExactly(*RoomTypeList, numbers.join(QLatin1Char(',')));
}

bool TBookingStatusForm::OnlyDates() const
{
    return IsBookingStatus() && cbOnlyShowDate->isChecked();
}

bool TBookingStatusForm::OwnerToggleShown() const
{
    return !CheckBoxOwnerReservation1->isHidden();
}

TReportOwnerReservation TBookingStatusForm::OwnerState() const
{
    return OwnerToggleShown() ? ReportOwnerToggle::OwnerState(*CheckBoxOwnerReservation1) : TReportOwnerReservation::rorIncluded;
}

bool TBookingStatusForm::VacantColumnsShown() const
{
    return OwnerState() == TReportOwnerReservation::rorIncluded;
}

QList<int> TBookingStatusForm::CheckedRoomTypes() const
{
    QList<int> types;
    for (int i = 0; i < RoomTypeList->Count(); ++i)
        if (RoomTypeList->Checked(i))
            types << RoomTypeList->Objects(i);
    return types;
}

bool TBookingStatusForm::DayMarked() const
{
    if (FDaysMarked.isEmpty() || !ClientDataSet || !ClientDataSet->Active() || ClientDataSet->IsEmpty())
        return false;
    const QDate day = QDateFromDateTime(ClientDataSet->FieldByName(QStringLiteral("SortDateStamp"))->AsDateTime());
    return (QLatin1Char(',') + FDaysMarked + QLatin1Char(',')).contains(QStringLiteral(",%1,").arg(day.dayOfWeek() - 1));
}

TppReport* TBookingStatusForm::PrepareNew()
{
    TppReport* result = TStandardReportModulForm_W10::PrepareNew();
    if (!ReportProgress::HotelsChecked(*this, rcblHotel))
        return result;
    FDaysExcluded = ReportFormParts::ObjectsCSV(*clbExcludeDays);
    BuildDayTable();
    FDaysMarked = ReportFormParts::ObjectsCSV(*clbMarkDays);
    ClientDataSet->SetIndexFieldNames(QStringLiteral("SortDateStamp"));
    if (!FPipelineBound) {
        ppDBPipelineBookingStatus->SetDataSet(ClientDataSet.get());
        FPipelineBound = true;
    }
    const auto nothing = [this, result] {
        if (TVelkadoSplash* splash = Splash())
            splash->close();
        TDialog::MessageDLGCenter(this, tr("No reservations meet the selected criteria."), TMsgDlgType::mtWarning,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return result;
    };
    if (ClientDataSet->IsEmpty() || CheckedRoomTypes().isEmpty())
        return nothing();
    const bool footers = !IsExcelFormat() || THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport, 0);
    for (const char* name : {"ppReportBookingStatusLandscape", "ppReportBookingStatusOnlyDates", "ppReportOccupancyPercent"})
        Layout(QString::fromLatin1(name))->Footer().SetVisible(footers);
    QString dates = DateToStr(FromDate());
    if (DateOf(FromDate()) != DateOf(ToDate()))
        dates += tr(" to ") + DateToStr(ToDate());
    TppReport* layout = nullptr;
    if (IsBookingStatus()) {
        GetEmailInfo()->Subject = tr("Booking status for ") + dates;
        if (speNumRooms->value() > 0) {
            ClientDataSet->SetFilter(QStringLiteral("TotalVacantRooms>=%1").arg(speNumRooms->value()));
            ClientDataSet->SetFiltered(true);
        }
        if (ClientDataSet->IsEmpty())
            return nothing();
        ClientDataSet->First();
        if (cbOnlyShowDate->isChecked())
            layout = Layout(QStringLiteral("ppReportBookingStatusOnlyDates"));
        else {
            TReportBuilderComponent::SetExcelColSpacing(ExcelColSpacing);
            layout = Layout(QStringLiteral("ppReportBookingStatusLandscape"));
        }
    } else {
        GetEmailInfo()->Subject = tr("Occupancy percent for ") + dates;
        ClientDataSet->First();
        layout = Layout(QStringLiteral("ppReportOccupancyPercent"));
    }
    layout->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    if (TVelkadoSplash* splash = Splash())
        splash->close();
    return layout;
}

// --- texts of the layouts

QString TBookingStatusForm::TitleText() const
{
    QString title;
    if (IsBookingStatus())
        title = tr("Booking status for ");
    else
        title = cbShowNumberOfRooms->isChecked() ? tr("Occupancy for ") : tr("Occupancy percent for ");
    title += DateToStr(FromDate());
    if (DateOf(FromDate()) != DateOf(ToDate()))
        title += tr(" to ") + DateToStr(ToDate());
    return title;
}

QString TBookingStatusForm::Criteria1Text() const
{
    return rbSoldRooms->isChecked() ? tr("Sold rooms") : tr("Vacant rooms");
}

QString TBookingStatusForm::Criteria2Text() const
{
    QString text;
    if (speNumRooms->value() > 0)
        text = tr("Minimum number of free rooms: ") + QString::number(speNumRooms->value()) + QLatin1Char(' ');
    if (cbAllotmentReduceVacant->isChecked())
        text += tr("Allotment reduces free rooms.");
    return text;
}

QString TBookingStatusForm::OnlyDatesCriteriaText() const
{
    return tr("Minimum number of free rooms: ") + QString::number(speNumRooms->value()) + QLatin1Char(' ');
}

QString TBookingStatusForm::OwnerCriteriaText() const
{
    return OwnerToggleShown() ? CheckBoxOwnerReservation1->text() : QString();
}

QString TBookingStatusForm::RoomInRoomCriteriaText() const
{
    if (cbShowRooms->isHidden() || cbShowBeds->isHidden())
        return {};
    const int customer = rcblHotel->Controller()->RoomInRoomHoteCustomerNumber();
    QStringList on;
    if (cbShowRooms->isChecked())
        on << THotelSetupTX::Setting(TSetting::hsRoomName, customer);
    if (cbShowBeds->isChecked())
        on << THotelSetupTX::Setting(TSetting::hsSubRoomName, customer);
    return tr("Include: %1").arg(on.join(QStringLiteral(", ")));
}

QString TBookingStatusForm::DaysMarkedText() const
{
    const QStringList days = CheckedTexts(*clbMarkDays);
    return days.isEmpty() ? QString() : tr("Days marked: %1").arg(days.join(QStringLiteral(", ")));
}

QString TBookingStatusForm::DaysExcludedText() const
{
    const QStringList days = CheckedTexts(*clbExcludeDays);
    return days.isEmpty() ? QString() : tr("Days excluded: %1").arg(days.join(QStringLiteral(", ")));
}

QString TBookingStatusForm::ExplainOccPercentText() const
{
    QString minus;
    if (FOccPercentDependsOnOOO)
        minus += tr(" - Out of Order");
    if (FOccPercentDependsOnOFS)
        minus += tr(" - Out for Service");
    return tr("Occupancy calcalated as: Sold Rooms/Total Rooms%1").arg(minus);
}

QString TBookingStatusForm::GroupText(const QString& AGroupBy) const
{
    const int group = AGroupBy.toInt();
    if (MonthGrouping())
        return group >= 1 && group <= 12 ? tr("Month: ") + FormatSettings().LongMonthNames[std::size_t(group - 1)] : QString();
    return tr("Week: ") + QString::number(group);
}
