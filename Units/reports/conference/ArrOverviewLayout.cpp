// The ware overview's layout, built once per window: A4 portrait, a page per block of 14
// columns, a group per ware group or department with the 14 column headings, a row per ware
// with its pieces per column and the row's total.
#include "Units/reports/conference/ArrOverview_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/reports/conference/ArrangementWareLists.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

constexpr double Margin = 6.35;
constexpr double FontSize = 8;
constexpr double HeaderHeight = 18.785;
constexpr double RowHeight = 4.5;
constexpr double LineStep = 4.5;
constexpr double HotelWidth = 90;
constexpr double NumberWidth = 6;
constexpr double GroupCaptionHeight = 5;
constexpr double GroupHeaderHeight = GroupCaptionHeight + RowHeight + 1.5;
constexpr auto Rt = TppTextAlignment::taRightJustified;
// The spreadsheet's column spacing (1/1000 mm): under the 10 mm between two period columns,
// so that each keeps a column of its own.
constexpr int ExcelColSpacing = 9000;

double ColumnLeft(int AColumn) { return TWareOverview::FirstColumnLeft + TWareOverview::ColumnStep * AColumn; }
const double TotalLeft = ColumnLeft(TWareOverview::BlockColumns);
const double NameWidth = TWareOverview::FirstColumnLeft - TWareOverview::NameLeftWithNumber;

}   // namespace

struct TWareOverview::TLayout {
    std::unique_ptr<TppDBPipeline> Pipeline;
    std::unique_ptr<TppReport> Report;
    TppGroup* BlockGroup = nullptr;
    TppGroup* WareGroup = nullptr;
    TppLabel *NumberTitle = nullptr, *HeaderTitle = nullptr;
    TppDBText *WareNumber = nullptr, *WareName = nullptr;
    TppLine* DetailLine = nullptr;
};

TWareOverview::TWareOverview(QWidget* AOwner, const QString& AReportName) : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setObjectName(S("WareOverview"));
    setWindowTitle(tr("Arrangement - Wareplan"));
    FUseTime = THotelSetupTX::SettingBool(TSetting::hsUseDepTimeInArrangement);
    BuildControls();
    FWareLists = new TArrangementWareLists(
        this,
        {rcblWareGroups, rcblWare, cxcbWareType, btnWareGroupsAll, btnWareGroupsNone, spdbtnWareGroupsABC, spdbtnWareGroupsNo, btnWareAll,
         btnWareNone, spdbtnWareABC, spdbtnWareNo},
        [this] { return TCheckListBoxCL::GetCheckedObjects(rcblHotel, true); }, FWareTypes, true);
    ConnectHandlers();
    BuildLayout();
}

TWareOverview::~TWareOverview() = default;

void TWareOverview::closeEvent(QCloseEvent* AEvent)
{
    TStandardReportModulForm_W10::closeEvent(AEvent);
    if (!AEvent->isAccepted())
        return;
    // The layout keeps no pointer to the rows it is about to lose.
    FLayout->Pipeline->SetDataSet(nullptr);
    FFinalReportList.reset();
}

TppReport* TWareOverview::ppReport1() const { return FLayout->Report.get(); }

void TWareOverview::BuildLayout()
{
    FLayout = std::make_unique<TLayout>();
    TLayout& l = *FLayout;
    l.Pipeline = std::make_unique<TppDBPipeline>(nullptr, S("ppDBPipeline2"));
    l.Report = std::make_unique<TppReport>();
    TppReport& r = *l.Report;
    ListLayoutParts::SetUpListReport(r, S("ppReport1"), l.Pipeline.get(), Margin, FontSize);
    const double width = r.PrintableWidth();
    const auto field = [this](const char* AName) { return FFinalReportList->FieldByName(S(AName)); };

    // Grows with a criteria line that wraps.
    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    const std::pair<const char*, std::function<QString()>> lines[] = {{"ppDBText3", [this] { return TypeCriteriaText(); }},
                                                                      {"ppDBText13", [this] { return PeriodText(); }},
                                                                      {"ppLabel2", [this] { return GroupByText(); }}};
    double top = 0;
    for (const auto& [name, text] : lines) {
        TppLabel& line = header.AddLabel(QString(), 0, top, width - HotelWidth);
        line.SetName(S(name));
        line.OnGetText = [text](QString& AText) { AText = text(); };
        line.SetWordWrap(true);
        top += LineStep;
    }
    TppLabel& hotel = header.AddLabel(QString(), width - HotelWidth, 0, HotelWidth, Rt);
    hotel.SetName(S("ppHotelName"));
    hotel.OnGetText = [this](QString& AText) { AText = GetHotelNameString(rcblHotel); };
    TppLabel& sysInfo = header.AddLabel(QString(), width - HotelWidth, LineStep, HotelWidth, Rt);
    sysInfo.SetName(S("Sysinfo"));
    sysInfo.OnGetText = [](QString& AText) { AText = GetSystemInfoText(); };
    // A spreadsheet without the hotel's header rule shows the header on its first page only.
    header.BeforePrint = [this, &r, &header] {
        const bool hide = !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && IsExcelFormat() && r.PageNo() > 1;
        header.SetHeight(hide ? 0 : HeaderHeight);
        header.SetVisible(!hide);
    };

    // A page per block of 14 columns.
    TppGroup& block = r.AddGroup();
    block.OnGetBreakValue = [field] { return field("DateIdx")->AsString(); };
    block.SetNewPage(true);
    block.Header().SetHeight(0);
    block.Footer().SetHeight(0);
    l.BlockGroup = &block;

    TppGroup& group = r.AddGroup();
    group.OnGetBreakValue = [field] { return field("DateIdx")->AsString() + QLatin1Char('|') + field("ShownGroupID")->AsString(); };
    group.SetResetPageNo(true);
    l.WareGroup = &group;
    TppBand& gh = group.Header();
    gh.SetHeight(GroupHeaderHeight);
    gh.SetPrintHeight(TppPrintHeight::phStatic);
    TppLabel& caption = gh.AddLabel(QString(), 0, 0.5, width);
    caption.SetName(S("ppDBText14"));
    caption.Font().Bold = true;
    caption.OnGetText = [this](QString& AText) { AText = GroupCaption(); };
    const double titleTop = GroupCaptionHeight;
    l.NumberTitle = &gh.AddLabel(tr("no."), 0, titleTop, NumberWidth);
    l.NumberTitle->SetName(S("ppLabelNo"));
    l.HeaderTitle = &gh.AddLabel(tr("Ware text:"), NameLeftWithNumber, titleTop, NameWidth);
    l.HeaderTitle->SetName(S("HeaderTitle"));
    for (int c = 0; c < BlockColumns; ++c) {
        TppLabel& heading = gh.AddLabel(QString::number(c), ColumnLeft(c), titleTop, ColumnStep, Rt);
        heading.SetName(S("Day%1Title").arg(c));
        heading.Font().Bold = true;
        heading.OnGetText = [this, c, field](QString& AText) { AText = ColumnHeading(c, field("DateIdx")->AsInteger()); };
    }
    TppLabel& totalTitle = gh.AddLabel(tr("Total"), TotalLeft, titleTop, width - TotalLeft, Rt);
    totalTitle.SetName(S("TotalTitle"));
    totalTitle.Font().Bold = true;
    gh.AddHLine(0, GroupHeaderHeight - 0.5, width);
    group.Footer().SetHeight(0);

    TppBand& d = r.Detail();
    d.SetHeight(RowHeight);
    d.SetPrintHeight(TppPrintHeight::phStatic);
    l.WareNumber = &d.AddDBText(S("WareSortNumber"), 0, 0, NumberWidth);
    l.WareNumber->SetName(S("ppDBTextWareSortNumber"));
    l.WareName = &d.AddDBText(S("Header"), NameLeftWithNumber, 0, NameWidth);
    l.WareName->SetName(S("ppDBTextHeader"));
    for (int c = 0; c < BlockColumns; ++c) {
        TppDBText& cell = d.AddDBText(S("Day%1").arg(c), ColumnLeft(c), 0, ColumnStep, Rt);
        cell.SetName(S("ppDBTextDay%1").arg(c));
        cell.SetBlankWhenZero(true);
    }
    TppLabel& total = d.AddLabel(QString(), TotalLeft, 0, width - TotalLeft, Rt);
    total.SetName(S("TotalField"));
    total.OnGetText = [this](QString& AText) { AText = QString::number(RowTotal()); };
    l.DetailLine = &d.AddHLine(0, RowHeight - 0.3, width, 0.3);
    l.DetailLine->SetName(S("ppLine4"));

    TppBand& footer = r.Footer();
    footer.SetHeight(6);
    TppLabel& tentative = footer.AddLabel(tr("Tentative not included"), 0, 1.5, width / 2);
    tentative.SetName(S("ppLabelTentative"));
    ListLayoutParts::AddPageCount(footer, width, 1.5).SetName(S("ppDBText10"));
}

void TWareOverview::ConfigureLayout()
{
    TLayout& l = *FLayout;
    TppReport& r = *l.Report;
    r.Footer().SetVisible(THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) || !IsExcelFormat());
    FFinalReportList->SetIndexFieldNames(rbSortDepartments->isChecked() ? S("DateIdx;ShownGroupID;WareGroupNumber;WareSortNumber;Header;WareNumber")
                                                                        : S("DateIdx;SortNumber;WareSortNumber;Header;WareNumber"));
    FFinalReportList->First();
    l.WareGroup->SetNewPage(sbPagePer->isChecked());
    // The ware number's column, or the name from the left edge 6.085 mm wider.
    const bool number = cbShowWareNumbers->isChecked();
    const double left = NameLeft();
    for (TppComponent* c : {static_cast<TppComponent*>(l.HeaderTitle), static_cast<TppComponent*>(l.WareName)}) {
        c->SetLeft(left);
        c->SetWidth(FirstColumnLeft - left);
    }
    l.NumberTitle->SetVisible(number);
    l.WareNumber->SetVisible(number);
    l.DetailLine->SetVisible(LinesOnShhets->isChecked());
    l.Pipeline->SetDataSet(FFinalReportList.get());
    GetEmailInfo()->Subject = Format(tr("Ware on %s to %s"), {DateToStr(GetFromDate()), DateToStr(GetToDate())});
    r.OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    TReportBuilderComponent::SetExcelColSpacing(ExcelColSpacing);
}
