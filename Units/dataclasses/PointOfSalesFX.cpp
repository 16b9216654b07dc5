#include "Units/dataclasses/PointOfSalesFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/data/StoredProcCL.h"
#include "Units/foundation/IntegerCL.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"

namespace {
std::unique_ptr<TPointOfSalesFX> GShared;

const QString InactivateProcedure = QStringLiteral("InactivatePOS");

// The references to a point of sale: table and column, and for link tables the other key
// column, where a link the new point of sale already has is dropped rather than doubled.
const struct {
    const char* Table;
    const char* Column;
    const char* OtherKey;
} PosReferences[] = {
    {"Customer", "PointOfSaleNumber", nullptr},
    {"ProductTypes", "PointOfSaleNumber", nullptr},
    {"Reservations", "POINTOFSALE", nullptr},
    {"SegmentPointOfSaleXTab", "PointOfSaleNumber", "SegmentNumber"},
    {"CategoryPosXTab", "FkPos", "FkCategory"},
    {"ProductPOSXtab", "PointOfSaleNumber", "ProductNumber"},
};

// Every reference to OldPOS moves to NewPOS and OldPOS is marked deleted; in the caller's
// transaction.
void InactivatePOS(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDbParams params{{QStringLiteral("Old"), ACall.Param(QStringLiteral("OldPOS"))},
                           {QStringLiteral("New"), ACall.Param(QStringLiteral("NewPOS"))}};
    int rows = 0;
    for (const auto& ref : PosReferences) {
        const QString table = QString::fromLatin1(ref.Table), column = QString::fromLatin1(ref.Column);
        if (ref.OtherKey)
            rows += session.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :Old AND %3 IN "
                                                   "(SELECT k.%3 FROM %1 k WHERE k.%2 = :New)")
                                        .arg(table, column, QString::fromLatin1(ref.OtherKey)),
                                    params);
        rows += session.Execute(QStringLiteral("UPDATE %1 SET %2 = :New WHERE %2 = :Old").arg(table, column), params);
    }
    rows += session.Execute(QStringLiteral("UPDATE PointOfSales SET MarkAsDeleted = 1 WHERE Number = :Old"), params);
    ACall.SetRowsAffected(rows);
}
}   // namespace

TPointOfSalesFX::TPointOfSalesFX(TObject* AOwner, TDbState* AState)
    : TProductBaseFX(AOwner, AState), FProperties(std::make_unique<TPointOfSalesAccess>(this)), Properties(FProperties.get())
{
    SetTableDef(VelkadoDef->PointOfSales());
    TableDef()->GetItem(VelkadoDef->PointOfSales()->SortNumber())->SortNumber = 1;
}

TPointOfSalesFX::~TPointOfSalesFX() = default;

void TPointOfSalesFX::SelectAll()
{
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TPointOfSalesFX.SelectAll*/"));
    SelectSQL().Add(QStringLiteral("SELECT * FROM PointOfSales") + GetTableHintSQL());
    IncludeMarkAsDeleted(true);
}

void TPointOfSalesFX::SelectForSetup()
{
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TPointOfSalesFX.SelectForSetup*/"));
    SelectSQL().Add(QStringLiteral("SELECT Number, Text, VATcode, Description, CAST(ISNULL(MarkAsDeleted, 0) AS BIT) AS "
                                   "MarkAsDeleted, SortNumber,"));
    SelectSQL().Add(QStringLiteral("RogerKeyCardAddKeyAction, RogerKeyCardCheckOutAction"));
    SelectSQL().Add(QStringLiteral("FROM PointOfSales") + GetTableHintSQL());
    IncludeMarkAsDeleted(true);
}

void TPointOfSalesFX::SelectOnlyActive()
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(MarkAsDeleted, 0) = 0"));
}

void TPointOfSalesFX::SelectForRatesPlanDropDown(const QString& ASegmentNumberCSV, bool AFilterOnSegment)
{
    const TIntegerList segments = TIntegerList::Parse(ASegmentNumberCSV);
    const TPointOfSalesDef& pos = *VelkadoDef->PointOfSales();
    const TSegmentPointOfSaleXTabDef& links = *VelkadoDef->SegmentPointOfSaleXTab();
    ClearSQL(true);
    SelectSQL().Add(QStringLiteral("SELECT * FROM %1 pos (NOLOCK)").arg(pos.TableName()));
    if (!segments.IsEmpty() && AFilterOnSegment)
        SelectSQL().Add(QStringLiteral("INNER JOIN %1 spx ON pos.%2 = spx.%3 and spx.%4 in (%5)")
                            .arg(links.TableName(), pos.Number(), links.PointOfSaleNumber(), links.SegmentNumber(),
                                 segments.CSV()));
    SetOrderBySQL(QStringLiteral("ORDER BY %1").arg(pos.SortNumber()));
}

void TPointOfSalesFX::SelectForReceptionDropDown(const QString& AProductNumberCSV, int ASegmentNumber, bool AOnePos,
                                                 bool AFilterOnSegment)
{
    const TIntegerList products = TIntegerList::Parse(AProductNumberCSV);
    const TPointOfSalesDef& pos = *VelkadoDef->PointOfSales();
    const TSegmentPointOfSaleXTabDef& segments = *VelkadoDef->SegmentPointOfSaleXTab();
    const TProductPOSXtabDef& links = *VelkadoDef->ProductPOSXtab();
    ClearSQL(true);
    SelectSQL().Add(QStringLiteral("SELECT * FROM %1 pos (NOLOCK)").arg(pos.TableName()));
    if (ASegmentNumber > 0 && AFilterOnSegment)
        SelectSQL().Add(QStringLiteral("INNER JOIN %1 spx ON pos.%2 = spx.%3 and spx.%4 = %5")
                            .arg(segments.TableName(), pos.Number(), segments.PointOfSaleNumber(), segments.SegmentNumber())
                            .arg(ASegmentNumber));
    if (AOnePos && products.Count() == 1) {
        SelectSQL().Add(QStringLiteral("INNER JOIN %1 posx (NOLOCK) ON pos.%2 = posx.%3 AND posx.%4 = %5")
                            .arg(links.TableName(), pos.Number(), links.PointOfSaleNumber(), links.ProductNumber())
                            .arg(products.Items().first()));
    } else if (AOnePos && products.Count() > 1) {
        WhereSQL().BeginUpdate();
        WhereSQL().Add(QStringLiteral("WHERE pos.%1 IN (").arg(pos.Number()));
        for (int i = 0; i < products.Count(); ++i) {
            if (i > 0)
                WhereSQL().Add(QStringLiteral("INTERSECT"));
            WhereSQL().Add(QStringLiteral("SELECT %1 FROM %2").arg(links.PointOfSaleNumber(), links.TableName()));
            WhereSQL().Add(QStringLiteral("WHERE %1 = %2").arg(links.ProductNumber()).arg(products.Items().at(i)));
        }
        WhereSQL().Add(QStringLiteral(")"));
        WhereSQL().EndUpdate();
    }
    SetOrderBySQL(QStringLiteral("ORDER BY %1").arg(pos.SortNumber()));
}

bool TPointOfSalesFX::Exists(int APOSNumber)
{
    // A lookup: the dataset's cursor is not moved.
    const QString number = VelkadoDef->PointOfSales()->Number();
    return !ActiveDataset()->Lookup(number, Variant(APOSNumber), number).IsNull();
}

bool TPointOfSalesFX::IsPOS(int aPOS)
{
    // The constructor's condition lets an unset mark through, as GetNumberFromText.
    TPointOfSalesFX fx;
    fx.Properties->SetNumber(aPOS);
    fx.Open();
    return !fx.IsEmpty();
}

QString TPointOfSalesFX::PointOfSalesText(int aPointOfSalesNumber)
{
    TPointOfSalesFX fx;
    fx.Properties->SetNumber(aPointOfSalesNumber);
    fx.Open();
    return fx.IsEmpty() ? QString() : fx.Properties->Text();
}

void TPointOfSalesFX::Inactivate(TDbState* aState, int aBasePOS, int aTargetPOS)
{
    TStoredProcCL::RunMergeIfExists(aState, QStringLiteral("TPointOfSalesFX.Inactivate"), InactivateProcedure, QStringLiteral("OldPOS"), aBasePOS,
                                    QStringLiteral("NewPOS"), aTargetPOS);
}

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
        // The points of sale not marked as deleted (the constructor's condition): what the
        // criteria offer and the lookups name.
        fx->SelectSQL().Add(QStringLiteral("SELECT * FROM PointOfSales") + fx->GetTableHintSQL());
        fx->Client()->Open();
        GShared = std::move(fx);
    }
    return GShared.get();
}

namespace PointOfSalesFX {
void TUnitController::Initialization()
{
    GShared.reset();
    DbRegisterProcedure({InactivateProcedure,
                         {DbIn(QStringLiteral("OldPOS"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("NewPOS"), TDbDataType::dtInteger)},
                         &InactivatePOS});
}
void TUnitController::Finalization() { GShared.reset(); }
}   // namespace PointOfSalesFX
