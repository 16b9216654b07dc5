// The product data class on the demo hotel: finding a product by name and period, hotel
// membership and the look-ups of one product (missing ones read as nothing), the shared list
// per connection state and its refresh, the three code tables and the product's segment,
// point-of-sale and colour links.
#include "tests/Units/reservations/ReservationsTestSupport.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/productcore/PensionTypeFX.h"
#include "Units/productcore/ProductColorXTABFX.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/productcore/ProductPOSXTabFX.h"
#include "Units/productcore/ProductSegmentsXTabFX.h"
#include "Units/productcore/ProductSubTypeFX.h"
#include "Units/productcore/ProductTypeFX.h"

#include <QDate>
#include <thread>

namespace {

// A product number the demo does not use.
constexpr int MissingProduct = 987654;

TDateTime Day8(const QString& AYmd)
{
    return DateTimeFromQDate(QDate::fromString(AYmd, QStringLiteral("yyyyMMdd")));
}

class ProductDataTest : public TDemoHotelTest {
protected:
    // The first overnight product of the demo sold by hotel 1: number, name, first and
    // last valid day.
    struct TDemoProduct {
        int Number = 0;
        QString Name;
        QString First;
        QString Last;
    };
    TDemoProduct OvernightProduct() const
    {
        const TDbResultSet rs = Query(QStringLiteral(
            "SELECT TOP 1 p.ProductNumber, p.ProductName, p.ProductDate, p.ProductEndDate FROM Products p "
            "JOIN ProductHotelXTAB x ON x.ProductNumber = p.ProductNumber JOIN Customer c ON c.CustomerNumber = x.HotelCustomerNumber "
            "WHERE p.DayProduct = 0 AND c.HotelNumber = 1 ORDER BY p.ProductNumber"));
        return {rs.Value(0, 0).AsInteger(), rs.Value(0, 1).AsString(), rs.Value(0, 2).AsString(), rs.Value(0, 3).AsString()};
    }
    // The rows of a client's column, joined by ",".
    static QString Column(TDataSet& ARows, const QString& AField)
    {
        QStringList values;
        for (ARows.First(); !ARows.Eof(); ARows.Next())
            values << ARows.FieldByName(AField)->AsString();
        return values.join(QLatin1Char(','));
    }
    static QString Joined(const QList<int>& AList)
    {
        QStringList values;
        for (const int v : AList)
            values << QString::number(v);
        return values.join(QLatin1Char(','));
    }
};

TEST_F(ProductDataTest, FindByNameHoldsOnlyOverThePeriodOfValidity)
{
    const TDemoProduct product = OvernightProduct();
    ASSERT_GT(product.Number, 0);
    const TDateTime first = Day8(product.First), last = Day8(product.Last);
    struct TCase {
        const char* What;
        TDateTime Start;
        TDateTime End;
        bool Found;
    };
    const TCase cases[] = {
        {"exactly the period of validity", first, last, true},
        {"a day within it", IncDay(first, 3), IncDay(first, 3), true},
        {"starting one day earlier", IncDay(first, -1), last, false},
        {"ending one day later", first, IncDay(last, 1), false},
        {"starting after the last day", IncDay(last, 1), IncDay(last, 2), false},
        {"ending before the first day", first, IncDay(first, -1), false},
    };
    TProductCoreFX products;
    products.Client()->Open();
    for (const TCase& c : cases) {
        EXPECT_EQ(products.Find(product.Name.toUpper(), c.Start, c.End), c.Found) << c.What;
        EXPECT_EQ(products.Find(product.Name, c.Start, c.End, false), c.Found) << c.What;
        if (c.Found)
            EXPECT_EQ(products.Properties->ProductNumber(), product.Number) << c.What;
    }
    // The day-product flag must match too.
    EXPECT_TRUE(products.Find(product.Name.toLower()));
    EXPECT_FALSE(products.Find(product.Name, true));
    EXPECT_FALSE(products.Find(product.Name, first, last, true));
    EXPECT_FALSE(products.Find(QStringLiteral("No such product"), first, last));
    EXPECT_TRUE(TProductCoreFX::Lookup(product.Number, false));
    EXPECT_FALSE(TProductCoreFX::Lookup(product.Number, true));
    EXPECT_FALSE(TProductCoreFX::Lookup(MissingProduct, false));
}

TEST_F(ProductDataTest, HotelMembershipAsksTheDatabaseOnlyForAProductAndAHotel)
{
    const TDemoProduct product = OvernightProduct();
    DbRegisterTagHandler(QStringLiteral("TProductFX.BelongsToHotel"), &CountingTagHandler);
    GTaggedStatements = 0;
    EXPECT_TRUE(TProductCoreFX::BelongsToHotel(0, 5));
    EXPECT_TRUE(TProductCoreFX::BelongsToHotel(12, -1));
    EXPECT_TRUE(TProductCoreFX::BelongsToHotel(QString(), 5));
    EXPECT_TRUE(TProductCoreFX::BelongsToHotel(product.Name, -1));
    EXPECT_EQ(GTaggedStatements, 0);

    struct TCase {
        int Product;
        QString Name;
        int Hotel;
        bool Belongs;
    };
    const TCase cases[] = {{product.Number, product.Name, 1, true},
                           {product.Number, product.Name, 99, false},
                           {MissingProduct, QStringLiteral("No such product"), 1, false}};
    for (const TCase& c : cases) {
        EXPECT_EQ(TProductCoreFX::BelongsToHotel(c.Product, c.Hotel), c.Belongs) << c.Product << " " << c.Hotel;
        EXPECT_EQ(TProductCoreFX::BelongsToHotel(c.Name, c.Hotel), c.Belongs) << c.Name.toStdString() << " " << c.Hotel;
    }
    EXPECT_EQ(GTaggedStatements, 6);
    EXPECT_EQ(TProductCoreFX::GetProductNumber(product.Name, 1), product.Number);
    EXPECT_EQ(TProductCoreFX::GetProductNumber(product.Name, 99), -1);
}

TEST_F(ProductDataTest, LookupsOfAMissingProductReadAsNothing)
{
    const TDemoProduct product = OvernightProduct();
    const TDbResultSet row = Query(QStringLiteral("SELECT Description, ProductTypeNumber, DefaultPax, UseMaxRooms FROM Products "
                                                  "WHERE ProductNumber = :P"),
                                   {{QStringLiteral("P"), product.Number}});
    // The plain queries name their query class and the operation in their comment.
    DbRegisterTagHandler(QStringLiteral("TExtSQLQuery.GetProductName"), &CountingTagHandler);
    GTaggedStatements = 0;
    EXPECT_EQ(TProductCoreFX::GetProductName(product.Number), product.Name);
    EXPECT_EQ(GTaggedStatements, 1);
    EXPECT_EQ(TProductCoreFX::GetProductDescription(product.Number), row.Value(0, 0).AsString());
    EXPECT_EQ(TProductCoreFX::GetProductTypeNumber(product.Number), row.Value(0, 1).AsInteger());
    EXPECT_EQ(TProductCoreFX::GetProductDefaultPax(product.Number), row.Value(0, 2).AsInteger());
    EXPECT_EQ(TProductCoreFX::GetProductNumber(product.Name), product.Number);
    EXPECT_FALSE(TProductCoreFX::IsDayProduct(TXState::GetDefaultState(), product.Number));

    const int m = MissingProduct;
    EXPECT_EQ(TProductCoreFX::GetProductName(m), QString());
    EXPECT_EQ(TProductCoreFX::GetProductDescription(m), QString());
    const std::pair<const char*, int (*)(int)> numbers[] = {
        {"GetPensionTypeNumber", &TProductCoreFX::GetPensionTypeNumber},
        {"GetProductTypeNumber", &TProductCoreFX::GetProductTypeNumber},
        {"GetProductSubTypeNumber", &TProductCoreFX::GetProductSubTypeNumber},
        {"GetProductDefaultPax", &TProductCoreFX::GetProductDefaultPax},
        {"GetProductDefaultNumberOfDays", &TProductCoreFX::GetProductDefaultNumberOfDays},
        {"GetProductDefaultRoomTypeNumber", &TProductCoreFX::GetProductDefaultRoomTypeNumber},
        {"GetProductStartWeekDay", &TProductCoreFX::GetProductStartWeekDay},
        {"GetProductMaxPax", &TProductCoreFX::GetProductMaxPax},
        {"CountWithCurrency", &TProductCoreFX::CountWithCurrency}};
    for (const auto& [name, read] : numbers)
        EXPECT_EQ(read(m), 0) << name;
    const std::pair<const char*, bool (*)(int)> flags[] = {{"IsUseRoomCountEnabled", &TProductCoreFX::IsUseRoomCountEnabled},
                                                           {"IsUsePaxCountEnabled", &TProductCoreFX::IsUsePaxCountEnabled},
                                                           {"GetPriceOverwrite", &TProductCoreFX::GetPriceOverwrite}};
    for (const auto& [name, read] : flags)
        EXPECT_FALSE(read(m)) << name;
    EXPECT_FALSE(TProductCoreFX::IsDayProduct(TXState::GetDefaultState(), m));
    EXPECT_EQ(TProductCoreFX::GetProductNumber(QStringLiteral("No such product")), 0);
    EXPECT_EQ(TProductCoreFX::GetProductNumber(QStringLiteral("No such product"), 1), -1);
    EXPECT_EQ(TProductCoreFX::AssociatedAllotment(m), -1);
    QString name = QStringLiteral("kept"), description = QStringLiteral("kept too");
    EXPECT_FALSE(TProductCoreFX::GetTranslations(m, 1, name, description));
    EXPECT_EQ(name, QStringLiteral("kept"));
    EXPECT_EQ(description, QStringLiteral("kept too"));
    int number = 7;
    EXPECT_FALSE(TProductCoreFX::AnyRateLevelDefault(MissingProduct, number, name));
    EXPECT_EQ(number, 7);
}

TEST_F(ProductDataTest, TranslationsAllotmentAndRateLevelDefaultOfAProduct)
{
    const TDemoProduct product = OvernightProduct();
    Insert(QStringLiteral("Translation"), {{QStringLiteral("ObjectNumber"), product.Number}, {QStringLiteral("Type"), 2},
                                           {QStringLiteral("CountryNumber"), 4}, {QStringLiteral("Name"), QStringLiteral("Kun vaerelse")},
                                           {QStringLiteral("Description1"), QStringLiteral("Uden morgenmad")}});
    Insert(QStringLiteral("ProductAllotmentXtab"), {{QStringLiteral("FK_ProductNumber"), product.Number},
                                                    {QStringLiteral("FK_AllotmentNumber"), 31}});
    Execute(QStringLiteral("UPDATE Products SET FKRateLevelId = 5, IsDefaultForRateLevel = 1 WHERE ProductNumber = :P"),
            {{QStringLiteral("P"), product.Number}});
    QString name, description;
    ASSERT_TRUE(TProductCoreFX::GetTranslations(product.Number, 4, name, description));
    EXPECT_EQ(name, QStringLiteral("Kun vaerelse"));
    EXPECT_EQ(description, QStringLiteral("Uden morgenmad"));
    // Another language has no translation: the product's own texts.
    ASSERT_TRUE(TProductCoreFX::GetTranslations(product.Number, 5, name, description));
    EXPECT_EQ(name, product.Name);
    EXPECT_EQ(TProductCoreFX::AssociatedAllotment(product.Number), 31);
    int number = 0;
    ASSERT_TRUE(TProductCoreFX::AnyRateLevelDefault(5, number, name));
    EXPECT_EQ(number, product.Number);
    EXPECT_EQ(name, product.Name);
}

TEST_F(ProductDataTest, FirstValidRosquelleProductIsTheFirstWareSettingAboveZero)
{
    struct TCase {
        int Electricity, ColdWater, WarmWater, Heat, Expected;
    };
    const TCase cases[] = {{0, 0, 44, 0, 44}, {0, 0, 0, 0, 0}, {5, 7, 9, 11, 5}, {0, 7, 9, 11, 7}, {0, 0, 0, 11, 11}, {-3, 0, 0, -2, -2}};
    for (const TCase& c : cases) {
        ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsRosquelleSystemElectricityWare, QString::number(c.Electricity)));
        ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsRosquelleSystemColdWaterWare, QString::number(c.ColdWater)));
        ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsRosquelleSystemWarmWaterWare, QString::number(c.WarmWater)));
        ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsRosquelleSystemHeatWare, QString::number(c.Heat)));
        EXPECT_EQ(TProductCoreFX::FirstValidRosquelleProduct(), c.Expected)
            << c.Electricity << "," << c.ColdWater << "," << c.WarmWater << "," << c.Heat;
    }
}

TEST_F(ProductDataTest, SharedListIsOnePerStateAndRefreshSeesNewProducts)
{
    TProductCoreFX* shared = TProductCoreFX::Shared();
    EXPECT_EQ(TProductCoreFX::Shared(), shared);
    EXPECT_EQ(shared->State(), TXState::GetDefaultState());
    EXPECT_EQ(shared->Client()->RecordCount(), Count(QStringLiteral("SELECT COUNT(*) FROM Products")));

    TProductCoreFX* other = nullptr;
    TDbState* otherState = nullptr;
    int otherRows = 0;
    std::thread worker([&] {
        otherState = TXState::Get(QStringLiteral("ProductDataTest.Worker"));
        other = TProductCoreFX::Shared(otherState);
        otherRows = other->Client()->RecordCount();
        EXPECT_EQ(TProductCoreFX::Shared(otherState), other);
        TXState::Drop(otherState, true, true);
    });
    worker.join();
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, shared);
    EXPECT_EQ(other->State(), otherState);
    EXPECT_EQ(otherRows, shared->Client()->RecordCount());
    // The remembered instance was the worker's: the default state gets its own back.
    EXPECT_EQ(TProductCoreFX::Shared(), shared);

    const int added = Count(QStringLiteral("SELECT MAX(ProductNumber) FROM Products")) + 1;
    AddProduct(added);
    EXPECT_FALSE(shared->FindNumber(added));
    TProductCoreFX::RefreshShared();
    EXPECT_TRUE(TProductCoreFX::Shared()->FindNumber(added));

    TProductCoreFX* overnight = TProductCoreFX::SharedOvernight();
    EXPECT_EQ(TProductCoreFX::SharedOvernight(), overnight);
    EXPECT_EQ(Column(*overnight->Client(), QStringLiteral("ProductName")),
              Values(QStringLiteral("SELECT ProductName FROM Products ORDER BY ProductName")));
}

TEST_F(ProductDataTest, CodeTablesListBySortNumberThenNameAndNameACode)
{
    struct TCase {
        const char* Table;
        const char* Key;
        TDataSet* Rows;
        QString (*Text)(int);
    };
    const TCase cases[] = {
        {"ProductTypes", "ProductTypeNumber", TProductTypeFX::Shared()->Client(), &TProductTypeFX::GetProductTypeText},
        {"ProductSubTypes", "ProductSubTypeNumber", TProductSubTypeFX::Shared()->Client(), &TProductSubTypeFX::GetProductSubTypeText},
        {"PensionTypes", "PensionTypeNumber", TPensionTypeFX::Shared()->Client(), &TPensionTypeFX::GetPensionTypeText},
    };
    for (const TCase& c : cases) {
        const QString table = QString::fromLatin1(c.Table), key = QString::fromLatin1(c.Key);
        ASSERT_GE(Count(QStringLiteral("SELECT COUNT(*) FROM ") + table), 3) << c.Table;
        EXPECT_EQ(Column(*c.Rows, QStringLiteral("Text")),
                  Values(QStringLiteral("SELECT Text FROM %1 ORDER BY SortNumber, Text").arg(table)))
            << c.Table;
        const TDbResultSet first = Query(QStringLiteral("SELECT TOP 1 %1, Text FROM %2 ORDER BY %1").arg(key, table));
        EXPECT_EQ(c.Text(first.Value(0, 0).AsInteger()), first.Value(0, 1).AsString()) << c.Table;
        EXPECT_EQ(c.Text(MissingProduct), QString()) << c.Table;
    }
    EXPECT_EQ(TPensionTypeFX::Shared(), TPensionTypeFX::Shared());
}

TEST_F(ProductDataTest, SegmentAndPointOfSaleLinks)
{
    const TDemoProduct product = OvernightProduct();
    const TDbParams p{{QStringLiteral("P"), product.Number}};
    EXPECT_EQ(TProductSegmentsXTabFX::Get(MissingProduct), 0);
    EXPECT_EQ(TProductPOSXTabFX::Get(MissingProduct), 0);
    const int segment = Count(QStringLiteral("SELECT MIN(SegmentNumber) FROM ProductSegmentsXTab WHERE ProductNumber = :P"), p);
    const int pos = Count(QStringLiteral("SELECT MIN(PointOfSaleNumber) FROM ProductPOSXtab WHERE ProductNumber = :P"), p);
    ASSERT_GT(segment, 0);
    ASSERT_GT(pos, 0);
    EXPECT_EQ(TProductSegmentsXTabFX::Get(product.Number), segment);
    EXPECT_EQ(TProductPOSXTabFX::Get(product.Number), pos);
    EXPECT_TRUE(TProductPOSXTabFX::Exists(nullptr, product.Number, pos));
    EXPECT_FALSE(TProductPOSXTabFX::Exists(nullptr, product.Number, pos + 100));

    // Adding an existing pair is skipped; a new one is added, and removed again.
    const QString segments = QStringLiteral("SELECT COUNT(*) FROM ProductSegmentsXTab WHERE ProductNumber = :P");
    const int before = Count(segments, p);
    Committed([&](TDbState* AState) {
        TProductSegmentsXTabFX::Add(AState, product.Number, segment);
        TProductSegmentsXTabFX::Add(AState, product.Number, 99);
        EXPECT_TRUE(TProductSegmentsXTabFX::Exists(AState, product.Number, 99));
    });
    EXPECT_EQ(Count(segments, p), before + 1);
    std::unique_ptr<TProductSegmentsXTabFX> links = TProductSegmentsXTabFX::SharedProduct(product.Number);
    EXPECT_EQ(links->Client()->RecordCount(), before + 1);
    Committed([&](TDbState* AState) { TProductSegmentsXTabFX::Remove(AState, product.Number, 99); });
    EXPECT_EQ(Count(segments, p), before);
    EXPECT_EQ(TProductPOSXTabFX::SharedProduct(product.Number)->Client()->RecordCount(),
              Count(QStringLiteral("SELECT COUNT(*) FROM ProductPOSXtab WHERE ProductNumber = :P"), p));

    // The condition report: every link with the name of its code.
    TProductSegmentsXTabFX report;
    report.SelectForConditionReport();
    report.Open();
    int rows = 0;
    for (report.First(); !report.Eof(); report.Next())
        ++rows;
    EXPECT_EQ(rows, Count(QStringLiteral("SELECT COUNT(*) FROM ProductSegmentsXTab x JOIN Segments s ON s.Number = x.SegmentNumber")));
    TProductPOSXTabFX posReport;
    posReport.SelectForConditionReport();
    posReport.Open();
    EXPECT_FALSE(posReport.Eof());
}

TEST_F(ProductDataTest, ColourLinksReadReplaceAndDelete)
{
    const TDbResultSet rs = Query(QStringLiteral("SELECT ProductNumber FROM ProductColorXTAB GROUP BY ProductNumber "
                                                 "ORDER BY ProductNumber"));
    ASSERT_GE(rs.RowCount(), 2);
    const int first = rs.Value(0, 0).AsInteger(), second = rs.Value(1, 0).AsInteger();
    const auto colours = [this](int AProduct) {
        return Values(QStringLiteral("SELECT ColorID FROM ProductColorXTAB WHERE ProductNumber = %1 ORDER BY ColorID").arg(AProduct));
    };
    EXPECT_EQ(Joined(TProductColorXTABFX::ColorIDsAsList()),
              Values(QStringLiteral("SELECT DISTINCT ColorID FROM ProductColorXTAB ORDER BY ColorID")));
    EXPECT_LT(Count(QStringLiteral("SELECT COUNT(DISTINCT ColorID) FROM ProductColorXTAB")),
              Count(QStringLiteral("SELECT COUNT(*) FROM ProductColorXTAB")));

    // One instance asked for two products in turn gives each its own colours.
    TProductColorXTABFX reader;
    QList<int> ids = reader.GetColorIDsAsList(first, true);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(Joined(ids), colours(first));
    EXPECT_EQ(reader.ColorIDs().size(), ids.size());
    ids = reader.GetColorIDsAsList(second, false);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(Joined(ids), colours(second));
    ids = TProductColorXTABFX::ColorIDsAsList(second);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(Joined(ids), colours(second));

    // Replaced by a list and applied; an empty list removes every colour.
    const QString otherColours = colours(second);
    const auto replace = [first](const QList<int>& AList) {
        Committed([&](TDbState* AState) {
            TProductColorXTABFX editor(nullptr, AState);
            editor.SetColorIDsFromList(first, AList);
            ASSERT_TRUE(editor.Client()->ApplyUpdates());
        });
    };
    // The first product's colour stays, another is added.
    ASSERT_EQ(colours(first), QStringLiteral("102"));
    replace({102, 101, 101});
    EXPECT_EQ(colours(first), QStringLiteral("101,102"));
    replace({103});
    EXPECT_EQ(colours(first), QStringLiteral("103"));
    replace({});
    EXPECT_EQ(colours(first), QString());
    EXPECT_EQ(colours(second), otherColours);

    const int colour = Count(QStringLiteral("SELECT MIN(ColorID) FROM ProductColorXTAB"));
    Committed([&](TDbState* AState) { TProductColorXTABFX::DeleteColor(AState, colour); });
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ProductColorXTAB WHERE ColorID = %1").arg(colour)), 0);
    EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM ProductColorXTAB")), 0);
}

}   // namespace
