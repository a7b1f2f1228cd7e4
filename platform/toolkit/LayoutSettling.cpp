#include "LayoutSettling.h"

#include <QCoreApplication>
#include <QEvent>

void settlePendingLayouts()
{
    // Requests that settling layouts post for their parents are handled in the same call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}
