// The staff sales statistic's layout ppReportPersonnelSalesStat, built in code once per
// window: A4 landscape, the twelve months and the total as columns, an outer group (group
// key or staff member) and an inner group (staff member or group key), five detail regions,
// one per turnover kind, and group footers that add the five kinds together. SetupLayout
// sets it for the criteria of each build.
#include "Units/reports/economy/PersonnelSalesStat_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QLocale>
#include <QRadioButton>

namespace {

constexpr double Margin = 10;
constexpr double FontSize = 8;
constexpr double RowHeight = 4.2;
constexpr double HeaderHeight = 34;
constexpr double CaptionWidth = 34;
constexpr double ColumnWidth = 18.6;
constexpr double TitleWidth = 150;
constexpr double HotelWidth = 90;
constexpr double OuterHeaderHeight = 11.113;
constexpr double FooterHeight = 13.494;
constexpr int Columns = 13;   // the months and the total
const QString Whole = QStringLiteral("###,###");
// A footer sum: a whole number without separators, nothing for 0.
const QString FooterFormat = QStringLiteral("0");

const char* const KindCaptions[] = {QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Turnover Room"),
                                    QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Turnover Daymeeting"),
                                    QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Turnover Hall"),
                                    QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Turnover Table"),
                                    QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "Turnover Extra")};
const char* const RegionNames[] = {"ppRegionRoom", "ppRegionDayMeeting", "ppRegionHall", "ppRegionTable", "ppRegionExtra"};
const char* const MonthLabels[] = {"ppLblJan", "ppLblFeb", "ppLblMar", "ppLblApr", "ppLblMay", "ppLblJun",
                                   "ppLblJul", "ppLblAug", "ppLblSep", "ppLblOct", "ppLblNov", "ppLblDec"};

double Left(int AColumn) { return CaptionWidth + AColumn * ColumnWidth; }

bool GroupFirst(TfrmPersonnelSalesStat::TGrouping AGrouping)
{
    using G = TfrmPersonnelSalesStat::TGrouping;
    return AGrouping >= G::POSStaff && AGrouping <= G::CustomerStaff;
}

}   // namespace

TfrmPersonnelSalesStat::~TfrmPersonnelSalesStat() = default;

void TfrmPersonnelSalesStat::BuildLayout()
{
    if (FReport)
        return;
    FLayout = std::make_unique<TLayout>();
    TLayout& l = *FLayout;
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ppReportPersonnelSalesStat"), FPipeline.get(), Margin, FontSize);
    r.SetOrientation(TppOrientation::poLandscape);
    // Two passes: the page count of the footer.
    r.OnStartSecondPass = [] {};
    const double width = r.PrintableWidth();
    constexpr auto L = TppTextAlignment::taLeftJustified;
    constexpr auto R = TppTextAlignment::taRightJustified;
    const auto text = [](TppContainer& ABand, const QString& AName, double ALeft, double ATop, double AWidth,
                         std::function<QString()> AText, TppTextAlignment AAlign = TppTextAlignment::taLeftJustified) -> TppLabel& {
        TppLabel& label = ABand.AddLabel(QString(), ALeft, ATop, AWidth, AAlign);
        label.SetName(AName);
        label.OnGetText = [t = std::move(AText)](QString& AText) { AText = t(); };
        return label;
    };
    const auto dbText = [](TppContainer& ABand, const char* AName, const QString& AField, double ALeft, double ATop, double AWidth,
                           TppTextAlignment AAlign) -> TppDBText& {
        TppDBText& t = ABand.AddDBText(AField, ALeft, ATop, AWidth, AAlign);
        t.SetName(QString::fromLatin1(AName));
        return t;
    };

    // Header: the title, hotels and system line, the criteria and the month captions.
    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    TListHeaderShape shape{TitleWidth, HotelWidth, QStringLiteral("ppLblTitle"), QStringLiteral("pplblHotelName"),
                                            QStringLiteral("pplblSysInfo")};
    ListLayoutParts::AddListHeader(header, width, shape, [this] { return tr("Staff sales statistic for %1").arg(FYear); },
                                   [this] { return GetHotelNameString(rcblHotel); });
    text(header, QStringLiteral("pplblCriteria1"), 0, 8, TitleWidth, [this] { return GroupedByText(); });
    text(header, QStringLiteral("pplblCriteria2"), 0, 12, TitleWidth, [this] {
        const QString pattern = rbShowPerCreateDate->isChecked() ? tr("Show for Create date. Between %1 - %2")
                                                                 : tr("Show for Arrival date. Between %1 - %2");
        return pattern.arg(DateToStr(FromDate()), DateToStr(ToDate()));
    });
    text(header, QStringLiteral("pplblCriteria3"), 0, 16, TitleWidth, [this] {
        if (CheckBoxOwnerReservation1->isVisibleTo(this))
            return CheckBoxOwnerReservation1->text();
        return AmountIn1000() ? tr("Amount in 1.000") : QString();
    });
    for (int m = 0; m < 12; ++m) {
        TppLabel& month = header.AddLabel(QString(), Left(m), 27, ColumnWidth, R);
        month.SetName(QString::fromLatin1(MonthLabels[m]));
        month.Font().Bold = true;
        l.Months[m] = &month;
    }
    TppLabel& total = header.AddLabel(tr("Total"), Left(12), 27, ColumnWidth, R);
    total.SetName(QStringLiteral("ppLblTotal"));
    total.Font().Bold = true;
    header.AddHLine(0, HeaderHeight - 2, width);
    header.BeforePrint = [this] {
        // In a spreadsheet the header once, unless the hotel wants it on every page.
        const bool hide =
            !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && IsExcelFormat() && FReport->PageNo() > 1;
        FReport->Header().SetHeight(hide ? 0 : HeaderHeight);
        FReport->Header().SetVisible(!hide);
    };

    // The footer sums of a group: per column the five kinds of the rows together.
    const auto sums = [this](TppBand& ABand, TppGroup& AGroup, double ATop) {
        for (int c = 0; c < Columns; ++c) {
            TppDBCalc& calc = ABand.AddDBCalc(QString(), Left(c), ATop, ColumnWidth);
            calc.SetName(QStringLiteral("ppDBCalc%1_%2").arg(AGroup.Level() + 1).arg(c + 1));
            calc.SetResetGroup(&AGroup);
            calc.SetDisplayFormat(FooterFormat);
            calc.SetBlankWhenZero(true);
            calc.OnGetValue = [this, c] {
                Currency sum;
                for (int k = 0; k < TurnoverKinds; ++k) {
                    const QString name = c < 12 ? MonthField(TTurnoverKind(k), c + 1) : TotalField(TTurnoverKind(k));
                    sum = sum + clDataSet->FieldByName(name)->AsCurrency();
                }
                return Variant(sum);
            };
        }
    };

    // Outer group: the group key or the staff member.
    TppGroup& outer = r.AddGroup(QStringLiteral("GroupField"));
    outer.SetKeepTogether(true);
    l.Outer = &outer;
    TppBand& oh = outer.Header();
    oh.SetHeight(OuterHeaderHeight);
    l.GroupField = &dbText(oh, "ppDBTextGroupField", QStringLiteral("GroupField"), width - 20, 1, 20, R);
    l.GroupField->SetVisible(false);
    l.GroupFieldName = &dbText(oh, "ppDBTextGroupFieldName", QStringLiteral("GroupFieldName"), 0, 3, 150, L);
    l.GroupFieldName->Font().Bold = true;
    TppBand& of = outer.Footer();
    of.SetHeight(FooterHeight);
    of.AddHLine(0, 0.5, width);
    l.TotalForGroup = &dbText(of, "pplblTotalForGroup", QStringLiteral("GroupFieldName"), 0, 2, CaptionWidth, L);
    l.TotalForGroup->Font().Bold = true;
    // A long group or product name wraps within the caption column.
    l.TotalForGroup->SetWordWrap(true);
    l.TotalForGroup->OnGetText = [this](QString& AText) { AText = tr("Total %1").arg(AText.trimmed()); };
    sums(of, outer, 2);

    // Inner group: the staff member or the group key.
    TppGroup& inner = r.AddGroup(QStringLiteral("UserIdNumber"));
    inner.SetKeepTogether(true);
    l.Inner = &inner;
    TppBand& ih = inner.Header();
    ih.SetHeight(RowHeight + 1.5);
    l.UserIdNumber = &dbText(ih, "ppDBTextUserIdNumber", QStringLiteral("UserIdNumber"), width - 20, 0.5, 20, R);
    l.UserIdNumber->SetVisible(false);
    l.UserIdCode = &dbText(ih, "ppDBTextUserIdCode", QStringLiteral("UserIdCode"), 0, 0.5, 150, L);
    l.UserIdCode->Font().Bold = true;
    l.InnerLine = &ih.AddHLine(0, RowHeight + 1, width, 0.5);
    l.InnerLine->SetName(QStringLiteral("ppLine5"));
    TppBand& inf = inner.Footer();
    inf.SetHeight(FooterHeight);
    inf.AddHLine(0, 0.5, width, 0.5);
    l.TotalForUser = &dbText(inf, "ppLabelTotalForUser", QStringLiteral("UserIdCode"), 0, 2, CaptionWidth, L);
    l.TotalForUser->SetWordWrap(true);
    l.TotalForUser->OnGetText = [this](QString& AText) { AText = tr("Total %1").arg(AText.trimmed()); };
    sums(inf, inner, 2);

    // Detail: one region per turnover kind, each under the one before; a hidden one frees
    // its height.
    TppBand& detail = r.Detail();
    detail.SetHeight(TurnoverKinds * RowHeight);
    for (int k = 0; k < TurnoverKinds; ++k) {
        TppRegion& region = detail.AddRegion(0, k * RowHeight, width, RowHeight);
        region.SetName(QString::fromLatin1(RegionNames[k]));
        region.SetKeepHeightWhenHidden(false);
        region.AddLabel(tr(KindCaptions[k]), 0, 0, CaptionWidth, L);
        for (int c = 0; c < Columns; ++c) {
            const QString field = c < 12 ? MonthField(TTurnoverKind(k), c + 1) : TotalField(TTurnoverKind(k));
            TppDBText& amount = region.AddDBText(field, Left(c), 0, ColumnWidth, R);
            amount.SetName(QStringLiteral("ppDBText") + field);
            l.Amounts[k][c] = &amount;
        }
        l.Regions[k] = &region;
    }

    // Footer: the page and the VAT note.
    TppBand& footer = r.Footer();
    footer.SetHeight(2 * RowHeight + 2);
    footer.AddHLine(0, 0.5, width);
    ListLayoutParts::AddPageCount(footer, width, 1.5).SetName(QStringLiteral("ppPageID"));
    text(footer, QStringLiteral("pplblVATFactor"), 0, 1.5 + RowHeight, 150,
         [this] { return GetReportVATFactorString(cbCalcWithVATFactor->isChecked(), VATFactor()); });
}

QString TfrmPersonnelSalesStat::GroupedByText() const
{
    const TGrouping grouping = Grouping();
    const QString caption = grouping == TGrouping::Customer ? tr("Customer")
                            : grouping == TGrouping::Staff  ? tr("Staff")
                                                            : GroupingToggle(grouping)->text();
    return tr("Grouped by") + QLatin1Char(' ') + caption;
}

void TfrmPersonnelSalesStat::SetupLayout()
{
    BuildLayout();
    TLayout& l = *FLayout;
    const TGrouping grouping = Grouping();
    const QLocale locale;
    for (int m = 0; m < 12; ++m)
        l.Months[m]->SetCaption(locale.monthName(m + 1, QLocale::LongFormat));
    for (int k = 0; k < TurnoverKinds; ++k)
        l.Regions[k]->SetVisible(IsKindOn(TTurnoverKind(k)));

    l.Outer->Header().SetVisible(true);
    l.Outer->Header().SetHeight(OuterHeaderHeight);
    for (TppGroup* g : {l.Outer, l.Inner}) {
        g->Footer().SetVisible(true);
        g->Footer().SetHeight(FooterHeight);
    }
    l.Outer->SetNewPage(sbPagePerDay->isChecked());

    const QString groupField = QStringLiteral("GroupField"), groupName = QStringLiteral("GroupFieldName"),
                  userField = QStringLiteral("UserIdNumber"), userCode = QStringLiteral("UserIdCode");
    QString index;
    const auto bind = [&](const QString& AOuter, const QString& AOuterName, const QString& AInner, const QString& AInnerName) {
        l.GroupField->SetDataField(AOuter);
        l.GroupFieldName->SetDataField(AOuterName);
        l.UserIdNumber->SetDataField(AInner);
        l.UserIdCode->SetDataField(AInnerName);
    };
    const auto hideOuter = [&] {
        for (TppBand* b : {&l.Outer->Header(), &l.Outer->Footer()}) {
            b->SetVisible(false);
            b->SetHeight(0);
        }
    };
    if (grouping == TGrouping::Staff) {
        // The outer group follows the staff member, so that "Page per Staff" breaks per member.
        bind(userField, userCode, userField, userCode);
        hideOuter();
        index = userCode;
    } else if (grouping == TGrouping::Customer) {
        bind(groupField, groupName, groupField, groupName);
        hideOuter();
        index = groupName;
    } else if (GroupFirst(grouping)) {
        bind(groupField, groupName, userField, userCode);
        index = groupField + QLatin1Char(';') + userCode;
    } else {
        bind(userField, userCode, groupField, groupName);
        index = userCode + QLatin1Char(';') + groupField;
    }
    l.Outer->SetBreakName(l.GroupField->DataField());
    l.Inner->SetBreakName(l.UserIdNumber->DataField());
    l.TotalForGroup->SetDataField(GroupFirst(grouping) ? groupName : userCode);
    l.TotalForUser->SetDataField(grouping == TGrouping::Staff || GroupFirst(grouping) ? userCode : groupName);
    clDataSet->SetIndexFieldNames(index);

    if (TurnoverKindCount() <= 1 && !cbShowOnlyTotal->isChecked()) {
        l.Inner->Footer().SetVisible(false);
        l.Inner->Footer().SetHeight(0);
        if (grouping == TGrouping::Staff)
            hideOuter();
    }
    for (auto& kind : l.Amounts)
        for (TppDBText* amount : kind)
            amount->SetDisplayFormat(Whole);
    const bool detail = !cbShowOnlyTotal->isChecked();
    FReport->Detail().SetVisible(detail);
    l.InnerLine->SetVisible(detail);
}
