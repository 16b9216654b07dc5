#include "Units/reports/SMSReportFrm.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/gui/DialogCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"
#include "Units/sms/SMSLogFX.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int ProgressMaximum = 100;
constexpr int MaxLines = 999;

// A reference number and a user number no message carries.
constexpr int64_t NoReservation = -1;
constexpr int64_t NoUser = -1;

}   // namespace

const QString TSMSReportFrm::UserKey = QStringLiteral("User");

TSMSReportFrm::~TSMSReportFrm() = default;

TSMSReportFrm::TSMSReportFrm(QWidget* AOwner, const QString& AReportName) : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("SMS Report"));
    TReportCriteriaPanels* c = Criteria();
    c->StatusPanel()->hide();
    c->MenuButton(TUsageType::utStatus)->hide();

    // Filters: hotels, staff, reservation numbers.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);

    const ReportFormParts::TStaffCriteria staff = ReportFormParts::AddStaffCriteria(filters, f, tr("Staff"));
    rzclUser = staff.rzclUser;
    bbtnUserAllChecked = staff.bbtnUserAllChecked;
    bbtnUserNoneChecked = staff.bbtnUserNoneChecked;
    spedIncludeDeletedUser = staff.spedIncludeDeletedUser;
    connect(spedIncludeDeletedUser, &QPushButton::clicked, this, [this] { spedIncludeDeletedUserClick(); });
    f->addWidget(new QLabel(tr("Reference no: (1,2,5-8)"), filters));
    edReferenceNumber = new QLineEdit(filters);
    edReferenceNumber->setObjectName(QStringLiteral("edReferenceNumber"));
    AcceptNumberList(edReferenceNumber);
    f->addWidget(edReferenceNumber);
    f->addStretch();

    // Display.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    sbPagePer = AddCriteriaButton(display, d, "sbPagePer", tr("Page per day"));
    sbPagePer->setCheckable(true);
    cbSHowOnlyTotal = AddCriteriaCheckBox(display, d, "cbSHowOnlyTotal", tr("Only total"));
    auto* lines = new QHBoxLayout;
    d->addLayout(lines);
    lines->addWidget(new QLabel(tr("Lines"), display));
    spedLines = new QSpinBox(display);
    spedLines->setObjectName(QStringLiteral("spedLines"));
    spedLines->setRange(0, MaxLines);
    spedLines->setToolTip(tr("0 mens show the complete SMS text"));
    lines->addWidget(spedLines);
    d->addStretch();

    // Sort by.
    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* o = c->Contents(TUsageType::utSortBy);
    rbSortByDate = AddCriteriaRadioButton(sort, o, "rbSortByDate", tr("Send date"));
    rbSortByUser = AddCriteriaRadioButton(sort, o, "rbSortByUser", tr("User"));
    rbSortByPhoneNumber = AddCriteriaRadioButton(sort, o, "rbSortByPhoneNumber", tr("Phone number"));
    rbSortByCountry = AddCriteriaRadioButton(sort, o, "rbSortByCountry", tr("Country"));
    for (QRadioButton* r : {rbSortByDate, rbSortByUser, rbSortByPhoneNumber, rbSortByCountry})
        connect(r, &QRadioButton::toggled, this, [this](bool AOn) {
            if (AOn)
                rbSortByDateClick();
        });
    o->addStretch();

    // Period.
    QWidget* period = c->PeriodPanel()->widget();
    QFormLayout* p = AddPeriodLabels(tr("From"), tr("To"), lblFrom, lblTo);
    TickHandedHotelsIn(rcblHotel);
    auto* days = new QHBoxLayout;
    p->addRow(days);
    bbtnToday = AddCriteriaButton(period, days, "bbtnToday", tr("Today"));
    bbtnTomorrow = AddCriteriaButton(period, days, "bbtnTomorrow", tr("Tomorrow"));
    connect(bbtnToday, &QPushButton::clicked, this, [this] { bbtnTodayClick(); });
    connect(bbtnTomorrow, &QPushButton::clicked, this, [this] { bbtnTomorrowClick(); });
    c->Contents(TUsageType::utPeriod)->addStretch();
}

void TSMSReportFrm::Creating()
{
    TStandardReportModulForm_W10::Creating();
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(THotelSetupTX::SystemDateGet());
    rbSortByUser->setChecked(true);
    spedIncludeDeletedUser->setChecked(true);
    FillUsers(true);
}

void TSMSReportFrm::AfterConstruction()
{
    TStandardReportModulForm_W10::AfterConstruction();
    SetHotelList(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
}

void TSMSReportFrm::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    bbtnUserAllCheckedClick(true);
    rbSortByUser->setChecked(true);
    rbSortByDateClick();
    cbSHowOnlyTotal->setChecked(false);
    edReferenceNumber->clear();
    spedIncludeDeletedUser->setChecked(true);
    FillUsers(true);
    spedLines->setValue(0);
}

void TSMSReportFrm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    QStringList unticked;
    for (int i = 0; i < rzclUser->Count(); ++i)
        if (!rzclUser->Checked(i))
            unticked << QString::number(rzclUser->Objects(i));
    AFile.WriteString(AKey, UserKey, unticked.join(QLatin1Char(',')));
}

void TSMSReportFrm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    FillUsers(false);
    // Only the members named are unticked: staff created after the setting come ticked.
    QSet<int> unticked;
    for (const QString& item : AFile.ReadString(AKey, UserKey, QString()).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int user = item.trimmed().toInt(&ok);
        if (ok)
            unticked << user;
    }
    for (int i = 0; i < rzclUser->Count(); ++i)
        rzclUser->SetChecked(i, !unticked.contains(rzclUser->Objects(i)));
}

void TSMSReportFrm::FillUsers(bool ACheckAll)
{
    ReportFormParts::FillStaff(*rzclUser, spedIncludeDeletedUser->isChecked(), ACheckAll);
}

void TSMSReportFrm::bbtnUserAllCheckedClick(bool AAll)
{
    for (int i = 0; i < rzclUser->Count(); ++i)
        rzclUser->SetChecked(i, AAll);
}

void TSMSReportFrm::spedIncludeDeletedUserClick()
{
    FillUsers(true);
}

void TSMSReportFrm::rbSortByDateClick()
{
    if (rbSortByUser->isChecked())
        sbPagePer->setText(tr("Page per user"));
    else if (rbSortByPhoneNumber->isChecked())
        sbPagePer->setText(tr("Page per phone"));
    else if (rbSortByCountry->isChecked())
        sbPagePer->setText(tr("Page per country"));
    else
        sbPagePer->setText(tr("Page per day"));
}

void TSMSReportFrm::SetDay(int ADaysAfterSystemDate)
{
    const TDateTime day(double(THotelSetupTX::SystemDateGet()) + ADaysAfterSystemDate);
    SetFromDate(day);
    SetToDate(day);
    if (OnUpdateFromDate)
        OnUpdateFromDate(nullptr, day);
    if (OnUpdateToDate)
        OnUpdateToDate(nullptr, day);
    if (OnUpdateDateText)
        OnUpdateDateText(this);
}

void TSMSReportFrm::bbtnTodayClick()
{
    SetDay(0);
}

void TSMSReportFrm::bbtnTomorrowClick()
{
    SetDay(1);
}

TSortModeSMS TSMSReportFrm::SortMode() const
{
    if (rbSortByPhoneNumber->isChecked())
        return TSortModeSMS::smPhone;
    if (rbSortByUser->isChecked())
        return TSortModeSMS::smUser;
    if (rbSortByCountry->isChecked())
        return TSortModeSMS::smCountry;
    return TSortModeSMS::smDate;
}

QList<int64_t> TSMSReportFrm::Ticked(const TCheckListBox& AList)
{
    QList<int64_t> numbers;
    for (int i = 0; i < AList.Count(); ++i)
        if (AList.Checked(i))
            numbers << AList.Objects(i);
    return numbers;
}

QStringList TSMSReportFrm::MemoLines(const QStringList& AText, int ALines)
{
    if (ALines <= 0 || ALines >= AText.size())
        return AText;
    return AText.mid(0, ALines + 1);
}

QString TSMSReportFrm::ReservationText(int AReferenceNumber, int AGuestNumber)
{
    return AReferenceNumber > 0 ? TString::FormatCompleteNumber(AReferenceNumber, AGuestNumber) : QString();
}

TppReport* TSMSReportFrm::PrepareNew()
{
    TppReport* result = TStandardReportModulForm_W10::PrepareNew();
    if (TVelkadoSplash* splash = Splash()) {
        splash->SetCaption(tr("Building %1 report...").arg(tr("SMS Report")));
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
        splash->SetShowGauge(false);
        splash->show();
        splash->SetMaxPosition(ProgressMaximum);
        splash->StepIt(1);
    }
    if (!FSMSLogFX)
        FSMSLogFX = std::make_unique<TSMSLogFX>();
    FSMSLogFX->Client()->Close();
    FSMSLogFX->Close();

    if (!HotelNumberCSV().trimmed().isEmpty())
        SetHotelNumberCSV(HotelNumberCSV());
    TIntegerList references = TIntegerList::Parse(TTStrings::GetNumbers(edReferenceNumber->text()));
    // Typed numbers that expand to none ("8-5") leave every message out, not in.
    if (references.IsEmpty() && !edReferenceNumber->text().trimmed().isEmpty())
        references = TIntegerList({NoReservation});
    // No staff member ticked leaves every message out, as each member unticked does.
    QList<int64_t> users = Ticked(*rzclUser);
    if (users.isEmpty())
        users << NoUser;
    FSMSLogFX->SelectForSMSReport(FromDate(), ToDate(), TIntegerList(Ticked(*rcblHotel)), TIntegerList(users), SortMode(),
                                  references);
    FSMSLogFX->Client()->Open();

    if (FSMSLogFX->Client()->IsEmpty()) {
        if (TVelkadoSplash* splash = Splash())
            splash->close();
        TDialog::MessageDLGCenter(this, tr("No items meet selected criteria"), TMsgDlgType::mtWarning,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return result;
    }
    BuildLayout();
    ApplyRunChoices();
    FReport->SetDeviceType(ppScreenDevice);
    GetEmailInfo()->Subject = tr("SMS Report");
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    if (TVelkadoSplash* splash = Splash())
        splash->close();
    return FReport.get();
}
