// The staff sales statistic of the system date's year for the large demo database, grouped
// "Staff / Customer" with the customers' names (company addresses): the window's
// BuildStatistic over the sales routine's rows (each row located in the in-memory statistic,
// a new customer's name read from its booking's address); against the same rows, copied once
// into a SQLite table, read through the SQLite C API and summed into a hash map keyed by
// staff member and customer, a new customer's name read from its booking's address through
// one prepared select, as the statistic shows it.
//
// BM_PersonnelSalesYearRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over the direct CPU time.
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "ReportWindowBench.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/economy/PersonnelSalesStat_W10.h"
#include "Units/reservations/ReservationFX.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <QHash>
#include <QRadioButton>
#include <array>
#include <memory>
#include <stdexcept>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

void Check(sqlite3* ADb, int ARc)
{
    if (ARc != SQLITE_OK && ARc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(ADb));
}

void BM_PersonnelSalesYearRatio(benchmark::State& state)
{
    TReportWindowBench bench("PersonnelSalesBench");
    TBenchmarkPool& pool = bench.Pool();

    std::unique_ptr<TfrmPersonnelSalesStat> form(
        TFormVelkado::Create<TfrmPersonnelSalesStat>(nullptr, S("PersonnelSalesStat")));
    form->SetDefaultCriteria();
    form->rbStaffCustomer->setChecked(true);
    form->ccbCustomerType->SetChecked(1, true);
    const TfrmPersonnelSalesStat::TSalesParameters p = form->SalesParameters();
    TReservationFX sales;
    sales.SelectForPersonnelSalesReport(p.FromDate, p.ToDate, p.HotelNumberCSV, p.ReservationTypeCSV, p.ReservationStatusCSV,
                                        QStringLiteral("-1"), p.PerArrivalDate, p.VATFactor, p.CampaignCodeCSV, p.AddressTypeCSV,
                                        p.MinRooms, p.MaxRooms, p.CustomerNumberCSV);
    sales.Open();
    TDataSet& rows = *sales.ActiveDataset();

    // The same rows in a table of their own.
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK)
        throw std::runtime_error("no in-memory database");
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);
    Check(db, sqlite3_exec(db,
                           "CREATE TABLE Sales (UserIdNumber INTEGER, CustomerNumber INTEGER, MonthIdx INTEGER, Room REAL, "
                           "Meeting REAL, Hall REAL, TableTurnover REAL, Extra REAL, ReferenceNumber INTEGER, GuestNumber INTEGER)",
                           nullptr, nullptr, nullptr));
    {
        sqlite3_stmt* insert = nullptr;
        Check(db, sqlite3_prepare_v2(db, "INSERT INTO Sales VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", -1, &insert, nullptr));
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(insert, &sqlite3_finalize);
        const char* kinds[] = {"TurnoverRoom", "TurnoverDaymeeting", "TurnoverHall", "TurnoverTable", "TurnoverExtra"};
        for (rows.First(); !rows.Eof(); rows.Next()) {
            sqlite3_bind_int(insert, 1, rows.FieldByName(S("UserIdNumber"))->AsInteger());
            sqlite3_bind_int(insert, 2, rows.FieldByName(S("CustomerNumber"))->AsInteger());
            sqlite3_bind_int(insert, 3, rows.FieldByName(S("MonthIdx"))->AsInteger());
            for (int k = 0; k < 5; ++k)
                sqlite3_bind_double(insert, 4 + k, rows.FieldByName(S(kinds[k]))->AsFloat());
            sqlite3_bind_int(insert, 9, rows.FieldByName(S("ReferenceNumber"))->AsInteger());
            sqlite3_bind_int(insert, 10, rows.FieldByName(S("GuestNumber"))->AsInteger());
            Check(db, sqlite3_step(insert));
            sqlite3_reset(insert);
        }
    }

    // The customer's name as the statistic reads it: the booking row's first address of the
    // chosen type.
    sqlite3* demo = nullptr;
    if (sqlite3_open_v2(pool.FileName().toUtf8().constData(), &demo, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("the database could not be opened");
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> demoCloser(demo, &sqlite3_close);
    const int addressType = RoomListReportParts::CheckedCSV(form->ccbCustomerType).toInt();

    int statistic = 0, direct = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            form->PrepareDataSet();
            form->BuildStatistic(rows);
            statistic = form->Statistic()->RecordCount();
            if (statistic == 0)
                throw std::runtime_error("the year has no sales");
        },
        [&] {
            sqlite3_stmt* stmt = nullptr;
            Check(db, sqlite3_prepare_v2(db, "SELECT UserIdNumber, CustomerNumber, MonthIdx, Room, Meeting, Hall, TableTurnover, Extra, "
                                             "ReferenceNumber, GuestNumber FROM Sales", -1, &stmt, nullptr));
            std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(stmt, &sqlite3_finalize);
            sqlite3_stmt* name = nullptr;
            Check(demo, sqlite3_prepare_v2(demo, "SELECT a.FirstName, a.LastName FROM ReservationAddress a "
                                                 "JOIN ReservationAddressXTab x ON x.AddressNumber = a.AddressNumber "
                                                 "WHERE x.ReferenceNumber = ?1 AND x.GuestNumber = ?2 AND x.AddressTypeNumber = ?3 LIMIT 1",
                                           -1, &name, nullptr));
            std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> nameFinalizer(name, &sqlite3_finalize);
            QHash<qint64, std::array<double, 65>> sums;
            QHash<qint64, QString> names;
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                double amounts[5];
                bool any = false;
                for (int k = 0; k < 5; ++k) {
                    amounts[k] = sqlite3_column_double(stmt, 3 + k);
                    any = any || amounts[k] != 0;
                }
                if (!any)
                    continue;
                const qint64 key = (qint64(sqlite3_column_int(stmt, 0)) << 32) | quint32(sqlite3_column_int(stmt, 1));
                auto it = sums.find(key);
                if (it == sums.end()) {
                    it = sums.insert(key, std::array<double, 65>{});
                    QString customer;
                    if (sqlite3_column_int(stmt, 1) > 0 && addressType != 0) {
                        sqlite3_bind_int(name, 1, sqlite3_column_int(stmt, 8));
                        sqlite3_bind_int(name, 2, sqlite3_column_int(stmt, 9));
                        sqlite3_bind_int(name, 3, addressType);
                        if (sqlite3_step(name) == SQLITE_ROW) {
                            const QString first = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(name, 0))).trimmed();
                            const QString last = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(name, 1)));
                            customer = first.isEmpty() ? last : last + QStringLiteral(", ") + first;
                        }
                        sqlite3_reset(name);
                    }
                    names.insert(key, customer);
                }
                const int month = sqlite3_column_int(stmt, 2);
                for (int k = 0; k < 5; ++k) {
                    (*it)[size_t(k * 13 + month - 1)] += amounts[k];
                    (*it)[size_t(k * 13 + 12)] += amounts[k];
                }
            }
            direct = int(sums.size());
        });
    // Untimed: the statistic, to compare a run before a change with one after.
    if (!BenchSupport::OutputPath(S("x")).isEmpty()) {
        form->PrepareDataSet();
        form->BuildStatistic(rows);
        BenchSupport::WriteRows(*form->Statistic(), BenchSupport::OutputPath(S("sales-statistic.txt")));
    }
    state.counters["sales_rows"] = rows.RecordCount();
    state.counters["statistic_rows"] = statistic;
    state.counters["direct_rows"] = direct;
    form.reset();
}
BENCHMARK(BM_PersonnelSalesYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
