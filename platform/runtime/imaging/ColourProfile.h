#pragma once

#include <QColorSpace>
#include <QImage>

namespace imaging {

// The view, the strip, the wallpaper and the clipboard all take a picture as sRGB. A picture
// whose decoder found a colour profile of its own (QImage::colorSpace()) is converted to sRGB in
// place; one without a profile, or with one Qt cannot read, is taken as sRGB and not touched, so
// the common case costs nothing. Runs on the thread that decoded the picture.
void convertToSrgb(QImage &image);

// The colour space that coding-independent code points (ITU-T H.273 colour primaries and
// transfer characteristics, as AVIF and HEIF "nclx" boxes give them) name; invalid for those Qt
// cannot convert from (PQ, HLG), which are then shown as stored. Unspecified values mean sRGB's,
// and the video transfer curves (BT.709, BT.601, BT.2020) are shown as sRGB's, as browsers do.
QColorSpace colourSpaceFromCicp(int primaries, int transfer);

} // namespace imaging
