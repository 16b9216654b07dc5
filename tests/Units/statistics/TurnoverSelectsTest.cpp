// The turnover sums and statistics selects of the MIS table: per turnover group for a month
// of the 300-room demo hotel (a past, the current and a coming month) against plain sums over
// MISTable and Accounts; the corner cases on rows of their own, on days the small demo leaves
// empty; the statements of two configurations of each select; and the lists that would leave
// "IN ()" refused before the statement changes.
#include "tests/Units/statistics/StatisticsTestSupport.h"
#include "tests/support/GoldenText.h"

#include "Platform/rtl/Exception.h"
#include "Units/statistics/MISTableFX.h"

#include <functional>
#include <map>
#include <optional>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
using TGroupByType = MISTableFX::TGroupByType;
const QString NoProvision = S(" AND ISNULL(m.WareType, 0) NOT IN (10,11,12,13,14,15,16,17,18)");
// The turnover of a MISTable row: its price and package less their VAT, actual and booked.
const QString PlainTurnover = S("ISNULL(m.ActualPrice, 0) - ISNULL(m.ActualVatOfPrice, 0) + ISNULL(m.ActualPackage, 0) - "
                                "ISNULL(m.ActualVatOfPackage, 0) + ISNULL(m.BookedPrice, 0) - ISNULL(m.BookedVatOfPrice, 0) + "
                                "ISNULL(m.BookedPackage, 0) - ISNULL(m.BookedVatOfPackage, 0)");

Currency MoneyOf(const TDbValue& AValue) { return AValue.IsNull() ? Currency(0) : Currency(AValue.AsFloat()); }
QString Text(Currency AValue) { return QString::number(AValue.ToDouble()); }

// The rows of an opened select: its key column's text (empty for Null) to Turnover, in order.
QList<std::pair<QString, Currency>> TurnoverRows(TMISTableFX& AFx, const QString& AKey)
{
    QList<std::pair<QString, Currency>> rows;
    AFx.Open();
    for (AFx.First(); !AFx.Eof(); AFx.Next())
        rows.append({AKey.isEmpty() ? QString() : AFx.FieldByName(AKey)->AsString(), AFx.FieldByName(S("Turnover"))->AsCurrency()});
    return rows;
}

Currency Total(const QList<std::pair<QString, Currency>>& ARows)
{
    Currency total;
    for (const auto& row : ARows)
        total += row.second;
    return total;
}

// The 300-room hotel of the benchmarks: a month of every kind of line.
class TTurnoverMonthTest : public TStatisticsTest {
protected:
    static void SetUpTestSuite() { FDemo = std::make_unique<TDemoFixture>(TDemoFixture::Large()); }

    // The plain turnover per day of the turnover groups, of the demo hotel.
    std::map<QString, Currency> PlainDays(const QDate& AFrom, const QDate& ATo, const QString& AGroups, bool AProvision) const
    {
        const TDbResultSet rs = Query(S("SELECT m.DateStamp, SUM(%1) FROM MISTable m INNER JOIN Accounts a ON a.AccountNumber = m.AccountNumber "
                                        "WHERE a.TurnOverGroupNumber IN (%2) AND m.HotelCustomerNumber = :H AND m.DateStamp >= :F "
                                        "AND m.DateStamp <= :T%3 GROUP BY m.DateStamp")
                                          .arg(PlainTurnover, AGroups, AProvision ? QString() : NoProvision),
                                      {{S("H"), HotelCustomer()}, {S("F"), Date8(AFrom)}, {S("T"), Date8(ATo)}});
        std::map<QString, Currency> days;
        for (const auto& row : rs.Rows)
            days[row.at(0).AsString()] = MoneyOf(row.at(1));
        return days;
    }

    QList<TPeriod> Months() const
    {
        const QDate month(Today().year(), Today().month(), 1);
        return {{"past month", month.addMonths(-1), month.addDays(-1)},
                {"this month", month, month.addMonths(1).addDays(-1)},
                {"coming month", month.addMonths(1), month.addMonths(2).addDays(-1)}};
    }
};

TEST_F(TTurnoverMonthTest, AMonthsTurnoverOfTheGroupsIsThePlainSumAsOneRowByDayAndByEveryGrouping)
{
    // The months hold sales and their corrections and provision lines on the lodging account.
    const TPeriod current = Months().at(1);
    EXPECT_GT(Count(S("SELECT COUNT(*) FROM MISTable WHERE CorrectionMoved = 1 AND DateStamp BETWEEN '%1' AND '%2'")
                        .arg(Date8(current.From), Date8(current.To))),
              0);
    EXPECT_GT(Count(S("SELECT COUNT(*) FROM MISTable WHERE WareType BETWEEN 10 AND 18 AND DateStamp BETWEEN '%1' AND '%2'")
                        .arg(Date8(current.From), Date8(current.To))),
              0);
    const int hotel = HotelCustomer();
    const struct {
        const char* Groups;
        bool Provision;
    } cases[] = {{"1", false}, {"1", true}, {"2,4", false}, {"1,2,3,4", true}};
    for (const TPeriod& month : Months())
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(month.Name) + ", groups " + c.Groups + (c.Provision ? ", with provision" : ""));
            const QString groups = S(c.Groups);
            const std::map<QString, Currency> plainDays = PlainDays(month.From, month.To, groups, c.Provision);
            Currency plain;
            for (const auto& [day, turnover] : plainDays)
                plain += turnover;
            ASSERT_FALSE(plainDays.empty());

            TMISTableFX none;
            none.SelectForHoresta(groups, hotel, Day(month.From), Day(month.To), TGroupByType::gbtNone, true, c.Provision);
            const auto one = TurnoverRows(none, QString());
            ASSERT_EQ(one.size(), 1);
            EXPECT_EQ(none.FieldCount(), 1);
            EXPECT_EQ(one.first().second, plain);
            EXPECT_EQ(TMISTableFX::GetTurnoverGroupTurnover(groups, hotel, Day(month.From), Day(month.To), c.Provision), plain);

            TMISTableFX byDay;
            byDay.SelectForHoresta(groups, hotel, Day(month.From), Day(month.To), TGroupByType::gbtDay, false, c.Provision);
            std::map<QString, Currency> days;
            for (const auto& [day, turnover] : TurnoverRows(byDay, S("DateStamp")))
                days[day] = turnover;
            EXPECT_EQ(days, plainDays);

            // Every other grouping splits the same total, without a line counted twice.
            for (const auto& [grouping, key] : {std::pair{TGroupByType::gbtPurpose, "SortNumber"}, std::pair{TGroupByType::gbtCountry, "CountryNumber"},
                                                std::pair{TGroupByType::gbtGuestType, "SortNumber"}, std::pair{TGroupByType::gbtSegments, "SortNumber"},
                                                std::pair{TGroupByType::gbtPointOfSales, "SortNumber"}}) {
                TMISTableFX grouped;
                grouped.SelectForHoresta(groups, hotel, Day(month.From), Day(month.To), grouping, false, c.Provision);
                EXPECT_EQ(Total(TurnoverRows(grouped, S(key))), plain) << key << ' ' << static_cast<int>(grouping);
            }

            TMISTableFX sum;
            sum.SelectForHorestaSum(groups, hotel, Day(month.From), Day(month.To), c.Provision);
            sum.Open();
            EXPECT_EQ(sum.FieldByName(S("Turnover"))->AsCurrency(), plain);
            EXPECT_EQ(sum.FieldByName(S("NoOfRooms"))->AsInteger(),
                      Count(S("SELECT SUM(ISNULL(m.ActualNumberOfRooms, 0) + ISNULL(m.BookedNumberOfRooms, 0)) FROM MISTable m "
                              "INNER JOIN Accounts a ON a.AccountNumber = m.AccountNumber WHERE a.TurnOverGroupNumber IN (%1) "
                              "AND m.HotelCustomerNumber = %2 AND m.DateStamp BETWEEN '%3' AND '%4'%5")
                                .arg(groups)
                                .arg(hotel)
                                .arg(Date8(month.From), Date8(month.To), c.Provision ? QString() : NoProvision)));
        }
}

// The small demo with lines of its own on days it leaves empty.
class TTurnoverCornerTest : public TStatisticsTest {
protected:
    void SetUp() override
    {
        TStatisticsTest::SetUp();
        if (HasFatalFailure())
            return;
        FHotel = HotelCustomer();
        const TDbResultSet guests = Query(S("SELECT TOP 3 ReferenceNumber, GuestNumber FROM Reservations WHERE GuestNumber > 0 "
                                            "AND ReferenceNumber > 0 ORDER BY ReferenceNumber, GuestNumber"));
        ASSERT_EQ(guests.RowCount(), 3);
        for (int i = 0; i < 3; ++i)
            FGuests[i] = {guests.Value(i, 0).AsInteger(), guests.Value(i, 1).AsInteger()};
        // Two purpose codes of one sort number on the first two guests, none on the third.
        for (const auto& [code, sort] : {std::pair{901, 7}, std::pair{902, 7}})
            Insert(S("PurposeCodes"), {{S("PurposeCodeNumber"), code}, {S("Text"), S("Code %1").arg(code)}, {S("SortNumber"), sort}});
        for (int i = 0; i < 3; ++i)
            Execute(S("UPDATE Reservations SET PurposeCode = %1 WHERE ReferenceNumber = %2 AND GuestNumber = %3")
                        .arg(i < 2 ? QString::number(901 + i) : S("NULL"))
                        .arg(FGuests[i].first)
                        .arg(FGuests[i].second));
        // A second hotel of the database.
        Insert(S("Customer"), {{S("CustomerNumber"), SecondHotel}, {S("HotelNumber"), 2}, {S("LastName"), S("Second hotel")}});
    }

    static constexpr int SecondHotel = 880001, UnknownHotel = 880099;
    static constexpr int RoomType = 61, HallType = 62;
    static QDate First() { return QDate(2026, 6, 1); }

    struct TLine {
        int Hotel;
        int Account;
        int ValueType;
        int Guest;   // index of FGuests; -1 without a reservation
        double Price, PriceVat, Package, PackageVat;
        std::optional<int> WareType;
        int Segment = 3, PointOfSale = 2, RoomTypeNumber = RoomType, Rooms = 1, Day = 0;
        bool Booked = true;
    };

    void Put(const TLine& L) const
    {
        const QString side = L.Booked ? S("Booked") : S("Actual");
        const int reference = L.Guest < 0 ? 0 : FGuests[L.Guest].first;
        const int guest = L.Guest < 0 ? 0 : FGuests[L.Guest].second;
        Insert(S("MISTable"), {{S("DateStamp"), Date8(First().addDays(L.Day))},
                               {S("HotelCustomerNumber"), L.Hotel},
                               {S("AccountNumber"), L.Account},
                               {S("ValueType"), L.ValueType},
                               {S("ReferenceNumber"), reference},
                               {S("GuestNumber"), guest},
                               {S("RoomTypeNumber"), L.RoomTypeNumber},
                               {S("SegmentNumber"), L.Segment},
                               {S("PointOfSaleNumber"), L.PointOfSale},
                               {side + S("NumberOfRooms"), L.Rooms},
                               {side + S("Price"), Currency(L.Price)},
                               {side + S("VatOfPrice"), Currency(L.PriceVat)},
                               {side + S("Package"), Currency(L.Package)},
                               {side + S("VatOfPackage"), Currency(L.PackageVat)},
                               {S("WareType"), L.WareType ? TDbValue(*L.WareType) : TDbValue::Null()},
                               {S("OwnerReservation"), false},
                               {S("IsPackage"), false}});
    }

    // Groups 1 (lodging) and 2 (food and beverage) of the demo's accounts 1010 and 1020.
    void PutLines() const
    {
        const TLine lines[] = {
            {FHotel, 1010, 1, 0, 100, 10, 20, 4, {}},
            {FHotel, 1010, 1, 0, -10, -1, 0, 0, 12},   // provision
            {FHotel, 1020, 4, -1, 50, 10, 0, 0, {}},   // no reservation
            {FHotel, 1010, 1, 1, 200, 20, 0, 0, {}, 3, 2, RoomType, 1, 1, false},
            {FHotel, 1010, 1, 2, 30, 3, 0, 0, {}},     // no purpose code
            {FHotel, 1060, 2, 0, 300, 60, 0, 0, {}, 3, 2, HallType},
            {FHotel, 1010, 1, 2, 40, 4, 0, 0, {}, 0, 5},   // segment 0
            {UnknownHotel, 1010, 1, 0, 1000, 100, 0, 0, {}},
            {SecondHotel, 1010, 1, 0, 500, 50, 0, 0, {}, 4, 1},
        };
        for (const TLine& line : lines)
            Put(line);
    }

    int FHotel = 0;
    std::pair<int, int> FGuests[3];
};

TEST_F(TTurnoverCornerTest, TheSumsAndGroupsOfTheCornerLines)
{
    PutLines();
    const TDateTime from = Day(First()), to = Day(First().addDays(1));
    const auto horesta = [&](const QString& AGroups, TGroupByType AGrouping, bool AProvision, int AHotel = 0) {
        TMISTableFX fx;
        fx.SelectForHoresta(AGroups, AHotel ? AHotel : FHotel, from, to, AGrouping, false, AProvision);
        QStringList rows;
        const QString key = AGrouping == TGroupByType::gbtDay ? S("DateStamp") : AGrouping == TGroupByType::gbtNone ? QString() : S("SortNumber");
        for (const auto& [group, turnover] : TurnoverRows(fx, key))
            rows << (key.isEmpty() ? QString() : (group.isEmpty() ? S("-") : group) + u':') + Text(turnover);
        return rows.join(u' ');
    };
    const struct {
        const char* Name;
        std::function<QString()> Value;
        const char* Expected;
    } cases[] = {
        // 90 + 16 less provision 9, 180, 27 and 36 (segment 0) in group 1; 40 in group 2.
        {"provision excluded", [&] { return horesta(S("1"), TGroupByType::gbtNone, false); }, "349"},
        {"provision included", [&] { return horesta(S("1"), TGroupByType::gbtNone, true); }, "340"},
        {"the sum with provision", [&] { return Text(TMISTableFX::GetTurnoverGroupTurnover(S("1"), FHotel, from, to, true)); }, "340"},
        {"two groups", [&] { return Text(TMISTableFX::GetTurnoverGroupTurnover(S("1,2"), FHotel, from, to, false)); }, "389"},
        {"a group without lines", [&] { return Text(TMISTableFX::GetTurnoverGroupTurnover(S("4"), FHotel, from, to, false)); }, "0"},
        {"the conference group", [&] { return Text(TMISTableFX::GetTurnoverGroupTurnover(S("3"), FHotel, from, to, false)); }, "240"},
        {"an empty group list", [&] { return Text(TMISTableFX::GetTurnoverGroupTurnover(QString(), FHotel, from, to, false)); }, "0"},
        // Lines without a reservation or purpose first, then both codes of sort number 7.
        {"by purpose", [&] { return horesta(S("1,2"), TGroupByType::gbtPurpose, true); }, "-:103 7:277"},
        {"by day", [&] { return horesta(S("1,2"), TGroupByType::gbtDay, true); }, "20260601:200 20260602:180"},
        {"a hotel that is no customer", [&] { return Text(TMISTableFX::GetTurnoverGroupTurnover(S("1"), UnknownHotel, from, to, true)); }, "0"},
        {"a hotel that is a customer", [&] { return Text(TMISTableFX::GetTurnoverGroupTurnover(S("1"), SecondHotel, from, to, true)); }, "450"},
        // Value type 1 of the room type, package, VAT and provision counted; not the hall.
        {"lodging", [&] { return Text(TMISTableFX::GetLogiTurnover(QString::number(RoomType), from, to, FHotel)); }, "380"},
        {"lodging of the hall type", [&] { return Text(TMISTableFX::GetLogiTurnover(QString::number(HallType), from, to, FHotel)); }, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Value(), S(c.Expected)) << c.Name;
    // The plain sums of the same lines: the provision line of ware type 12 counts 9.
    EXPECT_EQ(MoneyOf(Query(S("SELECT SUM(%1) FROM MISTable m WHERE m.DateStamp >= '20260601' AND m.HotelCustomerNumber = %2 "
                              "AND m.AccountNumber = 1010 AND m.WareType = 12")
                                .arg(PlainTurnover)
                                .arg(FHotel))
                          .Value(0, 0)),
              Currency(-9));

    // Per hotel and day of the list, the package counted with the amount and once more on
    // its own; the number without a customer row reads nothing.
    TMISTableFX revPar;
    revPar.SelectForRevParReport(S("1"), S("%1,%2,%3").arg(FHotel).arg(SecondHotel).arg(UnknownHotel), from, to, true);
    revPar.Open();
    QStringList revParRows;
    for (revPar.First(); !revPar.Eof(); revPar.Next())
        revParRows << S("%1/%2:%3").arg(revPar.FieldByName(S("HotelNumber"))->AsString(), revPar.FieldByName(S("DateStamp"))->AsString(),
                                        Text(revPar.FieldByName(S("Turnover"))->AsCurrency()));
    revParRows.sort();
    EXPECT_EQ(revParRows.join(u' '), S("1/20260601:176 1/20260602:180 2/20260601:450"));
}

TEST_F(TTurnoverCornerTest, RoomFiguresPerDayBySegmentOrPointOfSaleOfOneHotelOrAll)
{
    PutLines();
    const struct {
        int HotelNumber;
        bool UsePOS;
        const char* Rows;   // day, segment or point of sale, rooms, amount with package ex VAT, with VAT
    } cases[] = {
        {1, false, "20260601/3:3:124:140 20260602/3:1:180:200"},
        {-1, false, "20260601/3:3:124:140 20260601/4:1:450:500 20260602/3:1:180:200"},
        {-1, true, "20260601/1:1:450:500 20260601/2:3:124:140 20260602/2:1:180:200"},
        {2, true, "20260601/1:1:450:500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.HotelNumber) + (c.UsePOS ? " by point of sale" : " by segment"));
        TMISTableFX fx;
        fx.SelectForPriceYourRoomReport(Day(First()), Day(First().addDays(1)), c.HotelNumber, c.UsePOS, true,
                                        TReportOwnerReservation::rorIncluded);
        fx.Open();
        QStringList rows;
        for (fx.First(); !fx.Eof(); fx.Next())
            rows << S("%1/%2:%3:%4:%5")
                        .arg(fx.FieldByName(S("DateStamp"))->AsString(), fx.Fields(1)->AsString(), fx.FieldByName(S("NumberOfRooms"))->AsString(),
                             Text(fx.FieldByName(S("TurnoverInclPackageExVAT"))->AsCurrency()),
                             Text(fx.FieldByName(S("TurnoverInclPackageInclVAT"))->AsCurrency()));
        EXPECT_EQ(rows.join(u' '), S(c.Rows));
    }
}

TEST_F(TTurnoverCornerTest, ThePartnerExportSelectIsComposedOnceAndReadPerReservationLine)
{
    PutLines();
    TMISTableFX fx;
    fx.SelectForTaveloReport(FHotel, Day(First()), Day(First().addDays(1)), false);
    fx.SelectForTaveloReport(FHotel, Day(First()), Day(First().addDays(1)), false);
    int refs = 0, guests = 0;
    for (int i = 0; i < fx.TableDef()->Count(); ++i) {
        refs += fx.TableDef()->Items(i)->FieldName == S("Ref");
        guests += fx.TableDef()->Items(i)->FieldName == S("Guest");
    }
    EXPECT_EQ(refs, 1);
    EXPECT_EQ(guests, 1);
    // The line's values set the parameters of the composed statement, one line after another.
    const QString composed = fx.SQL().Text();
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        fx.SetAsInteger(S("Ref"), FGuests[g].first);
        fx.SetAsInteger(S("Guest"), FGuests[g].second);
        fx.Open();
        QStringList got;
        for (fx.First(); !fx.Eof(); fx.Next())
            got << S("%1/%2:%3:%4")
                       .arg(fx.FieldByName(S("DateStamp"))->AsString(), fx.FieldByName(S("ValueType"))->AsString(),
                            Text(fx.FieldByName(S("AmountExPackExVAT"))->AsCurrency()),
                            Text(fx.FieldByName(S("AmountExVAT"))->AsCurrency()));
        fx.Close();
        got.sort();
        QStringList plain;
        for (const auto& row : Query(S("SELECT DateStamp, ValueType, SUM(ISNULL(BookedPrice, 0) - ISNULL(BookedVatOfPrice, 0) + "
                                       "ISNULL(ActualPrice, 0) - ISNULL(ActualVatOfPrice, 0)), SUM(ISNULL(BookedPrice, 0) - "
                                       "ISNULL(BookedVatOfPrice, 0) + ISNULL(BookedPackage, 0) - ISNULL(BookedVatOfPackage, 0) + "
                                       "ISNULL(ActualPrice, 0) - ISNULL(ActualVatOfPrice, 0) + ISNULL(ActualPackage, 0) - "
                                       "ISNULL(ActualVatOfPackage, 0)) FROM MISTable WHERE HotelCustomerNumber = :H AND ReferenceNumber = :R "
                                       "AND GuestNumber = :G AND DateStamp BETWEEN '20260601' AND '20260602' "
                                       "AND ISNULL(WareType, 0) NOT IN (10,11,12,13,14,15,16,17,18) GROUP BY DateStamp, ValueType "
                                       "ORDER BY DateStamp, ValueType"),
                                     {{S("H"), FHotel}, {S("R"), FGuests[g].first}, {S("G"), FGuests[g].second}})
                                   .Rows)
            plain << S("%1/%2:%3:%4").arg(row.at(0).AsString(), row.at(1).AsString(), Text(MoneyOf(row.at(2))), Text(MoneyOf(row.at(3))));
        plain.sort();
        EXPECT_FALSE(plain.isEmpty());
        EXPECT_EQ(got, plain);
    }
    EXPECT_EQ(fx.SQL().Text(), composed);
}

TEST_F(TTurnoverCornerTest, TheStatementsOfTwoConfigurationsOfEachSelect)
{
    const TDateTime from = Day({2025, 3, 1}), to = Day({2025, 3, 31});
    const struct {
        const char* Golden;
        std::function<void(TMISTableFX&)> Select;
    } cases[] = {
        {"statistics/horesta-none.sql", [&](TMISTableFX& F) { F.SelectForHoresta(S("1, 2"), 7, from, to, TGroupByType::gbtNone, true, false); }},
        {"statistics/horesta-country.sql", [&](TMISTableFX& F) { F.SelectForHoresta(S("3"), 7, from, to, TGroupByType::gbtCountry, false, true); }},
        {"statistics/horesta-purpose.sql", [&](TMISTableFX& F) { F.SelectForHoresta(S("1"), 7, from, to, TGroupByType::gbtPurpose, false, false); }},
        {"statistics/horesta-sum.sql", [&](TMISTableFX& F) { F.SelectForHorestaSum(S("1,2"), 7, from, to, false); }},
        {"statistics/horesta-sum-provision.sql", [&](TMISTableFX& F) { F.SelectForHorestaSum(S("4"), 8, from, to, true); }},
        {"statistics/revpar.sql", [&](TMISTableFX& F) { F.SelectForRevParReport(S("1,2"), S("7,8"), from, to, false); }},
        {"statistics/revpar-provision.sql", [&](TMISTableFX& F) { F.SelectForRevParReport(S("1"), S("-1"), from, to, true); }},
        {"statistics/price-your-room-segments.sql",
         [&](TMISTableFX& F) { F.SelectForPriceYourRoomReport(from, to, 1, false, false, TReportOwnerReservation::rorExcluded); }},
        {"statistics/price-your-room-pos.sql",
         [&](TMISTableFX& F) { F.SelectForPriceYourRoomReport(from, to, -1, true, true, TReportOwnerReservation::rorIncluded); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Golden);
        TMISTableFX fx;
        c.Select(fx);
        ExpectGoldenText(S(c.Golden), fx.SelectSQL().Text());
        EXPECT_TRUE(fx.WhereSQL().Text().isEmpty());
        EXPECT_NO_THROW(fx.Open());
    }
    for (const auto& [golden, provision] : {std::pair{"statistics/tavelo.sql", false}, std::pair{"statistics/tavelo-provision.sql", true}}) {
        SCOPED_TRACE(golden);
        TMISTableFX fx;
        fx.SelectForTaveloReport(7, from, to, provision);
        ExpectGoldenText(S(golden), fx.SQL().Text());
    }
}

TEST_F(TTurnoverCornerTest, EmptyListsAndValueTypeSetsAreRefusedBeforeTheStatementChanges)
{
    const TDateTime day = Day(First());
    const struct {
        const char* Name;
        std::function<void(TMISTableFX&)> Call;
    } calls[] = {
        {"groups of the statistics", [&](TMISTableFX& F) { F.SelectForHoresta(QString(), FHotel, day, day, TGroupByType::gbtDay, false, true); }},
        {"groups that are no numbers", [&](TMISTableFX& F) { F.SelectForHoresta(S("1) OR (1=1"), FHotel, day, day, TGroupByType::gbtDay, false, true); }},
        {"groups of the sum", [&](TMISTableFX& F) { F.SelectForHorestaSum(S(" "), FHotel, day, day, true); }},
        {"groups of the hotels' days", [&](TMISTableFX& F) { F.SelectForRevParReport(QString(), S("7"), day, day, true); }},
        {"hotels of the hotels' days", [&](TMISTableFX& F) { F.SelectForRevParReport(S("1"), QString(), day, day, true); }},
        {"room types of the lodging", [&](TMISTableFX&) { TMISTableFX::GetLogiTurnover(QString(), day, day, FHotel); }},
        {"groups of the sum that are no numbers", [&](TMISTableFX&) { TMISTableFX::GetTurnoverGroupTurnover(S("a"), FHotel, day, day, true); }},
        {"value types of the hall persons", [&](TMISTableFX& F) { F.SelectForHallPaxReport(day, day, {}, QString(), S("3")); }},
        {"value types of the product turnover",
         [&](TMISTableFX& F) {
             F.SelectForProductTurnoverReport(day, day, {}, {}, TMISProdTurnoverSort::mptsPOS, true, TReportOwnerReservation::rorIncluded, {}, {},
                                              {}, true, false, false, false, false);
         }},
        {"a selection of the analysis",
         [&](TMISTableFX& F) {
             F.SelectMISReportData(day, day, TSelectValueType::svtSegments, TSelectValueType::svtNone, TSelectValueType::svtRooms, S("1;2"),
                                   QString(), QString(), TTurnType::tttOccRooms, QString(), TReportOwnerReservation::rorIncluded, true);
         }},
        {"hotels of the analysis",
         [&](TMISTableFX& F) {
             F.SelectMISReportData(day, day, TSelectValueType::svtSegments, TSelectValueType::svtNone, TSelectValueType::svtRooms, QString(),
                                   QString(), QString(), TTurnType::tttOccRooms, S("x"), TReportOwnerReservation::rorIncluded, true);
         }},
    };
    for (const auto& c : calls) {
        TMISTableFX fx;
        fx.SelectForHallPaxReport(day, day, {TMISValueType::mvtHalls}, QString(), S("3"));
        const QString before = fx.SelectSQL().Text() + fx.WhereSQL().Text();
        EXPECT_THROW(c.Call(fx), EConvertError) << c.Name;
        EXPECT_EQ(fx.SelectSQL().Text() + fx.WhereSQL().Text(), before) << c.Name;
    }
    // The empty group list of the sum runs no statement: it answers without the view.
    Execute(S("DROP VIEW MISTableView"));
    EXPECT_EQ(TMISTableFX::GetTurnoverGroupTurnover(QString(), FHotel, day, day, true), Currency(0));
    EXPECT_ANY_THROW(TMISTableFX::GetTurnoverGroupTurnover(S("1"), FHotel, day, day, true));
}

}   // namespace
