#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// A control of a window found by its object name, as a user finds it on screen; a control that
// is not there ends the run, since every later step would be about the wrong window.
template <typename Control> Control &namedControl(const QObject &window, const char *name)
{
    auto *control = window.findChild<Control *>(QString::fromLatin1(name));
    if (!control)
        qFatal("the window has no control named %s", name);
    return *control;
}
