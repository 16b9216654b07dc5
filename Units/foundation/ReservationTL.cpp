#include "Units/foundation/ReservationTL.h"

#include "Platform/rtl/Exception.h"

#include <memory>

namespace {

std::unique_ptr<TReservationInfoComparer> GReservationInfoComparer;
std::unique_ptr<TRoomlineInfoComparer> GRoomlineInfoComparer;
std::unique_ptr<THistoryRecordComparer> GHistoryRecordComparer;

int CompareInt(int Left, int Right)
{
    return Left < Right ? -1 : Left > Right ? 1 : 0;
}

template <typename T>
const T& Started(const std::unique_ptr<T>& AComparer, const char* AName)
{
    if (!AComparer)
        throw Exception(QStringLiteral("ReservationTL: the comparer %1 does not exist before the unit starts or after it ends")
                            .arg(QLatin1String(AName)));
    return *AComparer;
}

}   // namespace

int TReservationInfoComparer::Compare(const TReservationInfo& Left, const TReservationInfo& Right) const
{
    const int byReference = CompareInt(Left.ReferenceNumber, Right.ReferenceNumber);
    return byReference != 0 ? byReference : CompareInt(Left.GuestNumber, Right.GuestNumber);
}

int TRoomlineInfoComparer::Compare(const TRoomlineInfo& Left, const TRoomlineInfo& Right) const
{
    return CompareInt(Left.LineNumber, Right.LineNumber);
}

int THistoryRecordComparer::Compare(const THistoryRecord& Left, const THistoryRecord& Right) const
{
    const int byOld = Left.OldValue.compare(Right.OldValue, Qt::CaseSensitive);
    if (byOld != 0)
        return byOld < 0 ? -1 : 1;
    const int byNew = Left.NewValue.compare(Right.NewValue, Qt::CaseSensitive);
    return byNew < 0 ? -1 : byNew > 0 ? 1 : 0;
}

const TReservationInfoComparer& ReservationInfoComparer()
{
    return Started(GReservationInfoComparer, "TReservationInfo");
}

const TRoomlineInfoComparer& RoomlineInfoComparer()
{
    return Started(GRoomlineInfoComparer, "TRoomlineInfo");
}

const THistoryRecordComparer& HistoryRecordComparer()
{
    return Started(GHistoryRecordComparer, "THistoryRecord");
}

namespace ReservationTL {

void TUnitController::Initialization()
{
    GReservationInfoComparer = std::make_unique<TReservationInfoComparer>();
    GRoomlineInfoComparer = std::make_unique<TRoomlineInfoComparer>();
    GHistoryRecordComparer = std::make_unique<THistoryRecordComparer>();
}

void TUnitController::Finalization()
{
    GReservationInfoComparer.reset();
    GRoomlineInfoComparer.reset();
    GHistoryRecordComparer.reset();
}

}   // namespace ReservationTL
