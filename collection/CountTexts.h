#pragma once

#include <QString>

// The number of listed pictures as the count label shows it.
inline QString fileCountText(int count)
{
    return QString::number(count) + QStringLiteral("枚");
}

// The place of the shown entry, counted from 1, as the page label shows it.
inline QString pageNumberText(int index)
{
    return QString::number(index + 1) + QStringLiteral("枚目");
}
