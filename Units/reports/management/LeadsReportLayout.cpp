// The leads report's layout: A4 landscape; the title, the criteria lines, the hotels and the
// system information in the header, the figure's caption in the detail band and the page
// count in the footer. The day columns (a date over the mode's captions in the header, the
// mode's value fields in the detail band) are made anew for every build and freed before
// the next one.
#include "Units/reports/management/LeadsReport_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/management/LeadsComponent.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>

namespace {

constexpr double Margin = 10;
constexpr double FontSize = 8;
constexpr double RowHeight = 4;
constexpr double HeaderHeight = 40;
constexpr double DateTop = 31, CaptionTop = 35;
constexpr double ObjectsWidth = 38;
constexpr int ElementFontSize = 7;
// Room between the right-justified columns of neighbouring days.
constexpr double ColumnGap = 0.6;
using A = TppTextAlignment;

}   // namespace

void TLeadsReportFrm::CreateLayout()
{
    ppDBPipeline1 = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline1"));
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    r.SetName(QStringLiteral("ppReportLeads"));
    r.SetDataPipeline(ppDBPipeline1.get());
    r.SetPaperSize(TppPaperSize::A4);
    r.SetOrientation(TppOrientation::poLandscape);
    r.SetMargins(Margin, Margin, Margin, Margin);
    TppFont font;
    font.Size = FontSize;
    r.SetDefaultFont(font);
    const double width = r.PrintableWidth();

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    TppLabel& title = header.AddLabel(QString(), 0, 0, width, A::taCentered);
    title.SetName(QStringLiteral("pplblTitle"));
    title.Font().Size = 13;
    title.Font().Bold = true;
    title.SetHeight(7);
    title.OnGetText = [this](QString& AText) { AText = TitleText(); };
    ListLayoutParts::AddTextLines(header, 8, 120, RowHeight, {
        {"ppCriteria1", [this] { return Criteria1Text(); }},   {"ppCriteria2", [this] { return Criteria2Text(); }},
        {"ppCriteria3", [this] { return Criteria3Text(); }},   {"pplblCriteria4", [this] { return Criteria4Text(); }},
        {"lblCriteria5", [this] { return Criteria5Text(); }}});
    TppLabel& hotel = header.AddLabel(QString(), width - 100, 8, 100, A::taRightJustified);
    hotel.SetName(QStringLiteral("ppHotelName"));
    hotel.OnGetText = [this](QString& AText) { AText = GetHotelNameString(rcblHotel); };
    TppLabel& sysInfo = header.AddLabel(QString(), width - 100, 8 + RowHeight, 100, A::taRightJustified);
    sysInfo.SetName(QStringLiteral("ppSysInfo"));
    sysInfo.OnGetText = [](QString& AText) { AText = GetSystemInfoText(); };
    header.AddHLine(0, DateTop - 1, width).SetName(QStringLiteral("ppLineHeaderTop"));
    header.AddHLine(0, HeaderHeight - 0.5, width).SetName(QStringLiteral("ppLineHeader"));

    TppBand& d = r.Detail();
    d.SetHeight(RowHeight);
    d.AddDBText(QStringLiteral("Objects"), 0, 0, ObjectsWidth).SetName(QStringLiteral("ppdbtObject"));

    TppBand& footer = r.Footer();
    footer.SetHeight(RowHeight + 2);
    footer.AddHLine(0, 0.5, width).SetName(QStringLiteral("ppLineFooter"));
    TppSystemVariable& page = footer.AddSystemVariable(TppSysVarType::vtPageNoDesc, 0, 1.5, width, A::taRightJustified);
    page.SetName(QStringLiteral("lblPageID"));
    page.SetDisplayFormat(tr("Page %0:s of %1:s"));
}

void TLeadsReportFrm::FreeDayColumns()
{
    for (const auto& [owner, component] : FDayOwners)
        owner->RemoveComponent(component);
    FDayOwners.clear();
    ReportObj.clear();
}

void TLeadsReportFrm::AddDayLabel(const QString& ACaption, double ALeft, double ATop, double AWidth)
{
    TppLabel* label = nullptr;
    TppBand& header = FReport->Header();
    SetupPPLabel(label, header, QStringLiteral("ppDayLabel%1").arg(ReportObj.size()), ACaption, RowHeight, ALeft, AWidth - ColumnGap,
                 ATop, A::taRightJustified, false, ElementFontSize);
    FDayOwners.emplace_back(&header, label);
    ReportObj.push_back(label);
}

void TLeadsReportFrm::AddDayDBText(const QString& AField, double ALeft, double AWidth, const QString& ADisplayFormat,
                                   bool ARoomsText)
{
    TppDBText* text = nullptr;
    TppBand& detail = FReport->Detail();
    TppGetTextEvent onText;
    if (ARoomsText)
        onText = [this](QString& AText) { RoomsDayGetText(AText); };
    SetupPPDBText(text, detail, true, QStringLiteral("ppDayText%1").arg(ReportObj.size()), AField, ppDBPipeline1.get(),
                  RowHeight, ALeft, AWidth - ColumnGap, 0, A::taRightJustified, ADisplayFormat, std::move(onText), true, ElementFontSize);
    FDayOwners.emplace_back(&detail, text);
    ReportObj.push_back(text);
}

void TLeadsReportFrm::BuildDayColumns()
{
    FreeDayColumns();
    const int days = FLeadsComp->NumberOfDays();
    const double width = FReport->PrintableWidth();
    const double group = (width - ObjectsWidth) / (cbHalls->isChecked() ? HallDays : MaxDays);
    const QString whole = QStringLiteral("###,###");
    for (int i = 1; i <= days; ++i) {
        const QString n = QString::number(i);
        const double left = ObjectsWidth + (i - 1) * group;
        AddDayLabel(DateToStr(IncDay(FromDate(), i - 1)), left, DateTop, group);
        if (cbRooms->isChecked()) {
            const double column = group / 2;
            AddDayLabel(tr("Rooms"), left, CaptionTop, column);
            AddDayLabel(tr("Pax"), left + column, CaptionTop, column);
            AddDayDBText(QStringLiteral("RoomsDay") + n, left, column, QString(), true);
            AddDayDBText(QStringLiteral("PaxDay") + n, left + column, column, whole, false);
        } else if (cbHalls->isChecked()) {
            const double column = group / 3;
            AddDayLabel(tr("Halls"), left, CaptionTop, column);
            AddDayLabel(tr("Occ%"), left + column, CaptionTop, column);
            AddDayLabel(tr("Pax"), left + 2 * column, CaptionTop, column);
            AddDayDBText(QStringLiteral("HallsDay") + n, left, column, QString(), false);
            AddDayDBText(QStringLiteral("HallsOccDay") + n, left + column, column, QString(), false);
            AddDayDBText(QStringLiteral("PaxDay") + n, left + 2 * column, column, QString(), false);
        } else {
            AddDayDBText(QStringLiteral("Day") + n, left, group, whole, false);
        }
    }
}

void TLeadsReportFrm::RoomsDayGetText(QString& AText) const
{
    TDataSet* rows = ppDBPipeline1->DataSet();
    const int row = rows ? rows->FieldByName(QStringLiteral("ObjectTypeNumber"))->AsInteger() : -1;
    bool ok = false;
    const double value = AText.trimmed().toDouble(&ok);
    const double number = ok ? value : 0;
    if (number == 0) {
        // Blank for zero, as every day field.
        AText.clear();
        return;
    }
    AText = FormatFloat(row == TLeadsComponent::lrOccupancy ? QStringLiteral("###,##0.0") : QStringLiteral("###,###"), number);
}
