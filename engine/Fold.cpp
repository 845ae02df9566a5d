#include "engine/Fold.h"

#include "platform/Random.h"

TFold::TFold() {
    platform::SeedRandomFromClock();
    Velmora::FillResidueClassTable(ResidueClasses);
}

std::string TFold::TranslateToHP(const std::string& sequence) const {
    return Velmora::TranslateToHP(sequence, ResidueClasses);
}
