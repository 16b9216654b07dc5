#include "Units/products/ProductMX.h"

#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/products/ProductFX.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/tables/BasePensionTypesFX.h"
#include "Units/tables/BaseProductSubTypesFX.h"
#include "Units/tables/BaseProductTypesFX.h"

void TCriteriaProduct::ProductInclude(TSearchCriteriaProductInclude AType, bool AInclude)
{
    if (AInclude)
        FProductIncludes.Include(AType);
    else
        FProductIncludes.Exclude(AType);
}

bool TCriteriaProduct::Exist()
{
    return FShowDeleted || !FName.isEmpty() || !FPensionType.isEmpty() || !FProductType.isEmpty() ||
           !FProductSubType.isEmpty() || !FPacketName.isEmpty();
}

TProductMX::TProductMX(TComponent* AOwner, TDbState* AState, const QString& PropSaverName,
                       TRecentlyUsedObjectTypes ARecentObjectType, int ARecentObjectSubType)
    : TBaseSearchMX(AOwner, AState, PropSaverName, ARecentObjectType, ARecentObjectSubType, FXClass<TProductFX>())
{
}

TProductMX::~TProductMX() = default;

TProductFX* TProductMX::Products() const
{
    return static_cast<TProductFX*>(MasterFX());
}

TBaseCriteria* TProductMX::GetCriteria()
{
    if (!FSearchCriteria)
        FSearchCriteria = std::make_unique<TCriteriaProduct>();
    return FSearchCriteria.get();
}

bool TProductMX::RefreshData()
{
    auto* criteria = static_cast<TCriteriaProduct*>(Criteria());
    TProductFX* products = Products();
    TBasicClient* rows = products->Client();
    const int current = rows->Active() && !rows->IsEmpty() ? rows->FieldByName(QStringLiteral("ProductNumber"))->AsInteger() : 0;
    rows->Close();

    const QString hotels = TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS && criteria->HotelChoice()
                               ? criteria->HotelChoice()->HotelNumbersSelected()
                               : QString();
    if (!FPensionTypes) {
        FPensionTypes = new TBasePensionTypesFX(products, State());
        FProductTypes = new TBaseProductTypesFX(products, State());
        FProductSubTypes = new TBaseProductSubTypesFX(products, State());
        for (TExtQuery* codes : {FPensionTypes, FProductTypes, FProductSubTypes})
            codes->Client()->Open();
        products->AddPensionTypeLookupField(*FPensionTypes->Client());
        products->AddProductTypeLookupField(*FProductTypes->Client());
        products->AddProductSubTypeLookupField(*FProductSubTypes->Client());
    }
    if (!hotels.isEmpty())
        products->AddTableDefLastName(*TCustomerFX::SharedHotels()->Client());

    products->SelectForSearchResult(criteria->FProductKind, criteria->FName, criteria->FProductIncludes, hotels,
                                    TBooleanFunction::bfOR, VisibleFieldNames(PropSaverName()), true,
                                    criteria->FPensionType, criteria->FProductType, criteria->FProductSubType,
                                    criteria->FPacketName, criteria->BooleanFunction());
    rows->Open();
    if (current > 0)
        rows->Locate(QStringLiteral("ProductNumber"), {Variant(current)});
    return !rows->IsEmpty();
}
