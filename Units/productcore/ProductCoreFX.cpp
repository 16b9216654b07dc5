#include "Units/productcore/ProductCoreFX.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/tables/BaseProductExtendedFX.h"

#include <algorithm>
#include <iterator>
#include <utility>

using ProductCoreFX::CountOf;

namespace {

std::unique_ptr<TProductCoreFX> GShared;

// The price columns that make a product bookable: one to eight persons of each category.
constexpr int ValidPriceColumns = 8;
const char* const PriceCategories[] = {"AdultPrice", "Children1Price", "Children2Price"};

QString Day8(TDateTime ADate)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), ADate);
}

}   // namespace

int ProductCoreFX::CountOf(const QString& ASQL, const QList<std::pair<QString, Variant>>& AParams)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(ASQL);
    for (const auto& [name, value] : AParams)
        query.ParamByName(name).SetValue(value);
    query.Open();
    return query.IsEmpty() || query.Fields(0)->IsNull() ? 0 : query.Fields(0)->AsInteger();
}

TProductCoreFX::~TProductCoreFX() = default;

TProductCoreFX* TProductCoreFX::Shared()
{
    if (!GShared) {
        auto fx = std::make_unique<TProductCoreFX>(nullptr, TXState::GetDefaultState());
        fx->Client()->Open();
        GShared = std::move(fx);
    }
    return GShared.get();
}

bool TProductCoreFX::FindNumber(int AProductNumber)
{
    return LocateX(VelkadoDef->Products()->ProductNumber(), Variant(AProductNumber));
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
    sp.ParamByName(QStringLiteral("PlusProduct")).SetAsBoolean(r.PlusProduct);
    sp.ParamByName(QStringLiteral("OldProductNumber")).SetAsInteger(product);
    sp.ParamByName(QStringLiteral("StartDate")).SetAsSQLTimeStamp(r.ArrivalDate);
    sp.ParamByName(QStringLiteral("EndDate")).SetAsSQLTimeStamp(IncDay(r.ArrivalDate, r.NumberOfDays));
    sp.ParamByName(QStringLiteral("OldRoomTypeNumber")).SetAsInteger(r.RoomTypeNumber);
    sp.ParamByName(QStringLiteral("NumberOfRooms")).SetAsInteger(r.NumberOfRooms);
    sp.ParamByName(QStringLiteral("AdultPax")).SetAsInteger(r.AdultPax);
    sp.ParamByName(QStringLiteral("Child1Pax")).SetAsInteger(r.Child1Pax);
    sp.ParamByName(QStringLiteral("Child2Pax")).SetAsInteger(r.Child2PAX);
    sp.ParamByName(QStringLiteral("ACustomerNumber")).SetAsInteger(r.CustomerNumber);
    sp.ParamByName(QStringLiteral("ARateCap")).SetAsCurrency(r.RateCap);
    sp.ParamByName(QStringLiteral("AFlatDiscount")).SetAsCurrency(r.FlatDiscount);
    sp.ParamByName(QStringLiteral("AHotelNumber")).SetAsInteger(r.HotelNumber);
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
    if (!FProductPricesDay)
        FProductPricesDay =
            std::make_unique<TExtStoredProc>(nullptr, QStringLiteral("ProductPricesDay"), TXState::GetDefaultState(), true);
    TExtStoredProc& sp = *FProductPricesDay;
    sp.ParamByName(QStringLiteral("OldProductNumber")).SetAsInteger(product);
    sp.ParamByName(QStringLiteral("ArrivalDate")).SetAsSQLTimeStamp(r.ArrivalDate);
    sp.ParamByName(QStringLiteral("DepartureDate")).SetAsSQLTimeStamp(r.DepartureDate);
    sp.ParamByName(QStringLiteral("PriceDate")).SetAsSQLTimeStamp(r.PriceDate);
    sp.ParamByName(QStringLiteral("OldRoomTypeNumber")).SetAsInteger(r.RoomTypeNumber);
    sp.ParamByName(QStringLiteral("NumberOfRooms")).SetAsInteger(r.NumberOfRooms);
    sp.ParamByName(QStringLiteral("AdultPax")).SetAsInteger(r.AdultPax);
    sp.ParamByName(QStringLiteral("Child1Pax")).SetAsInteger(r.Child1Pax);
    sp.ParamByName(QStringLiteral("Child2Pax")).SetAsInteger(r.Child2PAX);
    sp.ParamByName(QStringLiteral("AGetPackage")).SetAsBoolean(false);
    sp.ExecProc();
    const Currency price = GetParamAsCurrency(sp.ParamByName(QStringLiteral("CalcPriceDay")));
    const Currency addon = GetParamAsCurrency(sp.ParamByName(QStringLiteral("Addon")));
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

bool TProductCoreFX::BelongsToHotel(int aProductNumber, int AHotelNumber)
{
    if (aProductNumber < 1 || AHotelNumber < 0)
        return true;
    return CountOf(QStringLiteral("SELECT COUNT(*) FROM ProductHotelXTAB WITH (NOLOCK) "
                                  "INNER JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = ProductHotelXTAB.HotelCustomerNumber "
                                  "WHERE ProductHotelXTAB.ProductNumber = :pProductNumber AND Customer.HotelNumber = :pHotelNumber"),
                   {{QStringLiteral("pProductNumber"), Variant(aProductNumber)},
                    {QStringLiteral("pHotelNumber"), Variant(AHotelNumber)}}) > 0;
}

bool TProductCoreFX::DayColorMatches(int AHotelNumber, int aProductNumber, int AVacantRooms, TDateTime ADate)
{
    return CountOf(QStringLiteral("/*TProductFX.DayColorMatches*/SELECT dbo.DayColorMatches(:pHotelNumber, :pProductNumber, "
                                  ":pDate, :pVacantRooms)"),
                   {{QStringLiteral("pHotelNumber"), Variant(QString::number(AHotelNumber))},
                    {QStringLiteral("pProductNumber"), Variant(aProductNumber)},
                    {QStringLiteral("pDate"), Variant(Day8(ADate))},
                    {QStringLiteral("pVacantRooms"), Variant(AVacantRooms)}}) == 1;
}

bool TProductCoreFX::ExtendedFlag(int AProductNumber, bool (TProductExtendedAccess::*AFlag)() const)
{
    TBaseProductExtendedFX fx;
    fx.Properties->SetFK_ProductNumber(AProductNumber);
    fx.Open();
    return !fx.IsEmpty() && ((*fx.Properties).*AFlag)();
}

namespace ProductCoreFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace ProductCoreFX
