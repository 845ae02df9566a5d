// The Report page of the main window: the prediction in the 3-D view, as
// text and as coordinate charts, the view's display controls, and the
// Compare tab.
#pragma once

#include <QWidget>

#include <memory>

class QChartView;
class QFrame;
class QLineSeries;
class QPushButton;
class TComparePage;
class TFormColor;
class TOpenGLViewport;
class TViewControls;

namespace ui {
class TMemo;
class TPageControl;
class TRadioGroup;
}  // namespace ui

class TReportPage : public QWidget {
public:
    // The view belongs to the main window, which creates it on PanelSingle.
    explicit TReportPage(std::unique_ptr<TOpenGLViewport>& viewport);
    ~TReportPage() override;

    // The colour dialog that "Change" opens and whose colours the view takes.
    void SetColorDialog(TFormColor* colorDialog) { ColorDialog = colorDialog; }
    // The view's controls, once the window has made the view; ReleaseView
    // stops them before the view goes.
    void AttachView();
    void ReleaseView();

    // The page turned to (the second Next Step) and away from (Restart): the
    // prediction in "result.ccc" is shown and drawn while the page is shown.
    void TabSheetReportShow();
    void TabSheetReportHide();

    // Copies the colour dialog's 23 colours into the view and sets its colour
    // mode (no redraw: the next frame shows it).
    void ApplyColors();
    void ButtonColorClick();
    void RadioGroupColorModeClick();
    void RadioGroupShowModeClick();
    void RadioGroupHTnodeClick();
    void RadioGroupElectricClick();
    void MemoResultClick();
    void ButtonShowSelectClick();

    // Zoom, pan, rotation, the drags on PanelSingle and the drawing.
    std::unique_ptr<TViewControls> Controls;

    ui::TPageControl* PageControlReport;
    QWidget* TabSheetStructure;
    TComparePage* TabSheetCompare;
    QFrame* PanelSingle;
    ui::TPageControl* PageControlAnalysis;
    QWidget* TabSheetResult;
    QWidget* TabSheetAnalysis;
    ui::TMemo* MemoResult;
    QPushButton* ButtonShowSelect;
    QChartView* ChartX;
    QChartView* ChartY;
    QChartView* ChartZ;
    QLineSeries* SeriesX;
    QLineSeries* SeriesY;
    QLineSeries* SeriesZ;
    QPushButton* ButtonZoomIn;
    QPushButton* ButtonZoomOut;
    QPushButton* ButtonDefault;
    ui::TRadioGroup* RadioGroupColorMode;
    QPushButton* ButtonColor;
    ui::TRadioGroup* RadioGroupHTnode;
    ui::TRadioGroup* RadioGroupAutoRotationDirection;
    ui::TRadioGroup* RadioGroupElectric;
    ui::TRadioGroup* RadioGroupShowMode;
    ui::TRadioGroup* RadioGroupRM;
    QPushButton* Button1;
    QPushButton* ButtonRestart;

private:
    QWidget* BuildStructureTab();
    // The three coordinate charts of the view's atoms.
    void ShowCharts();

    std::unique_ptr<TOpenGLViewport>& Viewport;
    TFormColor* ColorDialog = nullptr;
};
