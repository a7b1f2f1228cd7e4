#include "CmykRows.h"

#include <cstring>
#include <lcms2.h>

namespace imaging {
namespace {

cmsHTRANSFORM transformToSrgb(const QByteArray &profile, bool inverted)
{
    if (profile.isEmpty())
        return nullptr;
    const cmsHPROFILE source =
        cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size()));
    if (!source)
        return nullptr;
    cmsHTRANSFORM transform = nullptr;
    if (cmsGetColorSpace(source) == cmsSigCmykData) {
        const cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        const cmsUInt32Number intent =
            cmsIsIntentSupported(source, INTENT_PERCEPTUAL, LCMS_USED_AS_INPUT)
                ? INTENT_PERCEPTUAL
                : INTENT_RELATIVE_COLORIMETRIC;
        // The alpha byte is left as the output row holds it, opaque.
        transform = cmsCreateTransform(source, inverted ? TYPE_CMYK_8_REV : TYPE_CMYK_8, srgb,
                                       TYPE_BGRA_8, intent, 0);
        cmsCloseProfile(srgb);
    }
    cmsCloseProfile(source);
    return transform;
}

// One ink over paper, with black over it: what is left of the light.
inline uchar light(uint ink, uint black)
{
    return uchar(((255 - ink) * (255 - black) + 127) / 255);
}

} // namespace

CmykRows::CmykRows(int width, bool inverted, const QByteArray &profile)
    : transform_(transformToSrgb(profile, inverted)), width_(width), inverted_(inverted)
{
    if (transform_)
        converted_.assign(size_t(width) * 4, 0xFF);
}

CmykRows::~CmykRows()
{
    if (transform_)
        cmsDeleteTransform(static_cast<cmsHTRANSFORM>(transform_));
}

void CmykRows::convert(uchar *row)
{
    if (transform_) {
        cmsDoTransform(static_cast<cmsHTRANSFORM>(transform_), row, converted_.data(),
                       cmsUInt32Number(width_));
        std::memcpy(row, converted_.data(), converted_.size());
        return;
    }
    const uint flip = inverted_ ? 255 : 0;
    for (int x = 0; x < width_; ++x) {
        uchar *pixel = row + 4 * x;
        const uint black = pixel[3] ^ flip;
        const uchar red = light(pixel[0] ^ flip, black);
        const uchar green = light(pixel[1] ^ flip, black);
        const uchar blue = light(pixel[2] ^ flip, black);
        pixel[0] = blue;
        pixel[1] = green;
        pixel[2] = red;
        pixel[3] = 0xFF;
    }
}

} // namespace imaging
