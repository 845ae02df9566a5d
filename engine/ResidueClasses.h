// The three residue classes: hydrophobic 'H' (A C F G I L M P V W Y), polar
// 'P' (D E H K N Q R S T) and not an amino acid 'N' (B J O U X Z).
#pragma once

#include <string>

namespace Velmora {

constexpr int ResidueClassCount = 26;

// Fills a table indexed by letter - 'A' with 'H', 'P' or 'N'.
void FillResidueClassTable(char (&table)[ResidueClassCount]);

// The HP string: every letter (either case) replaced by its class letter,
// any other character unchanged; the empty string when a letter of class 'N'
// occurs.
std::string TranslateToHP(const std::string& sequence, const char (&table)[ResidueClassCount]);

}  // namespace Velmora
