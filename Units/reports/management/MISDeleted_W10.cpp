#include "Units/reports/management/MISDeleted_W10.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/customers/CountryFX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/DialogCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reservations/SegmentFX.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"
#include "Units/statistics/MISTableFX.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString KeyCountry = QStringLiteral("Country");
const QString KeySegment = QStringLiteral("Segment");
constexpr int ProgressMaximum = 100;

}   // namespace


TBasicClient* TMISDeleted::Rows() const { return FMIS ? FMIS->Client() : nullptr; }

void TMISDeleted::CreateControls()
{
    TReportCriteriaPanels* c = Criteria();

    // Filter: countries, reference numbers, hotels and segments.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    auto* countryHead = new QHBoxLayout;
    f->addLayout(countryHead);
    countryHead->addWidget(new QLabel(tr("Country"), filters));
    btnCountryAll = AddCriteriaButton(filters, countryHead, "btnCountryAll", tr("A"));
    btnCountryNone = AddCriteriaButton(filters, countryHead, "btnCountryNone", tr("N"));
    connect(btnCountryAll, &QPushButton::clicked, this, [this] { btnCountryAllClick(true); });
    connect(btnCountryNone, &QPushButton::clicked, this, [this] { btnCountryAllClick(false); });
    cxccbCountry = new TCheckedComboBox(filters);
    cxccbCountry->setObjectName(QStringLiteral("cxccbCountry"));
    f->addWidget(cxccbCountry);
    auto* refHead = new QHBoxLayout;
    f->addLayout(refHead);
    refHead->addWidget(new QLabel(tr("Reference number"), filters));
    refHead->addWidget(new QLabel(tr("(no1,no2,no3)"), filters));
    auto* refLine = new QHBoxLayout;
    f->addLayout(refLine);
    edRefNumber = new QLineEdit(filters);
    edRefNumber->setObjectName(QStringLiteral("edRefNumber"));
    // Digits and commas only: the list reaches the database as whole numbers.
    edRefNumber->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), edRefNumber));
    refLine->addWidget(edRefNumber);
    cbExcludeRefNumbers = AddCriteriaCheckBox(filters, refLine, "cbExcludeRefNumbers", tr("Exclude"));
    cbExcludeRefNumbers->setToolTip(tr("Exclude Reference Numbers"));
    bbAccountNumberClear = AddCriteriaButton(filters, refLine, "bbAccountNumberClear", tr("Clear"));
    connect(bbAccountNumberClear, &QPushButton::clicked, this, [this] { bbAccountNumberClearClick(); });
    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    const ReportFormParts::TCodeCheckList segments = ReportFormParts::AddCodeCheckListParts(filters, f, "pnlSegment", "cbSegment");
    pnlSegment = segments.Panel;
    lblSegment = segments.Label;
    btnSegmentAll = segments.All;
    btnSegmentNone = segments.None;
    cbSegment = segments.List;
    f->addStretch();

    // Display.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    cbVat = AddCriteriaCheckBox(display, d, "cbVat", tr("Inclusive VAT"));
    cbPackage = AddCriteriaCheckBox(display, d, "cbPackage", tr("Inclusive package"));
    cbPackage->setChecked(true);
    cbIncludeFolioAmount = AddCriteriaCheckBox(display, d, "cbIncludeFolioAmount", tr("Include folio amount"));
    cbShowTotals = AddCriteriaCheckBox(display, d, "cbShowTotals", tr("Total per Reservation"));
    cbShowTotals->setChecked(true);
    auto* basis = new QWidget(display);
    auto* b = new QVBoxLayout(basis);
    b->setContentsMargins(0, 0, 0, 0);
    rbShowPerCancelDate = AddCriteriaRadioButton(basis, b, "rbShowPerCancelDate", tr("For cancel date"));
    rbShowPerCancelDate->setToolTip(tr("Include turnover for whole reservation cancelled in selected period"));
    rbShowPerArrivalDate = AddCriteriaRadioButton(basis, b, "rbShowPerArrivalDate", tr("For MIS date"));
    rbShowPerCancelDate->setChecked(true);
    d->addWidget(basis);
    cbIncludeProvision = AddCriteriaCheckBox(display, d, "cbIncludeProvision", tr("Include provision"));
    cbTurnawayNote = AddCriteriaCheckBox(display, d, "cbTurnawayNote", QString());
    d->addStretch();

    // Sort by: twelve orders, one of them on.
    QWidget* sortBy = c->SortByPanel()->widget();
    QVBoxLayout* s = c->Contents(TUsageType::utSortBy);
    const struct {
        QRadioButton** Target;
        const char* Name;
        const char* Caption;
    } sorts[] = {
        {&rbSortByReference, "rbSortByReference", "Reference number"},
        {&rbSortByArrival, "rbSortByArrival", "Arrival date"},
        {&rbSortByCancelDate, "rbSortByCancelDate", "Cancellation date"},
        {&rbSortByTurnoverRooms, "rbSortByTurnoverRooms", "Turnover rooms"},
        {&rbSortByTurnoverDaymeeting, "rbSortByTurnoverDaymeeting", "Turnover daymeeting"},
        {&rbSortByTurnoverHalls, "rbSortByTurnoverHalls", "Turnover halls"},
        {&rbSortByTurnoverOther, "rbSortByTurnoverOther", "Turnover other"},
        {&rbSortByTurnoverRestaurant, "rbSortByTurnoverRestaurant", "Turnover restaurant"},
        {&rbSortByFirstName, "rbSortByFirstName", "First name"},
        {&rbSortByLastName, "rbSortByLastName", "Last name"},
        {&rbSortByTurnawayNote, "rbSortByTurnawayNote", ""},
        {&rbSortByTurnawayReason, "rbSortByTurnawayReason", ""},
    };
    for (const auto& sort : sorts) {
        *sort.Target = AddCriteriaRadioButton(sortBy, s, sort.Name, tr(sort.Caption));
        connect(*sort.Target, &QRadioButton::toggled, this, [this] { rbSortByReferenceClick(); });
    }
    rbSortByReference->setChecked(true);
    s->addStretch();

    // Status: the two ends of a reservation that lose its turnover.
    QWidget* status = c->StatusPanel()->widget();
    QVBoxLayout* st = c->Contents(TUsageType::utStatus);
    cbXCancelled = AddCriteriaCheckBox(status, st, "cbXCancelled", tr("X-Cancelled"));
    cbNoShow = AddCriteriaCheckBox(status, st, "cbNoShow", tr("No-Show"));
    cbXCancelled->setChecked(true);
    st->addStretch();

    // Period: the dates, Month and Year, and when MIS is calculated.
    QFormLayout* p = AddPeriodLabels(tr("Selected from date"), tr("Selected to date"), lblFrom, lblTo);
    lblFrom->setObjectName(QStringLiteral("lblFrom"));
    lblTo->setObjectName(QStringLiteral("lblTo"));
    lblSelectedFrom = qobject_cast<QLabel*>(p->labelForField(lblFrom));
    lblSelectedTo = qobject_cast<QLabel*>(p->labelForField(lblTo));
    QWidget* period = c->PeriodPanel()->widget();
    auto* buttons = new QHBoxLayout;
    btnMonth = AddCriteriaButton(period, buttons, "btnMonth", tr("Month"));
    btnYear = AddCriteriaButton(period, buttons, "btnYear", tr("Year"));
    connect(btnMonth, &QPushButton::clicked, this, [this] { btnMonthClick(); });
    connect(btnYear, &QPushButton::clicked, this, [this] { btnYearClick(); });
    p->addRow(buttons);
    lblPeriodInfo = new QLabel(period);
    lblPeriodInfo->setObjectName(QStringLiteral("lblPeriodInfo"));
    lblPeriodInfo->setTextFormat(Qt::RichText);
    lblPeriodInfo->setWordWrap(true);
    lblPeriodInfo->setText(tr("Please note that MIS is calculated once a day in the Night Audit. Reservations created today is not "
                              "included in report.<br>Reservations that is cancelled today is included.<br>If a reservation is "
                              "modified today, then the change is not included.<br><br>You can recalculate MIS in the Marketing "
                              "module by pressing the Recalculate button, select \"Recalculate MIS\" and then select \"Only "
                              "changed\"."));
    lblPeriodInfo->hide();
    c->Contents(TUsageType::utPeriod)->addWidget(lblPeriodInfo);
    c->Contents(TUsageType::utPeriod)->addStretch();
    ConnectMenuButtons({TUsageType::utAll, TUsageType::utFilters, TUsageType::utStatus, TUsageType::utDisplay, TUsageType::utSortBy,
                        TUsageType::utPeriod});
}

void TMISDeleted::Creating()
{
    TStandardReportModulForm_W10::Creating();
    const TDateTime today = DateOf(THotelSetupTX::SystemDateGet());
    SetFromDate(today);
    SetToDate(today);
    FillCountries();
    lblSegment->setText(THeader::GetSegmentHeader(false));
    FillSegments();
    SetHotelList(rcblHotel);
    TickHandedHotelsIn(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
    const QString word = THotelSetupTX::Setting(TSetting::hsTurnawayCaption, 0);
    cbTurnawayNote->setText(Format(tr("Show %s note"), {word}));
    rbSortByTurnawayNote->setText(word + QLatin1Char(' ') + tr("Note"));
    rbSortByTurnawayReason->setText(word + QLatin1Char(' ') + tr("Reason"));
}

void TMISDeleted::FillCountries()
{
    cxccbCountry->Clear();
    TBasicClient& countries = *TCountryFX::Shared()->Client();
    for (countries.First(); !countries.Eof(); countries.Next())
        cxccbCountry->AddItem(countries.FieldByName(QStringLiteral("CountryName"))->AsString() + QLatin1Char(' ') +
                                  countries.FieldByName(QStringLiteral("CountryCode"))->AsString(),
                              countries.FieldByName(QStringLiteral("CountryNumber"))->AsInteger());
}

void TMISDeleted::FillSegments()
{
    // The list is sorted by the segments' texts, all unchecked.
    ReportFormParts::FillCodeCheckList(*cbSegment, *TSegmentFX::Shared()->Client(), QStringLiteral("Number"), QStringLiteral("Text"), true);
}

void TMISDeleted::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    btnCountryAllClick(false);
    btnSegmentAllClick(false);
    cbVat->setChecked(true);
    cbPackage->setChecked(false);
    rbSortByReference->setChecked(true);
    cbIncludeFolioAmount->setChecked(false);
    cbShowTotals->setChecked(true);
    rbShowPerCancelDate->setChecked(true);
    cbIncludeProvision->setChecked(THotelSetupTX::SettingBool(TSetting::hsIncludeProvisionInMIS, 0));
    cbExcludeRefNumbers->setChecked(false);
    edRefNumber->clear();
    cbTurnawayNote->setChecked(false);
}

QString TMISDeleted::CheckedSegmentsCSV() const { return ReportFormParts::ObjectsCSV(*cbSegment); }

QString TMISDeleted::CheckedCountriesCSV() const
{
    QStringList numbers;
    for (int i = 0; i < cxccbCountry->Count(); ++i)
        if (cxccbCountry->IsChecked(i))
            numbers << QString::number(cxccbCountry->Objects(i));
    return numbers.join(QLatin1Char(','));
}

void TMISDeleted::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteString(AKey, KeyCountry, CheckedCountriesCSV());
    AFile.WriteString(AKey, KeySegment, CheckedSegmentsCSV());
}

void TMISDeleted::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    const TIntegerList countries = TIntegerList::Parse(AFile.ReadString(AKey, KeyCountry, QString()));
    for (int i = 0; i < cxccbCountry->Count(); ++i)
        cxccbCountry->SetChecked(i, countries.Contains(cxccbCountry->Objects(i)));
    const TIntegerList segments = TIntegerList::Parse(AFile.ReadString(AKey, KeySegment, QString()));
    for (int i = 0; i < cbSegment->Count(); ++i)
        cbSegment->SetChecked(i, segments.Contains(cbSegment->Objects(i)));
}

void TMISDeleted::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    lblFrom->setText(DateToStr(GetFromDate()));
}

void TMISDeleted::SetToDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(GetToDate()));
}

void TMISDeleted::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.trimmed().isEmpty())
        rcblHotel->Controller()->SetHotelNumbersSelected(AValue);
}

void TMISDeleted::ShowPanelsForMenuButton(TUsageType AUsage, QLabel* AImage)
{
    // The text first: the panels are fitted to what they show.
    lblPeriodInfo->setVisible(AUsage == TUsageType::utPeriod);
    TStandardReportModulForm_W10::ShowPanelsForMenuButton(AUsage, AImage);
}

// --- handlers

void TMISDeleted::btnMonthClick()
{
    const QDate today = QDateFromDateTime(DateOf(THotelSetupTX::SystemDateGet()));
    const QDate first(today.year(), today.month(), 1);
    SetPeriodAndNotify(DateTimeFromQDate(first), DateTimeFromQDate(first.addMonths(1).addDays(-1)));
}

void TMISDeleted::btnYearClick()
{
    const QDate today = QDateFromDateTime(DateOf(THotelSetupTX::SystemDateGet()));
    SetPeriodAndNotify(DateTimeFromQDate(QDate(today.year(), 1, 1)), DateTimeFromQDate(QDate(today.year(), 12, 31)));
}

void TMISDeleted::btnSegmentAllClick(bool AAll) { ReportFormParts::CheckAll(*cbSegment, AAll); }

void TMISDeleted::btnCountryAllClick(bool AAll)
{
    if (AAll)
        cxccbCountry->SetCheckedAll();
    else
        cxccbCountry->SetUnCheckedAll();
}

void TMISDeleted::bbAccountNumberClearClick()
{
    edRefNumber->clear();
    edRefNumber->setFocus();
}

void TMISDeleted::rbSortByReferenceClick()
{
    // Sorted by note, the note prints in the group header instead of below each line.
    const bool byNote = rbSortByTurnawayNote->isChecked();
    if (byNote)
        cbTurnawayNote->setChecked(false);
    cbTurnawayNote->setEnabled(!byNote);
}

// --- the build

TReservationStatusSet TMISDeleted::StatusSet() const
{
    TReservationStatusSet set;
    if (cbXCancelled->isChecked())
        set += TReservationStatus::rsCancelled;
    if (cbNoShow->isChecked())
        set += TReservationStatus::rsNoShow;
    return set;
}

QString TMISDeleted::SortIndex() const
{
    const std::pair<QRadioButton*, const char*> orders[] = {
        {rbSortByReference, "ReferenceNumber;GuestNumber;ArrivalDate"},
        {rbSortByArrival, "ArrivalDate;ReferenceNumber;GuestNumber"},
        {rbSortByCancelDate, "CancellationDate;ReferenceNumber;GuestNumber"},
        {rbSortByTurnoverRooms, "TurnoverRoom;ReferenceNumber;GuestNumber"},
        {rbSortByTurnoverDaymeeting, "TurnoverDaymeeting;ReferenceNumber;GuestNumber"},
        {rbSortByTurnoverHalls, "TurnoverHalls;ReferenceNumber;GuestNumber"},
        {rbSortByTurnoverRestaurant, "TurnoverRestaurant;ReferenceNumber;GuestNumber"},
        {rbSortByTurnoverOther, "TurnoverOther;ReferenceNumber;GuestNumber"},
        {rbSortByLastName, "LastFirstName;ReferenceNumber;GuestNumber"},
        {rbSortByFirstName, "FirstLastName;ReferenceNumber;GuestNumber"},
        {rbSortByTurnawayNote, "TurnAwayNote;FirstLastName;ReferenceNumber;GuestNumber"},
        {rbSortByTurnawayReason, "TurnAwayReasonNumber;FirstLastName;ReferenceNumber;GuestNumber"}};
    for (const auto& [toggle, index] : orders)
        if (toggle->isChecked())
            return QString::fromLatin1(index);
    return QString();
}

void TMISDeleted::ShowProgress()
{
    TVelkadoSplash* splash = Splash();
    if (!splash)
        return;
    splash->SetCaption(tr("Building CXL Value report"));
    splash->SetCurrentItem(tr("Drawing report.... Please wait"));
    splash->SetCenterOver(this);
    splash->SetShowGauge(false);
    splash->show();
    splash->repaint();
    splash->SetMaxPosition(ProgressMaximum);
    splash->StepIt(1);
}

void TMISDeleted::LoadData()
{
    if (!FMIS) {
        FMIS = std::make_unique<TMISTableFX>();
    } else {
        FMIS->Client()->Close();
        FMIS->Close();
    }
    const QString customers = TCustomerFX::GetCustomerNumbersFromHotelNumbers(rcblHotel->Controller()->HotelNumbersSelected());
    // The period ends before the day after the to date.
    FMIS->SelectForMISDeletedReport(customers, CheckedSegmentsCSV(), CheckedCountriesCSV(), edRefNumber->text(), StatusSet(),
                                    DateOf(GetFromDate()), IncDay(DateOf(GetToDate()), 1), cbVat->isChecked(), cbPackage->isChecked(),
                                    cbIncludeFolioAmount->isChecked(), rbShowPerArrivalDate->isChecked(),
                                    cbIncludeProvision->isChecked(), cbExcludeRefNumbers->isChecked());
    FMIS->Client()->Open();
    const QString index = SortIndex();
    if (!index.isEmpty())
        FMIS->Client()->SetIndexFieldNames(index);
    FMIS->Client()->First();
}

TppReport* TMISDeleted::PrepareNew()
{
    TStandardReportModulForm_W10::PrepareNew();
    ShowProgress();
    LoadData();
    if (FMIS->Client()->IsEmpty()) {
        if (TVelkadoSplash* splash = Splash())
            splash->close();
        TDialog::MessageDLGCenter(this, tr("No items meet selected criteria"), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return nullptr;
    }
    BindLayout();
    GetEmailInfo()->Subject = TitleText();
    ppReportMISDeleted()->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    if (TVelkadoSplash* splash = Splash())
        splash->close();
    return ppReportMISDeleted();
}

// --- texts

QString TMISDeleted::TitleText() const
{
    return Format(tr("CXL Value for %s to %s"), {DateToStr(GetFromDate()), DateToStr(GetToDate())});
}

QString TMISDeleted::Criteria1Text() const
{
    QStringList captions;
    for (const QCheckBox* toggle : {cbXCancelled, cbNoShow})
        if (toggle->isChecked())
            captions << toggle->text().trimmed().left(StatusCaptionLength);
    return Format(tr("Reservation status criteria: %s"), {captions.join(QStringLiteral(", "))});
}

QString TMISDeleted::Criteria2Text() const
{
    return Format(tr("Choices: %0:s, %1:s, %2:s."),
                  {cbVat->isChecked() ? tr("incl. VAT") : tr("excl. VAT"), cbPackage->isChecked() ? tr("incl. Package") : tr("excl. Package"),
                   cbIncludeFolioAmount->isChecked() ? tr("incl. Folio amount") : tr("excl. Folio amount")});
}

QString TMISDeleted::Criteria3Text() const
{
    return rbShowPerCancelDate->isChecked() ? rbShowPerCancelDate->toolTip() : rbShowPerArrivalDate->text();
}

QString TMISDeleted::ReferenceText(int AReference, int AGuest)
{
    return AGuest > 0 ? QStringLiteral("%1/%2").arg(AReference).arg(AGuest) : QString::number(AReference);
}

QString TMISDeleted::AdditionalName(const QString& ACompany, const QString& AAgency, const QString& AAgent)
{
    if (!ACompany.isEmpty())
        return ACompany;
    return AAgency.isEmpty() ? AAgent : AAgency;
}

QString TMISDeleted::AdditionalNameText() const
{
    TBasicClient* rows = Rows();
    if (!rows)
        return QString();
    return AdditionalName(rows->FieldByName(QStringLiteral("CompanyName"))->AsString(), rows->FieldByName(QStringLiteral("AgencyName"))->AsString(),
                          rows->FieldByName(QStringLiteral("AgentName"))->AsString());
}

QString TMISDeleted::DayText(TDateTime ADay) { return double(ADay) > 0 ? DateToStr(ADay) : QString(); }

QString TMISDeleted::DateText(const QString& AField) const
{
    TBasicClient* rows = Rows();
    if (!rows)
        return QString();
    TField* field = rows->FieldByName(AField);
    return field->IsNull() ? QString() : DayText(field->AsDateTime());
}
