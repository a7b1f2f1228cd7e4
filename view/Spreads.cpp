#include "view/Spreads.h"

#include <QPainter>
#include <algorithm>

Spread spreadHolding(int page, int pages, const SpreadLayout &layout, const WidePage &isWide)
{
    page = std::clamp(page, 0, std::max(0, pages - 1));
    const bool firstAlone = layout.coverAlone != layout.shifted;
    Spread spread;
    for (int first = 0; first < pages; first += spread.count) {
        const bool alone =
            (first == 0 && firstAlone) || first + 1 >= pages || isWide(first) || isWide(first + 1);
        spread = {first, alone ? 1 : 2};
        if (spread.last() >= page)
            return spread;
    }
    return {page, 1};
}

int nextSpreadStart(int page, int pages, const SpreadLayout &layout, const WidePage &isWide)
{
    const int next = spreadHolding(page, pages, layout, isWide).last() + 1;
    return next < pages ? next : 0;
}

int previousSpreadStart(int page, int pages, const SpreadLayout &layout, const WidePage &isWide)
{
    const int before = spreadHolding(page, pages, layout, isWide).first - 1;
    return spreadHolding(before < 0 ? pages - 1 : before, pages, layout, isWide).first;
}

QList<int> screenOrder(const Spread &spread, bool rightToLeft)
{
    if (spread.count == 1)
        return {spread.first};
    return rightToLeft ? QList<int>{spread.last(), spread.first}
                       : QList<int>{spread.first, spread.last()};
}

QImage composeSpread(const QImage &left, const QImage &right)
{
    const int height = std::max(left.height(), right.height());
    QImage spread(left.width() + right.width(), height, QImage::Format_ARGB32_Premultiplied);
    if (spread.isNull())
        return spread;
    spread.fill(Qt::black);
    QPainter painter(&spread);
    painter.drawImage(0, (height - left.height()) / 2, left);
    painter.drawImage(left.width(), (height - right.height()) / 2, right);
    return spread;
}
