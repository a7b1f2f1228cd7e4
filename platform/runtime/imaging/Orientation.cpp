#include "Orientation.h"

#include <QTransform>

namespace imaging {

static QImage rotatedClockwise(const QImage &image, int degrees)
{
    // Qt takes a fast path for exact quarter turns.
    return image.transformed(QTransform().rotate(degrees));
}

QImage turnUpright(QImage image, int orientation)
{
    switch (orientation) {
    case 2:
        return std::move(image).mirrored(true, false);
    case 3:
        return std::move(image).mirrored(true, true);
    case 4:
        return std::move(image).mirrored(false, true);
    case 5:
        return rotatedClockwise(std::move(image).mirrored(false, true), 90);
    case 6:
        return rotatedClockwise(image, 90);
    case 7:
        return rotatedClockwise(std::move(image).mirrored(true, false), 90);
    case 8:
        return rotatedClockwise(image, 270);
    default:
        return image;
    }
}

int orientationOfRotation(int quarterTurns, Mirror mirror)
{
    // Rows: no mirror, top to bottom, left to right; columns: quarter turns anticlockwise.
    static constexpr int orientations[3][4] = {{1, 8, 3, 6}, {4, 5, 2, 7}, {2, 7, 4, 5}};
    return orientations[int(mirror)][quarterTurns & 3];
}

} // namespace imaging
