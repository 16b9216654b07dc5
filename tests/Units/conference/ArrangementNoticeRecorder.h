#pragma once
// A subscriber that keeps a copy of every arrangement notice (ntArrangementNotAvailable), for
// the cases that check which runs tell the windows what does not fit, and which do not.
#include "Units/conference/ArrangementTL.h"
#include "Units/foundation/NotificationSMX.h"

#include <vector>

class TNoticeRecorder : public INotifySubscriber {
public:
    TNoticeRecorder() { GetNotificationSMX().Add(this, {TNotificationType::ntArrangementNotAvailable}); }
    ~TNoticeRecorder() override { GetNotificationSMX().Remove(this); }
    TNotificationSet GetNotifications() const override { return FWanted; }
    void SetNotifications(const TNotificationSet& Value) override { FWanted = Value; }
    void NotifyHandler(TObject*, TNotificationType, void* CustomData, bool&) override
    {
        const auto* notice = static_cast<const TArrangementNotAvail*>(CustomData);
        Notices.push_back({notice->ReferenceNumber, notice->GuestNumber, notice->AllowOverbooking, notice->ShowMessage, notice->Message});
    }
    struct TNotice {
        int Reference, Guest;
        bool AllowOverbooking, ShowMessage;
        QString Message;
    };
    std::vector<TNotice> Notices;

private:
    TNotificationSet FWanted;
};
