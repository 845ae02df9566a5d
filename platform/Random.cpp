#include "Random.h"

#include <cstdint>

namespace platform {

namespace {

std::uint32_t state = 1;
std::function<std::time_t()> clockSource;

}  // namespace

void SeedRandom(unsigned int seed) { state = seed; }

int Rand() {
    state = state * 22695477u + 1u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

bool RandChance(double rate) { return static_cast<double>(Rand()) / RandMax < rate; }

std::time_t RandomClockNow() { return clockSource ? clockSource() : std::time(nullptr); }

void SeedRandomFromClock() { SeedRandom(static_cast<unsigned int>(RandomClockNow())); }

void SetRandomClock(std::function<std::time_t()> clock) { clockSource = std::move(clock); }

}  // namespace platform
