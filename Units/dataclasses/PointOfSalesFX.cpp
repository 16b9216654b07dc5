#include "Units/dataclasses/PointOfSalesFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"

namespace {
std::unique_ptr<TPointOfSalesFX> GShared;
}

TPointOfSalesFX::TPointOfSalesFX(TObject* AOwner, TDbState* AState)
    : TProductBaseFX(AOwner, AState), FProperties(std::make_unique<TPointOfSalesAccess>(this)), Properties(FProperties.get())
{
    SetTableDef(VelkadoDef->PointOfSales());
    TableDef()->GetItem(VelkadoDef->PointOfSales()->SortNumber())->SortNumber = 1;
}

TPointOfSalesFX::~TPointOfSalesFX() = default;

int TPointOfSalesFX::GetNumberFromText(const QString& AText)
{
    // The constructor's condition leaves the deleted ones out and lets a live point of sale
    // without a mark (NULL) through; a filter MarkAsDeleted = 0 would drop it.
    TPointOfSalesFX fx(nullptr, TXState::GetDefaultState());
    fx.Properties->SetText(AText);
    fx.Open();
    return fx.IsEmpty() ? -1 : fx.Properties->Number();
}

int TPointOfSalesFX::RecordCount(bool AIncludeMarkAsDeleted)
{
    TPointOfSalesFX fx;
    fx.SelectSQL().Add(QStringLiteral("SELECT COUNT(*) FROM PointOfSales") + fx.GetTableHintSQL());
    fx.WhereSQL().Clear();
    if (!AIncludeMarkAsDeleted)
        fx.WhereSQL().Add(QStringLiteral("AND ISNULL(MarkAsDeleted, 0) = 0"));
    fx.ClearSortOrder();
    TBasicClient* client = fx.Client();
    client->Open();
    return client->IsEmpty() ? 0 : client->Fields(0)->AsInteger();
}

TPointOfSalesFX* TPointOfSalesFX::Shared()
{
    if (!GShared) {
        auto fx = std::make_unique<TPointOfSalesFX>();
        // Deleted ones too: the constructor's condition is not wanted here.
        fx->SelectSQL().Add(QStringLiteral("SELECT * FROM PointOfSales") + fx->GetTableHintSQL());
        fx->WhereSQL().Clear();
        fx->Client()->Open();
        GShared = std::move(fx);
    }
    return GShared.get();
}

namespace PointOfSalesFX {
void TUnitController::Initialization() { GShared.reset(); }
void TUnitController::Finalization() { GShared.reset(); }
}   // namespace PointOfSalesFX
