#include "Units/conference/HallTypeTexts.h"

#include "Units/foundation/TranslationTL.h"

namespace HallTypeTexts {

namespace {

bool Initialized = false;

const TResString CategoryGroupTypeNamesRes[CategoryGroupTypeCount] = {
    {"CategoryGroupTypeNames.0", "Unknown"},
    {"CategoryGroupTypeNames.1", "Sales"},
    {"CategoryGroupTypeNames.2", "Cleaning"},
    {"CategoryGroupTypeNames.3", "Staff"},
    {"CategoryGroupTypeNames.4", "1st Instructor Qualification"},
    {"CategoryGroupTypeNames.5", "Student Qualification"},
    {"CategoryGroupTypeNames.6", "New Student Qualification"},
    {"CategoryGroupTypeNames.7", "Hall Specification"},
    {"CategoryGroupTypeNames.8", "Ware Specification"},
    {"CategoryGroupTypeNames.9", "2nd Instructor Qualification"},
    {"CategoryGroupTypeNames.10", "3rd Instructor Qualification"},
    {"CategoryGroupTypeNames.11", "1st Instructor External Qualification"},
    {"CategoryGroupTypeNames.12", "2nd Instructor External Qualification"},
    {"CategoryGroupTypeNames.13", "3rd Instructor External Qualification"},
    {"CategoryGroupTypeNames.14", "Approved"},
    {"CategoryGroupTypeNames.15", "Online Hotel Properties"},
    {"CategoryGroupTypeNames.16", "Online ProductType Properties"},
    {"CategoryGroupTypeNames.17", "Online RoomType Properties"},
    {"CategoryGroupTypeNames.18", "Discount Membership"},
    {"CategoryGroupTypeNames.19", "Maintenance"},
};

std::array<QString, CategoryGroupTypeCount> GCategoryGroupTypeNames;

class TCategoryGroupRAH : public TRessourceArrayHandler {
public:
    void Reload() override { LoadResStrings(GCategoryGroupTypeNames, CategoryGroupTypeNamesRes); }
};

}   // namespace

const std::array<QString, ResourceTypeCount>& ResourceTypeNames()
{
    static const std::array<QString, ResourceTypeCount> names = {
        QStringLiteral("Not defined"),       QStringLiteral("Hall"),
        QStringLiteral("Table"),             QStringLiteral("Bowling"),
        QStringLiteral("Wellness"),          QStringLiteral("Shooting"),
        QStringLiteral("Climbing"),          QStringLiteral("Hall Schedule"),
        QStringLiteral("Table Schedule"),    QStringLiteral("Bowling Schedule"),
        QStringLiteral("Wellness Schedule"), QStringLiteral("Shooting Schedule"),
        QStringLiteral("Climbing Schedule"), QStringLiteral("Staff Schedule"),
        QStringLiteral("Stand"),             QStringLiteral("Stand Schedule"),
        QStringLiteral("Hall main reservation"), QStringLiteral("Hall Instructor"),
        QStringLiteral("Family"),            QStringLiteral("Golf"),
        QStringLiteral("Activ"),             QStringLiteral("Explore"),
        QStringLiteral("Plus"),              QStringLiteral("Business"),
        QStringLiteral("Honey"),             QStringLiteral("Shopping"),
        QStringLiteral("Happy")};
    return names;
}

const std::array<QString, 2>& InHouseNames()
{
    static const std::array<QString, 2> names = {QStringLiteral("None"), QStringLiteral("InHouse")};
    return names;
}

const QString HallResourceTypeKey = QStringLiteral("HallRessourceType");
const QString CourseMainReservationStateKey = QStringLiteral("CourseMainReservationState");

const std::array<QString, CategoryGroupTypeCount>& CategoryGroupTypeNames()
{
    return GCategoryGroupTypeNames;
}

void TUnitController::Initialization()
{
    if (Initialized)
        return;
    Initialized = true;
    LoadResStrings(GCategoryGroupTypeNames, CategoryGroupTypeNamesRes);
    TRessourceHandlerList::Shared().AddObject(new TCategoryGroupRAH);
}

void TUnitController::Finalization()
{
    if (!Initialized)
        return;
    Initialized = false;
    GCategoryGroupTypeNames = {};
}

}   // namespace HallTypeTexts
