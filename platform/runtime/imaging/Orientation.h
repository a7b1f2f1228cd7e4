#pragma once

#include <QImage>

namespace imaging {

// The picture as it is meant to be seen, given the EXIF orientation (1 to 8) it was stored
// with; the quarter turns (5 to 8) swap width and height. Other values leave it as stored.
QImage turnUpright(QImage image, int orientation);

// How a HEIF container's picture is mirrored after its rotation ("imir"): top and bottom
// exchanged, or left and right.
enum class Mirror { None, TopToBottom, LeftToRight };

// The EXIF orientation that turns a picture as a HEIF container's "irot" (quarter turns
// anticlockwise, 0 to 3) and then "imir" properties do.
int orientationOfRotation(int quarterTurns, Mirror mirror);

} // namespace imaging
