#include "engine/TemplateSearch.h"

namespace Velmora {

TTemplateMatch FindBestTemplate(const TAlignment& aligner, const std::string& target,
                                const std::vector<std::string>& templates, const TSearchProgress& progress) {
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
