#pragma once
// TSalesChannelExtraFieldsFX: a hotel's vacant-room thresholds of its automatic day colours
// (table SalesChannelExtraFields, one row per hotel and colour). From Availability vacant
// rooms on, a day takes the colour FK_ColorID; the threshold 0 is the colour of a day
// without a vacant room. The colour manager's automatic day colour, the product manager's
// day-colour match and the engine's dbo.DayColorMatches all decide by the statements of
// DayColorThresholdSQL, so the three cannot drift apart. The set-up grid of the thresholds
// lists the automatic colours with SelectColorsForSetup and saves them with ApplyUpdates.
#include "Units/tables/BaseSalesChannelExtraFieldsFX.h"

#include <QString>
#include <memory>

class TDbState;

// The threshold statements, built once for the data class and for the engine's function.
namespace DayColorThresholdSQL {
// "WHERE CustomerNumber = <hotel>": the hotel's rows.
QString HotelLine(int AHotelCustomerNumber);
// "AND ISNULL(Availability, 0) <> 0": a threshold that can decide.
QString DecidingLine();
// The row of a vacant count: the largest threshold not above it, or the threshold 0 for a
// count below 1.
QString PickLine(int AVacantRooms);
QString PickOrder();
// Whole statements of one integer: the hotel's deciding thresholds, and the colour id its
// vacant count picks (no row when none).
QString CountDecidingSQL(int AHotelCustomerNumber);
QString PickColorIdSQL(int AHotelCustomerNumber, int AVacantRooms);
}   // namespace DayColorThresholdSQL

// Columns of the set-up select besides the table's own.
namespace SalesChannelExtraFieldsSetup {
inline const QString ColorID = QStringLiteral("ColorID");
inline const QString ColorName = QStringLiteral("ColorName");
inline const QString Color = QStringLiteral("Color");
inline const QString AvailTo = QStringLiteral("AvailTo");
}   // namespace SalesChannelExtraFieldsSetup

class TSalesChannelExtraFieldsFX : public TBaseSalesChannelExtraFieldsFX {
public:
    explicit TSalesChannelExtraFieldsFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    // The hotel's thresholds; replaces any earlier condition.
    void SelectAllColors(int AHotelCustomerNumber);
    // Those whose availability is neither empty nor 0.
    void SelectAvailabiltyNotZero(int AHotelCustomerNumber);
    // The one threshold row a vacant count picks (see DayColorThresholdSQL::PickLine).
    void SelectColorByAvailability(int AHotelCustomerNumber, int AAvailability);
    // Every automatic colour with the hotel's threshold, if any: CustomerNumber and
    // Availability (empty without a row), ColorID, ColorName, Color (red + 256 × green +
    // 65536 × blue) and AvailTo (0), by SetupSortOrder descending.
    void SelectColorsForSetup(int AHotelCustomerNumber);
    // Opens the select as written: the set-up select's columns are not the table's, so the
    // client's fields come from the statement, not the table's definition.
    void Open();
    // Saves the thresholds edited in the open set-up select: a hotel's existing row is
    // updated, a missing one inserted (and the client row marked as the hotel's, so a second
    // save updates). An empty availability is written as 0. False, writing nothing, before a
    // set-up select.
    bool ApplyUpdates();

    // The hotel of the last set-up select; -1 before one.
    int HotelCustomerNumber() const { return FHotelCustomerNumber; }

    // Whether the hotel has a threshold other than 0 or empty.
    static bool DoesDayColorsExists(int AHotelCustomerNumber);
    // The colour id of the hotel's threshold for the count, or -1: -1 as well for a hotel
    // whose thresholds are all 0 or empty.
    static int GetDayColorFromVacantRooms(int AHotelCustomerNumber, int AVacantRooms);
    // Removes the colour's threshold at every hotel, on AState.
    static void DeleteDayColor(TDbState* AState, int AColorID);
    // Every threshold of every hotel, read once on first use and kept until the unit ends.
    static TSalesChannelExtraFieldsFX* Shared();

private:
    int FHotelCustomerNumber = -1;
};

namespace SalesChannelExtraFieldsFX {
class TUnitController {
public:
    // Starts without the shared instance.
    static void Initialization();
    // Frees it.
    static void Finalization();
};
}   // namespace SalesChannelExtraFieldsFX
