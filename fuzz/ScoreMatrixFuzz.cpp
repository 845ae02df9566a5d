// A score-matrix file as both roads load it, and an alignment and division
// with what was loaded.
#include "FuzzSupport.h"

#include "engine/Acosequence.h"
#include "engine/Alignment.h"

namespace {

// Long enough for a sum of large entries to matter, with letters outside the
// matrix and lower case.
const char* const Query = "IVGGYNCEENSVPYQVSLNSGYHFCGGSLINEQWVVSAGHCYKSRIQVRLGEHNIEVLEGNEQFINAAKIIRHPQYdrktlnnbxz";
const char* const Target = "IVGGYTCGANTVPYQVSLNSGYHFCGGSLINSQWVVSAAHCYKSGIQVRLGEDNINVVEGNEQFISASKSIVHPSYNSNTLNNDIMLIK";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name = fuzz::ScratchFile("ScoreMatrix/PAM-250.txt");
    fuzz::WriteFile(name, fuzz::Text(data, size));

    Velmora::TAlignment aligner;
    const bool complete = aligner.LoadScoreMatrix(name);
    ACOSequenceState state;
    fuzz::Check(LoadScoreMatrix(state, name) == complete, "the two roads load the file differently");
    if (!complete) return 0;

    for (const Velmora::TAlignment* a : {&aligner, &state.Aligner}) {
        std::string alignedQuery, alignedTarget, matchLine;
        a->GlobalAlign(Query, Target, &alignedQuery, &alignedTarget, &matchLine);
        fuzz::Check(alignedQuery.size() == alignedTarget.size(), "the aligned rows differ in length");
    }
    std::string alignedQuery, alignedTarget, matchLine;
    GlobalAlign(state, Query, Target, &alignedQuery, &alignedTarget, &matchLine);
    Divide(state, alignedQuery, alignedTarget, matchLine, 5, nullptr);
    fuzz::Check(state.ACOPartCount() == static_cast<int>(state.ACOPartSequences().size()), "part count and parts differ");
    return 0;
}
