#pragma once
// TOTAStatusUpdate: tells every channel of the hotel that takes availability status the new
// status of the changed days, through the channel service's OTA_HotelAvailNotif (see
// OTADeltaUpdate.h for the road of a post). The twin of the inventory update, posted after it.
#include "Units/ota/OTADeltaUpdate.h"

class TOTAStatusUpdate : public TOTADeltaUpdate {
public:
    static const QString StateName;   // "TOTAStatusUpdate.PostOTASchema"

    TOTAStatusUpdate();

    // The availability action rows' rule (TOTADeltaUpdate::HasUpdateAction, group
    // OtaATAvailability).
    static bool HasUpdateAction(int ACustomerNumber, int ARequestorID, int ACustomerID, int ANumberOfLevels);

protected:
    void SelectChannels(TRateLevelChannelFX& AChannels) const override;
    void LogEntry(TOTAPostLog& APostLog, bool ASpecified) const override;
    void PrepareThread(TOTAVelkadoDirectWSThread& AThread) const override;
    bool Send(TOTAVelkadoDirectWS& AClient, const QString& ADeltaJson, bool ASpecified, const QString& AEchoToken) const override;
};
