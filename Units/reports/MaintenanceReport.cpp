#include "Units/reports/MaintenanceReport.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/data/BasicClient.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/DialogCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

const QString TMaintenanceLog::UserKey = QStringLiteral("User");
const QString TMaintenanceLog::UntilKey = QStringLiteral("Until");
const QString TMaintenanceLog::DateKey = QStringLiteral("Date");
const QString TMaintenanceLog::AllKey = QStringLiteral("All");
const QString TMaintenanceLog::RoomKey = QStringLiteral("Room");

TMaintenanceLog::~TMaintenanceLog() = default;

TMaintenanceLog::TMaintenanceLog(QWidget* AOwner, const QString& AReportName) : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Maintenance"));
    TReportCriteriaPanels* c = Criteria();
    c->StatusPanel()->hide();
    c->MenuButton(TUsageType::utStatus)->hide();

    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f, [this] { FillRooms(); }).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    connect(rcblHotel, &TCheckListBox::itemChanged, this, [this] { FillRooms(); });

    const ReportFormParts::TStaffCriteria staff = ReportFormParts::AddStaffCriteria(filters, f, tr("Assigned to Staff"));
    rzclUser = staff.rzclUser;
    bbtnUserAllChecked = staff.bbtnUserAllChecked;
    bbtnUserNoneChecked = staff.bbtnUserNoneChecked;
    spedIncludeDeletedUser = staff.spedIncludeDeletedUser;
    connect(spedIncludeDeletedUser, &QPushButton::clicked, this, [this] { FillUsers(true); });
    // The rooms: filled for the checked hotels, not shown in this layout.
    RoomPanel = new QWidget(filters);
    auto* roomRows = new QVBoxLayout(RoomPanel);
    roomRows->setContentsMargins(0, 0, 0, 0);
    cxcbRoomNumber = RoomListReportParts::AddCodeCombo(RoomPanel, roomRows, "cxcbRoomNumber", tr("Room"));
    f->addWidget(RoomPanel);
    RoomPanel->hide();
    f->addStretch();

    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    auto* stateHead = new QHBoxLayout;
    d->addLayout(stateHead);
    btnStatesDefault = AddCriteriaButton(display, stateHead, "btnStatesDefault", tr("Default"));
    btnStatesAll = AddCriteriaButton(display, stateHead, "btnStatesAll", tr("All"));
    cbTodo = AddCriteriaCheckBox(display, d, "cbTodo", tr("To-Do"));
    cbDone = AddCriteriaCheckBox(display, d, "cbDone", tr("Done"));
    cbCancelled = AddCriteriaCheckBox(display, d, "cbCancelled", tr("Cancelled"));
    const auto setStates = [this](bool AAll) {
        cbTodo->setChecked(true);
        cbDone->setChecked(AAll);
        cbCancelled->setChecked(AAll);
    };
    connect(btnStatesDefault, &QPushButton::clicked, this, [setStates] { setStates(false); });
    connect(btnStatesAll, &QPushButton::clicked, this, [setStates] { setStates(true); });
    cbDeviation = AddCriteriaCheckBox(display, d, "cbDeviation", tr("Deviation only"));
    cbDeviation->setTristate(true);
    connect(cbDeviation, &QCheckBox::stateChanged, this, [this] { UpdateDeviationCaption(); });
    cbShowImage = AddCriteriaCheckBox(display, d, "cbShowImage", tr("Picture"));
    // The report prints as laid out; no data-only spreadsheet is offered.
    pnlExcelFormat()->hide();
    d->addStretch();

    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* o = c->Contents(TUsageType::utSortBy);
    rbSortDate = AddCriteriaRadioButton(sort, o, "rbSortDate", tr("Date"));
    rbSortRoomNumber = AddCriteriaRadioButton(sort, o, "rbSortRoomNumber", tr("Room Number"));
    rbSortStatus = AddCriteriaRadioButton(sort, o, "rbSortStatus", tr("Status"));
    rbSortCreatedBy = AddCriteriaRadioButton(sort, o, "rbSortCreatedBy", tr("Created by"));
    rbSortCompletedBy = AddCriteriaRadioButton(sort, o, "rbSortCompletedBy", tr("Completed by"));
    rbSortCompletedDate = AddCriteriaRadioButton(sort, o, "rbSortCompletedDate", tr("Completed date"));
    o->addStretch();

    Period = TodoReportTexts::AddPeriodChoice(c->PeriodPanel()->widget(), c->Contents(TUsageType::utPeriod));
    c->Contents(TUsageType::utPeriod)->addStretch();
    TickHandedHotelsIn(rcblHotel);
}

void TMaintenanceLog::Creating()
{
    TStandardReportModulForm_W10::Creating();
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(THotelSetupTX::SystemDateGet());
    SetFormComponents();
}

void TMaintenanceLog::AfterConstruction()
{
    TStandardReportModulForm_W10::AfterConstruction();
    SetHotelList(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
    FillRooms();
}

void TMaintenanceLog::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    cbTodo->setChecked(true);
    cbDone->setChecked(false);
    cbCancelled->setChecked(false);
    cbDeviation->setCheckState(Qt::Checked);
    UpdateDeviationCaption();
    cbShowImage->setChecked(false);
    rbSortDate->setChecked(true);
    Period.rbUntil->setChecked(true);
    Period.ShowLabels();
    cxcbRoomNumber->SetUnCheckedAll();
    spedIncludeDeletedUser->setChecked(true);
    FillUsers(true);
}

void TMaintenanceLog::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    Period.lblFrom->setText(DateToStr(AValue));
}

void TMaintenanceLog::SetToDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetToDate(AValue);
    Period.lblTo->setText(DateToStr(AValue));
}

void TMaintenanceLog::UpdateDeviationCaption()
{
    switch (Deviation()) {
    case TYesNo::ynNo: cbDeviation->setText(tr("No Deviation")); break;
    case TYesNo::ynYes: cbDeviation->setText(tr("Deviation only")); break;
    case TYesNo::ynUndefined: cbDeviation->setText(tr("Deviation included")); break;
    }
}

void TMaintenanceLog::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteString(AKey, UserKey, ReportFormParts::ObjectsCSV(*rzclUser, false));
    AFile.WriteBool(AKey, UntilKey, Period.rbUntil->isChecked());
    AFile.WriteBool(AKey, DateKey, Period.rbDate->isChecked());
    AFile.WriteBool(AKey, AllKey, Period.rbAll->isChecked());
    QStringList rooms;
    for (int i = 0; i < cxcbRoomNumber->Count(); ++i)
        if (cxcbRoomNumber->IsChecked(i))
            rooms << QString::number(cxcbRoomNumber->Objects(i));
    AFile.WriteString(AKey, RoomKey, rooms.join(QLatin1Char(',')));
}

void TMaintenanceLog::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    FillUsers(false);
    ReportFormParts::CheckAllBut(*rzclUser, AFile.ReadString(AKey, UserKey, QString()));
    const std::pair<QRadioButton*, std::pair<const QString*, bool>> buttons[] = {
        {Period.rbUntil, {&UntilKey, true}}, {Period.rbDate, {&DateKey, false}}, {Period.rbAll, {&AllKey, false}}};
    for (const auto& [button, key] : buttons)
        if (AFile.ReadBool(AKey, *key.first, key.second) && !button->isChecked())
            button->setChecked(true);
    Period.ShowLabels();
    QSet<int> rooms;
    for (const QString& item : AFile.ReadString(AKey, RoomKey, QString()).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int room = item.trimmed().toInt(&ok);
        if (ok)
            rooms << room;
    }
    for (int i = 0; i < cxcbRoomNumber->Count(); ++i)
        cxcbRoomNumber->SetChecked(i, rooms.contains(cxcbRoomNumber->Objects(i)));
}

void TMaintenanceLog::FillUsers(bool ACheckAll)
{
    ReportFormParts::FillStaff(*rzclUser, spedIncludeDeletedUser->isChecked(), ACheckAll);
}

void TMaintenanceLog::FillRooms()
{
    cxcbRoomNumber->Clear();
    const QString hotels = ReportFormParts::ObjectsCSV(*rcblHotel);
    if (!GetLoginSMX().SignedIn() || hotels.isEmpty())
        return;
    TRoomFX rooms;
    rooms.SelectHotelNumber(hotels, QString());
    rooms.Open();
    for (rooms.First(); !rooms.Eof(); rooms.Next())
        cxcbRoomNumber->AddItem(QString::number(rooms.Properties->Number()), rooms.Properties->RoomNumber());
}

TFollowUPFX::TSortMode TMaintenanceLog::SortMode() const
{
    using M = TFollowUPFX::TSortMode;
    if (rbSortRoomNumber->isChecked())
        return M::smRoomNumber;
    if (rbSortStatus->isChecked())
        return M::smStatus;
    if (rbSortCreatedBy->isChecked())
        return M::smCreatedBy;
    if (rbSortCompletedBy->isChecked())
        return M::smCompletedBy;
    if (rbSortCompletedDate->isChecked())
        return M::smCompletedDate;
    return M::smDate;
}

TFollowUpStateSet TMaintenanceLog::StateSet() const
{
    return TodoReportTexts::StateSet(cbTodo, cbDone, cbCancelled);
}

TYesNo TMaintenanceLog::Deviation() const
{
    switch (cbDeviation->checkState()) {
    case Qt::Unchecked: return TYesNo::ynNo;
    case Qt::Checked: return TYesNo::ynYes;
    default: return TYesNo::ynUndefined;
    }
}

QString TMaintenanceLog::StateText(int AState)
{
    static const char* const texts[] = {"TO-DO", "New", "Changed", "Done", "X-Deposits", "XCanclled"};
    return AState >= 0 && AState < int(std::size(texts)) ? tr(texts[AState]) : QString::number(AState);
}

QSizeF TMaintenanceLog::PrintedPictureSize(const QSize& APixels, double APixelsPerMm)
{
    if (APixels.width() <= 0 || APixels.height() <= 0)
        return {};
    if (APixels.width() > PicturePixelLimit)
        return {PictureWidth, PictureWidth * APixels.height() / APixels.width()};
    return {APixels.width() / APixelsPerMm, APixels.height() / APixelsPerMm};
}

TppReport* TMaintenanceLog::PrepareNew()
{
    TppReport* result = TStandardReportModulForm_W10::PrepareNew();
    if (TVelkadoSplash* splash = Splash()) {
        splash->Clear();
        splash->SetCaption(tr("Building %1 report...").arg(tr("Maintenance")));
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
        splash->show();
    }
    if (!FFollowUps)
        FFollowUps = std::make_unique<TFollowUPFX>();
    FFollowUps->Client()->Close();
    FFollowUps->Close();
    QStringList rooms;
    for (int i = 0; i < cxcbRoomNumber->Count(); ++i)
        if (cxcbRoomNumber->IsChecked(i))
            rooms << QString::number(cxcbRoomNumber->Objects(i));
    // An empty state set or staff list is no condition.
    FFollowUps->SelectForMaintenanceReport(FromDate(), ToDate(), Period.ShowState(), ReportFormParts::ObjectsCSV(*rcblHotel),
                                           ReportFormParts::ObjectsCSV(*rzclUser), rooms.join(QLatin1Char(',')), Deviation(),
                                           StateSet(), SortMode());
    FFollowUps->Client()->Open();
    if (FFollowUps->Client()->IsEmpty()) {
        if (TVelkadoSplash* splash = Splash())
            splash->close();
        TDialog::MessageDLGCenter(this, tr("No items meet selected criteria"), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return result;
    }
    BuildLayout();
    const bool pictures = cbShowImage->isChecked();
    FLayout->Picture->SetVisible(pictures);
    FLayout->Note->SetWidth(pictures ? NoteWidthWithPicture : NoteWidth);
    FReport->SetDeviceType(ppScreenDevice);
    GetEmailInfo()->Subject = tr("Maintenance");
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    if (TVelkadoSplash* splash = Splash())
        splash->close();
    return FReport.get();
}

QString TMaintenanceLog::Field(const char* AName) const
{
    return TodoReportTexts::FieldText(*FFollowUps->Client(), AName);
}
