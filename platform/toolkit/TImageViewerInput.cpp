// The image view's input: pointer events are reported, the wheel is offered to the owner
// before the view zooms or scrolls, file drags are offered to the owner.

#include "TImageViewer.h"
#include "platform/runtime/files/UriList.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cstdlib>

namespace {

// A wheel notch scrolls by the desktop's lines per notch, 20 units each, as Qt's scroll views do.
constexpr double lineStep = 20;
constexpr double notch = 120;
constexpr double zoomPerNotch = 0.04;

void report(const std::function<void(const ViewerMouseEvent &)> &handler, QMouseEvent *event,
            bool doubleClick)
{
    event->accept();
    if (handler)
        handler({event->button(), shiftStateOf(event->modifiers(), event->buttons(), doubleClick),
                 event->position(), event->globalPosition()});
}

QStringList localPaths(const QMimeData *data)
{
    if (!data)
        return {};
    return localPathsOfUriList(data->data(QStringLiteral("text/uri-list")));
}

} // namespace

void TImageViewer::mousePressEvent(QMouseEvent *event)
{
    report(onMouseDown, event, false);
}

void TImageViewer::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is reported as a press with ssDouble.
    report(onMouseDown, event, true);
}

void TImageViewer::mouseMoveEvent(QMouseEvent *event)
{
    report(onMouseMove, event, false);
}

void TImageViewer::mouseReleaseEvent(QMouseEvent *event)
{
    report(onMouseUp, event, false);
}

void TImageViewer::wheelEvent(QWheelEvent *event)
{
    event->accept();
    const QPoint angle = event->angleDelta();
    const bool sideways = std::abs(angle.x()) > std::abs(angle.y());
    const int delta = sideways ? angle.x() : angle.y();

    if (onMouseWheel && onMouseWheel(shiftStateOf(event->modifiers(), event->buttons()), delta))
        return;

    const bool zoomed = mouseScaling_;
    if (zoomed)
        setBitmapScale(double(BitmapScale()) + zoomPerNotch * delta / notch);
    if (onMouseWheelDone)
        onMouseWheelDone();
    if (!zoomed) {
        view().scrollByWheel(delta / notch, sideways, lineStep * QApplication::wheelScrollLines());
        update();
    }
}

void TImageViewer::acceptDrag(QDragMoveEvent *event)
{
    if (onDragOver && onDragOver(localPaths(event->mimeData()))) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TImageViewer::dragEnterEvent(QDragEnterEvent *event)
{
    acceptDrag(event);
}

void TImageViewer::dragMoveEvent(QDragMoveEvent *event)
{
    acceptDrag(event);
}

void TImageViewer::dropEvent(QDropEvent *event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (onDragDrop)
        onDragDrop(localPaths(event->mimeData()));
}
