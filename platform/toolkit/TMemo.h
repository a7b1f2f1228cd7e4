#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// Multi-line text box holding a list of lines.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget *parent = nullptr);

    QStringList lines() const;
    void setLines(const QStringList &lines);
    void insertLine(int index, const QString &line);
};
