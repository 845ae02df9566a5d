// The AVX2 lane forms, 16 lanes of 16 bits or 8 of 32. This file alone is
// compiled for AVX2; it runs only where the processor reports it.
#include "engine/GlobalScoresKernel.h"

#include <immintrin.h>

namespace Velmora {
namespace {

struct Avx2Lanes16 {
    using V = __m256i;
    using Elem = std::int16_t;
    static constexpr int Count = 16;
    static V Set(int x) { return _mm256_set1_epi16(static_cast<short>(x)); }
    static V Add(V a, V b) { return _mm256_add_epi16(a, b); }
    static V Max(V a, V b) { return _mm256_max_epi16(a, b); }
    static void Store(Elem* out, V a) { _mm256_store_si256(reinterpret_cast<V*>(out), a); }
    // With byte-sized entries the 16 lanes of a letter are two table
    // look-ups (codes 0-15 and 16-20) instead of 16 loads.
    static void BuildProfile(const TScoreJob& job, const std::uint8_t* rowCodes, void* profile) {
        if (!job.ByteScores) {
            BuildProfileByLetter<Elem, Count>(job, rowCodes, profile);
            return;
        }
        const __m128i codes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rowCodes));
        const __m128i high = _mm_cmpgt_epi8(codes, _mm_set1_epi8(15));
        const __m128i highCodes = _mm_sub_epi8(codes, _mm_set1_epi8(16));
        V* out = static_cast<V*>(profile);
        for (int a = 0; a < CodeCount; ++a) {
            const std::int8_t* row = job.ByteScores + a * 32;
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
            const __m128i top = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 16));
            const __m128i bytes = _mm_blendv_epi8(_mm_shuffle_epi8(low, codes), _mm_shuffle_epi8(top, highCodes), high);
            out[a] = _mm256_cvtepi8_epi16(bytes);
        }
    }
};

struct Avx2Lanes32 {
    using V = __m256i;
    using Elem = std::int32_t;
    static constexpr int Count = 8;
    static V Set(int x) { return _mm256_set1_epi32(x); }
    static V Add(V a, V b) { return _mm256_add_epi32(a, b); }
    static V Max(V a, V b) { return _mm256_max_epi32(a, b); }
    static void Store(Elem* out, V a) { _mm256_store_si256(reinterpret_cast<V*>(out), a); }
    static void BuildProfile(const TScoreJob& job, const std::uint8_t* rowCodes, void* profile) {
        BuildProfileByLetter<Elem, Count>(job, rowCodes, profile);
    }
};

}  // namespace

void ScoreAllAvx2Lanes16(const TScoreJob& job, const int* indices, int count, int* scores,
                         const TScoreScratch& scratch) {
    ScoreAll<Avx2Lanes16>(job, indices, count, scores, scratch);
}

void ScoreAllAvx2Lanes32(const TScoreJob& job, const int* indices, int count, int* scores,
                         const TScoreScratch& scratch) {
    ScoreAll<Avx2Lanes32>(job, indices, count, scores, scratch);
}

}  // namespace Velmora
