// The management-information table over the small demo hotel: the period read through the
// view against plain sums over MISTable for a past, today's and a future period; the view's
// amounts of one row; the report procedures' calls as recording stand-ins see them and their
// texts; the product-turnover select's statements and its prices against plain sums.
#include "tests/Units/statistics/StatisticsTestSupport.h"
#include "tests/support/GoldenText.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordingProcedure.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"
#include "Units/statistics/MISTableFX.h"
#include "Units/statistics/PurposeCodeFX.h"
#include "Units/statistics/TurnoverGroupsFX.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

namespace {

const QString NotProvision = QStringLiteral("AND ISNULL(WareType, 0) NOT IN (10,11,12,13,14,15,16,17,18)");

class TMISTableTest : public TStatisticsTest {
protected:
    // Rooms (sum of both ...PriceInclPackage) and room nights of the data class's open rows.
    static std::pair<Currency, int> Totals(TMISTableFX& AFx)
    {
        Currency price;
        int rooms = 0;
        for (AFx.First(); !AFx.Eof(); AFx.Next()) {
            price += AFx.FieldByName(QStringLiteral("ActualPriceInclPackage"))->AsCurrency() +
                     AFx.FieldByName(QStringLiteral("BookedPriceInclPackage"))->AsCurrency();
            rooms += AFx.Properties->ActualNumberOfRooms() + AFx.Properties->BookedNumberOfRooms();
        }
        return {price, rooms};
    }

    // The same over MISTable itself: the room rows of the period that the condition keeps.
    std::pair<Currency, int> PlainTotals(const QDate& AFrom, const QDate& ATo, const QString& ACondition) const
    {
        const TDbResultSet rs = Query(
            QStringLiteral("SELECT SUM(ISNULL(ActualPrice, 0) + ISNULL(ActualPackage, 0) + ISNULL(BookedPrice, 0) + ISNULL(BookedPackage, 0)), "
                           "SUM(ISNULL(ActualNumberOfRooms, 0) + ISNULL(BookedNumberOfRooms, 0)) FROM MISTable "
                           "WHERE DateStamp >= :F AND DateStamp <= :T AND ValueType = 1 %1")
                .arg(ACondition),
            {{QStringLiteral("F"), Date8(AFrom)}, {QStringLiteral("T"), Date8(ATo)}});
        return {rs.Value(0, 0).IsNull() ? Currency() : Currency(rs.Value(0, 0).AsFloat()), rs.Value(0, 1).IsNull() ? 0 : rs.Value(0, 1).AsInteger()};
    }
};

TEST_F(TMISTableTest, ThePeriodReadOfRoomsSumsAsMISTableDoesWithProvisionOwnersAndRoomTypes)
{
    const int hotel = HotelCustomer();
    const TDbResultSet types = Query(QStringLiteral("SELECT DISTINCT RoomTypeNumber FROM MISTable WHERE ValueType = 1 ORDER BY 1"));
    ASSERT_GE(types.Rows.size(), 2);
    const QString twoTypes = types.Value(0, 0).AsString() + QLatin1Char(',') + types.Value(1, 0).AsString();
    const struct {
        const char* Name;
        bool Provision;
        TReportOwnerReservation Owner;
        QString RoomTypes;
        QString Condition;
    } cases[] = {
        {"everything", true, TReportOwnerReservation::rorIncluded, {}, {}},
        {"without provision", false, TReportOwnerReservation::rorIncluded, {}, NotProvision},
        {"owners excluded", true, TReportOwnerReservation::rorExcluded, {}, QStringLiteral("AND OwnerReservation = 0")},
        {"owners only", false, TReportOwnerReservation::rorOnly, {}, QStringLiteral("AND OwnerReservation = 1 ") + NotProvision},
        {"two room types", true, TReportOwnerReservation::rorIncluded, twoTypes, QStringLiteral("AND RoomTypeNumber IN (%1)").arg(twoTypes)},
    };
    for (const TPeriod& period : Periods())
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(period.Name) + ", " + c.Name);
            const std::pair<Currency, int> plain = PlainTotals(period.From, period.To, c.Condition);
            TMISTableFX byNumber;
            byNumber.OpenBetweenDates(Day(period.From), Day(period.To), c.Provision, {TMISValueType::mvtRooms}, hotel, c.Owner, c.RoomTypes);
            EXPECT_EQ(Totals(byNumber), plain);
            TMISTableFX allHotels;
            allHotels.OpenBetweenDates(Day(period.From), Day(period.To), c.Provision, {TMISValueType::mvtRooms}, QStringLiteral("-1"), c.Owner,
                                       c.RoomTypes);
            EXPECT_EQ(Totals(allHotels), plain);
        }
    // The demo has what the cases tell apart in the past month.
    const TPeriod past = Periods().first();
    EXPECT_NE(PlainTotals(past.From, past.To, {}).first, PlainTotals(past.From, past.To, NotProvision).first);
    EXPECT_GT(PlainTotals(past.From, past.To, QStringLiteral("AND OwnerReservation = 1")).second, 0);
    EXPECT_GT(PlainTotals(Today(), Today(), {}).second, 0);
    // Another hotel's number reads nothing.
    TMISTableFX other;
    other.OpenBetweenDates(Day(past.From), Day(past.To), true, {}, hotel + 1000, TReportOwnerReservation::rorIncluded, {});
    EXPECT_TRUE(other.IsEmpty());
}

TEST_F(TMISTableTest, TheViewAddsEachRowsPackageAndVatFormsAndTheValueTypesListTheirOrdinals)
{
    const QDate day = Today().addDays(-3);
    const TDbResultSet plain = Query(QStringLiteral("SELECT ProductWareLinkNumber, ActualPrice, ActualPackage, ActualVatOfPrice, ActualVatOfPackage "
                                                    "FROM MISTable WHERE DateStamp = :D AND ValueType = 1 AND IsPackage = 0 AND ActualPackage > 0 "
                                                    "ORDER BY ProductWareLinkNumber"),
                                     {{QStringLiteral("D"), Date8(day)}});
    ASSERT_FALSE(plain.Rows.isEmpty());
    const int link = plain.Value(0, 0).AsInteger();
    const double price = plain.Value(0, 1).AsFloat(), package = plain.Value(0, 2).AsFloat();
    const double priceVat = plain.Value(0, 3).AsFloat(), packageVat = plain.Value(0, 4).AsFloat();
    ASSERT_GT(priceVat, 0);
    ASSERT_GT(packageVat, 0);

    TMISTableFX fx;
    fx.OpenBetweenDates(Day(day), Day(day), true, {TMISValueType::mvtRooms}, -1, TReportOwnerReservation::rorIncluded, {});
    ASSERT_TRUE(fx.LocateX(QStringLiteral("ProductWareLinkNumber"), link));
    EXPECT_EQ(fx.Properties->IsPackage(), false);
    const auto amount = [&fx](const char* AName) { return fx.FieldByName(QString::fromLatin1(AName))->AsFloat(); };
    EXPECT_DOUBLE_EQ(amount("ActualPriceInclPackage"), price + package);
    EXPECT_DOUBLE_EQ(amount("ActualPriceExPackage"), price);
    EXPECT_DOUBLE_EQ(amount("ActualOnlyPackage"), package);
    EXPECT_NEAR(amount("ActualPriceInclPackageExVat"), price - priceVat + package - packageVat, 1e-9);
    EXPECT_NEAR(amount("ActualPriceExPackageExVat"), price - priceVat, 1e-9);
    EXPECT_NEAR(amount("ActualOnlyPackageExVat"), package - packageVat, 1e-9);
    // The booked forms of a past row are 0, its missing booked amounts counting as 0.
    EXPECT_EQ(amount("BookedPriceInclPackage"), 0);
    EXPECT_EQ(amount("BookedOnlyPackageExVat"), 0);

    const struct {
        TMISValueTypes Types;
        const char* List;
    } lists[] = {{{}, ""},
                 {{TMISValueType::mvtRooms}, "(1)"},
                 {{TMISValueType::mvtNotDefined}, "(0)"},
                 {{TMISValueType::mvtDaymeetings, TMISValueType::mvtHalls}, "(2,3)"},
                 {{TMISValueType::mvtOther, TMISValueType::mvtNotDefined, TMISValueType::mvtRestaurant}, "(0,4,5)"}};
    for (const auto& l : lists)
        EXPECT_EQ(MISValueTypeList(l.Types), QString::fromLatin1(l.List));
}

TEST_F(TMISTableTest, TheReportProceduresGetTheirArgumentsInOrderAndKindAndTheirTextsStay)
{
    const TDateTime from = EncodeDate(2025, 3, 1) + EncodeTime(14, 30, 0, 0), to = EncodeDate(2025, 3, 31);
    const TDateTime run = EncodeDate(2025, 2, 20) + EncodeTime(9, 15, 0, 0);
    const TDateTime afternoon = EncodeDate(2025, 3, 31) + EncodeTime(14, 30, 0, 0);
    const struct {
        const char* Procedure;
        int Params;
        std::function<void(TMISTableFX&)> Select;
        // The data class's parameters in the statement's order, then what the procedure got.
        const char* Names;
        QStringList Expected;
    } cases[] = {
        {"HotelmanagerSegments2", 11,
         [](TMISTableFX& F) {
             F.SelectHotelManagerSegments(QStringLiteral("20250315"), QStringLiteral("1,2"), true, false, true, false, true,
                                          TReportOwnerReservation::rorIncluded, false, true, false);
         },
         "rundate HotelNumberStr InclVat InclPackage inclKorr ooo incldaymeeting AReportOwnerReservation AInclNUL AInclEmpty AIncludeProvision",
         {"text '20250315'", "text '1,2'", "bool 1", "bool 0", "bool 1", "bool 1", "bool 0", "int 2", "bool 0", "bool 1", "bool 0"}},
        {"OfficeHotelManager", 7,
         [](TMISTableFX& F) { F.SelectOfficeHotelManager(2025, QStringLiteral("1"), true, false, true, QStringLiteral("3,4"), false); },
         "AYear AHotelNumberStr AInclVat AInclPackage AGroupBySegment ASegmentCSV AIncludeProvision",
         {"int 2025", "text '1'", "bool 1", "bool 0", "bool 1", "text '3,4'", "bool 0"}},
        {"MISMonthReport", 9,
         [&](TMISTableFX& F) {
             F.SelectForMISMonthReport(QStringLiteral("101"), QStringLiteral("1"), QStringLiteral("2,5"), from, to, true, false,
                                       QStringLiteral("1"), true);
         },
         "AHotelCustomerNumberCSV AHotelNumberCSV ASegmentNumberCSV AFromDate AToDate AInclVAT AInclPackage AMISValueType AInclCorrection",
         {"text '101'", "text '1'", "text '2,5'", "timestamp 2025-03-01 00:00", "timestamp 2025-03-31 00:00", "bool 1", "bool 0",
          "text '1'", "bool 1"}},
        {"MISMonthReportHistory", 10,
         [&](TMISTableFX& F) {
             F.SelectForMISMonthReportHistory(QStringLiteral("101"), QStringLiteral("1"), QString(), run, from, to, false, true,
                                              QStringLiteral("1"), false);
         },
         "AHotelCustomerNumberCSV AHotelNumberCSV ASegmentNumberCSV ARunDate AFromDate AToDate AInclVAT AInclPackage AMISValueType "
         "AInclCorrection",
         {"text '101'", "text '1'", "text ''", "timestamp 2025-02-20 00:00", "timestamp 2025-03-01 00:00",
          "timestamp 2025-03-31 00:00", "bool 0", "bool 1", "text '1'", "bool 0"}},
        {"MISDeletedReport", 13,
         [&](TMISTableFX& F) {
             F.SelectForMISDeletedReport(QStringLiteral("101"), QStringLiteral("2"), QStringLiteral("45"), QStringLiteral("9,8"),
                                         {TReservationStatus::rsCancelled, TReservationStatus::rsConfirmed}, from, to, true, false,
                                         true, false, true, false);
         },
         "AHotelCustomerNumberCSV ASegmentNumberCSV ACountryNumberCSV ARefNumberCSV AResStatusCSV AFromDate AToDate AInclVAT "
         "AInclPackage AInclFolioAmount ABasedOnArrival AIncludeProvision AExcludeRefNumbers",
         {"text '101'", "text '2'", "text '45'", "text '9,8'", "text '0,7'", "timestamp 2025-03-01 00:00",
          "timestamp 2025-03-31 00:00", "bool 1", "bool 0", "bool 1", "bool 0", "bool 1", "bool 0"}},
        {"MISDeletedReport", 13,
         [&](TMISTableFX& F) {
             F.SelectForMISDeletedReport(QString(), QString(), QString(), QString(), {}, from, to, false, false, false, false, false,
                                         true);
         },
         "AHotelCustomerNumberCSV ASegmentNumberCSV ACountryNumberCSV ARefNumberCSV AResStatusCSV AFromDate AToDate AInclVAT "
         "AInclPackage AInclFolioAmount ABasedOnArrival AIncludeProvision AExcludeRefNumbers",
         {"text ''", "text ''", "text ''", "text ''", "text ''", "timestamp 2025-03-01 00:00", "timestamp 2025-03-31 00:00",
          "bool 0", "bool 0", "bool 0", "bool 0", "bool 0", "bool 1"}},
        {"KeyFigureReport", 8,
         [&](TMISTableFX& F) { F.SelectForWeeklyReport(from, to, QStringLiteral("101,102"), true, false, true, false, true); },
         "AHotelCustomerNumberCSV AFromDate AToDate AInclVAT AInclPackage AIncludeProvision AInclCorrection ABudget",
         {"text '101,102'", "text '20250301'", "text '20250331'", "bool 1", "bool 0", "bool 1", "bool 0", "bool 1"}},
        {"Revenue", 3, [&](TMISTableFX& F) { F.SelectRevenue(QStringLiteral("1,2"), from, afternoon); },
         "AHotelNumberStr AStartDate AEndDate", {"text '1,2'", "text '20250301'", "text '20250331'"}},
        // The day after the last day, at 00:00.
        {"MISBookedPerDay", 3, [&](TMISTableFX& F) { F.SelectMISPerDay(QStringLiteral("101"), from, from); },
         "AFromDate AToDate AHotelCustomerNumberCSV", {"timestamp 2025-03-01 00:00", "timestamp 2025-03-02 00:00", "text '101'"}},
        {"MISBookedPerDay", 3, [&](TMISTableFX& F) { F.SelectMISPerDay(QString(), from, afternoon); },
         "AFromDate AToDate AHotelCustomerNumberCSV", {"timestamp 2025-03-01 00:00", "timestamp 2025-04-01 00:00", "text ''"}},
        {"SoldRoom", 4, [&](TMISTableFX& F) { F.SelectSoldRoom(QStringLiteral("2"), from, afternoon, false); },
         "AHotelNumberStr AStartDate AEndDate AAsHQPlus", {"text '2'", "text '20250301'", "text '20250331'", "bool 0"}},
        {"SoldRoom", 4, [&](TMISTableFX& F) { F.SelectSoldRoom(QStringLiteral("1,2"), from, from, true); },
         "AHotelNumberStr AStartDate AEndDate AAsHQPlus", {"text '1,2'", "text '20250301'", "text '20250301'", "bool 1"}},
        {"OrderBookSaleReport", 0, [](TMISTableFX& F) { F.SelectOrderBookSale(); }, "", {}},
        {"OrderBookCompanyReport", 0, [](TMISTableFX& F) { F.SelectOrderBookCompany(); }, "", {}},
        {"OrderBookContactReport", 0, [](TMISTableFX& F) { F.SelectOrderBookContact(); }, "", {}},
        {"OTAInsight", 4, [&](TMISTableFX& F) { F.SelectForOTAInsight(QStringLiteral("1"), QStringLiteral("101,102"), from, afternoon); },
         "AHotelNumberCSV AHotelCustomerNumberCSV AFromDate AToDate",
         {"text '1'", "text '101,102'", "timestamp 2025-03-01 00:00", "timestamp 2025-03-31 00:00"}},
    };
    QStringList texts;
    for (const auto& c : cases) {
        RegisterRecordingProcedure(QString::fromLatin1(c.Procedure), c.Params);
        GRecordedArguments.clear();
        TMISTableFX fx;
        c.Select(fx);
        texts << fx.SelectSQL().Text().trimmed();
        // Prepared, not opened.
        EXPECT_FALSE(fx.Active()) << c.Procedure;
        QStringList names;
        for (int i = 0; i < fx.Params().Count(); ++i)
            names << fx.Params().Items(i).Name();
        EXPECT_EQ(names.join(u' '), QString::fromLatin1(c.Names)) << c.Procedure;
        ASSERT_NO_THROW(fx.Open()) << c.Procedure;
        EXPECT_EQ(fx.Fields(0)->AsInteger(), 1) << c.Procedure;
        EXPECT_EQ(GRecordedArguments.join(QStringLiteral("; ")), c.Expected.join(QStringLiteral("; "))) << c.Procedure;
    }
    // The owner state travels as its ordinal.
    for (const TReportOwnerReservation owner :
         {TReportOwnerReservation::rorExcluded, TReportOwnerReservation::rorOnly, TReportOwnerReservation::rorIncluded}) {
        TMISTableFX fx;
        fx.SelectHotelManagerSegments(QStringLiteral("20250315"), QStringLiteral("1"), false, false, false, false, false, owner, false,
                                      false, false);
        fx.Open();
        EXPECT_EQ(GRecordedArguments.value(7), QStringLiteral("int %1").arg(static_cast<int>(owner)));
    }
    ExpectGoldenText(QStringLiteral("statistics/mis-procedures.sql"), texts.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

// The six procedures of the database open on the demo with the columns their reports read
// from them (the month report's SortOrder and the office statistics' TotalRevenue are
// columns of the reports' own lists).
TEST_F(TMISTableTest, TheRegisteredReportProceduresOpenWithTheColumnsTheirReadersName)
{
    const TPeriod past = Periods().first();
    const QString hotel = QString::number(HotelCustomer());
    const struct {
        const char* Name;
        std::function<void(TMISTableFX&)> Select;
        const char* Columns;
    } cases[] = {
        {"deleted reservations",
         [&](TMISTableFX& F) {
             F.SelectForMISDeletedReport(hotel, QString(), QString(), QString(), {TReservationStatus::rsCancelled}, Day(past.From),
                                         Day(Today()), true, true, false, true, true, false);
         },
         "ReferenceNumber GuestNumber ArrivalDate CancellationDate TurnoverRoom TurnoverDaymeeting TurnoverHalls TurnoverRestaurant "
         "TurnoverOther LastFirstName FirstLastName TurnAwayNote TurnAwayReasonNumber"},
        {"month",
         [&](TMISTableFX& F) {
             F.SelectForMISMonthReport(hotel, QStringLiteral("1"), QString(), Day(past.From), Day(past.To), true, true, QStringLiteral("1"), true);
         },
         "Total MonthIdx Turnover SoldRooms Pax"},
        {"month history",
         [&](TMISTableFX& F) {
             F.SelectForMISMonthReportHistory(hotel, QStringLiteral("1"), QString(), Day(past.From), Day(past.From), Day(past.To), true,
                                              true, QStringLiteral("1"), true);
         },
         "Total MonthIdx Turnover SoldRooms Pax"},
        {"weekly key figures",
         [&](TMISTableFX& F) { F.SelectForWeeklyReport(Day(past.From), Day(past.To), hotel, true, true, false, true, false); },
         "ValueType Turnover NumberOfRooms"},
        {"hotel manager",
         [&](TMISTableFX& F) {
             F.SelectHotelManagerSegments(Date8(Today()), QStringLiteral("1"), false, true, true, true, true,
                                          TReportOwnerReservation::rorIncluded, true, true, false);
         },
         ""},
        {"office rentals",
         [&](TMISTableFX& F) { F.SelectOfficeHotelManager(past.From.year(), QStringLiteral("1"), true, true, true, QString(), false); },
         "MonthNumber SegmentNumber Price"},
    };
    for (const auto& c : cases) {
        TMISTableFX fx;
        c.Select(fx);
        ASSERT_NO_THROW(fx.Open()) << c.Name;
        for (const QString& column : QString::fromLatin1(c.Columns).split(u' ', Qt::SkipEmptyParts))
            EXPECT_NE(fx.FindField(column), nullptr) << c.Name << ": " << column.toStdString();
        EXPECT_GT(fx.FieldCount(), 0) << c.Name;
    }
}

// Prices per reservation guest of the product-turnover select and of plain SQL.
using TPrices = std::map<std::pair<int, int>, Currency>;

class TProductTurnoverTest : public TMISTableTest {
protected:
    static TMISTableFX& Select(TMISTableFX& AFx, const QDate& AFrom, const QDate& ATo, bool AInclVat, const QString& AHotels,
                               TMISProdTurnoverSort ASort = TMISProdTurnoverSort::mptsPensionType, bool AHotelName = true)
    {
        AFx.SelectForProductTurnoverReport(Day(AFrom), Day(ATo), {TMISValueType::mvtRooms}, AHotels, ASort, AInclVat,
                                           TReportOwnerReservation::rorIncluded,
                                           {TReservationStatus::rsConfirmed, TReservationStatus::rsGuaranteed,
                                            TReservationStatus::rsInhouse, TReservationStatus::rsOutOfHouse},
                                           QString(), QString(), true, false, false, false, AHotelName);
        return AFx;
    }

    static TPrices Prices(TMISTableFX& AFx)
    {
        TPrices prices;
        AFx.Open();
        for (AFx.First(); !AFx.Eof(); AFx.Next())
            prices[{AFx.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger(), AFx.FieldByName(QStringLiteral("GuestNumber"))->AsInteger()}] +=
                AFx.FieldByName(QStringLiteral("Price"))->AsCurrency();
        return prices;
    }

    // From the system date on the booked price, before it the actual price, each with the
    // room row's package, which the demo books to the package rows of the same link.
    TPrices PlainPrices(const QDate& AFrom, const QDate& ATo, bool AInclVat) const
    {
        const QString booked = AInclVat ? QStringLiteral("m.BookedPrice + m.BookedPackage")
                                        : QStringLiteral("m.BookedPrice - m.BookedVatOfPrice + m.BookedPackage - m.BookedVatOfPackage");
        const QString actual = AInclVat ? QStringLiteral("m.ActualPrice + m.ActualPackage")
                                        : QStringLiteral("m.ActualPrice - m.ActualVatOfPrice + m.ActualPackage - m.ActualVatOfPackage");
        const TDbResultSet rs = Query(
            QStringLiteral("SELECT m.ReferenceNumber, m.GuestNumber, SUM(CASE WHEN m.DateStamp >= :Today THEN %1 ELSE %2 END) FROM MISTable m "
                           "INNER JOIN Reservations r ON r.ReferenceNumber = m.ReferenceNumber AND r.GuestNumber = m.GuestNumber "
                           "WHERE m.DateStamp >= :F AND m.DateStamp <= :T AND m.ValueType = 1 AND r.Status IN (0, 2, 5, 6) "
                           "AND ISNULL(m.WareType, 0) NOT IN (10,11,12,13,14,15,16,17,18) "
                           "GROUP BY m.ReferenceNumber, m.GuestNumber")
                .arg(booked, actual),
            {{QStringLiteral("Today"), Date8(Today())}, {QStringLiteral("F"), Date8(AFrom)}, {QStringLiteral("T"), Date8(ATo)}});
        TPrices prices;
        for (const auto& row : rs.Rows)
            prices[{row.at(0).AsInteger(), row.at(1).AsInteger()}] = Currency(row.at(2).AsFloat());
        return prices;
    }
};

TEST_F(TProductTurnoverTest, PricesAreBookedFromTheSystemDateOnAndActualWithThePackageSumBefore)
{
    const QString hotel = QString::number(HotelCustomer());
    for (const TPeriod& period : Periods())
        for (const bool vat : {true, false}) {
            SCOPED_TRACE(std::string(period.Name) + (vat ? ", with VAT" : ", without VAT"));
            TMISTableFX fx;
            const TPrices prices = Prices(Select(fx, period.From, period.To, vat, hotel));
            EXPECT_FALSE(prices.empty());
            EXPECT_EQ(prices, PlainPrices(period.From, period.To, vat));
        }
    // Each row names its pension type, its guest's first room line and whether it is a day
    // room; the demo's day rooms are.
    TMISTableFX fx;
    const TPeriod past = Periods().first();
    Select(fx, past.From, past.To, true, hotel).Open();
    int dayRooms = 0;
    for (fx.First(); !fx.Eof(); fx.Next()) {
        EXPECT_FALSE(fx.FieldByName(QStringLiteral("GroupProductName"))->AsString().isEmpty());
        EXPECT_GT(fx.FieldByName(QStringLiteral("LineNumber"))->AsInteger(), 0);
        dayRooms += fx.FieldByName(QStringLiteral("IsDayRoom"))->AsInteger();
    }
    EXPECT_EQ(dayRooms, Count(QStringLiteral("SELECT COUNT(DISTINCT m.ReferenceNumber) FROM MISTable m INNER JOIN ReservationMain h "
                                             "ON h.ReferenceNumber = m.ReferenceNumber AND h.ReservationType = 5 WHERE m.ValueType = 1 "
                                             "AND m.IsPackage = 0 AND m.ActualNumberOfRooms > 0 AND m.DateStamp >= '%1' AND m.DateStamp <= '%2'")
                                  .arg(Date8(past.From), Date8(past.To))));
}

TEST_F(TProductTurnoverTest, TheStatementOfEachGroupingAndModeStaysAndOpens)
{
    const TPeriod past = Periods().first();
    TMISTableFX byPension;
    Select(byPension, past.From, past.To, true, QString::number(HotelCustomer()));
    // Every MIS line by room type, also those without a reservation, without VAT and owners,
    // counting by cancellation day of the reservations' log.
    TMISTableFX allLines;
    allLines.SelectForProductTurnoverReport(Day(past.From), Day(past.To), {TMISValueType::mvtRooms, TMISValueType::mvtRestaurant},
                                            QString(), TMISProdTurnoverSort::mptsRoomType, false, TReportOwnerReservation::rorExcluded, {},
                                            QString(), QStringLiteral("1,2"), true, false, true, true, false);
    TMISTableFX byCancellation;
    byCancellation.SelectForProductTurnoverReport(Day(past.From), Day(Today()), {TMISValueType::mvtRooms}, QString(),
                                                  TMISProdTurnoverSort::mptsSegment, true, TReportOwnerReservation::rorOnly,
                                                  {TReservationStatus::rsCancelled}, QStringLiteral("7"), QString(), false, true, false,
                                                  false, false);
    ExpectGoldenText(QStringLiteral("statistics/product-turnover-pension.sql"), byPension.SelectSQL().Text());
    ExpectGoldenText(QStringLiteral("statistics/product-turnover-room-types.sql"), allLines.SelectSQL().Text());
    for (TMISTableFX* fx : {&byPension, &allLines, &byCancellation})
        EXPECT_NO_THROW(fx->Open()) << fx->SelectSQL().Text().toStdString();
    // All lines of the first products: the price of the rows without a reservation too.
    Currency total;
    for (allLines.First(); !allLines.Eof(); allLines.Next())
        total += allLines.FieldByName(QStringLiteral("Price"))->AsCurrency();
    const TDbResultSet plain = Query(QStringLiteral("SELECT SUM(ActualPrice - ActualVatOfPrice + ActualPackage - ActualVatOfPackage) FROM MISTable "
                                                    "WHERE DateStamp >= :F AND DateStamp <= :T AND ValueType IN (1, 4) AND IsPackage = 0 "
                                                    "AND OwnerReservation = 0 AND ProductNumber IN (1, 2)"),
                                     {{QStringLiteral("F"), Date8(past.From)}, {QStringLiteral("T"), Date8(past.To)}});
    EXPECT_EQ(total, Currency(plain.Value(0, 0).AsFloat()));
}

TEST_F(TProductTurnoverTest, PerCancellationDayTheBookingsCancelledInThePeriodCountByTheirHeadsLog)
{
    // The demo logs a cancellation on the reservation's head row alone.
    const QDate from = Today().addDays(-20), to = Today();
    TMISTableFX fx;
    fx.SelectForProductTurnoverReport(Day(from), Day(to), {TMISValueType::mvtRooms}, QString(), TMISProdTurnoverSort::mptsSegment, true,
                                      TReportOwnerReservation::rorIncluded, {}, QString(), QString(), false, true, false, true, false);
    fx.Open();
    QSet<int> selected;
    for (fx.First(); !fx.Eof(); fx.Next())
        selected << fx.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger();
    QSet<int> plain;
    for (const auto& row : Query(QStringLiteral("SELECT DISTINCT m.ReferenceNumber FROM MISTable m "
                                                "INNER JOIN Reservations r ON r.ReferenceNumber = m.ReferenceNumber AND r.GuestNumber = m.GuestNumber "
                                                "AND r.Status = 7 "
                                                "INNER JOIN ReservationFollowUpXTab x ON x.ReferenceNumber = m.ReferenceNumber AND x.GuestNumber = 0 "
                                                "INNER JOIN FollowUp f ON f.FollowUpNumber = x.FollowUpNumber AND f.Type = 5 AND f.SubType = 3 "
                                                "WHERE f.Date >= :F AND f.Date < :T AND m.ValueType = 1"),
                                 {{QStringLiteral("F"), TDbValue(Day(from))}, {QStringLiteral("T"), TDbValue(Day(to.addDays(1)))}})
                             .Rows)
        plain << row.at(0).AsInteger();
    EXPECT_FALSE(plain.isEmpty());
    EXPECT_EQ(selected, plain);
}

TEST_F(TMISTableTest, ListsThatAreNotWholeNumbersRaiseBeforeAnythingChanges)
{
    const QString bad = QStringLiteral("1) OR (1=1");
    const TDateTime day = Day(Today());
    const struct {
        const char* Name;
        std::function<void(TMISTableFX&)> Call;
    } calls[] = {
        {"OpenBetweenDates hotels",
         [&](TMISTableFX& F) { F.OpenBetweenDates(day, day, true, {}, bad, TReportOwnerReservation::rorIncluded, {}); }},
        {"OpenBetweenDates room types",
         [&](TMISTableFX& F) { F.OpenBetweenDates(day, day, true, {}, -1, TReportOwnerReservation::rorIncluded, bad); }},
        {"product turnover hotels",
         [&](TMISTableFX& F) {
             F.SelectForProductTurnoverReport(day, day, {TMISValueType::mvtRooms}, bad, TMISProdTurnoverSort::mptsPOS, true,
                                              TReportOwnerReservation::rorIncluded, {}, {}, {}, true, false, false, false, false);
         }},
        {"product turnover customers",
         [&](TMISTableFX& F) {
             F.SelectForProductTurnoverReport(day, day, {TMISValueType::mvtRooms}, {}, TMISProdTurnoverSort::mptsPOS, true,
                                              TReportOwnerReservation::rorIncluded, {}, bad, {}, true, false, false, false, false);
         }},
        {"product turnover products",
         [&](TMISTableFX& F) {
             F.SelectForProductTurnoverReport(day, day, {TMISValueType::mvtRooms}, {}, TMISProdTurnoverSort::mptsPOS, true,
                                              TReportOwnerReservation::rorIncluded, {}, {}, bad, true, false, false, false, false);
         }},
    };
    for (const auto& c : calls) {
        TMISTableFX fx;
        const QString before = fx.SelectSQL().Text() + fx.WhereSQL().Text();
        EXPECT_THROW(c.Call(fx), EConvertError) << c.Name;
        EXPECT_EQ(fx.SelectSQL().Text() + fx.WhereSQL().Text(), before) << c.Name;
        EXPECT_FALSE(fx.Active()) << c.Name;
    }
}

TEST_F(TStatisticsTest, ThePurposeCodesAreReadOnceForTheProcess)
{
    TPurposeCodeFX* codes = TPurposeCodeFX::Shared();
    ASSERT_NE(codes, nullptr);
    EXPECT_EQ(TPurposeCodeFX::Shared(), codes);
    QStringList texts;
    TDataSet& rows = *codes->Client();
    for (rows.First(); !rows.Eof(); rows.Next())
        texts << QStringLiteral("%1 %2").arg(rows.FieldByName(QStringLiteral("PurposeCodeNumber"))->AsInteger())
                     .arg(rows.FieldByName(QStringLiteral("Text"))->AsString());
    QStringList plain;
    for (const auto& row : Query(QStringLiteral("SELECT PurposeCodeNumber, Text FROM PurposeCodes ORDER BY PurposeCodeNumber")).Rows)
        plain << row.at(0).AsString() + QLatin1Char(' ') + row.at(1).AsString();
    texts.sort();
    plain.sort();
    EXPECT_EQ(texts, plain);
    EXPECT_FALSE(plain.isEmpty());
}

// The period read's conditions on a few rows of its own: every case names the rows it keeps.
TEST_F(TMISTableTest, ThePeriodReadKeepsTheRowsOfItsBoundsHotelsKindsOwnersProvisionAndRoomTypes)
{
    const QDate first(2025, 2, 10), last(2025, 2, 12);
    Execute(QStringLiteral("DELETE FROM MISTable"));
    const struct {
        const char* Text;
        QDate Day;
        int Hotel, ValueType;
        TDbValue WareType;
        bool Owner;
        int RoomType;
    } rows[] = {
        {"first", first, 101, 1, TDbValue::Null(), false, 10},
        {"last", last, 102, 2, TDbValue(18), true, 20},
        {"before", first.addDays(-1), 101, 1, TDbValue::Null(), false, 10},
        {"after", last.addDays(1), 102, 1, TDbValue::Null(), false, 10},
        {"meeting", first.addDays(1), 101, 3, TDbValue(19), false, 30},
        {"undefined", first.addDays(1), 102, 0, TDbValue(5), true, 10},
    };
    for (const auto& r : rows)
        Insert(QStringLiteral("MISTable"), {{QStringLiteral("Text"), QString::fromLatin1(r.Text)},
                                            {QStringLiteral("DateStamp"), Date8(r.Day)},
                                            {QStringLiteral("HotelCustomerNumber"), r.Hotel},
                                            {QStringLiteral("ValueType"), r.ValueType},
                                            {QStringLiteral("WareType"), r.WareType},
                                            {QStringLiteral("OwnerReservation"), r.Owner},
                                            {QStringLiteral("RoomTypeNumber"), r.RoomType},
                                            {QStringLiteral("PointOfSaleNumber"), 1},
                                            {QStringLiteral("SegmentNumber"), 1}});
    const TReportOwnerReservation all = TReportOwnerReservation::rorIncluded;
    const struct {
        const char* Name;
        bool Provision;
        TMISValueTypes Types;
        std::optional<int> Hotel;   // the integer form when given
        QString Hotels;
        TReportOwnerReservation Owner;
        QString RoomTypes;
        const char* Kept;
    } cases[] = {
        {"hotels -1", true, {}, {}, QStringLiteral("-1"), all, {}, "first last meeting undefined"},
        {"no hotels", true, {}, {}, QString(), all, {}, "first last meeting undefined"},
        {"hotel number -1", true, {}, -1, {}, all, {}, "first last meeting undefined"},
        {"hotel number 101", true, {}, 101, {}, all, {}, "first meeting"},
        {"both hotels", true, {}, {}, QStringLiteral("101,102"), all, {}, "first last meeting undefined"},
        {"one hotel listed", true, {}, {}, QStringLiteral("102"), all, {}, "last undefined"},
        {"provision out: 18 out, 19 and missing stay", false, {}, {}, QStringLiteral("-1"), all, {}, "first meeting undefined"},
        {"halls and day meetings", true, {TMISValueType::mvtHalls, TMISValueType::mvtDaymeetings}, {}, QStringLiteral("-1"), all, {},
         "last meeting"},
        {"not defined", true, {TMISValueType::mvtNotDefined}, {}, QStringLiteral("-1"), all, {}, "undefined"},
        {"owners excluded", true, {}, {}, QStringLiteral("-1"), TReportOwnerReservation::rorExcluded, {}, "first meeting"},
        {"owners only", true, {}, {}, QStringLiteral("-1"), TReportOwnerReservation::rorOnly, {}, "last undefined"},
        {"one room type", true, {}, {}, QStringLiteral("-1"), all, QStringLiteral("10"), "first undefined"},
        {"two room types", true, {}, {}, QStringLiteral("-1"), all, QStringLiteral("20,30"), "last meeting"},
    };
    for (const auto& c : cases) {
        TMISTableFX fx;
        if (c.Hotel)
            fx.OpenBetweenDates(Day(first), Day(last), c.Provision, c.Types, *c.Hotel, c.Owner, c.RoomTypes);
        else
            fx.OpenBetweenDates(Day(first), Day(last), c.Provision, c.Types, c.Hotels, c.Owner, c.RoomTypes);
        QStringList kept;
        for (fx.First(); !fx.Eof(); fx.Next())
            kept << fx.Properties->Text();
        kept.sort();
        QStringList expected = QString::fromLatin1(c.Kept).split(u' ');
        expected.sort();
        EXPECT_EQ(kept, expected) << c.Name;
    }
}

// Turnover groups and purpose codes on rows of their own.
TEST_F(TStatisticsTest, TurnoverGroupNumbersAndThePurposeCodeSelectsKeepTheCodesTheyName)
{
    Execute(QStringLiteral("DELETE FROM TurnOverGroups"));
    EXPECT_EQ(TTurnoverGroupsFX::GetMaxNumber(), 1);
    for (const int group : {1, 2, 7})
        Insert(QStringLiteral("TurnOverGroups"), {{QStringLiteral("NUMBER"), group}, {QStringLiteral("Name"), QStringLiteral("Group %1").arg(group)}});
    EXPECT_EQ(TTurnoverGroupsFX::GetMaxNumber(), 8);

    Execute(QStringLiteral("DELETE FROM PurposeCodes"));
    Execute(QStringLiteral("DELETE FROM ReservationCustomerCodeXTAB"));
    const struct {
        int Number;
        const char* Text;
        int Sort;
        TDbValue Parent, Deleted;
    } codes[] = {
        {1, "Leisure", 3, TDbValue::Null(), TDbValue(false)},
        {2, "Business", 1, TDbValue(2), TDbValue(false)},   // its own parent: top level
        {3, "Conference", 2, TDbValue(2), TDbValue(false)},
        {4, "Old", 0, TDbValue::Null(), TDbValue(true)},
        {5, "Course", 4, TDbValue::Null(), TDbValue::Null()},   // no flag: not deleted
    };
    for (const auto& c : codes)
        Insert(QStringLiteral("PurposeCodes"), {{QStringLiteral("PurposeCodeNumber"), c.Number}, {QStringLiteral("Text"), QString::fromLatin1(c.Text)},
                                                {QStringLiteral("SortNumber"), c.Sort}, {QStringLiteral("ParentPurposeCodeNumber"), c.Parent},
                                                {QStringLiteral("MarkAsDeleted"), c.Deleted}});
    // Leisure belongs to customer 500, the conference code to 600 alone.
    for (const auto& [code, customer] : {std::pair{1, 500}, std::pair{3, 600}})
        Insert(QStringLiteral("ReservationCustomerCodeXTAB"), {{QStringLiteral("CodeNumber"), code}, {QStringLiteral("CustomerNumber"), customer},
                                                               {QStringLiteral("Kind"), 1}, {QStringLiteral("Linked"), true}});
    const auto numbers = [](TPurposeCodeFX& AFx, bool ASorted) {
        QStringList list;
        AFx.Open();
        for (AFx.First(); !AFx.Eof(); AFx.Next())
            list << QString::number(AFx.Properties->PurposeCodeNumber());
        if (ASorted)
            list.sort();
        return list.join(u' ');
    };
    const struct {
        const char* Name;
        std::function<void(TPurposeCodeFX&)> Select;
        bool Sorted;   // compared as a set
        const char* Numbers;
    } cases[] = {
        {"a new instance: live codes by sort number", [](TPurposeCodeFX&) {}, false, "2 3 1 5"},
        {"all, deleted ones too", [](TPurposeCodeFX& F) { F.SelectAll(); }, true, "1 2 3 4 5"},
        {"active top-level codes by sort number",
         [](TPurposeCodeFX& F) {
             F.SelectOnlyActive(-1, -1);
             F.SelectOnlyParent();
         },
         false, "2 1 5"},
        {"a customer's codes and the unlinked ones", [](TPurposeCodeFX& F) { F.SelectOnlyActive(500, -1); }, true, "1 2 5"},
        {"another customer's", [](TPurposeCodeFX& F) { F.SelectOnlyActive(600, -1); }, true, "2 3 5"},
        {"a customer without codes", [](TPurposeCodeFX& F) { F.SelectOnlyActive(700, -1); }, true, "2 5"},
    };
    for (const auto& c : cases) {
        TPurposeCodeFX fx;
        c.Select(fx);
        EXPECT_EQ(numbers(fx, c.Sorted), QString::fromLatin1(c.Numbers)) << c.Name;
    }
    EXPECT_TRUE(TPurposeCodeFX::IsPurposeCode(1));
    EXPECT_TRUE(TPurposeCodeFX::IsPurposeCode(5));
    EXPECT_FALSE(TPurposeCodeFX::IsPurposeCode(4));
    EXPECT_FALSE(TPurposeCodeFX::IsPurposeCode(99));

    TPurposeCodeFX* shared = TPurposeCodeFX::Shared();
    Insert(QStringLiteral("PurposeCodes"), {{QStringLiteral("PurposeCodeNumber"), 6}, {QStringLiteral("Text"), QStringLiteral("Added")},
                                            {QStringLiteral("SortNumber"), 0}});
    ASSERT_EQ(TPurposeCodeFX::Shared(), shared);
    QStringList sharedCodes;
    TDataSet& rows = *shared->Client();
    for (rows.First(); !rows.Eof(); rows.Next())
        sharedCodes << rows.FieldByName(QStringLiteral("PurposeCodeNumber"))->AsString();
    EXPECT_EQ(sharedCodes.join(u' '), QStringLiteral("2 3 1 5"));
}

}   // namespace
