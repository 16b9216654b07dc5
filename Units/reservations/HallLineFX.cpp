#include "Units/reservations/HallLineFX.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/ExtQuery.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/reservations/ReservationPriceRoutines.h"
#include "Units/reservations/ReservationSQL.h"

namespace {

THallLineFX::TChangeStatusForAllHook& ChangeStatusForAllHook()
{
    static THallLineFX::TChangeStatusForAllHook hook;
    return hook;
}

// A stored resource kind as the enumeration; codes it does not know are undefined.
THallTypeResourceType ResourceTypeOf(const TField* AField)
{
    if (!AField || AField->IsNull())
        return THallTypeResourceType::htrtUndefined;
    const int code = AField->AsInteger();
    return code >= 0 && code <= int(THallTypeResourceType::htrtHappy) ? THallTypeResourceType(code)
                                                                        : THallTypeResourceType::htrtUndefined;
}

}   // namespace

void THallLineFX::SelectByBookedConferenceRoomTypeNumber(const QString& ABookedConferenceRoomTypeNumberCSV)
{
    const TIntegerList types = TIntegerList::Parse(ABookedConferenceRoomTypeNumberCSV);
    if (!types.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND BookedConferenceRoomTypeNumber IN (") + types.CSV() + QLatin1Char(')'));
}

void THallLineFX::SelectWithGuestNumber(int aGuestNumber)
{
    if (aGuestNumber >= 0)
        WhereSQL().Add(QStringLiteral("AND IsNull(GuestNo,0)=") + QString::number(aGuestNumber));
}

int THallLineFX::GetCount(int aReferenceNumber)
{
    return ReservationSQL::FirstInteger(TXState::GetDefaultState(),
                                        QStringLiteral("/*THallLineFX.GetCount*/SELECT COUNT(*) FROM ReservationConferenceLine "
                                                       "WITH (NOLOCK) WHERE ReferenceNumber = %1")
                                            .arg(aReferenceNumber),
                                        0);
}

THallTypeResourceType THallLineFX::GetConferenceRoomType(int AConferenceRoomTypeNumber)
{
    TExtQuery query;
    query.SelectSQL().Add(QStringLiteral("/*THallLineFX.GetConferenceRoomType*/SELECT ResourceType FROM ConferenceRoomTypes WITH (NOLOCK) "
                                         "WHERE ConferenceRoomTypeNumber = %1")
                              .arg(AConferenceRoomTypeNumber));
    query.Open();
    return query.IsEmpty() ? THallTypeResourceType::htrtUndefined : ResourceTypeOf(query.Fields(0));
}

TConferenceRoomDetails THallLineFX::GetConferenceRoomDetails(int AConferenceRoomNumber)
{
    TExtQuery query;
    query.SelectSQL().Add(QStringLiteral("/*THallLineFX.GetConferenceRoomDetails*/SELECT ConferenceRoomTypeNumber, Istable FROM ConferenceRooms "
                                         "WITH (NOLOCK) WHERE ConferenceRoomNumber = %1")
                              .arg(AConferenceRoomNumber));
    query.Open();
    TConferenceRoomDetails details;
    if (query.IsEmpty())
        return details;
    details.WasFound = true;
    details.IsTable = !query.Fields(1)->IsNull() && query.Fields(1)->AsInteger() == 1;
    details.ResourceType = query.Fields(0)->IsNull() ? THallTypeResourceType::htrtUndefined
                                                     : GetConferenceRoomType(query.Fields(0)->AsInteger());
    return details;
}

void THallLineFX::ChangeStatusForAll(TDbState* aXState, int aReferenceNumber, bool AIsTable,
                                     const THallTypeResourceTypeSet& AResourceType, TReservationStatus AStatus,
                                     TDateTime aArrivalDate, bool AIncludeUnallocated, int aGuestNumber)
{
    const TChangeStatusForAllHook& hook = ChangeStatusForAllHook();
    if (!hook)
        throw Exception(ReservationPriceRoutines::NotAvailableText(QStringLiteral("THallLineFX.ChangeStatusForAll")));
    hook({aXState, aReferenceNumber, AIsTable, AResourceType, AStatus, aArrivalDate, AIncludeUnallocated, aGuestNumber});
}

void THallLineFX::SetChangeStatusForAllHook(TChangeStatusForAllHook AHook)
{
    ChangeStatusForAllHook() = std::move(AHook);
}
