#pragma once
// TCustomerOTAFX: the data class of table CustomerOTA, one row per hotel and online channel:
// the requestor, the OTA hotel code, credentials, addresses, the messages that may be sent
// and how rates, inventory and defaults are composed. TCustomerOTAKeys is one row in memory;
// the process-wide keys cache by OTA hotel code serves the channel-service client and its
// sending threads, so it is filled once under a lock on a connection state of its own.
#include "Units/foundation/CustomerTL.h"
#include "Units/foundation/OTATL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/tables/BaseCustomerOTAFX.h"

#include "Platform/rtl/Currency.h"

#include <QList>
#include <QString>

#include <functional>

class TDbState;

// The channel configuration of one hotel and channel. A default-made record is the record of
// zeros, false values and empty texts that every caller passes in.
struct TCustomerOTAKeys {
    int HotelCustomerNumber = 0;
    int RequestorID = 0;
    QString RequestorChannelID;
    int CustomerID = 0;
    TChosenType CustomerType = TChosenType::ctDummy;
    TOTAAvailabilityType AvailabilityType = TOTAAvailabilityType::oatRoomType;
    int HotelNumber = 0;
    int AvailabilityID = 0;
    QString HotelName;
    QString UserName;
    QString Password;
    bool HTNGHeaderActive = false;
    QString PostingURL;
    bool UpdateRealTime = false;
    QString HotelCode;
    QString HTNGFromSystemID;
    QString HTNGToSystemID;
    int AttentionLinkID = 0;
    QString AttentionName;
    TChosenType AttentionType = TChosenType::ctDummy;
    TOTACommissionKind CommissionKind = TOTACommissionKind::ockVelkado;
    int RateLevelChannelId = 0;
    bool RateChildRelativeToAdult = false;
    int RateNumberOfAdult = 0;
    int RateNumberOfChild1 = 0;
    int RateNumberOfChild2 = 0;
    bool RateElementPerPax = false;
    bool InventoryAllocated = false;
    bool OverBooking = false;
    TOTAFunctionKind OTAFunctionKind = TOTAFunctionKind::ofkNone;
    QString VelkadoDirectServiceURL;
    QString XMLTargetNameSpace;
    int FK_DefaultProductNumber = 0;
    int FK_DefaultDayProductNumber = 0;
    int FK_DefaultRoomType = 0;
    int FK_DefaultTurnawayCode = 0;
    int FK_DefaultExtra = 0;
    bool HotelResNotifSend = false;
    bool HotelBookingRuleSend = false;
    bool HotelInvAdjustSend = false;
    bool HotelInvCountNotifSend = false;
    bool HotelRateAmountNotifSend = false;
    bool HotelAvailNotifSend = false;
    bool HotelGetMsgSend = false;
    bool AllowSyncMessage = false;
    bool AdultChildSynchronous = false;
    bool CentralizedAllotment = false;
    int AdultRateToSend = 0;
    bool InventoryPerCountType = false;
    int FK_RoomTypeDifferential = 0;
    int YPSingleRateNumberOfRooms = 0;
    bool SendRoomTypeAvailability = false;
    bool AlwaysPostInvCountNotif = false;
    int DaysToSend = 0;
    bool RateAmountAsRatePlanNotif = false;
    int OTA_HotelResNotifBeforeArrDays = 0;
    bool OutboundPerDay = false;
    bool VelkadoDirectCheckoutSMS = false;
    bool ProfileModifyNotifSend = false;
    bool OutboundOverbookData = false;
    int FK_Payment = 0;
    int FK_PaymentInhouse = 0;
    double BonusPointRatio = 0.0;
    bool LoyaltyCertificateRedemptionSend = false;
    bool ReadRQCPRSend = false;
    bool ProfileCreateNotifSend = false;
    bool ProfileReadNotifSend = false;
    bool PullReservationSend = false;
    bool RateIncludeRelated = false;
    bool LoyaltyCertificateRedemptionNoNegativ = false;
    bool HotelResNotifAddHalls = false;
    bool SummerHousePortalSend = false;
    bool PurchaseItemSend = false;
    bool PullRateSend = false;
    bool StatsNotifSend = false;
    Currency HotelCurrencyRate;
    int HotelCurrencyID = 0;
    QString HotelCurrencyCode;
    int HotelCountryID = 0;
    QString AltResNoPostfix;

    bool operator==(const TCustomerOTAKeys&) const = default;

    // The reservation address type of CustomerType, respectively AttentionType.
    TAddressType CustomerAddressType() const;
    TAddressType AttentionAddressType() const;
    // The six auxiliary texts of the booking-channel alias of that lookup id for RequestorID.
    void GetAuxes(int AFK_LookupID, QString& AAux1, QString& AAux2, QString& AAux3, QString& AAux4, QString& AAux5,
                  QString& AAux6) const;

    // The record of a hotel without a row: AKeys with the values of a missing configuration;
    // the fields a missing row leaves alone keep AKeys' values.
    static TCustomerOTAKeys Empty(const TCustomerOTAKeys& AKeys);
    static TCustomerOTAKeys Empty();
};
using TCustomerOTAKeysList = QList<TCustomerOTAKeys>;

// The installation's channel settings: environment, else [Channel] of VelkadoDb.ini.
namespace ChannelSettings {
// The posting address of a configuration without a row: the channel service's "/ota" path
// on the host of the setting (VELKADO_CHANNEL_HOST, key "Host"); empty without a host.
QString DefaultPostingURL();
// The channel service's routing server, the name OpenSetupDetails lists as a linked server
// (VELKADO_CHANNEL_ROUTING_SERVER, key "RoutingServer"), trimmed; empty when not set.
QString RoutingServer();
// The database file standing for the routing server's database (VELKADO_CHANNEL_ROUTING_FILE,
// key "RoutingFile"), trimmed; empty when not set.
QString RoutingFile();
}   // namespace ChannelSettings

class TCustomerOTAFX : public TBaseCustomerOTAFX {
public:
    using TBaseCustomerOTAFX::TBaseCustomerOTAFX;

    // --- class functions (each makes and frees the data classes it needs)
    // The cached configuration of the first row whose HotelCode equals AHotelCode exactly
    // (case and blanks count); AKeys untouched when no cached row has the code. An empty
    // cache is filled first; it stays empty while CustomerOTA has no rows or a fill fails.
    static TCustomerOTAKeys SharedOTAKeys(const QString& AHotelCode, const TCustomerOTAKeys& AKeys = {});
    // Every row in the order read, each from a record of zeros; on AState, else the default
    // state. Raises what CustomerToKeys raises.
    static TCustomerOTAKeysList GetKeys(TDbState* AState = nullptr);
    // The first row of the hotel code (and of the requestor of that code, when one is
    // given); the empty record over AKeys without one.
    static TCustomerOTAKeys CustomerByOTAHotelCode(const QString& AHotelCode, const QString& ARequestorCode,
                                                   const TCustomerOTAKeys& AKeys = {});
    // FK_DefaultProductNumber of the first row of the hotel and function; 0 without one.
    static int GetDefaultProductByCustomerNumber(int ACustomerNumber, TOTAFunctionKind AOTAFunction);
    // HotelCode of the first row of the hotel and function (empty without one); true when it
    // is not blank.
    static bool GetHotelCodeByCustomerNumber(int ACustomerNumber, TOTAFunctionKind AOTAFunction, QString& AHotelCode);

    // The keys cache, emptied (the unit controller's start and stop).
    static void ClearSharedOTAKeys();
    // A test seam: called with the connection state of every fill of the cache.
    static void SetKeysFillObserver(std::function<void(TDbState*)> AObserver);

    // --- the current row
    // The record of the current row over AKeys (neighbour tables read on this data class's
    // state), or the empty record at the end. Raises "Unexpected: …" for a missing hotel
    // customer or hotel currency.
    TCustomerOTAKeys CustomerToKeys(const TCustomerOTAKeys& AKeys = {});

    // --- named selects: they prepare the statement, the caller opens it
    // The rows with their requestor's code; AHotelNumber of 0 or more only those of that
    // hotel customer number.
    void SelectForOtaLogList(int AHotelNumber);
    // The rows with their requestor's name that take the root group's messages.
    void SelectByOTARootGroup(TOTARootGroup ARootGroup, bool AOnlyCentralized);

    // Opens the set-up listing: every hotel's channel rows (hotel number, hotel name, OTA hotel
    // code, requestor name and code) with the channel service's routing of the code
    // (VelkadoOTA_DLL), read from the routing server's database through a linked server
    // added for the listing and dropped after it. Raises before any statement when the
    // routing settings are missing or unusable; when the listing fails (the database error)
    // the server stays listed and the next call lists it again.
    void OpenSetupDetails();

    // A new row of the client dataset gets the configuration defaults.
    void ClientObserverUpdate(TqxObserver* Sender, int Msg, void* Data) override;
};

namespace CustomerOTAFX {
class TUnitController {
public:
    // Empties the keys cache.
    static void Initialization();
    static void Finalization();
};
}   // namespace CustomerOTAFX
