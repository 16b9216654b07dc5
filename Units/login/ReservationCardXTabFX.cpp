#include "Units/login/ReservationCardXTabFX.h"

#include "Platform/dataset/DataSet.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/schema/VelkadoFX.h"

namespace {

const QString ReservationAlias = QStringLiteral("R");
// The statement is one text of lines each ended by a carriage return.
const QChar LineEnd = QLatin1Char('\r');

}   // namespace

TReservationCardXTabFX::TReservationCardXTabFX(TObject* AOwner, TDbState* AState) : TBaseCardXTabFX(AOwner, AState)
{
    SetTableDef(VelkadoDef->ReservationCardXTab());
    Properties()->ChangePrimaryKeyNames(VelkadoDef->ReservationCardXTab()->ReferenceNumber(),
                                        VelkadoDef->ReservationCardXTab()->GuestNumber());
}

bool TReservationCardXTabFX::ClearCardSQL(bool AOnlyActive)
{
    TBaseCardXTabFX::ClearCardSQL(AOnlyActive);
    const QString hint = GetTableHintSQL();
    QStringList lines{QStringLiteral("/*") + ClassName() + QStringLiteral(".OpenByPrimaryKey*/ "),
                      QStringLiteral("SELECT R.ReferenceNumber, R.GuestNUmber, RCX.FK_Card, RCX.LogNumberCreate, "
                                     "RCX.LogNumberDelete, RCX.Note, "),
                      QStringLiteral("       R.CreditMax, R.Status, Card.CardString, CT.Type ")};
    if (FExtraInfo)
        lines << QStringLiteral("       ,ISNULL(RO.Number,0) as RoomNumber, ISNULL(RO.Name,'') as RoomName, ")
              << QStringLiteral("       RO.HotelNumber ");
    lines << QStringLiteral("FROM dbo.Reservations R ") + hint
          << QStringLiteral("LEFT OUTER JOIN dbo.ReservationCardXTab RCX ") + hint
          << QStringLiteral(" ON R.ReferenceNumber=RCX.ReferenceNumber AND ")
          << QStringLiteral("    R.GuestNumber=RCX.GuestNumber AND ") << QStringLiteral("    RCX.LogNumberDelete IS NULL ")
          << QStringLiteral("LEFT OUTER JOIN dbo.Card (NOLOCK) ON ") << QStringLiteral("  RCX.FK_Card=PK_Card ")
          << QStringLiteral("LEFT OUTER JOIN dbo.CardTypeXTab CTX (NOLOCK) ") << QStringLiteral("  ON PK_Card=CTX.FK_Card ")
          << QStringLiteral("LEFT OUTER JOIN dbo.CardType CT (NOLOCK) ") << QStringLiteral("  ON CTX.FK_CardType=PK_CardType AND ")
          << QStringLiteral("     CT.Enabled = 1");
    if (FExtraInfo)
        lines << QStringLiteral("INNER JOIN dbo.ReservationRoomlineXTab RLX ") + hint
              << QStringLiteral("  ON R.ReferenceNumber = RLX.ReferenceNumber AND ")
              << QStringLiteral("     R.GuestNumber = RLX.GuestNumber ")
              << QStringLiteral("INNER JOIN dbo.ReservationRoomLine RL ") + hint
              << QStringLiteral("  ON RLX.LineNumber = RL.LineNumber ") << QStringLiteral("LEFT OUTER JOIN Rooms RO (NoLock) ")
              << QStringLiteral("  ON RL.RoomNumber = RO.RoomNumber");
    QString text;
    for (const QString& line : lines)
        text += line + LineEnd;
    SelectSQL().Add(text);
    if (AOnlyActive)
        WhereSQL().Add(QStringLiteral("AND R.Status <= %1").arg(int(TReservationStatus::rsInhouse)));
    return true;
}

void TReservationCardXTabFX::OpenByPrimaryKey(TDataSet& AClientDataset)
{
    if (AClientDataset.IsEmpty())
        return;
    OpenOwners(OwnersOfRows(AClientDataset), ReservationAlias);
}

void TReservationCardXTabFX::OpenByPrimaryKey(const TCardXTabPrimaryKeys& APrimaryKeys)
{
    OpenOwners(APrimaryKeys, ReservationAlias);
}
