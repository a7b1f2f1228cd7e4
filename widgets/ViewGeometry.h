#pragma once

#include <QPointF>
#include <QSize>
#include <QSizeF>

// Where the image view places its picture: the content is the bitmap at a scale; an axis in
// which the content is smaller than the visible area is centred on a whole unit, an axis in
// which it is larger scrolls between 0 and content - visible. Plain numbers, no widget, so
// that every placement rule can be checked directly.
class ViewGeometry {
public:
    static constexpr float minScale = 0.01f;
    static constexpr float maxScale = 10.0f;

    QSize bitmapSize() const { return bitmap_; }
    // A new or changed picture keeps the scale and the scroll position, limited to the new range.
    void setBitmapSize(QSize size);

    QSizeF visibleSize() const { return visible_; }
    void setVisibleSize(QSizeF size);

    float scale() const { return scale_; }
    // Clamps to minScale..maxScale (NaN to minScale); a change of at most 0.0001 is ignored,
    // otherwise the view is centred. Returns whether the scale changed.
    bool setScale(double value);
    // Fits the picture inside the visible area without ever enlarging it.
    void bestFit();
    static double bestFitScale(QSize bitmap, QSizeF visible);

    QSizeF contentSize() const;
    QPointF scrollPosition() const { return scroll_; }
    QPointF maxScroll() const;
    void setScrollPosition(QPointF position);
    // Positive dx moves the picture right on screen, i.e. the scroll position left.
    void scrollBy(double dx, double dy);
    // A wheel turn scrolls vertically when the content is taller than the visible area,
    // otherwise sideways when it is wider; a sideways (tilt) turn only ever scrolls sideways.
    void scrollByWheel(double notches, bool sideways, double stepPerNotch);

    // Top-left of the content relative to the top-left of the visible area.
    QPointF contentOrigin() const;

private:
    QPointF limited(QPointF position) const;

    QSize bitmap_{0, 0};
    QSizeF visible_{0, 0};
    float scale_ = 1.0f;
    QPointF scroll_{0, 0};
};
