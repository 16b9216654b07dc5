// The cancellation-value and key-figure procedures over the small demo hotel: the reference
// numbers kept and left out, the countries, the folio sales added to "other" (on departed
// guests, whose folios hold sales), the budget's rows by value type, and lists that are not
// whole numbers refused before any statement runs.
#include "tests/Units/statistics/StatisticsTestSupport.h"

#include <map>
#include <set>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
constexpr int OutOfHouse = 6;

class TCancellationKeyFigureRoutinesTest : public TStatisticsTest {
protected:
    // MISDeletedReport by MIS date over the days; the rows by reference and guest.
    std::map<std::pair<int, int>, double> Other(const QString& AStatuses, const QDate& AFrom, const QDate& ATo, bool AFolio,
                                                const QString& AReferences = {}, bool AExclude = false,
                                                const QString& ACountries = {}) const
    {
        const TDbResultSet rs = Query(S("EXEC MISDeletedReport '', '', :C, :R, :S, :F, :T, 1, 0, :Folio, 1, 0, :X"),
                                      {{S("C"), ACountries}, {S("R"), AReferences}, {S("S"), AStatuses}, {S("F"), Day(AFrom)},
                                       {S("T"), Day(ATo.addDays(1))}, {S("Folio"), AFolio}, {S("X"), AExclude}});
        std::map<std::pair<int, int>, double> rows;
        const int other = rs.ColumnIndex(S("TurnoverOther"));
        for (int r = 0; r < rs.RowCount(); ++r)
            rows[{int(rs.Value(r, 0).AsInteger()), int(rs.Value(r, 1).AsInteger())}] = rs.Value(r, other).AsFloat();
        return rows;
    }
};

TEST_F(TCancellationKeyFigureRoutinesTest, ReferencesCountriesAndFolioSalesOfTheGuestsListed)
{
    const QDate from(2025, 2, 1), to(2025, 2, 28);
    const auto all = Other(QString::number(OutOfHouse), from, to, false);
    ASSERT_GT(all.size(), 2u);

    // The folio sales of each guest, VAT included, moved and deleted lines and payments left out.
    const auto withFolio = Other(QString::number(OutOfHouse), from, to, true);
    ASSERT_EQ(withFolio.size(), all.size());
    int withSales = 0;
    for (const auto& [key, other] : withFolio) {
        const TDbResultSet sales = Query(S("SELECT SUM(v.TotalPrice) FROM TFolioTransactionsView v JOIN Folios f ON f.FolioNumber = "
                                           "v.FolioNumber WHERE f.ReferenceNumber = :R AND f.GuestNumber = :G AND "
                                           "ISNULL(v.MovedDeleted, 0) = 0 AND ISNULL(v.WareGroupPayment, 0) = 0"),
                                         {{S("R"), key.first}, {S("G"), key.second}});
        const double sum = sales.Value(0, 0).IsNull() ? 0 : sales.Value(0, 0).AsFloat();
        withSales += sum != 0;
        EXPECT_NEAR(other - all.at(key), sum, 0.005) << key.first << "/" << key.second;
    }
    EXPECT_GT(withSales, 0);

    // Kept and left-out reference numbers.
    const int first = all.begin()->first.first, second = std::next(all.begin())->first.first;
    const QString two = S("%1,%2").arg(first).arg(second);
    std::set<int> kept;
    for (const auto& [key, other] : Other(QString::number(OutOfHouse), from, to, false, two))
        kept.insert(key.first);
    EXPECT_EQ(kept, (std::set<int>{first, second}));
    for (const auto& [key, other] : Other(QString::number(OutOfHouse), from, to, false, two, true))
        EXPECT_TRUE(key.first != first && key.first != second) << key.first;

    // Countries: the guests whose guest address lies in the country.
    const int country = Count(S("SELECT MIN(a.CountryNumber) FROM ReservationAddress a JOIN ReservationAddressXTab x ON x.AddressNumber = "
                                "a.AddressNumber WHERE x.AddressTypeNumber = 1 AND x.ReferenceNumber = %1")
                                  .arg(first));
    for (const auto& [key, other] : Other(QString::number(OutOfHouse), from, to, false, {}, false, QString::number(country)))
        EXPECT_EQ(Count(S("SELECT COUNT(*) FROM ReservationAddress a JOIN ReservationAddressXTab x ON x.AddressNumber = a.AddressNumber "
                          "WHERE x.AddressTypeNumber = 1 AND x.ReferenceNumber = %1 AND x.GuestNumber = %2 AND a.CountryNumber = %3")
                            .arg(key.first)
                            .arg(key.second)
                            .arg(country)),
                  1);
}

TEST_F(TCancellationKeyFigureRoutinesTest, TheBudgetGivesTheBudgetedTurnoverByValueType)
{
    const TDbResultSet rs = Query(S("EXEC KeyFigureReport :H, '20250101', '20250331', 1, 1, 0, 0, 1"), {{S("H"), QString::number(HotelCustomer())}});
    ASSERT_EQ(rs.RowCount(), 1);
    EXPECT_EQ(rs.Value(0, 0).AsInteger(), 1);
    EXPECT_EQ(rs.Value(0, 1).AsInteger(), 0);
    const TDbResultSet plain = Query(S("SELECT SUM(BudgetTurnoverValue) FROM MISBudget WHERE HotelNumber = 1 AND FromDate >= :F AND FromDate < :T"),
                                     {{S("F"), Day({2025, 1, 1})}, {S("T"), Day({2025, 4, 1})}});
    EXPECT_NEAR(rs.Value(0, 2).AsFloat(), plain.Value(0, 0).AsFloat(), 0.01);
    EXPECT_GT(plain.Value(0, 0).AsFloat(), 0);
}

TEST_F(TCancellationKeyFigureRoutinesTest, ListsThatAreNotWholeNumbersAreRefused)
{
    for (const char* list : {"1) OR (1=1", "1;DROP TABLE Rooms", "1,x"}) {
        SCOPED_TRACE(list);
        for (int position = 0; position < 5; ++position) {
            QStringList lists(5, QString());
            lists[position] = S(list);
            EXPECT_THROW(Query(S("EXEC MISDeletedReport :A, :B, :C, :D, :E, '20250201', '20250301', 1, 0, 0, 0, 0, 0"),
                               {{S("A"), lists[0]}, {S("B"), lists[1]}, {S("C"), lists[2]}, {S("D"), lists[3]}, {S("E"), lists[4]}}),
                         Exception)
                << position;
        }
        EXPECT_THROW(Query(S("EXEC KeyFigureReport :H, '20250201', '20250228', 1, 1, 0, 0, 0"), {{S("H"), S(list)}}), Exception);
    }
    EXPECT_GT(Count(S("SELECT COUNT(*) FROM Rooms")), 0);
}

}   // namespace
