// The lane forms every x86-64 processor has: SSE2, 8 lanes of 16 bits or 4
// of 32.
#include "engine/GlobalScoresKernel.h"

#include <emmintrin.h>

namespace Velmora {
namespace {

struct Sse2Lanes16 {
    using V = __m128i;
    using Elem = std::int16_t;
    static constexpr int Count = 8;
    static V Set(int x) { return _mm_set1_epi16(static_cast<short>(x)); }
    static V Add(V a, V b) { return _mm_add_epi16(a, b); }
    static V Max(V a, V b) { return _mm_max_epi16(a, b); }
    static void Store(Elem* out, V a) { _mm_store_si128(reinterpret_cast<V*>(out), a); }
    static void BuildProfile(const TScoreJob& job, const std::uint8_t* rowCodes, void* profile) {
        BuildProfileByLetter<Elem, Count>(job, rowCodes, profile);
    }
};

struct Sse2Lanes32 {
    using V = __m128i;
    using Elem = std::int32_t;
    static constexpr int Count = 4;
    static V Set(int x) { return _mm_set1_epi32(x); }
    static V Add(V a, V b) { return _mm_add_epi32(a, b); }
    // SSE2 has no 32-bit maximum.
    static V Max(V a, V b) {
        const V greater = _mm_cmpgt_epi32(a, b);
        return _mm_or_si128(_mm_and_si128(greater, a), _mm_andnot_si128(greater, b));
    }
    static void Store(Elem* out, V a) { _mm_store_si128(reinterpret_cast<V*>(out), a); }
    static void BuildProfile(const TScoreJob& job, const std::uint8_t* rowCodes, void* profile) {
        BuildProfileByLetter<Elem, Count>(job, rowCodes, profile);
    }
};

}  // namespace

void ScoreAllSse2Lanes16(const TScoreJob& job, const int* indices, int count, int* scores,
                         const TScoreScratch& scratch) {
    ScoreAll<Sse2Lanes16>(job, indices, count, scores, scratch);
}

void ScoreAllSse2Lanes32(const TScoreJob& job, const int* indices, int count, int* scores,
                         const TScoreScratch& scratch) {
    ScoreAll<Sse2Lanes32>(job, indices, count, scores, scratch);
}

}  // namespace Velmora
