// The sliced-lattice option file ".//Setting//ACOSetting.txt": 40 lines, one
// value a line. Line 1 is the score-matrix folder; 18 track-bar/edit pairs
// take two lines each (the bar's position, then the edit's text), with the
// fold direction and the two H-bond switches on lines 14 to 16 between them.
// The settings dialog writes and reads the whole file; the prediction reads
// line 1, the text line of the pairs it uses and lines 14 to 16.
#pragma once

extern const char* const ACOSettingFile;  // ".//Setting//ACOSetting.txt"

constexpr int ACOSettingLineCount = 40;
constexpr int ACOScoreMatrixFolderLine = 1;
constexpr int ACOFoldDirectionLine = 14;
constexpr int ACOSquareDistanceLine = 15;
constexpr int ACOPenaltyBoundaryLine = 16;
extern const char* const ACODefaultScoreMatrixFolder;  // ".//ScoreMatrix//"

// The pairs in file order.
struct TACOSetting {
    enum TPair {
        ResiduesDistance, FoldDistance, DividedNumber, NumberSlice, Penalty, SSRate, PenaltyBoundary,
        DistanceUpperBound, DistanceLowerBound, Distance, HBoundScore, ACOGeneration, ACOPopulations,
        PheromoneIncreaseRate, PheromoneDecreaseRate, PheromoneInitial, PheromoneLowerBound, UsrminPartSize,
        PairCount
    };
};

enum class TACOSettingGroup { Fold, HBond, Aco, Alignment };

struct TACOSettingPairLayout {
    const char* Name;   // the dialog's controls are TrackBar<Name> and Edit<Name>
    const char* Label;
    TACOSettingGroup Group;
    int Min, Max;
    int Position;       // default
    const char* Text;   // default
    int Power;          // 0: integer; -1: the population (x 10); else the decimals
    int TickEvery;
};

extern const TACOSettingPairLayout ACOSettingPairs[TACOSetting::PairCount];

// The file lines of a pair: its bar's position, then its edit's text.
int ACOPositionLine(TACOSetting::TPair pair);
inline int ACOTextLine(TACOSetting::TPair pair) { return ACOPositionLine(pair) + 1; }
