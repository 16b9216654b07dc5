// The persons in house per day, A4 portrait: the type, status and owner criteria at the left
// of the header, the hotels and the system information at the right, the title centred
// between two rules and the column captions; a group per month or ISO week with its name above
// and "Total:" with the sums below; one line per date; the page count in the footer.
#include "Units/reports/frontoffice_lists/InhousePaxDayReport_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>

namespace {

using A = TppTextAlignment;

constexpr double FontSize = 8;
constexpr double TitleFontSize = 12;
constexpr double RowHeight = 4;
constexpr double CriteriaWidth = 110, HotelWidth = 70;
constexpr double TitleTop = 14, TitleHeight = 6;
constexpr double CaptionTop = 22.5;
constexpr double HeaderHeight = 28;
constexpr double GroupHeaderHeight = 5.5;
constexpr double GroupFooterHeight = 6;
const QString CountFormat = QStringLiteral("###,###");

struct TColumn {
    const char* Field;
    const char* Caption;
    double Left, Width;
};

const TColumn DateColumn{"DateStamp", "Date", 0, 40};
const TColumn CountColumns[] = {
    {"Adults", "Adults", 45, 25}, {"Children1", "Children1", 75, 25}, {"Children2", "Children2", 105, 25}, {"Pax", "Total", 135, 25}};

}   // namespace

void TInhousePaxDayFrm::BuildLayout()
{
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ppReportPaxDay"), FPipeline.get(), LayoutMargin, FontSize);
    const double width = r.PrintableWidth();

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    ListLayoutParts::AddTextLines(header, 0, CriteriaWidth, RowHeight, {
        {"ppCriteria1", [this] { return GetTypeText(); }},
        {"ppCriteria2", [this] { return GetStatusText(); }},
        {"ppCriteria3", [this] { return CheckBoxOwnerReservation1->isHidden() ? QString() : CheckBoxOwnerReservation1->text(); }}});
    ListLayoutParts::AddCentredTitleHeader(header, width, {HotelWidth, RowHeight, TitleTop, TitleHeight, TitleFontSize},
                                           [this] { return TitleText(); }, [this] { return GetHotelNameString(rcblHotel); });
    TppLabel& dateCaption = header.AddLabel(tr(DateColumn.Caption), DateColumn.Left, CaptionTop, DateColumn.Width);
    dateCaption.SetName(QStringLiteral("lblDate"));
    dateCaption.Font().Bold = true;
    for (const TColumn& c : CountColumns) {
        TppLabel& caption = header.AddLabel(tr(c.Caption), c.Left, CaptionTop, c.Width, A::taRightJustified);
        caption.SetName(QStringLiteral("lbl") + QString::fromLatin1(c.Field));
        caption.Font().Bold = true;
    }
    header.AddHLine(0, HeaderHeight - 0.5, width).SetName(QStringLiteral("lnCaptions"));
    // A spreadsheet without the hotel's header rule shows the header on its first page only.
    header.BeforePrint = [this, &r, &header] {
        const bool hide = IsExcelFormat() && !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && r.PageNo() > 1;
        header.SetHeight(hide ? 0 : HeaderHeight);
        header.SetVisible(!hide);
    };

    TppGroup& group = r.AddGroup(QStringLiteral("GroupBy"));
    group.SetKeepTogether(true);
    FGroup = &group;
    TppBand& groupHeader = group.Header();
    groupHeader.SetHeight(GroupHeaderHeight);
    TppLabel& name = groupHeader.AddLabel(QString(), 0, 0.5, 80);
    name.SetName(QStringLiteral("lblGroupName"));
    name.Font().Bold = true;
    name.OnGetText = [this](QString& AText) { AText = GroupName(FGroup->BreakValue()); };

    TppBand& groupFooter = group.Footer();
    groupFooter.SetHeight(GroupFooterHeight);
    groupFooter.AddHLine(CountColumns[0].Left, 0.3, width - CountColumns[0].Left, 0.25);
    TppLabel& total = groupFooter.AddLabel(tr("Total:"), 0, 1, 40);
    total.SetName(QStringLiteral("lblTotal"));
    total.Font().Bold = true;
    for (const TColumn& c : CountColumns) {
        TppDBCalc& sum = groupFooter.AddDBCalc(QString::fromLatin1(c.Field), c.Left, 1, c.Width);
        sum.SetName(QStringLiteral("sum") + QString::fromLatin1(c.Field));
        sum.SetResetGroup(&group);
        sum.SetDisplayFormat(CountFormat);
        sum.Font().Bold = true;
    }

    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight);
    TppDBText& day = detail.AddDBText(QString::fromLatin1(DateColumn.Field), DateColumn.Left, 0, DateColumn.Width);
    day.SetName(QStringLiteral("ppDBTextDate"));
    day.OnGetText = [this](QString& AText) { AText = DateToStr(FclDataSet->FieldByName(QStringLiteral("DateStamp"))->AsDateTime()); };
    for (const TColumn& c : CountColumns) {
        TppDBText& count = detail.AddDBText(QString::fromLatin1(c.Field), c.Left, 0, c.Width, A::taRightJustified);
        count.SetName(QStringLiteral("ppDBText") + QString::fromLatin1(c.Field));
        count.SetDisplayFormat(CountFormat);
    }

    AddPageFooter(r, RowHeight, true);
}
