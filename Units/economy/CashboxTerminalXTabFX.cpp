#include "Units/economy/CashboxTerminalXTabFX.h"

void TCashboxTerminalXTabFX::SelectWithCashboxInfo()
{
    // The terminal's filter value names CTX.FkTerminal, the hotel's a column of the cash box.
    TTableDef* def = TableDef();
    def->PrefixAllAttr(QStringLiteral("CTX"));
    const QString customerHotel = VelkadoDef->CashBox()->FK_CustomerHotel();
    def->Add(*def->GetItem(VelkadoDef->CashBoxTerminalXTab()->FkCashBox()), customerHotel);
    def->GetItem(customerHotel)->FieldNamePrefix = QStringLiteral("CB");

    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TCashboxTerminalXTabFX.SelectWithCashboxInfo(Terminal)*/"));
    SelectSQL().Add(QStringLiteral("DECLARE @FkTerminal INT, @FkCustomerHotel INT"));
    SelectSQL().Add(QStringLiteral("SET @FkTerminal = :FkTerminal SET @FkCustomerHotel = :FK_CustomerHotel"));
    SelectSQL().Add(QStringLiteral("select CTX.*, CB.PK_CashBox, CB.Name, CB.Amount, CB.CashRegisterMarking"));
    SelectSQL().Add(QStringLiteral("from dbo.CashBoxTerminalXTab CTX with (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  inner join dbo.CashBox CB with (NOLOCK) on CTX.FkCashbox = CB.PK_Cashbox"));
    SelectSQL().Add(QStringLiteral("WHERE CTX.FkTerminal = @FkTerminal AND CB.FK_CustomerHotel = @FkCustomerHotel AND "
                                   "ISNULL(MarkAsDeleted, 0) = 0"));
    SelectSQL().EndUpdate();
    CreateSQL();
}
