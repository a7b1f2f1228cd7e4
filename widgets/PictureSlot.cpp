#include "widgets/PictureSlot.h"

#include <QMouseEvent>
#include <QPainter>

PictureSlot::PictureSlot(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureSlot::setBitmap(const QImage &bitmap)
{
    bitmap_ = bitmap;
    update();
}

QRectF PictureSlot::fitRect(const QSizeF &bitmap, const QSizeF &box)
{
    if (bitmap.isEmpty() || box.isEmpty())
        return {};
    const QSizeF fitted = bitmap.scaled(box, Qt::KeepAspectRatio);
    return QRectF(QPointF((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2),
                  fitted);
}

void PictureSlot::setMarked(bool marked)
{
    if (marked == marked_)
        return;
    marked_ = marked;
    update();
}

void PictureSlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!bitmap_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(fitRect(bitmap_.size(), size()), bitmap_);
    }
    if (marked_) {
        // Drawn over the picture's edge, so that it shows on pictures that fill the slot.
        constexpr int width = 3;
        painter.setPen(QPen(palette().color(QPalette::Highlight), width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            QRectF(rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
    }
}

void PictureSlot::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
