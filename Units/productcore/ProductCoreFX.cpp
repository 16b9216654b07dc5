#include "Units/productcore/ProductCoreFX.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/data/Context.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/data/PoolableComponent.h"
#include "Units/data/SharedFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

using ProductCoreFX::CountOf;

namespace {

// The shared list of the last call, while it lives.
TProductCoreFX* GLastShared = nullptr;

// The translation kind of products in table Translation.
constexpr int ProductTranslationType = 2;
// What the hotel look-up of a product by name answers without one.
constexpr int NoProductOfHotel = -1;
constexpr int NoAllotment = -1;

// One column of the product's row on a data class of its own, filtered on the number;
// ADefault without a row.
template <typename T>
T ReadProduct(TDbState* AState, int AProductNumber, T (TProductsAccess::*ARead)() const, T ADefault)
{
    TProductCoreFX fx(nullptr, AState ? AState : TXState::GetDefaultState());
    fx.Properties->SetProductNumber(AProductNumber);
    fx.Open();
    return fx.IsEmpty() ? ADefault : ((*fx.Properties).*ARead)();
}

// The first column of a plain query's select of one product: the comment names the query's
// class and the operation, the number is a parameter.
Variant ProductColumn(const QString& AOperation, const QString& ASelect, int AProductNumber)
{
    return ProductCoreFX::FirstValue(QStringLiteral("/*TExtSQLQuery.") + AOperation + QStringLiteral("*/") + ASelect +
                                         QStringLiteral("\nWHERE ProductNumber = :pProductNumber"),
                                     {{QStringLiteral("pProductNumber"), Variant(AProductNumber)}});
}

int IntOf(const Variant& AValue)
{
    return AValue.IsNull() ? 0 : AValue.AsInteger();
}
bool BoolOf(const Variant& AValue)
{
    return !AValue.IsNull() && AValue.AsBoolean();
}
QString TextOf(const Variant& AValue)
{
    return AValue.IsNull() ? QString() : AValue.AsString();
}

// The price columns that make a product bookable: one to eight persons of each category.
constexpr int ValidPriceColumns = 8;
const char* const PriceCategories[] = {"AdultPrice", "Children1Price", "Children2Price"};

QString Day8(TDateTime ADate)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), ADate);
}

// The parameters of a stay that every call of ProductPrices sets.
void SetStayParameters(TExtStoredProc& AProc, bool APlusProduct, int AProduct, TDateTime AStart, TDateTime AEnd,
                       int ARoomType, int ARooms, const std::array<int, 3>& APersons, int AHotel)
{
    AProc.ParamByName(QStringLiteral("PlusProduct")).SetAsBoolean(APlusProduct);
    AProc.ParamByName(QStringLiteral("OldProductNumber")).SetAsInteger(AProduct);
    AProc.ParamByName(QStringLiteral("StartDate")).SetAsSQLTimeStamp(AStart);
    AProc.ParamByName(QStringLiteral("EndDate")).SetAsSQLTimeStamp(AEnd);
    AProc.ParamByName(QStringLiteral("OldRoomTypeNumber")).SetAsInteger(ARoomType);
    AProc.ParamByName(QStringLiteral("NumberOfRooms")).SetAsInteger(ARooms);
    AProc.ParamByName(QStringLiteral("AdultPax")).SetAsInteger(APersons[0]);
    AProc.ParamByName(QStringLiteral("Child1Pax")).SetAsInteger(APersons[1]);
    AProc.ParamByName(QStringLiteral("Child2Pax")).SetAsInteger(APersons[2]);
    AProc.ParamByName(QStringLiteral("AHotelNumber")).SetAsInteger(AHotel);
}

}   // namespace

Variant ProductCoreFX::FirstValue(const QString& ASQL, const QList<std::pair<QString, Variant>>& AParams)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(ASQL);
    for (const auto& [name, value] : AParams)
        query.ParamByName(name).SetValue(value);
    query.Open();
    return query.IsEmpty() ? Variant::Null() : query.Fields(0)->AsVariant();
}

int ProductCoreFX::CountOf(const QString& ASQL, const QList<std::pair<QString, Variant>>& AParams)
{
    return IntOf(FirstValue(ASQL, AParams));
}

const QString TProductCoreFX::SharedName = QStringLiteral("TProductFX.Shared");
const QString TProductCoreFX::SharedOvernightName = QStringLiteral("TProductFX_SharedOvernight");

TProductCoreFX::~TProductCoreFX()
{
    if (GLastShared == this)
        GLastShared = nullptr;
}

TProductCoreFX* TProductCoreFX::Shared(TDbState* AState)
{
    TDbState* state = AState ? AState : TXState::GetDefaultState();
    TProductCoreFX* fx = GLastShared && GLastShared->State() == state ? GLastShared : nullptr;
    if (!fx) {
        TComponentCollection& pool = GetComponentCollection();
        fx = TXE5Fix<TProductCoreFX>::Get(pool, SharedName, true, state);
        if (!fx) {
            auto made = std::make_unique<TProductCoreFX>(nullptr, state);
            fx = made.get();
            Nexus().InsertComponent(SharedName + u'@' + QString::number(state->SPID()), std::move(made));
            TXE5Fix<TProductCoreFX>::Put(pool, SharedName, fx, true, false);
        }
    }
    if (!fx->HasClient() || !fx->Client()->Active())
        fx->Client()->Open();
    GLastShared = fx;
    return fx;
}

TProductCoreFX* TProductCoreFX::SharedOvernight()
{
    return SharedFX<TProductCoreFX>(SharedOvernightName, [](TProductCoreFX& AFX) {
        AFX.TableDef()->GetItem(VelkadoDef->Products()->ProductName())->SortNumber = 1;
    });
}

void TProductCoreFX::RefreshShared()
{
    TBasicClient* rows = Shared()->Client();
    rows->Close();
    rows->Open();
}

bool TProductCoreFX::FindNumber(int AProductNumber)
{
    return LocateX(VelkadoDef->Products()->ProductNumber(), Variant(AProductNumber));
}

bool TProductCoreFX::Find(const QString& AProductName)
{
    return LocateX(VelkadoDef->Products()->ProductName(), Variant(AProductName), {TLocateOption::loCaseInsensitive});
}

bool TProductCoreFX::Find(const QString& AProductName, bool ADayProduct)
{
    const TProductsDef* def = VelkadoDef->Products();
    return LocateX(def->ProductName() + u';' + def->DayProduct(), QList<Variant>{Variant(AProductName), Variant(ADayProduct)},
                   {TLocateOption::loCaseInsensitive});
}

bool TProductCoreFX::ValidOver(TDateTime AStartDate, TDateTime AEndDate)
{
    const QString start = Day8(AStartDate), end = Day8(AEndDate);
    const QString first = Properties->ProductDate(), last = Properties->ProductEndDate();
    return !(start < first || start > last || end > last || end < first);
}

bool TProductCoreFX::Find(const QString& AProductName, TDateTime AStartDate, TDateTime AEndDate)
{
    return Find(AProductName) && ValidOver(AStartDate, AEndDate);
}

bool TProductCoreFX::Find(const QString& AProductName, TDateTime AStartDate, TDateTime AEndDate, bool ADayProduct)
{
    return Find(AProductName, ADayProduct) && ValidOver(AStartDate, AEndDate);
}

bool TProductCoreFX::Lookup(int aProductNumber, bool ADayProduct)
{
    const TProductsDef* def = VelkadoDef->Products();
    return Shared()->LocateX(def->ProductNumber() + u';' + def->DayProduct(),
                             QList<Variant>{Variant(aProductNumber), Variant(ADayProduct)});
}

QString TProductCoreFX::GetProductName(int aProductNumber)
{
    return TextOf(ProductColumn(QStringLiteral("GetProductName"),
                                QStringLiteral(" SELECT ProductName FROM Products WITH (NOLOCK)"), aProductNumber));
}

QString TProductCoreFX::GetProductDescription(int aProductNumber)
{
    return TextOf(ProductColumn(QStringLiteral("GetProductDescription"),
                                QStringLiteral(" SELECT Description FROM Products WITH (NOLOCK)"), aProductNumber));
}

int TProductCoreFX::GetPensionTypeNumber(int aProductNumber)
{
    return IntOf(ProductColumn(QStringLiteral("GetPensionTypeNumber"),
                               QStringLiteral(" SELECT PensionTypeNumber FROM Products WITH (NOLOCK)"), aProductNumber));
}

int TProductCoreFX::GetProductTypeNumber(int aProductNumber)
{
    return IntOf(ProductColumn(QStringLiteral("GetProductTypeNumber"),
                               QStringLiteral(" SELECT ProductTypeNumber FROM Products WITH (NOLOCK)"), aProductNumber));
}

int TProductCoreFX::GetProductSubTypeNumber(int aProductNumber)
{
    return IntOf(ProductColumn(QStringLiteral("GetProductSubTypeNumber"),
                               QStringLiteral(" SELECT ProductSubTypeNumber FROM Products WITH (NOLOCK)"), aProductNumber));
}

int TProductCoreFX::GetProductDefaultPax(int aProductNumber)
{
    return IntOf(ProductColumn(QStringLiteral("GetProductDefaultPax"),
                               QStringLiteral(" SELECT DefaultPax FROM PRODUCTS WITH (NOLOCK)"), aProductNumber));
}

int TProductCoreFX::GetProductDefaultNumberOfDays(int aProductNumber)
{
    return IntOf(ProductColumn(QStringLiteral("GetProductDefaultNumberOfDays"),
                               QStringLiteral(" SELECT DefaultNumberOfDays FROM Products WITH (NOLOCK)"), aProductNumber));
}

int TProductCoreFX::GetProductDefaultRoomTypeNumber(int aProductNumber)
{
    return IntOf(ProductColumn(QStringLiteral("GetProductDefaultRoomTypeNumber"),
                               QStringLiteral(" SELECT RoomTypeNumber FROM PRODUCTS WITH (NOLOCK)"), aProductNumber));
}

int TProductCoreFX::GetProductStartWeekDay(int aProductNumber)
{
    return IntOf(ProductColumn(QStringLiteral("GetProductStartWeekDay"),
                               QStringLiteral("\nSELECT StartWeekDay FROM Products  WITH (NOLOCK)"), aProductNumber));
}

bool TProductCoreFX::IsUseRoomCountEnabled(int aProductNumber)
{
    // The number is written into the text; it is a whole number.
    return BoolOf(ProductCoreFX::FirstValue(
        QStringLiteral("/*TExtSQLQuery.IsUsedCountEnabled*/ SELECT UseMaxRooms FROM Products WITH (NOLOCK)\nWHERE ProductNumber = ") +
            QString::number(aProductNumber),
        {}));
}

int TProductCoreFX::GetProductMaxPax(int aProductNumber)
{
    return ReadProduct<int>(nullptr, aProductNumber, &TProductsAccess::MaxPax, 0);
}

bool TProductCoreFX::IsUsePaxCountEnabled(int aProductNumber)
{
    return ReadProduct<bool>(nullptr, aProductNumber, &TProductsAccess::UseMaxPax, false);
}

bool TProductCoreFX::GetPriceOverwrite(int AProductNumber)
{
    return ReadProduct<bool>(nullptr, AProductNumber, &TProductsAccess::PriceOverWrite, false);
}

bool TProductCoreFX::IsDayProduct(TDbState* AState, int aProductNumber)
{
    return ReadProduct<bool>(AState, aProductNumber, &TProductsAccess::DayProduct, false);
}

int TProductCoreFX::GetProductNumber(const QString& AProductName)
{
    return IntOf(ProductCoreFX::FirstValue(
        QStringLiteral("/*TExtSQLQuery.GetProductNumber*/ SELECT ProductNumber FROM Products WITH (NOLOCK)\n"
                       "WHERE ProductName = :pProductName"),
        {{QStringLiteral("pProductName"), Variant(AProductName)}}));
}

int TProductCoreFX::GetProductNumber(const QString& AName, int AHotelNumber)
{
    const Variant number = ProductCoreFX::FirstValue(
        QStringLiteral("/*TProductFX.GetProductNumber*/SELECT Products.ProductNumber FROM Products WITH (NOLOCK) "
                       "INNER JOIN ProductHotelXTAB WITH (NOLOCK) ON ProductHotelXTAB.ProductNumber = Products.ProductNumber "
                       "INNER JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = ProductHotelXTAB.HotelCustomerNumber "
                       "WHERE Products.ProductName = :pProductName AND Customer.HotelNumber = :pHotelNumber "
                       "ORDER BY Products.ProductNumber"),
        {{QStringLiteral("pProductName"), Variant(AName)}, {QStringLiteral("pHotelNumber"), Variant(AHotelNumber)}});
    return number.IsNull() ? NoProductOfHotel : number.AsInteger();
}

bool TProductCoreFX::GetTranslations(int aProduct, int aCountry, QString& Name, QString& Description)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TProductFX.GetTranslations*/"));
    query.SQL().Add(QStringLiteral("SELECT "));
    query.SQL().Add(QStringLiteral("  ISNULL(TRL1.Name, Products.ProductName) AS ProductName, "));
    query.SQL().Add(QStringLiteral("  ISNULL(TRL1.Description1, Products.Description) AS ProductDescription "));
    query.SQL().Add(QStringLiteral("FROM PRODUCTS WITH (NOLOCK) "));
    query.SQL().Add(QStringLiteral("LEFT JOIN TRANSLATION TRL1 WITH (NOLOCK) ON TRL1.ObjectNumber = PRODUCTS.ProductNumber "
                                   "AND TRL1.TYPE = %1 AND TRL1.CountryNumber = %2 ")
                        .arg(ProductTranslationType)
                        .arg(aCountry));
    query.SQL().Add(QStringLiteral("WHERE PRODUCTS.ProductNumber = ") + QString::number(aProduct));
    query.Open();
    if (query.IsEmpty())
        return false;
    Name = TextOf(query.Fields(0)->AsVariant());
    Description = TextOf(query.Fields(1)->AsVariant());
    return true;
}

bool TProductCoreFX::AnyRateLevelDefault(int AFKRateLevelId, int& LOldProductNumber, QString& LOldProductName)
{
    TProductCoreFX fx;
    fx.Properties->SetFKRateLevelId(AFKRateLevelId);
    fx.Properties->SetIsDefaultForRateLevel(true);
    fx.Open();
    if (fx.IsEmpty())
        return false;
    LOldProductNumber = fx.Properties->ProductNumber();
    LOldProductName = fx.Properties->ProductName();
    return true;
}

int TProductCoreFX::AssociatedAllotment(int aProductNumber)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("SELECT * FROM ProductAllotmentXtab WHERE FK_ProductNumber = %1").arg(aProductNumber));
    query.Open();
    return query.IsEmpty() ? NoAllotment : query.FieldByName(QStringLiteral("FK_AllotmentNumber"))->AsInteger();
}

int TProductCoreFX::CountWithCurrency(int ACountryNumber)
{
    TProductCoreFX fx;
    fx.Properties->SetCurrencyNumber(ACountryNumber);
    return fx.GetCount();
}

int TProductCoreFX::FirstValidRosquelleProduct()
{
    for (const TSetting ware : {TSetting::hsRosquelleSystemElectricityWare, TSetting::hsRosquelleSystemColdWaterWare,
                                TSetting::hsRosquelleSystemWarmWaterWare}) {
        const int product = THotelSetupTX::SettingInt(ware, 0);
        if (product >= 1)
            return product;
    }
    return THotelSetupTX::SettingInt(TSetting::hsRosquelleSystemHeatWare, 0);
}

int TProductCoreFX::PricedProduct(const TProductCalcPriceRecord& ARecord)
{
    if (ARecord.ExternalProductNumber == TProductCalcPriceRecord::NoProduct)
        return 0;
    int product = ARecord.ExternalProductNumber;
    if (product <= 0) {
        if (!Active() && !(HasClient() && Client()->Active()))
            return 0;
        product = Properties->ProductNumber();
        if (product <= 0)
            return 0;
    }
    // Overflowing counts raise rather than wrap into a count above 0.
    int persons = 0;
    if (__builtin_add_overflow(ARecord.AdultPax, ARecord.Child1Pax, &persons) ||
        __builtin_add_overflow(persons, ARecord.Child2PAX, &persons))
        throw EIntOverflow(QStringLiteral("Integer overflow"));
    if (ARecord.RoomTypeNumber != 0 && (persons <= 0 || ARecord.RoomTypeNumber <= 0))
        return 0;
    return product;
}

void TProductCoreFX::CalculatePrices(const TProductCalcPriceRecord& AProductCalcPriceRecord, Currency& ATotalPrice,
                                     Currency& AArrivalPrice, bool& AForcePriceOverwrite)
{
    const TProductCalcPriceRecord& r = AProductCalcPriceRecord;
    ATotalPrice = Currency();
    AArrivalPrice = Currency();
    const int product = PricedProduct(r);
    if (product == 0)
        return;
    if (!FProductPrices)
        FProductPrices =
            std::make_unique<TExtStoredProc>(nullptr, QStringLiteral("ProductPrices"), TXState::GetDefaultState(), true);
    TExtStoredProc& sp = *FProductPrices;
    SetStayParameters(sp, r.PlusProduct, product, r.ArrivalDate, IncDay(r.ArrivalDate, r.NumberOfDays), r.RoomTypeNumber,
                      r.NumberOfRooms, {r.AdultPax, r.Child1Pax, r.Child2PAX}, r.HotelNumber);
    sp.ParamByName(QStringLiteral("ACustomerNumber")).SetAsInteger(r.CustomerNumber);
    sp.ParamByName(QStringLiteral("ARateCap")).SetAsCurrency(r.RateCap);
    sp.ParamByName(QStringLiteral("AFlatDiscount")).SetAsCurrency(r.FlatDiscount);
    sp.ExecProc();
    AArrivalPrice = GetParamAsCurrency(sp.ParamByName(QStringLiteral("CalcArrivalPrice")));
    ATotalPrice = GetParamAsCurrency(sp.ParamByName(QStringLiteral("CalcTotalPrice")));
    AForcePriceOverwrite = sp.ParamByName(QStringLiteral("AForcepriceoverwrite")).AsBoolean();
    if (r.IsPriceOverwritten)
        ATotalPrice -= GetParamAsCurrency(sp.ParamByName(QStringLiteral("AddonAmount")));
    sp.Close();
}

void TProductCoreFX::CalculatePricesDay(const TProductCalcPriceRecord& AProductCalcPriceRecord, Currency& ADayPrice)
{
    const TProductCalcPriceRecord& r = AProductCalcPriceRecord;
    ADayPrice = Currency();
    const int product = PricedProduct(r);
    if (product == 0)
        return;
    if (!FProductPricesDay) {
        FProductPricesDay =
            std::make_unique<TExtStoredProc>(nullptr, QStringLiteral("ProductPricesDay"), TXState::GetDefaultState(), true);
        TExtStoredProc& made = *FProductPricesDay;
        FDayPriceParams = {&made.ParamByName(QStringLiteral("OldProductNumber")),
                           &made.ParamByName(QStringLiteral("ArrivalDate")),
                           &made.ParamByName(QStringLiteral("DepartureDate")),
                           &made.ParamByName(QStringLiteral("PriceDate")),
                           &made.ParamByName(QStringLiteral("OldRoomTypeNumber")),
                           &made.ParamByName(QStringLiteral("NumberOfRooms")),
                           &made.ParamByName(QStringLiteral("AdultPax")),
                           &made.ParamByName(QStringLiteral("Child1Pax")),
                           &made.ParamByName(QStringLiteral("Child2Pax")),
                           &made.ParamByName(QStringLiteral("AGetPackage")),
                           &made.ParamByName(QStringLiteral("CalcPriceDay")),
                           &made.ParamByName(QStringLiteral("Addon"))};
    }
    TExtStoredProc& sp = *FProductPricesDay;
    const TDayPriceParams& params = FDayPriceParams;
    params.Product->SetAsInteger(product);
    params.Arrival->SetAsSQLTimeStamp(r.ArrivalDate);
    params.Departure->SetAsSQLTimeStamp(r.DepartureDate);
    params.Day->SetAsSQLTimeStamp(r.PriceDate);
    params.RoomType->SetAsInteger(r.RoomTypeNumber);
    params.Rooms->SetAsInteger(r.NumberOfRooms);
    params.Adults->SetAsInteger(r.AdultPax);
    params.Children1->SetAsInteger(r.Child1Pax);
    params.Children2->SetAsInteger(r.Child2PAX);
    params.Package->SetAsBoolean(false);
    sp.ExecProc();
    const Currency price = GetParamAsCurrency(*params.Price);
    const Currency addon = GetParamAsCurrency(*params.Addon);
    sp.Close();
    const double a = double(DateOf(r.ArrivalDate)), d = double(DateOf(r.DepartureDate)), p = double(DateOf(r.PriceDate));
    bool excluded = false;
    switch (r.ExcludeAddonType) {
    case TExcludeAddonType::eatArrival: excluded = p == a; break;
    case TExcludeAddonType::eatStay: excluded = a < p && p < d; break;
    case TExcludeAddonType::eatDeparture: excluded = p == d; break;
    case TExcludeAddonType::eatNone: break;
    }
    ADayPrice = excluded ? price : price + addon;
}

void TProductCoreFX::GetAddonPrice(int aProductNumber, Currency AFirstDayPrice, TDateTime AArrival, std::uint16_t ADays,
                                   int ARoomTypeNumber, std::int16_t AAdultPax, std::int16_t AChild1Pax,
                                   std::int16_t AChild2PAX, Currency& AddonPrice)
{
    AddonPrice = Currency();
    if (aProductNumber < 1)
        return;
    TExtStoredProc sp(nullptr, QStringLiteral("CalcAddonPrice"), TXState::GetDefaultState());
    sp.ParamByName(QStringLiteral("AFirstDayPrice")).SetAsCurrency(AFirstDayPrice);
    sp.ParamByName(QStringLiteral("AProductNumber")).SetAsInteger(aProductNumber);
    sp.ParamByName(QStringLiteral("AStartDate")).SetAsSQLTimeStamp(AArrival);
    sp.ParamByName(QStringLiteral("ANumberOfDays")).SetAsInteger(ADays);
    sp.ParamByName(QStringLiteral("ARoomTypeNumber")).SetAsInteger(ARoomTypeNumber);
    sp.ParamByName(QStringLiteral("AdultPax")).SetAsInteger(AAdultPax);
    sp.ParamByName(QStringLiteral("Child1Pax")).SetAsInteger(AChild1Pax);
    sp.ParamByName(QStringLiteral("Child2Pax")).SetAsInteger(AChild2PAX);
    sp.ExecProc();
    AddonPrice = GetParamAsCurrency(sp.ParamByName(QStringLiteral("TotalPrice")));
}

void TProductCoreFX::CalculatePricesPeriod(TDateTime AReservationArrival, TDateTime AReservationDeparture, int AAdultPax,
                                           int AChild1Pax, int AChild2PAX, int aProductNumber, int ARoomTypeNumber,
                                           TDateTime ACalculateArrival, TDateTime ACalculateDeparture, bool AOnlyAddon,
                                           int ARealAdultPax, int ARealChild1Pax, int ARealChild2PAX, Currency& TotalPrice,
                                           bool AInclAddOn)
{
    TotalPrice = Currency();
    TExtStoredProc sp(nullptr, QStringLiteral("ProductPricePeriod"), TXState::GetDefaultState());
    sp.ParamByName(QStringLiteral("ReservationArrival")).SetAsString(Day8(AReservationArrival));
    sp.ParamByName(QStringLiteral("ReservationDeparture")).SetAsString(Day8(AReservationDeparture));
    sp.ParamByName(QStringLiteral("Adults")).SetAsInteger(AAdultPax);
    sp.ParamByName(QStringLiteral("Children1")).SetAsInteger(AChild1Pax);
    sp.ParamByName(QStringLiteral("Children2")).SetAsInteger(AChild2PAX);
    sp.ParamByName(QStringLiteral("ProductNumber")).SetAsInteger(aProductNumber);
    sp.ParamByName(QStringLiteral("RoomTypeNumber")).SetAsInteger(ARoomTypeNumber);
    sp.ParamByName(QStringLiteral("PeriodStartDate")).SetAsString(Day8(ACalculateArrival));
    sp.ParamByName(QStringLiteral("PeriodEndDate")).SetAsString(Day8(ACalculateDeparture));
    sp.ParamByName(QStringLiteral("OnlyAddon")).SetAsBoolean(AOnlyAddon);
    sp.ParamByName(QStringLiteral("RealAdults")).SetAsInteger(ARealAdultPax);
    sp.ParamByName(QStringLiteral("RealChildren1")).SetAsInteger(ARealChild1Pax);
    sp.ParamByName(QStringLiteral("RealChildren2")).SetAsInteger(ARealChild2PAX);
    sp.ParamByName(QStringLiteral("InclAddon")).SetAsBoolean(AInclAddOn);
    sp.ExecProc();
    TotalPrice = GetParamAsCurrency(sp.ParamByName(QStringLiteral("TotalProductPrice")));
}

void TProductCoreFX::CalculateProductPricePerHour(int aProductNumber, TDateTime ArrivalDatetime, TDateTime DepartureDatetime,
                                                  int NumberOfRooms, Currency& TotalPrice, Currency& ArrivalPrice,
                                                  int AHotelNumber)
{
    TotalPrice = Currency();
    ArrivalPrice = Currency();
    if (aProductNumber < 1)
        return;
    TExtStoredProc sp(nullptr, QStringLiteral("ProductPrices"), TXState::GetDefaultState());
    SetStayParameters(sp, false, aProductNumber, ArrivalDatetime, DepartureDatetime, 0, NumberOfRooms, {0, 0, 0}, AHotelNumber);
    sp.ExecProc();
    TotalPrice = GetParamAsCurrency(sp.ParamByName(QStringLiteral("CalcTotalPrice")));
    ArrivalPrice = GetParamAsCurrency(sp.ParamByName(QStringLiteral("CalcArrivalPrice")));
}

void TProductCoreFX::CalculatePricesExt(TDateTime AArrivalDate, TDateTime ADepartureDate, int ARoomTypeNumber,
                                        int ANumberOfRooms, std::uint8_t AAdults, std::uint8_t AChildren1,
                                        std::uint8_t AChildren2, int AProductNumber1, bool APriceOverwritten1,
                                        Currency ADayPrice1, Currency /*ATotalPrice1*/, int AProductNumber2, int ADay2,
                                        bool APriceOverwritten2, Currency ADayPrice2, Currency /*ATotalPrice2*/,
                                        int AProductNumber3, int ADay3, bool APriceOverwritten3, Currency ADayPrice3,
                                        Currency /*ATotalPrice3*/, int AProductNumber4, int ADay4, bool APriceOverwritten4,
                                        Currency ADayPrice4, Currency /*ATotalPrice4*/, int AHotelNumber,
                                        Currency& ADayPrice, Currency& ATotalPrice)
{
    struct TPeriod {
        int Product;
        int Day;
        bool Overwritten;
        Currency DayPrice;
    };
    const TPeriod periods[TPlusProductParams::MaxPeriods] = {{AProductNumber1, 1, APriceOverwritten1, ADayPrice1},
                                                             {AProductNumber2, ADay2, APriceOverwritten2, ADayPrice2},
                                                             {AProductNumber3, ADay3, APriceOverwritten3, ADayPrice3},
                                                             {AProductNumber4, ADay4, APriceOverwritten4, ADayPrice4}};
    // Priced by product number: the instance is never opened.
    TProductCoreFX products;
    ATotalPrice = Currency();
    int remaining = int(double(ADepartureDate) - double(AArrivalDate));
    for (int i = TPlusProductParams::MaxPeriods - 1; i >= 0; --i) {
        const TPeriod& period = periods[i];
        if (period.Product <= 0)
            continue;
        const int nights = remaining - period.Day + 1;
        // Days out of order would price a negative or wrapped number of nights.
        if (nights < 1)
            continue;
        Currency total, dayPrice;
        if (period.Overwritten) {
            total = period.DayPrice * nights;
            dayPrice = period.DayPrice;
        } else {
            TProductCalcPriceRecord request;
            request.Clear();
            request.ArrivalDate = IncDay(AArrivalDate, period.Day - 1);
            request.NumberOfDays = std::uint16_t(nights);
            request.RoomTypeNumber = ARoomTypeNumber;
            request.NumberOfRooms = ANumberOfRooms;
            request.AdultPax = AAdults;
            request.Child1Pax = AChildren1;
            request.Child2PAX = AChildren2;
            request.ExternalProductNumber = period.Product;
            request.HotelNumber = AHotelNumber;
            bool force = false;
            products.CalculatePrices(request, total, dayPrice, force);
        }
        ATotalPrice += total;
        remaining -= nights;
        if (i == 0)
            ADayPrice = dayPrice;
    }
}

void TProductCoreFX::GetUsedPaxOnProduct(const QString& AHotelNumbers, int aProductNumber, int ALineNumber,
                                         TDateTime AArrivalDate, TDateTime ADepartureDate, int& AvailablePax,
                                         int& UsedRooms, int& MaxPax, int& MaxRooms)
{
    TExtStoredProc sp(nullptr, QStringLiteral("GetUsedPaxOnProduct"), TXState::GetDefaultState(), true);
    sp.ParamByName(QStringLiteral("HotelNumbers")).SetAsString(AHotelNumbers);
    sp.ParamByName(QStringLiteral("ProductNumber")).SetAsInteger(aProductNumber);
    sp.ParamByName(QStringLiteral("ArrivalDate")).SetAsSQLTimeStamp(AArrivalDate);
    sp.ParamByName(QStringLiteral("DepartureDate")).SetAsSQLTimeStamp(ADepartureDate);
    sp.ParamByName(QStringLiteral("RoomLineNumber")).SetAsInteger(ALineNumber);
    sp.ExecProc();
    AvailablePax = sp.ParamByName(QStringLiteral("AvailablePax")).AsInteger();
    UsedRooms = sp.ParamByName(QStringLiteral("UsedRooms")).AsInteger();
    MaxPax = sp.ParamByName(QStringLiteral("MaxPax")).AsInteger();
    MaxRooms = sp.ParamByName(QStringLiteral("MaxRooms")).AsInteger();
}

void TProductCoreFX::GetUsedPaxOnHallProduct(TDbState* AState, int aProductNumber, TDateTime AArrivalDatetime,
                                             TDateTime ADepartureDatetime, int& AvailablePax, int& MaxPax)
{
    TExtStoredProc sp(nullptr, QStringLiteral("GetUsedPaxOnHallProduct"), AState ? AState : TXState::GetDefaultState(), true);
    sp.ParamByName(QStringLiteral("ProductNumber")).SetAsInteger(aProductNumber);
    sp.ParamByName(QStringLiteral("AArrivalDatetime")).SetAsSQLTimeStamp(AArrivalDatetime);
    sp.ParamByName(QStringLiteral("ADepartureDatetime")).SetAsSQLTimeStamp(ADepartureDatetime);
    sp.ExecProc();
    AvailablePax = sp.ParamByName(QStringLiteral("AvailablePax")).AsInteger();
    MaxPax = sp.ParamByName(QStringLiteral("MaxPax")).AsInteger();
}

TNameListSetting TProductCoreFX::GetNamelistSetting(int AProductNumber)
{
    TProductCoreFX fx;
    fx.Properties->SetProductNumber(AProductNumber);
    fx.Open();
    if (fx.IsEmpty())
        return TNameListSetting::nlsFollowHotelSetup;
    const int setting = fx.Properties->NameListSetting();
    return setting >= 0 && setting <= int(TNameListSetting::nlsNameListPerRoomHall) ? TNameListSetting(setting)
                                                                                    : TNameListSetting::nlsFollowHotelSetup;
}

bool TProductCoreFX::CheckArrivalDate(TDateTime ADate)
{
    const bool days[] = {Properties->ArrivalMonday(),   Properties->ArrivalTuesDay(), Properties->ArrivalWednesDay(),
                         Properties->ArrivalThursday(), Properties->ArrivalFriday(),  Properties->ArrivalSaturday(),
                         Properties->ArrivalSunday()};
    if (Properties->OnlyOnlineValidArrivalDays() || std::none_of(std::begin(days), std::end(days), [](bool d) { return d; }))
        return true;
    return days[DayOfTheWeek(ADate) - 1];
}

TStayIntervalError TProductCoreFX::CheckStayInterval(TDateTime StartDate, TDateTime EndDate, TReservationStatus Status)
{
    if (Status > TReservationStatus::rsInhouse || Properties->UseMinMaxDaysOnlyOnline())
        return TStayIntervalError::sieNone;
    const int nights = int(double(DateOf(EndDate)) - double(DateOf(StartDate)));
    if (nights < Properties->MiniMumDays())
        return TStayIntervalError::sieShorter;
    if (Properties->MaximumDays() > 0 && nights > Properties->MaximumDays())
        return TStayIntervalError::sieLonger;
    return TStayIntervalError::sieNone;
}

bool TProductCoreFX::IsProductValid(int aProductNumber, TDateTime AStartDate, TDateTime AEndDate)
{
    QStringList priced;
    for (const char* category : PriceCategories)
        for (int n = 1; n <= ValidPriceColumns; ++n)
            priced << QStringLiteral("ISNULL(%1%2, 0) > 0").arg(QLatin1String(category)).arg(n);
    return CountOf(QStringLiteral("SELECT COUNT(*) FROM ProductPrice WITH (NOLOCK) WHERE ProductNumber = :pProductNumber "
                                  "AND DateStamp BETWEEN :pStartDate AND :pEndDate AND (%1)")
                       .arg(priced.join(QStringLiteral(" OR "))),
                   {{QStringLiteral("pProductNumber"), Variant(aProductNumber)},
                    {QStringLiteral("pStartDate"), Variant(Day8(AStartDate))},
                    {QStringLiteral("pEndDate"), Variant(Day8(AEndDate))}}) > 0;
}

int TProductCoreFX::HotelProducts(const QString& AColumn, const Variant& AValue, int AHotelNumber)
{
    return CountOf(QStringLiteral("/*TProductFX.BelongsToHotel*/SELECT COUNT(*) FROM Products WITH (NOLOCK) "
                                  "INNER JOIN ProductHotelXTAB WITH (NOLOCK) ON ProductHotelXTAB.ProductNumber = Products.ProductNumber "
                                  "INNER JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = ProductHotelXTAB.HotelCustomerNumber "
                                  "WHERE Products.%1 = :pValue AND Customer.HotelNumber = :pHotelNumber")
                       .arg(AColumn),
                   {{QStringLiteral("pValue"), AValue}, {QStringLiteral("pHotelNumber"), Variant(AHotelNumber)}});
}

bool TProductCoreFX::BelongsToHotel(int aProductNumber, int AHotelNumber)
{
    if (aProductNumber < 1 || AHotelNumber < 0)
        return true;
    return HotelProducts(VelkadoDef->Products()->ProductNumber(), Variant(aProductNumber), AHotelNumber) > 0;
}

bool TProductCoreFX::BelongsToHotel(const QString& AProductName, int AHotelNumber)
{
    if (AProductName.isEmpty() || AHotelNumber < 0)
        return true;
    return HotelProducts(VelkadoDef->Products()->ProductName(), Variant(AProductName), AHotelNumber) > 0;
}

bool TProductCoreFX::DayColorMatches(int AHotelNumber, int aProductNumber, int AVacantRooms, TDateTime ADate)
{
    // Every value is a number or a date the program formats: none comes from a caller's text.
    TProductCoreFX fx(nullptr, TXState::GetDefaultState());
    fx.SetSelectMode(fx.SelectMode() + TSelectMode::smCustom + TSelectMode::smNoIndex);
    fx.SelectSQL().Add(QStringLiteral("/*TProductFX.DayColorMatches*/SELECT COUNT(*) FROM ") +
                       VelkadoDef->Products()->TableName() + QStringLiteral(" WITH (NOLOCK)"));
    fx.WhereSQL().Add(QStringLiteral("AND dbo.DayColorMatches ('%1',%2,'%3',%4)=1")
                          .arg(AHotelNumber)
                          .arg(aProductNumber)
                          .arg(Day8(ADate))
                          .arg(AVacantRooms));
    fx.Open();
    return !fx.IsEmpty() && fx.Fields(0)->AsInteger() > 0;
}

bool TProductCoreFX::AllowArrival(int aProductNumber, TDateTime AArrival)
{
    TProductCoreFX* shared = Shared();
    return shared && shared->FindNumber(aProductNumber) && shared->CheckArrivalDate(AArrival);
}

bool TProductCoreFX::IsExpired(int aProductNumber, TDateTime ASystemDate)
{
    if (aProductNumber < 0)
        return false;
    return CountOf(QStringLiteral("/*TExtSQLQuery.IsExpired*/SELECT COUNT(*) FROM ProductPrice WITH (NOLOCK) WHERE ProductNumber=%1\n"
                                  "AND DateStamp >= '%2'")
                       .arg(aProductNumber)
                       .arg(Day8(ASystemDate)),
                   {}) == 0;
}

bool TProductCoreFX::IsExpired(int aProductNumber, int APacketNumber, TDateTime ASystemDate)
{
    if (aProductNumber < 0)
        return true;
    return CountOf(QStringLiteral("/*TExtSQLQuery.IsExpired*/SELECT COUNT(*)\n"
                                  "FROM PacketInfoView WITH (NOLOCK)\n"
                                  "INNER JOIN ProductPricePacket WITH (NOLOCK) ON ProductPricePacket.Id = View_Id\n"
                                  "WHERE View_FK_ProductNumber = %1\n"
                                  "AND View_DateStamp >= '%2'\n"
                                  "AND ProductPricePacket.FK_PacketNumber = %3")
                       .arg(aProductNumber)
                       .arg(Day8(ASystemDate))
                       .arg(APacketNumber),
                   {}) == 0;
}

bool TProductCoreFX::HasRoomtypesAssigned(int aProductNumber)
{
    // The comment names another operation: the statement is known by it in the server's logs.
    return CountOf(QStringLiteral("/*TExtSQLQuery.HasPacketsAssigned*/SELECT COUNT(*) FROM ProductPrice WITH (NOLOCK)\n"
                                  "WHERE ProductNumber = :pProductNumber\n"
                                  "  AND (ISNULL(RoomTypeNumber, 0) > 0)"),
                   {{QStringLiteral("pProductNumber"), Variant(aProductNumber)}}) > 0;
}

namespace ProductCoreFX {

void TUnitController::Initialization()
{
    GLastShared = nullptr;
}

void TUnitController::Finalization()
{
    GLastShared = nullptr;
}

}   // namespace ProductCoreFX
