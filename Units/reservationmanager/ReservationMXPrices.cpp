// The reservation manager's prices: a guest row or room line priced over its stay, as one
// period or as up to four product periods, with the net-price discount of its address; the
// pre-charge preview; hall lines priced over hotel days; and the plus products of rows whose
// day price changes during the stay. The day prices come from the product price services.
#include "Units/reservationmanager/ReservationMX.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CountryFX.h"
#include "Units/data/BaseX.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/StringCL.h"
#include "Units/productcore/ProductBookingMX.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/reservationmanager/ReservationMXRows.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/ReservationAddressFX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationMainFX.h"
#include "Units/reservations/ReservationReservationXtabFX.h"
#include "Units/reservations/ReservationRoomLineFX.h"
#include "Units/reservations/ReservationRoomLineXTabFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <algorithm>
#include <array>

using namespace ReservationMXRows;

namespace {

constexpr int Periods = 4;
// A date argument of the calculating forms that stands for the row's own date.
constexpr double OwnDate = -1;
const QString AutoPlusProductConnection = QStringLiteral("AutoPlusProductConnection");
const QString LinkedCountField = QStringLiteral("LinkedCount");
const QString LastCurrencyRateField = QStringLiteral("LastCurrencyRate");

QString ManagerClass()
{
    return ClassNameOf(typeid(TReservationMX));
}

struct TPersons {
    int Adults = 0;
    int Children1 = 0;
    int Children2 = 0;
    int Sum() const { return Adults + Children1 + Children2; }
};

// What a guest row or room line says about its price: the one-period price and the four
// product periods.
struct TPricedRow {
    Currency Price;
    bool PriceOverwritten = false;
    std::array<int, Periods> Products{};
    std::array<int, Periods> StartDays{};   // [0] unused: period 1 starts on the arrival
    std::array<Currency, Periods> FirstPrices{};
    std::array<bool, Periods> Overwritten{};
};

TPricedRow PricedRow(TDataSet& ARow)
{
    TPricedRow r;
    r.Price = ARow.FieldByName(QStringLiteral("Price"))->AsCurrency();
    r.PriceOverwritten = ARow.FieldByName(OverwrittenColumn(1))->AsBoolean();
    for (int k = 1; k <= Periods; ++k) {
        const std::size_t i = std::size_t(k - 1);
        r.Products[i] = ARow.FieldByName(ProductColumn(k))->AsInteger();
        r.FirstPrices[i] = ARow.FieldByName(FirstPriceColumn(k))->AsCurrency();
        r.Overwritten[i] = ARow.FieldByName(OverwrittenColumn(k))->AsBoolean();
        if (k > 1)
            r.StartDays[i] = ARow.FieldByName(DayColumn(k))->AsInteger();
    }
    return r;
}

TPersons Persons(TDataSet& ARow, const QString& APrefix = {})
{
    return {ARow.FieldByName(APrefix + QStringLiteral("Adults"))->AsInteger(),
            ARow.FieldByName(APrefix + QStringLiteral("Children1"))->AsInteger(),
            ARow.FieldByName(APrefix + QStringLiteral("Children2"))->AsInteger()};
}

struct TStayPeriod {
    bool InUse = false;
    TDateTime Start;
    TDateTime End;
};

// Period k starts on day Dayk of the stay and ends where the next period in use starts,
// the last at the departure. A stay cut short (a pre-charge up to a date) ends every
// period at its departure, and a period that would start after it is not in use.
std::array<TStayPeriod, Periods> StayPeriods(TDateTime AArrival, TDateTime ADeparture, const std::array<int, Periods>& AStartDays)
{
    std::array<TStayPeriod, Periods> periods{};
    const auto start = [&](int i) { return TDateTime(double(AArrival) + AStartDays[std::size_t(i)] - 1); };
    for (int i = 0; i < Periods; ++i) {
        TStayPeriod& p = periods[std::size_t(i)];
        p.InUse = i == 0 || AStartDays[std::size_t(i)] >= 1;
        p.Start = i == 0 ? AArrival : start(i);
        p.End = i + 1 < Periods && AStartDays[std::size_t(i + 1)] >= 1 ? start(i + 1) : ADeparture;
        if (i > 0 && double(p.Start) >= double(ADeparture))
            p.InUse = false;
        if (double(p.End) > double(ADeparture))
            p.End = ADeparture;
    }
    return periods;
}

bool Setting(TSetting ASetting)
{
    return THotelSetupTX::SettingBool(ASetting);
}

// Whether a hand-set price is per person: never when one person pays for all, else by the
// product's name-list rule or, following the hotel or without a product, the hotel's.
bool PricedPerPerson(int AProductNumber)
{
    if (Setting(TSetting::hsOnePersonPaysForAll))
        return false;
    const bool hotelPerPerson = Setting(TSetting::hsNameListReservationPerPerson);
    if (AProductNumber <= 0)
        return hotelPerPerson;
    TProductCoreFX& products = *TProductCoreFX::Shared();
    if (!products.FindNumber(AProductNumber))
        throw Exception(QStringLiteral("ReservationMX.CalculatePrice: ProductNumber %1 not found in TProductFX.Shared!")
                            .arg(AProductNumber));
    const int rule = products.Properties->NameListSetting();
    return rule == int(TNameListSetting::nlsNameListPerPerson) ||
           (rule == int(TNameListSetting::nlsFollowHotelSetup) && hotelPerPerson);
}

// Whole days of a period, at least one.
int PeriodDays(TDateTime AArrival, TDateTime ADeparture)
{
    return std::max(1, int(double(DateOf(ADeparture)) - double(DateOf(AArrival))));
}

// A hand-set price over a period: days × price × rooms, times the persons where it is per person.
Currency HandSetStay(int ANumberOfRooms, int AProductNumber, const TPersons& APersons, int ADays, Currency APrice)
{
    const Currency stay = APrice * ADays * ANumberOfRooms;
    return PricedPerPerson(AProductNumber) ? stay * APersons.Sum() : stay;
}

// The product's add-ons that come on top of a hand-set price, where the hotel wants them (the
// price service gives the add-ons of one room alone).
Currency HandSetAddOns(int ARoomTypeNumber, int ANumberOfRooms, int AProductNumber, const TPersons& APersons,
                       TDateTime AArrival, int ADays, Currency APrice)
{
    if (AProductNumber < 1 || !Setting(TSetting::hsAddOnIfPriceOverwritten))
        return {};
    Currency addon;
    TProductCoreFX::GetAddonPrice(AProductNumber, APrice, AArrival, std::uint16_t(ADays), ARoomTypeNumber,
                                  std::int16_t(APersons.Adults), std::int16_t(APersons.Children1),
                                  std::int16_t(APersons.Children2), addon);
    return addon * ANumberOfRooms;
}

// One period's first-day price and total.
void PricePeriod(int ARoomTypeNumber, int ANumberOfRooms, int AProductNumber, const TPersons& APersons,
                 TDateTime AArrival, TDateTime ADeparture, Currency APrice, bool APriceOverwritten, Currency& AFirstPrice,
                 Currency& ATotalPrice)
{
    const int days = PeriodDays(AArrival, ADeparture);
    if (!APriceOverwritten) {
        TProductCalcPriceRecord request;
        request.Clear();
        request.ArrivalDate = AArrival;
        request.NumberOfDays = std::uint16_t(days);
        request.RoomTypeNumber = ARoomTypeNumber;
        request.NumberOfRooms = ANumberOfRooms;
        request.AdultPax = APersons.Adults;
        request.Child1Pax = APersons.Children1;
        request.Child2PAX = APersons.Children2;
        // Without a product nothing is priced (0 would price the shared list's current row).
        request.ExternalProductNumber = AProductNumber >= 1 ? AProductNumber : TProductCalcPriceRecord::NoProduct;
        request.HotelNumber = TRoomTypeFX::GetRoomTypeNumberHotelNumber(ARoomTypeNumber);
        bool forcePriceOverwrite = false;
        TProductCoreFX::Shared()->CalculatePrices(request, ATotalPrice, AFirstPrice, forcePriceOverwrite);
        return;
    }
    AFirstPrice = APrice;
    ATotalPrice = HandSetStay(ANumberOfRooms, AProductNumber, APersons, days, APrice);
    ATotalPrice += HandSetAddOns(ARoomTypeNumber, ANumberOfRooms, AProductNumber, APersons, AArrival, days, APrice);
}

// --- the net-price discount

const Currency Hundred(100);

Currency Net(Currency AAmount, Currency ARate)
{
    return ARate > Currency() ? AAmount * (Hundred - ARate) / Hundred : AAmount;
}

// Whether a net price tells the price before the discount: not under a rate of 100 or more.
bool Recoverable(Currency ARate)
{
    return ARate > Currency() && ARate < Hundred;
}

// The price before the discount that a stored net price came from.
Currency Gross(Currency ANet, Currency ARate)
{
    return Recoverable(ARate) ? ANet * Hundred / (Hundred - ARate) : ANet;
}

Currency AddressRate(TReservationAddressFX& AAddress)
{
    const Currency rate = AAddress.Properties->DISCOUNTRATE();
    return rate != Currency() ? rate : AAddress.Properties->RoomDiscountRate();
}

// The discount rate of the current guest row under the net-price setting: of its address of
// the row's discount role (Null: the guest's; 0 names no role), read from the loaded addresses,
// which hold the pending edits, where they have it.
Currency DiscountRate(TReservationFX& AReservation, TReservationAddressFX* AAddresses)
{
    if (!Setting(TSetting::hsDiscountAsNettoPrice))
        return {};
    auto& row = *AReservation.Properties;
    const TAddressType role = AReservation.Client()->FieldByName(QStringLiteral("DiscountCustomerType"))->IsNull()
                                  ? TAddressType::atGuest
                                  : TAddressType(row.DiscountCustomerType());
    if (role == TAddressType::atNone)
        return {};
    const bool loaded = Loaded(AAddresses);
    std::unique_ptr<TKeepPosition> keep;
    if (loaded) {
        keep = std::make_unique<TKeepPosition>(*AAddresses->Client());
        if (AAddresses->FindGuestAddressByType(role, row.GuestNumber()))
            return AddressRate(*AAddresses);
    }
    // The manager's address list carries no guest numbers: the row's links name the address.
    TReservationAddressFX linked(nullptr, AReservation.State());
    linked.SelectAddressesReferenceGuestNumber(row.ReferenceNumber(), row.GuestNumber(), role);
    linked.Open();
    if (linked.IsEmpty())
        return {};
    if (loaded && AAddresses->FindById(linked.Properties->AddressNumber()))
        return AddressRate(*AAddresses);
    return AddressRate(linked);
}

// --- pricing a row

struct TRowPrices {
    bool Split = false;
    std::array<Currency, Periods> FirstPrices{};
    std::array<Currency, Periods> TotalPrices{};
    Currency Price;        // after the discount
    Currency TotalPrice;   // after the discount
};

// A hand-set price is stored after the discount: its stay is net already, and only the
// add-ons (of the price before the discount) are discounted. Multiplied out from the gross
// price, the stay would lose the ten-thousandths the gross price was rounded to. False, and
// nothing priced, for a price from the day prices or a rate that tells no price before the
// discount: such a period is discounted as a whole.
bool PriceHandSetNet(int ARoomTypeNumber, int ANumberOfRooms, int AProductNumber, const TPersons& APersons,
                     TDateTime AArrival, TDateTime ADeparture, Currency APrice, bool APriceOverwritten, Currency ARate,
                     Currency& AFirstPrice, Currency& ATotalPrice)
{
    if (!APriceOverwritten || !Recoverable(ARate))
        return false;
    const int days = PeriodDays(AArrival, ADeparture);
    AFirstPrice = APrice;
    ATotalPrice = HandSetStay(ANumberOfRooms, AProductNumber, APersons, days, APrice) +
                  Net(HandSetAddOns(ARoomTypeNumber, ANumberOfRooms, AProductNumber, APersons, AArrival, days,
                                    Gross(APrice, ARate)),
                      ARate);
    return true;
}

// Prices a row: as one period from AArrival to ADeparture when Day2 is 0, else each product
// period over its dates from ASplitArrival to ASplitDeparture. A hand-set price is net in
// either form; every other price is discounted, the periods' totals together.
TRowPrices PriceRow(const TPricedRow& ARow, int ARoomTypeNumber, int ANumberOfRooms, const TPersons& APersons,
                    TDateTime AArrival, TDateTime ADeparture, TDateTime ASplitArrival, TDateTime ASplitDeparture,
                    Currency ARate)
{
    TRowPrices result;
    result.Split = ARow.StartDays[1] != 0;
    if (!result.Split) {
        if (PriceHandSetNet(ARoomTypeNumber, ANumberOfRooms, ARow.Products[0], APersons, AArrival, ADeparture, ARow.Price,
                            ARow.PriceOverwritten, ARate, result.Price, result.TotalPrice))
            return result;
        PricePeriod(ARoomTypeNumber, ANumberOfRooms, ARow.Products[0], APersons, AArrival, ADeparture, ARow.Price,
                    ARow.PriceOverwritten, result.Price, result.TotalPrice);
        result.Price = Net(result.Price, ARate);
        result.TotalPrice = Net(result.TotalPrice, ARate);
        return result;
    }
    const auto periods = StayPeriods(ASplitArrival, ASplitDeparture, ARow.StartDays);
    std::array<bool, Periods> net{};
    Currency grossTotal, netTotal;
    for (std::size_t i = 0; i < std::size_t(Periods); ++i) {
        if (!periods[i].InUse)
            continue;
        net[i] = PriceHandSetNet(ARoomTypeNumber, ANumberOfRooms, ARow.Products[i], APersons, periods[i].Start,
                                 periods[i].End, ARow.FirstPrices[i], ARow.Overwritten[i], ARate, result.FirstPrices[i],
                                 result.TotalPrices[i]);
        if (!net[i])
            PricePeriod(ARoomTypeNumber, ANumberOfRooms, ARow.Products[i], APersons, periods[i].Start, periods[i].End,
                        ARow.FirstPrices[i], ARow.Overwritten[i], result.FirstPrices[i], result.TotalPrices[i]);
        (net[i] ? netTotal : grossTotal) += result.TotalPrices[i];
    }
    result.Price = net[0] ? result.FirstPrices[0] : Net(result.FirstPrices[0], ARate);
    result.TotalPrice = netTotal + Net(grossTotal, ARate);
    return result;
}

void WriteRowPrices(TDataSet& ARow, const TRowPrices& APrices)
{
    if (APrices.Split)
        for (int k = 1; k <= Periods; ++k) {
            ARow.FieldByName(FirstPriceColumn(k))->SetAsCurrency(APrices.FirstPrices[std::size_t(k - 1)]);
            ARow.FieldByName(TotalPriceColumn(k))->SetAsCurrency(APrices.TotalPrices[std::size_t(k - 1)]);
        }
    ARow.FieldByName(QStringLiteral("Price"))->SetAsCurrency(APrices.Price);
    ARow.FieldByName(QStringLiteral("TotalPrice"))->SetAsCurrency(APrices.TotalPrice);
}

// The latest rate of the current guest row's currency, where its data class has the column.
void RefreshCurrencyRate(TReservationFX* AReservation)
{
    if (!Loaded(AReservation))
        return;
    TBasicClient& rows = *AReservation->Client();
    if (!rows.FindField(LastCurrencyRateField))
        return;
    const bool editing = rows.State() == TDataSetState::dsEdit || rows.State() == TDataSetState::dsInsert;
    if (!editing)
        rows.Edit();
    AReservation->Properties->SetLastCurrencyRate(TCountryFX::GetCurrencyLatest(AReservation->Properties->Currency()));
    // A row put into edit here is posted here: its caller posts only its own row.
    if (!editing)
        rows.Post();
}

// How a guest row is priced: its own persons and stay, or those paying and the stay of the
// group that shares its room line.
struct TGuestRowStay {
    bool Linked = false;
    TPersons Persons;
    TDateTime Arrival;
    TDateTime Departure;
};

TGuestRowStay GuestRowStay(TReservationFX& AReservation)
{
    TBasicClient& row = *AReservation.Client();
    TGuestRowStay stay;
    const TField* count = row.FindField(LinkedCountField);
    stay.Linked = count && !count->IsNull() && count->AsInteger() > 1;
    if (stay.Linked) {
        stay.Persons = Persons(row, QStringLiteral("Pays"));
        stay.Arrival = row.FieldByName(QStringLiteral("LinkedArrival"))->AsDateTime();
        stay.Departure = row.FieldByName(QStringLiteral("LinkedDeparture"))->AsDateTime();
    } else {
        stay.Persons = Persons(row);
        stay.Arrival = AReservation.Arrival();
        stay.Departure = AReservation.Departure();
    }
    return stay;
}

// Whether the current guest row can be priced; raises when it has no room-line link.
bool GuestRowPriceable(TReservationFX* AReservation, TReservationRoomLineXTabFX* ALinks, TReservationRoomLineFX* ALine)
{
    if (!Loaded(AReservation) || AReservation->Properties->GuestNumber() <= 0 || !Loaded(ALine) ||
        ALine->Properties->BookedTypeNumber() <= 0 || !Loaded(ALinks))
        return false;
    const int reference = AReservation->Properties->ReferenceNumber();
    const int guest = AReservation->Properties->GuestNumber();
    if (!ALinks->ReservationFind(reference, guest))
        throw Exception(ManagerClass() + QStringLiteral(".RecalculatePriceRES: Reservation ") +
                        TString::FormatCompleteNumber(reference, guest) +
                        QStringLiteral(" was not found in AReservationRoomLineXTab!"));
    return true;
}

// Whether the current room line can be priced, and whether it belongs to the main row;
// raises when it has no link.
bool RoomLinePriceable(TReservationRoomLineFX* ALine, TReservationRoomLineXTabFX* ALinks, int ARoomTypeNumber,
                       bool& AOfMainRow)
{
    AOfMainRow = false;
    if (!Loaded(ALine) || !(ALine->Properties->BookedTypeNumber() > 0 || ARoomTypeNumber > 0) || !Loaded(ALinks))
        return false;
    const int line = ALine->Properties->LINENUMBER();
    if (!ALinks->Client()->Locate(QStringLiteral("LINENUMBER"), Variant(line)))
        throw Exception(ManagerClass() + QStringLiteral(".RecalculatePriceRL: LineNumber %1 not found in XTab!").arg(line));
    AOfMainRow = ALinks->Properties->GuestNumber() == 0;
    return true;
}

TDateTime OrOwn(TDateTime ADate, TDateTime AOwn)
{
    return double(ADate) == OwnDate ? AOwn : ADate;
}

// A stay priced up to a date (a pre-charge) ends at the booked departure at the latest:
// nights after it are not booked.
TDateTime UpToDeparture(TDateTime ADate, TDateTime ADeparture)
{
    return double(ADate) > double(ADeparture) ? ADeparture : ADate;
}

// The plus-product plan of a row: the first period's product and price, set by hand, and
// the later periods; the row's total stays.
void WritePlan(TDataSet& ARow, const TPlusProductRec& APlan)
{
    const TPlusProductPeriod& first = APlan.PlusProductData[0];
    ARow.Edit();
    ARow.FieldByName(ProductColumn(1))->SetAsInteger(first.ProductNumber);
    ARow.FieldByName(FirstPriceColumn(1))->SetAsCurrency(first.DayPrice);
    ARow.FieldByName(TotalPriceColumn(1))->SetAsCurrency(first.TotalPrice);
    ARow.FieldByName(QStringLiteral("Price"))->SetAsCurrency(first.DayPrice);
    ARow.FieldByName(OverwrittenColumn(1))->SetAsBoolean(true);
    for (int k = 2; k <= Periods; ++k) {
        const TPlusProductPeriod& period = APlan.PlusProductData[std::size_t(k - 1)];
        ARow.FieldByName(DayColumn(k))->SetAsInteger(period.Day);
        ARow.FieldByName(ProductColumn(k))->SetAsInteger(period.ProductNumber);
        ARow.FieldByName(OverwrittenColumn(k))->SetAsBoolean(period.PriceOverwritten);
        ARow.FieldByName(FirstPriceColumn(k))->SetAsCurrency(period.DayPrice);
        ARow.FieldByName(TotalPriceColumn(k))->SetAsCurrency(period.TotalPrice);
    }
    ARow.FieldByName(QStringLiteral("AutoPlusProduct"))->SetAsBoolean(true);
    ARow.Post();
}

// Writes the plan of a row when its day price changes during the stay.
void PlanRow(TDataSet& ARow, int AProductNumber, int ARoomTypeNumber, TDateTime AArrival, TDateTime ADeparture,
             const TPersons& APersons)
{
    TPlusProductParams params;
    params.Clear();
    params.ProductNumber = AProductNumber;
    params.RoomTypeNumber = ARoomTypeNumber;
    params.ArrivalDate = AArrival;
    params.DepartureDate = ADeparture;
    params.AdultPAX = APersons.Adults;
    params.Child1Pax = APersons.Children1;
    params.Child2Pax = APersons.Children2;
    TPlusProductRec plan;
    if (TProductBookingMX::RateCalculator(params, plan) && plan.PlusProductData[1].Day > 0)
        WritePlan(ARow, plan);
}

}   // namespace

void TReservationMX::CalculatePrice(int ARoomTypeNumber, int ANumberOfRooms, int AProductNumber, int AAdults,
                                    int AChildren1, int AChildren2, TDateTime AArrival, TDateTime ADeparture,
                                    Currency APrice, bool APriceOverwritten, Currency& AFirstPrice, Currency& ATotalPrice)
{
    PricePeriod(ARoomTypeNumber, ANumberOfRooms, AProductNumber, {AAdults, AChildren1, AChildren2}, AArrival, ADeparture,
                APrice, APriceOverwritten, AFirstPrice, ATotalPrice);
}

void TReservationMX::RecalculatePriceRES(TReservationFX* AReservation, TReservationRoomLineXTabFX* AReservationRoomLineXTab,
                                         TReservationAddressFX* AReservationAddress,
                                         TReservationRoomLineFX* AReservationRoomLine)
{
    if (!GuestRowPriceable(AReservation, AReservationRoomLineXTab, AReservationRoomLine))
        return;
    TBasicClient& row = *AReservation->Client();
    const TGuestRowStay stay = GuestRowStay(*AReservation);
    if (stay.Linked && stay.Persons.Sum() < 1) {
        AReservation->Properties->SetPrice(Currency());
        AReservation->Properties->SetTotalPrice(Currency());
        return;
    }
    const TRowPrices prices = PriceRow(PricedRow(row), AReservationRoomLine->Properties->BookedTypeNumber(), 1,
                                       stay.Persons, stay.Arrival, stay.Departure, AReservation->Arrival(),
                                       AReservation->Departure(), DiscountRate(*AReservation, AReservationAddress));
    WriteRowPrices(row, prices);
    if (prices.Split)
        RefreshCurrencyRate(AReservation);
}

bool TReservationMX::RecalculatePriceRES(TReservationFX* AReservation, TReservationRoomLineXTabFX* AReservationRoomLineXTab,
                                         TReservationAddressFX* AReservationAddress,
                                         TReservationRoomLineFX* AReservationRoomLine, TDateTime ADeparture,
                                         TDateTime AArrival, Currency& ATotalPrice, Currency& AFirstPrice)
{
    ATotalPrice = AFirstPrice = Currency();
    if (!GuestRowPriceable(AReservation, AReservationRoomLineXTab, AReservationRoomLine))
        return false;
    const TGuestRowStay stay = GuestRowStay(*AReservation);
    if (stay.Linked && stay.Persons.Sum() < 1)
        return true;
    const TDateTime arrival = OrOwn(AArrival, stay.Arrival);
    const TDateTime departure = UpToDeparture(OrOwn(ADeparture, stay.Departure), stay.Departure);
    const TRowPrices prices =
        PriceRow(PricedRow(*AReservation->Client()), AReservationRoomLine->Properties->BookedTypeNumber(), 1,
                 stay.Persons, arrival, departure, arrival, departure, DiscountRate(*AReservation, AReservationAddress));
    ATotalPrice = prices.TotalPrice;
    AFirstPrice = prices.Price;
    return true;
}

void TReservationMX::RecalculatePriceRL(TReservationRoomLineFX* AReservationRoomLine,
                                        TReservationRoomLineXTabFX* AReservationRoomLineXTab, TReservationFX* AReservation,
                                        TReservationAddressFX* AReservationAddress)
{
    bool ofMainRow = false;
    if (!Loaded(AReservationRoomLine) || AReservationRoomLine->Properties->BookedTypeNumber() <= 0 ||
        !RoomLinePriceable(AReservationRoomLine, AReservationRoomLineXTab, 0, ofMainRow))
        return;
    if (ofMainRow) {
        TReservationRoomLineFX& line = *AReservationRoomLine;
        TBasicClient& row = *line.Client();
        const Currency rate = Loaded(AReservation) ? DiscountRate(*AReservation, AReservationAddress) : Currency();
        WriteRowPrices(row, PriceRow(PricedRow(row), line.Properties->BookedTypeNumber(), line.Properties->NumberOfRooms(),
                                     Persons(row), line.Arrival(), line.Departure(), line.Arrival(), line.Departure(), rate));
    }
    RefreshCurrencyRate(AReservation);
}

bool TReservationMX::RecalculatePriceRL(TReservationRoomLineFX* AReservationRoomLine,
                                        TReservationRoomLineXTabFX* AReservationRoomLineXTab, TReservationFX* AReservation,
                                        TReservationAddressFX* AReservationAddress, int ARoomTypeNumber,
                                        TDateTime ADeparture, TDateTime AArrival, Currency& ATotalPrice,
                                        Currency& AFirstPrice)
{
    ATotalPrice = AFirstPrice = Currency();
    bool ofMainRow = false;
    if (!RoomLinePriceable(AReservationRoomLine, AReservationRoomLineXTab, ARoomTypeNumber, ofMainRow) || !ofMainRow)
        return false;
    TReservationRoomLineFX& line = *AReservationRoomLine;
    TBasicClient& row = *line.Client();
    const int roomType = ARoomTypeNumber > 0 ? ARoomTypeNumber : line.Properties->BookedTypeNumber();
    const TDateTime arrival = OrOwn(AArrival, line.Arrival());
    const TDateTime departure = UpToDeparture(OrOwn(ADeparture, line.Departure()), line.Departure());
    const Currency rate = Loaded(AReservation) ? DiscountRate(*AReservation, AReservationAddress) : Currency();
    const TRowPrices prices = PriceRow(PricedRow(row), roomType, line.Properties->NumberOfRooms(), Persons(row), arrival,
                                       departure, arrival, departure, rate);
    ATotalPrice = prices.TotalPrice;
    AFirstPrice = prices.Price;
    return true;
}

bool TReservationMX::PriceCalculatePreCharge(int ARecordNumber, int aGuestNumber, TDateTime APayToDate,
                                             int PayTypeNumber, Currency& ArrivalPrice, Currency& TotalPrice)
{
    ArrivalPrice = TotalPrice = Currency();
    if (aGuestNumber < 0)
        return false;
    const TDateTime own(OwnDate);
    if (aGuestNumber > 0) {
        if (!Loaded(FReservation) ||
            !FReservation->Client()->Locate(QStringLiteral("GuestNumber"), Variant(aGuestNumber)) ||
            !LocateRecNo(FReservationRoomLine, ARecordNumber, ClassName() + QStringLiteral(".PriceCalculatePreCharge2")))
            return false;
        return RecalculatePriceRES(FReservation, FReservationRoomLineXTab, FReservationAddress, FReservationRoomLine,
                                   APayToDate, own, TotalPrice, ArrivalPrice);
    }
    if (!LocateRecNo(FReservationRoomLine, ARecordNumber, ClassName() + QStringLiteral(".PriceCalculatePreCharge1")))
        return false;
    // The line's discount is its main row's.
    if (Loaded(FReservation))
        FReservation->Client()->Locate(QStringLiteral("GuestNumber"), Variant(0));
    return RecalculatePriceRL(FReservationRoomLine, FReservationRoomLineXTab, FReservation, FReservationAddress,
                              PayTypeNumber, APayToDate, own, TotalPrice, ArrivalPrice);
}

void TReservationMX::RecalcHallPrices(TDbState* AXState, int aReferenceNumber, const QString& AArrDayStarts)
{
    THallLineFX hallLines(nullptr, AXState);
    hallLines.Properties->SetReferenceNumber(aReferenceNumber);
    TBasicClient& lines = *hallLines.Client();
    lines.Open();
    auto& line = *hallLines.Properties;
    const int hotel = TReservationMainFX::GetHotelNumberFromReferenceNumber(aReferenceNumber);
    TProductCoreFX& products = *TProductCoreFX::Shared();
    for (lines.First(); !lines.Eof(); lines.Next()) {
        if (line.ProductNumber() <= 0 || line.PriceOverWritten() != 0 || !products.FindNumber(line.ProductNumber()))
            continue;
        // A time before the day's start belongs to the hotel day before.
        const TDateTime start = ReservationSQL::HotelDay(line.ArrivalDate(), line.ArrivalTime(), AArrDayStarts);
        const TDateTime end = ReservationSQL::HotelDay(line.DepartureDate(), line.DepartureTime(), AArrDayStarts);
        TProductCalcPriceRecord request;
        request.Clear();
        request.ArrivalDate = start;
        request.NumberOfDays = std::uint16_t(std::max(0, int(double(end) - double(start))));
        request.NumberOfRooms = line.NumberOfRooms();
        request.AdultPax = line.Adults();
        request.Child1Pax = line.Children1();
        request.Child2PAX = line.Children2();
        request.HotelNumber = hotel;
        Currency total, first;
        bool forcePriceOverwrite = false;
        products.CalculatePrices(request, total, first, forcePriceOverwrite);
        lines.Edit();
        line.SetPrice(first);
        line.SetTotalPrice(total);
        lines.Post();
    }
    if (!lines.ExtApplyUpdates())
        throw Exception(ManagerClass() + QStringLiteral(".RecalcHallPrices: the hall lines of reservation %1 were not written")
                            .arg(aReferenceNumber));
}

void TReservationMX::HallPricesRecalc(TDbState* AXState, int aReferenceNumber, TDateTime AArrDayStarts)
{
    if (TReservationReservationXtabFX::IsMainReservation(aReferenceNumber))
        return;
    RecalcHallPrices(AXState, aReferenceNumber, FormatDateTime(QStringLiteral("hh:nn"), AArrDayStarts));
}

bool TReservationMX::GenerateAutoPlusProductForReservation(int aReferenceNumber)
{
    TDbState* state = TXState::Get(AutoPlusProductConnection, nullptr, true);
    bool result = false;
    try {
        if (LoadData(state, aReferenceNumber, -1)) {
            if (TReservationFX::isNameListCreated(aReferenceNumber)) {
                TBasicClient& rows = *FReservation->Client();
                rows.SetFilter(QStringLiteral("GuestNumber > 0"));
                rows.SetFiltered(true);
                auto& row = *FReservation->Properties;
                for (rows.First(); !rows.Eof(); rows.Next()) {
                    if (!FReservationRoomLineXTab->ReservationFind(row.ReferenceNumber(), row.GuestNumber()) ||
                        !FReservationRoomLine->Client()->Locate(
                            QStringLiteral("LINENUMBER"), Variant(FReservationRoomLineXTab->Properties->LINENUMBER())))
                        continue;
                    PlanRow(rows, row.ProductNumber(), FReservationRoomLine->Properties->BookedTypeNumber(),
                            FReservation->Arrival(), FReservation->Departure(), Persons(rows, QStringLiteral("Pays")));
                }
                rows.SetFiltered(false);
                rows.SetFilter(QString());
            } else {
                TBasicClient& lines = *FReservationRoomLine->Client();
                auto& line = *FReservationRoomLine->Properties;
                for (lines.First(); !lines.Eof(); lines.Next())
                    PlanRow(lines, line.ProductNumber(), line.BookedTypeNumber(), FReservationRoomLine->Arrival(),
                            FReservationRoomLine->Departure(), Persons(lines));
            }
            result = ApplyData(false);
        }
    } catch (const Exception& E) {
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letError, QStringLiteral("GenerateAutoPlusProductForReservation"), E.Message());
        result = false;
    } catch (...) {
        ReleaseLocksQuietly();
        TXState::Drop(state, false);
        throw;
    }
    // The locks were taken in this state's transaction and go with it, whichever way it ends.
    ReleaseLocksQuietly();
    TXState::Drop(state, result);
    return result;
}
