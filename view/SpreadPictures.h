#pragma once

#include "platform/runtime/imaging/PictureCache.h"

#include <QSet>
#include <QString>
#include <memory>
#include <mutex>

// Pages found wider than high while spreads are made on the decoding thread, for the view to
// learn when it takes the spread.
class WidePagesFound {
public:
    void add(const QString &path);
    bool contains(const QString &path) const;
    void clear();

private:
    mutable std::mutex mutex_;
    QSet<QString> paths_;
};

// Makes the spread of two page files given in screen order, left to right, as composeSpread()
// lays them out: each page is decoded straight into its half of the spread, the two at once,
// so that no page is held beside the spread and a spread takes about as long as one page.
// When either page is wider than high, it is recorded in `found` and the page first in reading
// order is made alone, as the view then shows it; so too when the other page does not load.
PictureCache::Join spreadJoin(bool rightToLeft, std::shared_ptr<WidePagesFound> found);
