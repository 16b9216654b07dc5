#include "tools/demo/DemoDatabase.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbMarks.h"
#include "Units/schema/SchemaDDL.h"
#include "Units/schema/SchemaViews.h"
#include "Units/schema/VelkadoFX.h"
#include "tools/demo/DemoInternal.h"
#include "tools/demo/DemoSink.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <stdexcept>

namespace demo {

const QList<TDemoExtraTable>& ExtraTables()
{
    // The currency-code column of the room list joins Country (the country table that
    // succeeded Countries: PK_Country with FK_OldCountry pointing back at the old row);
    // Reservations.Currency holds a PK_Country.
    static const QList<TDemoExtraTable> tables{
        {"Country", "PK_Country INTEGER PRIMARY KEY, FK_OldCountry INTEGER"},
        // Which reservation guest a user's tablet shows: at most one row per user and per
        // guest row.
        {"ReservationTablet", "ReferenceNumber INTEGER NOT NULL, GuestNumber INTEGER NOT NULL, UserIDNumber INTEGER NOT NULL"},
        // The reservation rows an online shop order booked.
        {"OnlineReservationOrder",
         "ReservationOrderId INTEGER NOT NULL, ReferenceNumber INTEGER NOT NULL, GuestNumber INTEGER NOT NULL, FolioNumber INTEGER"},
    };
    return tables;
}

namespace {

bool IsExtraColumn(const QString& table, const QString& column)
{
    for (const TDemoExtraTable& extra : ExtraTables()) {
        if (!SameSchemaName(table, QLatin1String(extra.Name)))
            continue;
        for (const QString& declaration : QString::fromLatin1(extra.Columns).split(QLatin1Char(',')))
            if (SameSchemaName(declaration.trimmed().section(QLatin1Char(' '), 0, 0), column))
                return true;
    }
    return false;
}

void CheckColumns(const QString& table, const QStringList& columns)
{
    const TTableDef* def = VelkadoDef->GetTableByName(table);
    for (const QString& column : columns) {
        if (IsExtraColumn(table, column))
            continue;
        const TAttribute* attribute = def ? def->GetItem(column) : nullptr;
        if (!attribute || !TSchemaDDL::IsColumn(*attribute))
            throw std::logic_error(QStringLiteral("The schema has no column %1.%2").arg(table, column).toStdString());
    }
}

}   // namespace

void TDemoInserter::Row(const QList<TDbValue>& values)
{
    if (values.size() != FColumns.size())
        throw std::logic_error(QStringLiteral("%1: %2 values for %3 columns")
                                   .arg(FTable)
                                   .arg(values.size())
                                   .arg(FColumns.size())
                                   .toStdString());
    FWriter.Sink().Insert(FHandle, values);
    ++FCounter;
}

TDemoInserter& TDemoWriter::Table(const QString& table, const QStringList& columns)
{
    const QString key = table + QLatin1Char('|') + columns.join(QLatin1Char(','));
    auto found = FInserters.find(key);
    if (found != FInserters.end())
        return *found->second;
    CheckColumns(table, columns);
    const int handle = FSink.Prepare(table, columns);
    auto inserter = std::make_unique<TDemoInserter>(*this, table, columns, handle, FRowCounts[table]);
    return *FInserters.emplace(key, std::move(inserter)).first->second;
}

TDemoContext::TDemoContext(TDemoSink& sink, const TDemoOptions& options)
    : Options(options),
      Today(options.Today.isValid() ? options.Today : QDate::currentDate()),
      First(Today.addMonths(-(options.Months / 2))),
      Last(Today.addMonths(options.Months - options.Months / 2)),
      Now(At(Today, 8)),
      Random(options.Seed),
      Writer(sink)
{
    Result.Today = Today;
}

TDateTime TDemoContext::At(const QDate& date, int hour, int minute)
{
    return TDateTime(DateTimeFromQDate(date).Value() + (hour * 60 + minute) * OneMinute);
}

TDbValue TDemoContext::Money(double amount) const
{
    return TDbValue(Currency(amount));
}

}   // namespace demo

// ---------------------------------------------------------------------------------------
TDemoOptions TDemoOptions::Small()
{
    TDemoOptions options;
    options.HotelRooms = {12};
    options.Months = 2;
    options.NationalStatistics = false;
    return options;
}

TDemoOptions TDemoOptions::Large()
{
    TDemoOptions options;
    options.HotelRooms = {300};
    options.Months = 13;
    return options;
}

int TDemoResult::TotalRows() const
{
    int total = 0;
    for (const auto& [table, rows] : RowCounts)
        total += rows;
    return total;
}

QStringList TDemoDatabase::TableStatements()
{
    VelkadoFX::TUnitController::Initialization();
    QStringList statements = TSchemaDDL::CreateTables(*VelkadoDef);
    for (const demo::TDemoExtraTable& extra : demo::ExtraTables())
        statements << QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(extra.Name), QLatin1String(extra.Columns));
    return statements + SchemaViews::ViewStatements();
}

TDemoResult TDemoDatabase::Fill(TDemoSink& sink, const TDemoOptions& options)
{
    VelkadoFX::TUnitController::Initialization();
    if (options.HotelRooms.isEmpty() || options.Months < 1)
        throw std::invalid_argument("A demo database needs at least one hotel and one month");
    for (const int rooms : options.HotelRooms)
        if (rooms < 4)
            throw std::invalid_argument("A demo hotel needs at least 4 rooms");
    TDemoOptions chain = options;
    if (options.Hostel)
        chain.HotelRooms.append(TDemoOptions::HostelRooms);
    demo::TDemoContext c(sink, chain);
    demo::WriteCodeTables(c);
    demo::WriteHotels(c);
    demo::WriteWareCatalogue(c);
    demo::WriteStaff(c);
    demo::WriteProductLog(c);
    demo::WriteCustomers(c);
    demo::WriteBookings(c);
    demo::WriteHallResources(c);
    demo::WriteWareLists(c);
    demo::WriteDiary(c);
    demo::WriteDayColors(c);
    demo::WriteChangeLogs(c);
    demo::WriteProductRules(c);
    demo::WriteHallListData(c);
    demo::WriteRestaurantData(c);
    if (options.CourseHotel)
        demo::WriteCourseHotel(c);
    demo::WriteLinkedTableParty(c);
    demo::WriteConferenceArrivalMeetings(c);
    demo::WriteHallOccupancyBookings(c);
    demo::WriteConferenceFirms(c);
    demo::WriteTableWeek(c);
    demo::WriteHallSeminar(c);
    demo::WriteSeries(c);
    demo::WriteArrangementPlans(c);
    demo::WriteArrangementTickets(c);
    demo::WriteLabelTemplates(c);
    demo::WriteRegCardTemplates(c);
    demo::WriteProvisionLocations(c);
    demo::WriteProvisionTemplates(c);
    demo::WriteWareSetup(c);
    demo::WriteCategories(c);
    demo::WriteRateLevelAllocations(c);
    demo::WriteArrangementQueryLines(c);
    demo::WriteChargeWares(c);
    demo::WriteHallSetupData(c);
    demo::WriteManagementData(c);
    demo::WriteConferenceMeals(c);
    c.Result.RowCounts = c.Writer.RowCounts();
    return c.Result;
}

TDemoResult TDemoDatabase::Create(const QString& fileName, const TDemoOptions& options)
{
    const QString target = QFileInfo(fileName).absoluteFilePath();
    const QString building = target + QStringLiteral(".building-%1").arg(QCoreApplication::applicationPid());
    const auto removeWithJournal = [](const QString& name) {
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
            QFile::remove(name + suffix);
    };
    removeWithJournal(building);
    TDemoResult result;
    try {
        {
            TDbEngine engine(building, true);
            std::unique_ptr<TDbSession> session = engine.CreateSession(QStringLiteral("velkado-demo"));
            session->BeginTransaction();
            for (const QString& statement : TableStatements())
                session->Execute(statement);
            TDemoEngineSink sink(*session);
            result = Fill(sink, options);
            // Rows are stamped when the generator writes them: the demo's own moment
            // instead, so that one seed and date give the same database.
            for (const TDbStampColumn& stamp : TSchemaDDL::ServerStamps())
                session->Execute(QStringLiteral("UPDATE %1 SET %2 = %3")
                                     .arg(DbQuoteName(stamp.Table), DbQuoteName(stamp.Column))
                                     .arg(double(demo::TDemoContext::At(result.Today, 8)), 0, 'f', 8));
            // The planner's statistics, which a server keeps of its own: without them the
            // library guesses how many rows a lookup finds and picks slow plans.
            session->Execute(QStringLiteral("ANALYZE"));
            session->Commit();
        }
        // The closed engine has folded its write-ahead log into the file. A log left
        // beside the target by an earlier program would be replayed into the new file.
        for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
            QFile::remove(target + suffix);
        // So would the number series' marks of an earlier database: the new one counts from
        // its own rows.
        removeWithJournal(DbMarksFileName(target));
        std::filesystem::rename(building.toStdString(), target.toStdString());
    } catch (...) {
        removeWithJournal(building);
        throw;
    }
    return result;
}
