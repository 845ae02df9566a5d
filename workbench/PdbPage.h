// The foot of the main window: the status bar StatusBar1 with its three
// panels and, over the second panel, the progress bar ProgressBarMain and the
// download gauge CGauge1, both hidden at first. The PDB road reports on it.
// The road runs inside its handler, so the foot paints itself at once, at
// most about 25 times a second while bytes arrive, and takes no input.
#pragma once

#include "engine/Pdbpage.h"

#include <QElapsedTimer>
#include <QStatusBar>

#include <vector>

class QLabel;

namespace ui {
class TProgressBar;
}

class TMainFoot : public QStatusBar, public TPdbPage {
public:
    TMainFoot();

    void SetStatusText(int panel, const std::string& text) override;
    void SetBar(TPdbBar bar, int min, int max, int position) override;
    void ShowBar(TPdbBar bar, bool visible) override;
    // Everything the road changes lies in the foot: it is what is repainted.
    void Repaint() override;
    void Wait(int milliseconds) override;
    void ShowMessage(const std::string& text) override;

    std::vector<QLabel*> Panels;
    ui::TProgressBar* ProgressBarMain;
    ui::TProgressBar* CGauge1;

private:
    ui::TProgressBar* Bar(TPdbBar bar) const;
    // Paints the foot now, or when the last paint is a while ago.
    void Paint(bool now);

    QElapsedTimer SincePaint;
};
