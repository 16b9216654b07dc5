// The products' booking rules and links besides the catalogue: a product for online
// bookings sold by the first hotel alone, a product whose prices ended the day before the
// system date, a company's agreement, a discount under a main product, a channel's rate
// level (and, written last, the first hotel's rooms allocated to it a night and its minimum
// stay before the system date, and rate level 2 of the booking channel), the channel
// partners with their channels, hotel configurations and code aliases, and packets
// assigned to products: packets whose lines lie in the hotels' departments,
// a deleted packet, overlapping arrival, stay and departure assignments, and old deleted
// products. Written after the bookings, which never book these products, so that the other
// rows keep their numbers.
#include "tools/demo/DemoInternal.h"
#include "Units/foundation/RateLevelTL.h"

namespace demo {

namespace {

// Numbered apart from the rows a case adds.
constexpr int RateLevelOnline = 21;
constexpr int ChannelOnline = 21;
constexpr int OTARequestorOnline = 501;
// The channel set-up: the chain's booking engine (requestor 501) with the booking channel (a
// plain OTA channel of the first hotel, whose configuration sends no inventory counts) and
// the web booking of the system's own kind for the third hotel; a channel manager with the
// second and third hotels' configurations, of which the second sends inventory counts, and
// its channel for the second hotel. Each hotel has one configuration, so no hotel counts more
// than one available channel. The booking engine's code aliases: a room-type code with a
// child for a second room type, and a rate.
constexpr int OTARequestorChannelManager = 510;
constexpr int ChannelManager = 22;
constexpr int ChannelWebBooking = 23;
// RateLevelChannel.ChannelType: a plain OTA channel, and the system's own kind (bit 1).
constexpr int ChannelTypePlain = 0, ChannelTypeOwn = 1;
// CustomerOTAAction of the channel manager's configuration that sends inventory counts: the
// inventory and availability groups (TOtaActionType ordinals), each with the action that lets
// a requestor of one rate level be updated.
constexpr int ActionGroupInventory = 2, ActionGroupAvailability = 3;
constexpr int ActionSingleRateLevel = 1;
// OTAAliases.Kind of the booking engine's aliases: room types and rates.
constexpr int AliasKindRoomType = 0, AliasKindRate = 1;
// ProductProductDiscountXTab: a discount of the adults' price in percent.
constexpr int DiscountPercent = 1;
constexpr int PaxAdults = 0;
// TPacketType of ProductPricePacket: the arrival, stay and departure day's packet.
constexpr int PacketArrival = 0, PacketStay = 1, PacketDeparture = 2;
// PacketItem_NewDepartmentXTab.Type that places a packet line in a department's hotel.
constexpr int PacketHotelLink = 1;
// Packet lines and products numbered apart from the packages' and the catalogue's.
constexpr int FirstPacketItem = 90001;
constexpr int OldProductFirst = 951;
// How long ago the old products' prices ended, and for how many days they ran.
constexpr int OldProductsEndedDaysAgo = 400, OldProductDays = 14;
// Numbered apart from the packages' packets, which take their product's number.
constexpr int PacketWelcome = 901;
constexpr int PacketLunch = 902;
constexpr int PacketSpa = 903, PacketGolf = 904, PacketOldSpa = 905;
// Indexes into Codes.Segment and Codes.PointOfSale, and the catalogue's colour of green days.
constexpr int SegmentLeisure = 1, SegmentOnline = 5;
constexpr int PointOfSaleWebsite = 3, PointOfSaleChannel = 4;
constexpr int GreenDays = 101;
// The days the online product is priced from the system date on.
constexpr int OnlineDays = 30;
// The online rate level's allocation: its room-type rows and restriction numbered apart from
// the rows a case adds, and the rooms allocated a night (fewer at weekends).
constexpr int FirstRateLevelRoomType = 21;
constexpr int RestrictionAllocation = 21;
constexpr int RestrictionTypeAllocation = 2;
constexpr int RestrictionClosed = 22, RestrictionMinimumStay = 23, RestrictionNoArrival = 24;
constexpr int AllocatedRooms = 3, AllocatedWeekendRooms = 1;
// The online rate level's minimum stay over the days before the system date, and its length.
constexpr int MinimumStayDaysBefore = 30, MinimumStayNights = 2;
// Rate level 2, the one whose set-up shows the rooms of the hotel and of each room type as
// its allocation: sold on the booking channel after the online rates, with a top-level link
// and links of the first hotel's room types, a minimum stay of one night without allocation
// every day from a fortnight before the system date to a month after it. It has no products,
// so the online rates' allocations and sold rooms stay as they are.
constexpr int RateLevelRoomCount = 2;
constexpr int FirstRoomCountLink = 41;
constexpr int RoomCountDaysBefore = 14, RoomCountDaysAfter = 30, RoomCountStayNights = 1;

// The requestors, the channels' hotels, one channel configuration per hotel with the
// accepted actions of the second hotel's, and the booking engine's code aliases.
void WriteChannelSetup(TDemoContext& c)
{
    c.Writer.Table(QStringLiteral("OTARequestor"), {"RequestorID", "ID", "CompanyName"})
        .Row({OTARequestorOnline, "BOOKINGENGINE", "Chain booking engine"});
    c.Writer.Table(QStringLiteral("OTARequestor"), {"RequestorID", "ID", "CompanyName"})
        .Row({OTARequestorChannelManager, "CHANNELMANAGER", "Channel manager"});
    TDemoInserter& links = c.Writer.Table(QStringLiteral("RateLevelChannelCustomerXTab"), {"FKCustomerNumber", "FKRateLevelChannelId"});
    const int channelOfHotel[] = {ChannelOnline, ChannelManager, ChannelWebBooking};
    for (int i = 0; i < c.Hotels.size() && i < 3; ++i)
        links.Row({c.Hotels.at(i).CustomerNumber, channelOfHotel[i]});
    TDemoInserter& configurations = c.Writer.Table(
        QStringLiteral("CustomerOTA"),
        {"CustomerID", "CustomerNumber", "RequestorID", "HotelCode", "HotelName", "AvailabilityID", "AvailabilityType",
         "FK_DefaultProductNumber", "HotelResNotifSend", "HotelRateAmountNotifSend", "HotelAvailNotifSend",
         "HotelInvCountNotifSend", "InventoryAllocated", "InventoryPerCountType", "SendRoomTypeAvailability",
         "CentralizedAllotment", "Overbooking"});
    for (int i = 0; i < c.Hotels.size(); ++i) {
        const TDemoHotel& h = c.Hotels.at(i);
        const bool engine = i == 0;
        const bool counts = i == 1;
        // The channel's own customer: the hotel itself.
        configurations.Row({h.CustomerNumber, h.CustomerNumber, engine ? OTARequestorOnline : OTARequestorChannelManager,
                            QStringLiteral("DEMO%1").arg(h.HotelNumber), h.Name, 0, 0, c.Codes.ProductBreakfast, true, engine,
                            !engine, counts, counts, false, false, false, false});
    }
    if (c.Hotels.size() > 1) {
        const int hotel = c.Hotels.at(1).CustomerNumber;
        TDemoInserter& actions = c.Writer.Table(QStringLiteral("CustomerOTAAction"),
                                                {"FKCustomerNumber", "FKRequestorId", "FKCustomerId", "ActionGroup", "ActionType"});
        for (const int group : {ActionGroupInventory, ActionGroupAvailability})
            actions.Row({hotel, OTARequestorChannelManager, hotel, group, ActionSingleRateLevel});
    }
    const TDemoHotel& first = c.Hotels.first();
    if (first.Types.size() < 2)
        return;
    TDemoInserter& aliases = c.Writer.Table(
        QStringLiteral("OTAAliases"), {"PK_ID", "Kind", "FK_RequestorID", "FK_LookupID", "Alias", "FK_ReferenceID", "SortOrder"});
    aliases.Row({FirstChannelAlias, AliasKindRoomType, OTARequestorOnline, first.Types.at(0).Number, "DBL", Null, 1});
    aliases.Row({FirstChannelAlias + 1, AliasKindRoomType, OTARequestorOnline, first.Types.at(1).Number, "DBL", FirstChannelAlias, 2});
    aliases.Row({FirstChannelAlias + 2, AliasKindRate, OTARequestorOnline, c.Codes.ProductBreakfast, "BAR", Null, Null});
}

}   // namespace

void WriteProductRules(TDemoContext& c)
{
    TDemoInserter& products = c.Writer.Table(
        QStringLiteral("Products"),
        {"ProductNumber", "ProductName", "Description", "ProductTypeNumber", "DayProduct", "FixedPrice", "MarkAsDeleted",
         "PriceOverWrite", "DefaultPax", "MiniMumDays", "MaximumDays", "ArrivalMonday", "ArrivalTuesDay", "ArrivalWednesDay",
         "ArrivalThursday", "ArrivalFriday", "ArrivalSaturday", "ArrivalSunday", "OnlyOnlineValidArrivalDays",
         "UseMinMaxDaysOnlyOnline", "AllowFilterVelkadoOnline", "AllowFilterVelkadoOnlineHall", "ProductDate", "ProductEndDate",
         "ProductSubtypeNumber", "PensionTypeNumber", "IsOwnerProduct", "FKRateLevelId"});
    TDemoInserter& extended = c.Writer.Table(QStringLiteral("ProductExtended"),
                                             {"FK_ProductNumber", "PublishProductOnline", "ShowOnSalesNote", "SendRateToCRS"});
    TDemoInserter& productHotels = c.Writer.Table(QStringLiteral("ProductHotelXTAB"), {"HotelCustomerNumber", "ProductNumber"});
    // Like the catalogue's products each has a segment, a point of sale and a day colour.
    TDemoInserter& segments = c.Writer.Table(QStringLiteral("ProductSegmentsXTab"), {"ProductNumber", "SegmentNumber"});
    TDemoInserter& pointsOfSale = c.Writer.Table(QStringLiteral("ProductPOSXtab"), {"ProductNumber", "PointOfSaleNumber"});
    TDemoInserter& colours = c.Writer.Table(QStringLiteral("ProductColorXTAB"), {"ProductNumber", "ColorID"});
    const auto classify = [&](int AProduct, int ASegment, int APointOfSale) {
        segments.Row({AProduct, c.Codes.Segment[ASegment]});
        pointsOfSale.Row({AProduct, c.Codes.PointOfSale[APointOfSale]});
        colours.Row({AProduct, GreenDays});
    };
    TDemoInserter& prices = c.Writer.Table(QStringLiteral("ProductPrice"),
                                           {"ProductNumber", "RoomtypeNumber", "DateStamp", "AdultPrice1", "AdultPrice2"});
    const TDemoHotel& first = c.Hotels.first();
    const auto price = [&](int AProduct, const TDemoHotel& AHotel, const QDate& AFrom, const QDate& AEnd) {
        for (const TDemoRoomType& type : AHotel.Types)
            for (QDate day = AFrom; day < AEnd; day = day.addDays(1))
                prices.Row({AProduct, type.Number, c.Date8(day), c.Money(type.Rate), c.Money(type.Rate * 1.2)});
    };

    TDemoInserter& levels = c.Writer.Table(QStringLiteral("RateLevel"), {"RateLevelId", "Name", "Description"});
    levels.Row({RateLevelOnline, "Online rates", "Rates sold on the booking channel"});
    levels.Row({RateLevelRoomCount, "Whole house", "Every room of the house on the portals"});
    TDemoInserter& channels =
        c.Writer.Table(QStringLiteral("RateLevelChannel"), {"RateLevelChannelId", "Name", "Description", "FK_OTARequestorId", "ChannelType"});
    channels.Row({ChannelOnline, "Booking channel", "The chain's online channel", OTARequestorOnline, ChannelTypePlain});
    channels.Row({ChannelManager, "Channel manager", "The online rates on the portals", OTARequestorChannelManager, ChannelTypePlain});
    channels.Row({ChannelWebBooking, "Web booking", "The hotels' own web booking", OTARequestorOnline, ChannelTypeOwn});
    TDemoInserter& channelLevels = c.Writer.Table(QStringLiteral("RateLevelChannelRateLevelXTab"),
                                                  {"FKRateLevelChannelId", "FKRateLevelId", "SortNumber", "StartDate", "EndDate"});
    for (const int channel : {ChannelOnline, ChannelManager})
        channelLevels.Row({channel, RateLevelOnline, 1, TDemoContext::At(c.First, 0), TDemoContext::At(c.Last.addMonths(12), 0)});
    channelLevels.Row({ChannelOnline, RateLevelRoomCount, 2, TDemoContext::At(c.First, 0), TDemoContext::At(c.Last.addMonths(12), 0)});
    WriteChannelSetup(c);

    // Fridays and Saturdays with at least two nights, both rules binding online bookings only;
    // the first hotel's, its rates sent to the channel.
    const int online = ++c.LastProduct;
    // Number, texts, type; day, fixed price, deleted, price override; persons, minimum and
    // maximum days; Monday to Sunday; online-only days and limits, online rooms and halls.
    products.Row({online, "Online weekend", "Weekend rate for online bookings", 1,
                  false, false, false, true, 2, 2, 4,
                  false, false, false, false, true, true, false,
                  true, true, true, false,
                  c.Date8(c.Today), c.Date8(c.Today.addDays(OnlineDays)), 1, 3, false, RateLevelOnline});
    extended.Row({online, true, false, true});
    classify(online, SegmentOnline, PointOfSaleChannel);
    productHotels.Row({first.CustomerNumber, online});
    price(online, first, c.Today, c.Today.addDays(OnlineDays));

    // Sold by every hotel until the day before the system date, on the channel's rate level
    // and discounted under bed and breakfast.
    const int expired = ++c.LastProduct;
    products.Row({expired, "Early booking", "Booked sixty days ahead", 1,
                  false, false, false, true, 2, 1, 0,
                  true, true, true, true, true, true, true,
                  false, false, false, false,
                  c.Date8(c.First), c.Date8(c.Today.addDays(-1)), 2, 1, false, RateLevelOnline});
    extended.Row({expired, false, true, false});
    classify(expired, SegmentLeisure, PointOfSaleWebsite);
    for (const TDemoHotel& h : c.Hotels) {
        productHotels.Row({h.CustomerNumber, expired});
        price(expired, h, c.First, c.Today);
    }
    c.Writer.Table(QStringLiteral("ProductProductDiscountXTab"),
                   {"FK_ProductNumber", "FK_ProductNumberDiscounted", "PaxType", "DiscountType", "Discountvalue"})
        .Row({c.Codes.ProductBreakfast, expired, PaxAdults, DiscountPercent, c.Money(10)});

    // The first company's agreement with each hotel: half board and the online weekend.
    TDemoInserter& agreements = c.Writer.Table(QStringLiteral("CustomerFieldsPerHotel"),
                                               {"CustomerNumber", "HotelNumber", "OvernightProductNumber1", "OvernightProductNumber2"});
    if (!c.Companies.isEmpty())
        for (const TDemoHotel& h : c.Hotels)
            agreements.Row({c.Companies.first().Customer, h.HotelNumber, c.Codes.ProductHalfBoard, online});

    // The weekend package's welcome drink on the arrival day around the system date, and the
    // early booking's packed lunch over its sold days.
    TDemoInserter& packets = c.Writer.Table(QStringLiteral("Packet"), {"PacketNumber", "Text", "Description"});
    packets.Row({PacketWelcome, "Welcome drink", "A drink at the bar on arrival"});
    packets.Row({PacketLunch, "Packed lunch", "A lunch box for the day out"});
    TDemoInserter& assigned = c.Writer.Table(QStringLiteral("ProductPricePacket"),
                                             {"Id", "FK_ProductNumber", "FK_PacketNumber", "PacketType", "StartDate", "EndDate"});
    assigned.Row({1, c.Codes.ProductWeekend, PacketWelcome, PacketArrival, TDemoContext::At(c.Today.addDays(-10), 0),
                  TDemoContext::At(c.Today.addDays(OnlineDays), 0)});
    assigned.Row({2, expired, PacketLunch, PacketArrival, TDemoContext::At(c.First, 0), TDemoContext::At(c.Today.addDays(-1), 0)});

    // Packets whose lines lie in the hotels: spa access in the first hotel's restaurant, a golf
    // day at the last hotel's reception (the first's when it is alone) and the first's, and two
    // deleted packets. The early booking's last week carries overlapping packets of every type: a
    // newer arrival packet over the lunch, stay and departure packets.
    const TDemoHotel& last = c.Hotels.last();
    packets.Row({PacketSpa, "Spa access", "The spa on every day of the stay"});
    packets.Row({PacketGolf, "Golf day", "A green fee and a cart"});
    TDemoInserter& deletedPackets = c.Writer.Table(QStringLiteral("Packet"), {"PacketNumber", "Text", "Description", "MarkAsdeleted"});
    deletedPackets.Row({PacketOldSpa, "Old spa", "The spa before the refit", TDemoContext::At(c.First, 0)});
    deletedPackets.Row({PacketOldSpa + 1, "Old golf", "The course before the refit", TDemoContext::At(c.First, 0)});
    TDemoInserter& items = c.Writer.Table(QStringLiteral("PacketItem_New"),
                                          {"PacketItemNumber", "PacketNumber", "WareNumber", "SortNumber", "Time", "PriceOverwrite",
                                           "DebType", "Arrangement", "IsMandatory", "PostForfait"});
    TDemoInserter& itemDepartments =
        c.Writer.Table(QStringLiteral("PacketItem_NewDepartmentXTab"), {"PacketItemNumber", "FK_Department", "Type"});
    const struct {
        int Packet, Ware, Department;
        double Price;
    } lines[] = {{PacketSpa, c.Codes.WareBreakfast, first.Restaurant, 120},
                 {PacketGolf, c.Codes.WareDinner, last.Reception, 450},
                 {PacketGolf, c.Codes.WareBreakfast, first.Reception, 90},
                 {PacketOldSpa, c.Codes.WareBreakfast, first.Restaurant, 100},
                 {PacketOldSpa + 1, c.Codes.WareDinner, first.Reception, 300}};
    int item = FirstPacketItem;
    for (const auto& l : lines) {
        items.Row({item, l.Packet, l.Ware, item - FirstPacketItem + 1, QStringLiteral("10:00"), c.Money(l.Price), 0, 1, false, false});
        itemDepartments.Row({item, l.Department, PacketHotelLink});
        ++item;
    }
    const QDate lastWeek = c.Today.addDays(-7);
    assigned.Row({3, expired, PacketSpa, PacketArrival, TDemoContext::At(lastWeek, 0), TDemoContext::At(c.Today.addDays(-1), 0)});
    assigned.Row({4, expired, PacketSpa, PacketStay, TDemoContext::At(lastWeek, 0), TDemoContext::At(c.Today.addDays(-1), 0)});
    assigned.Row({5, expired, PacketGolf, PacketDeparture, TDemoContext::At(lastWeek.addDays(3), 0), TDemoContext::At(c.Today.addDays(-1), 0)});

    // Two deleted day products whose prices ended long ago, on the first hotel's room types.
    for (int n = 0; n < 2; ++n) {
        const int old = OldProductFirst + n;
        const QDate end = c.First.addDays(-OldProductsEndedDaysAgo + n);
        products.Row({old, QStringLiteral("Old package %1").arg(n + 1), "Sold before the refit", 1,
                      true, false, true, true, 2, 0, 0,
                      false, false, false, false, false, false, false,
                      false, false, false, false,
                      c.Date8(end.addDays(-OldProductDays)), c.Date8(end), 1, 1, false, Null});
        extended.Row({old, false, false, false});
        classify(old, SegmentLeisure, PointOfSaleWebsite);
        productHotels.Row({first.CustomerNumber, old});
        price(old, first, end.addDays(-OldProductDays), end);
    }
}

void WriteRateLevelAllocations(TDemoContext& c)
{
    const TDemoHotel& first = c.Hotels.first();
    TDemoInserter& roomTypes = c.Writer.Table(QStringLiteral("RateLevelRoomTypeXtab"), {"Id", "FKRateLevelId", "FKRoomTypeNumber"});
    TDemoInserter& restrictions = c.Writer.Table(QStringLiteral("RateLevelRestriction"), {"Id", "Name", "RestrictionType"});
    restrictions.Row({RestrictionAllocation, "Online allocation", RestrictionTypeAllocation});
    restrictions.Row({RestrictionClosed, "Closed", int(TRLRestriction::rlrClose)});
    restrictions.Row({RestrictionMinimumStay, "Minimum stay", int(TRLRestriction::rlrMLOS)});
    restrictions.Row({RestrictionNoArrival, "Closed to arrival", int(TRLRestriction::rlrCTA)});
    // What the channels offer, by priority (the lowest is the channel's default); a close
    // replaces every other restriction of its day.
    TDemoInserter& offers = c.Writer.Table(QStringLiteral("RateLevelRestrictionRateChannelXtab"),
                                           {"FKRateLevelChannelId", "FKRateLevelRestrictionId", "Priority", "Exclusive"});
    offers.Row({ChannelOnline, RestrictionAllocation, 1, false});
    offers.Row({ChannelOnline, RestrictionClosed, 2, true});
    offers.Row({ChannelOnline, RestrictionMinimumStay, 3, false});
    offers.Row({ChannelManager, RestrictionClosed, 1, true});
    offers.Row({ChannelManager, RestrictionNoArrival, 2, false});
    TDemoInserter& nights = c.Writer.Table(
        QStringLiteral("RateLevelRoomTypeRestrictionXtab"),
        {"DateStamp", "FKRateLevelRestrictionId", "FKRateLevelRoomTypeXTabId", "RestrictionLength", "RoomsAllocated"});
    int id = FirstRateLevelRoomType;
    for (const TDemoRoomType& type : first.Types) {
        roomTypes.Row({id, RateLevelOnline, type.Number});
        for (QDate day = c.Today; day < c.Today.addDays(OnlineDays); day = day.addDays(1)) {
            const bool weekend = day.dayOfWeek() >= Qt::Friday && day.dayOfWeek() <= Qt::Saturday;
            nights.Row({TDemoContext::At(day, 0), RestrictionAllocation, id, 1, weekend ? AllocatedWeekendRooms : AllocatedRooms});
        }
        // The minimum stay before the system date.
        for (QDate day = c.Today.addDays(-MinimumStayDaysBefore); day < c.Today; day = day.addDays(1))
            nights.Row({TDemoContext::At(day, 0), RestrictionMinimumStay, id, MinimumStayNights, Null});
        ++id;
    }
    // Rate level 2 on the first hotel's room types and as a whole.
    QList<int> links{FirstRoomCountLink};
    roomTypes.Row({FirstRoomCountLink, RateLevelRoomCount, Null});
    for (const TDemoRoomType& type : first.Types) {
        links.append(FirstRoomCountLink + int(links.size()));
        roomTypes.Row({links.last(), RateLevelRoomCount, type.Number});
    }
    for (const int link : links)
        for (QDate day = c.Today.addDays(-RoomCountDaysBefore); day <= c.Today.addDays(RoomCountDaysAfter); day = day.addDays(1))
            nights.Row({TDemoContext::At(day, 0), RestrictionMinimumStay, link, RoomCountStayNights, Null});
}

}   // namespace demo
