#include "Units/products/ProductMX.h"

#include "Units/availability/RateLevelChannelFX.h"
#include "Units/availability/ColorMX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/customers/HotelSMX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/BaseX.h"
#include "Units/ota/RateLevelRoomTypeRestrictionXTabMX.h"
#include "Units/productcore/ProductColorXTABFX.h"
#include "Units/productcore/ProductExtendedFX.h"
#include "Units/products/ProductFX.h"
#include "Units/reservations/ReservationSQL.h"

#include <QStringList>

namespace {

// The product number that stands for every product in the colour look-up.
constexpr int AllProducts = -1;

}   // namespace

bool TProductMX::IsGroupProduct(int AProductNumber)
{
    return TProductExtendedFX::GetIsGroupRateCode(AProductNumber);
}

Currency TProductMX::GetCurrencyRate(int AproductID)
{
    return TProductExtendedFX::GetProductCurrencyRate(TXState::GetDefaultState(), AproductID);
}

QList<int> TProductMX::GetColorIDsAsList(int AproductID)
{
    return AproductID == AllProducts ? TProductColorXTABFX::ColorIDsAsList() : TProductColorXTABFX::ColorIDsAsList(AproductID);
}

QList<int> TProductMX::GetColorsAsList(int AproductID)
{
    QList<int> colors;
    for (const int id : TProductColorXTABFX::ColorIDsAsList(AproductID))
        colors << TColorMX::GetColorByColorID(id);
    return colors;
}

void TProductMX::SelectAndFilterByRateLevel(TProductFX* AProductFX, TProductSearchParams AParams)
{
    TBasicClient* rows = AProductFX->Client();
    rows->Close();
    const int hotelCurrency = THotelSMX::Currency();
    if (AParams.Currency == 0)
        AParams.Currency = hotelCurrency;
    AParams.LocalCurrency = AParams.Currency == hotelCurrency;
    AProductFX->SelectProductBySearchParams(AParams);
    rows->Open();
    if (rows->IsEmpty())
        return;
    int hotelCustomer = 0;
    if (!TCustomerFX::GetCustomerNumberFromHotelNumber(AParams.HotelNumber, hotelCustomer) ||
        !TRateLevelChannelFX::AnyChannelForVelkado(hotelCustomer))
        return;
    QStringList numbers;
    for (rows->First(); !rows->Eof(); rows->Next())
        numbers << rows->FieldByName(QStringLiteral("ProductNumber"))->AsString();
    rows->First();
    // The allocation without the sold-out days; the data class is freed on return.
    const auto allocation = TRateLevelRoomTypeRestrictionXTabMX::RateLevelGetAllocation(
        AParams.HotelNumber, ReservationSQL::DateAndTime(AParams.StartDate, QString()),
        ReservationSQL::DateAndTime(AParams.EndDate, QString()),
        AParams.ReservationCreateDate, AParams.RoomTypeNumber, numbers.join(QLatin1Char(',')), AParams.NumberOfRooms, true);
}
