#pragma once

#include <QImage>
#include <QList>
#include <QRect>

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

// The display list: the work area of each screen, in the order the system lists them.
class ScreenService {
public:
    virtual ~ScreenService() = default;
    virtual QList<QRect> workAreas() const = 0;
};
