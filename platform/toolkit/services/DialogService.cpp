#include "DialogService.h"

#include "platform/toolkit/EventDispatch.h"

#include <QStringList>

QString qtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList lines;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        lines.append(QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]));
    return lines.join(QStringLiteral(";;"));
}

void DialogService::failureBox(const QString &failureText)
{
    errorBox(EventDispatch::errorBoxText(failureText));
}

FailureBoxes::FailureBoxes(DialogService &dialogs)
{
    EventDispatch::setErrorReporter([&dialogs](const QString &text) { dialogs.failureBox(text); });
}

FailureBoxes::~FailureBoxes()
{
    EventDispatch::setErrorReporter({});
}
