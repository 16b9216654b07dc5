#include "Units/reports/GroupDepositumForm.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/data/BasicClient.h"
#include "Units/followups/FollowUpFX.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/DialogCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reports/DepositumForm.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reservations/NoteHeadlineFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/CentralOfficeSMX.h"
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
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int ProgressMaximum = 5;


QCheckBox* Toggle(QWidget* AOwner, QLayout* ALayout, const char* AName, const QString& ACaption, bool AOn)
{
    QCheckBox* c = AddCriteriaCheckBox(AOwner, ALayout, AName, ACaption);
    c->setChecked(AOn);
    return c;
}

// The status numbers in the order the select's list and the footer name them.
constexpr int StatusOrder[] = {0, 4, 1, 2, 3, 5, 6, 7, 8};

}   // namespace

const QString TGroupDepositumForm::RoomKey = QStringLiteral("Room");
const QString TGroupDepositumForm::OwnerStateKey = QStringLiteral("cbOwnerReservationState");
const QString TGroupDepositumForm::UserKey = QStringLiteral("UserId");

TGroupDepositumForm::~TGroupDepositumForm() = default;

TGroupDepositumForm::TGroupDepositumForm(QWidget* AOwner, TSubReportType AKind, const QString& AReportName)
    : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Group Depositum"));
    TReportCriteriaPanels* c = Criteria();

    // Filters.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    lblReference = new QLabel(tr("Reference no: (1,2,5-8)"), filters);
    f->addWidget(lblReference);
    edReferenceNumber = new QLineEdit(filters);
    edReferenceNumber->setObjectName(QStringLiteral("edReferenceNumber"));
    // Whole numbers separated by commas, as the caption asks.
    TodoReportTexts::AcceptWholeNumbers(edReferenceNumber, false);
    f->addWidget(edReferenceNumber);
    // The rooms' caption, "A" and "N" and the combo, shown and hidden together.
    RoomPanel = new QWidget(filters);
    auto* roomRows = new QVBoxLayout(RoomPanel);
    roomRows->setContentsMargins(0, 0, 0, 0);
    cbRooms = RoomListReportParts::AddCodeCombo(RoomPanel, roomRows, "cbRooms", tr("Room number"));
    cbRooms->setMinimumHeight(cbRooms->sizeHint().height());
    f->addWidget(RoomPanel);
    AddHotelCriteria(filters, f, [this] { FillRooms(); }).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    connect(rcblHotel, &TCheckListBox::itemChanged, this, [this] { FillRooms(); });

    TypePanel = new QWidget(filters);
    auto* types = new QVBoxLayout(TypePanel);
    types->setContentsMargins(0, 0, 0, 0);
    f->addWidget(TypePanel);
    auto* typeHead = new QHBoxLayout;
    types->addLayout(typeHead);
    typeHead->addWidget(new QLabel(tr("Type"), TypePanel));
    bbtnTypesAll = AddCriteriaButton(TypePanel, typeHead, "bbtnTypesAll", tr("All"));
    bbtnTypesNone = AddCriteriaButton(TypePanel, typeHead, "bbtnTypesNone", tr("None"));
    cbSingle = Toggle(TypePanel, types, "cbSingle", tr("Single"), true);
    cbGroupsRes = Toggle(TypePanel, types, "cbGroupsRes", tr("Groups"), true);
    cbWalkIn = Toggle(TypePanel, types, "cbWalkIn", tr("WalkIn"), true);
    cbConference = Toggle(TypePanel, types, "cbConference", tr("Conference"), true);
    cbMeetings = Toggle(TypePanel, types, "cbMeetings", tr("Meetings"), true);
    cbDayRoom = Toggle(TypePanel, types, "cbDayRoom", tr("Dayroom"), true);
    cbOther1 = Toggle(TypePanel, types, "cbOther1", tr("Other 1"), true);
    cbOther2 = Toggle(TypePanel, types, "cbOther2", tr("Other 2"), true);
    const auto allTypes = [this](bool AOn) {
        for (QCheckBox* t : {cbSingle, cbGroupsRes, cbWalkIn, cbConference, cbMeetings, cbDayRoom, cbOther1, cbOther2})
            t->setChecked(AOn);
    };
    connect(bbtnTypesAll, &QPushButton::clicked, this, [allTypes] { allTypes(true); });
    connect(bbtnTypesNone, &QPushButton::clicked, this, [allTypes] { allTypes(false); });

    f->addWidget(new QLabel(tr("Staff"), filters));
    auto* userHead = new QHBoxLayout;
    f->addLayout(userHead);
    bbtnUserAll = AddCriteriaButton(filters, userHead, "bbtnUserAll", tr("All"));
    bbtnUserNone = AddCriteriaButton(filters, userHead, "bbtnUserNone", tr("None"));
    auto* userHead2 = new QHBoxLayout;
    f->addLayout(userHead2);
    spedIncludeDeletedUser = AddCriteriaButton(filters, userHead2, "spedIncludeDeletedUser", tr("Del"));
    userHead2->addStretch();
    spedIncludeDeletedUser->setCheckable(true);
    spedIncludeDeletedUser->setToolTip(tr("Include deactivated/deleted Staff"));
    rzclUser = new TCheckListBox(filters);
    rzclUser->setObjectName(QStringLiteral("rzclUser"));
    f->addWidget(rzclUser);
    const auto allUsers = [this](bool AOn) {
        for (int i = 0; i < rzclUser->Count(); ++i)
            rzclUser->SetChecked(i, AOn);
    };
    connect(bbtnUserAll, &QPushButton::clicked, this, [allUsers] { allUsers(true); });
    connect(bbtnUserNone, &QPushButton::clicked, this, [allUsers] { allUsers(false); });
    connect(spedIncludeDeletedUser, &QPushButton::clicked, this, [this] { FillUsers(true); });
    f->addStretch();

    // Display: the categories and what is printed of each to-do.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    cbGroups = Toggle(display, d, "cbGroups", tr("Groups"), false);
    cbNameList = Toggle(display, d, "cbNameList", tr("NameList"), false);
    cbShared = Toggle(display, d, "cbShared", tr("Shared"), false);
    cbReservations = Toggle(display, d, "cbReservations", tr("Reservations"), false);
    cbPrivate = Toggle(display, d, "cbPrivate", tr("Private"), false);
    cbCustomer = Toggle(display, d, "cbCustomer", tr("Customer"), false);
    cbSchedule = Toggle(display, d, "cbSchedule", tr("Schedule"), false);
    cbMaintenance = Toggle(display, d, "cbMaintenance", tr("Maintenance"), false);
    for (QCheckBox* category : Categories())
        connect(category, &QCheckBox::clicked, this, [this] { CategoryClick(); });
    cbZoomNotes = Toggle(display, d, "cbZoomNotes", tr("Zoom notes"), false);
    cbOwnerReservation = Toggle(display, d, "cbOwnerReservation", tr("No owner reservations"), false);
    cbOwnerReservation->setTristate(true);
    connect(cbOwnerReservation, &QCheckBox::stateChanged, this, [this] { UpdateOwnerCaption(); });
    cbExtResInfo = Toggle(display, d, "cbExtResInfo", tr("Ext. res. info"), false);
    cbExtResInfo->setToolTip(tr("Show extended reservation info"));
    cbReservationNotes = Toggle(display, d, "cbReservationNotes", tr("Reservation notes"), false);
    cbArrangementNotes = Toggle(display, d, "cbArrangementNotes", tr("Arrangement notes"), false);
    cbSalesNotes = Toggle(display, d, "cbSalesNotes", tr("Sales notes"), false);
    connect(cbExtResInfo, &QCheckBox::toggled, this, [this](bool AOn) {
        for (QCheckBox* n : {cbReservationNotes, cbArrangementNotes, cbSalesNotes})
            n->setEnabled(AOn);
    });
    rbCreatedBy = AddCriteriaRadioButton(display, d, "rbCreatedBy", tr("Created by"));
    rbCompletedBy = AddCriteriaRadioButton(display, d, "rbCompletedBy", tr("Completed by"));
    rbCreatedBy->setChecked(true);
    AddStateToggles(display, d);
    cbDeviation = Toggle(display, d, "cbDeviation", tr("No Deviation"), false);
    cbDeviation->setTristate(true);
    cbDeviation->setCheckState(Qt::PartiallyChecked);
    connect(cbDeviation, &QCheckBox::stateChanged, this, [this] {
        cbDeviation->setText(Deviation() == TYesNo::ynNo    ? tr("No Deviation")
                             : Deviation() == TYesNo::ynYes ? tr("Deviation only")
                                                            : tr("Deviation included"));
    });
    cbDeviation->setText(tr("Deviation included"));
    d->addStretch();

    AddSortChoice(c->SortByPanel()->widget(), c->Contents(TUsageType::utSortBy));

    // Reservation statuses (the reservation list only).
    QWidget* status = c->StatusPanel()->widget();
    QVBoxLayout* s = c->Contents(TUsageType::utStatus);
    lblStatus = new QLabel(tr("Reservation status"), status);
    s->addWidget(lblStatus);
    using S = TReservationStatus;
    Statuses = TodoReportTexts::AddStatusToggles(status, s,
                                                 {S::rsTentative, S::rsProvisional, S::rsConfirmed, S::rsGuaranteed,
                                                  S::rsInhouse, S::rsOutOfHouse, S::rsWaitinglist});
    btnStatusAll = Statuses.btnAll;
    btnStatusDefault = Statuses.btnDefault;
    btnStatusNone = Statuses.btnNone;

    AddPeriod(c->PeriodPanel()->widget(), c->Contents(TUsageType::utPeriod));
    TickHandedHotelsIn(rcblHotel);
    SetReportType(AKind);
}

void TGroupDepositumForm::Creating()
{
    TStandardReportModulForm_W10::Creating();
    TodoReportTexts::CaptionTypeToggles({cbSingle, cbGroupsRes, cbWalkIn, cbConference, cbMeetings, cbDayRoom, cbOther1, cbOther2});
    if (GetLoginSMX().SignedIn()) {
        CaptionNoteToggles();
        FOwnerToggleAllowed = TRoomFX::GetAnyOwnerRooms(-1);
    }
    SetOwnerState(TReportOwnerReservation::rorIncluded);
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(THotelSetupTX::SystemDateGet());
    spedIncludeDeletedUser->setChecked(false);
    FillUsers(true);
    SetReportType(FSubReportType);
}

void TGroupDepositumForm::AfterConstruction()
{
    TStandardReportModulForm_W10::AfterConstruction();
    SetHotelList(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
    FillRooms();
    CategoryClick();
}

void TGroupDepositumForm::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    bbtnTypesAll->click();
    SetStates(false);
    ResetSortAndPeriod();
    cbZoomNotes->setChecked(false);
    cbDeviation->setCheckState(Qt::PartiallyChecked);
    cbRooms->SetUnCheckedAll();
    edReferenceNumber->clear();
    SetOwnerState(TReportOwnerReservation::rorIncluded);
    Statuses.Set(TodoReportTexts::TStatusToggles::shDefault);
    spedIncludeDeletedUser->setChecked(false);
    FillUsers(true);
    cbExtResInfo->setChecked(false);
    for (QCheckBox* n : {cbReservationNotes, cbArrangementNotes, cbSalesNotes})
        n->setEnabled(false);
    rbCreatedBy->setChecked(true);
}

QList<QCheckBox*> TGroupDepositumForm::Categories() const
{
    return {cbGroups, cbNameList, cbShared, cbReservations, cbPrivate, cbCustomer, cbSchedule, cbMaintenance};
}

void TGroupDepositumForm::SetReportType(TSubReportType AKind)
{
    FSubReportType = AKind;
    using K = TSubReportType;
    const std::pair<QCheckBox*, K> owners[] = {{cbGroups, K::srtTodoGroup},         {cbNameList, K::srtTodoNamelist},
                                               {cbShared, K::srtTodoShared},        {cbReservations, K::srtTodoReservation},
                                               {cbPrivate, K::srtTodoPrivate},      {cbCustomer, K::srtTodoCustomer},
                                               {cbSchedule, K::srtTodoSchedule},    {cbMaintenance, K::srtTodoCleaning}};
    for (const auto& [toggle, owner] : owners) {
        const bool own = AKind == owner || AKind == K::srtTodoAll;
        toggle->setEnabled(own);
        toggle->setChecked(own);
    }
    cbOwnerReservation->setVisible(FOwnerToggleAllowed && (AKind == K::srtTodoGroup || AKind == K::srtTodoNamelist ||
                                                           AKind == K::srtTodoReservation || AKind == K::srtTodoCleaning));
    const bool statuses = AKind == K::srtTodoReservation;
    for (QWidget* w : QList<QWidget*>{lblStatus, btnStatusAll, btnStatusDefault, btnStatusNone})
        w->setVisible(statuses);
    for (QCheckBox* t : Statuses.ByStatus)
        t->setVisible(statuses);
    Criteria()->MenuButton(TUsageType::utStatus)->setVisible(statuses);
    if (!statuses)
        Criteria()->StatusPanel()->hide();
    CategoryClick();
}

int TGroupDepositumForm::ReportAutomationReportType() const
{
    // The first list (groups) is rartTodoGroups; the others follow in kind order.
    return int(TReportAutomationReportType::rartTodoGroups) + int(FSubReportType) - int(TSubReportType::srtTodoGroup);
}

void TGroupDepositumForm::CategoryClick()
{
    const bool reservations = cbReservations->isChecked();
    lblReference->setVisible(reservations);
    edReferenceNumber->setVisible(reservations);
    const bool rooms = cbMaintenance->isChecked();
    if (rooms && RoomPanel->isHidden())
        FillRooms();
    RoomPanel->setVisible(rooms);
    bool typesShown = true;
    for (QCheckBox* c : {cbCustomer, cbShared, cbPrivate, cbSchedule, cbMaintenance})
        typesShown = typesShown && !c->isChecked();
    TypePanel->setVisible(typesShown);
    cbExtResInfo->setEnabled(reservations);
}

void TGroupDepositumForm::FillRooms()
{
    QSet<int> checked;
    for (int i = 0; i < cbRooms->Count(); ++i)
        if (cbRooms->IsChecked(i))
            checked << cbRooms->Objects(i);
    cbRooms->Clear();
    if (!GetLoginSMX().SignedIn())
        return;
    QStringList hotels;
    for (int i = 0; i < rcblHotel->Count(); ++i)
        if (rcblHotel->Checked(i))
            hotels << QString::number(rcblHotel->Objects(i));
    if (hotels.isEmpty())
        return;
    TRoomFX rooms;
    rooms.SelectHotelNumber(hotels.join(QLatin1Char(',')), QString());
    rooms.Open();
    for (rooms.First(); !rooms.Eof(); rooms.Next()) {
        const int key = rooms.Properties->RoomNumber();
        const int index = cbRooms->AddItem(QString::number(rooms.Properties->Number()), key);
        if (checked.contains(key))
            cbRooms->SetChecked(index, true);
    }
}

void TGroupDepositumForm::FillUsers(bool ACheckAll)
{
    ReportFormParts::FillStaff(*rzclUser, spedIncludeDeletedUser->isChecked(), ACheckAll);
}

void TGroupDepositumForm::SetFromDate(TDateTime AValue)
{
    FFromDate = AValue;
    lblFrom->setText(DateToStr(AValue));
}

void TGroupDepositumForm::SetToDate(TDateTime AValue)
{
    FToDate = AValue;
    lblTo->setText(DateToStr(AValue));
}

TReportOwnerReservation TGroupDepositumForm::OwnerState() const
{
    switch (cbOwnerReservation->checkState()) {
    case Qt::Unchecked: return TReportOwnerReservation::rorExcluded;
    case Qt::Checked: return TReportOwnerReservation::rorOnly;
    default: return TReportOwnerReservation::rorIncluded;
    }
}

void TGroupDepositumForm::SetOwnerState(TReportOwnerReservation AState)
{
    cbOwnerReservation->setCheckState(AState == TReportOwnerReservation::rorExcluded ? Qt::Unchecked
                                      : AState == TReportOwnerReservation::rorOnly   ? Qt::Checked
                                                                                       : Qt::PartiallyChecked);
    UpdateOwnerCaption();
}

void TGroupDepositumForm::UpdateOwnerCaption()
{
    switch (OwnerState()) {
    case TReportOwnerReservation::rorExcluded: cbOwnerReservation->setText(tr("No owner reservations")); break;
    case TReportOwnerReservation::rorOnly: cbOwnerReservation->setText(tr("Owner reservations only")); break;
    case TReportOwnerReservation::rorIncluded: cbOwnerReservation->setText(tr("Owner reservations included")); break;
    }
}

void TGroupDepositumForm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    QStringList rooms;
    for (int i = 0; i < cbRooms->Count(); ++i)
        if (cbRooms->IsChecked(i))
            rooms << QString::number(cbRooms->Objects(i));
    AFile.WriteString(AKey, RoomKey, rooms.join(QLatin1Char(',')));
    AFile.WriteInteger(AKey, OwnerStateKey, int(OwnerState()));
    QStringList unticked;
    for (int i = 0; i < rzclUser->Count(); ++i)
        if (!rzclUser->Checked(i))
            unticked << QString::number(rzclUser->Objects(i));
    AFile.WriteString(AKey, UserKey, unticked.join(QLatin1Char(',')));
}

void TGroupDepositumForm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    const auto numbers = [&](const QString& AName) {
        QSet<int> set;
        for (const QString& item : AFile.ReadString(AKey, AName, QString()).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int n = item.trimmed().toInt(&ok);
            if (ok)
                set << n;
        }
        return set;
    };
    FillRooms();
    const QSet<int> rooms = numbers(RoomKey);
    for (int i = 0; i < cbRooms->Count(); ++i)
        cbRooms->SetChecked(i, rooms.contains(cbRooms->Objects(i)));
    const int owner = AFile.ReadInteger(AKey, OwnerStateKey, int(TReportOwnerReservation::rorIncluded));
    SetOwnerState(owner >= 0 && owner <= int(TReportOwnerReservation::rorIncluded) ? TReportOwnerReservation(owner)
                                                                                   : TReportOwnerReservation::rorIncluded);
    FillUsers(false);
    // Staff created after the setting come checked: only the named ones are unchecked.
    const QSet<int> unticked = numbers(UserKey);
    for (int i = 0; i < rzclUser->Count(); ++i)
        rzclUser->SetChecked(i, !unticked.contains(rzclUser->Objects(i)));
}

bool TGroupDepositumForm::AllSelected() const
{
    for (QCheckBox* c : {cbGroups, cbNameList, cbShared, cbReservations, cbPrivate, cbCustomer, cbSchedule})
        if (!c->isChecked())
            return false;
    return true;
}

TFollowUpTypeSet TGroupDepositumForm::TypeSet() const
{
    using T = TFollowUpType;
    TFollowUpTypeSet set;
    if (cbGroups->isChecked())
        set.Include(T::futGroups);
    if (cbNameList->isChecked())
        set.Include(T::futNameList);
    if (cbShared->isChecked())
        set.Include(T::futInternal);
    if (cbReservations->isChecked())
        set.Include(T::futReservation).Include(T::futProvisional).Include(T::futTentative);
    if (cbPrivate->isChecked())
        set.Include(T::futPersonal);
    if (cbCustomer->isChecked())
        set.Include(T::futCustomer);
    if (cbSchedule->isChecked())
        set.Include(T::futSchedule);
    if (cbMaintenance->isChecked())
        set.Include(T::futCleaning);
    return set;
}

TFollowUpStateSet TGroupDepositumForm::StateSet() const
{
    return TodoReportTexts::StateSet(cbTodo, cbDone, cbCancelled);
}

TReservationTypeSet TGroupDepositumForm::ReservationTypeSet() const
{
    TReservationTypeSet set;
    if (TypePanel->isHidden())
        return set;
    using R = TReservationType;
    const std::pair<const QCheckBox*, R> toggles[] = {{cbSingle, R::rtSingle},    {cbGroupsRes, R::rtGroup},
                                                      {cbWalkIn, R::rtWalkIn},    {cbConference, R::rtConference},
                                                      {cbMeetings, R::rtMeeting}, {cbDayRoom, R::rtDayRoom},
                                                      {cbOther1, R::rtOther1},    {cbOther2, R::rtOther2}};
    for (const auto& [toggle, type] : toggles)
        if (toggle->isChecked())
            set.Include(type);
    return set;
}

QString TGroupDepositumForm::ReservationStatusCSV() const
{
    if (FSubReportType != TSubReportType::srtTodoReservation)
        return QString();
    // "-1" alone when none is checked: then no reservation to-do qualifies.
    QStringList list{QStringLiteral("-1")};
    for (int status : StatusOrder)
        if (Statuses.ByStatus[status]->isChecked())
            list << QString::number(status);
    return list.join(QLatin1Char(','));
}

TYesNo TGroupDepositumForm::Deviation() const
{
    switch (cbDeviation->checkState()) {
    case Qt::Unchecked: return TYesNo::ynNo;
    case Qt::Checked: return TYesNo::ynYes;
    default: return TYesNo::ynUndefined;
    }
}

QString TGroupDepositumForm::TitleText() const
{
    return Period.Title(tr("Todo list until "), tr("Todo list %1 to %2"), tr("Todo listof all "), windowTitle());
}

QString TGroupDepositumForm::StateCriteriaText() const
{
    return TodoReportTexts::StateCriteriaText(cbTodo, cbDone, cbCancelled);
}

QString TGroupDepositumForm::TypesText() const
{
    const QList<QCheckBox*> order{cbGroups, cbNameList, cbShared, cbReservations,
                                  cbPrivate, cbCustomer, cbSchedule, cbMaintenance};
    if (FAllSelected)
        return tr("Types: ") + tr("All");
    for (const QCheckBox* c : order)
        if (c->isChecked())
            return tr("Types: ") + c->text();
    return tr("Types: ") + tr("All");
}

QString TGroupDepositumForm::StatusFooterText() const
{
    constexpr int CaptionLength = 11;
    if (FSubReportType != TSubReportType::srtTodoReservation)
        return QString();
    QStringList captions;
    for (int status : StatusOrder)
        if (Statuses.ByStatus[status]->isChecked())
            captions << Statuses.ByStatus[status]->text().trimmed().left(CaptionLength);
    return tr("Reservation status criteria: %1").arg(captions.join(QStringLiteral(", ")));
}

TppReport* TGroupDepositumForm::PrepareNew()
{
    TStandardReportModulForm_W10::PrepareNew();
    if (TVelkadoSplash* splash = Splash()) {
        splash->SetCaption(tr("Building Group report... "));
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
        splash->SetShowGauge(false);
        splash->SetMaxPosition(ProgressMaximum);
        splash->show();
    }
    const auto closeSplash = [this] {
        if (TVelkadoSplash* splash = Splash())
            splash->close();
    };
    QString bad;
    const QList<int64_t> references = TodoReportTexts::ParseNumbers(edReferenceNumber->text(), bad);
    if (!bad.isEmpty()) {
        closeSplash();
        TDialog::MessageDLGCenter(this, tr("'%1' is not a number").arg(bad), TMsgDlgType::mtError,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return nullptr;
    }
    const auto csv = [](const QList<int64_t>& ANumbers) {
        QStringList list;
        for (int64_t n : ANumbers)
            list << QString::number(n);
        return list.join(QLatin1Char(','));
    };
    FAllSelected = AllSelected();
    QList<int64_t> hotels, rooms, users;
    if (TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS)
        for (int i = 0; i < rcblHotel->Count(); ++i)
            if (rcblHotel->Checked(i))
                hotels << rcblHotel->Objects(i);
    for (int i = 0; i < cbRooms->Count(); ++i)
        if (cbRooms->IsChecked(i))
            rooms << cbRooms->Objects(i);
    for (int i = 0; i < rzclUser->Count(); ++i)
        if (rzclUser->Checked(i))
            users << rzclUser->Objects(i);
    const TFollowUPFX::TSortMode sort = rbSortName->isChecked()        ? TFollowUPFX::TSortMode::smName
                                        : rbSortReference->isChecked() ? TFollowUPFX::TSortMode::smReference
                                                                       : TFollowUPFX::TSortMode::smDate;
    const TFollowUpShowState show = Period.ShowState();
    const bool extended = cbExtResInfo->isChecked() && cbExtResInfo->isEnabled();
    const TReportOwnerReservation owner =
        cbOwnerReservation->isHidden() ? TReportOwnerReservation::rorIncluded : OwnerState();

    if (!FFollowupFX)
        FFollowupFX = std::make_unique<TFollowUPFX>(nullptr, nullptr);
    FFollowupFX->Client()->Close();
    FFollowupFX->Close();
    FFollowupFX->SelectTodoReports(cbCustomer->isChecked() && !FAllSelected, ReservationTypeSet(), show, FFromDate, FToDate,
                                   TypeSet(), StateSet(), csv(hotels), sort, Deviation(), csv(rooms), csv(references), owner,
                                   ReservationStatusCSV(), csv(users), extended, cbReservationNotes->isChecked(),
                                   cbArrangementNotes->isChecked(), cbSalesNotes->isChecked());
    // Chosen rooms keep the maintenance to-dos of those rooms only; the select lists the
    // others without a room.
    TDataSet& rows = *FFollowupFX->Client();
    rows.SetFiltered(false);
    rows.OnFilterRecord = nullptr;
    if (!rooms.isEmpty() && TypeSet().Contains(TFollowUpType::futCleaning)) {
        rows.OnFilterRecord = [](TDataSet& ARow, bool& AAccept) {
            AAccept = ARow.FieldByName(QStringLiteral("Type"))->AsInteger() != int(TFollowUpType::futCleaning) ||
                      !ARow.FieldByName(QStringLiteral("RoomNumber"))->IsNull();
        };
        rows.SetFiltered(true);
    }
    rows.Open();
    BuildLayouts();
    if (TVelkadoSplash* splash = Splash())
        splash->StepIt(1);
    if (FFollowupFX->Client()->IsEmpty()) {
        closeSplash();
        TDialog::MessageDLGCenter(this, tr("No items meet selected criteria"), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return nullptr;
    }
    GetEmailInfo()->Subject = TitleText();
    TppReport& report = extended ? *FReportExt : *FReport1;
    report.Footer().SetVisible(!IsExcelFormat() || THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport));
    report.OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    closeSplash();
    return &report;
}
