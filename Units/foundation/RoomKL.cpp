#include "Units/foundation/RoomKL.h"

namespace {

bool Initialized = false;

const TResString PriceDifferentialTextsRes[5] = {
    {"PriceDifferentialTexts.0", "<None>"},
    {"PriceDifferentialTexts.1", "Percentage"},
    {"PriceDifferentialTexts.2", "Fixed rate"},
    {"PriceDifferentialTexts.3", "Product"},
    {"PriceDifferentialTexts.4", "Rule"},
};

const TResString CleanStatusTextsRes[8] = {
    {"CleanStatusTexts.0", "Clean"},
    {"CleanStatusTexts.1", "Used"},
    {"CleanStatusTexts.2", "Pick-up"},
    {"CleanStatusTexts.3", "Urgent"},
    {"CleanStatusTexts.4", "Ongoing"},
    {nullptr, ""},
    {"CleanStatusTexts.6", "Departure"},
    {"CleanStatusTexts.7", "Stay"},
};

const TResString AvailabilityFilterTextsRes[2] = {
    {"AvailabilityFilterTexts.0", "All"},
    {"AvailabilityFilterTexts.1", "Only available"},
};

const TResString PeriodUnitTextsRes[3] = {
    {"PeriodUnitTexts.0", "Day"},
    {"PeriodUnitTexts.1", "Week"},
    {"PeriodUnitTexts.2", "Month"},
};

} // namespace

std::array<QString, 5> PriceDifferentialTexts;
std::array<QString, 8> CleanStatusTexts;
const QString DayroomNotInFutureText = QStringLiteral("Dayroom not included in future");
const QString DayroomNotInOccupancyText = QStringLiteral("Dayroom not included in occupancy");
const QString MainCourseAllotmentIncludedText = QStringLiteral("Rooms at Maincourse allotment are included");
const QString InclAllotmentText = QStringLiteral("Incl. Allotment");
const QString ExclAllotmentText = QStringLiteral("Excl. Allotment");
const QString InclMainCourseText = QStringLiteral("Incl. Main Course Reservations");
const QString ExclMainCourseText = QStringLiteral("Excl. Main Course Reservations");
const QString InclOccupiedText = QStringLiteral("incl. Occupied");
const QString SoldRoomsText = QStringLiteral("Sold rooms");
const QString VacantRoomsText = QStringLiteral("Vacant rooms");
const std::array<QString, 29> AvailabilityColumnTexts = {
    QStringLiteral("Dayname"), QStringLiteral("Weeknumber"), QStringLiteral("Date"),
    QStringLiteral("Insale"), QStringLiteral("Insale price"), QStringLiteral("Sales-note"),
    QStringLiteral("DayProf"), QStringLiteral("Vacant rooms without course"),
    QStringLiteral("Vacant rooms"), QStringLiteral("Vacant sub rooms"),
    QStringLiteral("Sold rooms"), QStringLiteral("Sold sub rooms"), QStringLiteral("Allotment"),
    QStringLiteral("Pax"), QStringLiteral("Occupancy percent"), QStringLiteral("Out-Of-Order"),
    QStringLiteral("Out-For-Service"), QStringLiteral("Sub Out-Of-Order"),
    QStringLiteral("Sub Out-For-Service"), QStringLiteral("Occupied"),
    QStringLiteral("Sub occupied"), QStringLiteral("Confirmed"), QStringLiteral("Guaranteed"),
    QStringLiteral("Provisional"), QStringLiteral("Waitinglist"), QStringLiteral("Tentative"),
    QStringLiteral("Dayroom"), QStringLiteral("Activity-note"), QStringLiteral("Closed")};
const std::array<QString, 3> RoomsBedsTexts = {
    QStringLiteral("Rooms"), QStringLiteral("Beds"), QStringLiteral("Both")};
const std::array<QString, 5> OverbookingTexts = {
    QStringLiteral("Not allowed"), QStringLiteral("Allowed (no limit)"),
    QStringLiteral("Allowed with limit"),
    QStringLiteral("Take room from other room type (if possible)"), QStringLiteral("Do not check")};
const std::array<QString, 5> OverBookTypeTexts = {
    QStringLiteral(""), QStringLiteral("Type"), QStringLiteral("Total"),
    QStringLiteral("Type closed"), QStringLiteral("Total closed")};
std::array<QString, 2> AvailabilityFilterTexts;
std::array<QString, 3> PeriodUnitTexts;

void TRoomRAH::Reload()
{
    LoadResStrings(AvailabilityFilterTexts, AvailabilityFilterTextsRes);
    LoadResStrings(PeriodUnitTexts, PeriodUnitTextsRes);
}

namespace RoomKL {

void TUnitController::Initialization()
{
    if (Initialized)
        return;
    Initialized = true;
    LoadResStrings(PriceDifferentialTexts, PriceDifferentialTextsRes);
    LoadResStrings(CleanStatusTexts, CleanStatusTextsRes);
    LoadResStrings(AvailabilityFilterTexts, AvailabilityFilterTextsRes);
    LoadResStrings(PeriodUnitTexts, PeriodUnitTextsRes);
    TRessourceHandlerList::Shared().AddObject(new TRoomRAH);
}

void TUnitController::Finalization()
{
    if (!Initialized)
        return;
    Initialized = false;
    PriceDifferentialTexts = {};
    CleanStatusTexts = {};
    AvailabilityFilterTexts = {};
    PeriodUnitTexts = {};
}

} // namespace RoomKL
