#include "widgets/EntryListView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {
class FixedWidthDelegate : public QStyledItemDelegate {
public:
    FixedWidthDelegate(int width, QObject *parent) : QStyledItemDelegate(parent), width_(width) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(std::max(size.width(), width_));
        return size;
    }

private:
    int width_;
};
} // namespace

EntryListView::EntryListView(QWidget *parent) : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void EntryListView::setItemWidth(int width)
{
    QAbstractItemDelegate *old = itemDelegate();
    setItemDelegate(new FixedWidthDelegate(width, this));
    if (old && old->parent() == this)
        delete old;
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void EntryListView::showCurrentRow(int row)
{
    if (!model() || !selectionModel())
        return;
    if (row >= 0 && row < model()->rowCount()) {
        const QModelIndex index = model()->index(row, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    } else {
        selectionModel()->clearSelection();
    }
}

void EntryListView::updateGeometries()
{
    QListView::updateGeometries();
    // The view steps sideways by a whole entry, which for wide entries jumps straight to the
    // end; a few characters at a time keeps a long name readable while it scrolls.
    horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth() * 4);
}

void EntryListView::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
}

void EntryListView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        event->accept();
        emit rowClicked(index.row());
        return;
    }
    event->ignore();
}

// A drag with the button held would select the rows it passes over on its own, while the entry
// shown stays where it was.
void EntryListView::mouseMoveEvent(QMouseEvent *event)
{
    event->ignore();
}
