// A bare Qt program with what Velmora's windows use (widgets, a GL widget,
// the X display): the leaks it shows under LeakSanitizer come from the
// libraries beneath Qt, and are all that lsan.supp may suppress.
#include <QApplication>
#include <QLabel>
#include <QOpenGLWidget>
#include <QTimer>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    // Needs the X display of xvfb-run; 77 tells ctest it was skipped.
    if (qgetenv("DISPLAY").isEmpty()) return 77;
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("Velmora"));
    layout->addWidget(new QOpenGLWidget);
    window.resize(320, 240);
    window.show();
    QTimer::singleShot(300, &app, &QApplication::quit);
    return app.exec();
}
