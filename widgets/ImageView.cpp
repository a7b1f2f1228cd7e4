#include "widgets/ImageView.h"

#include <QFutureWatcher>
#include <QPainter>
#include <QSvgRenderer>
#include <QTransform>
#include <QtConcurrent>
#include <algorithm>
#include <cmath>

namespace {

QImage turned(const QImage &image, double degrees)
{
    QImage result = image.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
    if (result.format() != QImage::Format_ARGB32_Premultiplied)
        result.convertTo(QImage::Format_ARGB32_Premultiplied);
    return result;
}

} // namespace

ImageView::ImageView(QWidget *parent) : QWidget(parent)
{
    setAcceptDrops(true);
    setMouseTracking(true);
}

ImageView::~ImageView() = default;

const QImage &ImageView::bitmap() const
{
    // Whoever asks for the picture gets the whole of it: the view stands for it, not for the
    // stand-in it draws.
    if (holdsStandIn())
        const_cast<ImageView *>(this)->takeFullPicture();
    return bitmap_;
}

void ImageView::setBitmap(const QImage &image, const QImage &reducedCopy)
{
    dropStandIn();
    // The same unchanged picture again keeps the reduced copies made of it.
    const bool same = !image.isNull() && image.cacheKey() == bitmap_.cacheKey();
    bitmap_ = image.format() == QImage::Format_ARGB32_Premultiplied
                  ? image
                  : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    picture_ = QImage();
    turnDegrees_ = 0;
    if (!same || !reducedCopy.isNull())
        pyramid_.setSource(bitmap_, reducedCopy);
    if (!same)
        drawing_.reset();
    view().setBitmapSize(bitmap_.size());
    update();
}

void ImageView::setStandIn(const QImage &standIn, int halvings, QSize size, FullPicture full)
{
    bitmap_ = QImage();
    picture_ = QImage();
    turnDegrees_ = 0;
    drawing_.reset();
    pyramid_.setStandIn(standIn, halvings);
    dropStandIn();
    fullPicture_ = std::move(full);
    standInHalvings_ = halvings;
    view().setBitmapSize(size);
    update();
}

void ImageView::wantFullPicture()
{
    if (fullDecode_.isValid())
        return;
    auto *watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, standIn = standIns_] {
        watcher->deleteLater();
        if (standIn != standIns_ || !holdsStandIn())
            return;
        takeFullPicture();
        update();
    });
    fullDecode_ = QtConcurrent::run(fullPicture_);
    watcher->setFuture(fullDecode_);
}

void ImageView::takeFullPicture()
{
    const QImage standIn = pyramid_.level(standInHalvings_);
    const bool waits = !fullDecode_.isValid() || !fullDecode_.isFinished();
    if (waits)
        emit waitingForPicture(true);
    // A decode on its way is waited for rather than begun again.
    QImage full = fullDecode_.isValid() ? fullDecode_.result() : fullPicture_();
    if (waits)
        emit waitingForPicture(false);
    dropStandIn();
    if (full.size() != pictureSize())
        full = standIn.scaled(pictureSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    bitmap_ = full.format() == QImage::Format_ARGB32_Premultiplied
                  ? full
                  : full.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The stand-in stays the reduced copy of its depth, so that a paint at the scale it was drawn
    // at draws the same pixels as before.
    pyramid_.setSource(bitmap_, standIn);
}

// A decode still on its way finishes unseen.
void ImageView::dropStandIn()
{
    fullPicture_ = {};
    fullDecode_ = {};
    standInHalvings_ = 0;
    ++standIns_;
}

void ImageView::showFrame(const QImage &frame, const QImage &reducedCopy)
{
    if (holdsStandIn())
        takeFullPicture();
    if (picture_.isNull())
        picture_ = bitmap_;
    if (std::fmod(turnDegrees_, 360) == 0) {
        bitmap_ = frame;
        pyramid_.setSource(bitmap_, reducedCopy);
    } else {
        bitmap_ = turned(frame, turnDegrees_);
        pyramid_.setSource(bitmap_);
    }
    view().setBitmapSize(bitmap_.size());
    update();
}

int ImageView::drawingLevel() const
{
    return ImagePyramid::levelFor(view_.scale() * devicePixelRatioF());
}

void ImageView::rotateBitmap(double degrees)
{
    if (holdsStandIn())
        takeFullPicture();
    if (bitmap_.isNull())
        return;
    pyramid_.setSource(QImage());
    bitmap_ = turned(bitmap_, degrees);
    if (!picture_.isNull())
        picture_ = turned(picture_, degrees);
    turnDegrees_ += degrees;
    bitmapChanged();
}

void ImageView::fillBitmap(QRgb argb)
{
    picture_ = QImage();
    if (holdsStandIn()) {
        dropStandIn();
        bitmap_ = QImage(pictureSize(), QImage::Format_ARGB32_Premultiplied);
    }
    // Release the reduced copies first so the fill does not detach a shared 32-bit picture.
    pyramid_.setSource(QImage());
    bitmap_.fill(QColor::fromRgba(argb));
    bitmapChanged();
}

void ImageView::setDrawing(const QByteArray &svg)
{
    drawing_.reset();
    if (!svg.isEmpty())
        drawing_ = std::make_unique<QSvgRenderer>(svg);
    if (drawing_ && !drawing_->isValid())
        drawing_.reset();
    update();
}

void ImageView::bitmapChanged()
{
    drawing_.reset();
    pyramid_.setSource(bitmap_);
    view().setBitmapSize(bitmap_.size());
    update();
}

void ImageView::setBitmapScale(double value)
{
    if (view().setScale(value))
        update();
}

void ImageView::bestFit()
{
    view().bestFit();
    update();
}

void ImageView::setScrollPosition(QPointF position)
{
    view().setScrollPosition(position);
    update();
}

void ImageView::scrollBy(double dx, double dy)
{
    view().scrollBy(dx, dy);
    update();
}

void ImageView::setFrameWidth(int width)
{
    frameWidth_ = std::max(0, width);
    update();
}

ViewGeometry &ImageView::view() const
{
    // A hidden widget gets its resize event only when shown, yet its owner sizes, scales and
    // scrolls it before; so the visible area is taken from the current size at every use.
    view_.setVisibleSize(visibleRect().size());
    return view_;
}

QRect ImageView::visibleRect() const
{
    const QRect inner = rect().adjusted(frameWidth_, frameWidth_, -frameWidth_, -frameWidth_);
    return QRect(inner.topLeft(), inner.size().expandedTo(QSize(0, 0)));
}

void ImageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
    emit resized();
}

void ImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (frameWidth_ > 0)
        painter.fillRect(rect(), palette().color(QPalette::Mid));
    const QRect visible = visibleRect();
    if (visible.isEmpty())
        return;
    painter.fillRect(visible, palette().color(QPalette::Window));
    painter.setClipRect(visible);
    drawPicture(painter);
}

void ImageView::drawPicture(QPainter &painter)
{
    const QRect visible = visibleRect();
    const QPointF offset = view().contentOrigin();
    // Whole units keep a picture at scale 1 sharp; the error is below one unit at any scale.
    const QPointF origin(visible.left() + std::round(offset.x()),
                         visible.top() + std::round(offset.y()));
    const QRectF target = QRectF(origin, view().contentSize()) & QRectF(visible);
    if ((bitmap_.isNull() && !holdsStandIn()) || target.isEmpty())
        return;

    const double scale = view().scale();
    if (drawing_ && scale * devicePixelRatioF() > 1.0) {
        // Only what the view shows is drawn: the canvas is the view, however large the zoom.
        painter.save();
        painter.setClipRect(target);
        drawing_->render(&painter, QRectF(origin, view().contentSize()));
        painter.restore();
        return;
    }
    int level = ImagePyramid::levelFor(scale * devicePixelRatioF());
    if (holdsStandIn() && level < standInHalvings_) {
        // Never decoded within a paint: the busy cursor shown meanwhile paints again. The
        // stand-in is drawn enlarged until the whole picture is in.
        wantFullPicture();
        level = standInHalvings_;
    }
    const QImage &image = pyramid_.level(level);
    const double toLevel = 1.0 / (scale * double(1 << level));
    const QRectF source((target.topLeft() - origin) * toLevel, target.size() * toLevel);

    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale != 1.0);
    painter.drawImage(target, image, source);
    lastPaint_ = {level, image.size(), source};
}
