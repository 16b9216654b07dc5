#include "Units/productcore/ProductColorXTABFX.h"

#include "Units/data/BasicClient.h"

void TProductColorXTABFX::SelectColor(int AProductID)
{
    // The condition replaces that of an earlier product: one instance serves several in turn.
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND ProductNumber = ") + QString::number(AProductID));
}

QList<int> TProductColorXTABFX::GetColorIDsAsList(int AProductID, bool AUseInternalList)
{
    if (AUseInternalList)
        FColorIDs.clear();
    QList<int> ids;
    SelectColor(AProductID);
    TBasicClient* rows = Client();
    rows->Close();
    rows->Open();
    for (rows->First(); !rows->Eof(); rows->Next())
        ids << rows->FieldByName(VelkadoDef->ProductColorXTAB()->ColorID())->AsInteger();
    rows->Close();
    if (AUseInternalList)
        FColorIDs = ids;
    return ids;
}

QList<int> TProductColorXTABFX::ColorIDsAsList(int AProductID)
{
    TProductColorXTABFX fx;
    return fx.GetColorIDsAsList(AProductID, false);
}

QList<int> TProductColorXTABFX::ColorIDsAsList()
{
    const TProductColorXTABDef* def = VelkadoDef->ProductColorXTAB();
    TProductColorXTABFX fx;
    fx.SelectSQL().BeginUpdate();
    fx.SelectSQL().Clear();
    fx.SelectSQL().Add(QStringLiteral("SELECT DISTINCT %1 FROM %2 (NOLOCK)").arg(def->ColorID(), def->TableName()));
    fx.SelectSQL().EndUpdate();
    fx.SetOrderBySQL(QStringLiteral("ORDER BY %1").arg(def->ColorID()));
    fx.Open();
    QList<int> ids;
    for (fx.First(); !fx.Eof(); fx.Next())
        ids << fx.FieldByName(def->ColorID())->AsInteger();
    return ids;
}

void TProductColorXTABFX::DeleteAll()
{
    if (HasClient() && Client()->Active())
        Client()->DeleteAll();
}

void TProductColorXTABFX::SetColorIDsFromList(int AProductID, const QList<int>& AList)
{
    TBasicClient* rows = Client();
    if (!rows->Active()) {
        SelectColor(AProductID);
        rows->Open();
    }
    // A colour that stays keeps its row: an apply writes the new rows before it deletes, so
    // a deleted and added again colour would meet its own key. A colour listed twice is
    // added once.
    const TProductColorXTABDef* def = VelkadoDef->ProductColorXTAB();
    QList<int> present;
    rows->First();
    while (!rows->Eof()) {
        const int color = rows->FieldByName(def->ColorID())->AsInteger();
        if (AList.contains(color) && !present.contains(color)) {
            present << color;
            rows->Next();
        } else {
            rows->Delete();
        }
    }
    for (const int color : AList) {
        if (present.contains(color))
            continue;
        present << color;
        rows->Append();
        rows->FieldByName(def->ProductNumber())->SetAsInteger(AProductID);
        rows->FieldByName(def->ColorID())->SetAsInteger(color);
        rows->Post();
    }
}

void TProductColorXTABFX::DeleteColor(TDbState* AState, int AColorID)
{
    TProductColorXTABFX fx(nullptr, AState);
    fx.Properties->SetColorID(AColorID);
    fx.Delete();
    fx.ExecSQL(false, true);
}
