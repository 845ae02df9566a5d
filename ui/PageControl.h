// Pages with tabs. Code turns the pages (SetActivePageIndex); the hidden
// page's hide handler and then the shown page's show handler run at once,
// inside the caller. A user's click on a tab first asks OnChanging, which may
// refuse; allowed, the page turns the same way, guarded.
#pragma once

#include "ui/Guard.h"

#include <QTabWidget>

#include <functional>
#include <string>
#include <vector>

namespace ui {

class TPageControl : public TGuardedEvents<QTabWidget> {
public:
    explicit TPageControl(QWidget* parent = nullptr);

    // Adds a page; returns its index.
    int AddPage(QWidget* page, const std::string& caption);
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int index);

    void SetOnShow(int page, std::function<void()> handler);
    void SetOnHide(int page, std::function<void()> handler);
    // Called before a user's tab click turns the page; setting allow to false refuses it.
    std::function<void(bool& allow)> OnChanging;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UserWantsPage(int index);

    struct THandlers {
        std::function<void()> OnShow, OnHide;
    };
    std::vector<THandlers> handlers_;
};

}  // namespace ui
