// The guests in house per day and country group, A4 landscape: the type, status and owner
// criteria at the left of the header, the hotels and the system information at the right,
// the title centred between two rules; one group over the whole table with the captions
// ("Date", the groups' codes, "Total") above and "Sum" with each column's sum below; one line
// per day; the page count in the footer. The country columns are slots bound per run.
#include "Units/reports/frontoffice_lists/InhouseAfterNationUnit_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/dataclasses/CountryGroupFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/StringCL.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QHash>

namespace {

using A = TppTextAlignment;

constexpr double FontSize = 8;
constexpr double TitleFontSize = 12;
constexpr double RowHeight = 4;
constexpr double CriteriaWidth = 150, HotelWidth = 90;
constexpr double TitleTop = 13, TitleHeight = 5;
constexpr double HeaderHeight = 18.785;
constexpr double GroupHeaderHeight = 5.5, GroupFooterHeight = 6;
constexpr double DateWidth = 24, CountryLeft = 26, CountryPitch = 15, CountryWidth = 14, TotalWidth = 18;
const QString CountFormat = QStringLiteral("###,###");

// The codes of the country groups by number, read afresh.
QHash<QString, QString> GroupCodes()
{
    TCountryGroupFX fx(nullptr, TXState::GetDefaultState());
    TBasicClient& rows = *fx.Client();
    rows.Open();
    QHash<QString, QString> codes;
    for (rows.First(); !rows.Eof(); rows.Next())
        codes.insert(QString::number(fx.Properties->GroupNumber()), fx.Properties->GroupCode());
    return codes;
}

}   // namespace

void TInhouseAfterNationForm::BuildLayout()
{
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ppReport2"), FPipeline.get(), LayoutMargin, FontSize);
    r.SetOrientation(TppOrientation::poLandscape);
    const double width = r.PrintableWidth();

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    ListLayoutParts::AddTextLines(header, 0, CriteriaWidth, RowHeight, {
        {"ppCriteria1", [this] { return GetTypeText(); }},
        {"ppCriteria2", [this] { return GetStatusText(); }},
        {"ppCriteria3", [this] { return CheckBoxOwnerReservation1->isHidden() ? QString() : CheckBoxOwnerReservation1->text(); }}});
    ListLayoutParts::AddCentredTitleHeader(header, width, {HotelWidth, RowHeight, TitleTop, TitleHeight, TitleFontSize},
                                           [this] { return TitleText(); }, [this] { return GetHotelNameString(rcblHotel); });
    // A spreadsheet without the hotel's header rule shows the header on its first page only.
    header.BeforePrint = [this, &r, &header] {
        const bool hide = !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && IsExcelFormat() && r.PageNo() > 1;
        header.SetHeight(hide ? 0 : HeaderHeight);
        header.SetVisible(!hide);
    };

    TppGroup& group = r.AddGroup(QString());
    group.OnGetBreakValue = [] { return QString(); };
    FGroup = &group;
    TppBand& captions = group.Header();
    captions.SetHeight(GroupHeaderHeight);
    TppLabel& date = captions.AddLabel(tr("Date"), 0, 0.5, DateWidth);
    date.SetName(QStringLiteral("lblDate"));
    date.Font().Bold = true;
    TppBand& sums = group.Footer();
    sums.SetHeight(GroupFooterHeight);
    sums.AddHLine(0, 0.3, width).SetName(QStringLiteral("lnSum"));
    TppLabel& sum = sums.AddLabel(tr("Sum"), 0, 1, DateWidth);
    sum.SetName(QStringLiteral("lblSum"));
    sum.Font().Bold = true;
    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight);
    FDateText = &detail.AddDBText(QStringLiteral("aDate"), 0, 0, DateWidth);
    FDateText->SetName(QStringLiteral("ppDBTextDate"));
    FDateText->OnGetText = [](QString& AText) {
        const QDate day = TString::DayOf8(AText.trimmed());
        if (day.isValid())
            AText = DateToStr(DateTimeFromQDate(day));
    };
    for (int i = 0; i < MaxCountryColumns; ++i) {
        const double left = CountryLeft + i * CountryPitch;
        FCaptions[i] = &captions.AddLabel(QString(), left, 0.5, CountryWidth, A::taRightJustified);
        FCaptions[i]->SetName(QStringLiteral("lblCountry%1").arg(i + 1));
        FCaptions[i]->Font().Bold = true;
        FCells[i] = &detail.AddDBText(QString(), left, 0, CountryWidth, A::taRightJustified);
        FCells[i]->SetName(QStringLiteral("ppDBTextCountry%1").arg(i + 1));
        FCells[i]->SetDisplayFormat(CountFormat);
        FSums[i] = &sums.AddDBCalc(QString(), left, 1, CountryWidth);
        FSums[i]->SetName(QStringLiteral("ppDBCalcCountry%1").arg(i + 1));
        FSums[i]->SetResetGroup(&group);
        FSums[i]->SetDisplayFormat(CountFormat);
        FSums[i]->Font().Bold = true;
    }
    const double totalLeft = CountryLeft + MaxCountryColumns * CountryPitch;
    TppLabel& total = captions.AddLabel(tr("Total"), totalLeft, 0.5, TotalWidth, A::taRightJustified);
    total.SetName(QStringLiteral("lblTotal"));
    total.Font().Bold = true;
    captions.AddHLine(0, GroupHeaderHeight - 0.5, width).SetName(QStringLiteral("lnCaptions"));
    TppDBText& dayTotal = detail.AddDBText(TotalField, totalLeft, 0, TotalWidth, A::taRightJustified);
    dayTotal.SetName(QStringLiteral("ppDBTextTotal"));
    dayTotal.SetDisplayFormat(CountFormat);
    TppDBCalc& sumTotal = sums.AddDBCalc(TotalField, totalLeft, 1, TotalWidth);
    sumTotal.SetName(QStringLiteral("ppDBCalcTotal"));
    sumTotal.SetResetGroup(&group);
    sumTotal.SetDisplayFormat(CountFormat);
    sumTotal.Font().Bold = true;

    AddPageFooter(r, RowHeight, true);
}

void TInhouseAfterNationForm::SetupColumns()
{
    FDateText->SetDataField(QStringLiteral("aDate"));
    const QHash<QString, QString> codes = GroupCodes();
    TClientDataSet& table = *FMemTable;
    // Fields 1 to 15 after the date; the total is the last field and has its own column.
    const int countryFields = std::min(int(table.FieldCount()) - 2, int(MaxCountryColumns));
    for (int i = 0; i < MaxCountryColumns; ++i) {
        const bool used = i < countryFields;
        const QString field = used ? table.Fields(i + 1)->FieldName() : QString();
        FCaptions[i]->SetVisible(used);
        FCells[i]->SetVisible(used);
        FSums[i]->SetVisible(used);
        FCells[i]->SetDataField(field);
        FSums[i]->SetDataField(field);
        FCaptions[i]->SetCaption(field == NoGroupField ? tr("None") : codes.value(field));
    }
    FReport->Footer().SetVisible(THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) || !IsExcelFormat());
}
