// Lumavue's entry: its one window and the message loop. The program sets no
// title of its own and reads no command line; an exception that escapes the
// start or the loop is shown in the error box and the program ends.
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Guard.h"
#include "viewer/Main.h"

int main(int argc, char** argv) {
    ui::TApplication application(argc, argv);
    ui::Guarded([&application] {
        FormMain = new TFormMain;
        FormMain->show();
        ui::CenterOnScreen(FormMain);
        FormMain->activateWindow();
        application.exec();
    });
    ui::Guarded([] {
        delete FormMain;
        FormMain = nullptr;
    });
    return 0;
}
