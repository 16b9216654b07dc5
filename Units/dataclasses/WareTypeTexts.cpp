#include "Units/dataclasses/WareTypeTexts.h"

namespace WareTypeTexts {

const std::array<QString, WareTypeCount>& WareTypeNames()
{
    static const std::array<QString, WareTypeCount> names = {
        QStringLiteral("Ware"),
        QStringLiteral("Charge power"),
        QStringLiteral("Resource"),
        QStringLiteral("Person"),
        QStringLiteral("Transfer"),
        QStringLiteral("Owner"),
        QStringLiteral("Water"),
        QStringLiteral("Owner electricity"),
        QStringLiteral("Owner cleaning"),
        QStringLiteral("Owner additional"),
        QStringLiteral("Provision on bill DK"),
        QStringLiteral("Provision on bill EU"),
        QStringLiteral("Provision on bill other"),
        QStringLiteral("Provision on account DK"),
        QStringLiteral("Provision on account EU"),
        QStringLiteral("Provision on account other"),
        QStringLiteral("Provision on restaurant DK"),
        QStringLiteral("Provision on restaurant EU"),
        QStringLiteral("Provision on restaurant other"),
        QStringLiteral("Discount"),
        QStringLiteral("Ticket"),
        QStringLiteral("Reservation fee"),
        QStringLiteral("No-show fee"),
        QStringLiteral("Invoice fee"),
        QStringLiteral("Environment fee"),
        QStringLiteral("Add-on fee"),
        QStringLiteral("Credit card fee"),
        QStringLiteral("Service charge"),
        QStringLiteral("City tax"),
        QStringLiteral("Discount button"),
        QStringLiteral("Owner incl. VAT"),
        QStringLiteral("Owner TPBF excl. VAT"),
        QStringLiteral("Owner TPBF incl. VAT")};
    return names;
}

int WareTypeOfName(const QString& AName)
{
    const auto& names = WareTypeNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == AName)
            return int(i);
    return -1;
}

}   // namespace WareTypeTexts
