#include "Units/reports/economy/OwnerRapport_W10.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/customers/MailAddressesFX.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/dataclasses/WareGroupFX.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/DocumentTypeTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/gui/DialogCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/mail/DomainCheck.h"
#include "Units/mail/MailSend.h"
#include "Units/mail/ReportMail.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportCheckLists.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

const char* const CodeProperty = "StatusCode";
// The stored criteria of the year statement.
const char* const KeyWareGroupsABC = "WareGroupsABC";
const char* const KeyWareGroupsNO = "WareGroupsNO";
const char* const KeyWareGroups = "WareGroups";
const char* const KeyWareABC = "WareABC";
const char* const KeyWareNo = "WareNo";
const char* const KeyWare = "Ware";
// The ware-group list when no group is checked: a number no group has.
const char* const NoGroup = " -1";
// The room list that finds no earlier reservations.
const char* const NoRooms = "-1";
const char* const AttachmentName = "Owner.pdf";
constexpr int ProgressMaximum = 100;
// The mail's kind and what the report dialog does with it, as the mail module takes them.
constexpr TMailType OwnerMailType = TMailType::mltReport;

}   // namespace

void TfrmOwnerRapport::CreateControls()
{
    using namespace ReportCheckLists;
    TReportCriteriaPanels* c = Criteria();

    // Filter: one hotel, the ware groups and wares, the rooms.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f, [this] {
        if (IsYearStatement())
            FillWareGroups();
    }).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    rcblHotel->OnClickCheck = [this](TCheckListBox&, int AIndex) { rcblHotelClickCheck(AIndex); };

    pnlWareGroup = new QWidget(filters);
    pnlWareGroup->setObjectName(S("pnlWareGroup"));
    auto* groupsLayout = new QVBoxLayout(pnlWareGroup);
    groupsLayout->setContentsMargins(0, 0, 0, 0);
    clWareGroup = new TCheckListBox;
    AddCheckList(pnlWareGroup, groupsLayout, clWareGroup, "clWareGroup", tr("Ware groups"), btnWareGroupsAll, btnWareGroupsNone,
                 &spdbtnWareGroupsABC, &spdbtnWareGroupsNO, "WareGroups");
    f->addWidget(pnlWareGroup);
    pnlWare = new QWidget(filters);
    pnlWare->setObjectName(S("pnlWare"));
    auto* waresLayout = new QVBoxLayout(pnlWare);
    waresLayout->setContentsMargins(0, 0, 0, 0);
    clWare = new TCheckListBox;
    AddCheckList(pnlWare, waresLayout, clWare, "clWare", tr("Ware"), btnWareAll, btnWareNone, &spdbtnWareABC, &spdbtnWareNo, "Ware");
    f->addWidget(pnlWare);
    clWareGroup->OnClickCheck = [this](TCheckListBox&, int) { FillWares(); };
    for (QPushButton* b : {btnWareGroupsAll, btnWareGroupsNone})
        connect(b, &QPushButton::clicked, this, [this] { FillWares(); });
    // "Abc" lists by name and "No." by sort number, whatever was chosen before.
    const auto order = [this](QPushButton* ADown, QPushButton* AUp, void (TfrmOwnerRapport::*AReload)()) {
        connect(ADown, &QPushButton::clicked, this, [this, ADown, AUp, AReload] {
            ADown->setChecked(true);
            AUp->setChecked(false);
            (this->*AReload)();
        });
    };
    order(spdbtnWareGroupsABC, spdbtnWareGroupsNO, &TfrmOwnerRapport::FillWareGroups);
    order(spdbtnWareGroupsNO, spdbtnWareGroupsABC, &TfrmOwnerRapport::FillWareGroups);
    order(spdbtnWareABC, spdbtnWareNo, &TfrmOwnerRapport::FillWares);
    order(spdbtnWareNo, spdbtnWareABC, &TfrmOwnerRapport::FillWares);
    spdbtnWareGroupsNO->setChecked(true);
    spdbtnWareNo->setChecked(true);

    auto* roomCaption = new QLabel(tr("Room numbers (1,2,6-8)"), filters);
    roomCaption->setObjectName(S("lblRoomNo"));
    f->addWidget(roomCaption);
    auto* rooms = new QHBoxLayout;
    f->addLayout(rooms);
    edRoomNo = new QLineEdit(filters);
    edRoomNo->setObjectName(S("edRoomNo"));
    AcceptNumberList(edRoomNo);
    rooms->addWidget(edRoomNo);
    btnRoomsAll = AddCriteriaButton(filters, rooms, "btnRoomsAll", tr("A"));
    btnRoomsNone = AddCriteriaButton(filters, rooms, "btnRoomsNone", tr("N"));
    connect(btnRoomsAll, &QPushButton::clicked, this, [this] { btnRoomsAllClick(); });
    connect(btnRoomsNone, &QPushButton::clicked, edRoomNo, &QLineEdit::clear);
    f->addStretch();

    // Display.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    cbOldReservations = AddCriteriaCheckBox(display, d, "cbOldReservations", tr("Old reservations"));
    cbOldReservations->hide();
    cbShowReservationStatus = AddCriteriaCheckBox(display, d, "cbShowReservationStatus", tr("Res. status"));
    cbOnlyTotals = AddCriteriaCheckBox(display, d, "cbOnlyTotals", tr("Only totals"));
    cbExcludeOwnerWareInSpecified = AddCriteriaCheckBox(display, d, "cbExcludeOwnerWareInSpecified", tr("Exclude owner ware in specified"));
    cbOnlyOwnerStay = AddCriteriaCheckBox(display, d, "cbOnlyOwnerStay", tr("Only show owner stay"));
    connect(cbOnlyOwnerStay, &QCheckBox::toggled, this, [this] { cbOnlyOwnerStayClick(); });
    d->addStretch();

    // Status.
    pnlStatus = c->StatusPanel();
    QWidget* status = c->StatusPanel()->widget();
    QVBoxLayout* st = c->Contents(TUsageType::utStatus);
    AddStatusToggles(status, st, CodeProperty,
                     {&cbTentativ, &cbProvisional, &cbConfirmed, &cbGuaranteed, &cbInHouse, &cbOutOfHouse, &cbXCancelled, &cbNoShow,
                      &cbWaitingList});
    for (QCheckBox* toggle : StatusToggles())
        connect(toggle, &QCheckBox::clicked, this, [this] { FOverrideAttr = false; });
    auto* buttons = new QHBoxLayout;
    st->addLayout(buttons);
    btnSelectAllStatus = AddCriteriaButton(status, buttons, "btnSelectAllStatus", tr("All"));
    btnDefaultStatus = AddCriteriaButton(status, buttons, "btnDefaultStatus", tr("Default"));
    btnNoneStatus = AddCriteriaButton(status, buttons, "btnNoneStatus", tr("None"));
    connect(btnSelectAllStatus, &QPushButton::clicked, this, [this] { btnSelectAllStatusClick(true); });
    connect(btnDefaultStatus, &QPushButton::clicked, this, [this] { btnDefaultStatusClick(); });
    connect(btnNoneStatus, &QPushButton::clicked, this, [this] { btnSelectAllStatusClick(false); });
    st->addStretch();

    AddPeriodLabels(tr("Selected from date"), tr("Selected to date"), lblFromDate, lblToDate);
    c->Contents(TUsageType::utPeriod)->addStretch();
    ConnectMenuButtons({TUsageType::utAll, TUsageType::utFilters, TUsageType::utStatus, TUsageType::utDisplay, TUsageType::utSortBy,
                        TUsageType::utPeriod});
}

void TfrmOwnerRapport::Creating()
{
    TStandardReportModulForm_W10::Creating();
    SetHotelList(rcblHotel);
    TickHandedHotelsIn(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
    const bool statement = IsYearStatement();
    setWindowTitle(statement ? tr("Provision - Year Statement") : tr("Provision - Future reservations"));
    pnlWareGroup->setVisible(statement);
    pnlWare->setVisible(statement);
    pnlStatus->setVisible(!statement);
    cbExcludeOwnerWareInSpecified->setVisible(statement);
    cbOnlyOwnerStay->setVisible(!statement);
    if (statement) {
        cbOldReservations->hide();
        cbShowReservationStatus->hide();
        FillWareGroups();
    }
    // Type 26 the previous calendar month, type 27 the current year.
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    const QDate first = statement ? QDate(today.year(), 1, 1) : QDate(today.year(), today.month(), 1).addMonths(-1);
    const QDate last = statement ? QDate(today.year(), 12, 31) : first.addMonths(1).addDays(-1);
    SetFromDate(DateTimeFromQDate(first));
    SetToDate(DateTimeFromQDate(last));
}

void TfrmOwnerRapport::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    edRoomNo->clear();
}

std::array<QCheckBox*, 9> TfrmOwnerRapport::StatusToggles() const
{
    return {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow};
}

void TfrmOwnerRapport::ApplyStatusPreset(const QDate& AFrom)
{
    // The same day as the system date: the stays coming and those in house; the preset is
    // applied here, not through the "Default" button, which would apply it again.
    if (FApplyingPreset)
        return;
    FApplyingPreset = true;
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    const bool booking = AFrom >= today, stayed = AFrom <= today;
    for (QCheckBox* toggle : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ})
        toggle->setChecked(booking);
    cbInHouse->setChecked(stayed);
    cbOutOfHouse->setChecked(AFrom < today);
    cbXCancelled->setChecked(false);
    cbNoShow->setChecked(false);
    FApplyingPreset = false;
}

void TfrmOwnerRapport::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    FFromDate = AValue;
    lblFromDate->setText(DateToStr(AValue));
    ApplyStatusPreset(QDateFromDateTime(AValue));
}

void TfrmOwnerRapport::SetToDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetToDate(AValue);
    FToDate = AValue;
    lblToDate->setText(DateToStr(AValue));
    if (OnUpdateToDate)
        OnUpdateToDate(this, AValue);
}

void TfrmOwnerRapport::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.trimmed().isEmpty())
        TickHotels(*rcblHotel, AValue);
}

QString TfrmOwnerRapport::StatusCSV() const { return CheckedStatusCSV(StatusToggles()); }

int TfrmOwnerRapport::SingleHotelNumber() const { return SingleCheckedHotel(*rcblHotel, NoSingleHotel); }

QStringList TfrmOwnerRapport::RoomList() const
{
    return TTStrings::GetNumbers(edRoomNo->text()).split(u',', Qt::SkipEmptyParts);
}

// --- handlers

void TfrmOwnerRapport::rcblHotelClickCheck(int AIndex)
{
    for (int i = 0; i < rcblHotel->Count(); ++i)
        rcblHotel->SetChecked(i, i == AIndex);
    if (IsYearStatement())
        FillWareGroups();
}

void TfrmOwnerRapport::btnRoomsAllClick()
{
    QString hotels;
    if (TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS)
        hotels = TCheckListBoxCL::GetCheckedObjects(rcblHotel, true);
    TRoomFX rooms;
    rooms.SelectOwnerSettlement(true, QString(), hotels);
    rooms.Open();
    QStringList numbers;
    TDataSet& rows = *rooms.ActiveDataset();
    for (rows.First(); !rows.Eof(); rows.Next())
        numbers << QString::number(rows.FieldByName(S("Number"))->AsInteger());
    rooms.Close();
    edRoomNo->setText(numbers.join(u','));
}

void TfrmOwnerRapport::cbOnlyOwnerStayClick()
{
    const bool own = cbOnlyOwnerStay->isChecked();
    if (own)
        cbOldReservations->setChecked(false);
    cbOldReservations->setEnabled(!own);
}

void TfrmOwnerRapport::btnSelectAllStatusClick(bool AAll)
{
    for (QCheckBox* toggle : StatusToggles())
        toggle->setChecked(AAll);
}

void TfrmOwnerRapport::btnDefaultStatusClick() { ApplyStatusPreset(QDateFromDateTime(FFromDate)); }

void TfrmOwnerRapport::FillWareGroups()
{
    TWareGroupFX groups;
    groups.SelectJoinWithWareGroupsDepartmentsXtab(false);
    groups.SelectWithActiveDepartment();
    groups.SelectOnlyActive();
    if (!HotelPanel->isHidden())
        groups.IsWareGroupInHotelList(TCheckListBoxCL::GetCheckedObjects(rcblHotel, true), TBooleanFunction::bfOR);
    groups.SetOrderBySQL(spdbtnWareGroupsABC->isChecked() ? S("ORDER BY WareGroups.Text") : S("ORDER BY WareGroups.SortNumber, WareGroups.Text"));
    groups.Client()->Open();
    ReportCheckLists::FillList(clWareGroup, *groups.Client(), "WareGroupNumber", "Text");
    FillWares();
}

void TfrmOwnerRapport::FillWares()
{
    QString checked = TCheckListBoxCL::GetCheckedObjects(clWareGroup, true);
    if (checked.isEmpty())
        checked = S(NoGroup);
    TWareFX wares;
    wares.SelectForArrangementReportsListBox(QString(), checked);
    wares.SetOrderBySQL(spdbtnWareABC->isChecked() ? S("ORDER BY Ware.WareName") : S("ORDER BY WAREGROUPS.SortNumber, Ware.SortNumber"));
    wares.Client()->Open();
    ReportCheckLists::FillList(clWare, *wares.Client(), "WareNumber", "WareName");
}

QString TfrmOwnerRapport::WareGroupCSV() const
{
    return TCheckListBoxCL::IsAllItemsChecked(clWareGroup) ? QString() : TCheckListBoxCL::GetCheckedObjects(clWareGroup, true);
}

QString TfrmOwnerRapport::WareCSV() const
{
    return TCheckListBoxCL::IsAllItemsChecked(clWare) ? QString() : TCheckListBoxCL::GetCheckedObjects(clWare, true);
}

void TfrmOwnerRapport::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!IsYearStatement())
        return;
    AFile.WriteBool(AKey, S(KeyWareGroupsABC), spdbtnWareGroupsABC->isChecked());
    AFile.WriteBool(AKey, S(KeyWareGroupsNO), spdbtnWareGroupsNO->isChecked());
    AFile.WriteString(AKey, S(KeyWareGroups), TCheckListBoxCL::GetCheckedObjects(clWareGroup, false));
    AFile.WriteBool(AKey, S(KeyWareABC), spdbtnWareABC->isChecked());
    AFile.WriteBool(AKey, S(KeyWareNo), spdbtnWareNo->isChecked());
    AFile.WriteString(AKey, S(KeyWare), TCheckListBoxCL::GetCheckedObjects(clWare, false));
}

void TfrmOwnerRapport::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!IsYearStatement() || !AFile.SectionExists(AKey))
        return;
    // The order buttons first: a reload checks every entry, the stored groups and wares are
    // unchecked after it.
    const bool groupsAbc = AFile.ReadBool(AKey, S(KeyWareGroupsABC), false);
    spdbtnWareGroupsABC->setChecked(groupsAbc);
    spdbtnWareGroupsNO->setChecked(!groupsAbc && AFile.ReadBool(AKey, S(KeyWareGroupsNO), true));
    const bool waresAbc = AFile.ReadBool(AKey, S(KeyWareABC), false);
    spdbtnWareABC->setChecked(waresAbc);
    spdbtnWareNo->setChecked(!waresAbc && AFile.ReadBool(AKey, S(KeyWareNo), true));
    FillWareGroups();
    ReportCheckLists::UncheckListed(clWareGroup, AFile.ReadString(AKey, S(KeyWareGroups), {}));
    FillWares();
    ReportCheckLists::UncheckListed(clWare, AFile.ReadString(AKey, S(KeyWare), {}));
}

// --- the run

void TfrmOwnerRapport::NoData()
{
    if (TVelkadoSplash* splash = Splash())
        splash->close();
    TDialog::MessageDLGCenter(this, tr("No items meet selected criteria"), TMsgDlgType::mtInformation, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
}

bool TfrmOwnerRapport::SelectData(const QString& ARooms)
{
    const int hotel = SingleHotelNumber();
    if (IsYearStatement()) {
        for (auto* fx : {&YearStatementFX, &YearStatementTotalFX})
            if (!*fx)
                *fx = std::make_unique<TTransactionFX>();
        const QString groups = WareGroupCSV(), wares = WareCSV();
        YearStatementFX->Close();
        YearStatementFX->SelectOwnerYearStatement(FFromDate, FToDate, ARooms, QString(), hotel, false, groups, wares,
                                                  cbExcludeOwnerWareInSpecified->isChecked());
        YearStatementFX->Open();
        YearStatementTotalFX->Close();
        YearStatementTotalFX->SelectOwnerYearStatement(FFromDate, FToDate, ARooms, QString(), hotel, true, groups, wares, false);
        YearStatementTotalFX->Open();
        BindPipelines();
        return !YearStatementFX->ActiveDataset()->IsEmpty();
    }
    if (!CustomerFX)
        CustomerFX = std::make_unique<TCustomerFX>();
    if (!FutureReservationFX)
        FutureReservationFX = std::make_unique<TReservationFX>();
    if (!OwnerResTransactionFX)
        OwnerResTransactionFX = std::make_unique<TTransactionFX>();
    CustomerFX->Close();
    CustomerFX->SelectOwnerCustomer(ARooms, hotel);
    CustomerFX->Open();
    FutureReservationFX->Close();
    FutureReservationFX->SelectOwnerReservations(FFromDate, FToDate, StatusCSV(), ARooms, hotel,
                                                 !cbOnlyOwnerStay->isHidden() && cbOnlyOwnerStay->isChecked());
    FutureReservationFX->Open();
    OwnerResTransactionFX->Close();
    OwnerResTransactionFX->SelectOwnerReservations(FFromDate, FToDate, StatusCSV(), cbOldReservations->isChecked() ? ARooms : S(NoRooms),
                                                   hotel);
    OwnerResTransactionFX->Open();
    // Only houses with expected reservations get a letter.
    QSet<int> reserved;
    TDataSet& future = *FutureReservationFX->ActiveDataset();
    for (future.First(); !future.Eof(); future.Next())
        reserved.insert(future.FieldByName(S("RoomNumberKey"))->AsInteger());
    // The owner rows stay as read; those without expected reservations are filtered out.
    TDataSet& owners = *CustomerFX->ActiveDataset();
    owners.SetFiltered(false);
    owners.OnFilterRecord = [reserved](TDataSet& ARows, bool& AAccept) {
        AAccept = reserved.contains(ARows.FieldByName(QStringLiteral("RoomNumberKey"))->AsInteger());
    };
    owners.SetFiltered(true);
    owners.First();
    BindPipelines();
    return !owners.IsEmpty();
}

TppReport* TfrmOwnerRapport::PrepareNew()
{
    TppReport* result = TStandardReportModulForm_W10::PrepareNew();
    if (TVelkadoSplash* splash = Splash()) {
        splash->SetCaption(tr("Building Owner house report..."));
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
        splash->SetCenterOver(this);
        splash->SetShowGauge(false);
        splash->show();
        splash->SetMaxPosition(ProgressMaximum);
        splash->StepIt(1);
    }
    GetEmailInfo()->Subject = tr("Owner report: ") + QDateFromDateTime(THotelSetupTX::SystemDateGet()).toString(S("ddMMyyyy"));
    if (edRoomNo->text().trimmed().isEmpty())
        btnRoomsAllClick();
    if (edRoomNo->text().trimmed().isEmpty()) {
        NoData();
        return result;
    }
    const QStringList rooms = RoomList();
    ApplyLayoutOptions();
    if (ReportOutputType() == TReportOutputType::rotMail && !IsYearStatement()) {
        MailOwners(rooms);
        if (TVelkadoSplash* splash = Splash())
            splash->close();
        return nullptr;
    }
    TppReport* report = IsYearStatement() ? ppReportOwnerYearStatement() : ppReportOwner();
    report->Reset();
    if (!SelectData(rooms.join(u','))) {
        NoData();
        return result;
    }
    if (TVelkadoSplash* splash = Splash())
        splash->close();
    return report;
}

void TfrmOwnerRapport::MailOwners(const QStringList& ARooms)
{
    const int loginHotel = GetLoginSMX().HotelCustomerNumber();
    const QString subject = GetEmailInfo()->Subject;
    const QString copy = TDomainCheck::SecurityMail(TDocumentType::dtOwnerSettlement, loginHotel);
    QStringList sent, unsent;
    for (const QString& room : ARooms) {
        ppReportOwner()->Reset();
        if (!SelectData(room))
            continue;
        TDataSet& owner = *CustomerFX->ActiveDataset();
        const QString address =
            TMailAddressesFX::GetMailAddress(owner.FieldByName(S("CustomerNumber"))->AsInteger(), TMailAddressType::maDefaultMail).trimmed();
        if (address.isEmpty()) {
            unsent << room + S(" (") + tr("no owner address") + u')';
            continue;
        }
        // Each letter in its own folder, so that the attachment keeps its name.
        QTemporaryDir folder;
        QString error;
        bool ok = false;
        // A transport or hand-over that raises fails this room only; the next ones are still mailed.
        try {
            ok = folder.isValid()
                 && EmailReport(error, ppReportOwner(), TExtraDevicesFormat::edfPDF, QDir(folder.path()).filePath(S(AttachmentName)), {},
                                THotelSetupTX::Setting(TSetting::hsHotelName), THotelSetupTX::Setting(TSetting::hsEMail), address, copy, subject,
                                subject, {}, {}, true, OwnerMailType, loginHotel, false, TMailSender::SaveItemInSend,
                                TRwMAPIBodyFormat::fmtPlainText);
        } catch (const Exception& E) {
            error = E.Message();
        }
        if (ok)
            sent << room;
        else
            unsent << room + S(" (") + (error.isEmpty() ? tr("The mail was not sent.") : error) + u')';
    }
    FMailResult.clear();
    if (!sent.isEmpty())
        FMailResult = tr("Owner report is ready to be send for the following room(s): ") + sent.join(u',') + u',';
    if (!unsent.isEmpty())
        FMailResult += (FMailResult.isEmpty() ? QString() : S(" ")) + tr("Not sent: ") + unsent.join(S(", "));
    if (!FMailResult.isEmpty())
        TDialog::MessageDLGCenter(this, FMailResult, TMsgDlgType::mtInformation, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
}
