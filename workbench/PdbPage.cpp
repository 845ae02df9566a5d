#include "workbench/PdbPage.h"

#include "ui/Desktop.h"
#include "ui/ProgressBar.h"
#include "workbench/Widgets.h"

#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QStackedLayout>

namespace {

constexpr int PanelWidths[3] = {90, 205, 50};
// The panels keep their designed widths; the foot's type is made small
// enough for the byte counts of a download of up to a gigabyte to fit.
const char* const WidestPanelText = "999999999Bytes/999999999Bytes Received";
constexpr int PanelFrame = 8;
constexpr double SmallestType = 6.0;
// Byte progress repaints come at most this often.
constexpr qint64 RepaintEveryMs = 40;

}  // namespace

TMainFoot::TMainFoot() {
    setObjectName("StatusBar1");
    setSizeGripEnabled(false);
    QFont type = font();
    while (type.pointSizeF() > SmallestType &&
           QFontMetrics(type).horizontalAdvance(WidestPanelText) > PanelWidths[1] - PanelFrame)
        type.setPointSizeF(type.pointSizeF() - 0.5);
    setFont(type);
    for (int width : PanelWidths) {
        auto* panel = new QLabel;
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFixedWidth(width);
        Panels.push_back(panel);
    }
    auto* second = new QWidget;
    second->setFixedWidth(PanelWidths[1]);
    auto* stack = new QStackedLayout(second);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);
    ProgressBarMain = Named(new ui::TProgressBar(0, 100), "ProgressBarMain");
    CGauge1 = Named(new ui::TProgressBar(0, 100), "CGauge1");
    // The second panel's text (the bytes received) lies over the gauge.
    stack->addWidget(Panels[1]);
    stack->addWidget(ProgressBarMain);
    stack->addWidget(CGauge1);
    ProgressBarMain->hide();
    CGauge1->hide();
    Panels[1]->show();
    addWidget(Panels[0]);
    addWidget(second);
    addWidget(Panels[2]);
    SincePaint.start();
}

ui::TProgressBar* TMainFoot::Bar(TPdbBar bar) const {
    return bar == TPdbBar::CGauge1 ? CGauge1 : ProgressBarMain;
}

void TMainFoot::Paint(bool now) {
    if (!now && SincePaint.elapsed() < RepaintEveryMs) return;
    // Painted at once, outside the event loop: no input is taken meanwhile.
    repaint();
    SincePaint.restart();
}

void TMainFoot::SetStatusText(int panel, const std::string& text) {
    if (panel < 0 || panel > 1) return;
    const QString shown = QString::fromStdString(text);
    // A new step ("Install...", "Renew...") shows before the step runs.
    const bool newStep = panel == 0 && Panels[0]->text() != shown;
    Panels[panel]->setText(shown);
    Paint(newStep);
}

void TMainFoot::SetBar(TPdbBar bar, int min, int max, int position) {
    ui::TProgressBar* b = Bar(bar);
    b->setRange(min, max);
    b->SetPosition(position);
    Paint(false);
}

void TMainFoot::ShowBar(TPdbBar bar, bool visible) {
    Bar(bar)->setVisible(visible);
    Paint(true);
}

void TMainFoot::Repaint() { Paint(false); }

void TMainFoot::Wait(int milliseconds) {
    Paint(true);
    ui::Desktop().Sleep(milliseconds);
}

void TMainFoot::ShowMessage(const std::string& text) { ui::ShowMessage(text, ui::TMsgKind::Information); }
