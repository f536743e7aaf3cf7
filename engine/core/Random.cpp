/*
 * Supplies repeatable pseudo-random integers, floats and points, all drawn from one process-wide
 * generator. InitState refills its four state words, and every draw advances them, so adding or
 * dropping a call shifts the later results. Until InitState is called, the sequence is that of
 * seed 1.
 */
#include "platform/Random.h"

#include <cmath>

namespace gw::Random {
namespace {
// splitmix64 seeding into xoshiro256**: the same numbers on every platform and compiler, unlike std distributions.
struct Source {
    std::uint64_t s[4]{};
    static std::uint64_t SplitMix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    void Seed(std::uint64_t seed) {
        for (auto& v : s) v = SplitMix(seed);
    }
    // k must stay within 1 to 63, since shifting a 64-bit value by 64 is undefined.
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t Next() {
        std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};
Source& Src() {
    static Source src = [] {
        Source x;
        x.Seed(1);
        return x;
    }();
    return src;
}
}  // namespace

void InitState(std::uint64_t seed) { Src().Seed(seed); }

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening first keeps the difference from overflowing, as it would for INT_MIN to INT_MAX.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    // For span 10, UINT64_MAX % 10 is 5, so the six highest values are redrawn and limit is a
    // multiple of 10.
    std::uint64_t r;
    do r = Src().Next();
    while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float value() {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    std::uint32_t bits = static_cast<std::uint32_t>(Src().Next() >> 40);
    return static_cast<float>(bits) / 16777215.0f;
}

float Range(float minInclusive, float maxInclusive) {
    float v = minInclusive + (maxInclusive - minInclusive) * value();
    return v > maxInclusive && maxInclusive >= minInclusive ? maxInclusive : v;
}

Vector3 insideUnitSphere() {
    // Points are drawn from the enclosing cube; about 52% fall inside the sphere, so roughly two
    // tries are usual.
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace gw::Random
