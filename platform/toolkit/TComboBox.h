#pragma once

#include <QComboBox>
#include <functional>

// Combo box whose change event fires only when the item index changes, whoever
// changes it; the wheel over it steps the index by one item per event.
class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget *parent = nullptr);

    int itemIndex() const { return currentIndex(); }
    // The change handler runs inside Qt; its failure reaches the caller from here.
    void setItemIndex(int index);

    std::function<void()> onChange;

protected:
    void wheelEvent(QWheelEvent *event) override;
};
