#include "engine/Comparison.h"

#include "platform/FloatChecks.h"

#include <cmath>
#include <stdexcept>

namespace Velmora {

namespace {

double PairDistance(const TProtein& p, int i, int j) {
    const TLocation* a = p.GetLocation(i);
    const TLocation* b = p.GetLocation(j);
    const float dx = a->x - b->x;
    const float dy = a->y - b->y;
    const float dz = a->z - b->z;
    const float squares = dx * dx + dy * dy + dz * dz;
    return std::sqrt(static_cast<double>(squares));
}

}  // namespace

double DistanceRMSD(const TProtein& prediction, const TProtein& reference, int n) {
    if (n < 0 || prediction.GetLocationCount() < n || reference.GetLocationCount() < n)
        throw std::invalid_argument("the chains are shorter than the comparison");
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (i == j) continue;
            const double d = PairDistance(prediction, i, j) - PairDistance(reference, i, j);
            sum += d * d;
        }
    }
    // No residue: 0 / 0, which the framework reports as an invalid operation.
    return platform::CheckedDivide(std::sqrt(sum), static_cast<double>(n));
}

}  // namespace Velmora
