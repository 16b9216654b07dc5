#pragma once
// TProductMX: the search manager of products. The product search window fills its criteria
// (TCriteriaProduct) and refreshes it to get the matching products, with the pension type,
// product type and sub-type looked up in the code tables' shared lists and, in a database of
// several hotels, the hotel's name.
#include "Units/foundation/ProductTL.h"
#include "Units/foundation/BaseCriteria.h"
#include "Units/productcore/ProductBookingMX.h"
#include "Units/search/BaseSearchMX.h"

#include <QString>

class TProductFX;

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

protected:
    TBaseCriteria* GetCriteria() override;

private:
    // The type names' look-up columns were added at the first search.
    bool FTypeLookups = false;
};
