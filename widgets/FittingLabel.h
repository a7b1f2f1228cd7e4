#pragma once

#include <QLabel>

// Text label, vertically centred, text starting at the left. A text wider than the
// label is drawn in a smaller font rather than cut off, down to a legible minimum.
class FittingLabel : public QLabel {
public:
    explicit FittingLabel(const QString &text = {}, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
