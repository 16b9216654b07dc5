// The owner settlement of the owners' year (the twelve months up to the system date) at a
// fixed rate for the hotel of the large demo database, which lets rooms 101 and 102 for
// private owners, the stays in and out of house: the window's PrepareNew (the database's
// owner-report select of the rooms' let nights, condensed into a row per room line, the
// fixed-rate settlement of every row and the houses' sums) and the letters run and written as
// PDF; against one hand-written select of the same rows and columns through the SQLite C API
// (the owned rooms, the room postings noted with their number by the day and night audits, with
// their folio, reservation, room line and owner), every value read, each row's weekdays,
// weekend days and amounts settled and laid out as a letter per house on pages made by hand and
// written by the same PDF device as the window's.
//
// BM_OwnerHouseYearRatio runs both in every iteration (see BenchSupport.h) and reports "ratio",
// window CPU time over direct CPU time. The run stops when the two sides' rows or nights
// differ. With VELKADO_BENCH_OUT the window's rows (owner-house.txt) and its PDF
// (owner-house.pdf) are written there, and the yardstick's PDF (direct.pdf).
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "ReportWindowBench.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/foundation/UserTypeTL.h"
#include "Units/foundation/WareGroupTL.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/economy/OwnerHouseForm1_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "tools/demo/DemoFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

constexpr int Hotel = 1;

// The let nights of the owned rooms of hotel ?1 with a room posting noted with the room's
// number, of the room's own hotel, posted by the day or night audit on a debtor account from
// day serial ?2 to before ?3 (by its original day or its own), of a stay in or out of house
// that is not the owner's own: the owner's name and address, the room type, the persons and
// stay of the booking row's room line or of the guest, the owner's country, the house, the
// reservation, the room line, the room's name and key, per room line and stay. The few owned
// rooms lead and their postings are found by the note index; CROSS JOIN keeps that order, since
// the library otherwise plans from the accounts and wares outward and builds an index of every
// room line by room for each run (three to four times the time for the same rows).
const char* const DirectSelect =
    "SELECT MIN(c.FirstName), MIN(c.LastName), MIN(c.Address1), MIN(c.Address2), MIN(c.Address3), MIN(c.CustomerNumber), "
    "MIN(c.ZipCodeOverwrite), MIN(c.CityOverwrite), ro.RoomTypeNumber, "
    "CASE WHEN t.GuestNumber = 0 THEN rl.Adults ELSE r.Adults END AS a, CASE WHEN t.GuestNumber = 0 THEN rl.Children1 ELSE r.Children1 END AS c1, "
    "CASE WHEN t.GuestNumber = 0 THEN rl.Children2 ELSE r.Children2 END AS c2, "
    "CASE WHEN t.GuestNumber = 0 THEN rl.ArrivalDate ELSE r.ArrivalDate END AS arr, "
    "CASE WHEN t.GuestNumber = 0 THEN rl.DepartureDate ELSE r.DepartureDate END AS dep, MIN(co.CountryCode), "
    "ro.Number, f.ReferenceNumber, rl.LineNumber, ro.Name, ro.RoomNumber "
    "FROM Rooms ro CROSS JOIN Transactions t ON t.Note = CAST(ro.Number AS TEXT) "
    "CROSS JOIN Customer hc ON hc.CustomerNumber = t.HotelCustomerNumber AND hc.HotelNumber = ro.HotelNumber "
    "JOIN Ware w ON w.WareNumber = t.WareNumber JOIN Waregroups wg ON wg.WareGroupNumber = w.WareGroupNumber AND wg.Payment = ?7 "
    "JOIN Accounts ac ON ac.AccountNumber = t.AccountNumber AND ac.AccountType = ?8 "
    "JOIN Personel p ON p.UserIdNumber = t.UserIdNumber AND p.UserTypeNumber IN (?4, ?5) "
    "JOIN Folios f ON f.FolioNumber = t.FolioNumber JOIN ReservationAddress ra ON ra.AddressNumber = f.ReservationAddressNumber "
    "JOIN ReservationMain m ON m.ReferenceNumber = f.ReferenceNumber AND m.ReservationType <= 7 "
    "JOIN Reservations r ON r.ReferenceNumber = f.ReferenceNumber AND r.ReferenceNumber > 0 AND r.Status IN (5, 6) "
    "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
    "JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber AND rl.RoomNumber = ro.RoomNumber "
    "JOIN Customer c ON c.CustomerNumber = ro.CustomerNumber LEFT JOIN Countries co ON co.CountryNumber = c.CountryNumber "
    "WHERE ro.CustomerNumber > 0 AND ro.HotelNumber = ?1 AND t.GuestNumber IN (x.GuestNumber, 0) AND t.Payment = 0 "
    "AND ((t.OriginalDate >= ?2 AND t.OriginalDate < ?3) OR (t.DateStamp >= ?2 AND t.DateStamp < ?3)) AND IFNULL(t.Note, '') <> '' "
    "AND ro.CustomerNumber <> IFNULL(ra.LINK, 0) "
    "GROUP BY ro.Number, ro.RoomNumber, ro.Name, f.ReferenceNumber, rl.LineNumber, ro.RoomTypeNumber, a, c1, c2, arr, dep "
    "ORDER BY ro.Number, max(arr, ?6)";

QString Text(sqlite3_stmt* AStmt, int AColumn)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(AStmt, AColumn));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(AStmt, AColumn)).trimmed() : QString();
}

QDate Day8(const QString& AText) { return QDate::fromString(AText, QStringLiteral("yyyyMMdd")); }

// A row of the letter: a room line let in the period.
struct TRow {
    int House = 0, Reference = 0, Line = 0, Room = 0;
    QString RoomName;
    QStringList Address;
    QDate First, Last, StayDeparture;
    int Nights = 0;
};

// What the hotel's settings make of the days: which weekdays are weekend days, whether a Sunday
// is one, and the owner's amounts per weekday, weekend day and night of electricity.
struct TRates {
    QString WeekendDays;
    bool Sunday = false;
    int Everyday = 0, Weekend = 0, Electricity = TOwnerHouse1::DefaultElectricityPrice;
};

std::vector<TRow> ReadRows(sqlite3* ADb, const QDate& AFrom, const QDate& ATo, int& AValues)
{
    const BenchSupport::TSqliteStatement statement = BenchSupport::Prepare(ADb, DirectSelect);
    sqlite3_stmt* stmt = statement.get();
    const QByteArray from8 = AFrom.toString(S("yyyyMMdd")).toUtf8();
    if (sqlite3_bind_int(stmt, 1, Hotel) != SQLITE_OK || sqlite3_bind_double(stmt, 2, DateTimeFromQDate(AFrom).Value()) != SQLITE_OK
        || sqlite3_bind_double(stmt, 3, DateTimeFromQDate(ATo.addDays(1)).Value()) != SQLITE_OK
        || sqlite3_bind_int(stmt, 4, int(TUserType::utAutoDay)) != SQLITE_OK || sqlite3_bind_int(stmt, 5, int(TUserType::utAutoNight)) != SQLITE_OK
        || sqlite3_bind_text(stmt, 6, from8.constData(), int(from8.size()), SQLITE_STATIC) != SQLITE_OK
        || sqlite3_bind_int(stmt, 7, int(TWareGroupType::wgtRooms)) != SQLITE_OK
        || sqlite3_bind_int(stmt, 8, int(TAccountType::atDebitor)) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(ADb));
    std::vector<TRow> rows;
    std::map<std::tuple<int, int, int>, std::size_t> index;
    AValues = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            benchmark::DoNotOptimize(sqlite3_column_type(stmt, c) == SQLITE_TEXT ? double(Text(stmt, c).size()) : sqlite3_column_double(stmt, c));
        AValues += sqlite3_column_count(stmt);
        const QDate arrival = Day8(Text(stmt, 12)), departure = Day8(Text(stmt, 13));
        const int reference = sqlite3_column_int(stmt, 16), line = sqlite3_column_int(stmt, 17), room = sqlite3_column_int(stmt, 19);
        // The stay clipped to the period; its last night is the day before it ends.
        const QDate first = std::max(arrival, AFrom), end = std::min(departure, ATo);
        const auto [at, added] = index.try_emplace({reference, line, room}, rows.size());
        if (!added) {
            TRow* same = &rows[at->second];
            // The same room line again: the period's widest dates.
            same->First = std::min(same->First, first);
            same->Last = std::max(same->Last, end.addDays(-1));
            continue;
        }
        TRow row;
        row.House = sqlite3_column_int(stmt, 15);
        row.Reference = reference;
        row.Line = line;
        row.Room = room;
        row.RoomName = Text(stmt, 18);
        const QString firstName = Text(stmt, 0), lastName = Text(stmt, 1);
        row.Address << (firstName.isEmpty() ? lastName : firstName + u' ' + lastName) << Text(stmt, 2);
        for (int c : {3, 4})
            if (!Text(stmt, c).isEmpty())
                row.Address << Text(stmt, c);
        row.Address << Text(stmt, 14) + S(" - ") + Text(stmt, 6) + u' ' + Text(stmt, 7);
        row.First = first;
        row.Last = end.addDays(-1);
        row.StayDeparture = departure;
        row.Nights = int(first.daysTo(end));
        // A stay that goes on after the last day counted also counts that day's night.
        if (row.Last.addDays(1) < departure) {
            ++row.Nights;
            row.Last = row.Last.addDays(1);
        }
        rows.push_back(row);
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(ADb));
    return rows;
}

// The letters: per house the address, the title, the rows with their days and amounts, the
// house's count and sums and the greeting, published through ADevice (the window's kind of
// PDF device, so that the two sides differ only in what comes before it); the rows, their
// nights and the pages.
struct TDrawn {
    int Rows = 0, Nights = 0, Pages = 0;
};

TDrawn DrawDirect(const std::vector<TRow>& ARows, const TRates& ARates, const QDate& AFrom, const QString& AHotelName,
                  TppPDFDevice& ADevice)
{
    constexpr double kLeft = 7.9, kTop = 12.7, kRow = 5, kColumn = 24, kBottom = 297 - 7.54 - 6;
    constexpr auto kLeftAligned = TppTextAlignment::taLeftJustified, kRight = TppTextAlignment::taRightJustified,
                   kCentered = TppTextAlignment::taCentered;
    TppFont font;
    font.Size = 10;
    const QLocale amounts(QLocale::English);
    BenchSupport::THandMadePages pages;
    const auto text = [&](double x, double y, double w, const QString& s, TppTextAlignment a = TppTextAlignment::taLeftJustified) {
        BenchSupport::AddText(pages.Page(), QRectF(kLeft + x, y, w, kRow), s, font, a);
    };
    const auto day = [](const QDate& d) { return d.toString(QStringLiteral("dd-MM-yyyy")); };
    TDrawn drawn;
    std::size_t i = 0;
    while (i < ARows.size()) {
        const int house = ARows[i].House;
        int page = 1, count = 0, nights = 0, weekdays = 0, weekends = 0;
        double electricity = 0, owner = 0;
        double y = 0;
        const auto head = [&] {
            pages.NewPage();
            text(0, kTop, 195, S("Dato : ") + day(QDate::currentDate()), kRight);
            double a = kTop + 10;
            for (const QString& line : ARows[i].Address) {
                text(0, a, 97, line);
                a += kRow;
            }
            text(0, kTop + 40, 195, S("Ejerafregning for hus ") + QString::number(house) +
                                        (ARows[i].RoomName.isEmpty() ? QString() : u'/' + ARows[i].RoomName) + S(" , ") +
                                        QLocale().monthName(AFrom.month()) + u' ' + QString::number(AFrom.year()));
            const char* heads[] = {"Ankomst dato", "Afrejse dato", "Overnatninger", "Hverdage", "Weekend", "El", "Ejerafregning", "Samlet afregning"};
            for (int h = 0; h < 8; ++h)
                text(h * kColumn, kTop + 50, kColumn, S(heads[h]), h < 2 ? kLeftAligned : kRight);
            y = kTop + 62;
        };
        head();
        for (; i < ARows.size() && ARows[i].House == house; ++i) {
            const TRow& row = ARows[i];
            if (y + kRow > kBottom) {
                text(0, 297 - 7.54 - 5, 195, QStringLiteral("Page %1").arg(page++), kRight);
                head();
            }
            int weekday = 0, weekend = 0;
            for (QDate d = row.First; d.isValid() && d <= row.Last; d = d.addDays(1))
                (ARates.WeekendDays.contains(QChar(u'0' + d.dayOfWeek())) && (d.dayOfWeek() != Qt::Sunday || ARates.Sunday) ? weekend : weekday) += 1;
            const int n = weekday + weekend;
            const double el = double(n) * ARates.Electricity, amount = double(weekday) * ARates.Everyday + double(weekend) * ARates.Weekend;
            text(0, y, kColumn, day(row.First));
            text(kColumn, y, kColumn, day(row.StayDeparture));
            text(2 * kColumn, y, kColumn, QString::number(n), kCentered);
            text(3 * kColumn, y, kColumn, QString::number(weekday), kCentered);
            text(4 * kColumn, y, kColumn, QString::number(weekend), kCentered);
            text(5 * kColumn, y, kColumn, amounts.toString(el, 'f', 2), kRight);
            text(6 * kColumn, y, kColumn, amounts.toString(amount, 'f', 2), kRight);
            text(7 * kColumn, y, kColumn, amounts.toString(el + amount, 'f', 2), kRight);
            y += kRow;
            ++count;
            nights += n;
            weekdays += weekday;
            weekends += weekend;
            electricity += el;
            owner += amount;
            drawn.Nights += row.Nights;
            ++drawn.Rows;
        }
        text(0, y + 1.5, 195, S("I alt ") + QString::number(count) + S(" udlejninger på hus ") + QString::number(house));
        text(2 * kColumn, y + 7, kColumn, QString::number(nights), kCentered);
        text(3 * kColumn, y + 7, kColumn, QString::number(weekdays), kCentered);
        text(4 * kColumn, y + 7, kColumn, QString::number(weekends), kCentered);
        text(5 * kColumn, y + 7, kColumn, amounts.toString(electricity, 'f', 2), kRight);
        text(6 * kColumn, y + 7, kColumn, amounts.toString(owner, 'f', 2), kRight);
        text(7 * kColumn, y + 7, kColumn, amounts.toString(electricity + owner, 'f', 2), kRight);
        text(0, y + 16, 195, S("Med venlig hilsen"));
        text(0, y + 24, 195, AHotelName);
        text(0, 297 - 7.54 - 5, 195, QStringLiteral("Page %1").arg(page), kRight);
    }
    drawn.Pages = pages.Publish(ADevice);
    return drawn;
}

void BM_OwnerHouseYearRatio(benchmark::State& state)
{
    TReportWindowBench bench("OwnerHouseBench");
    const TDemoFixture& fixture = bench.Fixture();
    TBenchmarkPool& pool = bench.Pool();

    const QDate to = fixture.Options().Today, from = to.addYears(-1).addDays(1);
    std::unique_ptr<TOwnerHouse1> form(TFormVelkado::Create<TOwnerHouse1>(nullptr, S("ReportsOwnerHouse")));
    form->SetHotelNumberCSV(QString::number(Hotel));
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(to));
    form->edRoomNo->clear();
    form->rbFixedRate->setChecked(true);
    form->CheckBoxReservationPeriodTrans->setChecked(false);
    if (!form->cbInHouse->isChecked() || !form->cbOutOfHouse->isChecked() || form->cbConfirmed->isChecked())
        throw std::runtime_error("a past year is settled for the stays in and out of house");

    TRates rates;
    rates.WeekendDays = THotelSetupTX::Setting(TSetting::hsDaysInWeekend);
    rates.Sunday = THotelSetupTX::SettingBool(TSetting::hsReportHouseOwnerIncludeSunday);
    rates.Everyday = THotelSetupTX::SettingInt(TSetting::hsFree1Day);
    rates.Weekend = THotelSetupTX::SettingInt(TSetting::hsFree3Days);
    if (THotelSetupTX::SettingBool(TSetting::hsHouseownerByProduct) || THotelSetupTX::SettingBool(TSetting::hsReportHouseOwnerIncludeHelligDayAsWeekend))
        throw std::runtime_error("the direct side settles by the hotel's fixed day rates and weekdays only");

    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(S("owner-house.pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(pool.FileName());
    sqlite3* db = opened.get();
    const QString hotelName = form->HotelNameText();
    int rows = 0, nights = 0, pages = 0, values = 0;
    TDrawn direct;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            pages = BenchSupport::PublishPrepared(form->PrepareNew(), pdf, "the year has no let nights");
            rates.Electricity = form->ElPrice();
            TClientDataSet* table = form->FixedTable();
            rows = table->RecordCount();
            nights = 0;
            TField* const n = table->FieldByName(S("Overnatninger"));
            for (table->First(); !table->Eof(); table->Next())
                nights += n->AsInteger();
        },
        [&] {
            const std::vector<TRow> read = ReadRows(db, from, to, values);
            direct = DrawDirect(read, rates, from, hotelName, directPdf);
            BenchSupport::KeepOutput(directPdf.FileName(), S("direct.pdf"));
        });
    state.counters["rows"] = rows;
    state.counters["direct_rows"] = direct.Rows;
    state.counters["nights"] = nights;
    state.counters["direct_nights"] = direct.Nights;
    state.counters["pages"] = pages;
    state.counters["direct_pages"] = direct.Pages;
    if (rows != direct.Rows || nights != direct.Nights)
        state.SkipWithError("the window's rows or nights differ from the direct select's");
    BenchSupport::WriteWindowOutput(*form, [&] { return form->FixedTable(); }, S("owner-house.txt"), S("owner-house.pdf"));
    form.reset();
}
BENCHMARK(BM_OwnerHouseYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
