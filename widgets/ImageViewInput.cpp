// The image view's input: pointer events are reported, the wheel is reported before the view
// zooms or scrolls, file drags are taken as the drop filter decides.

#include "platform/runtime/files/UriList.h"
#include "widgets/ImageView.h"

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

ViewerMouseEvent pointerEvent(QMouseEvent *event, bool doubleClick = false)
{
    event->accept();
    return {event->button(), event->buttons(),  event->modifiers(),
            doubleClick,     event->position(), event->globalPosition()};
}

QStringList localPaths(const QMimeData *data)
{
    if (!data)
        return {};
    return localPathsOfUriList(data->data(QStringLiteral("text/uri-list")));
}

} // namespace

void ImageView::mousePressEvent(QMouseEvent *event)
{
    emit pressed(pointerEvent(event));
}

void ImageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is reported as a press, marked as such.
    emit pressed(pointerEvent(event, true));
}

void ImageView::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(pointerEvent(event));
}

void ImageView::mouseReleaseEvent(QMouseEvent *event)
{
    emit released(pointerEvent(event));
}

void ImageView::wheelEvent(QWheelEvent *event)
{
    event->accept();
    const QPoint angle = event->angleDelta();
    const bool sideways = std::abs(angle.x()) > std::abs(angle.y());
    const int delta = sideways ? angle.x() : angle.y();

    emit wheelTurned(event->modifiers(), event->buttons(), delta);

    const bool zoomed = wheelZooms_;
    if (zoomed)
        setBitmapScale(double(bitmapScale()) + zoomPerNotch * delta / notch);
    emit wheelHandled();
    if (!zoomed) {
        view().scrollByWheel(delta / notch, sideways, lineStep * QApplication::wheelScrollLines());
        update();
    }
}

void ImageView::acceptDrag(QDragMoveEvent *event)
{
    if (acceptsDrop(localPaths(event->mimeData()))) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ImageView::dragEnterEvent(QDragEnterEvent *event)
{
    acceptDrag(event);
}

void ImageView::dragMoveEvent(QDragMoveEvent *event)
{
    acceptDrag(event);
}

void ImageView::dropEvent(QDropEvent *event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit filesDropped(localPaths(event->mimeData()));
}
