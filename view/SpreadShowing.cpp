// Two pages a spread: the layout, the spread of the current page composed as one picture, and
// its label. Fit, zoom, turns, the wallpaper and the clipboard then take the spread as a whole.
#include "collection/Collection.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/toolkit/EventDispatch.h"
#include "platform/toolkit/LayoutSettling.h"
#include "view/PictureView.h"
#include "view/PicturesAhead.h"
#include "view/SpreadPictures.h"
#include "widgets/ImageView.h"

#include <exception>

namespace {

// "12-13/120": the pages of the spread in reading order, counted from 1, of the book's pages.
QString spreadPageText(const Spread &spread, int pages)
{
    const QString shown =
        spread.count == 1 ? QString::number(spread.first + 1)
                          : QStringLiteral("%1-%2").arg(spread.first + 1).arg(spread.last() + 1);
    return shown + u'/' + QString::number(pages);
}

// What the spread is made of: its page alone, or its two pages in screen order.
PictureCache::Source spreadSource(const Spread &spread, const Collection &collection,
                                  bool rightToLeft,
                                  const std::shared_ptr<WidePagesFound> &widePagesFound)
{
    if (spread.count == 1)
        return {{collection.entry(spread.first)}, {}};
    QStringList files;
    for (const int page : screenOrder(spread, rightToLeft))
        files.append(collection.entry(page));
    return {files, spreadJoin(rightToLeft, widePagesFound)};
}

} // namespace

void PictureView::setSpreadLayout(const SpreadLayout &layout)
{
    if (layout == spreads_)
        return;
    spreads_ = layout;
    picturesAhead_->setBudget(picturesAheadBudget(spreads_.on));
    emit spreadLayoutChanged(spreads_);
    showCurrent();
}

void PictureView::toggleSpreads()
{
    SpreadLayout layout = spreads_;
    layout.on = !layout.on;
    setSpreadLayout(layout);
}

void PictureView::setRightToLeft(bool rightToLeft)
{
    SpreadLayout layout = spreads_;
    layout.rightToLeft = rightToLeft;
    setSpreadLayout(layout);
}

void PictureView::toggleCoverAlone()
{
    SpreadLayout layout = spreads_;
    layout.coverAlone = !layout.coverAlone;
    setSpreadLayout(layout);
}

void PictureView::shiftSpreads()
{
    SpreadLayout layout = spreads_;
    layout.shifted = !layout.shifted;
    setSpreadLayout(layout);
}

Spread PictureView::spreadAt(int page) const
{
    if (!spreads_.on)
        return {page, 1};
    return spreadHolding(page, collection_.count(), spreads_,
                         [this](int index) { return widePages_.contains(index); });
}

// The list selects the first page of the spread: a page inside one moves the selection there,
// which shows the spread. A page found wide on decoding stands alone, and the pairing after it
// is made again.
void PictureView::showSpread(int index)
{
    Spread spread = spreadAt(index);
    if (spread.first != index) {
        collection_.setCurrentIndex(spread.first);
        return;
    }
    collection_.setShownIndex(index);
    if (Collection::isArchivePath(collection_.openedPath()))
        showArchiveSpread(spread);
    else
        showFileSpread(spread);
    spread = spreadAt(index);
    settlePendingLayouts();
    applyFit();
    image_.setScrollPosition(image_.viewGeometry().maxScroll() / 2);
    emit pictureSizeChanged(image_.bitmap().size());
    // As for a single page: an archive's entry by its name in the archive, a file by its own.
    const QString name = collection_.entry(spread.first);
    emit nameChanged(Collection::isArchivePath(collection_.openedPath()) ? name
                                                                         : Path::fileName(name));
    emit pageTextChanged(spreadPageText(spread, collection_.count()));
    decodeSpreadAhead(spread);
}

// A folder's spread comes ready from the pictures decoded ahead, or is made there and then, its
// two pages decoded at once.
void PictureView::showFileSpread(const Spread &spread)
{
    PictureCache::Picture picture;
    try {
        // Nothing is painted before the new spread is in, so the old one can go first.
        picture = picturesAhead_->take(
            spreadSource(spread, collection_, spreads_.rightToLeft, widePagesFound_),
            image_.heldBitmap(), [this] { image_.setBitmap(QImage()); });
    } catch (const std::exception &failure) {
        EventDispatch::logSwallowed("spread page", failure);
    }
    for (int page = spread.first; page <= spread.last(); ++page)
        if (widePagesFound_->contains(collection_.entry(page)))
            widePages_.insert(page);
    if (spread.count == 1 && picture.picture.width() > picture.picture.height())
        widePages_.insert(spread.first);
    image_.setBitmap(picture.picture, picture.companion);
}

// An archive's pages are read on this thread only, one after the other.
void PictureView::showArchiveSpread(Spread spread)
{
    // Nothing is painted before the new spread is in, so the old one can go first; composing
    // into it spares a fresh allocation when no one else holds it.
    QImage spare = image_.heldBitmap();
    image_.setBitmap(QImage());
    QImage first = decodePage(spread.first);
    spread = spreadAt(spread.first);
    QImage second = spread.count == 2 ? decodePage(spread.last()) : QImage();
    spread = spreadAt(spread.first);
    if (spread.count == 2 && !first.isNull() && !second.isNull()) {
        const bool rightToLeft = spreads_.rightToLeft;
        first = composeSpread(rightToLeft ? second : first, rightToLeft ? first : second,
                              std::move(spare));
    }
    second = QImage();
    image_.setBitmap(first);
}

QImage PictureView::decodePage(int index)
{
    QImage page;
    const auto load = [&](const QString &path) { page = picturesAhead_->take(path, {}).picture; };
    try {
        const QString &opened = collection_.openedPath();
        if (Collection::isArchivePath(opened))
            collection_.readArchiveEntry(opened, collection_.entry(index), load);
        else
            load(collection_.entry(index));
    } catch (const std::exception &failure) {
        EventDispatch::logSwallowed("spread page", failure);
    }
    if (page.width() > page.height())
        widePages_.insert(index);
    return page;
}

// The next spread made whole, as paging forward needs it, with the reduced copy the view will
// draw it from; an archive's entries are only ever read on this thread.
void PictureView::decodeSpreadAhead(const Spread &shown)
{
    QList<PictureCache::Source> sources;
    const int pages = collection_.count();
    if (!Collection::isArchivePath(collection_.openedPath()) && pages > shown.count) {
        const Spread next = spreadAt(shown.last() + 1 < pages ? shown.last() + 1 : 0);
        if (next != shown)
            sources.append(spreadSource(next, collection_, spreads_.rightToLeft, widePagesFound_));
    }
    picturesAhead_->preload(sources, reducedCopyFor(image_));
}
