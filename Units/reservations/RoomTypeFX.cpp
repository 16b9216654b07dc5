#include "Units/reservations/RoomTypeFX.h"

#include "Platform/rtl/Exception.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/reservations/ReservationSQL.h"

#include <functional>
#include <memory>

namespace {

std::unique_ptr<TRoomTypeFX> GShared;
std::unique_ptr<TRoomTypeFX> GWithoutContainer;
std::unique_ptr<TRoomTypeFX> GByCustomerNumber;
std::unique_ptr<TRoomTypeFX> GSharedChain;
std::unique_ptr<TRoomTypeFX> GExceptThis;

const TRoomTypesDef& Def()
{
    return *VelkadoDef->RoomTypes();
}

// A cached instance of the joined select, read once.
TRoomTypeFX* Cached(std::unique_ptr<TRoomTypeFX>& AInstance, void (*APrepare)(TRoomTypeFX&))
{
    return ReservationSQL::OpenedOnce<TRoomTypeFX>(AInstance, [APrepare](TRoomTypeFX& fx) {
        fx.SelectWithJoinedFields();
        if (APrepare)
            APrepare(fx);
    });
}

// A cached instance read again on every call.
TRoomTypeFX* Reread(std::unique_ptr<TRoomTypeFX>& AInstance, const std::function<void(TRoomTypeFX&)>& ASelect)
{
    return ReservationSQL::ReadAgain<TRoomTypeFX>(AInstance, ASelect);
}

// Shared's client dataset back on the row that was current when the object was made.
class TKeepRow {
public:
    explicit TKeepRow(TDataSet& ADataSet) : FDataSet(ADataSet)
    {
        if (!FDataSet.IsEmpty())
            FBookmark = FDataSet.Bookmark();
    }
    ~TKeepRow()
    {
        if (FBookmark.IsValid())
            FDataSet.GotoBookmark(FBookmark);
    }
    TKeepRow(const TKeepRow&) = delete;
    TKeepRow& operator=(const TKeepRow&) = delete;

private:
    TDataSet& FDataSet;
    TBookmark FBookmark;
};

// Shared's client dataset filtered while the object lives; afterwards on its first row.
class TFiltered {
public:
    TFiltered(TDataSet& ADataSet, const QString& AFilter) : FDataSet(ADataSet), FOldFilter(ADataSet.Filter())
    {
        FDataSet.SetFiltered(false);
        FDataSet.SetFilter(AFilter);
        FDataSet.SetFiltered(true);
    }
    ~TFiltered()
    {
        FDataSet.SetFiltered(false);
        FDataSet.SetFilter(FOldFilter);
    }
    TFiltered(const TFiltered&) = delete;
    TFiltered& operator=(const TFiltered&) = delete;

private:
    TDataSet& FDataSet;
    QString FOldFilter;
};

TBasicClient& SharedClient()
{
    return *TRoomTypeFX::Shared()->Client();
}

bool LocateRoomType(TDataSet& ADataSet, int ARoomTypeNumber)
{
    return ADataSet.Locate(Def().RoomTypeNumber(), Variant(ARoomTypeNumber));
}

int IntegerOf(TDataSet& ADataSet, const QString& AField)
{
    const TField* f = ADataSet.FieldByName(AField);
    return f->IsNull() ? 0 : f->AsInteger();
}

// A look-up of one column of a room type on Shared, which keeps its current row.
int SharedInteger(int ARoomTypeNumber, const QString& AField)
{
    TBasicClient& shared = SharedClient();
    TKeepRow keep(shared);
    return LocateRoomType(shared, ARoomTypeNumber) ? IntegerOf(shared, AField) : 0;
}

}   // namespace

TRoomTypeFX::TRoomTypeFX(TObject* AOwner, TDbState* AState) : TBaseRoomTypesFX(AOwner, AState)
{
    TableDef()->GetItem(Def().HotelNumber())->SortNumber = 1;
    TableDef()->GetItem(Def().SortNumber())->SortNumber = 2;
    TableDef()->GetItem(Def().Type_())->SortNumber = 3;
}

// --- cached instances

TRoomTypeFX* TRoomTypeFX::Shared()
{
    return Cached(GShared, nullptr);
}

TRoomTypeFX* TRoomTypeFX::SharedChain()
{
    return Cached(GSharedChain, [](TRoomTypeFX& fx) { fx.OrderByChain(); });
}

TRoomTypeFX* TRoomTypeFX::WithoutContainer()
{
    return Cached(GWithoutContainer, [](TRoomTypeFX& fx) { fx.SelectWithoutContainer(); });
}

TRoomTypeFX* TRoomTypeFX::ByCustomerNumber(int AHotelCustomerNumber)
{
    return Reread(GByCustomerNumber, [AHotelCustomerNumber](TRoomTypeFX& fx) {
        fx.SelectWithJoinedFields();
        fx.SelectHotelCustomerNumber(AHotelCustomerNumber);
    });
}

TRoomTypeFX* TRoomTypeFX::ExceptThis(int ARoomtypeNumber)
{
    return Reread(GExceptThis, [ARoomtypeNumber](TRoomTypeFX& fx) { fx.SelectAllExceptThis(ARoomtypeNumber); });
}

// --- select builders

void TRoomTypeFX::SelectWithJoinedFields()
{
    TSelectModeSet mode = SelectMode();
    mode.Include(TSelectMode::smCustom);
    SetSelectMode(mode);
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectWithJoinedFields"), QStringLiteral(" SELECT RoomTypes.*,"));
    SelectSQL().Add(QStringLiteral("  (SELECT TOP 1 UT.Type FROM RoomTypes UT (NOLOCK) WHERE UT.RoomTypeNumber = "
                                   "RoomTypes.UpgradeTypeNumber) AS UpgradeType,"));
    SelectSQL().Add(QStringLiteral("  (SELECT COUNT(*) FROM Rooms R (NOLOCK) WHERE R.RoomTypeNumber = RoomTypes.RoomTypeNumber) "
                                   "AS NumberOfRooms,"));
    SelectSQL().Add(QStringLiteral("  (SELECT COUNT(*) FROM Rooms R (NOLOCK) WHERE R.RoomTypeNumber = "
                                   "RoomTypes.ParentRoomTypeNumber) AS NumberOfParentRooms,"));
    SelectSQL().Add(QStringLiteral("  CASE WHEN EXISTS (SELECT 1 FROM Rooms R (NOLOCK) WHERE R.RoomTypeNumber = "
                                   "RoomTypes.RoomTypeNumber AND ISNULL(R.OwnerSettlementPercent, 0) <> 0) THEN 1 ELSE 0 END "
                                   "AS OwnerSettlement"));
    SelectSQL().Add(QStringLiteral("FROM RoomTypes") + GetTableHintSQL());
    SelectSQL().EndUpdate();
}

void TRoomTypeFX::SelectWithDefaultCountry(int ACountryNumber)
{
    TSelectModeSet mode = SelectMode();
    mode.Include(TSelectMode::smAuto);
    SetSelectMode(mode);
    // The data class's fields come from its definition: the constant column has one there.
    if (TableDef()->Exist(QStringLiteral("CountryNumber")) < 0) {
        const int at = TableDef()->Add(QStringLiteral("CountryNumber"), TFieldType::ftInteger, 4, false, true, false, 0, 0, {}, {},
                                       {}, {});
        TableDef()->Items(at)->Original = false;
    }
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectWithDefaultCountry"),
                    QStringLiteral("SELECT *,%1 AS CountryNumber").arg(ACountryNumber));
    SelectSQL().Add(QStringLiteral("FROM RoomTypes") + GetTableHintSQL());
    SelectSQL().EndUpdate();
}

void TRoomTypeFX::SelectWithHotelName()
{
    ClearSQL(true);
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectWithHotelName"), QStringLiteral("SELECT RT.*, C.LastName"));
    SelectSQL().Add(QStringLiteral("FROM RoomTypes RT") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("  INNER JOIN Customer C") + GetTableHintSQL() + QStringLiteral("ON C.HotelNumber = RT.HotelNumber"));
    SelectSQL().EndUpdate();
}

void TRoomTypeFX::SelectCount(int AHotelNumber, int APax)
{
    ClearSQL(false);
    SelectSQL().Add(QStringLiteral("SELECT Count(*) AS Count FROM RoomTypes WITH (NOLOCK)"));
    SelectHotelNumber(AHotelNumber);
    SelectPax(APax);
}

void TRoomTypeFX::SelectChildRoomTypeNumber(int ARoomTypeNumber)
{
    SelectSQL().Add(this, QStringLiteral("SelectChildRoomTypeNumber"),
                    QStringLiteral("SELECT RoomTypeNumber FROM RoomTypes") + GetTableHintSQL());
    WhereSQL().Add(QStringLiteral("AND ParentRoomTypeNumber = %1").arg(ARoomTypeNumber));
}

void TRoomTypeFX::SelectHotelNumber(int AHotelNumber)
{
    if (AHotelNumber >= 0)
        WhereSQL().Add(QStringLiteral("AND (RoomTypes.HotelNumber = %1 OR RoomTypes.HotelNumber IS NULL)").arg(AHotelNumber));
}

void TRoomTypeFX::SelectHotelNumberList(const QString& AHotelNumberList)
{
    const QString hotels = ReservationSQL::NumberList(AHotelNumberList);
    if (!hotels.isEmpty())
        WhereSQL().Add(QStringLiteral("AND ISNULL(RoomTypes.HotelNumber, -1) IN (%1)").arg(hotels));
}

void TRoomTypeFX::SelectHotelCustomerNumber(int AHotelCustomerNumber)
{
    if (AHotelCustomerNumber > 0)
        SelectSQL().Add(QStringLiteral("  INNER JOIN Customer C (NOLOCK) ON C.HotelNumber = RoomTypes.HotelNumber AND "
                                       "C.CustomerNumber = %1")
                            .arg(AHotelCustomerNumber));
}

void TRoomTypeFX::SelectByRoomTypeNumber(const QString& ACSV)
{
    const TIntegerList types = TIntegerList::Parse(ACSV);
    if (types.IsEmpty() || (types.Count() == 1 && types.Contains(-1)))
        return;
    WhereSQL().Add(QStringLiteral("AND RoomTypes.RoomTypeNumber IN (%1)").arg(types.CSV()));
}

void TRoomTypeFX::SelectAllExceptThis(int ARoomtypeNumber)
{
    WhereSQL().Add(QStringLiteral("AND RoomTypes.RoomTypeNumber <> %1").arg(ARoomtypeNumber));
}

void TRoomTypeFX::SelectPax(int APax)
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(RoomTypes.MaxPax, 0) >= %1").arg(APax));
}

void TRoomTypeFX::SelectUseType(TRoomTypeUse AUseType, bool AExclude)
{
    WhereSQL().Add(QStringLiteral("AND RoomTypes.UseType %1 %2").arg(AExclude ? QStringLiteral("<>") : QStringLiteral("=")).arg(int(AUseType)));
}

void TRoomTypeFX::SelectOnlyParent()
{
    WhereSQL().Add(QStringLiteral("AND RoomTypes.ParentRoomTypeNumber IS NULL"));
}

void TRoomTypeFX::SelectOnlySub()
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(RoomTypes.ParentRoomTypeNumber, 0) > 0"));
}

void TRoomTypeFX::SelectStayCleanInterval()
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(RoomTypes.StayCleanInterval, 0) > 0"));
}

void TRoomTypeFX::SelectWithoutContainer()
{
    WhereSQL().Add(QStringLiteral("AND RoomTypes.ContainerSubType = 0"));
}

void TRoomTypeFX::OrderByType()
{
    SetOrderBySQL(QStringLiteral("ORDER BY Type"));
}

void TRoomTypeFX::OrderByChain()
{
    SelectSQL().Add(QStringLiteral("  LEFT OUTER JOIN ChainRoomTypes (NOLOCK) ON ChainRoomTypes.ChainRoomTypeNumber = "
                                   "RoomTypes.ChainRoomTypeNumber"));
    SetOrderBySQL(QStringLiteral("ORDER BY ChainRoomTypes.SortOrder"));
}

// --- questions on data classes of their own

int TRoomTypeFX::CountRoomTypes(int AHotelNumber)
{
    return CountRoomTypes(AHotelNumber, 0);
}

int TRoomTypeFX::CountRoomTypes(int AHotelNumber, int APax)
{
    TRoomTypeFX fx;
    fx.TableDef()->ClearAttrValues(true);
    fx.SelectCount(AHotelNumber, APax);
    fx.Open();
    return fx.IsEmpty() ? -1 : fx.FieldByName(QStringLiteral("Count"))->AsInteger();
}

int TRoomTypeFX::CountMaxRoomTypesPerHotel()
{
    TRoomTypeFX fx;
    fx.TableDef()->ClearAttrValues(true);
    fx.SelectSQL().Add(QStringLiteral("SELECT HotelNumber, Count(*) AS Count FROM RoomTypes WITH (NOLOCK) GROUP BY HotelNumber"));
    fx.Open();
    int result = 0;
    for (fx.First(); !fx.Eof(); fx.Next())
        result = std::max(result, fx.FieldByName(QStringLiteral("Count"))->AsInteger());
    return result;
}

QString TRoomTypeFX::GetRoomType(int ARoomTypeNumber)
{
    TRoomTypeFX fx;
    fx.Properties->SetRoomTypeNumber(ARoomTypeNumber);
    fx.Open();
    return fx.IsEmpty() ? QString() : fx.Properties->Type_();
}

int TRoomTypeFX::GetRoomTypeNumberHotelNumber(int ARoomTypeNumber)
{
    TRoomTypeFX fx;
    fx.Properties->SetRoomTypeNumber(ARoomTypeNumber);
    fx.Open();
    return fx.IsEmpty() ? -1 : fx.Properties->HotelNumber();
}

int TRoomTypeFX::GetMaxPax(int ARoomTypeNumber)
{
    TRoomTypeFX fx;
    fx.Properties->SetRoomTypeNumber(ARoomTypeNumber);
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Properties->MaxPax();
}

bool TRoomTypeFX::HasChildren(int ARoomTypeNumber)
{
    TRoomTypeFX fx;
    fx.ClearSortOrder();
    fx.SelectChildRoomTypeNumber(ARoomTypeNumber);
    fx.Open();
    return !fx.IsEmpty();
}

QList<int> TRoomTypeFX::GetRoomTypeNumbersAsList(int AHotelNumber, bool AOrderBySortNumber)
{
    QString sql = QStringLiteral("SELECT RoomTypeNumber FROM RoomTypes WITH (NOLOCK)");
    if (AHotelNumber >= 0 && TCustomerFX::SharedHotels()->Client()->RecordCount() > 1)
        sql += QStringLiteral(" WHERE HotelNumber = %1").arg(AHotelNumber);
    sql += AOrderBySortNumber ? QStringLiteral(" ORDER BY SortNumber") : QStringLiteral(" ORDER BY RoomTypeNumber");
    QList<int> numbers;
    for (const QString& number : ReservationSQL::Column(nullptr, sql))
        numbers << number.toInt();
    return numbers;
}

// --- look-ups on Shared

int TRoomTypeFX::GetParentRoomTypeNumber(int ARoomTypeNumber)
{
    return SharedInteger(ARoomTypeNumber, Def().ParentRoomTypeNumber());
}

int TRoomTypeFX::GetMaxChildRooms(int ARoomTypeNumber)
{
    return SharedInteger(ARoomTypeNumber, Def().NumberOfSubRooms());
}

bool TRoomTypeFX::IsContainer(int ARoomTypeNumber)
{
    TBasicClient& shared = SharedClient();
    return LocateRoomType(shared, ARoomTypeNumber) && shared.FieldByName(Def().ContainerSubType())->AsBoolean();
}

bool TRoomTypeFX::IsRoomtypesMatchingParentSub(int ARoomTypeNumber1, int ARoomTypeNumber2)
{
    const bool firstIsSub = GetParentRoomTypeNumber(ARoomTypeNumber1) > 0;
    const bool secondIsSub = GetParentRoomTypeNumber(ARoomTypeNumber2) > 0;
    return firstIsSub == secondIsSub;
}

int TRoomTypeFX::GetChildContainerTypeNumber(int ARoomTypeNumber)
{
    TBasicClient& shared = SharedClient();
    TFiltered filtered(shared, QStringLiteral("%1 = %2 AND %3 = 1")
                                   .arg(Def().ParentRoomTypeNumber())
                                   .arg(ARoomTypeNumber)
                                   .arg(Def().ContainerSubType()));
    shared.First();
    return shared.Eof() ? -1 : IntegerOf(shared, Def().RoomTypeNumber());
}

QList<int> TRoomTypeFX::GetChildRoomTypeNumber(int ARoomTypeNumber)
{
    TBasicClient& shared = SharedClient();
    TFiltered filtered(shared, QStringLiteral("%1 = %2").arg(Def().ParentRoomTypeNumber()).arg(ARoomTypeNumber));
    QList<int> numbers;
    for (shared.First(); !shared.Eof(); shared.Next())
        numbers << IntegerOf(shared, Def().RoomTypeNumber());
    return numbers;
}

bool TRoomTypeFX::ExistsStayCleanInterval()
{
    TBasicClient& shared = SharedClient();
    TFiltered filtered(shared, QStringLiteral("%1 > 0").arg(Def().StayCleanInterval()));
    return !shared.IsEmpty();
}

bool TRoomTypeFX::RessourceTypeExists(TRoomTypeResource AResourceType)
{
    if (AResourceType == TRoomTypeResource::rtrNone)
        return true;
    TBasicClient& shared = SharedClient();
    TKeepRow keep(shared);
    return shared.Locate(Def().ResourceTypeNumber(), Variant(int(AResourceType)));
}

int TRoomTypeFX::MapViaChainRoomType(int ARoomTypeNumber, int AHotelNumber)
{
    TBasicClient& shared = SharedClient();
    TKeepRow keep(shared);
    if (!LocateRoomType(shared, ARoomTypeNumber))
        return 0;
    const int chain = IntegerOf(shared, Def().ChainRoomTypeNumber());
    if (chain < 1)
        return 0;
    if (!shared.Locate(Def().ChainRoomTypeNumber() + QLatin1Char(';') + Def().HotelNumber(),
                       QList<Variant>{Variant(chain), Variant(AHotelNumber)}))
        return 0;
    return IntegerOf(shared, Def().RoomTypeNumber());
}

// --- on the instance's own client dataset

bool TRoomTypeFX::IsParent(int ARoomTypeNumber)
{
    TBasicClient& client = *Client();
    return LocateRoomType(client, ARoomTypeNumber) && IntegerOf(client, Def().ParentRoomTypeNumber()) == 0;
}

int TRoomTypeFX::GetNumberOfRoomsInHotel(int AHotelNumber, TShowRoomOption ARoomKind)
{
    if (this != GShared.get())
        throw Exception(ClassName() + QStringLiteral(".NumberOfRooms: Was designed for use with .Shared object only!"));
    TBasicClient& client = *Client();
    int rooms = 0;
    for (client.First(); !client.Eof(); client.Next()) {
        if (AHotelNumber != -1 && IntegerOf(client, Def().HotelNumber()) != AHotelNumber)
            continue;
        const bool sub = IntegerOf(client, Def().ParentRoomTypeNumber()) > 0;
        const bool taken = ARoomKind == TShowRoomOption::sroBoth || (ARoomKind == TShowRoomOption::sroBeds) == sub;
        if (taken)
            TInteger::IncR(rooms, IntegerOf(client, QStringLiteral("NumberOfRooms")));
    }
    return rooms;
}

// --- look-up fields

void TRoomTypeFX::AddChainTypeLookupField(TDataSet& ADataSet)
{
    TAttribute* chain = TableDef()->GetItem(QStringLiteral("CHAINROOMTYPES"));
    chain->BasicTab = &ADataSet;
    chain->Visible = true;
}

void TRoomTypeFX::AddUpgradeTypeLookupField(TDataSet& ADataSet)
{
    TAttribute* upgrade = TableDef()->GetItem(QStringLiteral("ROOMTYPES_ROOMTYPES"));
    upgrade->BasicTab = &ADataSet;
    upgrade->Visible = true;
}

void TRoomTypeFX::AddRunTimeLookup(const QString& AFieldName, const QString& AKeyField, const QString& ALookupKeyField,
                                   const QString& AResultField, TDataSet& ADataSet)
{
    TSelectModeSet mode = SelectMode();
    mode.Include(TSelectMode::smAuto);
    SetSelectMode(mode);
    // The size of the result field in ADataSet.
    constexpr int SizeOfResultField = -666;
    const int at = TableDef()->Add(AFieldName, TFieldType::ftString, SizeOfResultField, false, true, false, 0, 0, AKeyField,
                                   ALookupKeyField, QStringLiteral("virtuel"), AResultField);
    TAttribute* lookup = TableDef()->Items(at);
    lookup->BasicTab = &ADataSet;
    lookup->Original = false;
}

void TRoomTypeFX::AddHotelLookupField(TDataSet& ADataSet)
{
    AddRunTimeLookup(QStringLiteral("HotelStr"), Def().HotelNumber(), VelkadoDef->Customer()->HotelNumber(),
                     VelkadoDef->Customer()->LASTNAME(), ADataSet);
}

void TRoomTypeFX::AddOnlineTypeLookupField(TDataSet& ADataSet)
{
    AddRunTimeLookup(QStringLiteral("OnlineTypeStr"), Def().OnlineRoomTypeNumber(),
                     VelkadoDef->OnlineRoomTypesTranslated()->OnlineRoomTypeNumber(),
                     VelkadoDef->OnlineRoomTypesTranslated()->Text(), ADataSet);
}

void TRoomTypeFX::AddRoomTypeResourceLookupField(TDataSet& ALookupDataSet)
{
    AddRunTimeLookup(QStringLiteral("ResourceTypeName"), Def().ResourceTypeNumber(), QStringLiteral("ID"),
                     QStringLiteral("Name"), ALookupDataSet);
}

void TRoomTypeFX::AddRoomTypeUseLookupField(TDataSet& ALookupDataSet)
{
    AddRunTimeLookup(QStringLiteral("UseTypeName"), Def().UseType(), QStringLiteral("ID"), QStringLiteral("Name"),
                     ALookupDataSet);
}

namespace RoomTypeFX {

void TUnitController::Initialization()
{
    GShared.reset();
    GWithoutContainer.reset();
    GByCustomerNumber.reset();
    GSharedChain.reset();
    GExceptThis.reset();
}

void TUnitController::Finalization()
{
    for (std::unique_ptr<TRoomTypeFX>* instance : {&GShared, &GWithoutContainer, &GByCustomerNumber, &GSharedChain, &GExceptThis}) {
        // The variable is cleared before its object goes.
        std::unique_ptr<TRoomTypeFX> freed = std::move(*instance);
        freed.reset();
    }
}

}   // namespace RoomTypeFX
