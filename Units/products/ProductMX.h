#pragma once
// TProductMX: the search manager of products. The product search window fills its criteria
// (TCriteriaProduct) and refreshes it to get the matching products, with the pension type,
// product type and sub-type looked up in the code tables' shared lists and, in a database of
// several hotels, the hotel's name. Its class operations answer what bookings ask of a
// product: whether it may be sold for a stay or a hall booking, its price periods, segment,
// point of sale, colours and currency rate, and the products a stay may choose by rate level.
#include "Units/foundation/ProductTL.h"
#include "Units/foundation/BaseCriteria.h"
#include "Units/productcore/ProductBookingMX.h"
#include "Units/search/BaseSearchMX.h"

#include <QList>
#include <QString>

class TProductFX;
class TDbState;

class TCriteriaProduct : public TBaseCriteria {
public:
    using TBaseCriteria::TBaseCriteria;

    QString FName;
    TProductType FProductKind = TProductType::ptOvernight;
    QString FCheckedHotels;
    TSearchCriteriaProductIncludes FProductIncludes;
    QString FPensionType;
    QString FProductType;
    QString FProductSubType;
    QString FPacketName;
    bool FShowDeleted = false;

    // Adds the kind to the includes or takes it out.
    void ProductInclude(TSearchCriteriaProductInclude AType, bool AInclude);
    bool Exist() override;
};

class TProductMX : public TBaseSearchMX {
public:
    TProductMX(TComponent* AOwner, TDbState* AState, const QString& PropSaverName,
               TRecentlyUsedObjectTypes ARecentObjectType, int ARecentObjectSubType);
    ~TProductMX() override;

    TProductFX* Products() const;
    // The search: the criteria's products, on the product that was current before when it is
    // still among them; true when any was found.
    bool RefreshData() override;
    void DiscardData() override {}
    bool ValidateData() override { return false; }

    // --- the booking rules of products; they live with the products core below the
    // reservations (TProductBookingMX), which says what each answers.
    static bool IsProductValid(int AProductNumber, int AHotelNumber, TDateTime AStartDate, TDateTime AEndDate,
                               bool CheckForMatchingDayColor, bool VacantRoomsInclAllotment,
                               TProductConditionErrors& AConditionErrors)
    {
        return TProductBookingMX::IsProductValid(AProductNumber, AHotelNumber, AStartDate, AEndDate,
                                                 CheckForMatchingDayColor, VacantRoomsInclAllotment, AConditionErrors);
    }
    static bool IsProductValid(int AProductNumber, int AHotelNumber, TDateTime AStartDate, TDateTime AEndDate,
                               int ARoomType, int AAdults, bool CheckForMatchingDayColor, bool VacantRoomsInclAllotment,
                               TProductConditionErrors& AConditionErrors)
    {
        return TProductBookingMX::IsProductValid(AProductNumber, AHotelNumber, AStartDate, AEndDate, ARoomType, AAdults,
                                                 CheckForMatchingDayColor, VacantRoomsInclAllotment, AConditionErrors);
    }
    static bool MatchDayColor(int AHotelNumber, int AProductNumber, TDateTime ADate, bool VacantRoomsInclAllotment)
    {
        return TProductBookingMX::MatchDayColor(AHotelNumber, AProductNumber, ADate, VacantRoomsInclAllotment);
    }
    static bool RateCalculator(const TPlusProductParams& APlusProductParams, TPlusProductRec& ARec)
    {
        return TProductBookingMX::RateCalculator(APlusProductParams, ARec);
    }

    // The market segment and point of sale a booking of the product gets: those of its first
    // segment and point-of-sale links (lowest numbers), 0 where it has none.
    static void GetSegmentAndPOS(int AProductNumber, int& ASegment, int& APOS);

    // Whether the day products on the hall lines of a hall booking may be sold for its
    // period: those of its reservation, or of every reservation of its course when it
    // belongs to one. The period runs in business days: an arrival or departure before the
    // day start (hsArr24HoursStarts, compared as "hh:nn" whatever the locale) belongs to the
    // day before. Every product that fails is appended to AProductNameList (", " between
    // names); false when any failed, so that no failing line hides behind a later valid one.
    static bool IsProductsValid(TDbState* AState, int AHallLineNumber, TDateTime AArrivalDatetime,
                                TDateTime ADepartureDatetime, QString& AProductNameList);
    // The group-rate-code flag of the product's extended data.
    static bool IsGroupProduct(int AProductNumber);
    // The exchange rate of the product's own currency (per 100 units) from its extended data.
    static Currency GetCurrencyRate(int AproductID);
    // The day-colour ids of the product; for -1 every colour id any product has.
    static QList<int> GetColorIDsAsList(int AproductID);
    // The colour numbers of the product's day colours, in the order of its colour ids.
    static QList<int> GetColorsAsList(int AproductID);
    // Selects and opens the products of the search parameters (the hotel's currency when
    // AParams gives none) and, when the hotel sells through the system's own online
    // channel, asks the rate levels' allocation of the stay for them.
    static void SelectAndFilterByRateLevel(TProductFX* AProductFX, TProductSearchParams AParams);

protected:
    TBaseCriteria* GetCriteria() override;

private:
    // The type names' look-up columns were added at the first search.
    bool FTypeLookups = false;
};
