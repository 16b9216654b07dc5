// The pick-up statistic's layout ppReportProSalesStat, built in code once per window: A4
// landscape, the day or its group per line with seven columns for each period, an outer group
// per segment or point of sale, an inner group per month, week or the whole period, and a
// summary with both periods' sums and their difference. ConfigureLayout sets it for the
// criteria of each build.
#include "Units/reports/management/SalesStatPro_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSpinBox>
#include <array>
#include <vector>

namespace {

constexpr double Margin = 10;
constexpr double FontSize = 8;
constexpr double CaptionFontSize = 7;
constexpr double RowHeight = 4.2;
constexpr double HeaderHeight = 38;
constexpr double DateWidth = 22;
constexpr double BlockLeft = 24;
constexpr double ColumnWidth = 17.8;
constexpr int Columns = 7;
constexpr double TitleWidth = 120;
constexpr double HotelWidth = 90;
const QString Whole = QStringLiteral("###,###");
const QString NoName = QStringLiteral("<None>");

// The seven columns of a period: their caption lines and the field after the period prefix
// (the count, extra and room columns change with the criteria).
enum TColumn { cRoom, cCount, cMeeting, cPax, cHall, cTable, cExtra };
struct TColumnSpec {
    const char* Caption1;
    const char* Caption2;
    const char* Field;
};
const TColumnSpec ColumnSpecs[Columns] = {
    {QT_TRANSLATE_NOOP("TSalesStatProFrm", "          Room"), QT_TRANSLATE_NOOP("TSalesStatProFrm", "Turnover"), "TurnoverRoom"},
    {"", QT_TRANSLATE_NOOP("TSalesStatProFrm", "Reservations"), "NumberOfRoom"},
    {QT_TRANSLATE_NOOP("TSalesStatProFrm", "          Daymeeting"), QT_TRANSLATE_NOOP("TSalesStatProFrm", "Turnover"),
     "TurnoverDaymeeting"},
    {"", QT_TRANSLATE_NOOP("TSalesStatProFrm", "Pax"), "DaymeetingPax"},
    {QT_TRANSLATE_NOOP("TSalesStatProFrm", " Hall"), QT_TRANSLATE_NOOP("TSalesStatProFrm", "Turnover"), "TurnoverHall"},
    {QT_TRANSLATE_NOOP("TSalesStatProFrm", "  Table"), QT_TRANSLATE_NOOP("TSalesStatProFrm", "Turnover"), "TurnoverTable"},
    {QT_TRANSLATE_NOOP("TSalesStatProFrm", "   Extra"), QT_TRANSLATE_NOOP("TSalesStatProFrm", "Turnover"), "TurnoverExtra"},
};

double Left(int APeriod, int AColumn) { return BlockLeft + (APeriod - 1) * Columns * ColumnWidth + AColumn * ColumnWidth; }
QString Field(int APeriod, const char* AField) { return QString::number(APeriod) + QString::fromLatin1(AField); }

// The running sums of an average cell: room turnover, the shown count and the nights.
struct TAverageSums {
    Currency Turnover;
    int Count = 0, Nights = 0;
    static TAverageSums Decode(const QString& AText)
    {
        TAverageSums s;
        const QStringList parts = AText.split(QLatin1Char('|'));
        if (parts.size() == 3) {
            s.Turnover = Currency::FromRaw(parts.at(0).toLongLong());
            s.Count = parts.at(1).toInt();
            s.Nights = parts.at(2).toInt();
        }
        return s;
    }
    QString Encode() const { return QStringLiteral("%1|%2|%3").arg(Turnover.Raw()).arg(Count).arg(Nights); }
};

}   // namespace

TSalesStatProFrm::~TSalesStatProFrm() = default;

void TSalesStatProFrm::BuildLayout()
{
    if (FReport)
        return;
    FLayout = std::make_unique<TLayout>();
    TLayout& l = *FLayout;
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ppReportProSalesStat"), FPipeline.get(), Margin, FontSize);
    r.SetOrientation(TppOrientation::poLandscape);
    // Two passes: the page count of the footer.
    r.OnStartSecondPass = [] {};
    const double width = r.PrintableWidth();
    constexpr auto L = TppTextAlignment::taLeftJustified;
    constexpr auto R = TppTextAlignment::taRightJustified;
    TClientDataSet* table = FclDataSet.get();
    const auto text = [](TppBand& ABand, const QString& AName, double ALeft, double ATop, double AWidth,
                         std::function<QString()> AText, TppTextAlignment AAlign = TppTextAlignment::taLeftJustified) -> TppLabel& {
        TppLabel& label = ABand.AddLabel(QString(), ALeft, ATop, AWidth, AAlign);
        label.SetName(AName);
        label.OnGetText = [t = std::move(AText)](QString& AText) { AText = t(); };
        return label;
    };

    // Header.
    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    ListLayoutParts::AddListHeader(header, width, {TitleWidth, HotelWidth}, [] { return tr("Pick up statistic"); },
                                   [this] { return GetHotelNameString(rcblHotel); });
    text(header, QStringLiteral("pplblCriteria1"), 0, 8, TitleWidth,
         [this] { return (rbCustomPeriod->isChecked() ? rbCustomPeriod : rbSamePeriodEarlierYear)->text(); });
    text(header, QStringLiteral("pplblCriteria2"), 0, 12, TitleWidth, [this] {
        return tr("Show for %1 date.").arg(rbShowPerArrivalDate->isChecked() ? tr("Arrival") : tr("Create"));
    });
    text(header, QStringLiteral("pplblCriteria3"), 0, 16, TitleWidth, [this] {
        if (CheckBoxOwnerReservation1->isVisibleTo(this))
            return CheckBoxOwnerReservation1->text();
        return AmountIn1000() ? tr("Amount in 1.000") : QString();
    });
    TppDBText& groupBy = header.AddDBText(QStringLiteral("GroupBy"), width - 10, 16, 10);
    groupBy.SetName(QStringLiteral("ppDBTextGroupBy"));
    groupBy.SetVisible(false);
    for (const int p : {1, 2}) {
        TppLabel& period = text(header, QStringLiteral("pplblPeriod%1").arg(p), Left(p, 0), 21, Columns * ColumnWidth,
                                [this, p] { return PeriodCaption(p); });
        period.Font().Bold = true;
        for (int c = 0; c < Columns; ++c)
            for (int line = 0; line < 2; ++line) {
                const char* caption = line == 0 ? ColumnSpecs[c].Caption1 : ColumnSpecs[c].Caption2;
                // A first caption line names the column pair it stands over.
                TppLabel& label = header.AddLabel(*caption ? tr(caption) : QString(), Left(p, c), 26 + line * RowHeight,
                                                  line == 0 ? 2 * ColumnWidth : ColumnWidth, line == 0 ? L : R);
                label.Font().Size = CaptionFontSize;
                label.SetName(QStringLiteral("pplbl%1_%2_%3").arg(p).arg(c).arg(line));
                label.Font().Bold = true;
                l.Captions[p - 1][c][line] = &label;
            }
    }
    header.AddLabel(tr("Date"), 0, 26 + RowHeight, DateWidth, L).Font().Bold = true;
    header.AddHLine(0, HeaderHeight - 2.5, width);
    header.BeforePrint = [this] {
        // In a spreadsheet the header once, unless the hotel wants it on every page.
        const bool hide =
            !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && IsExcelFormat() && FReport->PageNo() > 1;
        FReport->Header().SetHeight(hide ? 0 : HeaderHeight);
        FReport->Header().SetVisible(!hide);
    };

    // Detail.
    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight);
    detail.AddDBText(QStringLiteral("DateStamp"), 0, 0, DateWidth, L).SetName(QStringLiteral("ppDBTextDateStamp"));
    for (const int p : {1, 2})
        for (int c = 0; c < Columns; ++c) {
            TppDBText& t = detail.AddDBText(Field(p, ColumnSpecs[c].Field), Left(p, c), 0, ColumnWidth, R);
            t.SetName(QStringLiteral("ppDBText%1_%2").arg(p).arg(c));
            l.Texts[p - 1][c] = &t;
        }

    // The sums of a band, its averages of the extra column beside them.
    const auto sums = [this, &l, table](TppBand& ABand, double ATop, TppGroup* AGroup, int AIndex) {
        for (const int p : {1, 2}) {
            for (int c = 0; c < Columns; ++c) {
                TppDBCalc& calc = ABand.AddDBCalc(Field(p, ColumnSpecs[c].Field), Left(p, c), ATop, ColumnWidth);
                calc.SetName(QStringLiteral("ppDBCalc%1_%2_%3").arg(AIndex).arg(p).arg(c));
                if (AGroup)
                    calc.SetResetGroup(AGroup);
                l.Calcs[p - 1][c][AIndex] = &calc;
            }
            TppVariable& average = ABand.AddVariable(Left(p, cExtra), ATop, ColumnWidth);
            average.SetName(QStringLiteral("ppVarAverage%1_%2").arg(AIndex).arg(p));
            average.SetInitialValue(Variant(QString()));
            if (AGroup)
                average.SetResetGroup(AGroup);
            const bool summary = AGroup == nullptr;
            average.OnCalc = [this, table, p](Variant& AValue) {
                TAverageSums s = TAverageSums::Decode(AValue.AsString());
                s.Turnover = s.Turnover + table->FieldByName(Field(p, "TurnoverRoom"))->AsCurrency();
                s.Nights += table->FieldByName(Field(p, "NumberOfNight"))->AsInteger();
                s.Count += table->FieldByName(Field(p, rbShowNumberOfRooms->isChecked() ? "NumberOfRoom" : "NumberOfNight"))->AsInteger();
                AValue = Variant(s.Encode());
            };
            average.OnGetText = [this, p, summary](QString& AText) {
                const TAverageSums s = TAverageSums::Decode(AText);
                const int divisor = summary ? s.Nights : s.Count;
                AText.clear();
                if (summary)
                    FSummaryADR[p - 1] = divisor != 0;
                if (divisor == 0)
                    return;
                FADR[p - 1] = s.Turnover / Currency(divisor);
                AText = FormatFloat(Whole, double(FADR[p - 1]));
            };
            l.Averages[p - 1][AIndex] = &average;
        }
    };

    // Outer group: a segment or point of sale.
    TppGroup& outer = r.AddGroup(QStringLiteral("SegmentPOSNumber"));
    outer.SetKeepTogether(true);
    l.Outer = &outer;
    TppBand& oh = outer.Header();
    oh.SetHeight(RowHeight + 1);
    TppDBText& name = oh.AddDBText(QStringLiteral("SegmentPOSName"), 0, 0.5, 100, L);
    name.SetName(QStringLiteral("ppDBTextSegmentPOSName"));
    name.Font().Bold = true;
    name.OnGetText = [](QString& AText) {
        if (AText.trimmed().isEmpty())
            AText = NoName;
    };
    TppBand& of = outer.Footer();
    of.SetHeight(RowHeight + 2);
    of.AddHLine(0, 0.25, width);
    TppDBText& total = of.AddDBText(QStringLiteral("SegmentPOSName"), 0, 1, DateWidth + 1, L);
    total.SetName(QStringLiteral("ppDBTextTotalFor"));
    total.Font().Bold = true;
    // A long segment or point-of-sale name wraps under the caption's column.
    total.SetWordWrap(true);
    total.OnGetText = [](QString& AText) { AText = tr("Total for") + QLatin1Char(' ') + (AText.trimmed().isEmpty() ? NoName : AText.trimmed()); };

    // Inner group: a month, a week or the whole period.
    TppGroup& inner = r.AddGroup(QStringLiteral("GroupBy"));
    l.Inner = &inner;
    TppBand& ih = inner.Header();
    ih.SetHeight(RowHeight + 1);
    TppDBText& heading = ih.AddDBText(QStringLiteral("GroupBy"), 0, 0.5, 60, L);
    heading.SetName(QStringLiteral("ppDBTextGroupHeading"));
    heading.Font().Bold = true;
    heading.OnGetText = [this](QString& AText) { AText = GroupHeading(AText.toInt()); };
    TppBand& inf = inner.Footer();
    inf.SetHeight(RowHeight + 1.5);
    l.InnerLine = &inf.AddHLine(0, 0.25, width, 0.5);
    TppDBText& groupTotal = inf.AddDBText(QStringLiteral("GroupBy"), 0, 0.75, DateWidth + 1, L);
    groupTotal.SetName(QStringLiteral("ppDBTextGroupTotal"));
    groupTotal.OnGetText = [this](QString& AText) { AText = GroupTotal(AText.toInt()); };
    sums(inf, 0.75, &inner, 0);
    sums(of, 1, &outer, 1);

    // Footer: page, VAT, countries, zip codes and the notes.
    TppBand& footer = r.Footer();
    footer.SetHeight(5 * RowHeight + 2);
    footer.AddHLine(0, 0.5, width);
    ListLayoutParts::AddPageCount(footer, width, 1.5);
    text(footer, QStringLiteral("pplblVATFactor"), 0, 1.5, 150,
         [this] { return GetReportVATFactorString(cbCalcWithVATFactor->isChecked(), VATFactor()); });
    text(footer, QStringLiteral("pplblCountry"), 0, 1.5 + RowHeight, 150, [this] { return CountryText(); });
    text(footer, QStringLiteral("pplblZipCode"), 0, 1.5 + 2 * RowHeight, 150, [this] { return ZipCodeText(); });
    text(footer, QStringLiteral("pplblNotComparable"), 0, 1.5 + 3 * RowHeight, 150,
         [] { return tr("Not comparable to MIS or Budget"); });
    text(footer, QStringLiteral("pplblAverageNote"), 0, 1.5 + 4 * RowHeight, 200, [this] {
        return cbShowADR->isChecked() ? tr("Average can not be compared to ADR in MIS as turnover includes VAT and package")
                                      : QString();
    });

    // Summary: both periods' sums and their difference.
    TppBand& summary = r.Summary();
    summary.SetHeight(3 * RowHeight + 3);
    summary.AddHLine(0, 0.25, width);
    for (const int p : {1, 2})
        text(summary, QStringLiteral("pplblSummaryPeriod%1").arg(p), Left(p, 0), 1, Columns * ColumnWidth,
             [this, p] { return PeriodCaption(p); })
            .Font()
            .Bold = true;
    summary.AddLabel(tr("Total"), 0, 1 + RowHeight, DateWidth, L).Font().Bold = true;
    sums(summary, 1 + RowHeight, nullptr, 2);
    for (const char* nights : {"1NumberOfNight", "2NumberOfNight"}) {
        TppDBCalc& hidden = summary.AddDBCalc(QString::fromLatin1(nights), 0, 1 + RowHeight, ColumnWidth);
        hidden.SetName(QStringLiteral("ppDBCalcNights") + QString::fromLatin1(nights).left(1));
        hidden.SetVisible(false);
    }
    summary.AddLabel(tr("Difference"), 0, 1 + 2 * RowHeight, DateWidth, L).Font().Bold = true;
    for (int c = 0; c < Columns; ++c) {
        TppVariable& v = summary.AddVariable(Left(1, c), 1 + 2 * RowHeight, ColumnWidth);
        v.SetName(QStringLiteral("ppVarDifference%1").arg(c));
        v.SetInitialValue(Variant(Currency(0)));
        v.SetDisplayFormat(Whole);
        TppDBText* const* texts[] = {&l.Texts[0][c], &l.Texts[1][c]};
        v.OnCalc = [table, texts](Variant& AValue) {
            const Currency one = table->FieldByName((*texts[0])->DataField())->AsCurrency();
            const Currency two = table->FieldByName((*texts[1])->DataField())->AsCurrency();
            AValue = Variant(AValue.AsCurrency() + one - two);
        };
        l.Differences[c] = &v;
    }
    TppLabel& averageDifference = text(summary, QStringLiteral("pplblDifferenceAverage"), Left(1, cExtra), 1 + 2 * RowHeight,
                                       ColumnWidth, [this] {
                                           // Empty unless both periods' summary averages were computed.
                                           if (!FSummaryADR[0] || !FSummaryADR[1])
                                               return QString();
                                           return FormatFloat(Whole, double(FADR[0] - FADR[1]));
                                       },
                                       R);
    l.DifferenceAverage = &averageDifference;
}

void TSalesStatProFrm::ConfigureLayout()
{
    TLayout& l = *FLayout;
    const bool specified = rbSpecifiedPerMonth->isChecked() || rbSpecifiedPerWeek->isChecked();
    const bool onlyTotal = rbShowOnlyTotal->isChecked();
    const bool grouped = !rbNoGrouping->isChecked();
    const bool totalColumn = cbShowOnlyTotalColumn->isChecked();
    const bool average = cbShowADR->isChecked();
    const bool reservations = rbShowNumberOfRooms->isChecked();
    l.Inner->SetNewPage(sbPagePerDay->isChecked() && !onlyTotal);
    FReport->Detail().SetVisible(specified);
    l.Inner->Header().SetVisible(specified);
    l.InnerLine->SetVisible(!onlyTotal);
    l.Outer->Header().SetVisible(grouped);
    l.Outer->Footer().SetVisible(grouped);
    for (int p = 1; p <= 2; ++p) {
        const int i = p - 1;
        for (int c = 0; c < Columns; ++c) {
            QString field = QString::fromLatin1(ColumnSpecs[c].Field);
            if (c == cRoom && totalColumn)
                field = QStringLiteral("TurnoverTotal");
            else if (c == cCount)
                field = reservations ? QStringLiteral("NumberOfRoom") : QStringLiteral("NumberOfNight");
            else if (c == cExtra && average)
                field = QStringLiteral("ADR");
            const QString name = QString::number(p) + field;
            const bool shown = !totalColumn || c == cRoom;
            l.Texts[i][c]->SetDataField(name);
            l.Texts[i][c]->SetDisplayFormat(Whole);
            l.Texts[i][c]->SetVisible(shown);
            for (TppDBCalc* calc : l.Calcs[i][c]) {
                calc->SetDataField(name);
                calc->SetDisplayFormat(Whole);
                // An average column sums nothing: the average cell stands in its place.
                calc->SetVisible(shown && !(c == cExtra && average));
            }
            for (TppLabel* caption : l.Captions[i][c])
                caption->SetVisible(shown);
        }
        for (TppVariable* v : l.Averages[i])
            v->SetVisible(average && !totalColumn);
        l.Captions[i][cRoom][0]->SetCaption(totalColumn ? tr("         Total") : tr("          Room"));
        l.Captions[i][cCount][1]->SetCaption(reservations ? tr("Reservations") : tr("Nights"));
        l.Captions[i][cExtra][0]->SetCaption(average ? QString() : tr("   Extra"));
        l.Captions[i][cExtra][1]->SetCaption(average ? tr("Avg.") : tr("Turnover"));
    }
    for (int c = 0; c < Columns; ++c)
        l.Differences[c]->SetVisible((!totalColumn || c == cRoom) && !(c == cExtra && average));
    l.DifferenceAverage->SetVisible(average && !totalColumn);
}

QString TSalesStatProFrm::GroupHeading(int AGroupBy) const
{
    if (AGroupBy == OnlyTotalGroup)
        return {};
    if (rbSpecifiedPerWeek->isChecked() || rbTotalWeek->isChecked())
        return tr("Week: ") + QString::number(AGroupBy);
    return tr("Month: ") + QLocale().standaloneMonthName(AGroupBy, QLocale::LongFormat);
}

QString TSalesStatProFrm::GroupTotal(int AGroupBy) const
{
    if (AGroupBy == OnlyTotalGroup)
        return tr("Total: %1").arg(QString());
    if (rbSpecifiedPerWeek->isChecked() || rbTotalWeek->isChecked())
        return tr("Total: %1").arg(AGroupBy);
    return tr("Total: %1").arg(QLocale().standaloneMonthName(AGroupBy, QLocale::LongFormat));
}
