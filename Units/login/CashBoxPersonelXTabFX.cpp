#include "Units/login/CashBoxPersonelXTabFX.h"

void TCashBoxPersonelXTabFX::SelectWithCashboxInfo()
{
    // The cash box's department, named as in table CashBox.
    const QString& department = VelkadoDef->CashBox()->FK_Department();
    TTableDef* def = TableDef();
    def->PrefixAllAttr(QStringLiteral("CPX"));
    def->Add(*def->GetItem(VelkadoDef->CashBoxPersonelXTab()->FK_CashBox()), department);
    def->GetItem(department)->FieldNamePrefix = QStringLiteral("CB");
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectWithCashboxInfo(Personel)"), QString());
    SelectSQL().Add(QStringLiteral("select CPX.*, CB.PK_CashBox, CB.Name, CB.Amount, CB.CashRegisterMarking"));
    SelectSQL().Add(QStringLiteral("from dbo.CashBoxPersonelXTab CPX with (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  inner join dbo.CashBox CB with (NOLOCK) on CPX.FK_Cashbox = CB.PK_Cashbox"));
    SelectSQL().EndUpdate();
    Properties->SetFK_Personel(0);
    SetAsInteger(department, 0);
    PrepareStatement();
}

bool TCashBoxPersonelXTabFX::DeleteForPersonel(TDbState* AXState, int AUserIdNumber)
{
    if (AUserIdNumber > 0) {
        TBaseQuery query(nullptr, AXState);
        query.SQL().Add(QStringLiteral("/*TCashBoxPersonelXTabFX.DeleteForPersonel*/DELETE CashBoxPersonelXTab "
                                       "WHERE FK_Personel = %1")
                            .arg(AUserIdNumber));
        query.ExecSQL();
    }
    return true;
}
