#pragma once

#include "view/FitMode.h"

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <optional>

// A picture decoded smaller than it is, to be drawn in its place while the view shows it no
// larger: halved `halvings` times (sides rounded up), of a picture of `size`.
struct StandIn {
    QImage picture;
    int halvings = 0;
    QSize size;
};

// The stand-in of the colour JPEG at `path` for a view of at most `viewBound` in this fit: the
// smallest DCT-scaled decode (1/2, 1/4 or 1/8) that the view still draws from at any size up to
// the bound. Null where the fit shows the picture at more than half its size, for any other
// file (and a JPEG named as another picture, told by its name alone), and where the file cannot
// be read (a decode of the usual kind then tells why).
StandIn decodeStandIn(const QString &path, FitMode mode, QSizeF viewBound);

// A stand-in as one image, for whatever hands pictures on as images alone (the pictures decoded
// ahead); the size and the halvings travel in its text.
QImage carryingStandIn(StandIn standIn);
// The stand-in an image carries; none for a picture of its own.
std::optional<StandIn> standInCarriedBy(const QImage &image);
