// The module of the library formats: AVIF, HEIF and JPEG XL, with the libraries they need.
#include "LibraryPicturesModule.h"

#include "AvifFrames.h"
#include "AvifPicture.h"
#include "HeifPicture.h"
#include "JpegXlPicture.h"

namespace imaging {
namespace {

template <typename Reader>
std::unique_ptr<PictureReader> open(const QByteArray &bytes, const QString &path)
{
    return std::make_unique<Reader>(bytes, path);
}

std::unique_ptr<PictureFrames> openAvifFrames(const QByteArray &bytes, const QString &name)
{
    return AvifFrames::open(bytes, name);
}

} // namespace
} // namespace imaging

extern "C" __attribute__((visibility("default"))) const imaging::LibraryPictureOpeners *
sorabelLibraryPictures()
{
    using namespace imaging;
    static const LibraryPictureOpeners openers{LibraryPictureOpeners::CurrentVersion,
                                               open<AvifPicture>, open<HeifPicture>,
                                               open<JpegXlPicture>, openAvifFrames};
    return &openers;
}
