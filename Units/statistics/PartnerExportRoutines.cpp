#include "Units/statistics/PartnerExportRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Currency.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/statistics/MISReportTL.h"
#include "Units/statistics/StatisticsRoutineParts.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <array>
#include <map>
#include <utility>

using namespace StatisticsRoutineParts;

namespace {

const QString DayFormat = QStringLiteral("yyyyMMdd");

enum class TExport { ZORP, Tavelo, TaveloVer2 };

// The head columns as the room line and its guest row deliver them, in the result's order.
const std::pair<const char*, TDbDataType> HeadColumns[] = {
    {"BookingCode", TDbDataType::dtInteger},     {"GuestNumber", TDbDataType::dtInteger},     {"ArrivalDate", TDbDataType::dtDateTime},
    {"DepartureDate", TDbDataType::dtDateTime},  {"BookedTypeNumber", TDbDataType::dtInteger}, {"Adults", TDbDataType::dtInteger},
    {"Children1", TDbDataType::dtInteger},       {"Children2", TDbDataType::dtInteger},       {"NumberOfRooms", TDbDataType::dtInteger},
    {"ProductNumber", TDbDataType::dtInteger},   {"PriceOverwritten", TDbDataType::dtBoolean}, {"Price", TDbDataType::dtCurrency},
    {"Day2", TDbDataType::dtInteger},            {"Day3", TDbDataType::dtInteger},            {"Day4", TDbDataType::dtInteger},
    {"ProductNumber2", TDbDataType::dtInteger},  {"ProductNumber3", TDbDataType::dtInteger},  {"ProductNumber4", TDbDataType::dtInteger},
    {"PriceOverwritten2", TDbDataType::dtBoolean}, {"PriceOverwritten3", TDbDataType::dtBoolean},
    {"PriceOverwritten4", TDbDataType::dtBoolean}, {"FirstPrice2", TDbDataType::dtCurrency},  {"FirstPrice3", TDbDataType::dtCurrency},
    {"FirstPrice4", TDbDataType::dtCurrency},    {"GuestName", TDbDataType::dtString},        {"MarketSegment", TDbDataType::dtInteger}};
constexpr int HeadCount = int(std::size(HeadColumns));
// Positions in the head of what the procedures read themselves.
constexpr int colBooking = 0, colGuest = 1, colArrival = 2, colDeparture = 3, colProduct = 9, colDay2 = 12, colProduct2 = 15;

const char* const TaveloFigures[] = {"RevenueRoom", "RevenueDaymeeting", "RevenueHalls", "RevenueHallsInclPackage", "RevenueRestaurant",
                                     "RevenueOther"};
constexpr int FigureCount = int(std::size(TaveloFigures));

TDbResultSet ReadStays(TDbSession& ASession, int AHotelCustomerNumber, const QDate& AFrom, const QDate& ATo)
{
    const int guestRole = static_cast<int>(TAddressType::atGuest);
    const QString name = QStringLiteral("(SELECT MAX(ra.%1) FROM ReservationAddressXTab ax INNER JOIN ReservationAddress ra ON "
                                        "ra.AddressNumber = ax.AddressNumber WHERE ax.ReferenceNumber = r.ReferenceNumber AND "
                                        "ax.GuestNumber = r.GuestNumber AND ax.AddressTypeNumber = %2)");
    const QString sql =
        QStringLiteral("SELECT r.ReferenceNumber, r.GuestNumber, rl.ArrivalDate, rl.DepartureDate, rl.BookedTypeNumber, "
                       "ISNULL(rl.Adults, 0), ISNULL(rl.Children1, 0), ISNULL(rl.Children2, 0), ISNULL(rl.NumberOfRooms, 0), "
                       "ISNULL(rl.ProductNumber, 0), ISNULL(rl.PriceOverwritten, 0), ISNULL(rl.Price, 0), ISNULL(rl.Day2, 0), "
                       "ISNULL(rl.Day3, 0), ISNULL(rl.Day4, 0), ISNULL(rl.ProductNumber2, 0), ISNULL(rl.ProductNumber3, 0), "
                       "ISNULL(rl.ProductNumber4, 0), ISNULL(rl.PriceOverwritten2, 0), ISNULL(rl.PriceOverwritten3, 0), "
                       "ISNULL(rl.PriceOverwritten4, 0), ISNULL(rl.FirstPrice2, 0), ISNULL(rl.FirstPrice3, 0), ISNULL(rl.FirstPrice4, 0), "
                       "%1, %2, r.MarketSegment "
                       "FROM Reservations r "
                       "INNER JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
                       "INNER JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
                       "INNER JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
                       "WHERE m.HotelNumber IN (SELECT c.HotelNumber FROM Customer c WHERE c.CustomerNumber = :Hotel) "
                       "AND r.ReferenceNumber > 0 AND r.Status NOT IN (%3, %4) "
                       "AND rl.ArrivalDate <= :Last AND (rl.DepartureDate > :First OR "
                       "(rl.ArrivalDate = rl.DepartureDate AND rl.DepartureDate >= :First)) "
                       "ORDER BY r.ReferenceNumber, r.GuestNumber, rl.ArrivalDate, rl.LineNumber")
            .arg(name.arg(QStringLiteral("FirstName")).arg(guestRole), name.arg(QStringLiteral("LastName")).arg(guestRole))
            .arg(static_cast<int>(TReservationStatus::rsCancelled))
            .arg(static_cast<int>(TReservationStatus::rsNoShow));
    return ASession.Query(sql, {{QStringLiteral("Hotel"), TDbValue(AHotelCustomerNumber)},
                                {QStringLiteral("First"), AFrom.toString(DayFormat)},
                                {QStringLiteral("Last"), ATo.toString(DayFormat)}});
}

// The room line's days are "yyyymmdd" texts.
TDateTime Day(const TDbValue& AValue) { return DateTimeFromQDate(QDate::fromString(TextOf(AValue), DayFormat)); }

int Nights(TDbRows::TRow ARow)
{
    return std::max(0, int(Day(ARow[colDeparture]).Value() - Day(ARow[colArrival]).Value()));
}

// The product names by number, for the rate codes.
std::map<int, QString> ProductNames(TDbSession& ASession)
{
    const TDbResultSet rows = ASession.Query(QStringLiteral("SELECT ProductNumber, ProductName FROM Products"));
    std::map<int, QString> names;
    for (int i = 0; i < rows.RowCount(); ++i)
        names[IntegerOf(rows.Value(i, 0))] = TextOf(rows.Value(i, 1));
    return names;
}

// The six day figures of a booking's guest per "yyyymmdd" day, as the Tavelo export takes
// them from its management-information select.
using TDayFigures = std::map<QString, std::array<Currency, FigureCount>>;

TDayFigures ReadFigures(TDbSession& ASession, int AHotelCustomerNumber, const QDate& AFrom, const QDate& ATo, bool AIncludeProvision,
                        int ABooking, int AGuest)
{
    QString sql = QStringLiteral("SELECT DateStamp, ValueType, SUM(%1), SUM(%2) FROM MISTableView WHERE DateStamp BETWEEN :First AND :Last "
                                 "AND HotelCustomerNumber = :Hotel AND ReferenceNumber = :Ref AND GuestNumber = :Guest")
                      .arg(MISAmount(false, false), MISAmount(true, false));
    if (!AIncludeProvision)
        sql += QStringLiteral(" AND ISNULL(WareType, 0) NOT IN ") + ProvisionWareTypes;
    sql += QStringLiteral(" GROUP BY DateStamp, ValueType");
    const TDbResultSet rows =
        ASession.Query(sql, {{QStringLiteral("First"), AFrom.toString(DayFormat)},
                             {QStringLiteral("Last"), ATo.toString(DayFormat)},
                             {QStringLiteral("Hotel"), TDbValue(AHotelCustomerNumber)},
                             {QStringLiteral("Ref"), TDbValue(ABooking)},
                             {QStringLiteral("Guest"), TDbValue(AGuest)}});
    TDayFigures figures;
    for (int i = 0; i < rows.RowCount(); ++i) {
        std::array<Currency, FigureCount>& day = figures[TextOf(rows.Value(i, 0))];
        const Currency exPackage = MoneyOf(rows.Value(i, 2));
        switch (static_cast<TMISValueType>(IntegerOf(rows.Value(i, 1)))) {
        case TMISValueType::mvtRooms: day[0] = exPackage; break;
        case TMISValueType::mvtDaymeetings: day[1] = exPackage; break;
        case TMISValueType::mvtHalls:
            day[2] = exPackage;
            day[3] = MoneyOf(rows.Value(i, 3));
            break;
        case TMISValueType::mvtRestaurant: day[4] = exPackage; break;
        case TMISValueType::mvtOther: day[5] = exPackage; break;
        default: break;
        }
    }
    return figures;
}

void PartnerExport(TDbCallContext& ACall, TExport AKind)
{
    TDbSession& session = ACall.Session();
    const int hotel = IntegerOf(ACall.Param(QStringLiteral("AHotelCustomerNumber")));
    const QDate from = DayParam(ACall, QStringLiteral("AFromDate"));
    const QDate to = DayParam(ACall, QStringLiteral("AToDate"));
    const TDbResultSet stays = ReadStays(session, hotel, from, to);
    const bool zorp = AKind == TExport::ZORP;
    // ZORP counts nights, Tavelo days (the departure day included).
    int groups = 1;
    for (const TDbRows::TRow row : stays.Rows)
        groups = std::max(groups, Nights(row) + (zorp ? 0 : 1));

    TDbResultSet result;
    for (const auto& [name, type] : HeadColumns)
        result.Columns.append({QString::fromLatin1(name), QString(), type});
    if (!zorp)
        result.Columns[colGuest].Name = QStringLiteral("BookingCode2");
    result.Columns.append({QStringLiteral("num"), QString(), TDbDataType::dtInteger});
    QStringList totals;
    for (int n = 1; n <= groups; ++n) {
        result.Columns.append({QStringLiteral("StayDate%1").arg(n), QString(), TDbDataType::dtDateTime});
        if (zorp) {
            result.Columns.append({QStringLiteral("RoomRevenue%1").arg(n), QString(), TDbDataType::dtCurrency});
            result.Columns.append({QStringLiteral("AdditionalRevenue%1").arg(n), QString(), TDbDataType::dtCurrency});
        } else {
            result.Columns.append({QStringLiteral("RateCode%1").arg(n), QString(), TDbDataType::dtString});
            for (const char* figure : TaveloFigures)
                result.Columns.append({QStringLiteral("%1%2").arg(QLatin1String(figure)).arg(n), QString(), TDbDataType::dtCurrency});
        }
    }
    if (zorp)
        totals << QStringLiteral("TotalRoomRevenue") << QStringLiteral("TotalAdditionalRevenue");
    else
        for (const char* figure : TaveloFigures)
            totals << QStringLiteral("Total") + QLatin1String(figure);
    for (const QString& total : totals)
        result.Columns.append({total, QString(), TDbDataType::dtCurrency});
    const int perGroup = zorp ? 3 : 2 + FigureCount;
    const int firstGroup = HeadCount + 1;
    const int firstTotal = firstGroup + groups * perGroup;

    const bool fill = AKind == TExport::TaveloVer2;
    const std::map<int, QString> products = fill ? ProductNames(session) : std::map<int, QString>();
    const bool provision = fill && HotelSetupRoutines::SettingBool(session, TSetting::hsIncludeProvisionInMIS);
    for (int r = 0; r < stays.RowCount(); ++r) {
        const TDbRows::TRow stay = stays.Rows[r];
        QList<TDbValue> row;
        row.reserve(result.ColumnCount());
        // The select delivers the guest's first and last name in place of GuestName.
        for (int c = 0; c < HeadCount - 2; ++c)
            row.append(stay[c]);
        row[colArrival] = TDbValue(Day(stay[colArrival]));
        row[colDeparture] = TDbValue(Day(stay[colDeparture]));
        row.append(TDbValue(QStringList{TextOf(stay[HeadCount - 2]), TextOf(stay[HeadCount - 1])}.join(QLatin1Char(' ')).trimmed()));
        row.append(TDbValue(IntegerOf(stay[HeadCount])));
        row.append(TDbValue(r + 1));
        for (int n = 0; n < groups; ++n) {
            row.append(TDbValue());
            for (int c = 1; c < perGroup; ++c)
                row.append(!zorp && c == 1 ? TDbValue(QString()) : TDbValue(Currency()));
        }
        for (int t = 0; t < totals.size(); ++t)
            row.append(TDbValue(Currency()));
        if (fill) {
            const TDayFigures figures =
                ReadFigures(session, hotel, from, to, provision, IntegerOf(stay[colBooking]), IntegerOf(stay[colGuest]));
            const TDateTime arrival = Day(stay[colArrival]);
            std::array<Currency, FigureCount> sums{};
            for (int j = 0; j <= Nights(stay); ++j) {
                const TDateTime date = IncDay(arrival, j);
                const int at = firstGroup + j * perGroup;
                row[at] = TDbValue(date);
                const int which = PartnerExportRoutines::StayDateProduct(IntegerOf(stay[colDay2]), IntegerOf(stay[colDay2 + 1]),
                                                                         IntegerOf(stay[colDay2 + 2]), arrival, date);
                const int product = IntegerOf(stay[which == 1 ? colProduct : colProduct2 + which - 2]);
                const auto name = products.find(product);
                if (product > 0 && name != products.end())
                    row[at + 1] = TDbValue(name->second);
                const auto day = figures.find(QDateFromDateTime(date).toString(DayFormat));
                if (day == figures.end())
                    continue;
                for (int f = 0; f < FigureCount; ++f) {
                    row[at + 2 + f] = TDbValue(day->second[f]);
                    sums[f] += day->second[f];
                }
            }
            for (int f = 0; f < FigureCount; ++f)
                row[firstTotal + f] = TDbValue(sums[f]);
        }
        result.Rows.append(row);
    }
    ACall.SetResult(std::move(result));
}

TDbProcParamDef HotelIn() { return DbIn(QStringLiteral("AHotelCustomerNumber"), TDbDataType::dtInteger); }

}   // namespace

namespace PartnerExportRoutines {

int StayDateProduct(int ADay2, int ADay3, int ADay4, TDateTime AArrival, TDateTime ADate)
{
    if (ADay2 + ADay3 + ADay4 < 1)
        return 1;
    const TDateTime arrival = DateOf(AArrival);
    const TDateTime date = DateOf(ADate);
    const auto before = [&](int ANight) { return date.Value() < IncDay(arrival, ANight - 1).Value(); };
    if (ADay2 > 0 && before(ADay2))
        return 1;
    if (ADay3 == 0 || before(ADay3))
        return 2;
    if (ADay4 == 0 || before(ADay4))
        return 3;
    return 4;
}

void TUnitController::Initialization()
{
    const std::pair<const char*, TExport> exports[] = {{"ZORP", TExport::ZORP}, {"Tavelo", TExport::Tavelo}, {"TaveloVer2", TExport::TaveloVer2}};
    for (const auto& [name, kind] : exports)
        DbRegisterProcedure({QString::fromLatin1(name), {HotelIn(), DayIn("AFromDate"), DayIn("AToDate")},
                             [kind = kind](TDbCallContext& ACall) { PartnerExport(ACall, kind); }});
}

}   // namespace PartnerExportRoutines
