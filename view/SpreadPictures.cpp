#include "view/SpreadPictures.h"

#include "platform/runtime/imaging/Bitmap.h"
#include "platform/runtime/imaging/ImageDecoder.h"
#include "view/Spreads.h"

#include <algorithm>
#include <future>
#include <new>

void WidePagesFound::add(const QString &path)
{
    const std::lock_guard lock(mutex_);
    paths_.insert(path);
}

bool WidePagesFound::contains(const QString &path) const
{
    const std::lock_guard lock(mutex_);
    return paths_.contains(path);
}

void WidePagesFound::clear()
{
    const std::lock_guard lock(mutex_);
    paths_.clear();
}

namespace {

bool isWide(QSize size)
{
    return size.width() > size.height();
}

// The window of `spread` a page of `size` takes, `left` pixels from its left edge and centred
// in its height. It shares the spread's pixels, so that decoding into it writes the spread.
QImage pageWindow(QImage &spread, int left, QSize size)
{
    const int top = (spread.height() - size.height()) / 2;
    uchar *const corner = spread.bits() + qsizetype(top) * spread.bytesPerLine() + left * 4;
    return QImage(corner, size.width(), size.height(), spread.bytesPerLine(),
                  QImage::Format_ARGB32_Premultiplied);
}

// Both pages decoded whole and copied side by side, for pictures whose size only decoding tells.
QImage composedAfterDecoding(const QString &left, const QString &right, const QString &first,
                             WidePagesFound &found)
{
    const QString &second = first == left ? right : left;
    QImage firstPage = ImageDecoder::load(first);
    QImage secondPage;
    try {
        secondPage = ImageDecoder::load(second);
    } catch (...) {
        return firstPage;
    }
    const bool firstWide = isWide(firstPage.size());
    const bool secondWide = isWide(secondPage.size());
    if (firstWide)
        found.add(first);
    if (secondWide)
        found.add(second);
    if (firstWide || secondWide)
        return firstPage;
    return first == left ? composeSpread(firstPage, secondPage)
                         : composeSpread(secondPage, firstPage);
}

QImage makeSpread(const QString &left, const QString &right, bool rightToLeft,
                  WidePagesFound &found)
{
    const QString &first = rightToLeft ? right : left;
    const QString &second = rightToLeft ? left : right;
    const QSize firstSize = ImageDecoder::loadedSize(first);
    QSize secondSize;
    try {
        secondSize = ImageDecoder::loadedSize(second);
    } catch (...) {
        return ImageDecoder::load(first);
    }
    if (!firstSize.isValid() || !secondSize.isValid())
        return composedAfterDecoding(left, right, first, found);
    if (isWide(firstSize))
        found.add(first);
    if (isWide(secondSize))
        found.add(second);
    if (isWide(firstSize) || isWide(secondSize))
        return ImageDecoder::load(first);

    const QSize leftSize = rightToLeft ? secondSize : firstSize;
    const QSize rightSize = rightToLeft ? firstSize : secondSize;
    QImage spread = imaging::newBitmap(QSize(leftSize.width() + rightSize.width(),
                                             std::max(leftSize.height(), rightSize.height())));
    if (spread.isNull())
        throw std::bad_alloc();
    spread.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    if (leftSize.height() != rightSize.height())
        spread.fill(Qt::black);
    // A page that does not decode as its head promised (a file changed since, a broken
    // one) is left to the decode of whole pages, which fails or shows the first page alone.
    try {
        QImage leftWindow = pageWindow(spread, 0, leftSize);
        QImage rightWindow = pageWindow(spread, leftSize.width(), rightSize);
        QImage &secondWindow = rightToLeft ? leftWindow : rightWindow;
        auto secondDecoded =
            std::async(std::launch::async, [&] { ImageDecoder::loadInto(second, secondWindow); });
        ImageDecoder::loadInto(first, rightToLeft ? rightWindow : leftWindow);
        secondDecoded.get();
    } catch (...) {
        spread = QImage();
        return composedAfterDecoding(left, right, first, found);
    }
    return spread;
}

} // namespace

PictureCache::Join spreadJoin(bool rightToLeft, std::shared_ptr<WidePagesFound> found)
{
    return [rightToLeft, found = std::move(found)](const QStringList &files) {
        return makeSpread(files.at(0), files.at(1), rightToLeft, *found);
    };
}
