#include "Units/productcore/ProductPriceFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/productcore/ProductPriceTL.h"
#include "Units/settings/HotelSetupTX.h"

#include <QStringList>

namespace {

QString Day8(TDateTime ADate)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), ADate);
}

// The rate a product's prices are stored in; a missing (or zero) rate counts as 100.
const QString StoredRate =
    QStringLiteral("ISNULL((SELECT NULLIF(ProductCurrencyRate, 0) FROM ProductExtended WITH (NOLOCK) WHERE "
                   "FK_PRoductNumber = ProductPrice.ProductNumber), 100)");

// The column families of the grid in the order the conversion writes them.
QStringList ConversionFamilies()
{
    QStringList families;
    for (const char* category : ProductPriceColumns::Categories) {
        families << QString::fromLatin1(category) + QStringLiteral("Price");
        for (const char* kind : ProductPriceColumns::AddonKinds)
            families << QString::fromLatin1(category) + QString::fromLatin1(kind) + QStringLiteral("Addon");
    }
    return families;
}

// The conversion's statement up to its restriction: every amount times the new rate over the
// stored one, from AFromDate on.
void AddConversion(TExtSQLQuery& AQuery, TDateTime AFromDate)
{
    AQuery.SQL().Add(QStringLiteral("/*") + AQuery.ClassName() +
                     QStringLiteral(".UpdatePrices*/UPDATE ProductPrice SET ProductNumber=ProductNumber"));
    for (const QString& family : ConversionFamilies()) {
        QString line;
        for (int n = 1; n <= ProductPriceColumns::MaxPersons; ++n) {
            // The family names its count-1 add-on without a digit, its prices with one.
            const QString column = family.endsWith(QLatin1String("Price")) || n > 1 ? family + QString::number(n) : family;
            line += QLatin1Char(',') + column + QLatin1Char('=') + column + QStringLiteral(" * :NewCurrency / ") + StoredRate;
        }
        AQuery.SQL().Add(line);
    }
    AQuery.SQL().Add(QStringLiteral("WHERE DateStamp>=") + Day8(AFromDate));
}

// Runs the conversion with its restriction and answers the rows it changed.
int RunConversion(TExtSQLQuery& AQuery, Currency ANewCurrency)
{
    AQuery.SQL().Add(QStringLiteral("SELECT @@rowcount"));
    SetParamAsCurrency(AQuery.ParamByName(QStringLiteral("NewCurrency")), ANewCurrency);
    AQuery.Open();
    const int count = AQuery.IsEmpty() || AQuery.Fields(0)->IsNull() ? 0 : AQuery.Fields(0)->AsInteger();
    AQuery.Close();
    return count;
}

bool AppliesToEveryProduct()
{
    return THotelSetupTX::SettingBool(TSetting::hsCurrencyRateChangesAppliesToProducts);
}

const QString TakesPart = QStringLiteral("     AND ISNULL(ProductExtended.RecalcPricesOnCurrRateChg, 1) = 1)");

}   // namespace

void TProductPriceFX::SelectByDatePeriod(TDateTime AStartDate, TDateTime AEndDate)
{
    WhereSQL().Add(QStringLiteral("AND ProductPrice.DateStamp BETWEEN ") + Day8(AStartDate) + QStringLiteral(" AND ") +
                   Day8(AEndDate));
    SetOrderBySQL(QStringLiteral("ORDER By DateStamp"));
}

void TProductPriceFX::SelectExpireDate(int AProductNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TProductPriceFX.SelectExpireDate*/"));
    SelectSQL().Add(QStringLiteral("SELECT TOP 1 CONVERT(DATETIME, DateStamp, 112) FROM ProductPrice (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("WHERE ProductNumber = %1").arg(AProductNumber));
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY DateStamp DESC"));
}

void TProductPriceFX::SelectRoomTypesForCurrencyPlan(int AProductNumber, TDateTime ADate)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TProductPriceFX.SelectRoomTypesForCurrencyPlan*/"));
    SelectSQL().Add(QStringLiteral("SELECT ProductPrice.RoomTypeNumber, RoomTypes.Type, RoomTypes.Text"));
    SelectSQL().Add(QStringLiteral("FROM ProductPrice WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN RoomTypes WITH (NOLOCK) ON RoomTypes.RoomTypeNumber = ProductPrice.RoomTypeNumber"));
    SelectSQL().Add(QStringLiteral("WHERE ProductPrice.ProductNumber = %1").arg(AProductNumber));
    SelectSQL().Add(QStringLiteral("  AND DateStamp = ") + Day8(ADate));
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY RoomTypes.SortNumber ASC"));
}

void TProductPriceFX::SelectForMonthTabPrice(TDateTime AStartDate, TDateTime AEndDate)
{
    const QString start = Day8(AStartDate), end = Day8(AEndDate);
    // The update-log row of the day's entry of a room (0) or bed (1) differential: the
    // differential type 0, or none.
    const auto lastBase = [](const QString& AAlias, int AOption) {
        return QStringLiteral("  LEFT OUTER JOIN #rtdulInfo %1 ON %1.View_DateStamp = dtRange.IndividualDate AND "
                              "%1.View_ShowRoomOption = %2 AND ISNULL(%1.View_DifferentialType, 0) = 0")
                   .arg(AAlias)
                   .arg(AOption) +
               QStringLiteral("\n  LEFT OUTER JOIN RoomTypeDifferentialUpdateLog %1Log WITH (NOLOCK) ON %1Log.rtdulId = %1.View_Id")
                   .arg(AAlias);
    };
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TProductPriceFX.SelectForMonthTabPrice*/"));
    SelectSQL().Add(QStringLiteral("CREATE TABLE #rtdulInfo ("));
    SelectSQL().Add(QStringLiteral("  View_DateStamp DATETIME,"));
    SelectSQL().Add(QStringLiteral("  View_Id INT,"));
    SelectSQL().Add(QStringLiteral("  View_ShowRoomOption SMALLINT,"));
    SelectSQL().Add(QStringLiteral("  View_DifferentialType SMALLINT"));
    SelectSQL().Add(QStringLiteral(")"));
    SelectSQL().Add(QString());
    SelectSQL().Add(QStringLiteral("INSERT INTO #rtdulInfo"));
    SelectSQL().Add(QStringLiteral("  EXEC RoomTypeDifferentialUpdateLogInfo '%1', '%2'").arg(start, end));
    SelectSQL().Add(QString());
    SelectSQL().Add(QStringLiteral("DECLARE @RoomTypeDifferentialIdRoom INT"));
    SelectSQL().Add(QStringLiteral("SELECT @RoomTypeDifferentialIdRoom = Id FROM RoomTypeDifferential WITH (NOLOCK) WHERE "
                                   "DifferentialType = 0 AND IsDefault = 1"));
    SelectSQL().Add(QString());
    SelectSQL().Add(QStringLiteral("SELECT CAST(0 AS BIT) AS Changed, dtRange.IndividualDate AS IndvDate, "
                                   "dtRange.IndividualDate AS IndvDayName,"));
    SelectSQL().Add(QStringLiteral("  CASE"));
    SelectSQL().Add(QStringLiteral("  WHEN DATEPART(DW, dtRange.IndividualDate) = 2 THEN"));
    SelectSQL().Add(QStringLiteral("    CAST(DATEPART(ISO_WEEK, dtRange.IndividualDate) AS VARCHAR(2))"));
    SelectSQL().Add(QStringLiteral("  ELSE '' END AS IndvWeekNo,"));
    SelectSQL().Add(QStringLiteral("  0 AS IndvColor, CAST(0 AS BIT) AS IsAutoDayColor, dtRange.PacketNumber AS BasePrice,"));
    SelectSQL().Add(QStringLiteral("  CASE WHEN ISNULL(rtdRoom.FK_RoomTypeDifferentialId, 0) > 0 THEN "
                                   "rtdRoom.FK_RoomTypeDifferentialId ELSE @RoomTypeDifferentialIdRoom END AS rtdDateRoomID,"));
    SelectSQL().Add(QStringLiteral("  rtdBed.FK_RoomTypeDifferentialId AS rtdDateBedID,"));
    SelectSQL().Add(QStringLiteral("  ISNULL(rtdRoomDiff.Name, rtdDefault.Name) AS rtdRoomName, rtdBedDiff.Name AS rtdBedName,"));
    SelectSQL().Add(QStringLiteral("  roomInfoLog.BasePrice AS LastBasePriceRoom, roomInfoLog.DateStamp AS LastBasePriceDateRoom,"));
    SelectSQL().Add(QStringLiteral("  bedInfoLog.BasePrice AS LastBasePriceBed, bedInfoLog.DateStamp AS LastBasePriceDateBed"));
    SelectSQL().Add(QStringLiteral("FROM dbo.DateRange('%1', '%2', 0) AS dtRange").arg(start, end));
    SelectSQL().Add(QStringLiteral("  LEFT OUTER JOIN RoomTypeDifferentialPerDate rtdRoom WITH (NOLOCK) ON rtdRoom.DateStamp = "
                                   "dtRange.IndividualDate AND rtdRoom.ShowRoomOption = 0"));
    SelectSQL().Add(QStringLiteral("  LEFT OUTER JOIN RoomTypeDifferentialPerDate rtdBed WITH (NOLOCK) ON rtdBed.DateStamp = "
                                   "dtRange.IndividualDate AND rtdBed.ShowRoomOption = 1"));
    SelectSQL().Add(QStringLiteral("  LEFT OUTER JOIN RoomTypeDifferential rtdRoomDiff WITH (NOLOCK) ON rtdRoomDiff.Id = "
                                   "rtdRoom.FK_RoomTypeDifferentialId"));
    SelectSQL().Add(QStringLiteral("  LEFT OUTER JOIN RoomTypeDifferential rtdBedDiff WITH (NOLOCK) ON rtdBedDiff.Id = "
                                   "rtdBed.FK_RoomTypeDifferentialId"));
    SelectSQL().Add(QStringLiteral("  LEFT OUTER JOIN RoomTypeDifferential rtdDefault WITH (NOLOCK) ON rtdDefault.Id = "
                                   "@RoomTypeDifferentialIdRoom"));
    SelectSQL().Add(lastBase(QStringLiteral("roomInfo"), 0));
    SelectSQL().Add(lastBase(QStringLiteral("bedInfo"), 1));
    SelectSQL().Add(QString());
    SelectSQL().Add(QStringLiteral("DROP TABLE #rtdulInfo"));
    SelectSQL().EndUpdate();
}

TDateTime TProductPriceFX::GetExpireDate(int AProductNumber)
{
    TProductPriceFX fx;
    fx.SelectExpireDate(AProductNumber);
    fx.Open();
    return fx.IsEmpty() || fx.Fields(0)->IsNull() ? TDateTime() : fx.Fields(0)->AsDateTime();
}

Currency TProductPriceFX::GetProductAdult1Price(TDbState* AState, int AProductNumber, TDateTime AFromDate, TDateTime AToDate)
{
    TProductPriceFX fx(nullptr, AState);
    fx.Properties->SetProductNumber(AProductNumber);
    fx.SelectByDatePeriod(AFromDate, AToDate);
    fx.Open();
    return fx.IsEmpty() ? Currency() : fx.Properties->AdultPrice1();
}

bool TProductPriceFX::ZeroPriceInPeriod(int AProductNumber, TDateTime AStartDate, TDateTime AEndDate, int ARoomType,
                                        int AAdults)
{
    if (AAdults < 1 || AAdults > ProductPriceColumns::MaxPersons)
        return false;
    return ProductCoreFX::CountOf(QStringLiteral("/*TProductPriceFX.ZeroPriceInPeriod*/SELECT COUNT(*) FROM ProductPrice "
                                                 "WITH (NOLOCK) WHERE ProductNumber = :pProductNumber "
                                                 "AND DateStamp BETWEEN :pStartDate AND :pEndDate "
                                                 "AND RoomTypeNumber = :pRoomTypeNumber AND AdultPrice%1 = 0")
                                      .arg(AAdults),
                                  {{QStringLiteral("pProductNumber"), Variant(AProductNumber)},
                                   {QStringLiteral("pStartDate"), Variant(Day8(AStartDate))},
                                   {QStringLiteral("pEndDate"), Variant(Day8(IncDay(AEndDate, -1)))},
                                   {QStringLiteral("pRoomTypeNumber"), Variant(ARoomType)}}) > 0;
}

int TProductPriceFX::UpdatePrices(TDbState* AState, TDateTime AFromDate, int ACountryNumber, Currency /*OldCurrency*/,
                                  Currency NewCurrency)
{
    TExtSQLQuery query(nullptr, AState);
    AddConversion(query, AFromDate);
    query.SQL().Add(QStringLiteral("  AND ProductNumber IN (SELECT FK_ProductNumber FROM ProductExtended WITH (NOLOCK) "
                                   "WHERE ProductCurrencyCode = %1")
                        .arg(ACountryNumber) +
                    (AppliesToEveryProduct() ? QStringLiteral(")") : QString()));
    if (!AppliesToEveryProduct())
        query.SQL().Add(TakesPart);
    return RunConversion(query, NewCurrency);
}

int TProductPriceFX::UpdatePrices(TDbState* AState, TDateTime AFromDate, int AProductNumber, Currency ANewCurrency)
{
    TExtSQLQuery query(nullptr, AState);
    AddConversion(query, AFromDate);
    query.SQL().Add(QStringLiteral("  AND ProductNumber =%1").arg(AProductNumber));
    if (!AppliesToEveryProduct()) {
        query.SQL().Add(QStringLiteral("  AND ProductNumber IN (SELECT FK_ProductNumber FROM ProductExtended WITH (NOLOCK) "
                                       "WHERE FK_ProductNumber = %1")
                            .arg(AProductNumber));
        query.SQL().Add(TakesPart);
    }
    return RunConversion(query, ANewCurrency);
}

bool TProductPriceFX::IsPriceColumn(const QString& AFieldName)
{
    for (const char* category : ProductPriceColumns::Categories)
        for (int n = 1; n <= ProductPriceColumns::MaxPersons; ++n) {
            if (AFieldName.compare(ProductPriceColumns::Price(QString::fromLatin1(category), n), Qt::CaseInsensitive) == 0)
                return true;
            for (const char* kind : ProductPriceColumns::AddonKinds)
                if (AFieldName.compare(ProductPriceColumns::Addon(QString::fromLatin1(category), QString::fromLatin1(kind), n),
                                       Qt::CaseInsensitive) == 0)
                    return true;
        }
    return false;
}

bool TProductPriceFX::UpdatePrices(TDbState* AState, TDateTime AFromDate, TDateTime AEndDate, int AProductNumber,
                                   int ARoomTypeNumber, Currency AAmount, const QString& AFieldName, int ANumberOfDecimals)
{
    // The column's name becomes part of the statement: only the grid's own names pass.
    if (!IsPriceColumn(AFieldName))
        throw EVelkadoException(QStringLiteral("TProductPriceFX"), QStringLiteral("UpdatePrices"),
                                QStringLiteral("'%1' is no price column of ProductPrice").arg(AFieldName));
    TExtSQLQuery query(nullptr, AState);
    query.SQL().Add(QStringLiteral("/*TProductPriceFX.UpdatePrices1*/UPDATE ProductPrice"));
    query.SQL().Add(QStringLiteral("SET ") + AFieldName + QStringLiteral(" = ROUND(") +
                    QString::number(AAmount.ToDouble(), 'f', 4) + QStringLiteral(", ") + QString::number(ANumberOfDecimals) +
                    QStringLiteral(")"));
    query.SQL().Add(QStringLiteral("WHERE ProductNumber = %1").arg(AProductNumber));
    query.SQL().Add(QStringLiteral("AND RoomTypeNumber = %1").arg(ARoomTypeNumber));
    query.SQL().Add(QStringLiteral("AND DateStamp >= '") + Day8(AFromDate) + QStringLiteral("'"));
    query.SQL().Add(QStringLiteral("AND DateStamp <= '") + Day8(AEndDate) + QStringLiteral("'"));
    query.ExecSQL();
    return true;
}

bool TProductPriceFX::UpdateDiscountProducts(TDbState* AState, int AProductNumber)
{
    TExtSQLQuery query(nullptr, AState);
    query.SQL().Add(QStringLiteral("/*TProductPriceFX.UpdateDiscountProducts*/UPDATE ProductPrice SET AdultPrice1 = AdultPrice1"));
    query.SQL().Add(QStringLiteral("WHERE DateStamp >= '") + Day8(THotelSetupTX::SystemDateGet()) + QStringLiteral("'"));
    query.SQL().Add(QStringLiteral("AND ProductNumber = %1").arg(AProductNumber));
    query.ExecSQL();
    return true;
}
