#pragma once

#include "ImagePyramid.h"
#include "ShiftState.h"
#include "ViewGeometry.h"

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <functional>

// A pointer event of the image view as its owner receives it.
struct ViewerMouseEvent {
    Qt::MouseButton button = Qt::NoButton; // the button pressed or released; none for a move
    ShiftState shift;                      // what is held once the event has happened
    QPointF pos;                           // in the control's own coordinates, frame included
    QPointF screenPos;
};

// A framed view that shows one bitmap at a scale, centred where it is smaller than the
// visible area and scrollable where it is larger (the rules live in ViewGeometry). It has no
// scroll bars. Pointer events are only reported to the owner; the wheel is first offered to
// the owner, then zooms (MouseScaling on) or scrolls the view.
class TImageViewer : public QWidget {
    Q_OBJECT

public:
    explicit TImageViewer(QWidget *parent = nullptr);

    // Empty (0 x 0) until set; always premultiplied ARGB32.
    const QImage &bitmap() const { return bitmap_; }
    // Replaces the picture; the scale stays and the scroll position is limited to the new range.
    // `reducedCopy`, when given, is a reduced copy of the picture made ahead by
    // ImagePyramid::reduced(), which spares the first paint at a small scale from making it.
    void setBitmap(const QImage &image, const QImage &reducedCopy = QImage());
    // The reduction a paint at the current scale draws from (ImagePyramid level).
    int drawingLevel() const;
    // Turns the picture about its centre, positive degrees clockwise; quarter turns are exact.
    void rotateBitmap(double degrees);
    // Paints the whole picture over with one colour; its size stays, an empty picture stays empty.
    void fillBitmap(QRgb argb);

    // Display scale: one bitmap pixel is drawn as BitmapScale view units.
    float BitmapScale() const { return view_.scale(); }
    void setBitmapScale(double value);
    void bestFit();

    QPointF scrollPosition() const { return view().scrollPosition(); }
    void setScrollPosition(QPointF position);
    void scrollBy(double dx, double dy);

    // Whether the view zooms by the wheel once the owner's wheel handler has run.
    bool MouseScaling() const { return mouseScaling_; }
    void setMouseScaling(bool on) { mouseScaling_ = on; }

    int frameWidth() const { return frameWidth_; }
    void setFrameWidth(int width);
    QSizeF visibleSize() const { return view().visibleSize(); }
    const ViewGeometry &viewGeometry() const { return view(); }

    QString hint() const { return toolTip(); }
    void setHint(const QString &text) { setToolTip(text); }

    std::function<void(const ViewerMouseEvent &)> onMouseDown;
    std::function<void(const ViewerMouseEvent &)> onMouseMove;
    std::function<void(const ViewerMouseEvent &)> onMouseUp;
    // Runs first for every wheel or tilt event (delta +120 per notch turned up, away from the
    // user, or tilted left); returning true uses the event up and stops the view's own response.
    std::function<bool(ShiftState shift, int delta)> onMouseWheel;
    // Runs after the view's own zoom step of a wheel event the owner left unhandled.
    std::function<void()> onMouseWheelDone;
    // Local paths of the dragged files (empty when the drag carries none); true accepts a copy.
    std::function<bool(const QStringList &paths)> onDragOver;
    std::function<void(const QStringList &paths)> onDragDrop;

    // What the last paint read: the reduced copy's level and the rectangle of it that was drawn.
    struct PaintRecord {
        int level = -1;
        QSize levelSize;
        QRectF source;
    };
    const PaintRecord &lastPaint() const { return lastPaint_; }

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
    void drawPicture(QPainter &painter);
    void acceptDrag(QDragMoveEvent *event);

    QImage bitmap_;
    ImagePyramid pyramid_;
    mutable ViewGeometry view_;
    bool mouseScaling_ = false;
    int frameWidth_ = 2;
    PaintRecord lastPaint_;
};
