// The arrivals by room of a month for the 300-room demo hotel: the window prepares its list
// and layout (the room list's select, the reading of its lines, the sort) and the report
// runs (one pass: "Page n of m" is finished when the count is known) and is written as
// PDF; against the bare select of the same arriving rows through the SQLite C API with
// their texts drawn straight onto a QPdfWriter, one line per row.
//
// BM_ArrivalsMonthRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over direct CPU time.
#include "BenchSupport.h"
#include "ReportBenchDatabase.h"

#include "Platform/reporting/Devices.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/Application.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/RoomsArrivalSpec1.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QDate>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The rows arriving in the period as the arrival list takes them: booking rows by their
// room line, named guests by their own dates; with the room, name and persons.
const char* const BareSelect =
    "SELECT r.ReferenceNumber, r.GuestNumber, COALESCE(ro.Number, ''), "
    "COALESCE(ra.LastName, '') || ', ' || COALESCE(ra.FirstName, ''), rl.ArrivalDate, rl.DepartureDate, "
    "rl.NumberOfRooms, rl.Adults + rl.Children1 + rl.Children2 "
    "FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
    "AND x.GuestNumber = r.GuestNumber JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
    "LEFT JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
    "LEFT JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber "
    "AND ax.AddressTypeNumber = 1 LEFT JOIN ReservationAddress ra ON ra.AddressNumber = ax.AddressNumber "
    "WHERE r.Status <= 4 AND r.ReferenceNumber > 0 AND rl.ArrivalDate <> rl.DepartureDate "
    "AND ((r.GuestNumber = 0 AND rl.ArrivalDate BETWEEN ?1 AND ?2) OR (r.GuestNumber > 0 AND r.ArrivalDate BETWEEN ?1 AND ?2)) "
    "ORDER BY r.ReferenceNumber, r.GuestNumber";

// The rows' texts drawn one line each, with a page break and page line as the list has.
int DrawDirect(sqlite3_stmt* AStatement, const QString& AFileName)
{
    constexpr double kTop = 40, kBottom = 297 - 7.54 - 8, kDpi = 1200, kLine = 4;
    const auto px = [](double mm) { return mm / 25.4 * kDpi; };
    QPdfWriter writer(AFileName);
    writer.setResolution(int(kDpi));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    TppFont font;
    font.Size = 7;
    p.setFont(ppMakeFont(font));
    const auto text = [&](double x, double y, double w, const QString& s) {
        p.drawText(QRectF(px(7.9 + x), px(y), px(w), px(kLine)), int(Qt::AlignLeft | Qt::AlignTop), s);
    };
    int rows = 0, page = 1;
    double y = kTop;
    while (sqlite3_step(AStatement) == SQLITE_ROW) {
        if (y + kLine > kBottom) {
            text(150, 297 - 10, 40, QStringLiteral("Page %1").arg(page++));
            writer.newPage();
            y = kTop;
        }
        const auto column = [&](int i) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(AStatement, i)));
        };
        const QString reference = QStringLiteral("%1/%2").arg(sqlite3_column_int(AStatement, 0), 6, 10, QLatin1Char('0'))
                                      .arg(sqlite3_column_int(AStatement, 1), 3, 10, QLatin1Char('0'));
        text(0, y, 9, column(2));
        text(21, y, 31, column(3));
        text(60, y, 15, reference);
        text(75, y, 8, column(4));
        text(90, y, 8, column(5));
        text(104, y, 6, column(6));
        text(110, y, 6, column(7));
        y += kLine;
        ++rows;
    }
    return rows;
}

void BM_ArrivalsMonthRatio(benchmark::State& state)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "RoomsArrivalBench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    TReportBenchDatabase database;
    const QDate first(database.Today().year(), database.Today().month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    QTemporaryDir dir;
    std::unique_ptr<TRoomsArrivalSpec1> form(TFormVelkado::Create<TRoomsArrivalSpec1>(nullptr, S("ReportsRoomsArrival")));
    form->SetToDate(DateTimeFromQDate(last));
    form->SetFromDate(DateTimeFromQDate(first));
    form->bbtnSelectAllStatusClick(false);
    for (QCheckBox* c : {form->cbConfirmed, form->cbProvisional, form->cbGuaranteed, form->cbWaitingList, form->cbTentativ})
        c->setChecked(true);
    form->rbtn_Sort_Ref->setChecked(true);
    TppPDFDevice pdf(dir.filePath(S("arrivals.pdf")));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.FileName().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("the database could not be opened");
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);
    const QByteArray from = first.toString(S("yyyyMMdd")).toUtf8(), to = last.toString(S("yyyyMMdd")).toUtf8();
    int lines = 0, rows = 0, pages = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TppReport* report = form->PrepareNew();
            if (!report)
                throw std::runtime_error("the month has no arrivals");
            report->Generate();
            pdf.Publish(report->Pages());
            lines = form->List()->RecordCount();
            pages = int(report->Pages().size());
            const QString keep = BenchSupport::OutputPath(S("arrivals.pdf"));
            if (!keep.isEmpty() && ((QFile::exists(keep) && !QFile::remove(keep)) || !QFile::copy(pdf.FileName(), keep)))
                throw std::runtime_error("the PDF could not be kept");
            BenchSupport::WriteRows(*form->List(), BenchSupport::OutputPath(S("arrivals.txt")));
        },
        [&] {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, BareSelect, -1, &stmt, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(stmt, &sqlite3_finalize);
            sqlite3_bind_text(stmt, 1, from.constData(), int(from.size()), SQLITE_STATIC);
            sqlite3_bind_text(stmt, 2, to.constData(), int(to.size()), SQLITE_STATIC);
            rows = DrawDirect(stmt, dir.filePath(S("direct.pdf")));
        });
    state.counters["lines"] = lines;
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ArrivalsMonthRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
