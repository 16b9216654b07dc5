#pragma once
// The kinds, sub-kinds and states of follow-ups (to-dos and log entries), stored as their
// ordinals in table FollowUp, and how their sets are written into SQL text.
#include "Platform/rtl/Set.h"

#include <QString>

// Column Type.
enum class TFollowUpType {
    futNone,
    futReservation,   // a to-do on a reservation; rule to-dos of bookings neither provisional nor tentative
    futCustomer,
    futInternal,
    futPersonal,
    futLogReservation,   // a reservation was created, changed, cancelled or moved
    futErrorLog,
    futLogCustomer,
    futOutOfOrder,
    futProvisional,
    futGroups,
    futTentative,
    futReservationXChancelled,
    futCallSlip,
    futNameList,
    futDeposit,   // carries DepositAmount
    futDepositXChancelled,
    futFAX,
    futSchedule,
    futCleaning,   // a master to-do on rooms with sub-to-dos (FollowupFollowupXTab)
    futRoomOwnerChange
};
using TFollowUpTypeSet = Set<TFollowUpType>;

// Column SubType. A guest's cancellation is logged as futLogReservation with fustDestroyed.
enum class TFollowUpSubType {
    fustNone,
    fustCreated,
    fustChanged,
    fustDestroyed,
    fustCheckInOut,
    fustNamelistCreated,
    fustOTAReservationXML
};
using TFollowUpSubTypeSet = Set<TFollowUpSubType>;

// Column SubType2: the events that the follow-up statistics count.
enum class TFollowupSubType2 {
    fst2Unknown,
    fst2OnlinePayment,
    fst2Precharge,
    fst2Allocation,
    fst2Checkin,
    fst2CheckinTable,
    fst2Checkout,
    fst2EarlyPayOut,
    fst2GDPRMailSend,
    fst2SMSSend,
    fst2BillCreated,
    fst2CheckoutBatch
};
using TFollowupSubType2Set = Set<TFollowupSubType2>;

// Column State. A follow-up is active while its state is none of done, cancelled deposit
// and cancelled.
enum class TFollowUpState { fusNone, fusNew, fusChanged, fusDone, fusCanceledDeposits, fusCanclled };
using TFollowUpStateSet = Set<TFollowUpState>;

// The date condition of a list: due up to a date, due on a date or in a period, or none.
enum class TFollowUpShowState { fussUntil, fussDate, fussAll };
using TFollowUpShowStateSet = Set<TFollowUpShowState>;

// When a to-do rule applies: on creating a booking, on creating or changing it, on changing it.
enum class TFollowUpRuleType { furtCreate, furtCreateChange, furtChange };
using TFollowUpRuleTypeSet = Set<TFollowUpRuleType>;

inline const TFollowUpStateSet ActiveFollowUpStates{TFollowUpState::fusNone, TFollowUpState::fusNew,
                                                    TFollowUpState::fusChanged};

// The ordinals of the members in ascending order joined by ","; empty for the empty set.
template <typename E>
QString FollowUpOrdinalsCSV(const Set<E>& ASet)
{
    QString result;
    for (E member : ASet) {
        if (!result.isEmpty())
            result += QLatin1Char(',');
        result += QString::number(static_cast<int>(member));
    }
    return result;
}

inline QString FollowUpStateSetToCSV(const TFollowUpStateSet& ASet)
{
    return FollowUpOrdinalsCSV(ASet);
}

// An empty type set stands for the reservation to-dos: "1".
inline QString FollowUpTypeSetToCSV(const TFollowUpTypeSet& ASet)
{
    return ASet.IsEmpty() ? QString::number(static_cast<int>(TFollowUpType::futReservation)) : FollowUpOrdinalsCSV(ASet);
}
