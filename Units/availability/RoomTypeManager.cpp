// TRoomTypeMX as the manager of room types: loading with look-ups and alternative links,
// validation, deleting, the type code by record number, the bookkeeping check and saving.
#include "Units/availability/RoomTypeMX.h"

#include "Units/availability/ManagerRows.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ClientDatasetCL.h"
#include "Units/dataclasses/OnlineRoomTypesFX.h"
#include "Units/dataclasses/ProductHotelXtabFX.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/dataclasses/WareGroupFX.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/rooms/ChainRoomTypeFX.h"
#include "Units/rooms/RoomTypeRoomTypeXTABFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <QHash>

namespace {

const QString TypeField = QStringLiteral("Type");
const QString RoomTypeNumberField = QStringLiteral("RoomTypeNumber");
const QString HotelNumberField = QStringLiteral("HotelNumber");
const QString PrimaryField = QStringLiteral("PrimaryRoomTypeNumber");
const QString SecondaryField = QStringLiteral("SecondayRoomTypeNumber");
const QString OwnerWareGroupField = QStringLiteral("FK_Owner_WareGroupNumber");

// The bookkeeping report that books per room type.
constexpr int BookkeepingPerRoomType = 2;

// Runs the body with the dataset's display controls disabled.
template <typename F>
void WithoutControls(TDataSet& ADataSet, F ABody)
{
    const TControlsDisabled off(ADataSet);
    ABody();
}

}   // namespace

TRoomTypeMX::TRoomTypeMX(TComponent* AOwner) : TBaseMX(AOwner) {}

TRoomTypeMX::~TRoomTypeMX()
{
    // The room types' look-up columns read the lists: the room types go first.
    delete FRoomTypeFX;
    delete FRoomTypeRoomTypeXTABFX;
}

TBasicClient* TRoomTypeMX::GetMasterDataset()
{
    return FRoomTypeFX ? FRoomTypeFX->Client() : nullptr;
}

TBasicClient* TRoomTypeMX::GetDetailDataset()
{
    return FRoomTypeRoomTypeXTABFX ? FRoomTypeRoomTypeXTABFX->Client() : nullptr;
}

bool TRoomTypeMX::RefreshData(TDbState* AState)
{
    SetState(AState);
    if (!FOnlineRoomTypeFX) {
        FOnlineRoomTypeFX = new TOnlineRoomTypeFX(this, AState);
        FOnlineRoomTypeFX->SelectWithTranslation(THotelSetupTX::SettingInt(TSetting::hsCountryCode, 0), -1);
        FOnlineRoomTypeFX->Client()->Open();
        FTicketFeeWareGroup = new TWareGroupFX(this, AState);
        FTicketFeeWareGroup->SelectOnlyActive();
        FTicketFeeWareGroup->SearchByWareGroupType(Set<TWareGroupType>{TWareGroupType::wgtware});
        FTicketFeeWareGroup->Client()->Open();
        FTicketFeeWare = new TWareFX(this, AState);
        FTicketFeeWare->SelectByWareGroupType(Set<TWareGroupType>{TWareGroupType::wgtware});
        FTicketFeeWare->Client()->Open();
        FResourceTypeClient = TTClientDataset::CreateLookUpDataset(
            {QStringLiteral("Not defined"), QStringLiteral("Room"), QStringLiteral("Summerhouse"), QStringLiteral("Apartment")},
            QStringLiteral("ID"), QStringLiteral("Name"));
        FUseTypeClient = TTClientDataset::CreateLookUpDataset(
            {QStringLiteral("Internal"), QStringLiteral("External"), QStringLiteral("Virtual")}, QStringLiteral("ID"),
            QStringLiteral("Name"));
    }

    if (FRoomTypeFX) {
        FRoomTypeFX->Client()->Close();
        FRoomTypeFX->SetState(AState);
    } else {
        FRoomTypeFX = new TRoomTypeFX(this, AState);
        for (const QString& optional : {TypeField, QStringLiteral("ContainerSubType")})
            FRoomTypeFX->TableDef()->GetItem(optional)->Required = false;
        FRoomTypeFX->AddUpgradeTypeLookupField(*TRoomTypeFX::Shared()->Client());
        FRoomTypeFX->AddHotelLookupField(*TCustomerFX::SharedHotels()->Client());
        FRoomTypeFX->AddChainTypeLookupField(*TChainRoomTypeFX::Shared()->Client());
        FRoomTypeFX->AddOnlineTypeLookupField(*FOnlineRoomTypeFX->Client());
        FRoomTypeFX->AddRoomTypeResourceLookupField(*FResourceTypeClient);
        FRoomTypeFX->AddRoomTypeUseLookupField(*FUseTypeClient);
        TBasicClient& types = *FRoomTypeFX->Client();
        types.OnNewRecord = [](TDataSet& AType) {
            AType.FieldByName(QStringLiteral("NumberOfSubRooms"))->SetAsInteger(0);
            AType.FieldByName(QStringLiteral("ContainerSubType"))->SetAsBoolean(false);
            AType.FieldByName(QStringLiteral("AutoAssignRoom"))->SetAsBoolean(false);
            AType.FieldByName(QStringLiteral("AutoCheckIn"))->SetAsBoolean(false);
            AType.FieldByName(QStringLiteral("UseType"))->SetAsInteger(0);
        };
        types.AfterScroll = [this](TDataSet&) { FollowCurrentRoomType(); };
        // The ticket-fee wares follow the owner ware group of the row being edited.
        types.AfterPost = [this](TDataSet&) { FilterTicketFeeWares(); };
        InstallPostErrorHandler(types);
    }
    FRoomTypeFX->ClearSQL(false);
    if (FHotelNumber >= 0)
        FRoomTypeFX->SelectHotelNumber(FHotelNumber);
    FRoomTypeFX->SetTableHintSet(TSQLTableHintSet{TSQLTableHint::sthRowLock});
    FRoomTypeFX->Client()->Open();
    // Opening drops the row locks when another connection holds them.
    const bool locked = FRoomTypeFX->TableHintSet().Contains(TSQLTableHint::sthRowLock);

    if (FRoomTypeRoomTypeXTABFX) {
        FRoomTypeRoomTypeXTABFX->Client()->Close();
        FRoomTypeRoomTypeXTABFX->SetState(AState);
    } else {
        FRoomTypeRoomTypeXTABFX = new TRoomTypeRoomTypeXTABFX(this, AState);
        FRoomTypeRoomTypeXTABFX->SetTableHintSet(TSQLTableHintSet{TSQLTableHint::sthRowLock});
        FRoomTypeRoomTypeXTABFX->OrderByPrimaryRoomtype();
        InstallPostErrorHandler(*FRoomTypeRoomTypeXTABFX->Client());
    }
    FRoomTypeRoomTypeXTABFX->Client()->Open();
    if (!FRoomTypeListFX)
        FRoomTypeListFX = new TRoomTypeFX(this, AState);
    FRoomTypeFX->Client()->First();
    FollowCurrentRoomType();
    return locked;
}

void TRoomTypeMX::FollowCurrentRoomType()
{
    if (!FRoomTypeFX || !FRoomTypeRoomTypeXTABFX || FRoomTypeFX->Client()->ControlsDisabled())
        return;
    TBasicClient& types = *FRoomTypeFX->Client();
    TBasicClient& links = *FRoomTypeRoomTypeXTABFX->Client();
    const int current = types.IsEmpty() ? 0 : types.FieldByName(RoomTypeNumberField)->AsInteger();
    WithoutControls(links, [&] {
        if (links.State() == TDataSetState::dsEdit || links.State() == TDataSetState::dsInsert)
            links.Post();
        links.SetFiltered(false);
        links.SetFilter(QStringLiteral("%1=%2").arg(PrimaryField).arg(current));
        links.SetFiltered(true);
    });
    FRoomTypeListFX->Client()->Close();
    FRoomTypeListFX->ClearSQL(false);
    FRoomTypeListFX->SelectAllExceptThis(current);
    FRoomTypeListFX->Client()->Open();
    FilterTicketFeeWares();
}

void TRoomTypeMX::FilterTicketFeeWares()
{
    if (!FRoomTypeFX || !FTicketFeeWare || FRoomTypeFX->Client()->IsEmpty())
        return;
    const int group = FRoomTypeFX->Client()->FieldByName(OwnerWareGroupField)->AsInteger();
    if (group == FFilteredWareGroup)
        return;
    FFilteredWareGroup = group;
    TBasicClient& wares = *FTicketFeeWare->Client();
    wares.SetFiltered(false);
    wares.SetFilter(QStringLiteral("WareGroupNumber = %1").arg(group));
    wares.SetFiltered(true);
}

void TRoomTypeMX::AddAltRoomtype()
{
    if (!FRoomTypeFX || !FRoomTypeRoomTypeXTABFX || !FRoomTypeFX->Client()->Active() || FRoomTypeFX->Client()->IsEmpty())
        return;
    TBasicClient& links = *FRoomTypeRoomTypeXTABFX->Client();
    links.Append();
    links.FieldByName(PrimaryField)->SetAsInteger(FRoomTypeFX->Client()->FieldByName(RoomTypeNumberField)->AsInteger());
    links.FieldByName(SecondaryField)->SetAsInteger(0);
    links.FieldByName(QStringLiteral("Priority"))->SetAsInteger(1);
}

void TRoomTypeMX::DeleteAltRoomType()
{
    if (FRoomTypeRoomTypeXTABFX && !FRoomTypeRoomTypeXTABFX->Client()->IsEmpty())
        FRoomTypeRoomTypeXTABFX->Client()->Delete();
}

bool TRoomTypeMX::RoomTypeDelete(int ARoomTypeNumber)
{
    if (!FRoomTypeFX || !FRoomTypeFX->Client()->Active())
        return false;
    TBasicClient& types = *FRoomTypeFX->Client();
    if (ARoomTypeNumber != -1 && !types.Locate(RoomTypeNumberField, ARoomTypeNumber))
        return false;
    if (types.IsEmpty())
        return false;
    const int type = types.FieldByName(RoomTypeNumberField)->AsInteger();
    // Switching to delete saves what an insert left pending, and only then switches.
    SetApplyMode(TApplyMode::amDelete);
    if (ApplyMode() != TApplyMode::amDelete || !types.Locate(RoomTypeNumberField, type))
        return false;
    types.Delete();
    if (FRoomTypeRoomTypeXTABFX)
        FRoomTypeRoomTypeXTABFX->DeleteByRoomType(type);
    return true;
}

bool TRoomTypeMX::AtRecord(int ARecordNumber, const QString& AOperation)
{
    if (!FRoomTypeFX || !FRoomTypeFX->Client()->Active() || FRoomTypeFX->Client()->IsEmpty())
        return false;
    FRoomTypeFX->Client()->LocateByRecNo(ARecordNumber, QStringLiteral("TRoomTypeMX.") + AOperation);
    return true;
}

bool TRoomTypeMX::GetRoomTypeType(int ARecordNumber, QString& ARoomType)
{
    ARoomType.clear();
    if (!AtRecord(ARecordNumber, QStringLiteral("GetRoomTypeType")))
        return false;
    ARoomType = FRoomTypeFX->Client()->FieldByName(TypeField)->AsString();
    return true;
}

bool TRoomTypeMX::SetRoomTypeType(int ARecordNumber, const QString& ARoomType)
{
    if (ARoomType.isEmpty() || !AtRecord(ARecordNumber, QStringLiteral("SetRoomTypeType")))
        return false;
    TBasicClient& types = *FRoomTypeFX->Client();
    if (types.FieldByName(TypeField)->AsString().compare(ARoomType, Qt::CaseInsensitive) != 0) {
        WriteInRow(types, [&] { types.FieldByName(TypeField)->SetAsString(ARoomType); });
    }
    return true;
}

void TRoomTypeMX::ValidateRowData(TDataSet& DataSet)
{
    const bool isTypes = FRoomTypeFX && &DataSet == FRoomTypeFX->Client();
    const bool isLinks = FRoomTypeRoomTypeXTABFX && &DataSet == FRoomTypeRoomTypeXTABFX->Client();
    if (!isTypes && !isLinks)
        throw EVelkadoException(QStringLiteral("TRoomTypeMX"), QStringLiteral("ValidateRowData"),
                                QStringLiteral("TRoomTypeMX.ValidateRowData2: Unhandled dataset %1!").arg(DataSet.ClassName()));
    const QString table = isTypes ? FRoomTypeFX->TableDef()->TableName() : FRoomTypeRoomTypeXTABFX->TableDef()->TableName();
    const int row = DataSet.RecNo();
    ValidateDataSet().ErrorDeleteAll(table, row);
    const auto error = [&](int ACode, const QString& AField) {
        if (!ValidateDataSet().ErrorExist(table, row, ACode))
            ValidateDataSet().ErrorAdd(table, row, ACode, AField);
    };
    if (isLinks) {
        if (DataSet.FieldByName(SecondaryField)->AsInteger() == 0)
            error(RoomTypeMXError::AlternativeMissing, SecondaryField);
        return;
    }
    const QString type = DataSet.FieldByName(TypeField)->AsString();
    if (type.isEmpty())
        error(RoomTypeMXError::TypeMissing, TypeField);
    if (DataSet.FieldByName(QStringLiteral("ContainerSubType"))->IsNull() && DataSet.State() == TDataSetState::dsBrowse) {
        DataSet.Edit();
        DataSet.FieldByName(QStringLiteral("ContainerSubType"))->SetAsBoolean(false);
        DataSet.Post();
    }
    // The same code earlier in the same hotel, read on a cursor of its own; while a failed
    // post is validated the row is not in the data yet: ValidateData checks it.
    if (!type.isEmpty() && DataSet.State() == TDataSetState::dsBrowse) {
        const int hotel = DataSet.FieldByName(HotelNumberField)->AsInteger();
        TClientDataSet others;
        others.CloneCursor(*FRoomTypeFX->Client());
        for (others.First(); !others.Eof() && others.RecNo() < row; others.Next())
            if (others.FieldByName(HotelNumberField)->AsInteger() == hotel &&
                others.FieldByName(TypeField)->AsString().compare(type, Qt::CaseInsensitive) == 0) {
                error(RoomTypeMXError::TypeTwice, RoomTypeNumberField);
                break;
            }
    }
}

bool TRoomTypeMX::ValidateData()
{
    ValidateDataSet().EmptyDataSet();
    for (TExtQuery* fx : {static_cast<TExtQuery*>(FRoomTypeFX), static_cast<TExtQuery*>(FRoomTypeRoomTypeXTABFX)})
        if (fx && fx->Client()->ChangeCount() > 0) {
            TBasicClient& rows = *fx->Client();
            // Every row, also the links of the other room types.
            const bool filtered = rows.Filtered();
            WithoutControls(rows, [&] {
                rows.SetFiltered(false);
                struct TRefilter {
                    TBasicClient& Rows;
                    bool Filtered;
                    ~TRefilter() { Rows.SetFiltered(Filtered); }
                } refilter{rows, filtered};
                ValidateRows(rows);
            });
        }
    return ValidateDataSet().IsEmpty() && IsBookkeepingOK(false);
}

bool TRoomTypeMX::IsBookkeepingOK(bool AIgnoreSetting)
{
    if (!AIgnoreSetting && THotelSetupTX::SettingInt(TSetting::hsBookkeepingReport, 0) != BookkeepingPerRoomType)
        return true;
    if (!FRoomTypeFX || !FRoomTypeFX->Client()->Active())
        RefreshData(State() ? State() : TXState::GetDefaultState());
    const int items = TWareFX::BookkeepingItemCount(TWareGroupType::wgtRooms);
    return items == -1 || items >= FRoomTypeFX->Client()->RecordCount();
}

bool TRoomTypeMX::ApplyRoomTypes()
{
    TBasicClient& types = *FRoomTypeFX->Client();
    // A new room type takes its number from the database: the links made with the number it
    // had in the list follow it.
    QHash<int, int> newNumbers;
    auto* provider = dynamic_cast<TDataSetProvider*>(types.Provider());
    if (provider)
        provider->AfterUpdateRecord = [&](TDataSetProvider&, TDeltaRecord& ARecord, TUpdateKind AKind) {
            Variant identity;
            if (AKind == TUpdateKind::ukInsert && FRoomTypeFX->GetIdentity(identity, false))
                newNumbers.insert(ARecord.PostedValue(RoomTypeNumberField).AsInteger(), identity.AsInteger());
        };
    struct TUnhook {
        TDataSetProvider* Provider;
        ~TUnhook()
        {
            if (Provider)
                Provider->AfterUpdateRecord = nullptr;
        }
    } unhook{provider};
    if (!types.ExtApplyUpdates())
        return false;
    if (newNumbers.isEmpty())
        return true;
    TBasicClient& links = *FRoomTypeRoomTypeXTABFX->Client();
    WithoutControls(links, [&] {
        const bool filtered = links.Filtered();
        links.SetFiltered(false);
        for (links.First(); !links.Eof(); links.Next())
            for (const QString& field : {PrimaryField, SecondaryField}) {
                const int number = links.FieldByName(field)->AsInteger();
                if (!newNumbers.contains(number))
                    continue;
                links.Edit();
                links.FieldByName(field)->SetAsInteger(newNumbers.value(number));
                links.Post();
            }
        links.SetFiltered(filtered);
    });
    return true;
}

bool TRoomTypeMX::ApplyData()
{
    if (!FRoomTypeFX || !FRoomTypeRoomTypeXTABFX)
        return false;
    TBasicClient& types = *FRoomTypeFX->Client();
    TBasicClient& links = *FRoomTypeRoomTypeXTABFX->Client();
    // Links belong to their room type: deleted before it, added after it.
    const bool applied = ApplyMode() == TApplyMode::amDelete ? links.ExtApplyUpdates() && ApplyRoomTypes()
                                                             : ApplyRoomTypes() && links.ExtApplyUpdates();
    if (!applied)
        return false;
    if (!types.IsEmpty()) {
        int hotelCustomer = -1;
        if (TCustomerFX::GetCustomerNumberFromHotelNumber(types.FieldByName(HotelNumberField)->AsInteger(), hotelCustomer) &&
            !TProductHotelXtabFX::NewHotelFromRoomType(FRoomTypeFX->State(), types.FieldByName(RoomTypeNumberField)->AsInteger(),
                                                       hotelCustomer))
            return false;
    }
    TBasicClient& shared = *TRoomTypeFX::Shared()->Client();
    shared.Close();
    shared.Open();
    return true;
}
