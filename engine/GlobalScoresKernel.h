// The lane kernel of the score-only global alignment, included by one source
// file per instruction set and compiled there with that set's flags.
//
// Several templates are aligned with the query at once, one template per
// lane (the inter-sequence layout): the rows are template positions, the
// columns query positions, so every lane runs the same recurrence as
// TAlignment::GlobalAlign with no correction pass. A lane whose template has
// ended goes on with zero-scoring letters and its result is taken at the row
// of its last letter.
//
// Everything here has internal linkage and uses no library header: a source
// file compiled for a wider instruction set must not hand the linker an
// inline function that the rest of the program would then share.
#pragma once

#include "engine/GlobalScoresJob.h"

#include <cstdint>

namespace Velmora {
namespace {

template <class Lanes>
__attribute__((always_inline)) inline void ScoreBatch(const TScoreJob& job, const int* indices, int count,
                                                      int* scores, const TScoreScratch& scratch) {
    using V = typename Lanes::V;
    using Elem = typename Lanes::Elem;
    constexpr int L = Lanes::Count;
    const int n = job.QueryLength;
    const int gap = job.Gap;

    int lengths[L];
    int longest = 0;
    for (int l = 0; l < L; ++l) {
        lengths[l] = l < count ? job.Lengths[indices[l]] : 0;
        if (lengths[l] > longest) longest = lengths[l];
    }

    // Template letters as matrix codes, one row of L lanes per position.
    std::uint8_t* codes = scratch.Codes;
    for (int l = 0; l < L; ++l) {
        const char* letters = l < count ? job.Templates[indices[l]] : nullptr;
        for (int j = 0; j < longest; ++j)
            codes[j * L + l] = j < lengths[l] ? job.Code[static_cast<std::uint8_t>(letters[j])] : NoResidueCode;
    }

    V* H = reinterpret_cast<V*>(scratch.Rows);
    V* profile = reinterpret_cast<V*>(scratch.Profile);
    for (int i = 0; i <= n; ++i) H[i] = Lanes::Set(i * gap);
    for (int l = 0; l < count; ++l)
        if (lengths[l] == 0) scores[l] = n * gap;

    const V gaps = Lanes::Set(gap);
    const std::uint8_t* query = job.QueryCodes;
    alignas(64) Elem last[L];
    for (int j = 1; j <= longest; ++j) {
        Lanes::BuildProfile(job, codes + (j - 1) * L, profile);
        V diagonal = H[0];
        V left = Lanes::Set(j * gap);
        H[0] = left;
        for (int i = 1; i <= n; ++i) {
            const V up = H[i];
            V h = Lanes::Max(Lanes::Add(diagonal, profile[query[i - 1]]), Lanes::Add(up, gaps));
            h = Lanes::Max(h, Lanes::Add(left, gaps));
            H[i] = h;
            diagonal = up;
            left = h;
        }
        bool ends = false;
        for (int l = 0; l < count; ++l) ends |= lengths[l] == j;
        if (!ends) continue;
        Lanes::Store(last, H[n]);
        for (int l = 0; l < count; ++l)
            if (lengths[l] == j) scores[l] = last[l];
    }
}

// The batches of one lane form; `indices` holds whole batches of Lanes::Count
// (the last one may be short).
template <class Lanes>
__attribute__((always_inline)) inline void ScoreAll(const TScoreJob& job, const int* indices, int count, int* scores,
                                                    const TScoreScratch& scratch) {
    int batchScores[Lanes::Count];
    for (int first = 0; first < count; first += Lanes::Count) {
        const int size = count - first < Lanes::Count ? count - first : Lanes::Count;
        ScoreBatch<Lanes>(job, indices + first, size, batchScores, scratch);
        for (int l = 0; l < size; ++l) scores[indices[first + l]] = batchScores[l];
    }
}

// The profile of one row built letter by letter, for any lane form.
template <class Elem, int L>
__attribute__((always_inline)) inline void BuildProfileByLetter(const TScoreJob& job, const std::uint8_t* rowCodes,
                                                                void* profile) {
    Elem* out = static_cast<Elem*>(profile);
    for (int a = 0; a < CodeCount; ++a) {
        const int* scores = job.Scores + a * CodeCount;
        for (int l = 0; l < L; ++l) out[a * L + l] = static_cast<Elem>(scores[rowCodes[l]]);
    }
}

}  // namespace
}  // namespace Velmora
