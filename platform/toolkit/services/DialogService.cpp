#include "DialogService.h"

#include <QStringList>

QString qtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList lines;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        lines.append(QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]));
    return lines.join(QStringLiteral(";;"));
}
