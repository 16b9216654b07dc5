#pragma once
// The types of the products unit: the person categories of a product's prices, the kinds of
// product, the day of a stay a packet belongs to, which kinds a product search wants and the
// yield filters products are offered under (their ordinals are stored in the database), the
// parameters of a product search by booking parameters and those of the rates plan.
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Set.h"

#include <QList>
#include <QString>

// Adults and the two child categories; a price for a set counts only its members' persons.
enum class TPersonType { ptAdult = 0, ptChild1 = 1, ptChild2 = 2 };
using TPersonTypeSet = Set<TPersonType>;

enum class TProductType { ptOvernight = 0, ptDayProduct = 1, ptDayProductFixed = 2 };

// The day of a stay that a packet belongs to.
enum class TPacketType { ptArrival = 0, ptStay = 1, ptDeparture = 2 };

// Which kinds of product a search by booking parameters wants.
enum class TDayProductsFields { dfNormProduct = 0, dfDayProduct = 1, dfBoth = 2 };

// The kinds of product a product search shows: not online, online, expired ones instead of
// current ones, and also those without any price.
enum class TSearchCriteriaProductInclude { scpiVelkado = 0, scpiOnline = 1, scpiExpired = 2, scpiEmpty = 3 };
using TSearchCriteriaProductIncludes = Set<TSearchCriteriaProductInclude>;

enum class TYieldFilter {
    yfAvailability,
    yfVelkadoOnline,
    yfVelkadoOnlineHalls,
    yfCustomerNumber,
    yfCustomerGroup,
    yfOtherBookSystem
};

// What a search by booking parameters asks of the products (TProductFX::SelectProductBySearchParams):
// the values that Clear gives mean "not asked".
struct TProductSearchParams {
    static constexpr int NoVacantRoomsCount = 999999;

    int HotelNumber = -1;            // below 0: any hotel
    bool MarkedAsDeleted = false;    // the deleted products instead of the current ones
    TDateTime ArrivalDate;           // 0: no weekday rule
    TDateTime ReservationCreateDate; // not read by the select
    int ProductNumber = 0;           // not 0: that product alone
    QString ProductName;             // "*" as wildcard
    QString ProductTypes;            // comma list of whole numbers
    QString ProductSubTypes;         // comma list of whole numbers
    TDayProductsFields ProductKind = TDayProductsFields::dfNormProduct;
    QString StartDate;               // first day of the stay, "yyyymmdd"
    QString EndDate;                 // last day of the stay, "yyyymmdd"
    int MinimumDays = -1;            // below 0: none
    int MaximumDays = -1;            // below 0: none
    int VacantRooms = NoVacantRoomsCount;   // for the day-colour rule; NoVacantRoomsCount: not counted
    TYieldFilter YieldFilter = TYieldFilter::yfAvailability;
    bool YieldFilterSet = false;
    int SegmentNumber = 0;           // 0: any
    int POSNumber = 0;               // 0: any
    int NumberOfRooms = 0;           // not read by the select
    int RoomTypeNumber = 0;          // whose prices count; 0: any
    bool IncludeOwnerProduct = true;
    int CustomerNumber = -1;         // whose agreed products; below 0: none
    int Currency = -1;               // country number of the prices; below 0: any
    bool LocalCurrency = false;      // not read by the select
    bool OnlyWithPrices = false;     // a price for NumberOfAdults on a day of the period
    int NumberOfAdults = 0;

    void Clear() { *this = TProductSearchParams(); }
};

// What the rates plan asks (TProductFX::SelectForRatesPlan). The lists belong to the caller and
// must outlive the select's building.
struct TProductSelectRatesParams {
    int HotelNumber = -1;            // below 0: any hotel
    bool MarkedAsDeleted = false;    // deleted products (and deleted day-colour grids) instead
    TDateTime ArrivalDate;           // 0: no weekday rule
    QString StartDate;               // first day, "yyyymmdd"
    QString EndDate;                 // departure day, "yyyymmdd"
    int MinimumDays = -1;            // below 0: none
    int MaximumDays = -1;            // below 0: none
    TProductType ProductType = TProductType::ptOvernight;
    int AdultPAX = 0;
    int Child1PAX = 0;
    int Child2PAX = 0;
    int NumberOfDays = 0;            // not read by the select
    int Pieces = 0;                  // above 1 multiplies every price
    QString ProductTypes;            // comma list; a leading -2 also takes products without one
    QString ProductSubTypes;
    QString PensionTypes;
    bool PricePerType = false;       // not read by the select
    bool AddOnFieldsPerPerson = false;
    bool SpecifyPerDay = false;      // a row per day instead of one sum over the period
    bool GroupDiscounted = false;    // the master product of discounted products
    QString SegmentNumberCSV;
    QString POSNumberCSV;
    int CustomerNumber = -1;         // whose agreed products; below 0: none
    int RoomTypeNumber = 0;          // the price filter's one room type; 0: any of the list
    bool OnlyWithPrices = false;
    const QList<int>* RoomTypeNumberList = nullptr;   // the price columns RT<n>
    const QList<int>* ColorIDList = nullptr;          // the day-colour mark columns C<n>
    const QList<int>* GridsColorIDList = nullptr;     // colours of the grids products must have

    void Clear(const QList<int>* ARoomTypeNumberList, const QList<int>* AColorIDList)
    {
        *this = TProductSelectRatesParams();
        RoomTypeNumberList = ARoomTypeNumberList;
        ColorIDList = AColorIDList;
    }
};
