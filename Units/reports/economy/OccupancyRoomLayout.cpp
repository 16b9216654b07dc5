// The room occupancy per room and month, A4 landscape: the type and status lines in grey at
// the top left, the hotels and system information at the right, the title centred; per
// month a block of nights, stay length and occupancy (made per run), then the year's; one
// row per room; the summary of every month and the year; the page count and the
// occupancy note in the footer.
#include "Units/reports/economy/OccupancyRoom_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Units/foundation/DateTimeKL.h"
#include "Units/reportframework/ReportBuilderComponent.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

namespace {

using A = TppTextAlignment;

constexpr int FontSize = 8, SubHeadFontSize = 7;
constexpr double Margins[] = {7, 10, 7, 7.54};   // left, top, right, bottom
constexpr double HeaderHeight = 26, TitleTop = 9.5;
constexpr double MonthTop = 18.247, SubHeadTop = 21.687, HeadHeight = 3.969;
constexpr double DetailHeight = 3.6, FieldHeight = 3.26;
constexpr double NumberLeft = 0, NumberWidth = 7.5;
constexpr double NightsWidth = 5.5, OccWidth = 7;
constexpr double YearLeft = 256, YearNightsWidth = 6.5, YearStayLeft = 264, YearStayWidth = 6, YearOccLeft = 271, YearOccWidth = 11;
constexpr double SummaryLine = 4;
constexpr double SummaryNameWidth = 22, SummaryCaptionWidth = 20, SummaryValueWidth = 14;

}   // namespace

void TOccupancyRoomFrm::BuildLayout()
{
    NewCountLayout(QStringLiteral("ppReportOccupancyRoom"), Margins, HeaderHeight, TitleTop,
                   {{"pplblCriteria1", [this] { return GetTypeText(); }}, {"pplblCriteria2", [this] { return GetStatusText(); }}},
                   [this] { return TitleText(); });
    TppReport& r = *FReport;
    TppBand& header = r.Header();
    const auto head = [&](const char* AName, const QString& ACaption, double ALeft, double ATop, double AWidth, A AAlign) {
        AddHead(header, AName, ACaption, ALeft, ATop, AWidth, HeadHeight, AAlign, FontSize);
    };
    head("pplblRoom", tr("Room"), NumberLeft, MonthTop, NumberWidth, A::taLeftJustified);
    head("pplblRoomNo", tr("No"), NumberLeft, SubHeadTop, NumberWidth, A::taLeftJustified);
    head("pplblTotal", tr("  Total"), YearLeft, MonthTop, YearOccLeft + YearOccWidth - YearLeft, A::taLeftJustified);
    head("pplblYearNights", tr("Nght"), YearLeft, SubHeadTop, YearNightsWidth, A::taRightJustified);
    head("pplblYearStay", tr("Stay"), YearStayLeft, SubHeadTop, YearStayWidth, A::taRightJustified);
    head("pplblYearOcc", tr("Occ"), YearOccLeft, SubHeadTop, YearOccWidth, A::taRightJustified);
    header.AddHLine(0, HeaderHeight - 0.5, r.PrintableWidth()).SetName(QStringLiteral("lnHeader"));

    TppBand& detail = r.Detail();
    detail.SetHeight(DetailHeight);
    detail.SetPrintHeight(TppPrintHeight::phStatic);
    const auto text = [&](const char* AName, const char* AField, double ALeft, double AWidth, A AAlign) -> TppDBText& {
        TppDBText& t = detail.AddDBText(QString::fromLatin1(AField), ALeft, 0, AWidth, AAlign);
        t.SetName(QString::fromLatin1(AName));
        t.SetHeight(FieldHeight);
        return t;
    };
    text("ppDBTextNumber", "Number", NumberLeft, NumberWidth, A::taLeftJustified);
    text("ppDBTextTotal", "Total", YearLeft, YearNightsWidth, A::taRightJustified).SetDisplayFormat(QStringLiteral("###"));
    text("ppDBTextTotalStay", "TotalStayCount", YearStayLeft, YearStayWidth, A::taRightJustified).OnGetText = [this](QString& AText) {
        const int stays = FReservations->FieldByName(QStringLiteral("TotalStayCount"))->AsInteger();
        const int total = FReservations->FieldByName(QStringLiteral("Total"))->AsInteger();
        AText = stays > 0 ? QString::number(RoundHalfEven(double(total) / stays)) : QString();
    };
    text("ppDBTextTotalOcc", "Total", YearOccLeft, YearOccWidth, A::taRightJustified).OnGetText = [this](QString& AText) {
        AText = YearOccupancyText(FReservations->FieldByName(QStringLiteral("Number"))->AsString(),
                                  FReservations->FieldByName(QStringLiteral("Total"))->AsInteger());
    };

    // The summary: a line per month and one for the year.
    TppBand& summary = r.Summary();
    summary.SetHeight(SummaryLine * (YearColumn + 2));
    summary.AddLabel(tr("Totals:"), 0, 0, SummaryNameWidth).SetName(QStringLiteral("pplblTotals"));
    for (int c = 1; c <= YearColumn; ++c) {
        const double top = SummaryLine * c;
        const QString name = c == YearColumn ? tr("Year:") : LongMonthNames.at(c - 1) + QLatin1Char(':');
        double left = 0;
        summary.AddLabel(name, left, top, SummaryNameWidth).SetName(QStringLiteral("pplblSumName%1").arg(c));
        left += SummaryNameWidth;
        const auto pair = [&](const char* AKind, const QString& ACaption, std::function<QString()> AValue) {
            summary.AddLabel(ACaption, left, top, SummaryCaptionWidth).SetName(QStringLiteral("pplblSum%1Caption%2").arg(QString::fromLatin1(AKind)).arg(c));
            left += SummaryCaptionWidth;
            TppLabel& v = summary.AddLabel(QString(), left, top, SummaryValueWidth, A::taRightJustified);
            v.SetName(QStringLiteral("ppSum%1%2").arg(QString::fromLatin1(AKind)).arg(c));
            v.OnGetText = [value = std::move(AValue)](QString& AText) { AText = value(); };
            left += SummaryValueWidth + 2;
        };
        pair("Nights", tr("Nights: "), [this, c] { return QString::number(FTotals[c].Nights); });
        pair("Stay", tr("Stay lenght:"), [this, c] { return TotalStayLengthText(c); });
        pair("Occ", tr("Occ percent"), [this, c] { return TotalOccupancyText(c); });
    }
}

void TOccupancyRoomFrm::BuildColumns()
{
    FReportObj.Clear();
    FReservations->SetIndexFieldNames(rbtn_Sort_RoomNumber->isChecked() ? QStringLiteral("RoomNumberSort") : QStringLiteral("Total"));
    FReservations->First();
    TppBand& header = FReport->Header();
    TppBand& detail = FReport->Detail();
    for (int m = 1; m <= Months; ++m) {
        const double x = FirstBlockLeft + (m - 1) * BlockStep;
        // The heads of the three figures in a smaller size: at 8 pt they are wider than their columns.
        const auto label = [&](const char* AName, const QString& ACaption, double ALeft, double ATop, double AWidth) {
            TppLabel* l = nullptr;
            SetupPPLabel(l, header, QString::fromLatin1(AName) + QString::number(m), ACaption, HeadHeight, ALeft, AWidth, ATop,
                         A::taLeftJustified, false, ATop == MonthTop ? FontSize : SubHeadFontSize);
            FReportObj.Add(header, l);
        };
        label("pplblHeaderName", LongMonthNames.at(m - 1), x, MonthTop, 20.3);
        label("pplblHeaderRoomcnt", tr("Nght"), x, SubHeadTop, NightsWidth);
        // Its leading blank keeps it off the nights' head: the box has room for the blank too.
        label("pplblHeaderStay", tr(" Stay"), x + 5.5, SubHeadTop, NightsWidth + 1);
        label("pplblHeaderOcc", tr("  Occ"), x + 11, SubHeadTop, OccWidth);
        const auto field = [&](const char* AName, const QString& AField, double ALeft, double AWidth, TppGetTextEvent AText) {
            TppDBText* t = nullptr;
            SetupPPDBText(t, detail, true, QString::fromLatin1(AName) + QString::number(m), AField, pplReservations.get(), FieldHeight,
                          ALeft, AWidth, 0, A::taRightJustified, QStringLiteral("###"), std::move(AText), false, FontSize);
            FReportObj.Add(detail, t);
        };
        field("ppDBTextCount", QStringLiteral("NightCount%1").arg(m), x - 1, NightsWidth, {});
        field("ppDBTextStay", QStringLiteral("StayLength%1").arg(m), x + 3.5, NightsWidth, {});
        field("ppDBTextOcc", QStringLiteral("OccPercent%1").arg(m), x + 11, OccWidth, [this, m](QString& AText) {
            const int value = FReservations->FieldByName(QStringLiteral("OccPercent%1").arg(m))->AsInteger();
            const bool numbered = !FReservations->FieldByName(QStringLiteral("Number"))->AsString().trimmed().isEmpty();
            AText = numbered && value > 0 ? QString::number(value) + QLatin1Char('%') : QString();
        });
    }
}
