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

void PictureSlot::paintEvent(QPaintEvent *)
{
    if (bitmap_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(fitRect(bitmap_.size(), size()), bitmap_);
}

void PictureSlot::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
