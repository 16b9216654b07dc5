#include "Units/products/ProductMX.h"

#include "Units/customers/CustomerFX.h"
#include "Units/customers/HotelSelection.h"
#include "Units/data/BasicClient.h"
#include "Units/productcore/PensionTypeFX.h"
#include "Units/productcore/ProductSubTypeFX.h"
#include "Units/productcore/ProductTypeFX.h"
#include "Units/products/ProductFX.h"
#include "Units/settings/CentralOfficeSMX.h"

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
    if (!FTypeLookups) {
        products->AddPensionTypeLookupField(*TPensionTypeFX::Shared()->Client());
        products->AddProductTypeLookupField(*TProductTypeFX::Shared()->Client());
        products->AddProductSubTypeLookupField(*TProductSubTypeFX::Shared()->Client());
        FTypeLookups = true;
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
