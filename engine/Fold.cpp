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

// Every pair of residues (j, k), j < k, is visited once. The terms that
// concern only the pairs k - 8 and k - 4 of a helix residue are taken out of
// the pair loop; they come in the loop's order (k - 8 first), and a residue
// outside every element ('0') leaves the helix state off, as each of its
// pairs turns it off again.
int TGene::GetFitness() {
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

    population.reserve(static_cast<size_t>(populationSize));
    for (int i = 0; i < populationSize; ++i) population.emplace_back(new TGene(hp, sse, labels));
    Sort();
    initialised = true;
    return true;
}

void TFold::Sort() {
    for (auto& gene : population) gene->GetFitness();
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

    std::vector<std::unique_ptr<TGene>> next(static_cast<size_t>(populationSize));
    next[0].reset(population[0]->Clone());
    next[1].reset(population[1]->Clone());

    std::vector<int> child0, child1;
    for (int k = 2; k < populationSize; k += 2) {
        const TGene& first = *population[SelectParent(total, offset)];
        const TGene& second = *population[SelectParent(total, offset)];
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
        next[k].reset(new TGene(hp, child0.data(), sse, labels));
        // An odd population has room for only one child of the last pair.
        if (k + 1 < populationSize) next[k + 1].reset(new TGene(hp, child1.data(), sse, labels));
    }
    population = std::move(next);
    Sort();
    ++generation;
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
