#include "view/PicturesAhead.h"

#include "collection/Collection.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/imaging/ImageDecoder.h"
#include "view/StandIn.h"
#include "view/StartJpeg.h"
#include "widgets/ImagePyramid.h"
#include "widgets/ImageView.h"

#include <mutex>
#include <utility>

namespace {

// Room for one 6000 x 4000 photo decoded ahead beside the one on screen (both neighbours of
// smaller pictures), which keeps paging within the memory of viewers that decode nothing ahead.
constexpr qint64 Budget = qint64(160) << 20;

// One upright 4000 x 6000 page of a spread, beside the budget of single pictures.
constexpr qint64 SpreadPage = qint64(96) << 20;

// The fit the pictures decoded from now on are shown in, asked on the decoding thread.
class ShownFit {
public:
    void set(FitMode mode, QSizeF view)
    {
        const std::lock_guard lock(mutex_);
        mode_ = mode;
        view_ = view;
    }
    std::pair<FitMode, QSizeF> get() const
    {
        const std::lock_guard lock(mutex_);
        return {mode_, view_};
    }

private:
    mutable std::mutex mutex_;
    FitMode mode_ = FitMode::Manual;
    QSizeF view_;
};

ShownFit &shownFit()
{
    static ShownFit fit;
    return fit;
}

// A JPEG that a fit shows at half its size or less is decoded as its stand-in; anything else
// by `whole`.
PictureCache::Decode decodingAsShown(PictureCache::Decode whole)
{
    return [whole = std::move(whole)](const QString &path) {
        const auto [mode, view] = shownFit().get();
        StandIn standIn = decodeStandIn(path, mode, view);
        return standIn.picture.isNull() ? whole(path) : carryingStandIn(std::move(standIn));
    };
}

std::unique_ptr<PictureCache> makeCache(PictureCache::Decode decode = ImageDecoder::load)
{
    auto cache = std::make_unique<PictureCache>(Budget, decodingAsShown(std::move(decode)));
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
    // The start's own decode makes the first picture's stand-in; the fit of what comes after is
    // known once the window shows it.
    fitPicturesAhead(FitMode::Manual, {});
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

void fitPicturesAhead(FitMode mode, QSizeF view)
{
    shownFit().set(mode, view);
}

PictureCache::Companion reducedCopyFor(const ImageView &viewer)
{
    const int level = viewer.drawingLevel();
    if (level == 0)
        return {};
    // A stand-in is reduced already, and the view makes what it lacks from it.
    return [level](const QImage &picture) {
        return standInCarriedBy(picture) ? QImage() : ImagePyramid::reduced(picture, level);
    };
}
