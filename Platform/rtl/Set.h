#pragma once
// A set over an enumeration, as the design's set types: members are ordinals 0..255.
#include <bitset>
#include <cstddef>
#include <initializer_list>
#include <type_traits>

template <typename E>
class Set {
    static_assert(std::is_enum_v<E>, "Set<E> takes an enumeration");

public:
    static constexpr std::size_t Capacity = 256;

    constexpr Set() = default;
    Set(std::initializer_list<E> members)
    {
        for (E m : members)
            Include(m);
    }

    static Set FromBits(unsigned long long bits)
    {
        Set s;
        s.FBits = std::bitset<Capacity>(bits);
        return s;
    }
    // Every member from Low to High inclusive, like the design's [a..b].
    static Set Range(E low, E high)
    {
        Set s;
        for (std::size_t i = Ord(low); i <= Ord(high); ++i)
            s.FBits.set(i);
        return s;
    }

    Set& Include(E m) { FBits.set(Ord(m)); return *this; }
    Set& Exclude(E m) { FBits.reset(Ord(m)); return *this; }
    bool Contains(E m) const { return FBits.test(Ord(m)); }
    bool IsEmpty() const { return FBits.none(); }
    std::size_t Count() const { return FBits.count(); }
    void Clear() { FBits.reset(); }
    // The members with ordinals below 64 as a bit mask (bit n for ordinal n).
    unsigned long long ToBits() const { return (FBits & std::bitset<Capacity>(~0ULL)).to_ullong(); }

    Set operator+(const Set& o) const { Set s; s.FBits = FBits | o.FBits; return s; }
    Set operator*(const Set& o) const { Set s; s.FBits = FBits & o.FBits; return s; }
    Set operator-(const Set& o) const { Set s; s.FBits = FBits & ~o.FBits; return s; }
    Set operator+(E m) const { Set s = *this; return s.Include(m); }
    Set operator-(E m) const { Set s = *this; return s.Exclude(m); }
    Set& operator+=(const Set& o) { FBits |= o.FBits; return *this; }
    Set& operator-=(const Set& o) { FBits &= ~o.FBits; return *this; }
    Set& operator*=(const Set& o) { FBits &= o.FBits; return *this; }
    Set& operator+=(E m) { return Include(m); }
    Set& operator-=(E m) { return Exclude(m); }
    bool operator==(const Set& o) const { return FBits == o.FBits; }
    // Subset and superset, as <= and >= on the design's sets.
    bool operator<=(const Set& o) const { return (FBits & ~o.FBits).none(); }
    bool operator>=(const Set& o) const { return o <= *this; }

    class iterator {
    public:
        using value_type = E;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(const std::bitset<Capacity>* bits, std::size_t pos) : FBits(bits), FPos(pos) { Skip(); }
        E operator*() const { return static_cast<E>(FPos); }
        iterator& operator++() { ++FPos; Skip(); return *this; }
        iterator operator++(int) { iterator t = *this; ++*this; return t; }
        bool operator==(const iterator& o) const { return FPos == o.FPos; }

    private:
        void Skip() { while (FPos < Capacity && !FBits->test(FPos)) ++FPos; }
        const std::bitset<Capacity>* FBits = nullptr;
        std::size_t FPos = Capacity;
    };
    // Members in ordinal order.
    iterator begin() const { return iterator(&FBits, 0); }
    iterator end() const { return iterator(&FBits, Capacity); }

private:
    static std::size_t Ord(E m) { return static_cast<std::size_t>(static_cast<std::underlying_type_t<E>>(m)); }
    std::bitset<Capacity> FBits;
};

// The ordinal of an enumerator, as the design's Ord().
template <typename E>
constexpr int Ord(E e) requires std::is_enum_v<E>
{
    return static_cast<int>(static_cast<std::underlying_type_t<E>>(e));
}
