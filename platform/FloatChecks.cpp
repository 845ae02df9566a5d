#include "FloatChecks.h"

#include <cmath>

namespace platform {

const char* const ZeroDivideMessage = "Floating point division by zero";
const char* const InvalidOpMessage = "Invalid floating point operation";

namespace {

template <class T> T Divide(T a, T b) {
    if (std::isnan(a) || std::isnan(b)) throw EMathError(InvalidOpMessage);
    if (b == 0) throw EMathError(a == 0 ? InvalidOpMessage : ZeroDivideMessage);
    return a / b;
}

}  // namespace

double CheckedDivide(double a, double b) { return Divide(a, b); }
float CheckedDivide(float a, float b) { return Divide(a, b); }

}  // namespace platform
