// The merge of a fitted part into the predicted chain, shared by both
// predictors: TProtein (32-bit coordinates) on the template path and
// ACOTProtein (64-bit) on the sliced lattice. Each coordinate is computed and
// stored in the chain's own precision after every operation.
#pragma once

#include <stdexcept>
#include <type_traits>

// The fitted part (n positions) is moved so that it starts on the predicted
// position of residue `start`; the chain after the part moves rigidly by the
// offset of the part's new end; then the part's positions replace residues
// start .. start + n - 1. The fitted part's positions are moved in place.
template <class Protein>
void MergePart(Protein& predicted, Protein& fitted, int start, int n) {
    using Location = std::remove_pointer_t<decltype(predicted.GetLocation(0))>;
    using Real = decltype(Location::x);
    const int chainLength = predicted.GetLocationCount();
    if (n < 1 || start < 0 || start + n > chainLength || fitted.GetLocationCount() < n)
        throw std::invalid_argument("the fitted part does not fit the predicted chain");

    Location* p = predicted.GetLocation(start);
    Location* f = fitted.GetLocation(0);
    const Real d1x = p->x - f->x;
    const Real d1y = p->y - f->y;
    const Real d1z = p->z - f->z;
    for (int l = 0; l < n; ++l) {
        Location* q = fitted.GetLocation(l);
        q->x = q->x + d1x;
        q->y = q->y + d1y;
        q->z = q->z + d1z;
    }

    const Location* end = fitted.GetLocation(n - 1);
    const Location* oldEnd = predicted.GetLocation(start + n - 1);
    const Real d2x = end->x - oldEnd->x;
    const Real d2y = end->y - oldEnd->y;
    const Real d2z = end->z - oldEnd->z;
    for (int m = start + n; m < chainLength; ++m) {
        Location* q = predicted.GetLocation(m);
        q->x = q->x + d2x;
        q->y = q->y + d2y;
        q->z = q->z + d2z;
    }

    for (int l = 0; l < n; ++l) *predicted.GetLocation(start + l) = *fitted.GetLocation(l);
}
