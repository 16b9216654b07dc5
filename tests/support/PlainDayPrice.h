#pragma once
// What one day of a stay costs by the product price grid, worked out in plain SQL apart from
// the price routines the tests check: a night's grid price for its persons and the add-on of
// the day's kind (arrival, stay or departure); the departure day is no night and adds its
// add-on alone. A day without a price row gives no row.
#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace TestSupport {

// The grid holds columns for up to this many persons of a category.
constexpr int PlainGridPersons = 9;

// AAddonKind: "Arrival", "Stay" or "Departure"; ANight: the day's price is counted. The
// select takes :P (product), :T (room type) and :D (day, "yyyymmdd").
inline QString PlainDayPriceSQL(const char* AAddonKind, bool ANight, int AAdults, int AChildren1)
{
    // The column of a person category, kind ("Price" or an add-on kind) and count: a price
    // column always names its count, an add-on column from two persons on.
    const auto column = [](const char* ACategory, const QString& AKind, int ACount) {
        const bool price = AKind == QLatin1String("Price");
        return QString::fromLatin1(ACategory) + AKind + (price ? QString() : QStringLiteral("Addon")) +
               (ACount == 1 && !price ? QString() : QString::number(std::min(ACount, PlainGridPersons)));
    };
    QStringList parts;
    for (const auto& [category, count] : {std::pair{"Adult", AAdults}, std::pair{"Children1", AChildren1}})
        if (count > 0) {
            if (ANight)
                parts << QStringLiteral("ISNULL(%1, 0)").arg(column(category, QStringLiteral("Price"), count));
            parts << QStringLiteral("ISNULL(%1, 0)").arg(column(category, QString::fromLatin1(AAddonKind), count));
        }
    if (parts.isEmpty())
        parts << QStringLiteral("0");
    return QStringLiteral("SELECT %1 FROM ProductPrice WHERE ProductNumber = :P AND RoomTypeNumber = :T AND DateStamp = :D")
        .arg(parts.join(QStringLiteral(" + ")));
}

}   // namespace TestSupport
