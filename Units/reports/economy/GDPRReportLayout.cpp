// The GDPR report's two layouts, A4 portrait. Items: four columns of the day of
// anonymisation and the reference or customer number, the rows' total in the page footer.
// Count: per kind the records not anonymised and anonymised; in the summary, for the
// support login, the statistic of follow-up events by online and automatic users against
// the others per sub-type, and the list of the checked sub-types' events in six columns,
// a column per sub-type.
#include "Units/reports/economy/GDPRReport_W10.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QRadioButton>

namespace {

using A = TppTextAlignment;

constexpr double PageMargin = 10;
constexpr double FontSize = 8;
constexpr double RowHeight = 4;
constexpr double TitleWidth = 100, HotelWidth = 80;
// The header heights that a spreadsheet keeps from page 2 on.
constexpr double ItemsHeaderHeight = 17.992;
constexpr double CountHeaderHeight = 24.606;
constexpr double CriteriaTop = 9;
constexpr int ItemColumns = 4;
constexpr int SpecifiedColumns = 6;
constexpr double DateWidth = 20, NumberWidth = 22;
constexpr double TextWidth = 60, CountLeft = 62, CountWidth = 25;
const QString CountFormat = QStringLiteral("###,###");
const QString PercentFormat = QStringLiteral("0.0%");
const QString TotalFormat = QStringLiteral("#,##0");

TppLabel& Bold(TppLabel& ALabel)
{
    ALabel.Font().Bold = true;
    return ALabel;
}

}   // namespace

bool TGDPR::FooterVisible() const
{
    return THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) || !IsExcelFormat();
}

void TGDPR::ApplyHeaderRule(TppReport& AReport, double AHeight)
{
    TppBand& header = AReport.Header();
    header.BeforePrint = [this, &AReport, &header, AHeight] {
        if (THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport))
            return;
        const bool hide = IsExcelFormat() && AReport.PageNo() > 1;
        header.SetHeight(hide ? 0 : AHeight);
        header.SetVisible(!hide);
    };
}

void TGDPR::BuildItemsLayout()
{
    if (FItemsReport)
        return;
    if (!ppDBPipeline1)
        ppDBPipeline1 = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline1"));
    FItemsReport = std::make_unique<TppReport>();
    TppReport& r = *FItemsReport;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ppGDPRReport"), ppDBPipeline1.get(), PageMargin, FontSize);
    const double width = r.PrintableWidth();
    r.SetColumns(ItemColumns);

    TppBand& header = r.Header();
    header.SetHeight(ItemsHeaderHeight);
    ListLayoutParts::AddListHeader(header, width, {TitleWidth, HotelWidth}, [] { return tr("GDPR"); },
                                   [this] { return GetHotelNameString(rcblHotel); });
    TppLabel& criteria = header.AddLabel(QString(), 0, CriteriaTop, TitleWidth);
    criteria.SetName(QStringLiteral("lblCriteria"));
    criteria.SetWordWrap(true);
    criteria.OnGetText = [this](QString& AText) {
        AText = rbCustomers->isChecked() ? tr("Showing: Customers") : tr("Showing: Reservations");
    };
    ApplyHeaderRule(r, ItemsHeaderHeight);

    TppBand& captions = r.ColumnHeader();
    captions.SetHeight(RowHeight + 1);
    Bold(captions.AddLabel(tr("Date"), 0, 0, DateWidth)).SetName(QStringLiteral("lblDate"));
    FItemsNumberCaption = &Bold(captions.AddLabel(tr("Ref. no."), DateWidth + 1, 0, NumberWidth));
    FItemsNumberCaption->SetName(QStringLiteral("lblNumber"));
    captions.AddHLine(0, RowHeight + 0.3, DateWidth + 1 + NumberWidth);

    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight);
    TppDBText& date = detail.AddDBText(QStringLiteral("AnonymizeDate"), 0, 0, DateWidth);
    date.SetName(QStringLiteral("ppDBTextDate"));
    date.OnGetText = [this](QString& AText) {
        TDataSet* rows = ppDBPipeline1->DataSet();
        AText = rows ? DateToStr(rows->FieldByName(QStringLiteral("AnonymizeDate"))->AsDateTime()) : QString();
    };
    FItemsNumber = &detail.AddDBText(QStringLiteral("ReferenceNumber"), DateWidth + 1, 0, NumberWidth);
    FItemsNumber->SetName(QStringLiteral("ppDBTextNumber"));

    TppBand& footer = r.Footer();
    footer.SetHeight(RowHeight + 1);
    ListLayoutParts::AddPageCount(footer, width, 1);
    TppLabel& total = footer.AddLabel(QString(), 0, 1, TitleWidth);
    total.SetName(QStringLiteral("lblTotal"));
    total.OnGetText = [this](QString& AText) {
        TDataSet* rows = ppDBPipeline1->DataSet();
        AText = tr("Total: ") + FormatFloat(TotalFormat, rows ? rows->RecordCount() : 0);
    };
}

void TGDPR::SetupItemsLayout()
{
    const bool customers = rbCustomers->isChecked();
    FItemsNumber->SetDataField(customers ? QStringLiteral("CustomerNumber") : QStringLiteral("ReferenceNumber"));
    FItemsNumberCaption->SetCaption(customers ? tr("Cust. no.") : tr("Ref. no."));
    FItemsReport->Footer().SetVisible(FooterVisible());
}

void TGDPR::BuildCountLayout()
{
    if (FCountReport)
        return;
    if (!ppDBPipeline1)
        ppDBPipeline1 = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline1"));
    ppDBPipeline2 = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline2"));
    ppDBPipeline3 = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline3"));
    FCountReport = std::make_unique<TppReport>();
    TppReport& r = *FCountReport;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ppGDPRReportCount"), ppDBPipeline1.get(), PageMargin, FontSize);
    const double width = r.PrintableWidth();
    const auto hotels = [this] { return GetHotelNameString(rcblHotel); };

    TppBand& header = r.Header();
    header.SetHeight(CountHeaderHeight);
    ListLayoutParts::AddListHeader(header, width, {TitleWidth, HotelWidth}, [] { return tr("GDPR"); }, hotels);
    const double captionTop = CountHeaderHeight - RowHeight - 1;
    Bold(header.AddLabel(tr("Count Type"), 0, captionTop, TextWidth));
    Bold(header.AddLabel(tr("Not anonymized"), CountLeft, captionTop, CountWidth, A::taRightJustified));
    Bold(header.AddLabel(tr("Anonymized"), CountLeft + CountWidth + 2, captionTop, CountWidth, A::taRightJustified));
    header.AddHLine(0, captionTop + RowHeight + 0.3, CountLeft + 2 * CountWidth + 2);
    ApplyHeaderRule(r, CountHeaderHeight);

    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight);
    detail.AddDBText(QStringLiteral("CountTypeText"), 0, 0, TextWidth).SetName(QStringLiteral("ppDBTextCountType"));
    for (const auto& [field, left] : {std::pair{"NonAnonymizeCount", CountLeft}, std::pair{"AnonymizeCount", CountLeft + CountWidth + 2}}) {
        TppDBText& t = detail.AddDBText(QString::fromLatin1(field), left, 0, CountWidth, A::taRightJustified);
        t.SetName(QStringLiteral("ppDBText") + QString::fromLatin1(field));
        t.SetDisplayFormat(CountFormat);
        t.SetBlankWhenZero(true);
    }

    TppBand& footer = r.Footer();
    footer.SetHeight(RowHeight + 1);
    ListLayoutParts::AddPageCount(footer, width, 1);

    TppBand& summary = r.Summary();
    summary.SetHeight(RowHeight);

    // The statistic of online and automatic users.
    FSubReportLusa = &summary.AddSubReport(0, 2, width);
    FSubReportLusa->SetName(QStringLiteral("ppSubReportLusa"));
    FSubReportLusa->SetNewPage(true);
    TppReport& lusa = FSubReportLusa->Report();
    lusa.SetName(QStringLiteral("ppChildReportLusa"));
    lusa.SetDataPipeline(ppDBPipeline2.get());
    lusa.SetDefaultFont(r.Header().DefaultFont());
    TppBand& lt = lusa.Title();
    lt.SetHeight(CountHeaderHeight + RowHeight);
    ListLayoutParts::AddListHeader(lt, width, {TitleWidth, HotelWidth, QStringLiteral("lblLusaTitle"), QStringLiteral("lblLusaHotel"),
                                               QStringLiteral("lblLusaSysInfo")},
                                   [this] { return SubReportTitle(tr("LUSA Statistic")); }, hotels);
    const double lusaTop = CountHeaderHeight - 1;
    const struct {
        const char* Field;
        const QString& Format;
        double Left;
    } lusaColumns[] = {{"LUSACount", CountFormat, 50},       {"LUSAPercentage", PercentFormat, 72}, {"OtherCount", CountFormat, 94},
                       {"OtherPercentage", PercentFormat, 116}, {"TotalCount", CountFormat, 138}};
    constexpr double LusaWidth = 20;
    Bold(lt.AddLabel(tr("Count Type"), 0, lusaTop, 48));
    Bold(lt.AddLabel(tr("LUSA"), lusaColumns[0].Left, lusaTop - RowHeight, 2 * LusaWidth + 2, A::taCentered));
    Bold(lt.AddLabel(tr("Other"), lusaColumns[2].Left, lusaTop - RowHeight, 2 * LusaWidth + 2, A::taCentered));
    Bold(lt.AddLabel(tr("Total"), lusaColumns[4].Left, lusaTop - RowHeight, LusaWidth, A::taRightJustified));
    for (int i = 0; i < 5; ++i)
        Bold(lt.AddLabel(i % 2 == 1 ? tr("Percentage") : tr("Count"), lusaColumns[i].Left, lusaTop, LusaWidth, A::taRightJustified));
    lt.AddHLine(0, lusaTop + RowHeight + 0.3, lusaColumns[4].Left + LusaWidth);
    TppBand& ld = lusa.Detail();
    ld.SetHeight(RowHeight);
    ld.AddDBText(QStringLiteral("CountTypeText"), 0, 0, 48).SetName(QStringLiteral("ppDBTextLusaType"));
    for (const auto& c : lusaColumns) {
        TppDBText& t = ld.AddDBText(QString::fromLatin1(c.Field), c.Left, 0, LusaWidth, A::taRightJustified);
        t.SetName(QStringLiteral("ppDBTextLusa") + QString::fromLatin1(c.Field));
        t.SetDisplayFormat(c.Format);
        t.SetBlankWhenZero(true);
    }

    // The events of the checked sub-types, a column per sub-type.
    FSubReportLusaSpec = &summary.AddSubReport(0, 3, width);
    FSubReportLusaSpec->SetName(QStringLiteral("ppSubReportLusaSpec"));
    FSubReportLusaSpec->SetNewPage(true);
    TppReport& spec = FSubReportLusaSpec->Report();
    spec.SetName(QStringLiteral("ppChildReportLusaSpec"));
    spec.SetDataPipeline(ppDBPipeline3.get());
    spec.SetDefaultFont(r.Header().DefaultFont());
    spec.SetColumns(SpecifiedColumns);
    TppBand& st = spec.Title();
    st.SetHeight(CountHeaderHeight);
    ListLayoutParts::AddListHeader(st, width, {TitleWidth, HotelWidth, QStringLiteral("lblSpecTitle"), QStringLiteral("lblSpecHotel"),
                                               QStringLiteral("lblSpecSysInfo")},
                                   [this] { return SubReportTitle(tr("LUSA Specified")); }, hotels);
    const double columnWidth = width / SpecifiedColumns - 2;
    TppGroup& byType = spec.AddGroup(QStringLiteral("CountType"));
    byType.SetNewColumn(true);
    byType.SetKeepTogether(true);
    TppBand& th = byType.Header();
    th.SetHeight(2 * RowHeight + 1);
    TppDBText& typeText = th.AddDBText(QStringLiteral("CountTypeText"), 0, 0, columnWidth);
    typeText.SetName(QStringLiteral("ppDBTextSpecType"));
    typeText.Font().Bold = true;
    Bold(th.AddLabel(tr("Ref. no."), 0, RowHeight, columnWidth));
    th.AddHLine(0, 2 * RowHeight + 0.3, columnWidth);
    TppGroup& byUser = spec.AddGroup(QStringLiteral("UserType"));
    TppBand& uh = byUser.Header();
    uh.SetHeight(RowHeight + 0.5);
    TppDBText& userText = uh.AddDBText(QStringLiteral("UserTypeText"), 0, 0.5, columnWidth);
    userText.SetName(QStringLiteral("ppDBTextSpecUser"));
    userText.Font().Italic = true;
    TppBand& sd = spec.Detail();
    sd.SetHeight(RowHeight);
    sd.AddDBText(QStringLiteral("ReferenceNumber"), 0, 0, columnWidth).SetName(QStringLiteral("ppDBTextSpecReference"));
}

void TGDPR::SetupCountLayout()
{
    FSubReportLusa->SetVisible(MasterLogin());
    FSubReportLusaSpec->SetVisible(FSpecifiedShown);
    FCountReport->Footer().SetVisible(FooterVisible());
}
