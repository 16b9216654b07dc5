#include "Units/settings/LogVelkadoFX.h"

#include "Units/data/BasicClient.h"
#include "Units/settings/InsertedRow.h"

int TLogVelkadoFX::Log(TDbState* AState, TDateTime ADateTime, int AUserIDNumber, const QString& AText)
{
    TLogVelkadoFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetDateStamp(ADateTime);
    fx.Properties->SetUserIdNumber(AUserIDNumber);
    fx.Properties->SetText(AText);
    return ExecInsert(fx, QStringLiteral("Log"));
}

bool TLogVelkadoFX::Find(int AValue)
{
    if (!HasClient())
        return false;
    return Client()->Locate(QStringLiteral("FkViewLineId"), Variant(AValue));
}

void TLogVelkadoFX::Select4ViewLog1()
{
    static const QString viewId = QStringLiteral("ViewId");
    TTableDef* def = TableDef();
    if (def->Exist(viewId) < 0)
        def->Add(*def->GetItem(VelkadoDef->LogVelkado()->UserIdNumber()), viewId);
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("Select4VarTypes"), QStringLiteral("SELECT * FROM LogVelkado LP (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN ViewLog1 VL1 (NOLOCK) ON VL1.FkVelkadoLog = LP.LogNumber"));
    SelectSQL().EndUpdate();
}
