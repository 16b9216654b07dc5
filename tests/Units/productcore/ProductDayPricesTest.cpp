// The price grid's selects and writes: day periods, the last priced day, the room types of a
// day, currency-rate conversions with and without the hotel's rule, the rounded overwrite of
// one column, and the carrying of a new rate into a currency's products with their log.
#include "tests/Units/productcore/ProductPriceTestSupport.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/DataComponents.h"
#include "Units/productcore/ProductLogFX.h"
#include "Units/productcore/ProductPriceFX.h"
#include "Units/productcore/ProductPriceMX.h"
#include "Units/settings/SettingsNeighbours.h"

namespace {

constexpr int CaseProduct = 9301;

// The signed-in user the log rows name.
class TCaseUser : public ISignedInUser {
public:
    explicit TCaseUser(int AUser) : FUser(AUser) {}
    bool LoggedIn() override { return true; }
    int UserIDNumber() override { return FUser; }
    int HotelCustomerNumber() override { return 1; }
    QString HotelName() override { return QString(); }

private:
    int FUser;
};

class ProductDayPricesTest : public TProductPriceTest {
protected:
    void TearDown() override
    {
        SettingsNeighbours::SetSignedInUser(nullptr);
        TProductPriceTest::TearDown();
    }
    // A case product with a price row per day ("yyyymmdd"): adult price, stay add-on of two
    // adults and a first-group child price, so that prices, add-ons and children all convert.
    void AddPricedProduct(int AProduct, const QStringList& ADays, int APrice, int ARoomType = CaseRoomType) const
    {
        AddProduct(AProduct);
        for (const QString& day : ADays)
            Insert(QStringLiteral("ProductPrice"),
                   {{QStringLiteral("ProductNumber"), AProduct}, {QStringLiteral("RoomTypeNumber"), ARoomType},
                    {QStringLiteral("DateStamp"), day}, {QStringLiteral("AdultPrice1"), Currency(APrice)},
                    {QStringLiteral("AdultStayAddon2"), Currency(APrice / 10)},
                    {QStringLiteral("Children1Price9"), Currency(APrice / 2)}});
    }
    // "day:adult/add-on/child" of the product's rows in day order.
    QString Prices(int AProduct) const
    {
        QStringList rows;
        for (const QList<TDbValue>& row :
             Query(QStringLiteral("SELECT DateStamp, AdultPrice1, AdultStayAddon2, Children1Price9 FROM ProductPrice "
                                  "WHERE ProductNumber = :P AND RoomTypeNumber = 1 ORDER BY DateStamp"),
                   {{QStringLiteral("P"), AProduct}})
                 .Rows)
            rows << row.at(0).AsString() + QLatin1Char(':') + QString::number(row.at(1).AsCurrency().ToDouble()) +
                        QLatin1Char('/') + QString::number(row.at(2).AsCurrency().ToDouble()) + QLatin1Char('/') +
                        QString::number(row.at(3).AsCurrency().ToDouble());
        return rows.join(u',');
    }
    void AddExtended(int AProduct, int ACountry, const TDbValue& ARate, const TDbValue& ARecalc) const
    {
        Insert(QStringLiteral("ProductExtended"),
               {{QStringLiteral("FK_ProductNumber"), AProduct}, {QStringLiteral("ProductCurrencyCode"), ACountry},
                {QStringLiteral("ProductCurrencyRate"), ARate}, {QStringLiteral("RecalcPricesOnCurrRateChg"), ARecalc}});
    }
    static int Converted(const std::function<int(TDbState*)>& AWork)
    {
        int count = 0;
        Committed([&](TDbState* S) { count = AWork(S); });
        return count;
    }
    static void NewRate(TDateTime AFromDate, int ACountry, Currency ARate)
    {
        Committed([&](TDbState* S) { TProductPriceMX::UpdatePrices(S, AFromDate, ACountry, ARate); });
    }
    static bool Overwritten(TDateTime AFrom, TDateTime AEnd, int AProduct, int ARoomType, Currency AAmount,
                            const QString& AFieldName, int ADecimals)
    {
        bool done = false;
        Committed([&](TDbState* S) {
            done = TProductPriceFX::UpdatePrices(S, AFrom, AEnd, AProduct, ARoomType, AAmount, AFieldName, ADecimals);
        });
        return done;
    }
    // A country no demo product is priced in.
    int FreeCountry() const
    {
        return Count(QStringLiteral("SELECT MIN(CountryNumber) FROM Countries WHERE CountryNumber NOT IN "
                                    "(SELECT ISNULL(ProductCurrencyCode, 0) FROM ProductExtended)"));
    }
};

TEST_F(ProductDayPricesTest, PeriodsExpiryAndRoomTypesOfADay)
{
    AddPricedProduct(CaseProduct, {QStringLiteral("20300103"), QStringLiteral("20300101"), QStringLiteral("20300105")}, 100);
    Execute(QStringLiteral("UPDATE ProductPrice SET AdultPrice1 = 90 WHERE ProductNumber = :P AND DateStamp = '20300103'"),
            {{QStringLiteral("P"), CaseProduct}});
    AddPricedProduct(CaseProduct + 1, {}, 0);

    TProductPriceFX fx;
    fx.Properties->SetProductNumber(CaseProduct);
    fx.SelectByDatePeriod(Day("20300102"), Day("20300105"));
    fx.Open();
    QStringList days;
    for (fx.First(); !fx.Eof(); fx.Next())
        days << fx.Properties->DateStamp();
    EXPECT_EQ(days.join(u','), QStringLiteral("20300103,20300105"));

    struct {
        const char* Case;
        int Product;
        const char* From;
        const char* To;
        int Price;
    } const firstPrices[] = {
        {"the earliest row of the period", CaseProduct, "20300102", "20300105", 90},
        {"a period of one day", CaseProduct, "20300101", "20300101", 100},
        {"a period without rows", CaseProduct, "20300106", "20300110", 0},
        {"a product without rows", CaseProduct + 1, "20300101", "20300110", 0},
    };
    for (const auto& c : firstPrices) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(TProductPriceFX::GetProductAdult1Price(nullptr, c.Product, Day(c.From), Day(c.To)), Currency(c.Price));
    }
    EXPECT_EQ(double(TProductPriceFX::GetExpireDate(CaseProduct)), double(Day("20300105")));
    EXPECT_EQ(double(TProductPriceFX::GetExpireDate(CaseProduct + 1)), 0.0);

    // A demo product's room types of one day, in the room types' order.
    const TDbResultSet pick = Query(QStringLiteral("SELECT TOP 1 ProductNumber, DateStamp FROM ProductPrice WHERE RoomTypeNumber > 0 "
                                                   "ORDER BY ProductNumber, DateStamp"));
    const int product = pick.Value(0, 0).AsInteger();
    const QString day = pick.Value(0, 1).AsString();
    const QString expected =
        Values(QStringLiteral("SELECT t.Type FROM ProductPrice p JOIN RoomTypes t ON t.RoomTypeNumber = p.RoomTypeNumber "
                              "WHERE p.ProductNumber = %1 AND p.DateStamp = '%2' ORDER BY t.SortNumber")
                   .arg(product)
                   .arg(day));
    TProductPriceFX types;
    types.SelectRoomTypesForCurrencyPlan(product, Day(day.toLatin1().constData()));
    types.Open();
    QStringList listed;
    for (types.First(); !types.Eof(); types.Next())
        listed << types.FieldByName(QStringLiteral("Type"))->AsString();
    EXPECT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed.join(u','), expected);
}

// From a stored rate of 100 to 120 every amount of the rows from the first day on is times
// 1.2; with the hotel's rule off, a product that takes no part in rate changes keeps its prices.
TEST_F(ProductDayPricesTest, ConversionToANewRate)
{
    const int country = FreeCountry();
    const QStringList days{QStringLiteral("20300101"), QStringLiteral("20300102"), QStringLiteral("20300103")};
    AddPricedProduct(CaseProduct, days, 100);
    AddExtended(CaseProduct, country, Currency(100), TDbValue());
    AddPricedProduct(CaseProduct + 1, days, 100);
    AddExtended(CaseProduct + 1, country, Currency(100), false);
    const QString before = QStringLiteral("20300101:100/10/50,20300102:100/10/50,20300103:100/10/50");
    const QString converted = QStringLiteral("20300101:100/10/50,20300102:120/12/60,20300103:120/12/60");
    struct {
        const char* Case;
        bool EveryProduct;
        bool WholeCurrency;
        int Count;
        const char* Taking;   // the product that takes part
    } const cases[] = {
        {"one product, rule off", false, false, 2, "taking"},
        {"one product that takes no part, rule off", false, false, 0, "kept"},
        {"one product that takes no part, rule on", true, false, 2, "kept"},
        {"the currency, rule off", false, true, 2, "both"},
        {"the currency, rule on", true, true, 4, "both"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Execute(QStringLiteral("UPDATE ProductPrice SET AdultPrice1 = 100, AdultStayAddon2 = 10, Children1Price9 = 50 "
                               "WHERE ProductNumber IN (:A, :B)"),
                {{QStringLiteral("A"), CaseProduct}, {QStringLiteral("B"), CaseProduct + 1}});
        SetSetting(TSetting::hsCurrencyRateChangesAppliesToProducts, c.EveryProduct ? QStringLiteral("1") : QStringLiteral("0"));
        const std::string taking = c.Taking;
        const int product = taking == "kept" ? CaseProduct + 1 : CaseProduct;
        const int count = c.WholeCurrency
                              ? Converted([&](TDbState* S) { return TProductPriceFX::UpdatePrices(S, Day("20300102"), country, Currency(999), Currency(120)); })
                              : Converted([&](TDbState* S) { return TProductPriceFX::UpdatePrices(S, Day("20300102"), product, Currency(120)); });
        EXPECT_EQ(count, c.Count);
        const bool keptConverted = c.EveryProduct && (taking == "kept" || c.WholeCurrency);
        const bool takingConverted = taking != "kept";
        EXPECT_EQ(Prices(CaseProduct), takingConverted ? converted : before);
        EXPECT_EQ(Prices(CaseProduct + 1), keptConverted ? converted : before);
    }
    // A stored rate divides: from 50 to 100 the prices double.
    Execute(QStringLiteral("UPDATE ProductExtended SET ProductCurrencyRate = 50 WHERE FK_ProductNumber = :P"),
            {{QStringLiteral("P"), CaseProduct}});
    Execute(QStringLiteral("UPDATE ProductPrice SET AdultPrice1 = 100, AdultStayAddon2 = 10, Children1Price9 = 50 WHERE ProductNumber = :P"),
            {{QStringLiteral("P"), CaseProduct}});
    EXPECT_EQ(Converted([&](TDbState* S) { return TProductPriceFX::UpdatePrices(S, Day("20300103"), CaseProduct, Currency(100)); }), 1);
    EXPECT_EQ(Prices(CaseProduct), QStringLiteral("20300101:100/10/50,20300102:100/10/50,20300103:200/20/100"));
    // A stored rate of 0 counts as none: the amounts convert from 100 instead of being lost.
    Execute(QStringLiteral("UPDATE ProductExtended SET ProductCurrencyRate = 0 WHERE FK_ProductNumber = :P"),
            {{QStringLiteral("P"), CaseProduct}});
    EXPECT_EQ(Converted([&](TDbState* S) { return TProductPriceFX::UpdatePrices(S, Day("20300101"), CaseProduct, Currency(150)); }), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ProductPrice WHERE ProductNumber = %1 AND AdultPrice1 IS NULL").arg(CaseProduct)), 0);
    EXPECT_EQ(Prices(CaseProduct), QStringLiteral("20300101:150/15/75,20300102:150/15/75,20300103:300/30/150"));
}

// The rounded overwrite sets one column from the first to the last day, both included; only
// the grid's price and add-on names reach the statement.
TEST_F(ProductDayPricesTest, RoundedOverwriteOfOneColumn)
{
    AddPricedProduct(CaseProduct,
                     {QStringLiteral("20300101"), QStringLiteral("20300102"), QStringLiteral("20300103"), QStringLiteral("20300104")},
                     100);
    AddPricedProduct(CaseProduct + 1, {QStringLiteral("20300102")}, 100, CaseRoomType);
    Insert(QStringLiteral("ProductPrice"), {{QStringLiteral("ProductNumber"), CaseProduct}, {QStringLiteral("RoomTypeNumber"), 2},
                                            {QStringLiteral("DateStamp"), QStringLiteral("20300102")},
                                            {QStringLiteral("AdultPrice1"), Currency(100)}});
    EXPECT_TRUE(Overwritten(Day("20300102"), Day("20300103"), CaseProduct, CaseRoomType,
                                              Currency(80.456), QStringLiteral("adultprice1"), 1));
    EXPECT_EQ(Values(QStringLiteral("SELECT AdultPrice1 FROM ProductPrice WHERE ProductNumber = %1 AND RoomTypeNumber = 1 "
                                    "ORDER BY DateStamp")
                         .arg(CaseProduct)),
              QStringLiteral("100,80.5,80.5,100"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ProductPrice WHERE AdultPrice1 = 100 AND ((ProductNumber = %1 AND "
                                   "RoomTypeNumber = 2) OR ProductNumber = %2)")
                        .arg(CaseProduct)
                        .arg(CaseProduct + 1)),
              2);
    EXPECT_TRUE(Overwritten(Day("20300101"), Day("20300101"), CaseProduct, CaseRoomType,
                                              Currency(7), QStringLiteral("Children2DepartureAddon9"), 0));
    EXPECT_TRUE(Overwritten(Day("20300101"), Day("20300101"), CaseProduct, CaseRoomType,
                                              Currency(7), QStringLiteral("AdultArrivalAddon"), 0));
    for (const char* name : {"AdultPrice1 = 0 --", "AdultPrice10", "AdultArrivalAddon1", "ProductNumber", "AdultPrice"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(Overwritten(Day("20300101"), Day("20300104"), CaseProduct, CaseRoomType,
                                                   Currency(0), QString::fromLatin1(name), 0),
                     Exception);
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ProductPrice WHERE ProductNumber = %1 AND AdultPrice1 = 0").arg(CaseProduct)), 0);

    // The no-change update of the future rows changes nothing.
    const QString before = Prices(CaseProduct);
    bool done = false;
    Committed([&](TDbState* S) { done = TProductPriceFX::UpdateDiscountProducts(S, CaseProduct); });
    EXPECT_TRUE(done);
    EXPECT_EQ(Prices(CaseProduct), before);
}

// A new rate of a currency: its products convert from their stored rate (100 without one),
// store the new one and log the change; a currency without products writes nothing.
TEST_F(ProductDayPricesTest, NewRateOfACurrencyIsCarriedAndLogged)
{
    const int user = Count(QStringLiteral("SELECT MIN(UserIDNumber) FROM Personel"));
    ASSERT_GT(user, 0);
    SettingsNeighbours::SetSignedInUser(std::make_shared<TCaseUser>(user));
    SetSetting(TSetting::hsCurrencyRateChangesAppliesToProducts, QStringLiteral("0"));
    const int country = FreeCountry();
    const QString code = Values(QStringLiteral("SELECT CurrencyCode FROM Countries WHERE CountryNumber = %1").arg(country));
    const QStringList days{QStringLiteral("20300101"), QStringLiteral("20300102")};
    AddPricedProduct(CaseProduct, days, 100);
    AddExtended(CaseProduct, country, TDbValue(), TDbValue());
    AddPricedProduct(CaseProduct + 1, days, 100);
    AddExtended(CaseProduct + 1, country, Currency(80), false);

    const int logRows = Count(QStringLiteral("SELECT COUNT(*) FROM ProductLog"));
    const QString demoPrices = Values(QStringLiteral("SELECT SUM(AdultPrice1) FROM ProductPrice"));
    NewRate(Day("20300101"), country + 100000, Currency(150));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ProductLog")), logRows);
    EXPECT_EQ(Values(QStringLiteral("SELECT SUM(AdultPrice1) FROM ProductPrice")), demoPrices);

    NewRate(Day("20300102"), country, Currency(125));
    EXPECT_EQ(Prices(CaseProduct), QStringLiteral("20300101:100/10/50,20300102:125/12.5/62.5"));
    // The product that takes no part keeps its prices, but its rate and log follow.
    EXPECT_EQ(Prices(CaseProduct + 1), QStringLiteral("20300101:100/10/50,20300102:100/10/50"));
    EXPECT_EQ(Values(QStringLiteral("SELECT ProductCurrencyRate FROM ProductExtended WHERE FK_ProductNumber IN (%1, %2) "
                                    "ORDER BY FK_ProductNumber")
                         .arg(CaseProduct)
                         .arg(CaseProduct + 1)),
              QStringLiteral("125,125"));
    EXPECT_EQ(Values(QStringLiteral("SELECT Description FROM ProductLog WHERE FK_ProductNumber IN (%1, %2) ORDER BY ID")
                         .arg(CaseProduct)
                         .arg(CaseProduct + 1)),
              QStringLiteral("Updated prices from %1 currencyrate: 0.0000 to currencyrate: 125.0000,"
                             "Updated prices from %1 currencyrate: 80.0000 to currencyrate: 125.0000")
                  .arg(code));

    // The second change divides by the rate the first stored; the view lists the newest first.
    NewRate(Day("20300102"), country, Currency(250));
    EXPECT_EQ(Prices(CaseProduct), QStringLiteral("20300101:100/10/50,20300102:250/25/125"));
    Committed([&](TDbState* S) { TProductLogFX::Add(S, CaseProduct, user, TProductLogType::pltChanged, QStringLiteral("renamed")); });
    Committed([&](TDbState* S) {
        TProductLogFX::Add(S, CaseProduct, user + 100000, TProductLogType::pltExchangeRate, QStringLiteral("nobody's"));
    });
    TProductLogFX view;
    view.SelectForProductView(CaseProduct, TProductLogType::pltExchangeRate);
    view.Open();
    QStringList shown;
    for (view.First(); !view.Eof(); view.Next()) {
        EXPECT_EQ(view.Properties->UserIDNumber(), user);
        EXPECT_FALSE(view.FieldByName(QStringLiteral("UserIDCode"))->AsString().isEmpty());
        shown << view.Properties->Description().section(u' ', -1);
    }
    EXPECT_EQ(shown.join(u','), QStringLiteral("250.0000,125.0000"));
}

// The month tab's update-log information: per day and room or bed option the newest log row
// covering the day, with the type of the day's differential.
TEST_F(ProductDayPricesTest, NewestDifferentialLogPerDayAndOption)
{
    const int user = Count(QStringLiteral("SELECT MIN(UserIDNumber) FROM Personel"));
    const auto log = [&](int AId, const char* AWritten, const char* AFrom, const char* ATo, int AOption) {
        Insert(QStringLiteral("RoomTypeDifferentialUpdateLog"),
               {{QStringLiteral("rtdulId"), AId}, {QStringLiteral("BasePrice"), Currency(100 + AId)},
                {QStringLiteral("DateStamp"), TDbValue::DateTime(Day(AWritten))},
                {QStringLiteral("FromDate"), TDbValue::DateTime(Day(AFrom))}, {QStringLiteral("EndDate"), TDbValue::DateTime(Day(ATo))},
                {QStringLiteral("FK_UserIdNumber"), user}, {QStringLiteral("NumberOfDecimals"), 2},
                {QStringLiteral("ShowRoomOption"), AOption}});
    };
    log(9001, "20291201", "20300101", "20300105", 0);
    log(9002, "20291215", "20300103", "20300104", 0);   // newer: wins on its days
    log(9003, "20291210", "20300102", "20300102", 1);
    Insert(QStringLiteral("RoomTypeDifferential"),
           {{QStringLiteral("Id"), 9101}, {QStringLiteral("Name"), QStringLiteral("Grid")}, {QStringLiteral("DifferentialType"), 1}});
    Insert(QStringLiteral("RoomTypeDifferentialPerDate"),
           {{QStringLiteral("Id"), 9201}, {QStringLiteral("FK_RoomTypeDifferentialId"), 9101},
            {QStringLiteral("DateStamp"), TDbValue::DateTime(Day("20300104"))}, {QStringLiteral("ShowRoomOption"), 0}});
    TExtStoredProc info(nullptr, QStringLiteral("RoomTypeDifferentialUpdateLogInfo"), TXState::GetDefaultState());
    info.ParamByName(QStringLiteral("StartDate")).SetAsString(QStringLiteral("20300102"));
    info.ParamByName(QStringLiteral("EndDate")).SetAsString(QStringLiteral("20300106"));
    info.Open();
    QStringList rows;
    for (info.First(); !info.Eof(); info.Next())
        rows << FormatDateTime(QStringLiteral("yyyymmdd"), info.FieldByName(QStringLiteral("View_DateStamp"))->AsDateTime()) +
                    QLatin1Char('/') + info.FieldByName(QStringLiteral("View_ShowRoomOption"))->AsString() + QLatin1Char('/') +
                    info.FieldByName(QStringLiteral("View_Id"))->AsString() + QLatin1Char('/') +
                    info.FieldByName(QStringLiteral("View_DifferentialType"))->AsString();
    EXPECT_EQ(rows.join(u','), QStringLiteral("20300102/0/9001/0,20300102/1/9003/0,20300103/0/9002/0,20300104/0/9002/1,"
                                              "20300105/0/9001/0"));
}

}   // namespace
