#include "Units/dataclasses/OnlineRoomTypesFX.h"

#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/schema/VelkadoFX.h"

#include <QSet>
#include <memory>

namespace {

std::unique_ptr<TOnlineRoomTypeFX> GShared;

// The client's guest-count field that a set-up select supplies.
const QString PaxField = QStringLiteral("PAX");

}   // namespace

TOnlineRoomTypesFX::TOnlineRoomTypesFX(TObject* AOwner, TDbState* AState) : TBaseOnlineRoomTypesFX(AOwner, AState) {}

void TOnlineRoomTypesFX::SelectWithTranslation(int ACountryNumber, int AHotelNumber)
{
    const TOnlineRoomTypesTranslatedDef& translated = *VelkadoDef->OnlineRoomTypesTranslated();
    // The texts become ordinary fields of the client rows.
    for (const QString& column : {translated.Text(), translated.Description()})
        if (TableDef()->Exist(column) < 0)
            TableDef()->Add(*translated.GetItem(column), QString());
    SetSelectMode({TSelectMode::smAuto});
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectWithTranslation"),
                    QStringLiteral("SELECT OnlineRoomTypes.*, OnlineRoomTypesTranslated.Text, OnlineRoomTypesTranslated.Description "
                                   "FROM OnlineRoomTypes WITH (NOLOCK) "));
    if (AHotelNumber >= 0)
        SelectSQL().Add(QStringLiteral("INNER JOIN RoomTypes ON OnlineRoomTypes.RoomTypeNumber = RoomTypes.RoomTypeNumber AND "
                                       "RoomTypes.HotelNumber = %1")
                            .arg(AHotelNumber));
    SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN OnlineRoomTypesTranslated WITH (NOLOCK) ON "
                                   "OnlineRoomTypesTranslated.OnlineRoomTypeNumber=OnlineRoomTypes.OnlineRoomTypeNumber AND "
                                   "CountryNumber=%1 AND PAX = 0")
                        .arg(ACountryNumber));
    SelectSQL().EndUpdate();
}

int TOnlineRoomTypesFX::AddType(int AHotelNumber)
{
    TExtSQLQuery query(nullptr, State());
    query.SQL().Add(QStringLiteral("/*%1AddType*/SELECT TOP 1 RoomTypeNumber FROM RoomTypes WITH (NOLOCK) ").arg(ClassName()));
    if (AHotelNumber >= 0)
        query.SQL().Add(QStringLiteral("WHERE %1 = %2").arg(VelkadoDef->RoomTypes()->HotelNumber()).arg(AHotelNumber));
    query.SQL().Add(QStringLiteral("ORDER BY SortNumber,Type"));
    query.Open();
    const int roomType = query.IsEmpty() || query.Fields(0)->IsNull() ? 0 : query.Fields(0)->AsInteger();
    if (roomType <= 0)
        return -1;
    // On this data class's state, and with it its connection and transaction.
    TOnlineRoomTypesFX row(nullptr, State());
    row.Insert();
    row.Properties->SetRoomTypeNumber(roomType);
    row.ExecSQL(false, true);
    Variant identity;
    return row.GetIdentity(identity, false) ? identity.AsInteger() : -1;
}

void TOnlineRoomTypesFX::UpdateTypeAndDescription(int AOnlineRoomTypeNumber, const QString& AType, const QString& ADescription)
{
    const TOnlineRoomTypesTranslatedDef& translated = *VelkadoDef->OnlineRoomTypesTranslated();
    TBasicClient& rows = *Client();
    TField* number = rows.FieldByName(VelkadoDef->OnlineRoomTypes()->OnlineRoomTypeNumber());
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (number->IsNull() || number->AsInteger() != AOnlineRoomTypeNumber)
            continue;
        rows.Edit();
        rows.FieldByName(translated.Text())->SetAsString(AType);
        rows.FieldByName(translated.Description())->SetAsString(ADescription);
        rows.Post();
        return;
    }
}

int TOnlineRoomTypesFX::InsertTypeInClient()
{
    TBasicClient& rows = *Client();
    if (!rows.Active())
        return 0;
    rows.Insert();
    const int key = FTempKey--;
    rows.FieldByName(VelkadoDef->OnlineRoomTypes()->RoomTypeNumber())->SetAsInteger(key);
    rows.FieldByName(PaxField)->SetAsInteger(0);
    return key;
}

bool TOnlineRoomTypesFX::CheckForDuplicateEntries()
{
    TClientDataSet clone;
    clone.CloneCursor(*Client(), true);
    const TField* roomType = clone.FieldByName(VelkadoDef->OnlineRoomTypes()->RoomTypeNumber());
    QSet<int> seen;
    for (clone.First(); !clone.Eof(); clone.Next()) {
        const int number = roomType->IsNull() ? 0 : roomType->AsInteger();
        if (seen.contains(number))
            return false;
        seen.insert(number);
    }
    return true;
}

void TOnlineRoomTypesFX::UpdateOnlineRoomTypeNumber(int ANewNumber)
{
    TBasicClient& rows = *Client();
    rows.Edit();
    rows.FieldByName(VelkadoDef->OnlineRoomTypes()->OnlineRoomTypeNumber())->SetAsInteger(ANewNumber);
    rows.Post();
}

TOnlineRoomTypeFX* TOnlineRoomTypeFX::Shared()
{
    if (!GShared) {
        auto fx = std::make_unique<TOnlineRoomTypeFX>();
        fx->Client()->Open();
        GShared = std::move(fx);
    }
    return GShared.get();
}

namespace OnlineRoomTypesFX {

void TUnitController::Initialization() { GShared.reset(); }

void TUnitController::Finalization()
{
    std::unique_ptr<TOnlineRoomTypeFX> freed = std::move(GShared);
    freed.reset();
}

}   // namespace OnlineRoomTypesFX
