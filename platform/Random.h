// The one random generator of the system: the desktop run-time's rand, a
// linear congruential generator with results 0 .. 32767. Every random draw
// of the program comes from here; the C library's rand is never used.
#pragma once

#include <ctime>
#include <functional>

namespace platform {

constexpr int RandMax = 32767;

void SeedRandom(unsigned int seed);
int Rand();  // 0 .. RandMax

// The probability test of both predictors: Rand() / 32767, as a double,
// below the rate. A rate of 1 succeeds unless Rand() returns 32767.
bool RandChance(double rate);

// Seeds from the clock in whole seconds, as srand(time(NULL)) does.
void SeedRandomFromClock();

// The clock that SeedRandomFromClock reads; tests put their own in place.
// An empty function restores the real clock.
void SetRandomClock(std::function<std::time_t()> clock);
std::time_t RandomClockNow();

}  // namespace platform
