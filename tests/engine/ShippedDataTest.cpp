// The shipped template database and demo target (workdir/Data, workdir/Demo,
// written by scripts/make_database.py) are what the workbench expects: every
// template is a whole chain that a target can be aligned with, and the demo
// target is an accepted input whose reference structure matches it.
#include "engine/Database.h"
#include "engine/Fold.h"
#include "engine/Protein.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> StructureFiles(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".ccc") files.push_back(entry.path().string());
    return files;
}

// Coordinate lines of a converted file: every non-blank line after the
// sequence. More lines than letters would shift the pairing of letters and
// positions.
int CoordinateLines(const std::string& fileName) {
    std::ifstream in(fileName);
    std::string line;
    std::getline(in, line);
    int count = 0;
    while (std::getline(in, line))
        if (line.find_first_not_of(" \r") != std::string::npos) ++count;
    return count;
}

double Distance(const TLocation& a, const TLocation& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// A converted chain: a valid sequence, one coordinate line per letter and
// neighbouring residues (carbonyl carbons) no more than a peptide bond's span
// apart, so the chain has no gap and its coordinates pair with its letters.
void ExpectWholeChain(const std::string& fileName, const TFold& fold) {
    SCOPED_TRACE(fileName);
    TProtein protein(fileName);
    const std::string sequence = protein.GetSequence();
    ASSERT_FALSE(sequence.empty());
    EXPECT_FALSE(fold.TranslateToHP(sequence).empty()) << sequence;
    EXPECT_EQ(protein.GetLocationCount(), static_cast<int>(sequence.size()));
    EXPECT_EQ(CoordinateLines(fileName), static_cast<int>(sequence.size()));
    for (int i = 1; i < protein.GetLocationCount(); ++i) {
        const double step = Distance(*protein.GetLocation(i - 1), *protein.GetLocation(i));
        EXPECT_GT(step, 2.0) << "residue " << i;
        EXPECT_LT(step, 4.3) << "residue " << i;
    }
}

}  // namespace

TEST(ShippedData, TemplateDatabaseHoldsWholeChains) {
    const std::string folder = testsupport::ShippedWorkdir() + "/Data";
    TDatabase database(folder);
    EXPECT_GE(database.GetCount(), 40);
    EXPECT_LE(database.GetCount(), 80);
    const std::vector<std::string> files = StructureFiles(folder);
    EXPECT_EQ(static_cast<int>(files.size()), database.GetCount());
    TFold fold;
    for (const std::string& file : files) ExpectWholeChain(file, fold);
}

TEST(ShippedData, DemoTargetIsValidAndAbsentFromTheDatabase) {
    const std::string demo = testsupport::ShippedWorkdir() + "/Demo";
    std::ifstream in(demo + "/input.txt");
    std::string sequence, structure;
    ASSERT_TRUE(in >> sequence >> structure);
    TFold fold;
    EXPECT_FALSE(fold.TranslateToHP(sequence).empty());
    EXPECT_EQ(structure.size(), sequence.size());
    EXPECT_EQ(structure.find_first_not_of("HEC"), std::string::npos) << structure;
    EXPECT_NE(structure.find('H'), std::string::npos);
    EXPECT_NE(structure.find('E'), std::string::npos);

    TDatabase database(testsupport::ShippedWorkdir() + "/Data");
    for (int i = 0; i < database.GetCount(); ++i)
        EXPECT_NE(database.GetProtein(i)->GetSequence(), sequence) << "template " << i;

    // The reference structure for the comparison page: the target's own chain.
    const std::vector<std::string> references = StructureFiles(demo);
    ASSERT_EQ(references.size(), 1u);
    ExpectWholeChain(references[0], fold);
    TProtein reference(references[0]);
    EXPECT_EQ(reference.GetSequence(), sequence);
}
