// The meeting-manager statistics of the system date's calendar year for the 300-room hotel of
// the large demo database, per segment, VAT and package included, provision left out: the
// window's PrepareNew (the hall and seat counts, the database's OfficeHotelManager and
// OfficeHotelManagerReservation, the month table folded into nine measure rows per segment) and
// the report run and written as PDF; against hand-written selects of the same figures through
// the SQLite C API (the hotel's halls and seats, the year's MIS turnover of halls and day
// meetings per month and segment, the hall lines in the year with every value read, their
// persons and halls added per day), the nine rows per segment laid out on pages made by hand and
// written by the same PDF device as the window's.
//
// BM_OfficeManagerYearRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over direct CPU time. The run stops when the two sides' turnover or
// occupied halls of the year differ. With VELKADO_BENCH_OUT the window's rows
// (office-manager.txt) and its PDF (office-manager.pdf) are written there, and the yardstick's
// PDF (direct.pdf).
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "ReportWindowBench.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/DateTime.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/management/OfficeManager_W10.h"
#include "Units/shell/HotelCheckListBox.h"
#include "tools/demo/DemoFixture.h"

#include <QCheckBox>
#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

constexpr int Months = TOfficeManagerReport::Months;

// The hotel's halls (tables left out) and the seats of each hall's first set-up.
const char* const HallCount = "SELECT COUNT(*) FROM ConferenceRooms WHERE IFNULL(IsTable, 0) = 0 AND IFNULL(HotelNumber, -1) = ?1";
const char* const SeatCount =
    "SELECT SUM(IFNULL(s.MaxPax, 0)) FROM ConferenceRooms cr JOIN ConferenceRoomTypes crt ON crt.ConferenceRoomTypeNumber = cr.ConferenceRoomTypeNumber "
    "JOIN ConferenceRoomSetup s ON s.ConferenceRoomSetupNumber = (SELECT MIN(f.ConferenceRoomSetupNumber) FROM ConferenceRoomSetup f "
    "WHERE f.ConferenceRoomNumber = cr.ConferenceRoomNumber) WHERE cr.HotelNumber = ?1";
const char* const SegmentNames = "SELECT Number, Text FROM Segments";
// The MIS turnover of halls and day meetings of the hotel customer ?3 from ?1 to ?2 per month
// and segment, package and VAT included, corrections and provision wares left out.
const char* const TurnoverSelect =
    "SELECT CAST(substr(DateStamp, 5, 2) AS INTEGER), IFNULL(SegmentNumber, 0), "
    "SUM(IFNULL(ActualPrice, 0) + IFNULL(ActualPackage, 0) + IFNULL(BookedPrice, 0) + IFNULL(BookedPackage, 0)) "
    "FROM MISTable WHERE DateStamp BETWEEN ?1 AND ?2 AND ValueType IN (2, 3) AND IFNULL(CorrectionDeleted, 0) = 0 "
    "AND IFNULL(CorrectionMoved, 0) = 0 AND HotelCustomerNumber = ?3 AND IFNULL(WareType, 0) NOT IN (10, 11, 12, 13, 14, 15, 16, 17, 18) "
    "GROUP BY 1, 2";
// The hall lines of the hotel ?3 in the year ?1..?2 whose booking is below cancelled, tables left
// out: arrival, departure, segment, persons and halls.
const char* const HallLineSelect =
    "SELECT l.ArrivalDate, l.DepartureDate, IFNULL(r.MARKETSEGMENT, 0), IFNULL(l.Adults, 0) + IFNULL(l.Children1, 0), "
    "IFNULL(l.NumberOfRooms, 0) FROM ReservationConferenceLine l JOIN ReservationMain m ON m.REFERENCENUMBER = l.ReferenceNumber "
    "JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = 0 "
    "LEFT JOIN ConferenceRooms cr ON cr.ConferenceRoomNumber = l.ConferenceRoomNumber "
    "WHERE l.ArrivalDate <= ?2 AND l.DepartureDate >= ?1 AND IFNULL(l.TableBooking, 0) = 0 AND IFNULL(cr.IsTable, 0) = 0 "
    "AND r.Status < 7 AND m.HOTELNUMBER = ?3";

QDate Day8(sqlite3_stmt* AStmt, int AColumn)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(AStmt, AColumn));
    return text ? QDate::fromString(QString::fromUtf8(text).trimmed().left(8), QStringLiteral("yyyyMMdd")) : QDate();
}

int FirstInt(sqlite3* ADb, const char* ASql, int AHotel)
{
    const BenchSupport::TSqliteStatement s = BenchSupport::Prepare(ADb, ASql);
    if (sqlite3_bind_int(s.get(), 1, AHotel) != SQLITE_OK || sqlite3_step(s.get()) != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(ADb));
    return sqlite3_column_int(s.get(), 0);
}

// One segment's year: per month the turnover, the days' persons and halls added, and whether
// a hall line stands in the month.
struct TMonth {
    double Revenue = 0;
    long long Pax = 0, Halls = 0;
    bool Lines = false;
};
struct TSegment {
    QString Name;
    std::array<TMonth, Months> Month{};
};

struct TDirect {
    double Revenue = 0;
    long long Halls = 0;
};

TDirect Collect(sqlite3* ADb, int AYear, int AHotel, int ACustomer, std::map<int, TSegment>& ASegments, int& AHalls, int& ASeats)
{
    ASegments.clear();
    AHalls = FirstInt(ADb, HallCount, AHotel);
    ASeats = FirstInt(ADb, SeatCount, AHotel);
    int rc;
    {
        const BenchSupport::TSqliteStatement names = BenchSupport::Prepare(ADb, SegmentNames);
        while ((rc = sqlite3_step(names.get())) == SQLITE_ROW)
            ASegments[sqlite3_column_int(names.get(), 0)].Name =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(names.get(), 1)));
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(ADb));
    }
    const auto segment = [&](int ANumber) -> TSegment& {
        TSegment& s = ASegments[ANumber];
        if (s.Name.isEmpty())
            s.Name = S("None");
        return s;
    };
    const QDate first(AYear, 1, 1), last(AYear, Months, 31);
    const QByteArray from = first.toString(S("yyyyMMdd")).toUtf8(), to = last.toString(S("yyyyMMdd")).toUtf8();
    TDirect sums;
    {
        const BenchSupport::TSqliteStatement t = BenchSupport::PreparePeriodSelect(ADb, TurnoverSelect, from, to, ACustomer);
        while ((rc = sqlite3_step(t.get())) == SQLITE_ROW) {
            const int month = sqlite3_column_int(t.get(), 0);
            const double revenue = sqlite3_column_double(t.get(), 2);
            if (month >= 1 && month <= Months)
                segment(sqlite3_column_int(t.get(), 1)).Month[std::size_t(month - 1)].Revenue += revenue;
            sums.Revenue += revenue;
        }
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(ADb));
    }
    {
        const BenchSupport::TSqliteStatement l = BenchSupport::PreparePeriodSelect(ADb, HallLineSelect, from, to, AHotel);
        sqlite3_stmt* stmt = l.get();
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const QDate arrival = Day8(stmt, 0), departure = Day8(stmt, 1);
            if (!arrival.isValid() || !departure.isValid())
                continue;
            TSegment& s = segment(sqlite3_column_int(stmt, 2));
            const int pax = sqlite3_column_int(stmt, 3), halls = sqlite3_column_int(stmt, 4);
            for (QDate d = std::max(arrival, first); d <= departure && d <= last; d = d.addDays(1)) {
                TMonth& m = s.Month[std::size_t(d.month() - 1)];
                m.Pax += pax;
                m.Halls += halls;
                m.Lines = true;
            }
        }
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(ADb));
    }
    for (auto& [number, s] : ASegments)
        for (int m = 0; m < Months; ++m)
            if (s.Month[std::size_t(m)].Lines)
                sums.Halls += std::lround(double(s.Month[std::size_t(m)].Halls) / QDate(AYear, m + 1, 1).daysInMonth());
    return sums;
}

// The nine rows of each segment drawn as the report lays them out: the month names, a group
// header per segment and the months' values (a month without hall lines has neither free seats
// nor averages, as the report's month table leaves them), on A4 landscape, published through
// ADevice (the window's kind of PDF device, so that the two sides differ only in what comes
// before it); the pages.
int DrawDirect(const std::map<int, TSegment>& ASegments, int AYear, int AHalls, int ASeats, TppPDFDevice& ADevice)
{
    constexpr double kMargin = 5, kRow = 3.8, kHeader = 30, kLabel = 45, kMonth = 19, kGroup = 5;
    constexpr double kBottom = 210 - kMargin - 6;
    TppFont font;
    font.Size = 7;
    const QLocale amounts(QLocale::English), locale;
    BenchSupport::THandMadePages pages(297, 210);
    const auto text = [&](double x, double y, double w, const QString& s, bool right = false) {
        BenchSupport::AddText(pages.Page(), QRectF(kMargin + x, y, w, kRow), s, font,
                              right ? TppTextAlignment::taRightJustified : TppTextAlignment::taLeftJustified);
    };
    int page = 1;
    double y = kMargin + kHeader;
    const auto header = [&] {
        pages.NewPage();
        text(0, kMargin, 170, S("Meeting Manager report for ") + QString::number(AYear));
        for (int m = 1; m <= Months; ++m)
            text(kLabel + (m - 1) * kMonth, kMargin + 24, kMonth, locale.monthName(m, QLocale::LongFormat), true);
    };
    header();
    const char* captions[] = {"MIS (Daymeeting+Halls)", "Total MaxPax Available", "Total MaxPax Free",
                              "Total Pax Booked",       "Total Occupied Halls",   "Average Price per Hall",
                              "Average Price per MaxPax", "Person Occupency",     "Hall Occupency"};
    for (const auto& [number, s] : ASegments) {
        if (y + kGroup + 9 * kRow > kBottom) {
            text(250, 210 - kMargin - 4.5, 40, QStringLiteral("Page %1").arg(page++));
            header();
            y = kMargin + kHeader;
        }
        text(0, y + 0.8, kLabel + 2 * kMonth, s.Name);
        y += kGroup;
        std::array<std::array<double, Months>, 9> cells{};
        for (int m = 0; m < Months; ++m) {
            const TMonth& month = s.Month[std::size_t(m)];
            const double days = QDate(AYear, m + 1, 1).daysInMonth();
            const long long pax = month.Lines ? std::lround(double(month.Pax) / days) : 0;
            const long long halls = month.Lines ? std::lround(double(month.Halls) / days) : 0;
            const long long free = month.Lines ? ASeats - pax : 0;
            const double values[] = {month.Revenue,
                                     double(ASeats),
                                     double(free),
                                     double(ASeats - free),
                                     double(halls),
                                     halls != 0 ? std::nearbyint(month.Revenue / double(halls)) : 0,
                                     pax >= 1 ? std::nearbyint(month.Revenue / double(pax)) : 0,
                                     month.Lines && ASeats >= 1 ? double(pax) / ASeats * 100 : 0,
                                     month.Lines && AHalls >= 1 ? double(halls) / AHalls * 100 : 0};
            for (int k = 0; k < 9; ++k)
                cells[std::size_t(k)][std::size_t(m)] = values[k];
        }
        for (int k = 0; k < 9; ++k) {
            text(0, y, kLabel, S(captions[k]));
            for (int m = 0; m < Months; ++m) {
                const double v = cells[std::size_t(k)][std::size_t(m)];
                const QString shown = k >= 7 ? QString::number(v, 'f', 1) + QLatin1Char('%') : v == 0 ? QString() : amounts.toString(std::llround(v));
                text(kLabel + m * kMonth, y, kMonth, shown, true);
            }
            y += kRow;
        }
    }
    text(250, 210 - kMargin - 4.5, 40, QStringLiteral("Page %1").arg(page));
    return pages.Publish(ADevice);
}

void BM_OfficeManagerYearRatio(benchmark::State& state)
{
    TReportWindowBench bench("OfficeManagerBench");
    const TDemoFixture& fixture = bench.Fixture();

    const BenchSupport::TReportDemo demo = bench.OpenDemo();
    sqlite3* db = demo.Db();
    const BenchSupport::TBiggestHotel& hotel = demo.Hotel;
    const int year = fixture.Options().Today.year();
    std::unique_ptr<TOfficeManagerReport> form(TFormVelkado::Create<TOfficeManagerReport>(nullptr, S("OfficeManagerReport")));
    form->SetFromDate(DateTimeFromQDate(QDate(year, 1, 1)));
    form->SetToDate(DateTimeFromQDate(QDate(year, Months, 31)));
    form->rcblHotel->Controller()->SetHotelNumbersSelected(QString::number(hotel.Hotel));
    form->btnSegmentAllClick(false);
    form->cbVat->setChecked(true);
    form->cbPackage->setChecked(true);
    form->cbOOO->setChecked(false);
    form->cbIncludeProvision->setChecked(false);
    form->rbGroupBySegment->setChecked(true);

    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(S("office-manager.pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    double revenue = 0;
    long long halls = 0;
    int pages = 0, directPages = 0;
    TDirect direct;
    std::map<int, TSegment> segments;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            pages = BenchSupport::PublishPrepared(form->PrepareNew(), pdf, "the year has no report");
            TClientDataSet* rows = form->ReportTable();
            revenue = 0;
            halls = 0;
            for (rows->First(); !rows->Eof(); rows->Next()) {
                const int measure = rows->FieldByName(S("OrderId"))->AsInteger();
                if (measure != TOfficeManagerReport::omMISTurnover && measure != TOfficeManagerReport::omOccupiedHalls)
                    continue;
                for (int m = 1; m <= Months; ++m) {
                    const double v = rows->FieldByName(QStringLiteral("Month%1").arg(m))->AsFloat();
                    measure == TOfficeManagerReport::omMISTurnover ? revenue += v : halls += std::llround(v);
                }
            }
        },
        [&] {
            int hallCount = 0, seats = 0;
            direct = Collect(db, year, hotel.Hotel, hotel.Customer, segments, hallCount, seats);
            directPages = DrawDirect(segments, year, hallCount, seats, directPdf);
            BenchSupport::KeepOutput(directPdf.FileName(), S("direct.pdf"));
        });
    state.counters["pages"] = pages;
    state.counters["direct_pages"] = directPages;
    state.counters["revenue"] = revenue;
    state.counters["halls"] = double(halls);
    state.counters["direct_halls"] = double(direct.Halls);
    if (std::abs(revenue - direct.Revenue) > 0.5 || halls != direct.Halls)
        state.SkipWithError("the window's turnover or occupied halls differ from the direct selects'");
    BenchSupport::WriteWindowOutput(*form, [&] { return form->ReportTable(); }, S("office-manager.txt"), S("office-manager.pdf"));
    form.reset();
}
BENCHMARK(BM_OfficeManagerYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
