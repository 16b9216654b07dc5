// The hotels of a product on the demo hotel: listed with their names, tested, removed and
// linked again from a comma list, which stops at the first item that is no number.
#include "tests/support/DemoDatabaseTest.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/ProductHotelXtabFX.h"
#include "Units/startup/UnitTable.h"

namespace {

class TProductHotelXtabTest : public TDemoDatabaseTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::DataClasses);
        SetUpDemoPool();
        const TDbResultSet rs = Query(QStringLiteral("SELECT MIN(ProductNumber), MIN(HotelCustomerNumber) FROM ProductHotelXTAB"));
        Product = rs.Value(0, 0).AsInteger();
        Hotel = rs.Value(0, 1).AsInteger();
    }
    void TearDown() override
    {
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::DataClasses);
        TDemoDatabaseTest::TearDown();
    }
    QString Hotels() const
    {
        return CommittedRows(QStringLiteral("SELECT HotelCustomerNumber FROM ProductHotelXTAB WHERE ProductNumber = %1 "
                                            "ORDER BY HotelCustomerNumber")
                                 .arg(Product));
    }

    int Product = 0;
    int Hotel = 0;
};

TEST_F(TProductHotelXtabTest, HotelsOfAProductWithTheirNames)
{
    ASSERT_GT(Product, 0);
    TProductHotelXtabFX fx;
    fx.SelectHotels(Product);
    fx.Open();
    QStringList rows;
    for (fx.First(); !fx.Eof(); fx.Next())
        rows << QStringLiteral("%1:%2:%3")
                    .arg(fx.FieldByName(QStringLiteral("CustomerNumber"))->AsInteger())
                    .arg(fx.FieldByName(QStringLiteral("HotelNumber"))->AsInteger())
                    .arg(fx.FieldByName(QStringLiteral("LASTNAME"))->AsString());
    rows.sort();
    QStringList expected = CommittedRows(QStringLiteral("SELECT c.CustomerNumber, c.HotelNumber, c.LASTNAME FROM ProductHotelXTAB x "
                                                        "JOIN Customer c ON c.CustomerNumber = x.HotelCustomerNumber "
                                                        "WHERE x.ProductNumber = %1")
                                             .arg(Product))
                               .split(u',');
    expected.sort();
    EXPECT_EQ(rows, expected);
    EXPECT_FALSE(rows.isEmpty());

    EXPECT_TRUE(TProductHotelXtabFX::DoesProductBelongsToHotel(Product, Hotel));
    EXPECT_FALSE(TProductHotelXtabFX::DoesProductBelongsToHotel(Product, -Hotel));
    EXPECT_EQ(TProductHotelXtabFX::Shared()->Client()->RecordCount(),
              Query(QStringLiteral("SELECT COUNT(*) FROM ProductHotelXTAB")).Value(0, 0).AsInteger());
    EXPECT_EQ(TProductHotelXtabFX::Shared(), TProductHotelXtabFX::Shared());
}

TEST_F(TProductHotelXtabTest, HotelsAreRemovedAndLinkedFromACommaList)
{
    Committed([&](TDbState* AState) { TProductHotelXtabFX::DeleteHotels(AState, Product); });
    EXPECT_EQ(Hotels(), QString());

    struct TCase {
        const char* List;
        bool Raises;
        const char* Linked;
    };
    const TCase cases[] = {{"", false, ""}, {"3, 7", false, "3,7"}, {"3,x", true, "3"}, {"x", true, ""}, {"4,,5", true, "4"}};
    for (const TCase& c : cases) {
        Committed([&](TDbState* AState) { TProductHotelXtabFX::DeleteHotels(AState, Product); });
        bool raised = false;
        // The rows linked before a bad item stay: the caller's transaction keeps them.
        TDbState* state = TXState::Get(QStringLiteral("TProductHotelXtabTest"), nullptr, true);
        try {
            TProductHotelXtabFX::InsertHotels(state, Product, QString::fromLatin1(c.List));
        } catch (const std::exception&) {
            raised = true;
        }
        TXState::Drop(state, true);
        EXPECT_EQ(raised, c.Raises) << c.List;
        EXPECT_EQ(Hotels(), QString::fromLatin1(c.Linked)) << c.List;
    }
}

}   // namespace
