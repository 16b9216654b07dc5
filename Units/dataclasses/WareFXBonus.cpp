// TWareFX: the bonus points a posting earns or costs, the bonus system's payment ware, and
// the consumption wares (power, water ...) with their price for a room type and hotel.
#include "Units/dataclasses/WareFX.h"

#include "Platform/dataset/Field.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

const QString ConsumptionRoomTypeJoin =
    QStringLiteral("INNER JOIN WareRoomTypeXTab WITH (NOLOCK) ON Ware.WareNumber = WareRoomTypeXTab.FK_WareNumber");

Currency CurrentCurrency(TWareFX& AWares, const QString& AColumn)
{
    TField* field = AWares.ActiveDataset()->FieldByName(AColumn);
    return field->IsNull() ? Currency() : field->AsCurrency();
}

}   // namespace

Currency TWareFX::GetBonusPointsPlusTotal(int APieces, Currency ABonusPointRatio)
{
    const Currency plus = CurrentCurrency(*this, VelkadoDef->Ware()->BonusPointsPlus());
    if (plus > Currency())
        return plus * APieces;
    return CurrentCurrency(*this, VelkadoDef->Ware()->Price()) * APieces * ABonusPointRatio;
}

Currency TWareFX::GetBonusPointsMinusTotal(int APieces)
{
    const Currency minus = CurrentCurrency(*this, VelkadoDef->Ware()->BonusPointsMinus());
    return minus > Currency() ? minus * APieces : Currency();
}

int TWareFX::GetBonusSystemPaymentId()
{
    return THotelSetupTX::SettingInt(TSetting::hsBonusSystemPaymentId);
}

int TWareFX::GetNumberOfConsumptionWare(int ARoomTypeNumber, TWareTypeWare Awtw)
{
    TWareFX wares;
    wares.SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    wares.SelectSQL().BeginUpdate();
    wares.SelectSQL().Clear();
    wares.SelectSQL().Add(QStringLiteral("/*TWareFX.GetNumberOfConsumptionWare*/SELECT COUNT(*)"));
    wares.SelectSQL().Add(QStringLiteral("FROM Ware WITH(NOLOCK)"));
    if (ARoomTypeNumber > 0) {
        wares.SelectSQL().Add(ConsumptionRoomTypeJoin);
        wares.SelectSQL().Add(QStringLiteral("  AND FK_RoomTypeNumber = %1").arg(ARoomTypeNumber));
    }
    wares.SelectSQL().EndUpdate();
    wares.WhereSQL().Add(QStringLiteral("WHERE Ware.Type = %1").arg(static_cast<int>(Awtw)));
    wares.SelectOnlyActive();
    wares.Open();
    TDataSet* rows = wares.ActiveDataset();
    return rows->IsEmpty() ? 0 : rows->Fields(0)->AsInteger();
}

void TWareFX::SelectConsumptionWare(int ARoomTypeNumber, TWareTypeWare Awtw)
{
    const bool byRoomType = ARoomTypeNumber > 0 && GetNumberOfConsumptionWare(0, Awtw) > 1;
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareFX.SelectConsumptionWare*/SELECT Ware.*"));
    SelectSQL().Add(QStringLiteral("FROM Ware WITH(NOLOCK)"));
    if (byRoomType) {
        SelectSQL().Add(ConsumptionRoomTypeJoin);
        SelectSQL().Add(QStringLiteral("  AND FK_RoomTypeNumber = %1").arg(ARoomTypeNumber));
    }
    SelectSQL().EndUpdate();
    WhereSQL().Add(QStringLiteral("AND Ware.Type = %1").arg(static_cast<int>(Awtw)));
}

Currency TWareFX::GetConsumptionPrice(int ARoomTypeNumber, int AHotelNumber, TWareTypeWare Awtw)
{
    TWareFX wares;
    wares.SelectConsumptionWare(ARoomTypeNumber, Awtw);
    wares.SelectWithHotels(QString::number(AHotelNumber), TBooleanFunction::bfOR);
    wares.SelectOnlyActive();
    wares.Open();
    if (wares.ActiveDataset()->IsEmpty())
        return Currency();
    return CurrentCurrency(wares, VelkadoDef->Ware()->Price());
}
