#include "Units/products/ProductFX.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/LikePattern.h"
#include "Units/products/ProductSelectParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"


#include <memory>

namespace {

constexpr int ProductNul = -1;
constexpr int ProductUnknown = -2;
constexpr int ProductEmpty = -3;

const QString Products = QStringLiteral("Products");

}   // namespace

const QString TProductFX::PensionTypeField = QStringLiteral("PensionType");
const QString TProductFX::ProductTypeField = QStringLiteral("ProductType");
const QString TProductFX::ProductSubTypeField = QStringLiteral("ProductSubType");

QString TProductFX::GetProductNumbers(const QString& ProductNames)
{
    QStringList numbers;
    for (const QString& token : ProductNames.split(QLatin1Char(','))) {
        if (token.isEmpty())
            break;
        if (token.compare(QLatin1String("NUL"), Qt::CaseInsensitive) == 0) {
            numbers << QString::number(ProductNul);
            continue;
        }
        if (token.compare(QLatin1String("EMPTY"), Qt::CaseInsensitive) == 0) {
            numbers << QString::number(ProductEmpty);
            continue;
        }
        // The name is a filter value of the generated select: it reaches the database as a
        // parameter.
        TProductFX product;
        product.Properties->SetProductName(token.trimmed());
        product.Open();
        numbers << QString::number(product.Eof() ? ProductUnknown : product.Properties->ProductNumber());
        product.Close();
    }
    return numbers.join(QLatin1Char(','));
}

bool TProductFX::SeveralHotels(const QString& AHotelNumberList)
{
    if (AHotelNumberList.trimmed().isEmpty())
        return false;
    TCustomerFX* hotels = TCustomerFX::SharedHotels();
    return hotels && hotels->Client()->RecordCount() > 1;
}

void TProductFX::SelectForHotels(const QString& AHotelNumberList, const QString& AAlias, TBooleanFunction ABooleanFunction)
{
    const QString hotels = TIntegerList::Parse(AHotelNumberList).CSV();
    if (hotels.isEmpty())
        return;
    const QString alias = AAlias.isEmpty() ? Products : AAlias;
    switch (ABooleanFunction) {
    case TBooleanFunction::bfAND:
        WhereSQL().Add(QStringLiteral("AND dbo.ProductHotelNumber(%1, '%2', %3) = 1")
                           .arg(alias + QStringLiteral(".ProductNumber"), hotels)
                           .arg(0));
        break;
    case TBooleanFunction::bfOR:
        SelectSQL().Add(QStringLiteral("INNER JOIN ProductHotelXTAB WITH (NOLOCK) ON ProductHotelXTAB.ProductNumber = %1.ProductNumber")
                            .arg(alias));
        SelectSQL().Add(QStringLiteral(
            "INNER JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = ProductHotelXTAB.HotelCustomerNumber"));
        WhereSQL().Add(QStringLiteral("AND HotelNumber IN (%1)").arg(hotels));
        break;
    default:
        break;
    }
}

void TProductFX::SelectProductKind(TProductType AProductKind, TYieldFilter AYieldFilterType)
{
    if (AProductKind == TProductType::ptOvernight)
        WhereSQL().Add(QStringLiteral("AND (IsNull(Products.DayProduct,0)=0)"));
    else
        WhereSQL().Add(QStringLiteral("AND (Products.DayProduct=1)"));
    if (AYieldFilterType == TYieldFilter::yfVelkadoOnline)
        WhereSQL().Add(QStringLiteral("AND Products.AllowFilterVelkadoOnline = 1"));
}

void TProductFX::SelectForSearchResult(TProductType AProductKind, const QString& ASearchString,
                                       TSearchCriteriaProductIncludes AProductIncludes, const QString& AHotelNumberList,
                                       TBooleanFunction ABooleanFunctionHotel, const QString& AVisibleFields,
                                       bool AAllowWildcards, const QString& APensionType, const QString& AProductType,
                                       const QString& AProductSubType, const QString& APacketName,
                                       TBooleanFunction ABooleanFunctionJoin)
{
    using I = TSearchCriteriaProductInclude;
    if (!SelectMode().Contains(TSelectMode::smAuto))
        SetSelectMode(SelectMode() + TSelectMode::smCustom);
    const QString comment = QStringLiteral("/*") + ClassName() + QStringLiteral(".SelectForSearchResult*/ ");
    const bool hotels = SeveralHotels(AHotelNumberList);
    // With bfAND the hotels are tested by the database's function: no hotel row is joined
    // to name.
    const bool hotelName = hotels && ABooleanFunctionHotel == TBooleanFunction::bfOR;
    const QString fields = u';' + AVisibleFields.toLower() + u';';
    SelectSQL().Clear();
    if (!fields.contains(QStringLiteral(";productdate;")) && !fields.contains(QStringLiteral(";productenddate;"))) {
        SelectSQL().Add(comment + QStringLiteral("SELECT Products.*") +
                        (hotelName ? QStringLiteral(", Customer.Lastname") : QString()));
        SelectSQL().Add(QStringLiteral("FROM Products ") + GetTableHintSQL());
    } else {
        // Every column of the table but its two date texts and the type look-up; the dates
        // become the first and last priced day.
        QStringList columns;
        const TTableDef* def = VelkadoDef->Products();
        for (int i = 0; i < def->Count(); ++i) {
            const TAttribute* a = def->Items(i);
            if (a->DataType == TFieldType::ftUnknown || !a->FTableName.isEmpty() ||
                a->FieldName.compare(QLatin1String("ProductDate"), Qt::CaseInsensitive) == 0 ||
                a->FieldName.compare(QLatin1String("ProductEndDate"), Qt::CaseInsensitive) == 0)
                continue;
            columns << QStringLiteral("Products.") + a->FieldName;
        }
        if (SelectMode().Contains(TSelectMode::smAuto))
            for (const char* date : {"ProductDate", "ProductEndDate"})
                if (TAttribute* a = TableDef()->GetItem(QString::fromLatin1(date)))
                    TTableDef::Convert(*a, TFieldType::ftTimeStamp, 8);
        SelectSQL().Add(comment + QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')));
        SelectSQL().Add(QStringLiteral(",CONVERT(DATETIME,(SELECT MIN(DateStamp) FROM dbo.ProductPrice WHERE "
                                       "ProductPrice.ProductNumber=Products.ProductNumber),112) AS ProductDate"));
        SelectSQL().Add(QStringLiteral(",CONVERT(DATETIME,(SELECT MAX(DateStamp) FROM dbo.ProductPrice WHERE "
                                       "ProductPrice.ProductNumber=Products.ProductNumber),112) AS ProductEndDate"));
        if (hotelName)
            SelectSQL().Add(QStringLiteral(",Customer.Lastname"));
        SelectSQL().Add(QStringLiteral("FROM dbo.Products") + GetTableHintSQL());
    }
    if (!APensionType.isEmpty())
        SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN PensionTypes pet WITH (NOLOCK) ON pet.PensionTypeNumber = "
                                       "Products.PensionTypeNumber"));
    if (!AProductType.isEmpty())
        SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN ProductTypes pty WITH (NOLOCK) ON pty.ProductTypeNumber = "
                                       "Products.ProductTypeNumber"));
    if (!AProductSubType.isEmpty())
        SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN ProductSubTypes pst WITH (NOLOCK) ON pst.ProductSubTypeNumber = "
                                       "Products.ProductSubTypeNumber"));

    WhereSQL().Clear();
    const bool withoutPrices = AProductIncludes.Contains(I::scpiEmpty);
    // The products without prices are an alternative to the conditions before them; the
    // group keeps the hotel condition after it binding them all.
    if (withoutPrices)
        WhereSQL().Add(QStringLiteral("AND (1=1"));
    if (AAllowWildcards) {
        // Each criterion as lines; the packet criterion takes three.
        QList<QStringList> criteria;
        const auto add = [&criteria](const QString& AValue, const char* AField) {
            if (!AValue.isEmpty())
                criteria << QStringList{TString::FormatCriteria(QString::fromLatin1(AField), AValue, false)};
        };
        add(ASearchString, "ProductName");
        add(APensionType, "pet.Text");
        add(AProductType, "pty.Text");
        add(AProductSubType, "pst.Text");
        if (!APacketName.isEmpty())
            criteria << QStringList{
                QStringLiteral("((SELECT COUNT(*) FROM ProductPricePacket ppp (NOLOCK)"),
                QStringLiteral("INNER JOIN Packet pa (NOLOCK) ON pa.PacketNumber = ppp.FK_PacketNumber AND ") +
                    TString::FormatCriteria(QStringLiteral("pa.Text"), APacketName, false),
                QStringLiteral("WHERE ppp.FK_ProductNumber = Products.ProductNumber AND ppp.StartDate <= "
                               "Products.ProductEndDate AND ppp.EndDate >= Products.ProductDate) > 0)")};
        for (int i = 0; i < criteria.size(); ++i) {
            QStringList lines = criteria.at(i);
            if (ABooleanFunctionJoin == TBooleanFunction::bfAND)
                lines.first().prepend(QStringLiteral("AND "));
            else if (ABooleanFunctionJoin == TBooleanFunction::bfOR)
                lines.first().prepend(i == 0 ? QStringLiteral("AND (") : QStringLiteral("OR "));
            else
                continue;
            for (const QString& line : lines)
                WhereSQL().Add(line);
        }
        if (ABooleanFunctionJoin == TBooleanFunction::bfOR && !criteria.isEmpty())
            WhereSQL().Add(QStringLiteral(")"));
    } else {
        QString text = ASearchString;
        text.remove(QLatin1Char('*'));
        if (!text.isEmpty())
            WhereSQL().Add(QStringLiteral("AND ProductName LIKE '") + TString::StripInvalidSQLChars(text) +
                           QStringLiteral("%'"));
    }
    SelectProductKind(AProductKind, TYieldFilter::yfAvailability);
    WhereSQL().Add(QStringLiteral("AND ((SELECT MAX(DateStamp) FROM dbo.ProductPrice WITH (NOLOCK) WHERE "
                                  "ProductPrice.ProductNumber=Products.ProductNumber)%1(SELECT SystemDate FROM dbo.System "
                                  "WITH (NOLOCK)))")
                       .arg(AProductIncludes.Contains(I::scpiExpired) ? QStringLiteral("<") : QStringLiteral(">=")));
    const bool online = AProductIncludes.Contains(I::scpiOnline);
    const bool velkado = AProductIncludes.Contains(I::scpiVelkado);
    if (online && !velkado)
        WhereSQL().Add(QStringLiteral("AND (AllowFilterVelkadoOnline = 1 OR AllowFilterVelkadoOnlineHall = 1)"));
    else if (velkado && !online)
        WhereSQL().Add(QStringLiteral("AND (AllowFilterVelkadoOnline = 0 AND AllowFilterVelkadoOnlineHall = 0)"));
    if (withoutPrices) {
        WhereSQL().Add(QStringLiteral("OR (NOT EXISTS (SELECT * FROM ProductPrice WITH (NOLOCK) WHERE "
                                      "ProductPrice.ProductNumber = Products.ProductNumber))"));
        WhereSQL().Add(QStringLiteral(")"));
    }
    if (hotels)
        SelectForHotels(AHotelNumberList, QString(), ABooleanFunctionHotel);
}

namespace {

using ProductSelectParts::ArrivalDayLines;
using ProductSelectParts::JoinLine;
using ProductSelectParts::LeftJoinLine;

const char* YieldFilterLine(TYieldFilter AFilter)
{
    switch (AFilter) {
    case TYieldFilter::yfAvailability: return "AND AllowFilterAvailability = 1";
    case TYieldFilter::yfVelkadoOnline: return "AND AllowFilterVelkadoOnline = 1";
    case TYieldFilter::yfCustomerNumber: return "AND AllowFilterCustomerNumber = 1";
    case TYieldFilter::yfCustomerGroup: return "AND AllowFilterCustomerGroup = 1";
    case TYieldFilter::yfOtherBookSystem: return "AND AllowFilterOtherBookSystem = 1";
    case TYieldFilter::yfVelkadoOnlineHalls: break;
    }
    return nullptr;
}

}   // namespace

void TProductFX::SelectProductBySearchParams(const TProductSearchParams& AParams)
{
    const TProductSearchParams& P = AParams;
    // Every text that goes into the statement is checked before anything is set.
    const QString startDate = ProductSelectParts::CheckedDay(QStringLiteral("start date"), P.StartDate);
    const QString endDate = ProductSelectParts::CheckedDay(QStringLiteral("end date"), P.EndDate);
    const QString productTypes = TIntegerList::Parse(P.ProductTypes).CSV();
    const QString productSubTypes = TIntegerList::Parse(P.ProductSubTypes).CSV();
    const bool withPrices = P.OnlyWithPrices && P.NumberOfAdults > 0;
    TCustomerFX* hotelList = TCustomerFX::SharedHotels();
    const bool hotelJoin = P.HotelNumber >= 0 && hotelList && hotelList->Client()->RecordCount() > 1;

    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    for (const char* line : {"/*TProducts.CreateSQL*/SELECT DISTINCT", "Products.ProductNumber, ", "ProductName,",
                             "Products.Description,", "ProductDate,", "ProductEndDate,", "ProductTypes.Text AS ProductTypesName,",
                             "ProductSubTypes.Text AS ProductSubTypesName,", "MinimumDays,", "MaximumDays,",
                             "Countries.CurrencyName,", "0 AS MatchDayColor", "FROM Products WITH (NOLOCK)"})
        sql.Add(QString::fromLatin1(line));
    if (hotelJoin) {
        sql.Add(JoinLine.arg(QStringLiteral("ProductHotelXTAB"), QStringLiteral("ProductNumber"), Products, QStringLiteral("ProductNumber")));
        sql.Add(JoinLine.arg(QStringLiteral("Customer"), QStringLiteral("CustomerNumber"), QStringLiteral("ProductHotelXTAB"),
                             QStringLiteral("HotelCustomerNumber")));
    }
    if (P.SegmentNumber > 0)
        sql.Add(LeftJoinLine.arg(QStringLiteral("ProductSegmentsXTab"), QStringLiteral("ProductNumber"), Products,
                                 QStringLiteral("ProductNumber")));
    if (P.POSNumber > 0)
        sql.Add(LeftJoinLine.arg(QStringLiteral("ProductPOSXtab"), QStringLiteral("ProductNumber"), Products,
                                 QStringLiteral("ProductNumber")));
    sql.Add(LeftJoinLine.arg(QStringLiteral("ProductTypes"), QStringLiteral("ProductTypeNumber"), Products,
                             QStringLiteral("ProductTypeNumber")));
    sql.Add(LeftJoinLine.arg(QStringLiteral("ProductSubTypes"), QStringLiteral("ProductSubTypeNumber"), Products,
                             QStringLiteral("ProductSubtypeNumber")));
    sql.Add(LeftJoinLine.arg(QStringLiteral("Countries"), QStringLiteral("CountryNumber"), Products, QStringLiteral("CurrencyNumber")));
    if (P.HotelNumber >= 0 && P.CustomerNumber >= 0)
        SelectCustomerProducts(P.CustomerNumber, P.HotelNumber);
    if (withPrices) {
        sql.Add(QStringLiteral("CROSS APPLY dbo.DateRange('%1', '%2', 1) AS dtRange").arg(startDate, endDate));
        sql.Add(JoinLine.arg(QStringLiteral("ProductPrice"), QStringLiteral("ProductNumber"), Products, QStringLiteral("ProductNumber")));
        sql.Add(QStringLiteral("AND ProductPrice.DateStamp = CONVERT(DATETIME, dtRange.IndividualDate, 112)"));
        if (P.RoomTypeNumber > 0)
            sql.Add(QStringLiteral("AND ProductPrice.RoomtypeNumber = %1").arg(P.RoomTypeNumber));
        sql.Add(QStringLiteral("AND ProductPrice.AdultPrice%1 > 0").arg(P.NumberOfAdults));
    }
    sql.EndUpdate();

    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    where.Clear();
    const bool allByName = P.ProductName.isEmpty() || P.ProductName == QLatin1String("*") || P.ProductName == QLatin1String("**");
    QString name;
    if (P.ProductNumber != 0) {
        // Qualified, as are the type columns below: the joined hotel links, prices and type
        // tables have columns of those names.
        where.Add(QStringLiteral("WHERE Products.ProductNumber=%1").arg(P.ProductNumber));
    } else {
        where.Add(P.MarkedAsDeleted ? QStringLiteral("WHERE products.MarkAsDeleted=1")
                                    : QStringLiteral("WHERE ISNULL(products.MarkAsDeleted,0)=0"));
        if (P.ArrivalDate > TDateTime()) {
            where.Add(QStringLiteral("AND ("));
            where.Add(QStringLiteral("(OnlyOnlineValidArrivalDays = 1) OR"));
            where.Add(QStringLiteral("(ArrivalMonday=0 AND ArrivalTuesday=0 AND ArrivalWednesDay=0 AND ArrivalThursDay=0 AND "
                                     "ArrivalFriday=0 AND ArrivalSaturday=0 AND ArrivalSunday=0)"));
            where.Add(QString::fromLatin1(ArrivalDayLines[DayOfTheWeek(P.ArrivalDate) - 1]));
            where.Add(QStringLiteral(")"));
        }
        if (!P.ProductName.isEmpty() && P.ProductName != QLatin1String("*")) {
            if (P.ProductName.contains(QLatin1Char('*'))) {
                name = LikePattern::Prefix(QString(P.ProductName).remove(QLatin1Char('*')));
                where.Add(QStringLiteral("AND ProductName LIKE :pProductName"));
            } else {
                name = P.ProductName;
                where.Add(QStringLiteral("AND ProductName = :pProductName"));
            }
        }
        if (!productTypes.isEmpty())
            where.Add(QStringLiteral("AND ((Products.ProductTypeNumber IS NULL) OR Products.ProductTypeNumber IN (%1))")
                          .arg(productTypes));
        if (!productSubTypes.isEmpty())
            where.Add(QStringLiteral("AND ((Products.ProductSubTypeNumber IS NULL) OR Products.ProductSubTypeNumber IN (%1))")
                          .arg(productSubTypes));
        if (P.ProductKind == TDayProductsFields::dfDayProduct)
            where.Add(QStringLiteral("AND DayProduct=1"));
        else if (P.ProductKind == TDayProductsFields::dfNormProduct)
            where.Add(QStringLiteral("AND DayProduct=0"));
        if (!startDate.isEmpty())
            where.Add(QStringLiteral("AND ProductDate <= '%1'").arg(startDate));
        if (!endDate.isEmpty())
            where.Add(QStringLiteral("AND ProductEndDate >= '%1'").arg(endDate));
        const QString stayLength = ProductSelectParts::StayLengthLine(P.MinimumDays, P.MaximumDays);
        if (!stayLength.isEmpty())
            where.Add(stayLength);
        if (!startDate.isEmpty() && P.VacantRooms < TProductSearchParams::NoVacantRoomsCount &&
            THotelSetupTX::SettingBool(TSetting::hsProductMatchDayColor))
            where.Add(QStringLiteral("AND (dbo.DayColorMatches('%1' ,Products.ProductNumber,'%2',%3)=1)")
                          .arg(P.HotelNumber)
                          .arg(startDate)
                          .arg(P.VacantRooms + 1));
        if (hotelJoin)
            where.Add(QStringLiteral("AND Customer.HotelNumber = %1").arg(P.HotelNumber));
        if (P.YieldFilterSet)
            if (const char* line = YieldFilterLine(P.YieldFilter))
                where.Add(QString::fromLatin1(line));
        if (P.SegmentNumber > 0)
            where.Add(QStringLiteral("AND (ProductSegmentsXTab.SegmentNumber = %1 OR ProductSegmentsXTab.SegmentNumber IS NULL)")
                          .arg(P.SegmentNumber));
        if (P.POSNumber > 0)
            where.Add(QStringLiteral("AND (ProductPOSXtab.PointOfSaleNumber = %1 OR ProductPOSXtab.PointOfSaleNumber IS NULL)")
                          .arg(P.POSNumber));
        if (!P.IncludeOwnerProduct)
            where.Add(QStringLiteral("AND ISNULL(IsOwnerProduct, 0) = 0"));
        if (P.Currency >= 0)
            where.Add(QStringLiteral("AND (ISNULL(Products.CurrencyNumber, 0) = %1 OR ISNULL(Products.CurrencyNumber, 0) = 0)")
                          .arg(P.Currency));
    }
    where.EndUpdate();
    SetOrderBySQL(P.ProductNumber == 0 && allByName ? QStringLiteral("ORDER BY ProductName") : QString());
    if (!name.isEmpty()) {
        CreateSQL();
        ParamByName(QStringLiteral("pProductName")).SetAsString(name);
    }
}

void TProductFX::AddTypeLookup(TDataSet& ADataSet, const QString& AFieldName, const QString& AKeyField,
                               const QString& ALookupKeyField)
{
    SetSelectMode(SelectMode() + TSelectMode::smAuto);
    TableDef()->AddLookup(AFieldName, &ADataSet, AKeyField, ALookupKeyField, QStringLiteral("Text"));
}

void TProductFX::AddPensionTypeLookupField(TDataSet& ADataSet)
{
    AddTypeLookup(ADataSet, PensionTypeField, QStringLiteral("PensionTypeNumber"), QStringLiteral("PensionTypeNumber"));
}

void TProductFX::AddProductTypeLookupField(TDataSet& ADataSet)
{
    AddTypeLookup(ADataSet, ProductTypeField, QStringLiteral("ProductTypeNumber"), QStringLiteral("ProductTypeNumber"));
}

void TProductFX::AddProductSubTypeLookupField(TDataSet& ADataSet)
{
    AddTypeLookup(ADataSet, ProductSubTypeField, QStringLiteral("ProductSubtypeNumber"),
                  QStringLiteral("ProductSubTypeNumber"));
}

void TProductFX::AddTableDefLastName(TDataSet& ADataSet)
{
    if (ADataSet.RecordCount() < 2)
        return;
    SetSelectMode(SelectMode() + TSelectMode::smAuto);
    const TField* name = ADataSet.FieldByName(QStringLiteral("LASTNAME"));
    TableDef()->Add(QStringLiteral("LASTNAME"), TFieldType::ftString, name->Size(), false, false, false, 0, 0, QString(),
                    QString(), QString(), QString());
}
