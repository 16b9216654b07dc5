#include "Units/productcore/ProductRoutines.h"

#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Units/dataclasses/WareRoutines.h"
#include "Units/productcore/PacketRoutines.h"

namespace ProductRoutines {

namespace {

const QString ProductHotelsSql = QStringLiteral(
    "SELECT DISTINCT C.HotelNumber FROM ProductHotelXTAB PHX WITH (NOLOCK) "
    "INNER JOIN Customer C WITH (NOLOCK) ON C.CustomerNumber = PHX.HotelCustomerNumber "
    "WHERE PHX.ProductNumber = :Key");

const QString PackInfoReport = QStringLiteral("ProductReportWithPackInfo");

}   // namespace

QString PackInfoReportNotAvailableText()
{
    return QStringLiteral("%1 is not available on the embedded engine.").arg(PackInfoReport);
}

void TUnitController::Initialization()
{
    DbRegisterScalarFunction({QStringLiteral("ProductHotelNumber"), 3, {}, false,
                              [](TDbSession& ASession, const QList<TDbValue>& AArgs) {
                                  return WareRoutines::HotelListAnswer(ASession, ProductHotelsSql, AArgs);
                              }});
    using enum TDbDataType;
    DbRegisterProcedure({PackInfoReport,
                         {DbIn(QStringLiteral("AFromDate"), dtDateTime), DbIn(QStringLiteral("AToDate"), dtDateTime),
                          DbIn(QStringLiteral("AProductNumberCSV"), dtString), DbIn(QStringLiteral("ADayProduct"), dtBoolean)},
                         [](TDbCallContext&) { throw EDatabaseError(dbeGeneral, PackInfoReportNotAvailableText()); }});
    PacketRoutines::Register();
}

}   // namespace ProductRoutines
