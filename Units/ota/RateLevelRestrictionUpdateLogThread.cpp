#include "Units/ota/RateLevelRestrictionUpdateLogThread.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Units/availability/AvailabilityComponent.h"
#include "Units/availability/AvailabilityTL.h"
#include "Units/availability/RateLevelRoomTypeRestrictionXTabFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/ProcessLog.h"

#include <mutex>

const QString TrlrUpdateLogThread::StateName = QStringLiteral("TrlrUpdateLogThread.Execute");

namespace RateLevelRestrictionUpdateLog {

namespace {

std::mutex SeamLock;
TSeam Seam;

TSeam CurrentSeam()
{
    std::lock_guard lock(SeamLock);
    return Seam;
}

void LogLine(const QString& AText)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letDebug, AText);
}

}   // namespace

void SetSeam(TSeam ASeam)
{
    std::lock_guard lock(SeamLock);
    Seam = std::move(ASeam);
}

void Run(const QString& AStateName)
{
    const TSeam seam = CurrentSeam();
    // Every hotel, room type and channel, without percentages.
    TCalculateAvailabilityRec request;
    request.Clear();
    request.CalculatePercents = false;
    TDbState* state = TXState::Get(AStateName, nullptr, true);
    try {
        {
            TAvailabilityComponent availability(TCalledFrom::cfOccupancy);
            TDateTime previousDay = 0;
            TRateLevelRoomTypeRestrictionXTabFX restrictions(nullptr, state);
            restrictions.SelectForUpdateLog();
            TBasicClient& rows = *restrictions.Client();
            rows.Open();
            TBasicClient& vacant = *availability.VacantRooms().Client();
            // The rows come by day: the availability of a day is computed once.
            for (rows.First(); !rows.Eof(); rows.Next()) {
                const TDateTime day = DateOf(rows.FieldByName(QStringLiteral("DateStamp"))->AsDateTime());
                if (day != previousDay) {
                    request.StartDate = day;
                    request.EndDate = day;
                    if (seam.BeforeCalculate)
                        seam.BeforeCalculate();
                    availability.CalculateAvailability(request, false);
                    if (seam.AfterCalculate)
                        seam.AfterCalculate(vacant);
                }
                vacant.First();
                if (vacant.Locate(QStringLiteral("RoomTypeNumber"),
                                  Variant(rows.FieldByName(QStringLiteral("FKRoomTypeNumber"))->AsInteger()))) {
                    rows.Edit();
                    rows.FieldByName(QStringLiteral("RoomsAvailableRoomType"))
                        ->SetAsInteger(vacant.FieldByName(QStringLiteral("Vacant"))->AsInteger());
                    rows.Post();
                    if (!rows.ApplyUpdates())
                        throw Exception(QStringLiteral("%1: the free rooms of a restriction row were not written").arg(AStateName));
                }
                previousDay = day;
            }
        }
        TXState::Drop(state, true);
    } catch (...) {
        // The rows stay pending for a later run.
        TXState::Drop(state, false);
    }
}

}   // namespace RateLevelRestrictionUpdateLog

void TrlrUpdateLogThread::StartFreeOnTerminate()
{
    auto* thread = new TrlrUpdateLogThread();
    // Freed on the thread that made it, once its run has ended.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void TrlrUpdateLogThread::run()
{
    // Linux has no COM apartments: nothing to initialise for the thread.
    const RateLevelRestrictionUpdateLog::TSeam seam = RateLevelRestrictionUpdateLog::CurrentSeam();
    RateLevelRestrictionUpdateLog::LogLine(QStringLiteral("TrlrUpdateLogThread.Execute Start"));
    try {
        RateLevelRestrictionUpdateLog::Run(StateName);
        RateLevelRestrictionUpdateLog::LogLine(QStringLiteral("TrlrUpdateLogThread.Execute Done"));
    } catch (...) {
        // Only the state could not be taken: the thread ends without its last line.
    }
    if (seam.ThreadEnded)
        seam.ThreadEnded();
}
