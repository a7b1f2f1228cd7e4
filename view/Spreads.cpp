#include "view/Spreads.h"

#include <algorithm>
#include <cstring>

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

// Rows are copied as they are: the view draws from premultiplied 32-bit pictures, and an
// opaque 32-bit one holds the same bytes, so a spread costs no conversion and no painting.
QImage composeSpread(const QImage &left, const QImage &right, QImage spare)
{
    const auto asViewDraws = [](const QImage &page) {
        return page.format() == QImage::Format_RGB32 ||
                       page.format() == QImage::Format_ARGB32_Premultiplied
                   ? page
                   : page.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const QImage pages[] = {asViewDraws(left), asViewDraws(right)};
    const int height = std::max(left.height(), right.height());
    const QSize size(left.width() + right.width(), height);
    QImage spread = spare.size() == size && spare.format() == QImage::Format_ARGB32_Premultiplied
                        ? std::move(spare)
                        : QImage(size, QImage::Format_ARGB32_Premultiplied);
    if (spread.isNull())
        return spread;
    if (left.height() != right.height())
        spread.fill(Qt::black);
    int x = 0;
    for (const QImage &page : pages) {
        const int top = (height - page.height()) / 2;
        const size_t rowBytes = size_t(page.width()) * 4;
        for (int y = 0; y < page.height(); ++y)
            std::memcpy(spread.scanLine(top + y) + size_t(x) * 4, page.constScanLine(y), rowBytes);
        x += page.width();
    }
    return spread;
}
