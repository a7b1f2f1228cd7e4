#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWidget;

// Closes a main window as its own close box does, whatever else is on screen at that moment.
//
// Qt drops a window manager's close request (WM_DELETE_WINDOW) to a window that a modal box
// blocks, so a request from another program, such as a new instance taking over, would be
// lost while the program asks the user something. Here such a request dismisses the open boxes
// as cancelled and then closes the window, so the window's close handling (writing the
// settings) runs as on any close. A window that another program destroys is closed the same way.
class WindowClosing : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit WindowClosing(QWidget &window);
    ~WindowClosing() override;

    // Dismisses the open modal boxes as cancelled, then closes the window from the event loop.
    void closeWindow();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QWidget &window_;
    quint32 protocolsAtom_ = 0;
    quint32 deleteWindowAtom_ = 0;
};
