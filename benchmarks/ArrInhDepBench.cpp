// The arrivals, in-house and departures report of a month for the 300-room demo hotel: the
// window prepares its three room lists and the layout, and the report runs both passes and
// is written as PDF; against the three bare selects of the same rows (arrivals, the in-house
// rows of every day, departures) through the SQLite C API with their texts laid out one line
// per row on pages made by hand and written by the same PDF device as the window's.
//
// BM_ArrInhDepMonthRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over direct CPU time. With VELKADO_BENCH_OUT the yardstick's PDF
// (direct.pdf) is written there.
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

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The rows of a room list as the report takes them: booking rows by their room line, named
// guests by their own dates; "{a}" and "{d}" stand for the dates of the row, arrival and
// departure; with the room, name, stay and persons.
QByteArray BareSelect(const char* ADates)
{
    const QString dates = QString::fromLatin1(ADates);
    const QString head = QString(dates).replace(S("{a}"), S("rl.ArrivalDate")).replace(S("{d}"), S("rl.DepartureDate"));
    const QString guest = QString(dates).replace(S("{a}"), S("r.ArrivalDate")).replace(S("{d}"), S("r.DepartureDate"));
    return S("SELECT r.ReferenceNumber, r.GuestNumber, COALESCE(ro.Number, ''), "
             "COALESCE(ra.LastName, '') || ', ' || COALESCE(ra.FirstName, ''), rl.ArrivalDate, rl.DepartureDate, "
             "rl.NumberOfRooms, rl.Adults + rl.Children1 + rl.Children2 "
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

    int Rows(sqlite3* ADb, sqlite3_stmt* AStatement)
    {
        int rows = 0;
        int rc;
        while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW) {
            if (FY + kLine > kBottom)
                NewPage();
            const auto column = [&](int i) {
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(AStatement, i)));
            };
            Text(0, 9, column(2));
            Text(26, 34, column(3));
            Text(88, 12, column(4));
            Text(109, 12, column(5));
            Text(130, 17, QStringLiteral("%1/%2").arg(sqlite3_column_int(AStatement, 0), 6, 10, QLatin1Char('0'))
                              .arg(sqlite3_column_int(AStatement, 1), 3, 10, QLatin1Char('0')));
            Text(147, 8, column(7));
            Text(176, 7, column(6));
            FY += kLine;
            ++rows;
        }
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(ADb));
        return rows;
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
    const QByteArray arrivals = BareSelect("{a} BETWEEN ?1 AND ?2"), inhouse = BareSelect("{a} <= ?1 AND {d} > ?1"),
                     departures = BareSelect("{d} BETWEEN ?1 AND ?2");
    int lines = 0, rows = 0, pages = 0, directPages = 0;
    const auto run = [db](const QByteArray& ASql, const QByteArray& AFrom, const QByteArray& ATo, TDirectPages& AOut) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, ASql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(stmt, &sqlite3_finalize);
        // The in-house select of a day takes its day alone.
        if (sqlite3_bind_text(stmt, 1, AFrom.constData(), int(AFrom.size()), SQLITE_STATIC) != SQLITE_OK
            || (sqlite3_bind_parameter_count(stmt) > 1
                && sqlite3_bind_text(stmt, 2, ATo.constData(), int(ATo.size()), SQLITE_STATIC) != SQLITE_OK))
            throw std::runtime_error(sqlite3_errmsg(db));
        return AOut.Rows(db, stmt);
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
            out.Heading(S("Arrivals"));
            rows = run(arrivals, from, to, out);
            out.Heading(S("Inhouse"));
            for (QDate day = first; day <= last; day = day.addDays(1)) {
                const QByteArray d = day.toString(S("yyyyMMdd")).toUtf8();
                rows += run(inhouse, d, d, out);
            }
            out.Heading(S("Departure"));
            rows += run(departures, from, to, out);
            directPages = out.Publish(directPdf);
        });
    BenchSupport::KeepOutput(directPdf.FileName(), S("direct.pdf"));
    state.counters["lines"] = lines;
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
    state.counters["direct_pages"] = directPages;
}
BENCHMARK(BM_ArrInhDepMonthRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
