// The arrivals, in-house and departures report of a month for the 300-room demo hotel: the
// window prepares its three room lists and the layout, and the report runs both passes and
// is written as PDF; against the three bare selects of the same rows and columns (arrivals,
// the in-house rows of the month, each laid out for every day it is in house, departures)
// through the SQLite C API, every value read and laid out as the report lays it out (its
// header, columns, wrapping, row heights, section headings, totals and page texts) on pages
// made by hand and written by the same PDF device as the window's.
//
// BM_ArrInhDepMonthRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over direct CPU time. The run stops when the two sides' rows or
// pages differ. With VELKADO_BENCH_OUT the window's PDF (arrinhdep.pdf) and the yardstick's
// (direct.pdf) are written there.
#include "BenchSupport.h"
#include "ReportBenchDatabase.h"

#include "Platform/reporting/Devices.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/gui/MiscSMX.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/ArrInhDep.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The rows of a room list as the report prints them: booking rows by their room line, named
// guests by their own dates; "{a}" and "{d}" stand for the dates of the row, arrival and
// departure. Every column the report prints (room, room type, status, name, company or else
// agency, the stay's dates and times, persons, rooms, product, segment, payment, price and
// whether it was set by hand), and last the row's own two dates by which it is in house and
// its room line; in the report's order by reference, guest and room number.
QByteArray BareSelect(const char* ADates)
{
    const QString dates = QString::fromLatin1(ADates);
    const QString head = QString(dates).replace(S("{a}"), S("rl.ArrivalDate")).replace(S("{d}"), S("rl.DepartureDate"));
    const QString guest = QString(dates).replace(S("{a}"), S("r.ArrivalDate")).replace(S("{d}"), S("r.DepartureDate"));
    return S("SELECT r.ReferenceNumber, r.GuestNumber, COALESCE(ro.Number, ''), COALESCE(rt.Type, bt.Type, ''), r.Status, "
             "COALESCE(ra.LastName, ''), COALESCE(ra.FirstName, ''), COALESCE(NULLIF(rc.LastName, ''), ag.LastName, ''), "
             "CASE WHEN r.GuestNumber = 0 THEN rl.ArrivalDate ELSE r.ArrivalDate END, "
             "CASE WHEN r.GuestNumber = 0 THEN rl.ArrivalTime ELSE r.ArrivalTime END, "
             "CASE WHEN r.GuestNumber = 0 THEN rl.DepartureDate ELSE r.DepartureDate END, "
             "CASE WHEN r.GuestNumber = 0 THEN rl.DepartureTime ELSE r.DepartureTime END, "
             "CASE WHEN r.GuestNumber = 0 THEN rl.Adults ELSE r.Adults END, CASE WHEN r.GuestNumber = 0 THEN rl.Children1 ELSE r.Children1 END, "
             "CASE WHEN r.GuestNumber = 0 THEN rl.Children2 ELSE r.Children2 END, rl.NumberOfRooms, COALESCE(p.ProductName, ''), "
             "COALESCE(sg.Text, ''), COALESCE(w.WareName, ''), CASE WHEN r.GuestNumber = 0 THEN rl.Price ELSE r.Price END, "
             "CASE WHEN r.GuestNumber = 0 THEN rl.PriceOverwritten ELSE r.PriceOverwritten END, "
             "CASE WHEN r.GuestNumber = 0 THEN rl.ArrivalDate ELSE r.ArrivalDate END, "
             "CASE WHEN r.GuestNumber = 0 THEN rl.DepartureDate ELSE r.DepartureDate END, rl.LineNumber "
             "FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
             "AND x.GuestNumber = r.GuestNumber JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
             "LEFT JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber LEFT JOIN RoomTypes rt ON rt.RoomTypeNumber = ro.RoomTypeNumber "
             "LEFT JOIN RoomTypes bt ON bt.RoomTypeNumber = rl.BookedTypeNumber "
             "LEFT JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber "
             "AND ax.AddressTypeNumber = 1 LEFT JOIN ReservationAddress ra ON ra.AddressNumber = ax.AddressNumber "
             "LEFT JOIN ReservationAddressXTab cx ON cx.ReferenceNumber = r.ReferenceNumber AND cx.GuestNumber = r.GuestNumber "
             "AND cx.AddressTypeNumber = 2 LEFT JOIN ReservationAddress rc ON rc.AddressNumber = cx.AddressNumber "
             "LEFT JOIN ReservationAddressXTab gx ON gx.ReferenceNumber = r.ReferenceNumber AND gx.GuestNumber = r.GuestNumber "
             "AND gx.AddressTypeNumber = 3 LEFT JOIN ReservationAddress ag ON ag.AddressNumber = gx.AddressNumber "
             "LEFT JOIN Products p ON p.ProductNumber = CASE WHEN r.GuestNumber = 0 THEN rl.ProductNumber ELSE r.ProductNumber END "
             "LEFT JOIN Segments sg ON sg.Number = r.MarketSegment LEFT JOIN Ware w ON w.WareNumber = r.MethodOfPayment "
             "WHERE r.Status <= 6 AND r.ReferenceNumber > 0 AND rl.ArrivalDate <> rl.DepartureDate "
             "AND ((r.GuestNumber = 0 AND %1) OR (r.GuestNumber > 0 AND %2)) "
             "ORDER BY r.ReferenceNumber, r.GuestNumber, CAST(TRIM(COALESCE(ro.Number, '')) AS INTEGER), rl.LineNumber")
        .arg(head, guest)
        .toUtf8();
}

// The report's columns, left to right (mm from the margin), as its layout sets them: the
// texts that wrap stop short of the next column.
enum {
    cRoom, cType, cStatus, cName, cCompany, cArrival, cArrivalTime, cDeparture, cDepartureTime, cReference, cPax, cAdults,
    cChildren1, cChildren2, cRooms, cProduct, cSegment, cPayment, cPrice, cColumns
};
struct TDirectColumn {
    const char* Caption1;
    const char* Caption2;
    double Left, Width;
    bool Right, Wraps;
};
constexpr double WrapGap = 0.5;
const TDirectColumn Columns[cColumns] = {
    {"Room", "No", 0, 10, false, false},       {"Room", "Type", 10, 12, false, false},      {"S", "T", 22, 4, false, false},
    {"Name", "", 26, 34, false, true},         {"Company", "", 60, 28, false, true},        {"Arrival", "Date", 88, 12, false, false},
    {"", "Time", 100, 9, false, false},        {"Dept.", "Date", 109, 12, false, false},    {"", "Time", 121, 9, false, false},
    {"Ref.no.", "", 130, 17, false, false},    {"Pax", "", 147, 8, true, false},            {"Ad.", "", 155, 7, true, false},
    {"Ch1", "", 162, 7, true, false},          {"Ch2", "", 169, 7, true, false},            {"Pcs", "", 176, 7, true, false},
    {"Product", "", 185, 28, false, true},     {"Segment", "", 213, 20, false, true},       {"Payment", "", 233, 24, false, true},
    {"Total", "Price", 257, 27, true, false}};

// A row of a room list, every value read: the texts it prints, its persons and price for the
// sums and the dates ("yyyymmdd") by which it is in house (from its arrival up to the day
// before its departure).
struct TRoomRow {
    int Reference = 0, Guest = 0, Line = 0, Adults = 0, Children1 = 0, Children2 = 0, Rooms = 0;
    double Price = 0;
    bool PriceByHand = false;
    QString Texts[cColumns];
    QByteArray InFrom, InTo;
    bool InHouse(const QByteArray& ADay) const { return !InFrom.isNull() && !InTo.isNull() && InFrom <= ADay && InTo > ADay; }
};

// "dd/mm/yy" of eight digits; empty for no date.
QString ShortDay(const QString& AYmd)
{
    const QString ymd = AYmd.trimmed();
    if (ymd.size() != 8)
        return QString();
    return ymd.mid(6, 2) + QLatin1Char('/') + ymd.mid(4, 2) + QLatin1Char('/') + ymd.mid(2, 2);
}

// Every row of a prepared room-list select, its price in the price format AMoney (none when
// empty); an error of the library raises.
std::vector<TRoomRow> ReadRows(sqlite3* ADb, sqlite3_stmt* AStatement, const QString& AMoney)
{
    std::vector<TRoomRow> rows;
    const auto date = [AStatement](int i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(AStatement, i));
        return text ? QByteArray(text, sqlite3_column_bytes(AStatement, i)) : QByteArray();
    };
    const auto text = [AStatement](int i) { return BenchSupport::ColumnText(AStatement, i).trimmed(); };
    int rc;
    while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW) {
        TRoomRow row;
        row.Reference = sqlite3_column_int(AStatement, 0);
        row.Guest = sqlite3_column_int(AStatement, 1);
        row.Texts[cRoom] = text(2);
        row.Texts[cType] = text(3);
        row.Texts[cStatus] = RoomListReportParts::StatusLetter(sqlite3_column_int(AStatement, 4));
        const QString last = text(5), first = text(6);
        row.Texts[cName] = first.isEmpty() ? last : last + S(", ") + first;
        row.Texts[cCompany] = text(7);
        row.Texts[cArrival] = ShortDay(text(8));
        row.Texts[cArrivalTime] = text(9);
        row.Texts[cDeparture] = ShortDay(text(10));
        row.Texts[cDepartureTime] = text(11);
        row.Adults = sqlite3_column_int(AStatement, 12);
        row.Children1 = sqlite3_column_int(AStatement, 13);
        row.Children2 = sqlite3_column_int(AStatement, 14);
        row.Rooms = sqlite3_column_int(AStatement, 15);
        row.Texts[cProduct] = text(16);
        row.Texts[cSegment] = text(17);
        row.Texts[cPayment] = text(18);
        row.Price = sqlite3_column_double(AStatement, 19);
        row.PriceByHand = sqlite3_column_int(AStatement, 20) != 0;
        row.InFrom = date(21);
        row.InTo = date(22);
        row.Line = sqlite3_column_int(AStatement, 23);
        row.Texts[cReference] = RoomListReportParts::ReferenceText(row.Reference, row.Guest);
        const int pax = (row.Adults + row.Children1 + row.Children2) * row.Rooms;
        row.Texts[cPax] = QString::number(pax);
        row.Texts[cAdults] = QString::number(row.Adults);
        row.Texts[cChildren1] = QString::number(row.Children1);
        row.Texts[cChildren2] = QString::number(row.Children2);
        // The price's text only where the report prints prices (AMoney is empty where not).
        if (!AMoney.isEmpty())
            row.Texts[cPrice] = FormatFloat(AMoney, row.Price);
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(ADb));
    return rows;
}

// The page's texts the window prints above the column captions.
struct TDirectHeader {
    QString Title, Hotels, SystemInfo, RoomTypes, Owner;
};

// The rows laid out on A4 landscape as the report lays them out: the page's header (title,
// hotels, system information, criteria, the two caption lines and a rule) on every page, each
// section under its heading (the in-house guests and the departures on a new page), each row
// with its long texts wrapped under their columns and as tall as its most wrapped text, a
// totals line under a rule after each section, and "Page n of m" under a rule in each footer;
// published through the window's kind of PDF device, so that the two sides differ only in what
// comes before it.
class TDirectPages {
public:
    TDirectPages(TDirectHeader AHeader, const QString& AMoney, bool APrices)
        : FHeader(std::move(AHeader)), FMoney(AMoney), FPrices(APrices), FFonts(BenchSupport::ListFonts(FontSize, TitleFontSize)),
          FRow(FWrapped, FFonts.Font, FFonts.Line)
    {
        FHeading = FFonts.Bold;
        FHeading.Size = HeadingFontSize;
        FItalic = FFonts.Font;
        FItalic.Italic = true;
        StartPage();
    }

    // A section's heading, on a new page but for the first section.
    void Heading(const QString& AText)
    {
        if (FSections++ > 0)
            NewPage();
        else if (FY + HeadingHeight > BodyBottom)
            NewPage();
        Add(0, FY + 1, 80, AText, false, FHeading);
        FY += HeadingHeight;
        FSum = {};
        FHeads.clear();
        FLines.clear();
    }


    // A row; ADay is its day in the in-house section (from 0), 0 in the others.
    void Row(const TRoomRow& ARow, int ADay = 0)
    {
        // A room line's rooms count on its first row of the day (of the section, but in house).
        const qint64 lineDay = qint64(ARow.Line) * DaysInAMonth + ADay;
        const bool firstOfLine = !FLines.contains(lineDay);
        FLines.insert(lineDay);
        const int rooms = firstOfLine ? ARow.Rooms : 0;
        FRow.Clear();
        for (int c = 0; c < cColumns; ++c) {
            const TDirectColumn& column = Columns[c];
            if (c == cPrice)
                continue;
            FRow.Add({column.Left, column.Wraps ? column.Width - WrapGap : column.Width, column.Right},
                     c == cRooms ? QString::number(rooms) : ARow.Texts[c]);
        }
        const double height = FRow.Height(RowHeight);
        if (FY + height > BodyBottom && FY > BodyTop)
            NewPage();
        FRow.Draw(FPages.Page(), Margin, FY);
        if (FPrices)
            Add(Columns[cPrice].Left, FY, Columns[cPrice].Width, ARow.Texts[cPrice], true, ARow.PriceByHand ? FFonts.Font : FItalic);
        FY += height;
        // Persons once per stay: a named guest whose booking row the section has adds none.
        if (ARow.Guest == 0)
            FHeads.insert(ARow.Reference);
        if (ARow.Guest == 0 || !FHeads.contains(ARow.Reference)) {
            // Each column's own values: the persons of every room, the adults and children of one.
            FSum.Pax += qint64(ARow.Adults + ARow.Children1 + ARow.Children2) * ARow.Rooms;
            FSum.Adults += ARow.Adults;
            FSum.Children1 += ARow.Children1;
            FSum.Children2 += ARow.Children2;
        }
        FSum.Rooms += rooms;
        FSum.Price += ARow.Price;
    }

    // The section's totals line.
    void Totals()
    {
        if (FY + TotalsHeight > BodyBottom)
            NewPage();
        const double right = Columns[cPrice].Left + Columns[cPrice].Width;
        BenchSupport::AddRule(FPages.Page(), Margin + Columns[cPax].Left, FY + 0.5, right - Columns[cPax].Left);
        Add(Columns[cReference].Left, FY + 1, Columns[cReference].Width, S("Total:"), false, FFonts.Font);
        const auto count = [](long long n) { return n == 0 ? QString() : QString::number(n); };
        const std::pair<int, QString> sums[] = {{cPax, count(FSum.Pax)},
                                                {cAdults, count(FSum.Adults)},
                                                {cChildren1, count(FSum.Children1)},
                                                {cChildren2, count(FSum.Children2)},
                                                {cRooms, count(FSum.Rooms)},
                                                {cPrice, FPrices && FSum.Price != 0 ? FormatFloat(FMoney, FSum.Price) : QString()}};
        for (const auto& [c, text] : sums)
            Add(Columns[c].Left - 3, FY + 1, Columns[c].Width + 3, text, true, FFonts.Bold);
        FY += TotalsHeight;
    }

    // The pages, each with its page count, published; their count.
    int Publish(TppDevice& ADevice)
    {
        FPages.FinishPages([this](TppPage& APage, int ANumber, int ACount) {
            BenchSupport::AddText(APage, QRectF(Margin, BodyBottom + 1.5, PrintableWidth, RowHeight),
                                  QStringLiteral("Page %1 of %2").arg(ANumber).arg(ACount), FFonts.Font, TppTextAlignment::taRightJustified);
        });
        return FPages.Publish(ADevice);
    }

private:
    static constexpr double FontSize = 7, TitleFontSize = 14, HeadingFontSize = 11, Margin = 6.35, PrintableWidth = 297 - 2 * Margin;
    static constexpr double RowHeight = 3.6, CaptionTop = 20, HeaderHeight = CaptionTop + 2 * RowHeight + 1.5, TitleWidth = 150;
    static constexpr double HotelWidth = 120, SysInfoTop = 4.5, RoomTypesTop = 10, OwnerTop = 14.5, CriteriaWidth = 150;
    static constexpr double FooterHeight = RowHeight + 2, BodyTop = Margin + HeaderHeight, BodyBottom = 210 - Margin - FooterHeight;
    static constexpr double HeadingHeight = 7, TotalsHeight = RowHeight + 2;
    static constexpr int DaysInAMonth = 32;

    struct TSums {
        long long Pax = 0, Adults = 0, Children1 = 0, Children2 = 0, Rooms = 0;
        double Price = 0;
    };

    void Add(double x, double y, double w, const QString& s, bool right, const TppFont& AFont)
    {
        BenchSupport::AddText(FPages.Page(), QRectF(Margin + x, y, w, FFonts.Line), s, AFont, BenchSupport::ColumnAlignment(right));
    }
    void AddWrapped(double AKey, double x, double y, double w, const QString& s)
    {
        if (s.isEmpty())
            return;
        const QStringList& lines = FWrapped.Lines(AKey, s, FFonts.Font, w);
        for (qsizetype l = 0; l < lines.size(); ++l)
            Add(x, y + FFonts.Line * double(l), w, lines.at(l), false, FFonts.Font);
    }

    void StartPage()
    {
        FPages.NewPage();
        Add(0, Margin, TitleWidth, FHeader.Title, false, FFonts.Title);
        Add(PrintableWidth - HotelWidth, Margin, HotelWidth, FHeader.Hotels, true, FFonts.Font);
        Add(PrintableWidth - HotelWidth, Margin + SysInfoTop, HotelWidth, FHeader.SystemInfo, true, FFonts.Font);
        AddWrapped(-1, 0, Margin + RoomTypesTop, CriteriaWidth, FHeader.RoomTypes);
        AddWrapped(-2, 0, Margin + OwnerTop, CriteriaWidth, FHeader.Owner);
        for (int c = 0; c < cColumns; ++c) {
            const TDirectColumn& column = Columns[c];
            if (c == cPrice && !FPrices)
                continue;
            Add(column.Left, Margin + CaptionTop, column.Width, S(column.Caption1), column.Right, FFonts.Bold);
            Add(column.Left, Margin + CaptionTop + RowHeight, column.Width, S(column.Caption2), column.Right, FFonts.Bold);
        }
        BenchSupport::AddRule(FPages.Page(), Margin, Margin + HeaderHeight - 1, PrintableWidth);
        BenchSupport::AddRule(FPages.Page(), Margin, BodyBottom + 0.5, PrintableWidth);
        FY = BodyTop;
    }
    void NewPage() { StartPage(); }

    TDirectHeader FHeader;
    QString FMoney;
    bool FPrices;
    BenchSupport::TListFonts FFonts;
    TppFont FHeading, FItalic;
    BenchSupport::TWrappedTexts FWrapped;
    BenchSupport::TWrappedRow FRow;
    BenchSupport::THandMadePages FPages{297, 210};
    double FY = 0;
    int FSections = 0;
    TSums FSum;
    QSet<int> FHeads;
    QSet<qint64> FLines;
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
    // The in-house select reads the rows in house on any day of the month once; each row's
    // days are then laid out from it in the program, in the select's order.
    const QByteArray arrivals = BareSelect("{a} BETWEEN ?1 AND ?2"), inhouse = BareSelect("{a} <= ?2 AND {d} > ?1"),
                     departures = BareSelect("{d} BETWEEN ?1 AND ?2");
    std::vector<QByteArray> days;
    for (QDate day = first; day <= last; day = day.addDays(1))
        days.push_back(day.toString(S("yyyyMMdd")).toUtf8());
    // The page's texts and the price format as the window prints them for these criteria.
    const TDirectHeader header{form->TitleText(), TqxhReportMDIForm_W10::GetHotelNameString(form->rcblHotel),
                               TqxhReportMDIForm_W10::GetSystemInfoText(), form->RoomTypeText(), form->OwnerText()};
    const QString money = TMiscSMX::PriceDisplayFormat();
    const bool prices = form->cbPrices->isChecked();
    int lines = 0, rows = 0, pages = 0, directPages = 0;
    const QString rowMoney = prices ? money : QString();
    const auto read = [db, &from, &to, &rowMoney](const QByteArray& ASql) {
        const BenchSupport::TSqliteStatement stmt = BenchSupport::Prepare(db, ASql.constData());
        if (sqlite3_bind_text(stmt.get(), 1, from.constData(), int(from.size()), SQLITE_STATIC) != SQLITE_OK
            || sqlite3_bind_text(stmt.get(), 2, to.constData(), int(to.size()), SQLITE_STATIC) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        return ReadRows(db, stmt.get(), rowMoney);
    };
    const auto all = [&rows](const std::vector<TRoomRow>& ARows, TDirectPages& AOut) {
        for (const TRoomRow& row : ARows)
            AOut.Row(row);
        rows += int(ARows.size());
        AOut.Totals();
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
            TDirectPages out(header, money, prices);
            rows = 0;
            out.Heading(S("Arrivals"));
            all(read(arrivals), out);
            out.Heading(S("Inhouse"));
            const std::vector<TRoomRow> month = read(inhouse);
            // A row prints once for each of its days in house, as the list has a line a day.
            for (const TRoomRow& row : month)
                for (size_t d = 0; d < days.size(); ++d)
                    if (row.InHouse(days[d])) {
                        out.Row(row, int(d));
                        ++rows;
                    }
            out.Totals();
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
    if (lines != rows)
        state.SkipWithError("the window's lines differ from the direct selects' rows");
    else if (pages != directPages)
        state.SkipWithError("the window's pages differ from the yardstick's");
}
BENCHMARK(BM_ArrInhDepMonthRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
