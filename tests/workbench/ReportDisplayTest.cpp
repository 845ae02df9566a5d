// The Report page on the virtual display with the real 3-D view: what the
// panel shows is read back from the view's framebuffer after the idle frame.
#include "engine/CccFile.h"
#include "ui/Memo.h"
#include "ui/PageControl.h"
#include "ui/RadioGroup.h"
#include "ui/Shape.h"
#include "view/Viewcontrols.h"
#include "workbench/Color.h"
#include "workbench/ComparePage.h"
#include "workbench/Main.h"

#include "support/QtSupport.h"
#include "support/TempDir.h"
#include "view/ViewFixtures.h"

#include <QGuiApplication>
#include <QImage>
#include <QLineSeries>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QColor LightGrey(160, 160, 160);

int Drawn(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != LightGrey) ++count;
    return count;
}

class Report : public ::testing::Test {
public:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs the X display of xvfb-run";
        testsupport::CopyShippedWorkdir(dir.Path());
        cwd = std::make_unique<testsupport::WorkingDirectory>(dir.Path());
        ViewportWithGL = true;
    }
    void TearDown() override {
        DestroyForms();
        cwd.reset();
    }

    // Velmora shown, turned to the Report page as the Predict page's Next Step does.
    void ShowReport() {
        CreateForms();
        FormMain->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FormMain));
        FormMain->TabSheetPredict->ButtonPredictNextStep->setEnabled(true);
        FormMain->TabSheetPredict->ButtonPredictNextStep->click();
        ASSERT_EQ(FormMain->PageControlMain->ActivePageIndex(), 2);
    }
    TReportPage& Page() const { return *FormMain->TabSheetReport; }

    // The picture once the queue has run empty and the idle frame is drawn.
    QImage Shown() {
        testsupport::RunEventLoop(60);
        return static_cast<QOpenGLWidget*>(FormMain->Viewport->Widget())->grabFramebuffer();
    }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::WorkingDirectory> cwd;
    testsupport::FakeDesktop desktop;
};

}  // namespace

TEST_F(Report, ShowsTheResultInTheViewTheMemosAndTheCharts) {
    const std::string result = viewtest::SnakeChain(5, 4, 3);
    dir.Write("result.ccc", result);
    ShowReport();

    EXPECT_EQ(Page().PageControlReport->ActivePageIndex(), 0);
    EXPECT_EQ(Page().MemoResult->Text(), result);
    EXPECT_EQ(Page().TabSheetCompare->MemoPrediction->Text(), result);
    const TProtein chain(dir.File("result.ccc"));
    QLineSeries* series[3] = {Page().SeriesX, Page().SeriesY, Page().SeriesZ};
    for (int axis = 0; axis < 3; ++axis) {
        ASSERT_EQ(series[axis]->count(), 60);
        for (int i = 0; i < 60; ++i) {
            const TLocation* l = chain.GetLocation(i);
            EXPECT_EQ(series[axis]->at(i), QPointF(i, axis == 0 ? l->x : axis == 1 ? l->y : l->z));
        }
    }
    EXPECT_EQ(Page().SeriesX->color(), QColor(Qt::red));

    const QImage image = Shown();
    EXPECT_GT(Drawn(image), image.width() * image.height() / 50);
    EXPECT_EQ(image.pixelColor(2, 2), LightGrey);
    EXPECT_TRUE(Page().Controls->Drawing());
    EXPECT_TRUE(Page().Controls->AutoRotating());
    EXPECT_TRUE(desktop.Errors.empty());
}

TEST_F(Report, EveryModeControlChangesWhatIsDrawn) {
    dir.Write("result.ccc", viewtest::SnakeChain(5, 4, 3));
    ShowReport();
    const struct {
        const char* name;
        std::function<void(TReportPage&)> use;
    } cases[] = {
        {"space fill", [](TReportPage& p) { testsupport::ClickRadio(p.RadioGroupShowMode->Button(2)); }},
        {"head and tail", [](TReportPage& p) { testsupport::ClickRadio(p.RadioGroupHTnode->Button(3)); }},
        {"charges", [](TReportPage& p) { testsupport::ClickRadio(p.RadioGroupElectric->Button(3)); }},
        {"residue colours", [](TReportPage& p) { testsupport::ClickRadio(p.RadioGroupColorMode->Button(2)); }},
        {"zoom in", [](TReportPage& p) { p.ButtonZoomIn->click(); }},
        {"zoom out", [](TReportPage& p) { p.ButtonZoomOut->click(); }},
        {"selection",
         [](TReportPage& p) {
             QTextCursor cursor = p.MemoResult->textCursor();
             cursor.setPosition(3);
             cursor.setPosition(9, QTextCursor::KeepAnchor);
             p.MemoResult->setTextCursor(cursor);
             p.ButtonShowSelect->click();
         }},
        // Last: tubes draw no spheres, so marks and colours would not show.
        {"tubes", [](TReportPage& p) { testsupport::ClickRadio(p.RadioGroupShowMode->Button(1)); }},
    };
    for (const auto& c : cases) {
        const QImage before = Shown();
        c.use(Page());
        EXPECT_NE(Shown(), before) << c.name;
    }
    EXPECT_EQ(FormMain->Viewport->SelectStart, 3);
    EXPECT_EQ(FormMain->Viewport->SelectExtent, 5);
    EXPECT_EQ(Page().ButtonShowSelect->text(), "Show Original");
    EXPECT_TRUE(desktop.Errors.empty());
    EXPECT_TRUE(desktop.Messages.empty());
}

TEST_F(Report, ADragRotatesAndTheTimerTurnsUntilThePageHides) {
    dir.Write("result.ccc", viewtest::SnakeChain(5, 4, 3));
    ShowReport();
    const QImage before = Shown();
    QWindow* window = FormMain->windowHandle();
    const QPoint press = Page().PanelSingle->mapTo(FormMain, QPoint(100, 100));
    QTest::mousePress(window, Qt::LeftButton, {}, press);
    QTest::mouseMove(window, press + QPoint(20, 0));
    QTest::mouseRelease(window, Qt::LeftButton, {}, press + QPoint(20, 0));
    EXPECT_EQ(FormMain->Viewport->RotateY, 10);
    EXPECT_NE(Shown(), before);

    // "None" by default: the timer ticks and nothing turns.
    ASSERT_EQ(testsupport::RunEventLoopForTicks(Page().Controls->TimerAutoRotation, 2), 2);
    EXPECT_EQ(FormMain->Viewport->RotateY, 10);
    testsupport::ClickRadio(Page().RadioGroupAutoRotationDirection->Button(1));  // "Right"
    ASSERT_EQ(testsupport::RunEventLoopForTicks(Page().Controls->TimerAutoRotation, 3), 3);
    EXPECT_EQ(FormMain->Viewport->RotateY, 16);

    FormMain->PageControlMain->SetActivePageIndex(0);
    EXPECT_FALSE(Page().Controls->AutoRotating());
    EXPECT_FALSE(Page().Controls->Drawing());
}

TEST_F(Report, AppliedColoursReachTheView) {
    dir.Write("result.ccc", viewtest::SnakeChain(5, 4, 3));
    ShowReport();
    const QImage before = Shown();
    FormColor->Shapes[0]->SetBrushColor(0x0000FF);  // the single colour: red
    FormColor->ButtonApply->click();
    EXPECT_EQ(FormMain->Viewport->Colors[0] & 0xFFFFFF, 0x0000FFu);
    EXPECT_NE(Shown(), before);
}

// What the page shows when result.ccc cannot be shown: one error, and an
// empty page that keeps working.
void ExpectUsableEmptyPage(Report& t, const std::string& error) {
    ASSERT_EQ(t.desktop.Errors.size(), 1u);
    EXPECT_NE(t.desktop.Errors[0].find(error), std::string::npos) << t.desktop.Errors[0];
    EXPECT_EQ(t.Page().MemoResult->Text(), "");
    EXPECT_EQ(t.Page().SeriesX->count(), 0);
    EXPECT_TRUE(t.Page().Controls->Drawing());
    EXPECT_EQ(Drawn(t.Shown()), 0);
}

TEST_F(Report, WithoutAResultThePageSaysSoAndStaysUsable) {
    ShowReport();
    ExpectUsableEmptyPage(*this, "Cannot open file result.ccc");
    Page().ButtonZoomIn->click();  // a reload of nothing, no error storm
    EXPECT_EQ(desktop.Errors.size(), 1u);
}

TEST_F(Report, AResultNoReaderTakesLeavesTheSameUsablePage) {
    dir.Write("result.ccc", std::string(Velmora::LongestStructure + 1, 'A'));
    ShowReport();
    ExpectUsableEmptyPage(*this, "does not begin with a sequence of at most 100000 residues");
}
