#include "Units/conference/HallSubTypeXtabFX.h"

#include "Platform/database/DbError.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationSQL.h"

#include <QStringList>

namespace {

// Read on the state that writes next, so that its own uncommitted rows count.
bool LinkExists(TDbState* AState, int ASubTypeNumber, int AConferenceRoomNumber)
{
    return ReservationSQL::FirstInteger(AState,
                                        QStringLiteral("/*THallSubTypeXtabFX.Exists*/SELECT COUNT(*) FROM ConferenceRoomSubTypeRoomsEXTab WITH (NOLOCK) "
                                                       "WHERE ConferenceRoomSubTypeNumber = %1 AND ConferenceRoomNumber = %2")
                                            .arg(ASubTypeNumber)
                                            .arg(AConferenceRoomNumber),
                                        0) > 0;
}

}   // namespace

void THallSubTypeXtabFX::Add(TDbState* AState, int AConferenceRoomSubtypeNumber, int AConferenceRoomNumber)
{
    if (LinkExists(AState, AConferenceRoomSubtypeNumber, AConferenceRoomNumber))
        return;
    THallSubTypeXtabFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetConferenceRoomSubTypeNumber(AConferenceRoomSubtypeNumber);
    fx.Properties->SetConferenceRoomNumber(AConferenceRoomNumber);
    fx.ExecSQL();
}

bool THallSubTypeXtabFX::Exists(int AConferenceRoomSubtypeNumber, int AConferenceRoomNumber)
{
    return LinkExists(nullptr, AConferenceRoomSubtypeNumber, AConferenceRoomNumber);
}

void THallSubTypeXtabFX::Remove(TDbState* AState, int AConferenceRoomSubtypeNumber, int AConferenceRoomNumber)
{
    THallSubTypeXtabFX fx(nullptr, AState);
    fx.Delete();
    fx.Properties->SetConferenceRoomSubTypeNumber(AConferenceRoomSubtypeNumber);
    fx.Properties->SetConferenceRoomNumber(AConferenceRoomNumber);
    fx.ExecSQL();
}

void THallSubTypeXtabFX::RemoveAll(TDbState* AState, int AConferenceRoomNumber)
{
    THallSubTypeXtabFX fx(nullptr, AState);
    fx.Delete();
    fx.Properties->SetConferenceRoomNumber(AConferenceRoomNumber);
    fx.ExecSQL();
}

void THallSubTypeXtabFX::DeleteByFieldName(TDbState* AXState, const QString& AFieldName, int AValue)
{
    THallSubTypeXtabFX links(nullptr, AXState);
    links.SetAsInteger(AFieldName, AValue);
    TBasicClient& rows = *links.Client();
    rows.Open();
    while (!rows.IsEmpty())
        rows.Delete();
    if (!rows.ApplyUpdates())
        throw EDatabaseError(dbeGeneral, QStringLiteral("THallSubTypeXtabFX.DeleteByFieldName: the links of %1 %2 could not be deleted")
                                             .arg(AFieldName)
                                             .arg(AValue));
}

void THallSubTypeXtabFX::DeleteByHallId(TDbState* AXState, int AHallNumber)
{
    THallSubTypeXtabFX(nullptr, AXState).DeleteByFieldName(AXState, VelkadoDef->ConferenceRoomSubTypeRoomsEXTab()->ConferenceRoomNumber(), AHallNumber);
}

void THallSubTypeXtabFX::DeleteBySubTypeId(TDbState* AXState, int ASubTypeNumber)
{
    THallSubTypeXtabFX(nullptr, AXState)
        .DeleteByFieldName(AXState, VelkadoDef->ConferenceRoomSubTypeRoomsEXTab()->ConferenceRoomSubTypeNumber(), ASubTypeNumber);
}

QString THallSubTypeXtabFX::GetHallSubtypes(int AConferenceRoomNumber)
{
    QString texts;
    for (const QString& text : ReservationSQL::Column(
             nullptr, QStringLiteral("/*THallSubTypeXtabFX.GetHallSubtypes*/SELECT ConferenceRoomSubtypes.Text\r\n"
                                     "FROM ConferenceRoomSubtypes WITH (NOLOCK)\r\n"
                                     "INNER JOIN ConferenceRoomSubtypeRoomsExTab WITH (NOLOCK) ON ConferenceRoomSubtypes.ConferenceRoomSubTypeNumber = "
                                     "ConferenceRoomSubtypeRoomsExTab.ConferenceRoomSubTypeNumber\r\n"
                                     "INNER JOIN ConferenceRooms WITH (NOLOCK) ON ConferenceRooms.ConferenceRoomNumber = "
                                     "ConferenceRoomSubtypeRoomsExTab.ConferenceRoomNumber\r\n"
                                     "WHERE ConferenceRooms.ConferenceRoomNumber = ") +
                          QString::number(AConferenceRoomNumber))) {
        if (!texts.trimmed().isEmpty())
            texts += QLatin1Char(',');
        texts += QLatin1Char('"') + text + QLatin1Char('"');
    }
    return texts;
}

void THallSubTypeXtabFX::OpenWithHallNumber(int HallNumber)
{
    SetSelectMode(SelectMode() + TSelectMode::smCustom);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT Text FROM CONFERENCEROOMSUBTYPEROOMSEXTAB WITH (NOLOCK) INNER JOIN ConferenceRoomSubTypes  WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("ON CONFERENCEROOMSUBTYPEROOMSEXTAB.ConferenceRoomSubTypeNumber= ConferenceRoomSubTypes.ConferenceRoomSubTypeNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND CONFERENCEROOMSUBTYPEROOMSEXTAB.ConferenceRoomNumber=") + QString::number(HallNumber));
}

QString THallSubTypeXtabFX::NameAsCSV()
{
    TDataSet& rows = HasClient() && Client()->Active() ? static_cast<TDataSet&>(*Client()) : static_cast<TDataSet&>(*this);
    QStringList texts;
    for (; !rows.Eof(); rows.Next())
        texts << rows.FieldByName(QStringLiteral("Text"))->AsString();
    return texts.join(QStringLiteral(", "));
}
