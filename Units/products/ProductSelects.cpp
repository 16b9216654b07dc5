// The named selects of the products' lists: where filters, whole selects, select parts and
// the channel's upload list.
#include "Units/products/ProductFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/foundation/IntegerCL.h"

namespace {

// The customer type of the hotels of the database.
constexpr int HotelCustomerType = 7;
// The overnight products of a customer's agreement with a hotel: OvernightProductNumber1 to 8.
constexpr int CustomerAgreementProducts = 8;

// The where lines ClearAllSelected takes away, by their beginning.
const char* const SelectedFilterPrefixes[] = {
    "AND Products.DayProduct =",
    "AND (Products.MarkasDeleted is NULL) OR (Products.MarkasDeleted = 0)",
    "AND Products.AllowFilterVelkadoOnline",
};

// A day as the number the database compares the "yyyymmdd" text columns with.
QString Day8(TDateTime ADate)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), ADate);
}

void SetLines(TStringListFX& AList, const QStringList& ALines)
{
    AList.BeginUpdate();
    AList.Clear();
    for (const QString& line : ALines)
        AList.Add(line);
    AList.EndUpdate();
}

// The report selects' joins of the type tables, the prices and their room types.
const QStringList ReportJoins{
    QStringLiteral("LEFT OUTER JOIN ProductTypes WITH (NOLOCK) ON ProductTypes.ProductTypeNumber = Products.ProductTypeNumber"),
    QStringLiteral("LEFT OUTER JOIN ProductSubTypes WITH (NOLOCK) ON ProductSubTypes.ProductSubTypeNumber = Products.ProductSubtypeNumber"),
    QStringLiteral("LEFT OUTER JOIN PensionTypes WITH (NOLOCK) ON PensionTypes.PensionTypeNumber = Products.PensionTypeNumber"),
    QStringLiteral("LEFT OUTER JOIN ProductPrice WITH (NOLOCK) ON ProductPrice.ProductNumber = Products.ProductNumber"),
    QStringLiteral("LEFT OUTER JOIN RoomTypes WITH (NOLOCK) ON RoomTypes.RoomTypeNumber = ProductPrice.RoomtypeNumber"),
};

}   // namespace

// --- where filters

void TProductFX::SelectOnlyActive()
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(Products.MarkAsDeleted, 0) = 0"));
}

void TProductFX::SelectOnlyOwner()
{
    WhereSQL().Add(QStringLiteral("AND Products.IsOwnerProduct = 1"));
}

void TProductFX::ExcludeOwner()
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(IsOwnerProduct, 0) = 0"));
}

void TProductFX::SelectOnlyUseMaxPaxAndActive()
{
    SelectOnlyActive();
    WhereSQL().Add(QStringLiteral("AND Products.UseMaxPax = 1"));
}

void TProductFX::ExcludeDiscountedProduct()
{
    WhereSQL().Add(QStringLiteral("AND Products.ProductNumber NOT IN (SELECT DISTINCT FK_ProductNumberDiscounted FROM "
                                  "ProductProductDiscountXTab WITH (NOLOCK) WHERE FK_ProductNumber > 0)"));
}

void TProductFX::OnlySendGTDToCRS()
{
    WhereSQL().Add(QStringLiteral("AND SendGTDToCRS = 1"));
}

void TProductFX::OnlySendRatesToCRS()
{
    WhereSQL().Add(QStringLiteral("AND SendRateToCRS = 1"));
}

void TProductFX::SelectByRateLevelId(const QString& ARateLevelIdCSV)
{
    // The list goes into the statement as text: whole numbers only.
    const QString ids = TIntegerList::Parse(ARateLevelIdCSV).CSVOr(QStringLiteral("-1"));
    WhereSQL().Add(QStringLiteral("AND FKRateLevelId IN (") + ids + QLatin1Char(')'));
}

void TProductFX::OrderByName()
{
    SetOrderBySQL(QStringLiteral("ORDER BY %1").arg(VelkadoDef->Products()->ProductName()));
}

// --- whole selects

void TProductFX::SelectProductsAll()
{
    SetLines(SelectSQL(), {QStringLiteral("/*TProductFX.SelectProductsAll*/SELECT Products.* FROM Products WITH (NOLOCK)")});
}

void TProductFX::SelectProductsForMIS()
{
    // The order is kept apart from the select, so that a where line added later goes before it.
    SetLines(SelectSQL(),
             {QStringLiteral("/*TProductFX.SelectProductsForMIS*/SELECT ProductNumber, ProductName FROM Products WITH (NOLOCK) ")});
    SetOrderBySQL(QStringLiteral("ORDER BY ProductName"));
}

void TProductFX::SelectOnlyOvernightProducts()
{
    SetLines(SelectSQL(), {QStringLiteral("SELECT ProductNumber, ProductName, Products.Description FROM Products WITH (NOLOCK) "),
                           QStringLiteral("WHERE ISNULL(Products.DayProduct, 0) = 0 "),
                           QStringLiteral("  AND ISNULL(MarkAsDeleted, 0) = 0 ")});
}

void TProductFX::SelectPossibleCourses()
{
    SetLines(SelectSQL(), {QStringLiteral("SELECT ProductNumber, ProductName, Description, "),
                           QStringLiteral("  CAST (0 AS BIT) AS ATTENDED, CAST (0 AS BIT) AS PASSED, "),
                           QStringLiteral("  CAST (0 AS BIT) AS FAILED, CAST (0 AS BIT) AS BLANK "),
                           QStringLiteral("FROM Products WITH (NOLOCK) "), QStringLiteral("WHERE ISNULL(Products.DayProduct, 0) = 1 "),
                           QStringLiteral("  AND ISNULL(MarkAsDeleted, 0) = 0 ")});
}

void TProductFX::SelectForProductChangeSetup(int aProductNumber)
{
    SetLines(SelectSQL(), {QStringLiteral("SELECT ProductNumber, ProductName, Products.Description FROM Products WITH (NOLOCK)"),
                           QStringLiteral("WHERE ISNULL(Products.DayProduct, 0) = 0"),
                           QStringLiteral("  AND (ISNULL(MarkAsDeleted, 0) = 0)"),
                           QStringLiteral("  AND ProductNumber <> %1").arg(aProductNumber)});
}

void TProductFX::SelectAllOtherProducts(int aProductNumber)
{
    SetLines(SelectSQL(),
             {QStringLiteral("SELECT CAST('' AS bit) AS Selected, ProductNumber, ProductName, Products.Description, ProductTypes.Text "
                             "FROM Products WITH (NOLOCK)"),
              QStringLiteral("LEFT JOIN ProductExtended  WITH (NOLOCK) ON Products.ProductNumber = ProductExtended.FK_ProductNumber"),
              QStringLiteral("LEFT JOIN ProductTypes WITH (NOLOCK) ON Products.ProductTypeNumber = ProductTypes.ProductTypeNumber"),
              QStringLiteral("WHERE (ProductNumber <> %1)").arg(aProductNumber), QStringLiteral("  AND (IsNull(MarkAsDeleted,0)=0)")});
}

void TProductFX::SelectProductListForDiscount(int AMainProductNumber, bool ADayProduct)
{
    const QString main = QString::number(AMainProductNumber);
    SetLines(SelectSQL(),
             {QStringLiteral("/*TProductFX.SelectProductListForDiscount*/SELECT Products.ProductName, Products.ProductNumber"),
              QStringLiteral("FROM Products WITH (NOLOCK)"),
              QStringLiteral("LEFT OUTER JOIN ProductProductDiscountXtab WITH (NOLOCK) ON "
                             "ProductProductDiscountXtab.FK_ProductNumberDiscounted = Products.ProductNumber"),
              QStringLiteral("WHERE Products.ProductNumber <> ") + main,
              ADayProduct ? QStringLiteral("AND Products.DayProduct = 1") : QStringLiteral("AND Products.DayProduct = 0"),
              QStringLiteral("AND ISNULL(Products.MarkAsDeleted, 0) = 0"), QStringLiteral("AND ISNULL(Products.IsOwnerProduct, 0) = 0"),
              QStringLiteral("AND ((Products.ProductNumber NOT IN (SELECT FK_ProductNumberDiscounted FROM ProductProductDiscountXTab "
                             "WITH (NOLOCK))) OR (ProductProductDiscountXTab.FK_ProductNumber = ") +
                  main + QStringLiteral("))"),
              QStringLiteral("AND Products.ProductNumber NOT IN (SELECT FK_ProductNumber FROM ProductProductDiscountXTab WITH (NOLOCK))"),
              QStringLiteral("ORDER BY Products.ProductName")});
}

void TProductFX::SelectByOTARequestorId(int AOTARequestorId, bool ARateIncludeRelated)
{
    QStringList lines{
        QStringLiteral("/*TProductFX.SelectByRateChannelId*/SELECT DISTINCT Products.ProductNumber, RateLevel.Name"),
        QStringLiteral("FROM RateLevelChannel (NOLOCK)"),
        QStringLiteral("INNER JOIN RateLevelChannelRateLevelXTab WITH (NOLOCK) ON RateLevelChannelRateLevelXTab.FKRateLevelChannelId = "
                       "RateLevelChannel.RateLevelChannelId"),
        QStringLiteral("INNER JOIN Products WITH (NOLOCK) ON Products.FKRateLevelId = RateLevelChannelRateLevelXTab.FKRateLevelId"),
        QStringLiteral("INNER JOIN RateLevel WITH (NOLOCK) ON RateLevel.RateLevelId = RateLevelChannelRateLevelXTab.FKRateLevelId")};
    if (!ARateIncludeRelated)
        lines << QStringLiteral("LEFT OUTER JOIN ProductProductDiscountXTab WITH (NOLOCK) ON ProductProductDiscountXTab.FK_ProductNumber = "
                                "Products.ProductNumber");
    lines << QStringLiteral("WHERE RateLevelChannel.FK_OTARequestorId = %1").arg(AOTARequestorId);
    if (!ARateIncludeRelated)
        lines << QStringLiteral("AND Products.ProductNumber NOT IN") << QStringLiteral("(")
              << QStringLiteral("  SELECT FK_ProductNumberDiscounted") << QStringLiteral("  FROM ProductProductDiscountXTab WITH (NOLOCK)")
              << QStringLiteral(")");
    SetLines(SelectSQL(), lines);
}

void TProductFX::SelectWithProductExtended(const QString& AHotelNumberCSV, bool AOnlyGroupProduct)
{
    SetLines(SelectSQL(),
             {QStringLiteral("SELECT Products.ProductNumber, Products.ProductName FROM Products WITH (NOLOCK)"),
              QStringLiteral("INNER JOIN ProductExtended  WITH (NOLOCK) ON Products.ProductNumber = ProductExtended.FK_ProductNumber")});
    if (AOnlyGroupProduct)
        WhereSQL().Add(QStringLiteral("  AND ProductExtended.IsGroupRateCode = 1"));
    SelectForHotels(AHotelNumberCSV, QString(), TBooleanFunction::bfOR);
}

void TProductFX::SelectProductsToViewOnSalesnote(const QString& AHotelNumberList)
{
    SetLines(SelectSQL(),
             {QStringLiteral("SELECT Products.ProductNumber, Products.ProductName FROM Products WITH (NOLOCK)"),
              QStringLiteral("INNER JOIN ProductExtended  WITH (NOLOCK) ON Products.ProductNumber = ProductExtended.FK_ProductNumber"),
              QStringLiteral("AND IsNull(ProductExtended.ShowOnSalesNote, 0) = 1"), QStringLiteral("AND IsNull(Products.MarkAsDeleted, 0) = 0")});
    SelectForHotels(AHotelNumberList, QString(), TBooleanFunction::bfOR);
    SetOrderBySQL(QStringLiteral("ORDER BY Products.ProductName"));
}

void TProductFX::SelectProductsWithHotelNumber()
{
    SetLines(SelectSQL(),
             {QStringLiteral("SELECT Products.*, Customer.HotelNumber FROM Products"),
              QStringLiteral("INNER JOIN ProductHotelXTAB WITH (NOLOCK) ON ProductHotelXTAB.ProductNumber = Products.ProductNumber"),
              QStringLiteral("INNER JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = ProductHotelXTAB.HotelCustomerNumber")});
}

void TProductFX::SelectAllProductsForHotels(const QString& AHotelNumberList, TBooleanFunction ABooleanFunction)
{
    SetLines(SelectSQL(), {QStringLiteral("SELECT * FROM Products WITH (NOLOCK)")});
    SelectForHotels(AHotelNumberList, QString(), ABooleanFunction);
}

void TProductFX::SelectProductNumber(const QString& AName, int AHotelNumber)
{
    SetLines(SelectSQL(), {QStringLiteral("SELECT Products.ProductNumber FROM Products WITH (NOLOCK)")});
    SelectForHotels(QString::number(AHotelNumber), QString(), TBooleanFunction::bfOR);
    WhereSQL().Add(QStringLiteral("AND Products.ProductName = :pProductName"));
    CreateSQL();
    ParamByName(QStringLiteral("pProductName")).SetAsString(AName);
}

void TProductFX::SelectWithHotelsChecked(int aProductNumber)
{
    SetSelectMode(SelectMode() + TSelectMode::smCustom + TSelectMode::smNoIndex);
    SetLines(SelectSQL(),
             {QStringLiteral("/*%1.SelectWithHotelsChecked*/SELECT C.HotelNumber,C.LASTNAME AS Name,").arg(ClassName()),
              QStringLiteral("CASE WHEN ISNULL(ProductNumber,0) > 0 THEN 1 ELSE 0 END AS Checked"),
              QStringLiteral("FROM Customer C WITH (NOLOCK)"),
              QStringLiteral("LEFT OUTER JOIN ProductHotelXTAB PHX ON C.CustomerNumber = PHX.HotelCustomerNumber and ProductNumber = %1")
                  .arg(aProductNumber)});
    SetLines(WhereSQL(), {QStringLiteral("WHERE (C.HotelNumber>0 OR C.LocalHotel=1)"),
                          QStringLiteral("AND ISNULL(C.MARKASDELETED, 0) = 0"),
                          QStringLiteral("AND CustomerTypeNumber = %1").arg(HotelCustomerType)});
}

void TProductFX::SelectForConditionReport(const QString& AWhereClause)
{
    QStringList lines{
        QStringLiteral("/*TProductFX.SelectForConditionReport*/SELECT DISTINCT Products.ProductNumber AS PNO,"),
        QStringLiteral("PensionTypes.Text AS PensionTypeName, ProductTypes.Text AS ProductTypeName, ProductSubTypes.Text AS "
                       "ProductSubTypeName,"),
        QStringLiteral("Products.CustomerRate, Products.CancellationFee, Products.MinimumDays, Products.MaximumDays,"),
        QStringLiteral("Products.UseMinMaxDaysOnlyOnline, Countries.CurrencyCode + ' ' + Countries.CurrencyName AS CurrencyCodeName,"),
        QStringLiteral("Products.ChangeOfBedSheets, Products.EnvironmentFee, Products.EnvironmentFeeType, Products.OwnerSettlement,"),
        QStringLiteral("Products.NamelistSetting, Products.DayProduct, Products.FixedPrice, "),
        QStringLiteral("CONVERT(CHAR(5), Products.StartTime, 108) AS StartTime, CONVERT(CHAR(5), Products.EndTime, 108) AS EndTime,"),
        QStringLiteral("CONVERT(CHAR(5), Products.MinimumTime, 108) AS MinimumTime, CONVERT(CHAR(5), Products.MaximumTime, 108) AS "
                       "MaximumTime,"),
        QStringLiteral("ArrivalMonday, ArrivalTuesday, ArrivalWednesday, ArrivalThursday, ArrivalFriday, ArrivalSaturday, ArrivalSunday,"),
        QStringLiteral("OnlyOnlineValidArrivalDays"),
        QStringLiteral("FROM Products WITH (NOLOCK)")};
    lines << ReportJoins
          << QStringLiteral("LEFT OUTER JOIN Countries WITH (NOLOCK) ON Countries.CountryNumber = Products.CurrencyNumber");
    SetLines(SelectSQL(), lines);
    // An empty clause would open an empty WHERE.
    SetLines(WhereSQL(), AWhereClause.trimmed().isEmpty() ? QStringList() : QStringList{AWhereClause});
}

void TProductFX::SelectForSetup2Report(const QString& AWhereClause)
{
    QStringList lines{
        QStringLiteral("/*TProductFX.SelectForSetup2Report*/SELECT DISTINCT Products.ProductNumber AS PNO,"),
        QStringLiteral("Products.BillTextProduct, Products.BillTextArrival, Products.BillTextStay, Products.BillTextDeparture,"),
        QStringLiteral("Products.IsOwnerProduct, pOwner.ProductName AS OwnerProductName,"),
        QStringLiteral("ProductExtended.ShowOnSalesNote, ProductExtended.SumAdultChild1, ProductExtended.NoChildren, BillTypes.Text AS "
                       "BillTypeText,"),
        QStringLiteral("GovermentWareType.Name AS HallGovermentWareType"),
        QStringLiteral("FROM Products WITH (NOLOCK)")};
    lines << ReportJoins
          << QStringLiteral("LEFT OUTER JOIN Products pOwner WITH (NOLOCK) ON pOwner.ProductNumber = Products.FK_ProductsOwnerProduct")
          << QStringLiteral("LEFT OUTER JOIN ProductExtended WITH (NOLOCK) ON ProductExtended.FK_ProductNumber = Products.ProductNumber")
          << QStringLiteral("LEFT OUTER JOIN ProductProductGroupXtab WITH (NOLOCK) ON ProductProductGroupXtab.ProductNumber = "
                            "Products.ProductNumber")
          << QStringLiteral("LEFT OUTER JOIN BillTypes WITH (NOLOCK) ON BillTypes.BillTypeNumber = Products.BillTypeNumber")
          << QStringLiteral("LEFT OUTER JOIN GovermentWareType WITH (NOLOCK) ON GovermentWareType.Id = Products.FK_GovermentWareTypeId");
    SetLines(SelectSQL(), lines);
    SetLines(WhereSQL(), AWhereClause.trimmed().isEmpty() ? QStringList() : QStringList{AWhereClause});
}

void TProductFX::SelectForReportProWithPackInfo(TDateTime AFromDate, TDateTime AToDate, const QString& AProductNumberCSV,
                                                bool ADayProduct)
{
    SetLines(SelectSQL(), {QStringLiteral("/*TProductFX.SelectForReportProWithPackInfo*/EXEC ProductReportWithPackInfo :AFromDate, "
                                          ":AToDate, :AProductNumberCSV, :ADayProduct")});
    // Nothing may follow the call.
    WhereSQL().Clear();
    SetOrderBySQL(QString());
    CreateSQL();
    ParamByName(QStringLiteral("AFromDate")).SetAsSQLTimeStamp(AFromDate);
    ParamByName(QStringLiteral("AToDate")).SetAsSQLTimeStamp(AToDate);
    ParamByName(QStringLiteral("AProductNumberCSV")).SetAsString(AProductNumberCSV);
    ParamByName(QStringLiteral("ADayProduct")).SetAsBoolean(ADayProduct);
}

// --- select parts

void TProductFX::SelectWithinPeriod(TDateTime AStartDate, TDateTime AEndDate)
{
    // Written as numbers, which the database compares with the "yyyymmdd" texts.
    if (AStartDate > TDateTime()) {
        WhereSQL().Add(QStringLiteral("AND ProductDate <= %1").arg(Day8(AStartDate)));
        WhereSQL().Add(QStringLiteral("AND ProductEndDate > %1").arg(Day8(AStartDate)));
    }
    if (AEndDate > TDateTime()) {
        WhereSQL().Add(QStringLiteral("AND ProductDate < %1").arg(Day8(AEndDate)));
        WhereSQL().Add(QStringLiteral("AND ProductEndDate >= %1").arg(Day8(AEndDate)));
    }
}

void TProductFX::SelectCustomerProducts(int ACustomerNumber, int AHotelNumber)
{
    SelectSQL().Add(QStringLiteral("INNER JOIN CustomerFieldsPerHotel WITH (NOLOCK) ON CustomerFieldsPerHotel.CustomerNumber = %1 ")
                        .arg(ACustomerNumber));
    if (AHotelNumber >= 0)
        SelectSQL().Add(QStringLiteral("AND CustomerFieldsPerHotel.HotelNumber = %1").arg(AHotelNumber));
    QStringList agreed;
    for (int n = 1; n <= CustomerAgreementProducts; ++n)
        agreed << QStringLiteral("OvernightProductNumber%1").arg(n);
    SelectSQL().Add(QStringLiteral("AND Products.ProductNumber IN (%1)").arg(agreed.join(QStringLiteral(", "))));
}

void TProductFX::SelectProductExtended(const QString& AViewFields)
{
    if (!AViewFields.isEmpty())
        SelectSQL().InsertField(AViewFields);
    SelectSQL().Add(
        QStringLiteral("INNER JOIN ProductExtended WITH (NOLOCK) ON Products.ProductNumber = ProductExtended.FK_ProductNumber"));
}

void TProductFX::ExcludeGroupProduct()
{
    SelectSQL().Add(QStringLiteral("INNER JOIN ProductExtended WITH (NOLOCK) ON ProductExtended.FK_ProductNumber = Products.ProductNumber"));
    SelectSQL().Add(QStringLiteral("  AND ISNULL(ProductExtended.IsGroupRateCode, 0) = 0"));
}

void TProductFX::ClearAllSelected()
{
    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    for (int i = where.Count() - 1; i >= 0; --i)
        for (const char* prefix : SelectedFilterPrefixes)
            if (where.Strings(i).startsWith(QLatin1String(prefix), Qt::CaseInsensitive)) {
                where.Delete(i);
                break;
            }
    where.EndUpdate();
}

QString TProductFX::SelectProductsForOTAUploadCSV(int AHotelNumber)
{
    TProductFX fx(nullptr, TXState::GetDefaultState());
    SetLines(fx.SelectSQL(),
             {QStringLiteral("/*TProductFX.SelectProductsForOTAUpload*/SELECT Products.ProductNumber"),
              QStringLiteral("FROM Products WITH (NOLOCK)"),
              QStringLiteral("INNER JOIN ProductExtended WITH (NOLOCK) ON ProductExtended.FK_ProductNumber = Products.ProductNumber"),
              QStringLiteral("  AND ProductExtended.SendRateToCRS = 1")});
    fx.SelectForHotels(QString::number(AHotelNumber), QString(), TBooleanFunction::bfOR);
    fx.Open();
    QStringList numbers;
    for (fx.First(); !fx.Eof(); fx.Next())
        numbers << QString::number(fx.Fields(0)->AsInteger());
    return numbers.join(QLatin1Char(','));
}
