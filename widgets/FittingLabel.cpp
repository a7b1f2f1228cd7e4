#include "widgets/FittingLabel.h"

#include <QPainter>

namespace {
constexpr int smallestPixelSize = 8;
}

FittingLabel::FittingLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContentsMargins(2, 0, 0, 0);
}

void FittingLabel::paintEvent(QPaintEvent *event)
{
    const QRect area = contentsRect().adjusted(margin(), 0, -margin(), 0);
    QFont shrunk = font();
    int pixelSize = QFontInfo(shrunk).pixelSize();
    while (pixelSize > smallestPixelSize &&
           QFontMetrics(shrunk).horizontalAdvance(text()) > area.width()) {
        shrunk.setPixelSize(--pixelSize);
    }
    if (pixelSize == QFontInfo(font()).pixelSize()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(shrunk);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, int(alignment()), text());
}
