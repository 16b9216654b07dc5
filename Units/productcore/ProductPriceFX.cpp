#include "Units/productcore/ProductPriceFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/productcore/ProductCoreFX.h"

namespace {

// The adult price columns run from one person to nine.
constexpr int MaxAdults = 9;

QString Day8(TDateTime ADate)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), ADate);
}

}   // namespace

bool TProductPriceFX::ZeroPriceInPeriod(int AProductNumber, TDateTime AStartDate, TDateTime AEndDate, int ARoomType,
                                        int AAdults)
{
    if (AAdults < 1 || AAdults > MaxAdults)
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
