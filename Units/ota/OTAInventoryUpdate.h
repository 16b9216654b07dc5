#pragma once
// TOTAInventoryUpdate: tells every channel of the hotel that takes inventory counts the new
// counts of the changed days, through the channel service's OTA_HotelInvCountNotif (see
// OTADeltaUpdate.h for the road of a post). The caller adds one record per changed day,
// posts, and posts the status update (OTAStatusUpdate.h) only when this succeeded.
#include "Units/ota/OTADeltaUpdate.h"

class TOTAInventoryUpdate : public TOTADeltaUpdate {
public:
    static const QString StateName;   // "TOTAInventoryUpdate.PostOTASchema"

    TOTAInventoryUpdate();

    // The inventory action rows' rule (TOTADeltaUpdate::HasUpdateAction, group OtaATInventory).
    static bool HasUpdateAction(int ACustomerNumber, int ARequestorID, int ACustomerID, int ANumberOfLevels);

    // Narrow the channel select: only channels with centralised allotment, only those that
    // count inventory per type, and those that send room-type availability (or not).
    bool OnlyCentralized = false;
    bool InvPerType = false;
    bool SendRoomTypeAvailability = false;
    // The end notification of every worker thread the posts start; it runs on the thread
    // that posted, after the worker's call.
    TNotifyEvent OnThreadTerminate;

protected:
    void SelectChannels(TRateLevelChannelFX& AChannels) const override;
    void LogEntry(TOTAPostLog& APostLog, bool ASpecified) const override;
    void PrepareThread(TOTAVelkadoDirectWSThread& AThread) const override;
    bool Send(TOTAVelkadoDirectWS& AClient, const QString& ADeltaJson, bool ASpecified, const QString& AEchoToken) const override;
};
