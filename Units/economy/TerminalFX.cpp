#include "Units/economy/TerminalFX.h"

#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"

#include <memory>

namespace {

const QString CashboxCountLine = QStringLiteral(
    ", (SELECT Count(*) FROM CashboxTerminalXTab CTX WHERE CTX.FkTerminal = TerminalNumber) AS CashboxCount");

}   // namespace

const QString TTerminalFX::SharedName = QStringLiteral("TTerminalFX_Shared");

bool TTerminalFX::IsNightAuditRunning(TDbState* AState)
{
    try {
        TBaseQuery query(nullptr, AState);
        query.SQL().SetText(QStringLiteral("/*TTerminalFX.IsNightAuditRunning*/ SELECT TOP 1 1 FROM Terminals WITH "
                                           "(NOLOCK) WHERE NightAuditRunning>0"));
        query.Open();
        return !query.Eof();
    } catch (const std::exception&) {
        return false;
    }
}

TTerminalFX* TTerminalFX::Shared()
{
    if (auto* shared = dynamic_cast<TTerminalFX*>(Nexus().FindComponent(SharedName)))
        return shared;
    auto created = std::make_unique<TTerminalFX>();
    created->SetName(SharedName);
    created->SelectTruncName();
    created->Client()->Open();
    return static_cast<TTerminalFX*>(Nexus().InsertComponent(SharedName, std::move(created)));
}

void TTerminalFX::SelectTruncName()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectTruncName"),
                    QStringLiteral("SELECT TerminalNumber, LTRIM(RTRIM(Name)) AS Name, PaymentBarVisible, "
                                   "CalendarVisible, LastLoginInfo"));
    SelectSQL().Add(QStringLiteral(", TerminateOnce, NightAuditRunning, KeyPuncherNumber, IsTablet, Location"));
    SelectSQL().Add(CashboxCountLine);
    SelectSQL().Add(QStringLiteral("FROM Terminals") + GetTableHintSQL());
    SelectSQL().EndUpdate();
}

void TTerminalFX::Select4Edit()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("Select4Edit"), QStringLiteral("SELECT *"));
    SelectSQL().Add(CashboxCountLine);
    SelectSQL().Add(QStringLiteral("FROM Terminals") + GetTableHintSQL());
    SelectSQL().EndUpdate();
}

bool TTerminalFX::FindName(const QString& ATerminalName)
{
    if (!HasClient() || !Client()->Active())
        return false;
    return Client()->Locate(VelkadoDef->Terminals()->Name(), Variant(ATerminalName),
                            TLocateOptions{TLocateOption::loCaseInsensitive});
}

bool TTerminalFX::IsTablet(const QString& ATerminalName)
{
    const QString isTablet = VelkadoDef->Terminals()->IsTablet();
    if (!FindName(ATerminalName) || !FieldExist(isTablet))
        return false;
    return GetAsBoolean(isTablet);
}
