#include "glyphkiln/window/radio_group.h"

#include <QButtonGroup>
#include <QEvent>
#include <QRadioButton>

namespace glyphkiln {

namespace {
// The designer's radio group places its items below the caption line, evenly down the box.
constexpr int kItemLeft = 8;
constexpr int kSideMargins = 10;
constexpr int kCaptionGap = 1;
constexpr int kBottomMargin = 5;
}  // namespace

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int itemIndex,
                       QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)), itemIndex_(itemIndex) {
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], this);
        group_->addButton(item, i);
        items_.append(item);
    }
    if (itemIndex_ >= 0 && itemIndex_ < items_.size()) items_[itemIndex_]->setChecked(true);
    // Connected after the initial selection, so loading it runs nothing.
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) Select(id);
    });
    UpdateTabStop();
    ArrangeItems();
}

void RadioGroup::SetItemIndex(int itemIndex) {
    if (itemIndex < 0 || itemIndex >= items_.size()) return;
    // Set first, so the toggle that follows is not a move.
    itemIndex_ = itemIndex;
    items_[itemIndex]->setChecked(true);
    UpdateTabStop();
}

void RadioGroup::Select(int index) {
    if (index == itemIndex_) return;
    itemIndex_ = index;
    UpdateTabStop();
    emit clicked();
}

void RadioGroup::UpdateTabStop() {
    // The tab key stops at the group once, on its selected item; the arrow keys move inside it.
    for (int i = 0; i < items_.size(); ++i)
        items_[i]->setFocusPolicy(i == itemIndex_ ? Qt::StrongFocus : Qt::ClickFocus);
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    ArrangeItems();
}

void RadioGroup::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) ArrangeItems();
}

void RadioGroup::ArrangeItems() {
    if (items_.isEmpty()) return;
    const int count = int(items_.size());
    const int captionHeight = fontMetrics().height();
    const int room = std::max(0, height() - captionHeight - kBottomMargin);
    const int itemHeight = room / count;
    const int top = captionHeight + kCaptionGap + (room % count) / 2;
    const int itemWidth = std::max(0, width() - kSideMargins);
    for (int i = 0; i < count; ++i)
        items_[i]->setGeometry(kItemLeft, top + i * itemHeight, itemWidth, itemHeight);
}

}  // namespace glyphkiln
