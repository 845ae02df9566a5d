// Scores of the global alignment of one query with many templates, without
// the alignments: the template search needs the full alignment only for the
// template that wins. Every score equals what TAlignment::GlobalAlign returns
// for the same pair, which stays the reference.
#pragma once

#include "engine/Alignment.h"

#include <string>
#include <vector>

namespace Velmora {

// Instruction sets of the lane forms; Fastest is the widest the processor has.
enum class TScoreIsa { Fastest, Sse2, Avx2 };
// Lane widths: Narrowest takes 16-bit lanes where the scores' bounds allow,
// else 32-bit lanes, else the plain form; the others start wider (for tests
// and benchmarks that want one form).
enum class TScoreWidth { Narrowest, Lanes32, Plain };

bool Avx2Available();

// The lane width (16 or 32) that the bounds allow for a query of n letters
// and templates of at most m letters under the aligner's matrix and gap, or 0
// when only the plain form is safe.
int LaneBitsFor(const TAlignment& aligner, long long n, long long m);

// aligner.GlobalAlign(query, templates[i]) for every i, scores only.
std::vector<int> GlobalScores(const TAlignment& aligner, const std::string& query,
                              const std::vector<std::string>& templates, TScoreIsa isa = TScoreIsa::Fastest,
                              TScoreWidth width = TScoreWidth::Narrowest);

}  // namespace Velmora
