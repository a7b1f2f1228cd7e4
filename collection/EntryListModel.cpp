#include "collection/EntryListModel.h"

EntryListModel::EntryListModel(QObject *parent) : QAbstractListModel(parent) {}

int EntryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : publishedRows_;
}

QVariant EntryListModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole && index.isValid() && index.row() < publishedRows_)
        return entries_.at(index.row());
    return {};
}

void EntryListModel::append(const QString &entry)
{
    entries_.append(entry);
    publish();
}

void EntryListModel::clear()
{
    entries_.clear();
    cleared_ = true;
    publish();
}

void EntryListModel::beginBatch()
{
    ++batchDepth_;
}

void EntryListModel::endBatch()
{
    if (batchDepth_ == 0 || --batchDepth_ > 0)
        return;
    publish();
}

void EntryListModel::publish()
{
    if (isInBatch())
        return;
    const int rows = count();
    if (cleared_ || rows < publishedRows_) {
        cleared_ = false;
        beginResetModel();
        publishedRows_ = rows;
        endResetModel();
    } else if (rows > publishedRows_) {
        beginInsertRows({}, publishedRows_, rows - 1);
        publishedRows_ = rows;
        endInsertRows();
    }
}
