#include "Units/conference/OnlineBookTypeHallXTabFX.h"

#include "Units/reservations/ReservationSQL.h"

namespace {

// Read on the state that writes next, so that its own uncommitted rows count.
bool LinkExists(TDbState* AState, int AHallNumber, int AOnlineBookTypeNumber)
{
    return ReservationSQL::FirstInteger(AState,
                                        QStringLiteral("/*TOnlineBookTypeHallXTabFX.Exists*/SELECT COUNT(*) FROM OnlineBookTypeHallXTab WITH (NOLOCK) "
                                                       "WHERE HallNumber = %1 AND OnlineBookTypeNumber = %2")
                                            .arg(AHallNumber)
                                            .arg(AOnlineBookTypeNumber),
                                        0) > 0;
}

}   // namespace

void TOnlineBookTypeHallXTabFX::Add(TDbState* AState, int AHallNumber, int AOnlineBookTypeNumber)
{
    if (LinkExists(AState, AHallNumber, AOnlineBookTypeNumber))
        return;
    TOnlineBookTypeHallXTabFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetHallNumber(AHallNumber);
    fx.Properties->SetOnlineBookTypeNumber(AOnlineBookTypeNumber);
    fx.ExecSQL();
}

bool TOnlineBookTypeHallXTabFX::Exists(int AHallNumber, int AOnlineBookTypeNumber)
{
    return LinkExists(nullptr, AHallNumber, AOnlineBookTypeNumber);
}

void TOnlineBookTypeHallXTabFX::Remove(TDbState* AState, int AHallNumber, int AOnlineBookTypeNumber)
{
    TOnlineBookTypeHallXTabFX fx(nullptr, AState);
    fx.Delete();
    fx.Properties->SetHallNumber(AHallNumber);
    fx.Properties->SetOnlineBookTypeNumber(AOnlineBookTypeNumber);
    fx.ExecSQL();
}

void TOnlineBookTypeHallXTabFX::RemoveAll(TDbState* AState, int AHallNumber)
{
    TOnlineBookTypeHallXTabFX fx(nullptr, AState);
    fx.Delete();
    fx.Properties->SetHallNumber(AHallNumber);
    fx.ExecSQL();
}

QString TOnlineBookTypeHallXTabFX::GetOnlineBooktypes(int AHallNumber)
{
    QString names;
    for (const QString& name : ReservationSQL::Column(
             nullptr, QStringLiteral("/*TOnlineBookTypeHallXTabFX.GetOnlineBooktypes*/SELECT OnlineBookType.Name\r\n"
                                     "FROM OnlineBookType WITH (NOLOCK)\r\n"
                                     "INNER JOIN OnlineBookTypeHallXTab WITH (NOLOCK) ON OnlineBookTypeHallXTab.OnlineBookTypeNumber = "
                                     "OnlineBookType.OnLineBookTypeNumber\r\n"
                                     "WHERE OnlineBookTypeHallXTab.HallNumber = ") +
                          QString::number(AHallNumber))) {
        if (!names.trimmed().isEmpty())
            names += QLatin1Char(',');
        names += QLatin1Char('"') + name + QLatin1Char('"');
    }
    return names;
}
