// What the lane kernels of the score-only global alignment share with their
// caller: plain data only (see GlobalScoresKernel.h for why).
#pragma once

#include <cstdint>

namespace Velmora {

// Matrix codes: 0 .. 19 the amino acids in matrix order, 20 every other
// character, which scores 0 against anything.
constexpr int CodeCount = 21;
constexpr std::uint8_t NoResidueCode = 20;
// Lanes of the widest form; the caller sizes the scratch rows for it.
constexpr int MaxLaneBytes = 32;

struct TScoreJob {
    int QueryLength;
    const std::uint8_t* QueryCodes;
    int Gap;
    const int* Scores;             // CodeCount x CodeCount, row by query code
    const std::int8_t* ByteScores; // CodeCount rows of 32 bytes; null when an entry does not fit a byte
    const std::uint8_t* Code;      // matrix code of every character
    const char* const* Templates;
    const int* Lengths;
};

// Caller-owned memory: Codes for the longest template times the lanes,
// Rows for QueryLength + 1 vectors, Profile for CodeCount vectors.
struct TScoreScratch {
    std::uint8_t* Codes;
    void* Rows;
    void* Profile;
};

// Scores of the templates named by `indices` (count of them, best grouped by
// length), written to scores[index]. Every value the recurrence meets must
// fit the lane width; the caller makes sure of it.
using TScoreAll = void (*)(const TScoreJob& job, const int* indices, int count, int* scores,
                           const TScoreScratch& scratch);
void ScoreAllSse2Lanes16(const TScoreJob&, const int*, int, int*, const TScoreScratch&);
void ScoreAllSse2Lanes32(const TScoreJob&, const int*, int, int*, const TScoreScratch&);
void ScoreAllAvx2Lanes16(const TScoreJob&, const int*, int, int*, const TScoreScratch&);
void ScoreAllAvx2Lanes32(const TScoreJob&, const int*, int, int*, const TScoreScratch&);

}  // namespace Velmora
