#include "engine/Acoant.h"

#include "platform/FloatChecks.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

// Unit steps of the six move codes; codes 6 to 11 stay where they are.
const int Step[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

// The longest distance at which a pair still counts: a contact up to the
// upper bound, a clash below the boundary (or at distance 0). NaN bounds
// count nothing, as their comparisons fail.
double Reach(const ACOParameters& p) {
    double reach = 0.0;
    const double upper = p.DistanceUpperBound;
    if (upper >= 0.0 && upper >= p.DistanceLowerBound) reach = upper;
    if (p.PenaltyWithBoundary && p.PenaltyBoundary > reach) reach = p.PenaltyBoundary;
    return reach;
}

// Half of the 26 cells around a cell: with the cell itself they meet every
// pair of neighbouring cells once.
const int Forward[13][3] = {{1, 0, 0},  {-1, 1, 0}, {0, 1, 0},  {1, 1, 0},  {-1, -1, 1}, {0, -1, 1}, {1, -1, 1},
                            {-1, 0, 1}, {0, 0, 1},  {1, 0, 1},  {-1, 1, 1}, {0, 1, 1},  {1, 1, 1}};

}  // namespace

ACOTAnt MakeChain(const ACOSearchState& state) {
    ACOTAnt chain;
    chain.Moves.assign(static_cast<size_t>(state.BondCount), 0);
    chain.Cells.assign(static_cast<size_t>(state.ResidueCount) * ACOCellSize, 0);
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
    int* first = chain.Cell(0);
    first[0] = first[1] = first[2] = 0;
    double* origin = chain.Coord(0);
    origin[0] = origin[1] = origin[2] = 0.0;
    for (int j = 1; j < state.ResidueCount; ++j) {
        const int* before = chain.Cell(j - 1);
        int* cell = chain.Cell(j);
        const int move = chain.Moves[static_cast<size_t>(j - 1)];
        for (int axis = 0; axis < 3; ++axis) cell[axis] = before[axis] + (move >= 0 && move < 6 ? Step[move][axis] : 0);
        double* c = chain.Coord(j);
        for (int axis = 0; axis < 3; ++axis) c[axis] = static_cast<double>(cell[axis]);
        const int count = cell[ACOCellSliceCount];
        for (int s = 0; s < count; ++s) {
            const int code = cell[ACOCellSliceMoves + s];
            if (code < 0 || code >= 6) continue;
            const int axis = code / 2;
            if (code % 2 == 0)
                c[axis] += slice;
            else
                c[axis] -= slice;
        }
    }
}

void DrawSliceSet(const ACOSearchState& state, ACOTAnt& chain, int residue, float bound) {
    int* cell = chain.Cell(residue);
    for (;;) {
        int a = 0, b = 0, c = 0;
        const int count = platform::Rand() % state.Params.NumberSlice;
        cell[ACOCellSliceCount] = count;
        for (int s = 0; s < count; ++s) {
            const int code = platform::Rand() % 6;
            cell[ACOCellSliceMoves + s] = code;
            switch (code) {
                case 0: ++a; break;
                case 1: --a; break;
                case 2: ++b; break;
                case 3: --b; break;
                case 4: ++c; break;
                default: --c; break;
            }
        }
        if (std::sqrt(static_cast<double>(a * a + b * b + c * c)) <= static_cast<double>(bound)) return;
    }
}

bool IsReverseMove(int a, int b) {
    if (a > b) std::swap(a, b);
    return (a == 0 && b == 1) || (a == 2 && b == 3) || (a == 4 && b == 5);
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
    if (clashes == 0) return sum;
    const float r = sum - static_cast<float>(static_cast<long long>(p.Penalty) * clashes);
    return r > 0 ? r : 0.0f;
}

float Fitness(const ACOSearchState& state, const ACOTAnt& chain) {
    ACOFitnessScratch scratch;
    return Fitness(state, chain, scratch);
}

// The pairs of residues 0 .. n-2 that share or touch a grid cell, each once;
// the grid's width exceeds the reach by a margin far above any rounding of
// the distance, so no pair that counts lies further apart. The contacts'
// scores are then added pair by pair in the plain form's order, so the float
// sum rounds alike.
float Fitness(const ACOSearchState& state, const ACOTAnt& chain, ACOFitnessScratch& scratch) {
    TLatticeOccupancy& cells = scratch.Cells;
    const ACOParameters& p = state.Params;
    const std::string& hp = state.HPSequence;
    const int count = state.ResidueCount - 1;
    if (count < 2) return FitnessPlain(state, chain);
    const double width = std::max(Reach(p), 0.5) * 1.001 + 1e-6;
    // Chains beyond the grid's integer range keep to the plain form.
    constexpr double Far = 1e8;
    std::vector<int>& cellOf = scratch.CellOf;
    cellOf.resize(static_cast<size_t>(count) * 3);
    cells.Reserve(count);
    for (int r = 0; r < count; ++r) {
        const double* c = chain.Coord(r);
        for (int axis = 0; axis < 3; ++axis) {
            const double g = std::floor(c[axis] / width);
            if (!(std::fabs(g) < Far)) {
                cells.Clear();
                return FitnessPlain(state, chain);
            }
            cellOf[static_cast<size_t>(r) * 3 + axis] = static_cast<int>(g);
        }
        cells.Insert(r, cellOf[static_cast<size_t>(r) * 3], cellOf[static_cast<size_t>(r) * 3 + 1],
                     cellOf[static_cast<size_t>(r) * 3 + 2]);
    }

    // Distances as the plain form measures them, then its tests.
    int clashes = 0;
    std::vector<std::uint64_t>& contacts = scratch.Contacts;
    contacts.clear();
    auto measure = [&](int a, int b) {
        const int j = a > b ? a : b;
        const int k = a > b ? b : a;
        const double* cj = chain.Coord(j);
        const double* ck = chain.Coord(k);
        const double dx = cj[0] - ck[0];
        const double dy = cj[1] - ck[1];
        const double dz = cj[2] - ck[2];
        const float c = static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
        if (j - k > 1 && hp[static_cast<size_t>(j)] == 'H' && hp[static_cast<size_t>(k)] == 'H' &&
            p.DistanceLowerBound <= c && c <= p.DistanceUpperBound)
            contacts.push_back(static_cast<std::uint64_t>(j) << 32 | static_cast<std::uint32_t>(k));
        const bool clash = p.PenaltyWithBoundary ? c < p.PenaltyBoundary
                                                 : (cj[0] == ck[0] && cj[1] == ck[1] && cj[2] == ck[2]);
        if (clash) ++clashes;
    };
    for (int r = 0; r < count; ++r) {
        const int x = cellOf[static_cast<size_t>(r) * 3];
        const int y = cellOf[static_cast<size_t>(r) * 3 + 1];
        const int z = cellOf[static_cast<size_t>(r) * 3 + 2];
        cells.ForEachIn(x, y, z, [&](int other) {
            if (other < r) measure(r, other);
        });
        for (const int* d : Forward) cells.ForEachIn(x + d[0], y + d[1], z + d[2], [&](int other) { measure(r, other); });
    }
    cells.Clear();

    std::sort(contacts.begin(), contacts.end());
    const float distanceSquared = p.Distance * p.Distance;
    float sum = 0.0f;
    for (const std::uint64_t pair : contacts) {
        if (p.SquareDistance) {
            const double* cj = chain.Coord(static_cast<int>(pair >> 32));
            const double* ck = chain.Coord(static_cast<int>(pair & 0xFFFFFFFFu));
            const double dx = cj[0] - ck[0];
            const double dy = cj[1] - ck[1];
            const double dz = cj[2] - ck[2];
            const float c = static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
            const float nineCSquared = 9.0f * c * c;
            const float shrink = platform::CheckedDivide(distanceSquared, nineCSquared);
            const float grow = platform::CheckedDivide(nineCSquared, distanceSquared);
            sum += static_cast<float>(p.HBoundScore) * (shrink > grow ? shrink : grow);
        } else {
            sum += 1.0f;
        }
    }
    if (clashes == 0) return sum;
    const float r = sum - static_cast<float>(static_cast<long long>(p.Penalty) * clashes);
    return r > 0 ? r : 0.0f;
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
