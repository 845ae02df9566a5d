#include "ui/Desktop.h"

#include "platform/Process.h"
#include "ui/Color.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>

#include <chrono>

namespace ui {

namespace {

std::string& Title() {
    static std::string title;
    return title;
}

QWidget* DialogParent() { return QApplication::activeWindow(); }

void RealErrorBox(const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(ApplicationTitle()),
                    QString::fromStdString(message), QMessageBox::Ok, DialogParent());
    box.exec();
}

void RealMessageBox(const std::string& text, TMsgKind kind) {
    QMessageBox::Icon icon = kind == TMsgKind::Error     ? QMessageBox::Critical
                             : kind == TMsgKind::Warning ? QMessageBox::Warning
                                                         : QMessageBox::NoIcon;
    QMessageBox box(icon, QString::fromStdString(ApplicationTitle()), QString::fromStdString(text),
                    QMessageBox::Ok, DialogParent());
    box.exec();
}

// "Protein Structure File|*.ccc" -> "Protein Structure File (*.ccc)"
QString QtFilter(const std::string& filter) {
    if (filter.empty()) return QString();
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        result << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return result.join(";;");
}

bool RealOpenFile(const TOpenFileRequest& request, std::string& chosen) {
    QFileDialog dialog(DialogParent(), QString::fromStdString(request.Title),
                       QString::fromStdString(request.InitialDir), QtFilter(request.Filter));
    dialog.setFileMode(request.MustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!request.DefaultExt.empty()) {
        std::string ext = request.DefaultExt;
        if (ext[0] == '.') ext.erase(0, 1);
        dialog.setDefaultSuffix(QString::fromStdString(ext));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    chosen = dialog.selectedFiles().front().toStdString();
    return true;
}

bool RealChooseColor(int initial, int& chosen) {
    QColor c = QColorDialog::getColor(ToQColor(initial), DialogParent());
    if (!c.isValid()) return false;
    chosen = FromQColor(c);
    return true;
}

bool RealStartProgram(const std::string& program, const std::string& workingDirectory, std::string& error) {
    return platform::StartDetached(program, {}, workingDirectory, &error);
}

long long RealMilliSeconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void RealSleep(int milliSeconds) {
    if (milliSeconds > 0) QThread::msleep(static_cast<unsigned long>(milliSeconds));
}

}  // namespace

TDesktop RealDesktop() {
    TDesktop d;
    d.ErrorBox = RealErrorBox;
    d.MessageBox = RealMessageBox;
    d.OpenFile = RealOpenFile;
    d.ChooseColor = RealChooseColor;
    d.StartProgram = RealStartProgram;
    d.MilliSeconds = RealMilliSeconds;
    d.Sleep = RealSleep;
    return d;
}

TDesktop& Desktop() {
    static TDesktop desktop = RealDesktop();
    return desktop;
}

void ShowErrorBox(const std::string& message) { Desktop().ErrorBox(message); }

void ShowMessage(const std::string& text, TMsgKind kind) { Desktop().MessageBox(text, kind); }

void SetApplicationTitle(const std::string& title) {
    Title() = title;
    QCoreApplication::setApplicationName(QString::fromStdString(title));
}

std::string ApplicationTitle() {
    // An application that sets no title goes by its executable's name.
    if (!Title().empty() || !QCoreApplication::instance()) return Title();
    return QCoreApplication::applicationName().toStdString();
}

}  // namespace ui
