// The genetic-algorithm folder of the template path: a part's HP string is
// folded on the cubic lattice by a population of genes. Its residue classes
// are also what validates a target sequence and colours the 3-D view's HP
// mode.
#pragma once

#include "engine/LatticeOccupancy.h"
#include "engine/Protein.h"
#include "engine/ResidueClasses.h"

#include <memory>
#include <string>
#include <vector>

// A point of the cubic lattice; every move goes 2 along one axis.
struct TFoldPoint {
    TFoldPoint() = default;
    // 0: y-2, 1: y+2, 2: x-2, 3: x+2, 4: z-2, 5: z+2; other values stay put.
    void Move(int direction);
    void Set(int direction, const TFoldPoint& from);

    int x = 0;
    int y = 0;
    int z = 0;
};

// What the fitness reads of a part besides the points, prepared once for
// all the genes that fold it: the HP string, and the secondary structure and
// element labels, residues past their ends counted as coil.
struct TFoldChain {
    TFoldChain() = default;
    TFoldChain(const std::string& hp, const std::string& sse, const std::string& labels);

    int len = 0;
    std::string hp;
    std::string sseOf;
    std::string labelOf;
    // The residues of each label in chain order: ByLabel[LabelStart[c]] ..
    // ByLabel[LabelStart[c + 1] - 1] for label c.
    std::vector<int> ByLabel;
    std::vector<int> LabelStart;
};

// What a fold's evaluations share so that they allocate nothing: a grid over
// the chain's box, and for chains too spread out for it a wrap-around table.
struct TFoldScratch {
    std::vector<int> Heads;  // per grid cell the latest residue on it, -1 between evaluations
    std::vector<int> Next;   // per residue the one before it on its cell
    std::vector<int> CellOf;
    std::vector<int> Counts;   // residues per grid cell, 0 between evaluations
    std::vector<int> HCounts;  // H residues per grid cell
    TLatticeOccupancy Table{5};
};

// One individual: a genome of lattice directions and, once evaluated, its
// fitness and the points it places.
class TGene {
public:
    // A random genome: direction i drawn as Rand() % 6, in order.
    TGene(std::string hp, std::string sse, std::string labels);
    // A copy of the n = length(hp) - 1 directions of genome.
    TGene(std::string hp, const int* genome, std::string sse, std::string labels);

    // Evaluates the directions on first use; genes never change afterwards.
    // Looks up each residue's lattice neighbours in an occupancy table, so a
    // chain costs time linear in its length.
    int GetFitness();
    // The same with the fold's prepared chain (made from this gene's hp, sse
    // and labels) and its table.
    int GetFitness(const TFoldChain& chain, TFoldScratch& scratch);
    // The reference: every pair of residues tested; the same fitness,
    // collisions and points as GetFitness.
    int GetFitnessPlain();
    // Same hp, directions, sse and labels; not evaluated.
    TGene* Clone() const;

    bool evaluated = false;
    int fitness = 0;
    int collisions = 0;
    std::vector<int> directions;
    int n = 0;
    std::string hp;
    int len = 0;
    std::string sse;
    std::string labels;
    std::vector<TFoldPoint> points;

    // Directions, evaluation and points of a gene of the same part.
    void CopyFrom(const TGene& other);

private:
    void Allocate();
};

// The element labels of a secondary-structure string, one per residue: '0'
// for coil, and for each run of 'H' or of 'E' the next lower-case letter
// ('a' first, after 'z' again 'a'), so residues of one helix or strand share
// a label and neighbouring elements never do.
std::string ElementLabels(const std::string& sse);

class TFold {
public:
    // Seeds the random generator from the clock, then fills the class table.
    TFold();
    TFold(const TFold&) = delete;
    TFold& operator=(const TFold&) = delete;

    std::string TranslateToHP(const std::string& sequence) const;

    // False, changing nothing, when hp does not start with 'H' or 'P' or the
    // population is smaller than 2 (the two fittest always pass on).
    // Appends the sse header lines to "debug.txt".
    bool Initialize(const char* hp, int populationSize, float crossoverRate, float mutationRate,
                    const char* sse, const char* labels);
    // The next four do nothing (ToProtein: an empty protein) until an
    // Initialize has succeeded.
    void NextGeneration();
    void Evolve(int generations);
    // Appends the fittest gene's lattice points to "debug.txt".
    void DumpBest() const;
    // A new protein (the caller's) with the fittest gene's points; a sequence
    // longer than the fold is cut to the residues that have points.
    TProtein* ToProtein(std::string sequence) const;

    // The reference: every gene evaluated pair by pair, none taken over from
    // its parent. The same populations either way.
    bool PlainFitness = false;
    int n = 0;
    int generation = 0;
    int populationSize = 0;
    bool initialised = false;
    float crossoverRate = 0.0f;
    float mutationRate = 0.0f;
    std::string hp;
    std::vector<std::unique_ptr<TGene>> population;  // fittest first
    char ResidueClasses[Velmora::ResidueClassCount];
    std::string sse;
    std::string labels;

private:
    void Sort();
    int SelectParent(long long total, long long offset);
    // Makes `child` the bred genome; unchanged from `parent`, it keeps the
    // parent's evaluation instead of repeating it.
    void Settle(TGene& child, const TGene& parent) const;

    TFoldChain Chain;
    TFoldScratch Scratch;
    // The genes the next generation is bred into; they swap with population.
    std::vector<std::unique_ptr<TGene>> Spare;
};
