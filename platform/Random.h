// The one random generator of the system: the desktop run-time's rand, a
// linear congruential generator with results 0 .. 32767. Every random draw
// of the program comes from here; the C library's rand is never used.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

namespace platform {

constexpr int RandMax = 32767;

namespace detail {
extern std::uint32_t RandomState;
}

void SeedRandom(unsigned int seed);
// The next draw of a generator state.
inline int RandFrom(std::uint32_t& state) {
    state = state * 22695477u + 1u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}
// 0 .. RandMax. Inline: the folders draw several numbers per residue.
inline int Rand() { return RandFrom(detail::RandomState); }

// A stretch of draws from a copy of the state, put back when the stretch
// ends (also by an exception): the same numbers as Rand's, but the state can
// stay in a register where stores to the folders' arrays would otherwise
// make every draw go through memory. No Rand() may come within a stretch.
class TRandomStretch {
public:
    TRandomStretch() : State(detail::RandomState) {}
    ~TRandomStretch() { detail::RandomState = State; }
    TRandomStretch(const TRandomStretch&) = delete;
    TRandomStretch& operator=(const TRandomStretch&) = delete;
    std::uint32_t State;
};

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
