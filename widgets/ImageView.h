#pragma once

#include "widgets/ImagePyramid.h"
#include "widgets/ViewGeometry.h"

#include <QFuture>
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QSvgRenderer;

// A pointer event of the image view as its owner receives it.
struct ViewerMouseEvent {
    Qt::MouseButton button = Qt::NoButton; // the button pressed or released; none for a move
    Qt::MouseButtons buttons;              // what is held once the event has happened
    Qt::KeyboardModifiers modifiers;
    bool doubleClick = false; // the second press of a double click
    QPointF pos;              // in the control's own coordinates, frame included
    QPointF screenPos;
};
Q_DECLARE_METATYPE(ViewerMouseEvent)

// A framed view that shows one bitmap at a scale, centred where it is smaller than the
// visible area and scrollable where it is larger (the rules live in ViewGeometry). It has no
// scroll bars. Pointer events are only reported; the wheel is first reported (a receiver may
// switch the wheel zoom on or off there), then zooms (wheel zoom on) or scrolls the view.
class ImageView : public QWidget {
    Q_OBJECT

public:
    explicit ImageView(QWidget *parent = nullptr);
    ~ImageView() override;

    // Empty (0 x 0) until set; always premultiplied ARGB32. The picture a stand-in is drawn
    // for is decoded first.
    const QImage &bitmap() const;
    // The bitmap as held: null while a stand-in is drawn in the picture's place.
    const QImage &heldBitmap() const { return bitmap_; }
    // The picture's own size, also while a stand-in is drawn for it.
    QSize pictureSize() const { return view_.bitmapSize(); }
    // Replaces the picture; the scale stays and the scroll position is limited to the new range.
    // `reducedCopy`, when given, is a reduced copy of the picture made ahead by
    // ImagePyramid::reduced(), which spares the first paint at a small scale from making it.
    void setBitmap(const QImage &image, const QImage &reducedCopy = QImage());
    // Decodes the picture a stand-in is drawn for, on any thread; null when it cannot be had.
    using FullPicture = std::function<QImage()>;
    // Shows `standIn`, the picture of `size` halved `halvings` times (sides rounded up), in the
    // picture's place: sizes, the scale and the scroll are the picture's own, and a paint at a
    // scale the stand-in covers draws from it as from the reduced copy of that depth. The picture
    // itself comes from `full` when first needed and takes the stand-in's place where it is;
    // one that cannot be had leaves the stand-in enlarged in its place. A paint at a finer scale
    // draws the stand-in enlarged and has the picture decoded on a thread behind it; a turn, a
    // frame, bitmap() and picture() wait for it.
    void setStandIn(const QImage &standIn, int halvings, QSize size, FullPicture full);
    bool holdsStandIn() const { return bool(fullPicture_); }
    // The drawing the picture was rendered from (an SVG's text): where the view shows the picture
    // larger than its bitmap, the drawing itself is drawn at the view's scale, so that it stays
    // sharp however far it is zoomed. Cleared by every change of the picture; text that is no
    // drawing leaves the bitmap alone.
    void setDrawing(const QByteArray &svg);
    // Draws a frame of a moving picture in the bitmap's place, turned as the bitmap has been
    // turned since it was set; the scale and scroll position stay. The picture stays the one
    // the frames started from. `reducedCopy` as for setBitmap(), of the frame as given.
    void showFrame(const QImage &frame, const QImage &reducedCopy = QImage());
    // What the view stands for, for whoever hands it on (wallpaper, clipboard): the bitmap, or
    // while frames are drawn, the bitmap they replaced, turned as they are.
    const QImage &picture() const { return picture_.isNull() ? bitmap() : picture_; }
    // The reduction a paint at the current scale draws from (ImagePyramid level).
    int drawingLevel() const;
    // Turns the picture about its centre, positive degrees clockwise; quarter turns are exact.
    void rotateBitmap(double degrees);
    // Paints the whole picture over with one colour; its size stays, an empty picture stays empty.
    void fillBitmap(QRgb argb);

    // Display scale: one bitmap pixel is drawn as BitmapScale view units.
    float bitmapScale() const { return view_.scale(); }
    void setBitmapScale(double value);
    void bestFit();

    QPointF scrollPosition() const { return view().scrollPosition(); }
    void setScrollPosition(QPointF position);
    void scrollBy(double dx, double dy);

    // Whether the view zooms by the wheel once wheelTurned has been handled.
    bool wheelZooms() const { return wheelZooms_; }
    void setWheelZooms(bool on) { wheelZooms_ = on; }

    int frameWidth() const { return frameWidth_; }
    void setFrameWidth(int width);
    QSizeF visibleSize() const { return view().visibleSize(); }
    const ViewGeometry &viewGeometry() const { return view(); }

    // Decides whether a drag of these local paths (empty when it carries none) is taken as a
    // copy; without one no drag is taken. A question, not an event: a signal cannot answer it.
    using DropFilter = std::function<bool(const QStringList &paths)>;
    void setDropFilter(DropFilter filter) { dropFilter_ = std::move(filter); }
    bool acceptsDrop(const QStringList &paths) const { return dropFilter_ && dropFilter_(paths); }

    // What the last paint read: the reduced copy's level and the rectangle of it that was drawn.
    struct PaintRecord {
        int level = -1;
        QSize levelSize;
        QRectF source;
    };
    const PaintRecord &lastPaint() const { return lastPaint_; }

signals:
    void pressed(const ViewerMouseEvent &event);
    void moved(const ViewerMouseEvent &event);
    void released(const ViewerMouseEvent &event);
    // Every wheel or tilt event, before the view responds (delta +120 per notch turned up, away
    // from the user, or tilted left).
    void wheelTurned(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, int delta);
    // After the view's own response to a wheel event, once its zoom step is taken.
    void wheelHandled();
    void filesDropped(const QStringList &paths);
    void resized();
    // The view waits for the whole picture behind its stand-in (true), then has it (false).
    void waitingForPicture(bool waiting);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    ViewGeometry &view() const;
    QRect visibleRect() const;
    void bitmapChanged();
    void takeFullPicture();
    // Has the whole picture decoded on a thread, and takes it once decoded.
    void wantFullPicture();
    void dropStandIn();
    void drawPicture(QPainter &painter);
    void acceptDrag(QDragMoveEvent *event);

    QImage bitmap_;
    QImage picture_;         // null unless frames are drawn in the bitmap's place
    double turnDegrees_ = 0; // since the bitmap was set
    ImagePyramid pyramid_;
    FullPicture fullPicture_; // set while a stand-in is drawn in the picture's place
    int standInHalvings_ = 0;
    QFuture<QImage> fullDecode_; // valid once the whole picture is being decoded
    int standIns_ = 0;           // stand-ins set so far, to know a late decode
    std::unique_ptr<QSvgRenderer> drawing_;
    mutable ViewGeometry view_;
    bool wheelZooms_ = false;
    DropFilter dropFilter_;
    int frameWidth_ = 2;
    PaintRecord lastPaint_;
};
