#include "Units/reports/DepositumForm.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/followups/FollowUpFX.h"
#include "Units/gui/DialogCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reservations/NoteHeadlineFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>
#include <iterator>

namespace {

constexpr int ProgressMaximum = 100;


QCheckBox* Toggle(QWidget* AOwner, QLayout* ALayout, const char* AName, const QString& ACaption, bool AOn)
{
    QCheckBox* c = AddCriteriaCheckBox(AOwner, ALayout, AName, ACaption);
    c->setChecked(AOn);
    return c;
}

}   // namespace

namespace TodoReportTexts {

QString PriorityText(int APriority)
{
    static const char* const Names[] = {"High", "1",  "2",  "3",  "A",  "A1", "A2", "A3", "B",
                                        "B1",   "B2", "B3", "C",  "C1", "C2", "C3", "Low", "None"};
    if (APriority >= 0 && APriority < int(std::size(Names)))
        return QString::fromLatin1(Names[APriority]);
    return QString::number(APriority);
}

QString StatusLetter(int AStatus)
{
    static const char Letters[] = "CPGWTIOXN";
    if (AStatus >= 0 && AStatus < int(sizeof(Letters)) - 1)
        return QString(QLatin1Char(Letters[AStatus]));
    return QString();
}

QList<int64_t> ParseNumbers(const QString& AText, QString& ABad)
{
    QList<int64_t> numbers;
    ABad.clear();
    for (const QString& raw : AText.split(QLatin1Char(','))) {
        const QString item = raw.trimmed();
        if (item.isEmpty())
            continue;
        bool ok = false;
        const qlonglong n = item.toLongLong(&ok);
        // Only plain digits: a sign or a range ("5-8") is no whole number here.
        bool digits = ok;
        for (const QChar ch : item)
            digits = digits && ch.isDigit();
        if (!digits) {
            ABad = item;
            return {};
        }
        numbers << n;
    }
    return numbers;
}

void AcceptWholeNumbers(QLineEdit* AEdit, bool AMinus)
{
    const QString pattern = AMinus ? QStringLiteral("[0-9,\\-]*") : QStringLiteral("[0-9,]*");
    AEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), AEdit));
}

QString FieldText(const TDataSet& ARows, const char* AName)
{
    const TField* f = ARows.FindField(QString::fromLatin1(AName));
    return f && !f->IsNull() ? f->AsString() : QString();
}

QString StateName(const QString& AState)
{
    static const char* const Names[] = {"TO-DO", "New", "Changed", "Done", "X-Deposits", "XCanclled"};
    bool ok = false;
    const int state = AState.toInt(&ok);
    return ok && state >= 0 && state < int(std::size(Names)) ? QString::fromLatin1(Names[state]) : AState;
}

TFollowUpShowState TPeriodChoice::ShowState() const
{
    if (rbUntil->isChecked())
        return TFollowUpShowState::fussUntil;
    if (rbDate->isChecked())
        return TFollowUpShowState::fussDate;
    return TFollowUpShowState::fussAll;
}

void TPeriodChoice::ShowLabels() const
{
    const bool until = rbUntil->isChecked();
    const bool all = rbAll->isChecked();
    lblFromCaption->setText(until ? QObject::tr("Selected to date ") : QObject::tr("Selected from date "));
    lblFromCaption->setVisible(!all);
    lblFrom->setVisible(!all);
    lblToCaption->setVisible(!all && !until);
    lblTo->setVisible(!all && !until);
}

QString TPeriodChoice::Title(const QString& AUntil, const QString& ARange, const QString& AAll, const QString& ACaption) const
{
    // "Until" selects up to the from date, so the title names that day.
    switch (ShowState()) {
    case TFollowUpShowState::fussUntil: return AUntil + lblFrom->text();
    case TFollowUpShowState::fussDate: return ARange.arg(lblFrom->text(), lblTo->text());
    case TFollowUpShowState::fussAll: break;
    }
    return AAll + ACaption;
}

TPeriodChoice AddPeriodChoice(QWidget* APanel, QVBoxLayout* ALayout)
{
    TPeriodChoice c;
    c.rbUntil = AddCriteriaRadioButton(APanel, ALayout, "rbUntil", QObject::tr("Until"));
    c.rbDate = AddCriteriaRadioButton(APanel, ALayout, "rbDate", QObject::tr("Date"));
    c.rbAll = AddCriteriaRadioButton(APanel, ALayout, "rbAll", QObject::tr("All"));
    c.rbUntil->setChecked(true);
    auto* labels = new QFormLayout;
    ALayout->addLayout(labels);
    c.lblFromCaption = new QLabel(APanel);
    c.lblFrom = new QLabel(APanel);
    c.lblFrom->setObjectName(QStringLiteral("lblFrom"));
    c.lblToCaption = new QLabel(QObject::tr("Selected to date"), APanel);
    c.lblTo = new QLabel(APanel);
    c.lblTo->setObjectName(QStringLiteral("lblTo"));
    labels->addRow(c.lblFromCaption, c.lblFrom);
    labels->addRow(c.lblToCaption, c.lblTo);
    for (QRadioButton* r : {c.rbUntil, c.rbDate, c.rbAll})
        QObject::connect(r, &QRadioButton::toggled, APanel, [c](bool AOn) {
            if (AOn)
                c.ShowLabels();
        });
    ALayout->addStretch();
    c.ShowLabels();
    return c;
}

void CaptionTypeToggles(const std::array<QCheckBox*, 8>& AToggles)
{
    const TSetting settings[] = {TSetting::hsHeaderRatesOnSingleRes,     TSetting::hsHeaderRatesOnGroupRes,
                                 TSetting::hsHeaderRatesOnWalkInRes,     TSetting::hsHeaderRatesOnConferenceRes,
                                 TSetting::hsHeaderRatesOnDayMeetingRes, TSetting::hsHeaderRatesOnDayRoomRes,
                                 TSetting::hsChoseNameOfOtherProduct1,   TSetting::hsChoseNameOfOtherProduct2};
    for (size_t i = 0; i < AToggles.size(); ++i) {
        const QString caption = THotelSetupTX::Setting(settings[i], 0);
        if (!caption.isEmpty())
            AToggles[i]->setText(caption);
        // The two free types exist only when the hotel named them.
        if (settings[i] == TSetting::hsChoseNameOfOtherProduct1 || settings[i] == TSetting::hsChoseNameOfOtherProduct2)
            AToggles[i]->setVisible(!caption.isEmpty());
    }
}

TFollowUpStateSet StateSet(const QCheckBox* ATodo, const QCheckBox* ADone, const QCheckBox* ACancelled)
{
    TFollowUpStateSet set;
    if (ATodo->isChecked())
        set.Include(TFollowUpState::fusNone).Include(TFollowUpState::fusNew).Include(TFollowUpState::fusChanged);
    if (ADone->isChecked())
        set.Include(TFollowUpState::fusDone);
    if (ACancelled->isChecked())
        set.Include(TFollowUpState::fusCanclled);
    return set;
}

QString StateCriteriaText(const QCheckBox* ATodo, const QCheckBox* ADone, const QCheckBox* ACancelled)
{
    QString text = QObject::tr("Type criteria: ");
    for (const QCheckBox* c : {ATodo, ADone, ACancelled})
        if (c->isChecked())
            text += c->text() + QStringLiteral(", ");
    text.chop(2);
    return text;
}

void TStatusToggles::Set(THow AHow) const
{
    for (int status = 0; status < int(ByStatus.size()); ++status)
        ByStatus[status]->setChecked(AHow == shAll || (AHow == shDefault && Defaults.Contains(TReservationStatus(status))));
}

TReservationStatusSet TStatusToggles::Checked() const
{
    TReservationStatusSet set;
    for (int status = 0; status < int(ByStatus.size()); ++status)
        if (ByStatus[status]->isChecked())
            set.Include(TReservationStatus(status));
    return set;
}

TStatusToggles AddStatusToggles(QWidget* APanel, QVBoxLayout* ALayout, const TReservationStatusSet& ADefaults)
{
    using S = TReservationStatus;
    TStatusToggles t;
    t.Defaults = ADefaults;
    // Two buttons a row: the panel is narrow.
    auto* head = new QHBoxLayout;
    ALayout->addLayout(head);
    t.btnAll = AddCriteriaButton(APanel, head, "btnStatusAll", QObject::tr("All"));
    t.btnDefault = AddCriteriaButton(APanel, head, "btnStatusDefault", QObject::tr("Default"));
    auto* second = new QHBoxLayout;
    ALayout->addLayout(second);
    t.btnNone = AddCriteriaButton(APanel, second, "btnStatusNone", QObject::tr("None"));
    second->addStretch();
    const struct {
        S Status;
        const char* Name;
        const char* Caption;
    } toggles[] = {{S::rsTentative, "cbTentativ", "Tentativ"},      {S::rsProvisional, "cbProvisional", "Provisional"},
                   {S::rsConfirmed, "cbConfirmed", "Confirmed"},     {S::rsGuaranteed, "cbGuaranteed", "Guaranteed"},
                   {S::rsInhouse, "cbInHouse", "In-House"},          {S::rsOutOfHouse, "cbOutOfHouse", "Out of House"},
                   {S::rsWaitinglist, "cbWaitingList", "WaitingList"}, {S::rsCancelled, "cbCancelledRes", "X-Cancelled"},
                   {S::rsNoShow, "cbNoShow", "No-Show"}};
    for (const auto& d : toggles)
        t.ByStatus[size_t(d.Status)] = AddCriteriaCheckBox(APanel, ALayout, d.Name, QObject::tr(d.Caption));
    QObject::connect(t.btnAll, &QPushButton::clicked, APanel, [t] { t.Set(TStatusToggles::shAll); });
    QObject::connect(t.btnDefault, &QPushButton::clicked, APanel, [t] { t.Set(TStatusToggles::shDefault); });
    QObject::connect(t.btnNone, &QPushButton::clicked, APanel, [t] { t.Set(TStatusToggles::shNone); });
    ALayout->addStretch();
    t.Set(TStatusToggles::shDefault);
    return t;
}

void TTodoCriteria::AddSortChoice(QWidget* APanel, QVBoxLayout* ALayout)
{
    rbSortDate = AddCriteriaRadioButton(APanel, ALayout, "rbSortDate", QObject::tr("Date"));
    rbSortName = AddCriteriaRadioButton(APanel, ALayout, "rbSortName", QObject::tr("Name"));
    rbSortReference = AddCriteriaRadioButton(APanel, ALayout, "rbSortReference", QObject::tr("Reference number"));
    rbSortDate->setChecked(true);
    ALayout->addStretch();
}

void TTodoCriteria::AddStateToggles(QWidget* APanel, QVBoxLayout* ALayout)
{
    auto* head = new QHBoxLayout;
    ALayout->addLayout(head);
    btnStatesAll = AddCriteriaButton(APanel, head, "btnStatesAll", QObject::tr("All"));
    btnStatesDefault = AddCriteriaButton(APanel, head, "btnStatesDefault", QObject::tr("Default"));
    cbTodo = Toggle(APanel, ALayout, "cbTodo", QObject::tr("To-Do"), true);
    cbDone = Toggle(APanel, ALayout, "cbDone", QObject::tr("Done"), false);
    cbCancelled = Toggle(APanel, ALayout, "cbCancelled", QObject::tr("Cancelled"), false);
    QObject::connect(btnStatesAll, &QPushButton::clicked, APanel, [this] { SetStates(true); });
    QObject::connect(btnStatesDefault, &QPushButton::clicked, APanel, [this] { SetStates(false); });
}

void TTodoCriteria::SetStates(bool AAll) const
{
    cbTodo->setChecked(true);
    cbDone->setChecked(AAll);
    cbCancelled->setChecked(AAll);
}

void TTodoCriteria::AddPeriod(QWidget* APanel, QVBoxLayout* ALayout)
{
    Period = AddPeriodChoice(APanel, ALayout);
    rbUntil = Period.rbUntil;
    rbDate = Period.rbDate;
    rbAll = Period.rbAll;
    lblFromCaption = Period.lblFromCaption;
    lblFrom = Period.lblFrom;
    lblToCaption = Period.lblToCaption;
    lblTo = Period.lblTo;
}

void TTodoCriteria::CaptionNoteToggles() const
{
    TNoteHeadlineFX* headlines = TNoteHeadlineFX::Shared();
    const std::pair<QCheckBox*, int> notes[] = {{cbReservationNotes, 1}, {cbArrangementNotes, 2}, {cbSalesNotes, 3}};
    for (const auto& [toggle, page] : notes)
        toggle->setText(QObject::tr("%1 notes").arg(headlines->GetHeaderText(page)));
}

void TTodoCriteria::ResetSortAndPeriod() const
{
    rbSortDate->setChecked(true);
    rbUntil->setChecked(true);
    Period.ShowLabels();
}

}   // namespace TodoReportTexts

TDepositumForm::~TDepositumForm() = default;

TDepositumForm::TDepositumForm(QWidget* AOwner, const QString& AReportName)
    : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Todo - Depositum"));
    TReportCriteriaPanels* c = Criteria();

    // Filters: customers, reservation types, hotels.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    f->addWidget(new QLabel(tr("Customer number"), filters));
    edCustomerNumber = new QLineEdit(filters);
    edCustomerNumber->setObjectName(QStringLiteral("edCustomerNumber"));
    edCustomerNumber->setPlaceholderText(tr("(no1,no2,no3)"));
    TodoReportTexts::AcceptWholeNumbers(edCustomerNumber, true);
    f->addWidget(edCustomerNumber);
    auto* typeHead = new QHBoxLayout;
    f->addLayout(typeHead);
    typeHead->addWidget(new QLabel(tr("Type"), filters));
    bbtnTypesAll = AddCriteriaButton(filters, typeHead, "bbtnTypesAll", tr("All"));
    bbtnTypesNone = AddCriteriaButton(filters, typeHead, "bbtnTypesNone", tr("None"));
    connect(bbtnTypesAll, &QPushButton::clicked, this, [this] { bbtnTypesAllClick(true); });
    connect(bbtnTypesNone, &QPushButton::clicked, this, [this] { bbtnTypesAllClick(false); });
    cbSingle = Toggle(filters, f, "cbSingle", tr("Single"), true);
    cbGroups = Toggle(filters, f, "cbGroups", tr("Groups"), true);
    cbWalkIn = Toggle(filters, f, "cbWalkIn", tr("WalkIn"), true);
    cbConference = Toggle(filters, f, "cbConference", tr("Conference"), true);
    cbMeetings = Toggle(filters, f, "cbMeetings", tr("Meetings"), true);
    cbDayRoom = Toggle(filters, f, "cbDayRoom", tr("Dayroom"), true);
    cbOther1 = Toggle(filters, f, "cbOther1", tr("Other 1"), true);
    cbOther2 = Toggle(filters, f, "cbOther2", tr("Other 2"), true);
    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    f->addStretch();

    // Display: follow-up states, notes and the arrival date.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    AddStateToggles(display, d);
    cbNotes = Toggle(display, d, "cbNotes", tr("Notes"), false);
    cbSalesNotes = Toggle(display, d, "cbSalesNotes", tr("Sales notes"), false);
    cbReservationNotes = Toggle(display, d, "cbReservationNotes", tr("Reservation notes"), false);
    cbArrangementNotes = Toggle(display, d, "cbArrangementNotes", tr("Arrangement notes"), false);
    cbArrivalDate = Toggle(display, d, "cbArrivalDate", tr("Arrival date"), false);
    d->addStretch();

    AddSortChoice(c->SortByPanel()->widget(), c->Contents(TUsageType::utSortBy));

    // Reservation statuses.
    QWidget* status = c->StatusPanel()->widget();
    QVBoxLayout* s = c->Contents(TUsageType::utStatus);
    using S = TReservationStatus;
    Statuses = TodoReportTexts::AddStatusToggles(
        status, s, {S::rsTentative, S::rsProvisional, S::rsConfirmed, S::rsGuaranteed, S::rsInhouse, S::rsWaitinglist});
    cbOutOfHouse = Statuses.ByStatus[size_t(S::rsOutOfHouse)];
    btnStatusAll = Statuses.btnAll;
    btnStatusNone = Statuses.btnNone;
    btnStatusDefault = Statuses.btnDefault;

    // Period: the three modes and the window's own period labels.
    AddPeriod(c->PeriodPanel()->widget(), c->Contents(TUsageType::utPeriod));
    TickHandedHotelsIn(rcblHotel);
}

void TDepositumForm::Creating()
{
    TStandardReportModulForm_W10::Creating();
    TodoReportTexts::CaptionTypeToggles({cbSingle, cbGroups, cbWalkIn, cbConference, cbMeetings, cbDayRoom, cbOther1, cbOther2});
    if (GetLoginSMX().SignedIn())
        CaptionNoteToggles();
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(THotelSetupTX::SystemDateGet());
}

void TDepositumForm::AfterConstruction()
{
    TStandardReportModulForm_W10::AfterConstruction();
    SetHotelList(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
}

void TDepositumForm::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    bbtnTypesAllClick(true);
    SetStates(false);
    Statuses.Set(TodoReportTexts::TStatusToggles::shDefault);
    ResetSortAndPeriod();
    cbNotes->setChecked(false);
    edCustomerNumber->clear();
    for (QCheckBox* t : {cbReservationNotes, cbArrangementNotes, cbSalesNotes, cbArrivalDate})
        t->setChecked(false);
}

void TDepositumForm::keyPressEvent(QKeyEvent* AEvent)
{
    if (AEvent->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TStandardReportModulForm_W10::keyPressEvent(AEvent);
}

void TDepositumForm::SetFromDate(TDateTime AValue)
{
    FFromDate = AValue;
    lblFrom->setText(DateToStr(AValue));
}

void TDepositumForm::SetToDate(TDateTime AValue)
{
    FToDate = AValue;
    lblTo->setText(DateToStr(AValue));
}

void TDepositumForm::bbtnTypesAllClick(bool AAll)
{
    for (QCheckBox* c : {cbSingle, cbGroups, cbWalkIn, cbConference, cbMeetings, cbDayRoom, cbOther1, cbOther2})
        c->setChecked(AAll);
}

void TDepositumForm::btnStatesClick(bool AAll)
{
    SetStates(AAll);
}

TReservationTypeSet TDepositumForm::TypeSet() const
{
    using R = TReservationType;
    const std::pair<const QCheckBox*, R> toggles[] = {{cbSingle, R::rtSingle},         {cbGroups, R::rtGroup},
                                                      {cbWalkIn, R::rtWalkIn},         {cbConference, R::rtConference},
                                                      {cbMeetings, R::rtMeeting},      {cbDayRoom, R::rtDayRoom},
                                                      {cbOther1, R::rtOther1},         {cbOther2, R::rtOther2}};
    TReservationTypeSet set;
    for (const auto& [toggle, type] : toggles)
        if (toggle->isChecked())
            set.Include(type);
    return set;
}

TReservationStatusSet TDepositumForm::StatusSet() const
{
    return Statuses.Checked();
}

TFollowUpShowState TDepositumForm::ShowState() const
{
    return Period.ShowState();
}

TFollowUpStateSet TDepositumForm::StateSet() const
{
    return TodoReportTexts::StateSet(cbTodo, cbDone, cbCancelled);
}

QString TDepositumForm::TitleText() const
{
    return Period.Title(tr("Deposit statement until "), tr("Deposit statement %1 to %2"), tr("Deposit statement of all "),
                        windowTitle());
}

QString TDepositumForm::StateCriteriaText() const
{
    return TodoReportTexts::StateCriteriaText(cbTodo, cbDone, cbCancelled);
}

TppReport* TDepositumForm::PrepareNew()
{
    TppReport* result = TStandardReportModulForm_W10::PrepareNew();
    if (TVelkadoSplash* splash = Splash()) {
        splash->SetCaption(tr("Building Depositium report..."));
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
        splash->SetShowGauge(false);
        splash->SetMaxPosition(ProgressMaximum);
        splash->show();
        splash->StepIt(1);
    }
    const auto closeSplash = [this] {
        if (TVelkadoSplash* splash = Splash())
            splash->close();
    };
    QString bad;
    const QList<int64_t> customers = TodoReportTexts::ParseNumbers(edCustomerNumber->text(), bad);
    if (!bad.isEmpty()) {
        closeSplash();
        TDialog::MessageDLGCenter(this, tr("'%1' is not a number").arg(bad), TMsgDlgType::mtError,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return nullptr;
    }
    QStringList customerCSV;
    for (int64_t n : customers)
        customerCSV << QString::number(n);

    if (!FFollowupFX)
        FFollowupFX = std::make_unique<TFollowUPFX>(nullptr, nullptr);
    FFollowupFX->Client()->Close();
    FFollowupFX->Close();
    QStringList hotels;
    for (int i = 0; i < rcblHotel->Count(); ++i)
        if (rcblHotel->Checked(i))
            hotels << QString::number(rcblHotel->Objects(i));
    const TFollowUPFX::TSortMode sort = rbSortName->isChecked()        ? TFollowUPFX::TSortMode::smName
                                        : rbSortReference->isChecked() ? TFollowUPFX::TSortMode::smReference
                                                                       : TFollowUPFX::TSortMode::smDate;
    FFollowupFX->SelectTodoReportsDeposit(TypeSet(), StatusSet(), ShowState(), StateSet(), hotels.join(QLatin1Char(',')),
                                          sort, FFromDate, FToDate, customerCSV.join(QLatin1Char(',')),
                                          cbReservationNotes->isChecked(), cbArrangementNotes->isChecked(),
                                          cbSalesNotes->isChecked(), cbArrivalDate->isChecked());
    FFollowupFX->Client()->Open();

    if (FFollowupFX->Client()->IsEmpty()) {
        closeSplash();
        TDialog::MessageDLGCenter(this, tr("No items meet selected criteria"), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return nullptr;
    }
    BuildLayout();
    ApplyRunChoices();
    GetEmailInfo()->Subject = TitleText();
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    TReportBuilderComponent::SetExcelColSpacing(ExcelColumnSpacing);
    closeSplash();
    (void)result;
    return FReport.get();
}
