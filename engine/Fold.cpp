#include "engine/Fold.h"

#include "platform/Random.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

const char* const LogFile = "debug.txt";

// The run issues reject rates outside [0, 1] before a run starts; here a rate
// above 1 would make the repeated mutation test loop forever.
float ClampedRate(float rate) {
    if (!(rate >= 0.0f)) return 0.0f;  // also NaN
    return rate > 1.0f ? 1.0f : rate;
}

int Manhattan(const TFoldPoint& a, const TFoldPoint& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z);
}

// The first n characters of text, padded with fill: residues past the end
// of sse or labels count as coil, outside every element.
std::string PaddedTo(const std::string& text, size_t n, char fill) {
    std::string padded(n, fill);
    padded.replace(0, std::min(text.size(), n), text, 0, std::min(text.size(), n));
    return padded;
}

// The helix terms of residue k: against k - 8 and k - 4 of its own element,
// the first such distance of an element setting the helix's pitch (d0). A
// residue outside every element ('0') turns the helix off. Both forms of the
// fitness apply them residue by residue, in order.
struct THelixRule {
    bool on = false;
    int d0 = 0;

    template <class Labels, class Points>
    int Penalty(int k, char sseK, char labelK, const Labels& labelOf, const Points& points) {
        if (labelK == '0') on = false;
        if (sseK != 'H') return 0;
        int penalty = 0;
        const TFoldPoint& pk = points[k];
        if (k >= 8 && labelOf[k - 8] == labelK) penalty += 10 * std::abs(Manhattan(points[k - 8], pk) - 2 * d0);
        if (k >= 4 && labelOf[k - 4] == labelK) {
            const int D = Manhattan(points[k - 4], pk);
            if (!on) {
                d0 = D <= 2 ? 4 : D;
                on = true;
            } else {
                penalty += 10 * std::abs(D - d0);
            }
        }
        if (labelK == '0') on = false;
        return penalty;
    }
};

}  // namespace

std::string ElementLabels(const std::string& sse) {
    std::string labels(sse.size(), '0');
    char letter = 'a' - 1;
    for (size_t i = 0; i < sse.size(); ++i) {
        if (sse[i] != 'H' && sse[i] != 'E') continue;
        if (i == 0 || sse[i - 1] != sse[i]) letter = letter == 'z' ? 'a' : static_cast<char>(letter + 1);
        labels[i] = letter;
    }
    return labels;
}

void TFoldPoint::Move(int direction) {
    static const int Step[6][3] = {{0, -2, 0}, {0, 2, 0}, {-2, 0, 0}, {2, 0, 0}, {0, 0, -2}, {0, 0, 2}};
    if (direction < 0 || direction >= 6) return;
    x += Step[direction][0];
    y += Step[direction][1];
    z += Step[direction][2];
}

void TFoldPoint::Set(int direction, const TFoldPoint& from) {
    *this = from;
    Move(direction);
}

TGene::TGene(std::string hp_, std::string sse_, std::string labels_)
    : hp(std::move(hp_)), sse(std::move(sse_)), labels(std::move(labels_)) {
    Allocate();
    for (int i = 0; i < n; ++i) directions[i] = platform::Rand() % 6;
}

TGene::TGene(std::string hp_, const int* genome, std::string sse_, std::string labels_)
    : hp(std::move(hp_)), sse(std::move(sse_)), labels(std::move(labels_)) {
    Allocate();
    if (n > 0) std::copy(genome, genome + n, directions.begin());
}

void TGene::Allocate() {
    len = static_cast<int>(hp.size());
    n = len - 1;
    directions.assign(static_cast<size_t>(std::max(n, 0)), 0);
    points.assign(static_cast<size_t>(len), TFoldPoint());
    evaluated = false;
}

TFoldChain::TFoldChain(const std::string& hp_, const std::string& sse, const std::string& labels)
    : len(static_cast<int>(hp_.size())), hp(hp_), sseOf(PaddedTo(sse, hp_.size(), 'C')),
      labelOf(PaddedTo(labels, hp_.size(), '0')) {
    LabelStart.assign(257, 0);
    for (char c : labelOf) ++LabelStart[static_cast<unsigned char>(c) + 1];
    for (int c = 0; c < 256; ++c) LabelStart[c + 1] += LabelStart[c];
    ByLabel.resize(static_cast<size_t>(len));
    std::vector<int> fill(LabelStart.begin(), LabelStart.end() - 1);
    for (int k = 0; k < len; ++k) ByLabel[static_cast<size_t>(fill[static_cast<unsigned char>(labelOf[k])]++)] = k;
}

namespace {

// Residues by the cell they occupy, in a grid over the chain's box with a
// cell of margin all round: a neighbour is a fixed offset away.
class TBoxCells {
public:
    TBoxCells(TFoldScratch& scratch, const int low[3], const int size[3])
        : Heads(scratch.Heads.data()), Next(scratch.Next.data()), CellOf(scratch.CellOf.data()),
          Counts(scratch.Counts.data()), HCounts(scratch.HCounts.data()),
          Steps{-1, 1, -size[0], size[0], -size[0] * size[1], size[0] * size[1]},
          Low{low[0], low[1], low[2]}, SizeX(size[0]), SizeXY(size[0] * size[1]) {}
    int CellAt(int x, int y, int z) const { return (z - Low[2] + 1) * SizeXY + (y - Low[1] + 1) * SizeX + (x - Low[0] + 1); }
    int Count(int cell) const { return Counts[cell]; }
    // The H residues on the six points 2 away.
    int HNeighbours(int cell) const {
        int count = 0;
        for (const int step : Steps) count += HCounts[cell + step];
        return count;
    }
    template <class Visit>
    void ForEachNeighbour(int cell, Visit&& visit) const {
        for (const int step : Steps)
            for (int j = Heads[cell + step]; j >= 0; j = Next[j]) visit(j);
    }
    void Insert(int residue, int cell, bool hydrophobic) {
        Next[residue] = Heads[cell];
        Heads[cell] = residue;
        CellOf[residue] = cell;
        ++Counts[cell];
        HCounts[cell] += hydrophobic ? 1 : 0;
    }
    void Clear(int residues) {
        for (int r = 0; r < residues; ++r) {
            const int cell = CellOf[r];
            Heads[cell] = -1;
            Counts[cell] = 0;
            HCounts[cell] = 0;
        }
    }

private:
    int* Heads;
    int* Next;
    int* CellOf;
    int* Counts;
    int* HCounts;
    int Steps[6];
    int Low[3];
    int SizeX, SizeXY;
};

// The same through the wrap-around table, for any extent.
class TTableCells {
public:
    struct Cell {
        int x, y, z;
    };
    TTableCells(TLatticeOccupancy& table, const std::string& hp) : Table(table), Hp(hp) {}
    Cell CellAt(int x, int y, int z) const { return {x, y, z}; }
    int Count(const Cell& c) const {
        int count = 0;
        Table.ForEachIn(c.x, c.y, c.z, [&](int) { ++count; });
        return count;
    }
    int HNeighbours(const Cell& c) const {
        int count = 0;
        ForEachNeighbour(c, [&](int j) { count += Hp[static_cast<size_t>(j)] == 'H' ? 1 : 0; });
        return count;
    }
    template <class Visit>
    void ForEachNeighbour(const Cell& c, Visit&& visit) const {
        static const int Step[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
        for (const int* s : Step) Table.ForEachIn(c.x + s[0], c.y + s[1], c.z + s[2], visit);
    }
    void Insert(int residue, const Cell& c, bool) { Table.Insert(residue, c.x, c.y, c.z); }
    void Clear(int) { Table.Clear(); }

private:
    TLatticeOccupancy& Table;
    const std::string& Hp;
};

// Grids up to this many cells; chains spread wider use the table.
constexpr long long MaxBoxCells = 1 << 18;

// The plain form's terms in its order, with the pair loops replaced by
// lookups: a collision is a residue already on the point, a contact one on a
// point 2 away along an axis. Every point lies an even number of steps from
// point 0 along each axis, so those are the only points at distance 0 and 2,
// and the cells hold the points by half steps. Only a strand residue looks
// further: at the earlier residues of its own element. The points are placed.
template <class Cells>
int LatticeFitness(const TFoldChain& chain, const std::vector<TFoldPoint>& points, int len, Cells& cells,
                   int& collisions) {
    const std::string& hpOf = chain.hp;
    const std::string& sseOf = chain.sseOf;
    const std::string& labelOf = chain.labelOf;
    int fitness = 1000;
    collisions = 0;
    THelixRule helix;
    const TFoldPoint origin = points[0];
    auto cellOf = [&](const TFoldPoint& p) {
        return cells.CellAt((p.x - origin.x) >> 1, (p.y - origin.y) >> 1, (p.z - origin.z) >> 1);
    };
    cells.Insert(0, cellOf(origin), hpOf[0] == 'H');
    for (int k = 1; k < len; ++k) {
        const TFoldPoint pk = points[k];
        const auto cell = cellOf(pk);
        const char labelK = labelOf[k];
        const char sseK = sseOf[k];
        const bool hydrophobicK = hpOf[k] == 'H';
        fitness -= helix.Penalty(k, sseK, labelK, labelOf, points);
        collisions += cells.Count(cell);
        const bool strand = sseK == 'E';
        if (strand) {
            const unsigned char label = static_cast<unsigned char>(labelK);
            const int* j = chain.ByLabel.data() + chain.LabelStart[label];
            for (const int* end = chain.ByLabel.data() + chain.LabelStart[label + 1]; j < end && *j < k; ++j) {
                const int D = Manhattan(points[*j], pk);
                const int apart = k - *j;
                if (D < apart) fitness -= 10 * (apart - D);
            }
        }
        if (hydrophobicK) {
            if (strand) {
                cells.ForEachNeighbour(cell, [&](int j) {
                    if (j < k - 1 && hpOf[j] == 'H') fitness += labelOf[j] == labelK ? -1 : 1;
                });
            } else {
                // Residue k - 1 is among the neighbours unless its direction
                // left the point unmoved.
                const TFoldPoint& before = points[k - 1];
                const bool moved = before.x != pk.x || before.y != pk.y || before.z != pk.z;
                fitness += cells.HNeighbours(cell) - (hpOf[k - 1] == 'H' && moved ? 1 : 0);
            }
        }
        cells.Insert(k, cell, hydrophobicK);
    }
    if (collisions > 0) fitness -= 3 * collisions;
    cells.Clear(len);
    return fitness;
}

}  // namespace

int TGene::GetFitness(const TFoldChain& chain, TFoldScratch& scratch) {
    if (evaluated) return fitness;
    evaluated = true;
    collisions = 0;
    fitness = 1000;
    if (len <= 0) return fitness;
    int low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    for (int k = 1; k < len; ++k) {
        points[k].Set(directions[k - 1], points[k - 1]);
        const int at[3] = {(points[k].x - points[0].x) >> 1, (points[k].y - points[0].y) >> 1,
                           (points[k].z - points[0].z) >> 1};
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], at[axis]);
            high[axis] = std::max(high[axis], at[axis]);
        }
    }
    int size[3];
    long long volume = 1;
    for (int axis = 0; axis < 3; ++axis) {
        size[axis] = high[axis] - low[axis] + 3;
        volume *= size[axis];
    }
    if (volume <= MaxBoxCells) {
        if (scratch.Heads.size() < static_cast<size_t>(volume)) scratch.Heads.resize(static_cast<size_t>(volume), -1);
        if (scratch.Counts.size() < static_cast<size_t>(volume)) {
            scratch.Counts.resize(static_cast<size_t>(volume), 0);
            scratch.HCounts.resize(static_cast<size_t>(volume), 0);
        }
        if (scratch.Next.size() < static_cast<size_t>(len)) {
            scratch.Next.resize(static_cast<size_t>(len));
            scratch.CellOf.resize(static_cast<size_t>(len));
        }
        TBoxCells cells(scratch, low, size);
        fitness = LatticeFitness(chain, points, len, cells, collisions);
    } else {
        scratch.Table.Reserve(len);
        TTableCells cells(scratch.Table, chain.hp);
        fitness = LatticeFitness(chain, points, len, cells, collisions);
    }
    return fitness;
}

int TGene::GetFitness() {
    if (evaluated) return fitness;
    TFoldScratch scratch;
    return GetFitness(TFoldChain(hp, sse, labels), scratch);
}

// Every pair of residues (j, k), j < k, is visited once. The terms that
// concern only the pairs k - 8 and k - 4 of a helix residue are taken out of
// the pair loop; they come in the loop's order (k - 8 first), and a residue
// outside every element ('0') leaves the helix state off, as each of its
// pairs turns it off again.
int TGene::GetFitnessPlain() {
    if (evaluated) return fitness;
    const std::string sseOf = PaddedTo(sse, static_cast<size_t>(len), 'C');
    const std::string labelOf = PaddedTo(labels, static_cast<size_t>(len), '0');

    fitness = 1000;
    collisions = 0;
    THelixRule helix;
    for (int k = 1; k < len; ++k) {
        points[k].Set(directions[k - 1], points[k - 1]);
        const TFoldPoint pk = points[k];
        const char labelK = labelOf[k];
        const char sseK = sseOf[k];
        const bool hydrophobicK = hp[k] == 'H';
        fitness -= helix.Penalty(k, sseK, labelK, labelOf, points);
        if (sseK == 'E') {
            for (int j = 0; j < k; ++j) {
                const int D = Manhattan(points[j], pk);
                const int apart = k - j;
                const bool sameElement = labelOf[j] == labelK;
                if (sameElement && D < apart) fitness -= 10 * (apart - D);
                if (apart > 1 && hydrophobicK && D == 2 && hp[j] == 'H') fitness += sameElement ? -1 : 1;
                if (D == 0) ++collisions;
            }
        } else if (hydrophobicK) {
            for (int j = 0; j < k; ++j) {
                const int D = Manhattan(points[j], pk);
                if (D == 2 && hp[j] == 'H' && j < k - 1) ++fitness;
                if (D == 0) ++collisions;
            }
        } else {
            for (int j = 0; j < k; ++j)
                if (Manhattan(points[j], pk) == 0) ++collisions;
        }
    }
    if (collisions > 0) fitness -= 3 * collisions;
    evaluated = true;
    return fitness;
}

TGene* TGene::Clone() const { return new TGene(hp, directions.data(), sse, labels); }

void TGene::CopyFrom(const TGene& other) {
    directions = other.directions;
    evaluated = other.evaluated;
    fitness = other.fitness;
    collisions = other.collisions;
    points = other.points;
}

TFold::TFold() {
    platform::SeedRandomFromClock();
    Velmora::FillResidueClassTable(ResidueClasses);
}

std::string TFold::TranslateToHP(const std::string& sequence) const {
    return Velmora::TranslateToHP(sequence, ResidueClasses);
}

bool TFold::Initialize(const char* hp_, int populationSize_, float crossoverRate_, float mutationRate_,
                       const char* sse_, const char* labels_) {
    const std::string newHp = hp_ ? hp_ : "";
    if (!newHp.empty() && newHp[0] != 'H' && newHp[0] != 'P') return false;
    if (populationSize_ < 2) return false;

    population.clear();
    initialised = false;
    hp = newHp;
    sse = sse_ ? sse_ : "";
    labels = labels_ ? labels_ : "";
    populationSize = populationSize_;
    crossoverRate = ClampedRate(crossoverRate_);
    mutationRate = ClampedRate(mutationRate_);
    n = static_cast<int>(hp.size()) - 1;
    generation = 0;

    platform::AppendTextFile(LogFile, "  subSSE: " + sse + " \n  ========================\n");

    Chain = TFoldChain(hp, sse, labels);
    Spare.clear();
    population.reserve(static_cast<size_t>(populationSize));
    for (int i = 0; i < populationSize; ++i) population.emplace_back(new TGene(hp, sse, labels));
    Sort();
    initialised = true;
    return true;
}

void TFold::Sort() {
    for (auto& gene : population) {
        if (PlainFitness)
            gene->GetFitnessPlain();
        else
            gene->GetFitness(Chain, Scratch);
    }
    std::stable_sort(population.begin(), population.end(),
                     [](const std::unique_ptr<TGene>& a, const std::unique_ptr<TGene>& b) {
                         return a->fitness > b->fitness;
                     });
}

// Roulette over the weights fitness + offset; it never runs past the last gene.
int TFold::SelectParent(long long total, long long offset) {
    long long r = platform::Rand() % total;
    int index = -1;
    const int last = static_cast<int>(population.size()) - 1;
    do {
        ++index;
        r -= population[index]->fitness + offset;
    } while (r >= 0 && index < last);
    return index;
}

void TFold::NextGeneration() {
    if (!initialised) return;
    long long offset = 1;
    long long total = 0;
    for (const auto& gene : population) total += gene->fitness + offset;
    // Heavily penalised parts score below zero: their weights are taken
    // relative to the weakest gene, so that selection still favours the fitter.
    if (total <= 0) {
        offset = 1LL - population.back()->fitness;
        total = 0;
        for (const auto& gene : population) total += gene->fitness + offset;
    }

    // The genes of two generations ago take the new genomes; only the first
    // generation makes them.
    if (Spare.size() != population.size()) {
        Spare.clear();
        for (size_t i = 0; i < population.size(); ++i)
            Spare.emplace_back(new TGene(hp, population[0]->directions.data(), sse, labels));
    }
    std::vector<std::unique_ptr<TGene>>& next = Spare;
    next[0]->CopyFrom(*population[0]);
    next[1]->CopyFrom(*population[1]);

    // An odd population has room for only one child of the last pair; the
    // other is still bred, so the random draws stay the same.
    std::vector<int> unplaced;
    for (int k = 2; k < populationSize; k += 2) {
        const TGene& first = *population[SelectParent(total, offset)];
        const TGene& second = *population[SelectParent(total, offset)];
        std::vector<int>& child0 = next[k]->directions;
        std::vector<int>& child1 = k + 1 < populationSize ? next[k + 1]->directions : unplaced;
        child0 = first.directions;
        child1 = second.directions;
        // A part of one residue has no direction to cross or mutate.
        if (n >= 1) {
            if (platform::RandChance(crossoverRate)) {
                int a = platform::Rand() % n;
                int b = platform::Rand() % n;
                if (a > b) std::swap(a, b);
                for (int i = a; i <= b; ++i) std::swap(child0[i], child1[i]);
            }
            if (platform::RandChance(mutationRate)) {
                for (std::vector<int>* child : {&child0, &child1}) {
                    do {
                        const int f = platform::Rand() % n;
                        (*child)[f] = platform::Rand() % 6;
                    } while (platform::RandChance(mutationRate));
                }
            }
        }
        Settle(*next[k], first);
        if (k + 1 < populationSize) Settle(*next[k + 1], second);
    }
    population.swap(Spare);
    Sort();
    ++generation;
}

void TFold::Settle(TGene& child, const TGene& parent) const {
    if (!PlainFitness && parent.evaluated && child.directions == parent.directions)
        child.CopyFrom(parent);
    else
        child.evaluated = false;
}

void TFold::Evolve(int generations) {
    for (int i = 0; i < generations; ++i) NextGeneration();
}

void TFold::DumpBest() const {
    if (!initialised) return;
    std::string text;
    char line[64];
    for (const TFoldPoint& p : population[0]->points) {
        std::snprintf(line, sizeof line, "  %3d  %3d  %3d\n", p.x, p.y, p.z);
        text += line;
    }
    text += "\n";
    platform::AppendTextFile(LogFile, text);
}

TProtein* TFold::ToProtein(std::string sequence) const {
    TProtein* protein = new TProtein("");
    if (!initialised) return protein;
    const std::vector<TFoldPoint>& points = population[0]->points;
    if (sequence.size() > points.size()) sequence.resize(points.size());
    protein->SetSequence(sequence);
    for (size_t i = 0; i < sequence.size(); ++i)
        protein->AddLocation(new TLocation{static_cast<float>(points[i].x), static_cast<float>(points[i].y),
                                           static_cast<float>(points[i].z)});
    return protein;
}
