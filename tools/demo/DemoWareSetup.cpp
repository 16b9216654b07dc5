// What the ware set-up edits beside a ware's own columns, and the channel's view of wares:
// the power and water wares tied to room types, wares tied to rooms, the week days and
// key-card add-ons of wares, online booking types and online delivery, cards on a share of
// the folios (so that their postings count in the bonus system) and the holiday-home
// portal's aliases of wares.
#include "tools/demo/DemoInternal.h"

namespace demo {

namespace {

// Every CardsEvery-th folio carries a card.
constexpr int CardsEvery = 4;
// LogVelkado.LogNumber of the log entry that the demo's card rows name as their making.
constexpr int CardsLog = 1;
// OnlineWareDelivery's kinds as the online set-up's look-up lists number them.
enum { DeliveryToRoom = 1, DeliveryAtReception = 2 };
enum { ChargePerPiece = 1, ChargePerStay = 2 };
enum { PiecesPerPerson = 1, PiecesPerRoom = 2 };

int Ware(const TDemoContext& c, const char* AName)
{
    return c.CatalogueWares.at(QString::fromLatin1(AName));
}

}   // namespace

void WriteWareSetup(TDemoContext& c)
{
    const TDemoHotel& first = c.Hotels.first();
    const TDemoHotel& last = c.Hotels.last();
    TDemoInserter& roomTypes = c.Writer.Table(QStringLiteral("WareRoomTypeXTab"), {"FK_WareNumber", "FK_RoomTypeNumber"});
    roomTypes.Row({Ware(c, "Electricity, kWh"), first.Types.first().Number});
    roomTypes.Row({Ware(c, "Water, m3"), last.Types.first().Number});
    if (last.Types.size() > 1)
        roomTypes.Row({Ware(c, "Water, m3"), last.Types.at(1).Number});

    // The extra bed can be put into the first hotel's first two rooms.
    TDemoInserter& rooms = c.Writer.Table(QStringLiteral("WareRoomXTab"), {"FK_WareNumber", "FK_RoomNumber"});
    for (int i = 0; i < 2 && i < first.Rooms.size(); ++i)
        rooms.Row({Ware(c, "Extra bed"), first.Rooms.at(i).Key});

    // Room breakfast on weekdays but Wednesday; the projector on Monday and Friday.
    TDemoInserter& days = c.Writer.Table(QStringLiteral("wareweekdayxtab"), {"FK_WareNumber", "WeekDayNumber"});
    for (int day : {0, 1, 3, 4, 5, 6})
        days.Row({Ware(c, "Breakfast in the room"), day});
    for (int day : {0, 4})
        days.Row({Ware(c, "Projector"), day});

    TDemoInserter& addons = c.Writer.Table(QStringLiteral("WareIntKeyCardAddonsXtab"),
                                           {"FK_WareNumber", "FK_IntKeyCardAddons", "KeyCardDescription", "KeyCardShort"});
    addons.Row({Ware(c, "Extra bed"), 2, "Minibar", "MB"});
    addons.Row({Ware(c, "Extra bed"), 5, "Pool", "PL"});

    TDemoInserter& bookTypes = c.Writer.Table(QStringLiteral("OnlineBookType"), {"OnLineBookTypeNumber", "Number", "Name"});
    bookTypes.Row({1, 1, "Room extras"});
    bookTypes.Row({2, 2, "Meals"});
    TDemoInserter& bookTypeWares = c.Writer.Table(QStringLiteral("OnlineBookTypeWareXTab"), {"OnlineBookTypeNumber", "WareNumber"});
    bookTypeWares.Row({1, Ware(c, "Extra bed")});
    bookTypeWares.Row({1, Ware(c, "Flowers in the room")});
    bookTypeWares.Row({2, Ware(c, "Flowers in the room")});
    bookTypeWares.Row({2, Ware(c, "Three-course menu")});

    TDemoInserter& delivery = c.Writer.Table(
        QStringLiteral("OnlineWareDelivery"),
        {"WareNumber", "DeliveryType", "DeliveryChargeType", "DeliveryChargeTypeText", "DeliveryPiecesType", "MaxPieces", "Duration"});
    delivery.Row({Ware(c, "Extra bed"), DeliveryToRoom, ChargePerStay, "Once per stay", PiecesPerRoom, 1, 0});
    delivery.Row({Ware(c, "Flowers in the room"), DeliveryToRoom, ChargePerPiece, "Per bouquet", PiecesPerRoom, 3, 0});
    delivery.Row({Ware(c, "Three-course menu"), DeliveryAtReception, ChargePerPiece, "Per person", PiecesPerPerson, 8, 120});

    c.Writer.Table(QStringLiteral("LogVelkado"), {"LogNumber", "DateStamp", "Text"})
        .Row({CardsLog, TDemoContext::At(c.Today.addDays(-1), 9), "Cards issued on the folios"});
    TDemoInserter& cards = c.Writer.Table(QStringLiteral("Card"), {"PK_Card", "CardString", "Inactive", "LogNumber"});
    TDemoInserter& folioCards = c.Writer.Table(QStringLiteral("FolioCardXTab"), {"FK_Card", "FolioNumber", "LogNumberCreate"});
    int card = 0;
    for (int folio = 1; folio <= c.LastFolio; folio += CardsEvery) {
        ++card;
        cards.Row({card, QStringLiteral("DEMOCARD%1").arg(card, 4, 10, QLatin1Char('0')), false, CardsLog});
        folioCards.Row({card, folio, CardsLog});
    }

    TDemoInserter& requestors = c.Writer.Table(QStringLiteral("OTARequestor"), {"RequestorID", "ID", "CompanyName"});
    requestors.Row({PortalRequestor, "PORTAL", "Holiday-home portal"});
    requestors.Row({PortalRequestor + 1, "PORTAL2", "Second holiday-home portal"});
    TDemoInserter& aliases = c.Writer.Table(
        QStringLiteral("OTAAliases"), {"PK_ID", "Kind", "FK_RequestorID", "FK_LookupID", "Alias", "Aux2", "Aux3", "Aux4", "Aux5", "Aux6"});
    aliases.Row({1, WareAliasKind, PortalRequestor, Ware(c, "Extra bed"), "EXTRABED", "bed", Null, Null, Null, Null});
    aliases.Row({2, WareAliasKind, PortalRequestor, Ware(c, "Flowers in the room"), "FLOWERS", Null, "flowers", Null, Null, Null});
    aliases.Row({3, WareAliasKind, PortalRequestor + 1, Ware(c, "Packed lunch"), "LUNCH", Null, Null, Null, Null, Null});
}

}   // namespace demo
