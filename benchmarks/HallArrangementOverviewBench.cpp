// The hall and arrangement overview ("Arrangement - Hall/Arrangement overview") of a year for
// the large demo database, from six months before the system date, every status, type and
// hall resource, every ware group and ware, no notes: the window's PrepareNew (the hall list
// in house per day, a row per hall booking and day and one "Arrangement without hall" per
// reservation and day, and the arrangement query of the period) and the report run and
// written as PDF (its lines under each hall row by the query's filter); against two
// hand-written selects through the SQLite C API, the hall lines and the period's arrangement
// lines of their reservations, the lines found per hall row and day by key, laid out as the
// report lays them out on pages made by hand and written by the same PDF device as the window's.
//
// BM_HallArrangementOverviewYearRatio runs both in every iteration (see BenchSupport.h) and
// reports "ratio", window CPU time over direct CPU time. The run stops when the two sides'
// hall rows differ. With VELKADO_BENCH_OUT the window's hall rows (hall-arrangement.txt) and
// its PDF (hall-arrangement.pdf) are written there, and the yardstick's PDF (direct.pdf).
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "ReportWindowBench.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/conference/HallArrangementOverview_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "tools/demo/DemoFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The hall lines of the hotel ?3 in house from ?1 to ?2 ("yyyymmdd") of reservation rows of
// every status, of a booked type with a code, no table bookings, no unrepeated pattern
// lines: reference, guest, the line, its days, the hall's shown number and name, the booked
// type, the table set-up and the guest's name; in the hall list's order.
const char* const HallSelect =
    "SELECT l.ReferenceNumber, r.GuestNumber, l.ReservationConfLineNumber, l.ArrivalDate, l.DepartureDate, cr.Number, cr.Name, t.Type, "
    "tab.Text, ga.LastName, ga.FirstName FROM ReservationConferenceLine l "
    "JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = IFNULL(l.GuestNo, 0) AND r.Status BETWEEN 0 AND 8 "
    "JOIN ReservationMain m ON m.REFERENCENUMBER = l.ReferenceNumber AND m.HOTELNUMBER = ?3 AND m.ReservationType BETWEEN 0 AND 7 "
    "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber AND IFNULL(t.Type, '') <> '' "
    "LEFT JOIN ConferenceRooms cr ON cr.ConferenceRoomNumber = l.ConferenceRoomNumber "
    "LEFT JOIN ConferenceRoomTables tab ON tab.ConferenceRoomTableNumber = l.ConferenceRoomSetupNumber "
    "LEFT JOIN ReservationAddress ga ON ga.AddressNumber = (SELECT a.ADDRESSNUMBER FROM ReservationAddressXTab a "
    "WHERE a.REFERENCENUMBER = r.ReferenceNumber AND a.GUESTNUMBER = r.GuestNumber AND a.AddressTypeNumber = 1 LIMIT 1) "
    "WHERE l.ArrivalDate <= ?2 AND l.DepartureDate >= ?1 AND IFNULL(l.TableBooking, 0) = 0 "
    "AND (IFNULL(l.SchemePattern, 0) = 0 OR l.LinkLineNumber IS NOT NULL) AND l.ReferenceNumber > 0 "
    "ORDER BY l.ReferenceNumber, l.ScreenLine, l.ReservationConfLineNumber";

// The arrangement lines from ?1 to ?2 of the reservations that hold a hall line in the period,
// within their stay (the rows before cancelled), of the ware groups %1: reservation, day,
// time, departure time, pieces, text, group and the reservation's line of the line's hall
// (-1 for none); each line once per reservation, in the order of its number (the query's).
const char* const LineSelect =
    "WITH res AS (SELECT DISTINCT ReferenceNumber AS Ref FROM ReservationConferenceLine WHERE ArrivalDate <= ?2 AND DepartureDate >= ?1), "
    "stay AS (SELECT ReferenceNumber AS Ref, MIN(ArrivalDate) AS First, MAX(DepartureDate) AS Last FROM Reservations "
    "WHERE Status < 7 AND ReferenceNumber IN (SELECT Ref FROM res) GROUP BY ReferenceNumber), "
    "hl AS (SELECT ReferenceNumber AS Ref, ConferenceRoomNumber AS Hall, MIN(ReservationConfLineNumber) AS Line "
    "FROM ReservationConferenceLine WHERE ReferenceNumber IN (SELECT Ref FROM res) GROUP BY ReferenceNumber, ConferenceRoomNumber) "
    "SELECT x.ReferenceNumber, al.[Date], al.Time, al.DepartureTime, al.Pieces, al.WareText, w.WareGroupNumber, IFNULL(hl.Line, -1) "
    "FROM stay s JOIN ArrangementReservationsXtab x ON x.ReferenceNumber = s.Ref "
    "JOIN ArrangementLines al ON al.ArrangementLineNumber = x.ArrangementLineNumber AND al.[Date] >= ?1 AND al.[Date] <= ?2 "
    "AND al.WareNumber > 0 AND al.[Date] >= s.First AND al.[Date] <= s.Last "
    "JOIN Ware w ON w.WareNumber = al.WareNumber AND w.WareGroupNumber IN (%1) "
    "LEFT JOIN hl ON hl.Ref = x.ReferenceNumber AND hl.Hall = al.HallNumber "
    "GROUP BY x.ReferenceNumber, al.ArrangementLineNumber ORDER BY al.ArrangementLineNumber";

using BenchSupport::ColumnText;

// A printed hall row: its day, reservation, guest, kind (0 a hall, 1 the lines without
// hall), hall number and the texts, and the reservation's line it stands for.
struct THallRow {
    QString Day;
    int Reference = 0, Guest = 0, Order = 0, Number = 0, Line = -1;
    QString Name, Type, Setup, FullName;
};

struct TLine {
    QString Time, DepartureTime, WareText;
    int Pieces = 0, Group = 0;
};

// The line's key: its reservation's hall line, the reservation and the day.
using TLineKey = std::tuple<int, int, QString>;
struct TLineKeyHash {
    size_t operator()(const TLineKey& AKey) const
    {
        return qHash(std::get<2>(AKey), size_t(std::get<0>(AKey)) * 31 + size_t(std::get<1>(AKey)));
    }
};

// The texts of the page head, the same on every page: the type, status and AV group criteria,
// the hotel and the printing line; and whether the lines show their departure time.
struct TPageTexts {
    QString Types, Statuses, AVGroup, Hotel, System;
    bool DepartureTime = false;
};

struct TDrawn {
    int Rows = 0;
    int Lines = 0;
    int Pages = 0;
};

void Step(sqlite3* db, sqlite3_stmt* AStmt, const std::function<void(sqlite3_stmt*)>& ARow)
{
    int rc;
    while ((rc = sqlite3_step(AStmt)) == SQLITE_ROW)
        ARow(AStmt);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// The hall rows and their lines laid out on A4 portrait as the report lays them out, published
// through ADevice (the window's kind of PDF device, so that the two sides differ only in what
// comes before it).
TDrawn Direct(sqlite3* db, const QByteArray& ALineSql, const QByteArray& AFirst, const QByteArray& ALast, int AHotel, int AVGroup,
              const TPageTexts& ATexts, TppPDFDevice& ADevice)
{
    const QDate first = QDate::fromString(QString::fromLatin1(AFirst), S("yyyyMMdd"));
    const QDate last = QDate::fromString(QString::fromLatin1(ALast), S("yyyyMMdd"));
    // The hall rows per day of the period, and the row of the reservation's lines without hall
    // wherever the reservation or the day changes in the hall list's order, as the window
    // adds it.
    std::vector<THallRow> rows;
    {
        const BenchSupport::TSqliteStatement halls = BenchSupport::PreparePeriodSelect(db, HallSelect, AFirst, ALast, AHotel);
        int lastReference = -1;
        QString lastDay;
        Step(db, halls.get(), [&](sqlite3_stmt* s) {
            THallRow row;
            row.Reference = sqlite3_column_int(s, 0);
            row.Guest = sqlite3_column_int(s, 1);
            row.Line = sqlite3_column_int(s, 2);
            row.Number = sqlite3_column_int(s, 5);
            row.Name = ColumnText(s, 6);
            row.Type = ColumnText(s, 7);
            row.Setup = ColumnText(s, 8);
            const QString lastName = ColumnText(s, 9), firstName = ColumnText(s, 10);
            row.FullName = firstName.isEmpty() ? lastName : lastName + S(", ") + firstName;
            const QDate from = std::max(first, QDate::fromString(ColumnText(s, 3).left(8), S("yyyyMMdd")));
            const QDate to = std::min(last, QDate::fromString(ColumnText(s, 4).left(8), S("yyyyMMdd")));
            for (QDate d = from; d <= to; d = d.addDays(1)) {
                row.Day = d.toString(S("yyyyMMdd"));
                rows.push_back(row);
                if (row.Reference != lastReference || row.Day != lastDay) {
                    lastReference = row.Reference;
                    lastDay = row.Day;
                    THallRow none;
                    none.Day = row.Day;
                    none.Reference = row.Reference;
                    none.Order = 1;
                    none.Name = S("Arrangement without hall");
                    none.FullName = row.FullName;
                    rows.push_back(none);
                }
            }
        });
    }
    std::stable_sort(rows.begin(), rows.end(), [](const THallRow& a, const THallRow& b) {
        return std::tie(a.Day, a.Reference, a.Guest, a.Order, a.Number) < std::tie(b.Day, b.Reference, b.Guest, b.Order, b.Number);
    });
    std::unordered_map<TLineKey, std::vector<TLine>, TLineKeyHash> lines;
    {
        const BenchSupport::TSqliteStatement select = BenchSupport::Prepare(db, ALineSql.constData());
        if (sqlite3_bind_text(select.get(), 1, AFirst.constData(), int(AFirst.size()), SQLITE_STATIC) != SQLITE_OK
            || sqlite3_bind_text(select.get(), 2, ALast.constData(), int(ALast.size()), SQLITE_STATIC) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        Step(db, select.get(), [&](sqlite3_stmt* s) {
            TLine line;
            line.Time = ColumnText(s, 2);
            line.DepartureTime = ColumnText(s, 3);
            line.Pieces = sqlite3_column_int(s, 4);
            line.WareText = ColumnText(s, 5);
            line.Group = sqlite3_column_int(s, 6);
            lines[TLineKey{sqlite3_column_int(s, 7), sqlite3_column_int(s, 0), ColumnText(s, 1).left(8)}].push_back(std::move(line));
        });
    }

    constexpr double kLine = 4.5, kLeft = 10, kTop = 10 + 18, kFooter = 297 - 10 - 6.5, kBottom = kFooter, kWidth = 190;
    constexpr TppTextAlignment kRight = TppTextAlignment::taRightJustified;
    TppFont plain;
    plain.Size = 9;
    TppFont bold = plain;
    bold.Bold = true;
    TppFont title = bold;
    title.Size = 12;
    // The pages are held until the end, when their count is known for "Page n of m".
    std::vector<TppPage> pages;
    // A reservation is kept on one page: it is laid out once without drawing to see whether
    // it fits where it stands, and begins a new page when it does not (unless at the top).
    bool draw = true, overflow = false;
    const auto text = [&](double x, double y, double w, const QString& s, const TppFont& f,
                          TppTextAlignment align = TppTextAlignment::taLeftJustified) {
        if (draw)
            BenchSupport::AddText(pages.back(), QRectF(kLeft + x, y, w, kLine), s, f, align);
    };
    const auto hline = [&](double y) {
        if (draw)
            BenchSupport::AddRule(pages.back(), kLeft, y, kWidth);
    };
    double y = kTop;
    const auto head = [&] {
        pages.emplace_back();
        pages.back().Width = 210;
        pages.back().Height = 297;
        text(0, 10.5, kWidth, ATexts.Types, plain);
        text(0, 14.5, kWidth, ATexts.Statuses, plain);
        text(0, 18.5, kWidth - 82, ATexts.AVGroup, plain);
        text(kWidth - 80, 18.5, 80, ATexts.Hotel, plain, kRight);
        text(kWidth - 80, 22.5, 80, ATexts.System, plain, kRight);
        hline(kFooter + 0.5);
        y = kTop;
    };
    const auto room = [&](double AHeight) {
        if (y + AHeight <= kBottom)
            return;
        if (!draw) {
            overflow = true;
            return;
        }
        head();
    };
    const auto reservation = [&](std::vector<THallRow>::const_iterator ABegin, std::vector<THallRow>::const_iterator AEnd) {
        const THallRow& first = *ABegin;
        room(3 * kLine + 1);
        text(0, y + 0.5, 32, S("Name:"), bold);
        text(32, y + 0.5, kWidth - 32, first.FullName, plain);
        text(0, y + 0.5 + kLine, 32, S("Reference number:"), bold);
        text(32, y + 0.5 + kLine, kWidth - 32, QString::number(first.Reference), plain);
        text(0, y + 0.5 + 2 * kLine, 32, S("Contact person:"), bold);
        text(32, y + 0.5 + 2 * kLine, kWidth - 32, first.FullName, plain);
        y += 3 * kLine + 1;
        int drawnLines = 0;
        for (auto row = ABegin; row != AEnd; ++row) {
            room(kLine + 1);
            text(0, y, 14, row->Number ? QString::number(row->Number) : QString(), plain);
            text(16, y, 40, row->Type, plain);
            text(58, y, 70, row->Name, bold);
            text(130, y, 60, row->Setup, plain);
            y += kLine;
            const auto found = lines.find(TLineKey{row->Order == 1 ? -1 : row->Line, row->Reference, row->Day});
            if (found != lines.end()) {
                room(kLine + 0.5);
                text(10, y, 12, S("From"), bold);
                if (ATexts.DepartureTime)
                    text(24, y, 12, S("To"), bold);
                text(38, y, 12, S("Pcs."), bold, kRight);
                text(54, y, 62, S("Arrangement"), bold);
                text(118, y, 62, S("AV"), bold);
                y += kLine + 0.5;
                for (const TLine& line : found->second) {
                    room(2 * kLine);
                    text(10, y, 12, line.Time, plain);
                    if (ATexts.DepartureTime)
                        text(24, y, 12, line.DepartureTime, plain);
                    text(38, y, 12, QString::number(line.Pieces), plain, kRight);
                    text(line.Group == AVGroup ? 118 : 54, y, 62, line.WareText, plain);
                    benchmark::DoNotOptimize(line.DepartureTime);
                    y += 2 * kLine;
                    ++drawnLines;
                }
            } else {
                // The row's band ends a millimetre under the hall, or where its lines end.
                y += 1;
            }
        }
        room(2);
        hline(y + 1);
        y += 2;
        return drawnLines;
    };
    head();
    TDrawn drawn;
    for (auto begin = rows.cbegin(); begin != rows.cend();) {
        auto end = begin;
        while (end != rows.cend() && end->Day == begin->Day && end->Reference == begin->Reference)
            ++end;
        if (begin == rows.cbegin() || begin->Day != (begin - 1)->Day) {
            room(9);
            hline(y + 0.5);
            text(0, y + 1.5, kWidth,
                 S("Hall/Arr. overview for ") + DateToStr(DateTimeFromQDate(QDate::fromString(begin->Day, S("yyyyMMdd")))), title,
                 TppTextAlignment::taCentered);
            hline(y + 7.5);
            y += 9;
        }
        if (y > kTop) {
            const double at = y;
            draw = false;
            overflow = false;
            reservation(begin, end);
            draw = true;
            y = at;
            if (overflow)
                head();
        }
        drawn.Lines += reservation(begin, end);
        drawn.Rows += int(end - begin);
        begin = end;
    }
    // "Page n of m" at the foot of every page, now that the count is known.
    TppPages made;
    for (size_t i = 0; i < pages.size(); ++i) {
        BenchSupport::AddText(pages[i], QRectF(kLeft + kWidth - 60, kFooter + 1.5, 60, kLine),
                              QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size()), plain, kRight);
        made.push_back(std::move(pages[i]));
    }
    ADevice.Publish(made);
    drawn.Pages = int(made.size());
    return drawn;
}

void BM_HallArrangementOverviewYearRatio(benchmark::State& state)
{
    TReportWindowBench bench("HallArrangementOverviewBench");
    const TDemoFixture& fixture = bench.Fixture();
    TBenchmarkPool& pool = bench.Pool();

    // A year, half of it before the system date: the demo's bookings reach six months either
    // side of it.
    const QDate from = fixture.Options().Today.addMonths(-6);
    const QDate to = from.addYears(1).addDays(-1);
    std::unique_ptr<THallArrangementOverviewFrom> form(
        TFormVelkado::Create<THallArrangementOverviewFrom>(nullptr, S("HallArrangementOverview")));
    form->SetToDate(DateTimeFromQDate(to));
    form->SetFromDate(DateTimeFromQDate(from));
    form->bbtnSelectAllStatusClick(true);
    form->bbtnSelectAllTypesClick(true);
    if (!form->cxcbHallRessourceType->isHidden())
        form->cxcbHallRessourceType->SetCheckedAll();
    form->btnWareGroupsAll->click();
    form->btnWareAll->click();
    for (QCheckBox* c : {form->cbReceptionNote, form->cbArrangementNotes, form->cbSalesNotes, form->cbShowArrangementLineNote,
                         form->cbIncludeTableNote, form->cbShowOnlyWithArrangement})
        c->setChecked(false);
    const int avGroup = form->cbWareGroupAV->currentIndex() >= 0 ? form->cbWareGroupAV->currentData().toInt() : -1;
    // The yardstick takes the window's ware groups.
    const QByteArray lineSql = S(LineSelect).arg(TCheckListBoxCL::GetCheckedObjects(form->clWareGroup, true)).toUtf8();
    const QByteArray first = from.toString(S("yyyyMMdd")).toUtf8(), last = to.toString(S("yyyyMMdd")).toUtf8();

    // The page head's texts as the window's header prints them (its printing time once).
    TPageTexts texts;
    texts.Types = form->GetTypeText();
    texts.Statuses = form->GetStatusText();
    texts.AVGroup = form->AVCriteriaText();
    texts.Hotel = THallArrangementOverviewFrom::GetHotelNameString(form->rcblHotel);
    texts.System = THallArrangementOverviewFrom::GetSystemInfoText();
    texts.DepartureTime = THotelSetupTX::SettingBool(TSetting::hsUseDepTimeInArrangement);

    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(S("hall-arrangement.pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(pool.FileName());
    sqlite3* db = opened.get();
    const BenchSupport::TBiggestHotel hotel = BenchSupport::BiggestHotel(db);
    int rows = 0, pages = 0;
    TDrawn direct;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            pages = BenchSupport::PublishPrepared(form->PrepareNew(), pdf, "the year has no hall bookings");
            rows = form->HallRows()->RecordCount();
        },
        [&] { direct = Direct(db, lineSql, first, last, hotel.Hotel, avGroup, texts, directPdf); });
    BenchSupport::KeepOutput(directPdf.FileName(), S("direct.pdf"));
    state.counters["rows"] = rows;
    state.counters["direct_rows"] = direct.Rows;
    state.counters["direct_lines"] = direct.Lines;
    state.counters["pages"] = pages;
    state.counters["direct_pages"] = direct.Pages;
    if (rows != direct.Rows)
        state.SkipWithError("the window's hall rows differ from the direct select's");
    BenchSupport::WriteWindowOutput(*form, [&] { return form->HallRows(); }, S("hall-arrangement.txt"), S("hall-arrangement.pdf"));
    form.reset();
}
BENCHMARK(BM_HallArrangementOverviewYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
