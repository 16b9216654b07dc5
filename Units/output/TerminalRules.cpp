#include "Units/output/TerminalRules.h"

#include "Units/data/ExtQuery.h"
#include "Units/schema/VelkadoFX.h"

namespace {

const QString ParamName = QStringLiteral("TerminalName");

}   // namespace

namespace TerminalRules {

QString FromPrintersOfRules(const QString& ATableHint)
{
    return QStringLiteral("FROM Printers") + ATableHint + QStringLiteral("INNER JOIN PrinterSetupXTab") + ATableHint +
           QStringLiteral("ON Printers.PrinterNumber = PrinterSetupXTab.PrinterNumber INNER JOIN Terminals") +
           ATableHint + QStringLiteral("ON Terminals.TerminalNumber = PrinterSetupXTab.TerminalNumber");
}

QString NameCondition(const QString& ATerminalName)
{
    return ATerminalName.isEmpty() ? QString() : QStringLiteral("WHERE Terminals.Name = :") + ParamName;
}

void BindName(TExtQuery& AQuery, const QString& ATerminalName)
{
    if (ATerminalName.isEmpty())
        return;
    // A column of the definition named like the parameter: its value fills the parameter,
    // and as the text names the parameter it adds no condition of its own.
    TTableDef* def = AQuery.TableDef();
    if (def->Exist(ParamName) < 0)
        def->Add(*VelkadoDef->Terminals()->GetItem(VelkadoDef->Terminals()->Name()), ParamName);
    AQuery.SetAsString(ParamName, ATerminalName);
}

}   // namespace TerminalRules
