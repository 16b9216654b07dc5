#include "Units/conference/HallXTabFX.h"

#include "Platform/database/DbError.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationSQL.h"

#include <QStringList>
#include <memory>

namespace {

std::unique_ptr<THallXtabFX> GShared;

// Read on the state that writes next, so that its own uncommitted rows count.
bool RowExists(TDbState* AState, int AConferenceRoomNumber, int ACollectsConferenceRoomNumber)
{
    return ReservationSQL::FirstInteger(AState,
                                        QStringLiteral("/*THallXtabFX.Exists*/SELECT COUNT(*) FROM ConferenceRoomsXTab WITH (NOLOCK) "
                                                       "WHERE ConferenceRoomNumber = %1 AND CollectsConferenceRoomNumber = %2")
                                            .arg(AConferenceRoomNumber)
                                            .arg(ACollectsConferenceRoomNumber),
                                        0) > 0;
}

}   // namespace

THallXtabFX* THallXtabFX::Shared()
{
    return ReservationSQL::OpenedOnce<THallXtabFX>(GShared);
}

void THallXtabFX::SelectOnlyCollectHall()
{
    SelectSQL().Add(QStringLiteral("SELECT CollectsConferenceRoomNumber FROM ConferenceRoomsXTab  WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("WHERE ConferenceRoomNumber <> CollectsConferenceRoomNumber"));
    SelectSQL().Add(QStringLiteral("GROUP BY CollectsConferenceRoomNumber"));
    SelectSQL().Add(QStringLiteral("HAVING COUNT(*) > 1"));
}

void THallXtabFX::SelectForHallCollectsSetup(int AConferenceRoomNumber)
{
    SelectSQL().Add(QStringLiteral("SELECT CAST(0 AS Bit) AS Selected, ConferenceRoomNumber, CollectsConferenceRoomNumber"));
    SelectSQL().Add(QStringLiteral("FROM ConferenceRoomsXtab WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("WHERE ConferenceRoomNumber = ") + QString::number(AConferenceRoomNumber));
}

bool THallXtabFX::IsCollectHall(int AConferenceRoomNumber)
{
    if (AConferenceRoomNumber <= 0)
        return false;
    return ReservationSQL::FirstInteger(nullptr,
                                        QStringLiteral("/*THallXtabFX.IsCollectHall*/SELECT COUNT(*)\r\nFROM ConferenceRoomsXTab  WITH (NOLOCK)\r\n"
                                                       "WHERE ConferenceRoomNumber <> CollectsConferenceRoomNumber\r\n"
                                                       "AND CollectsConferenceRoomNumber = ") +
                                            QString::number(AConferenceRoomNumber),
                                        0) > 1;
}

QString THallXtabFX::GetHallCollects(int AConferenceRoomNumber)
{
    QStringList numbers;
    for (const QString& number : ReservationSQL::Column(
             nullptr, QStringLiteral("/*THallXtabFX.GetHallCollects*/SELECT c.Number FROM ConferenceRoomsXTab x WITH (NOLOCK) "
                                     "INNER JOIN ConferenceRooms c WITH (NOLOCK) ON c.ConferenceRoomNumber = x.CollectsConferenceRoomNumber "
                                     "WHERE x.ConferenceRoomNumber = %1 AND ISNULL(c.MarkAsDeleted, 0) = 0 ORDER BY c.Number")
                          .arg(AConferenceRoomNumber)))
        numbers << QLatin1Char('"') + number + QLatin1Char('"');
    return numbers.join(QLatin1Char(','));
}

int THallXtabFX::GetHallCollectsCount(int AConferenceRoomNumber)
{
    return ReservationSQL::FirstInteger(
        nullptr, QStringLiteral("/*THallXtabFX.GetHallCollectsCount*/SELECT COUNT(*) FROM ConferenceRoomsXTab WITH (NOLOCK) WHERE ConferenceRoomNumber = %1")
                     .arg(AConferenceRoomNumber),
        0);
}

bool THallXtabFX::Exists(int AConferenceRoomNumber, int ACollectsConferenceRoomNumber)
{
    return RowExists(nullptr, AConferenceRoomNumber, ACollectsConferenceRoomNumber);
}

void THallXtabFX::Add(TDbState* AState, int AConferenceRoomNumber, int ACollectsConferenceRoomNumber)
{
    if (RowExists(AState, AConferenceRoomNumber, ACollectsConferenceRoomNumber))
        return;
    THallXtabFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetConferenceRoomNumber(AConferenceRoomNumber);
    fx.Properties->SetCollectsConferenceRoomNumber(ACollectsConferenceRoomNumber);
    fx.ExecSQL();
}

void THallXtabFX::Remove(TDbState* AState, int AConferenceRoomNumber, int ACollectsConferenceRoomNumber)
{
    THallXtabFX fx(nullptr, AState);
    fx.Delete();
    fx.Properties->SetConferenceRoomNumber(AConferenceRoomNumber);
    fx.Properties->SetCollectsConferenceRoomNumber(ACollectsConferenceRoomNumber);
    fx.ExecSQL();
}

void THallXtabFX::RemoveAll(TDbState* AState, int AConferenceRoomNumber)
{
    THallXtabFX fx(nullptr, AState);
    fx.Delete();
    fx.Properties->SetConferenceRoomNumber(AConferenceRoomNumber);
    fx.ExecSQL();
}

void THallXtabFX::DeleteByHallId(TDbState* AXState, int AHallNumber)
{
    THallXtabFX fx(nullptr, AXState);
    fx.Properties->SetConferenceRoomNumber(AHallNumber);
    TBasicClient& rows = *fx.Client();
    rows.Open();
    while (!rows.IsEmpty())
        rows.Delete();
    if (!rows.ApplyUpdates())
        throw EDatabaseError(dbeGeneral, QStringLiteral("THallXtabFX.DeleteByHallId: the rows of hall %1 could not be deleted").arg(AHallNumber));
}

namespace HallXTabFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    std::unique_ptr<THallXtabFX> freed = std::move(GShared);
    freed.reset();
}

}   // namespace HallXTabFX
