// What a reservation row costs and which rates apply to it: the database procedures of the
// stay's total, the cancellation fee, the provision and discount rates and the economy's
// deposits, the few values of a row the economy reads, and the updates it hands over.
#include "Units/reservations/ReservationFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/DataComponents.h"
#include "Units/reservations/ReservationSQL.h"

using namespace ReservationSQL;

namespace {

// The database waits at most this long for the registration card's rows.
constexpr int RegistrationCardLockTimeOut = 500;

const TReservationsDef& Def()
{
    return *VelkadoDef->Reservations();
}

}   // namespace

// --- the current row

TReservationStatus TReservationFX::Status()
{
    return static_cast<TReservationStatus>(ActiveDataset()->FieldByName(Def().Status())->AsInteger());
}

bool TReservationFX::CreditAssigned()
{
    return Active() && CreditMax() > Currency(0);
}

Currency TReservationFX::CreditMax()
{
    if (!Active())
        return Currency(0);
    return ActiveDataset()->FieldByName(Def().CREDITMAX())->AsCurrency();
}

int TReservationFX::RoomFk()
{
    if (!Active())
        return 0;
    const TField* room = ActiveDataset()->FindField(QStringLiteral("PkRoom"));
    if (!room || room->IsNull())
        return 0;
    return std::max(0, room->AsInteger());
}

// --- prices, fees and rates

double TReservationFX::GetTotalPriceFromReservation(TDbState* AXState, int aReferenceNumber, int aGuestNumber,
                                                    int AFirstAddressNumber, int AIgnoreStatus, int AIncludeOutOfHouse)
{
    if (!AXState)
        return 0;
    TExtStoredProc& sp = CachedProcedure(QStringLiteral("GetTotalPriceFromReservation"), AXState);
    sp.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(aReferenceNumber);
    sp.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(aGuestNumber);
    sp.ParamByName(QStringLiteral("FirstAddressNumber")).SetAsInteger(AFirstAddressNumber);
    sp.ParamByName(QStringLiteral("IgnoreStatus")).SetAsInteger(AIgnoreStatus);
    sp.ParamByName(QStringLiteral("IncludeOutOfHouse")).SetAsInteger(AIncludeOutOfHouse);
    sp.Open();
    const double total = sp.IsEmpty() ? 0 : sp.FieldByName(QStringLiteral("TotalPrice"))->AsFloat();
    sp.Close();
    return total;
}

double TReservationFX::GetCancellationFeeFromReservation(TDbState* AXState, int aReferenceNumber, int aGuestNumber,
                                                         int AFirstAddressNumber, int AIgnoreStatus)
{
    TExtStoredProc sp(nullptr, QStringLiteral("GetCancellationFeeFromReservation"), AXState);
    sp.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(aReferenceNumber);
    sp.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(aGuestNumber);
    sp.ParamByName(QStringLiteral("FirstAddressNumber")).SetAsInteger(AFirstAddressNumber);
    sp.ParamByName(QStringLiteral("IgnoreStatus")).SetAsInteger(AIgnoreStatus);
    sp.Open();
    return sp.IsEmpty() ? 0 : sp.FieldByName(QStringLiteral("Fee"))->AsFloat();
}

Currency TReservationFX::GetReservationTotalPrice(int aReferenceNumber, int aGuestNumber)
{
    TReservationFX fx;
    fx.SelectReservationTotalPrice(aReferenceNumber, aGuestNumber);
    fx.Client()->Open();
    if (fx.Client()->IsEmpty())
        return Currency(0);
    return Currency(fx.Client()->FieldByName(Def().TotalPrice())->AsFloat());
}

Currency TReservationFX::GetReservationTotalPriceExVAT(int aReferenceNumber, int aGuestNumber, bool AIncludeDiscount)
{
    TExtStoredProc sp(nullptr, QStringLiteral("GetPriceByAccountGroup4Reservation"), TXState::GetDefaultState());
    sp.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(aReferenceNumber);
    sp.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(aGuestNumber);
    sp.ParamByName(QStringLiteral("DiscountInc")).SetAsBoolean(AIncludeDiscount);
    sp.Open();
    Currency total(0);
    for (sp.First(); !sp.Eof(); sp.Next())
        total = total + sp.FieldByName(QStringLiteral("Price"))->AsCurrency() - sp.FieldByName(QStringLiteral("Tax"))->AsCurrency();
    return total;
}

Currency TReservationFX::GetProvisionRate(int aReferenceNumber, int aGuestNumber, int ASplitBillNumber, int AUserIdNumber)
{
    TExtStoredProc sp(nullptr, QStringLiteral("GetProvisionRateNEW"), TXState::GetDefaultState());
    sp.ParamByName(QStringLiteral("AReferenceNumber")).SetAsInteger(aReferenceNumber);
    sp.ParamByName(QStringLiteral("AGuestNumber")).SetAsInteger(aGuestNumber);
    sp.ParamByName(QStringLiteral("ASplitBillNumber")).SetAsInteger(ASplitBillNumber);
    sp.ParamByName(QStringLiteral("AUserIdNumber")).SetAsInteger(AUserIdNumber);
    sp.ExecProc();
    return Currency(sp.ParamByName(QStringLiteral("AProvisionRate")).AsInteger());
}

Currency TReservationFX::GetRoomDiscountRate(int aReferenceNumber, int aGuestNumber, int ASplitBillNumber,
                                             TAddressType& aAddressType)
{
    TExtStoredProc sp(nullptr, QStringLiteral("GetRoomDiscountRate"), TXState::GetDefaultState());
    sp.ParamByName(QStringLiteral("AReferenceNumber")).SetAsInteger(aReferenceNumber);
    sp.ParamByName(QStringLiteral("AGuestNumber")).SetAsInteger(aGuestNumber);
    sp.ParamByName(QStringLiteral("ASplitBillNumber")).SetAsInteger(ASplitBillNumber);
    sp.ExecProc();
    aAddressType = static_cast<TAddressType>(sp.ParamByName(QStringLiteral("AAddressType")).AsInteger());
    return Currency(sp.ParamByName(QStringLiteral("ARoomDiscountRate")).AsInteger());
}

Currency TReservationFX::GetOwnerDiscountRate(int aReferenceNumber, int aGuestNumber)
{
    const Variant rate = FirstValue(
        nullptr, QStringLiteral("SELECT TOP 1 raOwnerDisc.OwnerDiscountRate FROM ReservationAddressXTab raxOwnerDisc WITH (NOLOCK) "
                                "INNER JOIN Reservations R WITH (NOLOCK) ON R.ReferenceNumber = %1   AND R.GuestNumber = %2 "
                                "INNER JOIN ReservationAddress raOwnerDisc WITH (NOLOCK) ON raxOwnerDisc.ReferenceNumber = "
                                "R.ReferenceNumber   AND raxOwnerDisc.GuestNumber = R.GuestNumber   AND raOwnerDisc.AddressNumber = "
                                "raxOwnerDisc.AddressNumber   AND raOwnerDisc.AddressType = R.DiscountCustomerType")
                     .arg(aReferenceNumber)
                     .arg(aGuestNumber));
    return rate.IsNull() ? Currency(0) : rate.AsCurrency();
}

void TReservationFX::SelectDepositCalc(int aReferenceNumber, int aGuestNumber, int ANewStatus)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*") + ClassName() +
            QStringLiteral(".SelectDepositCalc*/EXEC DepositCalc :ReferenceNumber, :GuestNumber, :NewStatus"));
    sql.EndUpdate();
    CreateSQL();
    ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(aReferenceNumber);
    ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(aGuestNumber);
    ParamByName(QStringLiteral("NewStatus")).SetAsInteger(ANewStatus);
}

void TReservationFX::CancelDepositOnReservation(TDbState* AXState, int aReferenceNumber, int aGuestNumber, bool AInclDoneDeposit,
                                                int AUserIdNumber)
{
    TExtStoredProc sp(nullptr, QStringLiteral("CancelDepositOnReservation"), AXState);
    sp.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(aReferenceNumber);
    sp.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(aGuestNumber);
    sp.ParamByName(QStringLiteral("InclDoneDeposit")).SetAsBoolean(AInclDoneDeposit);
    sp.ParamByName(QStringLiteral("UserIDNumber")).SetAsInteger(AUserIdNumber);
    sp.ExecProc();
}

void TReservationFX::UpdatePayingAdults(TDbState* AState, int AReferenceNumber, int AGuestNumber, int APayingAdults)
{
    TReservationFX fx(nullptr, AState);
    fx.Properties->SetReferenceNumber(AReferenceNumber);
    fx.Properties->SetGuestNumber(AGuestNumber);
    fx.Edit();
    fx.Properties->SetPaysAdults(APayingAdults);
    fx.ExecSQL(false, true);
}

void TReservationFX::UpdateFromRegistrationCard(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    TDbState* state = AState ? AState : TXState::Get(QStringLiteral("TReservationFX.SendToTablet"), nullptr, true);
    const QString sql = QStringLiteral("SET LOCK_TIMEOUT %1\r\nEXEC dbo.UpdateReservationRegistrationCardFromTemporary %2, %3\r\n")
                            .arg(RegistrationCardLockTimeOut)
                            .arg(AReferenceNumber)
                            .arg(AGuestNumber);
    try {
        Execute(state, sql);
    } catch (...) {
        // A failed copy leaves nothing half-written behind.
        if (!AState)
            TXState::Drop(state, false);
        throw;
    }
    if (!AState)
        TXState::Drop(state, true);
}
