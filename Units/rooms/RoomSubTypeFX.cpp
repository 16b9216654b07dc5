#include "Units/rooms/RoomSubTypeFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationSQL.h"

#include <memory>

namespace {

std::unique_ptr<TRoomSubTypeFX> GShared;
std::unique_ptr<TRoomSubTypeFX> GSharedSubTypes;
// The translation type of room sub-types in table TRANSLATION.
constexpr int SubTypeTranslationType = 3;

const TRoomSubTypesDef& Def()
{
    return *VelkadoDef->RoomSubTypes();
}

}   // namespace

TRoomSubTypeFX::TRoomSubTypeFX(TObject* AOwner, TDbState* AState) : TBaseRoomSubTypesFX(AOwner, AState)
{
    TableDef()->GetItem(Def().SortNumber())->SortNumber = 1;
    TableDef()->GetItem(Def().Text())->SortNumber = 2;
}

TRoomSubTypeFX* TRoomSubTypeFX::Shared()
{
    return ReservationSQL::OpenedOnce<TRoomSubTypeFX>(GShared);
}

TRoomSubTypeFX* TRoomSubTypeFX::SharedSubTypes()
{
    return ReservationSQL::OpenedOnce<TRoomSubTypeFX>(GSharedSubTypes, [](TRoomSubTypeFX& fx) { fx.SelectRoomSubTypes(true); });
}

bool TRoomSubTypeFX::CanDelete(int ARoomSubTypeNumber)
{
    if (ARoomSubTypeNumber < 1)
        return false;
    TRoomSubTypeFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectRoomSubTypes(false);
    fx.Properties->SetRoomSubTypeNumber(ARoomSubTypeNumber);
    fx.Client()->Open();
    return fx.Client()->IsEmpty();
}

void TRoomSubTypeFX::SelectRoomSubTypes(bool AIncludeKeys)
{
    SetSelectMode(SelectMode() + TSelectMode::smCustom + TSelectMode::smNoIndex);
    // The pieces are separated by a line feed and a carriage return.
    const QString separator = QStringLiteral("\n\r");
    QString text = QStringLiteral("SELECT RoomRoomSubTypeXTab.RoomNumber,Text");
    if (AIncludeKeys)
        text += QStringLiteral(",RoomTypeNumber,RoomSubTypeNumber");
    text += separator + QStringLiteral("FROM RoomRoomSubTypeXTab WITH (NOLOCK)") + separator +
            QStringLiteral("INNER JOIN RoomSubTypes  WITH (NOLOCK)") + separator +
            QStringLiteral("ON RoomSubtypes.RoomSubTypeNumber=RoomRoomSubTypeXTab.SubTypeNumber");
    if (AIncludeKeys)
        text += separator + QStringLiteral("INNER JOIN Rooms WITH (NOLOCK)") + separator +
                QStringLiteral("ON Rooms.RoomNumber = RoomRoomSubTypeXTab.RoomNumber");
    SelectSQL().Clear();
    SelectSQL().Add(text);
}

// ---------------------------------------------------------------------------------------

void TRoomSubTypeXTabFX::SelectWithChecked(bool AChecked)
{
    for (const QString& column : {Def().SortNumber(), Def().Text()})
        if (TableDef()->Exist(column) < 0)
            TableDef()->Add(*Def().GetItem(column), QString());
    SetSelectMode(SelectMode() + TSelectMode::smAuto);
    const QString table = TableDef()->TableName();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*%1.SelectWithChecked*/SELECT %2.*,RoomSubTypes.SortNumber,RoomSubTypes.Text,CONVERT(BIT,%3) "
                                   "AS Checked FROM %2%4INNER JOIN RoomSubTypes WITH (NOLOCK) ON %2.SubTypeNumber=RoomSubTypes."
                                   "RoomSubTypeNumber")
                        .arg(ClassName(), table, AChecked ? QStringLiteral("1") : QStringLiteral("0"), GetTableHintSQL()));
    if (TableDef()->Exist(QStringLiteral("Checked")) < 0) {
        TTableDef& def = *TableDef();
        // Edited in the client dataset only: no column of the table.
        def.Items(def.Add(QStringLiteral("Checked"), TFieldType::ftBoolean, 0, false, true, false, 0, 0, QString(), QString(),
                          QString(), QString()))
            ->Original = false;
    }
}

void TRoomSubTypeXTabFX::DeleteUncheckedRows()
{
    if (!HasClient() || !Client()->Active())
        return;
    TBasicClient& rows = *Client();
    struct TRestore {
        TBasicClient& Rows;
        bool Filtered;
        ~TRestore()
        {
            Rows.SetFiltered(Filtered);
            Rows.EnableControls();
        }
    } restore{rows, rows.Filtered()};
    rows.SetFiltered(false);
    rows.DisableControls();
    rows.First();
    while (!rows.Eof()) {
        if (rows.FieldByName(QStringLiteral("Checked"))->AsBoolean())
            rows.Next();
        else
            rows.Delete();
    }
}

void TRoomSubTypeXTabFX::SelectForLetter(int aRoomNumber, int aCountry)
{
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TRoomSubTypeXTabFX.SelectForLetter*/ "));
    if (aCountry < 1)
        SelectSQL().Add(QStringLiteral("SELECT RS.Text Text, RS.Description Description "));
    else
        SelectSQL().Add(QStringLiteral("SELECT ISNULL(TRL1.Name, RS.Text) AS Text, ISNULL(TRL1.Description1, RS.Description) AS "
                                       "Description "));
    SelectSQL().Add(QStringLiteral("FROM RoomSubTypes RS WITH (NOLOCK) "));
    SelectSQL().Add(QStringLiteral("  JOIN RoomRoomSubTypeXTab RX WITH (NOLOCK) ON RS.RoomSubTypeNumber = RX.SubTypeNumber "));
    if (aCountry >= 1)
        SelectSQL().Add(QStringLiteral("  LEFT JOIN TRANSLATION TRL1 WITH (NOLOCK) ON TRL1.ObjectNumber = RX.SubTypeNumber AND "
                                       "TRL1.TYPE = %1 AND TRL1.CountryNumber = %2")
                            .arg(SubTypeTranslationType)
                            .arg(aCountry));
    SelectSQL().Add(QStringLiteral("WHERE RX.RoomNumber = %1").arg(aRoomNumber));
}

namespace RoomSubTypeFX {

void TUnitController::Initialization()
{
    GShared.reset();
    GSharedSubTypes.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
    GSharedSubTypes.reset();
}

}   // namespace RoomSubTypeFX
