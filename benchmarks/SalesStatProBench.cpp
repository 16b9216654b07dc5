// The pick-up statistic of the system date's calendar year beside the year before for the
// large demo database, per arrival date, totals per month, extras shown, no grouping: the
// window's PrepareNew (the database's ReportSalesStatPro of both periods, its rows merged
// into the pick-up table by day and group) and the report run and written as PDF; against
// one hand-written select per period through the SQLite C API of the same figures per day
// (room lines, hall and table lines with the hall day start, extras, day-meeting guests),
// added per month of period 1's year and laid out, both periods and their difference, on a
// page made by hand and written by the same PDF device as the window's.
//
// BM_SalesStatProYearRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over direct CPU time. The run stops when the two sides' total
// turnovers of either period differ. With VELKADO_BENCH_OUT the window's pick-up table
// (sales-stat-pro.txt) and its PDF (sales-stat-pro.pdf) are written there, and the yardstick's
// PDF (direct.pdf).
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "ReportWindowBench.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/management/SalesStatPro_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "tools/demo/DemoFixture.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTime>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The figures of one month (or of a day) of one period.
struct TFigures {
    double Room = 0, Meeting = 0, Hall = 0, Table = 0, Extra = 0;
    long long Rooms = 0, Nights = 0, Pax = 0;
    double Total() const { return Room + Meeting + Hall + Table + Extra; }
};

// "IN (a,b,c)" of a list of whole numbers, or nothing when the list is empty (every one).
QByteArray InList(const char* AColumn, const QString& ACSV)
{
    const TIntegerList list = TIntegerList::Parse(ACSV);
    if (list.IsEmpty())
        return {};
    QByteArray in = QByteArray(" AND ") + AColumn + " IN (";
    for (int i = 0; i < list.Count(); ++i)
        in += (i ? "," : "") + QByteArray::number(qlonglong(list.Items().at(i)));
    return in + ")";
}

// The day ("yyyymmdd") a text day of ?1..?2 plus a number of days.
#define DAY_OF(d) "date(substr(" d ", 1, 4) || '-' || substr(" d ", 5, 2) || '-' || substr(" d ", 7, 2))"

// The figures per day of the reservations chosen by the window's criteria, the main rows
// arriving from ?1 to ?2 or with a hall line from ?1 to ?3 (the day after) or an arrangement
// line in the period: per reservation its room lines on its arrival day (one reservation, the
// room nights, the price), its hall lines on their day (the day before when they start before
// the day start ?4, "hh:mm"), day meetings (type ?5) with their largest party, and its extras
// (arrangement lines of no packet) on their day.
QByteArray DirectSelect(const TSalesStatProFrm& AForm)
{
    const QByteArray filters = InList("m.HOTELNUMBER", AForm.CheckedHotelNumbers()) + InList("m.ReservationType", AForm.GetTypeCSV()) +
                               InList("r.Status", AForm.GetStatusCSV()) +
                               InList("IFNULL(r.FK_CampaignCode, 0)", RoomListReportParts::CheckedCSV(AForm.clbCampaignType));
    if (!RoomListReportParts::CheckedCSV(AForm.cxccbCountry).isEmpty())
        throw std::runtime_error("the direct select reads every country");
    return "WITH chosen AS (SELECT r.ReferenceNumber AS ref, r.ArrivalDate AS arr, m.ReservationType AS type "
           "FROM Reservations r INNER JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
           "WHERE r.ReferenceNumber > 0 AND r.GuestNumber = 0" + filters + " AND (r.ArrivalDate BETWEEN ?1 AND ?2 "
           "OR r.ReferenceNumber IN (SELECT h.ReferenceNumber FROM ReservationConferenceLine h WHERE h.ArrivalDate BETWEEN ?1 AND ?3) "
           "OR r.ReferenceNumber IN (SELECT ax.ReferenceNumber FROM ArrangementReservationsXtab ax INNER JOIN ArrangementLines al "
           "ON al.ArrangementLineNumber = ax.ArrangementLineNumber WHERE al.Date BETWEEN ?1 AND ?2))), "
           "rooms AS (SELECT c.arr AS day, SUM(l.TotalPrice) AS room, SUM(CASE WHEN l.DepartureDate > l.ArrivalDate THEN "
           "l.NumberOfRooms * CAST(julianday(" DAY_OF("l.DepartureDate") ") - julianday(" DAY_OF("l.ArrivalDate") ") AS INTEGER) "
           "ELSE 0 END) AS nights FROM chosen c INNER JOIN (SELECT DISTINCT lx.ReferenceNumber AS ref, lx.LINENUMBER AS line "
           "FROM ReservationRoomLineXTab lx) d ON d.ref = c.ref INNER JOIN ReservationRoomline l ON l.LINENUMBER = d.line "
           "WHERE c.arr BETWEEN ?1 AND ?2 GROUP BY c.ref), "
           "halls AS (SELECT c.ref, c.type, h.TableBooking AS tbl, h.TotalPrice AS price, "
           "IFNULL(h.Adults, 0) + IFNULL(h.Children1, 0) + IFNULL(h.Children2, 0) AS pax, "
           "CASE WHEN ?4 <> '' AND (CASE WHEN substr(trim(h.ArrivalTime), 2, 1) = ':' THEN '0' || substr(trim(h.ArrivalTime), 1, 4) "
           "ELSE substr(trim(h.ArrivalTime), 1, 5) END) < ?4 AND trim(IFNULL(h.ArrivalTime, '')) <> '' "
           "THEN strftime('%Y%m%d', " DAY_OF("h.ArrivalDate") ", '-1 day') ELSE h.ArrivalDate END AS day "
           "FROM chosen c INNER JOIN ReservationConferenceLine h ON h.ReferenceNumber = c.ref), "
           "hallday AS (SELECT day, SUM(CASE WHEN type = ?5 THEN price ELSE 0 END) AS meeting, "
           "SUM(CASE WHEN type <> ?5 AND IFNULL(tbl, 0) = 0 THEN price ELSE 0 END) AS hall, "
           "SUM(CASE WHEN type <> ?5 AND IFNULL(tbl, 0) <> 0 THEN price ELSE 0 END) AS tbl, "
           "MAX(CASE WHEN type = ?5 THEN pax ELSE 0 END) AS pax FROM halls WHERE day BETWEEN ?1 AND ?2 GROUP BY ref, day), "
           "extras AS (SELECT al.Date AS day, SUM(IFNULL(al.Pieces, 0) * al.Price) AS extra FROM chosen c INNER JOIN "
           "(SELECT DISTINCT ax.ReferenceNumber AS ref, ax.ArrangementLineNumber AS line FROM ArrangementReservationsXtab ax) d "
           "ON d.ref = c.ref INNER JOIN ArrangementLines al ON al.ArrangementLineNumber = d.line "
           "WHERE IFNULL(al.PacketItemNumber, 0) = 0 AND al.Date BETWEEN ?1 AND ?2 GROUP BY c.ref, al.Date) "
           "SELECT day, SUM(room), SUM(meeting), SUM(hall), SUM(tbl), SUM(extra), SUM(rooms), SUM(nights), SUM(pax) FROM ("
           "SELECT day, room, 0 AS meeting, 0 AS hall, 0 AS tbl, 0 AS extra, 1 AS rooms, nights, 0 AS pax FROM rooms "
           "UNION ALL SELECT day, 0, meeting, hall, tbl, 0, 0, 0, pax FROM hallday "
           "UNION ALL SELECT day, 0, 0, 0, 0, extra, 0, 0, 0 FROM extras) GROUP BY day";
}

// One period's figures per month of period 1's year (a day of period 2 is moved onto it).
std::map<int, TFigures> ReadPeriod(sqlite3* db, const QByteArray& ASql, const QDate& AFrom, const QDate& ATo, const QByteArray& ADayStarts,
                                   int AYear, TFigures& ATotal)
{
    const QByteArray first = AFrom.toString(S("yyyyMMdd")).toUtf8(), last = ATo.toString(S("yyyyMMdd")).toUtf8(),
                     after = ATo.addDays(1).toString(S("yyyyMMdd")).toUtf8();
    const BenchSupport::TSqliteStatement statement = BenchSupport::Prepare(db, ASql.constData());
    sqlite3_stmt* stmt = statement.get();
    if (sqlite3_bind_text(stmt, 1, first.constData(), int(first.size()), SQLITE_STATIC) != SQLITE_OK ||
        sqlite3_bind_text(stmt, 2, last.constData(), int(last.size()), SQLITE_STATIC) != SQLITE_OK ||
        sqlite3_bind_text(stmt, 3, after.constData(), int(after.size()), SQLITE_STATIC) != SQLITE_OK ||
        sqlite3_bind_text(stmt, 4, ADayStarts.constData(), int(ADayStarts.size()), SQLITE_STATIC) != SQLITE_OK ||
        sqlite3_bind_int(stmt, 5, int(TReservationType::rtMeeting)) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    std::map<int, TFigures> months;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const QDate stamp = QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))), S("yyyyMMdd"));
        const QDate day = TSalesStatProFrm::MapOntoYear(stamp, AYear);
        if (!day.isValid())
            continue;
        TFigures d;
        d.Room = sqlite3_column_double(stmt, 1);
        d.Meeting = sqlite3_column_double(stmt, 2);
        d.Hall = sqlite3_column_double(stmt, 3);
        d.Table = sqlite3_column_double(stmt, 4);
        d.Extra = sqlite3_column_double(stmt, 5);
        d.Rooms = sqlite3_column_int64(stmt, 6);
        d.Nights = sqlite3_column_int64(stmt, 7);
        d.Pax = sqlite3_column_int64(stmt, 8);
        for (TFigures* f : {&months[day.month()], &ATotal}) {
            f->Room += d.Room;
            f->Meeting += d.Meeting;
            f->Hall += d.Hall;
            f->Table += d.Table;
            f->Extra += d.Extra;
            f->Rooms += d.Rooms;
            f->Nights += d.Nights;
            f->Pax += d.Pax;
        }
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
    return months;
}

// Both periods per month on A4 landscape as the report lays them out: a row per month with
// each period's seven columns and the difference of the totals, and the periods' totals,
// published through ADevice (the window's kind of PDF device, so that the two sides differ only
// in what comes before it); the pages.
int DrawDirect(const std::map<int, TFigures> (&AMonths)[2], const TFigures (&ATotals)[2], TppPDFDevice& ADevice)
{
    constexpr double kLine = 4.2, kLeft = 8, kTop = 32, kCaption = 22, kColumn = 17;
    TppFont plain;
    plain.Size = 7;
    BenchSupport::THandMadePages pages(297, 210);
    pages.NewPage();
    const auto text = [&](double x, double y, double w, const QString& s) {
        pages.Text(QRectF(kLeft + x, y, w, kLine), s, plain, true);
    };
    const auto money = [](double v) { return QLocale::c().toString(v, 'f', 0); };
    const auto row = [&](double y, const QString& caption, const TFigures* f1, const TFigures* f2) {
        pages.Text(QRectF(kLeft, y, kCaption, kLine), caption, plain);
        double x = kCaption;
        for (const TFigures* f : {f1, f2}) {
            const TFigures none;
            const TFigures& g = f ? *f : none;
            for (const QString& v : {money(g.Room), QString::number(g.Rooms), money(g.Meeting), QString::number(g.Pax), money(g.Hall),
                                     money(g.Table), money(g.Extra), money(g.Total())}) {
                text(x, y, kColumn, v);
                x += kColumn;
            }
        }
        text(x, y, kColumn, money((f1 ? f1->Total() : 0) - (f2 ? f2->Total() : 0)));
    };
    double y = kTop;
    for (int m = 1; m <= 12; ++m) {
        const auto a = AMonths[0].find(m), b = AMonths[1].find(m);
        if (a == AMonths[0].end() && b == AMonths[1].end())
            continue;
        row(y, QLocale::c().standaloneMonthName(m), a == AMonths[0].end() ? nullptr : &a->second,
            b == AMonths[1].end() ? nullptr : &b->second);
        y += kLine;
    }
    row(y + 1, S("Total"), &ATotals[0], &ATotals[1]);
    pages.Text(QRectF(200, 195, 60, kLine), S("Page 1"), plain);
    return pages.Publish(ADevice);
}

// A sum of the pick-up table's period column.
double SumOf(TClientDataSet& ATable, const QString& AField)
{
    double sum = 0;
    TField* const field = ATable.FieldByName(AField);
    for (ATable.First(); !ATable.Eof(); ATable.Next())
        sum += field->AsFloat();
    return sum;
}

// The hall day start as "hh:mm", empty when the setting holds no time.
QByteArray DayStarts()
{
    const QString text = THotelSetupTX::Setting(TSetting::hsArr24HoursStarts).trimmed().left(5);
    QTime t = QTime::fromString(text, S("H:mm"));
    if (!t.isValid())
        t = QTime::fromString(text.left(4), S("H:mm"));
    return t.isValid() ? t.toString(S("HH:mm")).toUtf8() : QByteArray();
}

void BM_SalesStatProYearRatio(benchmark::State& state)
{
    TReportWindowBench bench("SalesStatProBench");
    const TDemoFixture& fixture = bench.Fixture();
    TBenchmarkPool& pool = bench.Pool();

    const int year = fixture.Options().Today.year();
    std::unique_ptr<TSalesStatProFrm> form(TFormVelkado::Create<TSalesStatProFrm>(nullptr, S("SalesStat")));
    form->SetFromDate(DateTimeFromQDate(QDate(year, 1, 1)));
    form->SetToDate(DateTimeFromQDate(QDate(year, 12, 31)));
    form->SetDefaultCriteria();
    form->rbShowPerArrivalDate->setChecked(true);
    form->stShowExtra->setChecked(true);
    form->rbTotalMonth->setChecked(true);
    form->rbNoGrouping->setChecked(true);
    form->rbSamePeriodEarlierYear->setChecked(true);
    form->spedYear->setValue(year - 1);
    form->cbIncludeEmptyDate->setChecked(false);
    form->cbCalcWithVATFactor->setChecked(false);
    form->SetOwnerReservationState(TReportOwnerReservation::rorIncluded);
    form->rbSamePeriodEarlierYearClick();
    form->rbSpecifiedPerMonthClick();

    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(S("sales-stat-pro.pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(pool.FileName());
    sqlite3* db = opened.get();
    const QByteArray sql = DirectSelect(*form);
    const QByteArray dayStarts = DayStarts();
    const QDate periods[2][2] = {{QDate(year, 1, 1), QDate(year, 12, 31)}, {QDate(year - 1, 1, 1), QDate(year - 1, 12, 31)}};
    double window[2] = {0, 0}, direct[2] = {0, 0};
    int rows = 0, pages = 0, directPages = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TppReport* report = form->PrepareNew();
            if (!report || !form->PickUpTable() || form->PickUpTable()->IsEmpty())
                throw std::runtime_error("the pick-up statistic did not run");
            report->Generate();
            pdf.Publish(report->Pages());
            pages = int(report->Pages().size());
            TClientDataSet& table = *form->PickUpTable();
            rows = table.RecordCount();
            window[0] = SumOf(table, S("1TurnoverTotal"));
            window[1] = SumOf(table, S("2TurnoverTotal"));
        },
        [&] {
            std::map<int, TFigures> months[2];
            TFigures totals[2];
            for (int p = 0; p < 2; ++p)
                months[p] = ReadPeriod(db, sql, periods[p][0], periods[p][1], dayStarts, year, totals[p]);
            directPages = DrawDirect(months, totals, directPdf);
            BenchSupport::KeepOutput(directPdf.FileName(), S("direct.pdf"));
            direct[0] = totals[0].Total();
            direct[1] = totals[1].Total();
        });
    state.counters["rows"] = double(rows);
    state.counters["pages"] = pages;
    state.counters["direct_pages"] = directPages;
    state.counters["turnover1"] = window[0];
    state.counters["turnover2"] = window[1];
    state.counters["direct_turnover1"] = direct[0];
    state.counters["direct_turnover2"] = direct[1];
    bool sameTurnover = true;
    for (int p = 0; p < 2; ++p)
        sameTurnover = sameTurnover && window[p] != 0 && std::llround(window[p]) == std::llround(direct[p]);
    if (!sameTurnover)
        state.SkipWithError("the window's turnover differs from the direct select's");
    else if (pages != directPages)
        state.SkipWithError("the window's pages differ from the yardstick's");
    BenchSupport::WriteWindowOutput(*form, [&] { return form->PickUpTable(); }, S("sales-stat-pro.txt"), S("sales-stat-pro.pdf"));
    form.reset();
}
BENCHMARK(BM_SalesStatProYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
