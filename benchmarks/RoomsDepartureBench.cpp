// The departures by room ("Departure - Rooms") of a month for the biggest demo hotel: the
// window prepares its list and layout (the room list's select, the reading of its lines, the
// sort) and the report runs and is written as PDF; against one hand-written select of the
// same departing rows and every column the standard list prints, through the SQLite C API,
// laid out as the list lays them out (its names, companies and products wrapped under the
// same column widths, so that both have the same pages) on pages made by hand and written by
// the same PDF device.
//
// BM_DeparturesMonthRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over direct CPU time. With VELKADO_BENCH_OUT the list's rows
// (departures.txt), its PDF (departures.pdf) and the yardstick's PDF (direct.pdf) are kept.
#include "ReportWindowBench.h"

#include "Platform/reporting/Devices.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/gui/MiscSMX.h"
#include "Units/reports/RoomsDeparture.h"

#include <QCheckBox>
#include <QDate>
#include <QRadioButton>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The window with the header texts it prints made readable here, so that the yardstick
// prints the same header lines.
class TBenchDepartures : public TFormRoomsDepartureSpecified {
public:
    using TFormRoomsDepartureSpecified::TFormRoomsDepartureSpecified;
    QString Hotel() const { return HotelNameText(); }
    QString Third() const { return ThirdCriteriaLine(); }
    QString VAT() const { return VATLine(); }
};

// The rows departing in the period as the departure list takes them: booking rows by their
// room line, named guests by their own dates, with every column the standard list prints
// (room, its type, status, guest, departure with its time, arrival, rooms, persons of all its
// rooms, company or else agency, the last product of the stay, the method of payment's name)
// and whether the booking has a name list, whose guest's name then heads a departure day.
const char* const SelectColumns =
    "SELECT r.ReferenceNumber, r.GuestNumber, COALESCE(ro.Number, ''), COALESCE(rta.Type, rtb.Type, ''), r.Status, "
    "COALESCE(ra.LastName, ''), COALESCE(ra.FirstName, ''), "
    "CASE r.GuestNumber WHEN 0 THEN rl.DepartureDate ELSE r.DepartureDate END, "
    "CASE r.GuestNumber WHEN 0 THEN rl.DepartureTime ELSE r.DepartureTime END, "
    "CASE r.GuestNumber WHEN 0 THEN rl.ArrivalDate ELSE r.ArrivalDate END, "
    "CASE r.GuestNumber WHEN 0 THEN rl.NumberOfRooms ELSE 0 END, "
    "CASE r.GuestNumber WHEN 0 THEN (rl.Adults + rl.Children1 + rl.Children2) * rl.NumberOfRooms "
    "ELSE r.Adults + r.Children1 + r.Children2 END, "
    "r.GuestNumber > 0 AND rl.DepartureDate = r.DepartureDate AND EXISTS (SELECT 1 FROM ReservationRoomLineXTab x0 "
    "JOIN Reservations h ON h.ReferenceNumber = x0.ReferenceNumber AND h.GuestNumber = x0.GuestNumber "
    "WHERE x0.LineNumber = x.LineNumber AND x0.GuestNumber = 0 AND h.Status <= 6), "
    "COALESCE(NULLIF((SELECT a.LastName FROM ReservationAddressXTab ax2 JOIN ReservationAddress a ON a.AddressNumber = ax2.AddressNumber "
    "WHERE ax2.ReferenceNumber = r.ReferenceNumber AND ax2.GuestNumber = r.GuestNumber AND a.AddressType = 2), ''), "
    "(SELECT a.LastName FROM ReservationAddressXTab ax2 JOIN ReservationAddress a ON a.AddressNumber = ax2.AddressNumber "
    "WHERE ax2.ReferenceNumber = r.ReferenceNumber AND ax2.GuestNumber = r.GuestNumber AND a.AddressType = 3), ''), "
    "COALESCE(CASE r.GuestNumber WHEN 0 THEN "
    "(SELECT p.ProductName FROM Products p WHERE p.ProductNumber = CASE WHEN rl.ProductNumber4 > 0 THEN rl.ProductNumber4 "
    "WHEN rl.ProductNumber3 > 0 THEN rl.ProductNumber3 WHEN rl.ProductNumber2 > 0 THEN rl.ProductNumber2 ELSE rl.ProductNumber END) "
    "ELSE (SELECT p.ProductName FROM Products p WHERE p.ProductNumber = CASE WHEN r.ProductNumber4 > 0 THEN r.ProductNumber4 "
    "WHEN r.ProductNumber3 > 0 THEN r.ProductNumber3 WHEN r.ProductNumber2 > 0 THEN r.ProductNumber2 ELSE r.ProductNumber END) END, ''), "
    "COALESCE((SELECT w.WareName FROM Ware w WHERE w.WareNumber = r.MethodOfPayment), ''), "
    "(SELECT MAX(n.GuestNumber) FROM Reservations n WHERE n.ReferenceNumber = r.ReferenceNumber) > 0 ";
// With prices: the line's total price (the room line's for a booking row, the guest's own for a
// named guest) and the balance of the row's folios, their shown lines that still count there,
// signed as the folio signs them (sales up, payments down).
const char* const PriceColumns =
    ", CASE r.GuestNumber WHEN 0 THEN rl.TotalPrice ELSE r.TotalPrice END, "
    "(SELECT SUM(t.Pieces * t.PriceOverwrite * (CASE WHEN COALESCE(t.Payment, 0) NOT IN (0, 5) AND COALESCE(wg.Payment, -1) <> 5 "
    "THEN (CASE WHEN t.Debit = 1 THEN -1 ELSE 1 END) ELSE (CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END) END)) "
    "FROM Folios f JOIN Transactions t ON t.FolioNumber = f.FolioNumber LEFT JOIN Ware w ON w.WareNumber = t.WareNumber "
    "LEFT JOIN Waregroups wg ON wg.WareGroupNumber = w.WareGroupNumber "
    "WHERE f.ReferenceNumber = r.ReferenceNumber AND f.GuestNumber = r.GuestNumber AND t.ShowOnBillFlag = 1 "
    "AND COALESCE(t.MovedDeleted, 0) = 0) ";
const char* const SelectFrom =
    "FROM Reservations r JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
    "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
    "AND x.GuestNumber = r.GuestNumber JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
    "LEFT JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber LEFT JOIN RoomTypes rta ON rta.RoomTypeNumber = ro.RoomTypeNumber "
    "LEFT JOIN RoomTypes rtb ON rtb.RoomTypeNumber = rl.BookedTypeNumber "
    "LEFT JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber "
    "AND ax.AddressTypeNumber = 1 LEFT JOIN ReservationAddress ra ON ra.AddressNumber = ax.AddressNumber "
    "WHERE r.Status <= 6 AND r.ReferenceNumber > 0 "
    "AND ((r.GuestNumber = 0 AND rl.DepartureDate BETWEEN ?1 AND ?2) OR (r.GuestNumber > 0 AND r.DepartureDate BETWEEN ?1 AND ?2)) "
    "ORDER BY r.ReferenceNumber, r.GuestNumber, rl.LineNumber";

enum TColumnIndex { ciReference, ciGuest, ciRoom, ciType, ciStatus, ciLastName, ciFirstName, ciDeparture, ciDepartureTime,
                    ciArrival, ciRooms, ciPersons, ciCountedByHead, ciCompany, ciProduct, ciPayment, ciNameList, ciTotalPrice, ciBalance };

// The select of the rows, with or without their prices.
QByteArray DirectSelect(bool APrices)
{
    return QByteArray(SelectColumns) + (APrices ? PriceColumns : "") + SelectFrom;
}

// A printed column: its left edge and width in millimetres from the left margin; a
// left-aligned text that wraps does so a little short of the next column, as the list's do.
struct TDirectColumn {
    double Left, Width;
    bool Right;
};
constexpr double kColumnGap = 0.5;
constexpr TDirectColumn kRoom{0, 9, false}, kType{9, 9, false}, kStatus{18, 3, false}, kName{21, 28, false},
    kReference{49, 16, false}, kDeparture{65, 8, false}, kTime{73, 7, false}, kArrival{80, 8, false}, kDays{88, 6, true},
    kRooms{94, 6, true}, kPersons{100, 6, true}, kCompany{107, 28, false}, kResExt{135, 5, false}, kPrice{156, 16, true},
    kBalance{172, 15, true}, kPayment{188, 6, false};
// The product without prices takes the prices' columns too.
constexpr TDirectColumn kProduct{140, 30.692, false}, kPricedProduct{140, 15.61, false};
// A wrapping column's box for its row texts.
constexpr BenchSupport::TListColumnBox Wrapped(const TDirectColumn& AColumn) { return {AColumn.Left, AColumn.Width - kColumnGap, false}; }
// A column's box for a text on one line.
constexpr BenchSupport::TListColumnBox Single(const TDirectColumn& AColumn) { return {AColumn.Left, AColumn.Width, true}; }
// The column heads, two lines each, as the list's header prints them; the product's head stands
// at its left edge, whatever its width.
using THead = std::pair<TDirectColumn, std::pair<const char*, const char*>>;
const THead kHeads[] = {
    {kRoom, {"Room", "no."}}, {kType, {"Type", ""}}, {kStatus, {"S", "T"}}, {kName, {"Name", ""}},
    {kReference, {"Ref.", ""}}, {kDeparture, {"Dep.", "date"}}, {kTime, {"Dep.", "time"}}, {kArrival, {"Arr.", "date"}},
    {kDays, {"Days", ""}}, {kRooms, {"Pcs", ""}}, {kPersons, {"Pax", ""}}, {kCompany, {"Comp/Agency", ""}},
    {kResExt, {"Res.", "Ext."}}, {kProduct, {"Product", ""}}, {kPayment, {"Meth.", "pay."}}};
const THead kPriceHeads[] = {{kPrice, {"Tot. price", ""}}, {kBalance, {"Balance", ""}}};
const char kStatusLetters[] = "CPGWTIOXN";

// What the page's header and footer print besides the column heads: title, hotel, the
// signed-in user, the criteria lines, which wrap within half the page, and the VAT line.
struct TDirectHeader {
    QString Title, Hotel, Info;
    QStringList Criteria;
    QString VAT;
    // Whether the prices print, and the display format of their amounts.
    bool Prices = false;
    QString PriceFormat;
};

// The rows laid out as the standard departure list lays them out, onto pages made by hand and
// written by the tree's PDF device: the page header with its criteria and column heads, a
// rule and, for a booking with a name list, its name above each booking's rows, each row's
// texts wrapped within their columns (a row as high as its most lines), a booking's head kept
// with its first row, and on each page the running totals, the VAT line and "Page n of m".
class TDirectList {
public:
    explicit TDirectList(const TDirectHeader& AHeader) : FHeader(AHeader) { StartPage(); }

    // Lays out the statement's rows and publishes the pages; the rows laid out.
    int Draw(sqlite3_stmt* AStatement, TppDevice& ADevice, int& APages)
    {
        int rows = 0;
        BenchSupport::TWrappedRow row(FWrapped, FFonts.Font, FFonts.Line);
        int rc;
        while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW) {
            const auto column = [AStatement](int i) { return BenchSupport::ColumnText(AStatement, i); };
            const int reference = sqlite3_column_int(AStatement, ciReference), guest = sqlite3_column_int(AStatement, ciGuest);
            const int status = sqlite3_column_int(AStatement, ciStatus);
            const QString first = column(ciFirstName);
            const QString name = first.isEmpty() ? column(ciLastName) : column(ciLastName) + QStringLiteral(", ") + first;
            const QString number = QString::number(reference);
            const QString departure = column(ciDeparture), arrival = column(ciArrival);
            if (departure != FDay) {
                PlaceRun();
                FDay = departure;
                FHead = sqlite3_column_int(AStatement, ciNameList) != 0 ? name : QString();
            }
            row.Clear();
            row.Add(Wrapped(kRoom), column(ciRoom));
            row.Add(Wrapped(kType), column(ciType));
            row.Add(Wrapped(kStatus), status >= 0 && status < 9 ? QString(QLatin1Char(kStatusLetters[status])) : QString());
            row.Add(Wrapped(kName), name);
            row.Add(Wrapped(kReference), guest > 0 ? number + QStringLiteral("/%1").arg(guest, 3, 10, QLatin1Char('0')) : number);
            row.Add(Wrapped(kDeparture), DayMonth(departure));
            row.Add(Wrapped(kTime), column(ciDepartureTime));
            row.Add(Wrapped(kArrival), DayMonth(arrival));
            const QDate from = QDate::fromString(arrival, QStringLiteral("yyyyMMdd")), to = QDate::fromString(departure, QStringLiteral("yyyyMMdd"));
            row.Add(Single(kDays), QString::number(from.daysTo(to)));
            const int lineRooms = sqlite3_column_int(AStatement, ciRooms), linePersons = sqlite3_column_int(AStatement, ciPersons);
            row.Add(Single(kRooms), lineRooms == 0 ? QString() : QString::number(lineRooms));
            row.Add(Single(kPersons), QString::number(linePersons));
            row.Add(Wrapped(kCompany), column(ciCompany));
            row.Add(Wrapped(kResExt), QStringLiteral("**"));
            row.Add(Wrapped(FHeader.Prices ? kPricedProduct : kProduct), column(ciProduct));
            row.Add(Wrapped(kPayment), column(ciPayment).left(1));
            if (FHeader.Prices) {
                row.Add(Single(kPrice), Amount(AStatement, ciTotalPrice));
                row.Add(Single(kBalance), Amount(AStatement, ciBalance));
            }
            FRun.push_back({row, row.Height(kRowHeight), lineRooms,
                            sqlite3_column_int(AStatement, ciCountedByHead) != 0 ? 0 : linePersons});
            ++rows;
        }
        if (rc != SQLITE_DONE)
            throw std::runtime_error("the direct select failed");
        PlaceRun();
        EndPage();
        FPages.FinishPages([this](TppPage& APage, int ANumber, int ACount) {
            BenchSupport::AddText(APage, QRectF(kLeft, kBottom + 0.5, kWidth, FFonts.Line),
                                  QStringLiteral("Page %1 of %2").arg(ANumber).arg(ACount), FFonts.Font,
                                  TppTextAlignment::taRightJustified);
        });
        APages = FPages.Publish(ADevice);
        return rows;
    }

private:
    // A laid-out row waiting for the rest of its day.
    struct TRunRow {
        BenchSupport::TWrappedRow Row;
        double Height;
        int Rooms, Persons;
    };

    // Places the rows of one departure day, which are kept together: its head goes where it
    // fits (on the next page if not), then rows that do not fit in the rest of the page start
    // on the next, the head left behind; a day longer than a page runs on over the pages.
    void PlaceRun()
    {
        if (FRun.empty())
            return;
        double height = 0;
        for (const TRunRow& r : FRun)
            height += r.Height;
        if (FY + kDayHead > kBottom)
            NewPage();
        if (!FHead.isEmpty())
            Text(0, FY + 0.5, 100, FHead, false, FFonts.Bold);
        FY += kDayHead;
        if (FY + height > kBottom)
            NewPage();
        for (const TRunRow& r : FRun) {
            if (FY + r.Height > kBottom)
                NewPage();
            r.Row.Draw(FPages.Page(), kLeft, FY);
            FY += r.Height;
            FRooms += r.Rooms;
            FPersons += r.Persons;
        }
        FRun.clear();
    }

    static constexpr double kLeft = 7.9, kTop = 12.7, kRight = 210 - 7.8, kWidth = kRight - kLeft;
    static constexpr double kHeaderHeight = 36.248, kColumnTop = 28, kHeadLine = 3.8;
    static constexpr double kFooter = 9.5, kTotalsTop = 4.5, kBottom = 297 - 7.54 - kFooter, kRowHeight = 4,
                            kDayHead = 4.175;

    // An amount as the list formats it; none when NULL.
    QString Amount(sqlite3_stmt* AStatement, int AColumn) const
    {
        if (sqlite3_column_type(AStatement, AColumn) == SQLITE_NULL)
            return {};
        return FormatFloat(FHeader.PriceFormat, sqlite3_column_double(AStatement, AColumn));
    }

    static QString DayMonth(const QString& ADate8)
    {
        return ADate8.size() < 8 ? QString() : ADate8.mid(6, 2) + QLatin1Char('/') + ADate8.mid(4, 2);
    }

    void Text(double x, double y, double w, const QString& s, bool right, const TppFont& AFont)
    {
        FPages.Text(QRectF(kLeft + x, y, w, FFonts.Line), s, AFont, right);
    }
    void Text(double x, double y, double w, const QString& s, bool right) { Text(x, y, w, s, right, FFonts.Font); }

    void StartPage()
    {
        FPages.NewPage();
        // The criteria lines push each other and the column heads down as they wrap.
        const double grown = BenchSupport::AddListHead(FPages.Page(), kLeft, kTop, kWidth, FFonts,
                                                       {FHeader.Title, FHeader.Hotel, FHeader.Info, FHeader.Criteria});
        std::vector<THead> shown(std::begin(kHeads), std::end(kHeads));
        if (FHeader.Prices)
            shown.insert(shown.end(), std::begin(kPriceHeads), std::end(kPriceHeads));
        for (const auto& [column, heads] : shown) {
            Text(column.Left, kTop + kColumnTop + grown, column.Width, QString::fromLatin1(heads.first), column.Right, FFonts.Bold);
            Text(column.Left, kTop + kColumnTop + kHeadLine + grown, column.Width, QString::fromLatin1(heads.second), column.Right,
                 FFonts.Bold);
        }
        BenchSupport::AddRule(FPages.Page(), kLeft, kTop + kHeaderHeight - 0.5 + grown, kWidth);
        FBodyTop = kTop + kHeaderHeight + grown;
        FY = FBodyTop;
    }

    // The page's footer: the VAT line, then the totals so far under their columns.
    void EndPage()
    {
        const double top = kBottom;
        Text(0, top + 0.5, 100, FHeader.VAT, false);
        Text(80, top + kTotalsTop, 14, QStringLiteral("Total"), false);
        Text(kRooms.Left, top + kTotalsTop, kRooms.Width, QString::number(FRooms), true);
        Text(kPersons.Left, top + kTotalsTop, kPersons.Width, QString::number(FPersons), true);
    }

    void NewPage()
    {
        EndPage();
        StartPage();
    }

    TDirectHeader FHeader;
    const BenchSupport::TListFonts FFonts = BenchSupport::ListFonts(7, 12);
    BenchSupport::TWrappedTexts FWrapped;
    BenchSupport::THandMadePages FPages;
    double FY = 0, FBodyTop = 0;
    int FRooms = 0, FPersons = 0;
    QString FDay, FHead;
    std::vector<TRunRow> FRun;
};

// The argument: 1 with "Prices" on (each row's total price and its guest's balance), 0 without.
void BM_DeparturesMonthRatio(benchmark::State& state)
{
    const bool prices = state.range(0) != 0;
    TReportWindowBench bench("RoomsDepartureBench");
    const BenchSupport::TReportDemo demo = bench.OpenDemo();
    const BenchSupport::TPeriod month = BenchSupport::CalendarMonth(bench.Fixture().Options().Today);
    QTemporaryDir dir;
    std::unique_ptr<TBenchDepartures> form(TFormVelkado::Create<TBenchDepartures>(nullptr, S("ReportsRoomsDeparture")));
    form->SetToDate(DateTimeFromQDate(month.Last));
    form->SetFromDate(DateTimeFromQDate(month.First));
    // Every stay leaving in the month, gone or still to go; not the cancelled ones.
    form->bbtnSelectAllStatusClick(false);
    for (QCheckBox* c : {form->cbConfirmed, form->cbProvisional, form->cbGuaranteed, form->cbWaitingList, form->cbTentativ,
                         form->cbInHouse, form->cbOutOfHouse})
        c->setChecked(true);
    form->rbtn_Sort_Ref->setChecked(true);
    form->cbPrices->setChecked(prices);
    TppPDFDevice pdf(dir.filePath(S("departures.pdf")));
    TppPDFDevice directPdf(dir.filePath(S("direct.pdf")));
    sqlite3* db = demo.Db();
    const QByteArray from = month.First8(), to = month.Last8();
    // The header's texts as the window prints them for these criteria.
    const TDirectHeader header{form->tr("%1 on period: %2 to %3").arg(form->tr("Departure"), DateToStr(form->FromDate()), DateToStr(form->ToDate())),
                               form->Hotel(), TFormRoomsDepartureSpecified::GetSystemInfoText(),
                               {form->GetTypeText(), form->GetStatusText(), form->Third()}, form->VAT(),
                               prices, TMiscSMX::PriceDisplayFormat()};
    const QByteArray select = DirectSelect(prices);
    // The kept files of the case with prices are named with "prices-" before them.
    const auto kept = [prices](const char* AName) { return (prices ? S("prices-") : QString()) + S(AName); };
    int lines = 0, rows = 0, pages = 0, directPages = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            pages = BenchSupport::PublishPrepared(form->PrepareNew(), pdf, "the month has no departures");
            lines = form->List()->RecordCount();
            BenchSupport::KeepOutput(pdf.FileName(), kept("departures.pdf"));
            BenchSupport::WriteRows(*form->List(), BenchSupport::OutputPath(kept("departures.txt")));
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::PrepareBetween(db, select.constData(), from, to);
            sqlite3_stmt* stmt = statement.get();
            TDirectList list(header);
            rows = list.Draw(stmt, directPdf, directPages);
            BenchSupport::KeepOutput(directPdf.FileName(), kept("direct.pdf"));
        });
    if (BenchSupport::CountListPages(state, lines, rows, pages, directPages) && lines != rows)
        state.SkipWithError("the window's lines differ from the yardstick's rows");
}
BENCHMARK(BM_DeparturesMonthRatio)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
