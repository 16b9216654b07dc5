#include "Units/reports/economy/OccupancyRoom_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QCheckBox>
#include <QVBoxLayout>

#include <array>
#include <map>

using namespace RoomListReportParts;

namespace {

constexpr int PercentFactor = 100;

QString Field(const char* AName, int AMonth) { return QString::fromLatin1(AName) + QString::number(AMonth); }

}   // namespace

TOccupancyRoomFrm::TOccupancyRoomFrm(QWidget* AOwner, const QString& AReportName) : TRoomCountWindow(AOwner, AReportName)
{
    setWindowTitle(tr("Control - Occupancy Room"));
    QWidget* filters = Criteria()->FilterPanel()->widget();
    cbShowUnallocated = new QCheckBox(tr("Unallocated reservations"), filters);
    cbShowUnallocated->setObjectName(QStringLiteral("cbShowUnallocated"));
    cbShowUnallocated->setChecked(true);
    FilterLayout()->insertWidget(FilterLayout()->count() - 1, cbShowUnallocated);
    cbShowUnallocated->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha, rbtn_Sort_Date, rbtn_Sort_Ref,
                                                      rbtn_Sort_RoomNumber, rbtn_Group_HRes})
        w->hide();
    Criteria()->SortByPanel()->hide();
    Criteria()->MenuButton(TUsageType::utSortBy)->hide();
    BuildLayout();
}

TOccupancyRoomFrm::~TOccupancyRoomFrm() = default;

void TOccupancyRoomFrm::SetFromDate(TDateTime AValue) { SetSnappedFromDate(AValue, StartOfTheYear(AValue)); }

// The given value is not used beyond the base's setter.
void TOccupancyRoomFrm::SetToDate(TDateTime AValue) { SetSnappedToDate(AValue, EndOfTheYear(FromDate())); }

QString TOccupancyRoomFrm::TitleText() const { return tr("Occupancy Room for %1").arg(FormatDateTime(QStringLiteral("yyyy"), FromDate())); }

int TOccupancyRoomFrm::DaysOf(int AColumn) const
{
    const int year = YearOf(FromDate());
    return AColumn == YearColumn ? DaysInAYear(year) : DaysInAMonth(year, AColumn);
}

QString TOccupancyRoomFrm::TotalStayLengthText(int AColumn) const
{
    const TColumnTotal& t = FTotals[AColumn];
    return t.Stays > 0 ? QString::number(RoundHalfEven(double(t.Nights) / t.Stays)) : QString();
}

QString TOccupancyRoomFrm::TotalOccupancyText(int AColumn) const
{
    const TColumnTotal& t = FTotals[AColumn];
    if (t.Rooms < 1)
        return QString();
    return QString::number(RoundHalfEven(double(t.Nights) / (double(t.Rooms) * DaysOf(AColumn)) * PercentFactor)) + QLatin1Char('%');
}

QString TOccupancyRoomFrm::YearOccupancyText(const QString& ANumber, int ATotal) const
{
    if (ANumber.trimmed().isEmpty())
        return QString();
    return FormatFloat(QStringLiteral("###"), double(ATotal) / DaysOf(YearColumn) * PercentFactor) + QLatin1Char('%');
}

TppReport* TOccupancyRoomFrm::PrepareNew()
{
    const ReportFormParts::TUpdatesHeld held(this);
    TppReport* result = TRoomCountWindow::PrepareNew();
    CountTable([](TClientDataSet& t) {
        TFieldDefs& d = t.FieldDefs();
        for (int m = 1; m <= Months; ++m)
            for (const char* name : {"NightCount", "StayCount", "StayLength", "OccPercent"})
                d.Add(Field(name, m), TFieldType::ftInteger);
        for (const char* name : {"Total", "TotalStayCount", "TotalStayLength", "TotalOccPercent"})
            d.Add(QString::fromLatin1(name), TFieldType::ftInteger);
    });
    ShowProgress(tr("Occupancy Room"), tr("Drawing report.... Please wait"));
    TMemQueryTable& list = NewRoomList();
    list.RoomCriteria.GetTheRoomTypes = false;
    list.RoomCriteria.ShowPrices = false;
    list.RoomCriteria.StaysOnly = true;
    Count();
    MonthFigures();
    BuildColumns();
    return FinishCountReport(result, TitleText());
}

void TOccupancyRoomFrm::Count()
{
    for (TColumnTotal& t : FTotals)
        t = {};
    struct TRow {
        TRoomStay Room;
        std::array<int, Months + 1> Nights{}, Stays{};
        int Total = 0, TotalStays = 0;
    };
    std::map<int, TRow> rows;
    std::vector<int> order;
    const int from = DayNumber(FromDate()), to = DayNumber(ToDate());
    const bool unallocated = cbShowUnallocated->isChecked();
    const auto count = [&](const TRoomCountLine& ALine) {
        const TRoomStay s = StayOf(ALine);
        const int n = s.Rooms;
        if (n < 1)
            return;
        const int first = std::max(from, s.Arrival);
        const int last = to < s.Departure ? to : s.Departure - 1;
        if (last < first)
            return;
        auto [at, added] = rows.try_emplace(s.RoomId);
        if (added) {
            at->second.Room = s;
            order.push_back(s.RoomId);
        }
        TRow& row = at->second;
        int previousMonth = 0;
        for (int d = first; d <= last; ++d) {
            const int m = MonthOf(TDateTime(double(d)));
            row.Nights[m] += n;
            if (d == first || m != previousMonth)
                row.Stays[m] += n;
            previousMonth = m;
        }
        row.Total += n * (last - first + 1);
        row.TotalStays += n;
    };
    // The list's lines are counted as it reads them, not kept; without the unallocated
    // lines the list does not work those out.
    FQueryReservations->DoItCountLines(count, unallocated ? TCountLinesOf::AllLines : TCountLinesOf::RoomsOnly);
    TClientDataSet& t = *FReservations;
    for (const int id : order) {
        const TRow& row = rows.at(id);
        AppendRoomRow(id, row.Room);
        for (int m = 1; m <= Months; ++m) {
            t.FieldByName(Field("NightCount", m))->SetAsInteger(row.Nights[m]);
            t.FieldByName(Field("StayCount", m))->SetAsInteger(row.Stays[m]);
            FTotals[m].Nights += row.Nights[m];
            FTotals[m].Stays += row.Stays[m];
            ++FTotals[m].Rooms;
        }
        t.FieldByName(QStringLiteral("Total"))->SetAsInteger(row.Total);
        t.FieldByName(QStringLiteral("TotalStayCount"))->SetAsInteger(row.TotalStays);
        FTotals[YearColumn].Nights += row.Total;
        FTotals[YearColumn].Stays += row.TotalStays;
        ++FTotals[YearColumn].Rooms;
        t.Post();
    }
}

void TOccupancyRoomFrm::MonthFigures()
{
    TClientDataSet& t = *FReservations;
    for (t.First(); !t.Eof(); t.Next()) {
        t.Edit();
        for (int m = 1; m <= Months; ++m) {
            const int nights = t.FieldByName(Field("NightCount", m))->AsInteger();
            const int stays = t.FieldByName(Field("StayCount", m))->AsInteger();
            t.FieldByName(Field("StayLength", m))->SetAsInteger(stays < 1 ? 0 : RoundHalfEven(double(nights) / stays));
            t.FieldByName(Field("OccPercent", m))
                ->SetAsInteger(nights < 1 ? 0 : RoundHalfEven(double(nights) / DaysOf(m) * PercentFactor));
        }
        t.Post();
    }
}
