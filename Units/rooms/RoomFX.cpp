// TRoomFX: the class, the shared instance, the look-ups of one room, the general selects,
// the small writes, the sub types of a room and the look-up columns.
#include "Units/rooms/RoomFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/data/PoolableComponent.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/rooms/DoubleBookingController.h"
#include "Units/rooms/RoomSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <functional>

namespace {

// The shared instance last handed out; it forgets itself when it goes.
TRoomFX* GLastShared = nullptr;

const TRoomsDef& Def()
{
    return *VelkadoDef->Rooms();
}

// Reads the room of that key on a temporary data class of the default state; ANotFound
// when there is no such room.
template <typename R>
R ReadRoom(int ARoomID, R ANotFound, const std::function<R(TRoomFX&)>& ARead)
{
    TRoomFX fx(nullptr, TXState::GetDefaultState());
    fx.Properties->SetRoomNumber(ARoomID);
    fx.Open();
    return fx.IsEmpty() ? ANotFound : ARead(fx);
}

// Whether a room with these filter values exists.
bool AnyRoom(const std::function<void(TRoomFX&)>& AFilter)
{
    TRoomFX fx(nullptr, TXState::GetDefaultState());
    AFilter(fx);
    fx.Open();
    return !fx.IsEmpty();
}

// The client dataset of an instance when it is open, positioned on the room; nullptr
// otherwise.
TDataSet* LocatedRoom(TRoomFX& AFX, int ARoomID)
{
    if (!AFX.HasClient() || !AFX.Client()->Active())
        return nullptr;
    return AFX.Client()->Locate(Def().RoomNumber(), ARoomID) ? AFX.Client() : nullptr;
}

}   // namespace

const QString TRoomFX::SharedName = QStringLiteral("TRoomFX.Shared");

TRoomFX::TRoomFX(TObject* AOwner, TDbState* AState) : TBaseRoomsFX(AOwner, AState) {}

TRoomFX::~TRoomFX()
{
    if (GLastShared == this)
        GLastShared = nullptr;
}

TRoomFX* TRoomFX::Shared()
{
    TDbState* state = TXState::GetDefaultState();
    TRoomFX* fx = GLastShared && GLastShared->State() == state ? GLastShared : nullptr;
    if (!fx)
        fx = TXE5Fix<TRoomFX>::Shared(SharedName, [](TDbState* AState) {
            auto made = std::make_unique<TRoomFX>(nullptr, AState);
            made->TableDef()->GetItem(Def().HotelNumber())->SortNumber = 1;
            made->TableDef()->GetItem(Def().Number())->SortNumber = 2;
            return made;
        });
    if (!fx->HasClient() || !fx->Client()->Active())
        fx->Client()->Open();
    GLastShared = fx;
    return fx;
}

// ---------------------------------------------------------------------------------------
// One room

int TRoomFX::GetRoomIDFromRoomNumber(int ARoomNumber, int AHotelNumber)
{
    TBasicClient* rooms = Shared()->Client();
    if (!rooms->Locate(Def().Number() + QLatin1Char(';') + Def().HotelNumber(), QList<Variant>{ARoomNumber, AHotelNumber}))
        return -1;
    return rooms->FieldByName(Def().RoomNumber())->AsInteger();
}

int TRoomFX::GetRoomNumberFromRoomID(int ARoomID)
{
    return ReadRoom<int>(ARoomID, 0, [](TRoomFX& fx) { return fx.Properties->Number(); });
}

int TRoomFX::GetRoomTypeNumber(int ARoomID)
{
    return ReadRoom<int>(ARoomID, -1, [](TRoomFX& fx) { return fx.Properties->RoomTypeNumber(); });
}

int TRoomFX::GetHotelNumber(int ARoomID)
{
    return ReadRoom<int>(ARoomID, -1, [](TRoomFX& fx) { return fx.Properties->HotelNumber(); });
}

QString TRoomFX::GetRoomType(int ARoomID)
{
    TRoomFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectType(ARoomID);
    fx.Open();
    return fx.IsEmpty() ? QString() : fx.FieldByName(QStringLiteral("Type"))->AsString();
}

bool TRoomFX::DoCharge(int ARoomID)
{
    try {
        return ReadRoom<bool>(ARoomID, false, [](TRoomFX& fx) { return fx.Properties->ChargeHeat(); });
    } catch (const std::exception&) {
        // Heat is charged unless the room says otherwise.
        return true;
    }
}

bool TRoomFX::HasInternet(int ARoomID)
{
    return ReadRoom<bool>(ARoomID, false, [](TRoomFX& fx) { return fx.Properties->InternetAccessAllowed(); });
}

bool TRoomFX::CanDoubleBook(int ARoomID)
{
    return ReadRoom<bool>(ARoomID, false, [](TRoomFX& fx) { return fx.Properties->DoubleBookingAllowed(); });
}

bool TRoomFX::KeyPuncherIsSet(int ARoomID)
{
    return ReadRoom<bool>(ARoomID, false, [](TRoomFX& fx) { return fx.Properties->KeyPuncher(); });
}

bool TRoomFX::HasKeyPuncher(int ARoomID)
{
    return KeyPuncherIsSet(ARoomID);
}

bool TRoomFX::RoomsWithKeyPuncherExist(int AHotelNumber)
{
    return AnyRoom([AHotelNumber](TRoomFX& fx) {
        fx.Properties->SetKeyPuncher(true);
        if (AHotelNumber >= 0)
            fx.Properties->SetHotelNumber(AHotelNumber);
    });
}

bool TRoomFX::KeySystemExists(int AKeySystemID)
{
    return AnyRoom([AKeySystemID](TRoomFX& fx) { fx.Properties->SetFK_KeySystemID(AKeySystemID); });
}

uint8_t TRoomFX::GetKeySystem(int ARoomID, int ACustomerNumber)
{
    TRoomFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectKeySystem(ARoomID);
    fx.Open();
    const int number = fx.IsEmpty() ? THotelSetupTX::SettingInt(TSetting::hsKeySystem, ACustomerNumber)
                                    : fx.Fields(0)->AsInteger();
    return static_cast<uint8_t>(number & 0xFF);
}

TRoomFX* TRoomFX::FirstRoomInAllocationProfile(int AAllocationProfileNumber)
{
    int room = 0;
    {
        TRoomFX fx(nullptr, TXState::GetDefaultState());
        fx.SelectWithAllocationProfile(AAllocationProfileNumber, 1);
        fx.Open();
        if (fx.IsEmpty())
            return nullptr;
        room = fx.Properties->RoomNumber();
    }
    TRoomFX* shared = Shared();
    return shared->Client()->Locate(Def().RoomNumber(), room) ? shared : nullptr;
}

// ---------------------------------------------------------------------------------------
// Writes

bool TRoomFX::SetNote(TDbState* AState, int ARoomID, const QString& ANote)
{
    try {
        TExtSQLQuery query(nullptr, AState);
        query.SQL().Add(QStringLiteral("/*TRoomFX.SetNote*/UPDATE Rooms SET NOTES=:NOTES WHERE RoomNumber=") +
                        QString::number(ARoomID));
        query.ParamByName(QStringLiteral("NOTES")).SetAsString(ANote);
        query.ExecSQL();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TRoomFX::ChangeVisibleRoomNumber(TDbState* AState, int ARoomNumber, int AHotelNumber, int ALineNumber)
{
    TExtSQLQuery query(nullptr, AState);
    if (ARoomNumber < 1)
        query.SQL().SetText(QStringLiteral("UPDATE RESERVATIONROOMLINE\r\nSET RoomNumber = NULL\r\nWHERE LINENUMBER = %1")
                                .arg(ALineNumber));
    else
        query.SQL().SetText(QStringLiteral("UPDATE RESERVATIONROOMLINE\r\nSET RoomNumber =\r\n  (SELECT RoomNumber\r\n"
                                           "   FROM Rooms\r\n   WHERE HotelNumber = %1 AND Number = %2)\r\n"
                                           "WHERE LINENUMBER = %3")
                                .arg(AHotelNumber)
                                .arg(ARoomNumber)
                                .arg(ALineNumber));
    query.ExecSQL();
}

// ---------------------------------------------------------------------------------------
// Look-ups in the instance's rows

int TRoomFX::RoomTypeNumber(int ARoomID)
{
    TDataSet* room = LocatedRoom(*this, ARoomID);
    return room ? room->FieldByName(Def().RoomTypeNumber())->AsInteger() : 0;
}

int TRoomFX::GetHotelNumberFromRoomID(int ARoomID)
{
    TDataSet* room = LocatedRoom(*this, ARoomID);
    return room ? room->FieldByName(Def().HotelNumber())->AsInteger() : 0;
}

QString TRoomFX::GetRoomNumberID(int ARoomID)
{
    TDataSet* room = LocatedRoom(*this, ARoomID);
    return room ? room->FieldByName(Def().Number())->AsString() : QString();
}

int TRoomFX::GetFirstNumber(int AHotelNumber)
{
    if (!HasClient() || !Client()->Active())
        return 0;
    TBasicClient& rooms = *Client();
    const QString filter = rooms.Filter();
    const bool filtered = rooms.Filtered();
    struct TRestore {
        TBasicClient& Rooms;
        QString Filter;
        bool Filtered;
        ~TRestore()
        {
            Rooms.SetFiltered(false);
            Rooms.SetFilter(Filter);
            Rooms.SetFiltered(Filtered);
        }
    } restore{rooms, filter, filtered};
    rooms.SetFiltered(false);
    rooms.SetFilter(QStringLiteral("%1=%2").arg(Def().HotelNumber()).arg(AHotelNumber));
    rooms.SetFiltered(true);
    rooms.First();
    return rooms.Eof() ? 0 : rooms.FieldByName(Def().Number())->AsInteger();
}

// ---------------------------------------------------------------------------------------
// Selects

void TRoomFX::AddRoomTypeColumn(const QString& AColumn)
{
    if (TableDef()->Exist(AColumn) < 0)
        TableDef()->Add(*VelkadoDef->RoomTypes()->GetItem(AColumn), QString());
}

void TRoomFX::SelectAllRooms()
{
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT *,"));
    RoomSQL::AddLines(SelectSQL(), RoomSQL::MasterSubNumberLines(QStringLiteral("Rooms")));
    SelectSQL().Add(QStringLiteral("From Rooms") + GetTableHintSQL());
    SetOrderBySQL(QStringLiteral("ORDER BY HotelNumber, MasterNumber, SubNumber"));
}

void TRoomFX::SelectWithType()
{
    AddRoomTypeColumn(QStringLiteral("Type"));
    SelectSQL().Add(this, QStringLiteral("SelectWithType"),
                    QStringLiteral("SELECT Rooms.*, RoomTypes.Type, RoomTypes.DefaultPax, RoomTypes.MaxPax, "
                                   "RoomTypes.RoomTypeNumber"));
    SelectSQL().Add(QStringLiteral("FROM Rooms") + GetTableHintSQL() +
                    QStringLiteral("INNER JOIN RoomTypes WITH (NOLOCK) ON Rooms.RoomTypeNumber=RoomTypes.RoomTypeNumber"));
}

void TRoomFX::SelectWithType(const QString& AHotelNumbers)
{
    SelectHotelNumber(AHotelNumbers, QString());
    SelectWithType();
}

void TRoomFX::SelectWithTypeOrderByMasterSub()
{
    AddRoomTypeColumn(QStringLiteral("Type"));
    SelectSQL().Add(this, QStringLiteral("SelectWithTypeOrderByMasterSub"),
                    QStringLiteral("SELECT Rooms.*, RoomTypes.Type, RoomTypes.DefaultPax, RoomTypes.MaxPax,"));
    RoomSQL::AddLines(SelectSQL(), RoomSQL::MasterSubNumberLines(QStringLiteral("Rooms")));
    SelectSQL().Add(QStringLiteral("FROM Rooms") + GetTableHintSQL() +
                    QStringLiteral("INNER JOIN RoomTypes WITH (NOLOCK) ON Rooms.RoomTypeNumber=RoomTypes.RoomTypeNumber"));
    SetOrderBySQL(QStringLiteral("ORDER BY Rooms.HotelNumber, MasterNumber, SubNumber"));
}

void TRoomFX::SelectType(int ARoomID)
{
    SelectWithType();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("WHERE Rooms.RoomNumber = %1").arg(ARoomID));
}

void TRoomFX::SelectAddress()
{
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TRoomFX.SelectAddress*/SELECT Rooms.*, Address.*"));
    SelectSQL().Add(QStringLiteral("FROM Rooms WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN Address WITH (NOLOCK) ON Address.Id = Rooms.FK_AddressId"));
}

void TRoomFX::SelectKeySystem(int ARoomID)
{
    ClearSQL(false);
    SelectSQL().Add(QStringLiteral("SELECT k.Number FROM KeySystem k (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ROOMS ro (NOLOCK) ON k.KeySystemID = ro.FK_KeySystemID"));
    WhereSQL().Add(QStringLiteral("WHERE ro.RoomNumber = %1").arg(ARoomID));
}

void TRoomFX::SelectWithAllocationProfile(int AAllocationProfileNumber, int ATopLimit)
{
    const TTableDef& profile = *VelkadoDef->RoomAllocationProfileXTab();
    for (const QString& column : {QStringLiteral("AllocationProfileNumber"), QStringLiteral("SortNumber")})
        if (TableDef()->Exist(column) < 0)
            TableDef()->Add(*profile.GetItem(column), QString());
    ClearSortOrder();
    TableDef()->GetItem(QStringLiteral("SortNumber"))->SortNumber = 1;
    TableDef()->GetItem(Def().Number())->SortNumber = 2;
    const QString top = ATopLimit > 0 ? QStringLiteral("TOP %1 ").arg(ATopLimit) : QString();
    SelectSQL().Add(this, QStringLiteral("SelectWithAllocationProfile"),
                    QStringLiteral("SELECT ") + top +
                        QStringLiteral("Rooms.*,RoomAllocationProfileXTab.AllocationProfileNumber,"
                                       "RoomAllocationProfileXTab.SortNumber FROM RoomAllocationProfileXTab WITH (NOLOCK) "
                                       "INNER JOIN Rooms ") +
                        GetTableHintSQL() + QStringLiteral(" ON Rooms.RoomNumber=RoomAllocationProfileXTab.RoomNumber"));
    SetValues(QStringLiteral("AllocationProfileNumber"), AAllocationProfileNumber);
}

namespace {

QString AliasOrRooms(const QString& AAlias)
{
    return AAlias.isEmpty() ? QStringLiteral("Rooms") : AAlias;
}

}   // namespace

void TRoomFX::SelectHotelNumber(int AHotelNumber, const QString& AAlias)
{
    WhereSQL().Clear();
    if (AHotelNumber < 0)
        return;
    const QString alias = AliasOrRooms(AAlias);
    WhereSQL().Add(QStringLiteral("AND (%1.HotelNumber=%2 OR %1.HotelNumber IS NULL)").arg(alias).arg(AHotelNumber));
}

void TRoomFX::SelectHotelNumber(const QString& AHotelNumbers, const QString& AAlias)
{
    const QString hotels = ReservationSQL::NumberList(AHotelNumbers);
    if (!hotels.isEmpty())
        WhereSQL().Add(QStringLiteral("AND ISNULL(%1.HotelNumber, 0) IN (%2)").arg(AliasOrRooms(AAlias), hotels));
}

void TRoomFX::SelectHotelNumber(const QString& AHotelNumbers, const QString& ARoomTypeNumbers, const QString& AAlias)
{
    const QString hotels = ReservationSQL::NumberList(AHotelNumbers);
    const QString types = ReservationSQL::NumberList(ARoomTypeNumbers);
    const QString alias = AliasOrRooms(AAlias);
    if (!types.isEmpty())
        WhereSQL().Add(QStringLiteral("AND %1.RoomTypeNumber IN (%2)").arg(alias, types));
    if (!hotels.isEmpty() && hotels != QLatin1String("-1"))
        WhereSQL().Add(QStringLiteral("AND ISNULL(%1.HotelNumber, 0) IN (%2)").arg(alias, hotels));
    // Number first, every other sort column after it.
    for (int i = 0; i < TableDef()->Count(); ++i) {
        TAttribute* a = TableDef()->Items(i);
        if (a->SortNumber != 0 && !SameSchemaName(a->FieldName, Def().Number()))
            a->SortNumber += a->SortNumber > 0 ? 1 : -1;
    }
    TableDef()->GetItem(Def().Number())->SortNumber = 1;
    MarkSQLChanged();
}

void TRoomFX::SelectHotelNumber(int AHotelNumber, const QString& ARoomTypeNumbers, const QString& AAlias)
{
    SelectHotelNumber(QString::number(AHotelNumber), ARoomTypeNumbers, AAlias);
}

// A room without parent holds an empty ParentRoomNumber or 0.
void TRoomFX::SelectOnlyRooms()
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(ParentRoomNumber, 0) = 0"));
}

void TRoomFX::SelectOnlyBeds()
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(ParentRoomNumber, 0) > 0"));
}

void TRoomFX::SelectByNumber(const QString& ARoomNumbers)
{
    const QString numbers = ReservationSQL::NumberList(ARoomNumbers);
    if (!numbers.isEmpty())
        WhereSQL().Add(QStringLiteral("AND Number IN (") + numbers + QLatin1Char(')'));
}

void TRoomFX::SelectMinMaxNumber(int AMinNumber, int AMaxNumber)
{
    WhereSQL().Add(QStringLiteral("AND Number >= %1").arg(AMinNumber));
    WhereSQL().Add(QStringLiteral("AND Number <= %1").arg(AMaxNumber));
}

void TRoomFX::SelectByStartRoomNumber(int AMinNumber)
{
    WhereSQL().Add(QStringLiteral("AND Rooms.Number >= %1").arg(AMinNumber));
}

void TRoomFX::SelectByCleaningStatus(TCleaningStatus ACleaningStatus)
{
    WhereSQL().Add(QStringLiteral("AND CleanStatus = %1").arg(static_cast<int>(ACleaningStatus)));
}

void TRoomFX::SelectRoomTypeText(const QString& ARoomTypeText)
{
    WhereSQL().Add(QStringLiteral("AND RoomTypes.Type = ") + QuotedStr(ARoomTypeText));
}

void TRoomFX::SelectByLoginHotels(int AUserIdNumber)
{
    SelectSQL().Add(QStringLiteral("INNER JOIN Customer WITH (NOLOCK) ON Rooms.HotelNumber = Customer.HotelNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN PersonelHotelXTab WITH (NOLOCK) ON PersonelHotelXTab.FK_HotelCustomerNumber = "
                                   "Customer.CustomerNumber and PersonelHotelXTab.FK_UserIdNumber = %1")
                        .arg(AUserIdNumber));
}

void TRoomFX::OrderByNumber()
{
    SetOrderBySQL(QStringLiteral("ORDER BY Number"));
}

void TRoomFX::OrderByHotelNumberNumber()
{
    SetOrderBySQL(QStringLiteral("ORDER BY HotelNumber,Number"));
}

// ---------------------------------------------------------------------------------------
// Sub types of the current room

namespace {

const QString SubTypeRelation = QStringLiteral("RoomRoomSubTypeXTab");
const QString SubTypeNumberColumn = QStringLiteral("SubTypeNumber");

}   // namespace

bool TRoomFX::SubTypesMatch(const QList<int>& ACheckedSubTypes, TBooleanFunction ABooleanFunction)
{
    TExtQuery& subTypes = *Relation(SubTypeRelation);
    if (!subTypes.Client()->Active())
        subTypes.Client()->Open();
    bool result = ABooleanFunction == TBooleanFunction::bfAND;
    for (const int subType : ACheckedSubTypes) {
        const bool has = subTypes.Client()->Locate(SubTypeNumberColumn, subType);
        if (ABooleanFunction == TBooleanFunction::bfOR && has)
            return true;
        if (ABooleanFunction == TBooleanFunction::bfAND && !has)
            return false;
    }
    return result;
}

bool TRoomFX::UpdateSubTypes(const QList<std::pair<QString, int>>& AEntries, const QString& ATypes)
{
    TExtQuery& subTypes = *Relation(SubTypeRelation);
    if (!subTypes.Client()->Active()) {
        subTypes.SetSelectMode(subTypes.SelectMode() + TSelectMode::smAuto);
        subTypes.Client()->Open();
    }
    TBasicClient& rows = *subTypes.Client();
    rows.DeleteAll();
    const QString types = ATypes.toUpper();
    const int room = Properties->RoomNumber();
    for (const auto& [text, subType] : AEntries) {
        if (!types.contains(QLatin1Char('"') + text.toUpper() + QLatin1Char('"')))
            continue;
        rows.Append();
        rows.FieldByName(Def().RoomNumber())->SetAsInteger(room);
        rows.FieldByName(SubTypeNumberColumn)->SetAsInteger(subType);
        rows.Post();
    }
    rows.ExtApplyUpdates();
    return true;
}

// ---------------------------------------------------------------------------------------
// Look-up columns

void TRoomFX::AddHotelLookupField(TDataSet& ADataSet)
{
    RoomSQL::AddDataSetLookupField(*this, QStringLiteral("HotelStr"), ADataSet, Def().HotelNumber(),
                                   QStringLiteral("HotelNumber"), QStringLiteral("LASTNAME"));
}

void TRoomFX::AddOwnerSettlementTypeLookupField(TDataSet& ADataSet)
{
    RoomSQL::AddDataSetLookupField(*this, QStringLiteral("OwnerSettlementTypeStr"), ADataSet,
                                   Def().OwnerSettlementType(), QStringLiteral("PK_OwnerSettlementType"),
                                   QStringLiteral("Text"));
}

// ---------------------------------------------------------------------------------------

namespace RoomFX {

void TUnitController::Initialization()
{
    GLastShared = nullptr;
    DoubleBookingControllerFree();
    RoomSQL::FreeIsRoomDisabledQuery();
}

void TUnitController::Finalization()
{
    GLastShared = nullptr;
    DoubleBookingControllerFree();
    RoomSQL::FreeIsRoomDisabledQuery();
}

}   // namespace RoomFX

void TGetAvailableRoomRec::Clear()
{
    *this = TGetAvailableRoomRec();
    SubTypesBoolFunction = TBooleanFunction::bfOR;
    HotelNumber = -1;
    IsParentRoomType = true;
}
