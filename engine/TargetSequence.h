// The target sequence as a prediction takes it from the user's text.
#pragma once

#include <string>

namespace Velmora {

extern const char* const ProteinSequenceError;  // "Protein Sequence Error!"

// White space (blanks, tabs, line breaks) removed; true when what is left is
// a non-empty run of amino-acid letters of either case. Digits, punctuation
// and the letters B, J, O, U, X, Z make the sequence invalid.
bool CleanTargetSequence(const std::string& text, std::string& sequence);

}  // namespace Velmora
