#pragma once
// Long lists of keys read in blocks: a statement that takes a list of numbers as an IN list
// takes at most a block's worth, so that it stays within the library's limits however long
// the period that made the list.
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace NumberBlocks {

// How many numbers a select's IN list takes.
inline constexpr int NumbersPerSelect = 500;

// The numbers as comma-joined blocks of at most NumbersPerSelect, in their order; none for none.
inline QStringList Blocks(const QList<int>& ANumbers)
{
    QStringList blocks;
    for (qsizetype start = 0; start < ANumbers.size(); start += NumbersPerSelect) {
        QStringList numbers;
        for (qsizetype i = start; i < std::min<qsizetype>(ANumbers.size(), start + NumbersPerSelect); ++i)
            numbers << QString::number(ANumbers[i]);
        blocks << numbers.join(QLatin1Char(','));
    }
    return blocks;
}

}   // namespace NumberBlocks
