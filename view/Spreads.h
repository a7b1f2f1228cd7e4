#pragma once

#include <QImage>
#include <QList>
#include <functional>

// How a book is laid out: one page at a time, or two pages side by side as one picture (a
// spread), read right to left (the earlier page on the right) or left to right, the first page
// alone as the cover or paired, and the whole pairing shifted by one page to mend a book whose
// spreads come out one page off.
struct SpreadLayout {
    bool on = false;
    bool rightToLeft = true;
    bool coverAlone = true;
    bool shifted = false;

    bool operator==(const SpreadLayout &) const = default;
};

// The pages of one spread in reading order.
struct Spread {
    int first = 0;
    int count = 1;

    int last() const { return first + count - 1; }
    bool operator==(const Spread &) const = default;
};

// Whether a page is wider than it is high, so that it fills a spread alone. Pages not known to
// be wide are taken as upright.
using WidePage = std::function<bool(int page)>;

// The spread holding `page` of a book of `pages`: paired from the start, the first page alone
// when the cover stands alone (the shift turns that round), a wide page alone, and every other
// page with the next one unless that one is wide or there is none.
Spread spreadHolding(int page, int pages, const SpreadLayout &layout, const WidePage &isWide);

// The first page of the spread after the one holding `page`, the first spread after the last.
int nextSpreadStart(int page, int pages, const SpreadLayout &layout, const WidePage &isWide);
// The first page of the spread before the one holding `page`, the last spread before the first.
int previousSpreadStart(int page, int pages, const SpreadLayout &layout, const WidePage &isWide);

// The pages of a spread as they stand on screen, left to right.
QList<int> screenOrder(const Spread &spread, bool rightToLeft);

// Two pages as one picture, side by side in screen order, each centred in the height of the
// taller one on black. A spare picture of the right size is written over instead of a new one:
// a fresh picture of a spread's size costs more in the system's page faults than the copying.
QImage composeSpread(const QImage &left, const QImage &right, QImage spare = {});
