#include "Units/economy/TerminalFX.h"

#include "Units/data/BasicClient.h"

namespace {

const QString CashboxCountLine = QStringLiteral(
    ", (SELECT Count(*) FROM CashboxTerminalXTab CTX WHERE CTX.FkTerminal = TerminalNumber) AS CashboxCount");

}   // namespace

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
