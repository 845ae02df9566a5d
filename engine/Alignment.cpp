#include "engine/Alignment.h"

#include "engine/Runinput.h"

#include "platform/TextFile.h"
#include "platform/TextScan.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Velmora {

namespace {

enum Step : std::uint8_t { Diagonal = 1, Up = 2, Left = 3 };

bool IsWeak(char column) { return column == '-' || column == '~'; }
bool IsStrong(char column) { return column == '|' || column == ':'; }

}  // namespace

const char* const ScoreMatrixFolder = ".\\ScoreMatrix\\";

std::string ScoreMatrixFile(const std::string& folder, const std::string& matrixName) {
    return folder + matrixName + ".txt";
}

TAlignment::TAlignment() { ResetScoreMatrix(); }

void TAlignment::ResetScoreMatrix() {
    for (int& index : LetterIndex) index = -1;
    for (int i = 0; AminoAcidOrder[i] != '\0'; ++i) LetterIndex[AminoAcidOrder[i] - 'A'] = i;
    ScoreTableLoaded = false;
    for (auto& row : ScoreTable)
        for (int& entry : row) entry = 0;
    GapPenalty = -6;
}

// Every score of an alignment is a sum of at most MaxAlignedLength column
// scores, and one more is added before the best is chosen.
const int TAlignment::MaxScore = std::numeric_limits<int>::max() / (MaxAlignedLength + 1);

bool TAlignment::LoadScoreMatrix(const std::string& fileName) {
    const std::string matrix = "The score matrix \"" + fileName + "\"";
    ScoreMatrixError_.clear();
    std::FILE* file = platform::OpenFile(fileName, "rb");
    // Read as it goes: the 210 numbers are all a matrix file is read for. A
    // file that does not open reads as one without numbers.
    platform::TokenReader in = file ? platform::TokenReader(file, 64) : platform::TokenReader(std::string());
    int entry = 0;
    for (int r = 0; r < MatrixSize; ++r) {
        for (int k = 0; k <= r; ++k) {
            ++entry;
            int value = 0;
            std::string error;
            if (!in.ReadInt(value))
                error = matrix + " is missing or does not hold 210 numbers.";
            else if (value > MaxScore || value < -MaxScore)
                error = matrix + " holds " + std::to_string(value) + " for " + AminoAcidOrder[r] + "/" +
                        AminoAcidOrder[k] + " (number " + std::to_string(entry) + " of 210); a score must lie between " +
                        std::to_string(-MaxScore) + " and " + std::to_string(MaxScore) + ".";
            if (!error.empty()) {
                value = 0;
                if (ScoreMatrixError_.empty()) ScoreMatrixError_ = error;
            }
            ScoreTable[r][k] = value;
        }
    }
    if (file) std::fclose(file);
    ScoreTableLoaded = true;
    return ScoreMatrixError_.empty();
}

int TAlignment::ResidueIndex(char letter) const {
    if (letter >= 'a' && letter <= 'z') return LetterIndex[letter - 'a'];
    if (letter >= 'A' && letter <= 'Z') return LetterIndex[letter - 'A'];
    return -1;
}

int TAlignment::PairScore(char p, char t) const {
    if (!ScoreTableLoaded) return 0;
    const int a = ResidueIndex(p), b = ResidueIndex(t);
    if (a < 0 || b < 0) return 0;
    return ScoreTable[std::max(a, b)][std::min(a, b)];
}

int TAlignment::GlobalAlign(const std::string& query, const std::string& target, std::string* alignedQuery,
                            std::string* alignedTarget, std::string* matchLine) const {
    const int n = static_cast<int>(query.size());
    const int m = static_cast<int>(target.size());
    // Two rows of the score table are enough; the direction table is kept whole.
    std::vector<int> previous(m + 1), current(m + 1);
    std::vector<std::uint8_t> direction(static_cast<size_t>(n) * m);
    for (int j = 0; j <= m; ++j) previous[j] = j * GapPenalty;
    for (int i = 1; i <= n; ++i) {
        current[0] = i * GapPenalty;
        const char p = query[i - 1];
        std::uint8_t* d = direction.data() + static_cast<size_t>(i - 1) * m;
        for (int j = 1; j <= m; ++j) {
            const int diag = previous[j - 1] + PairScore(p, target[j - 1]);
            const int up = previous[j] + GapPenalty;
            const int left = current[j - 1] + GapPenalty;
            const int best = std::max(diag, std::max(up, left));
            current[j] = best;
            d[j - 1] = best == diag ? Diagonal : best == up ? Up : Left;
        }
        previous.swap(current);
    }
    const int score = previous[m];

    std::string q, t, line;
    int i = n - 1, j = m - 1;
    while (i >= 0 && j >= 0) {
        switch (direction[static_cast<size_t>(i) * m + j]) {
            case Diagonal:
                q += query[i];
                t += target[j];
                line += query[i] == target[j] ? '|' : PairScore(query[i], target[j]) < 0 ? '~' : ':';
                --i;
                --j;
                break;
            case Up:
                q += query[i];
                t += '-';
                line += '-';
                --i;
                break;
            default:
                q += '-';
                t += target[j];
                line += '-';
                --j;
                break;
        }
    }
    for (; i >= 0; --i) {
        q += query[i];
        t += '-';
        line += '-';
    }
    for (; j >= 0; --j) {
        q += '-';
        t += target[j];
        line += '-';
    }
    // Built from the end; turn them round once instead of prepending.
    std::reverse(q.begin(), q.end());
    std::reverse(t.begin(), t.end());
    std::reverse(line.begin(), line.end());
    *alignedQuery = q;
    *alignedTarget = t;
    *matchLine = line;
    return score;
}

void TAlignment::Divide(std::string alignedQuery, std::string alignedTarget, std::string matchLine,
                        int minPartLength, TDivideObserver* observer) {
    (void)alignedTarget;  // the template row takes no part once gap columns are gone
    // Columns where the target has no residue do not count.
    std::string target, match;
    for (size_t k = 0; k < alignedQuery.size(); ++k) {
        if (alignedQuery[k] == '-') continue;
        target += alignedQuery[k];
        match += k < matchLine.size() ? matchLine[k] : '-';
    }
    const int length = static_cast<int>(target.size());

    PartCount = 0;
    PartSequences.clear();
    PartStarts.clear();
    auto addPart = [&](int start, int count) {
        PartSequences.push_back(target.substr(start, count));
        PartStarts.push_back(start);
        ++PartCount;
        if (observer) observer->PartMade(PartCount, PartSequences.back());
    };

    bool open = false;
    int start = 0, n = 0;
    for (int pos = 0; pos < length; ++pos) {
        if (!open) {
            if (match[pos] == '-') {
                open = true;
                start = pos;
                n = 1;
            }
            continue;
        }
        ++n;
        if (IsWeak(match[pos]) && n >= minPartLength && pos + 1 < length && IsStrong(match[pos + 1])) {
            int s = start, c = n;
            if (start > 0) {
                s = start - 1;
                c = n + 1;
            }
            if (start + n < length - 1) ++c;
            addPart(s, c);
            open = false;
        }
    }

    if (PartCount == 0 && observer) observer->NoPartMade(match.empty() ? std::string() : match.substr(0, 1));

    if (open) {
        if (start == 0) {
            addPart(0, length);
        } else if (n + 1 >= minPartLength) {
            addPart(start - 1, length - start + 1);
        } else if (PartCount > 0) {
            const int p = PartStarts.back();
            PartSequences.back() = target.substr(p);
            if (observer) observer->LastPartExtended(PartSequences.back());
        } else {
            addPart(0, length);
        }
    }
}

}  // namespace Velmora
