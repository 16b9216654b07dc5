#include "Units/productcore/ProductRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/DateTime.h"
#include "Units/dataclasses/WareRoutines.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/productcore/PacketRoutines.h"

namespace ProductRoutines {

namespace {

const QString ProductHotelsSql = QStringLiteral(
    "SELECT DISTINCT C.HotelNumber FROM ProductHotelXTAB PHX WITH (NOLOCK) "
    "INNER JOIN Customer C WITH (NOLOCK) ON C.CustomerNumber = PHX.HotelCustomerNumber "
    "WHERE PHX.ProductNumber = :Key");

void ProductReportWithPackInfo(TDbCallContext& ACall)
{
    const TDbValue& list = ACall.Param(QStringLiteral("AProductNumberCSV"));
    const QString products = TIntegerList::Parse(list.IsNull() ? QString() : list.AsString()).CSV();
    const TDbValue& dayProduct = ACall.Param(QStringLiteral("ADayProduct"));
    QString sql = QStringLiteral(
        "SELECT p.ProductNumber, p.ProductName, p.Description, p.DayProduct, p.ProductDate, p.ProductEndDate, pp.PacketType, "
        "pp.FK_PacketNumber AS PacketNumber, pk.Text AS PacketText, pk.Description AS PacketDescription, pp.StartDate, pp.EndDate "
        "FROM Products p WITH (NOLOCK) "
        "LEFT JOIN ProductPricePacket pp WITH (NOLOCK) ON pp.FK_ProductNumber = p.ProductNumber AND pp.StartDate < :DayAfter "
        "  AND pp.EndDate >= :FromDate "
        "LEFT JOIN Packet pk WITH (NOLOCK) ON pk.PacketNumber = pp.FK_PacketNumber WHERE 1 = 1");
    if (products.isEmpty())
        sql += QStringLiteral(" AND ISNULL(p.MarkAsDeleted, 0) = 0");
    else
        sql += QStringLiteral(" AND p.ProductNumber IN (%1)").arg(products);
    if (!dayProduct.IsNull() && dayProduct.AsBoolean())
        sql += QStringLiteral(" AND ISNULL(p.DayProduct, 0) = 1");
    sql += QStringLiteral(" ORDER BY p.ProductName, p.ProductNumber, pp.PacketType, pp.StartDate, pp.Id");
    // The period's days whole: an assignment that starts on the last day meets it.
    const TDbValue& from = ACall.Param(QStringLiteral("AFromDate"));
    const TDbValue& to = ACall.Param(QStringLiteral("AToDate"));
    ACall.SetResult(ACall.Session().Query(
        sql, {{QStringLiteral("FromDate"), from.IsNull() ? TDbValue() : TDbValue(DateOf(from.AsDateTime()))},
              {QStringLiteral("DayAfter"), to.IsNull() ? TDbValue() : TDbValue(IncDay(DateOf(to.AsDateTime()), 1))}}));
}

}   // namespace

void TUnitController::Initialization()
{
    DbRegisterScalarFunction({QStringLiteral("ProductHotelNumber"), 3, {}, false,
                              [](TDbSession& ASession, const QList<TDbValue>& AArgs) {
                                  return WareRoutines::HotelListAnswer(ASession, ProductHotelsSql, AArgs);
                              }});
    using enum TDbDataType;
    DbRegisterProcedure({QStringLiteral("ProductReportWithPackInfo"),
                         {DbIn(QStringLiteral("AFromDate"), dtDateTime), DbIn(QStringLiteral("AToDate"), dtDateTime),
                          DbIn(QStringLiteral("AProductNumberCSV"), dtString), DbIn(QStringLiteral("ADayProduct"), dtBoolean)},
                         &ProductReportWithPackInfo});
    PacketRoutines::Register();
}

}   // namespace ProductRoutines
