#include "Units/reservations/SegmentFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/data/DataComponents.h"
#include "Units/data/StoredProcCL.h"
#include "Units/foundation/IntegerCL.h"

#include <memory>

namespace {

std::unique_ptr<TSegmentFX> GShared;

const QString InactivateProcedure = QStringLiteral("InactivateSegment");

}   // namespace

TSegmentFX::TSegmentFX(TObject* AOwner, TDbState* AState) : TBaseSegmentsFX(AOwner, AState)
{
    TableDef()->GetItem(VelkadoDef->Segments()->SortNumber())->SortNumber = 1;
}

void TSegmentFX::SelectAll()
{
    SelectSQL().Add(this, QStringLiteral("SelectAll"), QStringLiteral("SELECT * FROM Segments") + GetTableHintSQL());
}

void TSegmentFX::SelectOnlyActive()
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(MarkAsDeleted, 0) = 0"));
}

void TSegmentFX::SelectSegmentsForMIS()
{
    SelectOnlyActive();
    SetOrderBySQL(QStringLiteral("ORDER BY Text"));
}

void TSegmentFX::SelectForDropDown(const QString& AProductNumberCSV, bool AOneSegment)
{
    const TIntegerList products = TIntegerList::Parse(AProductNumberCSV);
    const TSegmentsDef& segments = *VelkadoDef->Segments();
    const TProductSegmentsXTabDef& links = *VelkadoDef->ProductSegmentsXTab();
    ClearSQL(true);
    SelectSQL().Add(QStringLiteral("SELECT * FROM %1 s (NOLOCK)").arg(segments.TableName()));
    if (AOneSegment && products.Count() == 1) {
        SelectSQL().Add(QStringLiteral("INNER JOIN %1 spx (NOLOCK) ON s.%2 = spx.%3 AND spx.%4 = %5")
                            .arg(links.TableName(), segments.Number(), links.SegmentNumber(), links.ProductNumber())
                            .arg(products.Items().first()));
    } else if (AOneSegment && products.Count() > 1) {
        WhereSQL().BeginUpdate();
        WhereSQL().Add(QStringLiteral("WHERE s.%1 IN (").arg(segments.Number()));
        for (int i = 0; i < products.Count(); ++i) {
            if (i > 0)
                WhereSQL().Add(QStringLiteral("INTERSECT"));
            WhereSQL().Add(QStringLiteral("SELECT %1 FROM %2").arg(links.SegmentNumber(), links.TableName()));
            WhereSQL().Add(QStringLiteral("WHERE %1 = %2").arg(links.ProductNumber()).arg(products.Items().at(i)));
        }
        WhereSQL().Add(QStringLiteral(")"));
        WhereSQL().EndUpdate();
    }
    SelectOnlyActive();
    SetOrderBySQL(QStringLiteral("ORDER BY SortNumber, Text"));
}

bool TSegmentFX::Exists(int ASegmentNumber)
{
    const QString number = VelkadoDef->Segments()->Number();
    return !ActiveDataset()->Lookup(number, Variant(ASegmentNumber), number).IsNull();
}

int TSegmentFX::RecordCount(bool AIncludeMarkAsDeleted)
{
    TSegmentFX fx;
    fx.SelectSQL().Add(QStringLiteral("SELECT COUNT(*) FROM Segments") + fx.GetTableHintSQL());
    fx.WhereSQL().Clear();
    if (!AIncludeMarkAsDeleted)
        fx.WhereSQL().Add(QStringLiteral("AND ISNUll(MarkAsDeleted, 0) = 0"));
    // A count takes no order.
    fx.ClearSortOrder();
    TBasicClient* client = fx.Client();
    client->Open();
    return client->IsEmpty() ? 0 : client->Fields(0)->AsInteger();
}

bool TSegmentFX::IsSegment(int aSegment)
{
    TSegmentFX fx;
    fx.Properties->SetNumber(aSegment);
    // An unset MarkAsDeleted is an active segment.
    fx.SelectOnlyActive();
    fx.Open();
    return !fx.IsEmpty();
}

TSegmentFX* TSegmentFX::Shared()
{
    return ReservationSQL::OpenedOnce(GShared);
}

QString TSegmentFX::SegmentText(int aSegmentNumber)
{
    TSegmentFX fx;
    fx.Properties->SetNumber(aSegmentNumber);
    fx.Open();
    return fx.IsEmpty() ? QString() : fx.Properties->Text();
}

void TSegmentFX::Inactivate(TDbState* aState, int aBaseSegment, int aTargetSegment)
{
    TStoredProcCL::RunMergeIfExists(aState, QStringLiteral("TSegmentFX.Inactivate"), InactivateProcedure, QStringLiteral("OldSegment"), aBaseSegment,
                                    QStringLiteral("NewSegment"), aTargetSegment);
}

void TSegmentFX::AfterUpdateRecord(TDatasetProviderVelkado& Sender, TDeltaRecord& DeltaDS, TUpdateKind UpdateKind)
{
    TBaseSegmentsFX::AfterUpdateRecord(Sender, DeltaDS, UpdateKind);
    if (UpdateKind != TUpdateKind::ukInsert || !OnNewKey)
        return;
    const Variant tempKey = DeltaDS.PostedValue(VelkadoDef->Segments()->Number());
    Variant newKey;
    if (GetIdentity(newKey, false))
        OnNewKey(tempKey.IsNull() || tempKey.IsEmpty() ? 0 : tempKey.AsInteger(), newKey.AsInteger());
}

namespace SegmentFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    std::unique_ptr<TSegmentFX> freed = std::move(GShared);
    freed.reset();
}

}   // namespace SegmentFX
