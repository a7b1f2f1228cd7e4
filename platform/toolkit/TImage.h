#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

// Picture control: the bitmap is fitted into the control keeping its proportions,
// enlarged when small, and centred; an empty bitmap shows nothing.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);

    const QImage &bitmap() const { return bitmap_; }
    void setBitmap(const QImage &bitmap);
    // Empties the picture to a transparent nothing.
    void clearBitmap() { setBitmap({}); }

    std::function<void()> onClick;

    // Where the bitmap lands inside the control.
    static QRectF fitRect(const QSizeF &bitmap, const QSizeF &box);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage bitmap_;
};
