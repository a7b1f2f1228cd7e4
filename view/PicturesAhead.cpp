#include "view/PicturesAhead.h"

#include "collection/Collection.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/imaging/ImageDecoder.h"
#include "view/StartJpeg.h"
#include "widgets/ImagePyramid.h"
#include "widgets/ImageView.h"

namespace {

// Room for one 6000 x 4000 photo decoded ahead beside the one on screen (both neighbours of
// smaller pictures), which keeps paging within the memory of viewers that decode nothing ahead.
constexpr qint64 Budget = qint64(160) << 20;

// One upright 4000 x 6000 page of a spread, beside the budget of single pictures.
constexpr qint64 SpreadPage = qint64(96) << 20;

std::unique_ptr<PictureCache> makeCache(PictureCache::Decode decode = ImageDecoder::load)
{
    auto cache = std::make_unique<PictureCache>(Budget, std::move(decode));
    cache->setSizeOf(ImageDecoder::loadedSize);
    return cache;
}

// Made at process start, until the view takes it.
std::unique_ptr<PictureCache> &startCache()
{
    static std::unique_ptr<PictureCache> cache;
    return cache;
}

} // namespace

qint64 picturesAheadBudget(bool spreads)
{
    return spreads ? Budget + SpreadPage : Budget;
}

std::unique_ptr<PictureCache> takePicturesAhead()
{
    if (startCache())
        return std::move(startCache());
    return makeCache();
}

void decodeStartPictureAhead(const QStringList &commandLine)
{
    if (commandLine.isEmpty())
        return;
    // Only an image file opens on itself; anything else would be read for nothing.
    const QString path = Path::absolute(commandLine.front());
    if (!Collection::imageExtensions().contains(Path::asciiLower(Path::extension(path))))
        return;
    startCache() = makeCache([](const QString &file) {
        QImage early = StartJpeg::take(file);
        return early.isNull() ? ImageDecoder::load(file) : early;
    });
    // A whole decode ahead would take the time and the memory that the stand-in spares.
    if (!StartJpeg::mayStandIn(path))
        startCache()->preload({path});
}

void decodeNeighboursAhead(PictureCache &cache, const Collection &collection,
                           const ImageView &viewer, int shown, int previous)
{
    QStringList paths;
    if (!Collection::isArchivePath(collection.openedPath()))
        for (const int neighbour : neighboursToPreload(collection.count(), shown, previous))
            paths.append(collection.entry(neighbour));
    // Neighbours are mostly of one size, so each is also reduced as this one is drawn.
    cache.preload(paths, reducedCopyFor(viewer));
}

PictureCache::Companion reducedCopyFor(const ImageView &viewer)
{
    const int level = viewer.drawingLevel();
    if (level == 0)
        return {};
    return [level](const QImage &picture) { return ImagePyramid::reduced(picture, level); };
}
