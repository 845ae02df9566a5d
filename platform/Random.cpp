#include "Random.h"

#include <cstdint>

namespace platform {

std::uint32_t detail::RandomState = 1;

namespace {

std::function<std::time_t()> clockSource;

}  // namespace

void SeedRandom(unsigned int seed) { detail::RandomState = seed; }

bool RandChance(double rate) { return static_cast<double>(Rand()) / RandMax < rate; }

std::time_t RandomClockNow() { return clockSource ? clockSource() : std::time(nullptr); }

void SeedRandomFromClock() { SeedRandom(static_cast<unsigned int>(RandomClockNow())); }

void SetRandomClock(std::function<std::time_t()> clock) { clockSource = std::move(clock); }

}  // namespace platform
