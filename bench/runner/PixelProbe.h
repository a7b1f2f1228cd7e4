#pragma once

#include <QImage>
#include <QPoint>
#include <QStringList>

// The "--pixel X,Y" option: the colour of one pixel of a decoded picture, so that a script can
// check colours (a converted profile, a palette) without a screenshot.
struct PixelProbe {
    QPoint at{-1, -1};

    // Takes the option out of the arguments; false when it is malformed.
    bool take(QStringList &arguments);
    bool requested() const { return at.x() >= 0; }
    // "R,G,B,A" of the picture at the point, unpremultiplied; "outside" when the point is not
    // within the picture.
    QString describe(const QImage &picture) const;
};
