#include "Units/reports/management/LeadTimeReport_W10.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/customers/CountryFX.h"
#include "Units/dataclasses/GuestTypeFX.h"
#include "Units/dataclasses/PointOfSalesFX.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/cxCheckComboBoxCL.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/SegmentFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/statistics/PurposeCodeFX.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString KeySegment = QStringLiteral("Segment");
const QString KeyPurpose = QStringLiteral("Purpose");
const QString KeyPOS = QStringLiteral("POS");
const QString KeyGuestType = QStringLiteral("GuestType");
const QString KeyCountry = QStringLiteral("Country");

const QString FPeriod = QStringLiteral("Period");
const QString FShowPeriod = QStringLiteral("ShowPeriod");
const QString FGroupBy = QStringLiteral("GroupBy");
const QString FLeadDaysField = QStringLiteral("LeadDays");
const QString LeadDaysFormat = QStringLiteral("0.0");

constexpr int Months = 12;
// Month names as resource texts of the user's language.
const char* const MonthNames[Months] = {
    QT_TRANSLATE_NOOP("TLeadTimeReport", "January"),   QT_TRANSLATE_NOOP("TLeadTimeReport", "February"),
    QT_TRANSLATE_NOOP("TLeadTimeReport", "March"),     QT_TRANSLATE_NOOP("TLeadTimeReport", "April"),
    QT_TRANSLATE_NOOP("TLeadTimeReport", "May"),       QT_TRANSLATE_NOOP("TLeadTimeReport", "June"),
    QT_TRANSLATE_NOOP("TLeadTimeReport", "July"),      QT_TRANSLATE_NOOP("TLeadTimeReport", "August"),
    QT_TRANSLATE_NOOP("TLeadTimeReport", "September"), QT_TRANSLATE_NOOP("TLeadTimeReport", "October"),
    QT_TRANSLATE_NOOP("TLeadTimeReport", "November"),  QT_TRANSLATE_NOOP("TLeadTimeReport", "December")};

// The layout, in millimetres.
constexpr double FontSize = 9;
constexpr double RowHeight = 4.5;
constexpr double HeaderHeight = 27.517;
constexpr double CaptionTop = 22;
constexpr double GroupByLeft = 0;
constexpr double GroupByWidth = 100;
constexpr double LeadDaysLeft = 105;
constexpr double LeadDaysWidth = 30;

}   // namespace

TLeadTimeReport::TLeadTimeReport(QWidget* AOwner, const QString& AReportName) : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Lead time"));
    TReportCriteriaPanels* c = Criteria();

    // Filters: the four check lists and the countries, after the base's hotel list.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    auto* own = new QWidget(filters);
    own->setObjectName(QStringLiteral("pnlLeadTimeFilters"));
    auto* o = new QVBoxLayout(own);
    o->setContentsMargins(0, 0, 0, 0);
    cbSegment = ReportFormParts::AddCodeCheckList(own, o, "pnlSegment", "cbSegment", pnlSegment, lblSegment);
    cbPurpose = ReportFormParts::AddCodeCheckList(own, o, "pnlPurpose", "cbPurpose", pnlPurpose, lblPurpose);
    cbPOS = ReportFormParts::AddCodeCheckList(own, o, "pnlPOS", "cbPOS", pnlPOS, lblPOS);
    cbGuestType = ReportFormParts::AddCodeCheckList(own, o, "pnlGuestType", "cbGuestType", pnlGuestType, lblGuestType);
    cxccbCountry = RoomListReportParts::AddCodeCombo(own, o, "cxccbCountry", tr("Country"));
    f->insertWidget(std::max(0, f->count() - 1), own);

    // Sort by: the period group, the grouping and the date that places a reservation.
    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* s = c->Contents(TUsageType::utSortBy);
    auto* sortBy = new QWidget(sort);
    sortBy->setObjectName(QStringLiteral("pnlLeadTimeSort"));
    auto* sb = new QVBoxLayout(sortBy);
    sb->setContentsMargins(0, 0, 0, 0);
    auto* totals = new QWidget(sortBy);
    auto* t = new QVBoxLayout(totals);
    t->setContentsMargins(0, 0, 0, 0);
    rbTotalMonth = AddCriteriaRadioButton(totals, t, "rbTotalMonth", tr("Totals per month"));
    rbTotalWeek = AddCriteriaRadioButton(totals, t, "rbTotalWeek", tr("Totals per week"));
    rbTotalDay = AddCriteriaRadioButton(totals, t, "rbTotalDay", tr("Totals per day"));
    sb->addWidget(totals);
    auto* groups = new QWidget(sortBy);
    auto* g = new QVBoxLayout(groups);
    g->setContentsMargins(0, 0, 0, 0);
    rbGroupBySegment = AddCriteriaRadioButton(groups, g, "rbGroupBySegment", QString());
    rbGroupByPurpose = AddCriteriaRadioButton(groups, g, "rbGroupByPurpose", QString());
    rbGroupByPOS = AddCriteriaRadioButton(groups, g, "rbGroupByPOS", QString());
    rbGroupByGuestType = AddCriteriaRadioButton(groups, g, "rbGroupByGuestType", QString());
    rbGroupByCountry = AddCriteriaRadioButton(groups, g, "rbGroupByCountry", tr("Country"));
    sb->addWidget(groups);
    auto* dates = new QWidget(sortBy);
    auto* d = new QVBoxLayout(dates);
    d->setContentsMargins(0, 0, 0, 0);
    rbPerArrivalDate = AddCriteriaRadioButton(dates, d, "rbPerArrivalDate", tr("For Arrival date"));
    rbPerCreateDate = AddCriteriaRadioButton(dates, d, "rbPerCreateDate", tr("For Create date"));
    sb->addWidget(dates);
    s->insertWidget(0, sortBy);
    for (QRadioButton* r : {rbTotalMonth, rbTotalWeek, rbTotalDay})
        connect(r, &QRadioButton::toggled, this, [this](bool AOn) {
            if (AOn)
                rbTotalMonthClick();
        });
    rbTotalMonth->setChecked(true);
    rbGroupBySegment->setChecked(true);
    rbPerArrivalDate->setChecked(true);

    // Display: the page toggle is the only one of the base's list toggles offered.
    HideNotesAndPageControls();
    sbPagePerDay->show();
    rbTotalMonthClick();

    FPipeline = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline1"));
}

TLeadTimeReport::~TLeadTimeReport() = default;

void TLeadTimeReport::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    CheckBoxOwnerReservation1->setVisible(TRoomFX::GetAnyOwnerRooms(-1));
    // The group-by captions are the hotel's headings; the lists take theirs from them.
    rbGroupBySegment->setText(THeader::GetSegmentHeader(false));
    rbGroupByPurpose->setText(THeader::GetPurposeHeader(false, false));
    rbGroupByPOS->setText(THeader::GetPOSHeader(false, false));
    rbGroupByGuestType->setText(THeader::GetGuestTypeHeader(false));
    lblSegment->setText(rbGroupBySegment->text());
    lblPurpose->setText(rbGroupByPurpose->text());
    lblPOS->setText(rbGroupByPOS->text());
    lblGuestType->setText(rbGroupByGuestType->text());
    FillLists();
}

void TLeadTimeReport::FillLists()
{
    ReportFormParts::FillCodeCheckList(*cbSegment, *TSegmentFX::Shared()->ActiveDataset(), QStringLiteral("Number"), QStringLiteral("Text"), true);
    ReportFormParts::FillCodeCheckList(*cbPurpose, *TPurposeCodeFX::Shared()->ActiveDataset(), QStringLiteral("PurposeCodeNumber"), QStringLiteral("Text"),
             false);
    ReportFormParts::FillCodeCheckList(*cbPOS, *TPointOfSalesFX::Shared()->ActiveDataset(), QStringLiteral("Number"), QStringLiteral("Text"), false);
    ReportFormParts::FillCodeCheckList(*cbGuestType, *TGuestTypeFX::Shared()->ActiveDataset(), QStringLiteral("TypeNumber"), QStringLiteral("Text"), false);
    cxccbCountry->Clear();
    TDataSet& countries = *TCountryFX::Shared()->ActiveDataset();
    for (countries.First(); !countries.Eof(); countries.Next())
        cxccbCountry->AddItem(countries.FieldByName(QStringLiteral("CountryName"))->AsString(),
                              countries.FieldByName(QStringLiteral("CountryNumber"))->AsInteger());
}

void TLeadTimeReport::showEvent(QShowEvent* AEvent)
{
    TADIListsStandardMDIForm_W10::showEvent(AEvent);
    if (!FFirstShow)
        return;
    FFirstShow = false;
    for (QRadioButton* r : {rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha, rbtn_Sort_Date, rbtn_Sort_Ref, rbtn_Sort_RoomNumber, rbtn_Group_HRes})
        r->hide();
}

void TLeadTimeReport::closeEvent(QCloseEvent* AEvent)
{
    FPipeline->SetDataSet(nullptr);
    FResFX.reset();
    TADIListsStandardMDIForm_W10::closeEvent(AEvent);
}

void TLeadTimeReport::bbtnDefaultStatusClick()
{
    // Unlike the base's default, guests in house and departed count: their bookings had a
    // lead time too.
    for (QCheckBox* c : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse, cbOutOfHouse})
        c->setChecked(true);
    for (QCheckBox* c : {cbXCancelled, cbNoShow})
        c->setChecked(false);
}

void TLeadTimeReport::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    rbGroupBySegment->setChecked(true);
    rbPerArrivalDate->setChecked(true);
    rbTotalMonth->setChecked(true);
    for (TCheckListBox* l : {cbSegment, cbPurpose, cbPOS, cbGuestType})
        ReportFormParts::CheckAll(*l, false);
    ReportOwnerToggle::SetOwnerState(*CheckBoxOwnerReservation1, TReportOwnerReservation::rorIncluded);
    cxccbCountry->SetUnCheckedAll();
}

void TLeadTimeReport::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1SaveProperties(AFile, AKey);
    AFile.WriteString(AKey, KeySegment, CheckedCSV(*cbSegment));
    AFile.WriteString(AKey, KeyPurpose, CheckedCSV(*cbPurpose));
    AFile.WriteString(AKey, KeyPOS, CheckedCSV(*cbPOS));
    AFile.WriteString(AKey, KeyGuestType, CheckedCSV(*cbGuestType));
    AFile.WriteString(AKey, KeyCountry, CheckedCountriesCSV());
}

void TLeadTimeReport::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1ReadProperties(AFile, AKey);
    ReportFormParts::CheckObjects(*cbSegment, AFile.ReadString(AKey, KeySegment, QString()));
    ReportFormParts::CheckObjects(*cbPurpose, AFile.ReadString(AKey, KeyPurpose, QString()));
    ReportFormParts::CheckObjects(*cbPOS, AFile.ReadString(AKey, KeyPOS, QString()));
    ReportFormParts::CheckObjects(*cbGuestType, AFile.ReadString(AKey, KeyGuestType, QString()));
    cxccbCountry->SetUnCheckedAll();
    const QString countries = AFile.ReadString(AKey, KeyCountry, QString());
    if (!countries.trimmed().isEmpty())
        TcxCheckComboBoxCL::SetCheckedObjects(cxccbCountry, TIntegerList::Parse(countries).CSV(), TcxCheckBoxState::cbsChecked);
}

void TLeadTimeReport::rbTotalMonthClick()
{
    sbPagePerDay->setText(rbTotalWeek->isChecked() ? tr("Page per week")
                          : rbTotalDay->isChecked() ? tr("Page per day")
                                                    : tr("Page per month"));
}

TLeadTimeReport::TTotalKind TLeadTimeReport::TotalKind() const
{
    return rbTotalWeek->isChecked() ? TTotalKind::ltWeek : rbTotalDay->isChecked() ? TTotalKind::ltDay : TTotalKind::ltMonth;
}

TLeadTimeReport::TGroupKind TLeadTimeReport::GroupKind() const
{
    if (rbGroupByPurpose->isChecked())
        return TGroupKind::lgPurpose;
    if (rbGroupByPOS->isChecked())
        return TGroupKind::lgPOS;
    if (rbGroupByGuestType->isChecked())
        return TGroupKind::lgGuestType;
    if (rbGroupByCountry->isChecked())
        return TGroupKind::lgCountry;
    return TGroupKind::lgSegment;
}

QString TLeadTimeReport::GroupByCaption() const
{
    switch (GroupKind()) {
    case TGroupKind::lgPurpose:
        return rbGroupByPurpose->text();
    case TGroupKind::lgPOS:
        return rbGroupByPOS->text();
    case TGroupKind::lgGuestType:
        return rbGroupByGuestType->text();
    case TGroupKind::lgCountry:
        return rbGroupByCountry->text();
    case TGroupKind::lgSegment:
        break;
    }
    return rbGroupBySegment->text();
}

QString TLeadTimeReport::CheckedCSV(const TCheckListBox& AList) { return ReportFormParts::ObjectsCSV(AList); }

QString TLeadTimeReport::CheckedCountriesCSV() const
{
    QStringList numbers;
    for (int i = 0; i < cxccbCountry->Count(); ++i)
        if (cxccbCountry->IsChecked(i))
            numbers << QString::number(cxccbCountry->Objects(i));
    return numbers.join(QLatin1Char(','));
}

QString TLeadTimeReport::CountryText() const
{
    QStringList names;
    const QStringList items = cxccbCountry->Items();
    for (int i = 0; i < cxccbCountry->Count(); ++i)
        if (cxccbCountry->IsChecked(i))
            names << items.value(i);
    const bool all = names.isEmpty() || names.size() == cxccbCountry->Count();
    return tr("Country: %1").arg(all ? tr("All") : names.join(QStringLiteral(", ")));
}

QString TLeadTimeReport::PeriodText(const QString& AShowPeriod) const
{
    switch (TotalKind()) {
    case TTotalKind::ltWeek:
        return tr("Week") + QStringLiteral(": ") + AShowPeriod.trimmed();
    case TTotalKind::ltDay:
        return DateToStr(TString::ToDateTime(AShowPeriod.trimmed()));
    case TTotalKind::ltMonth:
        break;
    }
    bool ok = false;
    const int month = AShowPeriod.trimmed().toInt(&ok);
    return ok && month >= 1 && month <= Months ? tr(MonthNames[month - 1]) : QString();
}

void TLeadTimeReport::OpenLeadTimeData()
{
    if (FResFX)
        FResFX->Close();
    else
        FResFX = std::make_unique<TReservationFX>();
    FResFX->SelectForLeadTimeReport(FromDate(), ToDate(), CheckedHotelNumbersWithDummy(),
                                    GetTypeCSV(), GetStatusCSV(), CheckedCSV(*cbSegment), CheckedCSV(*cbPurpose),
                                    CheckedCSV(*cbPOS), CheckedCSV(*cbGuestType), rbPerArrivalDate->isChecked(),
                                    static_cast<int>(TotalKind()), static_cast<int>(GroupKind()), CheckedCountriesCSV());
    FResFX->Open();
    FPipeline->SetDataSet(FResFX->ActiveDataset());
}

void TLeadTimeReport::ApplyGroupOptions()
{
    FLeadDays->SetDisplayFormat(LeadDaysFormat);
    FPeriodGroup->SetNewPage(sbPagePerDay->isChecked());
}

TppReport* TLeadTimeReport::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    ShowProgress(tr("Lead Time"), tr("Drawing report.... Please wait"));
    OpenLeadTimeData();
    if (FResFX->ActiveDataset()->IsEmpty()) {
        CloseProgress();
        TDialog::MessageDLGCenter(this, tr("No items meet selected criteria"), TMsgDlgType::mtWarning,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return result;
    }
    BuildLayout();
    ApplyGroupOptions();
    GetEmailInfo()->Subject = tr("Lead Time for %1 to %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    CloseProgress();
    return FReport.get();
}

void TLeadTimeReport::BuildLayout()
{
    if (FReport)
        return;
    FReport = NewListLayout(QStringLiteral("ppReportLeadTime"), FPipeline.get(), FontSize, [this] { return tr("Lead time"); });
    TppReport& r = *FReport;
    const double width = r.PrintableWidth();
    constexpr auto L = TppTextAlignment::taLeftJustified;
    constexpr auto R = TppTextAlignment::taRightJustified;
    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    const struct {
        const char* Name;
        double Top;
        std::function<QString()> Text;
    } criteria[] = {
        {"pplblCriteria1", 9, [this] { return GetTypeText(); }},
        {"pplblCriteria2", 13.5, [this] { return GetStatusText(); }},
        {"pplblCriteria3", 18, [this] { return CountryText(); }},
    };
    for (const auto& line : criteria) {
        TppLabel& label = header.AddLabel(QString(), 0, line.Top, width - 82);
        label.SetName(QString::fromLatin1(line.Name));
        label.OnGetText = [text = line.Text](QString& AText) { AText = text(); };
        label.SetWordWrap(true);
    }
    TppLabel& groupBy = header.AddLabel(QString(), GroupByLeft, CaptionTop, GroupByWidth, L);
    groupBy.SetName(QStringLiteral("pplblGroupBy"));
    groupBy.Font().Bold = true;
    groupBy.OnGetText = [this](QString& AText) { AText = GroupByCaption(); };
    header.AddLabel(tr("Lead days"), LeadDaysLeft, CaptionTop, LeadDaysWidth, R).Font().Bold = true;
    header.AddHLine(0, CaptionTop + RowHeight + 0.5, width);
    header.BeforePrint = [this] {
        // In a spreadsheet the header once, unless the hotel wants it on every page.
        const bool hide =
            !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && IsExcelFormat() && FReport->PageNo() > 1;
        FReport->Header().SetHeight(hide ? 0 : HeaderHeight);
        FReport->Header().SetVisible(!hide);
    };

    // One group per period, kept together; its heading is the period as the kind shows it.
    TppGroup& group = r.AddGroup();
    FPeriodGroup = &group;
    group.SetBreakName(FPeriod);
    group.OnGetBreakValue = [this] { return FResFX->ActiveDataset()->FieldByName(FPeriod)->AsString(); };
    group.SetKeepTogether(true);
    TppBand& gh = group.Header();
    gh.SetHeight(RowHeight + 1);
    TppDBText& period = gh.AddDBText(FShowPeriod, GroupByLeft, 1, GroupByWidth, L);
    period.SetName(QStringLiteral("ppdbtShowPeriod"));
    period.Font().Bold = true;
    period.OnGetText = [this](QString& AText) { AText = PeriodText(AText); };
    TppDBText& hidden = gh.AddDBText(FPeriod, LeadDaysLeft, 1, LeadDaysWidth, L);
    hidden.SetName(QStringLiteral("ppdbtPeriod"));
    hidden.SetVisible(false);

    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight);
    detail.AddDBText(FGroupBy, GroupByLeft, 0, GroupByWidth, L).SetName(QStringLiteral("ppdbtGroupBy"));
    FLeadDays = &detail.AddDBText(FLeadDaysField, LeadDaysLeft, 0, LeadDaysWidth, R);
    FLeadDays->SetName(QStringLiteral("ppdbtLeadDays"));

    AddPageFooter(r, RowHeight, true);
}
