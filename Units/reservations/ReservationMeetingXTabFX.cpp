#include "Units/reservations/ReservationMeetingXTabFX.h"

#include "Units/data/ExtSQLQuery.h"
#include "Units/data/PoolableComponent.h"
#include "Units/reservations/ReservationSQL.h"

#include <functional>

using namespace ReservationSQL;

const QString TReservationMeetingXTabFX::HallNameListCountName = QStringLiteral("HallNameListCount");

namespace {

constexpr int InhouseStatus = static_cast<int>(TReservationStatus::rsInhouse);
constexpr int OutOfHouseStatus = static_cast<int>(TReservationStatus::rsOutOfHouse);

// The counting instance used last.
TReservationMeetingXTabFX* GCounter = nullptr;

// The entries of a guest row, of one line when ALine is above 0.
void KeyEntries(TReservationMeetingXTabFX& AFX, int AReferenceNumber, int AGuestNumber, int ALine)
{
    AFX.Properties->SetReferenceNumber(AReferenceNumber);
    AFX.Properties->SetGuestNumber(AGuestNumber);
    if (ALine > 0)
        AFX.Properties->SetReservationConfLineNumber(ALine);
}

void EditEntries(TDbState* AState, int AReferenceNumber, int AGuestNumber, int ALine,
                 const std::function<void(TReservationMeetingXTabAccess&)>& AWrite)
{
    TReservationMeetingXTabFX fx(nullptr, AState);
    KeyEntries(fx, AReferenceNumber, AGuestNumber, ALine);
    fx.Edit();
    AWrite(*fx.Properties);
    fx.ExecSQL(false, true);
}

// ARead of the first entry, or ANone without one.
template <typename T>
T FirstEntry(TDbState* AState, int AReferenceNumber, int AGuestNumber, int ALine, const std::function<T(TReservationMeetingXTabAccess&)>& ARead,
             T ANone)
{
    TReservationMeetingXTabFX fx(nullptr, AState);
    KeyEntries(fx, AReferenceNumber, AGuestNumber, ALine);
    fx.Open();
    return fx.IsEmpty() ? ANone : ARead(*fx.Properties);
}

}   // namespace

void TReservationMeetingXTabFX::AddPassed(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AReservationConferenceLineNumber)
{
    EditEntries(AState, AReferenceNumber, AGuestNumber, AReservationConferenceLineNumber,
                [](TReservationMeetingXTabAccess& A) { A.SetIsProductPassed(true); });
}

void TReservationMeetingXTabFX::RemovePassed(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AReservationConferenceLineNumber)
{
    EditEntries(AState, AReferenceNumber, AGuestNumber, AReservationConferenceLineNumber,
                [](TReservationMeetingXTabAccess& A) { A.SetIsProductPassed(false); });
}

bool TReservationMeetingXTabFX::UpdateIsMedicalsDelivered(TDbState* AState, int AReferenceNumber, int AGuestNumber,
                                                          int AReservationConferenceLineNumber, bool AIsMedicalsDelivered)
{
    try {
        EditEntries(AState, AReferenceNumber, AGuestNumber, AReservationConferenceLineNumber,
                    [AIsMedicalsDelivered](TReservationMeetingXTabAccess& A) { A.SetIsMedicalsDelivered(AIsMedicalsDelivered); });
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void TReservationMeetingXTabFX::UpdateOutlookInformation(TDbState* AState, int AReferenceNumber, int AGuestNumber, const QString& AOutlookEntryID,
                                                         const QString& AOutlookMailAddress)
{
    EditEntries(AState, AReferenceNumber, AGuestNumber, 0, [&](TReservationMeetingXTabAccess& A) {
        A.SetOutlookEntryID(AOutlookEntryID);
        A.SetOutlookMailboxAddress(AOutlookMailAddress);
    });
}

void TReservationMeetingXTabFX::DeleteOutlookInformation(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    UpdateOutlookInformation(AState, AReferenceNumber, AGuestNumber, QString(), QString());
}

bool TReservationMeetingXTabFX::ExistsOutlookEntryID(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    return !GetOutlookEntryID(AState, AReferenceNumber, AGuestNumber).trimmed().isEmpty();
}

bool TReservationMeetingXTabFX::ExistsRadOVIPaymentID(TDbState* AState, int AReferenceNumber, int AGuestNumber,
                                                      int AReservationConferenceLineNumber)
{
    return !FirstEntry<QString>(AState, AReferenceNumber, AGuestNumber, AReservationConferenceLineNumber,
                                [](TReservationMeetingXTabAccess& A) { return A.RadOVIPaymentID(); }, QString())
                .trimmed()
                .isEmpty();
}

QString TReservationMeetingXTabFX::GetOutlookEntryID(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    return FirstEntry<QString>(AState, AReferenceNumber, AGuestNumber, 0, [](TReservationMeetingXTabAccess& A) { return A.OutlookEntryID(); },
                               QString());
}

QString TReservationMeetingXTabFX::GetOutlookMailAddress(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    return FirstEntry<QString>(AState, AReferenceNumber, AGuestNumber, 0,
                               [](TReservationMeetingXTabAccess& A) { return A.OutlookMailboxAddress(); }, QString());
}

bool TReservationMeetingXTabFX::GetIsMedicalsDelivered(TDbState* AState, int AReferenceNumber, int AGuestNumber,
                                                       int AReservationConferenceLineNumber)
{
    return FirstEntry<bool>(AState, AReferenceNumber, AGuestNumber, AReservationConferenceLineNumber,
                            [](TReservationMeetingXTabAccess& A) { return A.IsMedicalsDelivered(); }, false);
}

int TReservationMeetingXTabFX::GetHallLineID(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    return FirstEntry<int>(AState, AReferenceNumber, AGuestNumber, 0,
                           [](TReservationMeetingXTabAccess& A) { return A.ReservationConfLineNumber(); }, 0);
}

bool TReservationMeetingXTabFX::IsExistsMeetingLine(int AReferenceNumber, int AGuestNumber)
{
    return FirstEntry<bool>(nullptr, AReferenceNumber, AGuestNumber, 0, [](TReservationMeetingXTabAccess&) { return true; }, false);
}

bool TReservationMeetingXTabFX::GetIsHallNamelistCreated(TDbState* AState, int AHallLineID)
{
    return FirstInteger(AState, QStringLiteral("SELECT COUNT(*) FROM ReservationMeetingXtab WITH (NOLOCK) WHERE ReservationConfLineNumber = %1")
                                    .arg(AHallLineID),
                        0) > 0;
}

bool TReservationMeetingXTabFX::GetIsHallNamelistCreated(int AReferenceNumber)
{
    return FirstInteger(nullptr,
                        QStringLiteral("SELECT COUNT(*) FROM ReservationMeetingXtab WITH (NOLOCK) WHERE ReferenceNumber = %1").arg(AReferenceNumber),
                        0) > 0;
}

int TReservationMeetingXTabFX::GetTotalPaxCount(int AHallLineID)
{
    return FirstInteger(nullptr,
                        QStringLiteral("SELECT SUM(ISNULL(Adults, 0) + ISNULL(Children, 0) + ISNULL(Children2, 0)) AS Pax FROM "
                                       "ReservationMeetingXtab WITH (NOLOCK) WHERE ReservationConfLineNumber = %1")
                            .arg(AHallLineID),
                        0);
}

int TReservationMeetingXTabFX::GetCount(int AReferenceNumber)
{
    TReservationMeetingXTabFX fx;
    fx.SelectCountActive(AReferenceNumber);
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Fields(0)->AsInteger();
}

int TReservationMeetingXTabFX::GetCount(int AReferenceNumber, int AGuestNumber)
{
    TDbState* state = TXState::GetDefaultState();
    TReservationMeetingXTabFX* fx = GCounter;
    if (!fx || fx->State() != state)
        fx = TXE5Fix<TReservationMeetingXTabFX>::Shared(HallNameListCountName, [](TDbState* AState) {
            auto made = std::make_unique<TReservationMeetingXTabFX>(nullptr, AState);
            made->SelectCount();
            made->Properties->SetReferenceNumber(0);
            made->SetOperation(VelkadoDef->ReservationMeetingXTab()->GuestNumber(), {TOperatorInWhere::oiwNotEquals});
            made->Properties->SetGuestNumber(-1);
            made->CreateSQL();
            made->PrepareStatement();
            return made;
        });
    fx->Properties->SetReferenceNumber(AReferenceNumber);
    fx->Properties->SetGuestNumber(AGuestNumber);
    int count = 0;
    try {
        fx->Open();
        count = fx->IsEmpty() ? 0 : fx->Fields(0)->AsInteger();
    } catch (...) {
        fx->Close();
        throw;
    }
    fx->Close();
    GCounter = fx;
    return count;
}

QString TReservationMeetingXTabFX::GetReservationLastName(int AReferenceNumber, int AGuestNumber, TAddressType AAddressType)
{
    return Column(nullptr, QStringLiteral("SELECT RA.LASTNAME FROM ReservationAddressXTab RAX WITH (NOLOCK) INNER JOIN ReservationAddress RA WITH "
                                          "(NOLOCK) ON RA.AddressNumber = RAX.AddressNumber WHERE RAX.ReferenceNumber = %1 AND RAX.GuestNumber = "
                                          "%2 AND RAX.AddressTypeNumber = %3")
                               .arg(AReferenceNumber)
                               .arg(AGuestNumber)
                               .arg(static_cast<int>(AAddressType)))
        .value(0);
}

void TReservationMeetingXTabFX::SelectCountActive(int AReferenceNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationMeetingXTabFX.SelectCountActive*/SELECT COUNT(*) FROM ReservationMeetingXTab RMX WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN Reservations R WITH (NOLOCK) ON R.ReferenceNumber = RMX.ReferenceNumber AND R.GuestNumber = RMX.GuestNumber"));
    sql.Add(QStringLiteral("WHERE RMX.ReferenceNumber = %1 AND R.Status <= %2").arg(AReferenceNumber).arg(InhouseStatus));
    sql.EndUpdate();
}

void TReservationMeetingXTabFX::SelectForReportAttendees(int AReferenceNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationMeetingXTabFX.SelectForReportAttendees*/SELECT LastName, FirstName FROM ReservationAddress RA WITH "
                           "(NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ReservationAddressXTab RAX WITH (NOLOCK) ON RAX.AddressNumber = RA.AddressNumber AND RAX.AddressTypeNumber = %1")
                .arg(static_cast<int>(TAddressType::atGuest)));
    sql.Add(QStringLiteral("INNER JOIN Reservations R WITH (NOLOCK) ON R.ReferenceNumber = RAX.ReferenceNumber AND R.GuestNumber = RAX.GuestNumber"));
    sql.Add(QStringLiteral("WHERE R.ReferenceNumber = %1 AND R.GuestNumber > 0 AND R.Status <= %2").arg(AReferenceNumber).arg(OutOfHouseStatus));
    sql.EndUpdate();
}

namespace ReservationMeetingXTabFX {

void TUnitController::Initialization()
{
    GCounter = nullptr;
}

void TUnitController::Finalization()
{
    GCounter = nullptr;
}

}   // namespace ReservationMeetingXTabFX
