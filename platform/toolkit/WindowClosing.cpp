#include "WindowClosing.h"

#include "XcbAtoms.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

namespace {

// Each dismissed box leaves the one below it on top; a box that will not go is left alone.
void dismissModalBoxes()
{
    QWidget *previous = nullptr;
    while (QWidget *box = QApplication::activeModalWidget()) {
        if (box == previous)
            break;
        previous = box;
        if (auto *dialog = qobject_cast<QDialog *>(box))
            dialog->reject();
        else
            box->close();
    }
}

} // namespace

WindowClosing::WindowClosing(QWidget &window) : window_(window)
{
    if (const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        protocolsAtom_ = internXcbAtom(x11->connection(), "WM_PROTOCOLS");
        deleteWindowAtom_ = internXcbAtom(x11->connection(), "WM_DELETE_WINDOW");
        qApp->installNativeEventFilter(this);
    }
}

WindowClosing::~WindowClosing()
{
    qApp->removeNativeEventFilter(this);
}

void WindowClosing::closeWindow()
{
    dismissModalBoxes();
    QMetaObject::invokeMethod(&window_, &QWidget::close, Qt::QueuedConnection);
}

bool WindowClosing::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // Another program destroyed the window (a window manager's kill, xdotool windowclose): the
    // program would run on without a window, holding the instance lock that makes every later
    // start end silently, so it closes as it would on a close request.
    if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY) {
        const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
        if (destroyed->window == window_.effectiveWinId() && window_.isVisible())
            closeWindow();
        return false;
    }
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    if (client->type != protocolsAtom_ || client->data.data32[0] != deleteWindowAtom_ ||
        client->window != window_.effectiveWinId())
        return false;
    // Without a box open, Qt's own handling closes the window.
    if (!QApplication::activeModalWidget())
        return false;
    closeWindow();
    return true;
}
