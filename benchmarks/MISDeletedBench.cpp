// The cancellation value ("CXL Value") of the twelve months up to the system date for the
// 300-room hotel of the large demo database, by cancellation date, cancelled and no-show
// reservations, VAT and the folio amounts included, provision left out, sorted by reference
// with the reservations' totals: the window's PrepareNew (the database's MISDeletedReport:
// the guests, their first cancellation entries, names, MIS turnover per value type and folio
// sums; the client sorted) and the report run and written as PDF; against one hand-written
// select of the same rows and columns through the SQLite C API, its texts laid out with the
// reservations' and the grand totals on pages made by hand and written by the same PDF device
// as the window's.
//
// BM_MISDeletedYearRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over direct CPU time. The run stops when the two sides' rows or
// turnover differ. With VELKADO_BENCH_OUT the window's rows (mis-deleted.txt) and its PDF
// (mis-deleted.pdf) are written there, and the yardstick's PDF (direct.pdf).
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "ReportWindowBench.h"

#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/DateTime.h"
#include "Units/data/BasicClient.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/management/MISDeleted_W10.h"
#include "tools/demo/DemoFixture.h"

#include <QCheckBox>
#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The rows the report lists, one per cancelled or no-show reservation guest of the hotel (?3,
// its hotel customer ?4) whose first cancellation entry (its own, else its booking row's; a
// no-show without one: its arrival) falls from day serial ?1 to before ?2: reference, guest,
// arrival, departure, cancellation day, the guest's first and last name (its own, else its
// booking row's), company, agency and agent, the MIS turnover of rooms, day meetings, halls,
// restaurant and other (provision wares left out, deleted corrections negative), the sales of
// its folios, the cancellation note and the turn-away reason.
const char* const DirectSelect =
    "WITH g AS (SELECT r.ReferenceNumber AS Ref, r.GuestNumber AS Guest, r.ArrivalDate AS Arrival, r.DepartureDate AS Departure, "
    "r.Status AS Status, r.TurnawayNumber AS Reason, cc.Text AS ReasonText FROM Reservations r "
    "JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber LEFT JOIN CancellationCodes cc ON cc.Number = r.TurnawayNumber "
    "WHERE r.ReferenceNumber > 0 AND r.Status IN (7, 8) AND m.HotelNumber = ?3), "
    "t AS (SELECT ReferenceNumber AS Ref, GuestNumber AS Guest, SUM(CASE WHEN ValueType = 1 THEN a END) AS Rooms, "
    "SUM(CASE WHEN ValueType = 3 THEN a END) AS Daymeetings, SUM(CASE WHEN ValueType = 2 THEN a END) AS Halls, "
    "SUM(CASE WHEN ValueType = 4 THEN a END) AS Restaurant, SUM(CASE WHEN ValueType = 5 THEN a END) AS Other "
    "FROM (SELECT ReferenceNumber, GuestNumber, ValueType, (IFNULL(ActualPrice, 0) + IFNULL(BookedPrice, 0)) * "
    "(CASE WHEN IFNULL(CorrectionDeleted, 0) = 1 THEN -1 ELSE 1 END) AS a FROM MISTable WHERE HotelCustomerNumber = ?4 "
    "AND IFNULL(WareType, 0) NOT IN (10, 11, 12, 13, 14, 15, 16, 17, 18) AND ReferenceNumber IN (SELECT Ref FROM g)) "
    "GROUP BY ReferenceNumber, GuestNumber), "
    "fo AS (SELECT f.ReferenceNumber AS Ref, f.GuestNumber AS Guest, SUM(tr.Pieces * tr.PriceOverwrite * "
    "(CASE WHEN IFNULL(tr.Payment, 0) NOT IN (0, 5) AND IFNULL(wg.Payment, -1) <> 5 THEN (CASE WHEN tr.Debit = 1 THEN -1 ELSE 1 END) "
    "ELSE (CASE WHEN tr.Debit = 1 THEN 1 ELSE -1 END) END)) AS Amount FROM Transactions tr JOIN Folios f ON f.FolioNumber = tr.FolioNumber "
    "LEFT JOIN Ware w ON w.WareNumber = tr.WareNumber LEFT JOIN Waregroups wg ON wg.WareGroupNumber = w.WareGroupNumber "
    "WHERE IFNULL(tr.MovedDeleted, 0) = 0 AND IFNULL(wg.Payment, 0) = 0 AND f.ReferenceNumber IN (SELECT Ref FROM g) "
    "GROUP BY f.ReferenceNumber, f.GuestNumber), "
    "w AS (SELECT g.*, COALESCE((SELECT f.FollowUpNumber FROM ReservationFollowUpXTab x JOIN FollowUp f ON f.FollowUpNumber = x.FollowUpNumber "
    "WHERE x.ReferenceNumber = g.Ref AND x.GuestNumber = g.Guest AND f.Type = 5 AND f.SubType = 3 AND f.CreatedDate IS NOT NULL "
    "ORDER BY f.CreatedDate, f.FollowUpNumber LIMIT 1), (SELECT f.FollowUpNumber FROM ReservationFollowUpXTab x "
    "JOIN FollowUp f ON f.FollowUpNumber = x.FollowUpNumber WHERE x.ReferenceNumber = g.Ref AND x.GuestNumber = 0 AND f.Type = 5 "
    "AND f.SubType = 3 AND f.CreatedDate IS NOT NULL ORDER BY f.CreatedDate, f.FollowUpNumber LIMIT 1)) AS Entry FROM g), "
    "d AS (SELECT w.*, CASE WHEN e.FollowUpNumber IS NOT NULL THEN CAST(e.CreatedDate AS INTEGER) WHEN w.Status = 8 THEN "
    "CAST(julianday(substr(w.Arrival, 1, 4) || '-' || substr(w.Arrival, 5, 2) || '-' || substr(w.Arrival, 7, 2)) - 2415018.5 AS INTEGER) "
    "END AS Cancelled, e.Note AS Note FROM w LEFT JOIN FollowUp e ON e.FollowUpNumber = w.Entry) "
    "SELECT d.Ref, d.Guest, d.Arrival, d.Departure, d.Cancelled, "
    "CASE WHEN xg.REFERENCENUMBER IS NOT NULL THEN TRIM(ag.FIRSTNAME) ELSE TRIM(abg.FIRSTNAME) END, "
    "CASE WHEN xg.REFERENCENUMBER IS NOT NULL THEN TRIM(ag.LASTNAME) ELSE TRIM(abg.LASTNAME) END, "
    "TRIM(COALESCE(ac.LASTNAME, abc.LASTNAME)), TRIM(COALESCE(aa.LASTNAME, aba.LASTNAME)), TRIM(COALESCE(at.LASTNAME, abt.LASTNAME)), "
    "IFNULL(t.Rooms, 0), IFNULL(t.Daymeetings, 0), IFNULL(t.Halls, 0), IFNULL(t.Restaurant, 0), IFNULL(t.Other, 0) + IFNULL(fo.Amount, 0), "
    "d.Note, d.Reason, d.ReasonText FROM d "
    "LEFT JOIN ReservationAddressXTab xg ON xg.REFERENCENUMBER = d.Ref AND xg.GUESTNUMBER = d.Guest AND xg.AddressTypeNumber = 1 "
    "LEFT JOIN ReservationAddress ag ON ag.AddressNumber = xg.ADDRESSNUMBER "
    "LEFT JOIN ReservationAddressXTab xbg ON xbg.REFERENCENUMBER = d.Ref AND xbg.GUESTNUMBER = 0 AND xbg.AddressTypeNumber = 1 "
    "LEFT JOIN ReservationAddress abg ON abg.AddressNumber = xbg.ADDRESSNUMBER "
    "LEFT JOIN ReservationAddressXTab xc ON xc.REFERENCENUMBER = d.Ref AND xc.GUESTNUMBER = d.Guest AND xc.AddressTypeNumber = 2 "
    "LEFT JOIN ReservationAddress ac ON ac.AddressNumber = xc.ADDRESSNUMBER "
    "LEFT JOIN ReservationAddressXTab xbc ON xbc.REFERENCENUMBER = d.Ref AND xbc.GUESTNUMBER = 0 AND xbc.AddressTypeNumber = 2 "
    "LEFT JOIN ReservationAddress abc ON abc.AddressNumber = xbc.ADDRESSNUMBER "
    "LEFT JOIN ReservationAddressXTab xa ON xa.REFERENCENUMBER = d.Ref AND xa.GUESTNUMBER = d.Guest AND xa.AddressTypeNumber = 3 "
    "LEFT JOIN ReservationAddress aa ON aa.AddressNumber = xa.ADDRESSNUMBER "
    "LEFT JOIN ReservationAddressXTab xba ON xba.REFERENCENUMBER = d.Ref AND xba.GUESTNUMBER = 0 AND xba.AddressTypeNumber = 3 "
    "LEFT JOIN ReservationAddress aba ON aba.AddressNumber = xba.ADDRESSNUMBER "
    "LEFT JOIN ReservationAddressXTab xt ON xt.REFERENCENUMBER = d.Ref AND xt.GUESTNUMBER = d.Guest AND xt.AddressTypeNumber = 4 "
    "LEFT JOIN ReservationAddress at ON at.AddressNumber = xt.ADDRESSNUMBER "
    "LEFT JOIN ReservationAddressXTab xbt ON xbt.REFERENCENUMBER = d.Ref AND xbt.GUESTNUMBER = 0 AND xbt.AddressTypeNumber = 4 "
    "LEFT JOIN ReservationAddress abt ON abt.AddressNumber = xbt.ADDRESSNUMBER "
    "LEFT JOIN t ON t.Ref = d.Ref AND t.Guest = d.Guest LEFT JOIN fo ON fo.Ref = d.Ref AND fo.Guest = d.Guest "
    "WHERE d.Cancelled >= ?1 AND d.Cancelled < ?2 ORDER BY d.Ref, d.Guest, d.Arrival";

constexpr int TurnoverColumns = 5;
constexpr int FirstTurnoverColumn = 10;

// A day serial of the engine's dates (days since 1899-12-30).
int DaySerial(const QDate& ADay) { return int(QDate(1899, 12, 30).daysTo(ADay)); }

QString Text(sqlite3_stmt* AStmt, int AColumn)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(AStmt, AColumn));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(AStmt, AColumn)) : QString();
}

// "yyyymmdd" as the list prints a date.
QString DayText8(const QString& ADay)
{
    return ADay.size() < 8 ? QString() : ADay.mid(6, 2) + QLatin1Char('-') + ADay.mid(4, 2) + QLatin1Char('-') + ADay.left(4);
}

// The rows drawn on A4 landscape as the list lays them out: the column captions on every
// page, a line per guest (the note under it when there is one), the reservation's totals under
// its last guest, each reservation kept together on one page when it fits on one, and the grand
// totals at the end, published through ADevice (the window's kind of PDF device, so that the two
// sides differ only in what comes before it); the rows, the room turnover of the rows and the
// pages.
struct TDrawn {
    int Rows = 0;
    double Rooms = 0;
    int Pages = 0;
};

// A guest's line as printed, held until its reservation's last guest is read, since the
// reservation goes onto the next page whole when it does not fit on this one.
struct TGuestLine {
    QString Reference, Name, Firm, Arrival, Departure, Cancelled, Note;
    std::array<double, TurnoverColumns> Turnover{};
};

TDrawn DrawDirect(sqlite3_stmt* AStatement, TppPDFDevice& ADevice)
{
    constexpr double kLine = 3.8, kTop = 8 + 31.5, kBottom = 210 - 8 - 6, kLeft = 8, kTotals = kLine + 2;
    TppFont font;
    font.Size = 7;
    const QLocale amounts(QLocale::English);
    BenchSupport::THandMadePages pages(297, 210);
    const auto text = [&](double x, double y, double w, const QString& s, bool right = false) {
        pages.Text(QRectF(kLeft + x, y, w, kLine), s, font, right);
    };
    const auto amount = [&](double v) {
        const long long whole = std::llround(v);
        return whole == 0 ? QString() : amounts.toString(whole);
    };
    int page = 1;
    double y = kTop;
    const auto captions = [&] {
        pages.NewPage();
        const char* names[] = {"Reference", "Name", "Agent, Agency, Company", "Arrival", "Departure", "Cancel date"};
        const double at[] = {0, 23, 69, 115, 134, 153};
        for (int i = 0; i < 6; ++i)
            text(at[i], 8 + 26.5, 40, S(names[i]));
        const char* turnovers[] = {"Room", "Daymeeting", "Halls", "Restaurant", "Other"};
        for (int c = 0; c < TurnoverColumns; ++c)
            text(172 + 21 * c, 8 + 26.5, 20, S(turnovers[c]), true);
    };
    const auto nextPage = [&] {
        text(200, 210 - 8 - 4.5, 60, QStringLiteral("Page %1").arg(page++));
        captions();
        y = kTop;
    };
    const auto room = [&](double AHeight) {
        if (y + AHeight > kBottom)
            nextPage();
    };
    const auto totals = [&](const char* ACaption, const std::array<double, TurnoverColumns>& ASums) {
        room(kTotals);
        text(115, y + 1, 55, S(ACaption), true);
        for (int c = 0; c < TurnoverColumns; ++c)
            text(172 + 21 * c, y + 1, 20, amount(ASums[std::size_t(c)]), true);
        y += kTotals;
    };
    const auto lineHeight = [&](const TGuestLine& ALine) { return ALine.Note.isEmpty() ? kLine : 2 * kLine; };
    std::vector<TGuestLine> reservation;
    std::array<double, TurnoverColumns> grand{};
    // A reservation's lines and totals; onto a new page first when they do not fit on this one
    // but would on an empty one.
    const auto drawReservation = [&] {
        if (reservation.empty())
            return;
        double height = kTotals;
        for (const TGuestLine& line : reservation)
            height += lineHeight(line);
        if (y + height > kBottom && y > kTop)
            nextPage();
        std::array<double, TurnoverColumns> group{};
        for (const TGuestLine& line : reservation) {
            room(lineHeight(line));
            text(0, y, 22, line.Reference);
            text(23, y, 45, line.Name);
            text(69, y, 45, line.Firm);
            text(115, y, 18, line.Arrival);
            text(134, y, 18, line.Departure);
            text(153, y, 18, line.Cancelled);
            for (int c = 0; c < TurnoverColumns; ++c) {
                const double v = line.Turnover[std::size_t(c)];
                group[std::size_t(c)] += v;
                grand[std::size_t(c)] += v;
                text(172 + 21 * c, y, 20, amount(v), true);
            }
            if (!line.Note.isEmpty())
                text(23, y + kLine, 250, line.Note);
            y += lineHeight(line);
        }
        totals("Reservation total", group);
        reservation.clear();
    };
    captions();
    TDrawn drawn;
    int reference = -1, rc;
    while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW) {
        const int ref = sqlite3_column_int(AStatement, 0), guest = sqlite3_column_int(AStatement, 1);
        if (ref != reference)
            drawReservation();
        reference = ref;
        TGuestLine line;
        line.Note = Text(AStatement, 15).trimmed();
        line.Reference = guest > 0 ? QStringLiteral("%1/%2").arg(ref).arg(guest) : QString::number(ref);
        const QString first = Text(AStatement, 5), last = Text(AStatement, 6);
        line.Name = last.isEmpty() ? first : first.isEmpty() ? last : last + QStringLiteral(", ") + first;
        line.Firm = Text(AStatement, 7);
        if (line.Firm.isEmpty())
            line.Firm = Text(AStatement, 8);
        if (line.Firm.isEmpty())
            line.Firm = Text(AStatement, 9);
        line.Arrival = DayText8(Text(AStatement, 2));
        line.Departure = DayText8(Text(AStatement, 3));
        line.Cancelled = QDate(1899, 12, 30).addDays(sqlite3_column_int(AStatement, 4)).toString(QStringLiteral("dd-MM-yyyy"));
        for (int c = 0; c < TurnoverColumns; ++c)
            line.Turnover[std::size_t(c)] = sqlite3_column_double(AStatement, FirstTurnoverColumn + c);
        benchmark::DoNotOptimize(sqlite3_column_int(AStatement, 16));
        benchmark::DoNotOptimize(Text(AStatement, 17));
        drawn.Rooms += line.Turnover[0];
        ++drawn.Rows;
        reservation.push_back(std::move(line));
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error("the direct select failed");
    drawReservation();
    totals("Grand total", grand);
    text(200, 210 - 8 - 4.5, 60, QStringLiteral("Page %1").arg(page));
    drawn.Pages = pages.Publish(ADevice);
    return drawn;
}

void BM_MISDeletedYearRatio(benchmark::State& state)
{
    TReportWindowBench bench("MISDeletedBench");
    const TDemoFixture& fixture = bench.Fixture();

    const QDate today = fixture.Options().Today;
    const QDate from = today.addYears(-1).addDays(1);
    std::unique_ptr<TMISDeleted> form(TFormVelkado::Create<TMISDeleted>(nullptr, S("ReportsMISDeletedLog")));
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(today));
    form->cbXCancelled->setChecked(true);
    form->cbNoShow->setChecked(true);
    form->rbShowPerCancelDate->setChecked(true);
    form->cbVat->setChecked(true);
    form->cbPackage->setChecked(false);
    form->cbIncludeFolioAmount->setChecked(true);
    form->cbIncludeProvision->setChecked(false);
    form->cbShowTotals->setChecked(true);
    form->cbTurnawayNote->setChecked(true);
    form->rbSortByReference->setChecked(true);

    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(S("mis-deleted.pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    const BenchSupport::TReportDemo demo = bench.OpenDemo();
    sqlite3* db = demo.Db();
    const BenchSupport::TBiggestHotel& hotel = demo.Hotel;
    int rows = 0, pages = 0;
    double rooms = 0;
    TDrawn direct;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            pages = BenchSupport::PublishPrepared(form->PrepareNew(), pdf, "the year has no cancellations");
            TBasicClient* list = form->Rows();
            rows = list->RecordCount();
            rooms = 0;
            TField* const room = list->FieldByName(S("TurnoverRoom"));
            for (list->First(); !list->Eof(); list->Next())
                rooms += room->AsCurrency().ToDouble();
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::Prepare(db, DirectSelect);
            sqlite3_stmt* stmt = statement.get();
            if (sqlite3_bind_int(stmt, 1, DaySerial(from)) != SQLITE_OK || sqlite3_bind_int(stmt, 2, DaySerial(today) + 1) != SQLITE_OK
                || sqlite3_bind_int(stmt, 3, hotel.Hotel) != SQLITE_OK || sqlite3_bind_int(stmt, 4, hotel.Customer) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            direct = DrawDirect(stmt, directPdf);
            BenchSupport::KeepOutput(directPdf.FileName(), S("direct.pdf"));
        });
    state.counters["rows"] = rows;
    state.counters["direct_rows"] = direct.Rows;
    state.counters["pages"] = pages;
    state.counters["direct_pages"] = direct.Pages;
    state.counters["rooms"] = rooms;
    if (rows != direct.Rows || std::abs(rooms - direct.Rooms) > 0.01)
        state.SkipWithError("the window's rows or room turnover differ from the direct select's");
    else if (pages != direct.Pages)
        state.SkipWithError("the window's pages differ from the yardstick's");
    BenchSupport::WriteWindowOutput(*form, [&] { return form->Rows(); }, S("mis-deleted.txt"), S("mis-deleted.pdf"));
    form.reset();
}
BENCHMARK(BM_MISDeletedYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
