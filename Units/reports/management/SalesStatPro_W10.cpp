// The pick-up statistic's window: its criteria, their stored keys, and the pick-up table
// that each preparation builds from the routine's rows of both periods.
#include "Units/reports/management/SalesStatPro_W10.h"

#include "Platform/rtl/DatePattern.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/customers/CountryFX.h"
#include "Units/dataclasses/PointOfSalesFX.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/DialogCL.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reservations/CampaignCodesFX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/SegmentFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString KeyCampaignCode = QStringLiteral("CampaignCode");
const QString KeyOwnerState = QStringLiteral("cUISettingcbOwnerReservationState");
const QString KeyCountry = QStringLiteral("Country");
const QString KeySegment = QStringLiteral("UISettingSegment");
const QString KeyPOS = QStringLiteral("UISettingPOS");
const QString KeyExcludedDays = QStringLiteral("MarkDayItems");

const QString Day8 = QStringLiteral("yyyyMMdd");
constexpr int DateStampSize = 10;
constexpr int GroupNameSize = 30;
constexpr int MinYear = 1900, MaxYear = 9999;

namespace F {
const QString DateStamp = QStringLiteral("DateStamp");
const QString GroupBy = QStringLiteral("GroupBy");
const QString SortDateStamp = QStringLiteral("SortDateStamp");
const QString Number = QStringLiteral("SegmentPOSNumber");
const QString Name = QStringLiteral("SegmentPOSName");
const QString Sort = QStringLiteral("SegmentPOSSort");
}   // namespace F

// The period fields after the prefix "1" or "2", in the table's order.
const char* const PeriodMoney[] = {"TurnoverRoom", "TurnoverDaymeeting", "TurnoverHall", "TurnoverTable", "TurnoverExtra",
                                   "TurnoverTotal", "ADR"};
const char* const PeriodFields[] = {"TurnoverRoom", "NumberOfRoom",  "NumberOfNight", "TurnoverDaymeeting", "DaymeetingPax",
                                    "TurnoverHall", "TurnoverTable", "TurnoverExtra", "TurnoverTotal",      "ADR"};

QString P(int APeriod, const char* AField) { return QString::number(APeriod) + QString::fromLatin1(AField); }

bool IsMoney(const char* AField)
{
    for (const char* m : PeriodMoney)
        if (qstrcmp(m, AField) == 0)
            return true;
    return false;
}

const char* const WeekDays[] = {QT_TRANSLATE_NOOP("TSalesStatProFrm", "Monday"),   QT_TRANSLATE_NOOP("TSalesStatProFrm", "Tuesday"),
                                QT_TRANSLATE_NOOP("TSalesStatProFrm", "Wednesday"), QT_TRANSLATE_NOOP("TSalesStatProFrm", "Thursday"),
                                QT_TRANSLATE_NOOP("TSalesStatProFrm", "Friday"),    QT_TRANSLATE_NOOP("TSalesStatProFrm", "Saturday"),
                                QT_TRANSLATE_NOOP("TSalesStatProFrm", "Sunday")};

QWidget* Box(QWidget* AOwner, QVBoxLayout* ALayout, const char* AName, QVBoxLayout*& AInner)
{
    auto* w = new QWidget(AOwner);
    w->setObjectName(QString::fromLatin1(AName));
    AInner = new QVBoxLayout(w);
    AInner->setContentsMargins(0, 0, 0, 0);
    ALayout->addWidget(w);
    return w;
}

QCheckBox* Check(QWidget* AOwner, QVBoxLayout* ALayout, const char* AName, const QString& ACaption)
{
    auto* c = new QCheckBox(ACaption, AOwner);
    c->setObjectName(QString::fromLatin1(AName));
    ALayout->addWidget(c);
    return c;
}

QDateEdit* DateEdit(QWidget* AOwner, QFormLayout* AForm, const char* AName, const QString& ACaption)
{
    auto* e = new QDateEdit(AOwner);
    e->setObjectName(QString::fromLatin1(AName));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QtShortDatePattern());
    AForm->addRow(ACaption, e);
    return e;
}

}   // namespace

TSalesStatProFrm::TSalesStatProFrm(QWidget* AOwner, const QString& AReportName) : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Pick up"));
    // The window's own toggles stand among the base's in the panels' order.
    SetArrangeSlideToogles(false);
    TReportCriteriaPanels* c = Criteria();

    // Filters, after the base's hotel list.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    QVBoxLayout* o = nullptr;
    QWidget* own = new QWidget(filters);
    own->setObjectName(QStringLiteral("pnlPickUpFilters"));
    o = new QVBoxLayout(own);
    o->setContentsMargins(0, 0, 0, 0);
    clbCampaignType = RoomListReportParts::AddCodeCombo(own, o, "clbCampaignType", tr("Campaign code"));
    cxccbCountry = RoomListReportParts::AddCodeCombo(own, o, "cxccbCountry", tr("Country"));
    auto* zip = new QFormLayout;
    o->addLayout(zip);
    edZipCodeFrom = new QLineEdit(own);
    edZipCodeFrom->setObjectName(QStringLiteral("edZipCodeFrom"));
    edZipCodeTo = new QLineEdit(own);
    edZipCodeTo->setObjectName(QStringLiteral("edZipCodeTo"));
    zip->addRow(tr("From zipcode:"), edZipCodeFrom);
    zip->addRow(tr("To zipcode:"), edZipCodeTo);
    o->addWidget(new QLabel(tr("Exclude following day(s)"), own));
    clbExcludeDays = new TCheckListBox(own);
    clbExcludeDays->setObjectName(QStringLiteral("clbExcludeDays"));
    for (int d = 0; d < 7; ++d)
        clbExcludeDays->AddItem(tr(WeekDays[d]), d);
    o->addWidget(clbExcludeDays);
    rbSamePeriodEarlierYear = AddCriteriaRadioButton(own, o, "rbSamePeriodEarlierYear", tr("Compare with same period earlier year"));
    rbCustomPeriod = AddCriteriaRadioButton(own, o, "rbCustomPeriod", tr("Compare with custom period"));
    QVBoxLayout* inner = nullptr;
    pnlCompareYear = Box(own, o, "pnlCompareYear", inner);
    auto* yearForm = new QFormLayout;
    inner->addLayout(yearForm);
    spedYear = new QSpinBox(pnlCompareYear);
    spedYear->setObjectName(QStringLiteral("spedYear"));
    spedYear->setRange(MinYear, MaxYear);
    yearForm->addRow(tr("Year"), spedYear);
    pnlCompareDate = Box(own, o, "pnlCompareDate", inner);
    auto* dateForm = new QFormLayout;
    inner->addLayout(dateForm);
    dtpDateStart = DateEdit(pnlCompareDate, dateForm, "dtpDateStart", tr("Period Start"));
    dtpDateEnd = DateEdit(pnlCompareDate, dateForm, "dtpDateEnd", tr("Period End"));
    cbSegment = ReportFormParts::AddCodeCheckList(own, o, "pnlSegment", "cbSegment", pnlSegment, lblSegment);
    cbPOS = ReportFormParts::AddCodeCheckList(own, o, "pnlPOS", "cbPOS", pnlPOS, lblPOS);
    f->insertWidget(std::max(0, f->count() - 1), own);
    for (QRadioButton* r : {rbSamePeriodEarlierYear, rbCustomPeriod})
        connect(r, &QRadioButton::toggled, this, [this](bool AOn) {
            if (AOn)
                rbSamePeriodEarlierYearClick();
        });

    // Display, before the base's page toggle.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    auto* shown = new QWidget(display);
    shown->setObjectName(QStringLiteral("pnlPickUpDisplay"));
    auto* s = new QVBoxLayout(shown);
    s->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* g = nullptr;
    Box(shown, s, "pnlDateKind", g);
    rbShowPerArrivalDate = AddCriteriaRadioButton(shown, g, "rbShowPerArrivalDate", tr("For arrival date"));
    rbShowPerCreateDate = AddCriteriaRadioButton(shown, g, "rbShowPerCreateDate", tr("For pickup date"));
    cbIncludeEmptyDate = Check(shown, s, "cbIncludeEmptyDate", tr("Include empty dates"));
    cbShowOnlyTotalColumn = Check(shown, s, "cbShowOnlyTotalColumn", tr("Only total column"));
    Box(shown, s, "pnlCountKind", g);
    rbShownNumberOfRoomsNights = AddCriteriaRadioButton(shown, g, "rbShownNumberOfRoomsNights", tr("Number of room nights"));
    rbShowNumberOfRooms = AddCriteriaRadioButton(shown, g, "rbShowNumberOfRooms", tr("Number of reservations"));
    Box(shown, s, "pnlExtraKind", g);
    stShowExtra = AddCriteriaRadioButton(shown, g, "stShowExtra", tr("Extras"));
    stShowExtra->setToolTip(tr("Show Extra turnover"));
    cbShowADR = AddCriteriaRadioButton(shown, g, "cbShowADR", tr("Average"));
    // After the panel's head row.
    d->insertWidget(1, shown);
    lblAverageNote = new QLabel(display);
    lblAverageNote->setObjectName(QStringLiteral("lblAverageNote"));
    lblAverageNote->setTextFormat(Qt::RichText);
    lblAverageNote->setWordWrap(true);
    lblAverageNote->hide();
    d->insertWidget(d->count() - 1, lblAverageNote);
    // The menu buttons show their page in the criteria panels; the note follows here.
    for (const TUsageType u : {TUsageType::utAll, TUsageType::utFilters, TUsageType::utStatus, TUsageType::utDisplay,
                               TUsageType::utSortBy, TUsageType::utPeriod})
        if (QPushButton* b = c->MenuButton(u))
            connect(b, &QPushButton::clicked, this, [this, u] { UpdateAverageNote(u); });

    // Sort by: the period kinds and the grouping.
    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* sb = c->Contents(TUsageType::utSortBy);
    auto* sorting = new QWidget(sort);
    sorting->setObjectName(QStringLiteral("pnlPickUpSort"));
    auto* so = new QVBoxLayout(sorting);
    so->setContentsMargins(0, 0, 0, 0);
    Box(sorting, so, "pnlPeriodKind", g);
    rbSpecifiedPerMonth = AddCriteriaRadioButton(sorting, g, "rbSpecifiedPerMonth", tr("Specified per month"));
    rbSpecifiedPerWeek = AddCriteriaRadioButton(sorting, g, "rbSpecifiedPerWeek", tr("Specified per week"));
    rbTotalMonth = AddCriteriaRadioButton(sorting, g, "rbTotalMonth", tr("Totals per month"));
    rbTotalWeek = AddCriteriaRadioButton(sorting, g, "rbTotalWeek", tr("Totals per week"));
    rbShowOnlyTotal = AddCriteriaRadioButton(sorting, g, "rbShowOnlyTotal", tr("Only total"));
    Box(sorting, so, "pnlGrouping", g);
    rbNoGrouping = AddCriteriaRadioButton(sorting, g, "rbNoGrouping", tr("No grouping"));
    rbGroupBySegment = AddCriteriaRadioButton(sorting, g, "rbGroupBySegment", QString());
    rbGroupByPOS = AddCriteriaRadioButton(sorting, g, "rbGroupByPOS", QString());
    sb->insertWidget(1, sorting);
    for (QRadioButton* r : {rbSpecifiedPerMonth, rbSpecifiedPerWeek, rbTotalMonth, rbTotalWeek, rbShowOnlyTotal})
        connect(r, &QRadioButton::toggled, this, [this](bool AOn) {
            if (AOn)
                rbSpecifiedPerMonthClick();
        });

    // Of the base's display toggles the VAT factor and the page toggle stay.
    HideNotesAndPageControls();
    HideArrivalsBefore();
    cbShowRoomName->hide();
    cbCalcWithVATFactor->show();
    sbPagePerDay->show();
    rbShowPerArrivalDate->setChecked(true);
    rbShowNumberOfRooms->setChecked(true);
    stShowExtra->setChecked(true);
    rbTotalMonth->setChecked(true);
    rbNoGrouping->setChecked(true);
    rbSamePeriodEarlierYear->setChecked(true);
    rbSamePeriodEarlierYearClick();
    rbSpecifiedPerMonthClick();

    FPipeline = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline1"));
}

void TSalesStatProFrm::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    CheckBoxOwnerReservation1->setVisible(TRoomFX::GetAnyOwnerRooms(-1));
    cbCalcWithVATFactor->setText(GetVatFactorcbString(VATFactor()));
    lblSegment->setText(THeader::GetSegmentHeader(false));
    lblPOS->setText(THeader::GetPOSHeader(false, false));
    rbGroupBySegment->setText(tr("Group by %1").arg(lblSegment->text()));
    rbGroupByPOS->setText(tr("Group by %1").arg(lblPOS->text()));
    FillLists();
    const int year = QDateFromDateTime(THotelSetupTX::SystemDateGet()).year() - 1;
    spedYear->setValue(year);
    dtpDateStart->setDate(QDate(year, 1, 1));
    dtpDateEnd->setDate(QDate(year, 12, 31));
    clbCampaignType->SetCheckedAll();
}

void TSalesStatProFrm::FillLists()
{
    ReportFormParts::FillCodeCheckList(*cbSegment, *TSegmentFX::Shared()->ActiveDataset(), QStringLiteral("Number"),
                                       QStringLiteral("Text"), true);
    ReportFormParts::FillCodeCheckList(*cbPOS, *TPointOfSalesFX::Shared()->ActiveDataset(), QStringLiteral("Number"),
                                       QStringLiteral("Text"), true);
    clbCampaignType->Clear();
    TDataSet& campaigns = *TCampaignCodesFX::Shared()->ActiveDataset();
    for (campaigns.First(); !campaigns.Eof(); campaigns.Next())
        clbCampaignType->AddItem(campaigns.FieldByName(QStringLiteral("Text"))->AsString(),
                                 campaigns.FieldByName(QStringLiteral("PK_CampaignCode"))->AsInteger());
    cxccbCountry->Clear();
    TDataSet& countries = *TCountryFX::Shared()->ActiveDataset();
    for (countries.First(); !countries.Eof(); countries.Next())
        cxccbCountry->AddItem(countries.FieldByName(QStringLiteral("CountryName"))->AsString(),
                              countries.FieldByName(QStringLiteral("CountryNumber"))->AsInteger());
}

void TSalesStatProFrm::showEvent(QShowEvent* AEvent)
{
    TADIListsStandardMDIForm_W10::showEvent(AEvent);
    if (!FFirstShow)
        return;
    FFirstShow = false;
    for (QRadioButton* r : {rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha, rbtn_Sort_Date, rbtn_Sort_Ref, rbtn_Sort_RoomNumber, rbtn_Group_HRes})
        r->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{findChild<QWidget*>(QStringLiteral("bbtnToday")),
                                                      findChild<QWidget*>(QStringLiteral("bbtnTomorrow"))})
        if (w)
            w->hide();
}

void TSalesStatProFrm::closeEvent(QCloseEvent* AEvent)
{
    FPipeline->SetDataSet(nullptr);
    FResFX.reset();
    TADIListsStandardMDIForm_W10::closeEvent(AEvent);
}

void TSalesStatProFrm::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    lblFrom->setText(DateToStr(AValue));
}

void TSalesStatProFrm::SetToDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(AValue));
}

void TSalesStatProFrm::bbtnDefaultStatusClick()
{
    for (QCheckBox* c : {cbWaitingList, cbTentativ, cbProvisional, cbConfirmed, cbGuaranteed, cbInHouse, cbOutOfHouse})
        c->setChecked(true);
    for (QCheckBox* c : {cbXCancelled, cbNoShow})
        c->setChecked(false);
}

void TSalesStatProFrm::ShowPanelsForMenuButton(TUsageType AUsage, QLabel* AImage)
{
    TADIListsStandardMDIForm_W10::ShowPanelsForMenuButton(AUsage, AImage);
    UpdateAverageNote(AUsage);
}

void TSalesStatProFrm::UpdateAverageNote(TUsageType AUsage)
{
    if (AUsage == TUsageType::utDisplay) {
        lblAverageNote->setText(tr("<br><br><b>Average</b><br>Please note that Average can not be compared to ADR from MIS in "
                                   "the Marketing module. The turnover in this report includes packages."));
        lblAverageNote->show();
        return;
    }
    lblAverageNote->hide();
    if (AUsage == TUsageType::utAll)
        lblAverageNote->clear();
}

void TSalesStatProFrm::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    rbShowPerArrivalDate->setChecked(true);
    rbShowNumberOfRooms->setChecked(true);
    rbTotalMonth->setChecked(true);
    rbSamePeriodEarlierYear->setChecked(true);
    rbSamePeriodEarlierYearClick();
    cbCalcWithVATFactor->setChecked(false);
    cbIncludeEmptyDate->setChecked(false);
    sbPagePerDay->setChecked(false);
    clbCampaignType->SetUnCheckedAll();
    cxccbCountry->SetUnCheckedAll();
    ReportOwnerToggle::SetOwnerState(*CheckBoxOwnerReservation1, TReportOwnerReservation::rorIncluded);
    edZipCodeFrom->clear();
    edZipCodeTo->clear();
    cbShowOnlyTotalColumn->setChecked(false);
    stShowExtra->setChecked(true);
    ReportFormParts::CheckAll(*cbSegment, true);
    ReportFormParts::CheckAll(*cbPOS, true);
    rbNoGrouping->setChecked(true);
    ReportFormParts::CheckAll(*clbExcludeDays, false);
    rbSpecifiedPerMonthClick();
}

void TSalesStatProFrm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1SaveProperties(AFile, AKey);
    AFile.WriteString(AKey, KeyCampaignCode, RoomListReportParts::CheckedCSV(clbCampaignType));
    AFile.WriteInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateValue(*CheckBoxOwnerReservation1));
    AFile.WriteString(AKey, KeyCountry, RoomListReportParts::CheckedCSV(cxccbCountry));
    AFile.WriteString(AKey, KeySegment, CheckedCSV(*cbSegment));
    AFile.WriteString(AKey, KeyPOS, CheckedCSV(*cbPOS));
    AFile.WriteString(AKey, KeyExcludedDays, CheckedCSV(*clbExcludeDays));
}

void TSalesStatProFrm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1ReadProperties(AFile, AKey);
    RoomListReportParts::SetCheckedCSV(clbCampaignType, AFile.ReadString(AKey, KeyCampaignCode, QString()));
    ReportOwnerToggle::SetOwnerStateValue(*CheckBoxOwnerReservation1,
                                          AFile.ReadInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateIncludedValue));
    RoomListReportParts::SetCheckedCSV(cxccbCountry, AFile.ReadString(AKey, KeyCountry, QString()));
    ReportFormParts::CheckObjects(*cbSegment, AFile.ReadString(AKey, KeySegment, QString()));
    ReportFormParts::CheckObjects(*cbPOS, AFile.ReadString(AKey, KeyPOS, QString()));
    ReportFormParts::CheckObjects(*clbExcludeDays, AFile.ReadString(AKey, KeyExcludedDays, QString()));
}

void TSalesStatProFrm::rbSamePeriodEarlierYearClick()
{
    const bool same = rbSamePeriodEarlierYear->isChecked();
    pnlCompareYear->setVisible(same);
    pnlCompareDate->setVisible(!same);
    if (!same)
        rbShowOnlyTotal->setChecked(true);
    for (QRadioButton* r : {rbSpecifiedPerMonth, rbSpecifiedPerWeek, rbTotalMonth, rbTotalWeek})
        r->setEnabled(same);
}

void TSalesStatProFrm::rbSpecifiedPerMonthClick()
{
    const bool week = rbSpecifiedPerWeek->isChecked() || rbTotalWeek->isChecked();
    sbPagePerDay->setText(week ? tr("Page per Week") : tr("Page per Month"));
    sbPagePerDay->setEnabled(!rbShowOnlyTotal->isChecked());
    const bool specified = rbSpecifiedPerMonth->isChecked() || rbSpecifiedPerWeek->isChecked();
    cbIncludeEmptyDate->setEnabled(specified);
    if (!specified)
        cbIncludeEmptyDate->setChecked(false);
}

QString TSalesStatProFrm::CheckedCSV(const TCheckListBox& AList) const { return ReportFormParts::ObjectsCSV(AList); }

Currency TSalesStatProFrm::RunVATFactor() const
{
    return cbCalcWithVATFactor->isChecked() ? Currency(VATFactor()) : Currency(1);
}

QDate TSalesStatProFrm::SameDayInYear(const QDate& ADay, int AYear, const QDate& AKeep)
{
    if (!ADay.isValid() || AYear < MinYear || AYear > MaxYear)
        return AKeep;
    const QDate day(AYear, ADay.month(), ADay.day());
    return day.isValid() ? day : QDate(AYear, ADay.month(), ADay.day() - 1);
}

QDate TSalesStatProFrm::MapOntoYear(const QDate& ADay, int AYear) { return SameDayInYear(ADay, AYear, QDate()); }

Currency TSalesStatProFrm::InThousands(Currency AValue) { return ReportFormParts::InThousands(AValue); }

QDate TSalesStatProFrm::CompareFrom() const
{
    return rbCustomPeriod->isChecked() ? dtpDateStart->date()
                                       : SameDayInYear(QDateFromDateTime(FromDate()), spedYear->value(), FdtFromCompare);
}

QDate TSalesStatProFrm::CompareTo() const
{
    return rbCustomPeriod->isChecked() ? dtpDateEnd->date()
                                       : SameDayInYear(QDateFromDateTime(ToDate()), spedYear->value(), FdtToCompare);
}

TSalesStatProFrm::TGrouping TSalesStatProFrm::Grouping() const
{
    return rbGroupBySegment->isChecked() ? TGrouping::Segment : rbGroupByPOS->isChecked() ? TGrouping::POS : TGrouping::None;
}

int TSalesStatProFrm::GroupByOf(const QDate& ADay) const
{
    if (rbShowOnlyTotal->isChecked())
        return OnlyTotalGroup;
    return rbSpecifiedPerWeek->isChecked() || rbTotalWeek->isChecked() ? ADay.weekNumber() : ADay.month();
}

QString TSalesStatProFrm::PeriodCaption(int APeriod) const
{
    const QDate from = APeriod == 1 ? QDateFromDateTime(FromDate()) : CompareFrom();
    const QDate to = APeriod == 1 ? QDateFromDateTime(ToDate()) : CompareTo();
    return tr("Period %1: %2 to %3").arg(APeriod).arg(DateToStr(DateTimeFromQDate(from)), DateToStr(DateTimeFromQDate(to)));
}

QString TSalesStatProFrm::CountryText() const
{
    QStringList names;
    const QStringList items = cxccbCountry->Items();
    for (int i = 0; i < cxccbCountry->Count(); ++i)
        if (cxccbCountry->IsChecked(i))
            names << items.value(i);
    const bool all = names.isEmpty() || names.size() == cxccbCountry->Count();
    return tr("Country: %1").arg(all ? tr("All") : names.join(QStringLiteral(", ")));
}

QString TSalesStatProFrm::ZipCodeText() const
{
    if (edZipCodeFrom->text().isEmpty() && edZipCodeTo->text().isEmpty())
        return {};
    return tr("Zipcode from %1 to %2").arg(edZipCodeFrom->text(), edZipCodeTo->text());
}

// --- the build

void TSalesStatProFrm::StartBuild()
{
    ShowProgress(tr("Pick up"), tr("Drawing report.... Please wait"));
    FResFX = std::make_unique<TReservationFX>();
}

void TSalesStatProFrm::CreatePickUpTable()
{
    if (FclDataSet) {
        FclDataSet->EmptyDataSet();
        return;
    }
    FclDataSet = std::make_unique<TClientDataSet>();
    TClientDataSet& t = *FclDataSet;
    t.FieldDefs().Add(F::DateStamp, TFieldType::ftString, DateStampSize);
    t.FieldDefs().Add(F::GroupBy, TFieldType::ftInteger, 0);
    t.FieldDefs().Add(F::SortDateStamp, TFieldType::ftDateTime, 0);
    t.FieldDefs().Add(F::Number, TFieldType::ftInteger, 0);
    t.FieldDefs().Add(F::Name, TFieldType::ftString, GroupNameSize);
    t.FieldDefs().Add(F::Sort, TFieldType::ftInteger, 0);
    for (const int p : {1, 2})
        for (const char* field : PeriodFields)
            t.FieldDefs().Add(P(p, field), IsMoney(field) ? TFieldType::ftCurrency : TFieldType::ftInteger, 0);
    t.CreateDataSet();
    t.SetLogChanges(false);
    t.SetIndexFieldNames(QStringLiteral("SegmentPosSort;SegmentPosName;SortDateStamp"));
    FPipeline->SetDataSet(&t);
}

void TSalesStatProFrm::InsertRow(const QDate& ADay, int ANumber, const QString& AName, int ASort)
{
    TClientDataSet& t = *FclDataSet;
    t.Append();
    t.FieldByName(F::DateStamp)->SetAsString(DateToStr(DateTimeFromQDate(ADay)).left(DateStampSize));
    t.FieldByName(F::GroupBy)->SetAsInteger(GroupByOf(ADay));
    t.FieldByName(F::SortDateStamp)->SetAsDateTime(DateTimeFromQDate(ADay));
    t.FieldByName(F::Number)->SetAsInteger(ANumber);
    t.FieldByName(F::Name)->SetAsString(AName.left(GroupNameSize));
    t.FieldByName(F::Sort)->SetAsInteger(ASort);
    for (const int p : {1, 2})
        for (const char* field : PeriodFields) {
            if (IsMoney(field))
                t.FieldByName(P(p, field))->SetAsCurrency(Currency(0));
            else
                t.FieldByName(P(p, field))->SetAsInteger(0);
        }
    t.Post();
}

void TSalesStatProFrm::InsertEmptyDates()
{
    struct TGroup {
        int Number = 0;
        QString Name;
        int Sort = 0;
    };
    QList<TGroup> groups;
    const TGrouping grouping = Grouping();
    if (grouping == TGrouping::None)
        groups.append(TGroup{});
    else {
        TCheckListBox& list = grouping == TGrouping::Segment ? *cbSegment : *cbPOS;
        const QString checked = CheckedCSV(list);
        const TIntegerList numbers = TIntegerList::Parse(checked);
        const bool every = numbers.IsEmpty() || numbers.Count() == list.Count();
        TDataSet& data = grouping == TGrouping::Segment ? *TSegmentFX::Shared()->ActiveDataset()
                                                        : *TPointOfSalesFX::Shared()->ActiveDataset();
        for (data.First(); !data.Eof(); data.Next()) {
            const int number = data.FieldByName(QStringLiteral("Number"))->AsInteger();
            if (every || numbers.Contains(number))
                groups.append({number, data.FieldByName(QStringLiteral("Text"))->AsString().trimmed(),
                               data.FieldByName(QStringLiteral("SortNumber"))->AsInteger()});
        }
    }
    const QDate from = QDateFromDateTime(FromDate()), to = QDateFromDateTime(ToDate());
    for (QDate day = from; day.isValid() && day <= to; day = day.addDays(1))
        for (const TGroup& g : groups)
            InsertRow(day, g.Number, g.Name, g.Sort);
}

void TSalesStatProFrm::OpenPeriod(const QDate& AFrom, const QDate& ATo)
{
    FResFX->Close();
    const bool all = ReportFormParts::ObjectsCSV(*cbSegment, false).isEmpty();
    const bool allPOS = ReportFormParts::ObjectsCSV(*cbPOS, false).isEmpty();
    FResFX->SelectForReportSalesStatPro(AFrom.toString(Day8), ATo.toString(Day8), CheckedHotelNumbers(), GetTypeCSV(),
                                        GetStatusCSV(), QString(), rbShowPerArrivalDate->isChecked(), RunVATFactor(),
                                        THotelSetupTX::Setting(TSetting::hsArr24HoursStarts),
                                        RoomListReportParts::CheckedCSV(clbCampaignType),
                                        RoomListReportParts::CheckedCSV(cxccbCountry), edZipCodeFrom->text(), edZipCodeTo->text(),
                                        stShowExtra->isChecked(), all ? QString() : CheckedCSV(*cbSegment),
                                        allPOS ? QString() : CheckedCSV(*cbPOS));
    FResFX->Open();
}

bool TSalesStatProFrm::IsOwnerRowIncluded(int ALink, int ACustomer) const
{
    if (CheckBoxOwnerReservation1->isHidden())
        return true;
    switch (OwnerReservationState()) {
    case TReportOwnerReservation::rorExcluded:
        return ALink != ACustomer || (ALink == 0 && ACustomer == 0);
    case TReportOwnerReservation::rorOnly:
        return ALink == ACustomer && ALink >= 1;
    case TReportOwnerReservation::rorIncluded:
        break;
    }
    return true;
}

void TSalesStatProFrm::MergePeriod(int APeriod, const QDate& AFrom, const QDate& ATo)
{
    TDataSet& rows = *FResFX->ActiveDataset();
    TClientDataSet& t = *FclDataSet;
    const int year = QDateFromDateTime(FromDate()).year();
    const TGrouping grouping = Grouping();
    // The routine's fields and the period's fields of the table, found once per run.
    const auto in = [&rows](const char* AName) { return rows.FieldByName(QString::fromLatin1(AName)); };
    TField *const inRoom = in("TurnoverRoom"), *const inMeeting = in("TurnoverDaymeeting"), *const inHall = in("TurnoverHall"),
                  *const inTable = in("TurnoverTable"), *const inExtra = in("TurnoverExtra"), *const inRooms = in("NumberOfRooms"),
                  *const inNights = in("NumberOfNights"), *const inPax = in("DaymeetingNumberOfPax"), *const inStamp = in("DateStamp"),
                  *const inLink = in("Link"), *const inCustomer = in("CustomerNumber");
    TField *inNumber = nullptr, *inName = nullptr, *inSort = nullptr;
    if (grouping == TGrouping::Segment) {
        inNumber = in("SegmentNumber");
        inName = in("SegmentName");
        inSort = in("SegmentSort");
    } else if (grouping == TGrouping::POS) {
        inNumber = in("POSNumber");
        inName = in("POSName");
        inSort = in("POSSort");
    }
    const auto out = [&t, APeriod](const char* AField) { return t.FieldByName(P(APeriod, AField)); };
    TField *const outRoom = out("TurnoverRoom"), *const outMeeting = out("TurnoverDaymeeting"), *const outHall = out("TurnoverHall"),
                  *const outTable = out("TurnoverTable"), *const outExtra = out("TurnoverExtra"), *const outRooms = out("NumberOfRoom"),
                  *const outNights = out("NumberOfNight"), *const outPax = out("DaymeetingPax"), *const outADR = out("ADR"),
                  *const outTotal = out("TurnoverTotal");

    // The table's rows by their day text and group number (the first of each, as a search
    // would find it), kept as rows are added.
    using TKey = std::pair<QString, int>;
    QHash<TKey, TBookmark> lines;
    TField *const keyDay = t.FieldByName(F::DateStamp), *const keyNumber = t.FieldByName(F::Number);
    for (t.First(); !t.Eof(); t.Next()) {
        const TKey key(keyDay->AsString(), keyNumber->AsInteger());
        if (!lines.contains(key))
            lines.insert(key, t.GetBookmark());
    }
    // Per stamp of the routine: its day in the table and that day's text, invalid when the
    // stamp is outside the period or its weekday excluded.
    struct TDay {
        bool Included = false;
        QDate Day;
        QString Text;
    };
    QHash<QString, TDay> days;

    for (rows.First(); !rows.Eof(); rows.Next()) {
        const Currency room = inRoom->AsCurrency(), meeting = inMeeting->AsCurrency(), hall = inHall->AsCurrency(),
                       table = inTable->AsCurrency(), extra = inExtra->AsCurrency();
        const int rooms = inRooms->AsInteger(), nights = inNights->AsInteger(), pax = inPax->AsInteger();
        const Currency zero(0);
        if (room == zero && meeting == zero && hall == zero && table == zero && extra == zero && rooms == 0 && nights == 0 &&
            pax == 0)
            continue;
        const QString stampText = inStamp->AsString().trimmed();
        auto known = days.constFind(stampText);
        if (known == days.cend()) {
            TDay d;
            const QDate stamp = QDate::fromString(stampText, Day8);
            if (stamp.isValid() && stamp >= AFrom && stamp <= ATo && ReportFormParts::IsDayIncluded(stamp, FDaysExcluded)) {
                d.Included = true;
                d.Day = APeriod == 1 ? stamp : MapOntoYear(stamp, year);
                d.Text = DateToStr(DateTimeFromQDate(d.Day)).left(DateStampSize);
            }
            known = days.insert(stampText, d);
        }
        if (!known->Included)
            continue;
        if (!IsOwnerRowIncluded(inLink->AsInteger(), inCustomer->AsInteger()))
            continue;
        const int number = inNumber ? inNumber->AsInteger() : 0;
        const auto line = lines.constFind(TKey(known->Text, number));
        if (line != lines.cend())
            t.GotoBookmark(*line);
        else {
            InsertRow(known->Day, number, inName ? inName->AsString().trimmed() : QString(), inSort ? inSort->AsInteger() : 0);
            lines.insert(TKey(known->Text, number), t.GetBookmark());
        }
        // AddResultRow: the sums of the period's fields.
        t.Edit();
        const auto add = [](TField* AField, Currency AValue) { AField->SetAsCurrency(AField->AsCurrency() + AValue); };
        const auto addCount = [](TField* AField, int AValue) { AField->SetAsInteger(AField->AsInteger() + AValue); };
        add(outRoom, room);
        add(outMeeting, meeting);
        add(outHall, hall);
        add(outTable, table);
        add(outExtra, extra);
        addCount(outRooms, rooms);
        addCount(outNights, nights);
        addCount(outPax, pax);
        const int allNights = outNights->AsInteger();
        if (allNights > 0)
            outADR->SetAsCurrency(outRoom->AsCurrency() / Currency(allNights));
        add(outTotal, room + meeting + hall + table + extra);
        t.Post();
    }
}

void TSalesStatProFrm::RoundToThousands()
{
    TClientDataSet& t = *FclDataSet;
    for (t.First(); !t.Eof(); t.Next()) {
        t.Edit();
        for (const int p : {1, 2})
            for (const char* field : PeriodMoney) {
                if (qstrcmp(field, "ADR") == 0)
                    continue;
                TField* f = t.FieldByName(P(p, field));
                f->SetAsCurrency(InThousands(f->AsCurrency()));
            }
        t.Post();
    }
}

TppReport* TSalesStatProFrm::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    FADR[0] = FADR[1] = Currency(0);
    FSummaryADR[0] = FSummaryADR[1] = false;
    FDaysExcluded = CheckedCSV(*clbExcludeDays);
    StartBuild();
    CreatePickUpTable();
    FPipeline->SetDataSet(nullptr);
    if (cbIncludeEmptyDate->isChecked())
        InsertEmptyDates();
    const QDate from = QDateFromDateTime(FromDate()), to = QDateFromDateTime(ToDate());
    OpenPeriod(from, to);
    MergePeriod(1, from, to);
    if (rbSamePeriodEarlierYear->isChecked()) {
        FdtFromCompare = SameDayInYear(from, spedYear->value(), FdtFromCompare);
        FdtToCompare = SameDayInYear(to, spedYear->value(), FdtToCompare);
    }
    const QDate compareFrom = CompareFrom(), compareTo = CompareTo();
    OpenPeriod(compareFrom, compareTo);
    MergePeriod(2, compareFrom, compareTo);
    if (FclDataSet->IsEmpty()) {
        FResFX.reset();
        CloseProgress();
        TDialog::MessageDLGCenter(this, tr("No items meet selected criteria"), TMsgDlgType::mtWarning,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return result;
    }
    BuildLayout();
    ConfigureLayout();
    if (AmountIn1000())
        RoundToThousands();
    FclDataSet->First();
    FPipeline->SetDataSet(FclDataSet.get());
    FReport->SetDeviceType(ppScreenDevice);
    GetEmailInfo()->Subject = tr("Pick up for %1 to %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    FResFX.reset();
    CloseProgress();
    return FReport.get();
}
