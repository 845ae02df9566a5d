// Velmora's entry: the application titled "Velmora", its five windows and
// the message loop. The program reads no command line.
#include "ui/Application.h"
#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/Guard.h"
#include "workbench/Main.h"

#include <exception>

int main(int argc, char** argv) {
    ui::TApplication application(argc, argv);
    try {
        ui::SetApplicationTitle("Velmora");
        CreateForms();
        FormMain->show();
        ui::CenterOnScreen(FormMain);
        FormMain->activateWindow();
        application.exec();
    } catch (const std::exception& e) {
        ui::ShowErrorBox(e.what());
    } catch (...) {
        ui::ShowErrorBox("");
    }
    ui::Guarded(DestroyForms);
    return 0;
}
