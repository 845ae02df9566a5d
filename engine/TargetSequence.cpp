#include "engine/TargetSequence.h"

#include <cstring>

namespace Velmora {

const char* const ProteinSequenceError = "Protein Sequence Error!";

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

bool IsAminoAcidLetter(char c) {
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return upper >= 'A' && upper <= 'Z' && !std::strchr("BJOUXZ", upper);
}

}  // namespace

bool CleanTargetSequence(const std::string& text, std::string& sequence) {
    std::string cleaned;
    cleaned.reserve(text.size());
    for (char c : text) {
        if (IsWhiteSpace(c)) continue;
        if (!IsAminoAcidLetter(c)) return false;
        cleaned += c;
    }
    if (cleaned.empty()) return false;
    sequence = cleaned;
    return true;
}

}  // namespace Velmora
