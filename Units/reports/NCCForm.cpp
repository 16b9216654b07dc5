#include "Units/reports/NCCForm.h"

#include "Platform/rtl/DatePattern.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/data/BasicClient.h"
#include "Units/gui/DialogCL.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonnelFX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reports/DepositumForm.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString KeyUser = QStringLiteral("User");
const QString KeyArrivalDateFrom = QStringLiteral("ArrivalDateFrom");
const QString KeyArrivalDateTo = QStringLiteral("ArrivalDateTo");
constexpr int ProgressMaximum = 100;
constexpr int MaxRooms = 999;

QString S(const char* AText) { return QString::fromLatin1(AText); }

int WholeDay(TDateTime ADate) { return int(std::floor(ADate.Value())); }

QString DayText(TDateTime ADate) { return FormatDateTime(S("dddd"), ADate) + QLatin1Char(' ') + DateToStr(ADate); }

QDate Day8(const QString& AText) { return QDate::fromString(AText.trimmed(), QStringLiteral("yyyyMMdd")); }

// A box of a panel with a vertical layout, under its title when it has one; placed before
// the panel's closing stretch.
QVBoxLayout* Box(QWidget* AOwner, QVBoxLayout* APanel, const QString& ATitle)
{
    if (!ATitle.isEmpty()) {
        auto* title = new QLabel(ATitle, AOwner);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        APanel->insertWidget(std::max(0, int(APanel->count()) - 1), title);
    }
    auto* box = new QVBoxLayout;
    APanel->insertLayout(std::max(0, int(APanel->count()) - 1), box);
    return box;
}

}   // namespace

TNCCForm::TNCCForm(QWidget* AOwner, const QString& AReportName) : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Control - New / Changed / Cancelled"));
    TReportCriteriaPanels* c = Criteria();

    // Filters: rooms, customer numbers, staff, the arrival period and the kinds of content.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    // Narrow panels: each caption stands above its field.
    QVBoxLayout* more = Box(filters, f, tr("Include reservations with: "));
    more->addWidget(new QLabel(tr("Rooms:"), filters));
    spedNumberOfRooms = new QSpinBox(filters);
    spedNumberOfRooms->setObjectName(S("spedNumberOfRooms"));
    spedNumberOfRooms->setRange(0, MaxRooms);
    more->addWidget(spedNumberOfRooms);
    auto* customerCaption = new QLabel(tr("Customer number (no1,no2,no3)"), filters);
    customerCaption->setWordWrap(true);
    more->addWidget(customerCaption);
    CustomerNumbers = new QLineEdit(filters);
    CustomerNumbers->setObjectName(S("CustomerNumbers"));
    // A list of numbers: digits and ",", as the caption asks.
    AcceptCustomerNumbers(CustomerNumbers);
    more->addWidget(CustomerNumbers);
    cbCompareToArrivalDate = AddCriteriaCheckBox(filters, more, "cbCompareToArrivalDate", tr("Comp. to arr. date"));
    cbCompareToArrivalDate->setToolTip(tr("Only show reservations arrival in the following period"));
    dtpArrivalFrom = new QDateEdit(filters);
    dtpArrivalFrom->setObjectName(S("dtpArrivalFrom"));
    dtpArrivalTo = new QDateEdit(filters);
    dtpArrivalTo->setObjectName(S("dtpArrivalTo"));
    for (const auto& [caption, edit] : {std::pair{tr("From date"), dtpArrivalFrom}, std::pair{tr("To date"), dtpArrivalTo}}) {
        more->addWidget(new QLabel(caption, filters));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QtShortDatePattern());
        edit->setEnabled(false);
        more->addWidget(edit);
    }
    connect(cbCompareToArrivalDate, &QCheckBox::toggled, this, [this](bool AOn) {
        dtpArrivalFrom->setEnabled(AOn);
        dtpArrivalTo->setEnabled(AOn);
    });
    cbWithRooms = AddCriteriaCheckBox(filters, more, "cbWithRooms", tr("Rooms"));
    cbWithHalls = AddCriteriaCheckBox(filters, more, "cbWithHalls", tr("Halls"));
    cbWithTables = AddCriteriaCheckBox(filters, more, "cbWithTables", tr("Tables"));
    QVBoxLayout* paxFrom = Box(filters, f, tr("Pax from: "));
    cbPaxRooms = AddCriteriaCheckBox(filters, paxFrom, "cbPaxRooms", tr("Rooms"));
    cbPaxHalls = AddCriteriaCheckBox(filters, paxFrom, "cbPaxHalls", tr("Halls"));
    cbPaxTables = AddCriteriaCheckBox(filters, paxFrom, "cbPaxTables", tr("Tables"));
    QVBoxLayout* staff = Box(filters, f, tr("Staff"));
    auto* staffButtons = new QHBoxLayout;
    staff->addLayout(staffButtons);
    btnStaffDel = AddCriteriaButton(filters, staffButtons, "btnStaffDel", tr("Del"));
    btnStaffDel->setCheckable(true);
    btnStaffDel->setToolTip(tr("Include deactivated/deleted Staff"));
    btnStaffAll = AddCriteriaButton(filters, staffButtons, "btnStaffAll", tr("All"));
    btnStaffNone = AddCriteriaButton(filters, staffButtons, "btnStaffNone", tr("None"));
    connect(btnStaffDel, &QPushButton::clicked, this, [this] { LoadStaff(true); });
    connect(btnStaffAll, &QPushButton::clicked, this, [this] { CheckStaff(true); });
    connect(btnStaffNone, &QPushButton::clicked, this, [this] { CheckStaff(false); });
    clbStaff = new TCheckListBox(filters);
    clbStaff->setObjectName(S("clbStaff"));
    clbStaff->setMinimumHeight(120);
    staff->addWidget(clbStaff);

    // Display: the kind of entry and what the columns show.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    QVBoxLayout* kinds = Box(display, d, tr("Show"));
    rbNew = AddCriteriaRadioButton(display, kinds, "rbNew", tr("New"));
    rbChanged = AddCriteriaRadioButton(display, kinds, "rbChanged", tr("Changed"));
    rbCancelled = AddCriteriaRadioButton(display, kinds, "rbCancelled", tr("Cancelled"));
    rbAll = AddCriteriaRadioButton(display, kinds, "rbAll", tr("All"));
    rbNewCancelled = AddCriteriaRadioButton(display, kinds, "rbNewCancelled", tr("New / Cancelled"));
    // The display panel holds the base's spreadsheet-format choice too: each choice is a
    // group of its own.
    auto* kindGroup = new QButtonGroup(this);
    for (QRadioButton* r : {rbNew, rbChanged, rbCancelled, rbAll, rbNewCancelled})
        kindGroup->addButton(r);
    QVBoxLayout* shown = Box(display, d, QString());
    cbShowLog = AddCriteriaCheckBox(display, shown, "cbShowLog", tr("Log"));
    cbOnlyMainRes = AddCriteriaCheckBox(display, shown, "cbOnlyMainRes", tr("Only main reservation"));
    cbShowCustomerNumber = AddCriteriaCheckBox(display, shown, "cbShowCustomerNumber", tr("Customer number"));
    cbShowStaff = AddCriteriaCheckBox(display, shown, "cbShowStaff", tr("Staff"));
    cbShowHistStatus = AddCriteriaCheckBox(display, shown, "cbShowHistStatus", tr("Hist. status"));
    cbShowHistStatus->setToolTip(tr("Show status at the time of reservation change"));
    cbShowCurStatus = AddCriteriaCheckBox(display, shown, "cbShowCurStatus", tr("Current status"));
    cbShowCurStatus->setToolTip(tr("Show current reservation status"));
    rbPortrait = AddCriteriaRadioButton(display, shown, "rbPortrait", tr("Portrait"));
    rbLandscape = AddCriteriaRadioButton(display, shown, "rbLandscape", tr("Landscape"));
    auto* orientationGroup = new QButtonGroup(this);
    orientationGroup->addButton(rbPortrait);
    orientationGroup->addButton(rbLandscape);
    auto* excelGroup = new QButtonGroup(this);
    excelGroup->addButton(rbExcelFormatOld);
    excelGroup->addButton(rbExcelFormatNew);
    cbShowCountry = AddCriteriaCheckBox(display, shown, "cbShowCountry", tr("Country"));
    cbTotalPerUser = AddCriteriaCheckBox(display, shown, "cbTotalPerUser", tr("Total per User ID"));
    connect(rbLandscape, &QRadioButton::toggled, this, [this](bool AOn) { cbShowCountry->setEnabled(AOn); });

    // Sort by: the base's toggles under this report's names, and three more.
    rbtn_Sort_GrpAlpha->setText(tr("Company/Agency"));
    rbtn_Sort_RoomNumber->setText(tr("Number of rooms"));
    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* o = c->Contents(TUsageType::utSortBy);
    const int at = std::max(0, int(o->count()) - 1);
    rbSortStatus = AddCriteriaRadioButton(sort, o, "rbSortStatus", tr("Status"));
    rbSortTime = AddCriteriaRadioButton(sort, o, "rbSortTime", tr("Time"));
    rbSortUser = AddCriteriaRadioButton(sort, o, "rbSortUser", tr("User ID"));
    for (QRadioButton* r : {rbSortStatus, rbSortTime, rbSortUser}) {
        o->removeWidget(r);
        o->insertWidget(at, r);
    }
    for (QRadioButton* r : {rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha, rbtn_Sort_Date, rbtn_Sort_Ref, rbtn_Sort_RoomNumber, rbSortStatus, rbSortTime,
                            rbSortUser})
        connect(r, &QRadioButton::toggled, this, [this] { SortChanged(); });

    cbCalcWithVATFactor->hide();
    cbShowRoomName->hide();
    lblExtraLines->hide();
    SpinEditExtraLines->hide();
}

TNCCForm::~TNCCForm() = default;

void TNCCForm::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    // The window places its own boxes among the criteria.
    SetArrangeSlideToogles(false);
    bbtnSelectAllStatusClick(true);
    spedNumberOfRooms->setValue(0);
    CheckBoxOwnerReservation1->setVisible(TRoomFX::GetAnyOwnerRooms(-1));
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    dtpArrivalFrom->setDate(today);
    dtpArrivalTo->setDate(today);
    rbNewCancelled->setChecked(true);
    cbOnlyMainRes->setChecked(true);
    cbPaxRooms->setChecked(true);
    for (QCheckBox* w : {cbWithRooms, cbWithHalls, cbWithTables})
        w->setChecked(true);
    cbShowHistStatus->setChecked(true);
    cbTotalPerUser->setChecked(true);
    rbPortrait->setChecked(true);
    cbShowCountry->setEnabled(false);
    rbtn_Sort_Alfa->setChecked(true);
    btnStaffDel->setChecked(true);
    LoadStaff(true);
    SortChanged();
}

void TNCCForm::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    bbtnSelectAllStatusClick(true);
    rbNewCancelled->setChecked(true);
    cbShowLog->setChecked(false);
    spedNumberOfRooms->setValue(0);
    cbShowCustomerNumber->setChecked(false);
    cbShowStaff->setChecked(false);
    cbShowCountry->setChecked(false);
    CustomerNumbers->clear();
    cbCompareToArrivalDate->setChecked(false);
    btnStaffDel->setChecked(true);
    LoadStaff(true);
    rbPortrait->setChecked(true);
    SetOwnerReservationState(TReportOwnerReservation::rorIncluded);
}


void TNCCForm::closeEvent(QCloseEvent* AEvent)
{
    if (FPipeline)
        FPipeline->SetDataSet(nullptr);
    TADIListsStandardMDIForm_W10::closeEvent(AEvent);
}

void TNCCForm::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    lblFrom->setText(DateToStr(AValue));
}

void TNCCForm::SetToDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(AValue));
}

void TNCCForm::SetHotelNumberCSV(const QString& AValue)
{
    TADIListsStandardMDIForm_W10::SetHotelNumberCSV(AValue);
}

void TNCCForm::LoadStaff(bool ACheckAll)
{
    QList<int> checked;
    for (int i = 0; i < clbStaff->Count(); ++i)
        if (clbStaff->Checked(i))
            checked << clbStaff->Objects(i);
    clbStaff->Clear();
    if (!GetLoginSMX().SignedIn())
        return;
    TPersonnelFX* staff = btnStaffDel->isChecked() ? TPersonnelFX::Shared() : TPersonnelFX::SharedActive();
    TDataSet& rows = *staff->Client();
    if (!rows.Active())
        rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int number = rows.FieldByName(S("UserIDNumber"))->AsInteger();
        const QString name = (rows.FieldByName(S("FirstName"))->AsString() + QLatin1Char(' ') + rows.FieldByName(S("LastName"))->AsString()).trimmed();
        const int row = clbStaff->AddItem(rows.FieldByName(S("UserIDCode"))->AsString() + QStringLiteral(" - ") + name, number);
        clbStaff->SetChecked(row, ACheckAll || checked.contains(number));
    }
}

void TNCCForm::CheckStaff(bool AAll)
{
    for (int i = 0; i < clbStaff->Count(); ++i)
        clbStaff->SetChecked(i, AAll);
}

QString TNCCForm::CheckedUsersCSV() const
{
    QStringList numbers;
    for (int i = 0; i < clbStaff->Count(); ++i)
        if (clbStaff->Checked(i))
            numbers << QString::number(clbStaff->Objects(i));
    return numbers.join(QLatin1Char(','));
}

void TNCCForm::SortChanged()
{
    const bool user = rbSortUser->isChecked();
    cbTotalPerUser->setEnabled(user);
    if (!user)
        cbTotalPerUser->setChecked(false);
}

bool TNCCForm::TotalPerUser() const
{
    return cbTotalPerUser->isEnabled() && cbTotalPerUser->isChecked();
}

void TNCCForm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1SaveProperties(AFile, AKey);
    AFile.WriteString(AKey, KeyUser, CheckedUsersCSV());
    AFile.WriteInteger(AKey, KeyArrivalDateFrom, WholeDay(DateTimeFromQDate(dtpArrivalFrom->date())));
    AFile.WriteInteger(AKey, KeyArrivalDateTo, WholeDay(DateTimeFromQDate(dtpArrivalTo->date())));
}

void TNCCForm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1ReadProperties(AFile, AKey);
    if (!AFile.SectionExists(AKey))
        return;
    LoadStaff(false);
    QList<int> users;
    for (const QString& n : AFile.ReadString(AKey, KeyUser, QString()).split(QLatin1Char(','), Qt::SkipEmptyParts))
        users << n.trimmed().toInt();
    for (int i = 0; i < clbStaff->Count(); ++i)
        clbStaff->SetChecked(i, users.contains(clbStaff->Objects(i)));
    const int today = WholeDay(THotelSetupTX::SystemDateGet());
    dtpArrivalFrom->setDate(QDateFromDateTime(TDateTime(double(AFile.ReadInteger(AKey, KeyArrivalDateFrom, today)))));
    dtpArrivalTo->setDate(QDateFromDateTime(TDateTime(double(AFile.ReadInteger(AKey, KeyArrivalDateTo, today)))));
    SortChanged();
    cbShowCountry->setEnabled(rbLandscape->isChecked());
}

QString TNCCForm::SortIndex() const
{
    const bool perDay = sbPagePerDay->isChecked();
    const QString day = perDay ? S("LogDate;") : QString();
    if (rbSortTime->isChecked())
        return S("LogDate;LogTime;FullName;LogType");
    if (rbtn_Sort_GrpAlpha->isChecked())
        return day + S("Company;LogType");
    if (rbSortStatus->isChecked())
        return day + S("BookingStatus;LogType");
    if (rbtn_Sort_Date->isChecked())
        return day + S("ArrivalDate;BookingStatus;LogType");
    if (rbtn_Sort_Ref->isChecked())
        return day + S("ReferenceNumber;GuestNumber;LogType");
    if (rbtn_Sort_RoomNumber->isChecked())
        return day + S("NumberOfRooms;LogType");
    if (rbSortUser->isChecked())
        return day + S("LoggedBy");
    return day + S("FullName;LogType");
}

QString TNCCForm::GroupTitle() const
{
    const QString title = tr("Reservation logs for ");
    if (!sbPagePerDay->isChecked() && WholeDay(FromDate()) != WholeDay(ToDate()))
        return title + DayText(FromDate()) + tr(" to ") + DayText(ToDate());
    const QDate day = FList ? Day8(FList->FieldByName(S("LogDate"))->AsString()) : QDate();
    return title + DayText(day.isValid() ? DateTimeFromQDate(day) : FromDate());
}

QString TNCCForm::ActionsText() const
{
    QString text;
    if (rbNew->isChecked() || rbAll->isChecked() || rbNewCancelled->isChecked())
        text += tr("New, ");
    if (rbChanged->isChecked() || rbAll->isChecked())
        text += tr("Changed, ");
    if (rbCancelled->isChecked() || rbAll->isChecked() || rbNewCancelled->isChecked())
        text += tr("Cancelled, ");
    text.chop(2);
    return tr("Actions: ") + text;
}

void TNCCForm::CopyCriteria()
{
    if (!FList)
        FList = std::make_unique<TMemQueryTable>();
    TListCriteria& c = FList->Criteria;
    TRoomListCriteria& r = FList->RoomCriteria;
    c.HotelNumbers = CheckedHotelNumbers();
    r.IncludeNLSubs = !cbOnlyMainRes->isChecked();
    r.NCCReport = true;
    ReportFormParts::TypesIntoCriteria(*this, c);
    ReportFormParts::StatusIntoCriteria(*this, c);
    r.IncludeDayReservations = true;
    r.IncludeNamelistCreatedLogs = true;
    r.IncludeNew = rbNew->isChecked() || rbAll->isChecked() || rbNewCancelled->isChecked();
    r.IncludeChanged = rbChanged->isChecked() || rbAll->isChecked();
    r.IncludeDestroyed = rbCancelled->isChecked() || rbAll->isChecked() || rbNewCancelled->isChecked();
    c.FromDate = TDateTime(double(WholeDay(FromDate())));
    c.ToDate = EndOfTheDay(ToDate());
    TSetShowPaxFrom paxFrom;
    if (cbPaxRooms->isChecked())
        paxFrom.Include(TShowPaxFrom::spfRooms);
    if (cbPaxHalls->isChecked())
        paxFrom.Include(TShowPaxFrom::spfHalls);
    if (cbPaxTables->isChecked())
        paxFrom.Include(TShowPaxFrom::spfTables);
    r.ShowPaxFrom = paxFrom;
    TIncludeReservationWithSet with;
    if (cbWithRooms->isChecked())
        with.Include(TIncludeReservationWith::irwRooms);
    if (cbWithHalls->isChecked())
        with.Include(TIncludeReservationWith::irwHalls);
    if (cbWithTables->isChecked())
        with.Include(TIncludeReservationWith::irwTables);
    r.SetIncludeReservationWith(with);
    // No staff checked: no restriction by the logging user, as the list reads an empty list.
    c.UserIDCSV = CheckedUsersCSV();
    r.MinNrOfRooms = spedNumberOfRooms->value();
    if (!CheckBoxOwnerReservation1->isHidden())
        r.ReportOwnerReservation = OwnerReservationState();
    r.ShowPrices = true;
    QString bad;
    QStringList customers;
    for (int64_t n : TodoReportTexts::ParseNumbers(CustomerNumbers->text(), bad))
        customers << QString::number(n);
    c.CustomerNumbers = customers.join(QLatin1Char(','));
    if (cbCompareToArrivalDate->isChecked()) {
        r.FromArrivalDate = DateTimeFromQDate(dtpArrivalFrom->date());
        r.ToArrivalDate = DateTimeFromQDate(dtpArrivalTo->date());
    } else {
        r.FromArrivalDate = r.ToArrivalDate = TDateTime(0);
    }
    r.ShowCurrectResStatus = cbShowCurStatus->isChecked();
}

void TNCCForm::ComputeTotals()
{
    FNew = FCancelled = FChanged = TTotals();
    TMemQueryTable& rows = *FList;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int kind = rows.FieldByName(S("LogType"))->AsInteger();
        TTotals* block = kind == lkCreated ? &FNew : kind == lkChanged ? &FChanged : kind == lkCancelled ? &FCancelled : nullptr;
        if (!block)
            continue;   // check-ins and check-outs are listed, never counted
        const int rooms = rows.FieldByName(S("NumberOfRooms"))->AsInteger();
        const int pax = rows.FieldByName(S("Adults"))->AsInteger() + rows.FieldByName(S("Children1"))->AsInteger() +
                        rows.FieldByName(S("Children2"))->AsInteger();
        const QDate arrival = QDateFromDateTime(rows.FieldByName(S("ArrivalDateTime"))->AsDateTime());
        const QDate departure = QDateFromDateTime(rows.FieldByName(S("DepartureDateTime"))->AsDateTime());
        const int nights = int(arrival.daysTo(departure)) * rooms;
        const double price = rows.FieldByName(S("TotalPrice"))->AsFloat();
        ++block->Res;
        if (block == &FCancelled) {
            // A cancellation reduces the business, whether or not the list already gave
            // its row a negative sign.
            block->Room -= std::abs(rooms);
            block->Pax -= std::abs(pax);
            block->Nights -= std::abs(nights);
            block->Price -= std::abs(price);
        } else {
            block->Room += rooms;
            block->Pax += pax;
            block->Nights += nights;
            block->Price += price;
        }
    }
    rows.First();
}

QString TNCCForm::FieldText(const char* AName) const
{
    TField* f = FList ? FList->FindField(S(AName)) : nullptr;
    return f && !f->IsNull() ? f->AsString() : QString();
}

QString TNCCForm::StatusText() const
{
    int status = FieldText("BookingStatus").toInt();
    constexpr int StatusCancelled = 7, StatusNoShow = 8;
    if (cbShowHistStatus->isChecked() && FieldText("LogType").toInt() == lkCreated && (status == StatusCancelled || status == StatusNoShow))
        status = FieldText("CreatedStatus").toInt();
    return TodoReportTexts::StatusLetter(status);
}

QString TNCCForm::CompanyText() const
{
    if (GetLoginSMX().SignedIn() && GetLoginSMX().IsMarolindLogin())
        return FieldText("MaxFollowPage");
    if (cbShowCustomerNumber->isChecked()) {
        const int number = FieldText("GuestCustomerNumber").toInt();
        return number == 0 ? QString() : QString::number(number);
    }
    return FieldText("Company");
}

bool TNCCForm::SpreadsheetHeadersOnFirstPageOnly() const
{
    return !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && IsExcelFormat();
}

TppReport* TNCCForm::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    const ReportFormParts::TUpdatesHeld held(this);
    if (!HotelNumberCSV().isEmpty())
        TickHotels(*rcblHotel, HotelNumberCSV());
    TVelkadoSplash* splash = Splash();
    if (splash) {
        splash->SetCaption(tr("Building new/changed report..."));
        splash->SetShowGauge(false);
        splash->SetMaxPosition(ProgressMaximum);
        splash->show();
        splash->StepIt(1);
    }
    CopyCriteria();
    FList->DoIt();
    if (FList->Active())
        FList->SetIndexFieldNames(SortIndex());
    if (splash)
        splash->StepIt(1);
    if (!FList->Active() || FList->IsEmpty()) {
        CloseProgress();
        TDialog::MessageDLGCenter(this, tr("There are no new/changed reservations in selected criteria"), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return result;
    }
    FList->First();
    if (!FPipeline)
        FPipeline = std::make_unique<TppDBPipeline>(FList.get(), S("ppDBPipeline1"));
    if (!FPortrait)
        FPortrait = BuildLayout(false, FPortraitParts);
    if (!FLandscape)
        FLandscape = BuildLayout(true, FLandscapeParts);
    TLayout& chosen = rbLandscape->isChecked() ? FLandscapeParts : FPortraitParts;
    SetupLayout(chosen);
    ComputeTotals();

    GetEmailInfo()->Subject = sbPagePerDay->isChecked() || WholeDay(FromDate()) == WholeDay(ToDate())
                                  ? tr("Reservation logs report")
                                  : tr("Reservation logs for ") + DayText(FromDate()) + tr(" to ") + DayText(ToDate());
    FPortrait->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    TReportBuilderComponent::SetExcelColSpacing(ExcelColumnSpacing);
    CloseProgress();
    return chosen.Report;
}
