#include "Units/reports/RoomStatusReportForm.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/data/ExtQuery.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/RoomKL.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/HotelSelect.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reservations/NoteHeadlineFX.h"
#include "Units/reservations/ReservationRoomLineFX.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/SlideToggleComponent.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The criteria keys of the window's own section.
const char* const KeyCleaningStatus = "CleaningStatus";
const char* const KeyMorning = "SalesStatusMorning";
const char* const KeyEvening = "SalesStatusEvening";
const char* const KeyRoomTypes = "RoomTypeList";
const char* const KeyExtraBeds = "ExtraBeds";
const char* const KeyOwnerState = "cbOwnerReservationState";
const char* const KeyRoomFrom = "BeginRoomNr";
const char* const KeyRoomTo = "EndRoomNr";

// The extra-bed entries carry these values, so that the stored key tells them apart.
constexpr int ExtraBedsWith = 0;
constexpr int ExtraBedsWithout = 1;
// Spare summary elements beyond the offered cleaning statuses and the highest room type.
constexpr int CleaningSummarySpare = 5;
constexpr int RoomTypeSummarySpare = 2;

// The toggle groups of the sort page.
constexpr int SortGroup = 1;
constexpr int GroupingGroup = 2;

QString S(const char* s) { return QString::fromUtf8(s); }

// The unchecked entries' values as a comma list.
QString UncheckedValues(const TCheckListBox* AList)
{
    QStringList values;
    for (int i = 0; i < AList->Count(); ++i)
        if (!AList->Checked(i))
            values << QString::number(AList->Objects(i));
    return values.join(QLatin1Char(','));
}

// Checks every entry, then unchecks those whose value the comma list holds.
void ApplyUnchecked(TCheckListBox* AList, const QString& ACSV)
{
    const QString list = QLatin1Char(',') + ACSV + QLatin1Char(',');
    for (int i = 0; i < AList->Count(); ++i)
        AList->SetChecked(i, !list.contains(QLatin1Char(',') + QString::number(AList->Objects(i)) + QLatin1Char(',')));
}

}   // namespace

namespace RoomStatusReport {

QString StatusText(TSalesStatus AStatus)
{
    const int i = int(AStatus);
    return i >= 0 && i < int(SalesStatusTexts.size()) ? SalesStatusTexts[i] : QString();
}

QString CleaningText(TCleaningStatus AStatus)
{
    const int i = int(AStatus);
    return i >= 0 && i < int(CleanStatusTexts.size()) ? CleanStatusTexts[i] : QString();
}

}   // namespace RoomStatusReport

TSlideToggle* TRoomStatusReportForm::Toggle(const QString& AName) const
{
    for (TSlideToggle* t : FToggles)
        if (t->objectName() == AName)
            return t;
    return nullptr;
}

int TRoomStatusReportForm::ReportAutomationReportType() const
{
    switch (FStyle) {
    case TSubReportType::rRoomStatus: return int(TReportAutomationReportType::rartCleanRoomStatus);
    case TSubReportType::rRoomCleanX: return int(TReportAutomationReportType::rartCleanRoomsX);
    case TSubReportType::rRoomCleanSimple: return int(TReportAutomationReportType::rartCleanRoomSimple);
    default: return int(TReportAutomationReportType::rartCleanRooms);
    }
}

void TRoomStatusReportForm::CreateControls()
{
    TReportCriteriaPanels* c = Criteria();
    auto toggle = [this](QLayout* ALayout, const char* AName, const QString& ACaption, int AGroup = 0) {
        auto* t = new TSlideToggle(this);
        t->setObjectName(S(AName));
        t->SetCaption(ACaption);
        t->SetGroupIndex(AGroup);
        if (AGroup)
            t->SetAllowAllFalse(false);
        // The height follows the caption: a long one wraps onto more lines.
        t->setMinimumWidth(220);
        ALayout->addWidget(t);
        FToggles << t;
        return t;
    };
    auto listWithButtons = [this](QVBoxLayout* ALayout, const char* AName, const QString& ACaption, const char* AAll,
                                  const char* ANone, QPushButton** AAllButton = nullptr, QPushButton** ANoneButton = nullptr,
                                  TCheckListBox* AList = nullptr) {
        auto* box = new QWidget(this);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(new QLabel(ACaption, box));
        TCheckListBox* list = AList ? AList : new TCheckListBox(box);
        list->setParent(box);
        list->setObjectName(S(AName));
        list->setMinimumHeight(90);
        v->addWidget(list);
        auto* row = new QHBoxLayout;
        auto* all = new QPushButton(S("All"), box);
        all->setObjectName(S(AAll));
        auto* none = new QPushButton(S("None"), box);
        none->setObjectName(S(ANone));
        row->addWidget(all);
        row->addWidget(none);
        v->addLayout(row);
        ALayout->addWidget(box);
        if (AAllButton)
            *AAllButton = all;
        if (ANoneButton)
            *ANoneButton = none;
        connect(all, &QPushButton::clicked, this, [this, list] { SetAllChecked(list, true); });
        connect(none, &QPushButton::clicked, this, [this, list] { SetAllChecked(list, false); });
        return list;
    };

    // Filters.
    QVBoxLayout* filters = c->Contents(TUsageType::utFilters);
    FHotels = new TsHotelCheckListBox(this);
    FHotelPanel = new QWidget(this);
    {
        auto* v = new QVBoxLayout(FHotelPanel);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(new QLabel(S("Hotel"), FHotelPanel));
        FHotels->setParent(FHotelPanel);
        FHotels->setObjectName(S("rcblHotel"));
        FHotels->setMinimumHeight(70);
        v->addWidget(FHotels);
        auto* row = new QHBoxLayout;
        FHotelAll = new QPushButton(S("All"), FHotelPanel);
        FHotelAll->setObjectName(S("btnHotelAll"));
        FHotelsNone = new QPushButton(S("None"), FHotelPanel);
        FHotelsNone->setObjectName(S("btnHotelsNone"));
        row->addWidget(FHotelAll);
        row->addWidget(FHotelsNone);
        v->addLayout(row);
        filters->addWidget(FHotelPanel);
    }
    connect(FHotelAll, &QPushButton::clicked, this, [this] { HotelsAllOrNone(true); });
    connect(FHotelsNone, &QPushButton::clicked, this, [this] { HotelsAllOrNone(false); });
    FHotels->OnClickCheck = [this](TCheckListBox&, int) {
        rcblHotelClickCheck();
        rcblHotelClick();
    };
    FCleaningStatus = listWithButtons(filters, "rsrCleaningStatus", S("Cleaning status"), "btnCleaningStatusAll",
                                      "btnCleaningStatusNone");
    FMorning = listWithButtons(filters, "SalesStatusMorning", S("Room status - Morning"), "btnSalesStatusMorningAll",
                               "btnSalesStatusMorningNone");
    FEvening = listWithButtons(filters, "SalesStatusEvening", S("Room status - Evening"), "btnSalesStatusEveningAll",
                               "btnSalesStatusEveningNone");
    FRoomTypes = listWithButtons(filters, "RoomTypeList", S("Room type"), "btnRoomTypeAll", "btnRoomTypeNone");
    FExtraBeds = listWithButtons(filters, "rsrExtraBeds", S("Extra beds"), "btnExtraBedsAll", "btnExtraBedsNone");
    FExtraBeds->setMinimumHeight(40);
    {
        auto* box = new QWidget(this);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(S("Rooms"), box));
        FBeginRoomNr = new QSpinBox(box);
        FBeginRoomNr->setObjectName(S("BeginRoomNr"));
        FEndRoomNr = new QSpinBox(box);
        FEndRoomNr->setObjectName(S("EndRoomNr"));
        for (QSpinBox* s : {FBeginRoomNr, FEndRoomNr})
            s->setRange(0, std::numeric_limits<int>::max());
        auto* all = new QPushButton(S("All"), box);
        all->setObjectName(S("btnRoomNumbersAll"));
        connect(all, &QPushButton::clicked, this, [this] {
            FBeginRoomNr->setValue(0);
            FEndRoomNr->setValue(FMaxRoomNumber);
        });
        row->addWidget(FBeginRoomNr);
        row->addWidget(FEndRoomNr);
        row->addWidget(all);
        filters->addWidget(box);
    }
    filters->addStretch();

    // Display.
    QVBoxLayout* display = c->Contents(TUsageType::utDisplay);
    toggle(display, "cbShowOOONote", S("OutOfOrder notes"));
    toggle(display, "cbExtraline", S("Extra blank line"))->setToolTip(S("Extra blank line in report"));
    toggle(display, "cbIncludeNotes", S("Room notes"));
    toggle(display, "cbExtraBedLimitNote", S("Extra bed note"));
    FMorningBox = new QGroupBox(S("Morning: "), this);
    FMorningBox->setToolTip(S("Morgning"));
    {
        auto* v = new QVBoxLayout(FMorningBox);
        toggle(v, "cbNote4", {});
        toggle(v, "cbNote5", {});
        toggle(v, "cbNote6", {});
    }
    display->addWidget(FMorningBox);
    FEveningBox = new QGroupBox(S("Evening: "), this);
    FEveningBox->setToolTip(S("Evening"));
    {
        auto* v = new QVBoxLayout(FEveningBox);
        toggle(v, "cbNote3", {});
        toggle(v, "cbNote2", {});
        toggle(v, "cbNote1", {});
    }
    display->addWidget(FEveningBox);
    FNotesButtons = new QWidget(this);
    {
        auto* row = new QHBoxLayout(FNotesButtons);
        row->setContentsMargins(0, 0, 0, 0);
        auto* all = new QPushButton(S("All"), FNotesButtons);
        all->setObjectName(S("bbNotesAll"));
        auto* none = new QPushButton(S("None"), FNotesButtons);
        none->setObjectName(S("bbNotesNone"));
        row->addWidget(all);
        row->addWidget(none);
        const auto notes = [this](bool AOn) {
            for (int n = 1; n <= 6; ++n)
                Toggle(QStringLiteral("cbNote%1").arg(n))->SetChecked(AOn);
        };
        connect(all, &QPushButton::clicked, this, [notes] { notes(true); });
        connect(none, &QPushButton::clicked, this, [notes] { notes(false); });
    }
    display->addWidget(FNotesButtons);
    toggle(display, "cbNextArrival", S("Next Arr. (within 5 days)"));
    toggle(display, "cbShowguestname", S("Guest name"));
    toggle(display, "cbShowAllGuestNames", S("All guest names"));
    toggle(display, "cbReducedFields", S("Reduce number of fields"));
    toggle(display, "cbShowVerticalLine", S("Vertical lines"));
    toggle(display, "cbShowRoomName", S("Room name instead of number"));
    TSlideToggle* owner = toggle(display, "CheckBoxOwnerReservation1", {});
    owner->SetAllowGrayed(true);
    owner->SetCaptionUnChecked(S("No owner reservations"));
    owner->SetCaptionChecked(S("Owner reservations only"));
    owner->SetCaptionGrayed(S("Owner reservations included"));
    owner->SetDefault();
    toggle(display, "cbShowRooms", S("Show rooms"));
    toggle(display, "cbShowBeds", S("Show beds"));
    display->addStretch();

    Toggle(S("cbReducedFields"))->OnClick = [this](QObject*) {
        const bool reduced = Toggle(S("cbReducedFields"))->Checked();
        if (reduced) {
            Toggle(S("cbShowguestname"))->SetChecked(false);
            Toggle(S("cbShowAllGuestNames"))->SetChecked(false);
        }
        Toggle(S("cbShowguestname"))->SetEnabled(!reduced);
        Toggle(S("cbShowAllGuestNames"))->SetEnabled(!reduced && (Toggle(S("cbShowguestname"))->Checked() ||
                                                                  FStyle == TSubReportType::rRoomCleanX));
    };
    Toggle(S("cbShowguestname"))->OnClick = [this](QObject*) {
        const bool on = Toggle(S("cbShowguestname"))->Checked();
        if (FStyle != TSubReportType::rRoomCleanX) {
            if (!on)
                Toggle(S("cbShowAllGuestNames"))->SetChecked(false);
            Toggle(S("cbShowAllGuestNames"))->SetEnabled(on);
        }
    };
    const auto roomsOrBeds = [this](QObject*) {
        if (!Toggle(S("cbShowRooms"))->Checked() && !Toggle(S("cbShowBeds"))->Checked())
            Toggle(S("cbShowRooms"))->SetChecked(true);
    };
    Toggle(S("cbShowRooms"))->OnClick = roomsOrBeds;
    Toggle(S("cbShowBeds"))->OnClick = roomsOrBeds;

    // Sort by.
    QVBoxLayout* sort = c->Contents(TUsageType::utSortBy);
    toggle(sort, "rsortbyRoomNumber", S("Room number"), SortGroup);
    toggle(sort, "rsortbyRoomType", S("Room type"), SortGroup);
    toggle(sort, "rsortbyStatusMorning", S("Status morning"), SortGroup);
    toggle(sort, "rsortbyStatusEvening", S("Status evening"), SortGroup);
    toggle(sort, "rsortbyCleaningStatus", S("Cleaning status"), SortGroup);
    toggle(sort, "rsortbyExtraBed", S("Extra bed"), SortGroup);
    toggle(sort, "rsortbyDescription", S("Description"), SortGroup);
    toggle(sort, "rsortbyNotes", S("Notes"), SortGroup);
    FGroupingPanel = new QWidget(this);
    FGroupingPanel->setObjectName(S("pnlWareGrpTimeSort"));
    {
        auto* v = new QVBoxLayout(FGroupingPanel);
        v->setContentsMargins(0, 8, 0, 0);
        toggle(v, "rbEtage", S("100, 2.., 3.."), GroupingGroup);
        toggle(v, "rbPBSector", S("Sector"), GroupingGroup);
        toggle(v, "rbPGCleanStation", S("Clean station"), GroupingGroup);
        toggle(v, "rbGroupByHotel", S("Hotel name"), GroupingGroup);
        toggle(v, "rbOneLong", S("No pageing"), GroupingGroup);
    }
    sort->addWidget(FGroupingPanel);
    sort->addStretch();
    Toggle(S("rsortbyRoomNumber"))->SetChecked(true);
    Toggle(S("rbEtage"))->SetChecked(true);

    // Period.
    QVBoxLayout* period = c->Contents(TUsageType::utPeriod);
    auto* selected = new QLabel(S("Selected date"), this);
    selected->setObjectName(S("lblSelectedFrom"));
    period->addWidget(selected);
    FFromDateLabel = new QLabel(this);
    FFromDateLabel->setObjectName(S("lblFromDate"));
    period->addWidget(FFromDateLabel);
    auto* today = new QPushButton(S("Today"), this);
    today->setObjectName(S("bbtnToday"));
    auto* tomorrow = new QPushButton(S("Tomorrow"), this);
    tomorrow->setObjectName(S("bbtnTomorrow"));
    connect(today, &QPushButton::clicked, this, [this] { bbtnTodayClick(); });
    connect(tomorrow, &QPushButton::clicked, this, [this] { bbtnTomorrowClick(); });
    period->addWidget(today);
    period->addWidget(tomorrow);
    period->addStretch();
    c->HeaderLabel(TUsageType::utStatus)->hide();
    c->InfoImage(TUsageType::utStatus)->hide();
    c->ReportAutomationButton()->show();
}

void TRoomStatusReportForm::Creating()
{
    TStandardReportModulForm_W10::Creating();
    CreateControls();
    // A rooms data class carries the statement of its own text.
    FSalesStatus = std::make_unique<TRoomFX>(nullptr, nullptr);
    TDateTime today = THotelSetupTX::SystemDateGet();
    TStandardReportModulForm_W10::SetFromDate(today);
    SetToDate(today);

    // The note headings of pages 1 to 3.
    TNoteHeadlineFX* headlines = TNoteHeadlineFX::Shared();
    QString* headers[] = {&FNote1Header, &FNote2Header, &FNote3Header};
    for (int page = 1; page <= 3; ++page) {
        *headers[page - 1] = headlines->GetHeaderText(page) + QLatin1Char(' ') + S("Notes");
        Toggle(QStringLiteral("cbNote%1").arg(page))->SetCaption(*headers[page - 1]);
        Toggle(QStringLiteral("cbNote%1").arg(page + 3))->SetCaption(*headers[page - 1]);
    }

    SetHotelList(FHotels);
    FEnableRoomInRoom = FHotels->Controller()->RoomInRoomEnabled();
    FHotelPanel->setVisible(!FHotels->isHidden());
    Toggle(S("rbGroupByHotel"))->SetVisible(!FHotels->isHidden());

    FExtraBeds->AddItem(S("With"), ExtraBedsWith);
    FExtraBeds->AddItem(S("Without"), ExtraBedsWithout);
    SetAllChecked(FExtraBeds, true);
    FMaxRoomNumber = TRoomFX::GetMaxRoomNumber(-1);
    FEndRoomNr->setValue(FMaxRoomNumber);

    // The offered statuses.
    const bool stayStatuses = THotelSetupTX::SettingBool(TSetting::hsCleaningSubRoomEnabled) ||
                              TRoomTypeFX::ExistsStayCleanInterval();
    for (TCleaningStatus s : {TCleaningStatus::csClean, TCleaningStatus::csDirty, TCleaningStatus::csPickup,
                              TCleaningStatus::csUrgent, TCleaningStatus::csOngoing})
        FCleaningStatus->AddItem(RoomStatusReport::CleaningText(s), int(s));
    if (stayStatuses)
        for (TCleaningStatus s : {TCleaningStatus::csDeparture, TCleaningStatus::csStay})
            FCleaningStatus->AddItem(RoomStatusReport::CleaningText(s), int(s));
    const bool outForService = THotelSetupTX::SettingBool(TSetting::hsOOSDecreaseVacantRooms) ||
                               THotelSetupTX::SettingBool(TSetting::hsOutForServiceEnabled);
    const int lastSales = int(outForService ? TSalesStatus::ssOutForService : TSalesStatus::ssInhouse);
    for (int s = 0; s <= lastSales; ++s) {
        FMorning->AddItem(RoomStatusReport::StatusText(TSalesStatus(s)), s);
        FEvening->AddItem(RoomStatusReport::StatusText(TSalesStatus(s)), s);
    }
    for (TCheckListBox* l : {FCleaningStatus, FMorning, FEvening})
        SetAllChecked(l, true);
    CleaningSummary = QList<int>(FCleaningStatus->Count() + CleaningSummarySpare, 0);
    // Statuses are counted by ordinal: room for every ordinal.
    if (CleaningSummary.size() <= int(TCleaningStatus::csStay))
        CleaningSummary.resize(int(TCleaningStatus::csStay) + 1);

    // Room types: all of them first, for the highest number; then those of the checked hotels.
    int highest = 0;
    {
        TRoomTypeFX types;
        types.Open();
        TDataSet* d = types.ActiveDataset();
        for (d->First(); !d->Eof(); d->Next())
            highest = std::max(highest, types.GetAsInteger(S("RoomTypeNumber")));
    }
    RoomTypeSummary = QList<int>(highest + RoomTypeSummarySpare, -1);
    rcblHotelClick();

    Toggle(S("CheckBoxOwnerReservation1"))->SetVisible(TRoomFX::GetAnyOwnerRooms(-1));
    UpdateRoomBedToggles();
    ArrangeForStyle();
    CreateLayouts();
    ShowFromDate();
}

// What the style shows and hides when the window is made.
void TRoomStatusReportForm::ArrangeForStyle()
{
    const auto show = [this](const char* AName, bool AVisible) { Toggle(S(AName))->SetVisible(AVisible); };
    if (FStyle == TSubReportType::rRoomStatus) {
        for (const char* name : {"cbReducedFields", "cbShowguestname", "cbShowAllGuestNames", "rbPBSector", "cbIncludeNotes",
                                 "rbPGCleanStation", "cbNextArrival", "cbExtraBedLimitNote"})
            show(name, false);
        FNotesButtons->hide();
        FMorningBox->hide();
        FEveningBox->hide();
        FGroupingPanel->hide();
        show("rsortbyDescription", true);
    } else {
        const bool detail = IsDetailStyle();
        show("cbReducedFields", detail);
        show("cbShowguestname", FStyle != TSubReportType::rRoomCleanX);
        show("cbShowAllGuestNames", detail);
        Toggle(S("cbShowAllGuestNames"))->SetEnabled(FStyle == TSubReportType::rRoomCleanX);
        if (FStyle == TSubReportType::rRoomCleanX)
            Toggle(S("cbShowguestname"))->SetChecked(true);
        for (const char* name : {"cbIncludeNotes", "rbPBSector", "rbEtage", "rbPGCleanStation", "cbExtraBedLimitNote"})
            show(name, true);
        show("cbNextArrival", detail);
        for (int n = 1; n <= 6; ++n)
            Toggle(QStringLiteral("cbNote%1").arg(n))
                ->SetChecked(THotelSetupTX::SettingBool(TSetting(int(TSetting::hsShowNote1OnCleaningLists) + n - 1)));
        show("rsortbyDescription", false);
        FGroupingPanel->show();
    }
    SetStyle(FStyle);
}

void TRoomStatusReportForm::SetStyle(TSubReportType AStyle)
{
    FStyle = AStyle;
    if (FToggles.isEmpty())
        return;
    Toggle(S("rbGroupByHotel"))->SetVisible(FStyle == TSubReportType::rRoomCleanSimple && !FHotels->isHidden());
    if (IsCleaningStyle()) {
        Toggle(S("cbExtraline"))->SetChecked(true);
        for (const char* name : {"rbOneLong", "rbPBSector", "cbIncludeNotes", "rbEtage", "rbPGCleanStation"})
            Toggle(S(name))->SetVisible(true);
        FGroupingPanel->show();
    } else {
        Toggle(S("cbExtraline"))->SetChecked(false);
    }
    if (FStyle == TSubReportType::rRoomCleanSimple) {
        Toggle(S("cbShowguestname"))->SetChecked(true);
        for (const char* name : {"cbNextArrival", "cbReducedFields", "cbShowAllGuestNames"}) {
            Toggle(S(name))->SetChecked(false);
            Toggle(S(name))->SetVisible(false);
        }
    }
}

void TRoomStatusReportForm::UpdateRoomBedToggles()
{
    TSlideToggle* beds = Toggle(S("cbShowBeds"));
    TSlideToggle* rooms = Toggle(S("cbShowRooms"));
    beds->SetVisible(FEnableRoomInRoom);
    rooms->SetVisible(beds->Visible());
    if (FEnableRoomInRoom) {
        const int customer = FHotels->Controller()->RoomInRoomHoteCustomerNumber();
        FMasterRoomName = THotelSetupTX::Setting(TSetting::hsRoomName, customer);
        FSubRoomName = THotelSetupTX::Setting(TSetting::hsSubRoomName, customer);
        rooms->SetCaption(S("Show ") + FMasterRoomName);
        beds->SetCaption(S("Show ") + FSubRoomName);
    }
    if (beds->Visible())
        beds->SetChecked(!THotelSetupTX::SettingBool(TSetting::hsCleaningSubRoomEnabled));
}

void TRoomStatusReportForm::rcblHotelClick()
{
    FRoomTypes->setUpdatesEnabled(false);
    FRoomTypes->Clear();
    TRoomTypeFX types;
    types.SelectHotelNumberList(FHotels->Controller()->HotelNumbersSelected());
    types.Open();
    TDataSet* d = types.ActiveDataset();
    for (d->First(); !d->Eof(); d->Next())
        FRoomTypes->AddItem(types.GetAsString(S("Type")), types.GetAsInteger(S("RoomTypeNumber")));
    FRoomTypes->setUpdatesEnabled(true);
}

void TRoomStatusReportForm::rcblHotelClickCheck()
{
    FEnableRoomInRoom = FHotels->Controller()->RoomInRoomEnabled();
    UpdateRoomBedToggles();
}

void TRoomStatusReportForm::HotelsAllOrNone(bool AAll)
{
    if (AAll)
        FHotels->Controller()->SetAllHotelsChecked(true);
    else
        FHotels->Controller()->SetHotelNumbersSelected(QString::number(GetLoginSMX().HotelNumber()));
    rcblHotelClickCheck();
    rcblHotelClick();
    SetAllChecked(FRoomTypes, true);
}

void TRoomStatusReportForm::SetAllChecked(TCheckListBox* AList, bool AChecked)
{
    for (int i = 0; i < AList->Count(); ++i)
        AList->SetChecked(i, AChecked);
}

void TRoomStatusReportForm::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (AValue.trimmed().isEmpty())
        return;
    FHotels->Controller()->SetHotelNumbersSelected(AValue);
    rcblHotelClickCheck();
    rcblHotelClick();
}

void TRoomStatusReportForm::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    ShowFromDate();
}

void TRoomStatusReportForm::ShowFromDate()
{
    if (FFromDateLabel)
        FFromDateLabel->setText(DateToStr(FromDate()));
}

void TRoomStatusReportForm::SetPeriodButtonDate(TDateTime ADate)
{
    TStandardReportModulForm_W10::SetFromDate(ADate);
    if (OnUpdateFromDate)
        OnUpdateFromDate(nullptr, ADate);
    if (OnUpdateToDate)
        OnUpdateToDate(nullptr, ADate);
    if (OnUpdateDateText)
        OnUpdateDateText(nullptr);
    ShowFromDate();
}

void TRoomStatusReportForm::bbtnTodayClick() { SetPeriodButtonDate(THotelSetupTX::SystemDateGet()); }

void TRoomStatusReportForm::bbtnTomorrowClick() { SetPeriodButtonDate(THotelSetupTX::SystemDateGet() + 1); }

TReportOwnerReservation TRoomStatusReportForm::OwnerReservation() const
{
    return Toggle(S("CheckBoxOwnerReservation1"))->OwnerState();
}

void TRoomStatusReportForm::SetFormComponents()
{
    FBeginRoomNr->setValue(0);
    FEndRoomNr->setValue(TRoomFX::GetMaxRoomNumber(-1));
    for (int n = 1; n <= 6; ++n)
        Toggle(QStringLiteral("cbNote%1").arg(n))
            ->SetChecked(THotelSetupTX::SettingBool(TSetting(int(TSetting::hsShowNote1OnCleaningLists) + n - 1)));
    for (TCheckListBox* l : {FExtraBeds, FCleaningStatus, FMorning, FEvening, FRoomTypes})
        SetAllChecked(l, true);
    const auto set = [this](const char* AName, bool AOn) { Toggle(S(AName))->SetChecked(AOn); };
    set("rsortbyRoomNumber", true);
    set("cbShowOOONote", false);
    set("cbExtraline", FStyle == TSubReportType::rRoomClean || FStyle == TSubReportType::rRoomCleanX);
    set("cbIncludeNotes", true);
    set("cbExtraBedLimitNote", true);
    set("cbNextArrival", false);
    set("rbEtage", true);
    set("cbReducedFields", false);
    set("cbShowguestname", false);
    set("cbShowAllGuestNames", false);
    if (FStyle == TSubReportType::rRoomCleanSimple) {
        set("cbShowguestname", true);
        for (const char* name : {"cbNextArrival", "cbReducedFields", "cbShowAllGuestNames"})
            Toggle(S(name))->SetVisible(false);
        set("rbOneLong", true);
    }
    set("cbShowRoomName", false);
    Toggle(S("CheckBoxOwnerReservation1"))->SetDefault();
    set("cbShowRooms", true);
    set("cbShowBeds", !THotelSetupTX::SettingBool(TSetting::hsCleaningSubRoomEnabled));
    set("cbShowVerticalLine", false);
}

void TRoomStatusReportForm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteString(AKey, S(KeyCleaningStatus), UncheckedValues(FCleaningStatus));
    AFile.WriteString(AKey, S(KeyMorning), UncheckedValues(FMorning));
    AFile.WriteString(AKey, S(KeyEvening), UncheckedValues(FEvening));
    AFile.WriteString(AKey, S(KeyRoomTypes), UncheckedValues(FRoomTypes));
    AFile.WriteString(AKey, S(KeyExtraBeds), UncheckedValues(FExtraBeds));
    AFile.WriteInteger(AKey, S(KeyOwnerState), int(Toggle(S("CheckBoxOwnerReservation1"))->State()));
    // The toggles and number fields are no standard controls: kept here by name.
    for (TSlideToggle* t : FToggles)
        if (t->objectName() != QLatin1String("CheckBoxOwnerReservation1"))
            AFile.WriteBool(AKey, t->objectName(), t->Checked());
    AFile.WriteInteger(AKey, S(KeyRoomFrom), FBeginRoomNr->value());
    AFile.WriteInteger(AKey, S(KeyRoomTo), FEndRoomNr->value());
}

void TRoomStatusReportForm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    ApplyUnchecked(FCleaningStatus, AFile.ReadString(AKey, S(KeyCleaningStatus), {}));
    ApplyUnchecked(FMorning, AFile.ReadString(AKey, S(KeyMorning), {}));
    ApplyUnchecked(FEvening, AFile.ReadString(AKey, S(KeyEvening), {}));
    ApplyUnchecked(FRoomTypes, AFile.ReadString(AKey, S(KeyRoomTypes), {}));
    ApplyUnchecked(FExtraBeds, AFile.ReadString(AKey, S(KeyExtraBeds), {}));
    Toggle(S("CheckBoxOwnerReservation1"))
        ->SetState(TCheckBoxState(AFile.ReadInteger(AKey, S(KeyOwnerState), int(TCheckBoxState::cbGrayed))));
    // Grouped toggles first switched on, so that each group ends with its stored choice.
    for (TSlideToggle* t : FToggles)
        if (t->objectName() != QLatin1String("CheckBoxOwnerReservation1") && AFile.ValueExists(AKey, t->objectName()) &&
            AFile.ReadBool(AKey, t->objectName(), t->Checked()))
            t->SetChecked(true);
    for (TSlideToggle* t : FToggles)
        if (t->objectName() != QLatin1String("CheckBoxOwnerReservation1") && AFile.ValueExists(AKey, t->objectName()) &&
            !AFile.ReadBool(AKey, t->objectName(), t->Checked()))
            t->SetChecked(false);
    FBeginRoomNr->setValue(AFile.ReadInteger(AKey, S(KeyRoomFrom), 0));
    FEndRoomNr->setValue(AFile.ReadInteger(AKey, S(KeyRoomTo), FMaxRoomNumber));
}

TppReport* TRoomStatusReportForm::PrepareNew()
{
    TppReport* result = TStandardReportModulForm_W10::PrepareNew();
    setUpdatesEnabled(false);
    struct TRelease {
        QWidget* W;
        ~TRelease() { W->setUpdatesEnabled(true); }
    } release{this};

    if (TVelkadoSplash* splash = Splash()) {
        splash->SetCaption(IsCleaningStyle() ? S("Building clean. report...") : S("Building status/room report..."));
        splash->SetCurrentItem(S("Drawing report.... Please wait"));
        splash->SetShowGauge(false);
        splash->show();
        splash->repaint();
    }
    FillSummary(RoomTypeSummary, -1);
    FillSummary(CleaningSummary, 0);
    DefineListFields();
    BuildRoomList();
    if (FList.RecordCount() == 0) {
        TDialog::MessageDLGCenter(this, S("No room meets the selected criteria !"), TMsgDlgType::mtInformation,
                                  {TMsgDlgBtn::mbOK}, 0);
        return result;
    }
    // A new output looks every room up afresh.
    lastRoom.clear();
    ApplySortAndLayout();
    const QString from = DateToStr(FromDate());
    const QString to = DateToStr(ToDate());
    const bool differ = from != to;
    if (!IsCleaningStyle()) {
        GetEmailInfo()->Subject = differ ? S("Room status on ") + from + S(" - ") + to : S("Room status ") + from;
        return ppReportStatus.get();
    }
    GetEmailInfo()->Subject = differ ? S("Cleaning list on ") + from + S(" - ") + to : S("Cleaning list ") + from;
    const bool paging = Toggle(S("rbEtage"))->Checked() || Toggle(S("rbPBSector"))->Checked() ||
                        Toggle(S("rbPGCleanStation"))->Checked() ||
                        (FStyle == TSubReportType::rRoomCleanSimple && Toggle(S("rbGroupByHotel"))->Checked());
    TppReport* layout = Layout(FStyle);
    layout->Groups(0).SetNewPage(paging);
    return layout;
}

TppReport* TRoomStatusReportForm::Layout(TSubReportType AStyle) const
{
    switch (AStyle) {
    case TSubReportType::rRoomStatus: return ppReportStatus.get();
    case TSubReportType::rRoomCleanX: return ppReportCleaningX.get();
    case TSubReportType::rRoomCleanSimple: return ppReportCleaningSimple.get();
    default: return ppReportCleaning.get();
    }
}
