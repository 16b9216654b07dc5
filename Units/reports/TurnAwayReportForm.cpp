#include "Units/reports/TurnAwayReportForm.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/gui/DialogCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reservations/CancellationCodeFX.h"
#include "Units/reservations/NoteHeadlineFX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationNoteFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

namespace {

const QString KeyOwnerState = QStringLiteral("cUISettingcbOwnerReservationState");
const QString KeyAmount = QStringLiteral("seAmount");
const QString KeyReasons = QStringLiteral("clbTurnaway");
const QString Date8 = QStringLiteral("yyyyMMdd");
const char* const TypeProperty = "reservationType";
constexpr int ProgressMaximum = 100;
constexpr int TurnAwayNotePage = 4;

namespace F {
const QString Referencenumber = QStringLiteral("Referencenumber");
const QString GuestNumber = QStringLiteral("GuestNumber");
const QString Month = QStringLiteral("Month");
const QString UserIDCode = QStringLiteral("UserIDCode");
const QString Cancelleddate = QStringLiteral("Cancelleddate");
const QString Arrivaldate = QStringLiteral("Arrivaldate");
const QString Departuredate = QStringLiteral("Departuredate");
const QString Pax = QStringLiteral("Pax");
const QString NumberOfRooms = QStringLiteral("NumberOfRooms");
const QString NumberOfNights = QStringLiteral("NumberOfNights");
const QString ReasonText = QStringLiteral("ReasonText");
const QString Agent = QStringLiteral("Agent");
const QString FirmName = QStringLiteral("FirmName");
const QString FirmContact = QStringLiteral("FirmContact");
const QString FirmPhone = QStringLiteral("FirmPhone");
const QString FirmEMail = QStringLiteral("FirmEMail");
const QString ReceptionNote = QStringLiteral("ReceptionNote");
const QString SalesNote = QStringLiteral("SalesNote");
const QString ArrangementNote = QStringLiteral("ArrangementNote");
const QString TurnawayNote = QStringLiteral("TurnawayNote");
const QString TotalAmount = QStringLiteral("TotalAmount");
const QString ReasonID = QStringLiteral("ReasonID");
const QString Count = QStringLiteral("Count");
}   // namespace F

struct TFieldSpec {
    const QString& Name;
    TFieldType Type;
    int Size;
};

const TFieldSpec FinalListFields[] = {
    {F::Referencenumber, TFieldType::ftInteger, 0}, {F::GuestNumber, TFieldType::ftInteger, 0},
    {F::Month, TFieldType::ftString, 20},           {F::UserIDCode, TFieldType::ftString, 25},
    {F::Cancelleddate, TFieldType::ftString, 8},    {F::Arrivaldate, TFieldType::ftString, 8},
    {F::Departuredate, TFieldType::ftString, 8},    {F::Pax, TFieldType::ftInteger, 0},
    {F::NumberOfRooms, TFieldType::ftInteger, 0},   {F::NumberOfNights, TFieldType::ftInteger, 0},
    {F::ReasonText, TFieldType::ftString, 50},      {F::Agent, TFieldType::ftString, 15},
    {F::FirmName, TFieldType::ftString, 50},        {F::FirmContact, TFieldType::ftString, 50},
    {F::FirmPhone, TFieldType::ftString, 50},       {F::FirmEMail, TFieldType::ftString, 100},
    {F::ReceptionNote, TFieldType::ftMemo, 0},      {F::SalesNote, TFieldType::ftMemo, 0},
    {F::ArrangementNote, TFieldType::ftMemo, 0},    {F::TurnawayNote, TFieldType::ftMemo, 0},
    {F::TotalAmount, TFieldType::ftCurrency, 0},
};

const TFieldSpec PercentageFields[] = {
    {F::ReasonID, TFieldType::ftInteger, 0}, {F::ReasonText, TFieldType::ftString, 50}, {F::Count, TFieldType::ftInteger, 0}};

template <std::size_t N>
std::unique_ptr<TClientDataSet> MakeList(const TFieldSpec (&AFields)[N])
{
    auto list = std::make_unique<TClientDataSet>();
    for (const TFieldSpec& f : AFields)
        list->FieldDefs().Add(f.Name, f.Type, f.Size);
    list->CreateDataSet();
    list->SetLogChanges(false);
    return list;
}

// A text cut to the width of its field.
void SetText(TDataSet& AList, const QString& AField, const QString& AValue)
{
    TField* field = AList.FieldByName(AField);
    field->SetAsString(field->Size() > 0 ? AValue.left(field->Size()) : AValue);
}

QDate FromDate8(const QString& AText) { return QDate::fromString(AText.trimmed(), Date8); }

int DaysBetween(const QString& AArrival, const QString& ADeparture)
{
    const QDate arrival = FromDate8(AArrival), departure = FromDate8(ADeparture);
    return arrival.isValid() && departure.isValid() ? int(arrival.daysTo(departure)) : 0;
}

int HotelCustomerNumber()
{
    return GetLoginSMX().SignedIn() ? GetLoginSMX().HotelCustomerNumber() : 0;
}

QString TurnawayCaption() { return THotelSetupTX::Setting(TSetting::hsTurnawayCaption, 0); }

}   // namespace

TTurnAwayReportForm::~TTurnAwayReportForm() = default;

TTurnAwayReportForm::TTurnAwayReportForm(QWidget* AOwner, const QString& AReportName)
    : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Turn away"));
    // The format the window starts with; its defaults leave the choice alone.
    rbExcelFormatOld()->setChecked(true);
    TReportCriteriaPanels* c = Criteria();
    c->StatusPanel()->hide();
    c->MenuButton(TUsageType::utStatus)->hide();

    // Filters: minimum amount, types, hotels, reasons.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    auto* amount = new QHBoxLayout;
    f->addLayout(amount);
    lblMinAmount = new QLabel(tr("Min. Amount (0 for all)"), filters);
    lblMinAmount->setObjectName(QStringLiteral("lblMinAmount"));
    seAmount = new QSpinBox(filters);
    seAmount->setObjectName(QStringLiteral("seAmount"));
    seAmount->setRange(0, INT_MAX);
    amount->addWidget(lblMinAmount);
    amount->addWidget(seAmount);
    using R = TReservationType;
    const struct {
        QCheckBox*& Toggle;
        const char* Name;
        R Type;
    } types[] = {{cbSingle, "cbSingle", R::rtSingle},         {cbGroups, "cbGroups", R::rtGroup},
                 {cbWalkIn, "cbWalkIn", R::rtWalkIn},         {cbConference, "cbConference", R::rtConference},
                 {cbMeetings, "cbMeetings", R::rtMeeting},    {cbDayRoom, "cbDayRoom", R::rtDayRoom},
                 {cbOther1, "cbOther1", R::rtOther1},         {cbOther2, "cbOther2", R::rtOther2}};
    for (const auto& t : types) {
        t.Toggle = AddCriteriaCheckBox(filters, f, t.Name, QString());
        t.Toggle->setProperty(TypeProperty, int(t.Type));
    }
    auto* typeButtons = new QHBoxLayout;
    f->addLayout(typeButtons);
    bbtnSelectAllTypes = AddCriteriaButton(filters, typeButtons, "bbtnSelectAllTypes", tr("All"));
    bbtnDeselectAllTypes = AddCriteriaButton(filters, typeButtons, "bbtnDeselectAllTypes", tr("None"));
    connect(bbtnSelectAllTypes, &QPushButton::clicked, this, [this] { bbtnSelectAllTypesClick(true); });
    connect(bbtnDeselectAllTypes, &QPushButton::clicked, this, [this] { bbtnSelectAllTypesClick(false); });

    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);

    auto* reasonHead = new QHBoxLayout;
    f->addLayout(reasonHead);
    lblTurnawayReason = new QLabel(filters);
    lblTurnawayReason->setObjectName(QStringLiteral("lblTurnawayReason"));
    reasonHead->addWidget(lblTurnawayReason);
    btnTurnawayAll = AddCriteriaButton(filters, reasonHead, "btnTurnawayAll", tr("All"));
    btnTurnawayNone = AddCriteriaButton(filters, reasonHead, "btnTurnawayNone", tr("None"));
    connect(btnTurnawayAll, &QPushButton::clicked, this, [this] { btnTurnawayAllClick(true); });
    connect(btnTurnawayNone, &QPushButton::clicked, this, [this] { btnTurnawayAllClick(false); });
    clbTurnaway = new TCheckListBox(filters);
    clbTurnaway->setObjectName(QStringLiteral("clbTurnaway"));
    f->addWidget(clbTurnaway);
    f->addStretch();

    // Display.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    cbReceptionNote = AddCriteriaCheckBox(display, d, "cbReceptionNote", QString());
    cbSalesNotes = AddCriteriaCheckBox(display, d, "cbSalesNotes", QString());
    cbArrangementNotes = AddCriteriaCheckBox(display, d, "cbArrangementNotes", QString());
    cbTurnawayNote = AddCriteriaCheckBox(display, d, "cbTurnawayNote", QString());
    CheckBoxOwnerReservation1 = AddCriteriaCheckBox(display, d, "CheckBoxOwnerReservation1", QString());
    CheckBoxOwnerReservation1->setTristate(true);
    connect(CheckBoxOwnerReservation1, &QCheckBox::stateChanged, this, [this] { UpdateOwnerCaption(); });
    cbShowAmount = AddCriteriaCheckBox(display, d, "cbShowAmount", tr("Amount"));
    d->addStretch();
    connect(seAmount, &QSpinBox::valueChanged, this, [this](int AValue) {
        if (AValue > 0)
            cbShowAmount->setChecked(true);
    });

    // Sort by.
    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* o = c->Contents(TUsageType::utSortBy);
    rbSortByDate = AddCriteriaRadioButton(sort, o, "rbSortByDate", tr("Date"));
    rbSortByReason = AddCriteriaRadioButton(sort, o, "rbSortByReason", tr("Reason"));
    rbSortByTurnoverDate = AddCriteriaRadioButton(sort, o, "rbSortByTurnoverDate", tr("Turnaway date"));
    o->addStretch();

    // Period.
    QWidget* period = c->PeriodPanel()->widget();
    QFormLayout* p = AddPeriodLabels(tr("Selected from date"), tr("Selected to date"), lblFrom, lblTo);
    lblFrom->setToolTip(tr("Owner from date"));
    lblTo->setToolTip(tr("Owner to date"));
    TickHandedHotelsIn(rcblHotel);
    auto* buttons = new QHBoxLayout;
    p->addRow(buttons);
    btnMonth = AddCriteriaButton(period, buttons, "btnMonth", tr("Month"));
    btnYear = AddCriteriaButton(period, buttons, "btnYear", tr("Year"));
    connect(btnMonth, &QPushButton::clicked, this, [this] { btnMonthClick(); });
    connect(btnYear, &QPushButton::clicked, this, [this] { btnYearClick(); });
    c->Contents(TUsageType::utPeriod)->addStretch();
}

void TTurnAwayReportForm::Creating()
{
    TStandardReportModulForm_W10::Creating();
    const std::pair<QCheckBox*, TSetting> captions[] = {
        {cbSingle, TSetting::hsHeaderRatesOnSingleRes},       {cbGroups, TSetting::hsHeaderRatesOnGroupRes},
        {cbWalkIn, TSetting::hsHeaderRatesOnWalkInRes},       {cbConference, TSetting::hsHeaderRatesOnConferenceRes},
        {cbMeetings, TSetting::hsHeaderRatesOnDayMeetingRes}, {cbDayRoom, TSetting::hsHeaderRatesOnDayRoomRes},
        {cbOther1, TSetting::hsChoseNameOfOtherProduct1},     {cbOther2, TSetting::hsChoseNameOfOtherProduct2}};
    for (const auto& [toggle, setting] : captions)
        toggle->setText(THotelSetupTX::Setting(setting, 0));
    cbOther1->setVisible(!cbOther1->text().isEmpty());
    cbOther2->setVisible(!cbOther2->text().isEmpty());
    if (GetLoginSMX().SignedIn()) {
        TNoteHeadlineFX* headlines = TNoteHeadlineFX::Shared();
        const std::pair<QCheckBox*, int> notes[] = {{cbReceptionNote, 1}, {cbSalesNotes, 2}, {cbArrangementNotes, 3}};
        for (const auto& [toggle, page] : notes)
            toggle->setText(tr("%1 notes").arg(headlines->GetHeaderText(page)));
    }
    bbtnSelectAllTypesClick(true);
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(THotelSetupTX::SystemDateGet());
    CheckBoxOwnerReservation1->setVisible(TRoomFX::GetAnyOwnerRooms(-1));
    SetOwnerState(TReportOwnerReservation::rorIncluded);

    const QString caption = TurnawayCaption();
    lblTurnawayReason->setText(caption);
    clbTurnaway->Clear();
    TDataSet& codes = *TCancellationCodeFX::Shared()->Client();
    for (codes.First(); !codes.Eof(); codes.Next())
        clbTurnaway->AddItem(codes.FieldByName(QStringLiteral("Text"))->AsString(),
                             codes.FieldByName(QStringLiteral("Number"))->AsInteger());
    clbTurnaway->sortItems();
    btnTurnawayAllClick(true);
    cbTurnawayNote->setText(tr("Show %1 note").arg(caption));
    rbSortByDate->setChecked(true);
}

void TTurnAwayReportForm::AfterConstruction()
{
    TStandardReportModulForm_W10::AfterConstruction();
    SetHotelList(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
}

void TTurnAwayReportForm::showEvent(QShowEvent* AEvent)
{
    TStandardReportModulForm_W10::showEvent(AEvent);
    // An MDI child is activated by its area, not as a window of its own; shown as the
    // active child it has been activated already.
    if (FActivationHooked)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea()) {
        FActivationHooked = true;
        connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* AActive) {
            if (AActive == sub)
                FormActivate();
        });
        if (sub->mdiArea()->activeSubWindow() == sub)
            FormActivate();
    }
}

void TTurnAwayReportForm::changeEvent(QEvent* AEvent)
{
    TStandardReportModulForm_W10::changeEvent(AEvent);
    if (AEvent->type() == QEvent::ActivationChange && !FActivationHooked && isActiveWindow())
        FormActivate();
}

void TTurnAwayReportForm::FormActivate()
{
    btnMonthClick();
}

void TTurnAwayReportForm::SetPeriod(TDateTime AFrom, TDateTime ATo)
{
    SetFromDate(AFrom);
    SetToDate(ATo);
    if (OnUpdateFromDate)
        OnUpdateFromDate(nullptr, FromDate());
    if (OnUpdateToDate)
        OnUpdateToDate(nullptr, ToDate());
    if (OnUpdateDateText)
        OnUpdateDateText(this);
}

void TTurnAwayReportForm::btnMonthClick()
{
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    const QDate first(today.year(), today.month(), 1);
    SetPeriod(DateTimeFromQDate(first), EndOfTheDay(DateTimeFromQDate(first.addMonths(1).addDays(-1))));
}

void TTurnAwayReportForm::btnYearClick()
{
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    SetPeriod(DateTimeFromQDate(QDate(today.year(), 1, 1)), EndOfTheDay(DateTimeFromQDate(QDate(today.year(), 12, 31))));
}

void TTurnAwayReportForm::bbtnSelectAllTypesClick(bool AAll)
{
    for (QCheckBox* c : {cbSingle, cbGroups, cbWalkIn, cbConference, cbMeetings, cbDayRoom, cbOther1, cbOther2})
        c->setChecked(AAll);
}

void TTurnAwayReportForm::btnTurnawayAllClick(bool AAll)
{
    for (int i = 0; i < clbTurnaway->Count(); ++i)
        clbTurnaway->SetChecked(i, AAll);
}

TReportOwnerReservation TTurnAwayReportForm::OwnerState() const
{
    return ReportOwnerToggle::OwnerState(*CheckBoxOwnerReservation1);
}

void TTurnAwayReportForm::SetOwnerState(TReportOwnerReservation AState)
{
    ReportOwnerToggle::SetOwnerState(*CheckBoxOwnerReservation1, AState);
}

void TTurnAwayReportForm::UpdateOwnerCaption()
{
    ReportOwnerToggle::UpdateOwnerCaption(*CheckBoxOwnerReservation1);
}

void TTurnAwayReportForm::SetFormComponents()
{
    // The base's spreadsheet-format default is not wanted here: the window has no choice.
    bbtnSelectAllTypesClick(true);
    for (QCheckBox* c : {cbReceptionNote, cbSalesNotes, cbArrangementNotes, cbTurnawayNote})
        c->setChecked(false);
    rbSortByDate->setChecked(true);
    SetOwnerState(TReportOwnerReservation::rorIncluded);
    btnTurnawayAllClick(true);
    seAmount->setValue(0);
    cbShowAmount->setChecked(false);
}

void TTurnAwayReportForm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateValue(*CheckBoxOwnerReservation1));
    AFile.WriteInteger(AKey, KeyAmount, seAmount->value());
    QStringList unchecked;
    for (int i = 0; i < clbTurnaway->Count(); ++i)
        if (!clbTurnaway->Checked(i))
            unchecked << QString::number(clbTurnaway->Objects(i));
    AFile.WriteString(AKey, KeyReasons, unchecked.join(QLatin1Char(',')));
}

void TTurnAwayReportForm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    ReportOwnerToggle::SetOwnerStateValue(*CheckBoxOwnerReservation1,
                                        AFile.ReadInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateIncludedValue));
    seAmount->setValue(std::max(0, AFile.ReadInteger(AKey, KeyAmount, 0)));
    const QString list = QLatin1Char(',') + AFile.ReadString(AKey, KeyReasons, QString()) + QLatin1Char(',');
    for (int i = 0; i < clbTurnaway->Count(); ++i)
        clbTurnaway->SetChecked(i, !list.contains(QLatin1Char(',') + QString::number(clbTurnaway->Objects(i)) + QLatin1Char(',')));
}

QList<QCheckBox*> TTurnAwayReportForm::TypeToggles() const
{
    return {cbSingle, cbGroups, cbWalkIn, cbConference, cbMeetings, cbDayRoom, cbOther1, cbOther2};
}

QString TTurnAwayReportForm::GetTypeListCSV() const
{
    // Hidden toggles count when on: the list is by ordinal, not by what the page shows.
    QStringList types;
    for (const QCheckBox* c : TypeToggles())
        if (c->isChecked())
            types << QString::number(c->property(TypeProperty).toInt());
    return types.join(QLatin1Char(','));
}

QString TTurnAwayReportForm::GetReasonListCSV() const
{
    QStringList reasons;
    for (int i = 0; i < clbTurnaway->Count(); ++i)
        if (clbTurnaway->Checked(i))
            reasons << QString::number(clbTurnaway->Objects(i));
    return reasons.join(QLatin1Char(','));
}

QString TTurnAwayReportForm::PercentageText(int ACount, int ATotal)
{
    if (ATotal == 0 || ACount == 0)
        return {};
    return QString::number(qint64(ACount) * 100 / ATotal);
}

TppReport* TTurnAwayReportForm::PrepareNew()
{
    TppReport* result = TStandardReportModulForm_W10::PrepareNew();
    const QString caption = TurnawayCaption();
    if (TVelkadoSplash* splash = Splash()) {
        splash->SetCaption(tr("Building %1 report...").arg(caption));
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
        splash->SetShowGauge(false);
        splash->show();
        splash->repaint();
        splash->SetMaxPosition(ProgressMaximum);
        splash->StepIt(1);
    }
    // With no type on, the select would have no type to match: nothing can be turned away.
    if (!GetTypeListCSV().isEmpty())
        ReadTurnAways();
    else if (FFinalList)
        FFinalList->EmptyDataSet();
    if (!FFinalList || FFinalList->IsEmpty()) {
        if (TVelkadoSplash* splash = Splash())
            splash->close();
        TDialog::MessageDLGCenter(this, tr("No reservations turned away in this periode."), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return result;
    }
    BuildLayout();
    ApplyAmountColumn();
    GetEmailInfo()->Subject = caption + tr(" report ") + DateToStr(FromDate()) + QStringLiteral(" - ") + DateToStr(ToDate());
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    return FReport.get();
}

void TTurnAwayReportForm::ReadTurnAways()
{
    // The query lives only while the list is read, also when reading fails.
    auto query = std::make_unique<TReservationFX>();
    BuildTurnAwaySelect(*query);
    query->Client()->Open();
    PrepareLists();
    FillFinalList(*query);
}

void TTurnAwayReportForm::BuildTurnAwaySelect(TReservationFX& AQuery)
{
    if (!HotelNumberCSV().trimmed().isEmpty())
        SetHotelNumberCSV(HotelNumberCSV());
    QString hotels;
    if (TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS) {
        QStringList checked;
        for (int i = 0; i < rcblHotel->Count(); ++i)
            if (rcblHotel->Checked(i))
                checked << QString::number(rcblHotel->Objects(i));
        hotels = checked.join(QLatin1Char(','));
    }
    const TReportOwnerReservation owner =
        !CheckBoxOwnerReservation1->isHidden() && CheckBoxOwnerReservation1->isEnabled() ? OwnerState()
                                                                                        : TReportOwnerReservation::rorIncluded;
    AQuery.SelectForTurnAwayReport(hotels, GetTypeListCSV(), FromDate(), ToDate(), owner, GetReasonListCSV());
}

void TTurnAwayReportForm::PrepareLists()
{
    if (!FFinalList)
        FFinalList = MakeList(FinalListFields);
    else {
        FFinalList->SetIndexFieldNames(QString());
        FFinalList->EmptyDataSet();
    }
    if (!FPercentage)
        FPercentage = MakeList(PercentageFields);
    else
        FPercentage->EmptyDataSet();
    TDataSet& codes = *TCancellationCodeFX::Shared()->Client();
    for (codes.First(); !codes.Eof(); codes.Next()) {
        FPercentage->Append();
        FPercentage->FieldByName(F::ReasonID)->SetAsInteger(codes.FieldByName(QStringLiteral("Number"))->AsInteger());
        SetText(*FPercentage, F::ReasonText, codes.FieldByName(QStringLiteral("Text"))->AsString());
        FPercentage->FieldByName(F::Count)->SetAsInteger(0);
        FPercentage->Post();
    }
}

void TTurnAwayReportForm::ReadNotes(int AReferenceNumber, int AGuestNumber)
{
    TReservationNoteFX notes;
    notes.SetProperties(AReferenceNumber, AGuestNumber, -1, HotelCustomerNumber());
    notes.Client()->Open();
    FFinalList->FieldByName(F::ReceptionNote)->SetAsString(notes.GetNote(1));
    FFinalList->FieldByName(F::SalesNote)->SetAsString(notes.GetNote(2));
    FFinalList->FieldByName(F::ArrangementNote)->SetAsString(notes.GetNote(3));
    // A missing page leaves the current row where it was: only a located page 4 has a date.
    const QString turnaway = notes.GetNote(TurnAwayNotePage);
    TDataSet& rows = *notes.Client();
    if (!rows.IsEmpty() && rows.FieldByName(QStringLiteral("NotePage"))->AsInteger() == TurnAwayNotePage)
        FFinalList->FieldByName(F::TurnawayNote)
            ->SetAsString(tr("Date for turnaway: ") + DateToStr(rows.FieldByName(QStringLiteral("DateStamp"))->AsDateTime()) +
                          QStringLiteral("\r\n") + turnaway);
}

void TTurnAwayReportForm::FillFinalList(TReservationFX& AQuery)
{
    TDataSet& rows = *AQuery.Client();
    TClientDataSet& list = *FFinalList;
    FTotalCount = 0;
    const int minimum = seAmount->value();
    const auto text = [&rows](const char* AName) { return rows.FieldByName(QString::fromLatin1(AName))->AsString(); };
    const auto number = [&rows](const char* AName) { return rows.FieldByName(QString::fromLatin1(AName))->AsInteger(); };
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const Currency amount = rows.FieldByName(QStringLiteral("TotalAmount"))->AsCurrency();
        if (minimum > 0 && amount.Trunc() < minimum)
            continue;
        const int reference = number("Referencenumber");
        const int rooms1 = number("NumberOfRooms1");
        const int nights = DaysBetween(text("ArrivalDate"), text("DepartureDate")) * rooms1;
        if (list.Locate(F::Referencenumber, Variant(reference))) {
            list.Edit();
            list.FieldByName(F::Pax)->SetAsInteger(list.FieldByName(F::Pax)->AsInteger() + number("Pax"));
            list.FieldByName(F::TotalAmount)->SetAsCurrency(list.FieldByName(F::TotalAmount)->AsCurrency() + amount);
            if (rooms1 > 0) {
                list.FieldByName(F::NumberOfRooms)->SetAsInteger(list.FieldByName(F::NumberOfRooms)->AsInteger() + rooms1);
                list.FieldByName(F::NumberOfNights)->SetAsInteger(list.FieldByName(F::NumberOfNights)->AsInteger() + nights);
            }
        } else {
            list.Append();
            ++FTotalCount;
            const QString cancelled = text("Cancelleddate");
            list.FieldByName(F::Referencenumber)->SetAsInteger(reference);
            list.FieldByName(F::GuestNumber)->SetAsInteger(number("GuestNumber"));
            SetText(list, F::Cancelleddate, cancelled);
            SetText(list, F::Arrivaldate, text("ArrivalDate"));
            SetText(list, F::Departuredate, text("DepartureDate"));
            list.FieldByName(F::Pax)->SetAsInteger(number("Pax"));
            SetText(list, F::UserIDCode, text("UserIDCode"));
            SetText(list, F::Month, FormatDateTime(QStringLiteral("mmmm"), DateTimeFromQDate(FromDate8(cancelled))));
            SetText(list, F::ReasonText, text("Reason"));
            list.FieldByName(F::TotalAmount)->SetAsCurrency(amount);
            if (rooms1 < 1) {
                list.FieldByName(F::NumberOfRooms)->SetAsInteger(number("HallsNumberOfRooms"));
                list.FieldByName(F::NumberOfNights)->SetAsInteger(0);
            } else {
                list.FieldByName(F::NumberOfRooms)->SetAsInteger(rooms1);
                list.FieldByName(F::NumberOfNights)->SetAsInteger(nights);
            }
            ReadNotes(reference, number("GuestNumber"));
            SetText(list, F::Agent, text("AgentName").left(3));
            const bool company = !text("CompanyName").isEmpty();
            const char* prefix = company ? "Company" : "Agency";
            const auto firm = [&](const char* AColumn) { return text((QByteArray(prefix) + AColumn).constData()); };
            SetText(list, F::FirmName, firm("Name"));
            SetText(list, F::FirmPhone, firm("Phone"));
            SetText(list, F::FirmContact, firm("Contact"));
            SetText(list, F::FirmEMail, firm("EMail"));
            if (list.FieldByName(F::FirmName)->AsString().isEmpty()) {
                SetText(list, F::FirmName, text("LastName"));
                SetText(list, F::FirmContact, text("FirstName"));
            }
            if (FPercentage->Locate(F::ReasonID, Variant(number("ReasonId")))) {
                FPercentage->Edit();
                FPercentage->FieldByName(F::Count)->SetAsInteger(FPercentage->FieldByName(F::Count)->AsInteger() + 1);
                FPercentage->Post();
            }
        }
        list.Post();
        if (TVelkadoSplash* splash = Splash())
            splash->StepIt(1);
    }
    if (TVelkadoSplash* splash = Splash())
        splash->SetCurrentPosition(ProgressMaximum);
    SortFinalList();
}

void TTurnAwayReportForm::SortFinalList()
{
    if (rbSortByReason->isChecked())
        FFinalList->SetIndexFieldNames(F::ReasonText + QLatin1Char(';') + F::Cancelleddate);
    else if (rbSortByTurnoverDate->isChecked())
        FFinalList->SetIndexFieldNames(F::Arrivaldate + QLatin1Char(';') + F::ReasonText);
    else
        FFinalList->SetIndexFieldNames(F::Cancelleddate + QLatin1Char(';') + F::ReasonText);
    FFinalList->First();
    FPercentage->First();
}
