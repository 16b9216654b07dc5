// The restaurant's table lists of the 300-room demo hotel over the fortnight from the system
// date, every booked status ticked as the desk does when it plans the coming days (the
// in-house list with "In-house" as well): the arrival table window (sorted by company, a day's
// guest totals under each day's rows) and the in-house table window (sorted by arrival, a
// day's persons and prices) prepare their hall list and layout, and the report runs and is
// written as PDF through the program's PDF device; against one hand-written select of the same
// table lines and every column the list prints, through the SQLite C API, laid out as the list
// lays them out (its column boxes, a row of 4 mm, a day's totals of 6 mm under its rows, the
// page line) on pages made by hand and written by the same PDF device.
//
// BM_ArrivalTablesRatio and BM_InhouseTablesRatio run both sides in every iteration (see
// BenchSupport.h) and report "ratio", window CPU time over direct CPU time. The run stops when
// the two sides' lines (in order) or pages differ. With VELKADO_BENCH_OUT each list's rows, its
// PDF and the yardstick's PDF are kept there (arrival_tables.txt, arrival_direct.pdf, ...).
#include "BenchSupport.h"
#include "ReportWindowBench.h"

#include "Platform/reporting/Devices.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/gui/MiscSMX.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/TableListForms.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QDate>
#include <QTemporaryDir>
#include <cmath>
#include <sqlite3.h>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The table lines of the hotel and statuses (?3, and the list of statuses), with the hall,
// its booked type, the guest's name, product, guest type and the line's persons and price.
// The period's condition and the order are the two lists' own.
const char* const LinesSelect =
    "SELECT l.ReservationConfLineNumber, COALESCE(cr.Number, 0), t.Type, l.TableStatus, COALESCE(ga.LastName, ''), "
    "COALESCE(ga.FirstName, ''), l.ArrivalDate, COALESCE(l.ArrivalTime, ''), l.DepartureDate, COALESCE(l.DepartureTime, ''), "
    "l.Adults, l.Children1, l.Children2, COALESCE(p.ProductName, ''), COALESCE(gt.Text, ''), COALESCE(cr.Name, ''), "
    "l.ReferenceNumber, COALESCE(l.TotalPrice, 0) "
    "FROM ReservationConferenceLine l "
    "JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = COALESCE(l.GuestNo, 0) "
    "JOIN ReservationMain m ON m.ReferenceNumber = l.ReferenceNumber "
    "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
    "LEFT JOIN ConferenceRooms cr ON cr.ConferenceRoomNumber = l.ConferenceRoomNumber "
    "LEFT JOIN Products p ON p.ProductNumber = l.ProductNumber "
    "LEFT JOIN GuestTypes gt ON gt.TypeNumber = r.GuestType "
    "LEFT JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber "
    "AND ax.AddressTypeNumber = 1 LEFT JOIN ReservationAddress ga ON ga.AddressNumber = ax.AddressNumber "
    "WHERE l.TableBooking = 1 AND l.TableStatus IN (%1) AND m.HotelNumber = ?3 AND r.ReferenceNumber > 0 AND t.Type <> '' "
    "AND (COALESCE(l.SchemePattern, 0) = 0 OR l.LinkLineNumber IS NOT NULL) AND %2";
// Arrivals: from the day's start (?5, "hh:mm") on the first day (?1) to before it on the day
// after the last (?4), by the guest's name.
const char* const ArrivalPeriod =
    "((l.ArrivalDate = ?1 AND COALESCE(NULLIF(l.ArrivalTime, ''), '00:00') >= ?5) "
    "OR (l.ArrivalDate = ?4 AND COALESCE(NULLIF(l.ArrivalTime, ''), '00:00') < ?5) "
    "OR (l.ArrivalDate > ?1 AND l.ArrivalDate <= ?2)) "
    "ORDER BY COALESCE(ga.LastName, '') || ', ' || COALESCE(ga.FirstName, ''), l.ReferenceNumber, l.ReservationConfLineNumber";
// In house: a line that spans part of the period, by its arrival.
const char* const InhousePeriod =
    "((l.ArrivalDate <= ?2 AND l.DepartureDate >= ?1) "
    "OR (l.ArrivalDate = ?1 AND COALESCE(NULLIF(l.ArrivalTime, ''), '00:00') >= ?5) "
    "OR (l.DepartureDate = ?4 AND COALESCE(NULLIF(l.DepartureTime, ''), '00:00') < ?5)) "
    "ORDER BY l.ArrivalDate, l.ArrivalTime, l.ReferenceNumber, l.ReservationConfLineNumber";

enum TColumnIndex { ciLine, ciTable, ciType, ciStatus, ciLastName, ciFirstName, ciArrival, ciArrivalTime, ciDeparture,
                    ciDepartureTime, ciAdults, ciChildren1, ciChildren2, ciProduct, ciGuestType, ciTableName, ciReference,
                    ciPrice };

// A printed column: its box from the left margin in millimetres, right-aligned or not.
struct TDirectColumn {
    double Left, Width;
    bool Right;
};
constexpr TDirectColumn kTable{0, 10, true}, kType{11, 14, false}, kStatus{45, 4, false}, kName{50, 45, false},
    kArrival{96, 10, false}, kArrivalTime{107, 10, false}, kDeparture{118, 10, false}, kDepartureTime{129, 10, false},
    kAdults{140, 9, true}, kChildren1{150, 7, true}, kChildren2{158, 7, true}, kTableName{228.002, 30, false},
    kReference{259.002, 16, true};
// The arrival list's product, and its guest type where the in-house list prints the price.
constexpr TDirectColumn kProduct{167, 17.992, false}, kInhouseProduct{167, 17.198, false}, kGuestType{198.427, 28.575, false},
    kPrice{198.427, 28.575, true};
const char kStatusLetters[] = "CPGWTIOXN";

// What the header prints above the column heads: title, hotel, the signed-in user and the
// criteria lines.
struct TDirectHeader {
    QString Title, Hotel, Info;
    QStringList Criteria;
};

// The rows laid out as the table lists lay them out, onto landscape pages made by hand and
// written by the tree's PDF device: the header with its criteria lines and column heads and a
// rule, a row per line, the day's totals (a short rule and the sums, bold) after the last row
// of each day, and the page line.
class TDirectList {
public:
    TDirectList(const TDirectHeader& AHeader, bool AInhouse, const QString& ADayStart, const QString& APriceFormat)
        : FHeader(AHeader), FInhouse(AInhouse), FDayStart(ADayStart), FPriceFormat(APriceFormat)
    {
        StartPage();
    }

    // Lays out the statement's rows and publishes the pages; the lines in order.
    QList<int> Draw(sqlite3_stmt* AStatement, TppDevice& ADevice)
    {
        QList<int> lines;
        QString day;
        int rc;
        while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW) {
            const auto column = [AStatement](int i) { return BenchSupport::ColumnText(AStatement, i); };
            const QString arrival = column(ciArrival), arrivalTime = column(ciArrivalTime);
            // The in-house list's days are the lines' own; the arrival list's the shown ones.
            const QString rowDay = FInhouse ? arrival : Shown(arrival, arrivalTime);
            if (!day.isNull() && rowDay != day)
                DayTotals();
            day = rowDay;
            if (FY + kRowHeight > kBodyBottom)
                NewPage();
            const int status = sqlite3_column_int(AStatement, ciStatus);
            const QString first = column(ciFirstName), last = column(ciLastName);
            Text(kTable, QString::number(sqlite3_column_int(AStatement, ciTable)));
            Text(kType, column(ciType));
            Text(kStatus, status >= 0 && status < 9 ? QString(QLatin1Char(kStatusLetters[status])) : QString());
            Text(kName, first.isEmpty() ? last : last + QStringLiteral(", ") + first);
            Text(kArrival, DayMonth(Shown(arrival, arrivalTime)));
            Text(kArrivalTime, arrivalTime);
            const QString departureTime = column(ciDepartureTime);
            Text(kDeparture, DayMonth(Shown(column(ciDeparture), departureTime)));
            Text(kDepartureTime, departureTime);
            const int adults = sqlite3_column_int(AStatement, ciAdults), children1 = sqlite3_column_int(AStatement, ciChildren1),
                      children2 = sqlite3_column_int(AStatement, ciChildren2);
            Text(kAdults, QString::number(adults));
            Text(kChildren1, QString::number(children1));
            Text(kChildren2, QString::number(children2));
            if (FInhouse) {
                const double price = sqlite3_column_double(AStatement, ciPrice);
                Text(kInhouseProduct, column(ciProduct));
                Text(kPrice, FormatFloat(FPriceFormat, price));
                FPersons += adults + children1 + children2;
                FPrice += price;
            } else {
                Text(kGuestType, column(ciGuestType));
                FAdults += adults;
                FChildren1 += children1;
                FChildren2 += children2;
            }
            Text(kTableName, column(ciTableName));
            Text(kReference, QString::number(sqlite3_column_int(AStatement, ciReference)));
            FY += kRowHeight;
            lines << sqlite3_column_int(AStatement, ciLine);
        }
        if (rc != SQLITE_DONE)
            throw std::runtime_error("the direct select failed");
        if (!day.isNull())
            DayTotals();
        EndPage();
        // The page line, once the count is known.
        const int count = int(FDone.size());
        for (TppPage& page : FDone) {
            BenchSupport::AddText(page, QRectF(kMargin + kWidth - 60, kBodyBottom + 0.5, 60, FFonts.Line),
                                  QStringLiteral("Page %1 of %2").arg(page.AbsolutePageNo).arg(count), FFonts.Font,
                                  TppTextAlignment::taRightJustified);
            FPages.push_back(std::move(page));
        }
        FDone.clear();
        ADevice.Publish(FPages);
        return lines;
    }
    int Pages() const { return int(FPages.size()); }

private:
    static constexpr double kMargin = 10, kWidth = 277, kHotelWidth = 90, kHeadingTop = 26.5, kRowHeight = 4;
    static constexpr double kDayFooter = 6, kFooterHeight = 9, kBodyBottom = 210 - kMargin - kFooterHeight;
    // A rule of 0.75 pt stands half its weight below its top.
    static constexpr double kRuleMiddle = 0.75 / 72 * 25.4 / 2;

    double HeaderHeight() const { return FInhouse ? 37.571 : 35.454; }

    // A time before the day's start belongs to the day before.
    QString Shown(const QString& ADate8, const QString& ATime) const
    {
        const QString at = ATime.isEmpty() ? QStringLiteral("00:00") : ATime;
        if (at >= FDayStart)
            return ADate8;
        return QDate::fromString(ADate8, QStringLiteral("yyyyMMdd")).addDays(-1).toString(QStringLiteral("yyyyMMdd"));
    }
    static QString DayMonth(const QString& ADate8)
    {
        return ADate8.size() < 8 ? QString() : ADate8.mid(6, 2) + QLatin1Char('/') + ADate8.mid(4, 2);
    }

    void Text(double x, double y, double w, const QString& s, bool right, const TppFont& AFont)
    {
        BenchSupport::AddText(FPage, QRectF(kMargin + x, y, w, FFonts.Line), s, AFont,
                              BenchSupport::ColumnAlignment(right));
    }
    void Text(const TDirectColumn& c, const QString& s) { Text(c.Left, FY, c.Width, s, c.Right, FFonts.Font); }

    void DayTotals()
    {
        if (FY + kDayFooter > kBodyBottom)
            NewPage();
        BenchSupport::AddRule(FPage, kMargin + kAdults.Left, FY + 0.5 + kRuleMiddle, kChildren2.Left + kChildren2.Width - kAdults.Left);
        const double top = FY + 1;
        if (FInhouse) {
            Text(kAdults.Left, top, kAdults.Width, QString::number(FPersons), true, FFonts.Bold);
            Text(kPrice.Left, top, kPrice.Width, FormatFloat(FPriceFormat, FPrice), true, FFonts.Bold);
        } else {
            Text(kAdults.Left, top, kAdults.Width, QString::number(FAdults), true, FFonts.Bold);
            Text(kChildren1.Left, top, kChildren1.Width, QString::number(FChildren1), true, FFonts.Bold);
            Text(kChildren2.Left, top, kChildren2.Width, QString::number(FChildren2), true, FFonts.Bold);
        }
        FAdults = FChildren1 = FChildren2 = FPersons = 0;
        FPrice = 0;
        FY += kDayFooter;
    }

    void StartPage()
    {
        FPage = TppPage();
        FPage.Width = 297;
        FPage.Height = 210;
        FPage.AbsolutePageNo = int(FDone.size()) + 1;
        Text(0, kMargin, kWidth - kHotelWidth, FHeader.Title, false, FFonts.Title);
        Text(kWidth - kHotelWidth, kMargin, kHotelWidth, FHeader.Hotel, true, FFonts.Font);
        Text(kWidth - kHotelWidth, kMargin + 4.5, kHotelWidth, FHeader.Info, true, FFonts.Font);
        for (qsizetype i = 0; i < FHeader.Criteria.size(); ++i)
            Text(0, kMargin + 8 + 4.2 * double(i), kWidth - kHotelWidth, FHeader.Criteria.at(i), false, FFonts.Font);
        const double top = kMargin + kHeadingTop;
        const auto head = [&](const TDirectColumn& c, const char* first, const char* second, double firstWidth = 0) {
            Text(c.Left, top, firstWidth > 0 ? firstWidth : c.Width, S(first), c.Right, FFonts.Bold);
            Text(c.Left, top + kRowHeight, c.Width, S(second), c.Right, FFonts.Bold);
        };
        head(kTable, "Table", "No.");
        head(kType, "Type", "");
        head(kStatus, "S", "T");
        head(kName, "Company", "");
        head(kArrival, "Arrival", "Date", 2 * kArrival.Width + 1);
        head(kArrivalTime, "", "Time");
        head(kDeparture, "Departure", "Date", 2 * kDeparture.Width + 1);
        head(kDepartureTime, "", "Time");
        head(kAdults, "Adult", "");
        head(kChildren1, "Ch1", "");
        head(kChildren2, "Ch2", "");
        if (FInhouse) {
            head(kInhouseProduct, "Product", "");
            head(kPrice, "Price", "");
        } else {
            head(kProduct, "Product", "");
            head(kGuestType, "Guest Type", "");
        }
        head(kTableName, "Table Name", "");
        head(kReference, "Ref.", "");
        BenchSupport::AddRule(FPage, kMargin, kMargin + HeaderHeight() - 0.5 + kRuleMiddle, kWidth);
        FY = kMargin + HeaderHeight();
    }

    void EndPage()
    {
        FDone.push_back(std::move(FPage));
    }

    void NewPage()
    {
        EndPage();
        StartPage();
    }

    TDirectHeader FHeader;
    bool FInhouse;
    QString FDayStart, FPriceFormat;
    const BenchSupport::TListFonts FFonts = BenchSupport::ListFonts(8, 14);
    std::vector<TppPage> FDone;
    TppPages FPages;
    TppPage FPage;
    double FY = 0, FPrice = 0;
    int FAdults = 0, FChildren1 = 0, FChildren2 = 0, FPersons = 0;
};

// The window's lines in the order it prints them.
QList<int> WindowLines(TMemQueryTable& AList)
{
    QList<int> lines;
    TField* line = AList.FieldByName(S("ReservationConfLineNumber"));
    for (AList.First(); !AList.Eof(); AList.Next())
        lines << line->AsInteger();
    return lines;
}

template <class TForm>
void TablesRatio(benchmark::State& state, const char* AProgram, const char* AReportName, bool AInhouse)
{
    TReportWindowBench bench(AProgram);
    // The kept files are named after the list: "arrival_tables.pdf", "inhouse_tables.txt", ...
    const QString kept = S(AInhouse ? "inhouse_" : "arrival_");
    const BenchSupport::TReportDemo demo = bench.OpenDemo();
    sqlite3* db = demo.Db();
    const BenchSupport::TBiggestHotel& hotel = demo.Hotel;
    const QDate from = bench.Fixture().Options().Today;
    const QDate to = from.addDays(13);
    std::unique_ptr<TForm> form(TFormVelkado::Create<TForm>(nullptr, S(AReportName)));
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(to));
    // The coming fortnight: every booked status, and in house for the in-house list.
    QString statuses = S("0,1,2,3,4");
    for (QCheckBox* c : {form->cbConfirmed, form->cbProvisional, form->cbGuaranteed, form->cbWaitingList, form->cbTentativ})
        c->setChecked(true);
    if (AInhouse) {
        form->cbInHouse->setChecked(true);
        statuses += S(",5");
    }
    for (QCheckBox* c : {form->cbOutOfHouse, form->cbXCancelled, form->cbNoShow})
        if (c->isChecked())
            throw std::runtime_error("the yardstick expects the booked statuses only");

    const QByteArray sql = S(LinesSelect).arg(statuses, S(AInhouse ? InhousePeriod : ArrivalPeriod)).toUtf8();
    const QByteArray first = from.toString(S("yyyyMMdd")).toUtf8(), last = to.toString(S("yyyyMMdd")).toUtf8(),
                     afterLast = to.addDays(1).toString(S("yyyyMMdd")).toUtf8();
    const TDateTime starts = THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts);
    const QByteArray dayStart = QTime::fromMSecsSinceStartOfDay(int(std::lround((starts.Value() - std::floor(starts.Value())) * 86400000.0)))
                                    .toString(S("HH:mm"))
                                    .toUtf8();
    const QString priceFormat = TMiscSMX::PriceDisplayFormat();

    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(S("tables.pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    int pages = 0, directPages = 0;
    QList<int> direct;
    TDirectHeader header;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            pages = BenchSupport::PublishPrepared(form->PrepareNew(), pdf, "the fortnight has no table bookings");
            BenchSupport::KeepOutput(pdf.FileName(), kept + S("tables.pdf"));
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::Prepare(db, sql.constData());
            sqlite3_stmt* stmt = statement.get();
            if (sqlite3_bind_text(stmt, 1, first.constData(), int(first.size()), SQLITE_STATIC) != SQLITE_OK
                || sqlite3_bind_text(stmt, 2, last.constData(), int(last.size()), SQLITE_STATIC) != SQLITE_OK
                || sqlite3_bind_int(stmt, 3, hotel.Hotel) != SQLITE_OK
                || sqlite3_bind_text(stmt, 4, afterLast.constData(), int(afterLast.size()), SQLITE_STATIC) != SQLITE_OK
                || sqlite3_bind_text(stmt, 5, dayStart.constData(), int(dayStart.size()), SQLITE_STATIC) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            TDirectList list(header, AInhouse, QString::fromUtf8(dayStart), priceFormat);
            direct = list.Draw(stmt, directPdf);
            directPages = list.Pages();
            BenchSupport::KeepOutput(directPdf.FileName(), kept + S("direct.pdf"));
        },
        [&] {},
        [&] {
            // The header's texts as the window prints them for these criteria.
            header = {form->TitleText(), TForm::GetHotelNameString(form->rcblHotel), TForm::GetSystemInfoText(),
                      {form->GetTypeText(), form->GetStatusText(), form->SeatingText()}};
        });
    const QList<int> window = WindowLines(*form->List());
    state.counters["rows"] = window.size();
    state.counters["direct_rows"] = direct.size();
    state.counters["pages"] = pages;
    state.counters["direct_pages"] = directPages;
    BenchSupport::WriteWindowOutput(*form, [&] { return form->List(); }, kept + S("tables.txt"), kept + S("tables.pdf"));
    if (window != direct)
        state.SkipWithError("the window's lines differ from the yardstick's");
    else if (pages != directPages)
        state.SkipWithError("the window's pages differ from the yardstick's");
}

void BM_ArrivalTablesRatio(benchmark::State& state)
{
    TablesRatio<TArrivalTableForm>(state, "TableListBench", "ReportsArrivalTable", false);
}
void BM_InhouseTablesRatio(benchmark::State& state)
{
    TablesRatio<TInhouseTableForm>(state, "TableListBench", "ReportsInhouseTable", true);
}
BENCHMARK(BM_ArrivalTablesRatio)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_InhouseTablesRatio)->Unit(benchmark::kMillisecond)->Iterations(30);

}   // namespace
