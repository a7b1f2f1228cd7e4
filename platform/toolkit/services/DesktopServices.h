#pragma once

#include <QImage>
#include <QList>
#include <QMargins>
#include <QRect>
#include <optional>

class QWidget;

// The system clipboard as the program uses it.
class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual void setImage(const QImage &image) = 0;
};

// The mouse cursor of the whole application.
class CursorService {
public:
    enum class Cursor { Default, HourGlass };
    virtual ~CursorService() = default;
    virtual Cursor cursor() const = 0;
    virtual void setCursor(Cursor cursor) = 0;
};

// The display list: the work area of each screen, in the order the system lists them; and the
// frame the window manager puts around a top-level window, so that a window's outer bounds can
// be read and set (an empty frame where no window manager draws one; nothing while the window
// manager has not yet said what it draws).
class ScreenService {
public:
    virtual ~ScreenService() = default;
    virtual QList<QRect> workAreas() const = 0;
    virtual std::optional<QMargins> frameMargins(const QWidget &window) const = 0;
};
