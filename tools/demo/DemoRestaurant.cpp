// The first hotel's restaurant as the seating and kitchen lists read it: a breakfast, a
// dinner and a night seating on the table type, the night one running past midnight, so
// that tonight's table bookings fall in the dinner (one ending as the night seating starts)
// and tomorrow's night party in the night seating; and the kitchen statements of the
// breakfast served this morning: two on the open folio of a walk-in party at one table's
// chair, one on a closed folio at the other table, and tonight's seated party's folio on its
// table line with none yet. Written last, so that every other number stays.
#include "tools/demo/DemoBooking.h"
#include "tools/demo/DemoInternal.h"

namespace demo {

namespace {

struct TDemoSeating {
    const char* Name;
    int StartHour, StartMinute, EndHour, EndMinute;
    int MaxPax;
};
const TDemoSeating Seatings[] = {
    {"Frokost", 6, 0, 10, 0, 40},
    {"Middag", 18, 0, 22, 0, 30},
    {"Natmad", 22, 0, 2, 30, 12},
};

TDateTime TimeOfDay(int AHour, int AMinute)
{
    return TDateTime(double(AHour * 60 + AMinute) / (24.0 * 60.0));
}

// The kitchen notes of the ware lists: counted ones.
enum { NoteNoOnions = 1, NoteGlutenFree = 2 };

}   // namespace

void WriteRestaurantData(TDemoContext& c)
{
    if (c.Hotels.isEmpty() || c.Restaurant.TableType == 0 || c.Restaurant.TodaysTables.size() < 2)
        return;
    const TDemoHotel& h = c.Hotels.first();
    TDemoInserter& seatings = c.Writer.Table(QStringLiteral("Seating"), {"SeatingNumber", "SeatingName", "SeatingStartTime",
                                                                          "SeatingEndTime", "SeatingMaxPax", "AllowOverBooking"});
    TDemoInserter& seatingTypes =
        c.Writer.Table(QStringLiteral("SeatingConferenceRoomTypesXtab"), {"FK_SeatingNumber", "FK_ConferenceRoomTypeNumber"});
    int seating = 0;
    for (const TDemoSeating& s : Seatings) {
        seatings.Row({++seating, QString::fromUtf8(s.Name), TimeOfDay(s.StartHour, s.StartMinute), TimeOfDay(s.EndHour, s.EndMinute),
                      s.MaxPax, false});
        seatingTypes.Row({seating, c.Restaurant.TableType});
    }

    // Each table of the day is its own chair, as the hall set-up writes tables.
    const int firstTable = c.Restaurant.TodaysTables[0], secondTable = c.Restaurant.TodaysTables[1];
    constexpr int FirstChair = 1, SecondChair = 2, TableLineChair = 0;
    TDemoInserter& chairs =
        c.Writer.Table(QStringLiteral("RestaurantTableChairs"), {"TableNumber", "ChairNumber", "TableTypeNumber", "MarkAsDeleted"});
    chairs.Row({firstTable, FirstChair, c.Restaurant.TableType, false});
    chairs.Row({secondTable, SecondChair, c.Restaurant.TableType, false});

    // This morning's walk-in breakfasts: one still seated, one paid and gone.
    constexpr int SeatedStatus = rsInhouse, GoneStatus = rsInhouse + 1;
    const int seatedBreakfast = h.HotelNumber * 1000000 + 900001, goneBreakfast = seatedBreakfast + 1;
    TDemoInserter& restaurant = c.Writer.Table(QStringLiteral("RestaurantReservations"),
                                               {"RestaurantReservationNumber", "StartDateTime", "EndDateTime", "Adults", "Children", "Status"});
    restaurant.Row({seatedBreakfast, TDemoContext::At(c.Today, 7, 0), TDemoContext::At(c.Today, 8, 30), 2, 1, SeatedStatus});
    restaurant.Row({goneBreakfast, TDemoContext::At(c.Today, 6, 30), TDemoContext::At(c.Today, 7, 30), 1, 0, GoneStatus});

    TDemoInserter& folios = c.Writer.Table(QStringLiteral("Folios"), {"FolioNumber", "ReferenceNumber", "HotelCustomerNumber", "OpenFolio"});
    const int seatedFolio = ++c.LastFolio, goneFolio = ++c.LastFolio;
    folios.Row({seatedFolio, Null, h.CustomerNumber, true});
    folios.Row({goneFolio, Null, h.CustomerNumber, false});
    TDemoInserter& links = c.Writer.Table(QStringLiteral("FolioRestResTableChairsXTab"),
                                          {"FolioNumber", "TableNumber", "ChairNumber", "RestaurantReservationNumber"});
    links.Row({seatedFolio, firstTable, FirstChair, seatedBreakfast});
    links.Row({goneFolio, secondTable, SecondChair, goneBreakfast});
    if (c.Restaurant.SeatedLine > 0) {
        const int dinnerFolio = ++c.LastFolio;
        folios.Row({dinnerFolio, Null, h.CustomerNumber, true});
        links.Row({dinnerFolio, firstTable, TableLineChair, c.Restaurant.SeatedLine});
    }

    TDemoInserter& statements =
        c.Writer.Table(QStringLiteral("KitchenStatement"), {"KitchenStatementNumber", "FolioNumber", "KitchenNoteNumber", "Printed", "Changed"});
    statements.Row({++c.LastKitchenStatement, seatedFolio, NoteGlutenFree, TDemoContext::At(c.Today, 7, 5), false});
    statements.Row({++c.LastKitchenStatement, seatedFolio, NoteNoOnions, TDemoContext::At(c.Today, 7, 35), false});
    statements.Row({++c.LastKitchenStatement, goneFolio, NoteNoOnions, TDemoContext::At(c.Today, 7, 10), false});
}

}   // namespace demo
