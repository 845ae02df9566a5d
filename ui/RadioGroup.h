// A group box of radio buttons with an item index (-1: none chosen). The
// click handler runs whenever the index changes, whether the user clicks an
// item or code sets the index; setting the index it already has, or clicking
// the chosen item, runs nothing. Set from code, the handler runs at once
// inside the caller; clicked by the user, it runs guarded.
#pragma once

#include <QGroupBox>

#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace ui {

class TRadioGroup : public QGroupBox {
public:
    TRadioGroup(const std::string& caption, const std::vector<std::string>& items, int itemIndex,
                int columns = 1, QWidget* parent = nullptr);

    int ItemIndex() const { return itemIndex_; }
    // Clamped to -1 .. count-1.
    void SetItemIndex(int index);
    int Count() const { return static_cast<int>(buttons_.size()); }
    QRadioButton* Button(int index) const { return buttons_.at(static_cast<size_t>(index)); }

    std::function<void()> OnClick;

private:
    void Show(int index);
    void UserClicked(int index);

    std::vector<QRadioButton*> buttons_;
    QButtonGroup* group_;
    int itemIndex_ = -1;
};

}  // namespace ui
