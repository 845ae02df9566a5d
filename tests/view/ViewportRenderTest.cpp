// The view's pictures, read back from its framebuffer on an X display.
#include "view/Openglviewport.h"

#include "ViewFixtures.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using testsupport::TempDir;
using viewtest::CccText;
using viewtest::Point;

namespace {

constexpr int Side = 200;
constexpr unsigned int Grey = 0xA0A0A0;

struct Rgb {
    int r, g, b;
};

::testing::AssertionResult Near(const QImage& image, QPoint at, Rgb want, int tolerance = 3) {
    const QColor c = image.pixelColor(at);
    if (std::abs(c.red() - want.r) <= tolerance && std::abs(c.green() - want.g) <= tolerance &&
        std::abs(c.blue() - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << at.x() << ", " << at.y() << ") is (" << c.red() << ", "
                                         << c.green() << ", " << c.blue() << "), expected (" << want.r << ", "
                                         << want.g << ", " << want.b << ")";
}

// Lines are one pixel wide: look for the colour around a point of the line.
bool AnyNear(const QImage& image, QPoint at, Rgb want, int tolerance = 3) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (Near(image, at + QPoint(dx, dy), want, tolerance)) return true;
    return false;
}

bool Uniform(const QImage& image, Rgb want) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!Near(image, QPoint(x, y), want, 0)) return false;
    return true;
}

QPoint Middle(QPoint a, QPoint b) { return (a + b) / 2; }

class ViewRender : public ::testing::Test {
protected:
    void SetUp() override {
        view = std::make_unique<TOpenGLViewport>(nullptr);
        widget = static_cast<QOpenGLWidget*>(view->Widget());
        ASSERT_NE(widget, nullptr);
        widget->setFixedSize(Side, Side);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    }

    void Load(const std::string& text) {
        dir.Write("s.ccc", text);
        view->LoadProtein(dir.File("s.ccc").c_str());
    }

    // One frame as the windows draw it: clear, draw, then read it back.
    QImage Frame(unsigned int clearColor = Grey) {
        view->Clear(clearColor);
        view->Draw();
        return widget->grabFramebuffer();
    }

    // Where a point of the structure lands, unrotated: the eye looks down -z
    // at the centre, the near plane 1.5 x Size away and Size wide.
    QPoint Place(Point p, float zoom = 1, int moveX = 0, int moveY = 0) const {
        const double depth = view->EyeZ - p[2];
        const double nx = zoom * 1.5 * view->Size * (p[0] - view->EyeX + moveX) / depth / (view->Size / 2);
        const double ny = zoom * 1.5 * view->Size * (p[1] - view->EyeY + moveY) / depth / (view->Size / 2);
        return QPoint(static_cast<int>((nx + 1) / 2 * Side), static_cast<int>((1 - ny) / 2 * Side));
    }

    void SetAllColors(unsigned int color) {
        int colors[TOpenGLViewport::ColorCount];
        for (int& c : colors) c = static_cast<int>(color);
        view->SetColors(colors);
    }

    TempDir dir;
    std::unique_ptr<TOpenGLViewport> view;
    QOpenGLWidget* widget = nullptr;
};

const Rgb Background{160, 160, 160};
const Point Left{-4, 0, 0}, Top{0, 3, 0}, Right{4, 0, 0};

TEST_F(ViewRender, EachResidueShowsItsColourAtItsPlace) {
    Load(CccText("AEK", {Left, Top, Right}));
    int colors[TOpenGLViewport::ColorCount] = {};
    colors[3] = 0x0000FF;   // A red (red is the lowest byte)
    colors[6] = 0x00FF00;   // E green
    colors[11] = 0xFF0000;  // K blue
    view->SetColors(colors);
    view->ColorMode = 2;
    const QImage image = Frame();
    // Lit from the eye, the middle of each sphere shows its full colour.
    EXPECT_TRUE(Near(image, Place(Left), {255, 0, 0}, 12));
    EXPECT_TRUE(Near(image, Place(Top), {0, 255, 0}, 12));
    EXPECT_TRUE(Near(image, Place(Right), {0, 0, 255}, 12));
    EXPECT_TRUE(Near(image, {2, 2}, Background, 0));
    EXPECT_TRUE(Near(image, {Side / 2, Side - 3}, Background, 0));
}

TEST_F(ViewRender, TubesDrawBondsAndNoSpheres) {
    Load(CccText("AEK", {Left, Top, Right}));
    SetAllColors(0x0000FF);
    view->ColorMode = 2;
    const QPoint belowLeft = Place(Left) + QPoint(0, 3);  // inside sphere A, off the bond
    EXPECT_TRUE(Near(Frame(), belowLeft, {255, 0, 0}, 40));

    view->ShowMode = 1;
    const QImage tubes = Frame();
    EXPECT_TRUE(Near(tubes, belowLeft, Background, 0));
    EXPECT_TRUE(Near(tubes, Place(Right) + QPoint(0, 3), Background, 0));
    EXPECT_TRUE(AnyNear(tubes, Middle(Place(Left), Place(Top)), {255, 255, 0}));   // bond 1: yellow
    EXPECT_TRUE(AnyNear(tubes, Middle(Place(Top), Place(Right)), {255, 255, 255}));  // bond 2: white
}

// With black table colours a residue shows its emission alone.
struct MarkCase {
    int headTail;
    int electric;
    Rgb first;  // K, positive
    Rgb last;   // D, negative
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << "head/tail " << c.headTail << ", charge " << c.electric; }

class ViewMarks : public ViewRender, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(ViewMarks, HeadTailAndChargeMarksColourTheirResidues) {
    const MarkCase& c = GetParam();
    Load(CccText("KAD", {Left, Top, Right}));
    SetAllColors(0);
    view->ColorMode = 0;
    view->HeadTailMode = c.headTail;
    view->ElectricMode = c.electric;
    const QImage image = Frame();
    EXPECT_TRUE(Near(image, Place(Left), c.first));
    EXPECT_TRUE(Near(image, Place(Right), c.last));
    EXPECT_TRUE(Near(image, Place(Top), {0, 0, 255}));  // alanine in the middle keeps single blue
}

INSTANTIATE_TEST_SUITE_P(Modes, ViewMarks,
                         ::testing::Values(MarkCase{0, 0, {0, 0, 255}, {0, 0, 255}},
                                           MarkCase{1, 0, {255, 0, 255}, {0, 0, 255}},
                                           MarkCase{2, 0, {0, 0, 255}, {0, 255, 255}},
                                           MarkCase{3, 0, {255, 0, 255}, {0, 255, 255}},
                                           MarkCase{0, 1, {77, 26, 230}, {0, 0, 255}},
                                           MarkCase{0, 2, {0, 0, 255}, {153, 51, 13}},
                                           MarkCase{0, 3, {77, 26, 230}, {153, 51, 13}},
                                           MarkCase{3, 3, {255, 26, 230}, {153, 255, 13}}),
                         [](const ::testing::TestParamInfo<MarkCase>& info) {
                             return "HeadTail" + std::to_string(info.param.headTail) + "Charge" +
                                    std::to_string(info.param.electric);
                         });

TEST_F(ViewRender, SelectionAloneShowsOnlyTheChosenResidues) {
    const Point p0{-6, 0, 0}, p1{-2, 3, 0}, p2{2, 0, 0}, p3{6, 3, 0};
    Load(CccText("AAAA", {p0, p1, p2, p3}));
    SetAllColors(0);
    view->ShowWhole = 0;
    EXPECT_TRUE(Uniform(Frame(), Background));  // nothing selected: nothing drawn

    view->SelectStart = 1;
    view->SelectExtent = 1;
    const QImage image = Frame();
    EXPECT_TRUE(Near(image, Place(p1), {51, 128, 255}));  // selected, single blue
    EXPECT_TRUE(Near(image, Place(p2), {51, 128, 255}));
    EXPECT_TRUE(Near(image, Place(p0), Background, 0));
    EXPECT_TRUE(Near(image, Place(p3), Background, 0));
    EXPECT_TRUE(AnyNear(image, Middle(Place(p1), Place(p2)), {89, 153, 89}));  // the bond between them
    EXPECT_FALSE(AnyNear(image, Middle(Place(p0), Place(p1)), {255, 255, 255}, 60));
    EXPECT_FALSE(AnyNear(image, Middle(Place(p0), Place(p1)), {89, 153, 89}, 60));
}

TEST_F(ViewRender, RotationTurnsThePictureAboutTheCentre) {
    Load(CccText("AC", {Left, Right}));
    int colors[TOpenGLViewport::ColorCount] = {};
    colors[3] = 0x0000FF;  // A red
    colors[4] = 0x00FF00;  // C green
    view->SetColors(colors);
    view->ColorMode = 2;
    const QPoint centre(Side / 2, Side / 2);
    EXPECT_TRUE(Near(Frame(), Place(Left), {255, 0, 0}, 12));

    // A quarter turn right brings A to the front, in the middle of the picture.
    for (int i = 0; i < 9; ++i) view->Rotate(3, 10);
    const QImage turned = Frame();
    EXPECT_TRUE(Near(turned, Place(Left), Background, 0));
    EXPECT_TRUE(Near(turned, centre, {255, 0, 0}, 12));
}

TEST_F(ViewRender, ZoomAndPanTakeEffectAtTheNextLoad) {
    const std::string text = CccText("AC", {Left, Right});
    Load(text);
    SetAllColors(0x0000FF);
    view->ColorMode = 2;
    view->Zoom = 1.5f;
    view->MoveX = 2;
    const QPoint aboveBond(0, -4);  // inside sphere C, off the bond
    EXPECT_TRUE(Near(Frame(), Place(Right) + aboveBond, {255, 0, 0}, 40));  // not yet

    Load(text);
    const QImage image = Frame();
    EXPECT_TRUE(Near(image, Place(Right, 1.5f, 2) + aboveBond, {255, 0, 0}, 40));
    EXPECT_TRUE(Near(image, Place(Right) + aboveBond, Background, 0));
}

TEST_F(ViewRender, MissingOrEmptyFileLeavesAUsableView) {
    view->LoadProtein(dir.File("missing.ccc").c_str());
    EXPECT_TRUE(Uniform(Frame(0x204080), {0x80, 0x40, 0x20}));  // red in the lowest byte
    dir.Write("empty.ccc", "");
    view->LoadProtein(dir.File("empty.ccc").c_str());
    EXPECT_TRUE(Uniform(Frame(), Background));

    Load(CccText("A", {{0, 0, 0}}));
    SetAllColors(0);
    EXPECT_TRUE(Near(Frame(), {Side / 2, Side / 2}, {0, 0, 255}));
}

TEST(ViewHost, FillsItsPanelAndLeavesTheMouseToIt) {
    auto panel = std::make_unique<QWidget>();
    panel->setFixedSize(300, 200);
    auto view = std::make_unique<TOpenGLViewport>(panel.get());
    ASSERT_TRUE(view->HasGL());
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    EXPECT_EQ(view->Widget()->geometry(), panel->rect());
    EXPECT_EQ(panel->childAt(150, 100), nullptr);  // clicks and drags reach the panel
    view->Draw();
    EXPECT_FALSE(static_cast<QOpenGLWidget*>(view->Widget())->grabFramebuffer().isNull());

    // A panel destroyed first takes the widget with it; the view stays usable.
    panel.reset();
    EXPECT_FALSE(view->HasGL());
    view->Draw();
}

// The widget frees its lists in its own destructor; when its base destructor
// then destroys the context, nothing may call into the destroyed widget.
TEST(ViewHost, TheContextsEndDoesNotReachADestroyedWidget) {
    auto view = std::make_unique<TOpenGLViewport>(nullptr);
    auto* widget = static_cast<QOpenGLWidget*>(view->Widget());
    widget->setFixedSize(60, 60);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    TempDir dir;
    dir.Write("a.ccc", CccText("AC", {{0, 0, 0}, {1, 0, 0}}));
    view->LoadProtein(dir.File("a.ccc").c_str());
    view->Draw();
    ASSERT_FALSE(widget->grabFramebuffer().isNull());
    QOpenGLContext* context = widget->context();
    ASSERT_NE(context, nullptr);

    QObject probe;
    int ends = 0;
    bool stillConnected = false;
    QObject::connect(context, &QOpenGLContext::aboutToBeDestroyed, &probe, [&] {
        ++ends;
        stillConnected = QObject::disconnect(context, &QOpenGLContext::aboutToBeDestroyed, widget, nullptr);
    });
    view.reset();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(stillConnected);
}

// The sphere lists give exactly the pixels of spheres tessellated each time.
TEST_F(ViewRender, SphereListsMatchDirectSpheres) {
    Load(viewtest::SnakeChain(4, 4, 2));
    view->Rotate(1, 30);
    view->Rotate(3, 40);
    for (int mode : {0, 2}) {
        view->ShowMode = mode;
        view->SetSphereLists(false);
        const QImage direct = Frame();
        view->SetSphereLists(true);
        const QImage listed = Frame();
        const QImage again = Frame();
        EXPECT_EQ(direct, listed) << "show mode " << mode;
        EXPECT_EQ(listed, again) << "show mode " << mode;
        EXPECT_FALSE(Uniform(listed, Background));
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (at build time) needs no display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
