// The MIS month window for the 300-room demo hotel as it opens (the twelve months from the
// system date's month, VAT included, package and corrections left out, every segment):
// the window reads its figures (the month procedure for this period and the last, the
// history procedure for the same date a year earlier, the availability engine's occupancy)
// and its report is generated and published through the program's PDF device; against
// hand-written selects through the SQLite C API of what the report prints: the hotel's MIS
// room rows per month and segment for both periods and the snapshot of the same date a year
// earlier, its rooms and out-of-order nights, its sold room nights per month (the room lines'
// nights as the availability engine counts them), folded into the same rows and laid out on
// the same three pages (the totals, the turnover and the room nights per segment) made by hand
// and written by the same PDF device.
//
// BM_MISMonthWindowRatio runs both sides in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over direct CPU time. The run stops unless both sides print the
// same texts on the same pages (the printing time aside). With VELKADO_BENCH_OUT the window's
// PDF (mis_month.pdf) and the yardstick's (mis_direct.pdf) are kept there.
#include "BenchSupport.h"
#include "ReportWindowBench.h"

#include "Platform/rtl/Currency.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/management/MISMonth_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QDate>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <map>
#include <sqlite3.h>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

constexpr int kMonths = 12;

// The hotel's MIS room rows (value type 1) of a period per month and segment, VAT included,
// package and corrections left out, provision wares as the hotel's setting says (?4): turnover,
// room nights and guest nights. ?1 the hotel's customer, ?2 and ?3 the period ("yyyymmdd").
const char* const MonthSums =
    "SELECT substr(DateStamp, 1, 6), IFNULL(SegmentNumber, 0), SUM(IFNULL(ActualPrice, 0) + IFNULL(BookedPrice, 0)), "
    "SUM(IFNULL(ActualNumberOfRooms, 0) + IFNULL(BookedNumberOfRooms, 0)), "
    "SUM(IFNULL(ActualAdult, 0) + IFNULL(BookedAdult, 0) + IFNULL(ActualChildren1, 0) + IFNULL(BookedChildren1, 0) + "
    "IFNULL(ActualChildren2, 0) + IFNULL(BookedChildren2, 0)) "
    "FROM MISTable WHERE ValueType = 1 AND HotelCustomerNumber = ?1 AND DateStamp BETWEEN ?2 AND ?3 "
    "AND IFNULL(CorrectionDeleted, 0) = 0 AND IFNULL(CorrectionMoved, 0) = 0 "
    "AND (?4 = 1 OR IFNULL(WareType, 0) NOT IN (10, 11, 12, 13, 14, 15, 16, 17, 18)) "
    "GROUP BY substr(DateStamp, 1, 6), IFNULL(SegmentNumber, 0)";
// The snapshot of a run date (?4, a day number) of the same (its price with VAT, without the
// package), its days as day numbers (?2, ?3).
const char* const HistorySums =
    "SELECT DateStamp, IFNULL(FK_SegmentNumber, 0), SUM(IFNULL(Price, 0)), "
    "SUM(IFNULL(NumberOfRooms, 0)), SUM(IFNULL(Adult, 0) + IFNULL(Children1, 0) + IFNULL(Children2, 0)) "
    "FROM MISHistory WHERE SystemDate = ?4 AND FK_HotelCustomerNumber = ?1 AND DateStamp BETWEEN ?2 AND ?3 AND ValueType = 1 "
    "GROUP BY DateStamp, IFNULL(FK_SegmentNumber, 0)";
const char* const RoomCount = "SELECT COUNT(*) FROM Rooms WHERE HotelNumber = ?1";
// The room lines' nights of a period per night (?2, ?3 "yyyymmdd"), each line once by its
// lowest linked guest: sold (a reference above 0, a status up to out of house, the hotel's
// room types, no day room) or out of order (reference 0, the hotel's rooms).
const char* const RoomLines =
    "SELECT rl.ArrivalDate, rl.DepartureDate, IFNULL(rl.NumberOfRooms, 0), x.ReferenceNumber, IFNULL(r.Status, 0), "
    "IFNULL(ro.HotelNumber, -1), IFNULL(ro.RoomTypeNumber, rl.BookedTypeNumber) IN (SELECT RoomTypeNumber FROM RoomTypes "
    "WHERE HotelNumber = ?1 OR HotelNumber IS NULL) "
    "FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER "
    "AND x.GuestNumber = (SELECT MIN(f.GuestNumber) FROM ReservationRoomLineXTab f WHERE f.LINENUMBER = rl.LINENUMBER) "
    "LEFT JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
    "LEFT JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
    "WHERE rl.ArrivalDate <= ?3 AND rl.DepartureDate > ?2 AND rl.DepartureDate > rl.ArrivalDate";
// The hotel's segments in the window's order (the sort number's text, then the number's).
const char* const SegmentList =
    "SELECT Number, Text FROM Segments ORDER BY CAST(SortNumber AS TEXT) || CAST(Number AS TEXT)";
constexpr int kLastSoldStatus = 6;   // out of house

// A "yyyymmdd" column as its Julian day, read by hand (Qt's parser with a pattern costs
// more than the select's row); 0 for anything else.
qint64 Day8(sqlite3_stmt* AStmt, int AColumn)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(AStmt, AColumn));
    if (!t || sqlite3_column_bytes(AStmt, AColumn) < 8)
        return 0;
    int digits[8];
    for (int i = 0; i < 8; ++i) {
        if (t[i] < '0' || t[i] > '9')
            return 0;
        digits[i] = t[i] - '0';
    }
    const QDate day(digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3], digits[4] * 10 + digits[5],
                    digits[6] * 10 + digits[7]);
    return day.isValid() ? day.toJulianDay() : 0;
}

const QString WholeFormat = QStringLiteral("###,###"), TwoDecimalsFormat = QStringLiteral("###,##0.00");

// Four decimals, as the window keeps its values.
double Money(double AValue) { return double(Currency(AValue)); }

// One period's figures per month column (1 to 12) and per segment.
struct TSums {
    double Turnover = 0;
    int Rooms = 0, Pax = 0;
};
struct TPeriod {
    bool Read = false;   // false: no snapshot, every cell blank
    std::array<TSums, kMonths + 1> Months{};
    std::map<int, std::array<TSums, kMonths + 1>> Segments;
    std::array<int, kMonths + 1> Capacity{}, Sold{}, OutOfOrder{};
};

class TYardstick {
public:
    TYardstick(sqlite3* ADb, int AHotel, int ACustomer, bool AProvision)
        : FDb(ADb), FHotel(AHotel), FCustomer(ACustomer), FProvision(AProvision)
    {
    }

    // The figures of the twelve months from AFirst; with ARunDate valid the snapshot of it.
    TPeriod Read(const QDate& AFirst, const QDate& ARunDate, bool AOccupancy) const
    {
        TPeriod p;
        const QDate last = AFirst.addMonths(kMonths).addDays(-1);
        const QByteArray first8 = AFirst.toString(S("yyyyMMdd")).toUtf8(), last8 = last.toString(S("yyyyMMdd")).toUtf8();
        const auto column = [&AFirst](const QDate& ADay) {
            return (ADay.year() - AFirst.year()) * 12 + ADay.month() - AFirst.month() + 1;
        };
        const auto add = [&p](int AColumn, int ASegment, double ATurnover, int ARooms, int APax) {
            if (AColumn < 1 || AColumn > kMonths)
                return;
            for (TSums* s : {&p.Months[size_t(AColumn)], &p.Segments[ASegment][size_t(AColumn)]}) {
                s->Turnover += ATurnover;
                s->Rooms += ARooms;
                s->Pax += APax;
            }
        };
        if (ARunDate.isValid()) {
            const BenchSupport::TSqliteStatement sums = BenchSupport::Prepare(FDb, HistorySums);
            sqlite3_stmt* stmt = sums.get();
            if (sqlite3_bind_int(stmt, 1, FCustomer) != SQLITE_OK ||
                sqlite3_bind_double(stmt, 2, DateTimeFromQDate(AFirst).Value()) != SQLITE_OK ||
                sqlite3_bind_double(stmt, 3, DateTimeFromQDate(last).Value()) != SQLITE_OK ||
                sqlite3_bind_double(stmt, 4, DateTimeFromQDate(ARunDate).Value()) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(FDb));
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                p.Read = true;
                const QDate day = QDateFromDateTime(TDateTime(sqlite3_column_double(stmt, 0)));
                add(column(day), sqlite3_column_int(stmt, 1), sqlite3_column_double(stmt, 2), sqlite3_column_int(stmt, 3),
                    sqlite3_column_int(stmt, 4));
            }
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(FDb));
            if (!p.Read)
                return p;
        } else {
            p.Read = true;
            const BenchSupport::TSqliteStatement sums = BenchSupport::Prepare(FDb, MonthSums);
            sqlite3_stmt* stmt = sums.get();
            if (sqlite3_bind_int(stmt, 1, FCustomer) != SQLITE_OK ||
                sqlite3_bind_text(stmt, 2, first8.constData(), int(first8.size()), SQLITE_STATIC) != SQLITE_OK ||
                sqlite3_bind_text(stmt, 3, last8.constData(), int(last8.size()), SQLITE_STATIC) != SQLITE_OK ||
                sqlite3_bind_int(stmt, 4, FProvision ? 1 : 0) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(FDb));
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                const QDate month = QDate::fromString(BenchSupport::ColumnText(stmt, 0) + S("01"), S("yyyyMMdd"));
                add(column(month), sqlite3_column_int(stmt, 1), sqlite3_column_double(stmt, 2), sqlite3_column_int(stmt, 3),
                    sqlite3_column_int(stmt, 4));
            }
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(FDb));
        }
        const BenchSupport::TSqliteStatement count = BenchSupport::Prepare(FDb, RoomCount);
        if (sqlite3_bind_int(count.get(), 1, FHotel) != SQLITE_OK || sqlite3_step(count.get()) != SQLITE_ROW)
            throw std::runtime_error(sqlite3_errmsg(FDb));
        const int rooms = sqlite3_column_int(count.get(), 0);
        for (int m = 1; m <= kMonths; ++m)
            p.Capacity[size_t(m)] = rooms * AFirst.addMonths(m - 1).daysInMonth();
        // The nights of the room lines: the out-of-order nights, and the sold ones for the
        // occupancy.
        std::array<qint64, kMonths + 1> monthStarts{};
        for (int m = 0; m <= kMonths; ++m)
            monthStarts[size_t(m)] = AFirst.addMonths(m).toJulianDay();
        const BenchSupport::TSqliteStatement lines = BenchSupport::Prepare(FDb, RoomLines);
        sqlite3_stmt* stmt = lines.get();
        if (sqlite3_bind_int(stmt, 1, FHotel) != SQLITE_OK ||
            sqlite3_bind_text(stmt, 2, first8.constData(), int(first8.size()), SQLITE_STATIC) != SQLITE_OK ||
            sqlite3_bind_text(stmt, 3, last8.constData(), int(last8.size()), SQLITE_STATIC) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(FDb));
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const int reference = sqlite3_column_int(stmt, 3), status = sqlite3_column_int(stmt, 4),
                      roomHotel = sqlite3_column_int(stmt, 5);
            const bool hotelType = sqlite3_column_int(stmt, 6) != 0;
            const bool outOfOrder = reference == 0 && roomHotel == FHotel;
            const bool sold = AOccupancy && reference > 0 && status <= kLastSoldStatus && hotelType;
            if (!outOfOrder && !sold)
                continue;
            // The line's nights within each month of the period: from its arrival (or the
            // period's first day) to its departure (or the day after the period).
            const qint64 arrival = Day8(stmt, 0), departure = Day8(stmt, 1);
            if (arrival == 0 || departure == 0)
                continue;
            const qint64 from = std::max(arrival, monthStarts[0]), to = std::min(departure, monthStarts[kMonths]);
            const int number = sqlite3_column_int(stmt, 2);
            std::array<int, kMonths + 1>& into = outOfOrder ? p.OutOfOrder : p.Sold;
            for (int m = 0; m < kMonths && from < to; ++m) {
                const qint64 nights = std::min(to, monthStarts[size_t(m) + 1]) - std::max(from, monthStarts[size_t(m)]);
                if (nights > 0)
                    into[size_t(m) + 1] += int(nights) * number;
            }
        }
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(FDb));
        return p;
    }

private:
    sqlite3* FDb;
    int FHotel, FCustomer;
    bool FProvision;
};

// What the pages' header prints: title, hotel, the signed-in user, the criteria lines (label
// and text), the month heads.
struct TDirectHeader {
    QString Title, Hotel, Info;
    std::vector<std::pair<QString, QString>> Criteria;
    QStringList Months;
};

// The three pages as the window lays them out on A4 landscape.
class TDirectPages {
public:
    explicit TDirectPages(const TDirectHeader& AHeader)
        : FHeader(AHeader)
    {
        FPart = FFonts.Bold;
        FPart.Size = 10;
    }

    void Totals(const TPeriod& ACurrent, const TPeriod& ASameDate, const TPeriod& ALast)
    {
        StartPage();
        double y = kBodyTop;
        const TPeriod* periods[] = {&ACurrent, &ASameDate, &ALast};
        const QString kinds[] = {QString(), S("  Same date last period"), S("  Last period")};
        // Each figure: its label, the periods it prints, how a month and the total read.
        struct TFigure {
            const char* Label;
            bool SameDate;
            int Kind;   // 0 whole, 1 ratio
            std::function<double(const TPeriod&, int)> Month;
            std::function<std::pair<double, double>(const TPeriod&)> Parts;   // ratio: turnover and divisor
        };
        const auto turnover = [](const TPeriod& p, int m) { return Money(p.Months[size_t(m)].Turnover); };
        const auto total = [](const TPeriod& p, const auto& AOf) {
            double sum = 0;
            for (int m = 1; m <= kMonths; ++m)
                sum += AOf(p, m);
            return sum;
        };
        const auto rooms = [](const TPeriod& p, int m) { return double(p.Months[size_t(m)].Rooms); };
        const auto pax = [](const TPeriod& p, int m) { return double(p.Months[size_t(m)].Pax); };
        const auto capacity = [](const TPeriod& p, int m) { return double(p.Capacity[size_t(m)]); };
        const auto quotient = [](double a, double b) { return b == 0 ? 0.0 : Money(a / b); };
        const std::vector<TFigure> figures = {
            {"Turnover", true, 0, turnover, {}},
            {"Room nights", false, 0, rooms, {}},
            {"Guest nights", false, 0, pax, {}},
            {"Turnover Guest night", true, 1, [=](const TPeriod& p, int m) { return quotient(turnover(p, m), pax(p, m)); },
             [=](const TPeriod& p) { return std::make_pair(total(p, turnover), total(p, pax)); }},
            {"Capacity", true, 0, capacity, {}},
            {"RevPar", true, 1, [=](const TPeriod& p, int m) { return quotient(turnover(p, m), capacity(p, m)); },
             [=](const TPeriod& p) { return std::make_pair(total(p, turnover), total(p, capacity)); }},
            {"ADR", true, 1, [=](const TPeriod& p, int m) { return quotient(turnover(p, m), rooms(p, m)); },
             [=](const TPeriod& p) { return std::make_pair(total(p, turnover), total(p, rooms)); }},
        };
        for (const TFigure& f : figures)
            for (int k = 0; k < 3; ++k) {
                if (k == 1 && !f.SameDate)
                    continue;
                const TPeriod& p = *periods[k];
                Text(0, y, kLabelWidth, k == 0 ? S(f.Label) : kinds[k], false, FFonts.Font);
                if (p.Read) {
                    for (int m = 1; m <= kMonths; ++m)
                        Cell(m, y, f.Month(p, m), f.Kind == 0);
                    if (f.Kind == 0)
                        Cell(0, y, Money(total(p, f.Month)), true);
                    else {
                        const auto [sum, divisor] = f.Parts(p);
                        Cell(0, y, divisor < 1 ? 0.0 : sum / divisor, false);
                    }
                }
                y += kRowStep;
            }
        // The occupancy, with and without the out-of-order nights, of this period and the last.
        const char* const occupancy[] = {"Occ%", "Occ% excl. OOO"};
        for (int withoutOOO = 0; withoutOOO < 2; ++withoutOOO)
            for (const TPeriod* p : {&ACurrent, &ALast}) {
                Text(0, y, kLabelWidth, p == &ACurrent ? S(occupancy[withoutOOO]) : kinds[2], false, FFonts.Font);
                double sold = 0, units = 0;
                for (int m = 1; m <= kMonths; ++m) {
                    const double monthUnits = p->Capacity[size_t(m)] - (withoutOOO ? p->OutOfOrder[size_t(m)] : 0);
                    Cell(m, y, monthUnits <= 0 ? 0.0 : Money(p->Sold[size_t(m)] / monthUnits * 100), false);
                    sold += p->Sold[size_t(m)];
                    units += monthUnits;
                }
                Cell(0, y, units <= 0 ? 0.0 : Money(sold / units * 100), false);
                y += kRowStep;
            }
        EndPage();
    }

    // A page of a figure per segment: three rows a segment (this period, the same date a
    // year earlier, the last period).
    void Segments(const QString& ATitle, const std::vector<std::pair<int, QString>>& ASegments, const TPeriod& ACurrent,
                  const TPeriod& ASameDate, const TPeriod& ALast, bool ATurnover)
    {
        StartPage();
        Text(0, kBodyTop, kWidth, ATitle, false, FPart);
        BenchSupport::AddRule(FPage, kMargin, kSegmentRule, kWidth);
        double y = kSegmentTop;
        const TPeriod* periods[] = {&ACurrent, &ASameDate, &ALast};
        const QString kinds[] = {QString(), S("  Same date last period"), S("  Last period")};
        for (const auto& [segment, name] : ASegments)
            for (int k = 0; k < 3; ++k) {
                Text(0, y, kLabelWidth, k == 0 ? name : kinds[k], false, FFonts.Font);
                const TPeriod& p = *periods[k];
                const auto found = p.Segments.find(segment);
                if (p.Read && found != p.Segments.end()) {
                    double sum = 0;
                    for (int m = 1; m <= kMonths; ++m) {
                        const TSums& s = found->second[size_t(m)];
                        const double value = ATurnover ? Money(s.Turnover) : double(s.Rooms);
                        Cell(m, y, value, true);
                        sum += value;
                    }
                    Cell(0, y, sum, true);
                }
                y += kRowStep;
            }
        EndPage();
    }

    // Publishes the pages with their page lines; the pages.
    int Publish(TppDevice& ADevice)
    {
        const int count = int(FDone.size());
        for (TppPage& page : FDone) {
            BenchSupport::AddText(page, QRectF(kMargin + kWidth - 60, kFooterText, 60, FFonts.Line),
                                  QStringLiteral("Page %1 of %2").arg(page.AbsolutePageNo).arg(count), FFonts.Font,
                                  TppTextAlignment::taRightJustified);
            FPages.push_back(std::move(page));
        }
        FDone.clear();
        ADevice.Publish(FPages);
        return int(FPages.size());
    }
    const TppPages& Pages() const { return FPages; }

private:
    static constexpr double kMargin = 5, kWidth = 287, kLabelWidth = 40, kMonthLeft = 40, kMonthWidth = 18, kTotalLeft = 256,
                            kTotalWidth = 24;
    static constexpr double kHeadTop = 33.5, kHeadHeight = 3.5, kRule = 36.911, kBodyTop = 37.279, kRowStep = 3.8;
    static constexpr double kSegmentRule = 45.011, kSegmentTop = 45.879, kFooterRule = 199.632, kFooterText = 200.5;

    void Text(double x, double y, double w, const QString& s, bool right, const TppFont& AFont, double h = 0)
    {
        BenchSupport::AddText(FPage, QRectF(kMargin + x, y, w, h > 0 ? h : FFonts.Line), s, AFont,
                              BenchSupport::ColumnAlignment(right));
    }
    // A month's cell (1 to 12) or the total's (0); a zero prints nothing.
    void Cell(int AMonth, double y, double AValue, bool AWhole)
    {
        if (AValue == 0)
            return;
        const QString text = AWhole ? FormatFloat(WholeFormat, std::round(AValue)) : FormatFloat(TwoDecimalsFormat, AValue);
        if (AMonth == 0)
            Text(kTotalLeft, y, kTotalWidth, text, true, FFonts.Font);
        else
            Text(kMonthLeft + kMonthWidth * (AMonth - 1), y, kMonthWidth, text, true, FFonts.Font);
    }

    void StartPage()
    {
        FPage = TppPage();
        FPage.Width = 297;
        FPage.Height = 210;
        FPage.AbsolutePageNo = int(FDone.size()) + 1;
        Text(0, kMargin, 170, FHeader.Title, false, FFonts.Title, 7);
        Text(kWidth - 100, kMargin, 100, FHeader.Hotel, true, FFonts.Font);
        Text(kWidth - 100, kMargin + 4.5, 100, FHeader.Info, true, FFonts.Font);
        double y = 13;
        for (const auto& [label, text] : FHeader.Criteria) {
            Text(0, y, kLabelWidth, label, false, FFonts.Bold);
            Text(kLabelWidth, y, 247, text, false, FFonts.Font);
            y += 3.4;
        }
        for (qsizetype m = 0; m < FHeader.Months.size(); ++m)
            Text(kMonthLeft + kMonthWidth * double(m), kHeadTop, kMonthWidth, FHeader.Months.at(m), true, FFonts.Bold, kHeadHeight);
        Text(kTotalLeft, kHeadTop, kTotalWidth, S("Total"), true, FFonts.Bold, kHeadHeight);
        BenchSupport::AddRule(FPage, kMargin, kRule, kWidth);
        BenchSupport::AddRule(FPage, kMargin, kFooterRule, kWidth);
        Text(0, kFooterText, 227, S("ADR and RevPar is empty if data is not available. See more info in Period info on report window."),
             false, FFonts.Font);
    }
    void EndPage() { FDone.push_back(std::move(FPage)); }

    TDirectHeader FHeader;
    const BenchSupport::TListFonts FFonts = BenchSupport::ListFonts(7, 14);
    TppFont FPart;
    std::vector<TppPage> FDone;
    TppPages FPages;
    TppPage FPage;
};

// The texts of each page, sorted, the printing time's line left out.
std::vector<QStringList> PageTexts(const TppPages& APages)
{
    std::vector<QStringList> pages;
    for (size_t i = 0; i < APages.size(); ++i) {
        QStringList texts;
        for (const TppTextRun* t : APages[i].ItemsOf<TppTextRun>())
            if (!t->Text.trimmed().isEmpty() && !t->Text.contains(S(" kl. ")))
                texts << t->Text;
        texts.sort();
        pages.push_back(texts);
    }
    return pages;
}

void BM_MISMonthWindowRatio(benchmark::State& state)
{
    TReportWindowBench bench("MISMonthWindowBench");
    const BenchSupport::TReportDemo demo = bench.OpenDemo();
    sqlite3* db = demo.Db();
    const BenchSupport::TBiggestHotel& hotel = demo.Hotel;
    std::unique_ptr<TMISMonth> form(TFormVelkado::Create<TMISMonth>(nullptr, S("ReportsMISMonth")));
    form->SetHotelNumberCSV(QString::number(hotel.Hotel));
    if (!form->cbVat->isChecked() || form->cbPackage->isChecked() || form->cbIncludeCorrections->isChecked() ||
        form->cbUseBaseDate->isChecked())
        throw std::runtime_error("the yardstick expects the window's defaults");
    const QDate today = bench.Fixture().Options().Today;
    const QDate first(today.year(), today.month(), 1);
    const TYardstick yardstick(db, hotel.Hotel, hotel.Customer, THotelSetupTX::SettingBool(TSetting::hsIncludeProvisionInMIS));
    std::vector<std::pair<int, QString>> segments;
    {
        const BenchSupport::TSqliteStatement list = BenchSupport::Prepare(db, SegmentList);
        while (sqlite3_step(list.get()) == SQLITE_ROW)
            segments.emplace_back(sqlite3_column_int(list.get(), 0), BenchSupport::ColumnText(list.get(), 1));
    }

    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(S("mis_month.pdf"))), directPdf(dir.filePath(S("mis_direct.pdf")));
    int pages = 0, directPages = 0;
    TDirectHeader header;
    std::vector<QStringList> direct;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            pages = BenchSupport::PublishPrepared(form->PrepareNew(), pdf, "the window printed nothing");
            BenchSupport::KeepOutput(pdf.FileName(), S("mis_month.pdf"));
        },
        [&] {
            const TPeriod current = yardstick.Read(first, QDate(), true);
            const TPeriod sameDate = yardstick.Read(first.addMonths(-kMonths), today.addMonths(-kMonths), false);
            const TPeriod last = yardstick.Read(first.addMonths(-kMonths), QDate(), true);
            TDirectPages list(header);
            list.Totals(current, sameDate, last);
            list.Segments(S("Turnover per Segment"), segments, current, sameDate, last, true);
            list.Segments(S("Room nights per Segment"), segments, current, sameDate, last, false);
            directPages = list.Publish(directPdf);
            direct = PageTexts(list.Pages());
            BenchSupport::KeepOutput(directPdf.FileName(), S("mis_direct.pdf"));
        },
        [&] {},
        [&] {
            // The header's texts as the window prints them (the formula once the window has run).
            QStringList months;
            for (int m = 1; m <= kMonths; ++m)
                months << form->MonthHeading(m);
            header = {form->TitleText(), TMISMonth::GetHotelNameString(form->rcblHotel), TMISMonth::GetSystemInfoText(),
                      {{S("Choices:"), form->Criteria1Text()}, {S("Period:"), form->Criteria2Text()},
                       {S("Occ. percent calculation:"), form->Formula()}, {S("Segment:"), form->Criteria4Text()},
                       {S("Last Period:"), form->Criteria5Text()}, {S("Same date last period:"), form->Criteria6Text()}},
                      months};
        });
    state.counters["pages"] = pages;
    state.counters["direct_pages"] = directPages;
    TppReport* report = form->PrepareNew();
    report->Generate();
    const std::vector<QStringList> window = PageTexts(report->Pages());
    for (size_t i = 0; i < window.size() && i < direct.size(); ++i)
        if (window[i] != direct[i]) {
            QStringList onlyWindow, onlyDirect;
            for (const QString& t : window[i])
                if (!direct[i].contains(t))
                    onlyWindow << t;
            for (const QString& t : direct[i])
                if (!window[i].contains(t))
                    onlyDirect << t;
            fprintf(stderr, "page %zu: window only [%s]\n  yardstick only [%s]\n", i + 1, qPrintable(onlyWindow.join(S("|"))),
                    qPrintable(onlyDirect.join(S("|"))));
        }
    if (window != direct)
        state.SkipWithError("the window's pages differ from the yardstick's");
}
BENCHMARK(BM_MISMonthWindowRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
