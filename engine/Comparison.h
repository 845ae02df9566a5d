// The comparison of a prediction with a reference structure: the distance
// RMSD, computed from the two chains' internal distances, so neither needs
// to be superposed on the other.
#pragma once

#include "engine/Protein.h"

namespace Velmora {

// sqrt(sum over ordered pairs i != j of (dP(i,j) - dR(i,j))^2) / n for the
// first n residues, where d is a pair's distance: coordinate differences and
// their sum of squares in 32-bit floats, the root in 64 bits. n = 0 raises
// "Invalid floating point operation"; both chains need n positions.
double DistanceRMSD(const TProtein& prediction, const TProtein& reference, int n);

}  // namespace Velmora
