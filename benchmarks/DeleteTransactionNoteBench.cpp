// The deleted-posting notes ("Control - Delete Note") of the system date's calendar year for
// the large demo database, every hotel and staff member, by delete date, the notes shown: the
// window's PrepareNew (the notes data class's select of the notes with their postings, staff,
// reasons and departments) and the report run and written as PDF; against one hand-written
// select of the same rows and columns through the SQLite C API, its texts laid out with the
// sums of amounts and pieces on pages made by hand and written by the same PDF device as the
// window's.
//
// BM_DeleteTransactionNoteYearRatio runs both in every iteration (see BenchSupport.h) and
// reports "ratio", window CPU time over direct CPU time. The run stops when the two sides' rows
// or amounts differ. With VELKADO_BENCH_OUT the window's rows (delete-notes.txt) and its PDF
// (delete-notes.pdf) are written there, and the yardstick's PDF (direct.pdf).
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "ReportWindowBench.h"

#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/DateTime.h"
#include "Units/data/BasicClient.h"
#include "Units/economy/TransactionDeleteNoteFX.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/DeleteTransactionNoteForm.h"
#include "tools/demo/DemoFixture.h"

#include <QCheckBox>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The notes written from day serial ?1 to before ?2 on shown posting lines of the hotel
// customer ?3: the note's time, the staff member who posted, the reason, the note, the amount,
// text, pieces (as deleted: negative) and folio of the posting and its department; by time.
const char* const DirectSelect =
    "SELECT tdn.DateStamp, p.UserIdCode, cc.Text, tdn.Note, t.PriceOverwrite, t.TextOverwrite, -t.Pieces, t.FolioNumber, d.Name "
    "FROM TransactionDeleteNote tdn JOIN Transactions t ON t.TransactionNumber = tdn.FK_TransactionNumber "
    "AND t.HotelCustomerNumber = ?3 AND t.ShowOnBillFlag = 1 "
    "JOIN Personel p ON p.UserIdNumber = t.UserIdNumber JOIN CancellationCodes cc ON cc.Number = tdn.FK_CancellationCodeNumber "
    "JOIN Departments d ON d.PK_Department = t.FK_DepartmentNumber "
    "WHERE tdn.DateStamp >= ?1 AND tdn.DateStamp < ?2 ORDER BY tdn.DateStamp";

// A day serial of the engine's dates (days since 1899-12-30).
int DaySerial(const QDate& ADay) { return int(QDate(1899, 12, 30).daysTo(ADay)); }

using BenchSupport::ColumnText;

// The rows drawn on A4 portrait as the list lays them out: the title and criteria on every
// page, the column captions, a line per note (the note under it), the sums of amounts and
// pieces at the end, published through ADevice (the window's kind of PDF device, so that the
// two sides differ only in what comes before it); the rows, the sum of the amounts and the pages.
struct TDrawn {
    int Rows = 0;
    double Amount = 0;
    int Pages = 0;
};

TDrawn DrawDirect(sqlite3_stmt* AStatement, TppPDFDevice& ADevice, const QString& ATitle)
{
    constexpr double kLine = 4, kLeft = 10, kTop = 10 + 17.2, kBottom = 297 - 10 - 5;
    TppFont font;
    font.Size = 8;
    const QLocale amounts(QLocale::English);
    BenchSupport::THandMadePages pages;
    const auto text = [&](double x, double y, double w, const QString& s, bool right = false) {
        BenchSupport::AddText(pages.Page(), QRectF(kLeft + x, y, w, kLine), s, font,
                              right ? TppTextAlignment::taRightJustified : TppTextAlignment::taLeftJustified);
    };
    const char* captions[] = {"Date", "ID", "Amount", "Department", "Pcs", "Folio", "Text", "Reason"};
    const double at[] = {0, 19, 38, 60, 87, 97, 112, 151}, width[] = {18, 18, 20, 26, 9, 13, 38, 39};
    int page = 1;
    double y = kTop;
    const auto head = [&] {
        pages.NewPage();
        text(0, 10, 120, ATitle);
        text(0, 18, 120, S("Sort by: Delete date"));
        for (int i = 0; i < 8; ++i)
            text(at[i], kTop + 0.5, width[i], S(captions[i]), i == 2 || i == 4 || i == 5);
        y = kTop + kLine + 2;
    };
    const auto room = [&](double AHeight) {
        if (y + AHeight > kBottom) {
            text(150, 297 - 10 - 4, 40, QStringLiteral("Page %1").arg(page++), true);
            head();
        }
    };
    head();
    TDrawn drawn;
    int pieces = 0, rc;
    while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW) {
        const QString note = ColumnText(AStatement, 3).trimmed();
        room(note.isEmpty() ? kLine : 2 * kLine);
        text(at[0], y, width[0], QDate(1899, 12, 30).addDays(int(sqlite3_column_double(AStatement, 0))).toString(QStringLiteral("dd-MM-yyyy")));
        text(at[1], y, width[1], ColumnText(AStatement, 1));
        const double amount = sqlite3_column_double(AStatement, 4);
        text(at[2], y, width[2], amounts.toString(amount, 'f', 2), true);
        text(at[3], y, width[3], ColumnText(AStatement, 8));
        const int count = sqlite3_column_int(AStatement, 6);
        text(at[4], y, width[4], QString::number(count), true);
        text(at[5], y, width[5], QString::number(sqlite3_column_int(AStatement, 7)), true);
        text(at[6], y, width[6], ColumnText(AStatement, 5));
        text(at[7], y, width[7], ColumnText(AStatement, 2));
        y += kLine;
        if (!note.isEmpty()) {
            text(at[1], y, 190 - at[1], note);
            y += kLine;
        }
        drawn.Amount += amount;
        pieces += count;
        ++drawn.Rows;
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error("the direct select failed");
    room(kLine + 3);
    text(at[2], y + 1.5, width[2], amounts.toString(drawn.Amount, 'f', 2), true);
    text(at[4], y + 1.5, width[4], QString::number(pieces), true);
    text(150, 297 - 10 - 4, 40, QStringLiteral("Page %1").arg(page), true);
    drawn.Pages = pages.Publish(ADevice);
    return drawn;
}

void BM_DeleteTransactionNoteYearRatio(benchmark::State& state)
{
    TReportWindowBench bench("DeleteTransactionNoteBench");

    std::unique_ptr<TDeleteTransactionNoteFormUnit> form(
        TFormVelkado::Create<TDeleteTransactionNoteFormUnit>(nullptr, S("DeleteTransactionNoteReport")));
    // The longest period the window offers: the year button's calendar year.
    form->btnYearClick();
    form->bbtnUserAllCheckedClick(true);
    form->rbSortByDeleteDate->setChecked(true);
    form->cbTransactionNote->setChecked(true);
    const QDate from = QDateFromDateTime(form->FromDate()), to = QDateFromDateTime(form->ToDate());

    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(S("delete-notes.pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    const BenchSupport::TReportDemo demo = bench.OpenDemo();
    sqlite3* db = demo.Db();
    const BenchSupport::TBiggestHotel& hotel = demo.Hotel;
    const QString title = S("Delete note report ") + from.toString(S("dd-MM-yyyy")) + S(" - ") + to.toString(S("dd-MM-yyyy"));
    int rows = 0, pages = 0;
    double amount = 0;
    TDrawn direct;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            pages = BenchSupport::PublishPrepared(form->PrepareNew(), pdf, "the year has no deletion notes");
            TBasicClient* list = form->Notes()->Client();
            rows = list->RecordCount();
            amount = 0;
            TField* const price = list->FieldByName(S("PriceOverwrite"));
            for (list->First(); !list->Eof(); list->Next())
                amount += price->AsFloat();
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::Prepare(db, DirectSelect);
            sqlite3_stmt* stmt = statement.get();
            if (sqlite3_bind_int(stmt, 1, DaySerial(from)) != SQLITE_OK || sqlite3_bind_int(stmt, 2, DaySerial(to) + 1) != SQLITE_OK
                || sqlite3_bind_int(stmt, 3, hotel.Customer) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            direct = DrawDirect(stmt, directPdf, title);
            BenchSupport::KeepOutput(directPdf.FileName(), S("direct.pdf"));
        });
    state.counters["rows"] = rows;
    state.counters["direct_rows"] = direct.Rows;
    state.counters["pages"] = pages;
    state.counters["direct_pages"] = direct.Pages;
    state.counters["amount"] = amount;
    if (rows != direct.Rows || std::abs(amount - direct.Amount) > 0.01)
        state.SkipWithError("the window's rows or amounts differ from the direct select's");
    BenchSupport::WriteWindowOutput(*form, [&] { return form->Notes()->Client(); }, S("delete-notes.txt"), S("delete-notes.pdf"));
    form.reset();
}
BENCHMARK(BM_DeleteTransactionNoteYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
