#pragma once
// The one seeded random source of the game (--seed, and tests), so that runs can be repeated.
#include "platform/Math.h"

#include <cstdint>

namespace gw::Random {
/// Re-seeds the source.
void InitState(std::uint64_t seed);
/// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
/// A float in [minInclusive, maxInclusive]: both ends possible.
float Range(float minInclusive, float maxInclusive);
/// A float in [0, 1], both ends included.
float value();
/// A point inside (or on) the unit sphere.
Vector3 insideUnitSphere();
}  // namespace gw::Random
