// The score-only pass and the template search built on it, against the plain
// GlobalAlign and the plain search that stay the reference.
#include "engine/Database.h"
#include "engine/GlobalScores.h"
#include "engine/TemplateSearch.h"
#include "platform/Random.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using Velmora::GlobalScores;
using Velmora::TAlignment;
using Velmora::TScoreIsa;
using Velmora::TScoreWidth;

namespace {

const char AminoAcids[] = "ACDEFGHIKLMNPQRSTVWY";

std::string Shipped(const std::string& name) { return testsupport::ShippedWorkdir() + "/" + name; }

std::vector<std::string> ShippedTemplates() {
    TDatabase database(Shipped("Data"));
    std::vector<std::string> sequences;
    for (int i = 0; i < database.GetCount(); ++i) sequences.push_back(database.GetProtein(i)->GetSequence());
    return sequences;
}

std::string DemoTarget() {
    std::ifstream in(Shipped("Demo/input.txt"));
    std::string word;
    in >> word;
    return word;
}

int PlainScore(const TAlignment& aligner, const std::string& query, const std::string& templ) {
    std::string q, t, m;
    return aligner.GlobalAlign(query, templ, &q, &t, &m);
}

// Every lane form the processor offers, each width from the narrowest the
// bounds allow up to the plain form.
std::vector<std::pair<TScoreIsa, TScoreWidth>> Forms() {
    std::vector<std::pair<TScoreIsa, TScoreWidth>> forms;
    std::vector<TScoreIsa> isas = {TScoreIsa::Sse2};
    if (Velmora::Avx2Available()) isas.push_back(TScoreIsa::Avx2);
    for (TScoreIsa isa : isas)
        for (TScoreWidth width : {TScoreWidth::Narrowest, TScoreWidth::Lanes32, TScoreWidth::Plain})
            forms.emplace_back(isa, width);
    return forms;
}

void ExpectPlainScores(const TAlignment& aligner, const std::string& query, const std::vector<std::string>& templates,
                       const std::string& what) {
    std::vector<int> plain;
    for (const std::string& t : templates) plain.push_back(PlainScore(aligner, query, t));
    for (const auto& [isa, width] : Forms())
        EXPECT_EQ(GlobalScores(aligner, query, templates, isa, width), plain)
            << what << " (instruction set " << static_cast<int>(isa) << ", width " << static_cast<int>(width) << ")";
}

void ExpectSameMatch(const Velmora::TTemplateMatch& fast, const Velmora::TTemplateMatch& plain) {
    EXPECT_EQ(fast.Index, plain.Index);
    EXPECT_EQ(fast.Score, plain.Score);
    EXPECT_EQ(fast.AlignedQuery, plain.AlignedQuery);
    EXPECT_EQ(fast.AlignedTemplate, plain.AlignedTemplate);
    EXPECT_EQ(fast.MatchLine, plain.MatchLine);
}

TAlignment WithMatrix(const std::string& file) {
    TAlignment aligner;
    if (!file.empty()) aligner.LoadScoreMatrix(Shipped("ScoreMatrix/" + file));
    return aligner;
}

// A matrix with one value everywhere and another on the diagonal.
TAlignment Uniform(int same, int different, int gap = -6) {
    TAlignment aligner;
    for (int r = 0; r < TAlignment::MatrixSize; ++r)
        for (int k = 0; k <= r; ++k) aligner.ScoreTable[r][k] = r == k ? same : different;
    aligner.ScoreTableLoaded = true;
    aligner.GapPenalty = gap;
    return aligner;
}

std::string RandomLetters(int length, const std::string& alphabet) {
    std::string s;
    for (int i = 0; i < length; ++i) s += alphabet[static_cast<size_t>(platform::Rand()) % alphabet.size()];
    return s;
}

}  // namespace

TEST(GlobalScores, ShippedDatabaseEveryMatrixAndTarget) {
    const std::vector<std::string> templates = ShippedTemplates();
    ASSERT_EQ(templates.size(), 64u);
    const std::vector<std::string> targets = {DemoTarget(), templates[5], templates.back().substr(0, 40)};
    for (const std::string& matrix : {std::string("PAM-250.txt"), std::string("Blosum-62.txt"), std::string()}) {
        const TAlignment aligner = WithMatrix(matrix);
        for (const std::string& target : targets) {
            ExpectPlainScores(aligner, target, templates, "matrix \"" + matrix + "\"");
            ExpectSameMatch(Velmora::FindBestTemplate(aligner, target, templates),
                            Velmora::FindBestTemplateReference(aligner, target, templates));
        }
    }
}

// Each row: a name, the aligner, the query and the templates.
TEST(GlobalScores, AdversarialCases) {
    const TAlignment pam = WithMatrix("PAM-250.txt");
    const TAlignment blosum = WithMatrix("Blosum-62.txt");
    const TAlignment bytesTooSmall = Uniform(300, -250);  // entries a byte cannot hold
    const TAlignment gapsBeatAll = Uniform(-100, -100);   // every best alignment is gaps only
    const TAlignment gapGains = Uniform(1, -1, 3);        // a gap that adds to the score
    const std::string w2(2, 'W');
    struct Case {
        const char* name;
        const TAlignment& aligner;
        std::string query;
        std::vector<std::string> templates;
    };
    const std::vector<Case> cases = {
        {"empty query", pam, "", {"", "A", "WWWW", ""}},
        {"empty templates", pam, "ACDEFG", {"", "", ""}},
        {"one residue", pam, "W", {"W", "A", "", "WW", "C"}},
        {"one residue each", blosum, "C", {"C", "Y", "X", "c"}},
        {"letters without a row", pam, "AXBZ*-acd", {"XXXX", "-*-*", "bjou", "ACD", "acd", std::string(40, '?')}},
        {"all negative", pam, std::string(30, 'W'), {std::string(35, 'C'), std::string(10, 'G'), "P"}},
        {"gaps only", gapsBeatAll, "ACDEFGHIK", {"LMNPQ", "ACDEFGHIK", std::string(20, 'Y')}},
        {"a gain for each gap", gapGains, "ACDEF", {"ACDEF", "GHIKLMNPQRST", ""}},
        {"wide entries", bytesTooSmall, "ACDEFGHIKLMNPQRSTVWY", {"YWVTSRQPNMLKIHGFEDCA", "ACDEF", w2}},
        {"ties", pam, "HEAGAWGHEE", {"PAWHEAE", "PAWHEAE", "HEAGAWGHEE", "HEAGAWGHEE", "EAHGAWGHEE"}},
        {"many lengths in one batch",
         blosum,
         "MKTAYIAKQRQISFVKSHFSRQ",
         {"M", "MKT", "", "MKTAYIAKQ", "MKTAYIAKQRQISFVKSHFSRQLEERLGLIEVQ", "KT", "A", "MKTAYIAKQRQ", "Q", "SFVKS",
          "RQ", "MKTAYIAKQRQISFVKSHFSRQ", "T", "AKQ", "HFSRQ", "ISF", "V", "MKTAYIAKQRQISFVKSHFSRQMKTAYIAKQRQISFVKS",
          "W", "Y"}},
    };
    for (const Case& c : cases) {
        ExpectPlainScores(c.aligner, c.query, c.templates, c.name);
        ExpectSameMatch(Velmora::FindBestTemplate(c.aligner, c.query, c.templates),
                        Velmora::FindBestTemplateReference(c.aligner, c.query, c.templates));
    }
}

TEST(GlobalScores, AmongEqualScoresTheFirstTemplateWins) {
    const TAlignment pam = WithMatrix("PAM-250.txt");
    // The second and third templates score the same and best; the fourth only as much.
    const std::vector<std::string> templates = {"PPPP", "HEAGAWGHEE", "HEAGAWGHEE", "HEAGAWGHEE", "PPPP"};
    const Velmora::TTemplateMatch best = Velmora::FindBestTemplate(pam, "HEAGAWGHEE", templates);
    EXPECT_EQ(best.Index, 1);
    EXPECT_EQ(best.Score, PlainScore(pam, "HEAGAWGHEE", "HEAGAWGHEE"));
    // Nothing searched: no best.
    EXPECT_EQ(Velmora::FindBestTemplate(pam, "HEAGAWGHEE", {}).Index, -1);
}

TEST(GlobalScores, ProgressIsToldOfEveryTemplateInOrder) {
    const TAlignment pam = WithMatrix("PAM-250.txt");
    std::vector<std::string> calls;
    Velmora::TSearchProgress progress;
    progress.Before = [&](int i) { calls.push_back("before " + std::to_string(i)); };
    progress.After = [&](int i) { calls.push_back("after " + std::to_string(i)); };
    Velmora::FindBestTemplate(pam, "ACD", {"ACD", "", "WWWWWWWWWWWWWWWWWWWWWWWWWW"}, progress);
    EXPECT_EQ(calls, (std::vector<std::string>{"before 0", "after 0", "before 1", "after 1", "before 2", "after 2"}));
}

// Scores near the edges of the 16-bit and 32-bit lanes: the bounds must send
// each pair to a lane form wide enough, and the score must be exact there.
TEST(GlobalScores, ScoresBeyondNarrowLanesAreExact) {
    const TAlignment byteMatch = Uniform(127, -128);
    const TAlignment mismatchOnly = Uniform(0, -128);
    struct Case {
        const char* name;
        const TAlignment& aligner;
        std::string query, templ;
        int bits;  // the lane width the bounds choose
    };
    const TAlignment pam = WithMatrix("PAM-250.txt");
    const TAlignment huge = Uniform(600000000, -600000000);
    const std::vector<Case> cases = {
        {"16-bit top", byteMatch, std::string(257, 'W'), std::string(257, 'W'), 16},    // 32,639
        {"just over it", byteMatch, std::string(258, 'W'), std::string(258, 'W'), 32},  // 32,766
        {"beyond it", byteMatch, std::string(300, 'W'), std::string(300, 'W'), 32},     // 38,100
        {"16-bit bottom", mismatchOnly, std::string(2720, 'A'), std::string(2720, 'C'), 16},  // -32,640
        {"below it", mismatchOnly, std::string(2730, 'A'), std::string(2730, 'C'), 32},
        {"long real-matrix pair", pam, std::string(2400, 'W'), std::string(2500, 'W'), 32},  // 17 x 2400
        {"only the plain form is safe", huge, "WWW", "WWW", 0},                              // 1.8e9
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Velmora::LaneBitsFor(c.aligner, static_cast<long long>(c.query.size()),
                                       static_cast<long long>(c.templ.size())),
                  c.bits)
            << c.name;
        // With short templates in the same search, so that one search uses several lane widths.
        ExpectPlainScores(c.aligner, c.query, {c.templ, "W", c.templ.substr(0, c.templ.size() / 2), c.templ}, c.name);
    }
}

TEST(GlobalScores, RandomSequencesAndMatrices) {
    platform::SeedRandom(14);
    const std::string alphabet = std::string(AminoAcids) + "XBZ-acwy";
    for (int round = 0; round < 6; ++round) {
        TAlignment aligner;
        for (int r = 0; r < TAlignment::MatrixSize; ++r)
            for (int k = 0; k <= r; ++k) aligner.ScoreTable[r][k] = platform::Rand() % 41 - 20;
        aligner.ScoreTableLoaded = round != 0;
        aligner.GapPenalty = -(platform::Rand() % 12);
        const std::string query = RandomLetters(1 + platform::Rand() % 300, alphabet);
        std::vector<std::string> templates;
        for (int t = 0; t < 45; ++t) templates.push_back(RandomLetters(platform::Rand() % 400, alphabet));
        ExpectPlainScores(aligner, query, templates, "round " + std::to_string(round));
        ExpectSameMatch(Velmora::FindBestTemplate(aligner, query, templates),
                        Velmora::FindBestTemplateReference(aligner, query, templates));
    }
}
