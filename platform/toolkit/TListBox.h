#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>
#include <functional>

class TListBoxModel;

// Single-selection list of texts with an explicit current index.
//
// The index may name no entry (-1 after a clear, or any value set from outside).
// Setting a different index fires the change event even when it names no entry;
// setting the same index fires nothing; inside BeginUpdate/EndUpdate nothing fires
// at all. Entries are appended to a plain string list and the view is told once per
// batch, so filling 100,000 entries costs one layout.
class TListBox : public QListView {
    Q_OBJECT
public:
    explicit TListBox(QWidget *parent = nullptr);

    int count() const { return items_.size(); }
    QString item(int index) const { return items_.value(index); }
    const QStringList &items() const { return items_; }

    // Every entry is laid out at least this wide, so that a long entry is read by scrolling
    // sideways instead of being cut short at the list's edge.
    void setItemWidth(int width);

    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int index);

    void add(const QString &text);
    void clear();
    void beginUpdate();
    void endUpdate();
    bool isUpdating() const { return updateDepth_ > 0; }

    std::function<void()> onChange;
    // Receives the key code; setting it to 0 keeps the list from acting on the key.
    std::function<void(int &key)> onKeyDown;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void updateGeometries() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void refreshView();
    void showCurrent();

    QStringList items_;
    int itemIndex_ = -1;
    int updateDepth_ = 0;
    int shownCount_ = 0;
    TListBoxModel *model_;
};
