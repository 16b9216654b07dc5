#include "Units/availability/AvailabilityComponent.h"

#include "Platform/dataset/Field.h"
#include "Units/availability/AllotmentFX.h"
#include "Units/availability/AllotmentLineFX.h"
#include "Units/availability/ChannelServices.h"
#include "Units/availability/ColorMX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/PointOfSalesFX.h"
#include "Units/foundation/SystemCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/reservations/SegmentFX.h"
#include "Units/rooms/RoomTypeRoomTypeXTABFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <algorithm>
#include <cmath>

namespace {

bool Setting(TSetting ASetting, int ACustomerNumber = 0) { return THotelSetupTX::SettingBool(ASetting, ACustomerNumber); }

int Position(const QList<int>& AList, int AValue)
{
    const int index = int(AList.indexOf(AValue));
    return index >= 0 && index < MaxCountIndex ? index : -1;
}

}   // namespace

// ---------------------------------------------------------------------------------------
int TAvailabilityHotelList::Add(const THotelInfo& AInfo)
{
    const int position = THotelList::Add(AInfo);
    if (Setting(TSetting::hsEnableRoomInRoom, AInfo.HotelCustomerNumber) && !FRoomInRoomList.contains(AInfo.HotelCustomerNumber))
        FRoomInRoomList.append(AInfo.HotelCustomerNumber);
    return position;
}

void TAvailabilityHotelList::Clear()
{
    THotelList::Clear();
    FRoomInRoomList.clear();
}

// ---------------------------------------------------------------------------------------
TAvailabilityComponent::TAvailabilityComponent(TCalledFrom ACalledFrom)
    : FVacantRooms(std::make_unique<TVacantRoomsFX>()),
      FRoomBookingStatusYield(std::make_unique<TRoomBookingStatusYieldFX>()),
      FRoomBookingStatusInsale(std::make_unique<TRoomBookingStatusInsaleFX>()),
      FOccupancyPercentAll(std::make_unique<TOccupancyPercentClient>()),
      FOccupancyPercentRooms(std::make_unique<TOccupancyPercentClient>()),
      FOccupancyPercentSubRooms(std::make_unique<TOccupancyPercentClient>()),
      FOccupancyPlan(std::make_unique<TClientDataSet>()),
      FCalledFrom(ACalledFrom)
{
    const bool extended = ACalledFrom == TCalledFrom::cfRoomtype;
    const TOccupancyTotalSizes sizes = extended ? TOccupancyTotalSizes::OfDatabase() : TOccupancyTotalSizes();
    FOccupancyTotalAll = std::make_unique<TOccupancyTotalClient>(nullptr, extended, sizes);
    FOccupancyTotalRooms = std::make_unique<TOccupancyTotalClient>(nullptr, extended, sizes);
    FOccupancyTotalSubRooms = std::make_unique<TOccupancyTotalClient>(nullptr, extended, sizes);
    if (extended) {
        FHasAllotments = !TAllotmentFX::Shared()->Client()->IsEmpty();
        if (GetLoginSMX().HasAccess(TSelectorAreaFunctions::afExecBooking, AvailabilityComponent::ChannelRestrictionFunction) !=
            TAccessLevel::alNoAccess)
            FHasChannels = TRateLevelChannelFX::CountMaxAvailableChannelsPerHotel() > 0;
    }
}

TAvailabilityComponent::~TAvailabilityComponent() = default;

TOccupancyPercentClient& TAvailabilityComponent::OccupancyPercent()
{
    switch (FActiveFilter) {
    case TShowRoomOption::sroRooms: return *FOccupancyPercentRooms;
    case TShowRoomOption::sroBeds: return *FOccupancyPercentSubRooms;
    default: return *FOccupancyPercentAll;
    }
}

TOccupancyTotalClient& TAvailabilityComponent::OccupancyTotal()
{
    switch (FActiveFilter) {
    case TShowRoomOption::sroRooms: return *FOccupancyTotalRooms;
    case TShowRoomOption::sroBeds: return *FOccupancyTotalSubRooms;
    default: return *FOccupancyTotalAll;
    }
}

void TAvailabilityComponent::SetActiveFilter(TShowRoomOption AOption)
{
    FActiveFilter = AOption;
    if (!FVacantRooms->HasClient() || !FVacantRooms->Client()->Active())
        return;
    TBasicClient& rows = *FVacantRooms->Client();
    switch (AOption) {
    case TShowRoomOption::sroRooms:
        rows.SetFilter(QStringLiteral("IsSubRoomType = 0"));
        rows.SetFiltered(true);
        break;
    case TShowRoomOption::sroBeds:
        rows.SetFilter(QStringLiteral("IsSubRoomType = 1"));
        rows.SetFiltered(true);
        break;
    default:
        rows.SetFiltered(false);
        rows.SetFilter(QString());
        break;
    }
}

// ---------------------------------------------------------------------------------------
bool TAvailabilityComponent::CalculateAvailability(const TCalculateAvailabilityRec& ACalcAvail, bool AHandleException)
{
    try {
        FVacantRooms->Close();
        if (FVacantRooms->HasClient())
            FVacantRooms->Client()->Close();
        const bool extended = ACalcAvail.PopulateExtendedData != TExtendedData::edNone;
        if (extended) {
            FRoomBookingStatusYield->Close();
            FRoomBookingStatusInsale->Close();
        }
        FillHotels(ACalcAvail.HotelNumberCSV);
        FillRoomTypes(ACalcAvail.RoomTypeCSV);
        TRoomBookingStatusParams params;
        params.StartDate = ACalcAvail.StartDate;
        params.EndDate = ACalcAvail.EndDate;
        params.HotelNumberStr = ACalcAvail.HotelNumberCSV;
        params.SoldRoomType = ACalcAvail.SoldRoomType;
        params.RoomTypeNumberStr = ACalcAvail.RoomTypeCSV;
        params.IncludeOccupiedInOFS = Setting(TSetting::hsIncludeOccupiedInOFS);
        params.IncludeAllotment = Setting(TSetting::hsVacantRoomsInclAllotment);
        params.IncludeSegments = ACalcAvail.PopulateExtendedData == TExtendedData::edSegment;
        params.IncludePointOfSale = ACalcAvail.PopulateExtendedData == TExtendedData::edPointOfSale;
        FVacantRooms->OpenVacantBetweenDates(params);
        if (extended) {
            FRoomBookingStatusYield->OpenBetweenDates(params);
            FRoomBookingStatusInsale->OpenBetweenDates(params);
            FChannelCSV = ACalcAvail.ChannelCSV.isEmpty() ? QString() : QStringLiteral(",%1,").arg(ACalcAvail.ChannelCSV);
        }
        return CalculateAvailabilityNoRead(ACalcAvail);
    } catch (...) {
        if (AHandleException)
            return false;
        throw;
    }
}

bool TAvailabilityComponent::CalculateAvailabilityNoRead(const TCalculateAvailabilityRec& ACalcAvail)
{
    for (TClientDataSet* data : std::initializer_list<TClientDataSet*>{
             FOccupancyPercentAll.get(), FOccupancyPercentRooms.get(), FOccupancyPercentSubRooms.get(),
             FOccupancyTotalAll.get(), FOccupancyTotalRooms.get(), FOccupancyTotalSubRooms.get()})
        data->EmptyDataSet();
    FOccFrequence = ACalcAvail.OccFrequence;
    bool result = AdjustSoldAndVacant(ACalcAvail.InclAllotment, ACalcAvail.InclMainCourse);
    if (result && ACalcAvail.CalculateAlternativeAvailability)
        result = AlternativeAvailability();
    if (result) {
        using enum TShowRoomOption;
        switch (ACalcAvail.PopulateExtendedData) {
        case TExtendedData::edAllotment:
            CalculateCounts(sroBoth, true, std::pair{ACalcAvail.StartDate, ACalcAvail.EndDate});
            break;
        case TExtendedData::edNone:
            if (ACalcAvail.CalculatePercents)
                for (const TShowRoomOption option : {sroBoth, sroRooms, sroBeds})
                    CalculateCounts(option, false, std::nullopt);
            break;
        default: CalculateCounts(sroBoth, true, std::nullopt); break;
        }
    }
    if (FVacantRooms->HasClient() && FVacantRooms->Client()->Active())
        FVacantRooms->Client()->First();
    return result;
}

void TAvailabilityComponent::FillHotels(const QString& AHotelNumberCSV)
{
    FHotelList.Clear();
    QList<int> added;   // hotel customer numbers in the order added
    if (!AHotelNumberCSV.trimmed().isEmpty())
        for (const QString& item : AHotelNumberCSV.split(u',')) {
            bool ok = false;
            int hotel = item.trimmed().toInt(&ok);
            if (!ok)
                hotel = -1;
            int customer = 0;
            if (hotel >= 0 && !TCustomerFX::GetCustomerNumberFromHotelNumber(hotel, customer))
                customer = 0;
            FHotelList.Add({hotel, customer});
            added << customer;
        }
    const QList<int>& roomInRoom = FHotelList.RoomInRoomList();
    if (FHotelList.Count() == 0)
        FHotelCustomerNumber = 0;
    else if (FHotelList.Count() == 1)
        FHotelCustomerNumber = FHotelList.Items(0).HotelCustomerNumber;
    else if (roomInRoom.isEmpty())
        FHotelCustomerNumber = GetLoginSMX().HotelCustomerNumber();
    else if (roomInRoom.size() == 1)
        FHotelCustomerNumber = roomInRoom.first();
    else {
        const int user = GetLoginSMX().HotelCustomerNumber();
        FHotelCustomerNumber = roomInRoom.contains(user) ? user : roomInRoom.first();
    }
}

int TAvailabilityComponent::FirstHotel() const { return FHotelList.Count() > 0 ? FHotelList.Items(0).HotelNumber : -1; }

void TAvailabilityComponent::FillRoomTypes(const QString& ARoomTypeCSV)
{
    FRoomTypeList.Clear();
    TRoomTypeFX& shared = *TRoomTypeFX::Shared();
    TBasicClient& rows = *shared.Client();
    const auto consider = [this, &rows] {
        const TField* hotel = rows.FieldByName(QStringLiteral("HotelNumber"));
        if (FHotelList.Count() > 0 && !hotel->IsNull() && FHotelList.IndexOf(hotel->AsInteger()) < 0)
            return;
        auto info = std::make_unique<TRoomTypeInfo>();
        info->RoomTypeNumber = rows.FieldByName(QStringLiteral("RoomTypeNumber"))->AsInteger();
        info->NumberOfRooms = uint16_t(rows.FieldByName(QStringLiteral("NumberOfRooms"))->AsInteger());
        info->ParentRoomTypeNumber = rows.FieldByName(QStringLiteral("ParentRoomTypeNumber"))->AsInteger();
        FRoomTypeList.Add(std::move(info));
    };
    const TBookmark kept = rows.GetBookmark();
    if (ARoomTypeCSV.trimmed().isEmpty())
        for (rows.First(); !rows.Eof(); rows.Next())
            consider();
    else
        for (const QString& item : ARoomTypeCSV.split(u',')) {
            bool ok = false;
            const int number = item.trimmed().toInt(&ok);
            if (rows.Locate(QStringLiteral("RoomTypeNumber"), Variant(ok ? number : 0)))
                consider();
        }
    if (rows.BookmarkValid(kept))
        rows.GotoBookmark(kept);
    FTotalUnits = FTotalRooms = FTotalSubRooms = 0;
    for (int i = 0; i < FRoomTypeList.Count(); ++i) {
        const TRoomTypeInfo& type = *FRoomTypeList.Items(i);
        FTotalUnits += type.NumberOfRooms;
        (type.ParentRoomTypeNumber != 0 ? FTotalSubRooms : FTotalRooms) += type.NumberOfRooms;
    }
}

bool TAvailabilityComponent::AdjustSoldAndVacant(bool AInclAllotment, bool AInclMainCourse)
{
    try {
        const bool inclAllotmentSetting = Setting(TSetting::hsVacantRoomsInclAllotment);
        const bool mainCourse = Setting(TSetting::hsInternalCourseProduction, FHotelCustomerNumber) && !AInclMainCourse;
        const TDateTime today = DateOf(THotelSetupTX::SystemDateGet());
        TVacantRoomsFX& fx = *FVacantRooms;
        TBasicClient& rows = *fx.Client();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            int sold = fx.SoldOrig();
            int vacant = fx.VacantOrig();
            const int free = fx.FreeRoomsAllotment();
            if (inclAllotmentSetting && !AInclAllotment && DateOf(fx.DateStamp()) >= today) {
                sold -= free;
                vacant += free;
            } else if (!inclAllotmentSetting && AInclAllotment) {
                sold += free;
                vacant -= free;
            }
            if (mainCourse)
                sold -= fx.MainCourse();
            fx.SetSold(sold);
            fx.SetVacant(vacant);
            rows.Post();
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool TAvailabilityComponent::AlternativeAvailability()
{
    TBasicClient& rows = *FVacantRooms->Client();
    TClientDataSet second;
    second.CloneCursor(rows);
    try {
        TRoomTypeRoomTypeXTABFX& links = *TRoomTypeRoomTypeXTABFX::SharedByPriority();
        TBasicClient& linkRows = *links.Client();
        for (linkRows.First(); !linkRows.Eof(); linkRows.Next()) {
            const int primary = links.Properties->PrimaryRoomTypeNumber();
            const int secondary = links.Properties->SecondayRoomTypeNumber();
            rows.SetFilter(QStringLiteral("RoomTypeNumber=%1").arg(primary));
            rows.SetFiltered(true);
            for (rows.First(); !rows.Eof(); rows.Next()) {
                const int vacant = rows.FieldByName(QStringLiteral("Vacant"))->AsInteger();
                if (vacant >= 0)
                    continue;
                if (!second.Locate(QStringLiteral("DateStamp;RoomTypeNumber"),
                                   {rows.FieldByName(QStringLiteral("DateStamp"))->Value(), Variant(secondary)}))
                    continue;
                const int n = std::min(-vacant, second.FieldByName(QStringLiteral("Vacant"))->AsInteger());
                if (n <= 0)
                    continue;
                second.Edit();
                second.FieldByName(QStringLiteral("Vacant"))->SetAsInteger(second.FieldByName(QStringLiteral("Vacant"))->AsInteger() - n);
                second.FieldByName(QStringLiteral("Sold"))->SetAsInteger(second.FieldByName(QStringLiteral("Sold"))->AsInteger() + n);
                second.Post();
                rows.Edit();
                rows.FieldByName(QStringLiteral("Vacant"))->SetAsInteger(vacant + n);
                rows.FieldByName(QStringLiteral("Sold"))->SetAsInteger(rows.FieldByName(QStringLiteral("Sold"))->AsInteger() - n);
                rows.Post();
            }
        }
    } catch (...) {
        rows.SetFiltered(false);
        rows.SetFilter(QString());
        throw;
    }
    rows.SetFiltered(false);
    rows.SetFilter(QString());
    return true;
}

void TAvailabilityComponent::ChooseUseOccupied(TShowRoomOption AOption)
{
    if (FCalledFrom == TCalledFrom::cfRoomtype) {
        FUseOccupied = TUseOccupied::uoAddToSold;
        return;
    }
    const int mask = AOption == TShowRoomOption::sroRooms ? 1 : AOption == TShowRoomOption::sroBeds ? 2 : 4;
    const bool occupancy = FCalledFrom == TCalledFrom::cfOccupancy;
    const std::pair<TSetting, TUseOccupied> rules[] = {
        {occupancy ? TSetting::hsRiROccOccupancyOccAdded : TSetting::hsRiROccHotelManagerOccAdded, TUseOccupied::uoAddToSold},
        {occupancy ? TSetting::hsRiROccOccupancyOccSubtracted : TSetting::hsRiROccHotelManagerOccSubtracted,
         TUseOccupied::uoSubtractFromTotal},
        {occupancy ? TSetting::hsRiROccOccupancyOccNotUsed : TSetting::hsRiROccHotelManagerOccNotUsed, TUseOccupied::uoDontUse}};
    FUseOccupied = TUseOccupied::uoDontUse;
    for (const auto& [setting, use] : rules)
        if ((THotelSetupTX::SettingInt(setting, FHotelCustomerNumber) & mask) == mask) {
            FUseOccupied = use;
            return;
        }
}

double TAvailabilityComponent::CalcPercent(const TOccupanyCountRec& ARec, bool AIgnoreSettings) const
{
    double total = ARec.TotalUnits;
    if (!AIgnoreSettings) {
        if (Setting(TSetting::hsPercentOfOccupiedBedsDependsOnOOO))
            total -= ARec.OOO;
        if (Setting(TSetting::hsPercentOfOccupiedBedsDependsOnOOS))
            total -= ARec.OFS;
    }
    if (total <= 0)
        return 0;
    switch (FUseOccupied) {
    case TUseOccupied::uoAddToSold: return (ARec.Sold + ARec.Occupied) / total * 100;
    case TUseOccupied::uoSubtractFromTotal: return total - ARec.Occupied <= 0 ? 0 : ARec.Sold / (total - ARec.Occupied) * 100;
    default: return ARec.Sold / total * 100;
    }
}

namespace {
// The numbers of a shared code table in its order, without a first row numbered 0, and 0
// appended as "none" when there are any.
template <typename FX>
QList<int> NumbersWithNone(FX& AShared)
{
    QList<int> numbers;
    TBasicClient& rows = *AShared.Client();
    for (rows.First(); !rows.Eof(); rows.Next())
        numbers << AShared.Properties->Number();
    if (!numbers.isEmpty() && numbers.first() == 0)
        numbers.removeFirst();
    if (!numbers.isEmpty())
        numbers << 0;
    return numbers;
}
}   // namespace

const QList<int>& TAvailabilityComponent::SegmentNumberList()
{
    if (!FSegmentNumberList)
        FSegmentNumberList = NumbersWithNone(*TSegmentFX::Shared());
    return *FSegmentNumberList;
}

const QList<int>& TAvailabilityComponent::POSNumberList()
{
    if (!FPOSNumberList)
        FPOSNumberList = NumbersWithNone(*TPointOfSalesFX::Shared());
    return *FPOSNumberList;
}

void TAvailabilityComponent::CalculateCounts(TShowRoomOption AOption, bool AExtended,
                                             std::optional<std::pair<TDateTime, TDateTime>> AAllotmentPeriod)
{
    using enum TShowRoomOption;
    TOccupancyCountList counts, folded;
    if (AExtended)
        counts.RoomTypeNumberList() = TRoomTypeFX::GetRoomTypeNumbersAsList(FirstHotel(), true);
    SetActiveFilter(AOption);
    ChooseUseOccupied(AOption);
    TOccupancyPercentClient& percent = OccupancyPercent();
    TOccupancyTotalClient& totals = OccupancyTotal();
    const int units = AOption == sroRooms ? FTotalRooms : AOption == sroBeds ? FTotalSubRooms : FTotalUnits;
    percent.EmptyDataSet();
    const bool allotmentMode = AAllotmentPeriod.has_value();
    const TDateTime today = DateOf(THotelSetupTX::SystemDateGet());
    const bool insaleAddsAllotment = Setting(TSetting::hsIncludeAllotmentInInsale);
    const bool vacantInclAllotment = Setting(TSetting::hsVacantRoomsInclAllotment);
    TVacantRoomsFX& fx = *FVacantRooms;
    TBasicClient& rows = *fx.Client();
    TDateTime first, last;
    bool any = false;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TDateTime day = DateOf(fx.DateStamp());
        if (!any || day < first)
            first = day;
        if (!any || day > last)
            last = day;
        any = true;
        TOccupanyCountRec rec;
        rec.Clear(AExtended);
        rec.ID = TAvailabilityCL::DateToID(day);
        TCountIndexes indexes;
        if (fx.RoomTypeNumber() >= 1) {
            rec.TotalUnits = units;
            rec.Vacant = fx.Vacant();
            rec.Sold = fx.Sold();
            rec.FreeAllotments = fx.FreeRoomsAllotment();
            rec.Occupied = fx.Occupied();
            rec.OOO = fx.OutOfOrder();
            rec.OFS = fx.OutForService();
            rec.Provisional = fx.Provisionals();
            rec.Tentative = fx.Tentative();
            if (AExtended) {
                rec.Insale = fx.Sold();
                if (day >= today) {
                    if (insaleAddsAllotment && !vacantInclAllotment)
                        rec.Insale += fx.TotalRoomsAllotment();
                    else if (!insaleAddsAllotment && vacantInclAllotment)
                        rec.Insale -= fx.TotalRoomsAllotment();
                }
                rec.InsalePrice = fx.SoldPrice();
                if (allotmentMode)
                    rec.PAX = fx.PaxAllotment();
                else {
                    if (fx.IsSubRoomType()) {
                        rec.SubVacant = fx.Vacant();
                        rec.SubSold = fx.Sold();
                        rec.SubOccupied = fx.Occupied();
                        rec.SubOOO = fx.OutOfOrder();
                        rec.SubOFS = fx.OutForService();
                    }
                    rec.PAX = fx.PAX();
                    rec.Confirmed = fx.Confirmed();
                    rec.Guaranteed = fx.Guaranteed();
                    rec.Waitinglist = fx.Waitinglists();
                    rec.Dayrooms = fx.Dayrooms();
                    indexes.RoomType = Position(counts.RoomTypeNumberList(), fx.RoomTypeNumber());
                    if (indexes.RoomType >= 0)
                        rec.RoomType[indexes.RoomType] = fx.Vacant();
                }
            }
        } else if (AExtended && fx.SegmentNumber() >= 0) {
            rec.TotalUnits = units;
            indexes.Segment = Position(SegmentNumberList(), fx.SegmentNumber());
            if (indexes.Segment >= 0)
                rec.Segment[indexes.Segment] = fx.SoldOrig();
        } else if (AExtended && fx.PointOfSaleNumber() >= 0) {
            rec.TotalUnits = units;
            indexes.PointOfSale = Position(POSNumberList(), fx.PointOfSaleNumber());
            if (indexes.PointOfSale >= 0)
                rec.PointOfSale[indexes.PointOfSale] = fx.SoldOrig();
        }
        counts.Update(rec, false, indexes);
    }
    if (AExtended && FRoomBookingStatusInsale->HasClient() && FRoomBookingStatusInsale->Client()->Active()) {
        TBasicClient& insale = *FRoomBookingStatusInsale->Client();
        for (insale.First(); !insale.Eof(); insale.Next()) {
            TOccupanyCountRec rec;
            rec.Clear(true);
            bool ok = false;
            rec.ID = FRoomBookingStatusInsale->Properties->DateStamp().toInt(&ok);
            if (!ok)
                rec.ID = 0;
            rec.Insale = -FRoomBookingStatusInsale->Properties->SoldRooms();
            rec.InsalePrice = -FRoomBookingStatusInsale->Properties->SoldPrice().ToDouble();
            counts.Update(rec, false);
        }
    }
    if (FHasChannels && AOption == sroBoth && any)
        ChannelPass(counts, first, last);
    if (allotmentMode && AOption == sroBoth)
        AllotmentPass(counts, AAllotmentPeriod->first, AAllotmentPeriod->second);
    ClearFilter();
    // The days' colours are read for every day written at once.
    std::unique_ptr<TPeriodDayColors> colours;
    if (FOccFrequence == TOccupancyFrequence::ocDay) {
        std::optional<std::pair<double, double>> span;
        for (int i = 0; i < counts.Count(); ++i) {
            if (counts.Items(i).ID <= 0)
                continue;   // no day: no day row either
            const double date = double(TAvailabilityCL::IDToDate(counts.Items(i).ID));
            span = span ? std::make_pair(std::min(span->first, date), std::max(span->second, date)) : std::make_pair(date, date);
        }
        if (span)
            colours = std::make_unique<TPeriodDayColors>(FVacantRooms->HotelCustomerNumber(), TDateTime(span->first),
                                                         TDateTime(span->second));
    }
    const auto writeAll = [&](const TOccupancyCountList& AList) {
        for (int i = 0; i < AList.Count(); ++i) {
            WritePercentRow(percent, AList.Items(i), false);
            WriteTotalRow(totals, AList.Items(i), AExtended, colours.get());
        }
    };
    if (FOccFrequence != TOccupancyFrequence::ocDay) {
        FoldCounts(counts, folded, FOccFrequence);
        writeAll(folded);
    } else
        writeAll(counts);
    if (FOccFrequence != TOccupancyFrequence::ocAll) {
        folded.Clear();
        FoldCounts(counts, folded, TOccupancyFrequence::ocAll);
    }
    if (folded.Count() > 0)
        WritePercentRow(percent, folded.Items(0), true);
    percent.Formula = FormulaText();
}

void TAvailabilityComponent::ChannelPass(TOccupancyCountList& AList, TDateTime AFirst, TDateTime ALast)
{
    FChannelName.clear();
    FChannelType.clear();
    FRateLevelChannelId.clear();
    const QList<TChannelData> channels = TRateLevelChannelFX::AvailableChannels(FHotelCustomerNumber);
    for (const TChannelData& channel : channels) {
        FChannelName << channel.Name;
        FChannelType << channel.ChannelType;
        FRateLevelChannelId << channel.RateLevelChannelId;
    }
    for (int index = 0; index < channels.size() && index < MaxCountIndex; ++index) {
        const int id = channels.at(index).RateLevelChannelId;
        if (!FChannelCSV.isEmpty() && !FChannelCSV.contains(QStringLiteral(",%1,").arg(id)))
            continue;
        TRateLevelRoomTypeRestrictionXTabFX restrictions;
        restrictions.OTAGetRestrictionInfoForChannel(AFirst, ALast, FirstHotel(), id, QString());
        TBasicClient& rows = *restrictions.Client();
        rows.Open();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (rows.FieldByName(QStringLiteral("RestrictionType"))->AsInteger() != int(TRLRestriction::rlrClose) ||
                rows.FieldByName(QStringLiteral("UniRestriction"))->AsInteger() != 1)
                continue;
            TOccupanyCountRec rec;
            rec.Clear(true);
            rec.ID = TAvailabilityCL::DateToID(rows.FieldByName(QStringLiteral("DateStamp"))->AsDateTime());
            rec.IsClosed[index] = true;
            AList.Update(rec, false, {.Channel = index});
        }
    }
}

void TAvailabilityComponent::AllotmentPass(TOccupancyCountList& AList, TDateTime AStart, TDateTime AEnd)
{
    if (!FHasAllotments)
        return;
    FAllotmentName.clear();
    FAllotmentNumber.clear();
    TAllotmentFX allotments;
    allotments.SelectWithPeriod(AStart, AEnd, FirstHotel());
    TBasicClient& rows = *allotments.Client();
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        FAllotmentName << allotments.Properties->Name();
        FAllotmentNumber << allotments.Properties->AllotmentNumber();
    }
    const bool divided = Setting(TSetting::hsShowAllotmentDividedOnRoomTypes);
    TAllotmentLineManagementMX manager(nullptr, nullptr);
    for (int index = 0; index < FAllotmentNumber.size() && index < MaxCountIndex; ++index) {
        const int allotment = FAllotmentNumber.at(index);
        if (!manager.RefreshData(allotment, FHotelCustomerNumber, AStart, AEnd))
            continue;
        TClientDataSet& grid = manager.Grid();
        for (grid.First(); !grid.Eof(); grid.Next()) {
            const TDateTime day = DateOf(grid.FieldByName(QStringLiteral("DateStamp"))->AsDateTime());
            TOccupanyCountRec rec;
            rec.Clear(true);
            rec.ID = TAvailabilityCL::DateToID(day);
            rec.TotalUnits = FTotalRooms;
            rec.Allotment[index] = manager.CalcTotalFreeAllotments();
            TRoomTypeIndexSet set;
            for (int f = 0; f < grid.FieldCount(); ++f) {
                const QString name = grid.Fields(f)->FieldName();
                if (!name.startsWith(QLatin1String("RTF")))
                    continue;
                const int type = name.mid(3).toInt();
                if (type <= 0)
                    continue;
                rec.TotalAllotments += TAllotmentLineFX::InitialCountForRoomtype(allotment, type, day, day);
                const int i = Position(AList.RoomTypeNumberList(), type);
                if (divided && i >= 0) {
                    rec.RoomType[i] = grid.Fields(f)->AsInteger();
                    set.set(std::size_t(i));
                }
            }
            AList.Update(rec, false, {.Allotment = index}, set);
        }
    }
}

void TAvailabilityComponent::FoldCounts(const TOccupancyCountList& ASource, TOccupancyCountList& ATarget,
                                        TOccupancyFrequence AFrequence)
{
    for (int i = 0; i < ASource.Count(); ++i) {
        TOccupanyCountRec rec = ASource.Items(i);
        switch (AFrequence) {
        case TOccupancyFrequence::ocMonth: rec.ID = rec.ID % 10000 / 100; break;
        case TOccupancyFrequence::ocYear: rec.ID = rec.ID / 10000; break;
        case TOccupancyFrequence::ocAll: rec.ID = -1; break;
        default: break;
        }
        ATarget.Update(rec, true);
    }
}

void TAvailabilityComponent::WritePercentRow(TOccupancyPercentClient& APercent, const TOccupanyCountRec& ARec, bool AWholePeriod)
{
    const int sold = ARec.TotalUnits >= 1 ? ARec.Sold : 0;
    const auto percentWith = [&](int ASold, bool AIgnore) {
        TOccupanyCountRec rec = ARec;
        rec.Sold = ASold;
        return CalcPercent(rec, AIgnore);
    };
    const double percent = percentWith(sold, FIgnoreOOOHotelSetting);
    const double minusProvisional = percentWith(sold - ARec.Provisional, FIgnoreOOOHotelSetting);
    const double minusTentative =
        percentWith(Setting(TSetting::hsIncludeTentative) ? sold - ARec.Tentative : sold, FIgnoreOOOHotelSetting);
    TOccupanyCountRec withoutOOO = ARec;
    withoutOOO.Sold = sold;
    withoutOOO.TotalUnits = ARec.TotalUnits - ARec.OOO;
    const double minusOOO = CalcPercent(withoutOOO, true);
    if (AWholePeriod) {
        APercent.PercentWholePeriod = Currency(percent);
        APercent.PercentMinusProvinsionalWholePeriod = Currency(minusProvisional);
        APercent.PercentMinusTentativeWholePeriod = Currency(minusTentative);
        APercent.PercentMinusOutOfOrderWholePeriod = Currency(minusOOO);
        return;
    }
    APercent.Append();
    APercent.SetNumber(ARec.ID);
    APercent.SetNumberOfSoldAndOccupied(sold + ARec.Occupied);
    APercent.SetNumberOfOutOfOrder(ARec.OOO);
    APercent.SetPercent(percent);
    APercent.SetPercentMinusProvinsional(minusProvisional);
    APercent.SetPercentMinusTentative(minusTentative);
    APercent.SetPercentMinusOutOfOrder(minusOOO);
    APercent.SetTotalUnits(ARec.TotalUnits);
    APercent.Post();
}

void TAvailabilityComponent::WriteTotalRow(TOccupancyTotalClient& ATotals, const TOccupanyCountRec& ARec, bool AExtended,
                                           TPeriodDayColors* ADayColors)
{
    if (ARec.TotalUnits <= 0)
        return;
    ATotals.Append();
    ATotals.SetNumber(ARec.ID);
    ATotals.SetVacant(ARec.Vacant);
    ATotals.SetSold(ARec.Sold);
    ATotals.SetFreeAllotments(ARec.FreeAllotments);
    const bool day = FOccFrequence == TOccupancyFrequence::ocDay;
    if (AExtended && ATotals.ExtendedDataSet()) {
        if (day) {
            const TDateTime date = TAvailabilityCL::IDToDate(ARec.ID);
            ATotals.SetDateStamp(date);
            ATotals.SetDay(DayOfTheWeek(date) - 1);
            if (DayOfTheWeek(date) == 1)
                ATotals.SetWeekNo(WeekOfTheYear(date));
            const int hotel = FVacantRooms->Properties->HotelNumber();
            TRoomBookingStatusYieldFX& yield = *FRoomBookingStatusYield;
            if (yield.HasClient() && yield.Client()->Active() && yield.FindDate(date, hotel)) {
                ATotals.SetDayColor(yield.Properties->DayColor());
                ATotals.SetSalesNote(yield.Properties->SalesNote());
                ATotals.SetActivityNote(yield.Properties->ActivityNote());
            } else
                ATotals.SetDayColor(-1);
        }
        ATotals.SetInsale(ARec.Insale);
        ATotals.SetInsalePrice(Currency(ARec.InsalePrice));
        ATotals.SetVacant(ARec.Vacant - ARec.SubVacant);
        ATotals.SetSold(ARec.Sold - ARec.SubSold);
        ATotals.SetOccupied(ARec.Occupied - ARec.SubOccupied);
        ATotals.SetSubVacant(ARec.SubVacant);
        ATotals.SetSubSold(ARec.SubSold);
        ATotals.SetSubOccupied(ARec.SubOccupied);
        ATotals.SetPAX(ARec.PAX);
        ATotals.SetOccupancyPercent(int(std::nearbyint(CalcPercent(ARec, FIgnoreOOOHotelSetting))));
        ATotals.SetOutOfOrder(ARec.OOO - ARec.SubOOO);
        ATotals.SetSubOutOfOrder(ARec.SubOOO);
        ATotals.SetOutForService(ARec.OFS - ARec.SubOFS);
        ATotals.SetSubOutForService(ARec.SubOFS);
        ATotals.SetConfirmed(ARec.Confirmed);
        ATotals.SetGuaranteed(ARec.Guaranteed);
        ATotals.SetProvisional(ARec.Provisional);
        ATotals.SetWaitinglist(ARec.Waitinglist);
        ATotals.SetTentative(ARec.Tentative);
        ATotals.SetDayrooms(ARec.Dayrooms);
        for (int i = 0; i <= ARec.MaxChannelIndex; ++i)
            ATotals.SetIsClosed(i, ARec.IsClosed[i]);
        if (ARec.MaxAllotmentIndex < 0) {
            for (int i = 0; i <= ARec.MaxRoomTypeIndex; ++i)
                ATotals.SetRoomType(i, ARec.RoomType[i]);
            for (int i = 0; i <= ARec.MaxSegmentIndex; ++i)
                ATotals.SetSegment(i, ARec.Segment[i]);
            for (int i = 0; i <= ARec.MaxPointOfSaleIndex; ++i)
                ATotals.SetPointOfSale(i, ARec.PointOfSale[i]);
        } else {
            ATotals.SetAllotmentPAX(ARec.PAX);
            if (ARec.TotalAllotments > 0)
                ATotals.SetAllotmentOccPct((ARec.TotalAllotments - ARec.FreeAllotments) * 100 / ARec.TotalAllotments);
            for (int i = 0; i <= ARec.MaxAllotmentIndex; ++i)
                ATotals.SetAllotment(i, ARec.Allotment[i]);
            for (int i = 0; i <= ARec.MaxRoomTypeIndex; ++i)
                ATotals.SetAllotmentRT(i, ARec.RoomType[i]);
        }
    } else if (!day)
        ATotals.SetDayColor(-1);
    else {
        bool automatic = false;
        const TDateTime date = TAvailabilityCL::IDToDate(ARec.ID);
        ATotals.SetDayColor(ADayColors ? ADayColors->Colour(date, ARec.Vacant, automatic)
                                       : TColorMX::GetDayColor(FVacantRooms->HotelCustomerNumber(), date, ARec.Vacant, automatic));
    }
    ATotals.Post();
}

QString TAvailabilityComponent::FormulaText() const
{
    const bool roomInRoom = Setting(TSetting::hsEnableRoomInRoom, FHotelCustomerNumber);
    QString sold = QStringLiteral("Sold");
    if (Setting(TSetting::hsIncludeTentative))
        sold += QStringLiteral(" (incl. tentative)");
    if (Setting(TSetting::hsVacantRoomsInclAllotment))
        sold += QStringLiteral(" + Allot.");
    if (roomInRoom && FUseOccupied == TUseOccupied::uoAddToSold)
        sold += QStringLiteral(" + Occ.");
    QString total = QStringLiteral("Total");
    if (Setting(TSetting::hsPercentOfOccupiedBedsDependsOnOOO))
        total += QStringLiteral(" - OOO");
    if (Setting(TSetting::hsPercentOfOccupiedBedsDependsOnOOS))
        total += QStringLiteral(" - OFS");
    if (roomInRoom && FUseOccupied == TUseOccupied::uoSubtractFromTotal)
        total += QStringLiteral(" - Occ.");
    return QStringLiteral("((%1) /\r(%2)) * 100").arg(sold, total);
}

QString TAvailabilityComponent::GetOccupancyPercentFormula(int AMonth) const
{
    return AMonth >= 1 && AMonth <= 12 ? FOccupancyPercentFormula[std::size_t(AMonth - 1)] : QString();
}
