#pragma once
// The demo generator's random numbers: xoshiro256** seeded by splitmix64, with its own
// range mapping, so that one seed gives the same numbers with every compiler and standard
// library (the distributions of <random> are not the same everywhere).
#include <QList>
#include <cstdint>

class TDemoRandom {
public:
    explicit TDemoRandom(uint64_t seed)
    {
        uint64_t s = seed;
        for (uint64_t& word : FState)
            word = SplitMix(s);
    }

    uint64_t Next()
    {
        const uint64_t result = Rotl(FState[1] * 5, 7) * 9;
        const uint64_t t = FState[1] << 17;
        FState[2] ^= FState[0];
        FState[3] ^= FState[1];
        FState[1] ^= FState[2];
        FState[0] ^= FState[3];
        FState[2] ^= t;
        FState[3] = Rotl(FState[3], 45);
        return result;
    }

    // 0 <= result < bound (bound > 0), without the bias of a plain modulo.
    int Below(int bound)
    {
        const uint64_t b = uint64_t(bound);
        const uint64_t limit = UINT64_MAX - UINT64_MAX % b;
        uint64_t r = Next();
        while (r >= limit)
            r = Next();
        return int(r % b);
    }
    // low <= result <= high.
    int Range(int low, int high) { return low + Below(high - low + 1); }
    // 0 <= result < 1.
    double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
    bool Chance(double probability) { return Unit() < probability; }

    template <typename T>
    const T& Pick(const QList<T>& items) { return items.at(Below(int(items.size()))); }

    // An index into weights, each chosen in proportion to its weight.
    int Weighted(const QList<int>& weights)
    {
        int total = 0;
        for (const int w : weights)
            total += w;
        int r = Below(total);
        for (int i = 0; i < weights.size(); ++i) {
            if (r < weights[i])
                return i;
            r -= weights[i];
        }
        return int(weights.size()) - 1;
    }

private:
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static uint64_t SplitMix(uint64_t& s)
    {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    uint64_t FState[4];
};
