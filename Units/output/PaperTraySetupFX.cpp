#include "Units/output/PaperTraySetupFX.h"

#include "Units/data/BasicClient.h"
#include "Units/output/TerminalRules.h"

#include <memory>

namespace {

std::unique_ptr<TPaperTraySetupFX> GSharedSetup;

TPaperTraySetupFX* Shared(const QString& aTerminalName, void (TPaperTraySetupFX::*ASelect)(const QString&))
{
    if (!GSharedSetup) {
        auto made = std::make_unique<TPaperTraySetupFX>();
        (made.get()->*ASelect)(aTerminalName);
        made->Client()->Open();
        GSharedSetup = std::move(made);
    }
    return GSharedSetup.get();
}

}   // namespace

void TPaperTraySetupFX::SelectSetup(const QString& aTerminalName)
{
    const QString hint = GetTableHintSQL();
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectSetup"), QStringLiteral("SELECT * FROM PaperTraySetup") + hint);
    SelectSQL().Add(QStringLiteral("WHERE PaperTraySetup.PrinterNumber IN (SELECT DISTINCT Printers.PrinterNumber"));
    SelectSQL().Add(TerminalRules::FromPrintersOfRules(hint));
    const QString condition = TerminalRules::NameCondition(aTerminalName);
    if (!condition.isEmpty())
        SelectSQL().Add(condition);
    SelectSQL().Add(QStringLiteral(")"));
    SelectSQL().EndUpdate();
    TerminalRules::BindName(*this, aTerminalName);
}

void TPaperTraySetupFX::SelectSetup2(const QString& aTerminalName)
{
    const QString hint = GetTableHintSQL();
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectSetup2"), QStringLiteral("SELECT PaperTraySetup.* FROM PaperTraySetup") + hint);
    SelectSQL().Add(QStringLiteral("INNER JOIN PrinterSetupXTab") + hint +
                    QStringLiteral("ON PaperTraySetup.PrinterNumber = PrinterSetupXTab.PrinterNumber AND "
                                   "PaperTraySetup.DocTypeNumber = PrinterSetupXTab.PrinterTypeNumber"));
    const QString condition = TerminalRules::NameCondition(aTerminalName);
    if (!condition.isEmpty()) {
        SelectSQL().Add(QStringLiteral("INNER JOIN Terminals") + hint +
                        QStringLiteral("ON Terminals.TerminalNumber = PrinterSetupXTab.TerminalNumber"));
        SelectSQL().Add(condition);
    }
    SelectSQL().EndUpdate();
    TerminalRules::BindName(*this, aTerminalName);
}

TPaperTraySetupFX* TPaperTraySetupFX::SharedSetup(const QString& aTerminalName)
{
    return Shared(aTerminalName, &TPaperTraySetupFX::SelectSetup);
}

TPaperTraySetupFX* TPaperTraySetupFX::SharedSetup2(const QString& aTerminalName)
{
    return Shared(aTerminalName, &TPaperTraySetupFX::SelectSetup2);
}

namespace PaperTraySetupFX {

void TUnitController::Initialization()
{
    GSharedSetup.reset();
}

void TUnitController::Finalization()
{
    GSharedSetup.reset();
}

}   // namespace PaperTraySetupFX
