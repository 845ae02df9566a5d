// The genetic-algorithm folder of the template path. Its residue classes are
// also what validates a target sequence and colours the 3-D view's HP mode.
#pragma once

#include "engine/ResidueClasses.h"

#include <string>

class TFold {
public:
    // Seeds the random generator from the clock, then fills the class table.
    TFold();

    std::string TranslateToHP(const std::string& sequence) const;

    char ResidueClasses[Velmora::ResidueClassCount];
};
