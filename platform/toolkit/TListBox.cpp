#include "TListBox.h"

#include "EventDispatch.h"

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

class TListBoxModel : public QAbstractListModel {
public:
    explicit TListBoxModel(const QStringList &items, QObject *parent)
        : QAbstractListModel(parent), items_(items)
    {}

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : rows_; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && index.row() < items_.size())
            return items_.at(index.row());
        return {};
    }

    // Publishes the list as it now stands; rows are only ever appended or all removed.
    void publish()
    {
        const int rows = int(items_.size());
        if (rows == rows_)
            return;
        if (rows > rows_) {
            beginInsertRows({}, rows_, rows - 1);
            rows_ = rows;
            endInsertRows();
        } else {
            beginResetModel();
            rows_ = rows;
            endResetModel();
        }
    }

private:
    const QStringList &items_;
    int rows_ = 0;
};

TListBox::TListBox(QWidget *parent) : QListView(parent), model_(new TListBoxModel(items_, this))
{
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TListBox::setItemWidth(int width)
{
    QAbstractItemDelegate *old = itemDelegate();
    setItemDelegate(new FixedWidthDelegate(width, this));
    if (old && old->parent() == this)
        delete old;
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void TListBox::setItemIndex(int index)
{
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    showCurrent();
    if (!isUpdating())
        EventDispatch::fire(onChange);
}

void TListBox::add(const QString &text)
{
    items_.append(text);
    refreshView();
}

void TListBox::clear()
{
    items_.clear();
    itemIndex_ = -1;
    refreshView();
}

void TListBox::beginUpdate()
{
    ++updateDepth_;
    setUpdatesEnabled(false);
}

void TListBox::endUpdate()
{
    if (updateDepth_ == 0 || --updateDepth_ > 0)
        return;
    refreshView();
    showCurrent();
    setUpdatesEnabled(true);
}

void TListBox::refreshView()
{
    if (!isUpdating())
        model_->publish();
}

void TListBox::showCurrent()
{
    if (isUpdating())
        return;
    model_->publish();
    if (itemIndex_ >= 0 && itemIndex_ < count()) {
        const QModelIndex index = model_->index(itemIndex_);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    } else {
        selectionModel()->clearSelection();
    }
}

void TListBox::updateGeometries()
{
    QListView::updateGeometries();
    // The view steps sideways by a whole entry, which for wide entries jumps straight to the
    // end; a few characters at a time keeps a long name readable while it scrolls.
    horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth() * 4);
}

void TListBox::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    if (onKeyDown)
        EventDispatch::invoke([&] { onKeyDown(key); });
    // The view's own cursor keys would move its selection behind our index.
    const int last = count() - 1;
    switch (key) {
    case Qt::Key_Up:
        EventDispatch::invoke([&] { setItemIndex(qMax(0, itemIndex_ - 1)); });
        break;
    case Qt::Key_Down:
        EventDispatch::invoke([&] { setItemIndex(qMin(last, itemIndex_ + 1)); });
        break;
    case Qt::Key_Home:
        EventDispatch::invoke([&] { setItemIndex(last >= 0 ? 0 : -1); });
        break;
    case Qt::Key_End:
        EventDispatch::invoke([&] { setItemIndex(last); });
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

void TListBox::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        EventDispatch::invoke([&] { setItemIndex(index.row()); });
        event->accept();
        return;
    }
    event->ignore();
}
