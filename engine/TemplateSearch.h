// The first steps that both prediction roads share: the search for the
// template that aligns best with the target, and the target's starting
// coordinates taken from that template through the alignment.
#pragma once

#include "engine/Alignment.h"

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace Velmora {

struct TTemplateMatch {
    int Index = -1;              // -1: no template was searched
    int Score = -2147483647;     // the smallest 32-bit value plus one before any template
    std::string AlignedQuery;    // the target, '-' for gaps
    std::string AlignedTemplate;
    std::string MatchLine;
};

// Told of each template around its alignment, for progress bars.
struct TSearchProgress {
    std::function<void(int index)> Before;
    std::function<void(int index)> After;
};

// Scores the target against every template in order; a template replaces
// the best only with a strictly higher score, so among equal scores the first
// stays best. Only the best is aligned in full.
TTemplateMatch FindBestTemplate(const TAlignment& aligner, const std::string& target,
                                const std::vector<std::string>& templates, const TSearchProgress& progress = {});
// The same search with a full alignment of every template: the plain form
// that FindBestTemplate must match.
TTemplateMatch FindBestTemplateReference(const TAlignment& aligner, const std::string& target,
                                         const std::vector<std::string>& templates,
                                         const TSearchProgress& progress = {});

// One position per target residue, in target order: each residue takes a
// copy of the template position opposite it in the alignment, or the origin
// opposite a gap; template residues opposite a target gap are skipped. A
// template with fewer positions than letters gives the origin where its
// positions run out. `column` (if set) is called before each alignment column.
template <class Protein>
void AddStartingCoordinates(Protein& predicted, const Protein& bestTemplate, const std::string& alignedQuery,
                            const std::string& alignedTemplate, const std::function<void(int)>& column = {}) {
    using Location = std::remove_pointer_t<decltype(bestTemplate.GetLocation(0))>;
    int c = 0;
    const size_t columns = std::min(alignedQuery.size(), alignedTemplate.size());
    for (size_t k = 0; k < columns; ++k) {
        if (column) column(static_cast<int>(k));
        const bool templateResidue = alignedTemplate[k] != '-';
        if (alignedQuery[k] != '-') {
            const Location* source = templateResidue ? bestTemplate.GetLocation(c) : nullptr;
            predicted.AddLocation(source ? new Location(*source) : new Location{0, 0, 0});
        }
        if (templateResidue) ++c;
    }
}

}  // namespace Velmora
