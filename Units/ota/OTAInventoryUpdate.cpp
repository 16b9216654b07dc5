#include "Units/ota/OTAInventoryUpdate.h"

#include "Units/availability/RateLevelChannelFX.h"
#include "Units/ota/OTAPostLog.h"
#include "Units/ota/OTAVelkadoDirectWS.h"
#include "Units/ota/OTAVelkadoDirectWSThread.h"

const QString TOTAInventoryUpdate::StateName = QStringLiteral("TOTAInventoryUpdate.PostOTASchema");

TOTAInventoryUpdate::TOTAInventoryUpdate()
    : TOTADeltaUpdate({StateName, TOtaActionType::OtaATInventory, QStringLiteral("Inventory"), QStringLiteral("OTA_HotelInvCountNotif"),
                       QStringLiteral("Error sending inventory. Exception: ")})
{
}

bool TOTAInventoryUpdate::HasUpdateAction(int ACustomerNumber, int ARequestorID, int ACustomerID, int ANumberOfLevels)
{
    return TOTADeltaUpdate::HasUpdateAction(TOtaActionType::OtaATInventory, ACustomerNumber, ARequestorID, ACustomerID,
                                            ANumberOfLevels);
}

void TOTAInventoryUpdate::SelectChannels(TRateLevelChannelFX& AChannels) const
{
    AChannels.SelectForOTAUpdate(-1, true, HotelCode, false, TOTARootGroup::orgHotelInvCountNotif, OnlyCentralized, InvPerType,
                                 SendRoomTypeAvailability, false);
}

void TOTAInventoryUpdate::LogEntry(TOTAPostLog& APostLog, bool ASpecified) const
{
    APostLog.LogInvCountNotif(SpecificRateLevelId, SyncRequestId, ASpecified, false, TOTAGroupAction::OTAgaCreate, false);
}

void TOTAInventoryUpdate::PrepareThread(TOTAVelkadoDirectWSThread& AThread) const
{
    AThread.SetSendType(TOTARootType::ortOTA_HotelInvCountNotifRQ);
    AThread.OnTerminate = OnThreadTerminate;
    AThread.SetGroup(false);
    AThread.SetGroupAction(TOTAGroupAction::OTAgaCreate);
}

bool TOTAInventoryUpdate::Send(TOTAVelkadoDirectWS& AClient, const QString& ADeltaJson, bool ASpecified,
                               const QString& AEchoToken) const
{
    return AClient.OTA_HotelInvCountNotif(ADeltaJson, SpecificRateLevelId, SyncRequestId, ASpecified, false,
                                          TOTAGroupAction::OTAgaCreate, AEchoToken);
}
