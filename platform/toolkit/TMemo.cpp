#include "TMemo.h"

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

QStringList TMemo::lines() const
{
    return toPlainText().split(QLatin1Char('\n'));
}

void TMemo::setLines(const QStringList &lines)
{
    setPlainText(lines.join(QLatin1Char('\n')));
}

void TMemo::insertLine(int index, const QString &line)
{
    QStringList all = lines();
    all.insert(std::clamp(index, 0, int(all.size())), line);
    setLines(all);
}
