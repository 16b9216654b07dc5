#include "Units/reservations/CampaignCodesFX.h"

#include "Units/data/BasicClient.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <memory>

namespace {

std::unique_ptr<TCampaignCodesFX> GShared;

// Statuses from it are cancelled or no-show.
constexpr int CancelledStatus = 7;

// The arrival or departure moment of a joined row: the room line's for a main row with a
// line, else the guest row's own.
QString MomentOf(const QString& ADateColumn, const QString& ATimeColumn)
{
    return QStringLiteral("CASE WHEN R.GuestNumber = 0 AND RL.LineNumber <> 0 THEN CONVERT(DATETIME, RL.%1, 112) + "
                          "CONVERT(DATETIME, RL.%2, 108) ELSE CONVERT(DATETIME, R.%1, 112) + CONVERT(DATETIME, R.%2, 108) END")
        .arg(ADateColumn, ATimeColumn);
}

}   // namespace

TCampaignCodesFX* TCampaignCodesFX::Shared()
{
    return ReservationSQL::OpenedOnce(GShared);
}

bool TCampaignCodesFX::IsNameUnique(int APK_CampaignCode, const QString& AName)
{
    TCampaignCodesFX fx;
    const QString key = VelkadoDef->CampaignCodes()->PK_CampaignCode();
    fx.SetOperation(key, TOperatorInWhereSet{TOperatorInWhere::oiwNotEquals});
    fx.SetAsInteger(key, APK_CampaignCode);
    fx.Properties->SetText(AName);
    return fx.GetCount() == 0;
}

bool TCampaignCodesFX::IsUsed(int PK_CampaignCode)
{
    return ReservationSQL::FirstInteger(
               nullptr,
               QStringLiteral("/*TCampaignCodesFX.IsUsed*/SELECT COUNT(*) FROM RESERVATIONS WITH (NOLOCK) WHERE FK_CampaignCode = %1")
                   .arg(PK_CampaignCode),
               0) > 0;
}

bool TCampaignCodesFX::GetMinMaxPeriods(int PK_CampaignCode, TDateTime& AMinDate, TDateTime& AMaxDate)
{
    TCampaignCodesFX fx;
    fx.ClearSQL(true);
    TStringListFX& sql = fx.SelectSQL();
    sql.BeginUpdate();
    sql.Add(&fx, QStringLiteral("GetMinMaxPeriods"),
            QStringLiteral("SELECT MIN(%1) AS Arrival,").arg(MomentOf(QStringLiteral("ArrivalDate"), QStringLiteral("ArrivalTime"))));
    sql.Add(QStringLiteral("  MAX(%1) AS Departure,").arg(MomentOf(QStringLiteral("DepartureDate"), QStringLiteral("DepartureTime"))));
    sql.Add(QStringLiteral("  COUNT(*) AS Count"));
    sql.Add(QStringLiteral("FROM RESERVATIONS R WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN RESERVATIONROOMLINEXTAB RLX WITH (NOLOCK) ON RLX.ReferenceNumber = R.ReferenceNumber AND "
                           "RLX.GuestNumber = R.GuestNumber"));
    sql.Add(QStringLiteral("  INNER JOIN RESERVATIONROOMLINE RL WITH (NOLOCK) ON RLX.LINENUMBER = RL.LineNumber"));
    sql.Add(QStringLiteral("WHERE R.FK_CampaignCode = %1 AND R.Status < %2").arg(PK_CampaignCode).arg(CancelledStatus));
    sql.EndUpdate();
    fx.Open();
    if (fx.IsEmpty())
        return false;
    const TField* count = fx.FieldByName(QStringLiteral("Count"));
    if (count->IsNull() || count->AsInteger() < 1)
        return false;
    AMinDate = DateOf(fx.FieldByName(QStringLiteral("Arrival"))->AsDateTime());
    AMaxDate = DateOf(fx.FieldByName(QStringLiteral("Departure"))->AsDateTime());
    return true;
}

bool TCampaignCodesFX::IsPeriodValid(int PK_CampaignCode, bool APeriod, TDateTime AFromDate, TDateTime AToDate)
{
    TDateTime first, last;
    if (!APeriod || !GetMinMaxPeriods(PK_CampaignCode, first, last))
        return true;
    return !(double(first) < double(DateOf(AFromDate)) || double(last) > double(DateOf(AToDate)));
}

int TCampaignCodesFX::ReservationAllocationProfile(int AReferenceNumber, int AGuestNumber)
{
    TCampaignCodesFX fx;
    fx.ClearSQL(true);
    TStringListFX& sql = fx.SelectSQL();
    sql.BeginUpdate();
    sql.Add(QStringLiteral("/* TCampaignCodesFX.ReservationAllocationProfile */"));
    sql.Add(QStringLiteral("SELECT CCH.FK_AllocationProfileNumber"));
    sql.Add(QStringLiteral("FROM RESERVATIONMAIN RM WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN CUSTOMER C WITH (NOLOCK) ON RM.HOTELNUMBER = C.HotelNumber"));
    sql.Add(QStringLiteral("  INNER JOIN RESERVATIONS R WITH (NOLOCK) ON R.ReferenceNumber = RM.REFERENCENUMBER"));
    sql.Add(QStringLiteral("  INNER JOIN CampaignCodes CC WITH (NOLOCK) ON R.FK_CampaignCode = CC.PK_CampaignCode"));
    sql.Add(QStringLiteral("  INNER JOIN CampaignCodesHotel CCH WITH (NOLOCK) ON CCH.PK_CampaignCode = CC.PK_CampaignCode AND "
                           "CCH.FK_HotelCustomerNumber = C.CustomerNumber"));
    sql.Add(QStringLiteral("WHERE RM.REFERENCENUMBER = %1 AND R.GuestNumber = %2").arg(AReferenceNumber).arg(AGuestNumber));
    sql.EndUpdate();
    fx.Open();
    if (fx.IsEmpty())
        return -1;
    const TField* profile = fx.Fields(0);
    return profile->IsNull() ? 0 : profile->AsInteger();
}

void TCampaignCodesFX::ClientObserverUpdate(TqxObserver* Sender, int Msg, void* Data)
{
    TBaseCampaignCodesFX::ClientObserverUpdate(Sender, Msg, Data);
    if (Msg != ClientMsg::NewRecord)
        return;
    // The series of the codes is the chain's: no hotel.
    Properties->SetPK_CampaignCode(TIdentityFX::GetNextAutoCreate(TIdentityType::idtCampaignCode, -1, nullptr));
    Properties->SetPeriod(0);
    const TDateTime today = THotelSetupTX::SystemDateGet();
    Properties->SetFromDate(today);
    Properties->SetToDate(today);
}

namespace CampaignCodesFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    std::unique_ptr<TCampaignCodesFX> freed = std::move(GShared);
    freed.reset();
}

}   // namespace CampaignCodesFX
