// The arrivals, in-house and departures report of a month for the 300-room demo hotel: the
// window prepares its three room lists and the layout, and the report runs both passes and
// is written as PDF; against the three bare selects of the same rows (arrivals, the in-house
// rows of every day, departures) through the SQLite C API with their texts laid out one line
// per row on pages made by hand and written by the same PDF device as the window's.
//
// BM_ArrInhDepMonthRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over direct CPU time. With VELKADO_BENCH_OUT the window's PDF
// (arrinhdep.pdf) and the yardstick's (direct.pdf) are written there.
#include "BenchSupport.h"
#include "ReportBenchDatabase.h"

#include "Platform/reporting/Devices.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/ArrInhDep.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The rows of a room list as the report takes them: booking rows by their room line, named
// guests by their own dates; "{a}" and "{d}" stand for the dates of the row, arrival and
// departure; with the room, name, stay and persons, and last the row's own two dates (the
// room line's for a booking row, the guest's for a named guest) by which it is in house.
QByteArray BareSelect(const char* ADates)
{
    const QString dates = QString::fromLatin1(ADates);
    const QString head = QString(dates).replace(S("{a}"), S("rl.ArrivalDate")).replace(S("{d}"), S("rl.DepartureDate"));
    const QString guest = QString(dates).replace(S("{a}"), S("r.ArrivalDate")).replace(S("{d}"), S("r.DepartureDate"));
    return S("SELECT r.ReferenceNumber, r.GuestNumber, COALESCE(ro.Number, ''), "
             "COALESCE(ra.LastName, '') || ', ' || COALESCE(ra.FirstName, ''), rl.ArrivalDate, rl.DepartureDate, "
             "rl.NumberOfRooms, rl.Adults + rl.Children1 + rl.Children2, "
             "CASE WHEN r.GuestNumber = 0 THEN rl.ArrivalDate ELSE r.ArrivalDate END, "
             "CASE WHEN r.GuestNumber = 0 THEN rl.DepartureDate ELSE r.DepartureDate END "
             "FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
             "AND x.GuestNumber = r.GuestNumber JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
             "LEFT JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
             "LEFT JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber "
             "AND ax.AddressTypeNumber = 1 LEFT JOIN ReservationAddress ra ON ra.AddressNumber = ax.AddressNumber "
             "WHERE r.Status <= 6 AND r.ReferenceNumber > 0 AND rl.ArrivalDate <> rl.DepartureDate "
             "AND ((r.GuestNumber = 0 AND %1) OR (r.GuestNumber > 0 AND %2)) ORDER BY r.ReferenceNumber, r.GuestNumber")
        .arg(head, guest)
        .toUtf8();
}

// A row of a room list, every value read: the texts it prints and the dates ("yyyymmdd")
// by which it is in house (from its arrival up to the day before its departure).
struct TRoomRow {
    int Reference = 0, Guest = 0;
    QString Room, Name, Arrival, Departure, Persons, Rooms;
    QByteArray InFrom, InTo;
    bool InHouse(const QByteArray& ADay) const { return !InFrom.isNull() && !InTo.isNull() && InFrom <= ADay && InTo > ADay; }
};

// Every row of a prepared room-list select; an error of the library raises.
std::vector<TRoomRow> ReadRows(sqlite3* ADb, sqlite3_stmt* AStatement)
{
    std::vector<TRoomRow> rows;
    const auto date = [AStatement](int i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(AStatement, i));
        return text ? QByteArray(text, sqlite3_column_bytes(AStatement, i)) : QByteArray();
    };
    int rc;
    while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW) {
        TRoomRow row;
        row.Reference = sqlite3_column_int(AStatement, 0);
        row.Guest = sqlite3_column_int(AStatement, 1);
        row.Room = BenchSupport::ColumnText(AStatement, 2);
        row.Name = BenchSupport::ColumnText(AStatement, 3);
        row.Arrival = BenchSupport::ColumnText(AStatement, 4);
        row.Departure = BenchSupport::ColumnText(AStatement, 5);
        row.Rooms = BenchSupport::ColumnText(AStatement, 6);
        row.Persons = BenchSupport::ColumnText(AStatement, 7);
        row.InFrom = date(8);
        row.InTo = date(9);
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(ADb));
    return rows;
}

// The rows' texts laid out one line each under their section's heading on A4 landscape pages
// made by hand, with a page line on each page but the last, published through the window's
// kind of PDF device (so that the two sides differ only in what comes before it).
class TDirectPages {
public:
    TDirectPages() : FPages(297, 210)
    {
        FFont.Size = 7;
        FPages.NewPage();
    }

    void Heading(const QString& AText)
    {
        if (FY > kTop)
            NewPage();
        Text(0, 60, AText);
        FY += kLine;
    }

    void Row(const TRoomRow& ARow)
    {
        if (FY + kLine > kBottom)
            NewPage();
        Text(0, 9, ARow.Room);
        Text(26, 34, ARow.Name);
        Text(88, 12, ARow.Arrival);
        Text(109, 12, ARow.Departure);
        Text(130, 17, QStringLiteral("%1/%2").arg(ARow.Reference, 6, 10, QLatin1Char('0')).arg(ARow.Guest, 3, 10, QLatin1Char('0')));
        Text(147, 8, ARow.Persons);
        Text(176, 7, ARow.Rooms);
        FY += kLine;
    }

    // The pages published; their count.
    int Publish(TppDevice& ADevice) { return FPages.Publish(ADevice); }

private:
    static constexpr double kTop = 36, kBottom = 210 - 6.35 - 8, kLine = 3.6;
    void Text(double x, double w, const QString& s) { BenchSupport::AddText(FPages.Page(), QRectF(6.35 + x, FY, w, kLine), s, FFont); }
    void NewPage()
    {
        BenchSupport::AddText(FPages.Page(), QRectF(250, 210 - 10, 40, kLine), QStringLiteral("Page %1").arg(FPage++), FFont,
                              TppTextAlignment::taRightJustified);
        FPages.NewPage();
        FY = kTop;
    }

    BenchSupport::THandMadePages FPages;
    TppFont FFont;
    double FY = kTop;
    int FPage = 1;
};

void BM_ArrInhDepMonthRatio(benchmark::State& state)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "ArrInhDepBench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    TReportBenchDatabase database;
    const QDate first(database.Today().year(), database.Today().month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    QTemporaryDir dir;
    std::unique_ptr<TArrInhDepfrm> form(TFormVelkado::Create<TArrInhDepfrm>(nullptr, S("ReportsArrInhDepRep")));
    form->SetFromDate(DateTimeFromQDate(first));
    form->SetToDate(DateTimeFromQDate(last));
    form->rbtn_Sort_Ref->setChecked(true);
    TppPDFDevice pdf(dir.filePath(S("arrinhdep.pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.FileName().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("the database could not be opened");
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);
    const QByteArray from = first.toString(S("yyyyMMdd")).toUtf8(), to = last.toString(S("yyyyMMdd")).toUtf8();
    // The in-house select reads the rows in house on any day of the month once; each day's
    // rows are then picked from them in the program, in the select's order.
    const QByteArray arrivals = BareSelect("{a} BETWEEN ?1 AND ?2"), inhouse = BareSelect("{a} <= ?2 AND {d} > ?1"),
                     departures = BareSelect("{d} BETWEEN ?1 AND ?2");
    std::vector<QByteArray> days;
    for (QDate day = first; day <= last; day = day.addDays(1))
        days.push_back(day.toString(S("yyyyMMdd")).toUtf8());
    int lines = 0, rows = 0, pages = 0, directPages = 0;
    const auto read = [db, &from, &to](const QByteArray& ASql) {
        const BenchSupport::TSqliteStatement stmt = BenchSupport::Prepare(db, ASql.constData());
        if (sqlite3_bind_text(stmt.get(), 1, from.constData(), int(from.size()), SQLITE_STATIC) != SQLITE_OK
            || sqlite3_bind_text(stmt.get(), 2, to.constData(), int(to.size()), SQLITE_STATIC) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        return ReadRows(db, stmt.get());
    };
    const auto all = [&rows](const std::vector<TRoomRow>& ARows, TDirectPages& AOut) {
        for (const TRoomRow& row : ARows)
            AOut.Row(row);
        rows += int(ARows.size());
    };
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TppReport* report = form->PrepareNew();
            if (!report)
                throw std::runtime_error("the month has no rows");
            report->Generate();
            pdf.Publish(report->Pages());
            lines = 0;
            for (int s = 0; s < TArrInhDepfrm::SectionCount; ++s)
                lines += form->List(TArrInhDepfrm::TSection(s))->RecordCount();
            pages = int(report->Pages().size());
        },
        [&] {
            TDirectPages out;
            rows = 0;
            out.Heading(S("Arrivals"));
            all(read(arrivals), out);
            out.Heading(S("Inhouse"));
            const std::vector<TRoomRow> month = read(inhouse);
            for (const QByteArray& day : days)
                for (const TRoomRow& row : month)
                    if (row.InHouse(day)) {
                        out.Row(row);
                        ++rows;
                    }
            out.Heading(S("Departure"));
            all(read(departures), out);
            directPages = out.Publish(directPdf);
        });
    BenchSupport::KeepOutput(pdf.FileName(), S("arrinhdep.pdf"));
    BenchSupport::KeepOutput(directPdf.FileName(), S("direct.pdf"));
    state.counters["lines"] = lines;
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
    state.counters["direct_pages"] = directPages;
}
BENCHMARK(BM_ArrInhDepMonthRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
