#pragma once
// Process-wide notifications: subscribers declare the kinds they want, and DoNotify
// delivers a kind with a sender and one untyped pointer to each of them.
#include "Platform/rtl/Object.h"
#include "Platform/rtl/Set.h"

#include <QString>
#include <vector>

enum class TNotificationType {
    ntLogin, ntLogout, ntUserChange, ntLoginFailed, ntLanguageChanged, ntNightAuditStarted,
    ntCardReadStart, ntCardReadCancel, ntCardReadDone, ntCardReadError, ntKeyCreated, ntProjectChange,
    ntProjectChangeFolioOnly, ntProjectChangeEntireApplication, ntProjectChangeCancel,
    ntZtOTAInterfaceRunning, ntZtOTAInterfaceError, ntReservationClosePlan, ntReservationClose,
    ntBasePriceClose, ntUpdateMaxCount, ntProgress, ntLoadingChange, ntArrangementNotAvailable,
    ntMultiPurposePlanLoad, ntRatesPlanLoad, ntRatesPlanCanSelect, ntRatesPlanSelect,
    ntRatesPlanBindPriceColumns, ntRatesPlanAlignBands
};
constexpr int NotificationTypeCount = 30;

// Bit n for ordinal n; fits 32 bits.
using TNotificationSet = Set<TNotificationType>;

// The enumerator's name ("ntLogin"); empty outside the enumeration.
QString NotificationTypeName(TNotificationType AType);

// Implemented by whatever wants notifications. A subscriber adds itself to the manager
// and removes itself when destroyed; as a safeguard this destructor removes it too, so
// the manager never calls a destroyed object.
class INotifySubscriber {
public:
    virtual ~INotifySubscriber();
    virtual TNotificationSet GetNotifications() const = 0;
    virtual void SetNotifications(const TNotificationSet& Value) = 0;
    // Set Handled to stop the delivery to lower subscribers.
    virtual void NotifyHandler(TObject* Sender, TNotificationType NotifyEvent, void* CustomData,
                               bool& Handled) = 0;
};

enum class TDirection { FromBeginning, FromEnd };

namespace NotificationSMX {
class TUnitController;
}

// The one notification manager, from GetNotificationSMX; it never owns its subscribers.
// Only the unit's finalization frees it.
class TNotificationSMX : public TObject {
public:
    TNotificationSMX(const TNotificationSMX&) = delete;
    TNotificationSMX& operator=(const TNotificationSMX&) = delete;

    // The one manager: making another yields this one.
    static TNotificationSMX& Create();
    // Raises: the manager is freed by its unit's finalization only.
    void Free();

    // Subscribes with the set; an earlier entry of the same subscriber is replaced by one at
    // the end. The new index, or -1 (no subscriber, or a failure while subscribing).
    int Add(INotifySubscriber* ASubscriber, const TNotificationSet& Notifications);
    // The index removed from, or -1.
    int Remove(INotifySubscriber* AObject);
    int RemoveItem(INotifySubscriber* AObject, TDirection ADirection);

    // Most recent subscriber first. A failing handler is logged and keeps its
    // subscription; the others are still notified and the sender never sees the failure.
    void DoNotify(TObject* Sender, TNotificationType NotifyEvent, void* CustomData);

    int Count() const { return int(FItems.size()); }
    INotifySubscriber* Items(int I) const { return FItems.at(std::size_t(I)).Subscriber; }
    // The subscriber's class name, kept for the log.
    QString DebugSubscriber(int I) const { return FItems.at(std::size_t(I)).ClassName; }

private:
    friend class NotificationSMX::TUnitController;
    friend TNotificationSMX& GetNotificationSMX();
    TNotificationSMX() = default;
    ~TNotificationSMX() override = default;

    struct TEntry {
        INotifySubscriber* Subscriber;
        QString ClassName;
    };
    std::vector<TEntry> FItems;
};

// The manager, made on first use.
TNotificationSMX& GetNotificationSMX();

namespace NotificationSMX {
class TUnitController {
public:
    static void Initialization();
    static void Finalization();
};
} // namespace NotificationSMX
