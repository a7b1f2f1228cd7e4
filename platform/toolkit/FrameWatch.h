#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWidget;

// Tells when the window manager states the frame it draws round a top-level window. Some window
// managers do so only once the window is mapped, after the program has had to place it.
class FrameWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Owned by the window it watches.
    // Owned by the window it watches.
    explicit FrameWatch(QWidget &window);
    ~FrameWatch() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // The frame's statement changed; delivered from the event loop.
    void frameStated();

private:
    QWidget &window_;
    quint32 extentsAtom_ = 0;
};
