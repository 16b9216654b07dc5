// The with-price name list of a month for the 300-room demo hotel: the window prepares its
// list and the layout, and the report runs both passes (a page per reservation with its
// head read from the database) and is written as PDF; against the bare select of the same
// guest rows with their reservation's head through the SQLite C API, its texts laid out, the
// head and then one line per row on a new page per reservation, on pages made by hand and
// written by the same PDF device as the window's.
//
// BM_NameListWithPriceMonthRatio runs both in every iteration (see BenchSupport.h) and
// reports "ratio", window CPU time over direct CPU time. With VELKADO_BENCH_OUT the list's
// rows (namelist-rows.txt) and its PDF (namelist.pdf) are written there, and the yardstick's
// PDF (direct.pdf).
#include "BenchSupport.h"
#include "ReportBenchDatabase.h"

#include "Platform/reporting/Devices.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/NameListForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <sqlite3.h>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The guest rows of the reservations arriving in the period that have named guests: the
// reservation's rows by their room line, named guests by their own dates; with each row the
// head that the report prints on the reservation's page (the head row's guest and company
// addresses, stay and status, its creation and last change, and its three notes).
const QByteArray BareSelect =
    "SELECT r.ReferenceNumber, r.GuestNumber, COALESCE(ra.LastName, '') || ', ' || COALESCE(ra.FirstName, ''), "
    "COALESCE(ro.Number, ''), rl.ArrivalDate, rl.DepartureDate, rl.NumberOfRooms, rl.Adults + rl.Children1 + rl.Children2, "
    "c.LastName, h.FirstName, h.LastName, h.Address1, h.Address2, h.ZipCode || ' ' || h.City, h.Phone, h.Fax, h.Email, "
    "c.AttentionName, hr.ArrivalDate, hr.DepartureDate, hr.Status, "
    "(SELECT p.UserIDCode || ' ' || f.CreatedDate FROM ReservationFollowUpXTab fx JOIN FollowUp f ON f.FollowUpNumber = fx.FollowUpNumber "
    "LEFT JOIN Personel p ON p.UserIDNumber = f.CreatedBy WHERE fx.ReferenceNumber = r.ReferenceNumber AND fx.GuestNumber = 0 "
    "AND f.SubType = 1 ORDER BY fx.FollowUpNumber LIMIT 1), "
    "(SELECT p.UserIDCode || ' ' || f.CreatedDate FROM ReservationFollowUpXTab fx JOIN FollowUp f ON f.FollowUpNumber = fx.FollowUpNumber "
    "LEFT JOIN Personel p ON p.UserIDNumber = f.CreatedBy WHERE fx.ReferenceNumber = r.ReferenceNumber AND fx.GuestNumber = 0 "
    "AND f.SubType = 2 ORDER BY fx.FollowUpNumber DESC LIMIT 1), "
    "(SELECT n.Text FROM ReservationNotes n WHERE n.ReferenceNumber = r.ReferenceNumber AND n.GuestNumber = 0 AND n.NotePage = 1 LIMIT 1), "
    "(SELECT n.Text FROM ReservationNotes n WHERE n.ReferenceNumber = r.ReferenceNumber AND n.GuestNumber = 0 AND n.NotePage = 2 LIMIT 1), "
    "(SELECT n.Text FROM ReservationNotes n WHERE n.ReferenceNumber = r.ReferenceNumber AND n.GuestNumber = 0 AND n.NotePage = 3 LIMIT 1) "
    "FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
    "AND x.GuestNumber = r.GuestNumber JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
    "LEFT JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
    "JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber "
    "AND ax.AddressTypeNumber = 1 JOIN ReservationAddress ra ON ra.AddressNumber = ax.AddressNumber "
    "JOIN Reservations hr ON hr.ReferenceNumber = r.ReferenceNumber AND hr.GuestNumber = 0 "
    "LEFT JOIN ReservationAddress h ON h.AddressNumber = (SELECT MIN(hx.AddressNumber) FROM ReservationAddressXTab hx "
    "WHERE hx.ReferenceNumber = r.ReferenceNumber AND hx.GuestNumber = 0 AND hx.AddressTypeNumber = 1) "
    "LEFT JOIN ReservationAddress c ON c.AddressNumber = (SELECT MIN(cx.AddressNumber) FROM ReservationAddressXTab cx "
    "WHERE cx.ReferenceNumber = r.ReferenceNumber AND cx.GuestNumber = 0 AND cx.AddressTypeNumber = 2) "
    "WHERE r.Status <= 6 AND r.ReferenceNumber > 0 AND EXISTS (SELECT 1 FROM Reservations g WHERE "
    "g.ReferenceNumber = r.ReferenceNumber AND g.GuestNumber > 0) AND ((r.GuestNumber = 0 AND rl.ArrivalDate BETWEEN ?1 AND ?2) "
    "OR (r.GuestNumber > 0 AND r.ArrivalDate BETWEEN ?1 AND ?2)) ORDER BY r.ReferenceNumber, r.GuestNumber";

// The head's columns in the select, drawn on each reservation's page.
constexpr int FirstHeadColumn = 8, LastHeadColumn = 25;

// The rows laid out on A4 pages made by hand, to be published through the window's kind of
// PDF device, so that the two sides differ only in what comes before it.
class TDirectPages {
public:
    TDirectPages()
    {
        FFont.Size = 8;
        FPages.NewPage();
    }

    // Lays out every row of the statement; the rows. An error of the library raises.
    int Rows(sqlite3_stmt* AStatement)
    {
        int rows = 0, reference = -1, rc;
        while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW) {
            const int r = sqlite3_column_int(AStatement, 0);
            const auto column = [&](int i) { return BenchSupport::ColumnText(AStatement, i); };
            if ((r != reference && reference != -1) || FY + kLine > kBottom)
                NewPage();
            if (r != reference)
                Head(AStatement, column);
            reference = r;
            Text(0, 38, column(2));
            Text(38, 9, column(3));
            Text(56, 6, column(7));
            Text(62, 6, column(6));
            Text(77, 10, column(4));
            Text(87, 12, column(5));
            Text(99, 8, QString::number(sqlite3_column_int(AStatement, 1)));
            FY += kLine;
            ++rows;
        }
        if (rc != SQLITE_DONE)
            throw std::runtime_error("the direct select failed");
        return rows;
    }

    // Publishes the pages; how many.
    int Publish(TppDevice& ADevice) { return FPages.Publish(ADevice); }

private:
    // The reservation's head, a line per value, above its rows.
    template <typename TColumn>
    void Head(sqlite3_stmt* AStatement, const TColumn& AColumn)
    {
        double y = kHeadTop;
        Text(0, 38, QString::number(sqlite3_column_int(AStatement, 0)), y);
        for (int i = FirstHeadColumn; i <= LastHeadColumn; ++i) {
            y += kLine;
            Text(0, 180, AColumn(i), y);
        }
        FY = std::max(FY, y + kLine);
    }
    static constexpr double kHeadTop = 15;
    static constexpr double kTop = 60, kBottom = 297 - 20, kLine = 4;
    void Text(double x, double w, const QString& s) { Text(x, w, s, FY); }
    void Text(double x, double w, const QString& s, double y) { FPages.Text(QRectF(10 + x, y, w, kLine), s, FFont); }
    void NewPage()
    {
        FPages.Text(QRectF(150, 297 - 15, 50, kLine), QStringLiteral("Page %1").arg(FPage++), FFont, true);
        FPages.NewPage();
        FY = kTop;
    }

    BenchSupport::THandMadePages FPages;
    TppFont FFont;
    double FY = kTop;
    int FPage = 1;
};

void BM_NameListWithPriceMonthRatio(benchmark::State& state)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "NameListBench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    TReportBenchDatabase database;
    TNamelistReport::RegisterTexts();
    const QDate first(database.Today().year(), database.Today().month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    QTemporaryDir dir;
    std::unique_ptr<TNamelistReport> form(
        TFormVelkado::Create<TNamelistReport>(nullptr, TSubReportType::WithPrice, S("ReportsNameListWithPrice")));
    form->SetFromDate(DateTimeFromQDate(first));
    form->SetToDate(DateTimeFromQDate(last));
    form->meRoomsFrom->setText(S("0"));
    TppPDFDevice pdf(dir.filePath(S("namelist.pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.FileName().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("the database could not be opened");
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);
    const QByteArray from = first.toString(S("yyyyMMdd")).toUtf8(), to = last.toString(S("yyyyMMdd")).toUtf8();
    int lines = 0, rows = 0, pages = 0, directPages = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TppReport* report = form->PrepareNew();
            if (!report)
                throw std::runtime_error("the month has no rows");
            report->Generate();
            pdf.Publish(report->Pages());
            lines = form->NameList()->RecordCount();
            pages = int(report->Pages().size());
        },
        [&] {
            TDirectPages out;
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, BareSelect.constData(), -1, &stmt, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(stmt, &sqlite3_finalize);
            if (sqlite3_bind_text(stmt, 1, from.constData(), int(from.size()), SQLITE_STATIC) != SQLITE_OK ||
                sqlite3_bind_text(stmt, 2, to.constData(), int(to.size()), SQLITE_STATIC) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            rows = out.Rows(stmt);
            directPages = out.Publish(directPdf);
            BenchSupport::KeepOutput(directPdf.FileName(), S("direct.pdf"));
        });
    BenchSupport::WriteWindowOutput(*form, [&] { return form->NameList(); }, S("namelist-rows.txt"), S("namelist.pdf"));
    TNamelistReport::UnregisterTexts();
    state.counters["lines"] = lines;
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
    state.counters["direct_pages"] = directPages;
}
BENCHMARK(BM_NameListWithPriceMonthRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
