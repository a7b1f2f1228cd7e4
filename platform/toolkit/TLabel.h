#pragma once

#include <QLabel>

// Text label, vertically centred, text starting at the left.
class TLabel : public QLabel {
public:
    explicit TLabel(const QString &text = {}, QWidget *parent = nullptr) : QLabel(text, parent)
    {
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
};
