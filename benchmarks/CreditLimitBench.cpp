// The credit limits of the guests in house in the twelve months up to the system date for the
// 300-room hotel of the large demo database, every payment, early payouts left out, sorted by
// reference: the window's PrepareNew (the in-house room list of the year, a row per guest with
// the balance of its folios, its allowed and remaining credit) and the report run and written
// as PDF; against one hand-written select of the same rows and columns through the SQLite C
// API (the room lines in house with their guest row, room, room type, name, company, country,
// product and payment, the guests' folio balances summed in one pass, the early payouts left
// out), every value read and laid out with the sums on pages made by hand and written by the
// same PDF device as the window's.
//
// BM_CreditLimitYearRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over direct CPU time. The run stops when the two sides' rows or
// balance differ. With VELKADO_BENCH_OUT the window's rows (credit-limit.txt) and its PDF
// (credit-limit.pdf) are written there, and the yardstick's PDF (direct.pdf).
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "ReportWindowBench.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/DateTime.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/economy/CreditLimitReport_W10.h"
#include "Units/statistics/StatisticLeadsTL.h"
#include "Units/shell/HotelCheckListBox.h"
#include "tools/demo/DemoFixture.h"

#include <QCheckBox>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The guests in house from ?1 to ?2 ("yyyymmdd") of hotel ?3 in or out of house, a row per
// guest and room line: booking rows by their room line, named guests by their own stay, day
// stays left out, with reference, guest, room, room type, status, name, company, country,
// rooms, persons, product, payment (one of the hotel's payment wares), allowed credit and arrival; the balance of the guest's
// folios (the shown lines that still count, sales up and payments down) and whether it paid
// out early.
const char* const DirectSelect =
    "WITH b AS (SELECT f.ReferenceNumber AS Ref, f.GuestNumber AS Guest, SUM(t.Pieces * t.PriceOverwrite * "
    "(CASE WHEN COALESCE(t.Payment, 0) NOT IN (0, 5) AND COALESCE(wg.Payment, -1) <> 5 THEN (CASE WHEN t.Debit = 1 THEN -1 ELSE 1 END) "
    "ELSE (CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END) END)) AS Balance FROM Folios f JOIN Transactions t ON t.FolioNumber = f.FolioNumber "
    "LEFT JOIN Ware w ON w.WareNumber = t.WareNumber LEFT JOIN Waregroups wg ON wg.WareGroupNumber = w.WareGroupNumber "
    "WHERE t.ShowOnBillFlag = 1 AND IFNULL(t.MovedDeleted, 0) = 0 GROUP BY f.ReferenceNumber, f.GuestNumber) "
    "SELECT r.ReferenceNumber, r.GuestNumber, COALESCE(ro.Number, ''), IFNULL(CAST(ro.Number AS INTEGER), 0), "
    "COALESCE(rt.Type, bt.Type), r.Status, TRIM(COALESCE(ra.LastName, '') || ', ' || COALESCE(ra.FirstName, '')), "
    "COALESCE(rc.LastName, ''), COALESCE(cn.CountryCode, ''), rl.NumberOfRooms, rl.Adults + rl.Children1 + rl.Children2, "
    "COALESCE(p.ProductName, ''), COALESCE(w.WareName, ''), IFNULL(r.CreditMax, 0), "
    "CASE WHEN r.GuestNumber = 0 THEN rl.ArrivalDate ELSE r.ArrivalDate END, IFNULL(b.Balance, 0), "
    "EXISTS (SELECT 1 FROM StatisticLeads sl WHERE sl.ReferenceNumber = r.ReferenceNumber AND sl.GuestNumber = r.GuestNumber AND sl.Type = ?4) "
    "FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab x ON x.LineNumber = rl.LineNumber "
    "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
    "JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
    "LEFT JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber LEFT JOIN RoomTypes rt ON rt.RoomTypeNumber = ro.RoomTypeNumber "
    "LEFT JOIN RoomTypes bt ON bt.RoomTypeNumber = rl.BookedTypeNumber "
    "LEFT JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber AND ax.AddressTypeNumber = 1 "
    "LEFT JOIN ReservationAddress ra ON ra.AddressNumber = ax.AddressNumber "
    "LEFT JOIN ReservationAddressXTab cx ON cx.ReferenceNumber = r.ReferenceNumber AND cx.GuestNumber = 0 AND cx.AddressTypeNumber = 2 "
    "LEFT JOIN ReservationAddress rc ON rc.AddressNumber = cx.AddressNumber LEFT JOIN Countries cn ON cn.CountryNumber = ra.CountryNumber "
    "LEFT JOIN Products p ON p.ProductNumber = CASE WHEN r.GuestNumber = 0 THEN rl.ProductNumber ELSE r.ProductNumber END "
    "LEFT JOIN Ware w ON w.WareNumber = r.MethodOfPayment "
    "LEFT JOIN b ON b.Ref = r.ReferenceNumber AND b.Guest = r.GuestNumber "
    "WHERE r.ReferenceNumber > 0 AND r.Status IN (5, 6) AND m.HotelNumber = ?3 AND ((r.GuestNumber = 0 AND rl.DepartureDate > ?1 "
    "AND rl.ArrivalDate <= ?2 AND rl.DepartureDate <> rl.ArrivalDate) OR (r.GuestNumber > 0 AND r.DepartureDate > ?1 "
    "AND r.ArrivalDate <= ?2 AND r.DepartureDate <> r.ArrivalDate)) AND r.DepartureDate > r.ArrivalDate "
    "AND r.MethodOfPayment IN (SELECT x.WareNumber FROM WareDepartmentsXtab x JOIN Departments d ON d.PK_Department = x.FK_Department "
    "AND d.HotelNumber = ?3 JOIN Ware pw ON pw.WareNumber = x.WareNumber JOIN Waregroups g ON g.WareGroupNumber = pw.WareGroupNumber "
    "AND g.Payment = 1 WHERE x.Type = 1) "
    "ORDER BY r.ReferenceNumber, r.GuestNumber";

// The demo links the payment wares its reservations pay by (cash, card, invoice) to no cashier
// department, so the window's payment list, the payment wares of the checked hotels, holds none
// of them and lists no guest. This copy links them to the reception that takes the hotel's
// other payments.
const char* const LinkReservationPayments =
    "INSERT INTO WareDepartmentsXtab (FK_Department, SortNumber, Type, WareNumber) "
    "SELECT DISTINCT d.PK_Department, w.SortNumber, 1, w.WareNumber FROM Ware w "
    "JOIN Departments d ON d.HotelNumber = ?1 AND d.PK_Department IN (SELECT x.FK_Department FROM WareDepartmentsXtab x "
    "JOIN Ware pw ON pw.WareNumber = x.WareNumber JOIN Waregroups g ON g.WareGroupNumber = pw.WareGroupNumber AND g.Payment = 1 "
    "WHERE x.Type = 1) "
    "WHERE w.WareNumber IN (SELECT MethodOfPayment FROM Reservations) AND NOT EXISTS (SELECT 1 FROM WareDepartmentsXtab x "
    "WHERE x.WareNumber = w.WareNumber AND x.FK_Department = d.PK_Department AND x.Type = 1)";

void LinkPayments(const QString& AFileName, int AHotel)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(AFileName.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(raw);
        throw std::runtime_error("the database could not be opened for writing");
    }
    const BenchSupport::TSqliteDb db(raw, &sqlite3_close);
    const BenchSupport::TSqliteStatement link = BenchSupport::Prepare(db.get(), LinkReservationPayments);
    if (sqlite3_bind_int(link.get(), 1, AHotel) != SQLITE_OK || sqlite3_step(link.get()) != SQLITE_DONE || sqlite3_changes(db.get()) == 0)
        throw std::runtime_error("the reservations' payment wares could not be linked to the reception");
}

QString Text(sqlite3_stmt* AStmt, int AColumn)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(AStmt, AColumn));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(AStmt, AColumn)).trimmed() : QString();
}

struct TDrawn {
    int Rows = 0;
    double Balance = 0;
    int Pages = 0;
};

// The rows laid out on A4 portrait as the list lays them out: a line per guest (a guest's
// further rooms join its line), the column captions on every page and the sums at the end,
// published through ADevice (the window's kind of PDF device, so that the two sides differ
// only in what comes before it).
TDrawn DrawDirect(sqlite3* ADb, sqlite3_stmt* AStmt, TppPDFDevice& ADevice)
{
    constexpr double kRow = 3.5, kLeft = 6.35, kTop = 6.35 + 29.104, kBottom = 297 - 6.35 - 6;
    TppFont font;
    font.Size = 7;
    const QLocale amounts(QLocale::English);
    BenchSupport::THandMadePages pages;
    const auto text = [&](double x, double y, double w, const QString& s, bool right = false) {
        BenchSupport::AddText(pages.Page(), QRectF(kLeft + x, y, w, kRow), s, font, BenchSupport::ColumnAlignment(right));
    };
    const auto money = [&](double v) { return v == 0 ? QString() : amounts.toString(v, 'f', 2); };
    const struct {
        const char* Caption;
        double Left, Width;
        bool Right;
    } columns[] = {{"Room", 0, 10, false},        {"Reference", 10, 13.5, true}, {"S", 24, 3, false},      {"Name", 27.5, 31.5, false},
                   {"Company", 60, 27, false},    {"Country", 87.5, 10, false},  {"Pcs", 97.5, 5, true},   {"Pax", 103, 5, true},
                   {"Product", 109, 19, false},   {"Payment", 128.5, 16, false}, {"Balance on folios", 145, 17, true},
                   {"Allowed", 163, 13, true},    {"Remaining", 176.5, 13.5, true}};
    const auto captions = [&] {
        pages.NewPage();
        for (const auto& c : columns)
            text(c.Left, 6.35 + 21, c.Width, S(c.Caption), c.Right);
    };
    captions();
    int page = 1;
    double y = kTop;
    TDrawn drawn;
    long long rooms = 0, pax = 0;
    double credit = 0, remaining = 0;
    int lastRef = -1, lastGuest = -1;
    int rc;
    while ((rc = sqlite3_step(AStmt)) == SQLITE_ROW) {
        const int ref = sqlite3_column_int(AStmt, 0), guest = sqlite3_column_int(AStmt, 1);
        const int lineRooms = sqlite3_column_int(AStmt, 9), linePax = sqlite3_column_int(AStmt, 10);
        rooms += lineRooms;
        pax += linePax;
        if (sqlite3_column_int(AStmt, 16))
            continue;
        const bool further = ref == lastRef && guest == lastGuest;
        lastRef = ref;
        lastGuest = guest;
        if (further) {
            // A further room of the guest's line: its number joins the line above.
            text(0, y, 10, Text(AStmt, 2));
            continue;
        }
        if (y + kRow > kBottom) {
            text(150, 297 - 6.35 - 4.5, 40, QStringLiteral("Page %1").arg(page++), true);
            captions();
            y = kTop;
        }
        y += kRow;
        const double balance = sqlite3_column_double(AStmt, 15), max = sqlite3_column_double(AStmt, 13);
        const QString cells[] = {Text(AStmt, 2),  QString::number(ref), Text(AStmt, 5).left(1), Text(AStmt, 6), Text(AStmt, 7),
                                 Text(AStmt, 8),  QString::number(lineRooms), QString::number(linePax), Text(AStmt, 11), Text(AStmt, 12),
                                 money(balance), money(max), money(max - balance)};
        for (int c = 0; c < 13; ++c)
            text(columns[c].Left, y, columns[c].Width, cells[c], columns[c].Right);
        benchmark::DoNotOptimize(Text(AStmt, 4));
        benchmark::DoNotOptimize(sqlite3_column_int(AStmt, 3));
        benchmark::DoNotOptimize(Text(AStmt, 14));
        drawn.Balance += balance;
        credit += max;
        remaining += max - balance;
        ++drawn.Rows;
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(ADb));
    y += kRow + 1.5;
    text(97.5, y, 5, QString::number(rooms), true);
    text(103, y, 5, QString::number(pax), true);
    text(145, y, 17, money(drawn.Balance), true);
    text(163, y, 13, money(credit), true);
    text(176.5, y, 13.5, money(remaining), true);
    text(150, 297 - 6.35 - 4.5, 40, QStringLiteral("Page %1").arg(page), true);
    drawn.Pages = pages.Publish(ADevice);
    return drawn;
}

void BM_CreditLimitYearRatio(benchmark::State& state)
{
    TReportWindowBench bench("CreditLimitBench");
    const TDemoFixture& fixture = bench.Fixture();
    TBenchmarkPool& pool = bench.Pool();

    const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(pool.FileName());
    sqlite3* db = opened.get();
    const BenchSupport::TBiggestHotel hotel = BenchSupport::BiggestHotel(db);
    LinkPayments(pool.FileName(), hotel.Hotel);
    const QDate today = fixture.Options().Today;
    const QDate from = today.addYears(-1).addDays(1);
    std::unique_ptr<TCreditLimitReport> form(TFormVelkado::Create<TCreditLimitReport>(nullptr, S("CreditLimitReport")));
    form->SetHotelNumberCSV(QString::number(hotel.Hotel));
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(today));
    form->sButton1->click();
    form->seAmount->setValue(0);
    form->cbIncludeEarlyPayout->setChecked(false);
    form->cbMarkTodayArrAsBlank->setChecked(false);
    form->rbtn_Sort_Ref->setChecked(true);

    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(S("credit-limit.pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    int rows = 0, pages = 0;
    double balance = 0;
    TDrawn direct;
    const QByteArray first = from.toString(S("yyyyMMdd")).toUtf8(), last = today.toString(S("yyyyMMdd")).toUtf8();
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TppReport* report = form->PrepareNew();
            if (report != form->ppReportCreditLimit())
                throw std::runtime_error("the year has no guests in house");
            report->Generate();
            pdf.Publish(report->Pages());
            pages = int(report->Pages().size());
            TClientDataSet* list = form->ClientData();
            rows = list->RecordCount();
            balance = 0;
            TField* const saldo = list->FieldByName(S("FolioSaldo"));
            for (list->First(); !list->Eof(); list->Next())
                balance += saldo->AsCurrency().ToDouble();
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::PreparePeriodSelect(db, DirectSelect, first, last, hotel.Hotel);
            if (sqlite3_bind_int(statement.get(), 4, int(TStatisticLeadsType::slEarlyCheckout)) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            direct = DrawDirect(db, statement.get(), directPdf);
        });
    BenchSupport::KeepOutput(directPdf.FileName(), S("direct.pdf"));
    state.counters["rows"] = rows;
    state.counters["direct_rows"] = direct.Rows;
    state.counters["pages"] = pages;
    state.counters["direct_pages"] = direct.Pages;
    state.counters["balance"] = balance;
    state.counters["direct_balance"] = direct.Balance;
    if (rows != direct.Rows || std::abs(balance - direct.Balance) > 0.5)
        state.SkipWithError("the window's rows or balance differ from the direct select's");
    BenchSupport::WriteWindowOutput(*form, [&] { return form->ClientData(); }, S("credit-limit.txt"), S("credit-limit.pdf"));
    form.reset();
}
BENCHMARK(BM_CreditLimitYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
