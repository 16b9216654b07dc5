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

#include <QSet>
#include <QStringList>
#include <functional>
#include <map>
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
    const struct {
        const char* Procedure;
        int Params;
        std::function<void(TMISTableFX&)> Select;
        QStringList Expected;
    } cases[] = {
        {"HotelmanagerSegments2", 11,
         [](TMISTableFX& F) {
             F.SelectHotelManagerSegments(QStringLiteral("20250315"), QStringLiteral("1,2"), true, false, true, false, true,
                                          TReportOwnerReservation::rorIncluded, false, true, false);
         },
         {"text '20250315'", "text '1,2'", "bool 1", "bool 0", "bool 1", "bool 1", "bool 0", "int 2", "bool 0", "bool 1", "bool 0"}},
        {"OfficeHotelManager", 7,
         [](TMISTableFX& F) { F.SelectOfficeHotelManager(2025, QStringLiteral("1"), true, false, true, QStringLiteral("3,4"), false); },
         {"int 2025", "text '1'", "bool 1", "bool 0", "bool 1", "text '3,4'", "bool 0"}},
        {"MISMonthReport", 9,
         [&](TMISTableFX& F) {
             F.SelectForMISMonthReport(QStringLiteral("101"), QStringLiteral("1"), QStringLiteral("2,5"), from, to, true, false,
                                       QStringLiteral("1"), true);
         },
         {"text '101'", "text '1'", "text '2,5'", "timestamp 2025-03-01 00:00", "timestamp 2025-03-31 00:00", "bool 1", "bool 0",
          "text '1'", "bool 1"}},
        {"MISMonthReportHistory", 10,
         [&](TMISTableFX& F) {
             F.SelectForMISMonthReportHistory(QStringLiteral("101"), QStringLiteral("1"), QString(), run, from, to, false, true,
                                              QStringLiteral("1"), false);
         },
         {"text '101'", "text '1'", "text ''", "timestamp 2025-02-20 00:00", "timestamp 2025-03-01 00:00",
          "timestamp 2025-03-31 00:00", "bool 0", "bool 1", "text '1'", "bool 0"}},
        {"MISDeletedReport", 13,
         [&](TMISTableFX& F) {
             F.SelectForMISDeletedReport(QStringLiteral("101"), QStringLiteral("2"), QStringLiteral("45"), QStringLiteral("9,8"),
                                         {TReservationStatus::rsCancelled, TReservationStatus::rsConfirmed}, from, to, true, false,
                                         true, false, true, false);
         },
         {"text '101'", "text '2'", "text '45'", "text '9,8'", "text '0,7'", "timestamp 2025-03-01 00:00",
          "timestamp 2025-03-31 00:00", "bool 1", "bool 0", "bool 1", "bool 0", "bool 1", "bool 0"}},
        {"MISDeletedReport", 13,
         [&](TMISTableFX& F) {
             F.SelectForMISDeletedReport(QString(), QString(), QString(), QString(), {}, from, to, false, false, false, false, false,
                                         true);
         },
         {"text ''", "text ''", "text ''", "text ''", "text ''", "timestamp 2025-03-01 00:00", "timestamp 2025-03-31 00:00",
          "bool 0", "bool 0", "bool 0", "bool 0", "bool 0", "bool 1"}},
        {"KeyFigureReport", 8,
         [&](TMISTableFX& F) { F.SelectForWeeklyReport(from, to, QStringLiteral("101,102"), true, false, true, false, true); },
         {"text '101,102'", "text '20250301'", "text '20250331'", "bool 1", "bool 0", "bool 1", "bool 0", "bool 1"}},
    };
    QStringList texts;
    for (const auto& c : cases) {
        RegisterRecordingProcedure(QString::fromLatin1(c.Procedure), c.Params);
        GRecordedArguments.clear();
        TMISTableFX fx;
        c.Select(fx);
        texts << fx.SelectSQL().Text().trimmed();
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

}   // namespace
