#include "Units/conference/HallTableSetupFX.h"

#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationSQL.h"

#include <memory>

namespace {

std::unique_ptr<THallTableSetupFX> GShared;

TDataSet& Rows(THallTableSetupFX& AFX)
{
    return AFX.HasClient() && AFX.Client()->Active() ? static_cast<TDataSet&>(*AFX.Client()) : static_cast<TDataSet&>(AFX);
}

}   // namespace

THallTableSetupFX* THallTableSetupFX::Shared()
{
    return ReservationSQL::OpenedOnce<THallTableSetupFX>(GShared);
}

bool THallTableSetupFX::Find(const QString& ATableSetup)
{
    return Rows(*this).Locate(VelkadoDef->ConferenceroomTables()->Text(), Variant(ATableSetup), TLocateOptions{TLocateOption::loCaseInsensitive});
}

bool THallTableSetupFX::FindSortNumber(int ASortNumber)
{
    return Rows(*this).Locate(VelkadoDef->ConferenceroomTables()->SortNumber(), Variant(ASortNumber));
}

void THallTableSetupFX::OpenWithHallNumber(int HallNumber)
{
    SetSelectMode(SelectMode() + TSelectMode::smCustom);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT DISTINCT ConferenceRoomSetupNumber, SortNumber,Text,MaxPax, DefaultPax, TableSetupNote,"));
    SelectSQL().Add(QStringLiteral("CASE WHEN LEN(TableSetupNote) > 2 THEN ' N' ELSE '' END AS NOTE"));
    SelectSQL().Add(QStringLiteral("FROM ConferenceRoomSetup WITH (NOLOCK) INNER JOIN ConferenceRoomTables  WITH (NOLOCK) ON "
                                   "ConferenceRoomSetup.ConferenceRoomTableNumber=ConferenceRoomTables.ConferenceRoomTableNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND ConferenceRoomSetup.ConferenceRoomNumber=") + QString::number(HallNumber));
    SetOrderBySQL(QStringLiteral("ORDER BY SortNumber"));
}

namespace HallTableSetupFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    std::unique_ptr<THallTableSetupFX> freed = std::move(GShared);
    freed.reset();
}

}   // namespace HallTableSetupFX
