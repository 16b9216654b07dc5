// The extended data of a product on the demo hotel: a row added, changed and removed on a
// state of the caller's, the single-column reads with and without a row, the currency rules,
// the online sort numbers written as one batch, and the shared list, each against plain SQL.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/productcore/ProductExtendedFX.h"

namespace {

constexpr int CaseProduct = 9201;
constexpr int NoRowProduct = 9299;

class ProductExtendedTest : public TDemoHotelTest {
protected:
    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        for (const int product : {CaseProduct, CaseProduct + 1, CaseProduct + 2})
            AddProduct(product);
    }
    QString Column(const QString& AColumn, int AProduct = CaseProduct) const
    {
        return Values(QStringLiteral("SELECT %1 FROM ProductExtended WHERE FK_ProductNumber = %2").arg(AColumn).arg(AProduct));
    }
};

TEST_F(ProductExtendedTest, ARowIsAddedChangedAndRemovedOnTheCallersState)
{
    TProductExtendedValues values;
    values.ProductOrderID = QStringLiteral("ORD-1");
    values.MonthDuration = 6;
    values.SetOnePOS = true;
    values.SumAdultChild1 = true;
    values.AllotmentNumber = 3;
    Committed([&](TDbState* S) { TProductExtendedFX::Add(S, CaseProduct, values); });
    EXPECT_TRUE(TProductExtendedFX::Exists(CaseProduct));
    EXPECT_EQ(Column(QStringLiteral("ProductOrderID")), QStringLiteral("ORD-1"));
    EXPECT_EQ(Column(QStringLiteral("SumAdultChild1")), QStringLiteral("1"));
    EXPECT_EQ(Column(QStringLiteral("FK_AllotmentNumber")), QStringLiteral("3"));
    EXPECT_EQ(TProductExtendedFX::GetProductMonthDuration(CaseProduct), 6);
    EXPECT_EQ(TProductExtendedFX::GetProductOrderID(CaseProduct), QStringLiteral("ORD-1"));
    // A second row of the product is refused; nothing is written for no product.
    EXPECT_ANY_THROW(Committed([&](TDbState* S) { TProductExtendedFX::Add(S, CaseProduct, values); }));
    Committed([&](TDbState* S) { TProductExtendedFX::Add(S, 0, values); });
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ProductExtended WHERE FK_ProductNumber <= 0")), 0);

    values.ProductOrderID = QStringLiteral("ORD-2");
    values.SetOnePOS = false;
    Committed([&](TDbState* S) {
        TProductExtendedFX::Update(S, CaseProduct, values);
        TProductExtendedFX::Update(S, NoRowProduct, values);
    });
    EXPECT_EQ(Column(QStringLiteral("ProductOrderID")), QStringLiteral("ORD-2"));
    EXPECT_EQ(Column(QStringLiteral("SetOnePOS")), QStringLiteral("0"));
    EXPECT_FALSE(TProductExtendedFX::Exists(NoRowProduct));

    Committed([&](TDbState* S) { TProductExtendedFX::Remove(S, CaseProduct); });
    EXPECT_FALSE(TProductExtendedFX::Exists(CaseProduct));
}

TEST_F(ProductExtendedTest, SingleColumnReadsGiveTheRowsValueOrTheEmptyValueWithoutARow)
{
    TProductExtendedValues values;
    values.AllowZeroPrice = true;
    values.AlwaysSetPriceOverride = true;
    values.IsGroupRateCode = true;
    values.NbrDaysBeforeLastSignUp = 4;
    values.DisAllowOverbooking = true;
    values.ProductPricePerHour = true;
    values.PublishProductOnline = true;
    values.SetProductOrderIDOnRes = true;
    values.ShowOnSalesNote = true;
    values.UseDefaultBookTimeForRooms = true;
    values.ForceCustomCertificateNumber = true;
    values.ProductCurrencyCode = 7;
    values.ProductCurrencyRate = Currency(950);
    values.IsGWOCourse = true;
    Committed([&](TDbState* S) { TProductExtendedFX::Add(S, CaseProduct, values); });
    TDbState* state = TXState::GetDefaultState();
    for (const int product : {CaseProduct, NoRowProduct}) {
        SCOPED_TRACE(product);
        const bool row = product == CaseProduct;
        EXPECT_EQ(TProductExtendedFX::GetAllowZeroPrice(product), row);
        EXPECT_EQ(TProductExtendedFX::GetAlwaysSetPriceOverwrite(product), row);
        EXPECT_EQ(TProductExtendedFX::GetIsGroupRateCode(product), row);
        EXPECT_EQ(TProductExtendedFX::GetNbrDaysBeforeLastSignUp(product), row ? 4 : 0);
        EXPECT_EQ(TProductExtendedFX::GetProductDisAllowOverbooking(product), row);
        EXPECT_EQ(TProductExtendedFX::GetProductPricePricePerHour(product), row);
        EXPECT_EQ(TProductExtendedFX::GetPublishProductOnline(product), row);
        EXPECT_EQ(TProductExtendedFX::GetSetProductOrderID(product), row);
        EXPECT_EQ(TProductExtendedFX::GetShowOnSalesNote(product), row);
        EXPECT_EQ(TProductExtendedFX::GetUseDefaultBookTimeForRooms(product), row);
        EXPECT_EQ(TProductExtendedFX::GetForceCustomCertificateNumber(state, product), row);
        EXPECT_EQ(TProductExtendedFX::GetProductCurrencyCode(state, product), row ? 7 : 0);
        EXPECT_EQ(TProductExtendedFX::GetProductCurrencyRate(state, product), row ? Currency(950) : Currency());
        EXPECT_EQ(TProductExtendedFX::IsProductGWOCourse(state, product), row);
    }
    // The first of four products that takes the default times answers for all.
    EXPECT_TRUE(TProductExtendedFX::UseDefaultBookTimeForRooms(NoRowProduct, 0, CaseProduct, NoRowProduct));
    EXPECT_FALSE(TProductExtendedFX::UseDefaultBookTimeForRooms(NoRowProduct, 0, 0, NoRowProduct));
}

TEST_F(ProductExtendedTest, CurrencyRulesAndTheStampOfANewRate)
{
    struct TCase {
        int Code;
        int Rate;
        bool Exchange;
    };
    // A rate of exactly 100 is the hotel's own currency.
    const TCase cases[] = {{7, 950, true}, {7, 100, false}, {7, 0, false}, {0, 950, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1@%2").arg(c.Code).arg(c.Rate).toStdString());
        TProductExtendedValues values;
        values.ProductCurrencyCode = c.Code;
        values.ProductCurrencyRate = Currency(c.Rate);
        Committed([&](TDbState* S) {
            TProductExtendedFX::Remove(S, CaseProduct);
            TProductExtendedFX::Add(S, CaseProduct, values);
        });
        EXPECT_EQ(TProductExtendedFX::IsCurrencyExchangeProduct(TXState::GetDefaultState(), CaseProduct), c.Exchange);
    }
    EXPECT_FALSE(TProductExtendedFX::IsCurrencyExchangeProduct(TXState::GetDefaultState(), NoRowProduct));
    EXPECT_EQ(TProductExtendedFX::GetCurrencyCodeCount(0),
              Count(QStringLiteral("SELECT COUNT(*) FROM ProductExtended WHERE ProductCurrencyCode = 0")));
    // The last case left the product without a currency.
    EXPECT_GT(TProductExtendedFX::GetCurrencyCodeCount(0), 0);
    EXPECT_EQ(TProductExtendedFX::GetCurrencyCodeCount(7), 0);

    Committed([&](TDbState* S) { TProductExtendedFX::SetProductCurrencyRate(S, CaseProduct, Currency(1234)); });
    EXPECT_EQ(TProductExtendedFX::GetProductCurrencyRate(TXState::GetDefaultState(), CaseProduct), Currency(1234));
    const TDateTime stamp = Query(QStringLiteral("SELECT ProductCurrencyRateDate FROM ProductExtended WHERE FK_ProductNumber = %1")
                                      .arg(CaseProduct))
                                .Value(0, 0)
                                .AsDateTime();
    EXPECT_EQ(double(DateOf(stamp)), double(DateOf(THotelSetupTX::SystemDateTimeGet())));
}

TEST_F(ProductExtendedTest, OnlineSortNumbersAreWrittenAsOneBatchAndListedWithTheirProducts)
{
    Committed([&](TDbState* S) {
        for (const int product : {CaseProduct, CaseProduct + 1, CaseProduct + 2})
            TProductExtendedFX::Add(S, product, {});
    });
    Execute(QStringLiteral("UPDATE Products SET MarkAsDeleted = 1 WHERE ProductNumber = %1").arg(CaseProduct + 2));
    Committed([&](TDbState* S) {
        TProductExtendedFX batch(nullptr, S);
        batch.AddUpdateOnlineSortNumber(CaseProduct, 2);
        batch.AddUpdateOnlineSortNumber(CaseProduct + 1, 1);
        batch.ExecSQL();
    });
    TProductExtendedFX list;
    list.SelectForOnlineSorting();
    list.Open();
    QStringList sorted;
    for (list.First(); !list.Eof(); list.Next())
        if (list.FieldByName(QStringLiteral("ProductNumber"))->AsInteger() >= CaseProduct)
            sorted << list.FieldByName(QStringLiteral("ProductNumber"))->AsString() + QLatin1Char(':') +
                          list.FieldByName(QStringLiteral("OnlineProductSortNumber"))->AsString();
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("9201:2"), QStringLiteral("9202:1")}));

    // The shared list is read once.
    TProductExtendedFX* shared = TProductExtendedFX::Shared();
    EXPECT_EQ(shared->RecordCount(), Count(QStringLiteral("SELECT COUNT(*) FROM ProductExtended")));
    EXPECT_EQ(TProductExtendedFX::Shared(), shared);
}

}   // namespace
