#include "Units/products/ProductFX.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"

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
    const bool hotelName = SeveralHotels(AHotelNumberList);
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
    if (AProductIncludes.Contains(I::scpiEmpty))
        WhereSQL().Add(QStringLiteral("OR (NOT EXISTS (SELECT * FROM ProductPrice WITH (NOLOCK) WHERE "
                                      "ProductPrice.ProductNumber = Products.ProductNumber))"));
    if (hotelName)
        SelectForHotels(AHotelNumberList, QString(), ABooleanFunctionHotel);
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
