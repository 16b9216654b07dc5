#include "Units/economy/TerminalFX.h"

#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"

#include "Units/data/DataComponents.h"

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

bool TTerminalFX::SetNightAuditRunning(TDbState* XState, const QString& ATerminal, bool Running)
{
    TTerminalFX terminal(nullptr, XState);
    if (Running) {
        terminal.Properties->SetName(ATerminal);
        TBasicClient* rows = terminal.Client();
        rows->Open();
        if (rows->IsEmpty()) {
            rows->Append();
            terminal.Properties->SetName(ATerminal);
        } else {
            rows->Edit();
        }
        terminal.Properties->SetTerminateOnce(false);
        terminal.Properties->SetNightAuditRunning(true);
        try {
            rows->Post();
            return rows->ExtApplyUpdates();
        } catch (const std::exception&) {
            return false;
        }
    }
    try {
        terminal.Edit();
        terminal.Properties->SetTerminateOnce(false);
        terminal.Properties->SetNightAuditRunning(false);
        return terminal.ExecSQL(false, true) > 0;
    } catch (const std::exception&) {
        return false;
    }
}

int TTerminalFX::GetKeyPuncherFromName(const QString& ATerminalName)
{
    constexpr int NoKeyPuncher = -1;
    TTerminalFX terminal;
    terminal.Properties->SetName(ATerminalName);
    terminal.Open();
    if (terminal.IsEmpty())
        return NoKeyPuncher;
    bool ok = false;
    const int number = terminal.Properties->KeyPuncherNumber().trimmed().toInt(&ok);
    return ok ? number : NoKeyPuncher;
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

bool TTerminalFX::GotoTerminateAll()
{
    if (!HasClient() || !Client()->Active())
        return false;
    return Client()->Locate(VelkadoDef->Terminals()->TerminateAll(), Variant(true));
}

bool TTerminalFX::OptionShown(const QString& ATerminalName, const QString& AColumn)
{
    if (!FindName(ATerminalName) || !FieldExist(AColumn) || IsNull(AColumn))
        return true;
    return GetAsBoolean(AColumn);
}

bool TTerminalFX::IsCalendarVisible(const QString& ATerminalName)
{
    return OptionShown(ATerminalName, VelkadoDef->Terminals()->CalendarVisible());
}

bool TTerminalFX::IsPaymentBarVisible(const QString& ATerminalName)
{
    return OptionShown(ATerminalName, VelkadoDef->Terminals()->PaymentBarVisible());
}

void TTerminalFX::UpdateTerminalProperties(const QString& ATerminalName, bool aIsTabletNew, bool aIsTabletOld,
                                           bool aPaymentBarVisibleNew, bool aPaymentBarVisibleOld, bool aCalendarVisibleNew,
                                           bool aCalendarVisibleOld)
{
    Properties->SetName(ATerminalName);
    Edit();
    if (aIsTabletNew != aIsTabletOld)
        Properties->SetIsTablet(aIsTabletNew);
    if (aPaymentBarVisibleNew != aPaymentBarVisibleOld)
        Properties->SetPaymentBarVisible(aPaymentBarVisibleNew);
    if (aCalendarVisibleNew != aCalendarVisibleOld)
        Properties->SetCalendarVisible(aCalendarVisibleNew);
}

void TTerminalFX::ConnectTerminal(const QString& ATerminalName, bool ATerminateOnce)
{
    Close();
    if (ATerminateOnce) {
        Edit();
        Properties->SetTerminateOnce(false);
    } else {
        Insert();
        Properties->SetName(ATerminalName);
        Properties->SetNightAuditRunning(false);
    }
}
