#include "Units/foundation/ReservationTL.h"

#include "Platform/rtl/Exception.h"

#include <initializer_list>
#include <memory>
#include <utility>

TReservationListColumns ReservationListAllColumns;
TReservationListColumns ReservationListDefaultColumns;
TReservationListColumns ReservationListChainColumns;

namespace {

std::unique_ptr<TReservationInfoComparer> GReservationInfoComparer;
std::unique_ptr<TRoomlineInfoComparer> GRoomlineInfoComparer;
std::unique_ptr<THistoryRecordComparer> GHistoryRecordComparer;

// Positions of the reservation list's column table.
namespace Column {
constexpr int Hotel = 0;
constexpr int Phone = 6;
constexpr int CRSConfirmation = 8;
constexpr int CRSLegNo = 9;
constexpr int RoomType = 14;
constexpr int Adults = 16;
constexpr int Children2 = 18;
constexpr int KVXStatus = 32;
constexpr int KVXCustomerId = 36;
constexpr int GroupName = 37;
constexpr int DoAnonymize = 38;
}   // namespace Column

TReservationListColumns Columns(std::initializer_list<std::pair<int, int>> ARanges)
{
    TReservationListColumns columns;
    for (const auto& [first, last] : ARanges)
        for (int i = first; i <= last; ++i)
            columns.set(std::size_t(i));
    return columns;
}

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
    using namespace Column;
    ReservationListAllColumns = Columns({{Hotel, GroupName - 1}, {DoAnonymize, DoAnonymize}});
    ReservationListDefaultColumns = Columns({{Hotel, Phone},
                                             {CRSConfirmation, RoomType},
                                             {Adults, Children2},
                                             {KVXStatus, KVXCustomerId},
                                             {DoAnonymize, DoAnonymize}});
    ReservationListChainColumns = Columns({{CRSConfirmation, CRSLegNo}, {KVXStatus, KVXCustomerId}});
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
