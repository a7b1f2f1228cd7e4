#pragma once

#include <QAbstractListModel>
#include <QStringList>

// The collection's entries as a list model: paths of the listed pictures, or an archive's entry
// names. Entries are only ever appended or all removed. Inside a batch the rows are published
// once, at its end, so that listing 100,000 entries costs the view one layout.
class EntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit EntryListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const QStringList &entries() const { return entries_; }
    int count() const { return int(entries_.size()); }
    QString entry(int index) const { return entries_.value(index); }

    void append(const QString &entry);
    void clear();
    void beginBatch();
    // Publishes what the batch added once the outermost batch ends.
    void endBatch();
    bool isInBatch() const { return batchDepth_ > 0; }

private:
    void publish();

    QStringList entries_;
    int publishedRows_ = 0;
    int batchDepth_ = 0;
    bool cleared_ = false; // since the rows were last published
};
