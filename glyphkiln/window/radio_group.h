#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace glyphkiln {

/// A captioned group of radio buttons in one column, like the designer's radio group: `clicked`
/// fires only when the selection moves to another item (mouse or keyboard), never for the initial
/// selection or for a click on the item already selected.
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& caption, const QStringList& items, int itemIndex,
               QWidget* parent = nullptr);

    /// The selected item, counted from 0.
    int ItemIndex() const { return itemIndex_; }
    /// Selects an item as loading the initial selection does: no `clicked`.
    void SetItemIndex(int itemIndex);
    /// The radio buttons, top to bottom.
    const QList<QRadioButton*>& Items() const { return items_; }

signals:
    /// The selection has moved to another item.
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ArrangeItems();
    void Select(int index);
    void UpdateTabStop();

    QButtonGroup* group_;
    QList<QRadioButton*> items_;
    int itemIndex_;
};

}  // namespace glyphkiln
