#include "Units/availability/AvailabilityTL.h"

#include <algorithm>

namespace {

void Raise(int& AMax, int AIndex)
{
    if (AIndex > AMax)
        AMax = AIndex;
}

bool Given(int AIndex) { return AIndex >= 0 && AIndex < MaxCountIndex; }

}   // namespace

int TRoomBookingStatusParams::SingleHotel() const
{
    if (HotelNumberStr.isEmpty())
        return HotelNumber;
    bool single = false;
    const int number = HotelNumberStr.trimmed().toInt(&single);
    return single ? number : -1;
}

int TOccupancyCountList::IndexOf(int AID) const
{
    const auto it = std::lower_bound(FItems.cbegin(), FItems.cend(), AID,
                                     [](const TOccupanyCountRec& ARec, int AKey) { return ARec.ID < AKey; });
    return it != FItems.cend() && it->ID == AID ? int(it - FItems.cbegin()) : -1;
}

int TOccupancyCountList::Update(const TOccupanyCountRec& ARec, bool AAddTotalUnits, const TCountIndexes& AIndexes,
                                const TRoomTypeIndexSet& ARoomTypeIndexes)
{
    const int found = IndexOf(ARec.ID);
    if (found < 0) {
        TOccupanyCountRec added = ARec;
        Raise(added.MaxRoomTypeIndex, AIndexes.RoomType);
        Raise(added.MaxSegmentIndex, AIndexes.Segment);
        Raise(added.MaxPointOfSaleIndex, AIndexes.PointOfSale);
        Raise(added.MaxChannelIndex, AIndexes.Channel);
        Raise(added.MaxAllotmentIndex, AIndexes.Allotment);
        // The list stays in the order of its IDs, each once: the new one goes in its place.
        const auto at = std::lower_bound(FItems.begin(), FItems.end(), added.ID,
                                         [](const TOccupanyCountRec& ARec, int AKey) { return ARec.ID < AKey; });
        FItems.insert(at, added);
        return int(FItems.size()) - 1;
    }
    TOccupanyCountRec& stored = FItems[found];
    stored.Vacant += ARec.Vacant;
    stored.Sold += ARec.Sold;
    stored.FreeAllotments += ARec.FreeAllotments;
    stored.Occupied += ARec.Occupied;
    stored.OOO += ARec.OOO;
    stored.OFS += ARec.OFS;
    stored.Provisional += ARec.Provisional;
    stored.Tentative += ARec.Tentative;
    if (AAddTotalUnits)
        stored.TotalUnits += ARec.TotalUnits;
    if (!stored.ExtendedData)
        return found;
    stored.Insale += ARec.Insale;
    stored.InsalePrice += ARec.InsalePrice;
    stored.PAX += ARec.PAX;
    stored.SubVacant += ARec.SubVacant;
    stored.SubSold += ARec.SubSold;
    stored.SubOccupied += ARec.SubOccupied;
    stored.SubOOO += ARec.SubOOO;
    stored.SubOFS += ARec.SubOFS;
    stored.Confirmed += ARec.Confirmed;
    stored.Guaranteed += ARec.Guaranteed;
    stored.Waitinglist += ARec.Waitinglist;
    stored.Dayrooms += ARec.Dayrooms;
    if (Given(AIndexes.RoomType)) {
        stored.RoomType[AIndexes.RoomType] += ARec.RoomType[AIndexes.RoomType];
        Raise(stored.MaxRoomTypeIndex, AIndexes.RoomType);
    }
    if (Given(AIndexes.Segment)) {
        stored.Segment[AIndexes.Segment] += ARec.Segment[AIndexes.Segment];
        Raise(stored.MaxSegmentIndex, AIndexes.Segment);
    }
    if (Given(AIndexes.PointOfSale)) {
        stored.PointOfSale[AIndexes.PointOfSale] += ARec.PointOfSale[AIndexes.PointOfSale];
        Raise(stored.MaxPointOfSaleIndex, AIndexes.PointOfSale);
    }
    if (Given(AIndexes.Channel)) {
        stored.IsClosed[AIndexes.Channel] = stored.IsClosed[AIndexes.Channel] || ARec.IsClosed[AIndexes.Channel];
        Raise(stored.MaxChannelIndex, AIndexes.Channel);
    }
    if (Given(AIndexes.Allotment)) {
        stored.Allotment[AIndexes.Allotment] += ARec.Allotment[AIndexes.Allotment];
        Raise(stored.MaxAllotmentIndex, AIndexes.Allotment);
        stored.TotalAllotments += ARec.TotalAllotments;
        for (int i = 0; i < MaxCountIndex; ++i)
            if (ARoomTypeIndexes.test(std::size_t(i))) {
                stored.RoomType[i] += ARec.RoomType[i];
                Raise(stored.MaxRoomTypeIndex, i);
            }
    }
    return found;
}

int TAvailabilityCL::DateToID(TDateTime ADate)
{
    return YearOf(ADate) * 10000 + MonthOf(ADate) * 100 + DayOf(ADate);
}

TDateTime TAvailabilityCL::IDToDate(int AID)
{
    return EncodeDate(AID / 10000, AID % 10000 / 100, AID % 100);
}

int THotelList::Add(const THotelInfo& AInfo)
{
    FItems.append(AInfo);
    const int position = int(FItems.size()) - 1;
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const THotelInfo& A, const THotelInfo& B) { return A.HotelNumber < B.HotelNumber; });
    return position;
}

int THotelList::IndexOf(int AHotelNumber) const
{
    for (int i = 0; i < FItems.size(); ++i)
        if (FItems.at(i).HotelNumber == AHotelNumber)
            return i;
    return -1;
}

void TOccupanyCountRec::Clear(bool AExtended)
{
    ID = -1;
    TotalUnits = Vacant = Sold = FreeAllotments = Occupied = OOO = OFS = Provisional = Tentative = 0;
    ExtendedData = AExtended;
    if (!AExtended)
        return;
    Insale = 0;
    InsalePrice = 0;
    PAX = SubVacant = SubSold = SubOccupied = SubOOO = SubOFS = 0;
    Confirmed = Guaranteed = Waitinglist = Dayrooms = TotalAllotments = 0;
    MaxRoomTypeIndex = MaxChannelIndex = MaxAllotmentIndex = MaxSegmentIndex = MaxPointOfSaleIndex = -1;
    RoomType.fill(0);
    IsClosed.fill(false);
    Allotment.fill(0);
    Segment.fill(0);
    PointOfSale.fill(0);
}
