#include "Units/reports/DeleteTransactionNoteForm.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/economy/TransactionDeleteNoteFX.h"
#include "Units/gui/DialogCL.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reports/ReportFormParts.h"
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

constexpr int ProgressMaximum = 100;

}   // namespace

const QString TDeleteTransactionNoteFormUnit::UserKey = QStringLiteral("User");

TDeleteTransactionNoteFormUnit::~TDeleteTransactionNoteFormUnit() = default;

TDeleteTransactionNoteFormUnit::TDeleteTransactionNoteFormUnit(QWidget* AOwner, const QString& AReportName)
    : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Control - Delete Note"));
    TReportCriteriaPanels* c = Criteria();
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

    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    sbPagePer = AddCriteriaButton(display, d, "sbPagePer", tr("Page per day"));
    sbPagePer->setCheckable(true);
    cbTransactionNote = AddCriteriaCheckBox(display, d, "cbTransactionNote", tr("Note"));
    cbIncludeReduction = AddCriteriaCheckBox(display, d, "cbIncludeReduction", tr("Include reduction"));
    cbIncludeReduction->hide();
    // The report prints as laid out; no data-only spreadsheet is offered.
    pnlExcelFormat()->hide();
    d->addStretch();

    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* o = c->Contents(TUsageType::utSortBy);
    rbSortByDeleteDate = AddCriteriaRadioButton(sort, o, "rbSortByDeleteDate", tr("Delete date"));
    rbSortByReason = AddCriteriaRadioButton(sort, o, "rbSortByReason", tr("Reason"));
    rbSortByUser = AddCriteriaRadioButton(sort, o, "rbSortByUser", tr("User"));
    rbSortByDepartment = AddCriteriaRadioButton(sort, o, "rbSortByDepartment", tr("Department"));
    for (QRadioButton* r : {rbSortByDeleteDate, rbSortByReason, rbSortByUser, rbSortByDepartment})
        connect(r, &QRadioButton::toggled, this, [this](bool AOn) {
            if (AOn)
                rbSortClick();
        });
    o->addStretch();

    QWidget* period = c->PeriodPanel()->widget();
    QFormLayout* p = AddPeriodLabels(tr("From"), tr("To"), lblFrom, lblTo);
    TickHandedHotelsIn(rcblHotel);
    auto* buttons = new QHBoxLayout;
    p->addRow(buttons);
    btnMonth = AddCriteriaButton(period, buttons, "btnMonth", tr("Month"));
    btnYear = AddCriteriaButton(period, buttons, "btnYear", tr("Year"));
    connect(btnMonth, &QPushButton::clicked, this, [this] { btnMonthClick(); });
    connect(btnYear, &QPushButton::clicked, this, [this] { btnYearClick(); });
    c->Contents(TUsageType::utPeriod)->addStretch();
}

void TDeleteTransactionNoteFormUnit::Creating()
{
    TStandardReportModulForm_W10::Creating();
    const TDateTime today = THotelSetupTX::SystemDateGet();
    SetFromDate(StartOfTheMonth(today));
    SetToDate(DateOf(EndOfTheMonth(today)));
    rbSortByDeleteDate->setChecked(true);
    rbSortClick();
    spedIncludeDeletedUser->setChecked(true);
    FillUsers(true);
}

void TDeleteTransactionNoteFormUnit::AfterConstruction()
{
    TStandardReportModulForm_W10::AfterConstruction();
    SetHotelList(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
}

void TDeleteTransactionNoteFormUnit::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    rbSortByDeleteDate->setChecked(true);
    rbSortClick();
    spedIncludeDeletedUser->setChecked(true);
    FillUsers(true);
}

void TDeleteTransactionNoteFormUnit::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteString(AKey, UserKey, ReportFormParts::ObjectsCSV(*rzclUser, false));
}

void TDeleteTransactionNoteFormUnit::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    // The list is reloaded even without a stored section: staff may have changed since.
    FillUsers(false);
    ReportFormParts::CheckAllBut(*rzclUser, AFile.ReadString(AKey, UserKey, QString()));
}

void TDeleteTransactionNoteFormUnit::FillUsers(bool ACheckAll)
{
    ReportFormParts::FillStaff(*rzclUser, spedIncludeDeletedUser->isChecked(), ACheckAll);
}

void TDeleteTransactionNoteFormUnit::bbtnUserAllCheckedClick(bool AAll)
{
    ReportFormParts::CheckAll(*rzclUser, AAll);
}

void TDeleteTransactionNoteFormUnit::rbSortClick()
{
    if (rbSortByUser->isChecked())
        sbPagePer->setText(tr("Page per user"));
    else if (rbSortByReason->isChecked())
        sbPagePer->setText(tr("Page per reason"));
    else if (rbSortByDepartment->isChecked())
        sbPagePer->setText(tr("Page per Depart."));
    else
        sbPagePer->setText(tr("Page per day"));
}

void TDeleteTransactionNoteFormUnit::btnMonthClick()
{
    const TDateTime today = THotelSetupTX::SystemDateGet();
    SetPeriodAndNotify(StartOfTheMonth(today), DateOf(EndOfTheMonth(today)));
}

void TDeleteTransactionNoteFormUnit::btnYearClick()
{
    const TDateTime today = THotelSetupTX::SystemDateGet();
    SetPeriodAndNotify(StartOfTheYear(today), EndOfTheYear(today));
}

TSortMode TDeleteTransactionNoteFormUnit::SortMode() const
{
    if (rbSortByReason->isChecked())
        return TSortMode::smReason;
    if (rbSortByDepartment->isChecked())
        return TSortMode::smDepartment;
    if (rbSortByUser->isChecked())
        return TSortMode::smUser;
    return TSortMode::smDeleteDate;
}

QString TDeleteTransactionNoteFormUnit::SortCaption() const
{
    for (const QRadioButton* r : {rbSortByDeleteDate, rbSortByReason, rbSortByUser, rbSortByDepartment})
        if (r->isChecked())
            return r->text();
    return QString();
}

QString TDeleteTransactionNoteFormUnit::TitleText() const
{
    return tr("Delete note report ") + DateToStr(FromDate()) + QStringLiteral(" - ") + DateToStr(ToDate());
}

TppReport* TDeleteTransactionNoteFormUnit::PrepareNew()
{
    TppReport* result = TStandardReportModulForm_W10::PrepareNew();
    if (TVelkadoSplash* splash = Splash()) {
        splash->SetCaption(tr("Building Delete Note report..."));
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
        splash->SetShowGauge(false);
        splash->show();
        splash->SetMaxPosition(ProgressMaximum);
        splash->StepIt(1);
    }
    if (!FNotes)
        FNotes = std::make_unique<TTransactionDeleteNoteFX>();
    FNotes->Client()->Close();
    FNotes->Close();
    FNotes->SelectForTransactionDeleteNoteReport(
        FromDate(), ToDate(), cbIncludeReduction->isChecked(), SortMode(), ReportFormParts::ObjectsCSV(*rzclUser),
        TCustomerFX::GetCustomerNumbersFromHotelNumbers(ReportFormParts::ObjectsCSV(*rcblHotel)));
    FNotes->Client()->Open();

    if (FNotes->Client()->IsEmpty()) {
        if (TVelkadoSplash* splash = Splash())
            splash->close();
        TDialog::MessageDLGCenter(this, tr("No Deleted notes in this period."), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return result;
    }
    BuildLayout();
    ApplyRunChoices();
    FReport->SetDeviceType(ppScreenDevice);
    GetEmailInfo()->Subject =
        tr("Delete Note report") + QLatin1Char(' ') + DateToStr(FromDate()) + QStringLiteral(" - ") + DateToStr(ToDate());
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    if (TVelkadoSplash* splash = Splash())
        splash->close();
    return FReport.get();
}

QString TDeleteTransactionNoteFormUnit::Field(const char* AName) const
{
    const TField* field = FNotes->Client()->FindField(QString::fromLatin1(AName));
    return field ? field->AsString() : QString();
}
