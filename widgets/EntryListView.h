#pragma once

#include <QListView>

// The list of entries beside the view, over a model its owner keeps.
//
// It shows the row it is told is current and reports a left click on a row; it moves no
// selection of its own and leaves every key to the window, whose keys page through the list.
class EntryListView : public QListView {
    Q_OBJECT
public:
    explicit EntryListView(QWidget *parent = nullptr);

    // Every entry is laid out at least this wide, so that a long entry is read by scrolling
    // sideways instead of being cut short at the list's edge.
    void setItemWidth(int width);

public slots:
    // Selects and scrolls to the row; a row that names no entry clears the selection.
    void showCurrentRow(int row);

signals:
    void rowClicked(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void updateGeometries() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
