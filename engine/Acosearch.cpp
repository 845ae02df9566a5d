#include "engine/Acosearch.h"

#include "platform/FloatChecks.h"
#include "platform/Random.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <utility>

namespace {

// A fitness (never negative) truncated toward zero; values beyond the
// integer range stay at its top instead of wrapping.
int Truncate(float value) {
    if (!(value < 2147483648.0f)) return INT_MAX;
    return static_cast<int>(value);
}

// A random move for position k that does not reverse move k-1.
int RandomMove(const std::vector<int>& moves, int k, std::uint32_t& random) {
    int move;
    do {
        move = platform::RandFrom(random) % 6;
    } while (k > 0 && IsReverseMove(move, moves[static_cast<size_t>(k - 1)]));
    return move;
}

float ChainFitness(ACOSearchState& state, const ACOTAnt& chain) {
    return state.Params.PlainFitness ? FitnessPlain(state, chain) : Fitness(state, chain, state.Scratch);
}

void StartChain(ACOTAnt& chain) {
    int* cell = chain.Cell(0);
    cell[0] = cell[1] = cell[2] = 0;
    double* c = chain.Coord(0);
    c[0] = c[1] = c[2] = 0.0;
}

// Moves and slice sets of `from` (its genes) into `to`. The lattice points
// come along too: the child's placement overwrites them before they are read.
void CopyGenes(const ACOTAnt& from, ACOTAnt& to) {
    to.Moves = from.Moves;
    to.Cells = from.Cells;
    int* first = to.Cell(0);
    first[0] = first[1] = first[2] = 0;
}

void Mutate(const ACOSearchState& state, ACOTAnt& child, float bound) {
    platform::TRandomStretch random;
    const int f = platform::RandFrom(random.State) % state.BondCount;
    child.Moves[static_cast<size_t>(f)] = RandomMove(child.Moves, f, random.State);
    DrawSliceSetWithin(state, child, f, SliceNetLimit(bound), random.State);
}

void Evaluate(ACOSearchState& state, int slot) {
    ACOTAnt& parent = state.Ants[static_cast<size_t>(slot)];
    PlaceChain(state, parent);
    parent.Fitness = ChainFitness(state, parent);
    if (static_cast<float>(state.BestFitness) < parent.Fitness) {
        state.BestFitness = Truncate(parent.Fitness);
        state.BestIndex = slot;
    }
}

// The roulette among the codes that do not reverse `previous`, for a bond
// whose pheromone leaves the ordinary draw no other way out.
int NonReversingMove(const ACOSearchState& state, int k, int previous, std::uint32_t& random) {
    const int directions = state.Params.FoldDirectionCount;
    double sum = 0;
    for (int d = 0; d < directions; ++d)
        if (!IsReverseMove(d, previous)) sum += static_cast<double>(state.Pheromone(d, k));
    if (sum > 0 && std::isfinite(sum)) {
        double r = (platform::RandFrom(random) % 100) * 0.01;
        int last = -1;
        for (int d = 0; d < directions; ++d) {
            const double weight = static_cast<double>(state.Pheromone(d, k));
            if (IsReverseMove(d, previous) || weight <= 0) continue;
            last = d;
            r -= weight / sum;
            if (r < 0) return d;
        }
        return last;
    }
    int codes[6];
    int count = 0;
    for (int d = 0; d < 6; ++d)
        if (!IsReverseMove(d, previous)) codes[count++] = d;
    return codes[platform::RandFrom(random) % count];
}

// The move a roulette draw of `value` (0 .. 99) falls on under the shares
// p; -1 when it falls past the last share.
int RouletteMoveFor(const double* p, int directions, int value) {
    double r = value * 0.01;
    for (int d = 0; d < directions; ++d) {
        r -= p[d];
        if (r < 0) return d;
    }
    return -1;
}

// Bond k's roulette, worked out on a bond's first draw of a generation (the
// pheromone does not change while the ants are built): the draw falls on one
// of 100 values, so the move each value gives is worked out at once, as the
// draw works it out, and a draw is a look-up.
class TRouletteShares {
public:
    static constexpr int Values = 100;

    explicit TRouletteShares(const ACOSearchState& state)
        : State(state),
          Moves(static_cast<size_t>(state.BondCount) * Values),
          Ready(static_cast<size_t>(state.BondCount), 0) {}

    // Bond k's move for each draw value. Working it out may raise a math
    // error, before the draw that would use it.
    bool IsReady(int k) const { return Ready[static_cast<size_t>(k)] != 0; }
    const signed char* Table(int k) {
        signed char* moves = &Moves[static_cast<size_t>(k) * Values];
        if (!Ready[static_cast<size_t>(k)]) {
            Prepare(k, moves);
            Ready[static_cast<size_t>(k)] = 1;
        }
        return moves;
    }

private:
    void Prepare(int k, signed char* moves) const {
        const int directions = State.Params.FoldDirectionCount;
        double p[12];
        RouletteShares(State, k, p);
        for (int value = 0; value < Values; ++value)
            moves[value] = static_cast<signed char>(RouletteMoveFor(p, directions, value));
    }

    const ACOSearchState& State;
    std::vector<signed char> Moves;
    std::vector<char> Ready;
};

// Draws on a bond's roulette (its table of moves by draw value) until one
// falls on a move.
[[gnu::always_inline]] inline int DrawUntilAMove(const signed char* roulette, std::uint32_t& random) {
    int move;
    do {
        move = roulette[platform::RandFrom(random) % TRouletteShares::Values];
    } while (move == -1);
    return move;
}

// A move for bond k that does not reverse the previous one: redrawn up to
// the limit, then the roulette among the others. Always inlined, as is its
// draw: the colony's build loop keeps the generator's state in a register,
// which a call taking it by reference would send through memory.
[[gnu::always_inline]] inline int ChooseMove(const ACOSearchState& state, TRouletteShares& shares, int k, int previous,
                                           std::uint32_t& random) {
    const signed char* roulette = shares.Table(k);
    int move = DrawUntilAMove(roulette, random);
    if (k == 0) return move;
    for (int rejected = 0; IsReverseMove(move, previous);) {
        if (++rejected >= ACOReverseDrawLimit) return NonReversingMove(state, k, previous, random);
        move = DrawUntilAMove(roulette, random);
    }
    return move;
}

}  // namespace

float GASliceBound(const ACOSearchState& state) {
    return static_cast<float>(state.Params.NumberSlice / 10) * state.Params.ResiduesDistance;
}

void GAInitPopulation(ACOSearchState& state, int count) {
    state.PopulationSize = count;
    const float bound = GASliceBound(state);
    for (int i = 0; i < count; ++i) {
        ACOTAnt& chain = state.Ants[static_cast<size_t>(i)];
        StartChain(chain);
        platform::TRandomStretch random;
        for (int k = 0; k < state.BondCount; ++k)
            chain.Moves[static_cast<size_t>(k)] = RandomMove(chain.Moves, k, random.State);
        const long long netLimit = SliceNetLimit(bound);
        for (int j = 0; j < state.ResidueCount; ++j) DrawSliceSetWithin(state, chain, j, netLimit, random.State);
    }
}

void GACrossover(ACOSearchState& state, int d, int c) {
    ACOTAnt& a = state.ChildChains[0];
    ACOTAnt& b = state.ChildChains[1];
    for (int m = d; m < c; ++m) {
        std::swap(a.Moves[static_cast<size_t>(m)], b.Moves[static_cast<size_t>(m)]);
        int* ca = a.Cell(m);
        int* cb = b.Cell(m);
        std::swap(ca[ACOCellSliceCount], cb[ACOCellSliceCount]);
        for (int s = 0; s < 10; ++s) std::swap(ca[ACOCellSliceMoves + s], cb[ACOCellSliceMoves + s]);
    }
}

void GAIterate(ACOSearchState& state, float crossoverRate, float mutationRate) {
    const float bound = GASliceBound(state);
    ACOTAnt* children = state.ChildChains;
    for (int i = 0; i + 1 < state.PopulationSize; i += 2) {
        for (int n = 0; n < 2; ++n) {
            children[n].Fitness = -1.0f;
            StartChain(children[n]);
        }
        Evaluate(state, i);
        Evaluate(state, i + 1);
        const ACOTAnt& first = state.Ants[static_cast<size_t>(i)];
        const ACOTAnt& second = state.Ants[static_cast<size_t>(i + 1)];
        CopyGenes(first, children[0]);
        CopyGenes(second, children[1]);

        if (platform::RandChance(crossoverRate)) {
            int d = platform::Rand() % state.BondCount;
            int c = platform::Rand() % state.BondCount;
            if (d > c) std::swap(d, c);
            GACrossover(state, d, c);
        }
        if (platform::RandChance(mutationRate)) {
            for (int n = 0; n < 2; ++n) {
                do {
                    Mutate(state, children[n], bound);
                } while (platform::RandChance(mutationRate));
            }
        }
        for (int n = 0; n < 2; ++n) {
            PlaceChain(state, children[n]);
            children[n].Fitness = ChainFitness(state, children[n]);
        }

        ACOTAnt& winner = children[1].Fitness > children[0].Fitness ? children[1] : children[0];
        const int slot = first.Fitness > second.Fitness ? i + 1 : i;
        ACOTAnt& replaced = state.Ants[static_cast<size_t>(slot)];
        const float fitness = winner.Fitness;
        // The winner's arrays change places with the replaced chain's: the
        // next pair overwrites all of a child that it reads.
        replaced.Moves.swap(winner.Moves);
        replaced.Cells.swap(winner.Cells);
        replaced.Coords.swap(winner.Coords);
        replaced.Fitness = fitness;
        if (static_cast<float>(state.BestFitness) < fitness) {
            state.BestFitness = Truncate(fitness);
            state.BestIndex = slot;
        }
    }
}

void ACOInit(ACOSearchState& state, int antCount) {
    state.AntCount = antCount;
    for (int a = 0; a < antCount; ++a) {
        ACOTAnt& ant = state.Ants[static_cast<size_t>(a)];
        StartChain(ant);
        platform::TRandomStretch random;
        const long long netLimit = SliceNetLimit(ACOSliceBound);
        for (int j = 0; j < state.ResidueCount; ++j) {
            if (j < state.ResidueCount - 1) ant.Moves[static_cast<size_t>(j)] = RandomMove(ant.Moves, j, random.State);
            DrawSliceSetWithin(state, ant, j, netLimit, random.State);
        }
    }
    for (int d = 0; d < state.Params.FoldDirectionCount; ++d) {
        for (int k = 0; k < state.BondCount; ++k) {
            state.Pheromone(d, k) = state.Params.PheromoneInitial;
            state.Deposit(d, k) = 0.0f;
        }
    }
}

void RouletteShares(const ACOSearchState& state, int k, double* p) {
    const int directions = state.Params.FoldDirectionCount;
    double sum = 0;
    for (int d = 0; d < directions; ++d) sum += static_cast<double>(state.Pheromone(d, k));
    if (std::isinf(sum)) throw platform::EMathError(platform::InvalidOpMessage);
    for (int d = 0; d < directions; ++d) p[d] = platform::CheckedDivide(static_cast<double>(state.Pheromone(d, k)), sum);
}

int RouletteMove(const ACOSearchState& state, int k) {
    const int directions = state.Params.FoldDirectionCount;
    double p[12];
    RouletteShares(state, k, p);
    return RouletteMoveFor(p, directions, platform::Rand() % 100);
}

int ChooseMove(const ACOSearchState& state, int k, int previous) {
    TRouletteShares shares(state);
    platform::TRandomStretch random;
    return ChooseMove(state, shares, k, previous, random.State);
}

int ACOIterate(ACOSearchState& state) {
    const ACOParameters& p = state.Params;
    int best = 0;
    int b = 0;
    for (int i = 0; i < state.AntCount; ++i) {
        ACOTAnt& ant = state.Ants[static_cast<size_t>(i)];
        PlaceChain(state, ant);
        ant.Fitness = ChainFitness(state, ant);
        if (ant.Fitness > static_cast<float>(best)) {
            best = Truncate(ant.Fitness);
            state.BestIndex = i;
        }
        b = Truncate(static_cast<float>(b) + ant.Fitness);
    }

    // With every fitness below 1 there is no share to deposit.
    if (b != 0) {
        for (int j = 0; j < state.AntCount; ++j) {
            const ACOTAnt& ant = state.Ants[static_cast<size_t>(j)];
            const float share = ant.Fitness / static_cast<float>(b) * p.PheromoneIncreaseRate;
            for (int k = 0; k < state.BondCount; ++k) state.Deposit(ant.Moves[static_cast<size_t>(k)], k) += share;
        }
    }

    for (int d = 0; d < p.FoldDirectionCount; ++d) {
        for (int k = 0; k < state.BondCount; ++k) {
            float& entry = state.Pheromone(d, k);
            if (entry > p.PheromoneLowerBound) entry *= p.PheromoneDecreaseRate;
        }
    }

    for (int k = 0; k < state.BondCount; ++k) {
        for (int j = 0; j < state.AntCount; ++j) {
            const int d = state.Ants[static_cast<size_t>(j)].Moves[static_cast<size_t>(k)];
            state.Pheromone(d, k) += state.Deposit(d, k);
        }
    }

    // The generator's state in a local that no store can touch; the stretch
    // gets it back before anything that may raise an error (a bond's first
    // roulette).
    TRouletteShares shares(state);
    const long long netLimit = SliceNetLimit(ACOSliceBound);
    platform::TRandomStretch random;
    std::uint32_t s = random.State;
    for (int j = 0; j < state.AntCount; ++j) {
        ACOTAnt& ant = state.Ants[static_cast<size_t>(j)];
        StartChain(ant);
        int* moves = ant.Moves.data();
        int previous = -1;
        for (int k = 0; k < state.BondCount; ++k) {
            if (!shares.IsReady(k)) random.State = s;
            moves[k] = previous = ChooseMove(state, shares, k, previous, s);
            DrawSliceSetWithin(state, ant, k, netLimit, s);
        }
    }
    random.State = s;
    return best;
}
