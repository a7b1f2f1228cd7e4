#include "TImage.h"

#include "EventDispatch.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TImage::setBitmap(const QImage &bitmap)
{
    bitmap_ = bitmap;
    update();
}

QRectF TImage::fitRect(const QSizeF &bitmap, const QSizeF &box)
{
    if (bitmap.isEmpty() || box.isEmpty())
        return {};
    const QSizeF fitted = bitmap.scaled(box, Qt::KeepAspectRatio);
    return QRectF(QPointF((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2),
                  fitted);
}

void TImage::paintEvent(QPaintEvent *)
{
    if (bitmap_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(fitRect(bitmap_.size(), size()), bitmap_);
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        EventDispatch::invoke(onClick);
}
