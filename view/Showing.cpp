// Showing the current entry: loading, fitting, centring, and what the top row says of it.
#include "collection/Collection.h"
#include "collection/CountTexts.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/imaging/ImageDecoder.h"
#include "platform/runtime/imaging/PictureFrames.h"
#include "platform/runtime/imaging/SlowPicture.h"
#include "platform/toolkit/Countdown.h"
#include "platform/toolkit/EventDispatch.h"
#include "platform/toolkit/LayoutSettling.h"
#include "platform/toolkit/services/BusyCursor.h"
#include "view/Animation.h"
#include "view/PictureView.h"
#include "view/PicturesAhead.h"
#include "view/SpreadPictures.h"
#include "view/StandIn.h"
#include "view/StartJpeg.h"
#include "widgets/ImageView.h"
#include "widgets/StepSlider.h"

#include <exception>
#include <optional>

namespace {

// Every picture opens on its centre, at any scale and however often it is shown: the middle of
// the scroll range in each axis that scrolls. The view itself keeps the scroll position of the
// picture before, which would leave a large picture wherever its predecessor was looked at.
void centre(ImageView &viewer)
{
    const QPointF range = viewer.viewGeometry().maxScroll();
    viewer.setScrollPosition(range / 2);
}

} // namespace

PictureView::PictureView(ImageView &image, StepSlider &seekBar, Collection &collection,
                         CursorService &cursor)
    : image_(image), seekBar_(seekBar), collection_(collection), cursor_(cursor),
      picturesAhead_(takePicturesAhead()), animation_(std::make_unique<Animation>(image)),
      widePagesFound_(std::make_shared<WidePagesFound>())
{
    setSlideCountdown(makeTimerCountdown());
    connect(animation_.get(), &Animation::frameShown, this, &PictureView::pictureSizeChanged);
    connect(&image_, &ImageView::waitingForPicture, this, [this](bool waiting) {
        if (waiting)
            waitingCursor_.emplace(cursor_, true);
        else
            waitingCursor_.reset();
    });
}

PictureView::~PictureView() = default;

// Shows the entry that has become current and numbers it.
void PictureView::showCurrent()
{
    const int index = collection_.currentIndex();
    if (index < 0 || index >= collection_.count())
        return;
    animation_->stop();
    // A page of a spread is drawn whole, and an archive's entry is gone once shown.
    const bool alone = !spreads_.on && !Collection::isArchivePath(collection_.openedPath());
    fitPicturesAhead(alone ? fitMode_ : FitMode::Manual, image_.visibleSize());
    if (spreads_.on)
        return showSpread(index);
    const int previous = collection_.shownIndex();
    collection_.setShownIndex(index);
    const QString &opened = collection_.openedPath();
    if (Collection::isArchivePath(opened))
        showArchiveEntry(opened, index);
    else
        showFile(collection_.entry(index));
    emit pageTextChanged(pageNumberText(collection_.shownIndex()));
    decodeNeighboursAhead(*picturesAhead_, collection_, image_, index, previous);
}

void PictureView::showPageNumber()
{
    emit pageTextChanged(pageNumberText(collection_.shownIndex()));
}

void PictureView::clear()
{
    animation_->stop();
    widePages_.clear();
    widePagesFound_->clear();
    image_.fillBitmap(0xFF000000);
    emit pageTextChanged(QString());
    emit nameChanged(QString());
}

// Loads the file into the view at the current fit; a picture that does not load leaves the
// view empty and the labels as they were.
void PictureView::showFile(const QString &path)
{
    try {
        // The start's stand-in is asked for first: telling a slow picture reads the file's head,
        // which the stand-in spares.
        if (!showStartStandIn(path)) {
            const BusyCursor busy(cursor_,
                                  !picturesAhead_->holdsFinished(path) && isSlowPicture(path));
            // Nothing is painted before the new picture is in, so the old one can go first.
            const PictureCache::Picture picture = picturesAhead_->take(
                path, image_.heldBitmap(), [this] { image_.setBitmap(QImage()); });
            if (std::optional<StandIn> standIn = standInCarriedBy(picture.picture)) {
                showStandIn(path, std::move(*standIn));
            } else {
                image_.setBitmap(picture.picture, picture.companion);
                image_.setDrawing(ImageDecoder::drawingText(path));
            }
        }
        // The fit and the centre are those of the view as the user will see it: a bar hidden
        // or shown just before (an open hides the thumbnail strip) has given up its space.
        settlePendingLayouts();
        applyFit();
        centre(image_);
        emit pictureSizeChanged(image_.pictureSize());
        emit nameChanged(Path::fileName(path));
    } catch (const std::exception &failure) {
        EventDispatch::logSwallowed("showFile", failure);
        image_.setBitmap(QImage());
        return;
    }
    playFrames(path);
}

// The start's stand-in for the picture of `path`, when it made one.
bool PictureView::showStartStandIn(const QString &path)
{
    // The start shows its picture twice (the open, then the entry it lands on): the stand-in
    // stays for the second, or the whole picture would be decoded after all.
    if (image_.holdsStandIn() && path == standInPath_)
        return true;
    StandIn standIn = StartJpeg::takeStandIn(path);
    if (standIn.picture.isNull())
        return false;
    showStandIn(path, std::move(standIn));
    return true;
}

// The whole picture is decoded from the file when the view needs it, under the busy cursor
// where the view waits for it, as for a slow picture.
void PictureView::showStandIn(const QString &path, StandIn standIn)
{
    image_.setStandIn(standIn.picture, standIn.halvings, standIn.size, [path] {
        try {
            return ImageDecoder::load(path);
        } catch (const std::exception &failure) {
            EventDispatch::logSwallowed("full picture", failure);
            return QImage();
        }
    });
    standInPath_ = path;
}

// The file is read here, while it is there to read: an archive's entry is deleted once shown.
// Its frames are decoded elsewhere.
void PictureView::playFrames(const QString &path)
{
    animation_->stop();
    try {
        const QByteArray bytes = framedPictureBytes(path);
        if (!bytes.isEmpty())
            animation_->play(bytes, path);
    } catch (const std::exception &failure) {
        EventDispatch::logSwallowed("frames", failure);
    }
}

void PictureView::toggleAnimationPaused()
{
    animation_->togglePaused();
}

// Makes the entry current and shows it, also when it was current already.
void PictureView::showEntry(int index)
{
    if (collection_.count() == 0)
        return;
    collection_.setCurrentIndex(index);
    showCurrent();
}

// Shows list entry index of the archive: extracted, loaded and deleted again.
void PictureView::showArchiveEntry(const QString &archive, int index)
{
    if (collection_.count() == 0)
        return;
    const QString name = collection_.entry(index);
    emit nameChanged(name);
    collection_.readArchiveEntry(archive, name, [this](const QString &path) { showFile(path); });
}
