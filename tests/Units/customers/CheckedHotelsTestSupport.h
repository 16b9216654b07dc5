#pragma once
// Hotel lists for the hotel choices' tests, made in memory without a database.
#include "Units/customers/CheckedHotelsClientDataset.h"

#include <QList>
#include <memory>

// A hotel list for a hotel choice: hotel n named "Hotel n" with customer number n * 100,
// checked when AChecked names it.
inline std::unique_ptr<TCheckedHotelsClientDataset> Hotels(const QList<int>& ANumbers, const QList<int>& AChecked = {})
{
    auto hotels = std::make_unique<TCheckedHotelsClientDataset>();
    for (int number : ANumbers)
        hotels->AppendRecord({number, number * 100, QStringLiteral("Hotel %1").arg(number), AChecked.contains(number) ? 1 : 0});
    return hotels;
}
