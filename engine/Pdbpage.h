// The foot of the main window as the PDB road sees it: the first two panels
// of the status bar, the download gauge CGauge1 and the progress bar
// ProgressBarMain, plus the window's repaint, the fixed pauses between
// progress steps and the plain message box. The main window implements the
// page; tests record it.
#pragma once

#include <string>

enum class TPdbBar { CGauge1, ProgressBarMain };

class TPdbPage {
public:
    virtual ~TPdbPage() = default;
    // Panel 0 or 1 of StatusBar1.
    virtual void SetStatusText(int panel, const std::string& text) = 0;
    // The bar's whole state; position already lies within min .. max.
    virtual void SetBar(TPdbBar bar, int min, int max, int position) = 0;
    virtual void ShowBar(TPdbBar bar, bool visible) = 0;
    // Repaints the main window at once. It must not process user input: the
    // command that runs cannot be started again meanwhile.
    virtual void Repaint() = 0;
    // One of the fixed pauses between two progress steps. The window sleeps
    // (repainting); tests return at once.
    virtual void Wait(int milliseconds) = 0;
    // The framework's plain message box with an OK button; returns when closed.
    virtual void ShowMessage(const std::string& text) = 0;
};

// Keeps a copy of both bars as the framework holds them (a position beyond
// the range reads back as the nearer end, a range change pulls the position
// into it), so a run can step a bar from where it stands.
class TPdbPageWriter {
public:
    explicit TPdbPageWriter(TPdbPage& page) : Page(page) {}

    void SetStatus(const std::string& panel0, const std::string& panel1);
    void SetStatusText(int panel, const std::string& text) { Page.SetStatusText(panel, text); }
    void SetMax(TPdbBar bar, int max);
    void SetMin(TPdbBar bar, int min);
    void SetPosition(TPdbBar bar, int position);
    void AddPosition(TPdbBar bar, int amount) { SetPosition(bar, Position(bar) + amount); }
    int Position(TPdbBar bar) const { return Bars[Index(bar)].Position; }
    int Max(TPdbBar bar) const { return Bars[Index(bar)].Max; }
    void Show(TPdbBar bar, bool visible) { Page.ShowBar(bar, visible); }
    void Repaint() { Page.Repaint(); }
    void Wait(int milliseconds) { Page.Wait(milliseconds); }
    void ShowMessage(const std::string& text) { Page.ShowMessage(text); }

    // What every received packet of a download shows: "Download...", the
    // bytes as "2048Bytes/40960Bytes Received", and the gauge at received of
    // total; then the window is repainted.
    void BytesReceived(long long received, long long total);

private:
    struct Bar {
        int Min = 0;
        int Max = 100;
        int Position = 0;
    };
    static int Index(TPdbBar bar) { return static_cast<int>(bar); }
    void Changed(TPdbBar bar);

    TPdbPage& Page;
    Bar Bars[2];
};
