#include "workbench/ReportPage.h"

#include "ui/Form.h"
#include "ui/Guard.h"
#include "ui/Memo.h"
#include "ui/PageControl.h"
#include "ui/RadioGroup.h"
#include "ui/Shape.h"
#include "engine/CccFile.h"
#include "engine/Prediction.h"
#include "platform/TextFile.h"
#include "ui/Desktop.h"
#include "view/Openglviewport.h"
#include "view/Viewcontrols.h"
#include "workbench/Color.h"
#include "workbench/ComparePage.h"
#include "workbench/Widgets.h"

#include <QChart>
#include <QChartView>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>

#include <algorithm>
#include <QVBoxLayout>

TReportPage::TReportPage(std::unique_ptr<TOpenGLViewport>& viewport) : Viewport(viewport) {
    setObjectName("TabSheetReport");
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->addWidget(Named(Heading("  STEP 3. Report"), "Label3"));

    PageControlReport = Named(new ui::TPageControl, "PageControlReport");
    PageControlReport->AddPage(TabSheetStructure = BuildStructureTab(), " Structure");
    PageControlReport->AddPage(TabSheetCompare = new TComparePage, "Compare");
    pageLayout->addWidget(PageControlReport, 1);

    ButtonRestart = Named(new QPushButton("Restart"), "ButtonRestart");
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(ButtonRestart);
    pageLayout->addLayout(foot);
}

TReportPage::~TReportPage() { ReleaseView(); }

QWidget* TReportPage::BuildStructureTab() {
    auto* tab = Named(new QWidget, "TabSheetStructure");
    auto* row = new QHBoxLayout(tab);

    PanelSingle = Named(new QFrame, "PanelSingle");
    PanelSingle->setFrameShape(QFrame::Panel);
    PanelSingle->setFrameShadow(QFrame::Sunken);
    PanelSingle->setMinimumSize(240, 240);
    PanelSingle->setAccessibleName("Structure View");
    row->addWidget(PanelSingle, 1);

    PageControlAnalysis = Named(new ui::TPageControl, "PageControlAnalysis");
    PageControlAnalysis->setFixedWidth(200);
    {
        TabSheetResult = Named(new QWidget, "TabSheetResult");
        auto* v = new QVBoxLayout(TabSheetResult);
        MemoResult = NewMemo("MemoResult", "Result", true);
        // Small enough that a coordinate line fits the memo's width unwrapped.
        QFont fixed("Monospace");
        fixed.setStyleHint(QFont::TypeWriter);
        fixed.setPointSizeF(QFont().pointSizeF() * 0.8);
        MemoResult->setFont(fixed);
        QPalette p = MemoResult->palette();
        p.setColor(QPalette::Base, Qt::black);
        p.setColor(QPalette::Text, Qt::white);
        MemoResult->setPalette(p);
        ButtonShowSelect = Named(new QPushButton("ShowSelect"), "ButtonShowSelect");
        v->addWidget(MemoResult, 1);
        v->addWidget(ButtonShowSelect);
        PageControlAnalysis->AddPage(TabSheetResult, "Result");
    }
    {
        TabSheetAnalysis = Named(new QWidget, "TabSheetAnalysis");
        auto* v = new QVBoxLayout(TabSheetAnalysis);
        v->setContentsMargins(0, 0, 0, 0);
        auto chart = [](const char* name, const char* title, QColor color, QLineSeries*& series) {
            auto* c = new QChart;
            c->setTitle(title);
            c->legend()->hide();
            c->setMargins(QMargins(2, 2, 2, 2));
            series = new QLineSeries;
            series->setColor(color);
            c->addSeries(series);
            c->createDefaultAxes();
            // Whole numbers in a small font: the narrow charts show every label.
            QFont small = c->titleFont();
            small.setPointSizeF(small.pointSizeF() * 0.75);
            for (QAbstractAxis* axis : c->axes()) {
                auto* values = static_cast<QValueAxis*>(axis);
                values->setLabelFormat("%d");
                values->setTickCount(3);
                values->setLabelsFont(small);
            }
            auto* view = Named(new QChartView(c), name);
            view->setRenderHint(QPainter::Antialiasing);
            view->setAccessibleName(title);
            return view;
        };
        ChartX = chart("ChartX", "X Coordinate", Qt::red, SeriesX);
        ChartY = chart("ChartY", "Y Coordinate", Qt::green, SeriesY);
        ChartZ = chart("ChartZ", "Z Coordinate", Qt::blue, SeriesZ);
        v->addWidget(ChartX);
        v->addWidget(ChartY);
        v->addWidget(ChartZ);
        PageControlAnalysis->AddPage(TabSheetAnalysis, "Analysis");
    }
    row->addWidget(PageControlAnalysis);

    auto* controls = new QGridLayout;
    controls->setSpacing(4);
    auto* zoom = new QGroupBox("Zoom");
    {
        auto* z = new QVBoxLayout(zoom);
        z->setContentsMargins(4, 2, 4, 4);
        z->setSpacing(2);
        ButtonZoomIn = Named(new QPushButton("Zoom in"), "ButtonZoomIn");
        ButtonZoomOut = Named(new QPushButton("Zoom out"), "ButtonZoomOut");
        ButtonDefault = Named(new QPushButton("Default"), "ButtonDefault");
        z->addWidget(ButtonZoomIn);
        z->addWidget(ButtonZoomOut);
        z->addWidget(ButtonDefault);
    }
    auto* color = new QGroupBox("Color");
    {
        auto* c = new QVBoxLayout(color);
        c->setContentsMargins(4, 2, 4, 4);
        RadioGroupColorMode =
            Named(new ui::TRadioGroup(" Color Mode ", {"Single", "HP mode", "Multi"}, 0), "RadioGroupColorMode");
        RadioGroupColorMode->setFlat(true);
        ButtonColor = Named(new QPushButton("Change"), "ButtonColor");
        c->addWidget(RadioGroupColorMode);
        c->addWidget(ButtonColor);
    }
    RadioGroupShowMode =
        Named(new ui::TRadioGroup("Show Mode", {"Ball-Stick", "Tubes", "Space Fill"}, 0), "RadioGroupShowMode");
    RadioGroupHTnode = Named(new ui::TRadioGroup("Head &&Tail node", {"Default", "Head", "Tail", "Both"}, 0, 4),
                             "RadioGroupHTnode");
    RadioGroupElectric = Named(
        new ui::TRadioGroup("Electrification",
                            {"Default", ui::FullWidthSign('+'), ui::FullWidthSign('-'), "Both"}, 0, 4),
        "RadioGroupElectric");
    RadioGroupAutoRotationDirection = Named(
        new ui::TRadioGroup("Rotation Direction ", {"Left", "Right", "None"}, 2), "RadioGroupAutoRotationDirection");
    RadioGroupRM = Named(new ui::TRadioGroup("Mouse", {"Rotate", "Move"}, 0), "RadioGroupRM");
    Button1 = Named(new QPushButton("Center"), "Button1");
    controls->addWidget(zoom, 0, 0);
    controls->addWidget(color, 0, 1);
    controls->addWidget(RadioGroupShowMode, 1, 0);
    controls->addWidget(RadioGroupAutoRotationDirection, 1, 1);
    controls->addWidget(RadioGroupHTnode, 2, 0, 1, 2);
    controls->addWidget(RadioGroupElectric, 3, 0, 1, 2);
    controls->addWidget(RadioGroupRM, 4, 0);
    controls->addWidget(Button1, 4, 1, Qt::AlignBottom);
    controls->setRowStretch(5, 1);
    controls->setColumnMinimumWidth(0, 128);
    controls->setColumnMinimumWidth(1, 128);
    row->addLayout(controls);

    ui::OnClick(ButtonColor, [this] { ButtonColorClick(); });
    RadioGroupColorMode->OnClick = [this] { RadioGroupColorModeClick(); };
    RadioGroupShowMode->OnClick = [this] { RadioGroupShowModeClick(); };
    RadioGroupHTnode->OnClick = [this] { RadioGroupHTnodeClick(); };
    RadioGroupElectric->OnClick = [this] { RadioGroupElectricClick(); };
    MemoResult->OnClick = [this] { MemoResultClick(); };
    ui::OnClick(ButtonShowSelect, [this] { ButtonShowSelectClick(); });
    ui::OnClick(ButtonZoomIn, [this] { Controls->ZoomIn(); });
    ui::OnClick(ButtonZoomOut, [this] { Controls->ZoomOut(); });
    ui::OnClick(ButtonDefault, [this] { Controls->ZoomDefault(); });
    ui::OnClick(Button1, [this] { Controls->Center(); });
    return tab;
}

void TReportPage::AttachView() {
    TViewControlSettings settings;
    settings.StructureFile = PredictionResultFile;
    settings.ClearColor = 0xA0A0A0;
    settings.MouseMode = RadioGroupRM;
    settings.AutoRotationDirection = [this] {
        const int item = RadioGroupAutoRotationDirection->ItemIndex();
        return item == 0 ? 2 : item == 1 ? 3 : -1;
    };
    settings.Memo = MemoResult;
    settings.ShowSelectButton = ButtonShowSelect;
    settings.WholeChainCaption = "Show Select";
    Controls = std::make_unique<TViewControls>(*Viewport, PanelSingle, settings);
}

void TReportPage::ReleaseView() { Controls.reset(); }

void TReportPage::TabSheetReportShow() {
    PageControlReport->SetActivePageIndex(0);
    std::string text;
    std::string failure;
    try {
        Viewport->LoadProtein(PredictionResultFile);
        if (!platform::ReadTextFile(PredictionResultFile, text, Velmora::LongestStructureText))
            failure = std::string("Cannot open file ") + PredictionResultFile;
    } catch (const std::exception& e) {
        // A result no reader takes leaves the page as empty as a missing one.
        failure = e.what();
        text.clear();
        Viewport->LoadProtein("");
    }
    MemoResult->SetText(text);
    TabSheetCompare->MemoPrediction->SetText(text);
    ShowCharts();
    ApplyColors();
    Controls->StartDrawing();
    Controls->StartAutoRotation();
    // The page stays usable (an empty view) when there is no result to show.
    if (!failure.empty()) ui::ShowErrorBox(failure);
}

void TReportPage::TabSheetReportHide() {
    Controls->StopAutoRotation();
    Controls->StopDrawing();
}

void TReportPage::ShowCharts() {
    const auto& atoms = Viewport->GetAtoms();
    QLineSeries* series[3] = {SeriesX, SeriesY, SeriesZ};
    for (int axis = 0; axis < 3; ++axis) {
        QList<QPointF> points;
        points.reserve(static_cast<int>(atoms.size()));
        float low = 0, high = 0;
        for (size_t i = 0; i < atoms.size(); ++i) {
            const float v = axis == 0 ? atoms[i]->x : axis == 1 ? atoms[i]->y : atoms[i]->z;
            points.append(QPointF(static_cast<double>(i), v));
            low = i == 0 ? v : std::min(low, v);
            high = i == 0 ? v : std::max(high, v);
        }
        series[axis]->replace(points);
        // The axes follow the data: one point per residue, the coordinate's span.
        const auto horizontal = series[axis]->chart()->axes(Qt::Horizontal);
        const auto vertical = series[axis]->chart()->axes(Qt::Vertical);
        if (!horizontal.isEmpty()) horizontal.front()->setRange(0, std::max<double>(1, atoms.size() - 1.0));
        if (!vertical.isEmpty()) vertical.front()->setRange(low, high > low ? high : low + 1);
    }
}

void TReportPage::ButtonColorClick() { ColorDialog->ShowModal(); }

void TReportPage::RadioGroupColorModeClick() { ApplyColors(); }

void TReportPage::RadioGroupShowModeClick() { Controls->SetShowMode(RadioGroupShowMode->ItemIndex()); }

void TReportPage::RadioGroupHTnodeClick() { Controls->SetHeadTailMode(RadioGroupHTnode->ItemIndex()); }

void TReportPage::RadioGroupElectricClick() { Controls->SetElectricMode(RadioGroupElectric->ItemIndex()); }

void TReportPage::MemoResultClick() { Controls->SelectResidues(); }

void TReportPage::ButtonShowSelectClick() { Controls->ShowSelect(); }

void TReportPage::ApplyColors() {
    if (!ColorDialog || !Viewport) return;
    int colors[TOpenGLViewport::ColorCount];
    for (int i = 0; i < TOpenGLViewport::ColorCount; ++i) colors[i] = ColorDialog->Shapes[i]->BrushColor();
    Viewport->SetColors(colors);
    const int mode = RadioGroupColorMode->ItemIndex();
    if (mode >= 0 && mode <= 2) Viewport->ColorMode = static_cast<unsigned char>(mode);
}
