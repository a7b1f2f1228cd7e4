#include "PictureFrames.h"

#include "AvifFrames.h"
#include "DecodeSteps.h"
#include "FileBytes.h"
#include "ImageFormat.h"
#include "ReaderFrames.h"

using namespace imaging;

namespace {

ImageFormat formatOf(QByteArrayView bytes, const QString &name)
{
    return detectImageFormat(bytes.first(std::min(SignatureLength, bytes.size())), name);
}

// The formats whose frames are read here; each has its reader of frames in openPictureFrames().
bool holdsFrames(ImageFormat format)
{
    return format == ImageFormat::Gif || format == ImageFormat::WebP || format == ImageFormat::Avif;
}

} // namespace

QByteArray framedPictureBytes(const QString &path)
{
    FileBytes file(path);
    return holdsFrames(formatOf(file.head(SignatureLength), path)) ? file.all() : QByteArray();
}

std::unique_ptr<PictureFrames> openPictureFrames(const QByteArray &bytes, const QString &name)
{
    const ImageFormat format = formatOf(bytes, name);
    if (!holdsFrames(format))
        return nullptr;
    requireDeclaredLengthsFit(format, bytes, name);
    if (format == ImageFormat::Avif)
        return AvifFrames::open(bytes, name);
    return ReaderFrames::open(bytes, format, name);
}
