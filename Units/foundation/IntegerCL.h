#pragma once
// Integer conversions of database values with a fallback, rounding, and small sets as
// comma-separated ordinals for SQL IN lists.
#include "Platform/rtl/Set.h"
#include "Units/foundation/BaseCL.h"

#include <QList>
#include <QString>
#include <cstdint>

class Variant;

class TInteger : public TBaseCL {
public:
    // The default for Null, an empty text or a value that does not convert.
    static int VarToIntDef(const Variant& AValue, int ADefaultValue);
    // False when the lowest 8 bits of VarToIntDef are 0.
    static bool VarToBoolDef(const Variant& AValue, bool ADefaultValue);
    // Halves round up for values from 0; negative values are truncated toward zero.
    // Raises EIntOverflow when the result does not fit in 64 bits.
    static int64_t Round(double X);
    // Returns the old X and adds N to X; raises EIntOverflow on 32-bit overflow.
    static int IncR(int& X, int N);
    static int Max(int Value, int AMax) { return Value < AMax ? Value : AMax; }
    static int NegAsZero(int AValue) { return AValue < 0 ? 0 : AValue; }
};

// The ordinals 0 to 15 of the members in rising order, joined by ",".
template <typename E>
QString WordSetToCSV(const Set<E>& ASet)
{
    QString result;
    for (int i = 0; i <= 15; ++i) {
        if (!ASet.Contains(static_cast<E>(i)))
            continue;
        if (!result.isEmpty())
            result += QLatin1Char(',');
        result += QString::number(i);
    }
    return result;
}

// A comma-separated list of whole numbers that a caller hands in and a statement takes as
// text (an IN list, a list argument). Such text must never change what the statement does:
// every item is read as a number and written back as one, and anything else raises
// EConvertError ("'x' is not a valid integer value"). Items are trimmed, so blanks around
// the commas are allowed; an empty or blank text is the empty list, and an empty item
// ("1,,2") raises.
class TIntegerList {
public:
    TIntegerList() = default;
    explicit TIntegerList(QList<int64_t> AItems) : FItems(std::move(AItems)) {}
    static TIntegerList Parse(const QString& ACSV);

    // A temporary list gives its items by value, so that a loop over them outlives it.
    const QList<int64_t>& Items() const& { return FItems; }
    QList<int64_t> Items() && { return std::move(FItems); }
    bool IsEmpty() const { return FItems.isEmpty(); }
    int Count() const { return int(FItems.size()); }
    bool Contains(int64_t AValue) const { return FItems.contains(AValue); }
    // The numbers joined by ","; empty for the empty list.
    QString CSV() const;
    // CSV(), or AEmpty for the empty list (an IN list that matches nothing takes "-1").
    QString CSVOr(const QString& AEmpty) const { return IsEmpty() ? AEmpty : CSV(); }

private:
    QList<int64_t> FItems;
};
