#pragma once
// Types of the channel interface that several units share: the kinds, effects, directions and
// outcomes of an exchange with a channel (stored in the database by ordinal, so the order of
// every enumeration below is stored data and never changes), the summary of one exchange for
// the exchange log, the delta records of an update with their JSON list, and what a
// loyalty-card query or posting answers.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Set.h"

#include <QList>
#include <QString>

// The kind of an exchange's root document. Apart from the first value and the chain,
// interface and summer-house values, the name after "ort" is the root element's name; where a
// request ("RQ") has an answer ("RS"), the answer is the next ordinal.
enum class TOTARootType {
    ortIndberetningsServiceDataDefinition,   // the Danish statistics office's reporting document
    ortOTA_HotelAvailGetRQ, ortOTA_HotelAvailGetRS, ortOTA_HotelAvailNotifRQ, ortOTA_HotelAvailNotifRS,
    ortOTA_HotelAvailRQ, ortOTA_HotelAvailRS, ortOTA_HotelBookingRuleNotifRQ, ortOTA_HotelBookingRuleNotifRS,
    ortOTA_HotelBookingRuleRQ, ortOTA_HotelBookingRuleRS,
    ortOTA_HotelCommNotifRQ, ortOTA_HotelCommNotifRS, ortOTA_HotelDescriptiveContentNotifRQ,
    ortOTA_HotelDescriptiveContentNotifRS, ortOTA_HotelDescriptiveInfoRQ, ortOTA_HotelDescriptiveInfoRS,
    ortOTA_HotelEventRQ, ortOTA_HotelEventRS, ortOTA_HotelGetMsgRQ, ortOTA_HotelGetMsgRS,
    ortOTA_HotelInvAdjustRQ, ortOTA_HotelInvAdjustRS, ortOTA_HotelInvBlockNotifRQ, ortOTA_HotelInvBlockNotifRS,
    ortOTA_HotelInvBlockRQ, ortOTA_HotelInvBlockRS, ortOTA_HotelInvCountNotifRQ, ortOTA_HotelInvCountNotifRS,
    ortOTA_HotelInvCountRQ, ortOTA_HotelInvCountRS,
    ortOTA_HotelInvNotifRQ, ortOTA_HotelInvNotifRS, ortOTA_HotelInvSyncRQ, ortOTA_HotelInvSyncRS,
    ortOTA_HotelPostEventNotifRQ, ortOTA_HotelPostEventNotifRS, ortOTA_HotelPostEventRQ, ortOTA_HotelPostEventRS,
    ortOTA_HotelRateAmountNotifRQ, ortOTA_HotelRateAmountNotifRS,
    ortOTA_HotelRatePlanNotifRQ, ortOTA_HotelRatePlanNotifRS, ortOTA_HotelRatePlanRQ, ortOTA_HotelRatePlanRS,
    ortOTA_HotelResModifyNotifRQ, ortOTA_HotelResModifyNotifRS, ortOTA_HotelResModifyRQ, ortOTA_HotelResModifyRS,
    ortOTA_HotelResNotifRQ, ortOTA_HotelResNotifRS,
    ortOTA_HotelResRQ, ortOTA_HotelResRS, ortOTA_HotelRFP_MeetingNotifRQ, ortOTA_HotelRFP_MeetingNotifRS,
    ortOTA_HotelRFP_MeetingRQ, ortOTA_HotelRFP_MeetingRS, ortOTA_HotelRFP_TransientNotifRQ,
    ortOTA_HotelRFP_TransientNotifRS, ortOTA_HotelRFP_TransientRQ, ortOTA_HotelRFP_TransientRS,
    ortOTA_HotelRoomListRQ, ortOTA_HotelRoomListRS, ortOTA_HotelSearchRQ, ortOTA_HotelSearchRS,
    ortOTA_HotelStatsNotifRQ, ortOTA_HotelStatsNotifRS, ortOTA_HotelStatsRQ, ortOTA_HotelStatsRS,
    ortOTA_HotelStayInfoNotifRQ, ortOTA_HotelStayInfoNotifRS,
    ortOTA_HotelSummaryNotifRQ, ortOTA_HotelSummaryNotifRS, ortOTA_PingRQ, ortOTA_PingRS, ortStandardError,
    // the hotel chain's interface states
    ortKVXping, ortKVXpingError, ortOTA_Zt_IsOpen, ortKVX_IsOpen, ortOTA_Zt_IsDown, ortKVX_IsDown,
    ortOTA_CancelRQ, ortOTA_CancelRS, ortTWInterfaceOpenClose,
    ortOTA_PurchaseItemRQ, ortOTA_PurchaseItemRS, ortOTA_ProfileCreateRQ, ortOTA_ProfileCreateRS,
    ortOTA_ProfileModifyRQ, ortOTA_ProfileModifyRS, ortOTA_LoyaltyCertificateRedemptionRQ,
    ortOTA_LoyaltyCertificateRedemptionRS,
    // the summer-house portal's messages
    ortshpAccommodationRQ, ortshpAccommodationRS, ortshpArrivalRQ, ortshpArrivalRS, ortshpAvailabilityRQ,
    ortshpAvailabilityRS, ortshpFacilityRQ, ortshpFacilityRS, ortshpPriceRQ, ortshpPriceRS, ortshpServiceRQ,
    ortshpServiceRS,
};
inline constexpr int OTARootTypeCount = int(TOTARootType::ortshpServiceRS) + 1;

// What an exchange did to a reservation.
enum class TOTAActivityType { oatUnknown, oatSell, oatModify, oatIgnore, oatWaiting, oatWaitingIgnore };
using TOTAActivityTypeSet = Set<TOTAActivityType>;

// The direction of an exchange as the hotel sees it: the channel sent it, or the hotel did.
enum class TOTAJourney { ojInbound, ojOutbound };

// How an exchange ended.
enum class TOTACommunicationStatus { ocsUnknown, ocsSuccess, ocsWarning, ocsError };
using TOTACommunicationStatusSet = Set<TOTACommunicationStatus>;

// A set as SQL takes it: the ordinals of its members, ascending, separated by commas; empty
// for the empty set.
QString OTAActivityTypesToCSV(const TOTAActivityTypeSet& ASet);
QString OTACommunicationStatusesToCSV(const TOTACommunicationStatusSet& ASet);

// The message groups that a channel's per-hotel configuration (table CustomerOTA) enables
// through its send flags; stored and passed by ordinal.
enum class TOTARootGroup {
    orgNone, orgHotelResNotif, orgHotelBookingRule, orgHotelInvAdjust, orgHotelInvCountNotif,
    orgHotelRateAmountNotif, orgHotelAvailNotif, orgHotelGetMsg, orgSync, orgProfileModifyNotif,
    orgPullReservation, orgSummerHousePortal, orgPurchaseItem, orgPullRate, orgStatsNotif,
};

// The CustomerOTA column whose value 1 enables the group; empty for a group that no flag
// enables (orgNone and the groups after orgProfileModifyNotif).
QString CustomerOTASendFlag(TOTARootGroup AGroup);

// The action groups of the actions a channel configuration accepts (CustomerOTAAction.ActionGroup,
// stored by ordinal).
enum class TOtaActionType { OtaATReservation, OtaATRate, OtaATInventory, OtaATAvailability, OtaATSummerHousePortal };

// The kinds of a channel's code alias (OTAAliases.Kind, stored by ordinal): which of the
// hotel's records the alias's lookup id names.
enum class TOTAAliasKind {
    oakRoomType, oakRate, oakCountryCode, oakSplitBill, oakSegment, oakPointOfSale, oakBookingChannel,
    oakCurrency, oakCancellationCode, oakPaymentType, oakGuestType, oakWare, oakCreditCardType,
    oakNewsletter, oakCardType, oakHallType, oakBookStatusType, oakRoom, oakTable, oakNoType,
};
inline constexpr int OTAAliasKindCount = int(TOTAAliasKind::oakNoType) + 1;

// The summary of one exchange that the exchange logger writes into its master log row. The
// PMS keys name the reservation in this system (reference number, guest number, a text key),
// the CRS keys in the channel; the three flags limit which fields a change writes.
struct TLogBaseData {
    TOTARootType FRootType = TOTARootType::ortIndberetningsServiceDataDefinition;
    TOTAActivityType FActivityType = TOTAActivityType::oatUnknown;
    QString FHotelCode;
    int FPMSKey1 = 0;
    int FPMSKey2 = 0;
    QString FPMSKey3;
    QString FCRSKey1;
    QString FCRSKey2;
    QString FCRSKey3;
    TOTAJourney FJourney = TOTAJourney::ojInbound;
    QString FEchoToken;
    bool FOnlyCRSKeysFlag = false;
    bool FOnlyPMSKeysFlag = false;
    bool FOnlyStatusFlag = false;
    TOTACommunicationStatus FStatus = TOTACommunicationStatus::ocsUnknown;
};

// One changed period of an update that the channels must learn of; the producers give the
// fields their meaning, the list only carries them.
struct TOTADeltaRec {
    TDateTime FromDate;   // first day of the period
    TDateTime ToDate;     // last day of the period
    int ProductNumber = 0;
    QString ProductNumberCSV;
    bool OnlyTopLevel = false;
    int OldNonExclusiveStatus = 0;
    int RatePlanId = 0;
    QString RatePlanName;
    bool InvPerRoomType = false;

    bool operator==(const TOTADeltaRec&) const = default;
};
using TOTADeltaList = QList<TOTADeltaRec>;

// The list as the channel service takes it: compact JSON {"OTADeltaList":[[…],…]}, one inner
// array of the nine fields per record in list order, dates as day serials in the shortest
// form of at most 15 significant digits, truth values as 1 and 0. Raises EConvertError for a
// date that is no finite number.
QString OTADeltaListToJson(const TOTADeltaList& AList);

// What a loyalty-card query or posting answers.
struct TLoyaltyCardResult {
    int AResultCode = 0;
    QString AResultText;
    Currency AAmountSaldo;   // the remaining balance
    QString AExternalId;
    int AExternalBonusSystem = -1;
    int ATransactionNumber = 0;

    void Clear() { *this = TLoyaltyCardResult(); }
};

// How a channel's availability is composed (CustomerOTA.AvailabilityType, stored by ordinal).
enum class TOTAAvailabilityType { oatRoomType, oatAllotment, oatFilter, oatAllowOverbooking, oatPrioritized };

// Whose commission a channel's bookings carry (CustomerOTA.CommissionKind, stored by ordinal).
enum class TOTACommissionKind { ockVelkado, ockXML, ockBoth };

// Which channel function a hotel configuration serves (CustomerOTA.OTAFunctionKind, stored by
// ordinal).
enum class TOTAFunctionKind { ofkNone, ofkDervaly, ofkNorvanto, ofkCommon };

// The actions the channel service takes with its calls, sent by ordinal (the order is the
// service's and never changes): what happened to a reservation, to a group, what a message
// request asks for, and which summer-house portal message a call carries.
enum class TOtaReservationAction {
    OtaResActionBook, OtaResActionCancel, OtaResActionReBook, OtaResActionReinstate, OtaResActionNoShow,
    OtaResActionModify, OtaResActionCheckIn, OtaResActionCheckOut, OtaResActionCheckOutFolio,
    OtaResActionPreCheckIn, OtaResActionModifyInhouse, OtaResActionOutroom,
};
enum class TOTAGroupAction { OTAgaCreate, OTAgaModify, OTAgaModifyRes, OTAgaDelete, OTAgaSync };
enum class TOTAGetMsgAction {
    otagmaPGNRCancel, otagmaPGNRReview, otagmaPGNRRefresh, otaSyncCRSOverAll, otaSyncCRSSPECIFIC, otaSyncCRSRATE,
    otaSyncCRSGUARANTEE, otaSyncCRSSTATUS,
};
enum class TOTASummerHousePortalAction { OTAshaAccommodation, OTAshaArrival, OTAshaAvailability, OTAshaFacility, OTAshaPrice, OTAshaService };
