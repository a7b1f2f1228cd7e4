#include "TPanel.h"

#include "EventDispatch.h"

#include <algorithm>

TPanel::TPanel(Flow flow, QWidget *parent)
    : QFrame(parent),
      layout_(new QBoxLayout(flow == Flow::Row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom,
                             this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

void TPanel::addFixed(QWidget *child, int width, int height, int leadingMargin)
{
    if (leadingMargin > 0)
        layout_->addSpacing(leadingMargin);
    child->setFixedSize(width, height);
    layout_->addWidget(child);
}

void TPanel::addAt(QWidget *child, const QRect &place)
{
    child->setParent(this);
    child->setGeometry(place);
}

void TPanel::addAtKeptInside(QWidget *child, const QRect &place)
{
    addAt(child, place);
    keptInside_.append({child, place});
    keepInside();
}

void TPanel::keepInside()
{
    for (const auto &[child, place] : std::as_const(keptInside_))
        child->move(std::max(0, std::min(place.x(), width() - place.width())), place.y());
}

void TPanel::addBand(QWidget *child, int extent)
{
    if (layout_->direction() == QBoxLayout::LeftToRight)
        child->setFixedWidth(extent);
    else
        child->setFixedHeight(extent);
    layout_->addWidget(child);
}

void TPanel::addFill(QWidget *child, int leadingMargin)
{
    if (leadingMargin > 0)
        layout_->addSpacing(leadingMargin);
    layout_->addWidget(child, 1);
}

void TPanel::addEnd()
{
    layout_->addStretch(1);
}

void TPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    keepInside();
    EventDispatch::invoke(onResize);
}
