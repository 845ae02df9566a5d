#include "engine/Acosettingfile.h"

const char* const ACOSettingFile = ".//Setting//ACOSetting.txt";
const char* const ACODefaultScoreMatrixFolder = ".//ScoreMatrix//";

const TACOSettingPairLayout ACOSettingPairs[TACOSetting::PairCount] = {
    {"ResiduesDistance", "Fold Initial Distance", TACOSettingGroup::Fold, 0, 100, 25, "2.5", 1, 5},
    {"FoldDistance", "Fold Distance", TACOSettingGroup::Fold, 0, 100, 18, "1.8", 1, 5},
    {"DividedNumber", "Divided Number", TACOSettingGroup::Fold, 1, 10, 1, "1", 0, 1},
    {"NumberSlice", "Number of Slice", TACOSettingGroup::Fold, 1, 100, 10, "10", 0, 10},
    {"Penalty", "Penalty", TACOSettingGroup::Fold, 0, 10, 3, "3", 0, 1},
    {"SSRate", "SS Rate", TACOSettingGroup::Fold, 0, 10, 2, "0.2", 1, 1},
    {"PenaltyBoundary", "Penalty Boundary", TACOSettingGroup::HBond, 0, 10, 3, "0.3", 1, 1},
    {"DistanceUpperBound", "Distance Upper Bound", TACOSettingGroup::HBond, 150, 250, 200, "2.00", 2, 10},
    {"DistanceLowerBound", "Distance Lower Bound", TACOSettingGroup::HBond, 100, 200, 155, "1.55", 2, 10},
    {"Distance", "Distance", TACOSettingGroup::HBond, 0, 10, 3, "0.3", 1, 1},
    {"HBoundScore", "H-Bound Score", TACOSettingGroup::HBond, 1, 10, 1, "1", 0, 1},
    {"ACOGeneration", "ACO Generation", TACOSettingGroup::Aco, 0, 100, 50, "50", 0, 5},
    {"ACOPopulations", "ACO Population", TACOSettingGroup::Aco, 1, 50, 10, "100", -1, 1},
    {"PheromoneIncreaseRate", "Pheromone Increase Rate", TACOSettingGroup::Aco, 0, 1000, 1, "0.001", 3, 50},
    {"PheromoneDecreaseRate", "Pheromone Decrease Rate", TACOSettingGroup::Aco, 0, 1000, 99, "0.99", 3, 50},
    {"PheromoneInitial", "Pheromone Initial", TACOSettingGroup::Aco, 0, 100, 10, "1.0", 1, 5},
    {"PheromoneLowerBound", "Pheromone Lower Bound", TACOSettingGroup::Aco, 0, 100, 5, "0.5", 1, 10},
    {"UsrminPartSize", "UsrminPartSize", TACOSettingGroup::Alignment, 0, 10, 8, "8", 0, 1},
};

int ACOPositionLine(TACOSetting::TPair pair) {
    // The first six pairs fill lines 2 to 13; the rest follow the three
    // single lines 14 to 16.
    const int i = static_cast<int>(pair);
    const int firstAfter = TACOSetting::PenaltyBoundary;
    return i < firstAfter ? 2 + 2 * i : ACOPenaltyBoundaryLine + 1 + 2 * (i - firstAfter);
}
