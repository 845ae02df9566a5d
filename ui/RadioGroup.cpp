#include "ui/RadioGroup.h"

#include "ui/Guard.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

namespace ui {

TRadioGroup::TRadioGroup(const std::string& caption, const std::vector<std::string>& items, int itemIndex,
                         int columns, QWidget* parent)
    : QGroupBox(QString::fromStdString(caption), parent), group_(new QButtonGroup(this)) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setVerticalSpacing(0);
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    for (size_t i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(QString::fromStdString(items[i]), this);
        buttons_.push_back(b);
        group_->addButton(b, static_cast<int>(i));
        layout->addWidget(b, static_cast<int>(i) % rows, static_cast<int>(i) / rows);
    }
    itemIndex_ = std::clamp(itemIndex, -1, Count() - 1);
    Show(itemIndex_);
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) { UserClicked(id); });
}

void TRadioGroup::Show(int index) {
    // An exclusive group cannot show "none chosen"; lift it for that moment.
    group_->setExclusive(false);
    for (int i = 0; i < Count(); ++i) buttons_[static_cast<size_t>(i)]->setChecked(i == index);
    group_->setExclusive(true);
}

void TRadioGroup::SetItemIndex(int index) {
    index = std::clamp(index, -1, Count() - 1);
    if (index == itemIndex_) return;
    itemIndex_ = index;
    Show(index);
    if (OnClick) OnClick();
}

void TRadioGroup::UserClicked(int index) {
    if (index == itemIndex_) return;
    itemIndex_ = index;
    Show(index);
    if (OnClick) Guarded(OnClick);
}

}  // namespace ui
