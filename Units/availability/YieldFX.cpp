#include "Units/availability/YieldFX.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/StringList.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/ProductKL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/StringsCL.h"

#include <memory>

namespace {

std::unique_ptr<TYieldFX> GShared;

const TYieldDef& Def() { return *VelkadoDef->Yield(); }

// The look-up dataset's fields.
const QString LookupKeyField = QStringLiteral("YieldFilterTypeNumber");
const QString LookupTextField = QStringLiteral("Text");

}   // namespace

TYieldFX* TYieldFX::Shared()
{
    if (!GShared) {
        auto fx = std::make_unique<TYieldFX>();
        fx->Client()->Open();
        GShared = std::move(fx);
    }
    return GShared.get();
}

int TYieldFX::GetFilterColorID(int AYieldNumber)
{
    TYieldFX fx;
    fx.Properties->SetYieldNumber(AYieldNumber);
    fx.Client()->Open();
    return fx.Client()->IsEmpty() ? 0 : fx.Properties->FilterColorID();
}

int TYieldFX::FilterColorID(int AYieldNumber)
{
    if (!Active() || !Client()->Locate(Def().YieldNumber(), Variant(AYieldNumber)))
        return 0;
    return Properties->FilterColorID();
}

void TYieldFX::FillYieldsIntoStrings(TStrings& AStrings)
{
    if (!Active())
        return;
    TBasicClient& rows = *Client();
    AStrings.BeginUpdate();
    try {
        AStrings.Clear();
        for (rows.First(); !rows.Eof(); rows.Next())
            AStrings.AddObject(Properties->FilterName(), TTStrings::IntToObject(Properties->YieldNumber()));
    } catch (...) {
        AStrings.EndUpdate();
        throw;
    }
    AStrings.EndUpdate();
}

bool TYieldFX::OnlineYieldFilterBelondsToHotel(int AHotelNumber, int AYieldNumber)
{
    if (AHotelNumber < 0)
        return true;
    TYieldFX fx;
    fx.SelectSQL().Add(&fx, QStringLiteral("OnlineYieldFilterBelondsToHotel"),
                       QStringLiteral("SELECT * FROM Yield Y WITH (NOLOCK) WHERE YieldNumber = %1").arg(AYieldNumber));
    fx.ClearSortOrder();
    fx.Client()->Open();
    if (fx.Client()->IsEmpty() || fx.Properties->FilterTypeNumber() != int(TYieldFilter::yfVelkadoOnline))
        return true;
    fx.Client()->Close();
    fx.Close();
    fx.SelectSQL().Add(&fx, QStringLiteral("OnlineYieldFilterBelondsToHotel"),
                       QStringLiteral("SELECT * FROM YieldOnlineRoomTypesXTab YORTX WITH (NOLOCK)INNER JOIN RoomTypes RT  WITH (NOLOCK)  "
                                      "ON YORTX.OnlineRoomTypeNumber = RT.OnlineRoomTypeNumber WHERE YORTX.YieldNumber = %1 "
                                      "AND RT.HotelNumber = %2")
                           .arg(AYieldNumber)
                           .arg(AHotelNumber));
    fx.Client()->Open();
    return !fx.Client()->IsEmpty();
}

void TYieldFX::SelectForSearch(const QString& AYieldName, const QString& /*AVisibleFields*/, bool AAllowWildcards)
{
    if (AAllowWildcards) {
        if (!AYieldName.isEmpty()) {
            WhereSQL().Clear();
            WhereSQL().Add(QStringLiteral("AND ") + TString::FormatCriteria(Def().FilterName(), AYieldName, false));
        }
        return;
    }
    QString text = AYieldName;
    text.remove(u'*');
    if (text.isEmpty())
        return;
    // The name reaches the statement as a parameter only.
    WhereSQL().Clear();
    SetAsString(Def().FilterName(), text + u'%');
    SetOperation(Def().FilterName(), TOperatorInWhereSet{TOperatorInWhere::oiwLIKE});
}

void TYieldFX::AddFilterTypeLookupField(TDataSet& ADataset)
{
    SetSelectMode(SelectMode() + TSelectMode::smAuto);
    int size = 0;
    for (const QString& text : YieldFilterTexts)
        size = std::max(size, int(text.size()));
    TTableDef& def = *TableDef();
    TAttribute& lookup = *def.Items(def.Add(YieldTypeStrField, TFieldType::ftString, size, false, true, false, 0, 0,
                                            Def().FilterTypeNumber(), LookupKeyField, VirtualLookupTable, LookupTextField));
    lookup.BasicTab = &ADataset;
    lookup.Original = false;
}

namespace YieldFX {
void TUnitController::Initialization() { GShared.reset(); }
void TUnitController::Finalization() { GShared.reset(); }
}   // namespace YieldFX
