// Global alignment of a target sequence with a template sequence under a
// 20 x 20 substitution matrix and a linear gap cost, and the division of the
// best alignment into the parts that the template does not cover well.
#pragma once

#include <string>
#include <vector>

namespace Velmora {

// Told what the division does, for callers that show it as it happens.
class TDivideObserver {
public:
    virtual ~TDivideObserver() = default;
    // A part was made; partCount is the number of parts so far.
    virtual void PartMade(int partCount, const std::string& part) = 0;
    // The last part was extended to the end of the sequence.
    virtual void LastPartExtended(const std::string& part) = 0;
    // The scan made no part; the text is the match line's first character,
    // or empty when the match line is empty.
    virtual void NoPartMade(const std::string& firstMatchCharacter) = 0;
};

// The folder of the shipped score matrices, and the file of a matrix name
// ("PAM-250") in a folder written in the system's notation.
extern const char* const ScoreMatrixFolder;  // ".\\ScoreMatrix\\"
std::string ScoreMatrixFile(const std::string& folder, const std::string& matrixName);

class TAlignment {
public:
    static constexpr int MatrixSize = 20;
    static constexpr int MatrixEntries = MatrixSize * (MatrixSize + 1) / 2;  // 210
    // The letters of the matrix rows, in order.
    static constexpr char AminoAcidOrder[] = "ACDEFGHIKLMNPQRSTVWY";

    TAlignment();

    // Largest score magnitude a matrix may hold: the longest alignment a run
    // takes sums this many columns without leaving the 32-bit scores.
    static const int MaxScore;

    // Reads the 210 integers of a score-matrix file (lower triangle, row by
    // row, order A C D E F G H I K L M N P Q R S T V W Y) into ScoreTable and
    // sets ScoreTableLoaded. Entries the file does not supply, and entries
    // beyond MaxScore, are 0. Returns whether all 210 integers were read and
    // lie within MaxScore; otherwise ScoreMatrixError says why.
    bool LoadScoreMatrix(const std::string& fileName);
    const std::string& ScoreMatrixError() const { return ScoreMatrixError_; }
    // Back to the state after construction: no matrix, every entry 0.
    void ResetScoreMatrix();

    // Matrix index of a letter (either case); -1 for anything else.
    int ResidueIndex(char letter) const;
    // Substitution score of a pair; 0 without a matrix and for a letter
    // that has no row in the matrix.
    int PairScore(char p, char t) const;

    // Aligns query (first row) with target (second row); overwrites the three
    // strings and returns the score.
    int GlobalAlign(const std::string& query, const std::string& target, std::string* alignedQuery,
                    std::string* alignedTarget, std::string* matchLine) const;

    // Cuts the aligned query into parts (PartSequences, PartStarts, PartCount).
    void Divide(std::string alignedQuery, std::string alignedTarget, std::string matchLine, int minPartLength,
                TDivideObserver* observer = nullptr);

    std::vector<std::string> PartSequences;
    std::vector<int> PartStarts;
    int PartCount = 0;

    int LetterIndex[26];
    bool ScoreTableLoaded;
    int ScoreTable[MatrixSize][MatrixSize];
    int GapPenalty;

private:
    std::string ScoreMatrixError_;
};

}  // namespace Velmora
