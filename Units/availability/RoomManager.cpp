// TRoomMX as the manager of rooms: loading with addresses and the sub-type checklist, new
// keys, validation, saving and the record-number operations.
#include "Units/availability/RoomMX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/availability/ManagerRows.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ClientDatasetCL.h"
#include "Units/dataclasses/RulesFX.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/rooms/CleanStatusLogFX.h"
#include "Units/rooms/CleaningStationFX.h"
#include "Units/rooms/SectorFX.h"
#include "Units/rooms/RoomSubTypeFX.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/tables/BaseAddressFX.h"

#include <cmath>

namespace {

const TRoomsDef& Def()
{
    return *VelkadoDef->Rooms();
}

// The room's address columns, read with the rooms and written to table Address.
const QStringList& AddressColumns()
{
    static const QStringList columns{QStringLiteral("StreetName"), QStringLiteral("StreetNumber"), QStringLiteral("Floor"),
                                     QStringLiteral("Address2"),   QStringLiteral("Address3"),     QStringLiteral("ZipCode"),
                                     QStringLiteral("City"),       QStringLiteral("Region"),       QStringLiteral("WGSLongitude"),
                                     QStringLiteral("WGSLatitude"), QStringLiteral("FK_CountryNumber")};
    return columns;
}

// The room key of a checklist that shows no room.
constexpr int NoRoom = -666;

const QString CheckedField = QStringLiteral("Checked");

}   // namespace

TRoomMX::TRoomMX(TComponent* AOwner) : TBaseMX(AOwner) {}

TRoomMX::~TRoomMX()
{
    // The rooms' look-up column reads the settlement-type list: the rooms go first.
    delete FRoomFX;
    delete FRoomSubTypeXTabFX;
}

TBasicClient* TRoomMX::GetMasterDataset()
{
    return FRoomFX ? FRoomFX->Client() : nullptr;
}

TBasicClient* TRoomMX::GetDetailDataset()
{
    return FRoomSubTypeXTabFX ? FRoomSubTypeXTabFX->Client() : nullptr;
}

bool TRoomMX::RefreshData(TDbState* AState)
{
    SetState(AState);
    if (FRoomSubTypeXTabFX) {
        FRoomSubTypeXTabFX->Client()->Close();
        FRoomSubTypeXTabFX->SetState(AState);
    } else {
        FRoomSubTypeXTabFX = new TRoomSubTypeXTabFX(this, AState);
        FRoomSubTypeXTabFX->SelectWithChecked(true);
    }
    FRoomSubTypeXTabFX->Client()->Open();

    if (FRoomFX) {
        FRoomFX->Client()->Close();
        FRoomFX->SetState(AState);
    } else {
        FRoomFX = new TRoomFX(this, AState);
        // The look-ups of the rooms' own relations read the shared lists.
        const struct {
            const char* Name;
            TDataSet* Source;
        } lookups[] = {{"ROOMTYPES1", TRoomTypeFX::WithoutContainer()->Client()},
                       {"CLEANINGSTATIONS", TCleaningStationFX::Shared()->Client()},
                       {"SECTORS1", TSectorFX::Shared()->Client()}};
        for (const auto& l : lookups) {
            TAttribute* lookup = FRoomFX->TableDef()->GetItem(QString::fromLatin1(l.Name));
            lookup->BasicTab = l.Source;
            lookup->Visible = true;
        }
        FRoomFX->AddHotelLookupField(*TCustomerFX::SharedHotels()->Client());
        FOwnerSettlementTypes = TTClientDataset::CreateLookUpDataset(
            {QString(), QStringLiteral("Percentage"), QStringLiteral("Fixed rate"), QStringLiteral("Product"), QStringLiteral("Rule")},
            QStringLiteral("PK_OwnerSettlementType"), QStringLiteral("Text"));
        FRoomFX->AddOwnerSettlementTypeLookupField(*FOwnerSettlementTypes);
        FRoomFX->SelectAddress();
        const TTableDef& address = *VelkadoDef->Address();
        // A room need not have an address: none of its columns is required here.
        for (const QString& column : QStringList{QStringLiteral("Id")} + AddressColumns()) {
            if (FRoomFX->TableDef()->Exist(column) < 0)
                FRoomFX->TableDef()->Add(*address.GetItem(column), QString());
            FRoomFX->TableDef()->GetItem(column)->Required = false;
        }
        TBasicClient& rooms = *FRoomFX->Client();
        rooms.BeforeInsert = [this](TDataSet&) { SetApplyMode(TApplyMode::amInsert); };
        rooms.AfterInsert = [this](TDataSet& ARooms) {
            ARooms.FieldByName(Def().RoomNumber())
                ->SetAsInteger(TIdentityFX::GetNext(TIdentityType::idtRoom, 1, -1, -1, Now(), State()));
            ARooms.FieldByName(Def().KeyPuncher())->SetAsBoolean(true);
            ARooms.FieldByName(Def().ChargeHeat())->SetAsBoolean(true);
        };
        rooms.BeforeDelete = [this](TDataSet&) { SetApplyMode(TApplyMode::amDelete); };
        InstallPostErrorHandler(rooms);
        rooms.AfterScroll = [this](TDataSet&) { ShowSubTypesOfCurrentRoom(); };
    }
    FRoomFX->Client()->Open();
    ShowSubTypesOfCurrentRoom();
    return true;
}

void TRoomMX::ShowSubTypesOfCurrentRoom()
{
    if (!FRoomFX || !FRoomSubTypeXTabFX || FRoomFX->Client()->ControlsDisabled())
        return;
    TBasicClient& links = *FRoomSubTypeXTabFX->Client();
    if (!links.Active())
        return;
    const TControlsDisabled off(links);
    links.SetFiltered(false);
    TBasicClient& rooms = *FRoomFX->Client();
    const bool roomShown = rooms.Active() && !rooms.IsEmpty();
    const int room = roomShown ? rooms.FieldByName(Def().RoomNumber())->AsInteger() : NoRoom;
    links.SetFilter(QStringLiteral("RoomNumber=%1").arg(room));
    links.SetFiltered(true);
    if (!roomShown)
        return;
    TBasicClient& subTypes = *TRoomSubTypeFX::Shared()->Client();
    if (links.RecordCount() == subTypes.RecordCount())
        return;
    for (subTypes.First(); !subTypes.Eof(); subTypes.Next()) {
        const int subType = subTypes.FieldByName(QStringLiteral("RoomSubTypeNumber"))->AsInteger();
        if (links.Locate(QStringLiteral("SubTypeNumber"), subType))
            continue;
        const QString text = subTypes.FieldByName(QStringLiteral("Text"))->AsString();
        links.Append();
        links.FieldByName(QStringLiteral("RoomNumber"))->SetAsInteger(room);
        links.FieldByName(QStringLiteral("SubTypeNumber"))->SetAsInteger(subType);
        links.FieldByName(QStringLiteral("Text"))->SetAsString(text.isEmpty() ? QStringLiteral("<Missing text>") : text);
        links.FieldByName(QStringLiteral("SortNumber"))->SetAsInteger(subTypes.FieldByName(QStringLiteral("SortNumber"))->AsInteger());
        links.FieldByName(CheckedField)->SetAsBoolean(false);
        links.Post();
    }
    links.First();
}

bool TRoomMX::GetModified()
{
    if (FRoomFX && FRoomFX->Client()->Active() && FRoomFX->Client()->ChangeCount() > 0)
        return true;
    if (!FRoomSubTypeXTabFX || !FRoomSubTypeXTabFX->Client()->Active())
        return false;
    // The unchecked rows only show the choice: without them, are there changes?
    FRoomSubTypeXTabFX->DeleteUncheckedRows();
    const bool modified = FRoomSubTypeXTabFX->Client()->ChangeCount() > 0;
    ShowSubTypesOfCurrentRoom();
    return modified;
}

bool TRoomMX::ApplyRooms()
{
    TBasicClient& rooms = *FRoomFX->Client();
    const TTableDef& address = *VelkadoDef->Address();
    const TControlsDisabled off(rooms);
    // The mode switches of insert and delete save from inside those operations: the current
    // room stays current.
    const Variant current = rooms.IsEmpty() ? Variant() : Variant(rooms.FieldByName(Def().RoomNumber())->AsInteger());
    struct TReturn {
        TBasicClient& Rooms;
        const Variant& Current;
        ~TReturn()
        {
            if (!Current.IsNull())
                Rooms.Locate(Def().RoomNumber(), Current);
        }
    } back{rooms, current};
    const auto text = [&rooms](const QString& AField) { return rooms.FieldByName(AField)->AsString(); };
    for (rooms.First(); !rooms.Eof(); rooms.Next()) {
        // An address needs its street, number and country.
        if (text(QStringLiteral("StreetName")).isEmpty() || text(QStringLiteral("StreetNumber")).isEmpty() ||
            rooms.FieldByName(QStringLiteral("FK_CountryNumber"))->AsInteger() <= 0)
            continue;
        const int id = rooms.FieldByName(Def().FK_AddressId())->AsInteger();
        TBaseAddressFX fx(nullptr, FRoomFX->State());
        if (id != 0) {
            fx.Properties->SetId(id);
            fx.Edit();
        } else {
            fx.Insert();
        }
        for (const QString& column : AddressColumns()) {
            const TField* field = rooms.FieldByName(column);
            if (address.GetItem(column)->DataType == TFieldType::ftInteger)
                fx.SetAsInteger(column, field->AsInteger());
            else
                fx.SetAsString(column, field->AsString());
        }
        fx.ExecSQL();
        if (id == 0) {
            Variant identity;
            if (!fx.GetIdentity(identity, false))
                return false;
            rooms.Edit();
            rooms.FieldByName(Def().FK_AddressId())->SetAsInteger(identity.AsInteger());
            rooms.Post();
        }
    }
    return rooms.ExtApplyUpdates();
}

bool TRoomMX::ApplyLinks()
{
    if (!FRoomFX || !FRoomSubTypeXTabFX)
        return false;
    FRoomSubTypeXTabFX->DeleteUncheckedRows();
    const bool applied = FRoomSubTypeXTabFX->Client()->ExtApplyUpdates();
    ShowSubTypesOfCurrentRoom();
    return applied;
}

bool TRoomMX::ApplyData()
{
    if (!FRoomFX)
        return false;
    // Links belong to their room: deleted before it, added after it.
    if (ApplyMode() == TApplyMode::amDelete)
        return ApplyLinks() && ApplyRooms();
    return ApplyRooms() && ApplyLinks();
}

void TRoomMX::ValidateRowData(TDataSet& DataSet)
{
    const QString table = Def().TableName();
    if (FRoomSubTypeXTabFX && &DataSet == FRoomSubTypeXTabFX->Client())
        throw EVelkadoException(QStringLiteral("TRoomMX"), QStringLiteral("ValidateRowData"),
                                QStringLiteral("TRoomMX.ValidateRowData1: Unhandled dataset TRoomSubTypeXTabFX!"));
    if (!FRoomFX || &DataSet != FRoomFX->Client())
        throw EVelkadoException(QStringLiteral("TRoomMX"), QStringLiteral("ValidateRowData"),
                                QStringLiteral("TRoomMX.ValidateRowData2: Unhandled dataset %1!").arg(DataSet.ClassName()));
    const int row = DataSet.RecNo();
    ValidateDataSet().ErrorDeleteAll(table, row);
    const auto error = [&](int ACode, const QString& AField) {
        if (!ValidateDataSet().ErrorExist(table, row, ACode))
            ValidateDataSet().ErrorAdd(table, row, ACode, AField);
    };
    const auto value = [&DataSet](const QString& AField) { return DataSet.FieldByName(AField)->AsInteger(); };
    const int number = value(Def().Number());
    const int hotel = value(Def().HotelNumber());
    const int type = value(Def().RoomTypeNumber());
    if (number < 1)
        error(RoomMXError::NumberMissing, Def().Number());
    if (TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS) {
        if (DataSet.FieldByName(Def().HotelNumber())->IsNull() || hotel < 1)
            error(RoomMXError::HotelMissing, Def().HotelNumber());
        TBasicClient& types = *TRoomTypeFX::WithoutContainer()->Client();
        if (types.Locate(QStringLiteral("RoomTypeNumber"), type) && types.FieldByName(QStringLiteral("HotelNumber"))->AsInteger() != hotel)
            error(RoomMXError::RoomTypeOfOtherHotel, Def().HotelNumber());
    }
    // A number taken by an earlier row of the same hotel, read on a cursor of its own. While
    // a failed post is validated the row is not in the data yet: ValidateData checks it.
    if (DataSet.State() == TDataSetState::dsBrowse) {
        TClientDataSet others;
        others.CloneCursor(*FRoomFX->Client());
        bool earlier = false;
        for (others.First(); !others.Eof() && (row < 0 || others.RecNo() < row); others.Next())
            if (others.FieldByName(Def().Number())->AsInteger() == number &&
                others.FieldByName(Def().HotelNumber())->AsInteger() == hotel)
                earlier = true;
        if (earlier)
            error(RoomMXError::NumberTwice, Def().Number());
    }
    if (type < 1)
        error(RoomMXError::RoomTypeMissing, Def().RoomTypeNumber());
    if (value(Def().OwnerSettlementType()) == static_cast<int>(TOwnerSettlementType::ostRule)) {
        TRulesFX rules(nullptr, TXState::GetDefaultState());
        rules.SetValues(QStringLiteral("Id"), int(std::trunc(DataSet.FieldByName(Def().OwnerSettlementPercent())->AsFloat())));
        rules.Open();
        if (rules.IsEmpty())
            error(RoomMXError::OwnerRuleMissing, Def().OwnerSettlementType());
    }
}

bool TRoomMX::ValidateData()
{
    ValidateDataSet().EmptyDataSet();
    if (FRoomFX && FRoomFX->Client()->ChangeCount() > 0)
        ValidateRows(*FRoomFX->Client());
    return ValidateDataSet().IsEmpty();
}

int TRoomMX::AppendRoom()
{
    TBasicClient& rooms = *FRoomFX->Client();
    const Variant hotel = rooms.IsEmpty() ? Variant() : rooms.FieldByName(Def().HotelNumber())->AsVariant();
    rooms.Append();
    if (!hotel.IsNull())
        rooms.FieldByName(Def().HotelNumber())->SetAsInteger(hotel.AsInteger());
    return rooms.FieldByName(Def().RoomNumber())->AsInteger();
}

bool TRoomMX::DeleteRoom(int ARoomNumber)
{
    if (!FRoomFX)
        return false;
    TBasicClient& rooms = *FRoomFX->Client();
    if (ARoomNumber != -1 && !rooms.Locate(Def().RoomNumber(), ARoomNumber))
        return false;
    // Switching the mode saves what is pending first.
    SetApplyMode(TApplyMode::amDelete);
    if (ApplyMode() != TApplyMode::amDelete)
        return false;
    if (rooms.IsEmpty())
        return false;
    const int room = rooms.FieldByName(Def().RoomNumber())->AsInteger();
    if (FRoomSubTypeXTabFX) {
        TBasicClient& links = *FRoomSubTypeXTabFX->Client();
        if (links.Active() && links.Filtered() && links.Filter() == QStringLiteral("RoomNumber=%1").arg(room))
            links.DeleteAll();
    }
    if (!TCleanStatusLogFX::DeleteLogsForRoom(FRoomFX->State(), room))
        return false;
    rooms.Delete();
    return true;
}

bool TRoomMX::AtRecord(int ARecordNumber, const QString& AOperation)
{
    if (!FRoomFX || !FRoomFX->Client()->Active() || FRoomFX->Client()->IsEmpty())
        return false;
    FRoomFX->Client()->LocateByRecNo(ARecordNumber, QStringLiteral("TRoomMX.") + AOperation);
    return true;
}

bool TRoomMX::GetRoomNumber(int ARecordNumber, int& ARoomNumber)
{
    ARoomNumber = 0;
    if (!AtRecord(ARecordNumber, QStringLiteral("GetRoomNumber")))
        return false;
    ARoomNumber = FRoomFX->Client()->FieldByName(Def().Number())->AsInteger();
    return true;
}

bool TRoomMX::GetHotelNumber(int ARecordNumber, int& AHotelNumber)
{
    AHotelNumber = -1;
    if (!AtRecord(ARecordNumber, QStringLiteral("GetHotelNumber")))
        return false;
    AHotelNumber = FRoomFX->Client()->FieldByName(Def().HotelNumber())->AsInteger();
    return true;
}

namespace {

// Writes the value when it differs.
void WriteIfDifferent(TBasicClient& ARooms, const QString& AField, int AValue)
{
    if (ARooms.FieldByName(AField)->AsInteger() != AValue)
        WriteInRow(ARooms, [&] { ARooms.FieldByName(AField)->SetAsInteger(AValue); });
}

}   // namespace

bool TRoomMX::SetRoomNumber(int ARecordNumber, int ARoomNumber)
{
    if (ARoomNumber <= 0 || !AtRecord(ARecordNumber, QStringLiteral("SetRoomNumber")))
        return false;
    WriteIfDifferent(*FRoomFX->Client(), Def().Number(), ARoomNumber);
    return true;
}

bool TRoomMX::SetRoomTypeNumber(int ARecordNumber, int ARoomTypeNumber)
{
    if (ARoomTypeNumber < 1 || !AtRecord(ARecordNumber, QStringLiteral("SetRoomTypeNumber")))
        return false;
    WriteIfDifferent(*FRoomFX->Client(), Def().RoomTypeNumber(), ARoomTypeNumber);
    return true;
}
