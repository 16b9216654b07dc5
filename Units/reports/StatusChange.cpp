#include "Units/reports/StatusChange.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/AuditLogFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/MiscSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace {


// The window's settings of the "To" toggles, with their defaults when missing.
const QString KeyToWaitingList = QStringLiteral("ToWaitingList");
const QString KeyToTentativ = QStringLiteral("ToTentativ");
const QString KeyToProvisional = QStringLiteral("ToProvisional");
const QString KeyToConfirmed = QStringLiteral("ToConfirmed");
const QString KeyToGuaranteed = QStringLiteral("ToGuaranteed");
const QString KeyToInHouse = QStringLiteral("ToInHouse");
const QString KeyToOutofHouse = QStringLiteral("ToOutofHouse");
const QString KeyToXCancelled = QStringLiteral("ToXCancelled");
const QString KeyToNoShow = QStringLiteral("ToNoShow");

constexpr double FontSize = 8;
constexpr double RowHeight = 4;
constexpr double CaptionTop = 24;

constexpr auto L = TppTextAlignment::taLeftJustified;
constexpr auto Rt = TppTextAlignment::taRightJustified;

// One column of the detail line and its caption.
struct TColumn {
    const char* Caption;
    const char* Field;
    double Left;
    double Width;
    TppTextAlignment Alignment;
};
constexpr TColumn Columns[] = {
    {"Reference", "ReferenceNumber", 0, 22, L}, {"Date", "Modified_Date", 23, 28, L}, {"Arrival", "ArrivalDate", 52, 12, L},
    {"Name", "FullName", 65, 45, L},            {"Company", "CompanyName", 111, 40, L}, {"Rooms", "NumberOfRooms", 152, 10, Rt},
    {"Amount", "TotalPrice", 163, 27, Rt},
};
constexpr const TColumn& ColRooms = Columns[5];
constexpr const TColumn& ColAmount = Columns[6];

}   // namespace

TStatusChange::TStatusChange(QWidget* AOwner, const QString& AReportName) : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Control - Status change"));
    TReportCriteriaPanels* c = Criteria();
    c->HeaderLabel(TUsageType::utStatus)->setText(tr("From Status"));

    // "To Status": below the base's status buttons, in a frame whose top margin keeps the
    // panel its distance from "All".
    QWidget* status = c->StatusPanel()->widget();
    FToStatusFrame = new QWidget(status);
    FToStatusFrame->setObjectName(QStringLiteral("pnlToStatusFrame"));
    auto* frame = new QVBoxLayout(FToStatusFrame);
    frame->setContentsMargins(0, ToStatusGap, 0, 0);
    pnlToStatus = new QWidget(FToStatusFrame);
    pnlToStatus->setObjectName(QStringLiteral("pnlToStatus"));
    frame->addWidget(pnlToStatus);
    auto* to = new QVBoxLayout(pnlToStatus);
    to->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(tr("To Status"), pnlToStatus);
    caption->setObjectName(QStringLiteral("lblToStatus"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    to->addWidget(caption);
    auto* grid = new QGridLayout;
    to->addLayout(grid);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    cbToTentativ = AddCriteriaCheckBox(pnlToStatus, left, "cbToTentativ", tr("Tentativ"));
    cbToProvisional = AddCriteriaCheckBox(pnlToStatus, left, "cbToProvisional", tr("Provisional"));
    cbToConfirmed = AddCriteriaCheckBox(pnlToStatus, left, "cbToConfirmed", tr("Confirmed"));
    cbToGuaranteed = AddCriteriaCheckBox(pnlToStatus, left, "cbToGuaranteed", tr("Guaranteed"));
    cbToInHouse = AddCriteriaCheckBox(pnlToStatus, left, "cbToInHouse", tr("In-House"));
    cbToOutOfHouse = AddCriteriaCheckBox(pnlToStatus, right, "cbToOutOfHouse", tr("Out of House"));
    cbToXCancelled = AddCriteriaCheckBox(pnlToStatus, right, "cbToXCancelled", tr("X-Cancelled"));
    cbToNoShow = AddCriteriaCheckBox(pnlToStatus, right, "cbToNoShow", tr("No-Show"));
    cbToWaitinglist = AddCriteriaCheckBox(pnlToStatus, right, "cbToWaitinglist", tr("WaitingList"));
    auto* buttons = new QHBoxLayout;
    to->addLayout(buttons);
    connect(AddCriteriaButton(pnlToStatus, buttons, "bbtnToStatusAll", tr("All")), &QPushButton::clicked, this,
            [this] { bbtnToStatusAllClick(true); });
    connect(AddCriteriaButton(pnlToStatus, buttons, "bbtnToDefaultStatus", tr("Default")), &QPushButton::clicked, this,
            [this] { bbtnToDefaultStatusClick(); });
    connect(AddCriteriaButton(pnlToStatus, buttons, "bbtnToStatusNone", tr("None")), &QPushButton::clicked, this,
            [this] { bbtnToStatusAllClick(false); });
    QVBoxLayout* s = c->Contents(TUsageType::utStatus);
    s->insertWidget(std::max(0, s->count() - 1), FToStatusFrame);

    HideNotesAndPageControls();
    rbtn_Sort_GrpAlpha->setText(tr("Company name"));
    rbtn_Sort_Date->setText(tr("Modified Date"));
    rbtn_Sort_RoomNumber->setText(tr("Arrival date"));
}

TStatusChange::~TStatusChange() = default;

void TStatusChange::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    // The "To Status" panel keeps its own place among the status toggles.
    SetArrangeSlideToogles(false);
    bbtnSelectAllStatusClick(false);
    bbtnToDefaultStatusClick();
}

void TStatusChange::resizeEvent(QResizeEvent* AEvent)
{
    TADIListsStandardMDIForm_W10::resizeEvent(AEvent);
    PlaceToStatus();
}

void TStatusChange::showEvent(QShowEvent* AEvent)
{
    TADIListsStandardMDIForm_W10::showEvent(AEvent);
    PlaceToStatus();
}

void TStatusChange::PlaceToStatus()
{
    QWidget* status = Criteria()->StatusPanel()->widget();
    const auto* all = status->findChild<QPushButton*>(QStringLiteral("bbtnSelectAllStatus"));
    if (!all || !status->layout())
        return;
    status->layout()->activate();
    // The frame's top margin makes up the rest of the gap that the layout leaves.
    const int allBottom = all->mapTo(status, QPoint(0, all->height())).y();
    const int margin = std::max(0, allBottom + ToStatusGap - FToStatusFrame->y());
    QMargins m = FToStatusFrame->layout()->contentsMargins();
    if (m.top() != margin) {
        m.setTop(margin);
        FToStatusFrame->layout()->setContentsMargins(m);
        status->layout()->activate();
    }
}

void TStatusChange::closeEvent(QCloseEvent* AEvent)
{
    if (FPipeline)
        FPipeline->SetDataSet(nullptr);
    FAuditLogFX.reset();
    TADIListsStandardMDIForm_W10::closeEvent(AEvent);
}

QList<std::pair<QCheckBox*, TReservationStatus>> TStatusChange::ToToggles() const
{
    using St = TReservationStatus;
    return {{cbToConfirmed, St::rsConfirmed},   {cbToProvisional, St::rsProvisional}, {cbToGuaranteed, St::rsGuaranteed},
            {cbToWaitinglist, St::rsWaitinglist}, {cbToTentativ, St::rsTentative},     {cbToInHouse, St::rsInhouse},
            {cbToOutOfHouse, St::rsOutOfHouse}, {cbToXCancelled, St::rsCancelled},     {cbToNoShow, St::rsNoShow}};
}

void TStatusChange::bbtnToDefaultStatusClick()
{
    for (const auto& [toggle, status] : ToToggles())
        toggle->setChecked(toggle == cbToConfirmed || toggle == cbToProvisional || toggle == cbToGuaranteed ||
                           toggle == cbToWaitinglist || toggle == cbToTentativ);
}

void TStatusChange::bbtnToStatusAllClick(bool AAll)
{
    for (const auto& [toggle, status] : ToToggles())
        toggle->setChecked(AAll);
}

void TStatusChange::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    bbtnSelectAllStatusClick(false);
    bbtnToStatusAllClick(false);
}

void TStatusChange::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1SaveProperties(AFile, AKey);
    AFile.WriteBool(AKey, KeyToWaitingList, cbToWaitinglist->isChecked());
    AFile.WriteBool(AKey, KeyToTentativ, cbToTentativ->isChecked());
    AFile.WriteBool(AKey, KeyToProvisional, cbToProvisional->isChecked());
    AFile.WriteBool(AKey, KeyToConfirmed, cbToConfirmed->isChecked());
    AFile.WriteBool(AKey, KeyToGuaranteed, cbToGuaranteed->isChecked());
    AFile.WriteBool(AKey, KeyToInHouse, cbToInHouse->isChecked());
    AFile.WriteBool(AKey, KeyToOutofHouse, cbToOutOfHouse->isChecked());
    AFile.WriteBool(AKey, KeyToXCancelled, cbToXCancelled->isChecked());
    AFile.WriteBool(AKey, KeyToNoShow, cbToNoShow->isChecked());
}

void TStatusChange::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1ReadProperties(AFile, AKey);
    if (!AFile.SectionExists(AKey))
        return;
    cbToWaitinglist->setChecked(AFile.ReadBool(AKey, KeyToWaitingList, true));
    cbToTentativ->setChecked(AFile.ReadBool(AKey, KeyToTentativ, true));
    cbToProvisional->setChecked(AFile.ReadBool(AKey, KeyToProvisional, true));
    cbToConfirmed->setChecked(AFile.ReadBool(AKey, KeyToConfirmed, true));
    cbToGuaranteed->setChecked(AFile.ReadBool(AKey, KeyToGuaranteed, true));
    cbToInHouse->setChecked(AFile.ReadBool(AKey, KeyToInHouse, true));
    cbToOutOfHouse->setChecked(AFile.ReadBool(AKey, KeyToOutofHouse, true));
    cbToXCancelled->setChecked(AFile.ReadBool(AKey, KeyToXCancelled, false));
    cbToNoShow->setChecked(AFile.ReadBool(AKey, KeyToNoShow, false));
}

TReservationStatusSet TStatusChange::FromStatusSet() const
{
    using St = TReservationStatus;
    const std::pair<QCheckBox*, St> toggles[] = {
        {cbConfirmed, St::rsConfirmed},   {cbProvisional, St::rsProvisional}, {cbGuaranteed, St::rsGuaranteed},
        {cbWaitingList, St::rsWaitinglist}, {cbTentativ, St::rsTentative},   {cbInHouse, St::rsInhouse},
        {cbOutOfHouse, St::rsOutOfHouse}, {cbXCancelled, St::rsCancelled},   {cbNoShow, St::rsNoShow}};
    TReservationStatusSet result;
    for (const auto& [toggle, status] : toggles)
        if (toggle->isChecked())
            result.Include(status);
    return result;
}

TReservationStatusSet TStatusChange::ToStatusSet() const
{
    TReservationStatusSet result;
    for (const auto& [toggle, status] : ToToggles())
        if (toggle->isChecked())
            result.Include(status);
    return result;
}

TReservationTypeSet TStatusChange::TypeSet() const
{
    using R = TReservationType;
    const std::pair<QCheckBox*, R> toggles[] = {{cbSingle, R::rtSingle},         {cbGroups, R::rtGroup},     {cbWalkIn, R::rtWalkIn},
                                                {cbConference, R::rtConference}, {cbMeetings, R::rtMeeting}, {cbDayRoom, R::rtDayRoom},
                                                {cbOther1, R::rtOther1},         {cbOther2, R::rtOther2}};
    TReservationTypeSet result;
    for (const auto& [toggle, type] : toggles)
        if (toggle->isChecked())
            result.Include(type);
    return result;
}

QString TStatusChange::SortIndex() const
{
    const std::pair<QRadioButton*, const char*> order[] = {{rbtn_Sort_Alfa, "FullName"},
                                                           {rbtn_Sort_Ref, "ReferenceNumber;GuestNumber"},
                                                           {rbtn_Sort_GrpAlpha, "CompanyName"},
                                                           {rbtn_Sort_RoomNumber, "ArrivalDate"},
                                                           {rbtn_Sort_Date, "Modified_Date"}};
    for (const auto& [toggle, fields] : order)
        if (toggle->isChecked())
            return QString::fromLatin1(fields);
    return QString();
}

QString TStatusChange::Title() const
{
    if (std::floor(double(FromDate())) == std::floor(double(ToDate())))
        return tr("Status Change on: %1").arg(DateToStr(FromDate()));
    return tr("%1 on period: %2 to %3").arg(tr("Status Change"), DateToStr(FromDate()), DateToStr(ToDate()));
}

TppReport* TStatusChange::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    ShowProgress(tr("Status Change"), tr("Drawing report.... Please wait"));
    if (!FAuditLogFX) {
        FAuditLogFX = std::make_unique<TAuditLogFX>();
    } else {
        FAuditLogFX->Client()->Close();
        FAuditLogFX->Close();
    }
    FAuditLogFX->SelectForReservationStatusChangeReport(CheckedHotelNumbers(), FromStatusSet(), ToStatusSet(), FromDate(), ToDate(),
                                                        TypeSet());
    TDataSet& rows = *FAuditLogFX->Client();
    rows.Open();
    if (!FPipeline)
        FPipeline = std::make_unique<TppDBPipeline>(&rows, QStringLiteral("ppDBPipeline1"));

    if (rows.IsEmpty()) {
        ShowNoReservations();
        return result;
    }
    BuildLayout();
    const QString format = TMiscSMX::PriceDisplayFormat();
    FAmount->SetDisplayFormat(format);
    FAmountTotal->SetDisplayFormat(format);
    rows.SetIndexFieldNames(SortIndex());
    rows.First();
    GetEmailInfo()->Subject = tr("Status Change %1 - %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    CloseProgress();
    return FReport.get();
}

void TStatusChange::BuildLayout()
{
    if (FReport)
        return;
    FReport = NewListLayout(QStringLiteral("ppReportStatusChange"), FPipeline.get(), FontSize, [this] { return Title(); });
    TppReport& r = *FReport;
    const double width = r.PrintableWidth();
    TppBand& header = r.Header();
    header.SetHeight(CaptionTop + RowHeight + 1);
    header.SetPrintHeight(TppPrintHeight::phDynamic);
    for (int i = 1; i <= 3; ++i) {
        TppLabel& criteria = header.AddLabel(QString(), 0, 4.5 + 4.5 * i, 120);
        criteria.SetName(QStringLiteral("lblCriteria%1").arg(i));
        criteria.SetVisible(false);
    }
    for (const TColumn& c : Columns)
        header.AddLabel(tr(c.Caption), c.Left, CaptionTop, c.Width, c.Alignment).Font().Bold = true;
    header.AddHLine(0, CaptionTop + RowHeight + 0.5, width);

    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight);
    for (const TColumn& c : Columns) {
        const QString field = QString::fromLatin1(c.Field);
        TppDBText& t = detail.AddDBText(field, c.Left, 0, c.Width, c.Alignment);
        t.SetName(QStringLiteral("ppDBText") + field);
        if (field == u"ReferenceNumber")
            t.OnGetText = [this](QString& AText) {
                TDataSet& row = *FAuditLogFX->Client();
                AText = TString::FormatCompleteNumber(row.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger(),
                                                      row.FieldByName(QStringLiteral("GuestNumber"))->AsInteger());
            };
        else if (field == u"Modified_Date")
            t.OnGetText = [this](QString& AText) {
                const TDateTime at = FAuditLogFX->Client()->FieldByName(QStringLiteral("Modified_Date"))->AsDateTime();
                AText = DateToStr(at) + QLatin1Char(' ') + FormatDateTime(QStringLiteral("t"), at);
            };
        else if (field == u"ArrivalDate")
            // "/" in a pattern prints the date separator of the format settings.
            t.OnGetText = [this](QString& AText) {
                AText = FormatDateTime(QStringLiteral("dd/mm"), FAuditLogFX->Client()->FieldByName(QStringLiteral("ArrivalDate"))->AsDateTime());
            };
        else if (field == u"TotalPrice")
            FAmount = &t;
    }

    AddPageFooter(r, RowHeight, false);

    TppBand& summary = r.Summary();
    summary.SetHeight(RowHeight + 3);
    summary.AddHLine(ColRooms.Left, 0.5, width - ColRooms.Left);
    summary.AddLabel(tr("Total:"), Columns[4].Left, 1.5, 30).Font().Bold = true;
    TppDBCalc& rooms = summary.AddDBCalc(QString::fromLatin1(ColRooms.Field), ColRooms.Left, 1.5, ColRooms.Width, TppCalcType::dcSum);
    rooms.SetName(QStringLiteral("ppDBCalcRooms"));
    rooms.Font().Bold = true;
    FAmountTotal = &summary.AddDBCalc(QString::fromLatin1(ColAmount.Field), ColAmount.Left, 1.5, ColAmount.Width, TppCalcType::dcSum);
    FAmountTotal->SetName(QStringLiteral("ppDBCalcAmount"));
    FAmountTotal->Font().Bold = true;
}
