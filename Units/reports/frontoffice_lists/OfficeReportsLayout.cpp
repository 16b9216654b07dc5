// The meeting lists' layout, A4 portrait, no groups: at the left of the header the type and
// status criteria (and the thousands line in the arrival list), at the right the hotels and
// the system information, the centred title between two rules and the column captions; a
// line per hall booking with its hall, floor area, type, work stations, price, the company
// and the name (swapped outside the arrival list), the deposit received, the two days and
// the days between, a thin line and the extra lines; the VAT-factor text and the page count
// in the footer, which PrepareNew shows.
#include "Units/reports/frontoffice_lists/OfficeReports_W10.h"

#include "Platform/reporting/Report.h"
#include "Units/gui/MiscSMX.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>

#include <functional>

namespace {

using A = TppTextAlignment;

constexpr double FontSize = 7;
constexpr double TitleFontSize = 12;
constexpr double RowHeight = 3.6;
constexpr double CriteriaWidth = 120, HotelWidth = 70;
constexpr double TitleTop = 12.5, TitleHeight = 5.5;
constexpr double CaptionTop = 20, SecondCaptionTop = CaptionTop + RowHeight;
// The header band's designed height, to which a hidden header returns.
constexpr double HeaderHeight = 30.427;
constexpr double FieldTop = 0.5, SeparatorTop = 4.4, ExtraLinesTop = 4.8;
// The band as designed holds the extra lines, whose height a run without them frees.
constexpr double DetailHeight = ExtraLinesTop + RowHeight;
constexpr double ThinRule = 0.25;
constexpr double FooterHeight = 5, FooterTop = 1;

// The detail's columns: caption lines, field (empty for a computed text) and box in mm.
enum class TRole { Plain, BlankWhenZero, Amount, Date, PeriodDays };
struct TColumn {
    const char* Name;
    const char* Caption1;
    const char* Caption2;
    const char* Field;
    double Left, Width;
    A Alignment;
    TRole Role;
};
// The arrival list's fields; the others swap the company and the name.
const TColumn Columns[] = {
    {"ppDBConferenceRoomName", QT_TRANSLATE_NOOP("TOfficeReportForm", "Hall Name"), "", "ConferenceRoomName", 0, 26, A::taLeftJustified, TRole::Plain},
    {"ppDBSquareMeter", QT_TRANSLATE_NOOP("TOfficeReportForm", "Sq.M."), "", "SquareMeter", 27, 9, A::taRightJustified, TRole::BlankWhenZero},
    {"ppDBConferenceRoomType", QT_TRANSLATE_NOOP("TOfficeReportForm", "Type"), "", "ConferenceRoomType", 37, 12, A::taLeftJustified, TRole::Plain},
    {"ppDBWorkStation", QT_TRANSLATE_NOOP("TOfficeReportForm", "MaxPax"), "", "WorkStation", 50, 10, A::taRightJustified, TRole::BlankWhenZero},
    {"ppDBTotalPrice", QT_TRANSLATE_NOOP("TOfficeReportForm", "Price"), "", "TotalPrice", 61, 17, A::taRightJustified, TRole::Amount},
    {"ppDBCompany", QT_TRANSLATE_NOOP("TOfficeReportForm", "Company"), "", "Company", 79, 26, A::taLeftJustified, TRole::Plain},
    {"ppDBNameToPrint", QT_TRANSLATE_NOOP("TOfficeReportForm", "Name"), "", "NameToPrint", 106, 26, A::taLeftJustified, TRole::Plain},
    {"ppDBRetainer", QT_TRANSLATE_NOOP("TOfficeReportForm", "Dep. Diff"), "", "Retainer", 133, 15, A::taRightJustified, TRole::Amount},
    {"ppDBShownArrivalDate", QT_TRANSLATE_NOOP("TOfficeReportForm", "Arrival"), QT_TRANSLATE_NOOP("TOfficeReportForm", "Date"),
     "ShownArrivalDate", 150, 11, A::taLeftJustified, TRole::Date},
    {"ppDBShownDepartureDate", QT_TRANSLATE_NOOP("TOfficeReportForm", "Departure"), QT_TRANSLATE_NOOP("TOfficeReportForm", "Date"),
     "ShownDepartureDate", 162, 12, A::taLeftJustified, TRole::Date},
    {"pplblPeriodDays", QT_TRANSLATE_NOOP("TOfficeReportForm", "Period Days"), "", "", 175, 15, A::taRightJustified, TRole::PeriodDays},
};

}   // namespace

void TOfficeReportForm::BuildLayout()
{
    const TDesign& design = Design();
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    ListLayoutParts::SetUpListReport(r, QString::fromLatin1(design.ReportName), FPipeline.get(), LayoutMargin, FontSize);
    r.SetOrientation(TppOrientation::poPortrait);
    const double width = r.PrintableWidth();

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    std::vector<TTextLine> criteria{{"ppCriteria1", [this] { return GetTypeText(); }},
                                    {"ppCriteria2", [this] { return GetStatusText(); }}};
    if (design.Arrival)
        criteria.emplace_back("ppCriteria3", [this] { return ThousandsText(); });
    ListLayoutParts::AddTextLines(header, 0, CriteriaWidth, RowHeight, criteria);
    ListLayoutParts::AddCentredTitleHeader(header, width, {HotelWidth, RowHeight, TitleTop, TitleHeight, TitleFontSize},
                                           [this] { return TitleText(); }, [this] { return GetHotelNameString(rcblHotel); });

    TppBand& detail = r.Detail();
    detail.SetHeight(DetailHeight);
    detail.SetPrintHeight(TppPrintHeight::phDynamic);
    std::vector<TppDBText*> amounts;
    for (const TColumn& c : Columns) {
        QString field = QString::fromLatin1(c.Field);
        // Outside the arrival list "Company" heads the name and "Name" the company.
        if (!design.Arrival && field == QLatin1String("Company"))
            field = QStringLiteral("NameToPrint");
        else if (!design.Arrival && field == QLatin1String("NameToPrint"))
            field = QStringLiteral("Company");
        TppLabel& caption = header.AddLabel(tr(c.Caption1), c.Left, CaptionTop, c.Width, c.Alignment);
        caption.SetName(QStringLiteral("lbl") + QString::fromLatin1(c.Name).mid(4));
        caption.Font().Bold = true;
        if (*c.Caption2) {
            TppLabel& second = header.AddLabel(tr(c.Caption2), c.Left, SecondCaptionTop, c.Width, c.Alignment);
            second.SetName(caption.Name() + QStringLiteral("2"));
            second.Font().Bold = true;
        }
        if (c.Role == TRole::PeriodDays) {
            TppLabel& days = detail.AddLabel(QString(), c.Left, FieldTop, c.Width, c.Alignment);
            days.SetName(QString::fromLatin1(c.Name));
            days.OnGetText = [this](QString& AText) { AText = PeriodDays(Field("ShownArrivalDate"), Field("ShownDepartureDate")); };
            continue;
        }
        TppDBText& text = detail.AddDBText(field, c.Left, FieldTop, c.Width, c.Alignment);
        text.SetName(QString::fromLatin1(c.Name));
        switch (c.Role) {
        case TRole::BlankWhenZero:
            text.SetBlankWhenZero(true);
            break;
        case TRole::Amount:
            amounts.push_back(&text);
            break;
        case TRole::Date:
            text.OnGetText = [](QString& AText) { AText = RoomListReportParts::DayAndMonth(AText); };
            break;
        case TRole::Plain:
            // A name longer than its column goes on over the next line.
            text.SetWordWrap(true);
            break;
        case TRole::PeriodDays:
            break;
        }
    }
    header.AddHLine(0, HeaderHeight - 0.5, width).SetName(QStringLiteral("lnHeader"));
    header.BeforePrint = [this, amounts] {
        for (TppDBText* amount : amounts)
            amount->SetDisplayFormat(TMiscSMX::PriceDisplayFormat());
        // In a spreadsheet the header once, unless the hotel wants it on every page.
        const bool hide = !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && IsExcelFormat() && FReport->PageNo() > 1;
        FReport->Header().SetHeight(hide ? 0 : HeaderHeight);
        FReport->Header().SetVisible(!hide);
    };
    FSeparator = &detail.AddHLine(0, SeparatorTop, width, ThinRule);
    FSeparator->SetName(QStringLiteral("lnSeparator"));
    FExtraLines = &detail.AddMemo({}, 0, ExtraLinesTop, CriteriaWidth, RowHeight);
    FExtraLines->SetName(QStringLiteral("mmExtraLines"));
    FExtraLines->SetStretch(true);
    FExtraLines->SetKeepHeightWhenHidden(false);
    FExtraLines->SetVisible(false);

    TppBand& footer = r.Footer();
    footer.SetHeight(FooterHeight);
    TppLabel& vat = footer.AddLabel(QString(), 0, FooterTop, CriteriaWidth);
    vat.SetName(QStringLiteral("lblVATFactor"));
    vat.OnGetText = [this](QString& AText) { AText = GetReportVATFactorString(cbCalcWithVATFactor->isChecked(), VATFactor()); };
    ListLayoutParts::AddPageCount(footer, width, FooterTop).SetName(QStringLiteral("ppPageID"));
    footer.SetVisible(false);
}
