#include "Units/reservations/ReservationFX.h"

#include "Units/data/DataComponents.h"
#include "Units/foundation/IntegerCL.h"

#include <memory>

TReservationStatus TReservationFX::GetStatus(int aReferenceNumber, int aGuestNumber)
{
    TReservationFX fx(nullptr, nullptr);
    fx.Properties->SetReferenceNumber(aReferenceNumber);
    fx.Properties->SetGuestNumber(aGuestNumber);
    fx.Open();
    if (fx.IsEmpty())
        return TReservationStatus::rsConfirmed;
    const int status = fx.Properties->Status();
    if (status < 0 || status > static_cast<int>(TReservationStatus::rsNone))
        return TReservationStatus::rsNone;
    return static_cast<TReservationStatus>(status);
}

void TReservationFX::SelectBySegmentNumberCSV(const QString& ASegmentNumberCSV)
{
    const TIntegerList segments = TIntegerList::Parse(ASegmentNumberCSV);
    if (!segments.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND MarketSegment IN (") + segments.CSV() + QLatin1Char(')'));
}

bool TReservationFX::UpdateDetailedReservationLog(TDbState* aState, int aReferenceNumber, int aGuestNumber,
                                                  int AFollowupNumber)
{
    TExtStoredProc sp(nullptr, QStringLiteral("UpdateDetailedReservationLog"), aState);
    sp.ParamByName(QStringLiteral("AReferenceNumber")).SetAsInteger(aReferenceNumber);
    sp.ParamByName(QStringLiteral("AGuestNumber")).SetAsInteger(aGuestNumber);
    sp.ParamByName(QStringLiteral("AFollowupNumber")).SetAsInteger(AFollowupNumber);
    sp.ExecProc();
    return true;
}
