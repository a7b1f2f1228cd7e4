#pragma once

#include <QString>
#include <stdexcept>

// A failed platform operation. The text is what the user reads in the error box,
// so it is carried as the exact message (UTF-8 in what()).
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString &text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromUtf8(what()); }
};
