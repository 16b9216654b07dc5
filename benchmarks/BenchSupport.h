#pragma once
// What the ratio benchmarks share: the calling thread's CPU time (other processes on a
// busy machine do not count), both sides run in each iteration with the side that goes
// first alternating, and the process's peak resident memory around one piece of work; and,
// when VELKADO_BENCH_OUT names a folder, the engine side's result written there, so that a
// run before a change and one after it can be compared (such runs are not for timing).
#include <benchmark/benchmark.h>

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/reporting/Devices.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/Page.h"
#include "Platform/reporting/Report.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QTextStream>
#include <QString>
#include <sqlite3.h>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>
#include <stdexcept>
#include <malloc.h>

namespace BenchSupport {

// CPU seconds the calling thread has used.
inline double ThreadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

inline double CpuSecondsOf(const std::function<void()>& work)
{
    const double start = ThreadCpuSeconds();
    work();
    return ThreadCpuSeconds() - start;
}

// Runs both sides once per iteration, the engine's first in odd iterations and the
// library's first in even ones, and reports the CPU milliseconds of each side per
// iteration and "ratio", engine time over direct time. A side's setup, when given, runs
// untimed before its work.
inline void AlternateRatio(benchmark::State& state, const std::function<void()>& engine,
                           const std::function<void()>& direct, const std::function<void()>& engineSetup = {},
                           const std::function<void()>& directSetup = {})
{
    double engineSeconds = 0, directSeconds = 0;
    auto run = [](const std::function<void()>& setup, const std::function<void()>& work) {
        if (setup)
            setup();
        return CpuSecondsOf(work);
    };
    bool engineFirst = true;
    for (auto _ : state) {
        if (engineFirst) {
            engineSeconds += run(engineSetup, engine);
            directSeconds += run(directSetup, direct);
        } else {
            directSeconds += run(directSetup, direct);
            engineSeconds += run(engineSetup, engine);
        }
        engineFirst = !engineFirst;
    }
    const double n = double(state.iterations());
    state.counters["engine_ms"] = engineSeconds / n * 1e3;
    state.counters["direct_ms"] = directSeconds / n * 1e3;
    state.counters["ratio"] = directSeconds > 0 ? engineSeconds / directSeconds : 0;
}

// A database file opened read-only through the C API; a failure raises.
using TSqliteDb = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
inline TSqliteDb OpenReadOnly(const QString& AFileName)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(AFileName.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("the database could not be opened");
    }
    return TSqliteDb(db, &sqlite3_close);
}

// A select of a period and a hotel prepared, its first and last day ("yyyymmdd") bound to
// ?1 and ?2 and the hotel to ?3; the texts must outlive the statement. A failure raises.
using TSqliteStatement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;
// The same without a hotel: only the first and last day bound, to ?1 and ?2.
inline TSqliteStatement PrepareBetween(sqlite3* db, const char* ASql, const QByteArray& AFirst, const QByteArray& ALast)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, ASql, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    TSqliteStatement statement(stmt, &sqlite3_finalize);
    if (sqlite3_bind_text(stmt, 1, AFirst.constData(), int(AFirst.size()), SQLITE_STATIC) != SQLITE_OK
        || sqlite3_bind_text(stmt, 2, ALast.constData(), int(ALast.size()), SQLITE_STATIC) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return statement;
}
inline TSqliteStatement PreparePeriodSelect(sqlite3* db, const QByteArray& ASql, const QByteArray& AFirst, const QByteArray& ALast,
                                            int AHotel)
{
    TSqliteStatement statement = PrepareBetween(db, ASql.constData(), AFirst, ALast);
    if (sqlite3_bind_int(statement.get(), 3, AHotel) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return statement;
}

// A statement prepared through the C API; a failure raises.
inline TSqliteStatement Prepare(sqlite3* db, const char* ASql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, ASql, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return TSqliteStatement(stmt, &sqlite3_finalize);
}

// The demo hotel with the most rooms: its number and its hotel customer number.
struct TBiggestHotel {
    int Hotel = 0;
    int Customer = 0;
};
inline TBiggestHotel BiggestHotel(sqlite3* db)
{
    const TSqliteStatement biggest =
        Prepare(db, "SELECT r.HotelNumber, (SELECT MIN(c.CustomerNumber) FROM Customer c WHERE c.HotelNumber = r.HotelNumber) "
                    "FROM Rooms r GROUP BY r.HotelNumber ORDER BY COUNT(*) DESC LIMIT 1");
    if (sqlite3_step(biggest.get()) != SQLITE_ROW)
        throw std::runtime_error("the demo has no rooms");
    return {sqlite3_column_int(biggest.get(), 0), sqlite3_column_int(biggest.get(), 1)};
}

// A period of whole days, its first and last included.
struct TPeriod {
    QDate First, Last;
    // The first and last day as "yyyymmdd", as the yardsticks bind days kept as text.
    QByteArray First8() const { return First.toString(QStringLiteral("yyyyMMdd")).toUtf8(); }
    QByteArray Last8() const { return Last.toString(QStringLiteral("yyyyMMdd")).toUtf8(); }
};

// The year a year-long report is run over: from six months before the system date, so that it
// holds the demo's past stays and its coming ones alike.
inline TPeriod YearFromHalfYearBefore(const QDate& AToday)
{
    const QDate first = AToday.addMonths(-6);
    return {first, first.addYears(1).addDays(-1)};
}

// Whole months around the system date's month: from the first day AMonthsEitherSide months
// before it to the last day of the month AMonthsEitherSide - 1 after it.
inline TPeriod MonthsAround(const QDate& AToday, int AMonthsEitherSide)
{
    const QDate first = QDate(AToday.year(), AToday.month(), 1).addMonths(-AMonthsEitherSide);
    return {first, first.addMonths(2 * AMonthsEitherSide).addDays(-1)};
}

// The calendar month of a day, its first day to its last.
inline TPeriod CalendarMonth(const QDate& ADay)
{
    const QDate first(ADay.year(), ADay.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

// What most report benchmarks start from: the demo database opened read-only for the
// yardstick, the hotel the report is run for (BiggestHotel) and the year of a year-long
// report (YearFromHalfYearBefore).
struct TReportDemo {
    TSqliteDb Opened;
    TBiggestHotel Hotel;
    TPeriod Year;
    sqlite3* Db() const { return Opened.get(); }
};
inline TReportDemo OpenReportDemo(const QString& AFileName, const QDate& AToday)
{
    TSqliteDb opened = OpenReadOnly(AFileName);
    const TBiggestHotel hotel = BiggestHotel(opened.get());
    return {std::move(opened), hotel, YearFromHalfYearBefore(AToday)};
}

// A hand-made list's fonts: its text at one size, the text bold, the title bold at another
// size, the text italic (for notes), and the text's line height, as the lists' layouts set theirs.
struct TListFonts {
    TppFont Font, Bold, Title;
    double Line = 0;
    TppFont Italic;
};
inline TListFonts ListFonts(double ASize, double ATitleSize)
{
    TListFonts fonts;
    fonts.Font.Size = ASize;
    fonts.Bold = fonts.Font;
    fonts.Bold.Bold = true;
    fonts.Title = fonts.Bold;
    fonts.Title.Size = ATitleSize;
    fonts.Italic = fonts.Font;
    fonts.Italic.Italic = true;
    fonts.Line = ppLineHeight(fonts.Font);
    return fonts;
}

// Steps a prepared statement to its end and reads every value as the engine hands it
// over (texts into QStrings); the rows read. An error of the library raises.
inline int ReadAllRows(sqlite3* db, sqlite3_stmt* stmt)
{
    int rows = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                benchmark::DoNotOptimize(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)), sqlite3_column_bytes(stmt, c)));
            else
                benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c));
        ++rows;
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
    return rows;
}

// An amount of money in whole cents, as the yardsticks compare sums with the window's.
inline long long Cents(double AAmount) { return std::llround(AAmount * 100); }

// A text column of the current row as a QString; null gives an empty text.
inline QString ColumnText(sqlite3_stmt* AStmt, int AColumn)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(AStmt, AColumn));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(AStmt, AColumn)) : QString();
}

// A field of /proc/self/status in kilobytes ("VmRSS", "VmHWM"); 0 when unreadable.
inline long StatusKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Megabytes by which the process's resident memory peaked above where it stood before
// work, and by which it stayed above once work returned (what work still holds). Free
// heap is handed back to the system before each reading and the peak mark is reset, so
// that only this work counts.
struct TMemoryUse {
    double PeakMb = 0;
    double RetainedMb = 0;
};

inline TMemoryUse MemoryOf(const std::function<void()>& work, const std::function<void()>& after = {})
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");   // resets VmHWM to the present VmRSS
    clear.close();
    const long before = StatusKb("VmRSS");
    work();
    TMemoryUse use;
    use.PeakMb = double(StatusKb("VmHWM") - before) / 1024.0;
    malloc_trim(0);
    use.RetainedMb = double(StatusKb("VmRSS") - before) / 1024.0;
    if (after)
        after();
    return use;
}

// A yardstick's page made by hand for the tree's PDF device, so that a yardstick and its
// report differ only in what comes before the device: a line of text in its box (mm from the
// paper's top-left corner; nothing for an empty text) and a rule.
inline void AddText(TppPage& APage, const QRectF& ABox, const QString& AText, const TppFont& AFont,
                    TppTextAlignment AAlignment = TppTextAlignment::taLeftJustified)
{
    if (AText.isEmpty())
        return;
    TppTextRun run;
    run.Box = ABox;
    run.Text = AText;
    run.Font = AFont;
    run.Alignment = AAlignment;
    APage.Items.emplace_back(std::move(run));
}

// A yardstick column's alignment: numbers to the right, texts to the left.
inline TppTextAlignment ColumnAlignment(bool ARight)
{
    return ARight ? TppTextAlignment::taRightJustified : TppTextAlignment::taLeftJustified;
}

inline void AddRule(TppPage& APage, double ALeft, double ATop, double AWidth)
{
    TppLineRun line;
    line.From = QPointF(ALeft, ATop);
    line.To = QPointF(ALeft + AWidth, ATop);
    APage.Items.emplace_back(line);
}

// The head of a room list's page made by hand (ALeft, ATop and AWidth the printed area's, in
// mm): the title at the left and the hotel and printing line at the right of the first line,
// and up to three criteria lines under the title, each wrapped within the left half and pushing
// those below it down; how far they pushed (mm), as the column heads move down by as much.
struct TListHeadTexts {
    const QString &Title, &Hotel, &Info;
    const QStringList& Criteria;
};
inline double AddListHead(TppPage& APage, double ALeft, double ATop, double AWidth, const TListFonts& AFonts, const TListHeadTexts& AHead)
{
    const double half = AWidth / 2;
    const auto text = [&](double x, double y, const QString& s, bool right, const TppFont& font) {
        AddText(APage, QRectF(ALeft + x, y, half, AFonts.Line), s, font, ColumnAlignment(right));
    };
    text(0, ATop, AHead.Title, false, AFonts.Title);
    text(half, ATop, AHead.Hotel, true, AFonts.Font);
    text(half, ATop + 4.5, AHead.Info, true, AFonts.Font);
    double grown = 0;
    const double tops[] = {6, 9.5, 13};
    for (int i = 0; i < AHead.Criteria.size() && i < 3; ++i) {
        const QStringList lines = ppWrapText(AHead.Criteria[i], AFonts.Font, half);
        for (qsizetype l = 0; l < lines.size(); ++l)
            text(0, ATop + tops[i] + grown + AFonts.Line * double(l), lines.at(l), false, AFonts.Font);
        grown += AFonts.Line * double(std::max<qsizetype>(lines.size(), 1) - 1);
    }
    return grown;
}

// A yardstick's pages made by hand: its texts and rules go onto the page begun last, and
// the finished pages go to a PDF device of the tree in one Publish, as a report's do.
class THandMadePages {
public:
    // The paper's width and height in millimetres: A4 portrait unless told.
    explicit THandMadePages(double AWidth = 210, double AHeight = 297)
        : FWidth(AWidth), FHeight(AHeight)
    {
    }
    // Ends the page begun last, if any, and begins another.
    void NewPage()
    {
        EndPage();
        FPage = TppPage();
        FPage.Width = FWidth;
        FPage.Height = FHeight;
        FBegun = true;
    }
    TppPage& Page() { return FPage; }
    // A line of text on the page begun last, in its box (mm), to the left or the right of it,
    // as the yardsticks print their columns.
    void Text(const QRectF& ABox, const QString& AText, const TppFont& AFont, bool ARight = false)
    {
        AddText(FPage, ABox, AText, AFont, ARight ? TppTextAlignment::taRightJustified : TppTextAlignment::taLeftJustified);
    }
    // Ends the last page and hands each page with its number (from 1) and the page count to
    // AFinish, as a report's second pass finishes its "Page x of y" once the count is known.
    void FinishPages(const std::function<void(TppPage&, int, int)>& AFinish)
    {
        EndPage();
        for (size_t i = 0; i < FPages.size(); ++i)
            AFinish(FPages[i], int(i) + 1, int(FPages.size()));
    }
    // Ends the last page and publishes every page; the pages published.
    int Publish(TppDevice& ADevice)
    {
        EndPage();
        TppPages pages;
        for (TppPage& page : FPages)
            pages.push_back(std::move(page));
        FPages.clear();
        ADevice.Publish(pages);
        return int(pages.size());
    }

private:
    void EndPage()
    {
        if (FBegun)
            FPages.push_back(std::move(FPage));
        FBegun = false;
    }

    double FWidth, FHeight;
    std::vector<TppPage> FPages;
    TppPage FPage;
    bool FBegun = false;
};

// A yardstick's wrapped texts: each text's lines in a column (by its left edge) measured
// once per document, as a list measures them once per text, since list rows repeat their
// rooms, types, products and companies.
class TWrappedTexts {
public:
    const QStringList& Lines(double AColumnLeft, const QString& AText, const TppFont& AFont, double AWidth)
    {
        QHash<QString, QStringList>& known = FKnown[AColumnLeft];
        auto it = known.find(AText);
        if (it == known.end())
            it = known.insert(AText, ppWrapText(AText, AFont, AWidth));
        return *it;
    }

private:
    QHash<double, QHash<QString, QStringList>> FKnown;
};

// A yardstick's list row: each column's text, a left-aligned one wrapped within its column
// (TWrappedTexts) as a list's stretching texts wrap, a right-aligned one on one line; the row
// is as tall as its most wrapped text.
struct TListColumnBox {
    double Left = 0, Width = 0;
    bool Right = false;
};
class TWrappedRow {
public:
    TWrappedRow(TWrappedTexts& AWrapped, const TppFont& AFont, double ALine) : FWrapped(AWrapped), FFont(AFont), FLine(ALine) {}
    void Clear() { FTexts.clear(); }
    void Add(const TListColumnBox& AColumn, const QString& AText)
    {
        TText t{AColumn, AText, {}};
        if (!AColumn.Right && !AText.isEmpty())
            t.Lines = FWrapped.Lines(AColumn.Left, AText, FFont, AColumn.Width);
        FTexts.push_back(std::move(t));
    }
    // The row's height: ARowHeight for one line, a line more for each line wrapped below it.
    double Height(double ARowHeight) const
    {
        qsizetype lines = 1;
        for (const TText& t : FTexts)
            lines = std::max(lines, t.Lines.size());
        return ARowHeight + FLine * double(lines - 1);
    }
    // Lays the texts at ATop of the page, ALeft being the page's left margin.
    void Draw(TppPage& APage, double ALeft, double ATop) const
    {
        for (const TText& t : FTexts) {
            if (t.Column.Right) {
                AddText(APage, QRectF(ALeft + t.Column.Left, ATop, t.Column.Width, FLine), t.Text, FFont,
                        TppTextAlignment::taRightJustified);
                continue;
            }
            for (qsizetype i = 0; i < t.Lines.size(); ++i)
                AddText(APage, QRectF(ALeft + t.Column.Left, ATop + FLine * double(i), t.Column.Width, FLine), t.Lines.at(i), FFont);
        }
    }

private:
    struct TText {
        TListColumnBox Column;
        QString Text;
        QStringList Lines;
    };
    TWrappedTexts& FWrapped;
    TppFont FFont;
    double FLine;
    std::vector<TText> FTexts;
};

// The path of a result file in the folder VELKADO_BENCH_OUT names; empty when unset.
inline QString OutputPath(const QString& AName)
{
    const QString dir = qEnvironmentVariable("VELKADO_BENCH_OUT");
    return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + AName;
}

// Copies a file a run wrote into the folder VELKADO_BENCH_OUT names, as AName, replacing
// what is there; nothing when it is unset. A failed copy raises.
inline void KeepOutput(const QString& AFileName, const QString& AName)
{
    const QString keep = OutputPath(AName);
    if (!keep.isEmpty() && ((QFile::exists(keep) && !QFile::remove(keep)) || !QFile::copy(AFileName, keep)))
        throw std::runtime_error("a result file could not be kept");
}

// Writes every record of the dataset, field by field as its text, one line per record,
// under a line of the field names; nothing when APath is empty or the dataset is closed.
// An unwritable file raises.
inline void WriteRows(TDataSet& ADataSet, const QString& APath)
{
    if (APath.isEmpty() || !ADataSet.Active())
        return;
    QFile f(APath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw std::runtime_error("the result file could not be written");
    QTextStream out(&f);
    for (int i = 0; i < ADataSet.FieldCount(); ++i)
        out << ADataSet.Fields(i)->FieldName() << (i + 1 < ADataSet.FieldCount() ? "\t" : "\n");
    for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next())
        for (int i = 0; i < ADataSet.FieldCount(); ++i)
            out << ADataSet.Fields(i)->AsString() << (i + 1 < ADataSet.FieldCount() ? "\t" : "\n");
}

// Generates the report and writes it as PDF to APath (for pdftotext); nothing when APath
// is empty or there is no report.
inline void WriteReportPdf(TppReport* AReport, const QString& APath)
{
    if (APath.isEmpty() || !AReport)
        return;
    AReport->Generate();
    TppPDFDevice pdf(APath);
    pdf.Publish(AReport->Pages());
}

// Untimed: a window's rows and its printed report under VELKADO_BENCH_OUT, to compare a run
// before a change with one after; nothing when it is unset. ARows is asked after the window
// prepared its report again, since preparing fills the rows.
template <class TWindow, class TRows>
void WriteWindowOutput(TWindow& AWindow, TRows ARows, const QString& ARowsFile, const QString& APdfFile)
{
    if (OutputPath(ARowsFile).isEmpty())
        return;
    TppReport* report = AWindow.PrepareNew();
    WriteRows(*ARows(), OutputPath(ARowsFile));
    WriteReportPdf(report, OutputPath(APdfFile));
}

// The room lines the availability engine reads, with their guest link, reservation row and
// room: type, rooms, stay, reservation, status, segment, point of sale, product, price,
// persons, allotment, the room's owner and the line; in house from ?1 to ?2 ("yyyymmdd").
// The yardsticks add their own hotel condition or order.
inline constexpr char AvailabilityLinesSelect[] =
    "SELECT COALESCE(ro.RoomTypeNumber, rl.BookedTypeNumber), rl.NumberOfRooms, rl.ArrivalDate, rl.DepartureDate, "
    "rlx.ReferenceNumber, r.Status, r.MARKETSEGMENT, r.POINTOFSALE, rl.ProductNumber, rl.Price, rl.Adults, rl.Children1, "
    "rl.Children2, rm.AllotmentNumber, ro.CustomerNumber, rl.LINENUMBER "
    "FROM ReservationRoomLine rl "
    "JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER "
    "LEFT JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = rlx.GuestNumber "
    "LEFT JOIN ReservationMain rm ON rm.REFERENCENUMBER = rlx.ReferenceNumber "
    "LEFT JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
    "WHERE rl.ArrivalDate <= ?2 AND (rl.DepartureDate > ?1 OR (rl.DepartureDate = rl.ArrivalDate AND rl.ArrivalDate >= ?1)) ";

// A window's prepared report generated and published through ADevice, as a user's print to
// PDF does; its page count. A window that prepares nothing leaves nothing to measure: AEmpty
// says why.
inline int PublishPrepared(TppReport* AReport, TppPDFDevice& ADevice, const char* AEmpty)
{
    if (!AReport)
        throw std::runtime_error(AEmpty);
    AReport->Generate();
    ADevice.Publish(AReport->Pages());
    return int(AReport->Pages().size());
}

// What a list's ratio benchmark counts besides the times: the window's lines and pages and the
// yardstick's rows and pages. Pages that differ make the run an error, since then the two did not
// print the same list; false then.
inline bool CountListPages(benchmark::State& AState, int ALines, int ARows, int APages, int ADirectPages)
{
    AState.counters["lines"] = ALines;
    AState.counters["rows"] = ARows;
    AState.counters["pages"] = APages;
    AState.counters["direct_pages"] = ADirectPages;
    if (APages == ADirectPages)
        return true;
    AState.SkipWithError("the window's pages differ from the yardstick's");
    return false;
}

}   // namespace BenchSupport
