// The sliced-lattice run's own score table, alignment, division and residue
// classes. They run the template path's code; what differs is that the score
// table starts clean on every load and that the division reports each part to
// an observer (the Predict page).
#pragma once

#include "engine/Alignment.h"
#include "engine/ResidueClasses.h"

#include <string>
#include <vector>

struct ACOSequenceState {
    Velmora::TAlignment Aligner;  // score table, gap cost and the parts
    char HPTable[Velmora::ResidueClassCount] = {};

    const std::vector<std::string>& ACOPartSequences() const { return Aligner.PartSequences; }
    const std::vector<int>& ACOPartStarts() const { return Aligner.PartStarts; }
    int ACOPartCount() const { return Aligner.PartCount; }
};

// Resets the table to its clean state, then reads the file; true when all
// 210 integers were read.
bool LoadScoreMatrix(ACOSequenceState& state, const std::string& fileName);
int ResidueIndex(const ACOSequenceState& state, char letter);
int GlobalAlign(const ACOSequenceState& state, const std::string& query, const std::string& target,
                std::string* alignedQuery, std::string* alignedTarget, std::string* matchLine);
void Divide(ACOSequenceState& state, const std::string& alignedQuery, const std::string& alignedTarget,
            const std::string& matchLine, int minPartLength, Velmora::TDivideObserver* observer);
// Seeds the random generator from the clock twice, then fills the class table.
void InitHPTable(ACOSequenceState& state);
std::string TranslateToHP(const ACOSequenceState& state, const std::string& sequence);
