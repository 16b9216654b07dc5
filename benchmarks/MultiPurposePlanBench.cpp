// The multi-purpose plan on the 300-room hotel of the large demo database: the in-house
// view of the system date opened into the data class's client dataset, against one select
// written by hand for the same rows and every column the plan yields, the same values,
// through the SQLite C API on a connection of its own, every value read. The hand-written
// select joins what the plan joins, looks up by key or index what the plan looks up per row,
// and numbers nothing: the plan's rows are distinct by row and room line, and a line's later
// links (which count no rooms) are told by an earlier in-house link of the same line. The
// plan's correlated columns find their rows through the schema's secondary indexes, chosen
// by the planner's statistics: Upgraded:0 is the database as the demo generator makes it
// (indexes and statistics); Upgraded:1 is one made by an earlier version, without either,
// which the program's first connection brings up to the schema.
//
// BM_MultiPurposePlanRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", plan CPU time over hand-written CPU time, and the rows of each side; then it
// compares every row and column of both sides once, untimed, and reports an error instead
// of the figures when they differ.
#include "BenchSupport.h"
#include "BenchmarkPool.h"

#include "Units/customers/CustomerFX.h"
#include "Units/customers/CustomerRoutines.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/numberseries/NumberSeriesRoutines.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationRoutines.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/schema/SchemaDDL.h"
#include "Units/schema/VelkadoFX.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

const QString InhouseStatus = QString::number(int(TReservationStatus::rsInhouse));
const QString LeftStatus = QString::number(int(TReservationStatus::rsOutOfHouse));
// The customer type of a hotel, and the follow-up that records who made a reservation row.
const QString HotelCustomerType = QStringLiteral("7");
const QString CreationFollowUp = QStringLiteral("f.Type = 5 AND f.SubType = 1");

// A value of a main row's room line, of a guest row its own.
QString OfLineOrRow(const char* AColumn)
{
    return QStringLiteral("CASE WHEN r.GuestNumber = 0 THEN rl.%1 ELSE r.%1 END").arg(QLatin1String(AColumn));
}

// A stay value: a main row's from its room line where the line has one, else the row's own.
QString StayValue(const char* AColumn)
{
    return QStringLiteral("CASE WHEN r.GuestNumber = 0 AND ifnull(rl.%1, '') <> '' THEN rl.%1 ELSE r.%1 END").arg(QLatin1String(AColumn));
}

// A day kept as "yyyymmdd" as a Julian day number, for the nights between two days.
QString JulianDay(const QString& ADay)
{
    return QStringLiteral("julianday(substr(%1, 1, 4) || '-' || substr(%1, 5, 2) || '-' || substr(%1, 7, 2))").arg(ADay);
}

// Persons on a main row or room line, the person columns of rows linked to it or its own.
QString SpecPersons(const char* AColumn, const QString& ALinks)
{
    return QStringLiteral("CASE WHEN %1 > 1 THEN CASE WHEN rl.NumberOfRooms > 1 THEN r.%2 * rl.NumberOfRooms ELSE r.%2 END "
                          "ELSE CASE WHEN rl.NumberOfRooms > 1 THEN rl.%2 * rl.NumberOfRooms ELSE rl.%2 END END")
        .arg(ALinks, QLatin1String(AColumn));
}

// The in-house rows of the plan with every column it yields, in its order (see the head).
QByteArray HandWrittenSelect()
{
    const QString links = QStringLiteral("(SELECT COUNT(*) FROM ReservationRoomLineXTab c WHERE c.LINENUMBER = rl.LINENUMBER)");
    // An in-house link of the same line with a smaller guest number: this link is not the line's first.
    const QString laterLink = QStringLiteral(
        "EXISTS (SELECT 1 FROM ReservationRoomLineXTab o JOIN Reservations orr ON orr.ReferenceNumber = o.ReferenceNumber AND "
        "orr.GuestNumber = o.GuestNumber JOIN ReservationAddressXTab ox ON ox.ReferenceNumber = o.ReferenceNumber AND ox.GuestNumber = "
        "o.GuestNumber AND ox.AddressTypeNumber = 1 WHERE o.LINENUMBER = rl.LINENUMBER AND o.GuestNumber < rlx.GuestNumber AND "
        "o.ReferenceNumber > 0 AND orr.Status = %1)")
                                        .arg(InhouseStatus);
    const QString persons = QStringLiteral("CASE WHEN r.GuestNumber = 0 THEN r.Adults + r.Children1 + r.Children2 "
                                           "ELSE rl.Adults + rl.Children1 + rl.Children2 END");
    const QString defaultTime = QStringLiteral("1 IN (pe.UseDefaultBookTimeForRooms, pe2.UseDefaultBookTimeForRooms, "
                                               "pe3.UseDefaultBookTimeForRooms, pe4.UseDefaultBookTimeForRooms)");
    const auto setupTime = [](const char* AKey) {
        return QStringLiteral("(SELECT substr(ifnull(KeyValue, '0'), 1, 5) FROM HotelSetup WHERE SearchKey = '%1')").arg(QLatin1String(AKey));
    };
    const auto address = [](int ARole) {
        return QStringLiteral("LEFT JOIN ReservationAddressXTab rax%1 ON rax%1.ReferenceNumber = r.ReferenceNumber AND rax%1.GuestNumber = "
                              "r.GuestNumber AND rax%1.AddressTypeNumber = %1 LEFT JOIN ReservationAddress ra%1 ON ra%1.AddressNumber = "
                              "rax%1.AddressNumber ")
            .arg(ARole);
    };
    const auto productExtended = [](const char* AAlias, const char* AProduct) {
        return QStringLiteral("LEFT JOIN ProductExtended %1 ON %1.FK_ProductNumber = %2 ").arg(QLatin1String(AAlias), OfLineOrRow(AProduct));
    };
    QString sql =
        QStringLiteral("SELECT rl.AllocationLocked, ro.Number, r.RoomKey, ro.CleanStatus, ro.Name, ro.Description, rt2.Type, rt.Type, r.Status, "
                       "rg.Code, ra1.LastName, ra1.FirstName, r.GroupName, ifnull(%1, 0), ")
            .arg(OfLineOrRow("FK_ReservationGroup")) +
        QStringLiteral("CASE WHEN r.GuestIsSmoker IS NULL THEN 0 ELSE r.GuestIsSmoker + 1 END, n.Text, n.Text, w.WareName, 0, r.ReferenceNumber, "
                       "r.GuestNumber, rm.ReservationType, %1, %2, %3, ")
            .arg(SpecPersons("Adults", links), SpecPersons("Children1", links), SpecPersons("Children2", links)) +
        QStringLiteral("rl.Adults + rl.Children1 + rl.Children2, rl.KeyPinCode, r.AltResNo, %1, %2, ra1.CountryCode, rl.RoomNumber, "
                       "rl.BookedTypeNumber, ")
            .arg(StayValue("DepartureDate"), StayValue("DepartureTime")) +
        QStringLiteral("CASE WHEN %1 > 1 AND %2 THEN 0 WHEN %3 = 0 AND (%1 = 1 OR r.ArrivalDate = rl.ArrivalDate) THEN 0 ELSE rl.NumberOfRooms END, ")
            .arg(links, laterLink, persons) +
        QStringLiteral("%1, %2, CAST(%3 - %4 AS INTEGER), ")
            .arg(StayValue("ArrivalDate"), StayValue("ArrivalTime"), JulianDay(StayValue("DepartureDate")), JulianDay(StayValue("ArrivalDate"))) +
        QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END, CASE WHEN %1 THEN %4 ELSE %5 END, ")
            .arg(defaultTime, setupTime("TimeOfArrivalForRes"), StayValue("ArrivalTime"), setupTime("TimeOfDepartureForRes"),
                 StayValue("DepartureTime")) +
        QStringLiteral("CASE WHEN %1 > 0 THEN '+' WHEN %2 < 0 THEN 'NUL' ELSE ifnull(p.ProductName, '') END, ")
            .arg(OfLineOrRow("Day2"), OfLineOrRow("ProductNumber")) +
        QStringLiteral("sb.Name, al.Name, ra1.Email, ra2.LastName, ra3.LastName, ra4.LastName, gt.Text, rl.LINENUMBER, %1, ps.Text, sg.Text, "
                       "rl.TotalPrice, 0, 0, ga.LastName, ra1.Link, ra2.Link, ra3.Link, ra4.Link, ifnull(rt2.HotelNumber, rt.HotelNumber), "
                       "ra1.Address1, ra1.City, ra1.CountryNumber, r.PassPortNumber, ra1.Phone, ra1.Cell, ra1.ZipCode, pc.Text, hc.LastName, "
                       "hc.FlagD, r.CREDITMAX, ra1.Address2, ra1.Address3, ")
            .arg(links) +
        // The guest's latest earlier stay that had a room, from the guest's addresses by customer.
        QStringLiteral("CASE WHEN ra1.Link > 0 THEN (SELECT MAX(lr.ArrivalDate) FROM ReservationAddress la JOIN ReservationAddressXTab lx ON "
                       "lx.ADDRESSNUMBER = la.AddressNumber AND lx.AddressTypeNumber = 1 JOIN Reservations lr ON lr.ReferenceNumber = "
                       "lx.ReferenceNumber AND lr.GuestNumber = lx.GuestNumber JOIN ReservationRoomLineXTab llx ON llx.ReferenceNumber = "
                       "lr.ReferenceNumber AND llx.GuestNumber = lr.GuestNumber JOIN ReservationRoomLine ll ON ll.LINENUMBER = llx.LINENUMBER "
                       "WHERE la.Link = ra1.Link AND lr.ReferenceNumber <> r.ReferenceNumber AND lr.Status = %1 AND ifnull(ll.RoomNumber, 0) > 0) "
                       "END, ")
            .arg(LeftStatus) +
        // Who made the row: its first creation follow-up.
        QStringLiteral("(SELECT cp.UserIDCode FROM ReservationFollowUpXTab fx JOIN FollowUp f ON f.FollowUpNumber = fx.FollowUpNumber JOIN "
                       "Personel cp ON cp.UserIDNumber = f.CreatedBy WHERE fx.ReferenceNumber = r.ReferenceNumber AND fx.GuestNumber = "
                       "r.GuestNumber AND %1 ORDER BY f.FollowUpNumber LIMIT 1), r.ReservationCreateDate, ")
            .arg(CreationFollowUp) +
        // The row's reservation code: the first of that qualifier in the tree under its first external reference.
        QStringLiteral("ifnull((WITH RECURSIVE tree(ID) AS (SELECT MIN(x.FK_ExternalRefID) FROM ReservationExternalRefXtab x WHERE "
                       "x.FK_ReferenceNumber = r.ReferenceNumber AND x.FK_GuestNumber = r.GuestNumber UNION SELECT e.ID FROM "
                       "ExternalReference e JOIN tree ON e.ParentID = tree.ID) SELECT e.Value FROM tree JOIN ExternalReference e ON e.ID = "
                       "tree.ID WHERE e.Qualifier = 'ReservationCode' ORDER BY e.ID LIMIT 1), ''), 1 ") +
        QStringLiteral("FROM Reservations r JOIN ReservationMain rm ON rm.ReferenceNumber = r.ReferenceNumber "
                       "JOIN ReservationRoomLineXTab rlx ON rlx.ReferenceNumber = r.ReferenceNumber AND rlx.GuestNumber = r.GuestNumber "
                       "JOIN ReservationRoomLine rl ON rl.LINENUMBER = rlx.LINENUMBER "
                       "JOIN ReservationAddressXTab rax1 ON rax1.ReferenceNumber = r.ReferenceNumber AND rax1.GuestNumber = r.GuestNumber AND "
                       "rax1.AddressTypeNumber = 1 JOIN ReservationAddress ra1 ON ra1.AddressNumber = rax1.AddressNumber ") +
        address(2) + address(3) + address(4) +
        QStringLiteral("LEFT JOIN ReservationAddressXTab gx ON gx.ReferenceNumber = r.ReferenceNumber AND gx.GuestNumber = 0 AND "
                       "gx.AddressTypeNumber = 1 LEFT JOIN ReservationAddress ga ON ga.AddressNumber = gx.AddressNumber "
                       "LEFT JOIN RoomTypes rt ON rt.RoomTypeNumber = rl.BookedTypeNumber LEFT JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
                       "LEFT JOIN RoomTypes rt2 ON rt2.RoomTypeNumber = ro.RoomTypeNumber "
                       "JOIN Customer hc ON hc.CustomerTypeNumber = %1 AND hc.HotelNumber = ifnull(rt2.HotelNumber, rt.HotelNumber) AND "
                       "ifnull(hc.MarkAsDeleted, 0) = 0 "
                       "LEFT JOIN ReservationNotes n ON n.ReferenceNumber = r.ReferenceNumber AND n.GuestNumber = r.GuestNumber AND n.NotePage = 1 "
                       "LEFT JOIN PurposeCodes pc ON pc.PurposeCodeNumber = r.PurposeCode LEFT JOIN Allotments al ON al.AllotmentNumber = "
                       "rm.AllotmentNumber LEFT JOIN GuestTypes gt ON gt.TypeNumber = r.GuestType LEFT JOIN PointOfSales ps ON ps.Number = "
                       "r.PointOfSale LEFT JOIN Segments sg ON sg.Number = r.MarketSegment LEFT JOIN Ware w ON w.WareNumber = r.METHODOFPAYMENT ")
            .arg(HotelCustomerType) +
        QStringLiteral("LEFT JOIN ReservationGroup rg ON rg.ID = %1 LEFT JOIN Products p ON p.ProductNumber = %2 "
                       "LEFT JOIN SPLITBILL sb ON sb.SplitBillNumber = r.SPLITBILL ")
            .arg(OfLineOrRow("FK_ReservationGroup"), OfLineOrRow("ProductNumber")) +
        productExtended("pe", "ProductNumber") + productExtended("pe2", "ProductNumber2") + productExtended("pe3", "ProductNumber3") +
        productExtended("pe4", "ProductNumber4") + QStringLiteral("WHERE r.ReferenceNumber > 0 AND r.Status = %1").arg(InhouseStatus);
    return sql.toUtf8();
}

class TPlanDatabase {
public:
    explicit TPlanDatabase(bool AUpgraded)
    {
        VelkadoFX::TUnitController::Initialization();
        HotelSetupRoutines::TUnitController::Initialization();
        CustomerRoutines::TUnitController::Initialization();
        ReservationRoutines::TUnitController::Initialization();
        NumberSeriesRoutines::TUnitController::Initialization();
        FPool = std::make_unique<TBenchmarkPool>([](TDbSession&) {});
        FPool->ReplaceWithCopyOf(FFixture.FileName());
        if (AUpgraded)
            RemoveIndexesAndStatistics(FPool->FileName());
        ReservationKL::TUnitController::Initialization();
        ReservationTL::TUnitController::Initialization();
        HotelSetupKL::TUnitController::Initialization();
        THotelSetupTX::CacheClear(false);
        THotelSetupTX::SystemDateReload();
        // The program's first connection, which brings an earlier database up to the schema
        // (its indexes, statistics and Booleans) once, is made here, untimed: the settings'
        // reading above does not make it, and the first timed open of the plan did.
        TXState::GetDefaultState();
        CustomerFX::TUnitController::Initialization();
        RoomTypeFX::TUnitController::Initialization();
        ReservationFX::TUnitController::Initialization();
    }
    ~TPlanDatabase()
    {
        ReservationFX::TUnitController::Finalization();
        RoomTypeFX::TUnitController::Finalization();
        CustomerFX::TUnitController::Finalization();
        ReservationTL::TUnitController::Finalization();
        THotelSetupTX::CacheClear(false);
    }
    const QString& FileName() const { return FPool->FileName(); }

private:
    // The file as an earlier version made it; the pool connects to it later.
    static void RemoveIndexesAndStatistics(const QString& AFileName)
    {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(AFileName.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("the database could not be opened");
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);
        QByteArray sql = "DROP TABLE sqlite_stat1;";
        for (const TDbIndexDefinition& index : TSchemaDDL::SecondaryIndexes())
            sql += "DROP INDEX \"" + index.Name.toUtf8() + "\";";
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }

    TDemoFixture FFixture = TDemoFixture::Large();
    std::unique_ptr<TBenchmarkPool> FPool;
};

// A value as the two sides are compared, by the type of the plan's field: Booleans as 1 or 0,
// days and times in milliseconds, numbers as numbers (money to the ten-thousandth), texts as
// texts, Null apart from all of them.
const QString NullValue = QStringLiteral("<null>");

QString Milliseconds(double ADateTime)
{
    return QString::number(std::llround(ADateTime * MSecsPerDay));
}

QString Ten(double AValue)
{
    return QString::number(std::llround(AValue * 10000));
}

enum class TCompared { cBoolean, cDateTime, cInteger, cNumber, cText };

TCompared ComparedAs(TFieldType AType)
{
    switch (AType) {
    case TFieldType::ftBoolean:
        return TCompared::cBoolean;
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp:
        return TCompared::cDateTime;
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftAutoInc:
    case TFieldType::ftLargeint:
    case TFieldType::ftLongWord:
    case TFieldType::ftShortint:
    case TFieldType::ftByte:
        return TCompared::cInteger;
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
    case TFieldType::ftExtended:
    case TFieldType::ftSingle:
        return TCompared::cNumber;
    default:
        return TCompared::cText;
    }
}

QString PlanValue(const TField& AField)
{
    if (AField.IsNull())
        return NullValue;
    switch (ComparedAs(AField.DataType())) {
    case TCompared::cBoolean:
        return AField.AsBoolean() ? QStringLiteral("1") : QStringLiteral("0");
    case TCompared::cDateTime:
        return Milliseconds(AField.AsDateTime().Value());
    case TCompared::cInteger:
        return QString::number(AField.AsLargeInt());
    case TCompared::cNumber:
        return Ten(AField.AsFloat());
    case TCompared::cText:
        break;
    }
    return AField.AsString();
}

// The hand-written select reads days as they are kept, "yyyymmdd", and date-times as numbers.
QString HandValue(sqlite3_stmt* AStmt, int AColumn, TFieldType AType)
{
    if (sqlite3_column_type(AStmt, AColumn) == SQLITE_NULL)
        return NullValue;
    switch (ComparedAs(AType)) {
    case TCompared::cBoolean:
        return sqlite3_column_int64(AStmt, AColumn) != 0 ? QStringLiteral("1") : QStringLiteral("0");
    case TCompared::cDateTime:
        if (sqlite3_column_type(AStmt, AColumn) == SQLITE_TEXT) {
            const QDate day = QDate::fromString(BenchSupport::ColumnText(AStmt, AColumn), QStringLiteral("yyyyMMdd"));
            return day.isValid() ? Milliseconds(DateTimeFromQDate(day).Value()) : BenchSupport::ColumnText(AStmt, AColumn);
        }
        return Milliseconds(sqlite3_column_double(AStmt, AColumn));
    case TCompared::cInteger:
        return QString::number(sqlite3_column_int64(AStmt, AColumn));
    case TCompared::cNumber:
        return Ten(sqlite3_column_double(AStmt, AColumn));
    case TCompared::cText:
        break;
    }
    return BenchSupport::ColumnText(AStmt, AColumn);
}

// Every row of both sides, each as its values joined, sorted (the plan orders nothing); the
// first difference as "row: plan | hand-written" with the field's name, or empty when the
// rows are the same.
QString FirstDifference(TDataSet& APlan, sqlite3* ADb, const QByteArray& ASql)
{
    const int columns = APlan.FieldCount();
    QStringList planRows;
    for (APlan.First(); !APlan.Eof(); APlan.Next()) {
        QStringList values;
        for (int c = 0; c < columns; ++c)
            values << PlanValue(*APlan.Fields(c));
        planRows << values.join(QLatin1Char('\t'));
    }
    const BenchSupport::TSqliteStatement stmt = BenchSupport::Prepare(ADb, ASql.constData());
    if (sqlite3_column_count(stmt.get()) != columns)
        return QStringLiteral("the plan has %1 columns, the hand-written select %2").arg(columns).arg(sqlite3_column_count(stmt.get()));
    QStringList handRows;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        QStringList values;
        for (int c = 0; c < columns; ++c)
            values << HandValue(stmt.get(), c, APlan.Fields(c)->DataType());
        handRows << values.join(QLatin1Char('\t'));
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(ADb));
    planRows.sort();
    handRows.sort();
    for (qsizetype r = 0; r < std::min(planRows.size(), handRows.size()); ++r)
        if (planRows.at(r) != handRows.at(r)) {
            const QStringList plan = planRows.at(r).split(QLatin1Char('\t')), hand = handRows.at(r).split(QLatin1Char('\t'));
            for (int c = 0; c < columns; ++c)
                if (plan.at(c) != hand.at(c))
                    return QStringLiteral("row %1, %2: \"%3\" | \"%4\"").arg(r).arg(APlan.Fields(c)->FieldName(), plan.at(c), hand.at(c));
        }
    if (planRows.size() != handRows.size())
        return QStringLiteral("the plan has %1 rows, the hand-written select %2").arg(planRows.size()).arg(handRows.size());
    return QString();
}

void BM_MultiPurposePlanRatio(benchmark::State& state)
{
    TPlanDatabase database(state.range(0) == 1);
    TSelectMultiPurposeParams params;
    params.HotelCustomerNumber = 1;
    params.FunctionMode = TMultiPurposeFunctionMode::mpfmInhouse;
    params.ReservationStatusSet = TReservationStatusSet{TReservationStatus::rsInhouse};
    const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(database.FileName());
    sqlite3* db = opened.get();
    const QByteArray handWritten = HandWrittenSelect();
    int planRows = 0, plainRows = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TReservationFX fx;
            fx.SelectForMultiPurposePlan(params);
            fx.Client()->Open();
            planRows = fx.Client()->RecordCount();
            BenchSupport::WriteRows(*fx.Client(), BenchSupport::OutputPath(QStringLiteral("plan-%1.txt").arg(state.range(0))));
        },
        [&] {
            const BenchSupport::TSqliteStatement stmt = BenchSupport::Prepare(db, handWritten.constData());
            plainRows = BenchSupport::ReadAllRows(db, stmt.get());
        });
    state.counters["plan_rows"] = planRows;
    state.counters["plain_rows"] = plainRows;
    // Compared after timing, so that the first timed open still translates the plan's text.
    TReservationFX fx;
    fx.SelectForMultiPurposePlan(params);
    fx.Client()->Open();
    const QString difference = FirstDifference(*fx.Client(), db, handWritten);
    if (!difference.isEmpty()) {
        const std::string message = ("the plan and the hand-written select differ: " + difference).toStdString();
        state.SkipWithError(message.c_str());
    }
}
BENCHMARK(BM_MultiPurposePlanRatio)->ArgName("Upgraded")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

}   // namespace
