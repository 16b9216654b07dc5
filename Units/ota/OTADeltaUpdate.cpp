#include "Units/ota/OTADeltaUpdate.h"

#include "Units/availability/RateLevelChannelFX.h"
#include "Units/data/BaseX.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/ota/CustomerOTAActionFX.h"
#include "Units/ota/OTAPostLog.h"
#include "Units/ota/OTAVelkadoDirectWS.h"
#include "Units/ota/OTAVelkadoDirectWSThread.h"

#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"

#include <memory>
#include <set>

namespace {

// The highest action type the update rule reads; larger ones are another reader's.
constexpr int HighestUpdateActionType = 7;
// The action that lets one rate level, and the one that lets two or more, be updated.
constexpr int ActionSingleLevel = 1;
constexpr int ActionSeveralLevels = 0;

void LogLine(TLogEntryType AType, const QString& AText)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(AType, AText);
}

}   // namespace

void TOTADeltaUpdate::Add(const TOTADeltaRec& ADeltaRecord)
{
    if (!FDeltaPeriodSpecified.contains(ADeltaRecord))
        FDeltaPeriodSpecified.append(ADeltaRecord);
}

bool TOTADeltaUpdate::HasUpdateAction(TOtaActionType AActionGroup, int ACustomerNumber, int ARequestorID, int ACustomerID,
                                      int ANumberOfLevels)
{
    TCustomerOTAActionFX actions;
    actions.Properties->SetFKCustomerNumber(ACustomerNumber);
    actions.Properties->SetFKRequestorId(ARequestorID);
    actions.Properties->SetFKCustomerId(ACustomerID);
    actions.Properties->SetActionGroup(int(AActionGroup));
    actions.Open();
    std::set<int> types;
    for (actions.First(); !actions.Eof(); actions.Next()) {
        const int type = actions.Properties->ActionType();
        if (type <= HighestUpdateActionType)
            types.insert(type);
    }
    if (ANumberOfLevels == 1)
        return types.contains(ActionSingleLevel);
    if (ANumberOfLevels >= 2)
        return types.contains(ActionSeveralLevels);
    return false;
}

bool TOTADeltaUpdate::PostOTASchema()
{
    if (FDeltaPeriodSpecified.isEmpty())
        return true;
    TDbState* state = TXState::Get(FKind.StateName, nullptr, true);
    bool result = true;
    bool goOn = true;
    try {
        TRateLevelChannelFX channels(nullptr, state);
        SelectChannels(channels);
        channels.Open();
        for (channels.First(); !channels.Eof(); channels.Next()) {
            HotelCode = channels.FieldByName(QStringLiteral("HotelCode"))->AsString();
            const bool outboundPerDay = channels.FieldByName(QStringLiteral("OutboundPerDay"))->AsBoolean();
            const int customerID = channels.FieldByName(QStringLiteral("CustomerID"))->AsInteger();
            const int requestorID = channels.FieldByName(QStringLiteral("RequestorID"))->AsInteger();
            const int customerNumber = channels.FieldByName(QStringLiteral("CustomerNumber"))->AsInteger();
            if (!HasUpdateAction(FKind.ActionGroup, customerNumber, requestorID, customerID,
                                 TRateLevelChannelFX::NumberOfLevels(requestorID)))
                continue;
            if (outboundPerDay) {
                for (const TOTADeltaRec& rec : FDeltaPeriodSpecified) {
                    const TDateTime last = DateOf(rec.ToDate);
                    for (TDateTime day = DateOf(rec.FromDate); day <= last; day = IncDay(day)) {
                        TOTADeltaRec oneDay = rec;
                        oneDay.FromDate = day;
                        oneDay.ToDate = day;
                        const TOTADeltaList single{oneDay};
                        goOn = goOn && PostDeltaList(state, single, true);
                        if (result)
                            result = goOn;
                    }
                }
            } else {
                goOn = goOn && PostDeltaList(state, FDeltaPeriodSpecified, true);
                if (result)
                    result = goOn;
            }
        }
        channels.Close();
    } catch (...) {
        TXState::Drop(state, false);
        throw;
    }
    TXState::Drop(state, true);
    return result;
}

bool TOTADeltaUpdate::PostDeltaList(TDbState* AState, const TOTADeltaList& ADeltaList, bool ASpecified)
{
    const QString echoToken = QString::number(TIdentityFX::GetNextAutoCreate(TIdentityType::idtOTAEchoToken, -1, nullptr));
    {
        TOTAPostLog postLog(AState, HotelCode, echoToken, &ADeltaList);
        LogEntry(postLog, ASpecified);
    }
    bool result = false;
    try {
        if (TOTAVelkadoDirectHelper::GetSendAsynchronous()) {
            LogLine(TLogEntryType::letDebug, QStringLiteral("Going to send %1 via TOTAVelkadoDirectWSThread.%2. HotelCode=")
                                                 .arg(FKind.Subject, FKind.Operation) +
                                             HotelCode);
            auto thread = std::make_unique<TOTAVelkadoDirectWSThread>();
            thread->SetBatch(true);
            thread->SetHotelCode(HotelCode);
            thread->SetEchoToken(echoToken);
            thread->SetDelta(OTADeltaListToJson(ADeltaList));
            thread->SetSpecificRateLevelId(SpecificRateLevelId);
            thread->SetSyncRequestId(SyncRequestId);
            thread->SetSpecified(ASpecified);
            PrepareThread(*thread);
            TOTAVelkadoDirectWSThread::StartFreeOnTerminate(std::move(thread));
            result = true;
        } else {
            LogLine(TLogEntryType::letDebug,
                    QStringLiteral("Going to send %1 via TOTAVelkadoDirectWS.%2. HotelCode=").arg(FKind.Subject, FKind.Operation) +
                        HotelCode);
            TOTAVelkadoDirectWS client(HotelCode, true);
            result = Send(client, OTADeltaListToJson(ADeltaList), ASpecified, echoToken);
        }
        // Also after a refused direct call, whose refusal the result carries.
        LogLine(TLogEntryType::letDebug, FKind.Subject + QStringLiteral(" is sent"));
    } catch (const std::exception& e) {
        LogLine(TLogEntryType::letError, FKind.ErrorLine + ExceptionMessage(e));
        result = false;
    } catch (...) {
        LogLine(TLogEntryType::letError, FKind.ErrorLine + QStringLiteral("unknown exception"));
        result = false;
    }
    return result;
}
