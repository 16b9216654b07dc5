#include "Units/productcore/ProductExtendedFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/settings/HotelSetupTX.h"

#include <functional>
#include <memory>

namespace {

std::unique_ptr<TProductExtendedFX> GShared;

// A column of the product's row, read on a data class of its own; ADefault without a row.
template <typename T>
T ReadColumn(TDbState* AState, int AProductNumber, const std::function<T(TProductExtendedAccess&)>& ARead, T ADefault)
{
    TProductExtendedFX fx(nullptr, AState);
    fx.Properties->SetFK_ProductNumber(AProductNumber);
    fx.Open();
    return fx.IsEmpty() ? ADefault : ARead(*fx.Properties);
}

}   // namespace

void TProductExtendedFX::SetValues(const TProductExtendedValues& AValues)
{
    TProductExtendedAccess& p = *Properties;
    p.SetProductCourseNumber(AValues.ProductCourseNumber);
    p.SetProductCourseStatus(AValues.ProductCourseStatus);
    p.SetMonthDuration(AValues.MonthDuration);
    p.SetDayCorrection(AValues.DayCorrection);
    p.SetIsOPITOCourse(AValues.IsOPITOCourse);
    p.SetIsGWOCourse(AValues.IsGWOCourse);
    p.SetShowOnSalesNote(AValues.ShowOnSalesNote);
    p.SetSumAdultChild1(AValues.SumAdultChild1);
    p.SetChild1MinAgeInMonths(AValues.Child1MinAgeInMonths);
    p.SetChild1MaxAgeInMonths(AValues.Child1MaxAgeInMonths);
    p.SetChild2MinAgeInMonths(AValues.Child2MinAgeInMonths);
    p.SetChild2MaxAgeInMonths(AValues.Child2MaxAgeInMonths);
    p.SetNoChildren(AValues.NoChildren);
    p.SetAlwaysSetPriceOverride(AValues.AlwaysSetPriceOverride);
    p.SetAllowZeroPrice(AValues.AllowZeroPrice);
    p.SetDisAllowOverbooking(AValues.DisAllowOverbooking);
    p.SetOnlineProductPrepaid(AValues.OnlineProductPrepaid);
    p.SetOnlinePrepaidPercent(AValues.OnlinePrepaidPercent);
    p.SetNbrDaysBeforeLastSignUp(AValues.NbrDaysBeforeLastSignUp);
    p.SetPublishProductOnline(AValues.PublishProductOnline);
    p.SetSendGTDToCRS(AValues.SendGTDToCRS);
    p.SetSendStatusToCRS(AValues.SendStatusToCRS);
    p.SetSendRateToCRS(AValues.SendRateToCRS);
    p.SetFK_SplitBillNumber(AValues.SplitBillNumber);
    p.SetProductPricePerHour(AValues.ProductPricePerHour);
    p.SetSetOneSegment(AValues.SetOneSegment);
    p.SetSetOnePOS(AValues.SetOnePOS);
    p.SetIsGroupRateCode(AValues.IsGroupRateCode);
    p.SetProductOrderID(AValues.ProductOrderID);
    p.SetSetProductOrderIDOnRes(AValues.SetProductOrderIDOnRes);
    p.SetProductOnlineClosedtoArrivaldays(AValues.ProductOnlineClosedtoArrivaldays);
    p.SetProductCurrencyCode(AValues.ProductCurrencyCode);
    p.SetProductCurrencyRate(AValues.ProductCurrencyRate);
    p.SetProductCurrencyRateDate(AValues.ProductCurrencyRateDate);
    p.SetForceCustomCertificateNumber(AValues.ForceCustomCertificateNumber);
    p.SetOnlineProductSortNumber(AValues.OnlineProductSortNumber);
    p.SetRateLevelDefaultFKRestrictionId(AValues.RateLevelDefaultFKRestrictionId);
    p.SetRateLevelDefaultLength(AValues.RateLevelDefaultLength);
    p.SetRateLevelDefaultAllocation(AValues.RateLevelDefaultAllocation);
    p.SetRecalcPricesOnCurrRateChg(AValues.RecalcPricesOnCurrRateChg);
    p.SetUseDefaultBookTimeForRooms(AValues.UseDefaultBookTimeForRooms);
    p.SetNoHostelDiscount(AValues.NoHostelDiscount);
    p.SetFK_AllotmentNumber(AValues.AllotmentNumber);
}

void TProductExtendedFX::Add(TDbState* AState, int AProductNumber, const TProductExtendedValues& AValues)
{
    if (AProductNumber <= 0)
        return;
    TProductExtendedFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetFK_ProductNumber(AProductNumber);
    fx.SetValues(AValues);
    fx.ExecSQL(false, true);
}

void TProductExtendedFX::Update(TDbState* AState, int AProductNumber, const TProductExtendedValues& AValues)
{
    if (AProductNumber <= 0)
        return;
    TProductExtendedFX fx(nullptr, AState);
    fx.Properties->SetFK_ProductNumber(AProductNumber);
    fx.Edit();
    fx.SetValues(AValues);
    fx.ExecSQL(false, true);
}

void TProductExtendedFX::Remove(TDbState* AState, int AProductNumber)
{
    TProductExtendedFX fx(nullptr, AState);
    fx.Properties->SetFK_ProductNumber(AProductNumber);
    fx.Delete();
    fx.ExecSQL(false, true);
}

void TProductExtendedFX::SetProductCurrencyRate(TDbState* AState, int AProductNumber, Currency ANewCurrency)
{
    TProductExtendedFX fx(nullptr, AState);
    fx.Properties->SetFK_ProductNumber(AProductNumber);
    fx.Edit();
    fx.Properties->SetProductCurrencyRate(ANewCurrency);
    fx.Properties->SetProductCurrencyRateDate(THotelSetupTX::SystemDateTimeGet());
    fx.ExecSQL(false, true);
}

void TProductExtendedFX::AddUpdateOnlineSortNumber(int AProductNumber, int AOnlineSortNumber)
{
    SelectSQL().Add(QStringLiteral("/*TProductExtendedFX.UpdateOnlineSortNumber*/UPDATE ProductExtended"));
    SelectSQL().Add(QStringLiteral("SET [OnlineProductSortNumber] = ") + QString::number(AOnlineSortNumber));
    SelectSQL().Add(QStringLiteral("WHERE FK_ProductNumber = ") + QString::number(AProductNumber));
}

bool TProductExtendedFX::Exists(int AProductNumber)
{
    return ReadColumn<bool>(nullptr, AProductNumber, [](TProductExtendedAccess&) { return true; }, false);
}

TProductExtendedFX* TProductExtendedFX::Shared()
{
    if (!GShared) {
        auto made = std::make_unique<TProductExtendedFX>();
        made->Open();
        GShared = std::move(made);
    }
    return GShared.get();
}

void TProductExtendedFX::SelectForOnlineSorting()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT Products.ProductNumber, Products.ProductName, ProductExtended.OnlineProductSortNumber, "
                                   "Products.Description FROM Products WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ProductExtended WITH (NOLOCK) ON ProductExtended.FK_ProductNumber=Products.ProductNumber"));
    SelectSQL().Add(QStringLiteral("WHERE ISNULL(MarkAsDeleted, 0) = 0"));
    SelectSQL().EndUpdate();
}

int TProductExtendedFX::GetCurrencyCodeCount(int ACountryNumber)
{
    TProductExtendedFX fx;
    fx.Properties->SetProductCurrencyCode(ACountryNumber);
    return fx.GetCount();
}

bool TProductExtendedFX::IsCurrencyExchangeProduct(TDbState* AState, int AProductNumber)
{
    return ReadColumn<bool>(
        AState, AProductNumber,
        [](TProductExtendedAccess& P) {
            const int code = P.ProductCurrencyCode();
            const Currency rate = P.ProductCurrencyRate();
            if (code > 0 && rate == Currency(100))
                return false;
            return code >= 1 && rate != Currency();
        },
        false);
}

bool TProductExtendedFX::UseDefaultBookTimeForRooms(int AProductNumber1, int AProductNumber2, int AProductNumber3,
                                                    int AProductNumber4)
{
    for (const int product : {AProductNumber1, AProductNumber2, AProductNumber3, AProductNumber4})
        if (GetUseDefaultBookTimeForRooms(product))
            return true;
    return false;
}

bool TProductExtendedFX::GetAllowZeroPrice(int AProductNumber)
{
    return ReadColumn<bool>(nullptr, AProductNumber, [](TProductExtendedAccess& P) { return P.AllowZeroPrice(); }, false);
}

bool TProductExtendedFX::GetAlwaysSetPriceOverwrite(int AProductNumber)
{
    return ReadColumn<bool>(nullptr, AProductNumber, [](TProductExtendedAccess& P) { return P.AlwaysSetPriceOverride(); }, false);
}

bool TProductExtendedFX::GetIsGroupRateCode(int AProductNumber)
{
    return ReadColumn<bool>(nullptr, AProductNumber, [](TProductExtendedAccess& P) { return P.IsGroupRateCode(); }, false);
}

int TProductExtendedFX::GetNbrDaysBeforeLastSignUp(int AProductNumber)
{
    return ReadColumn<int>(nullptr, AProductNumber, [](TProductExtendedAccess& P) { return P.NbrDaysBeforeLastSignUp(); }, 0);
}

bool TProductExtendedFX::GetProductDisAllowOverbooking(int AProductNumber)
{
    return ReadColumn<bool>(nullptr, AProductNumber, [](TProductExtendedAccess& P) { return P.DisAllowOverbooking(); }, false);
}

int TProductExtendedFX::GetProductMonthDuration(int AProductNumber)
{
    return ReadColumn<int>(nullptr, AProductNumber, [](TProductExtendedAccess& P) { return P.MonthDuration(); }, 0);
}

QString TProductExtendedFX::GetProductOrderID(int AProductNumber)
{
    return ReadColumn<QString>(nullptr, AProductNumber, [](TProductExtendedAccess& P) { return P.ProductOrderID(); }, QString());
}

bool TProductExtendedFX::GetProductPricePricePerHour(int AProductNumber)
{
    return ReadColumn<bool>(nullptr, AProductNumber, [](TProductExtendedAccess& P) { return P.ProductPricePerHour(); }, false);
}

bool TProductExtendedFX::GetPublishProductOnline(int AProductNumber)
{
    return ReadColumn<bool>(nullptr, AProductNumber, [](TProductExtendedAccess& P) { return P.PublishProductOnline(); }, false);
}

bool TProductExtendedFX::GetSetProductOrderID(int AProductNumber)
{
    return ReadColumn<bool>(nullptr, AProductNumber, [](TProductExtendedAccess& P) { return P.SetProductOrderIDOnRes(); }, false);
}

bool TProductExtendedFX::GetShowOnSalesNote(int AProductNumber)
{
    return ReadColumn<bool>(nullptr, AProductNumber, [](TProductExtendedAccess& P) { return P.ShowOnSalesNote(); }, false);
}

bool TProductExtendedFX::GetUseDefaultBookTimeForRooms(int AProductNumber)
{
    return ReadColumn<bool>(nullptr, AProductNumber, [](TProductExtendedAccess& P) { return P.UseDefaultBookTimeForRooms(); }, false);
}

bool TProductExtendedFX::GetForceCustomCertificateNumber(TDbState* AState, int AProductNumber)
{
    return ReadColumn<bool>(AState, AProductNumber, [](TProductExtendedAccess& P) { return P.ForceCustomCertificateNumber(); }, false);
}

int TProductExtendedFX::GetProductCurrencyCode(TDbState* AState, int AProductNumber)
{
    return ReadColumn<int>(AState, AProductNumber, [](TProductExtendedAccess& P) { return P.ProductCurrencyCode(); }, 0);
}

Currency TProductExtendedFX::GetProductCurrencyRate(TDbState* AState, int AProductNumber)
{
    return ReadColumn<Currency>(AState, AProductNumber, [](TProductExtendedAccess& P) { return P.ProductCurrencyRate(); }, Currency());
}

bool TProductExtendedFX::IsProductGWOCourse(TDbState* AState, int AProductNumber)
{
    return ReadColumn<bool>(AState, AProductNumber, [](TProductExtendedAccess& P) { return P.IsGWOCourse(); }, false);
}

bool TProductExtendedFX::Flag(int AProductNumber, bool (TProductExtendedAccess::*AFlag)() const)
{
    return ReadColumn<bool>(nullptr, AProductNumber, [AFlag](TProductExtendedAccess& P) { return (P.*AFlag)(); }, false);
}

namespace ProductExtendedFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace ProductExtendedFX
