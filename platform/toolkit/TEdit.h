#pragma once

#include <QLineEdit>

// One-line text box. Keys it uses (caret keys, typed characters) stay with it;
// every other key goes on to the window.
class TEdit : public QLineEdit {
public:
    explicit TEdit(QWidget *parent = nullptr) : QLineEdit(parent) {}
};
