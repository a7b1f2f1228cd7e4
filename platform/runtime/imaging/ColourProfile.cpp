#include "ColourProfile.h"

#include <QColorSpace>
#include <QColorTransform>
#include <cmath>

namespace imaging {
namespace {

bool primariesOfSrgb(const QColorSpace &space)
{
    const QColorTransform toSrgb = space.transformationToColorSpace(QColorSpace::SRgb);
    for (const QRgb primary : {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}) {
        const QRgb mapped = toSrgb.map(primary);
        if (std::abs(qRed(mapped) - qRed(primary)) > 1 ||
            std::abs(qGreen(mapped) - qGreen(primary)) > 1 ||
            std::abs(qBlue(mapped) - qBlue(primary)) > 1)
            return false;
    }
    return true;
}

// sRGB's primaries (as rounded in a PNG's cHRM) with a plain 2.2 gamma are how writers without
// a profile (ImageMagick, for one, through gAMA and cHRM) say sRGB; converting would only shift
// values by a few levels, at the cost of a pass over the whole picture.
bool meansSrgb(const QColorSpace &space)
{
    if (space == QColorSpace(QColorSpace::SRgb))
        return true;
    return space.transferFunction() == QColorSpace::TransferFunction::Gamma &&
           std::abs(space.gamma() - 2.2f) < 0.05f && primariesOfSrgb(space);
}

} // namespace

void convertToSrgb(QImage &image)
{
    const QColorSpace space = image.colorSpace();
    if (!space.isValid() || meansSrgb(space))
        return;
    image.convertToColorSpace(QColorSpace::SRgb);
}

} // namespace imaging
