#include "engine/TemplateSearch.h"

#include "engine/GlobalScores.h"

namespace Velmora {

TTemplateMatch FindBestTemplate(const TAlignment& aligner, const std::string& target,
                                const std::vector<std::string>& templates, const TSearchProgress& progress) {
    const std::vector<int> scores = GlobalScores(aligner, target, templates);
    TTemplateMatch best;
    for (size_t i = 0; i < templates.size(); ++i) {
        const int index = static_cast<int>(i);
        if (progress.Before) progress.Before(index);
        if (scores[i] > best.Score) {
            best.Score = scores[i];
            best.Index = index;
        }
        if (progress.After) progress.After(index);
    }
    if (best.Index >= 0)
        aligner.GlobalAlign(target, templates[static_cast<size_t>(best.Index)], &best.AlignedQuery,
                            &best.AlignedTemplate, &best.MatchLine);
    return best;
}

TTemplateMatch FindBestTemplateReference(const TAlignment& aligner, const std::string& target,
                                         const std::vector<std::string>& templates,
                                         const TSearchProgress& progress) {
    TTemplateMatch best;
    std::string query, templateRow, match;
    for (size_t i = 0; i < templates.size(); ++i) {
        const int index = static_cast<int>(i);
        if (progress.Before) progress.Before(index);
        const int score = aligner.GlobalAlign(target, templates[i], &query, &templateRow, &match);
        if (score > best.Score) {
            best.Score = score;
            best.Index = index;
            best.AlignedQuery = query;
            best.AlignedTemplate = templateRow;
            best.MatchLine = match;
        }
        if (progress.After) progress.After(index);
    }
    return best;
}

}  // namespace Velmora
