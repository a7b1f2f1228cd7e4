#include "PixelProbe.h"

#include <QColor>

bool PixelProbe::take(QStringList &arguments)
{
    const qsizetype optionAt = arguments.indexOf(QStringLiteral("--pixel"));
    if (optionAt < 0)
        return true;
    if (optionAt + 1 >= arguments.size())
        return false;
    const QStringList coordinates = arguments.at(optionAt + 1).split(u',');
    arguments.remove(optionAt, 2);
    if (coordinates.size() != 2)
        return false;
    bool validX = false;
    bool validY = false;
    at = QPoint(coordinates[0].toInt(&validX), coordinates[1].toInt(&validY));
    return validX && validY && at.x() >= 0 && at.y() >= 0;
}

QString PixelProbe::describe(const QImage &picture) const
{
    if (!picture.valid(at))
        return QStringLiteral("outside");
    const QColor colour = picture.pixelColor(at);
    return QStringLiteral("%1,%2,%3,%4")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}
