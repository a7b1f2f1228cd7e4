#pragma once

#include <QImage>
#include <QWidget>

// A slot of the thumbnail strip: the picture is fitted into the slot keeping its proportions,
// enlarged when small, and centred; an empty picture shows nothing. A left click inside it is
// reported.
class PictureSlot : public QWidget {
    Q_OBJECT
public:
    explicit PictureSlot(QWidget *parent = nullptr);

    const QImage &bitmap() const { return bitmap_; }
    void setBitmap(const QImage &bitmap);
    // Empties the picture to a transparent nothing.
    void clearBitmap() { setBitmap({}); }

    // A marked slot is framed in the highlight colour: it stands for the entry on show.
    bool isMarked() const { return marked_; }
    void setMarked(bool marked);

    // Where the bitmap lands inside the control.
    static QRectF fitRect(const QSizeF &bitmap, const QSizeF &box);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage bitmap_;
    bool marked_ = false;
};
