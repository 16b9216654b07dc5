// The provision window's commission figures on the transaction basis for the month before
// the system date by departure date, every customer kind and provision type, on the large
// demo database: the window's InitializeRepQry (the provision select read row by row, each
// posting located in the in-memory dataset by reference and guest, a new reservation guest's
// lodging summed through the folio select); against a hand-written statement of the same rows
// and columns (the distinct postings first, the address names of each row after), read
// through the SQLite C API, and one prepared folio-sum select per reservation guest of its
// rows. Before the run, the hand-written statement's rows are checked against the rows of
// the provision select as the engine translates it.
//
// BM_ProvisionMonthRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over the direct CPU time. With VELKADO_BENCH_OUT set, the window's
// rows are written to provision.txt and its printed list to provision.pdf.
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "ReportWindowBench.h"

#include "Platform/database/DbEngine.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/economy/TransactionFX.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/economy/ProvisionFormUnit_W10.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QSet>
#include <memory>
#include <stdexcept>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The window with its preparation in reach.
class TBenchProvisionForm : public TProvisionReportForm {
public:
    using TProvisionReportForm::TProvisionReportForm;
    using TProvisionReportForm::InitializeRepQry;
};

// The engine's own functions the translated select calls, in their plainest form: the first
// argument unless it is null, the value itself for a cast or a conversion, and with the
// style 112 its day as "yyyymmdd".
void IsNullFunction(sqlite3_context* AContext, int, sqlite3_value** AArgs)
{
    sqlite3_result_value(AContext, sqlite3_value_type(AArgs[0]) == SQLITE_NULL ? AArgs[1] : AArgs[0]);
}
void CastFunction(sqlite3_context* AContext, int, sqlite3_value** AArgs) { sqlite3_result_value(AContext, AArgs[0]); }
void ConvertFunction(sqlite3_context* AContext, int ACount, sqlite3_value** AArgs)
{
    if (ACount < 3 || sqlite3_value_type(AArgs[1]) == SQLITE_NULL) {
        sqlite3_result_value(AContext, AArgs[1]);
        return;
    }
    const QByteArray day = QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(AArgs[1]))).replace('-', QByteArray()).left(8);
    sqlite3_result_text(AContext, day.constData(), int(day.size()), SQLITE_TRANSIENT);
}

void RegisterFunctions(sqlite3* ADb)
{
    const struct {
        const char* Name;
        int Args;
        void (*Body)(sqlite3_context*, int, sqlite3_value**);
    } functions[] = {{"ISNULL", 2, &IsNullFunction}, {"SQLCAST", -1, &CastFunction}, {"CONVERT", -1, &ConvertFunction}};
    for (const auto& f : functions)
        if (sqlite3_create_function(ADb, f.Name, f.Args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f.Body, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(ADb));
}

sqlite3_stmt* Prepare(sqlite3* ADb, const QByteArray& AText)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(ADb, AText.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(ADb));
    return stmt;
}

// The lodging of a reservation guest: the signed sum of the shown, kept room and hall postings.
const char* const FolioSum =
    "SELECT SUM(CASE WHEN t.Debit = 1 THEN t.PriceOverwrite ELSE -t.PriceOverwrite END) FROM Transactions t "
    "INNER JOIN Folios f ON f.FolioNumber = t.FolioNumber INNER JOIN Ware w ON w.WareNumber = t.WareNumber "
    "INNER JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
    "WHERE f.ReferenceNumber = ?1 AND t.GuestNumber = ?2 AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 AND g.Payment IN (2, 3, 7, 8)";

// The provision rows written by hand for the library: the reservation rows held and leaving
// in the month with their room lines, commission addresses, folios and postings, made
// distinct first; the first address name of each kind and the persons after, once per row.
// Texts compare without regard to case, as the engine's columns do.
QByteArray HandWrittenSelect(const QByteArray& AFrom, const QByteArray& ATo, const QByteArray& AProvisionTypes, const QByteArray& ARoomTypes)
{
    const auto name = [](int AType, const char* AAs) {
        return QByteArray("(SELECT A.LastName FROM ReservationAddressXTab AX JOIN ReservationAddress A ON A.AddressNumber = AX.AddressNumber "
                          "WHERE AX.ReferenceNumber = d.ReferenceNumber AND AX.GuestNumber = d.GuestNumber AND A.AddressType = ")
               + QByteArray::number(AType) + " ORDER BY A.AddressNumber LIMIT 1) COLLATE NOCASE AS " + AAs + ", ";
    };
    const QByteArray day = "substr(replace(%1, '-', ''), 1, 8)";
    const auto dayOf = [&day](const char* AColumn) { return QByteArray(day).replace("%1", AColumn); };
    return "SELECT d.ArrivalDate, d.DepartureDate, d.ReferenceNumber, d.GuestNumber, d.TransactionGuestNumber, d.AltResNo, d.RoomType, "
           "d.RoomTypeType, d.HotelNumber, "
           + name(1, "GuestName") + name(2, "CompanyName") + name(3, "AgencyName") + name(4, "AgentName")
           + "d.Voucher, d.AddressType, d.FirstName, d.LastName, d.Address1, d.CountryCode, d.ZipCode, d.City, d.ProvisionType, "
             "d.ProvisionRate, d.FolioNumber, "
             "(SELECT px.Adults + px.Children1 + px.Children2 FROM Reservations px WHERE px.ReferenceNumber = d.ReferenceNumber "
             "AND px.GuestNumber = d.TransactionGuestNumber) AS Pax, "
             "d.CustomerNumber, d.PriceOverwrite, d.Debit, d.TransactionNumber, d.Payment, d.ProjectCodeNumber "
             "FROM (SELECT DISTINCT "
             "(CASE WHEN t.GuestNumber > 0 THEN " + dayOf("rrl.ArrivalDate") + " ELSE " + dayOf("r.ArrivalDate") + " END) COLLATE NOCASE AS ArrivalDate, "
             "(CASE WHEN t.GuestNumber > 0 THEN " + dayOf("rrl.DepartureDate") + " ELSE " + dayOf("r.DepartureDate") + " END) COLLATE NOCASE AS DepartureDate, "
             "r.ReferenceNumber, r.GuestNumber, t.GuestNumber AS TransactionGuestNumber, r.AltResNo COLLATE NOCASE AS AltResNo, "
             "rt.Text COLLATE NOCASE AS RoomType, rt.Type COLLATE NOCASE AS RoomTypeType, "
             "CASE WHEN coalesce(rt.HotelNumber, -1) >= 0 THEN rt.HotelNumber ELSE rm.HotelNumber END AS HotelNumber, "
             "r.Voucher COLLATE NOCASE AS Voucher, ra.AddressType, ra.FirstName COLLATE NOCASE AS FirstName, ra.LastName COLLATE NOCASE AS LastName, "
             "ra.Address1 COLLATE NOCASE AS Address1, ra.CountryCode COLLATE NOCASE AS CountryCode, ra.ZipCode COLLATE NOCASE AS ZipCode, "
             "ra.City COLLATE NOCASE AS City, ra.ProvisionType, round(ra.ProvisionRate, 2) AS ProvisionRate, f.FolioNumber, c.CustomerNumber, "
             "t.PriceOverwrite, t.Debit, t.TransactionNumber, wg.Payment, pc.Number COLLATE NOCASE AS ProjectCodeNumber "
             "FROM Reservations r "
             "JOIN ReservationRoomLineXTab rrlxt ON rrlxt.ReferenceNumber = r.ReferenceNumber "
             "JOIN ReservationRoomLine rrl ON rrl.LineNumber = rrlxt.LineNumber "
             "JOIN ReservationMain rm ON rm.ReferenceNumber = r.ReferenceNumber "
             "JOIN ReservationAddressXTab raxt ON raxt.ReferenceNumber = r.ReferenceNumber AND raxt.GuestNumber = r.GuestNumber "
             "JOIN ReservationAddress ra ON ra.AddressNumber = raxt.AddressNumber AND ra.AddressType IN (2, 3, 4) AND ra.ProvisionType IN (" + AProvisionTypes + ") "
             "JOIN Customer c ON c.CustomerNumber = ra.Link "
             "JOIN Folios f ON f.ReferenceNumber = r.ReferenceNumber AND f.GuestNumber = r.GuestNumber "
             "JOIN Transactions t ON t.FolioNumber = f.FolioNumber AND coalesce(t.ShowOnBillFlag, 1) = 1 AND coalesce(t.MovedDeleted, 0) = 0 "
             "AND t.GuestNumber = rrlxt.GuestNumber "
             "JOIN Ware w ON w.WareNumber = t.WareNumber "
             "JOIN WareGroups wg ON wg.WareGroupNumber = w.WareGroupNumber AND (wg.Payment IN (2, 3, 5, 7, 8) OR wg.Payment IS NULL) "
             "LEFT JOIN ProjectCodes pc ON pc.PK_ProjectCode = rm.FK_ProjectCode "
             "JOIN RoomTypes rt ON rt.RoomTypeNumber = rrl.BookedTypeNumber AND rt.RoomTypeNumber IN (" + ARoomTypes + ") "
             "WHERE r.Status IN (5, 6) AND ((r.GuestNumber > 0 AND r.DepartureDate COLLATE NOCASE BETWEEN '" + AFrom + "' AND '" + ATo + "') "
             "OR (r.GuestNumber = 0 AND rrl.DepartureDate COLLATE NOCASE BETWEEN '" + AFrom + "' AND '" + ATo + "'))) d "
             "ORDER BY d.TransactionNumber";
}

// Every row of a statement as text, value by value with its kind, sorted: two statements
// give the same rows when these are equal.
QStringList RowsOf(sqlite3* ADb, const QByteArray& AText)
{
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(Prepare(ADb, AText), &sqlite3_finalize);
    QStringList rows;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        QStringList values;
        for (int c = 0; c < sqlite3_column_count(stmt.get()); ++c) {
            const int type = sqlite3_column_type(stmt.get(), c);
            values << QString::number(type == SQLITE_INTEGER ? SQLITE_FLOAT : type) + QLatin1Char(':')
                          + (type == SQLITE_NULL ? QString()
                             : type == SQLITE_TEXT ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), c)))
                                                   : QString::number(sqlite3_column_double(stmt.get(), c), 'g', 15));
        }
        rows << values.join(QLatin1Char('|'));
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(ADb));
    rows.sort();
    return rows;
}

void BM_ProvisionMonthRatio(benchmark::State& state)
{
    TReportWindowBench bench("ProvisionBench");
    const TDemoFixture& fixture = bench.Fixture();
    TBenchmarkPool& pool = bench.Pool();

    const QDate today = fixture.Options().Today;
    const TDateTime from = DateTimeFromQDate(today.addMonths(-1)), to = DateTimeFromQDate(today);
    std::unique_ptr<TBenchProvisionForm> form(TFormVelkado::Create<TBenchProvisionForm>(nullptr, S("ReportsProvisionReport")));
    form->SetFromDate(from);
    form->SetToDate(to);
    form->rbDeparture->setChecked(true);
    form->cbBasedOnTransactions->setChecked(true);
    for (QCheckBox* kind : {form->cbCompany, form->cbAgency, form->cbAgent})
        kind->setChecked(true);

    // The same select, with the window's arguments, as the engine runs it.
    TTransactionFX select;
    select.SelectForProvisionReport(from, to, TDateSortOrder::dsoDeparture, QString(), QString(), S("2,3,4"), ReportFormParts::ObjectsCSV(*form->RzProvTypes),
                                    TTemplateTypeReport::ttrUnknown, ReportFormParts::ObjectsCSV(*form->cbRoomType));
    select.CreateSQL();
    TDbEngine engine(pool.FileName());
    QString translated = engine.CreateSession()->TranslatedText(select.SQL().Text()).trimmed();
    if (translated.endsWith(QLatin1Char(';')))
        translated.chop(1);
    const QByteArray engineText = translated.toUtf8();
    const QByteArray text = HandWrittenSelect(today.addMonths(-1).toString(S("yyyyMMdd")).toUtf8(), today.toString(S("yyyyMMdd")).toUtf8(),
                                              ReportFormParts::ObjectsCSV(*form->RzProvTypes).toUtf8(),
                                              ReportFormParts::ObjectsCSV(*form->cbRoomType).toUtf8());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(pool.FileName().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("the database could not be opened");
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);
    RegisterFunctions(db);
    if (RowsOf(db, text) != RowsOf(db, engineText))
        throw std::runtime_error("the hand-written statement and the provision select give different rows");

    int provisions = 0, rows = 0, guests = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            form->InitializeRepQry();
            provisions = form->Provisions()->RecordCount();
            if (provisions == 0)
                throw std::runtime_error("the month has no commission");
        },
        [&] {
            std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(Prepare(db, text), &sqlite3_finalize);
            std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> sum(Prepare(db, FolioSum), &sqlite3_finalize);
            const int columns = sqlite3_column_count(stmt.get());
            int reference = -1, guest = -1;
            for (int c = 0; c < columns; ++c) {
                const QByteArray column = sqlite3_column_name(stmt.get(), c);
                if (column.compare("ReferenceNumber", Qt::CaseInsensitive) == 0)
                    reference = c;
                else if (column.compare("TransactionGuestNumber", Qt::CaseInsensitive) == 0)
                    guest = c;
            }
            if (reference < 0 || guest < 0)
                throw std::runtime_error("the select names no reference or guest");
            QSet<qint64> seen;
            rows = 0;
            int rc;
            while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
                ++rows;
                for (int c = 0; c < columns; ++c)
                    if (sqlite3_column_type(stmt.get(), c) == SQLITE_TEXT)
                        benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), c)),
                                                                   sqlite3_column_bytes(stmt.get(), c)));
                    else
                        benchmark::DoNotOptimize(sqlite3_column_double(stmt.get(), c));
                const int r = sqlite3_column_int(stmt.get(), reference), g = sqlite3_column_int(stmt.get(), guest);
                const qint64 key = (qint64(r) << 32) | quint32(g);
                if (seen.contains(key))
                    continue;
                seen.insert(key);
                sqlite3_bind_int(sum.get(), 1, r);
                sqlite3_bind_int(sum.get(), 2, g);
                if (sqlite3_step(sum.get()) != SQLITE_ROW)
                    throw std::runtime_error(sqlite3_errmsg(db));
                benchmark::DoNotOptimize(sqlite3_column_double(sum.get(), 0));
                sqlite3_reset(sum.get());
            }
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
            guests = int(seen.size());
        });
    state.counters["select_rows"] = rows;
    state.counters["provision_rows"] = provisions;
    state.counters["guests"] = guests;
    BenchSupport::WriteWindowOutput(*form, [&] { return form->Provisions(); }, S("provision.txt"), S("provision.pdf"));
    form.reset();
}
BENCHMARK(BM_ProvisionMonthRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
