// Bonus points and consumption wares on the demo chain of two hotels: the points of a
// posting by the ware's own points or a share of its price, the kept instance of the bonus
// system's card postings and when it reads again, and the price of power and water for a
// room type and hotel against plain selects.
#include "tests/Units/dataclasses/WareDemoTestSupport.h"

#include "Units/data/BasicClient.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class TWareBonusTest : public TWareDemoTest {
protected:
    Currency Money(const QString& ASql) const { return Currency(Query(ASql).Value(0, 0).AsFloat()); }
    int RoomType(int AHotel, int AIndex) const
    {
        return Query(S("SELECT RoomTypeNumber FROM RoomTypes WHERE HotelNumber = %1 ORDER BY RoomTypeNumber").arg(AHotel))
            .Value(AIndex, 0)
            .AsInteger();
    }
};

TEST_F(TWareBonusTest, PointsComeFromTheWareOrAShareOfItsPrice)
{
    const struct {
        const char* Ware;
        int Pieces;
        double Ratio;
        Currency Plus, Minus;
    } cases[] = {
        {"Extra bed", 3, 0.1, Currency(75), Currency()},     // no points of its own: 3 x 250 x 0.1
        {"Draught beer", 3, 0.1, Currency(60), Currency()},  // 20 points a piece, whatever the price
        {"Wine, glass", -2, 0.1, Currency(-15), Currency(-20)},
        {"Coffee", -2, 0.5, Currency(-35), Currency()},      // a negative cost counts as none
    };
    for (const auto& c : cases) {
        TWareFX ware;
        ware.SelectByWare(WareNamed(c.Ware));
        ware.Open();
        ASSERT_EQ(ware.RecordCount(), 1) << c.Ware;
        EXPECT_EQ(ware.GetBonusPointsPlusTotal(c.Pieces, Currency(c.Ratio)), c.Plus) << c.Ware;
        EXPECT_EQ(ware.GetBonusPointsMinusTotal(c.Pieces), c.Minus) << c.Ware;
    }
    THotelSetupTX::SetSettingInt(TSetting::hsBonusSystemPaymentId, WareNamed("Visa"));
    EXPECT_EQ(TWareFX::GetBonusSystemPaymentId(), WareNamed("Visa"));
}

TEST_F(TWareBonusTest, CardPostingsAreReadOncePerGroup)
{
    const QString carded = S("SELECT DISTINCT W.WareGroupNumber, W.WareNumber FROM Ware W JOIN Transactions TR ON TR.WareNumber = W.WareNumber "
                             "JOIN Folios F ON F.FolioNumber = TR.FolioNumber JOIN FolioCardXTab FCX ON FCX.FolioNumber = F.FolioNumber "
                             "ORDER BY W.WareGroupNumber, W.WareNumber");
    const TDbResultSet used = Query(carded);
    ASSERT_GE(used.Rows.size(), 2);
    const int group = used.Value(0, 0).AsInteger(), ware = used.Value(0, 1).AsInteger();
    int other = 0;
    for (const QList<TDbValue>& row : used.Rows)
        if (row.at(0).AsInteger() != group)
            other = row.at(0).AsInteger();
    ASSERT_GT(other, 0) << "card postings of two groups";
    const int notPosted = Int(S("SELECT ISNULL(MIN(WareNumber), -1) FROM Ware WHERE WareGroupNumber = %1 AND WareNumber NOT IN "
                                "(SELECT TR.WareNumber FROM Transactions TR JOIN FolioCardXTab FCX ON FCX.FolioNumber = TR.FolioNumber)")
                                  .arg(group));

    EXPECT_TRUE(TWareFX::GetUsedInBonusSystem(group, ware));
    EXPECT_FALSE(TWareFX::GetUsedInBonusSystem(group, notPosted));
    EXPECT_FALSE(TWareFX::GetUsedInBonusSystem(other, ware)) << "the ware is not of the other group";
    Execute(S("DELETE FROM FolioCardXTab"));
    EXPECT_FALSE(TWareFX::GetUsedInBonusSystem(group, ware)) << "another group read again";
    Execute(S("INSERT INTO FolioCardXTab (FK_Card, FolioNumber, LogNumberCreate) SELECT DISTINCT 1, FolioNumber, 0 FROM Transactions "
              "WHERE WareNumber = %1").arg(ware));
    EXPECT_FALSE(TWareFX::GetUsedInBonusSystem(group, ware)) << "the same group is not read again";
    EXPECT_FALSE(TWareFX::GetUsedInBonusSystem(other, ware));
    EXPECT_TRUE(TWareFX::GetUsedInBonusSystem(group, ware)) << "back to the group: read again";
}

TEST_F(TWareBonusTest, ConsumptionWaresArePricedPerRoomType)
{
    const int firstA = RoomType(1, 0), firstB = RoomType(1, 1), firstC = RoomType(1, 2), second = RoomType(2, 0);
    const Currency power = Money(S("SELECT Price FROM Ware WHERE WareName = 'Electricity, kWh'"));
    const Currency water = Money(S("SELECT Price FROM Ware WHERE WareName = 'Water, m3'"));
    ASSERT_GT(power, Currency());
    EXPECT_EQ(TWareFX::GetNumberOfConsumptionWare(0, TWareTypeWare::wtPower),
              Int(S("SELECT COUNT(*) FROM Ware WHERE Type = 1 AND ISNULL(MarkAsDeleted, 0) <= 0")));
    EXPECT_EQ(TWareFX::GetNumberOfConsumptionWare(second, TWareTypeWare::wtWater),
              Int(S("SELECT COUNT(*) FROM Ware W JOIN WareRoomTypeXTab X ON X.FK_WareNumber = W.WareNumber AND X.FK_RoomTypeNumber = %1 "
                    "WHERE W.Type = 6").arg(second)));

    // The hotel filter reads cashier links: power is sold at both hotels' accounts, water at the
    // second's only.
    const auto sellAt = [this](const char* AWare, int AHotel) {
        Execute(S("INSERT INTO WareDepartmentsXtab (WareNumber, FK_Department, Type, SortNumber) SELECT %1, PK_Department, 1, 50 "
                  "FROM Departments WHERE HotelNumber = %2 AND Name = 'Accounts'").arg(WareNamed(AWare)).arg(AHotel));
    };
    sellAt("Electricity, kWh", 1);
    sellAt("Electricity, kWh", 2);
    sellAt("Water, m3", 2);
    const struct {
        const char* What;
        int RoomType, Hotel;
        TWareTypeWare Type;
        Currency Expected;
    } single[] = {
        {"one water ware serves a room type it has no link to", firstA, 2, TWareTypeWare::wtWater, water},
        {"water is not sold at the first hotel", firstA, 1, TWareTypeWare::wtWater, Currency()},
        {"one power ware serves every room type", firstB, 1, TWareTypeWare::wtPower, power},
        {"room type 0: the first of the hotel", 0, 2, TWareTypeWare::wtPower, power},
    };
    for (const auto& c : single)
        EXPECT_EQ(TWareFX::GetConsumptionPrice(c.RoomType, c.Hotel, c.Type), c.Expected) << c.What;

    // A second power ware, for the first hotel's second room type, sold at its accounts.
    const int accounts = Int(S("SELECT PK_Department FROM Departments WHERE HotelNumber = 1 AND Name = 'Accounts'"));
    Execute(S("INSERT INTO Ware (WareNumber, WareName, WareGroupNumber, Price, Payment, Type, SortNumber, Arrangement) "
              "VALUES (9001, 'Electricity, suites', 11, 4, 0, 1, 99, 0)"));
    Execute(S("INSERT INTO WareRoomTypeXTab (FK_WareNumber, FK_RoomTypeNumber) VALUES (9001, %1)").arg(firstB));
    Execute(S("INSERT INTO WareDepartmentsXtab (WareNumber, FK_Department, Type, SortNumber) VALUES (9001, %1, 1, 99)").arg(accounts));
    const struct {
        const char* What;
        int RoomType;
        Currency Expected;
    } two[] = {
        {"the linked room type of the first ware", firstA, power},
        {"the linked room type of the second ware", firstB, Currency(4)},
        {"neither is linked", firstC, Currency()},
        {"room type 0 takes the first ware", 0, power},
    };
    for (const auto& c : two)
        EXPECT_EQ(TWareFX::GetConsumptionPrice(c.RoomType, 1, TWareTypeWare::wtPower), c.Expected) << c.What;
}

}   // namespace
