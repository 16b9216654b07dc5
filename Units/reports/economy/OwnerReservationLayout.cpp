// The room count, A4 landscape: the type, status, counting and exclusion lines in grey at
// the top left, the hotels and system information at the right, the title centred; the
// heads of the room number and type, the month or day columns made per run, the total and,
// for nights, the occupancy; one row per room; the page count and the occupancy note in the
// footer.
#include "Units/reports/economy/OwnerReservation_W10.h"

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

// The fixed heads a point smaller, so that "Room" fits over the narrow columns.
constexpr int FontSize = 8, HeadFontSize = 7;
constexpr double Margins[] = {13, 12.7, 8, 7.54};   // left, top, right, bottom
constexpr double HeaderHeight = 33, TitleTop = 17;
constexpr double UpperHeadTop = 23.5;
constexpr double DetailHeight = 4;
constexpr double NumberLeft = 0, NumberWidth = 7.5;
constexpr double TypeLeft = 7.8, TypeWidth = 7.5;
constexpr double TotalLeft = 252, TotalWidth = 10;
constexpr double OccLeft = 263, OccWidth = 12;

}   // namespace

void TOwnerReservationsfrm::BuildLayout()
{
    NewCountLayout(QStringLiteral("ppReportAllocationCheck"), Margins, HeaderHeight, TitleTop,
                   {{"pplblCriteria1", [this] { return GetTypeText(); }},
                    {"pplblCriteria2", [this] { return GetStatusText(); }},
                    {"pplblCriteria3",
                     [this] { return tr("Showing: Number of %1").arg(rbNumberOfDays->isChecked() ? tr("Days") : tr("Stays")); }},
                    {"pplblCriteria4", [this] { return ExcludedText(); }}},
                   [this] { return TitleText(); });
    TppReport& r = *FReport;
    TppBand& header = r.Header();
    const auto head = [&](const char* AName, const QString& ACaption, double ALeft, double ATop, double AWidth, A AAlign) {
        return &AddHead(header, AName, ACaption, ALeft, ATop, AWidth, ColumnHeadHeight, AAlign, HeadFontSize);
    };
    head("pplblRoom1", tr("Room"), NumberLeft, UpperHeadTop, NumberWidth, A::taLeftJustified);
    head("pplblRoomNo", tr("No"), NumberLeft, ColumnHeadTop, NumberWidth, A::taLeftJustified);
    head("pplblRoom2", tr("Room"), TypeLeft, UpperHeadTop, TypeWidth, A::taLeftJustified);
    head("pplblRoomType", tr("Type"), TypeLeft, ColumnHeadTop, TypeWidth, A::taLeftJustified);
    head("pplblTotal", tr("  Total"), TotalLeft, ColumnHeadTop, TotalWidth, A::taRightJustified);
    FOccHead = head("pplblOccPercent", tr("Occ. %"), OccLeft, ColumnHeadTop, OccWidth, A::taRightJustified);
    header.AddHLine(0, HeaderHeight - 0.5, r.PrintableWidth()).SetName(QStringLiteral("lnHeader"));

    TppBand& detail = r.Detail();
    detail.SetHeight(DetailHeight);
    detail.SetPrintHeight(TppPrintHeight::phStatic);
    TppDBText& number = detail.AddDBText(QStringLiteral("Number"), NumberLeft, 0, NumberWidth);
    number.SetName(QStringLiteral("ppDBTextNumber"));
    number.SetBlankWhenZero(true);
    detail.AddDBText(QStringLiteral("RoomType"), TypeLeft, 0, TypeWidth).SetName(QStringLiteral("ppDBTextRoomType"));
    TppDBText& total = detail.AddDBText(QStringLiteral("Total"), TotalLeft, 0, TotalWidth, A::taRightJustified);
    total.SetName(QStringLiteral("ppDBTextTotal"));
    total.SetDisplayFormat(QStringLiteral("###"));
    TppDBText& occ = detail.AddDBText(QStringLiteral("Total"), OccLeft, 0, OccWidth, A::taRightJustified);
    occ.SetName(QStringLiteral("ppDBTextOccPercent"));
    occ.OnGetText = [this](QString& AText) { AText = OccupancyText(FReservations->FieldByName(QStringLiteral("Total"))->AsInteger()); };
    FOccField = &occ;
    for (TppComponent* c : {static_cast<TppComponent*>(&number), static_cast<TppComponent*>(&total), FOccField})
        c->SetHeight(CountHeight);
}

void TOwnerReservationsfrm::BuildColumns()
{
    FReportObj.Clear();
    if (rbtn_Sort_Alfa->isChecked())
        FReservations->SetIndexFieldNames(QStringLiteral("RoomType"));
    else if (rbtn_Sort_GrpAlpha->isChecked())
        FReservations->SetIndexFieldNames(QStringLiteral("Total"));
    else
        FReservations->SetIndexFieldNames(QStringLiteral("RoomNumberSort"));
    FReservations->First();
    const bool byMonth = rbGroupByMonth->isChecked();
    const double step = byMonth ? MonthStep : DayStep, width = byMonth ? MonthWidth : DayWidth;
    TppBand& header = FReport->Header();
    TppBand& detail = FReport->Detail();
    for (int k = 1; k <= ColumnCount(); ++k) {
        const double left = FirstColumnLeft + (k - 1) * step;
        TppLabel* label = nullptr;
        SetupPPLabel(label, header, QStringLiteral("pplblHeaderName%1").arg(k), byMonth ? LongMonthNames.at(k - 1) : QString::number(k),
                     ColumnHeadHeight, left, width, ColumnHeadTop, A::taRightJustified, false, FontSize);
        FReportObj.Add(header, label);
        TppDBText* count = nullptr;
        SetupPPDBText(count, detail, false, QStringLiteral("ppDBTextCount%1").arg(k), QStringLiteral("Count%1").arg(k),
                      pplReservations.get(), CountHeight, left, width, 0, A::taRightJustified, QStringLiteral("###"), {}, false, FontSize);
        FReportObj.Add(detail, count);
    }
    const bool nights = rbNumberOfDays->isChecked();
    FOccHead->SetVisible(nights);
    FOccField->SetVisible(nights);
}
