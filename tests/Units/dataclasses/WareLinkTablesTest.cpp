// The ware link tables on the demo chain of two hotels: the checks of halls, week days,
// rooms and room types for wares with and without link rows, the room check list with its
// checked keys, the online booking types of a ware, the menu look-ups and deletes, and a
// room list that would change the statement.
#include "tests/Units/dataclasses/WareDemoTestSupport.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/MenuWareXTabFX.h"
#include "Units/dataclasses/OnlineBookTypeWareXTabFX.h"
#include "Units/dataclasses/WareHallXtabFX.h"
#include "Units/dataclasses/WareRoomTypeXtabFX.h"
#include "Units/dataclasses/WareRoomXtabFX.h"
#include "Units/dataclasses/WareWeekDayXTabFX.h"

#include <QStringList>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class TWareLinkTablesTest : public TWareDemoTest {};

TEST_F(TWareLinkTablesTest, HallsWeekDaysRoomsAndRoomTypesAnswerForWaresWithAndWithoutRows)
{
    const int projector = WareNamed("Projector");
    const int massage = Int(S("SELECT FK_WareNumber FROM WareHallXTab GROUP BY FK_WareNumber HAVING COUNT(*) = 1"));
    const int massageHall = Int(S("SELECT FK_HallNumber FROM WareHallXTab WHERE FK_WareNumber = %1").arg(massage));
    const int otherHall = Int(S("SELECT MIN(ConferenceRoomNumber) FROM ConferenceRooms WHERE ConferenceRoomNumber <> %1").arg(massageHall));
    const int coffee = WareNamed("Coffee");
    ASSERT_GT(massage, 0);
    ASSERT_EQ(Int(S("SELECT COUNT(*) FROM WareHallXTab WHERE FK_WareNumber = %1").arg(coffee)), 0);
    ASSERT_EQ(Int(S("SELECT COUNT(*) FROM wareweekdayxtab WHERE FK_WareNumber = %1").arg(coffee)), 0);

    const int extraBed = WareNamed("Extra bed");
    const int bedRoom = Int(S("SELECT MIN(FK_RoomNumber) FROM WareRoomXTab WHERE FK_WareNumber = %1").arg(extraBed));
    const int otherRoom = Int(S("SELECT MIN(RoomNumber) FROM Rooms WHERE RoomNumber NOT IN (SELECT FK_RoomNumber FROM WareRoomXTab)"));
    const int power = WareNamed("Electricity, kWh");
    const int powerType = Int(S("SELECT FK_RoomTypeNumber FROM WareRoomTypeXTab WHERE FK_WareNumber = %1").arg(power));
    const int otherType = Int(S("SELECT MIN(RoomTypeNumber) FROM RoomTypes WHERE RoomTypeNumber <> %1").arg(powerType));

    // A ware with the single week day 0, written through its data class.
    Committed([&](TDbState* AState) {
        TWareWeekDayXTabFX days(nullptr, AState);
        days.Properties->SetFK_WareNumber(massage);
        days.Client()->Open();
        days.Client()->Append();
        days.Properties->SetFK_WareNumber(massage);
        days.Properties->SetWeekDayNumber(0);
        days.Client()->Post();
        ASSERT_TRUE(days.Client()->ExtApplyUpdates());
    });

    const struct {
        const char* What;
        bool Answer;
        bool Expected;
    } cases[] = {
        {"no hall rows: any hall", TWareHallXtabFX::Exists(massageHall, coffee), true},
        {"no hall rows: another hall", TWareHallXtabFX::Exists(otherHall, coffee), true},
        {"one hall row: that hall", TWareHallXtabFX::Exists(massageHall, massage), true},
        {"one hall row: another hall", TWareHallXtabFX::Exists(otherHall, massage), false},
        {"has halls", TWareHallXtabFX::WareHasHalls(projector), true},
        {"has no halls", TWareHallXtabFX::WareHasHalls(coffee), false},
        {"no week days: day 1", TWareWeekDayXTabFX::WareAllowedOnDay(1, coffee), true},
        {"no week days: day 7", TWareWeekDayXTabFX::WareAllowedOnDay(7, coffee), true},
        {"row 0: day 1", TWareWeekDayXTabFX::WareAllowedOnDay(1, massage), true},
        {"row 0: day 2", TWareWeekDayXTabFX::WareAllowedOnDay(2, massage), false},
        {"row 0: day 0", TWareWeekDayXTabFX::WareAllowedOnDay(0, massage), false},
        {"rows 0 and 4: day 5", TWareWeekDayXTabFX::WareAllowedOnDay(5, projector), true},
        {"rows 0 and 4: day 4", TWareWeekDayXTabFX::WareAllowedOnDay(4, projector), false},
        {"no room rows: a room", TWareRoomXtabFX::Exists(bedRoom, coffee), false},
        {"no room rows: another room", TWareRoomXtabFX::Exists(otherRoom, coffee), false},
        {"room row: that room", TWareRoomXtabFX::Exists(bedRoom, extraBed), true},
        {"room row: another room", TWareRoomXtabFX::Exists(otherRoom, extraBed), false},
        {"room type row: that type", TWareRoomTypeXtabFX::Exists(powerType, power), true},
        {"room type row: another type", TWareRoomTypeXtabFX::Exists(otherType, power), false},
        {"no room type rows", TWareRoomTypeXtabFX::Exists(powerType, coffee), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Answer, c.Expected) << c.What;
}

TEST_F(TWareLinkTablesTest, RoomCheckListChecksTheListedRoomsOnly)
{
    const int extraBed = WareNamed("Extra bed");
    const QString hotelRooms = S("SELECT COUNT(*) FROM Rooms R JOIN Customer C ON C.HotelNumber = R.HotelNumber "
                                 "AND C.CustomerTypeNumber = 7 AND C.HotelNumber >= 0");
    const QString bedRooms = Column(S("SELECT FK_RoomNumber FROM WareRoomXTab WHERE FK_WareNumber = %1 ORDER BY 1").arg(extraBed));
    ASSERT_EQ(bedRooms.count(u',') + 1, 2);
    const QString bedNumbers = Column(S("SELECT R.Number FROM WareRoomXTab X JOIN Rooms R ON R.RoomNumber = X.FK_RoomNumber "
                                        "WHERE X.FK_WareNumber = %1 ORDER BY R.RoomNumber").arg(extraBed));
    const QString firstRoom = bedRooms.section(u',', 0, 0);

    const struct {
        const char* What;
        QString CSV;
        QString Keys;
        QString Numbers;
    } cases[] = {
        {"empty list: every room unchecked", QString(), QString(), QString()},
        {"the ware's rooms", bedRooms, bedRooms, bedNumbers},
        {"one of them, with blanks", S(" ") + firstRoom + S(" "), firstRoom, bedNumbers.section(u',', 0, 0)},
    };
    for (const auto& c : cases) {
        TWareRoomXtabFX rooms;
        rooms.SelectWithCSV(c.CSV, extraBed);
        rooms.Open();
        EXPECT_EQ(rooms.RecordCount(), Int(hotelRooms)) << c.What;
        EXPECT_EQ(rooms.GetCheckedItemKeys(), c.Keys) << c.What;
        EXPECT_EQ(rooms.GetCheckedItems(), c.Numbers) << c.What;
    }

    // A list that is no list of numbers raises before the statement changes.
    TWareRoomXtabFX rooms;
    rooms.SelectWithCSV(bedRooms, extraBed);
    const QString before = rooms.SelectSQL().Text();
    EXPECT_THROW(rooms.SelectWithCSV(S("1) OR (1=1"), extraBed), EConvertError);
    EXPECT_EQ(rooms.SelectSQL().Text(), before);
}

TEST_F(TWareLinkTablesTest, OnlineBookTypesOfAWareAreChecked)
{
    const int flowers = WareNamed("Flowers in the room");
    const int bed = WareNamed("Extra bed");
    for (const int ware : {flowers, bed, WareNamed("Coffee")}) {
        TOnlineBookTypeWareXTabFX types;
        types.SelectWithWareNumber(ware);
        types.Open();
        EXPECT_EQ(types.RecordCount(), Int(S("SELECT COUNT(*) FROM OnlineBookType"))) << ware;
        QStringList checked;
        for (types.First(); !types.Eof(); types.Next())
            if (types.FieldByName(S("Checked"))->AsInteger() == 1)
                checked << types.FieldByName(S("Name"))->AsString();
        EXPECT_EQ(checked.join(u','), Column(S("SELECT T.Name FROM OnlineBookType T JOIN OnlineBookTypeWareXTab X "
                                                 "ON X.OnlineBookTypeNumber = T.OnLineBookTypeNumber AND X.WareNumber = %1 "
                                                 "ORDER BY T.OnLineBookTypeNumber").arg(ware)))
            << ware;
    }
}

TEST_F(TWareLinkTablesTest, MenuItemsAreFoundAndDeletedPerMenu)
{
    const int menu = WareNamed("Three-course menu");
    const int coffee = WareNamed("Coffee");
    const int beer = WareNamed("Draught beer");
    const int second = WareNamed("Wine, glass");
    // A second menu holding the beer, so that a search in any menu has two to look at.
    Execute(S("INSERT INTO MenuWareXtab (MenuNumber, WareNumber, Addon, Discount, Procentage) VALUES (%1, %2, 0, 0, 0)").arg(second).arg(beer));

    TMenuWareXTabFX closed;
    EXPECT_FALSE(closed.FindMenuWare(menu));
    EXPECT_FALSE(closed.FindMenuAndMenuItem(0, coffee));

    TMenuWareXTabFX items;
    items.Client()->Open();
    const struct {
        const char* What;
        int Menu;
        int Item;
        bool Found;
        int FoundMenu;
    } cases[] = {
        {"menu 0: the item of the first menu", 0, coffee, true, menu},
        {"menu 0: the item of the second menu", 0, beer, true, second},
        {"the pair", menu, coffee, true, menu},
        {"the item in another menu", menu, beer, false, 0},
        {"no such item", 0, WareNamed("Postcard"), false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(items.FindMenuAndMenuItem(c.Menu, c.Item), c.Found) << c.What;
        if (c.Found)
            EXPECT_EQ(items.Properties->MenuNumber(), c.FoundMenu) << c.What;
    }
    EXPECT_TRUE(items.FindMenuWare(second));
    EXPECT_EQ(items.Properties->WareNumber(), beer);
    EXPECT_FALSE(items.FindMenuWare(coffee));

    TMenuWareXTabFX menuItems;
    menuItems.SetupForMenuWare(menu);
    menuItems.Client()->Open();
    EXPECT_EQ(menuItems.Client()->RecordCount(), Int(S("SELECT COUNT(*) FROM MenuWareXtab WHERE MenuNumber = %1").arg(menu)));
    ASSERT_GT(menuItems.Client()->RecordCount(), 0);

    Committed([&](TDbState* AState) { TMenuWareXTabFX::DeleteExisting(AState, menu); });
    EXPECT_EQ(Int(S("SELECT COUNT(*) FROM MenuWareXtab WHERE MenuNumber = %1").arg(menu)), 0);
    EXPECT_EQ(Int(S("SELECT COUNT(*) FROM MenuWareXtab WHERE MenuNumber = %1").arg(second)), 1);
}

TEST_F(TWareLinkTablesTest, RemovedHallLeavesNoWareLinks)
{
    const int hall = Int(S("SELECT FK_HallNumber FROM WareHallXTab GROUP BY FK_HallNumber HAVING COUNT(*) > 1"));
    ASSERT_GT(hall, 0);
    const int others = Int(S("SELECT COUNT(*) FROM WareHallXTab WHERE FK_HallNumber <> %1").arg(hall));
    Committed([&](TDbState* AState) { TWareHallXtabFX::DeleteByHallId(AState, hall); });
    EXPECT_EQ(Int(S("SELECT COUNT(*) FROM WareHallXTab WHERE FK_HallNumber = %1").arg(hall)), 0);
    EXPECT_EQ(Int(S("SELECT COUNT(*) FROM WareHallXTab")), others);
}

}   // namespace
