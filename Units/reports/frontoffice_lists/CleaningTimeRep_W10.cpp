#include "Units/reports/frontoffice_lists/CleaningTimeRep_W10.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/data/BasicClient.h"
#include "Units/gui/DialogCL.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/rooms/CleanStatusLogFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

const QString TCleaningTime::UserKey = QStringLiteral("User");

namespace {

constexpr int ProgressMaximum = 100;
constexpr int MinutesPerHour = 60;

}   // namespace

TCleaningTime::TCleaningTime(QWidget* AOwner, const QString& AReportName) : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("CleaningTime"));
    TReportCriteriaPanels* c = Criteria();
    // No reservation statuses here.
    c->StatusPanel()->hide();
    c->MenuButton(TUsageType::utStatus)->hide();

    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    const ReportFormParts::TStaffCriteria staff = ReportFormParts::AddStaffCriteria(filters, f, tr("Staff"));
    rzclUser = staff.rzclUser;
    bbtnUserAllChecked = staff.bbtnUserAllChecked;
    bbtnUserNoneChecked = staff.bbtnUserNoneChecked;
    spedIncludeDeletedUser = staff.spedIncludeDeletedUser;
    connect(spedIncludeDeletedUser, &QPushButton::clicked, this, [this] { FillUsers(true); });
    f->addStretch();

    QWidget* period = c->PeriodPanel()->widget();
    QFormLayout* p = AddPeriodLabels(tr("Selected from date"), tr("Selected to date"), lblFrom, lblTo);
    TickHandedHotelsIn(rcblHotel);
    auto* buttons = new QHBoxLayout;
    p->addRow(buttons);
    bbtnToday = AddCriteriaButton(period, buttons, "bbtnToday", tr("Today"));
    bbtnTomorrow = AddCriteriaButton(period, buttons, "bbtnTomorrow", tr("Tomorrow"));
    connect(bbtnToday, &QPushButton::clicked, this, [this] { bbtnTodayClick(); });
    connect(bbtnTomorrow, &QPushButton::clicked, this, [this] { bbtnTomorrowClick(); });
    c->Contents(TUsageType::utPeriod)->addStretch();

    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* o = c->Contents(TUsageType::utSortBy);
    rbGroupByUser = AddCriteriaRadioButton(sort, o, "rbGroupByUser", tr("User"));
    rbGroupRoom = AddCriteriaRadioButton(sort, o, "rbGroupRoom", tr("Room"));
    rbGroupByUser->setChecked(true);
    o->addStretch();

    FPipeline = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipelineCleaningTime"));
    BuildLayout();
}

TCleaningTime::~TCleaningTime()
{
    // The pipeline does not outlive the rows it reads.
    FPipeline->SetDataSet(nullptr);
}

void TCleaningTime::Creating()
{
    TStandardReportModulForm_W10::Creating();
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(THotelSetupTX::SystemDateGet());
}

void TCleaningTime::AfterConstruction()
{
    TStandardReportModulForm_W10::AfterConstruction();
    SetHotelList(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
}

void TCleaningTime::closeEvent(QCloseEvent* AEvent)
{
    FPipeline->SetDataSet(nullptr);
    FCleanStatusLogFX.reset();
    TStandardReportModulForm_W10::closeEvent(AEvent);
}

void TCleaningTime::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    lblFrom->setText(DateToStr(AValue));
}

void TCleaningTime::SetToDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(AValue));
}

void TCleaningTime::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.isEmpty())
        TickHotels(*rcblHotel, AValue);
}

void TCleaningTime::FillUsers(bool ACheckAll)
{
    ReportFormParts::FillStaff(*rzclUser, spedIncludeDeletedUser->isChecked(), ACheckAll);
}

void TCleaningTime::SetFormComponents()
{
    // The base's defaults are not this window's.
    spedIncludeDeletedUser->setChecked(true);
    FillUsers(true);
}

void TCleaningTime::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteString(AKey, UserKey, ReportFormParts::ObjectsCSV(*rzclUser, false));
}

void TCleaningTime::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    // The stored list holds the unchecked: staff members added since come out checked.
    FillUsers(false);
    ReportFormParts::CheckAllBut(*rzclUser, AFile.ReadString(AKey, UserKey, QString()));
}

QString TCleaningTime::TimeText(int AMinutes)
{
    if (AMinutes < 1)
        return {};
    return QString::asprintf("%2.2d:%2.2d", AMinutes / MinutesPerHour, AMinutes % MinutesPerHour);
}

QString TCleaningTime::TitleText() const
{
    if (RoomListReportParts::DayNumber(FromDate()) == RoomListReportParts::DayNumber(ToDate()))
        return tr("Cleaning time on: %1").arg(DateToStr(FromDate()));
    return tr("%1 on period: %2 to %3").arg(tr("Cleaning Time"), DateToStr(FromDate()), DateToStr(ToDate()));
}

QString TCleaningTime::Field(const char* AName) const
{
    if (!FCleanStatusLogFX)
        return {};
    const TField* field = FCleanStatusLogFX->Client()->FindField(QString::fromLatin1(AName));
    return field && !field->IsNull() ? field->AsString() : QString();
}

void TCleaningTime::SetGrouping()
{
    const bool byUser = rbGroupByUser->isChecked();
    const QString group = byUser ? QStringLiteral("UserIdCode") : QStringLiteral("Number");
    FGroup->SetBreakName(group);
    FGroupText->SetDataField(group);
    FFirstColumn->SetDataField(byUser ? QStringLiteral("Number") : QStringLiteral("UserIdCode"));
    FFirstCaption->SetCaption(byUser ? tr("Room") : tr("User"));
}

TppReport* TCleaningTime::PrepareNew()
{
    TppReport* result = TStandardReportModulForm_W10::PrepareNew();
    TVelkadoSplash* splash = Splash();
    if (splash) {
        splash->SetCaption(tr("Building %1 report...").arg(tr("Cleaning Time")));
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
        splash->SetShowGauge(false);
        splash->show();
        splash->repaint();
        splash->SetMaxPosition(ProgressMaximum);
        splash->StepIt(1);
    }
    if (!FCleanStatusLogFX)
        FCleanStatusLogFX = std::make_unique<TCleanStatusLogFX>();
    else {
        FCleanStatusLogFX->Client()->Close();
        FCleanStatusLogFX->Close();
    }
    // None checked is no condition: every hotel, every staff member.
    FCleanStatusLogFX->SelectForReport(ReportFormParts::ObjectsCSV(*rcblHotel), ReportFormParts::ObjectsCSV(*rzclUser), QString(),
                                       FromDate(), ToDate(), rbGroupByUser->isChecked() ? TSortByType::sbtUser : TSortByType::sbtRoom);
    TBasicClient& rows = *FCleanStatusLogFX->Client();
    rows.Open();
    FPipeline->SetDataSet(&rows);
    if (rows.IsEmpty()) {
        if (splash)
            splash->close();
        TDialog::MessageDLGCenter(this, tr("No reservations meet the selected criteria."), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return result;
    }
    SetGrouping();
    GetEmailInfo()->Subject = tr("Cleaning Time %1 - %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
    FReport->Footer().SetVisible(THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) || !IsExcelFormat());
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    if (splash)
        splash->close();
    return FReport.get();
}
