#include "Units/productcore/ProductPricePacketFX.h"

#include "Platform/rtl/DateTime.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"

namespace {

const QString ProductParam = QStringLiteral("ProductNumber");
const QString DateParam = QStringLiteral("TheDate");

// The day's assignments into #PackageInfo, as ProductPricePacketInfo gives them.
const QStringList PackageInfoLines{
    "/*TProductPricePacketFX.GetPacketNumberByType*/CREATE TABLE #PackageInfo", "(", "  View_DateStamp DATETIME,",
    "  View_Id INT,", "  View_FK_ProductNumber INT,", "  View_PacketType INT", ")", "INSERT INTO #PackageInfo",
    "  EXEC ProductPricePacketInfo :TheDate, :TheDate, :ProductNumber"};

// The newest assignment of the type with a packet on the day; AIndent before every line.
QStringList TypeSelect(const QString& AFirstLine, TPacketType AType, const QString& AIndent)
{
    QStringList lines{AFirstLine,
                      QStringLiteral("FROM #PackageInfo WITH (NOLOCK)"),
                      QStringLiteral("INNER JOIN ProductPricePacket WITH (NOLOCK) ON ProductPricePacket.Id = View_Id"),
                      QStringLiteral("WHERE FK_ProductNumber = :ProductNumber"),
                      QStringLiteral("AND #PackageInfo.View_DateStamp = :TheDate"),
                      QStringLiteral("AND ISNULL(ProductPricePacket.FK_PacketNumber, 0) > 0"),
                      QStringLiteral("AND PacketType = %1").arg(int(AType)),
                      QStringLiteral("ORDER BY Id DESC")};
    for (QString& line : lines)
        line.prepend(AIndent);
    return lines;
}

void Bind(TExtSQLQuery& AQuery, int AProductNumber, TDateTime ADate)
{
    AQuery.ParamByName(ProductParam).SetAsInteger(AProductNumber);
    // The day alone: a time of day would miss the day's rows.
    AQuery.ParamByName(DateParam).SetAsDateTime(DateOf(ADate));
}

void SetStatement(TExtSQLQuery& AQuery, const QStringList& ASelect)
{
    for (const QString& line : PackageInfoLines + ASelect)
        AQuery.SQL().Add(line);
    AQuery.SQL().Add(QStringLiteral("DROP TABLE #PackageInfo"));
}

}   // namespace

bool TProductPricePacketFX::HasPacketsAssigned(int AProductNumber)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    for (const QString& line : {QStringLiteral("/*TProductPricePacketFX.HasPacketsAssigned*/"),
                                QStringLiteral("SELECT COUNT(*) FROM ProductPricePacket WITH (NOLOCK)"),
                                QStringLiteral("WHERE FK_ProductNumber = %1").arg(AProductNumber),
                                QStringLiteral("AND (ISNULL(FK_PacketNumber, 0) > 0)")})
        query.SQL().Add(line);
    query.Open();
    return !query.IsEmpty() && query.Fields(0)->AsInteger() > 0;
}

int TProductPricePacketFX::GetPacketNumberByType(TPacketType APacketType, int AProductNumber, TDateTime ADate)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    SetStatement(query, TypeSelect(QStringLiteral("SELECT TOP 1 ProductPricePacket.FK_PacketNumber"), APacketType, QString()));
    Bind(query, AProductNumber, ADate);
    query.Open();
    return query.IsEmpty() || query.Fields(0)->IsNull() ? 0 : query.Fields(0)->AsInteger();
}

bool TProductPricePacketFX::GetPacketNumberByType(int AProductNumber, TDateTime ADate, int& APackageNumberArrival,
                                                  int& APackageNumberStay, int& APackageNumberDeparture)
{
    const QString indent = QStringLiteral("  ");
    QStringList select{QStringLiteral("SELECT TOP 1 ProductPricePacket.FK_PacketNumber AS ArrivalPackageNumber, ")};
    select << QStringLiteral("(")
           << TypeSelect(QStringLiteral("SELECT TOP 1 ProductPricePacket.FK_PacketNumber"), TPacketType::ptStay, indent)
           << QStringLiteral(") AS StayPackageNumber,") << QStringLiteral("(")
           << TypeSelect(QStringLiteral("SELECT TOP 1 ProductPricePacket.FK_PacketNumber"), TPacketType::ptDeparture, indent)
           << QStringLiteral(") AS DeparturePackageNumber");
    // The outer select reads the arrival packet; the two others hang on its row.
    QStringList outer = TypeSelect(QString(), TPacketType::ptArrival, QString());
    outer.removeFirst();
    select << outer;
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    SetStatement(query, select);
    Bind(query, AProductNumber, ADate);
    query.Open();
    const auto value = [&](const char* AColumn) {
        if (query.IsEmpty())
            return 0;
        TField* field = query.FieldByName(QString::fromLatin1(AColumn));
        return field->IsNull() ? 0 : field->AsInteger();
    };
    APackageNumberArrival = value("ArrivalPackageNumber");
    APackageNumberStay = value("StayPackageNumber");
    APackageNumberDeparture = value("DeparturePackageNumber");
    return true;
}

QString TProductPricePacketFX::GetProductNumberCSV(int APackageNumber)
{
    TProductPricePacketFX fx(nullptr, TXState::GetDefaultState());
    fx.Properties->SetFK_PacketNumber(APackageNumber);
    fx.Open();
    QString csv;
    for (fx.First(); !fx.Eof(); fx.Next())
        csv += QString::number(fx.Properties->FK_ProductNumber()) + QLatin1Char(',');
    csv.chop(1);
    return csv;
}
