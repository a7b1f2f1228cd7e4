#include "FrameWatch.h"

#include "XcbAtoms.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

FrameWatch::FrameWatch(QWidget &window) : QObject(&window), window_(window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Off X (the tests' offscreen platform) there is no frame to watch.
    if (!x11 || !x11->connection())
        return;
    extentsAtom_ = internXcbAtom(x11->connection(), "_NET_FRAME_EXTENTS");
    qApp->installNativeEventFilter(this);
}

FrameWatch::~FrameWatch()
{
    qApp->removeNativeEventFilter(this);
}

bool FrameWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
    // The window may not have been created yet; asking for its id here would create it.
    if (change->atom == extentsAtom_ && window_.internalWinId() &&
        change->window == window_.internalWinId())
        QMetaObject::invokeMethod(this, &FrameWatch::frameStated, Qt::QueuedConnection);
    return false;
}
