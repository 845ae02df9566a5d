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
class QTimer;
class TComparePage;
class TFormColor;
class TOpenGLViewport;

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

    // Copies the colour dialog's 23 colours into the view and sets its colour
    // mode (no redraw: the next frame shows it).
    void ApplyColors();
    void ButtonColorClick();
    // Nothing may ask the view to draw once it is gone.
    void StopViewDrawing();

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
    QTimer* TimerAutoRotation;
    QPushButton* ButtonRestart;

private:
    QWidget* BuildStructureTab();

    std::unique_ptr<TOpenGLViewport>& Viewport;
    TFormColor* ColorDialog = nullptr;
};
