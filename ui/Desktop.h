// What the windows ask of the desktop, each behind a replaceable function:
// the application's error box, message boxes, the open and colour dialogs,
// starting other programs and the clock. The program uses the real ones;
// tests put in answers of their own, so nothing waits for a user.
#pragma once

#include <functional>
#include <string>

namespace ui {

enum class TMsgKind { Information, Warning, Error };

struct TOpenFileRequest {
    std::string Title;
    std::string InitialDir;
    std::string Filter;      // "Protein Structure File|*.ccc"; empty: every file
    std::string DefaultExt;  // ".ccc"; added when the chosen name has none
    bool MustExist = true;
};

struct TDesktop {
    // The application's standard error box: the exception's message.
    std::function<void(const std::string& message)> ErrorBox;
    // A message box with one OK button.
    std::function<void(const std::string& text, TMsgKind kind)> MessageBox;
    // The open dialog: true with the chosen path, false when cancelled.
    std::function<bool(const TOpenFileRequest& request, std::string& chosen)> OpenFile;
    // The colour dialog, preset with `color`: true with the chosen colour.
    std::function<bool(int initial, int& chosen)> ChooseColor;
    // Starts a program detached in the folder; false with the reason when it
    // could not be started.
    std::function<bool(const std::string& program, const std::string& workingDirectory, std::string& error)>
        StartProgram;
    // Milliseconds of a monotonic clock, and a pause of the calling thread.
    std::function<long long()> MilliSeconds;
    std::function<void(int milliSeconds)> Sleep;
};

// The desktop in use; starts with the real one.
TDesktop& Desktop();
// The real desktop (for tests that replace only a part).
TDesktop RealDesktop();

void ShowErrorBox(const std::string& message);
void ShowMessage(const std::string& text, TMsgKind kind = TMsgKind::Information);

// The application's title: the error and message boxes carry it. Without one
// set, the executable's name.
void SetApplicationTitle(const std::string& title);
std::string ApplicationTitle();

}  // namespace ui
