#include "widgets/ViewGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

double centredOffset(double visible, double content)
{
    // Ties go to the even unit, as the default rounding mode does.
    return content < visible ? std::nearbyint((visible - content) / 2) : 0.0;
}

double limitedAxis(double position, double content, double visible)
{
    return std::clamp(position, 0.0, std::max(0.0, content - visible));
}

} // namespace

void ViewGeometry::setBitmapSize(QSize size)
{
    bitmap_ = size.isValid() ? size : QSize(0, 0);
    scroll_ = limited(scroll_);
}

void ViewGeometry::setVisibleSize(QSizeF size)
{
    visible_ = QSizeF(std::max(0.0, size.width()), std::max(0.0, size.height()));
    scroll_ = limited(scroll_);
}

bool ViewGeometry::setScale(double value)
{
    float v = static_cast<float>(value);
    if (!(v > minScale))
        v = minScale;
    else if (v >= maxScale)
        v = maxScale;
    if (std::abs(double(v) - double(scale_)) <= 0.0001)
        return false;
    scale_ = v;
    const QSizeF content = contentSize();
    scroll_ = limited(QPointF((content.width() - visible_.width()) / 2,
                              (content.height() - visible_.height()) / 2));
    return true;
}

double ViewGeometry::bestFitScale(QSize bitmap, QSizeF visible)
{
    double ratio = 1;
    if (visible.width() > 0 && visible.height() > 0) {
        const double byWidth = bitmap.width() / visible.width();
        const double byHeight = bitmap.height() / visible.height();
        ratio = byWidth > byHeight ? byWidth : byHeight;
    }
    return ratio < 1 ? 1.0 : 1.0 / ratio;
}

void ViewGeometry::bestFit()
{
    // A second pass is only needed when a visible scroll bar changes the visible area as the
    // scale changes; this view never shows scroll bars, so one pass is final.
    setScale(bestFitScale(bitmap_, visible_));
}

QSizeF ViewGeometry::contentSize() const
{
    return QSizeF(bitmap_.width() * double(scale_), bitmap_.height() * double(scale_));
}

QPointF ViewGeometry::maxScroll() const
{
    const QSizeF content = contentSize();
    return QPointF(std::max(0.0, content.width() - visible_.width()),
                   std::max(0.0, content.height() - visible_.height()));
}

void ViewGeometry::setScrollPosition(QPointF position)
{
    scroll_ = limited(position);
}

void ViewGeometry::scrollBy(double dx, double dy)
{
    scroll_ = limited(QPointF(scroll_.x() - dx, scroll_.y() - dy));
}

void ViewGeometry::scrollByWheel(double notches, bool sideways, double stepPerNotch)
{
    const QSizeF content = contentSize();
    const double distance = notches * stepPerNotch;
    if (!sideways && content.height() > visible_.height())
        scrollBy(0, distance);
    else if (content.width() > visible_.width())
        scrollBy(distance, 0);
}

QPointF ViewGeometry::contentOrigin() const
{
    const QSizeF content = contentSize();
    const double x = content.width() < visible_.width()
                         ? centredOffset(visible_.width(), content.width())
                         : -scroll_.x();
    const double y = content.height() < visible_.height()
                         ? centredOffset(visible_.height(), content.height())
                         : -scroll_.y();
    return QPointF(x, y);
}

QPointF ViewGeometry::limited(QPointF position) const
{
    const QSizeF content = contentSize();
    return QPointF(limitedAxis(position.x(), content.width(), visible_.width()),
                   limitedAxis(position.y(), content.height(), visible_.height()));
}
