// What a prediction run checks before it starts: inputs it cannot work with
// are refused with a message that names the setting or file, before the
// Predict page is shown.
#pragma once

#include <stdexcept>
#include <string>

namespace Velmora {

class ERunInputError : public std::runtime_error {
public:
    explicit ERunInputError(const std::string& message) : std::runtime_error(message) {}
};

// Throws ERunInputError with the message unless the condition holds.
inline void Require(bool condition, const std::string& message) {
    if (!condition) throw ERunInputError(message);
}

// "<setting> must not exceed <limit>." unless value <= limit.
inline void RequireAtMost(long long value, long long limit, const std::string& setting) {
    Require(value <= limit, setting + " must not exceed " + std::to_string(limit) + ".");
}

// Longest alignment a run takes: the target and the longest template together.
constexpr int MaxAlignedLength = 5000;
// Generations of a fold (a stagnation limit on the sliced lattice): beyond
// this a run would hold the window for hours.
constexpr int MaxGenerations = 10000;
// Chains of one population.
constexpr int MaxPopulation = 10000;
// Memory one population of sliced-lattice chains may take.
constexpr long long MaxPopulationBytes = 512LL << 20;

}  // namespace Velmora
