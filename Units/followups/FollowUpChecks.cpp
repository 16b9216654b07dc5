// TFollowUpMX: the automatic to-dos of a reservation guest that the hotel settings ask for:
// the group, tentative and name-list to-dos and those of the ten to-do rules. A check
// never writes a second to-do with the same message or rule text for the guest (the
// name-list to-do: for the reservation), so a second run adds only what is missing.
#include "Units/followups/FollowUpMX.h"

#include "Units/data/BasicClient.h"
#include "Units/followups/FollowUpWrites.h"
#include "Units/followups/ReservationFollowUpXTabFX.h"
#include "Units/followups/TodoRulesSMX.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <algorithm>
#include <array>

using namespace FollowUpWrites;

namespace {

// One level of the group or tentative check.
struct TLevel {
    TSetting MinRooms;
    TSetting Days;
    TSetting Message;
};

constexpr std::array<TLevel, 3> GroupLevels{{
    {TSetting::hsMinRoomsGroupBooking1, TSetting::hsDaysBeforeArrivalGroupBooking1, TSetting::hsFollowUpMessageGroups},
    {TSetting::hsMinRoomsGroupBooking2, TSetting::hsDaysBeforeArrivalGroupBooking2, TSetting::hsFollowUpMessageGroups1},
    {TSetting::hsMinRoomsGroupBooking3, TSetting::hsDaysBeforeArrivalGroupBooking3, TSetting::hsFollowUpMessageGroups2},
}};

constexpr std::array<TLevel, 3> TentativeLevels{{
    {TSetting::hsMinRoomsTentativBooking1, TSetting::hsDaysAfterCreateTentativBooking1, TSetting::hsFollowUpMessageTentative},
    {TSetting::hsMinRoomsTentativBooking2, TSetting::hsDaysAfterCreateTentativBooking2, TSetting::hsFollowUpMessageTentative1},
    {TSetting::hsMinRoomsTentativBooking3, TSetting::hsDaysAfterCreateTentativBooking3, TSetting::hsFollowUpMessageTentative2},
}};

// Hotel-wide values of the settings.
int Int(TSetting ASetting)
{
    return THotelSetupTX::SettingInt(ASetting, 0);
}

QString Text(TSetting ASetting)
{
    return THotelSetupTX::Setting(ASetting, 0, {});
}

TDateTime Later(TDateTime A, TDateTime B)
{
    return A.Value() >= B.Value() ? A : B;
}

// A data class with a client dataset that holds at least one row.
bool Found(TExtQuery& AFX)
{
    AFX.Client()->Open();
    const bool result = !AFX.Client()->IsEmpty();
    AFX.Client()->Close();
    return result;
}

// The rule's market segment and booked hall type filters, read on the default state;
// an empty filter matches.
bool RuleFiltersMatch(int AReferenceNumber, int AGuestNumber, const QString& ASegmentCSV, const QString& AHallTypeCSV)
{
    if (!ASegmentCSV.trimmed().isEmpty()) {
        TReservationFX reservation(nullptr, nullptr);
        reservation.Properties->SetReferenceNumber(AReferenceNumber);
        reservation.Properties->SetGuestNumber(AGuestNumber);
        reservation.SelectBySegmentNumberCSV(ASegmentCSV);
        if (!Found(reservation))
            return false;
    }
    if (!AHallTypeCSV.trimmed().isEmpty()) {
        THallLineFX hallLine(nullptr, nullptr);
        hallLine.Properties->SetReferenceNumber(AReferenceNumber);
        hallLine.SelectWithGuestNumber(AGuestNumber);
        hallLine.SelectByBookedConferenceRoomTypeNumber(AHallTypeCSV);
        if (!Found(hallLine))
            return false;
    }
    return true;
}

}   // namespace

bool TFollowUpMX::CheckAndMakeFollowup(TDbState* aXState, int AReferenceNumber, int AGuestNumber, int ANoOfRooms,
                                       TDateTime AArrivalDate, TDateTime ADepartureDate, TDateTime ASystemDate,
                                       TReservationStatus AReservationStatus, TAddressType AShowName, int AHotelNumber)
{
    CheckAndMakeGroupFollowUp(aXState, AReferenceNumber, AGuestNumber, ANoOfRooms, AArrivalDate, ASystemDate, AHotelNumber);
    CheckAndMakeTentativeFollowup(aXState, AReferenceNumber, AGuestNumber, ANoOfRooms, AArrivalDate, ASystemDate,
                                  AReservationStatus, AHotelNumber);
    CheckAndMakeNameListFollowUp(aXState, ANoOfRooms, AReferenceNumber, AGuestNumber, AHotelNumber, AArrivalDate);
    CheckAndMakeRulesFollowup(aXState, AReferenceNumber, AGuestNumber, AReservationStatus, AHotelNumber, AShowName,
                              AArrivalDate, ADepartureDate);
    return true;
}

bool TFollowUpMX::CheckAndMakeGroupFollowUp(TDbState* aState, int AReferenceNumber, int AGuestNumber, int ANoOfRooms,
                                            TDateTime AArrivalDate, TDateTime ASystemDate, int AHotelNumber)
{
    if (std::any_of(GroupLevels.begin(), GroupLevels.end(), [](const TLevel& l) { return Int(l.MinRooms) < 1; }))
        return true;
    const auto level = std::find_if(GroupLevels.begin(), GroupLevels.end(),
                                    [ANoOfRooms](const TLevel& l) { return ANoOfRooms >= Int(l.MinRooms); });
    if (level == GroupLevels.end())
        return true;
    const TDateTime due = Later(IncDay(AArrivalDate, -Int(level->Days)), ASystemDate);
    const QString message = Text(level->Message);
    if (message.isEmpty() || GetFollowUpCount(AReferenceNumber, AGuestNumber, message) > 0)
        return true;
    CreateGroupFollowup(aState, AReferenceNumber, AGuestNumber, message, due, ASystemDate, AHotelNumber,
                        Int(TSetting::hsDefaultFollowUpPriorityGroups), Text(TSetting::hsFollowUpDefaultDepartmentsGroups));
    return true;
}

bool TFollowUpMX::CheckAndMakeTentativeFollowup(TDbState* aState, int AReferenceNumber, int AGuestNumber, int ANoOfRooms,
                                                TDateTime AArrivalDate, TDateTime ASystemDate,
                                                TReservationStatus AReservationStatus, int AHotelNumber)
{
    if (AReservationStatus != TReservationStatus::rsTentative || Int(TentativeLevels[0].MinRooms) <= 0)
        return true;
    // Each level that holds replaces the one before.
    const TLevel* level = nullptr;
    for (const TLevel& l : TentativeLevels) {
        const int minimum = Int(l.MinRooms);
        if (minimum > 0 && ANoOfRooms >= minimum)
            level = &l;
    }
    if (!level)
        return true;
    const TDateTime due = Later(IncDay(ASystemDate, Int(level->Days)), ASystemDate);
    const QString message = Text(level->Message);
    if (message.isEmpty() || GetFollowUpCount(AReferenceNumber, AGuestNumber, message) > 0)
        return true;
    CreateTentativeFollowup(aState, AReferenceNumber, AGuestNumber, message, due, ASystemDate, AHotelNumber,
                            Int(TSetting::hsDefaultFollowUpPriorityTentative),
                            Text(TSetting::hsFollowUpDefaultDepartmentsTentative));
    return true;
}

bool TFollowUpMX::CheckAndMakeNameListFollowUp(TDbState* aXState, int ANoOfRooms, int AReferenceNumber, int AGuestNumber,
                                               int AHotelNumber, TDateTime AArrivalDate)
{
    if (!THotelSetupTX::SettingBool(TSetting::hsEnableNamelistTODO, 0, {}))
        return true;
    if (ANoOfRooms < THotelSetupTX::SettingInt(TSetting::hsDefineGroupsInt, HotelCustomerNumber(AHotelNumber)))
        return true;
    const QString departments = Text(TSetting::hsFollowUpDefaultDepartmentsGroups);
    if (departments.trimmed().isEmpty() || GetFollowUpCount(AReferenceNumber, TFollowUpType::futNameList, false) > 0)
        return true;
    const int user = LoginUser();
    const TDateTime created = AtTimeOfDayNow(THotelSetupTX::SystemDateGet());
    const int number = ExecuteFollowUp(
        aXState,
        [&](TFollowUpAccess& f) {
            FillNewTodo(f, TFollowUpType::futNameList, Int(TSetting::hsDefaultFollowUpPriorityProvisional),
                        IncDay(AArrivalDate, -Int(TSetting::hsNameListBeforeArrival)), created, user, AHotelNumber,
                        Text(TSetting::hsFollowUpNameListText));
        },
        QStringLiteral("TFollowUpMX"), QStringLiteral("CheckAndMakeNameListFollowUp"));
    LinkStaffOfDepartments(aXState, number, departments);
    TReservationFollowUpXTabFX::ReservationLogAdd(aXState, AReferenceNumber, AGuestNumber, number);
    return true;
}

bool TFollowUpMX::CheckAndMakeRulesFollowup(TDbState* aXState, int AReferenceNumber, int AGuestNumber,
                                            TReservationStatus AReservationStatus, int AHotelNumber, TAddressType AShowName,
                                            TDateTime AArrivalDate, TDateTime ADepartureDate)
{
    const TFollowUpType type = AReservationStatus == TReservationStatus::rsProvisional ? TFollowUpType::futProvisional
                               : AReservationStatus == TReservationStatus::rsTentative ? TFollowUpType::futTentative
                                                                                       : TFollowUpType::futReservation;
    for (int rule = 1; rule <= TTodoRulesSMX::RuleCount; ++rule) {
        bool depositType = false, active = false, deleteOldTodo = false, makeNewFollowup = false, procent = false;
        TFollowUpRuleType ruleType = TFollowUpRuleType::furtCreate;
        TReservationStatusSet statuses;
        TReservationStatus statusNew = TReservationStatus::rsConfirmed;
        QString text, hallTypes, segments;
        int amount = 0, comparedTo = 0, day = 0;
        TTodoRulesSMX::GetTodoRuleSetting(rule, depositType, active, deleteOldTodo, makeNewFollowup, procent, ruleType, statuses,
                                          statusNew, text, amount, comparedTo, day, hallTypes, segments);
        if (depositType || !active || ruleType == TFollowUpRuleType::furtChange)
            continue;
        if (!statuses.Contains(AReservationStatus) || GetFollowUpCount(AReferenceNumber, AGuestNumber, text) > 0 ||
            !RuleFiltersMatch(AReferenceNumber, AGuestNumber, segments, hallTypes))
            continue;
        TDateTime due;
        switch (static_cast<TTodoRuleComparedTo>(comparedTo)) {
        case TTodoRuleComparedTo::rctSystemDate: due = IncDay(THotelSetupTX::SystemDateGet(), day); break;
        case TTodoRuleComparedTo::rctArrivalDate: due = IncDay(AArrivalDate, -day); break;
        case TTodoRuleComparedTo::rctDepartureDate: due = IncDay(ADepartureDate, day); break;
        default:
            // A to-do needs its due date: a rule without a known base makes none.
            ProcessLogError(QStringLiteral("TFollowUpMX.CheckAndMakeRulesFollowup: to-do rule %1 has ComparedTo %2, which is "
                                           "none of 0, 1 and 2; no to-do was made")
                                .arg(rule)
                                .arg(comparedTo),
                            QString(), {}, TParamPrintStyle::ppsBasic);
            continue;
        }
        const int user = LoginUser();
        const int number = ApplyFollowUp(
            aXState,
            [&](TFollowUpAccess& f) {
                f.SetHotelNumber(AHotelNumber);
                f.SetType_(static_cast<int>(type));
                f.SetDepositAmount(Currency());
                f.SetNote(text);
                f.SetState(static_cast<int>(TFollowUpState::fusNew));
                f.SetRuleNumber(rule);
                f.SetPriority(Int(TSetting::hsDefaultFollowUpPriorityProvisional));
                f.SetShownname(static_cast<int>(AShowName));
                f.SetDate(due);
                f.SetUserCreated(false);
                f.SetCreatedBy(user);
            },
            QStringLiteral("TFollowUpMX"), QStringLiteral("CheckAndMakeRulesFollowup"));
        const QString departments = Text(TSetting::hsFollowUpDefaultDepartmentsProvisional);
        if (!departments.trimmed().isEmpty())
            LinkStaffOfDepartments(aXState, number, departments);
        TReservationFollowUpXTabFX::ReservationLogAdd(aXState, AReferenceNumber, AGuestNumber, number);
    }
    return true;
}
