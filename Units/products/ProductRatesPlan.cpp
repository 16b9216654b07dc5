// The rates plan: one nested statement, built from the inside out, whose levels price each
// product and day, sum the days, turn room types into columns, add the master product and the
// day-colour marks, and finally the texts of the product's settings.
#include "Units/products/ProductFX.h"

#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/products/ProductSelectParts.h"

#include <algorithm>
#include <array>

namespace {

// The marker of a type list for "no type": products whose type column is empty.
constexpr int NoTypeMarker = -2;

using TBases = std::array<const char*, 3>;
using TCounts = std::array<int, 3>;

const TBases PriceBases{"AdultPrice", "Children1Price", "Children2Price"};
const TBases Price1Bases{"AdultPrice1", "Children1Price1", "Children2Price1"};
const TBases ArrivalAddons{"AdultArrivalAddon", "Children1ArrivalAddon", "Children2ArrivalAddon"};
const TBases DepartureAddons{"AdultDepartureAddon", "Children1DepartureAddon", "Children2DepartureAddon"};
const TBases StayAddons{"AdultStayAddon", "Children1StayAddon", "Children2StayAddon"};

// A price column of the statement. An add-on the grid leaves empty adds nothing: it must not
// make the day's whole price empty, as a missing room price does.
QString Term(const QString& AColumn)
{
    return AColumn.contains(QLatin1String("Addon")) ? QStringLiteral("ISNULL(%1, 0)").arg(AColumn) : AColumn;
}

// The price of the party as the bases times the counts ("AdultPrice1*2+Children1Price1").
QString MultiplyForm(const TBases& ABases, const TCounts& ACounts)
{
    QStringList terms;
    for (std::size_t i = 0; i < ABases.size(); ++i)
        if (ACounts[i] > 0)
            terms << Term(QString::fromLatin1(ABases[i])) + (ACounts[i] == 1 ? QString() : QStringLiteral("*%1").arg(ACounts[i]));
    return terms.join(QLatin1Char('+'));
}

// The price of the party read from the columns of its counts ("AdultPrice2+Children1Price1");
// the add-on column of one person has no suffix.
QString ColumnForm(const TBases& ABases, const TCounts& ACounts)
{
    QStringList terms;
    for (std::size_t i = 0; i < ABases.size(); ++i) {
        if (ACounts[i] <= 0)
            continue;
        const QString base = QString::fromLatin1(ABases[i]);
        terms << Term(base + (ACounts[i] == 1 && base.contains(QLatin1String("Addon")) ? QString() : QString::number(ACounts[i])));
    }
    return terms.join(QLatin1Char('+'));
}

QStringList Items(const QList<int>* AList, const QString& AFormat)
{
    QStringList items;
    if (AList)
        for (int n : *AList)
            items << AFormat.arg(n);
    return items;
}

// "[RT5], [RT6]"
QString ColumnNames(const QList<int>* AList, const QString& APrefix)
{
    return Items(AList, QStringLiteral("[") + APrefix + QStringLiteral("%1]")).join(QStringLiteral(", "));
}

// "p.[5] AS [RT5], p.[6] AS [RT6]"
QString PivotColumns(const QList<int>* AList, const QString& AAlias, const QString& APrefix)
{
    return Items(AList, AAlias + QStringLiteral(".[%1] AS [") + APrefix + QStringLiteral("%1]")).join(QStringLiteral(", "));
}

// "[5], [6]"
QString PivotKeys(const QList<int>* AList)
{
    return Items(AList, QStringLiteral("[%1]")).join(QStringLiteral(", "));
}

QString PriceTests(const QList<int>* AList, const QString& APrefix)
{
    return Items(AList, QStringLiteral("(ISNULL([") + APrefix + QStringLiteral("%1], 0) > 0)")).join(QStringLiteral(" OR "));
}

// "= 5" for one number, "IN (5, 6)" for several.
QString ValueTest(const QList<int64_t>& AItems)
{
    QStringList numbers;
    for (int64_t n : AItems)
        numbers << QString::number(n);
    return numbers.size() == 1 ? QStringLiteral("= ") + numbers.first()
                               : QStringLiteral("IN (") + numbers.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString ValueTest(const QList<int>* AList)
{
    QList<int64_t> items;
    if (AList)
        for (int n : *AList)
            items << n;
    return ValueTest(items);
}

// A type list read as whole numbers; a leading -2 also takes the products without a type.
QString TypeFilter(const TIntegerList& AList, const QString& AColumn)
{
    QList<int64_t> items = AList.Items();
    if (items.first() != NoTypeMarker)
        return QStringLiteral("%1 IN (%2)").arg(AColumn, AList.CSV());
    const QString noType = QStringLiteral("(ISNULL(%1, %2) = %2)").arg(AColumn).arg(NoTypeMarker);
    items.removeFirst();
    if (items.isEmpty())
        return noType;
    return QStringLiteral("(%1 OR %2 IN (%3))").arg(noType, AColumn, TIntegerList(items).CSV());
}

using ProductSelectParts::ArrivalDayLines;
using ProductSelectParts::JoinLine;
using ProductSelectParts::LeftJoinLine;
const QString Products = QStringLiteral("Products");

void AddLines(QStringList& ATo, std::initializer_list<const char*> ALines)
{
    for (const char* line : ALines)
        ATo << QString::fromLatin1(line);
}

}   // namespace

void TProductFX::SelectForRatesPlan(const TProductSelectRatesParams& AParams)
{
    const TProductSelectRatesParams& P = AParams;
    // Every text that goes into the statement is checked before anything is set.
    const QString startDate = ProductSelectParts::CheckedDay(QStringLiteral("start date"), P.StartDate);
    const QString endDate = ProductSelectParts::CheckedDay(QStringLiteral("end date"), P.EndDate);
    const TIntegerList productTypes = TIntegerList::Parse(P.ProductTypes);
    const TIntegerList productSubTypes = TIntegerList::Parse(P.ProductSubTypes);
    const TIntegerList pensionTypes = TIntegerList::Parse(P.PensionTypes);
    const TIntegerList segments = TIntegerList::Parse(P.SegmentNumberCSV);
    const TIntegerList pointsOfSale = TIntegerList::Parse(P.POSNumberCSV);
    const bool gridColours = P.GridsColorIDList && !P.GridsColorIDList->isEmpty();
    QString dayBeforeEnd;
    if (gridColours) {
        if (endDate.isEmpty())
            throw EConvertError(QStringLiteral("The day-colour grids need an end date"));
        dayBeforeEnd = FormatDateTime(QStringLiteral("yyyymmdd"),
                                      EncodeDate(endDate.left(4).toInt(), endDate.mid(4, 2).toInt(), endDate.right(2).toInt()) - 1);
    }
    const bool dayForm = P.ProductType != TProductType::ptOvernight;
    const bool colours = P.ColorIDList && !P.ColorIDList->isEmpty();
    const bool multiply = P.Pieces > 1;
    TCustomerFX* hotelList = TCustomerFX::SharedHotels();
    const bool hotelJoin = P.HotelNumber >= 0 && hotelList && hotelList->Client()->RecordCount() > 1;
    const TCounts party{P.AdultPAX, P.Child1PAX, P.Child2PAX};
    const auto once = [](int ACount) { return std::min(ACount, 1); };

    // --- level 1: the price per product and day
    QStringList l1;
    AddLines(l1, {"SELECT", "Products.ProductNumber,", "ProductName,", "Products.Description,",
                  "CAST(ProductDate AS DATE) AS ProductDate,", "CAST(ProductEndDate AS DATE) AS ProductEndDate,"});
    if (dayForm) {
        l1 << QStringLiteral("CAST(DateStamp AS DATE) AS DateStamp,");
        if (multiply)
            l1 << QStringLiteral("(");
        l1 << QStringLiteral("CASE") << QStringLiteral("    WHEN DateStamp = '%1' THEN 0").arg(endDate)
           << QStringLiteral("    WHEN FixedPrice = 1 THEN %1").arg(MultiplyForm(Price1Bases, {1, once(P.Child1PAX), once(P.Child2PAX)}))
           << QStringLiteral("    ELSE %1").arg(MultiplyForm(Price1Bases, party)) << QStringLiteral("END");
        if (multiply)
            l1 << QStringLiteral(")*%1").arg(P.Pieces);
        l1 << QStringLiteral("AS DayPrice");
    } else {
        const QString B = ColumnForm(PriceBases, party);
        const auto addons = [&](const TBases& ABases) {
            return P.AddOnFieldsPerPerson ? ColumnForm(ABases, party) : MultiplyForm(ABases, party);
        };
        const TCounts others = P.AddOnFieldsPerPerson ? party : TCounts{once(P.AdultPAX), once(P.Child1PAX), once(P.Child2PAX)};
        AddLines(l1, {"AddonType,", "CAST(DateStamp AS DATE) AS DateStamp,", "ProductPrice.RoomtypeNumber,", "CASE"});
        l1 << QStringLiteral("    WHEN AddonType = 0 AND DateStamp = '%1' THEN %2+%3").arg(startDate, B, addons(ArrivalAddons))
           << QStringLiteral("    WHEN AddonType = 0 AND DateStamp = '%1' THEN %2").arg(endDate, addons(DepartureAddons))
           << QStringLiteral("    WHEN AddonType = 0 THEN %1+%2").arg(B, addons(StayAddons))
           << QStringLiteral("    WHEN DateStamp = '%1' THEN %2+%3").arg(startDate, B, ColumnForm(ArrivalAddons, others))
           << QStringLiteral("    WHEN DateStamp = '%1' THEN %2").arg(endDate, ColumnForm(DepartureAddons, others))
           << QStringLiteral("    ELSE %1+%2").arg(B, ColumnForm(StayAddons, others)) << QStringLiteral("END")
           << QStringLiteral("AS RoomtypePrice");
    }
    l1 << QStringLiteral("FROM Products WITH (NOLOCK)");
    if (hotelJoin) {
        l1 << JoinLine.arg(QStringLiteral("ProductHotelXTAB"), QStringLiteral("ProductNumber"), Products, QStringLiteral("ProductNumber"));
        l1 << JoinLine.arg(QStringLiteral("Customer"), QStringLiteral("CustomerNumber"), QStringLiteral("ProductHotelXTAB"),
                           QStringLiteral("HotelCustomerNumber"));
    }
    const bool oneRoomType = P.RoomTypeNumber > 0;
    if (!segments.IsEmpty() && oneRoomType)
        l1 << LeftJoinLine.arg(QStringLiteral("ProductSegmentsXTab"), QStringLiteral("ProductNumber"), Products,
                               QStringLiteral("ProductNumber"));
    if (!pointsOfSale.IsEmpty() && oneRoomType)
        l1 << LeftJoinLine.arg(QStringLiteral("ProductPOSXtab"), QStringLiteral("ProductNumber"), Products,
                               QStringLiteral("ProductNumber"));

    QStringList w1;
    w1 << (P.MarkedAsDeleted ? QStringLiteral("WHERE Products.MarkAsDeleted=1") : QStringLiteral("WHERE ISNULL(Products.MarkAsDeleted,0)=0"));
    if (P.ArrivalDate > TDateTime()) {
        AddLines(w1, {"AND (", "(ArrivalMonday=0 AND ArrivalTuesday=0 AND ArrivalWednesDay=0 AND ArrivalThursDay=0 AND "
                               "ArrivalFriday=0 AND ArrivalSaturday=0 AND ArrivalSunday=0)"});
        w1 << QString::fromLatin1(ArrivalDayLines[DayOfTheWeek(P.ArrivalDate) - 1]) << QStringLiteral(")");
    }
    w1 << QStringLiteral("AND ISNULL(Products.IsOwnerProduct,0)=0");
    if (!productTypes.IsEmpty())
        w1 << QStringLiteral("AND ") + TypeFilter(productTypes, QStringLiteral("ProductTypeNumber"));
    if (!productSubTypes.IsEmpty())
        w1 << QStringLiteral("AND ") + TypeFilter(productSubTypes, QStringLiteral("ProductSubTypeNumber"));
    if (!pensionTypes.IsEmpty())
        w1 << QStringLiteral("AND ") + TypeFilter(pensionTypes, QStringLiteral("PensionTypeNumber"));
    if (P.ProductType == TProductType::ptDayProduct)
        w1 << QStringLiteral("AND DayProduct=1");
    else if (P.ProductType == TProductType::ptOvernight)
        w1 << QStringLiteral("AND DayProduct=0");
    w1 << QStringLiteral("AND ProductDate <= '%1'").arg(startDate) << QStringLiteral("AND ProductEndDate >= '%1'").arg(endDate)
       << QStringLiteral("AND DateStamp >= '%1'").arg(startDate) << QStringLiteral("AND DateStamp <= '%1'").arg(endDate);
    const QString stayLength = ProductSelectParts::StayLengthLine(P.MinimumDays, P.MaximumDays);
    if (!stayLength.isEmpty())
        w1 << stayLength;
    if (hotelJoin)
        w1 << QStringLiteral("AND Customer.HotelNumber = %1").arg(P.HotelNumber);
    // With one room type the link columns are joined; a list of several is tested with IN.
    const auto linkTest = [&](const TIntegerList& AList, const QString& ATable, const QString& AColumn, const QString& AAlias) {
        if (AList.IsEmpty())
            return;
        if (oneRoomType)
            w1 << QStringLiteral("AND (%1.%2 %3 OR %1.%2 IS NULL)").arg(ATable, AColumn, ValueTest(AList.Items()));
        else
            w1 << QStringLiteral("AND ((SELECT COUNT(*) FROM %1 %2 (NOLOCK)").arg(ATable, AAlias)
               << QStringLiteral("WHERE %1.ProductNumber = Products.ProductNumber AND %1.%2 IN (%3)) > 0)")
                      .arg(AAlias, AColumn, AList.CSV());
    };
    linkTest(segments, QStringLiteral("ProductSegmentsXTab"), QStringLiteral("SegmentNumber"), QStringLiteral("psxt"));
    linkTest(pointsOfSale, QStringLiteral("ProductPOSXtab"), QStringLiteral("PointOfSaleNumber"), QStringLiteral("ppxt"));
    if (gridColours) {
        w1 << QStringLiteral("AND Products.ProductNumber IN (SELECT DISTINCT rtdi.FK_ProductNumber FROM RoomTypeDifferential rtd (NOLOCK)")
           << QStringLiteral("INNER JOIN RoomTypeDifferentialItem rtdi (NOLOCK) ON rtdi.FK_RoomTypeDifferentialId = rtd.Id")
           << QStringLiteral("WHERE rtd.color %1").arg(ValueTest(P.GridsColorIDList));
        if (!P.MarkedAsDeleted)
            w1 << QStringLiteral("AND ISNULL(rtd.MarkAsDeleted, 0) = 0");
        w1 << QStringLiteral("AND (rtd.FromDate <= CONVERT(DATETIME, '%1') OR rtd.FromDate IS NULL)").arg(dayBeforeEnd)
           << QStringLiteral("AND (rtd.ToDate >= CONVERT(DATETIME, '%1') OR rtd.ToDate IS NULL))").arg(startDate);
    }

    // --- level 2: the sum over the period (or the day)
    QStringList l2;
    QStringList c2;
    const QString startStamp = QStringLiteral("CAST('%1' AS DATE) AS DateStamp,").arg(startDate);
    if (dayForm) {
        l2 << QStringLiteral("SELECT ProductNumber, ProductName, Description, ProductDate, ProductEndDate,");
        if (P.SpecifyPerDay)
            l2 << QStringLiteral("DateStamp,");
        else
            l2 << startStamp << QStringLiteral("SUM(");
        AddLines(l2, {"CASE", "    WHEN DayPrice>0 THEN DayPrice", "    ELSE NULL", "END"});
        if (!P.SpecifyPerDay)
            l2 << QStringLiteral(")");
        l2 << QStringLiteral("AS DayPrice") << QStringLiteral("FROM (");
        c2 << QStringLiteral(") AS j");
        if (!P.SpecifyPerDay)
            AddLines(c2, {"GROUP BY", "ProductNumber,", "ProductName,", "Description,", "ProductDate,", "ProductEndDate"});
    } else {
        AddLines(l2, {"SELECT", "ProductNumber,", "ProductName,", "Description,", "ProductDate,", "ProductEndDate,"});
        l2 << (P.SpecifyPerDay ? QStringLiteral("DateStamp,") : startStamp);
        AddLines(l2, {"AddonType,", "RoomtypeNumber,"});
        if (!P.SpecifyPerDay)
            l2 << QStringLiteral("SUM(");
        else if (multiply)
            l2 << QStringLiteral("(");
        AddLines(l2, {"CASE", "    WHEN RoomtypePrice>0 THEN RoomtypePrice", "    ELSE NULL", "END"});
        if (multiply)
            l2 << QStringLiteral(")*%1").arg(P.Pieces);
        else if (!P.SpecifyPerDay)
            l2 << QStringLiteral(")");
        l2 << QStringLiteral("AS RoomtypePrice") << QStringLiteral("FROM (");
        c2 << QStringLiteral(") AS j1");
        if (!P.SpecifyPerDay)
            AddLines(c2, {"GROUP BY", "ProductNumber,", "ProductName,", "Description,", "ProductDate,", "ProductEndDate,",
                          "DateStamp,", "AddonType,", "RoomtypeNumber"});
    }

    // --- level 3 (overnight): a column per room type
    QStringList l3;
    QStringList c3;
    if (!dayForm) {
        l3 << QStringLiteral("SELECT ProductNumber, ProductName, Description, ProductDate, ProductEndDate, DateStamp,")
           << PivotColumns(P.RoomTypeNumberList, QStringLiteral("p"), QStringLiteral("RT")) << QStringLiteral("FROM (");
        c3 << QStringLiteral(") AS j2")
           << QStringLiteral("PIVOT (SUM(RoomtypePrice) FOR RoomtypeNumber IN (%1)) AS p").arg(PivotKeys(P.RoomTypeNumberList));
    }

    // --- level 4: the master product of a discounted one
    QStringList l4;
    QStringList c4;
    if (P.GroupDiscounted) {
        AddLines(l4, {"SELECT DISTINCT jd.*,", "CASE", "    WHEN dx.FK_ProductNumber IS NOT NULL THEN dx.FK_ProductNumber",
                      "    WHEN mx.FK_ProductNumber IS NOT NULL THEN mx.FK_ProductNumber", "    ELSE NULL",
                      "END AS MasterProductNumber,", "CASE", "    WHEN dx.FK_ProductNumber IS NOT NULL THEN dp.ProductName",
                      "    WHEN mx.FK_ProductNumber IS NOT NULL THEN mp.ProductName", "    ELSE NULL",
                      "END AS MasterProductName,", "dx.DiscountType, dx.DiscountValue", "FROM ("});
        AddLines(c4, {") AS jd", "LEFT JOIN ProductProductDiscountXtab AS dx WITH (NOLOCK) ON dx.FK_ProductNumberDiscounted = jd.ProductNumber",
                      "LEFT JOIN Products AS dp WITH (NOLOCK) ON dp.ProductNumber = dx.FK_ProductNumber",
                      "LEFT JOIN ProductProductDiscountXtab AS mx WITH (NOLOCK) ON mx.FK_ProductNumber = jd.ProductNumber",
                      "LEFT JOIN Products AS mp WITH (NOLOCK) ON mp.ProductNumber = mx.FK_ProductNumber"});
    }

    // --- level 5: a mark per day colour
    QStringList l5;
    QStringList c5;
    if (colours) {
        l5 << QStringLiteral("SELECT ProductNumber, ProductName, Description, ProductDate, ProductEndDate, DateStamp,");
        if (P.GroupDiscounted)
            l5 << QStringLiteral("MasterProductNumber, MasterProductName, DiscountType, DiscountValue,");
        l5 << (dayForm ? QStringLiteral("DayPrice,") : ColumnNames(P.RoomTypeNumberList, QStringLiteral("RT")) + QLatin1Char(','));
        l5 << PivotColumns(P.ColorIDList, QStringLiteral("pvc"), QStringLiteral("C"));
        AddLines(l5, {"FROM (", "SELECT jp.*, pc.ColorID, pc.ColorID AS ID", "FROM ("});
        AddLines(c5, {") AS jp", "LEFT JOIN ProductColorXTAB pc (NOLOCK) on pc.ProductNumber = jp.ProductNumber", ") AS jc"});
        c5 << QStringLiteral("PIVOT (MAX(ID) FOR ColorID IN (%1)) AS pvc").arg(PivotKeys(P.ColorIDList));
    }

    // --- the outermost level: the product's settings as texts
    QStringList l6;
    AddLines(l6, {"SELECT DISTINCT je.*,", "CASE", "    WHEN obt.OnlineBookTypeNumber IS NULL THEN CAST(0 AS BIT)",
                  "    ELSE CAST(1 AS BIT)", "END AS IsOnlineProduct,", "prt.Text AS ProductType,", "pst.Text AS ProductSubType,",
                  "pet.Text AS PensionType,", "rl.Name AS RateLevel,", "sb.Name AS SplitBill,", "t.Name AS AutoConfirmation,",
                  "0 AS MatchDayColor,", "p.MinimumDays,", "p.MaximumDays,", "p.ChangeOfBedSheets,", "p.ArrivalMonday,",
                  "p.ArrivalTuesday,", "p.ArrivalWednesday,", "p.ArrivalThursday,", "p.ArrivalFriday,", "p.ArrivalSaturday,",
                  "p.ArrivalSunday,", "CAST('' AS VARCHAR) AS ValidArrivalDays", "FROM ("});
    QStringList c6;
    AddLines(c6, {") AS je", "LEFT JOIN Products p (NOLOCK) on p.ProductNumber = je.ProductNumber",
                  "LEFT JOIN OnlineBookTypeProductXTab obt (NOLOCK) on obt.ProductNumber = je.ProductNumber",
                  "LEFT JOIN ProductTypes prt (NOLOCK) on prt.ProductTypeNumber = p.ProductTypeNumber",
                  "LEFT JOIN ProductSubTypes pst (NOLOCK) on pst.ProductSubTypeNumber = p.ProductSubTypeNumber",
                  "LEFT JOIN PensionTypes pet (NOLOCK) on pet.PensionTypeNumber = p.PensionTypeNumber",
                  "LEFT JOIN RateLevel rl (NOLOCK) on rl.RateLevelId = p.FKRateLevelId",
                  "LEFT JOIN ProductExtended pe (NOLOCK) on pe.FK_ProductNumber = je.ProductNumber",
                  "LEFT JOIN SplitBill sb (NOLOCK) on sb.SplitBillNumber = pe.FK_SplitBillNumber",
                  "LEFT JOIN ProductTemplateXtab pt (NOLOCK) on pt.FK_ProductNumber = je.ProductNumber",
                  "LEFT JOIN Templates t (NOLOCK) on t.TemplateNumber = pt.FK_TemplateNumber"});
    if (P.OnlyWithPrices) {
        if (dayForm)
            c6 << QStringLiteral("WHERE ISNULL(DayPrice, 0) > 0");
        else if (oneRoomType)
            c6 << QStringLiteral("WHERE ISNULL(RT%1, 0) > 0").arg(P.RoomTypeNumber);
        else
            c6 << QStringLiteral("WHERE ") + PriceTests(P.RoomTypeNumberList, QStringLiteral("RT"));
    }

    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    for (const QStringList* part : {&l6, &l5, &l4, &l3, &l2, &l1})
        for (const QString& line : *part)
            sql.Add(line);
    sql.EndUpdate();
    // The customer's agreement joins after the others, before the prices.
    if (P.HotelNumber >= 0 && P.CustomerNumber >= 0)
        SelectCustomerProducts(P.CustomerNumber, P.HotelNumber);
    sql.Add(JoinLine.arg(QStringLiteral("ProductPrice"), QStringLiteral("ProductNumber"), Products, QStringLiteral("ProductNumber")));

    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    where.Clear();
    for (const QStringList* part : {&w1, &c2, &c3, &c4, &c5, &c6})
        for (const QString& line : *part)
            where.Add(line);
    where.EndUpdate();
    SetOrderBySQL(QString());
}
