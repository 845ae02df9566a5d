// The sliced-lattice chain: a walk of unit steps on a cubic lattice whose
// residues may sit a few slices of 0.1 off their lattice points, and the
// fitness both searches maximise.
#pragma once

#include "engine/Aco.h"
#include "engine/Acoprotein.h"
#include "engine/Acosequence.h"
#include "engine/LatticeOccupancy.h"
#include "platform/Random.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Layout of one residue's cell: the lattice point, the slice count, then
// the slice moves. A cell holds as many slice moves as a run can read (see
// ACOCellStride), at most ACOCellMaxSlices; ACOCellSize is the largest cell.
constexpr int ACOCellSliceCount = 3;
constexpr int ACOCellSliceMoves = 4;
constexpr int ACOCellMaxSlices = 100;
constexpr int ACOCellSize = ACOCellSliceMoves + ACOCellMaxSlices;

// Unit steps of the move codes 0 .. 5 along x, y and z, for the bonds and
// the slice moves alike; row 6 stays where it is, as the codes 6 to 11 of a
// twelve-direction setting do.
constexpr int ACOMoveStep[7][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0, 0, 0}};

// The cell of a run: a slice set has fewer than NumberSlice moves, and the
// genetic crossover swaps the first ten. Small cells keep the population
// small, so that building and reading it stays in the caches.
inline int ACOCellStride(int numberSlice) {
    const int moves = numberSlice - 1 < 10 ? 10 : numberSlice - 1 > ACOCellMaxSlices ? ACOCellMaxSlices : numberSlice - 1;
    return ACOCellSliceMoves + moves;
}

// One chain record: an ant of the colony or an individual of the GA.
struct ACOTAnt {
    std::vector<int> Moves;     // BondCount; move j joins residue j to j + 1
    std::vector<int> Cells;     // ResidueCount x CellStride
    float Fitness = 0;
    std::vector<double> Coords;  // ResidueCount x 3
    int CellStride = ACOCellSize;

    int* Cell(int residue) { return &Cells[static_cast<size_t>(residue) * static_cast<size_t>(CellStride)]; }
    const int* Cell(int residue) const { return &Cells[static_cast<size_t>(residue) * static_cast<size_t>(CellStride)]; }
    double* Coord(int residue) { return &Coords[static_cast<size_t>(residue) * 3]; }
    const double* Coord(int residue) const { return &Coords[static_cast<size_t>(residue) * 3]; }
};

// What the fitness keeps between calls so that it allocates nothing: the
// residues by their nearest lattice point, and the lattice steps at which a
// pair may still count, worked out once per parameter set and spread.
struct ACOFitnessScratch {
    TLatticeOccupancy HCells{4};    // the H residues
    TLatticeOccupancy AllCells{4};  // every residue
    std::vector<int> PointOf;       // residue r's lattice point at [3r .. 3r+2]
    std::vector<std::uint64_t> Contacts;  // residue pairs, the later one in the high half
    int Clashes = 0;
    // The grid over the chain's box: list heads per cell (-1 between calls),
    // each residue's cell and the next residue of its list.
    std::vector<int> HHeads, AllHeads, CellOf, Next;
    std::vector<int> ClashOffsets;  // the clash steps in the grid's layout
    std::vector<std::uint64_t> RowBits;  // per row of the grid along x, a bit per H-occupied cell
    std::vector<int> ContactRows;
    std::vector<int> Candidates;
    std::vector<std::uint64_t> SortedContacts;
    // The lattice points' box, from the pass that finds the points.
    int Low[3] = {}, High[3] = {};
    // The H residues among those the fitness measures, in order, and the
    // HP string and count they were listed for.
    std::vector<int> HResidues;
    std::string HFor;
    int HCount = -1;

    // The window of squared distances whose rounded distance makes a contact,
    // and the squared distance from which on no pair clashes (0: only equal
    // coordinates, below 0: none).
    bool ContactsPossible = false;
    double ContactFrom = 0, ContactBelow = 0, ClashBelow = 0;
    // Lattice steps (x, y, z triples), one of each pair v and -v, to the
    // points that may hold a contact or a clash, the point itself apart; for
    // a chain whose residues lie up to spread/2 off their points along an
    // axis, spread = level / 8.
    struct Steps {
        bool Ready = false;
        std::vector<int> Contact, Clash;
        bool ContactOnPoint = false, ClashOnPoint = false;
        bool Bounded = false;  // false: the reach is too long for lookups to pay
        int Reach = 0;         // the longest step along an axis
    };
    static constexpr int SpreadLevels = 10;
    Steps StepsBySpread[SpreadLevels];
    // What the windows and steps were worked out for.
    bool Prepared = false;
    float ForLower = 0, ForUpper = 0, ForBoundary = 0;
    bool ForWithBoundary = false;
};

// Everything one search works on: the parameters, the target's HP string,
// the population and the pheromone tables. One per run.
struct ACOSearchState {
    ACOParameters Params;
    int ResidueCount = 0;
    int BondCount = 0;
    std::string HPSequence;
    std::vector<ACOTAnt> Ants;
    ACOTAnt ChildChains[2];
    int PopulationSize = 0;  // held by GAInitPopulation
    int AntCount = 0;        // held by ACOInit
    // FoldDirectionCount rows of BondCount entries: [d * BondCount + k].
    std::vector<float> PheromoneTable;
    std::vector<float> DepositTable;
    int BestIndex = 0;
    int BestFitness = -1;
    ACOFitnessScratch Scratch;

    float& Pheromone(int d, int k) { return PheromoneTable[static_cast<size_t>(d) * BondCount + k]; }
    float& Deposit(int d, int k) { return DepositTable[static_cast<size_t>(d) * BondCount + k]; }
    float Pheromone(int d, int k) const { return PheromoneTable[static_cast<size_t>(d) * BondCount + k]; }
    float Deposit(int d, int k) const { return DepositTable[static_cast<size_t>(d) * BondCount + k]; }
};

// A zero-filled chain record for the state's residue count.
ACOTAnt MakeChain(const ACOSearchState& state);
// Sets up the state for a target: counts, HP string, `populations` chains and
// the two GA child chains (fitness -1), all arrays zero; BestIndex 0.
void AllocateChains(ACOSearchState& state, const std::string& hpSequence, int populations);
// The colony's two tables, FoldDirectionCount x BondCount, zero.
void AllocatePheromoneTables(ACOSearchState& state);

// Lattice points and coordinates of residues 1 .. n-1 from the moves and
// slice moves; residue 0 stays at the origin.
void PlaceChain(const ACOSearchState& state, ACOTAnt& chain);
// A new set of slice moves for the residue, net displacement (counted in
// slice steps) at most the bound.
void DrawSliceSet(const ACOSearchState& state, ACOTAnt& chain, int residue, float bound);
// The largest squared net displacement (an integer) whose square root, as
// DrawSliceSet takes it, is at most the bound; -1 when there is none, and
// beyond any displacement when the bound is that large.
long long SliceNetLimit(float bound);
// DrawSliceSet against SliceNetLimit(bound), drawing from a stretch's state
// (platform::TRandomStretch): the comparison of integers gives the same
// answer as the square root's, without its wait.
inline void DrawSliceSetWithin(const ACOSearchState& state, ACOTAnt& chain, int residue, long long netLimit,
                               std::uint32_t& random) {
    int* cell = chain.Cell(residue);
    const int slices = state.Params.NumberSlice;
    // A copy the cell's stores cannot touch.
    std::uint32_t s = random;
    for (;;) {
        int a = 0, b = 0, c = 0;
        // The default ten slices divide by a constant, which costs a multiply.
        const int count = slices == 10 ? platform::RandFrom(s) % 10 : platform::RandFrom(s) % slices;
        cell[ACOCellSliceCount] = count;
        for (int k = 0; k < count; ++k) {
            const int code = platform::RandFrom(s) % 6;
            cell[ACOCellSliceMoves + k] = code;
            a += ACOMoveStep[code][0];
            b += ACOMoveStep[code][1];
            c += ACOMoveStep[code][2];
        }
        if (static_cast<long long>(a * a + b * b + c * c) <= netLimit) break;
    }
    random = s;
}
// True for the move pairs (0, 1), (2, 3), (4, 5) in either order.
inline bool IsReverseMove(int a, int b) {
    return a != b && (a >> 1) == (b >> 1) && a >= 0 && b >= 0 && a < 6 && b < 6;
}
// H-H contacts (or their squared-distance score) less a penalty per clash,
// never negative; from the chain's coordinates. Only pairs that share or
// touch a cell of a grid as wide as the longest distance that still counts
// are measured, so a compact chain costs time linear in its length.
float Fitness(const ACOSearchState& state, const ACOTAnt& chain, ACOFitnessScratch& scratch);
// The same with a scratch of its own.
float Fitness(const ACOSearchState& state, const ACOTAnt& chain);
// The reference: every pair measured; the same result as Fitness.
float FitnessPlain(const ACOSearchState& state, const ACOTAnt& chain);

// Part p of the division cut out of chain a's coordinates; the caller owns it.
std::unique_ptr<ACOTProtein> ExtractPart(const ACOSearchState& state, const ACOSequenceState& parts, int p, int a);
