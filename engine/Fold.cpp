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
    switch (direction) {
        case 0: y -= 2; break;
        case 1: y += 2; break;
        case 2: x -= 2; break;
        case 3: x += 2; break;
        case 4: z -= 2; break;
        case 5: z += 2; break;
        default: break;
    }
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
    : len(static_cast<int>(hp_.size())), hp(hp_), sseOf(hp_.size(), 'C'), labelOf(hp_.size(), '0') {
    sseOf.replace(0, std::min(sse.size(), sseOf.size()), sse, 0, std::min(sse.size(), sseOf.size()));
    labelOf.replace(0, std::min(labels.size(), labelOf.size()), labels, 0, std::min(labels.size(), labelOf.size()));
    LabelStart.assign(257, 0);
    for (char c : labelOf) ++LabelStart[static_cast<unsigned char>(c) + 1];
    for (int c = 0; c < 256; ++c) LabelStart[c + 1] += LabelStart[c];
    ByLabel.resize(static_cast<size_t>(len));
    std::vector<int> fill(LabelStart.begin(), LabelStart.end() - 1);
    for (int k = 0; k < len; ++k) ByLabel[static_cast<size_t>(fill[static_cast<unsigned char>(labelOf[k])]++)] = k;
}

// The plain form's terms in its order, with the pair loops replaced by
// lookups: a collision is a residue already on the point, a contact one on a
// point 2 away along an axis. Every point lies an even number of steps from
// point 0 along each axis, so those are the only points at distance 0 and 2,
// and the table holds them by half steps. Only a strand residue looks further:
// at the earlier residues of its own element.
int TGene::GetFitness(const TFoldChain& chain, TLatticeOccupancy& cells) {
    if (evaluated) return fitness;
    const std::string& hpOf = chain.hp;
    const std::string& sseOf = chain.sseOf;
    const std::string& labelOf = chain.labelOf;
    fitness = 1000;
    collisions = 0;
    bool helixOn = false;
    int d0 = 0;
    cells.Reserve(len);
    if (len > 0) cells.Insert(0, 0, 0, 0);
    const TFoldPoint origin = len > 0 ? points[0] : TFoldPoint();
    static const int Neighbour[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int k = 1; k < len; ++k) {
        points[k].Set(directions[k - 1], points[k - 1]);
        const TFoldPoint pk = points[k];
        const int cx = (pk.x - origin.x) >> 1;
        const int cy = (pk.y - origin.y) >> 1;
        const int cz = (pk.z - origin.z) >> 1;
        const char labelK = labelOf[k];
        const char sseK = sseOf[k];
        const bool hydrophobicK = hpOf[k] == 'H';
        if (labelK == '0') helixOn = false;
        if (sseK == 'H') {
            if (k >= 8 && labelOf[k - 8] == labelK) fitness -= 10 * std::abs(Manhattan(points[k - 8], pk) - 2 * d0);
            if (k >= 4 && labelOf[k - 4] == labelK) {
                const int D = Manhattan(points[k - 4], pk);
                if (!helixOn) {
                    d0 = D <= 2 ? 4 : D;
                    helixOn = true;
                } else {
                    fitness -= 10 * std::abs(D - d0);
                }
            }
            if (labelK == '0') helixOn = false;
        }
        cells.ForEachIn(cx, cy, cz, [&](int) { ++collisions; });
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
            for (const int* n : Neighbour)
                cells.ForEachIn(cx + n[0], cy + n[1], cz + n[2], [&](int j) {
                    if (j < k - 1 && hpOf[j] == 'H') fitness += strand && labelOf[j] == labelK ? -1 : 1;
                });
        }
        cells.Insert(k, cx, cy, cz);
    }
    if (collisions > 0) fitness -= 3 * collisions;
    evaluated = true;
    return fitness;
}

int TGene::GetFitness() {
    if (evaluated) return fitness;
    TLatticeOccupancy cells = MakeFoldOccupancy();
    return GetFitness(TFoldChain(hp, sse, labels), cells);
}

// Every pair of residues (j, k), j < k, is visited once. The terms that
// concern only the pairs k - 8 and k - 4 of a helix residue are taken out of
// the pair loop; they come in the loop's order (k - 8 first), and a residue
// outside every element ('0') leaves the helix state off, as each of its
// pairs turns it off again.
int TGene::GetFitnessPlain() {
    if (evaluated) return fitness;
    // Residues past the end of sse or labels count as coil.
    std::string sseOf(static_cast<size_t>(len), 'C');
    std::string labelOf(static_cast<size_t>(len), '0');
    sseOf.replace(0, std::min(sse.size(), sseOf.size()), sse, 0, std::min(sse.size(), sseOf.size()));
    labelOf.replace(0, std::min(labels.size(), labelOf.size()), labels, 0, std::min(labels.size(), labelOf.size()));

    fitness = 1000;
    collisions = 0;
    bool helixOn = false;
    int d0 = 0;
    for (int k = 1; k < len; ++k) {
        points[k].Set(directions[k - 1], points[k - 1]);
        const TFoldPoint pk = points[k];
        const char labelK = labelOf[k];
        const char sseK = sseOf[k];
        const bool hydrophobicK = hp[k] == 'H';
        if (labelK == '0') helixOn = false;
        if (sseK == 'H') {
            if (k >= 8 && labelOf[k - 8] == labelK) fitness -= 10 * std::abs(Manhattan(points[k - 8], pk) - 2 * d0);
            if (k >= 4 && labelOf[k - 4] == labelK) {
                const int D = Manhattan(points[k - 4], pk);
                if (!helixOn) {
                    d0 = D <= 2 ? 4 : D;
                    helixOn = true;
                } else {
                    fitness -= 10 * std::abs(D - d0);
                }
            }
            if (labelK == '0') helixOn = false;
        }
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
    for (auto& gene : population) gene->GetFitness(Chain, Occupancy);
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

void TFold::Settle(TGene& child, const TGene& parent) {
    if (parent.evaluated && child.directions == parent.directions) {
        child.evaluated = true;
        child.fitness = parent.fitness;
        child.collisions = parent.collisions;
        child.points = parent.points;
    } else {
        child.evaluated = false;
    }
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
