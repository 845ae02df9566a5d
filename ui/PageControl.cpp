#include "ui/PageControl.h"

#include "ui/Guard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>

namespace ui {

TPageControl::TPageControl(QWidget* parent) : TGuardedEvents(parent) {
    tabBar()->setFocusPolicy(Qt::NoFocus);
    // Every user request on the tabs passes through UserWantsPage.
    tabBar()->installEventFilter(this);
}

int TPageControl::AddPage(QWidget* page, const std::string& caption) {
    handlers_.emplace_back();
    return addTab(page, QString::fromStdString(caption));
}

void TPageControl::SetOnShow(int page, std::function<void()> handler) {
    handlers_.at(static_cast<size_t>(page)).OnShow = std::move(handler);
}

void TPageControl::SetOnHide(int page, std::function<void()> handler) {
    handlers_.at(static_cast<size_t>(page)).OnHide = std::move(handler);
}

void TPageControl::SetActivePageIndex(int index) {
    if (index < 0 || index >= count() || index == currentIndex()) return;
    const int old = currentIndex();
    setCurrentIndex(index);
    if (old >= 0 && handlers_[static_cast<size_t>(old)].OnHide) handlers_[static_cast<size_t>(old)].OnHide();
    if (handlers_[static_cast<size_t>(index)].OnShow) handlers_[static_cast<size_t>(index)].OnShow();
}

void TPageControl::UserWantsPage(int index) {
    if (index < 0 || index == currentIndex()) return;
    Guarded([&] {
        bool allow = true;
        if (OnChanging) OnChanging(allow);
        if (allow) SetActivePageIndex(index);
    });
}

bool TPageControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != tabBar()) return QTabWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) UserWantsPage(tabBar()->tabAt(e->position().toPoint()));
            return true;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        case QEvent::KeyPress:
            return true;
        default:
            return QTabWidget::eventFilter(watched, event);
    }
}

void TPageControl::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab || event->key() == Qt::Key_PageUp ||
                 event->key() == Qt::Key_PageDown)) {
        const bool back = event->key() == Qt::Key_Backtab || event->key() == Qt::Key_PageUp ||
                          (event->modifiers() & Qt::ShiftModifier);
        if (count() > 0) UserWantsPage((currentIndex() + (back ? count() - 1 : 1)) % count());
        event->accept();
        return;
    }
    QTabWidget::keyPressEvent(event);
}

}  // namespace ui
