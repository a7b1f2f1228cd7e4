#pragma once

#include <QImage>

namespace imaging {

// The picture as it is meant to be seen, given the EXIF orientation (1 to 8) it was stored
// with; the quarter turns (5 to 8) swap width and height. Other values leave it as stored.
QImage turnUpright(QImage image, int orientation);

} // namespace imaging
