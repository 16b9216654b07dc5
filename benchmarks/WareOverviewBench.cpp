// The ware overview ("Arrangement - Wareplan") of a year by day for the large demo database,
// from six months before the system date, every reservation type and status, every ware
// group and ware the window offers, by ware group: the window's PrepareNew (the ware plan:
// the arrangement lines of the period within their reservations' stays, each added into its
// ware's row of its block of 14 days) and the report run and written as PDF (a page per
// block); against one hand-written select of the same sums per ware and day through the
// SQLite C API, laid out in the same blocks on pages made by hand and written by the same PDF
// device as the window's.
//
// BM_WareOverviewYearRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over direct CPU time. The run stops when the two sides' rows or
// pieces differ. With VELKADO_BENCH_OUT the window's rows (ware-overview.txt) and its PDF
// (ware-overview.pdf) are written there, and the yardstick's PDF (direct.pdf).
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "ReportWindowBench.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/widgets/RadioGroup.h"
#include "Units/data/StringResCL.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/conference/ArrOverview_W10.h"
#include "tools/demo/DemoFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <array>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The sums of pieces per ware and day from ?1 to ?2 ("yyyymmdd"; ?3 the first day as
// "yyyy-mm-dd") of the arrangement lines (each once) of the reservations of the statuses,
// hotels and types in %1, %2 and %3, on a day within the reservation's stay (its rows before
// cancelled), linked to one of the departments %4, of the wares of the groups %5: the day's
// index in the period, the group's sort number, number and text, the ware's sort number,
// name and number; in the order of the printed blocks.
const char* const DirectSelect =
    "WITH stay AS (SELECT ReferenceNumber AS Ref, MIN(ArrivalDate) AS First, MAX(DepartureDate) AS Last FROM Reservations "
    "WHERE Status < 7 GROUP BY ReferenceNumber), "
    "l AS (SELECT DISTINCT al.ArrangementLineNumber, al.[Date] AS Day, al.Pieces AS Pieces, al.WareNumber AS Ware FROM ArrangementLines al "
    "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
    "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber AND r.Status IN (%1) "
    "JOIN ReservationMain m ON m.ReferenceNumber = x.ReferenceNumber AND m.HotelNumber IN (%2) AND m.ReservationType IN (%3) "
    "JOIN stay s ON s.Ref = x.ReferenceNumber AND al.[Date] >= s.First AND al.[Date] <= s.Last "
    "WHERE al.WareNumber > 0 AND al.[Date] >= ?1 AND al.[Date] <= ?2 "
    "AND al.WareNumber IN (SELECT WareNumber FROM Ware WHERE WareGroupNumber IN (%5)) AND EXISTS (SELECT 1 FROM ArrangementLineDepartmentXTab ad "
    "JOIN Departments d ON d.PK_Department = ad.FK_DepartmentNumber WHERE ad.FK_ArrangementLineNumber = al.ArrangementLineNumber "
    "AND d.PK_Department IN (%4))), "
    "c AS (SELECT CAST(julianday(substr(l.Day, 1, 4) || '-' || substr(l.Day, 5, 2) || '-' || substr(l.Day, 7, 2)) - julianday(?3) AS INTEGER) "
    "AS Idx, l.Ware, SUM(l.Pieces) AS Pieces FROM l GROUP BY l.Ware, l.Day) "
    "SELECT c.Idx, g.SortNumber, g.WareGroupNumber, g.Text, w.SortNumber, w.WareName, w.WareNumber, c.Pieces FROM c "
    "JOIN Ware w ON w.WareNumber = c.Ware JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber AND g.WareGroupNumber IN (%5) "
    "ORDER BY c.Idx / 14, g.SortNumber, w.SortNumber, w.WareName, w.WareNumber, c.Idx";

constexpr int Columns = TWareOverview::BlockColumns;

using BenchSupport::ColumnText;

// The ware rows drawn on A4 portrait as the overview lays them out: a page per block of 14
// days, under the criteria lines a group per ware group with its caption and the days'
// headings, a line per ware with its number, name, pieces per day and total, published
// through ADevice (the window's kind of PDF device, so that the two sides differ only in what
// comes before it); the rows, the pieces drawn and the pages.
struct TDrawn {
    int Rows = 0;
    long long Pieces = 0;
    int Pages = 0;
};

TDrawn DrawDirect(sqlite3_stmt* AStatement, TppPDFDevice& ADevice, const QDate& AFrom, int APeriods)
{
    constexpr double kLine = 4.5, kLeft = 6.35, kTop = 6.35 + 18.785, kBottom = 297 - 6.35 - 6;
    TppFont font;
    font.Size = 8;
    BenchSupport::THandMadePages pages;
    const auto text = [&](double x, double y, double w, const QString& s, bool right = false) {
        pages.Text(QRectF(kLeft + x, y, w, kLine), s, font, right);
    };
    const auto column = [](int c) { return TWareOverview::FirstColumnLeft + TWareOverview::ColumnStep * c; };
    const double total = column(Columns);
    int page = 0, block = -1, group = -1;
    double y = kTop;
    const auto footer = [&] { text(120, 297 - 6.35 - 4.5, 70, QStringLiteral("Page %1").arg(page), true); };
    const auto newPage = [&] {
        if (page > 0)
            footer();
        pages.NewPage();
        ++page;
        text(0, 6.35, 100, S("Type criteria: Single, Groups, Walk in, Conference, Meetings, Day room, Other 1, Other 2"));
        text(0, 6.35 + 4.5, 100, S("Ware on period: ") + AFrom.toString(S("dd-MM-yyyy")));
        text(0, 6.35 + 9, 100, S("Group by: days"));
        y = kTop;
    };
    const auto groupHeader = [&](const QString& ACaption) {
        if (y + 11 + kLine > kBottom)
            newPage();
        text(0, y + 0.5, 190, ACaption);
        text(0, y + 5, 6, S("no."));
        text(TWareOverview::NameLeftWithNumber, y + 5, 40, S("Ware text:"));
        for (int c = 0; c < Columns; ++c) {
            const int index = c + Columns * block;
            text(column(c), y + 5, TWareOverview::ColumnStep,
                 index > APeriods ? QString() : AFrom.addDays(index).toString(S("dd-MM")), true);
        }
        text(total, y + 5, 197.3 - total, S("Total"), true);
        y += 11;
    };
    TDrawn drawn;
    std::array<int, Columns> cells{};
    int ware = 0, rowBlock = -1, rc;
    QString number, name;
    const auto flush = [&] {
        if (rowBlock < 0)
            return;
        if (y + kLine > kBottom)
            newPage();
        text(0, y, 6, number);
        text(TWareOverview::NameLeftWithNumber, y, 40, name);
        int sum = 0;
        for (int c = 0; c < Columns; ++c) {
            sum += cells[std::size_t(c)];
            text(column(c), y, TWareOverview::ColumnStep, cells[std::size_t(c)] ? QString::number(cells[std::size_t(c)]) : QString(), true);
        }
        text(total, y, 197.3 - total, QString::number(sum), true);
        y += kLine;
        drawn.Pieces += sum;
        ++drawn.Rows;
        cells = {};
    };
    while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW) {
        const int index = sqlite3_column_int(AStatement, 0), thisBlock = index / Columns, thisWare = sqlite3_column_int(AStatement, 6);
        if (thisBlock != rowBlock || thisWare != ware) {
            flush();
            const int thisGroup = sqlite3_column_int(AStatement, 2);
            if (thisBlock != block) {
                block = thisBlock;
                group = -1;
                newPage();
            }
            if (thisGroup != group) {
                group = thisGroup;
                groupHeader(QString::number(sqlite3_column_int(AStatement, 1)) + S(". ") + ColumnText(AStatement, 3));
            }
            rowBlock = thisBlock;
            ware = thisWare;
            number = QString::number(sqlite3_column_int(AStatement, 4));
            name = ColumnText(AStatement, 5);
        }
        cells[std::size_t(index - Columns * thisBlock)] += sqlite3_column_int(AStatement, 7);
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error("the direct select failed");
    flush();
    footer();
    drawn.Pages = pages.Publish(ADevice);
    return drawn;
}

void BM_WareOverviewYearRatio(benchmark::State& state)
{
    TReportWindowBench bench("WareOverviewBench");
    // A year by day, half of it before the system date: the demo's lines reach six months
    // either side of it.
    const BenchSupport::TPeriod year = BenchSupport::YearFromHalfYearBefore(bench.Fixture().Options().Today);
    const QDate from = year.First, to = year.Last;
    std::unique_ptr<TWareOverview> form(TFormVelkado::Create<TWareOverview>(nullptr, S("ReportsWareOverview")));
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(to));
    form->bbtnSelectAllTypes->click();
    form->bbtnSelectAllStatus->click();
    form->btnWareGroupsAll->click();
    form->btnWareAll->click();
    form->rbSortWareGroups->setChecked(true);
    form->rgGroupBy->SetItemIndex(0);
    form->cbIncludeLinesWithOutDepartment->setChecked(false);
    form->cbShowWareLinkGroup->setChecked(false);
    form->cbShowWareLinkGrpInSeparateSection->setChecked(false);
    form->cbShowWareNumbers->setChecked(true);
    form->LinesOnShhets->setChecked(true);
    form->sbPagePer->setChecked(false);
    form->ReferenceNumber_Mask->clear();

    // The yardstick takes the window's own lists: the same reservations, departments and groups.
    const TArrangementWarePlanData criteria = form->SelectionData();
    if (!criteria.AWareNumberCSV.isEmpty() || criteria.AUseTime)
        throw std::runtime_error("the yardstick expects every ware and no times");
    const QByteArray sql = S(DirectSelect)
                               .arg(criteria.AReservationStatusKeyCSV, criteria.AHotelNumberCSV,
                                    TStringRes::ReservationTypeToCSV(criteria.AResTypeSet), criteria.ADepartmentNumberCSV,
                                    criteria.AWareGroupNumberCSV)
                               .toUtf8();
    const QByteArray first = year.First8(), last = year.Last8(),
                     start = from.toString(Qt::ISODate).toUtf8();
    const int periods = int(from.daysTo(to));

    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(S("ware-overview.pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    // Opened without OpenDemo's hotel look-up, which would warm the yardstick's page cache: the
    // lines are of the window's hotels.
    const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(bench.Pool().FileName());
    sqlite3* db = opened.get();
    int rows = 0, pages = 0;
    long long pieces = 0;
    TDrawn direct;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            pages = BenchSupport::PublishPrepared(form->PrepareNew(), pdf, "the year has no arrangement lines");
            TClientDataSet* list = form->FinalReportList();
            rows = list->RecordCount();
            pieces = 0;
            for (list->First(); !list->Eof(); list->Next())
                pieces += form->RowTotal();
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::Prepare(db, sql.constData());
            sqlite3_stmt* stmt = statement.get();
            if (sqlite3_bind_text(stmt, 1, first.constData(), int(first.size()), SQLITE_STATIC) != SQLITE_OK
                || sqlite3_bind_text(stmt, 2, last.constData(), int(last.size()), SQLITE_STATIC) != SQLITE_OK
                || sqlite3_bind_text(stmt, 3, start.constData(), int(start.size()), SQLITE_STATIC) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            direct = DrawDirect(stmt, directPdf, from, periods);
            BenchSupport::KeepOutput(directPdf.FileName(), S("direct.pdf"));
        });
    state.counters["rows"] = rows;
    state.counters["direct_rows"] = direct.Rows;
    state.counters["pages"] = pages;
    state.counters["direct_pages"] = direct.Pages;
    state.counters["pieces"] = double(pieces);
    if (rows != direct.Rows || pieces != direct.Pieces)
        state.SkipWithError("the window's rows or pieces differ from the direct select's");
    else if (pages != direct.Pages)
        state.SkipWithError("the window's pages differ from the yardstick's");
    BenchSupport::WriteWindowOutput(*form, [&] { return form->FinalReportList(); }, S("ware-overview.txt"), S("ware-overview.pdf"));
    form.reset();
}
BENCHMARK(BM_WareOverviewYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
