#include "Units/reports/RoomServiceFormUnit_W10.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/dataclasses/WareGroupFX.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/gui/DepartmentsCheckListBox.h"
#include "Units/gui/DialogCL.h"
#include "Platform/gui/PropSaveFile.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportCheckLists.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reports/DepositumForm.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reservations/NoteHeadlineFX.h"
#include "Units/reservations/ReservationNoteFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

// The keys of the window's own saved criteria.
const char* const KeyDepartments = "Departments";
const char* const KeyWareGroups = "WareGroups";
const char* const KeyWareGroupsABC = "WareGroupsABC";
const char* const KeyWareGroupsNO = "WareGroupsNO";
const char* const KeyWare = "Ware";
const char* const KeyWareABC = "WareABC";
const char* const KeyWareNO = "WareNO";
const char* const KeyPerDay = "ppDay";
const char* const KeyPagePerHotel = "PagePerHotel";

// The ware-group list when no group is checked: a number no group has.
const char* const NoGroup = " -1";

QCheckBox* Toggle(QWidget* AOwner, QLayout* ALayout, const char* AName, const QString& ACaption, bool AOn)
{
    QCheckBox* c = AddCriteriaCheckBox(AOwner, ALayout, AName, ACaption);
    c->setChecked(AOn);
    return c;
}

using ReportCheckLists::AddCheckList;
using ReportCheckLists::SpeedButton;
using ReportCheckLists::FillList;
using ReportCheckLists::UncheckListed;

}   // namespace

TRoomServiceForm::~TRoomServiceForm()
{
    if (ppDBPipeline3)
        ppDBPipeline3->SetDataSet(nullptr);
}

TRoomServiceForm::TRoomServiceForm(QWidget* AOwner, const QString& AReportName)
    : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setObjectName(S("RoomServiceForm"));
    setWindowTitle(tr("Arrangement - Room Service"));
    TReportCriteriaPanels* c = Criteria();

    // Filters: hotels, departments, ware groups, wares, reservation types.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    connect(rcblHotel, &QListWidget::itemChanged, this, [this] {
        if (!FRefreshing)
            HotelsChanged();
    });
    rcblDepartments = new TDepartmentsCheckListBox;
    AddCheckList(filters, f, rcblDepartments, "rcblDepartments", tr("Departments"), btnDepartmentsAll, btnDepartmentsNone, nullptr, nullptr,
                 "Departments");
    rcblWareGroups = new TCheckListBox;
    AddCheckList(filters, f, rcblWareGroups, "rcblWareGroups", tr("Ware groups"), btnWareGroupsAll, btnWareGroupsNone, &sbWareGroupsABC,
                 &sbWareGroupsNO, "WareGroups");
    rcblWare = new TCheckListBox;
    AddCheckList(filters, f, rcblWare, "rcblWare", tr("Ware"), btnWareAll, btnWareNone, &sbWareABC, &sbWareNO, "Ware");
    // A change of the checked groups refills the wares.
    connect(rcblWareGroups, &QListWidget::itemChanged, this, [this] {
        if (!FRefreshing)
            FillWares();
    });
    // Each order pair: one down at most; a click reloads in the order it gives.
    const auto orderPair = [this](QPushButton* AAbc, QPushButton* ANo, std::function<void()> AReload) {
        connect(AAbc, &QPushButton::clicked, this, [AAbc, ANo, AReload] {
            if (AAbc->isChecked())
                ANo->setChecked(false);
            AReload();
        });
        connect(ANo, &QPushButton::clicked, this, [AAbc, ANo, AReload] {
            if (ANo->isChecked())
                AAbc->setChecked(false);
            AReload();
        });
    };
    orderPair(sbWareGroupsABC, sbWareGroupsNO, [this] { FillWareGroups(); });
    orderPair(sbWareABC, sbWareNO, [this] { FillWares(); });

    auto* typeHead = new QHBoxLayout;
    f->addLayout(typeHead);
    typeHead->addWidget(new QLabel(tr("Type"), filters));
    bbtnTypesAll = AddCriteriaButton(filters, typeHead, "bbtnTypesAll", tr("All"));
    bbtnTypesNone = AddCriteriaButton(filters, typeHead, "bbtnTypesNone", tr("None"));
    cbSingle = Toggle(filters, f, "cbSingle", tr("Single"), true);
    cbGroups = Toggle(filters, f, "cbGroups", tr("Groups"), true);
    cbWalkIn = Toggle(filters, f, "cbWalkIn", tr("WalkIn"), true);
    cbConference = Toggle(filters, f, "cbConference", tr("Conference"), true);
    cbMeetings = Toggle(filters, f, "cbMeetings", tr("Meetings"), true);
    cbDayRoom = Toggle(filters, f, "cbDayRoom", tr("Dayroom"), true);
    cbOther1 = Toggle(filters, f, "cbOther1", tr("Other 1"), true);
    cbOther2 = Toggle(filters, f, "cbOther2", tr("Other 2"), true);
    connect(bbtnTypesAll, &QPushButton::clicked, this, [this] {
        for (QCheckBox* t : TypeToggles())
            t->setChecked(true);
    });
    connect(bbtnTypesNone, &QPushButton::clicked, this, [this] {
        for (QCheckBox* t : TypeToggles())
            t->setChecked(false);
    });
    f->addStretch();

    // Display.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    sbArrangementPerDay = SpeedButton(display, d, "sbArrangementPerDay", tr("Arrangement per day"));
    sbArrangementPerDay->setChecked(true);
    sbPagePerHotel = SpeedButton(display, d, "sbPagePerHotel", tr("Page per hotel"));
    d->addWidget(pnlExcelFormat());
    d->addWidget(new QLabel(tr("Group by"), display));
    rbGroupByExtra = AddCriteriaRadioButton(display, d, "rbGroupByExtra", tr("Extra"));
    rbGroupByPacket = AddCriteriaRadioButton(display, d, "rbGroupByPacket", tr("Packet Lines"));
    rbGroupByAll = AddCriteriaRadioButton(display, d, "rbGroupByAll", tr("All"));
    rbGroupByAll->setChecked(true);
    cbOnlyArrival = Toggle(display, d, "cbOnlyArrival", tr("Only on arrival date"), false);
    cbOnlyArrival->setToolTip(tr("Show only on arrival date"));
    cbOnlyDeparture = Toggle(display, d, "cbOnlyDeparture", tr("Only on dep. date"), false);
    cbOnlyDeparture->setToolTip(tr("Show only on departure date"));
    cbSalesNotes = Toggle(display, d, "cbSalesNotes", tr("Sales notes"), false);
    cbReservationNotes = Toggle(display, d, "cbReservationNotes", tr("Reservation notes"), false);
    cbArrangementNotes = Toggle(display, d, "cbArrangementNotes", tr("Arrangement notes"), false);
    cbArrLineNote = Toggle(display, d, "cbArrLineNote", tr("Arr. line note"), false);
    cbInclWithoutRoom = Toggle(display, d, "cbInclWithoutRoom", tr("Incl. res. w/o room"), false);
    cbInclWithoutRoom->setToolTip(tr("Include reservations without allocated room"));
    cbShowRoomName = Toggle(display, d, "cbShowRoomName", tr("Room name instead of number"), false);
    cbGroupByHotel = Toggle(display, d, "cbGroupByHotel", tr("Group by Hotel"), false);
    connect(cbGroupByHotel, &QCheckBox::toggled, this, [this](bool AOn) { sbPagePerHotel->setEnabled(AOn); });
    sbPagePerHotel->setEnabled(false);
    cbShowRooms = Toggle(display, d, "cbShowRooms", tr("Show rooms"), true);
    cbShowBeds = Toggle(display, d, "cbShowBeds", tr("Show beds"), true);
    connect(cbShowRooms, &QCheckBox::clicked, this, [this] { ShowRoomsClicked(cbShowRooms); });
    connect(cbShowBeds, &QCheckBox::clicked, this, [this] { ShowRoomsClicked(cbShowBeds); });
    cbExtraBlankLine = Toggle(display, d, "cbExtraBlankLine", tr("Extra blank line"), false);
    d->addStretch();

    // Sort by: exactly one.
    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* s = c->Contents(TUsageType::utSortBy);
    rbSortName = AddCriteriaRadioButton(sort, s, "rbSortName", tr("Name"));
    rbSortRoom = AddCriteriaRadioButton(sort, s, "rbSortRoom", tr("Room no."));
    rbSortReference = AddCriteriaRadioButton(sort, s, "rbSortReference", tr("Reference no."));
    rbSortTime = AddCriteriaRadioButton(sort, s, "rbSortTime", tr("Time"));
    rbSortWareGroup = AddCriteriaRadioButton(sort, s, "rbSortWareGroup", tr("Ware Group"));
    rbSortWare = AddCriteriaRadioButton(sort, s, "rbSortWare", tr("Ware"));
    rbSortDateTime = AddCriteriaRadioButton(sort, s, "rbSortDateTime", tr("Date/time"));
    rbSortWare->hide();
    rbSortDateTime->hide();
    rbSortName->setChecked(true);
    s->addStretch();

    // Period: the dates handed in, Today and Tomorrow.
    QFormLayout* period = AddPeriodLabels(tr("Selected from date"), tr("Selected to date"), lblFrom, lblTo);
    auto* days = new QHBoxLayout;
    QWidget* periodPanel = c->PeriodPanel()->widget();
    bbtnToday = AddCriteriaButton(periodPanel, days, "bbtnToday", tr("Today"));
    bbtnTomorrow = AddCriteriaButton(periodPanel, days, "bbtnTomorrow", tr("Tomorrow"));
    period->addRow(days);
    connect(bbtnToday, &QPushButton::clicked, this, [this] { bbtnTodayClick(); });
    connect(bbtnTomorrow, &QPushButton::clicked, this, [this] { bbtnTomorrowClick(); });
    c->Contents(TUsageType::utPeriod)->addStretch();
    TickHandedHotelsIn(rcblHotel);
}

std::array<QCheckBox*, 8> TRoomServiceForm::TypeToggles() const
{
    return {cbSingle, cbGroups, cbWalkIn, cbConference, cbMeetings, cbDayRoom, cbOther1, cbOther2};
}

void TRoomServiceForm::Creating()
{
    TStandardReportModulForm_W10::Creating();
    TodoReportTexts::CaptionTypeToggles(TypeToggles());
    if (GetLoginSMX().SignedIn()) {
        TNoteHeadlineFX* headlines = TNoteHeadlineFX::Shared();
        const std::pair<QCheckBox*, int> notes[] = {{cbSalesNotes, 3}, {cbReservationNotes, 1}, {cbArrangementNotes, 2}};
        for (const auto& [toggle, page] : notes)
            toggle->setText(tr("%1 notes").arg(headlines->GetHeaderText(page)));
    }
    cbInclWithoutRoom->setChecked(THotelSetupTX::SettingBool(TSetting::hsIncludeArrWithoutRoomNumber));
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(THotelSetupTX::SystemDateGet());
}

void TRoomServiceForm::AfterConstruction()
{
    FRefreshing = true;
    TStandardReportModulForm_W10::AfterConstruction();
    SetHotelList(rcblHotel);
    FRefreshing = false;
    const bool list = !rcblHotel->isHidden();
    HotelPanel->setVisible(list);
    cbGroupByHotel->setVisible(list);
    sbPagePerHotel->setVisible(list);
    HotelsChanged();
}

void TRoomServiceForm::HotelsChanged()
{
    UpdateRoomInRoomCaptions();
    const QString hotels = CheckedHotels();
    rcblDepartments->SetCheckedDepartmentsFromHotelNumber(hotels.isEmpty() ? QString::number(RoomListReportParts::LoginHotel()) : hotels);
    FillWareGroups();
}

void TRoomServiceForm::UpdateRoomInRoomCaptions()
{
    FEnableRoomInRoom = rcblHotel->Count() > 0 && rcblHotel->Controller()->RoomInRoomEnabled();
    cbShowRooms->setVisible(FEnableRoomInRoom);
    cbShowBeds->setVisible(FEnableRoomInRoom);
    if (!FEnableRoomInRoom)
        return;
    const int customer = rcblHotel->Controller()->RoomInRoomHoteCustomerNumber();
    FMasterRoomName = THotelSetupTX::Setting(TSetting::hsRoomName, customer);
    FSubRoomName = THotelSetupTX::Setting(TSetting::hsSubRoomName, customer);
    cbShowRooms->setText(tr("Show ") + FMasterRoomName);
    cbShowBeds->setText(tr("Show ") + FSubRoomName);
}

void TRoomServiceForm::ShowRoomsClicked(QCheckBox*)
{
    // A list of neither rooms nor beds would be empty: the rooms come back.
    if (!cbShowRooms->isChecked() && !cbShowBeds->isChecked())
        cbShowRooms->setChecked(true);
}

void TRoomServiceForm::FillWareGroups()
{
    FRefreshing = true;
    TWareGroupFX groups;
    groups.SelectJoinWithWareGroupsDepartmentsXtab(false);
    groups.SelectWithActiveDepartment();
    groups.SelectOnlyActive();
    groups.IsWareGroupInHotelList(CheckedHotels(), TBooleanFunction::bfOR);
    groups.SetOrderBySQL(sbWareGroupsABC->isChecked() ? S("ORDER BY Waregroups.Text") : S("ORDER BY Waregroups.SortNumber"));
    groups.Client()->Open();
    FillList(rcblWareGroups, *groups.Client(), "WareGroupNumber", "Text");
    FRefreshing = false;
    FillWares();
}

void TRoomServiceForm::FillWares()
{
    QString checked = TCheckListBoxCL::GetCheckedObjects(rcblWareGroups, true);
    if (checked.isEmpty())
        checked = S(NoGroup);
    TWareFX wares;
    wares.SelectForArrangementReportsListBox(QString(), checked);
    wares.SetOrderBySQL(sbWareABC->isChecked() ? S("ORDER BY Ware.WareName") : S("ORDER BY WAREGROUPS.SortNumber, Ware.SortNumber"));
    wares.Client()->Open();
    FillList(rcblWare, *wares.Client(), "WareNumber", "WareName");
}

void TRoomServiceForm::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    TCheckListBoxCL::SetAllChecked(rcblDepartments, true);
    for (QCheckBox* t : TypeToggles())
        t->setChecked(true);
    rbGroupByAll->setChecked(true);
    cbOnlyArrival->setChecked(false);
    cbOnlyDeparture->setChecked(false);
    TCheckListBoxCL::SetAllChecked(rcblWareGroups, true);
    FillWares();
    rbSortName->setChecked(true);
    sbArrangementPerDay->setChecked(true);
    for (QCheckBox* t : {cbSalesNotes, cbReservationNotes, cbArrangementNotes, cbArrLineNote})
        t->setChecked(false);
    cbInclWithoutRoom->setChecked(THotelSetupTX::SettingBool(TSetting::hsIncludeArrWithoutRoomNumber));
    cbShowRoomName->setChecked(false);
    cbGroupByHotel->setChecked(false);
    sbPagePerHotel->setChecked(false);
    cbExtraBlankLine->setChecked(false);
}

void TRoomServiceForm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteString(AKey, S(KeyDepartments), TCheckListBoxCL::GetCheckedObjects(rcblDepartments, false));
    AFile.WriteString(AKey, S(KeyWareGroups), UncheckedWareGroups());
    AFile.WriteBool(AKey, S(KeyWareGroupsABC), sbWareGroupsABC->isChecked());
    AFile.WriteBool(AKey, S(KeyWareGroupsNO), sbWareGroupsNO->isChecked());
    AFile.WriteString(AKey, S(KeyWare), UncheckedWares());
    AFile.WriteBool(AKey, S(KeyWareABC), sbWareABC->isChecked());
    AFile.WriteBool(AKey, S(KeyWareNO), sbWareNO->isChecked());
    AFile.WriteBool(AKey, S(KeyPerDay), sbArrangementPerDay->isChecked());
    AFile.WriteBool(AKey, S(KeyPagePerHotel), sbPagePerHotel->isChecked());
}

void TRoomServiceForm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    // The orders first: a reload checks every entry, the stored checks come after it.
    const auto order = [&](QPushButton* AButton, const char* AName) {
        const bool down = AFile.ReadBool(AKey, S(AName), false);
        if (down == AButton->isChecked())
            return false;
        AButton->setChecked(down);
        return down;
    };
    const bool groupsAbc = order(sbWareGroupsABC, KeyWareGroupsABC);
    const bool groupsNo = order(sbWareGroupsNO, KeyWareGroupsNO);
    if (groupsAbc || groupsNo)
        FillWareGroups();
    // The ware list is refilled below in the order its buttons now give.
    order(sbWareABC, KeyWareABC);
    order(sbWareNO, KeyWareNO);
    UncheckListed(rcblDepartments, AFile.ReadString(AKey, S(KeyDepartments), {}));
    FRefreshing = true;
    UncheckListed(rcblWareGroups, AFile.ReadString(AKey, S(KeyWareGroups), {}));
    FRefreshing = false;
    FillWares();
    UncheckListed(rcblWare, AFile.ReadString(AKey, S(KeyWare), {}));
    sbArrangementPerDay->setChecked(AFile.ReadBool(AKey, S(KeyPerDay), true));
    sbPagePerHotel->setChecked(AFile.ReadBool(AKey, S(KeyPagePerHotel), false));
}

void TRoomServiceForm::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    lblFrom->setText(DateToStr(AValue));
}

void TRoomServiceForm::SetToDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(AValue));
}

void TRoomServiceForm::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.isEmpty())
        TickHotels(*rcblHotel, AValue);
}

QString TRoomServiceForm::CheckedHotels() const { return TCheckListBoxCL::GetCheckedObjects(rcblHotel, true); }
QString TRoomServiceForm::CheckedDepartments() const { return TCheckListBoxCL::GetCheckedObjects(rcblDepartments, true); }
QString TRoomServiceForm::UncheckedWareGroups() const { return TCheckListBoxCL::GetCheckedObjects(rcblWareGroups, false); }
QString TRoomServiceForm::UncheckedWares() const { return TCheckListBoxCL::GetCheckedObjects(rcblWare, false); }

TReservationTypeSet TRoomServiceForm::TypeSet() const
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

TArrangementStatus TRoomServiceForm::Kind() const
{
    if (rbGroupByExtra->isChecked())
        return TArrangementStatus::asOnlyExtra;
    if (rbGroupByPacket->isChecked())
        return TArrangementStatus::asOnlyPacket;
    if (rbGroupByAll->isChecked())
        return TArrangementStatus::asBoth;
    return TArrangementStatus::asNoArr;
}

TDateStatus TRoomServiceForm::DateCondition() const
{
    if (cbOnlyArrival->isChecked())
        return TDateStatus::dsOnlyArrival;
    if (cbOnlyDeparture->isChecked())
        return TDateStatus::dsOnlyDeparture;
    return TDateStatus::dsBoth;
}

QString TRoomServiceForm::OrderText() const
{
    QString text = S("ORDER BY ");
    if (sbArrangementPerDay->isChecked())
        text += S(" ArrangementLines.[Date], ");
    if (!cbGroupByHotel->isHidden() && cbGroupByHotel->isChecked())
        text += S(" HotelName, ");
    if (rbSortRoom->isChecked())
        text += S(" RoomNumberSort");
    else if (rbSortReference->isChecked())
        text += S(" RESERVATIONS.ReferenceNumber");
    else if (rbSortTime->isChecked() || rbSortDateTime->isChecked())
        text += S(" [Time]");
    else if (rbSortWareGroup->isChecked() || rbSortWare->isChecked())
        text += S(" WareGroups.SortNumber, Ware.SortNumber");
    else
        text += S(" GuestName");
    return text;
}

bool TRoomServiceForm::OnlyBeds() const { return !cbShowRooms->isChecked(); }
bool TRoomServiceForm::OnlyRooms() const { return !cbShowBeds->isChecked(); }

QString TRoomServiceForm::Field(const char* AName) const
{
    return FArrangementLineFX ? TodoReportTexts::FieldText(*FArrangementLineFX->Client(), AName) : QString();
}

QString TRoomServiceForm::DepartmentsLine() const
{
    return tr("Departments : ") + TCheckListBoxCL::GetCheckedString(rcblDepartments, true, false);
}

QString TRoomServiceForm::TypesLine() const
{
    QString text = tr("Type criteria: ");
    for (QCheckBox* t : TypeToggles())
        if (t->isChecked() && !t->isHidden())
            text += t->text() + S(", ");
    if (text.endsWith(S(", ")))
        text.chop(2);
    return text;
}

QString TRoomServiceForm::IncludesLine() const
{
    QString what;
    if (rbGroupByExtra->isChecked())
        what = tr("Extra");
    else if (rbGroupByPacket->isChecked())
        what = tr("Packet Lines");
    else if (rbGroupByAll->isChecked())
        what = tr("Extra, Packet Lines");
    return tr("Includes: ") + what;
}

QString TRoomServiceForm::TitleText() const
{
    if (sbArrangementPerDay->isChecked()) {
        const QString day = Field("Dato").trimmed();
        return tr("Room Service List on ") + day.mid(6, 2) + S("-") + day.mid(4, 2) + S("-") + day.left(4);
    }
    return tr("Room Service List from ") + lblFrom->text() + tr(" to ") + lblTo->text();
}

QStringList TRoomServiceForm::NoteLines() const
{
    QStringList lines;
    const bool notes = cbReservationNotes->isChecked() || cbArrangementNotes->isChecked() || cbSalesNotes->isChecked();
    if (notes) {
        QString reservation, arrangement, sales;
        TReservationNoteFX::GetAllNote(Field("ReferenceNumber").toInt(), Field("GuestNumber").toInt(), reservation, arrangement, sales, -1);
        const std::pair<QCheckBox*, QString> pages[] = {
            {cbReservationNotes, reservation}, {cbArrangementNotes, arrangement}, {cbSalesNotes, sales}};
        for (const auto& [toggle, text] : pages)
            if (toggle->isChecked())
                lines << text.trimmed();
    }
    if (cbArrLineNote->isChecked()) {
        const QString note = TArrangementLineFX::NoteGet(Field("ArrangementLineNumber").toInt()).trimmed();
        if (!note.isEmpty())
            lines << note;
    }
    if (cbExtraBlankLine->isChecked())
        lines << QString();
    return lines;
}

TppReport* TRoomServiceForm::PrepareNew()
{
    TppReport* result = TStandardReportModulForm_W10::PrepareNew();
    const auto closeSplash = [this] {
        if (TVelkadoSplash* splash = Splash())
            splash->close();
    };
    if (!FArrangementLineFX)
        FArrangementLineFX = std::make_unique<TArrangementLineFX>();
    TDataSet& rows = *FArrangementLineFX->Client();
    rows.Close();
    FArrangementLineFX->SelectForRoomService(CheckedHotels(), GetFromDate(), GetToDate(), CheckedDepartments(), UncheckedWareGroups(),
                                             UncheckedWares(), TypeSet(), Kind(), cbInclWithoutRoom->isChecked(), DateCondition(),
                                             OrderText(), cbShowRoomName->isChecked(), OnlyBeds(), OnlyRooms(), !cbShowRooms->isHidden());
    rows.Open();
    if (rows.IsEmpty()) {
        closeSplash();
        TDialog::MessageDLGCenter(this, tr("No items meet selected criteria"), TMsgDlgType::mtInformation, TMsgDlgButtons{TMsgDlgBtn::mbOK},
                                  0);
        return nullptr;
    }
    BuildLayout();
    ApplyRunChoices();
    rows.First();
    if (sbArrangementPerDay->isChecked()) {
        const QString day = Field("Dato").trimmed();
        GetEmailInfo()->Subject = tr("Room Service List on ") + day.mid(6, 2) + S("-") + day.mid(4, 2) + S("-") + day.left(4);
    } else {
        GetEmailInfo()->Subject = tr("Room Service List from ") + lblFrom->text() + S(" ") + tr("to") + S(" ") + lblTo->text();
    }
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    closeSplash();
    (void)result;
    return FReport.get();
}
