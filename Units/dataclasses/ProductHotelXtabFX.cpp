#include "Units/dataclasses/ProductHotelXtabFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"

#include <memory>

namespace {

std::unique_ptr<TProductHotelXtabFX> GShared;

}   // namespace

void TProductHotelXtabFX::SelectHotels(int AProductNumber)
{
    const TProductHotelXTABDef* link = VelkadoDef->ProductHotelXTAB();
    const TCustomerDef* customer = VelkadoDef->Customer();
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT %1, C.%2, C.%3, C.%4 FROM %5 PH WITH (NOLOCK)")
                        .arg(link->ProductNumber(), customer->CustomerNumber(), customer->HotelNumber(),
                             customer->LASTNAME(), link->TableName()));
    SelectSQL().Add(QStringLiteral("INNER JOIN %1 C ON PH.%2 = C.%3")
                        .arg(customer->TableName(), link->HotelCustomerNumber(), customer->CustomerNumber()));
    SelectSQL().Add(QStringLiteral("WHERE PH.%1 = %2").arg(link->ProductNumber()).arg(AProductNumber));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
}

bool TProductHotelXtabFX::DoesProductBelongsToHotel(int AProductNumber, int AhotelCustomerNumber)
{
    TProductHotelXtabFX fx;
    fx.Properties->SetProductNumber(AProductNumber);
    fx.Client()->Open();
    return fx.Client()->Locate(VelkadoDef->ProductHotelXTAB()->HotelCustomerNumber(), Variant(AhotelCustomerNumber));
}

void TProductHotelXtabFX::DeleteHotels(TDbState* AState, int AProductNumber)
{
    TProductHotelXtabFX fx(nullptr, AState);
    fx.Properties->SetProductNumber(AProductNumber);
    fx.Delete();
    fx.ExecSQL(false, true);
}

void TProductHotelXtabFX::InsertHotels(TDbState* AState, int AProductNumber, const QString& AHotelCustomerNumbers)
{
    if (AHotelCustomerNumbers.isEmpty())
        return;
    for (const QString& item : AHotelCustomerNumbers.split(QLatin1Char(','))) {
        const int hotel = StrToInt(item.trimmed());
        TProductHotelXtabFX fx(nullptr, AState);
        fx.Insert();
        fx.Properties->SetProductNumber(AProductNumber);
        fx.Properties->SetHotelCustomerNumber(hotel);
        fx.ExecSQL(false, true);
    }
}

bool TProductHotelXtabFX::NewHotelFromRoomType(TDbState* AState, int ARoomTypeNumber, int AHotelCustomerNumber)
{
    try {
        TExtStoredProc procedure(nullptr, QStringLiteral("InsertProductHotelsFromRoomType"), AState);
        procedure.ParamByName(QStringLiteral("RoomTypeNumber")).SetAsInteger(ARoomTypeNumber);
        procedure.ParamByName(QStringLiteral("HotelCustomerNumber")).SetAsInteger(AHotelCustomerNumber);
        procedure.ExecProc();
        return true;
    } catch (const std::exception&) {
        // The caller reports the failed save; the state's transaction is the caller's.
        return false;
    }
}

TProductHotelXtabFX* TProductHotelXtabFX::Shared()
{
    if (!GShared) {
        auto made = std::make_unique<TProductHotelXtabFX>();
        made->Client()->Open();
        GShared = std::move(made);
    }
    return GShared.get();
}

namespace ProductHotelXtabFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace ProductHotelXtabFX
