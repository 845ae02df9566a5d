#include "engine/Acoant.h"

#include "platform/FloatChecks.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The distance of a pair as the plain form rounds it.
float RoundedDistance(double squared) { return static_cast<float>(std::sqrt(squared)); }

double FromBits(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

std::uint64_t ToBits(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The smallest squared distance whose rounded distance passes `reaches`
// (which must stay true from there on); infinity when none does. The bit
// patterns of non-negative doubles are ordered as their values.
template <class Reaches>
double FirstSquare(Reaches reaches) {
    const double infinity = std::numeric_limits<double>::infinity();
    if (reaches(0.0)) return 0.0;
    if (!reaches(infinity)) return infinity;
    std::uint64_t below = 0, at = ToBits(infinity);
    while (at - below > 1) {
        const std::uint64_t middle = below + (at - below) / 2;
        if (reaches(FromBits(middle)))
            at = middle;
        else
            below = middle;
    }
    return FromBits(at);
}

// Distances a lattice step v can span when each end lies up to spread/2 off
// its point along each axis.
double ShortestOver(const int v[3], double spread) {
    double sum = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const double d = std::max(std::abs(v[axis]) - spread, 0.0);
        sum += d * d;
    }
    return std::sqrt(sum);
}

double LongestOver(const int v[3], double spread) {
    double sum = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const double d = std::abs(v[axis]) + spread;
        sum += d * d;
    }
    return std::sqrt(sum);
}

double SquaredDistance(const ACOTAnt& chain, int j, int k) {
    const double* cj = chain.Coord(j);
    const double* ck = chain.Coord(k);
    const double dx = cj[0] - ck[0];
    const double dy = cj[1] - ck[1];
    const double dz = cj[2] - ck[2];
    return dx * dx + dy * dy + dz * dz;
}

// Whether residues j and k clash: nearer than the penalty boundary, or
// without the boundary on the very same coordinates.
bool IsClash(const ACOParameters& p, const ACOTAnt& chain, int j, int k) {
    if (p.PenaltyWithBoundary) return RoundedDistance(SquaredDistance(chain, j, k)) < p.PenaltyBoundary;
    const double* cj = chain.Coord(j);
    const double* ck = chain.Coord(k);
    return cj[0] == ck[0] && cj[1] == ck[1] && cj[2] == ck[2];
}

// The contacts' sum less the penalty per clash, never negative.
float LessClashPenalty(const ACOParameters& p, float sum, int clashes) {
    if (clashes == 0) return sum;
    const float r = sum - static_cast<float>(static_cast<long long>(p.Penalty) * clashes);
    return r > 0 ? r : 0.0f;
}

// Grids over a chain's box up to this many cells; larger boxes go through the
// wrap-around tables.
constexpr long long MaxBoxCells = 1 << 16;
// Words that hold the hits of all the rows a residue looks at.
constexpr int MaxPackedWords = 4;

// One of v and -v: the first non-zero of z, y, x positive.
bool Forward(const int v[3]) { return v[2] > 0 || (v[2] == 0 && (v[1] > 0 || (v[1] == 0 && v[0] > 0))); }

// Reaches beyond this many lattice steps make the lookups cost more than the pairs.
constexpr int MaxStepReach = 6;

void PrepareWindows(const ACOParameters& p, ACOFitnessScratch& s) {
    if (s.Prepared && SameBits(s.ForLower, p.DistanceLowerBound) && SameBits(s.ForUpper, p.DistanceUpperBound) &&
        SameBits(s.ForBoundary, p.PenaltyBoundary) && s.ForWithBoundary == p.PenaltyWithBoundary)
        return;
    s.Prepared = true;
    s.ForLower = p.DistanceLowerBound;
    s.ForUpper = p.DistanceUpperBound;
    s.ForBoundary = p.PenaltyBoundary;
    s.ForWithBoundary = p.PenaltyWithBoundary;
    for (ACOFitnessScratch::Steps& steps : s.StepsBySpread) steps.Ready = false;

    const float lower = p.DistanceLowerBound, upper = p.DistanceUpperBound, boundary = p.PenaltyBoundary;
    s.ContactFrom = FirstSquare([&](double d2) { return RoundedDistance(d2) >= lower; });
    s.ContactBelow = FirstSquare([&](double d2) { return RoundedDistance(d2) > upper; });
    s.ContactsPossible = !std::isnan(lower) && !std::isnan(upper) && s.ContactFrom < s.ContactBelow;
    // Without the boundary only equal coordinates clash: distance 0.
    s.ClashBelow = !p.PenaltyWithBoundary ? 0.0
                   : std::isnan(boundary) ? -1.0
                                          : FirstSquare([&](double d2) { return RoundedDistance(d2) >= boundary; });
}

const ACOFitnessScratch::Steps& StepsFor(ACOFitnessScratch& s, int level) {
    ACOFitnessScratch::Steps& steps = s.StepsBySpread[level];
    if (steps.Ready) return steps;
    steps.Ready = true;
    const double spread = level / 8.0;
    // Margins far above the rounding of any distance the chain can have.
    const double slack = 1e-6;
    const double contactReach = std::sqrt(s.ContactBelow) * (1 + slack) + slack;
    const double contactStart = std::sqrt(s.ContactFrom) * (1 - slack) - slack;
    const double clashReach = s.ClashBelow > 0 ? std::sqrt(s.ClashBelow) * (1 + slack) + slack : 0.0;
    const double reach = std::max(s.ContactsPossible ? contactReach : 0.0, clashReach) + spread;
    steps.Bounded = reach <= MaxStepReach;
    steps.Contact.clear();
    steps.Clash.clear();
    steps.ContactOnPoint = steps.ClashOnPoint = false;
    if (!steps.Bounded) return steps;
    const int k = static_cast<int>(std::ceil(reach));
    steps.Reach = k;
    for (int z = -k; z <= k; ++z)
        for (int y = -k; y <= k; ++y)
            for (int x = -k; x <= k; ++x) {
                const int v[3] = {x, y, z};
                const double shortest = ShortestOver(v, spread);
                const bool contact =
                    s.ContactsPossible && shortest <= contactReach && LongestOver(v, spread) >= contactStart;
                const bool clash = s.ClashBelow < 0 ? false
                                   : s.ClashBelow == 0 ? shortest == 0.0
                                                       : shortest <= clashReach;
                const bool self = x == 0 && y == 0 && z == 0;
                if (self) {
                    steps.ContactOnPoint = contact;
                    steps.ClashOnPoint = clash;
                } else if (Forward(v)) {
                    if (contact) steps.Contact.insert(steps.Contact.end(), {x, y, z});
                    if (clash) steps.Clash.insert(steps.Clash.end(), {x, y, z});
                }
            }
    return steps;
}

}  // namespace

ACOTAnt MakeChain(const ACOSearchState& state) {
    ACOTAnt chain;
    chain.Moves.assign(static_cast<size_t>(state.BondCount), 0);
    chain.CellStride = ACOCellStride(state.Params.NumberSlice);
    chain.Cells.assign(static_cast<size_t>(state.ResidueCount) * static_cast<size_t>(chain.CellStride), 0);
    chain.Coords.assign(static_cast<size_t>(state.ResidueCount) * 3, 0.0);
    chain.Fitness = 0;
    return chain;
}

void AllocateChains(ACOSearchState& state, const std::string& hpSequence, int populations) {
    state.HPSequence = hpSequence;
    state.ResidueCount = static_cast<int>(hpSequence.size());
    state.BondCount = state.ResidueCount - 1;
    state.Ants.assign(static_cast<size_t>(populations), MakeChain(state));
    for (ACOTAnt& child : state.ChildChains) {
        child = MakeChain(state);
        child.Fitness = -1.0f;
    }
    state.PopulationSize = 0;
    state.AntCount = 0;
    state.BestIndex = 0;
    state.BestFitness = -1;
}

void AllocatePheromoneTables(ACOSearchState& state) {
    const size_t size = static_cast<size_t>(state.Params.FoldDirectionCount) * static_cast<size_t>(state.BondCount);
    state.PheromoneTable.assign(size, 0.0f);
    state.DepositTable.assign(size, 0.0f);
}

void PlaceChain(const ACOSearchState& state, ACOTAnt& chain) {
    const double slice = static_cast<double>(state.Params.SliceStep);
    // What a slice move adds along x, y and z, likewise. Subtracting the step
    // and adding its negation round alike; a coordinate is never -0 (a sum
    // that cancels rounds to +0), so adding 0 leaves it as it is. The sums
    // stay in registers instead of waiting for their own stores.
    const double add[7][3] = {{slice, 0.0, 0.0}, {-slice, 0.0, 0.0}, {0.0, slice, 0.0}, {0.0, -slice, 0.0},
                              {0.0, 0.0, slice}, {0.0, 0.0, -slice}, {0.0, 0.0, 0.0}};
    const int stride = chain.CellStride;
    int* cell = chain.Cells.data();
    double* c = chain.Coords.data();
    const int* moves = chain.Moves.data();
    int x = 0, y = 0, z = 0;
    cell[0] = cell[1] = cell[2] = 0;
    c[0] = c[1] = c[2] = 0.0;
    for (int j = 1; j < state.ResidueCount; ++j) {
        cell += stride;
        c += 3;
        const unsigned move = static_cast<unsigned>(moves[j - 1]);
        const int* step = ACOMoveStep[move < 6 ? move : 6];
        x += step[0];
        y += step[1];
        z += step[2];
        cell[0] = x;
        cell[1] = y;
        cell[2] = z;
        double cx = static_cast<double>(x), cy = static_cast<double>(y), cz = static_cast<double>(z);
        const int count = cell[ACOCellSliceCount];
        for (int s = 0; s < count; ++s) {
            const unsigned code = static_cast<unsigned>(cell[ACOCellSliceMoves + s]);
            const double* d = add[code < 6 ? code : 6];
            cx += d[0];
            cy += d[1];
            cz += d[2];
        }
        c[0] = cx;
        c[1] = cy;
        c[2] = cz;
    }
}

long long SliceNetLimit(float bound) {
    const double limit = static_cast<double>(bound);
    auto within = [&](long long n) { return std::sqrt(static_cast<double>(n)) <= limit; };
    if (!within(0)) return -1;  // also a bound that is not a number
    // Beyond 3 x (32767)^2 no slice set reaches.
    constexpr long long Beyond = 4LL * 32768 * 32768;
    if (within(Beyond)) return Beyond;
    // The square root does not decrease as n grows: the last n within.
    long long inside = 0, outside = Beyond;
    while (outside - inside > 1) {
        const long long middle = inside + (outside - inside) / 2;
        (within(middle) ? inside : outside) = middle;
    }
    return inside;
}

void DrawSliceSet(const ACOSearchState& state, ACOTAnt& chain, int residue, float bound) {
    platform::TRandomStretch random;
    DrawSliceSetWithin(state, chain, residue, SliceNetLimit(bound), random.State);
}

float FitnessPlain(const ACOSearchState& state, const ACOTAnt& chain) {
    const ACOParameters& p = state.Params;
    const std::string& hp = state.HPSequence;
    // The squared term's reference, in 32-bit floats as the score is kept.
    const float distanceSquared = p.Distance * p.Distance;
    float sum = 0.0f;
    int clashes = 0;
    for (int j = 0; j < state.ResidueCount - 1; ++j) {
        const double* cj = chain.Coord(j);
        const bool jIsH = hp[static_cast<size_t>(j)] == 'H';
        for (int k = 0; k < j; ++k) {
            const double* ck = chain.Coord(k);
            const double dx = cj[0] - ck[0];
            const double dy = cj[1] - ck[1];
            const double dz = cj[2] - ck[2];
            const float c = static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
            if (j - k > 1 && jIsH && hp[static_cast<size_t>(k)] == 'H' && p.DistanceLowerBound <= c &&
                c <= p.DistanceUpperBound) {
                if (p.SquareDistance) {
                    const float nineCSquared = 9.0f * c * c;
                    const float shrink = platform::CheckedDivide(distanceSquared, nineCSquared);
                    const float grow = platform::CheckedDivide(nineCSquared, distanceSquared);
                    sum += static_cast<float>(p.HBoundScore) * (shrink > grow ? shrink : grow);
                } else {
                    sum += 1.0f;
                }
            }
            const bool clash = p.PenaltyWithBoundary ? c < p.PenaltyBoundary
                                                     : (cj[0] == ck[0] && cj[1] == ck[1] && cj[2] == ck[2]);
            if (clash) ++clashes;
        }
    }
    return LessClashPenalty(p, sum, clashes);
}

float Fitness(const ACOSearchState& state, const ACOTAnt& chain) {
    ACOFitnessScratch scratch;
    return Fitness(state, chain, scratch);
}

// The pairs through the wrap-around tables: any extent.
int FindPairsInTable(const ACOSearchState& state, const ACOTAnt& chain, const ACOFitnessScratch::Steps& steps,
                     ACOFitnessScratch& scratch) {
    const ACOParameters& p = state.Params;
    const std::string& hp = state.HPSequence;
    const int count = state.ResidueCount - 1;
    const std::vector<int>& pointOf = scratch.PointOf;
    std::vector<std::uint64_t>& contacts = scratch.Contacts;
    TLatticeOccupancy& hCells = scratch.HCells;
    TLatticeOccupancy& allCells = scratch.AllCells;
    hCells.Reserve(count);
    allCells.Reserve(count);
    const bool anyClash = steps.ClashOnPoint || !steps.Clash.empty();
    for (int r = 0; r < count; ++r) {
        const int* at = &pointOf[static_cast<size_t>(r) * 3];
        if (anyClash) allCells.Insert(r, at[0], at[1], at[2]);
        if (scratch.ContactsPossible && hp[static_cast<size_t>(r)] == 'H') hCells.Insert(r, at[0], at[1], at[2]);
    }

    auto contact = [&](int a, int b) {
        const int j = a > b ? a : b;
        const int k = a > b ? b : a;
        if (j - k < 2) return;
        const double d2 = SquaredDistance(chain, j, k);
        if (d2 >= scratch.ContactFrom && d2 < scratch.ContactBelow)
            contacts.push_back(static_cast<std::uint64_t>(j) << 32 | static_cast<std::uint32_t>(k));
    };
    int clashes = 0;
    auto clash = [&](int a, int b) {
        if (IsClash(p, chain, a > b ? a : b, a > b ? b : a)) ++clashes;
    };

    const std::vector<int>& contactSteps = steps.Contact;
    const std::vector<int>& clashSteps = steps.Clash;
    for (int r = 0; r < count; ++r) {
        const int x = pointOf[static_cast<size_t>(r) * 3];
        const int y = pointOf[static_cast<size_t>(r) * 3 + 1];
        const int z = pointOf[static_cast<size_t>(r) * 3 + 2];
        if (anyClash) {
            if (steps.ClashOnPoint) allCells.ForEachIn(x, y, z, [&](int other) {
                    if (other < r) clash(r, other);
                });
            for (size_t i = 0; i < clashSteps.size(); i += 3)
                allCells.ForEachIn(x + clashSteps[i], y + clashSteps[i + 1], z + clashSteps[i + 2],
                                   [&](int other) { clash(r, other); });
        }
        if (!scratch.ContactsPossible || hp[static_cast<size_t>(r)] != 'H') continue;
        if (steps.ContactOnPoint) hCells.ForEachIn(x, y, z, [&](int other) {
                if (other < r) contact(r, other);
            });
        for (size_t i = 0; i < contactSteps.size(); i += 3)
            hCells.ForEachIn(x + contactSteps[i], y + contactSteps[i + 1], z + contactSteps[i + 2],
                             [&](int other) { contact(r, other); });
    }
    hCells.Clear();
    allCells.Clear();

    return clashes;
}

// The pairs through a grid over the chain's box, its cells' neighbours at
// fixed offsets; false, finding nothing, when the box is too large for it.
bool FindPairsInBox(const ACOSearchState& state, const ACOTAnt& chain, const ACOFitnessScratch::Steps& steps,
                    ACOFitnessScratch& scratch) {
    const ACOParameters& p = state.Params;
    const int count = state.ResidueCount - 1;
    const std::vector<int>& pointOf = scratch.PointOf;
    const int* low = scratch.Low;
    const int* high = scratch.High;
    const int pad = steps.Reach;
    long long size[3];
    for (int axis = 0; axis < 3; ++axis) size[axis] = static_cast<long long>(high[axis]) - low[axis] + 1 + 2 * pad;
    // A row of the box along x fits one word of occupancy bits.
    if (size[0] > 64 || size[0] * size[1] * size[2] > MaxBoxCells) return false;
    const int sx = static_cast<int>(size[0]);
    const int sxy = static_cast<int>(size[0] * size[1]);
    std::vector<int>& hHeads = scratch.HHeads;
    std::vector<int>& allHeads = scratch.AllHeads;
    if (hHeads.size() < static_cast<size_t>(MaxBoxCells)) {
        hHeads.assign(static_cast<size_t>(MaxBoxCells), -1);
        allHeads.assign(static_cast<size_t>(MaxBoxCells), -1);
    }
    std::vector<int>& cellOf = scratch.CellOf;
    scratch.Next.resize(static_cast<size_t>(count));
    cellOf.resize(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r) {
        const int* at = &pointOf[static_cast<size_t>(r) * 3];
        cellOf[static_cast<size_t>(r)] =
            (at[2] - low[2] + pad) * sxy + (at[1] - low[1] + pad) * sx + (at[0] - low[0] + pad);
    }
    auto offsets = [&](const std::vector<int>& steps, std::vector<int>& out) {
        out.clear();
        for (size_t i = 0; i < steps.size(); i += 3) out.push_back(steps[i + 2] * sxy + steps[i + 1] * sx + steps[i]);
    };
    offsets(steps.Clash, scratch.ClashOffsets);

    // Every pair once: on one point, the later residue finds the earlier;
    // across a step, the residue the step starts from finds the other.
    std::vector<int>& next = scratch.Next;
    int clashes = 0;
    for (int r = 0; r < count; ++r) {
        const int cell = cellOf[static_cast<size_t>(r)];
        next[static_cast<size_t>(r)] = allHeads[static_cast<size_t>(cell)];
        allHeads[static_cast<size_t>(cell)] = r;
    }
    for (int r = 0; r < count; ++r) {
        const int cell = cellOf[static_cast<size_t>(r)];
        auto test = [&](int other) {
            if (IsClash(p, chain, std::max(r, other), std::min(r, other))) ++clashes;
        };
        if (steps.ClashOnPoint)
            for (int k = next[static_cast<size_t>(r)]; k >= 0; k = next[static_cast<size_t>(k)]) test(k);
        for (const int o : scratch.ClashOffsets)
            for (int k = allHeads[static_cast<size_t>(cell + o)]; k >= 0; k = next[static_cast<size_t>(k)]) test(k);
    }
    for (int r = 0; r < count; ++r) allHeads[static_cast<size_t>(cellOf[static_cast<size_t>(r)])] = -1;

    // Contacts among the H residues alike, each row of steps (the same y and
    // z) read as one word of bits: most lattice points near a residue are
    // empty, and a word answers for a whole row of them at once.
    std::vector<std::uint64_t>& contacts = scratch.Contacts;
    if (scratch.ContactsPossible) {
        const double from = scratch.ContactFrom, below = scratch.ContactBelow;
        const int sy = static_cast<int>(size[1]);
        std::vector<std::uint64_t>& rowBits = scratch.RowBits;
        if (rowBits.size() < static_cast<size_t>(MaxBoxCells)) rowBits.assign(static_cast<size_t>(MaxBoxCells), 0);
        std::vector<int>& rows = scratch.ContactRows;  // row offset, then the mask over dx = -reach .. reach
        rows.clear();
        const std::vector<int>& contactSteps = steps.Contact;
        for (size_t i = 0; i < contactSteps.size(); i += 3) {
            const int rowOffset = contactSteps[i + 2] * sy + contactSteps[i + 1];
            if (rows.empty() || rows[rows.size() - 2] != rowOffset) rows.insert(rows.end(), {rowOffset, 0});
            rows.back() |= 1 << (contactSteps[i] + pad);
        }
        // Each row keeps only the bits from its first step to its last (a
        // sphere's rows are short at its rim), and the rows fill a word as
        // long as they fit, so that usually one word holds them all. Row i
        // is read from bit x + rowLow[i] and goes to bit rowAt[i] of its
        // word; rows wordStart[w] .. wordStart[w + 1] - 1 make word w, and
        // bit b of word w stands for the cell bitCell[64 w + b] past the
        // residue's row start at dx = -reach.
        const int rowCount = static_cast<int>(rows.size() / 2);
        if (rowCount > MaxPackedWords * 64) return false;
        int rowOffset[MaxPackedWords * 64], rowLow[MaxPackedWords * 64], rowAt[MaxPackedWords * 64];
        std::uint64_t rowMask[MaxPackedWords * 64];
        int wordStart[MaxPackedWords + 1];
        int bitCell[MaxPackedWords * 64];
        int words = 0, used = 64;
        for (int i = 0; i < rowCount; ++i) {
            const unsigned mask = static_cast<unsigned>(rows[2 * static_cast<size_t>(i) + 1]);
            const int lowBit = __builtin_ctz(mask);
            const int width = 32 - __builtin_clz(mask) - lowBit;
            if (used + width > 64) {
                if (words == MaxPackedWords) return false;
                wordStart[words++] = i;
                used = 0;
            }
            rowOffset[i] = rows[2 * static_cast<size_t>(i)];
            rowLow[i] = lowBit;
            rowMask[i] = mask >> lowBit;
            rowAt[i] = used;
            for (int b = 0; b < width; ++b) bitCell[(words - 1) * 64 + used + b] = rowOffset[i] * sx + lowBit + b;
            used += width;
        }
        wordStart[words] = rowCount;
        int* heads = hHeads.data();
        const std::vector<int>& hResidues = scratch.HResidues;
        for (const int r : hResidues) {
            const int cell = cellOf[static_cast<size_t>(r)];
            next[static_cast<size_t>(r)] = heads[cell];
            heads[cell] = r;
            const int* at = &pointOf[static_cast<size_t>(r) * 3];
            rowBits[static_cast<size_t>((at[2] - low[2] + pad) * sy + (at[1] - low[1] + pad))] |=
                std::uint64_t{1} << (at[0] - low[0] + pad);
        }
        // The candidates of a residue are gathered first and then tested
        // without branches: whether a pair is a contact is as good as random.
        std::vector<int>& candidates = scratch.Candidates;
        candidates.resize(static_cast<size_t>(count));
        size_t found = 0;
        for (const int r : hResidues) {
            int n = 0;
            if (steps.ContactOnPoint)
                for (int k = next[static_cast<size_t>(r)]; k >= 0; k = next[static_cast<size_t>(k)]) candidates[n++] = k;
            const int* at = &pointOf[static_cast<size_t>(r) * 3];
            const int row = (at[2] - low[2] + pad) * sy + (at[1] - low[1] + pad);
            const int x = at[0] - low[0];  // the row's first bit: dx = -reach
            // The rows' hits packed into a few words, read bit by bit.
            std::uint64_t packed[MaxPackedWords] = {};
            const std::uint64_t* rowWords = rowBits.data() + row;
            for (int w = 0; w < words; ++w) {
                std::uint64_t word = 0;
                for (int i = wordStart[w]; i < wordStart[w + 1]; ++i)
                    word |= ((rowWords[rowOffset[i]] >> (x + rowLow[i])) & rowMask[i]) << rowAt[i];
                packed[w] = word;
            }
            const int base = row * sx + x;
            for (int w = 0; w < words; ++w) {
                std::uint64_t bits = packed[w];
                while (bits) {
                    int k = heads[base + bitCell[w * 64 + __builtin_ctzll(bits)]];
                    bits &= bits - 1;
                    do {
                        candidates[n++] = k;
                        k = next[static_cast<size_t>(k)];
                    } while (k >= 0);
                }
            }
            if (contacts.size() < found + static_cast<size_t>(n)) contacts.resize(2 * (found + static_cast<size_t>(n)));
            const double* cr = chain.Coord(r);
            for (int i = 0; i < n; ++i) {
                const int other = candidates[i];
                const double* co = chain.Coord(other);
                // The same squares whichever end comes first.
                const double dx = cr[0] - co[0];
                const double dy = cr[1] - co[1];
                const double dz = cr[2] - co[2];
                const double d2 = dx * dx + dy * dy + dz * dz;
                const int j = std::max(r, other), k = std::min(r, other);
                contacts[found] = static_cast<std::uint64_t>(j) << 32 | static_cast<std::uint32_t>(k);
                found += static_cast<size_t>((j - k >= 2) & (d2 >= from) & (d2 < below));
            }
        }
        contacts.resize(found);
        for (const int r : hResidues) {
            const int* at = &pointOf[static_cast<size_t>(r) * 3];
            heads[cellOf[static_cast<size_t>(r)]] = -1;
            rowBits[static_cast<size_t>((at[2] - low[2] + pad) * sy + (at[1] - low[1] + pad))] = 0;
        }
    }
    scratch.Clashes = clashes;
    return true;
}

// Pairs (later residue in the high half) into ascending order: counted out by
// the later residue, then each residue's few pairs by the earlier one.
void SortPairs(std::vector<std::uint64_t>& pairs, int count, std::vector<int>& start, std::vector<std::uint64_t>& sorted) {
    start.assign(static_cast<size_t>(count) + 1, 0);
    for (const std::uint64_t pair : pairs) ++start[static_cast<size_t>(pair >> 32) + 1];
    for (int r = 0; r < count; ++r) start[static_cast<size_t>(r) + 1] += start[static_cast<size_t>(r)];
    sorted.resize(pairs.size());
    for (const std::uint64_t pair : pairs) sorted[static_cast<size_t>(start[static_cast<size_t>(pair >> 32)]++)] = pair;
    for (size_t i = 1; i < sorted.size(); ++i)
        for (size_t k = i; k > 0 && sorted[k - 1] > sorted[k]; --k) std::swap(sorted[k - 1], sorted[k]);
    pairs.swap(sorted);
}

// Every residue lies within half a step of its nearest lattice point along
// each axis, so a pair that counts lies a bounded number of lattice steps
// apart: only those steps are looked up, and the H residues in a table of
// their own for the contacts. A contact is decided on its squared distance
// against the window whose rounded distances pass the bounds, which is the
// plain form's test without the square root. The contacts' scores are then
// added pair by pair in the plain form's order, so the float sum rounds alike.
float Fitness(const ACOSearchState& state, const ACOTAnt& chain, ACOFitnessScratch& scratch) {
    const ACOParameters& p = state.Params;
    const int count = state.ResidueCount - 1;
    if (count < 2) return FitnessPlain(state, chain);

    // Lattice points and how far the residues lie off them; chains beyond
    // the integer range keep to the plain form.
    constexpr double Far = 1e8;
    std::vector<int>& pointOf = scratch.PointOf;
    pointOf.resize(static_cast<size_t>(count) * 3);
    double off = 0.0;
    bool far = false;
    int* low = scratch.Low;
    int* high = scratch.High;
    for (int axis = 0; axis < 3; ++axis) {
        low[axis] = std::numeric_limits<int>::max();
        high[axis] = std::numeric_limits<int>::min();
    }
    const double* coords = chain.Coord(0);
    int* points = pointOf.data();
    int first = 0;
#if defined(__SSE2__)
    // Two residues (six coordinates) at a time, two to a register: the
    // registers hold the axes (x, y), (z, x) and (y, z).
    if (count >= 2) {
        const __m128d sign = _mm_set1_pd(-0.0);
        const __m128d farAway = _mm_set1_pd(Far);
        const double infinity = std::numeric_limits<double>::infinity();
        __m128d lowest[3], highest[3];
        for (int v = 0; v < 3; ++v) {
            lowest[v] = _mm_set1_pd(infinity);
            highest[v] = _mm_set1_pd(-infinity);
        }
        __m128d offBy = _mm_setzero_pd();
        int farLanes = 0;
        for (; first + 6 <= 3 * count; first += 6)
            for (int v = 0; v < 3; ++v) {
                const __m128d c = _mm_loadu_pd(coords + first + 2 * v);
                const __m128i point = _mm_cvtpd_epi32(c);
                const __m128d at = _mm_cvtepi32_pd(point);
                farLanes |= _mm_movemask_pd(_mm_cmpnlt_pd(_mm_andnot_pd(sign, c), farAway));
                offBy = _mm_max_pd(offBy, _mm_andnot_pd(sign, _mm_sub_pd(c, at)));
                lowest[v] = _mm_min_pd(lowest[v], at);
                highest[v] = _mm_max_pd(highest[v], at);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(points + first + 2 * v), point);
            }
        double lanes[2];
        _mm_storeu_pd(lanes, offBy);
        off = std::max(lanes[0], lanes[1]);
        far = farLanes != 0 || std::isnan(off);
        if (!far) {
            double l[6], h[6];
            for (int v = 0; v < 3; ++v) {
                _mm_storeu_pd(l + 2 * v, lowest[v]);
                _mm_storeu_pd(h + 2 * v, highest[v]);
            }
            // Lanes 0 .. 5 hold the axes x, y, z, x, y, z.
            for (int axis = 0; axis < 3; ++axis) {
                low[axis] = static_cast<int>(std::min(l[axis], l[axis + 3]));
                high[axis] = static_cast<int>(std::max(h[axis], h[axis + 3]));
            }
        }
    }
#endif
    for (int i = first; i < 3 * count; i += 3)
        for (int axis = 0; axis < 3; ++axis) {
            const double v = coords[i + axis];
            far |= !(std::fabs(v) < Far);
            // The nearest lattice point (ties either way), as the processor
            // converts; a far coordinate converts to anything and is not used.
#if defined(__SSE2__)
            const int point = _mm_cvtsd_si32(_mm_set_sd(v));
#else
            int point = static_cast<int>(std::max(std::min(v, Far), -Far));
            const double rest = v - point;
            point += (rest > 0.5) - (rest < -0.5);
#endif
            off = std::max(off, std::fabs(v - point));
            low[axis] = std::min(low[axis], point);
            high[axis] = std::max(high[axis], point);
            points[i + axis] = point;
        }
    // Another rounding mode than the nearest may leave a residue further off
    // than the steps' table reaches.
    if (far || !(off <= 0.5)) return FitnessPlain(state, chain);
    if (scratch.HCount != count || scratch.HFor != state.HPSequence) {
        scratch.HResidues.clear();
        for (int r = 0; r < count && r < static_cast<int>(state.HPSequence.size()); ++r)
            if (state.HPSequence[static_cast<size_t>(r)] == 'H') scratch.HResidues.push_back(r);
        scratch.HFor = state.HPSequence;
        scratch.HCount = count;
    }
    // Spreads are taken upwards to eighths, so that a few sets of steps serve
    // every chain.
    PrepareWindows(p, scratch);
    const int level = std::min(static_cast<int>(std::ceil(2.0 * off * 8.0 + 1e-6)), ACOFitnessScratch::SpreadLevels - 1);
    const ACOFitnessScratch::Steps& steps = StepsFor(scratch, level);
    if (!steps.Bounded) return FitnessPlain(state, chain);

    std::vector<std::uint64_t>& contacts = scratch.Contacts;
    contacts.clear();
    const int clashes = FindPairsInBox(state, chain, steps, scratch) ? scratch.Clashes
                                                                    : FindPairsInTable(state, chain, steps, scratch);

    SortPairs(contacts, count, scratch.Candidates, scratch.SortedContacts);
    const float distanceSquared = p.Distance * p.Distance;
    // Divisions that cannot fail need no checks: a positive divisor and
    // dividend either way round.
    const bool referencePositive = distanceSquared > 0;
    float sum = 0.0f;
    for (const std::uint64_t pair : contacts) {
        if (p.SquareDistance) {
            const float c =
                RoundedDistance(SquaredDistance(chain, static_cast<int>(pair >> 32), static_cast<int>(pair & 0xFFFFFFFFu)));
            const float nineCSquared = 9.0f * c * c;
            const bool plain = referencePositive && nineCSquared > 0;
            const float shrink =
                plain ? distanceSquared / nineCSquared : platform::CheckedDivide(distanceSquared, nineCSquared);
            const float grow =
                plain ? nineCSquared / distanceSquared : platform::CheckedDivide(nineCSquared, distanceSquared);
            sum += static_cast<float>(p.HBoundScore) * (shrink > grow ? shrink : grow);
        } else {
            sum += 1.0f;
        }
    }
    return LessClashPenalty(p, sum, clashes);
}

std::unique_ptr<ACOTProtein> ExtractPart(const ACOSearchState& state, const ACOSequenceState& parts, int p, int a) {
    const std::string& letters = parts.ACOPartSequences().at(static_cast<size_t>(p));
    const int start = parts.ACOPartStarts().at(static_cast<size_t>(p));
    const ACOTAnt& chain = state.Ants.at(static_cast<size_t>(a));
    if (start < 0 || start + static_cast<int>(letters.size()) > state.ResidueCount)
        throw std::out_of_range("part lies outside the chain");
    auto part = std::make_unique<ACOTProtein>();
    part->SetSequence(letters);
    for (int r = start; r < start + static_cast<int>(letters.size()); ++r) {
        const double* c = chain.Coord(r);
        part->AddLocation(new ACOTLocation{c[0], c[1], c[2]});
    }
    return part;
}
