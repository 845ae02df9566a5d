// The application object: Qt's, with a last guard around every event, so an
// exception that some handler did not catch still ends in the error box
// instead of unwinding through Qt. Numbers stay locale-free (C numeric
// locale) whatever the user's language.
#pragma once

#include <QApplication>

namespace ui {

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ui
