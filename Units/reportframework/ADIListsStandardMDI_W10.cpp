#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/gui/DialogCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reservations/NoteHeadlineFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QHBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace {

const QString KeyPagePerDay = QStringLiteral("PagePerDay");
const QString KeyArrivalsBefore = QStringLiteral("ArrivalsBefore");
const QString KeyOwnerReservationState = QStringLiteral("OwnerReservationState");
const QString DefaultArrivalsBefore = QStringLiteral("23:59");
const QString NoCode = QStringLiteral("-1");
const QString CodeListStart = QStringLiteral("-1,");
const QString StatusListStart = QStringLiteral("-1, ");
constexpr int TypeCaptionLength = 10;
constexpr int StatusCaptionLength = 11;
constexpr int MaxExtraLines = 9;
constexpr int StatusHeightExtra = 20;
constexpr int ProgressMaximum = 100;
constexpr double HotelWidth = 70;
const char* const CodeProperty = "code";

struct TExportColumn {
    const char* Name;
    bool GDPR;
};

// The columns of the reservation export file, in order; GDPR marks personal data.
constexpr TExportColumn ExportColumnTable[] = {
    {"Hotel", false}, {"CustomerNumber", false}, {"Gender", false}, {"FirstName", true}, {"LastName", true},
    {"Address", true}, {"ZipCode", false}, {"City", false}, {"Country", false}, {"Language", false},
    {"Phone", true}, {"Mobile", true}, {"Mail", true}, {"Segment", false}, {"ReferenceNumber", false},
    {"RoomType", false}, {"RoomNumber", false}, {"GuestName", false}, {"RatePlan", false},
    {"ResCreateDate", false}, {"ResCreateTime", false}, {"ResCreateInterval", false}, {"ResCreateWeekday", false},
    {"ResCreateWeekNumber", false}, {"ResCreateDay", false}, {"ResCreateMonth", false}, {"ResCreateYear", false},
    {"ArrDate", false}, {"ArrTime", false}, {"ArrInterval", false}, {"ArrWeekday", false},
    {"ArrWeekNumber", false}, {"ArrDay", false}, {"ArrMonth", false}, {"ArrYear", false}, {"DepDate", false},
    {"DepTime", false}, {"DepInterval", false}, {"DepWeekday", false}, {"DepWeekNumber", false},
    {"DepDay", false}, {"DepMonth", false}, {"DepYear", false}, {"NumberOfDays", false}, {"Adult", false},
    {"Child1", false}, {"Child2", false}, {"Alt.res", false}, {"BookedBy", false}, {"SalesStaff", false},
    {"IsGroup", false}, {"HasCalcellationFee", false}, {"CancellationFeePercent", false},
    {"CancellationFeeAmount", false}, {"TurnoverTotal", false}, {"Turnover", false}, {"Discount", false},
    {"TurnoverExtra", false}, {"TurnoverPerExtra", false}, {"AgencyName", true}, {"AgencyNumber", false},
    {"AgentName", true}, {"AgentNumber", false}, {"CompanyName", true}, {"CompanyNumber", false},
    {"FlagA", false}, {"FlagB", false}, {"FlagC", false}, {"FlagD", false}, {"InvoiceNumber", false},
    {"AttentionName", true}, {"BookedRoomType", false}, {"Status", false}, {"Campaign", false},
};

QCheckBox* Toggle(QWidget* AOwner, QLayout* ALayout, const char* AName, const QString& ACaption, int ACode = -1)
{
    QCheckBox* c = AddCriteriaCheckBox(AOwner, ALayout, AName, ACaption);
    c->setProperty(CodeProperty, ACode);
    return c;
}

// "-1" (no code at all) and the codes of the checked toggles after AStart, joined by ",".
// Nothing checked gives "-1" alone: a list ending in a comma is no list in a statement.
QString CodeList(const QString& AStart, const QList<QCheckBox*>& AToggles)
{
    QStringList codes;
    for (const QCheckBox* c : AToggles)
        if (c->isChecked())
            codes << QString::number(c->property(CodeProperty).toInt());
    return codes.isEmpty() ? NoCode : AStart + codes.join(QLatin1Char(','));
}

// The prefix and each checked caption (cut to ALength) followed by ", "; the last two
// characters cut, so that nothing checked leaves the bare word.
QString CaptionList(const QString& APrefix, const QList<QCheckBox*>& AToggles, int ALength)
{
    QString result = APrefix;
    for (const QCheckBox* c : AToggles)
        if (c->isChecked())
            result += c->text().trimmed().left(ALength) + QStringLiteral(", ");
    result.chop(2);
    return result;
}

}   // namespace

TADIListsStandardMDIForm_W10::TADIListsStandardMDIForm_W10(QWidget* AOwner, const QString& AReportName)
    : TqxhReportMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Arrival / Departure / Inhouse Standard Form"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FCriteria = new TReportCriteriaPanels(this);
    layout->addWidget(FCriteria);
    using R = TReservationType;

    // Filters: types, hall criteria, hotels.
    QWidget* filters = FCriteria->FilterPanel()->widget();
    QVBoxLayout* f = FCriteria->Contents(TUsageType::utFilters);
    cbMeetings = Toggle(filters, f, "cbMeetings", tr("Meetings"), int(R::rtMeeting));
    cbGroups = Toggle(filters, f, "cbGroups", tr("Groups"), int(R::rtGroup));
    cbDayRoom = Toggle(filters, f, "cbDayRoom", tr("Dayroom"), int(R::rtDayRoom));
    cbWalkIn = Toggle(filters, f, "cbWalkIn", tr("WalkIn"), int(R::rtWalkIn));
    cbConference = Toggle(filters, f, "cbConference", tr("Conference"), int(R::rtConference));
    cbOther1 = Toggle(filters, f, "cbOther1", tr("Other 1"), int(R::rtOther1));
    cbOther2 = Toggle(filters, f, "cbOther2", tr("Other 2"), int(R::rtOther2));
    cbSingle = Toggle(filters, f, "cbSingle", tr("Single"), int(R::rtSingle));
    auto* typeButtons = new QHBoxLayout;
    f->addLayout(typeButtons);
    connect(AddCriteriaButton(filters, typeButtons, "bbtnSelectAllTypes", tr("All")), &QPushButton::clicked, this,
            [this] { bbtnSelectAllTypesClick(true); });
    connect(AddCriteriaButton(filters, typeButtons, "bbtnDeselectAllTypes", tr("None")), &QPushButton::clicked, this,
            [this] { bbtnSelectAllTypesClick(false); });
    pnlHallCriteria = new QWidget(filters);
    pnlHallCriteria->setObjectName(QStringLiteral("pnlHallCriteria"));
    auto* hall = new QFormLayout(pnlHallCriteria);
    editHallNumber = new QLineEdit(pnlHallCriteria);
    editHallNumber->setObjectName(QStringLiteral("editHallNumber"));
    editHallNumber->setPlaceholderText(QStringLiteral("(10,15)"));
    AcceptNumberList(editHallNumber);
    editHallType = new QLineEdit(pnlHallCriteria);
    editHallType->setObjectName(QStringLiteral("editHallType"));
    editHallType->setPlaceholderText(QStringLiteral("(A,B)"));
    hall->addRow(tr("Hall number:"), editHallNumber);
    hall->addRow(tr("Hall type:"), editHallType);
    f->addWidget(pnlHallCriteria);
    HotelPanel = new QWidget(filters);
    HotelPanel->setObjectName(QStringLiteral("HotelPanel"));
    auto* hotels = new QVBoxLayout(HotelPanel);
    auto* hotelHead = new QHBoxLayout;
    hotelHead->addWidget(new QLabel(tr("Hotel"), HotelPanel));
    hotels->addLayout(hotelHead);
    rcblHotel = new TsHotelCheckListBox(HotelPanel);
    rcblHotel->setObjectName(QStringLiteral("rcblHotel"));
    connect(AddCriteriaButton(HotelPanel, hotelHead, "bbtnHotelsAll", tr("All")), &QPushButton::clicked, this, [this] {
        for (int i = 0; i < rcblHotel->Count(); ++i)
            rcblHotel->SetChecked(i, true);
    });
    connect(AddCriteriaButton(HotelPanel, hotelHead, "bbtnHotelsNone", tr("None")), &QPushButton::clicked, this, [this] {
        const int own = GetLoginSMX().SignedIn() ? GetLoginSMX().HotelNumber() : -1;
        for (int i = 0; i < rcblHotel->Count(); ++i)
            rcblHotel->SetChecked(i, rcblHotel->Objects(i) == own);
    });
    hotels->addWidget(rcblHotel);
    f->addWidget(HotelPanel);
    f->addStretch();

    // Display.
    QWidget* display = FCriteria->DisplayPanel()->widget();
    QVBoxLayout* d = FCriteria->Contents(TUsageType::utDisplay);
    CheckBoxOwnerReservation1 = Toggle(display, d, "CheckBoxOwnerReservation1", QString());
    ReportOwnerToggle::Setup(*CheckBoxOwnerReservation1);
    cbReceptionNote = Toggle(display, d, "cbReceptionNote", tr("Reservation notes"));
    cbArrangementNotes = Toggle(display, d, "cbArrangementNotes", tr("Arrangement notes"));
    cbSalesNotes = Toggle(display, d, "cbSalesNotes", tr("Sales notes"));
    cbCalcWithVATFactor = Toggle(display, d, "cbCalcWithVATFactor", tr("Calculate with VATFactor"));
    cbShowRoomName = Toggle(display, d, "cbShowRoomName", tr("Room name instead of number"));
    auto* pages = new QHBoxLayout;
    d->addLayout(pages);
    sbPagePerDay = Toggle(display, pages, "sbPagePerDay", tr("Page per day"));
    lblExtraLines = new QLabel(tr("Extra lines:"), display);
    pages->addWidget(lblExtraLines);
    SpinEditExtraLines = new QSpinBox(display);
    SpinEditExtraLines->setObjectName(QStringLiteral("SpinEditExtraLines"));
    SpinEditExtraLines->setRange(0, MaxExtraLines);
    pages->addWidget(SpinEditExtraLines);
    rbExcelFormatOld = AddCriteriaRadioButton(display, d, "rbExcelFormatOld", tr("Excel format 1"));
    rbExcelFormatNew = AddCriteriaRadioButton(display, d, "rbExcelFormatNew", tr("Excel format 2"));
    d->addStretch();

    // Status.
    QWidget* status = FCriteria->StatusPanel()->widget();
    QVBoxLayout* s = FCriteria->Contents(TUsageType::utStatus);
    AddStatusToggles(status, s, CodeProperty,
                     {&cbTentativ, &cbProvisional, &cbConfirmed, &cbGuaranteed, &cbInHouse, &cbOutOfHouse, &cbXCancelled, &cbNoShow,
                      &cbWaitingList});
    auto* statusButtons = new QHBoxLayout;
    s->addLayout(statusButtons);
    connect(AddCriteriaButton(status, statusButtons, "bbtnSelectAllStatus", tr("All")), &QPushButton::clicked, this,
            [this] { bbtnSelectAllStatusClick(true); });
    connect(AddCriteriaButton(status, statusButtons, "bbtnDefaultStatus", tr("Default")), &QPushButton::clicked, this,
            [this] { bbtnDefaultStatusClick(); });
    connect(AddCriteriaButton(status, statusButtons, "bbtnDeselectAllStatus", tr("None")), &QPushButton::clicked, this,
            [this] { bbtnSelectAllStatusClick(false); });
    s->addStretch();

    // Period.
    QWidget* period = FCriteria->PeriodPanel()->widget();
    auto* p = new QFormLayout;
    FCriteria->Contents(TUsageType::utPeriod)->addLayout(p);
    lblFrom = new QLabel(period);
    lblFrom->setObjectName(QStringLiteral("lblFrom"));
    lblTo = new QLabel(period);
    lblTo->setObjectName(QStringLiteral("lblTo"));
    meArrivalsBefore = new QLineEdit(DefaultArrivalsBefore, period);
    meArrivalsBefore->setObjectName(QStringLiteral("meArrivalsBefore"));
    meArrivalsBefore->setInputMask(QStringLiteral("99:99"));
    p->addRow(tr("Selected from date"), lblFrom);
    p->addRow(tr("Selected to date"), lblTo);
    p->addRow(tr("Arrivals before :"), meArrivalsBefore);
    auto* days = new QHBoxLayout;
    p->addRow(days);
    connect(AddCriteriaButton(period, days, "bbtnToday", tr("Today")), &QPushButton::clicked, this, [this] { bbtnTodayClick(); });
    connect(AddCriteriaButton(period, days, "bbtnTomorrow", tr("Tomorrow")), &QPushButton::clicked, this,
            [this] { bbtnTomorrowClick(); });
    FCriteria->Contents(TUsageType::utPeriod)->addStretch();

    // Sort by.
    QWidget* sort = FCriteria->SortByPanel()->widget();
    QVBoxLayout* o = FCriteria->Contents(TUsageType::utSortBy);
    rbtn_Sort_Alfa = AddCriteriaRadioButton(sort, o, "rbtn_Sort_Alfa", tr("Last name"));
    rbtn_Sort_GrpAlpha = AddCriteriaRadioButton(sort, o, "rbtn_Sort_GrpAlpha", tr("Groups - Last name"));
    rbtn_Sort_Date = AddCriteriaRadioButton(sort, o, "rbtn_Sort_Date", tr("Date"));
    rbtn_Sort_Ref = AddCriteriaRadioButton(sort, o, "rbtn_Sort_Ref", tr("Reference No."));
    rbtn_Sort_RoomNumber = AddCriteriaRadioButton(sort, o, "rbtn_Sort_RoomNumber", tr("Room Number"));
    rbtn_Group_HRes = AddCriteriaRadioButton(sort, o, "rbtn_Group_HRes", QString());
    rbtn_Group_HRes->hide();
    o->addStretch();
    connect(SpinEditExtraLines, &QSpinBox::valueChanged, this, [this](int v) {
        if (v < 0)
            SpinEditExtraLines->setValue(0);
    });
}

void TADIListsStandardMDIForm_W10::Creating()
{
    TqxhReportMDIForm_W10::Creating();
    FArrangeSlideToogles = true;
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(FromDate());
    const TLoginSMX& login = GetLoginSMX();
    const int hotel = login.SignedIn() ? GetLoginSMX().HotelCustomerNumber() : 0;
    SpinEditExtraLines->setValue(THotelSetupTX::SettingInt(TSetting::hsExtraSpaceBetweenReportLines, hotel));
    const std::pair<QCheckBox*, TSetting> captions[] = {
        {cbSingle, TSetting::hsHeaderRatesOnSingleRes},       {cbWalkIn, TSetting::hsHeaderRatesOnWalkInRes},
        {cbGroups, TSetting::hsHeaderRatesOnGroupRes},        {cbConference, TSetting::hsHeaderRatesOnConferenceRes},
        {cbMeetings, TSetting::hsHeaderRatesOnDayMeetingRes}, {cbDayRoom, TSetting::hsHeaderRatesOnDayRoomRes},
        {cbOther1, TSetting::hsChoseNameOfOtherProduct1},     {cbOther2, TSetting::hsChoseNameOfOtherProduct2}};
    for (const auto& [toggle, setting] : captions)
        toggle->setText(THotelSetupTX::Setting(setting, hotel));
    cbOther1->setVisible(!cbOther1->text().isEmpty());
    cbOther2->setVisible(!cbOther2->text().isEmpty());
    if (login.SignedIn()) {
        TNoteHeadlineFX* headlines = TNoteHeadlineFX::Shared();
        const std::pair<QCheckBox*, int> notes[] = {{cbReceptionNote, 1}, {cbArrangementNotes, 2}, {cbSalesNotes, 3}};
        for (const auto& [toggle, page] : notes)
            toggle->setText(headlines->GetHeaderText(page) + QLatin1Char(' ') + tr("Notes"));
    }
    UpdatePeriodCaptions();
    pnlHallCriteria->setVisible(fHallReport);
    bbtnDefaultStatusClick();
    TodayPlus(0);
    bbtnSelectAllTypesClick(true);
    cbCalcWithVATFactor->setText(GetVatFactorcbString(VATFactor()));
    SetupReportAutomationStuff(FCriteria->ReportAutomationButton(), nullptr);
    connect(FCriteria->ReportAutomationButton(), &QPushButton::clicked, this,
            [this] { CreateOpenReportAutomation(ReportAutomationReportType()); });
}

void TADIListsStandardMDIForm_W10::AfterConstruction()
{
    TqxhReportMDIForm_W10::AfterConstruction();
    SetHotelList(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
}

QList<QCheckBox*> TADIListsStandardMDIForm_W10::TypeToggles() const
{
    QList<QCheckBox*> result{cbSingle, cbGroups, cbDayRoom, cbConference, cbMeetings, cbWalkIn};
    for (QCheckBox* other : {cbOther1, cbOther2})
        if (!other->isHidden())
            result << other;
    return result;
}

QList<QCheckBox*> TADIListsStandardMDIForm_W10::StatusToggles() const
{
    return {cbConfirmed, cbTentativ, cbProvisional, cbGuaranteed, cbWaitingList, cbInHouse, cbOutOfHouse,
            cbXCancelled, cbNoShow};
}

QString TADIListsStandardMDIForm_W10::GetTypeCSV() const
{
    return CodeList(CodeListStart, TypeToggles());
}

QString TADIListsStandardMDIForm_W10::GetStatusCSV() const
{
    return CodeList(StatusListStart, StatusToggles());
}

QString TADIListsStandardMDIForm_W10::GetTypeText() const
{
    return CaptionList(tr("Type: "), TypeToggles(), TypeCaptionLength);
}

QString TADIListsStandardMDIForm_W10::GetStatusText() const
{
    return CaptionList(tr("Status: "), StatusToggles(), StatusCaptionLength);
}

QStringList TADIListsStandardMDIForm_W10::ExportColumns(bool AExcludeGDPR)
{
    QStringList names;
    for (const TExportColumn& c : ExportColumnTable)
        if (!(AExcludeGDPR && c.GDPR))
            names << tr(c.Name);
    return names;
}

bool TADIListsStandardMDIForm_W10::ExportColumnIsPersonal(int AIndex)
{
    return AIndex >= 0 && AIndex < int(std::size(ExportColumnTable)) && ExportColumnTable[AIndex].GDPR;
}

QString TADIListsStandardMDIForm_W10::HeaderForExportFile()
{
    const TLoginSMX& login = GetLoginSMX();
    const int hotel = login.SignedIn() ? GetLoginSMX().HotelCustomerNumber() : 0;
    QString result;
    for (const QString& name : ExportColumns(THotelSetupTX::SettingBool(TSetting::hsExportExcludeGDPRFields, hotel)))
        result += QLatin1Char('"') + name + QStringLiteral("\",");
    result.chop(1);
    return result;
}

void TADIListsStandardMDIForm_W10::SetHallReport(bool AValue)
{
    fHallReport = AValue;
    pnlHallCriteria->setVisible(AValue);
    if (AValue)
        rbtn_Sort_RoomNumber->setText(tr("Hall number"));
}

TppReport* TADIListsStandardMDIForm_W10::PrepareNew()
{
    if (!rbExcelFormatOld->isHidden() && IsExcelFormat() && rbExcelFormatNew->isChecked())
        SetReportOutputType(TReportOutputType::rotExcelData);
    return nullptr;
}

void TADIListsStandardMDIForm_W10::ShowProgress(const QString& AReport, const QString& ACurrentItem)
{
    TVelkadoSplash* splash = Splash();
    if (!splash)
        return;
    splash->SetCaption(tr("Building %1 report...").arg(AReport));
    if (!ACurrentItem.isEmpty())
        splash->SetCurrentItem(ACurrentItem);
    splash->SetShowGauge(false);
    splash->show();
    splash->SetMaxPosition(ProgressMaximum);
    splash->StepIt(1);
}

void TADIListsStandardMDIForm_W10::CloseProgress()
{
    if (TVelkadoSplash* splash = Splash())
        splash->close();
}

void TADIListsStandardMDIForm_W10::ShowNoReservations()
{
    CloseProgress();
    TDialog::MessageDLGCenter(this, tr("No reservations meet the selected criteria."), TMsgDlgType::mtInformation,
                              TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
}

std::unique_ptr<TppReport> TADIListsStandardMDIForm_W10::NewListLayout(const QString& AName, TppDBPipeline* APipeline,
                                                                       double AFontSize, std::function<QString()> ATitle)
{
    auto report = std::make_unique<TppReport>();
    TppReport& r = *report;
    r.SetName(AName);
    r.SetDataPipeline(APipeline);
    r.SetPaperSize(TppPaperSize::A4);
    r.SetMargins(LayoutMargin, LayoutMargin, LayoutMargin, LayoutMargin);
    TppFont font;
    font.Size = AFontSize;
    r.SetDefaultFont(font);
    const double width = r.PrintableWidth();
    ListLayoutParts::AddListHeader(r.Header(), width, {width - HotelWidth, HotelWidth}, std::move(ATitle),
                                   [this] { return GetHotelNameString(rcblHotel); });
    return report;
}

void TADIListsStandardMDIForm_W10::AddPageFooter(TppReport& AReport, double ARowHeight, bool AVisible)
{
    TppBand& footer = AReport.Footer();
    footer.SetHeight(ARowHeight + 2);
    const double width = AReport.PrintableWidth();
    footer.AddHLine(0, 0.5, width);
    ListLayoutParts::AddPageCount(footer, width, 1.5);
    footer.SetVisible(AVisible);
}

void TADIListsStandardMDIForm_W10::HideNotesAndPageControls()
{
    for (QWidget* w : std::initializer_list<QWidget*>{cbReceptionNote, cbArrangementNotes, cbSalesNotes, cbCalcWithVATFactor,
                                                      sbPagePerDay, SpinEditExtraLines, lblExtraLines})
        w->hide();
}

QVBoxLayout* TADIListsStandardMDIForm_W10::FilterLayout() const { return FCriteria->Contents(TUsageType::utFilters); }

QLineEdit* TADIListsStandardMDIForm_W10::AddFilterEdit(const char* AName, const QString& ACaption)
{
    QWidget* panel = FCriteria->FilterPanel()->widget();
    auto* label = new QLabel(ACaption, panel);
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(QString::fromLatin1(AName));
    label->setBuddy(edit);
    QVBoxLayout* rows = FilterLayout();
    rows->insertWidget(std::max(0, rows->count() - 1), label);
    rows->insertWidget(std::max(0, rows->count() - 1), edit);
    return edit;
}

QLineEdit* TADIListsStandardMDIForm_W10::AddRoomNumberEdit(const char* AName, const QString& ACaption, QPushButton*& AAll,
                                                           QPushButton*& ANone)
{
    QLineEdit* edit = AddFilterEdit(AName, ACaption);
    // Digits, blanks, "," and "-" whatever the locale's decimal separator.
    AcceptNumberList(edit);
    QWidget* panel = FCriteria->FilterPanel()->widget();
    auto* buttons = new QHBoxLayout;
    FilterLayout()->insertLayout(FilterLayout()->count() - 1, buttons);
    AAll = new QPushButton(QStringLiteral("A"), panel);
    AAll->setObjectName(QStringLiteral("btnRoomsAll"));
    ANone = new QPushButton(QStringLiteral("N"), panel);
    ANone->setObjectName(QStringLiteral("btnRoomsNone"));
    buttons->addWidget(AAll);
    buttons->addWidget(ANone);
    connect(ANone, &QPushButton::clicked, edit, &QLineEdit::clear);
    return edit;
}

void TADIListsStandardMDIForm_W10::HideArrivalsBefore()
{
    for (QFormLayout* form : FCriteria->PeriodPanel()->widget()->findChildren<QFormLayout*>())
        if (form->indexOf(meArrivalsBefore) >= 0)
            form->setRowVisible(meArrivalsBefore, false);
}

void TADIListsStandardMDIForm_W10::SetHotelNumberCSV(const QString& AValue)
{
    TqxhReportMDIForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.isEmpty())
        rcblHotel->Controller()->SetHotelNumbersSelected(AValue);
}

QString TADIListsStandardMDIForm_W10::CheckedHotelNumbers() const
{
    QStringList numbers;
    for (int i = 0; i < rcblHotel->Count(); ++i)
        if (rcblHotel->Checked(i))
            numbers << QString::number(rcblHotel->Objects(i));
    return numbers.join(QLatin1Char(','));
}

QString TADIListsStandardMDIForm_W10::CheckedHotelNumbersWithDummy() const
{
    const QString hotels = CheckedHotelNumbers();
    return hotels.isEmpty() ? QStringLiteral("-1") : hotels + QStringLiteral(",-1");
}

void TADIListsStandardMDIForm_W10::SetFromDate(TDateTime AValue)
{
    TqxhReportMDIForm_W10::SetFromDate(AValue);
    lblFrom->setText(DateToStr(AValue));
}

void TADIListsStandardMDIForm_W10::SetToDate(TDateTime AValue)
{
    TqxhReportMDIForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(AValue));
}

void TADIListsStandardMDIForm_W10::UpdatePeriodCaptions()
{
    lblFrom->setText(DateToStr(FromDate()));
    lblTo->setText(DateToStr(ToDate()));
}

void TADIListsStandardMDIForm_W10::showEvent(QShowEvent* AEvent)
{
    TqxhReportMDIForm_W10::showEvent(AEvent);
    QWidget* button = FCriteria->ReportAutomationButton();
    if (FirstAutomationShow && button->isEnabled() && button->isVisible()) {
        FirstAutomationShow = false;
        ShowReportAutomationStuff();
    }
}

void TADIListsStandardMDIForm_W10::ShowPanelsForMenuButton(TUsageType AUsage, QLabel* AImage)
{
    FCriteria->ShowPanelsForMenuButton(AUsage, AImage);
}

void TADIListsStandardMDIForm_W10::TodayPlus(int ADays)
{
    SetFromDate(IncDay(THotelSetupTX::SystemDateGet(), ADays));
    SetToDate(FromDate());
    NotifyPeriodChanged();
}

void TADIListsStandardMDIForm_W10::NotifyPeriodChanged()
{
    if (OnUpdateFromDate)
        OnUpdateFromDate(nullptr, FromDate());
    if (OnUpdateToDate)
        OnUpdateToDate(nullptr, ToDate());
    if (OnUpdateDateText)
        OnUpdateDateText(this);
    UpdatePeriodCaptions();
}

void TADIListsStandardMDIForm_W10::bbtnSelectAllTypesClick(bool AAll)
{
    for (QCheckBox* c : {cbMeetings, cbGroups, cbDayRoom, cbWalkIn, cbConference, cbOther1, cbOther2, cbSingle})
        c->setChecked(AAll);
}

void TADIListsStandardMDIForm_W10::bbtnSelectAllStatusClick(bool AAll)
{
    for (QCheckBox* c : StatusToggles())
        c->setChecked(AAll);
}

void TADIListsStandardMDIForm_W10::bbtnDefaultStatusClick()
{
    for (QCheckBox* c : StatusToggles())
        c->setChecked(c == cbConfirmed || c == cbProvisional || c == cbGuaranteed || c == cbWaitingList ||
                      c == cbTentativ);
}

void TADIListsStandardMDIForm_W10::SetFormComponents()
{
    const TLoginSMX& login = GetLoginSMX();
    const int hotel = login.SignedIn() ? GetLoginSMX().HotelCustomerNumber() : 0;
    SpinEditExtraLines->setValue(THotelSetupTX::SettingInt(TSetting::hsExtraSpaceBetweenReportLines, hotel));
    bbtnSelectAllTypesClick(true);
    bbtnDefaultStatusClick();
    rbtn_Sort_Alfa->setChecked(true);
    meArrivalsBefore->setText(DefaultArrivalsBefore);
    sbPagePerDay->setChecked(false);
    editHallNumber->clear();
    editHallType->clear();
    for (QCheckBox* c : {cbReceptionNote, cbArrangementNotes, cbSalesNotes, cbCalcWithVATFactor, cbShowRoomName})
        c->setChecked(false);
    rbExcelFormatOld->setChecked(true);
}

void TADIListsStandardMDIForm_W10::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteBool(AKey, KeyPagePerDay, sbPagePerDay->isChecked());
    AFile.WriteString(AKey, KeyArrivalsBefore, meArrivalsBefore->text());
    AFile.WriteInteger(AKey, KeyOwnerReservationState, ReportOwnerToggle::OwnerStateValue(*CheckBoxOwnerReservation1));
}

TReportOwnerReservation TADIListsStandardMDIForm_W10::OwnerReservationState() const
{
    return ReportOwnerToggle::OwnerState(*CheckBoxOwnerReservation1);
}

void TADIListsStandardMDIForm_W10::SetOwnerReservationState(TReportOwnerReservation AState)
{
    ReportOwnerToggle::SetOwnerState(*CheckBoxOwnerReservation1, AState);
}

void TADIListsStandardMDIForm_W10::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    sbPagePerDay->setChecked(AFile.ReadBool(AKey, KeyPagePerDay, false));
    meArrivalsBefore->setText(AFile.ReadString(AKey, KeyArrivalsBefore, DefaultArrivalsBefore));
    ReportOwnerToggle::SetOwnerStateValue(*CheckBoxOwnerReservation1,
                                          AFile.ReadInteger(AKey, KeyOwnerReservationState, ReportOwnerToggle::OwnerStateIncludedValue));
}

void TADIListsStandardMDIForm_W10::resizeEvent(QResizeEvent* AEvent)
{
    TqxhReportMDIForm_W10::resizeEvent(AEvent);
    FCriteria->FitHeight(height(), StatusHeightExtra);
}


QLineEdit* TADIListsStandardMDIForm_W10::AddProductSearchRow(QWidget* AOwner, QFormLayout* ALayout, const QString& ACaption,
                                                             QPushButton*& ASearch)
{
    auto* products = new QLineEdit(AOwner);
    products->setObjectName(QStringLiteral("ProductNames"));
    ASearch = new QPushButton(tr("Search"), AOwner);
    ASearch->setObjectName(QStringLiteral("sbbtnProdSearch"));
    connect(ASearch, &QPushButton::clicked, this, [this] { SearchForProduct(); });
    auto* row = new QHBoxLayout;
    row->addWidget(products);
    row->addWidget(ASearch);
    ALayout->addRow(ACaption, row);
    return products;
}

TADIListsStandardMDIForm_W10::TProductCustomerEdits TADIListsStandardMDIForm_W10::AddProductAndCustomerEdits(const QString& AProductCaption,
                                                                                                       const QString& ACustomerCaption)
{
    TProductCustomerEdits e;
    QVBoxLayout* f = FilterLayout();
    e.Panel = new QWidget(FCriteria->FilterPanel()->widget());
    e.Layout = new QFormLayout(e.Panel);
    e.Layout->setContentsMargins(0, 0, 0, 0);
    e.ProductNames = AddProductSearchRow(e.Panel, e.Layout, AProductCaption, e.Search);
    e.CustomerNumbers = new QLineEdit(e.Panel);
    e.CustomerNumbers->setObjectName(QStringLiteral("CustomerNumbers"));
    AcceptNumberList(e.CustomerNumbers);
    auto* customers = new QHBoxLayout;
    customers->addWidget(e.CustomerNumbers);
    customers->addWidget(new QLabel(QStringLiteral("(10,15)"), e.Panel));
    e.Layout->addRow(ACustomerCaption, customers);
    f->insertWidget(f->indexOf(pnlHallCriteria) + 1, e.Panel);
    return e;
}
