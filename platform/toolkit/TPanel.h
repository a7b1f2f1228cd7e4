#pragma once

#include <QBoxLayout>
#include <QFrame>
#include <functional>

// Container whose children line up from its left edge (a row) or from its top
// edge (a column); a child added with stretch fills what is left.
class TPanel : public QFrame {
    Q_OBJECT
public:
    enum class Flow { Row, Column };

    explicit TPanel(Flow flow = Flow::Row, QWidget *parent = nullptr);

    // Adds a child of fixed size at the end of the row or column.
    void addFixed(QWidget *child, int width, int height, int leadingMargin = 0);
    // Places a child at a fixed place, outside the flow; what lies beyond the panel is cut off.
    void addAt(QWidget *child, const QRect &place);
    // Places a child at a fixed place as addAt does, but moves it left as far as needed to keep
    // it whole inside a panel narrower than its place: controls a user must reach stay reachable.
    void addAtKeptInside(QWidget *child, const QRect &place);
    // Adds a child aligned to the leading edge: fixed extent along the flow, full across it.
    void addBand(QWidget *child, int extent);
    // Adds a child that takes the remaining space.
    void addFill(QWidget *child, int leadingMargin = 0);
    // Closes the row or column so that fixed children keep to the leading edge.
    void addEnd();

    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void keepInside();

    QBoxLayout *layout_;
    QList<QPair<QWidget *, QRect>> keptInside_;
};

// A panel styled as a bar: the tool rows and the status row of the window.
class TStatusBar : public TPanel {
    Q_OBJECT
public:
    explicit TStatusBar(Flow flow = Flow::Row, QWidget *parent = nullptr) : TPanel(flow, parent)
    {
        setProperty("bar", true);
        // A bar spans the window and clips what does not fit, rather than widening the window.
        setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
    }
};
