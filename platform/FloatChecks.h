// Floating-point faults as the desktop framework reports them. The hardware
// raises nothing here (it gives inf and NaN), so code that must stop on a
// division by zero or an invalid operation checks first and throws these.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class EMathError : public std::runtime_error {
public:
    explicit EMathError(const std::string& message) : std::runtime_error(message) {}
};

extern const char* const ZeroDivideMessage;     // "Floating point division by zero"
extern const char* const InvalidOpMessage;      // "Invalid floating point operation"

// a / b, raising the framework's error where the division has no value:
// 0/0 is an invalid operation, x/0 a division by zero.
double CheckedDivide(double a, double b);
float CheckedDivide(float a, float b);

}  // namespace platform
