// The view without GL: loading, bounds, rotation, colours and the picture
// that Draw computes.
#include "view/Openglviewport.h"

#include "ViewFixtures.h"
#include "platform/Random.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using testsupport::TempDir;
using viewtest::CccText;

namespace {

using Color3 = std::array<float, 3>;

Color3 EmissionOf(const TResidueLook& r) { return {r.Emission[0], r.Emission[1], r.Emission[2]}; }
Color3 EmissionOf(const TBondLook& b) { return {b.Emission[0], b.Emission[1], b.Emission[2]}; }

class Viewport : public ::testing::Test {
protected:
    void Load(const std::string& text) {
        dir.Write("s.ccc", text);
        view.LoadProtein(dir.File("s.ccc").c_str());
    }
    // A chain of the given letters along x, 3.8 apart.
    void LoadChain(const std::string& sequence) {
        std::vector<viewtest::Point> points;
        for (size_t i = 0; i < sequence.size(); ++i) points.push_back({3.8f * i, 0, 0});
        Load(CccText(sequence, points));
    }
    const TViewFrame& Drawn() {
        view.Draw();
        return view.GetFrame();
    }

    TempDir dir;
    TOpenGLViewport view{nullptr, false};
};

TEST_F(Viewport, StartsWithNothingSelectedAndWhiteColours) {
    EXPECT_FALSE(view.HasGL());
    EXPECT_EQ(view.Widget(), nullptr);
    EXPECT_EQ(view.SelectStart, 1000);
    EXPECT_EQ(view.SelectExtent, -1);
    EXPECT_EQ(view.ShowWhole, 1);
    EXPECT_EQ(view.Zoom, 1.0f);
    EXPECT_EQ(view.ColorMode, 0);
    for (unsigned int c : view.Colors) EXPECT_EQ(c, 0xFFFFFFu);
    EXPECT_TRUE(view.GetAtoms().empty());
}

TEST_F(Viewport, OneResidueGivesACubeOfThreeAndSize3point9) {
    Load("A\n\n1 2 3\n");
    ASSERT_EQ(view.GetAtoms().size(), 1u);
    EXPECT_EQ(view.Sequence, "A");
    EXPECT_EQ(view.MinX, -0.5f);
    EXPECT_EQ(view.MaxX, 2.5f);
    EXPECT_EQ(view.MinY, 0.5f);
    EXPECT_EQ(view.MaxY, 3.5f);
    EXPECT_EQ(view.MinZ, 1.5f);
    EXPECT_EQ(view.MaxZ, 4.5f);
    EXPECT_EQ(view.Size, 3.9f);  // 3 x 1.3 rounded once, not 3 x 1.3f
    EXPECT_EQ(view.CenterX, 1.0f);
    EXPECT_EQ(view.EyeX, 1.0f);
    EXPECT_EQ(view.EyeY, 2.0f);
    EXPECT_EQ(view.EyeZ, 3.0f + 7.8f);
    EXPECT_EQ(view.GetAtoms()[0]->radius, 1.5f);
}

TEST_F(Viewport, BoundsCentreAndSizeFollowTheLargestExtent) {
    Load(CccText("ACD", {{0, 0, 0}, {10, -2, 1}, {3, 4, -5}}));
    EXPECT_EQ(view.MinX, -1.5f);
    EXPECT_EQ(view.MaxX, 11.5f);
    EXPECT_EQ(view.MinY, -3.5f);
    EXPECT_EQ(view.MaxY, 5.5f);
    EXPECT_EQ(view.MinZ, -6.5f);
    EXPECT_EQ(view.MaxZ, 2.5f);
    EXPECT_EQ(view.CenterX, 5.0f);
    EXPECT_EQ(view.CenterY, 1.0f);
    EXPECT_EQ(view.CenterZ, -2.0f);
    EXPECT_EQ(view.Size, static_cast<float>(13.0f * 1.3));
    EXPECT_EQ(view.EyeZ, -2.0f + 2 * view.Size);
    const auto& atoms = view.GetAtoms();
    ASSERT_EQ(atoms.size(), 3u);
    EXPECT_EQ(atoms[1]->x, 10.0f);
    EXPECT_EQ(atoms[2]->z, -5.0f);
}

TEST_F(Viewport, MissingOrEmptyFileLeavesTheViewEmpty) {
    for (const char* content : {static_cast<const char*>(nullptr), "", " \n\t\n"}) {
        LoadChain("ACDE");
        view.Draw();
        if (content) {
            dir.Write("bad.ccc", content);
        }
        view.LoadProtein(dir.File(content ? "bad.ccc" : "missing.ccc").c_str());
        EXPECT_TRUE(view.Sequence.empty());
        EXPECT_TRUE(view.GetAtoms().empty());
        for (float f : {view.MinX, view.MaxX, view.MinY, view.MaxY, view.MinZ, view.MaxZ, view.CenterX,
                        view.CenterY, view.CenterZ, view.Size, view.EyeX, view.EyeY, view.EyeZ})
            EXPECT_EQ(f, 0.0f);
        EXPECT_TRUE(Drawn().Residues.empty());
        EXPECT_TRUE(view.GetFrame().Bonds.empty());
    }
}

TEST_F(Viewport, ReloadKeepsTheStateButRenewsTheAtoms) {
    LoadChain("AXC");
    view.Rotate(3, 20);
    view.ShowMode = 2;
    view.Zoom = 7.5f;  // no bounds
    view.Draw();
    EXPECT_EQ(view.GetAtoms()[1]->radius, 3.0f);
    LoadChain("AXC");
    EXPECT_EQ(view.RotateY, 20);
    EXPECT_EQ(view.ShowMode, 2);
    EXPECT_EQ(view.Zoom, 7.5f);
    for (const auto& atom : view.GetAtoms()) EXPECT_EQ(atom->radius, 1.5f);
}

TEST_F(Viewport, RotateKeepsAnglesWithinAFullTurn) {
    view.Rotate(0, 10);
    view.Rotate(0, 10);
    EXPECT_EQ(view.RotateX, -20);
    view.Rotate(1, 30);
    EXPECT_EQ(view.RotateX, 10);
    for (int i = 0; i < 35; ++i) view.Rotate(3, 10);
    EXPECT_EQ(view.RotateY, 350);
    view.Rotate(3, 10);
    EXPECT_EQ(view.RotateY, 0);
    for (int i = 0; i < 35; ++i) view.Rotate(2, 10);
    EXPECT_EQ(view.RotateY, -350);
    view.Rotate(2, 10);
    EXPECT_EQ(view.RotateY, 0);
    view.Rotate(4, 10);
    view.Rotate(-1, 10);
    EXPECT_EQ(view.RotateX, 10);
    EXPECT_EQ(view.RotateY, 0);
    EXPECT_EQ(view.RotateZ, 0);
}

TEST_F(Viewport, ColoursComeFromTheTableRedInTheLowestByte) {
    int colors[TOpenGLViewport::ColorCount];
    for (int i = 0; i < TOpenGLViewport::ColorCount; ++i) colors[i] = 0x010000 * i;
    colors[0] = 0x0080FF;
    colors[3] = 0x336699;
    view.SetColors(colors);
    EXPECT_EQ(view.Colors[0], 0x0080FFu);
    EXPECT_EQ(view.Colors[3], 0x336699u);
    EXPECT_EQ(view.Colors[22], 0x160000u);

    LoadChain("AA");
    const TResidueLook& single = Drawn().Residues[0];
    EXPECT_FLOAT_EQ(single.Diffuse[0], 1.0f);
    EXPECT_FLOAT_EQ(single.Diffuse[1], 128 / 255.0f);
    EXPECT_FLOAT_EQ(single.Diffuse[2], 0.0f);
    EXPECT_FLOAT_EQ(single.Ambient[0], 0.2f);
    EXPECT_FLOAT_EQ(single.Ambient[1], 0.2f * 128 / 255.0f);
    view.ColorMode = 2;
    const TResidueLook& alanine = Drawn().Residues[1];
    EXPECT_FLOAT_EQ(alanine.Diffuse[0], 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(alanine.Diffuse[2], 0x33 / 255.0f);
}

// Emission of the first and the last residue for a chain, the modes and the selection.
struct EmissionCase {
    const char* what;
    const char* sequence;
    int colorMode, headTail, electric, selectStart, selectExtent;
    Color3 first, last;
};

// Test listings show the case by what it checks, not as a byte dump.
void PrintTo(const EmissionCase& c, std::ostream* os) { *os << c.what; }

class ViewportEmission : public Viewport, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(ViewportEmission, MarksCombineInOrder) {
    const EmissionCase& c = GetParam();
    LoadChain(c.sequence);
    view.ColorMode = static_cast<unsigned char>(c.colorMode);
    view.HeadTailMode = c.headTail;
    view.ElectricMode = c.electric;
    view.SelectStart = c.selectStart;
    view.SelectExtent = c.selectExtent;
    const TViewFrame& f = Drawn();
    EXPECT_EQ(EmissionOf(f.Residues.front()), c.first);
    EXPECT_EQ(EmissionOf(f.Residues.back()), c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewportEmission,
    ::testing::Values(
        EmissionCase{"single glows blue", "AAA", 0, 0, 0, 1000, -1, {0, 0, 1}, {0, 0, 1}},
        EmissionCase{"single, first selected", "AAA", 0, 0, 0, 0, 0, {0.2f, 0.5f, 1}, {0, 0, 1}},
        EmissionCase{"single, head and tail", "AAA", 0, 3, 0, 1000, -1, {1, 0, 1}, {0, 1, 1}},
        EmissionCase{"HP: polar tail, hydrophobic head", "AAK", 1, 3, 0, 1000, -1, {1, 0, 1}, {1, 1, 0}},
        EmissionCase{"HP: no class for X, the rest classified", "XAK", 1, 0, 0, 1000, -1, {0, 0, 0}, {1, 0, 0}},
        EmissionCase{"lysine: charge, then head", "KAA", 2, 1, 1, 1000, -1, {1, 0.1f, 0.9f}, {0, 0, 0}},
        EmissionCase{"negative charge only in modes 2 and 3", "DAE", 2, 0, 1, 1000, -1, {0, 0, 0}, {0, 0, 0}},
        EmissionCase{"negative charge", "DAE", 2, 0, 2, 1000, -1, {0.6f, 0.2f, 0.05f}, {0.6f, 0.2f, 0.05f}},
        EmissionCase{"one residue, head", "A", 2, 1, 0, 1000, -1, {1, 0, 0}, {1, 0, 0}},
        EmissionCase{"one residue, both", "A", 2, 3, 0, 1000, -1, {1, 0, 0}, {1, 0, 0}},
        EmissionCase{"one residue, tail", "A", 2, 2, 0, 1000, -1, {0, 1, 0}, {0, 1, 0}}),
    [](const ::testing::TestParamInfo<EmissionCase>& info) { return std::to_string(info.index); });

TEST_F(Viewport, MultiModeCarriesTheColourIndexAndStartsAtEntryZero) {
    int colors[TOpenGLViewport::ColorCount];
    for (int i = 0; i < TOpenGLViewport::ColorCount; ++i) colors[i] = i;  // red = entry number
    view.SetColors(colors);
    view.ColorMode = 2;
    LoadChain("XCxYB");
    const TViewFrame& f = Drawn();
    const int expected[] = {0, 4, 4, 22, 22};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(f.Residues[i].Diffuse[0], expected[i] / 255.0f) << i;
}

TEST_F(Viewport, NothingIsSelectedAtFirstEvenInLongChains) {
    LoadChain(std::string(1100, 'A'));
    view.ShowWhole = 0;
    const TViewFrame& f = Drawn();
    for (const TResidueLook& r : f.Residues) ASSERT_FALSE(r.Sphere);
    for (const TBondLook& b : f.Bonds) ASSERT_FALSE(b.Line);
}

TEST_F(Viewport, SelectionAloneDrawsTheChosenResiduesAndTheirBonds) {
    LoadChain("AAAAAA");
    view.SelectStart = 2;
    view.SelectExtent = 2;
    view.ShowWhole = 0;
    const TViewFrame& alone = Drawn();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(alone.Residues[i].Sphere, i >= 2 && i <= 4) << i;
    // Bonds[i-1] joins residue i to i-1: only 2-3 and 3-4.
    for (int i = 1; i < 6; ++i) EXPECT_EQ(alone.Bonds[i - 1].Line, i == 3 || i == 4) << i;

    view.ShowWhole = 1;
    const TViewFrame& whole = Drawn();
    const Color3 white{1, 1, 1}, chosen{0.35f, 0.6f, 0.35f};
    for (int i = 1; i < 6; ++i) {
        EXPECT_TRUE(whole.Bonds[i - 1].Line);
        EXPECT_EQ(EmissionOf(whole.Bonds[i - 1]), i >= 2 && i <= 4 ? chosen : white) << i;
    }
}

TEST_F(Viewport, TubesDrawNoSpheresAndAlternateBondColours) {
    LoadChain("AAAAA");
    view.ShowMode = 1;
    view.SelectStart = 0;
    view.SelectExtent = 4;
    view.ShowWhole = 0;
    const TViewFrame& f = Drawn();
    for (const TResidueLook& r : f.Residues) EXPECT_FALSE(r.Sphere);
    view.SelectStart = 1000;
    view.SelectExtent = -1;
    view.ShowWhole = 1;
    Drawn();
    const Color3 yellow{1, 1, 0}, white{1, 1, 1};
    for (int i = 1; i < 5; ++i) EXPECT_EQ(EmissionOf(f.Bonds[i - 1]), i % 2 ? yellow : white) << i;
}

TEST_F(Viewport, RadiiFollowTheLettersAndSpaceFillSticks) {
    LoadChain("WGX");
    const auto& atoms = view.GetAtoms();
    view.Draw();
    EXPECT_EQ(atoms[0]->radius, 1.5f);
    EXPECT_EQ(atoms[1]->radius, 0.45f);
    EXPECT_EQ(atoms[2]->radius, 1.5f);
    view.ShowMode = 2;
    view.Draw();
    for (const auto& atom : atoms) EXPECT_EQ(atom->radius, 3.0f);
    view.ShowMode = 0;
    const TViewFrame& f = Drawn();
    EXPECT_EQ(atoms[1]->radius, 0.45f);
    EXPECT_EQ(atoms[2]->radius, 3.0f);  // no table radius: keeps the space-fill one
    EXPECT_EQ(f.Residues[2].Radius, 3.0f);
}

TEST_F(Viewport, DrawingLeavesTheRandomGeneratorAlone) {
    LoadChain("ACDK");
    view.ColorMode = 1;
    platform::SeedRandom(7);
    const int expected = platform::Rand();
    platform::SeedRandom(7);
    platform::SetRandomClock([] { return std::time_t(123456); });
    view.Draw();
    platform::SetRandomClock({});
    EXPECT_EQ(platform::Rand(), expected);
}

}  // namespace
