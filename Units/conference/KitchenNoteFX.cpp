#include "Units/conference/KitchenNoteFX.h"

#include "Platform/dataset/DataSet.h"
#include "Units/reservations/ReservationSQL.h"

#include <memory>

namespace {

std::unique_ptr<TKitchenNoteFX> GShared;

}   // namespace

TKitchenNoteFX* TKitchenNoteFX::Shared()
{
    return ReservationSQL::OpenedOnce<TKitchenNoteFX>(GShared, [](TKitchenNoteFX& ANotes) { ANotes.SelectWithoutBlob(); });
}

void TKitchenNoteFX::SelectWithoutBlob()
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT KitchenNoteNumber, SortNumber, Type, Text FROM KitchenNote WITH (NOLOCK)"));
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY SortNumber"));
}

void TKitchenNoteFX::SelectForTableChair()
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TKitchenNoteFX.SelectForTableChair*/SELECT H.ConferenceRoomNumber AS TableNumber, H.ChairNumber, KN.Init, "
                                   "KS.Printed, KS.KitchenStatementNumber"));
    SelectSQL().Add(QStringLiteral("FROM Folios F WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("JOIN FolioRestResTableChairsXTab FRTCX WITH (NOLOCK) ON FRTCX.FolioNumber = F.FolioNumber"));
    SelectSQL().Add(QStringLiteral("JOIN KitchenStatement KS WITH (NOLOCK) ON KS.FolioNumber = F.FolioNumber"));
    SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN KitchenNote KN WITH (NOLOCK) ON KN.KitchenNoteNumber = KS.KitchenNoteNumber"));
    SelectSQL().Add(QStringLiteral("RIGHT OUTER JOIN ConferenceRooms H WITH (NOLOCK) ON FRTCX.TableNumber = H.ConferenceRoomNumber "
                                   "AND FRTCX.ChairNumber = H.ChairNumber"));
    SelectSQL().EndUpdate();
    // Applied after the joins: a table or chair without a statement on an open folio has no row.
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND (F.OpenFolio = 1)"));
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY KS.Printed DESC, KS.KitchenStatementNumber DESC, H.ConferenceRoomNumber, H.ChairNumber"));
}

void TKitchenNoteFX::FillKitchenInfoByTableChair(TDataSet& ADataset, int ATable, int AChair)
{
    if (!Active())
        return;
    // The order puts each chair's latest statement first.
    if (!Locate(QStringLiteral("TableNumber;ChairNumber"), QList<Variant>{ATable, AChair}))
        return;
    ADataset.FieldByName(QStringLiteral("LastKitchenNote"))->SetAsString(FieldByName(QStringLiteral("Init"))->AsString());
    ADataset.FieldByName(QStringLiteral("LastKitchenStatement"))->SetAsInteger(FieldByName(QStringLiteral("KitchenStatementNumber"))->AsInteger());
    ADataset.FieldByName(QStringLiteral("LastKitchenTime"))->SetAsDateTime(FieldByName(QStringLiteral("Printed"))->AsDateTime());
}

namespace KitchenNoteFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace KitchenNoteFX
