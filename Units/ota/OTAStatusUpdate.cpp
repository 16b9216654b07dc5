#include "Units/ota/OTAStatusUpdate.h"

#include "Units/availability/RateLevelChannelFX.h"
#include "Units/ota/OTAPostLog.h"
#include "Units/ota/OTAVelkadoDirectWS.h"
#include "Units/ota/OTAVelkadoDirectWSThread.h"

const QString TOTAStatusUpdate::StateName = QStringLiteral("TOTAStatusUpdate.PostOTASchema");

TOTAStatusUpdate::TOTAStatusUpdate()
    : TOTADeltaUpdate({StateName, TOtaActionType::OtaATAvailability, QStringLiteral("Status"), QStringLiteral("OTA_HotelAvailNotif"),
                       QStringLiteral("Error sending status. Exception: ")})
{
}

bool TOTAStatusUpdate::HasUpdateAction(int ACustomerNumber, int ARequestorID, int ACustomerID, int ANumberOfLevels)
{
    return TOTADeltaUpdate::HasUpdateAction(TOtaActionType::OtaATAvailability, ACustomerNumber, ARequestorID, ACustomerID,
                                            ANumberOfLevels);
}

void TOTAStatusUpdate::SelectChannels(TRateLevelChannelFX& AChannels) const
{
    AChannels.SelectForOTAUpdate(-1, true, HotelCode, false, TOTARootGroup::orgHotelAvailNotif, false, false, false, false);
}

void TOTAStatusUpdate::LogEntry(TOTAPostLog& APostLog, bool ASpecified) const
{
    APostLog.LogAvailNotif(SpecificRateLevelId, SyncRequestId, ASpecified, false);
}

// No end notification, and group and group action stay as the thread has them.
void TOTAStatusUpdate::PrepareThread(TOTAVelkadoDirectWSThread& AThread) const
{
    AThread.SetSendType(TOTARootType::ortOTA_HotelAvailNotifRQ);
}

bool TOTAStatusUpdate::Send(TOTAVelkadoDirectWS& AClient, const QString& ADeltaJson, bool ASpecified,
                            const QString& AEchoToken) const
{
    return AClient.OTA_HotelAvailNotif(ADeltaJson, SpecificRateLevelId, SyncRequestId, ASpecified, AEchoToken);
}
