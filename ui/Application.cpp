#include "ui/Application.h"

#include "ui/Desktop.h"

#include <clocale>
#include <exception>

namespace ui {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Qt takes the user's locale for the C library too; numbers in files and
    // controls must keep their "." whatever the user's language.
    std::setlocale(LC_NUMERIC, "C");
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowErrorBox(e.what());
    } catch (...) {
        ShowErrorBox("");
    }
    return false;
}

}  // namespace ui
