// The room-service list ("Arrangement - Room Service") of a year from six months before the
// system date for the 300-room hotel of the large demo database (the demo's arrangement lines
// reach about six months either side of it), every department of the hotel, ware group, ware
// and reservation type, extras and packet lines, by name, a page per day: the window's
// PrepareNew (the arrangement lines of the period with a room, one row per line and guest
// row, with the guest's and company's names and the guest row's share of the pieces) and the
// report run and written as PDF; against one hand-written select of the same rows and columns
// through the SQLite C API, every value read, laid out as the list lays them out (a page per
// day, the names, companies, rooms and wares wrapped in their columns, the day's and the grand
// totals of pax and pieces) on pages made by hand and written by the same PDF device.
//
// BM_RoomServiceYearRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over direct CPU time. The run stops when the two sides' rows, pax
// or pieces differ. With VELKADO_BENCH_OUT the window's rows (room-service.txt) and its PDF
// (room-service.pdf) are written there, and the yardstick's PDF (room-service-direct.pdf).
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "ReportWindowBench.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/DateTime.h"
#include "Units/data/StringResCL.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/RoomServiceFormUnit_W10.h"
#include "Units/shell/HotelCheckListBox.h"
#include "tools/demo/DemoFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The period's arrangement lines (?1 to ?2, "yyyymmdd") of the wares and groups not marked
// deleted, of the guest rows neither cancelled nor no-show of the reservations of the types
// %1 and hotels %2, linked to one of the departments %3, each row with a guest address and a
// room: the line's own room line when it has one, else the guest row's first; a line comes
// once per guest row. A booking row (guest 0) takes the line's pieces and its room line's
// persons; a guest row the pieces shared evenly among the line's guest rows of the booking
// (the remainder to the lowest guest numbers) and its own persons. By day and guest name.
const char* const DirectSelect =
    "SELECT DISTINCT al.[Date], al.ArrangementLineNumber, r.ReferenceNumber, r.GuestNumber, r.Status, CAST(ro.Number AS TEXT), al.[Time], "
    " CASE WHEN r.GuestNumber = 0 THEN al.Pieces ELSE "
    "  (SELECT CAST(al.Pieces AS INTEGER) / COUNT(DISTINCT s.GuestNumber) "
    "   + (COUNT(DISTINCT CASE WHEN s.GuestNumber < r.GuestNumber THEN s.GuestNumber END) < CAST(al.Pieces AS INTEGER) % COUNT(DISTINCT s.GuestNumber)) "
    "   FROM ArrangementReservationsXtab s WHERE s.ArrangementLineNumber = al.ArrangementLineNumber AND s.ReferenceNumber = r.ReferenceNumber "
    "   AND s.GuestNumber > 0) END, "
    " CASE WHEN r.GuestNumber = 0 THEN IFNULL(rl.Adults, 0) + IFNULL(rl.Children1, 0) + IFNULL(rl.Children2, 0) "
    "      ELSE IFNULL(r.Adults, 0) + IFNULL(r.Children1, 0) + IFNULL(r.Children2, 0) END, "
    " (SELECT CASE WHEN IFNULL(ra.FirstName, '') = '' THEN ra.LastName ELSE ra.LastName || ', ' || ra.FirstName END "
    "  FROM ReservationAddressXTab rax JOIN ReservationAddress ra ON ra.AddressNumber = rax.AddressNumber "
    "  WHERE rax.ReferenceNumber = r.ReferenceNumber AND rax.GuestNumber = r.GuestNumber AND rax.AddressTypeNumber = 1 "
    "  ORDER BY rax.AddressNumber LIMIT 1) AS GuestName, "
    " (SELECT ra.LastName FROM ReservationAddressXTab rax JOIN ReservationAddress ra ON ra.AddressNumber = rax.AddressNumber "
    "  WHERE rax.ReferenceNumber = r.ReferenceNumber AND rax.GuestNumber = r.GuestNumber AND rax.AddressTypeNumber <> 1 "
    "  ORDER BY rax.AddressTypeNumber, rax.AddressNumber LIMIT 1), "
    " al.WareText "
    "FROM ArrangementLines al "
    "JOIN Ware w ON w.WareNumber = al.WareNumber AND w.MarkAsDeleted IS NULL "
    "JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber AND IFNULL(g.MarkAsDeleted, '0') = '0' "
    "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
    "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber AND r.Status NOT IN (7, 8) "
    "JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber AND m.ReservationType IN (%1) AND m.HotelNumber IN (%2) "
    "JOIN ReservationRoomLineXTab rx ON rx.ReferenceNumber = r.ReferenceNumber AND rx.GuestNumber = r.GuestNumber "
    " AND rx.LineNumber = IFNULL((SELECT MIN(arx.LineNumber) FROM ArrangementRoomXtab arx WHERE arx.ArrangementLineNumber = al.ArrangementLineNumber), "
    "  (SELECT MIN(own.LineNumber) FROM ReservationRoomLineXTab own WHERE own.ReferenceNumber = r.ReferenceNumber AND own.GuestNumber = r.GuestNumber)) "
    "JOIN ReservationRoomLine rl ON rl.LineNumber = rx.LineNumber "
    "JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber AND ro.Number > 0 "
    "WHERE al.[Date] >= ?1 AND al.[Date] <= ?2 "
    " AND EXISTS (SELECT 1 FROM ArrangementLineDepartmentXTab ad WHERE ad.FK_ArrangementLineNumber = al.ArrangementLineNumber "
    "  AND ad.FK_DepartmentNumber IN (%3)) "
    " AND EXISTS (SELECT 1 FROM ReservationAddressXTab a WHERE a.ReferenceNumber = r.ReferenceNumber AND a.GuestNumber = r.GuestNumber "
    "  AND a.AddressTypeNumber = 1) "
    "ORDER BY al.[Date], GuestName";

enum TColumnIndex { ciDate, ciLine, ciReference, ciGuest, ciStatus, ciRoom, ciTime, ciPieces, ciPax, ciGuestName, ciCompany, ciWare };

// A printed column: left edge and width in millimetres from the left margin, as the list's.
struct TDirectColumn {
    double Left, Width;
    bool Right;
    bool Wraps;
};
constexpr TDirectColumn kRoom{0, 12, false, true}, kName{13, 34, false, true}, kCompany{48, 30.8, false, true},
    kStatus{79, 5, false, false}, kReference{85, 16, false, false}, kPax{102, 8, true, false}, kDay{112, 10, false, false},
    kTime{123, 10, false, false}, kPieces{134, 8, true, false}, kWare{144, 34, false, true}, kServed{179, 13, false, false};
const std::pair<TDirectColumn, const char*> kHeads[] = {
    {kRoom, "Room"},     {kName, "Name"},     {kCompany, "Company/Agency/Agent"}, {kStatus, "St"},   {kReference, "Ref. no."},
    {kPax, "Pax"},       {kDay, "Date"},      {kTime, "Time"},                    {kPieces, "Pcs"},  {kWare, "Arrangement"},
    {kServed, "Served"}};
const char kStatusLetters[] = "CPGWTIOXN";

// What each page's header prints besides the title and the column heads.
struct TDirectHeader {
    QString Departments, Types, Includes, Hotel, Info;
};

// The totals the two sides are compared by.
struct TTotals {
    int Rows = 0;
    long long Pax = 0, Pieces = 0;
};

// The rows laid out as the list lays them out, onto pages made by hand and written by the
// tree's PDF device (the window's own, so that the two sides differ only in what comes before
// it): a page per day under the header (criteria lines, hotel, title of the day, column
// heads), a row per line with its texts wrapped within their columns (a row as high as its
// most lines) and a rule to tick, the day's totals, the grand total after the last day and
// "Page n of m" over the day's pages.
class TDirectList {
public:
    explicit TDirectList(const TDirectHeader& AHeader)
        : FHeader(AHeader)
    {
    }

    const TppPages& Pages() const { return FPages; }

    TTotals Draw(sqlite3_stmt* AStatement)
    {
        TTotals all;
        long long dayPax = 0, dayPieces = 0;
        QString day;
        std::vector<TRowText> texts;
        int rc;
        while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW) {
            const auto column = [AStatement](int i) { return BenchSupport::ColumnText(AStatement, i); };
            const QString date = column(ciDate).trimmed();
            if (date != day) {
                if (!day.isEmpty()) {
                    DayTotals(dayPax, dayPieces);
                    EndDay();
                }
                day = date;
                dayPax = dayPieces = 0;
                FTitleText = QStringLiteral("Room Service List on ") + date.mid(6, 2) + QLatin1Char('-') + date.mid(4, 2) + QLatin1Char('-')
                             + date.left(4);
                StartPage();
            }
            const int status = sqlite3_column_int(AStatement, ciStatus), guest = sqlite3_column_int(AStatement, ciGuest);
            const int pax = sqlite3_column_int(AStatement, ciPax), pieces = sqlite3_column_int(AStatement, ciPieces);
            benchmark::DoNotOptimize(sqlite3_column_int64(AStatement, ciLine));
            const QString reference = column(ciReference);
            texts.clear();
            texts.push_back({kRoom, column(ciRoom)});
            texts.push_back({kName, column(ciGuestName)});
            texts.push_back({kCompany, column(ciCompany)});
            texts.push_back({kStatus, status >= 0 && status < 9 ? QString(QLatin1Char(kStatusLetters[status])) : QString::number(status)});
            texts.push_back({kReference, guest > 0 ? reference + QLatin1Char('/') + QString::number(guest) : reference});
            texts.push_back({kPax, QString::number(pax)});
            texts.push_back({kDay, date.mid(6, 2) + QLatin1Char('/') + date.mid(4, 2)});
            texts.push_back({kTime, column(ciTime)});
            texts.push_back({kPieces, QString::number(pieces)});
            texts.push_back({kWare, column(ciWare)});
            const double height = std::max(LayOut(texts), kRowHeight) + kServedGap;
            if (FY + height > kBottom)
                NewPage();
            for (const TRowText& t : texts)
                DrawText(t);
            Rule(kServed.Left, FY + kRowHeight - 0.8, kServed.Width);
            FY += height;
            dayPax += pax;
            dayPieces += pieces;
            all.Pax += pax;
            all.Pieces += pieces;
            ++all.Rows;
        }
        if (rc != SQLITE_DONE)
            throw std::runtime_error("the direct select failed");
        if (!day.isEmpty()) {
            DayTotals(dayPax, dayPieces);
            if (FY + kTotalHeight > kBottom)
                NewPage();
            Totals(QStringLiteral("Grand total:"), all.Pax, all.Pieces);
            EndDay();
        }
        return all;
    }

private:
    static constexpr double kLeft = 8, kTop = 8, kWidth = 210 - 16, kInfoWidth = 60;
    static constexpr double kRowHeight = 4, kServedGap = 0.5, kHeaderHeight = 27.252, kTotalHeight = 6, kFooter = 5;
    static constexpr double kBottom = 297 - 8 - kFooter;

    struct TRowText {
        TDirectColumn Column;
        QString Text;
        QStringList Lines;   // the wrapped lines of a wrapping column
    };

    // Wraps the row's wrapping texts; the row's height.
    double LayOut(std::vector<TRowText>& ATexts)
    {
        qsizetype lines = 1;
        for (TRowText& t : ATexts) {
            if (!t.Column.Wraps || t.Text.isEmpty())
                continue;
            t.Lines = FWrapped.Lines(t.Column.Left, t.Text, FFonts.Font, t.Column.Width);
            lines = std::max(lines, t.Lines.size());
        }
        return kRowHeight + FFonts.Line * double(lines - 1);
    }

    void DrawText(const TRowText& AText)
    {
        if (!AText.Column.Wraps) {
            Text(AText.Column.Left, FY, AText.Column.Width, AText.Text,
                 AText.Column.Right ? TppTextAlignment::taRightJustified : TppTextAlignment::taLeftJustified);
            return;
        }
        for (qsizetype i = 0; i < AText.Lines.size(); ++i)
            Text(AText.Column.Left, FY + FFonts.Line * double(i), AText.Column.Width, AText.Lines.at(i));
    }

    void Text(double x, double y, double w, const QString& s, TppTextAlignment AAlignment = TppTextAlignment::taLeftJustified,
              const TppFont* AFont = nullptr, double AHeight = 0)
    {
        BenchSupport::AddText(FPage, QRectF(kLeft + x, y, w, AHeight > 0 ? AHeight : FFonts.Line), s, AFont ? *AFont : FFonts.Font, AAlignment);
    }

    void Rule(double x, double y, double w) { BenchSupport::AddRule(FPage, kLeft + x, y, w); }

    void Totals(const QString& ALabel, long long APax, long long APieces)
    {
        Text(kStatus.Left, FY + 1, 18, ALabel, TppTextAlignment::taLeftJustified, &FFonts.Bold);
        Text(kPax.Left - 4, FY + 1, kPax.Width + 4, QString::number(APax), TppTextAlignment::taRightJustified, &FFonts.Bold);
        Text(kPieces.Left - 4, FY + 1, kPieces.Width + 4, QString::number(APieces), TppTextAlignment::taRightJustified, &FFonts.Bold);
        FY += kTotalHeight;
    }

    void DayTotals(long long APax, long long APieces)
    {
        if (FY + kTotalHeight > kBottom)
            NewPage();
        Rule(kPax.Left, FY + 0.5, kPieces.Left + kPieces.Width - kPax.Left);
        Totals(QStringLiteral("Total:"), APax, APieces);
    }

    void StartPage()
    {
        FPage = TppPage();
        const double criteria = kWidth - kInfoWidth - 2;
        Text(0, kTop, criteria, FHeader.Departments);
        const QStringList types = ppWrapText(FHeader.Types, FFonts.Font, criteria);
        for (qsizetype i = 0; i < types.size() && i < 2; ++i)
            Text(0, kTop + kRowHeight + FFonts.Line * double(i), criteria, types.at(i));
        Text(0, kTop + 3 * kRowHeight, criteria, FHeader.Includes);
        Text(kWidth - kInfoWidth, kTop, kInfoWidth, FHeader.Hotel, TppTextAlignment::taRightJustified);
        Text(kWidth - kInfoWidth, kTop + kRowHeight, kInfoWidth, FHeader.Info, TppTextAlignment::taRightJustified);
        Text(0, kTop + 4 * kRowHeight + 0.5, kWidth, FTitleText, TppTextAlignment::taCentered, &FFonts.Title, 5.5);
        for (const auto& [column, head] : kHeads)
            Text(column.Left, kTop + kHeaderHeight - kRowHeight - 1, column.Width, QString::fromLatin1(head),
                 column.Right ? TppTextAlignment::taRightJustified : TppTextAlignment::taLeftJustified, &FFonts.Bold);
        Rule(0, kTop + kHeaderHeight - 0.5, kWidth);
        FY = kTop + kHeaderHeight;
    }

    // The page ends; its number is written once the day's pages are counted.
    void EndPage() { FDayPages.push_back(std::move(FPage)); }

    void NewPage()
    {
        EndPage();
        StartPage();
    }

    void EndDay()
    {
        EndPage();
        const int count = int(FDayPages.size());
        for (int i = 0; i < count; ++i) {
            FPage = std::move(FDayPages[size_t(i)]);
            Text(0, kBottom + 1, kWidth, QStringLiteral("Page %1 of %2").arg(i + 1).arg(count), TppTextAlignment::taCentered);
            FPages.push_back(std::move(FPage));
        }
        FDayPages.clear();
    }

    TDirectHeader FHeader;
    const BenchSupport::TListFonts FFonts = BenchSupport::ListFonts(7.5, 11);
    // Rooms, names, companies and wares repeat.
    BenchSupport::TWrappedTexts FWrapped;
    TppPages FPages;
    std::vector<TppPage> FDayPages;
    TppPage FPage;
    QString FTitleText;
    double FY = 0;
};

// The window's rows, pax and pieces.
TTotals WindowTotals(TDataSet& ARows)
{
    TTotals totals;
    TField* pax = ARows.FieldByName(S("Pax"));
    TField* pieces = ARows.FieldByName(S("Pieces"));
    for (ARows.First(); !ARows.Eof(); ARows.Next()) {
        totals.Pax += pax->AsInteger();
        totals.Pieces += pieces->AsInteger();
        ++totals.Rows;
    }
    return totals;
}

void BM_RoomServiceYearRatio(benchmark::State& state)
{
    TReportWindowBench bench("RoomServiceBench");
    const BenchSupport::TReportDemo demo = bench.OpenDemo();
    sqlite3* db = demo.Db();
    const BenchSupport::TBiggestHotel& hotel = demo.Hotel;

    const QDate from = demo.Year.First, to = demo.Year.Last;
    std::unique_ptr<TRoomServiceForm> form(TFormVelkado::Create<TRoomServiceForm>(nullptr, S("ReportsRoomService")));
    form->SetHotelNumberCSV(QString::number(hotel.Hotel));
    form->SetFormComponents();
    form->HotelsChanged();
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(to));
    form->rbGroupByAll->setChecked(true);
    form->rbSortName->setChecked(true);
    form->sbArrangementPerDay->setChecked(true);
    form->cbInclWithoutRoom->setChecked(false);
    form->cbShowRoomName->setChecked(false);
    form->cbGroupByHotel->setChecked(false);
    form->cbOnlyArrival->setChecked(false);
    form->cbOnlyDeparture->setChecked(false);

    // The yardstick takes the window's own lists: the same hotels, types and departments.
    if (!form->UncheckedWareGroups().isEmpty() || !form->UncheckedWares().isEmpty() || form->EnableRoomInRoom())
        throw std::runtime_error("the yardstick expects every ware group and ware and no rooms within rooms");
    const QByteArray sql = S(DirectSelect)
                               .arg(TStringRes::ReservationTypeToCSV(form->TypeSet()), form->CheckedHotels(), form->CheckedDepartments())
                               .toUtf8();
    const QByteArray first = demo.Year.First8(), last = demo.Year.Last8();
    const TDirectHeader header{form->DepartmentsLine(), form->TypesLine(), form->IncludesLine(),
                               TRoomServiceForm::GetHotelNameString(form->rcblHotel), TRoomServiceForm::GetSystemInfoText()};

    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(S("room-service.pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    TTotals window, direct;
    int pages = 0, directPages = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            pages = BenchSupport::PublishPrepared(form->PrepareNew(), pdf, "the year has no room-service lines");
            window = WindowTotals(*form->ArrangementLines()->Client());
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::Prepare(db, sql.constData());
            sqlite3_stmt* stmt = statement.get();
            if (sqlite3_bind_text(stmt, 1, first.constData(), int(first.size()), SQLITE_STATIC) != SQLITE_OK
                || sqlite3_bind_text(stmt, 2, last.constData(), int(last.size()), SQLITE_STATIC) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            TDirectList list(header);
            direct = list.Draw(stmt);
            directPdf.Publish(list.Pages());
            directPages = int(list.Pages().size());
        });
    state.counters["rows"] = window.Rows;
    state.counters["direct_rows"] = direct.Rows;
    state.counters["pages"] = pages;
    state.counters["direct_pages"] = directPages;
    state.counters["pieces"] = double(window.Pieces);
    state.counters["pax"] = double(window.Pax);
    if (window.Rows != direct.Rows || window.Pax != direct.Pax || window.Pieces != direct.Pieces)
        state.SkipWithError("the window's rows, pax or pieces differ from the direct select's");
    BenchSupport::KeepOutput(directPdf.FileName(), S("room-service-direct.pdf"));
    BenchSupport::WriteWindowOutput(*form, [&] { return form->ArrangementLines()->Client(); }, S("room-service.txt"), S("room-service.pdf"));
    form.reset();
}
BENCHMARK(BM_RoomServiceYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
