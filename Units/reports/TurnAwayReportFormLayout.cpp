// The turn-away report's layout: A4 landscape, one group per month of recording with its
// count and amount total, a detail row with four framed note regions below it, and the
// spread over the reasons in a sub-report at the end.
#include "Units/reports/TurnAwayReportForm.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QDate>
#include <QRadioButton>
#include <QSpinBox>

namespace {

constexpr double PageMarginSide = 4;
constexpr double PageMarginTopBottom = 6.35;
constexpr double FontSize = 8;
constexpr double RowHeight = 4;
constexpr double ReasonLeft = 224;
constexpr double ReasonWidthWithAmount = 50.648;
constexpr double ReasonWidthWithoutAmount = 61.648;
constexpr double RefLeft = ReasonLeft + ReasonWidthWithAmount + 0.5;
constexpr double RefWidth = 13.5;
constexpr double AgentLeft = 211;
constexpr double AgentWidth = 12.5;
constexpr double NoteLeft = 19;
constexpr double NoteWidth = 260;
constexpr double TitleWidth = 180;
constexpr double HotelWidth = 100;
const QString AmountFormat = QStringLiteral("###,##0");
constexpr int CriteriaCaptionLength = 10;

// One column of the detail row and its heading.
struct TColumn {
    const char* Heading;
    const char* Field;
    double Left;
    double Width;
    TppTextAlignment Alignment;
};

constexpr TppTextAlignment L = TppTextAlignment::taLeftJustified;
constexpr TppTextAlignment Rt = TppTextAlignment::taRightJustified;

// Left to right; the agent, reason and reference columns are placed apart (their width and
// content follow the amount choice).
constexpr TColumn Columns[] = {
    {"Date", "Cancelleddate", 0, 16, L},      {"ID", "UserIDCode", 17, 16, L},
    {"Arrival", "Arrivaldate", 34, 16, L},    {"Departure", "Departuredate", 51, 16, L},
    {"Pax", "Pax", 68, 8, Rt},                {"Pcs", "NumberOfRooms", 77, 8, Rt},
    {"Ngt", "NumberOfNights", 86, 8, Rt},     {"Company", "FirmName", 96, 33, L},
    {"Contact", "FirmContact", 130, 26, L},   {"Phone", "FirmPhone", 157, 22, L},
    {"E-mail", "FirmEMail", 180, 30, L},
};

QString ShortDate8(const QString& AText)
{
    const QDate date = QDate::fromString(AText.trimmed(), QStringLiteral("yyyyMMdd"));
    return date.isValid() ? DateToStr(DateTimeFromQDate(date)) : AText;
}

}   // namespace

void TTurnAwayReportForm::BuildLayout()
{
    if (FReport) {
        FReport->Groups(0).Footer().SetVisible(!rbSortByReason->isChecked());
        return;
    }
    FPipeline = std::make_unique<TppDBPipeline>(FFinalList.get(), QStringLiteral("ppDBPipeline1"));
    FPercentagePipeline = std::make_unique<TppDBPipeline>(FPercentage.get(), QStringLiteral("ppDBPipeline2"));
    FLayout = std::make_unique<TLayout>();
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    TLayout& l = *FLayout;
    r.SetName(QStringLiteral("ppReport1"));
    r.SetDataPipeline(FPipeline.get());
    r.SetOrientation(TppOrientation::poLandscape);
    r.SetMargins(PageMarginSide, PageMarginTopBottom, PageMarginSide, PageMarginTopBottom);
    TppFont font;
    font.Size = FontSize;
    r.SetDefaultFont(font);
    const double width = r.PrintableWidth();

    // Header: title, hotel and system information at the right, three criteria lines.
    TppBand& header = r.Header();
    header.SetHeight(24);
    ListLayoutParts::AddListHeader(header, width,
                                   {TitleWidth, HotelWidth, QStringLiteral("ppLblTitle"), QStringLiteral("ppHotelName"),
                                    QStringLiteral("ppSysInfo")},
                                   [this] { return TitleText(); }, [this] { return GetHotelNameString(rcblHotel); });
    const std::pair<const char*, QString (TTurnAwayReportForm::*)() const> criteria[] = {
        {"ppCriteria1", &TTurnAwayReportForm::Criteria1Text},
        {"ppCriteria2", &TTurnAwayReportForm::Criteria2Text},
        {"ppCriteria3", &TTurnAwayReportForm::Criteria3Text}};
    double top = 9;
    for (const auto& [name, text] : criteria) {
        TppLabel& line = header.AddLabel(QString(), 0, top, 200);
        line.SetName(QString::fromLatin1(name));
        line.OnGetText = [this, text = text](QString& AText) { AText = (this->*text)(); };
        top += 4.5;
    }

    // The month group: the month and the headings above, the count and amount below.
    TppGroup& group = r.AddGroup(QStringLiteral("Month"));
    l.ppGroup1 = &group;
    TppBand& gh = group.Header();
    gh.SetHeight(11);
    TppDBText& month = gh.AddDBText(QStringLiteral("Month"), 0, 0.5, 60);
    month.SetName(QStringLiteral("ppDBText2"));
    month.Font().Bold = true;
    month.OnGetText = [](QString& AText) {
        if (!AText.isEmpty())
            AText[0] = AText[0].toUpper();
    };
    for (const TColumn& c : Columns)
        gh.AddLabel(tr(c.Heading), c.Left, 6, c.Width, c.Alignment).Font().Bold = true;
    l.AgentHeading = &gh.AddLabel(tr("Agent"), AgentLeft, 6, AgentWidth, TppTextAlignment::taCentered);
    l.AgentHeading->Font().Bold = true;
    gh.AddLabel(tr("Reason"), ReasonLeft, 6, ReasonWidthWithAmount).Font().Bold = true;
    l.RefHeading = &gh.AddLabel(tr("Ref."), RefLeft, 6, RefWidth, TppTextAlignment::taRightJustified);
    l.RefHeading->Font().Bold = true;
    gh.AddHLine(0, 10.5, width);

    TppBand& gf = group.Footer();
    gf.SetHeight(8);
    gf.AddHLine(0, 0.5, width);
    TppDBCalc& count = gf.AddDBCalc(QStringLiteral("Referencenumber"), 0, 1.5, 120, TppCalcType::dcCount,
                                    TppTextAlignment::taLeftJustified);
    count.SetName(QStringLiteral("ppDBCalc1"));
    count.SetResetGroup(&group);
    count.Font().Bold = true;
    count.OnGetText = [this](QString& AText) {
        AText = tr("Total cancelled reservations for ") + FLayout->ppGroup1->BreakValue() + QStringLiteral(": ") + AText;
    };
    l.ppDBCalcAmount = &gf.AddDBCalc(QStringLiteral("TotalAmount"), AgentLeft - 10, 1.5, AgentWidth + 10);
    l.ppDBCalcAmount->SetName(QStringLiteral("ppDBCalcAmount"));
    l.ppDBCalcAmount->SetResetGroup(&group);
    l.ppDBCalcAmount->Font().Bold = true;

    // The detail row and the four note regions below it, each moving up when the one
    // above it is hidden.
    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight + 4 * (RowHeight + 0.5));
    detail.SetPrintHeight(TppPrintHeight::phDynamic);
    for (const TColumn& c : Columns) {
        TppDBText& t = detail.AddDBText(QString::fromLatin1(c.Field), c.Left, 0, c.Width, c.Alignment);
        const QString field = QString::fromLatin1(c.Field);
        if (field == QLatin1String("Cancelleddate") || field == QLatin1String("Arrivaldate") ||
            field == QLatin1String("Departuredate"))
            t.OnGetText = [](QString& AText) { AText = ShortDate8(AText); };
    }
    l.AgentField = &detail.AddDBText(QStringLiteral("Agent"), AgentLeft, 0, AgentWidth, TppTextAlignment::taCentered);
    l.ppDBText16 = &detail.AddDBText(QStringLiteral("ReasonText"), ReasonLeft, 0, ReasonWidthWithoutAmount);
    l.ppDBText16->SetName(QStringLiteral("ppDBText16"));
    l.RefField = &detail.AddDBText(QStringLiteral("Referencenumber"), RefLeft, 0, RefWidth, TppTextAlignment::taRightJustified);
    const char* const notes[] = {"ReceptionNote", "SalesNote", "ArrangementNote", "TurnawayNote"};
    double regionTop = RowHeight + 0.5;
    for (int i = 0; i < 4; ++i) {
        TppRegion& region = detail.AddRegion(NoteLeft, regionTop, NoteWidth, RowHeight + 0.5);
        region.SetName(QStringLiteral("ppRegion%1").arg(i + 1));
        region.SetPenColor(Qt::black);
        region.AddDBMemo(QString::fromLatin1(notes[i]), 1, 0.25, NoteWidth - 2, RowHeight);
        l.Regions[i] = &region;
        regionTop += RowHeight + 0.5;
    }
    detail.BeforePrint = [this] {
        const std::pair<QCheckBox*, const char*> shown[] = {{cbReceptionNote, "ReceptionNote"},
                                                             {cbSalesNotes, "SalesNote"},
                                                             {cbArrangementNotes, "ArrangementNote"},
                                                             {cbTurnawayNote, "TurnawayNote"}};
        for (int i = 0; i < 4; ++i)
            FLayout->Regions[i]->SetVisible(shown[i].first->isChecked() &&
                                            !FFinalList->FieldByName(QString::fromLatin1(shown[i].second))->AsString().isEmpty());
    };

    // Summary: the spread over the reasons.
    TppBand& summary = r.Summary();
    summary.SetHeight(6);
    TppSubReport& sub = summary.AddSubReport(0, 4, 120);
    sub.SetName(QStringLiteral("ppSubReport1"));
    TppReport& s = sub.Report();
    s.SetDataPipeline(FPercentagePipeline.get());
    s.SetDefaultFont(font);
    s.Title().SetHeight(11);
    s.Title().AddLabel(tr("Percentage:"), 0, 0, 60).Font().Bold = true;
    s.Title().AddLabel(tr("Reason"), 0, 5.5, 60).Font().Bold = true;
    s.Title().AddLabel(tr("Count"), 62, 5.5, 18, TppTextAlignment::taRightJustified).Font().Bold = true;
    s.Title().AddLabel(tr("Percentage"), 82, 5.5, 22, TppTextAlignment::taRightJustified).Font().Bold = true;
    s.Detail().SetHeight(RowHeight);
    s.Detail().AddDBText(QStringLiteral("ReasonText"), 0, 0, 60);
    s.Detail().AddDBText(QStringLiteral("Count"), 62, 0, 18, TppTextAlignment::taRightJustified);
    TppDBText& percentage = s.Detail().AddDBText(QStringLiteral("Count"), 82, 0, 22, TppTextAlignment::taRightJustified);
    percentage.SetName(QStringLiteral("ppPercentage"));
    percentage.OnGetText = [this](QString& AText) { AText = PercentageText(AText.toInt(), FTotalCount); };

    FReport->Groups(0).Footer().SetVisible(!rbSortByReason->isChecked());
}

void TTurnAwayReportForm::ApplyAmountColumn()
{
    TLayout& l = *FLayout;
    const bool amount = cbShowAmount->isChecked();
    l.AgentHeading->SetCaption(amount ? tr("Amount") : tr("Agent"));
    l.AgentHeading->SetAlignment(amount ? TppTextAlignment::taRightJustified : TppTextAlignment::taCentered);
    l.AgentField->SetDataField(amount ? QStringLiteral("TotalAmount") : QStringLiteral("Agent"));
    l.AgentField->SetAlignment(amount ? TppTextAlignment::taRightJustified : TppTextAlignment::taCentered);
    l.AgentField->SetDisplayFormat(amount ? AmountFormat : QString());
    l.ppDBText16->SetWidth(amount ? ReasonWidthWithAmount : ReasonWidthWithoutAmount);
    l.RefHeading->SetVisible(amount);
    l.RefField->SetVisible(amount);
    l.ppDBCalcAmount->SetVisible(amount);
    l.ppDBCalcAmount->SetDisplayFormat(AmountFormat);
}

QString TTurnAwayReportForm::TitleText() const
{
    return THotelSetupTX::Setting(TSetting::hsTurnawayCaption, 0) + tr(" report ") + DateToStr(FromDate()) +
           QStringLiteral(" - ") + DateToStr(ToDate());
}

QString TTurnAwayReportForm::Criteria1Text() const
{
    QList<QCheckBox*> toggles{cbSingle, cbGroups, cbDayRoom, cbConference, cbMeetings, cbWalkIn};
    for (QCheckBox* other : {cbOther1, cbOther2})
        if (!other->isHidden())
            toggles << other;
    QStringList on;
    for (const QCheckBox* c : toggles)
        if (c->isChecked())
            on << c->text().trimmed().left(CriteriaCaptionLength);
    return tr("Type criteria: ") + on.join(QStringLiteral(", "));
}

QString TTurnAwayReportForm::Criteria2Text() const
{
    for (const QRadioButton* r : {rbSortByDate, rbSortByReason, rbSortByTurnoverDate})
        if (r->isChecked())
            return tr("Sort by: ") + r->text();
    return tr("Sort by: ");
}

QString TTurnAwayReportForm::Criteria3Text() const
{
    QString result = CheckBoxOwnerReservation1->isHidden() ? QString() : CheckBoxOwnerReservation1->text();
    if (seAmount->value() > 0) {
        if (!result.isEmpty())
            result += QStringLiteral(".     ");
        result += tr("Min. Reservation amount: ") + QString::number(seAmount->value());
    }
    return result;
}
