#include "engine/GlobalScores.h"

#include "engine/GlobalScoresJob.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>

namespace Velmora {

namespace {

// The aligner's pair scores over matrix codes.
struct TCodedMatrix {
    bool Usable = true;  // false when a letter index lies outside the matrix
    std::uint8_t Code[256];
    int Scores[CodeCount * CodeCount];
    alignas(16) std::int8_t Bytes[CodeCount * 32] = {};
    bool BytesFit = true;
    int MinScore = 0, MaxScore = 0;  // code 20 scores 0, so both bounds take 0 in

    explicit TCodedMatrix(const TAlignment& aligner) {
        for (int c = 0; c < 256; ++c) {
            const int index = aligner.ResidueIndex(static_cast<char>(c));
            if (index >= TAlignment::MatrixSize) Usable = false;
            Code[c] = index < 0 || index >= TAlignment::MatrixSize ? NoResidueCode : static_cast<std::uint8_t>(index);
        }
        for (int a = 0; a < CodeCount; ++a)
            for (int b = 0; b < CodeCount; ++b) {
                const int s = a < TAlignment::MatrixSize && b < TAlignment::MatrixSize
                                  ? aligner.PairScore(TAlignment::AminoAcidOrder[a], TAlignment::AminoAcidOrder[b])
                                  : 0;
                Scores[a * CodeCount + b] = s;
                MinScore = std::min(MinScore, s);
                MaxScore = std::max(MaxScore, s);
                if (s < INT8_MIN || s > INT8_MAX) BytesFit = false;
                Bytes[a * 32 + b] = static_cast<std::int8_t>(s);
            }
    }
};

// Every value the recurrence meets (cell scores and the three candidates of
// each cell) lies within these bounds. With a gap that costs (gap <= 0) a
// cell is at least the all-gap path and at most one best pair score per
// diagonal step; otherwise every column of a path adds at most the largest
// magnitude.
int LaneBits(const TCodedMatrix& matrix, long long gap, long long n, long long m) {
    long long low, high;
    if (gap <= 0) {
        low = (n + m) * gap + std::min<long long>(matrix.MinScore, gap);
        high = (std::min(n, m) + 1) * matrix.MaxScore;
    } else {
        const long long largest = std::max({-static_cast<long long>(matrix.MinScore),
                                            static_cast<long long>(matrix.MaxScore), gap});
        high = (n + m + 1) * largest;
        low = -high;
    }
    if (low >= INT16_MIN && high <= INT16_MAX) return 16;
    if (low >= INT_MIN && high <= INT_MAX) return 32;
    return 0;
}

// Memory aligned for the widest lanes.
class TAlignedBuffer {
public:
    explicit TAlignedBuffer(size_t bytes) : bytes_(bytes + 64) {}
    void* Data() {
        const auto address = reinterpret_cast<std::uintptr_t>(bytes_.data());
        return bytes_.data() + ((64 - address % 64) % 64);
    }

private:
    std::vector<std::uint8_t> bytes_;
};

int PlainScore(const TAlignment& aligner, const std::string& query, const std::string& templ) {
    std::string q, t, m;
    return aligner.GlobalAlign(query, templ, &q, &t, &m);
}

}  // namespace

bool Avx2Available() {
#ifdef VELMORA_X86_LANES
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
#else
    return false;
#endif
}

int LaneBitsFor(const TAlignment& aligner, long long n, long long m) {
    const TCodedMatrix matrix(aligner);
    return matrix.Usable ? LaneBits(matrix, aligner.GapPenalty, n, m) : 0;
}

std::vector<int> GlobalScores(const TAlignment& aligner, const std::string& query,
                              const std::vector<std::string>& templates, TScoreIsa isa, TScoreWidth width) {
    std::vector<int> scores(templates.size());
    const TCodedMatrix matrix(aligner);

    // Shortest first, so that each batch of lanes holds templates of about
    // one length and the lane width steps up only for the longest.
    std::vector<int> order(templates.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return templates[a].size() < templates[b].size(); });
    const long long n = static_cast<long long>(query.size());
    auto bitsOf = [&](int index) {
        if (width == TScoreWidth::Plain || !matrix.Usable) return 0;
        const int bits = LaneBits(matrix, aligner.GapPenalty, n, static_cast<long long>(templates[index].size()));
        return width == TScoreWidth::Lanes32 && bits == 16 ? 32 : bits;
    };
    size_t end16 = 0;
    while (end16 < order.size() && bitsOf(order[end16]) == 16) ++end16;
    size_t end32 = end16;
    while (end32 < order.size() && bitsOf(order[end32]) == 32) ++end32;

#ifdef VELMORA_X86_LANES
    if (end32 > 0) {
        const bool avx2 = isa != TScoreIsa::Sse2 && Avx2Available();
        std::vector<std::uint8_t> queryCodes(query.size());
        for (size_t i = 0; i < query.size(); ++i) queryCodes[i] = matrix.Code[static_cast<std::uint8_t>(query[i])];
        std::vector<const char*> letters(templates.size());
        std::vector<int> lengths(templates.size());
        for (size_t i = 0; i < templates.size(); ++i) {
            letters[i] = templates[i].data();
            lengths[i] = static_cast<int>(templates[i].size());
        }
        const size_t longest = templates[order[end32 - 1]].size();
        std::vector<std::uint8_t> codes(longest * MaxLaneBytes / 2 + 16);
        TAlignedBuffer rows((query.size() + 1) * MaxLaneBytes), profile(CodeCount * MaxLaneBytes);

        const TScoreJob job{static_cast<int>(query.size()),
                            queryCodes.data(),
                            aligner.GapPenalty,
                            matrix.Scores,
                            matrix.BytesFit ? matrix.Bytes : nullptr,
                            matrix.Code,
                            letters.data(),
                            lengths.data()};
        const TScoreScratch scratch{codes.data(), rows.Data(), profile.Data()};
        const TScoreAll lanes16 = avx2 ? ScoreAllAvx2Lanes16 : ScoreAllSse2Lanes16;
        const TScoreAll lanes32 = avx2 ? ScoreAllAvx2Lanes32 : ScoreAllSse2Lanes32;
        lanes16(job, order.data(), static_cast<int>(end16), scores.data(), scratch);
        lanes32(job, order.data() + end16, static_cast<int>(end32 - end16), scores.data(), scratch);
    }
#else
    (void)isa;
    end32 = 0;
#endif
    for (size_t k = end32; k < order.size(); ++k) scores[order[k]] = PlainScore(aligner, query, templates[order[k]]);
    return scores;
}

}  // namespace Velmora
