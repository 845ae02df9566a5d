#include "engine/Acosequence.h"

#include "platform/Random.h"

bool LoadScoreMatrix(ACOSequenceState& state, const std::string& fileName) {
    state.Aligner.ResetScoreMatrix();
    return state.Aligner.LoadScoreMatrix(fileName);
}

int ResidueIndex(const ACOSequenceState& state, char letter) { return state.Aligner.ResidueIndex(letter); }

int GlobalAlign(const ACOSequenceState& state, const std::string& query, const std::string& target,
                std::string* alignedQuery, std::string* alignedTarget, std::string* matchLine) {
    return state.Aligner.GlobalAlign(query, target, alignedQuery, alignedTarget, matchLine);
}

void Divide(ACOSequenceState& state, const std::string& alignedQuery, const std::string& alignedTarget,
            const std::string& matchLine, int minPartLength, Velmora::TDivideObserver* observer) {
    state.Aligner.Divide(alignedQuery, alignedTarget, matchLine, minPartLength, observer);
}

void InitHPTable(ACOSequenceState& state) {
    platform::SeedRandomFromClock();
    platform::SeedRandomFromClock();
    Velmora::FillResidueClassTable(state.HPTable);
}

std::string TranslateToHP(const ACOSequenceState& state, const std::string& sequence) {
    return Velmora::TranslateToHP(sequence, state.HPTable);
}
