#include "Units/output/PrinterFX.h"

#include "Platform/reporting/PrinterList.h"
#include "Units/data/BasicClient.h"
#include "Units/output/OutputTL.h"
#include "Units/output/TerminalRules.h"

#include <memory>

namespace {

std::unique_ptr<TPrinterFX> GSharedKitchen;
std::unique_ptr<TPrinterFX> GSharedPrinterSetup;

// Printers that a remote desktop session brings along carry this in their names.
const QString SessionMark = QStringLiteral("SESSION");

}   // namespace

void TPrinterFX::SelectKitchen()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT DISTINCT Printers.PrinterNumber, LTRIM(RTRIM(Printers.Name)) AS Name, "
                                   "Printers.FullPath, Printers.EscapeCode FROM Printers") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("INNER JOIN PrinterSetupXTab WITH (NOLOCK) ON Printers.PrinterNumber="
                                   "PrinterSetupXTab.PrinterNumber INNER JOIN"));
    // A rule names its printer type by key; the type's PrinterTypeNumber is the kind.
    SelectSQL().Add(QStringLiteral("PrinterTypes  WITH (NOLOCK) ON PrinterSetupXTab.PrinterTypeNumber=PrinterTypes.PkPrinterType"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND (PrinterTypes.PrinterTypeNumber=%1)").arg(int(TDocumentType::dtKitchen)));
    WhereSQL().EndUpdate();
}

void TPrinterFX::SelectSetup(const QString& ATerminalName)
{
    const QString hint = GetTableHintSQL();
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectSetup"),
                    QStringLiteral("SELECT Printers.PrinterNumber, Printers.Name, Printers.FullPath, Printers.EscapeCode, "
                                   "PrinterSetupXTab.PrinterTypeNumber"));
    SelectSQL().Add(TerminalRules::FromPrintersOfRules(hint));
    const QString condition = TerminalRules::NameCondition(ATerminalName);
    if (!condition.isEmpty())
        SelectSQL().Add(condition);
    SelectSQL().EndUpdate();
    TerminalRules::BindName(*this, ATerminalName);
}

TPrinterFX* TPrinterFX::SharedKitchen()
{
    if (!GSharedKitchen) {
        auto made = std::make_unique<TPrinterFX>();
        made->SelectKitchen();
        made->Client()->Open();
        GSharedKitchen = std::move(made);
    }
    return GSharedKitchen.get();
}

TPrinterFX* TPrinterFX::SharedPrinterSetup(const QString& ATerminalName)
{
    if (!GSharedPrinterSetup) {
        auto made = std::make_unique<TPrinterFX>();
        made->SelectSetup(ATerminalName);
        made->Client()->Open();
        GSharedPrinterSetup = std::move(made);
    }
    return GSharedPrinterSetup.get();
}

QString TPrinterFX::ExtractPrinterName(const QString& APrinterNamePart)
{
    return ExtractPrinterName(APrinterNamePart, TppPrinterList::Shared().Printers());
}

QString TPrinterFX::ExtractPrinterName(const QString& APrinterNamePart, const QStringList& APrinters)
{
    const QString part = APrinterNamePart.toUpper();
    QStringList candidates;
    for (const QString& printer : APrinters) {
        const QString name = printer.toUpper();
        if (name.contains(part) || part.contains(name))
            candidates << printer;
    }
    if (candidates.isEmpty())
        return APrinterNamePart;
    if (candidates.size() == 1)
        return candidates.first();
    for (const QString& candidate : candidates)
        if (candidate == APrinterNamePart)
            return candidate;
    for (const QString& candidate : candidates)
        if (!candidate.toUpper().contains(SessionMark))
            return candidate;
    return candidates.first();
}

bool TPrinterFX::SendEscape(const QString& /*PrinterName*/, const QString& /*AEscapeCode*/, int /*ACount*/)
{
    return false;
}

namespace PrinterFX {

void TUnitController::Initialization()
{
    GSharedKitchen.reset();
    GSharedPrinterSetup.reset();
}

void TUnitController::Finalization()
{
    GSharedKitchen.reset();
    GSharedPrinterSetup.reset();
}

}   // namespace PrinterFX
