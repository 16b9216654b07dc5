// The departures by room type's layout, A4 landscape: at the left of the header the type,
// status and owner criteria, at the right the hotels and the system information, the centred
// title between two rules and two caption rows (the room-type codes over their "Rooms" and
// "Pax"); a line per day with the fifteen pairs and the row total, every number blank when
// zero; the column totals in the summary; the page count in the footer, which PrepareNew
// shows.
#include "Units/reports/frontoffice_lists/RoomsDepartureByRoomTypesForm_W10.h"

#include "Platform/reporting/Report.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <functional>
#include <utility>

namespace {

using A = TppTextAlignment;

constexpr double FontSize = 7;
constexpr double TitleFontSize = 12;
constexpr double CountCaptionFontSize = 6;
constexpr double RowHeight = 3.6;
constexpr double CriteriaWidth = 150, HotelWidth = 90;
constexpr double TitleTop = 12.5, TitleHeight = 5.5;
constexpr double CodeTop = 21.5, CaptionTop = CodeTop + RowHeight + 0.5;
// The header band's designed height, to which a hidden header returns.
constexpr double HeaderHeight = 33.867;
constexpr double DateWidth = 20, NumberWidth = 8;
constexpr double DetailHeight = RowHeight + 0.4;
constexpr double SummaryRuleTop = 0.5, SummaryTop = 1.5;
constexpr double FooterHeight = 5, FooterTop = 1;

// The left edge of the rooms column of pair APair (0 to 14, 15 for the total).
constexpr double PairLeft(int APair) { return DateWidth + 2 * NumberWidth * APair; }

}   // namespace

void TRoomsDepartureByRoomType::BuildLayout()
{
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ppReportDepartureByRoomType"), FPipeline.get(), LayoutMargin, FontSize);
    r.SetOrientation(TppOrientation::poLandscape);
    const double width = r.PrintableWidth();

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    ListLayoutParts::AddTextLines(header, 0, CriteriaWidth, RowHeight, {{"ppCriteria1", [this] { return GetTypeText(); }},
                                                                         {"ppCriteria2", [this] { return GetStatusText(); }},
                                                                         {"ppCriteria3", [this] { return ThirdCriteriaLine(); }}});
    ListLayoutParts::AddCentredTitleHeader(header, width, {HotelWidth, RowHeight, TitleTop, TitleHeight, TitleFontSize},
                                           [this] { return TitleText(); }, [this] { return GetHotelNameString(rcblHotel); });
    const auto caption = [&header](const QString& AText, const QString& AName, double ALeft, double ATop, double AWidth, A AAlign) {
        TppLabel& l = header.AddLabel(AText, ALeft, ATop, AWidth, AAlign);
        l.SetName(AName);
        l.Font().Bold = true;
        return &l;
    };
    caption(tr("Roomtype"), QStringLiteral("lblRoomtype"), 0, CodeTop, DateWidth, A::taLeftJustified);
    caption(tr("Date"), QStringLiteral("lblDate"), 0, CaptionTop, DateWidth, A::taLeftJustified);

    TppBand& detail = r.Detail();
    detail.SetHeight(DetailHeight);
    detail.AddDBText(QStringLiteral("Date"), 0, 0.2, DateWidth).SetName(QStringLiteral("ppDBDate"));

    TppBand& summary = r.Summary();
    summary.SetHeight(SummaryTop + RowHeight + 0.5);
    summary.AddHLine(0, SummaryRuleTop, width).SetName(QStringLiteral("lnSummary"));
    TppLabel& total = summary.AddLabel(tr("Total"), 0, SummaryTop, DateWidth);
    total.SetName(QStringLiteral("lblSummaryTotal"));
    total.Font().Bold = true;

    // Fifteen room-type pairs, then the row total.
    for (int pair = 0; pair <= MaxRoomTypeColumns; ++pair) {
        const bool isTotal = pair == MaxRoomTypeColumns;
        const QString suffix = isTotal ? QStringLiteral("Total") : QString::number(pair + 1);
        const double left = PairLeft(pair);
        TppLabel* code = caption(isTotal ? tr("Total") : QString(), QStringLiteral("ppLabelRoomType") + suffix, left, CodeTop,
                                 2 * NumberWidth, A::taCentered);
        // Small enough that "Rooms" and "Pax" keep apart in their narrow columns.
        TppLabel* rooms = caption(tr("Rooms"), QStringLiteral("ppLabelRooms") + suffix, left, CaptionTop, NumberWidth, A::taRightJustified);
        TppLabel* pax = caption(tr("Pax"), QStringLiteral("ppLabelPax") + suffix, left + NumberWidth, CaptionTop, NumberWidth,
                                A::taRightJustified);
        for (TppLabel* l : {rooms, pax}) {
            l->Font().Bold = false;
            l->Font().Size = CountCaptionFontSize;
        }
        if (!isTotal) {
            FCaptions[pair] = {code, rooms, pax};
            for (TppLabel* l : {code, rooms, pax})
                l->SetVisible(false);
        }
        for (const auto& [part, offset] : {std::pair{"Rooms", 0.0}, std::pair{"Pax", NumberWidth}}) {
            const QString field = QString::fromLatin1(part) + suffix;
            TppDBText& text = detail.AddDBText(field, left + offset, 0.2, NumberWidth, A::taRightJustified);
            text.SetName(QStringLiteral("ppDB") + field);
            text.SetBlankWhenZero(true);
            TppDBCalc& sum = summary.AddDBCalc(field, left + offset, SummaryTop, NumberWidth, TppCalcType::dcSum, A::taRightJustified);
            sum.SetName(QStringLiteral("ppSum") + field);
            sum.SetBlankWhenZero(true);
            sum.Font().Bold = true;
        }
    }
    header.AddHLine(0, HeaderHeight - 0.5, width).SetName(QStringLiteral("lnHeader"));
    header.BeforePrint = [this] {
        SetRoomTypeCaptions();
        // In a spreadsheet the header once, unless the hotel wants it on every page.
        const bool hide = !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && IsExcelFormat() && FReport->PageNo() > 1;
        FReport->Header().SetHeight(hide ? 0 : HeaderHeight);
        FReport->Header().SetVisible(!hide);
    };

    TppBand& footer = r.Footer();
    footer.SetHeight(FooterHeight);
    footer.AddHLine(0, 0.3, width).SetName(QStringLiteral("lnFooter"));
    ListLayoutParts::AddPageCount(footer, width, FooterTop).SetName(QStringLiteral("ppPageID"));
    footer.SetVisible(false);
}

void TRoomsDepartureByRoomType::SetRoomTypeCaptions()
{
    for (int i = 0; i < MaxRoomTypeColumns; ++i) {
        const bool used = i < FRoomTypes.size();
        FCaptions[i].Code->SetCaption(used ? FRoomTypes[i] : QString());
        for (TppLabel* l : {FCaptions[i].Code, FCaptions[i].Rooms, FCaptions[i].Pax})
            l->SetVisible(used);
    }
}
