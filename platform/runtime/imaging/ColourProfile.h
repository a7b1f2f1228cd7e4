#pragma once

#include <QImage>

namespace imaging {

// The view, the strip, the wallpaper and the clipboard all take a picture as sRGB. A picture
// whose decoder found a colour profile of its own (QImage::colorSpace()) is converted to sRGB in
// place; one without a profile, or with one Qt cannot read, is taken as sRGB and not touched, so
// the common case costs nothing. Runs on the thread that decoded the picture.
void convertToSrgb(QImage &image);

} // namespace imaging
