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
    void setItemIndex(int index) { setCurrentIndex(index); }

    std::function<void()> onChange;

protected:
    void wheelEvent(QWheelEvent *event) override;
};
