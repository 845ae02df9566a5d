// Lumavue's entry: its one window and the message loop. The program sets no
// title of its own and reads no command line.
#include "ui/Application.h"
#include "ui/Desktop.h"
#include "ui/Guard.h"
#include "viewer/Main.h"

#include <exception>

int main(int argc, char** argv) {
    ui::TApplication application(argc, argv);
    try {
        FormMain = new TFormMain;
        FormMain->show();
        application.exec();
    } catch (const std::exception& e) {
        ui::ShowErrorBox(e.what());
    } catch (...) {
        ui::ShowErrorBox("");
    }
    ui::Guarded([] {
        delete FormMain;
        FormMain = nullptr;
    });
    return 0;
}
