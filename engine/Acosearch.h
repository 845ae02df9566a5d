// The two searches over sliced-lattice chains: the genetic search (pairs of
// neighbours breed two children; the better child replaces the worse parent)
// and the ant colony (moves drawn by pheromone, good chains reinforce theirs).
#pragma once

#include "engine/Acoant.h"

// Genetic search.
void GAInitPopulation(ACOSearchState& state, int count);
// One generation; keeps BestFitness and BestIndex.
void GAIterate(ACOSearchState& state, float crossoverRate, float mutationRate);
// The GA's slice bound: (NumberSlice div 10) x ResiduesDistance.
float GASliceBound(const ACOSearchState& state);
// Swaps, between the two child chains, move m, the slice count of residue m
// and its first ten slice moves for every m with d <= m < c.
void GACrossover(ACOSearchState& state, int d, int c);

// Ant colony.
void ACOInit(ACOSearchState& state, int antCount);
// One generation; returns its best fitness truncated, sets BestIndex.
int ACOIterate(ACOSearchState& state);
// A move code drawn from bond k's pheromone column; -1 when the draw falls
// through.
int RouletteMove(const ACOSearchState& state, int k);
// The column's shares of its sum, FoldDirectionCount of them, as the draw
// uses them.
void RouletteShares(const ACOSearchState& state, int k, double* shares);
// Move k of a colony ant: drawn by pheromone, never reversing move k-1.
int ChooseMove(const ACOSearchState& state, int k, int previous);

// Draws an ant may make in a row before a reversing move is replaced by one
// drawn among the other codes.
constexpr int ACOReverseDrawLimit = 1000;
// The colony's slice bound.
constexpr float ACOSliceBound = 3.5f;
