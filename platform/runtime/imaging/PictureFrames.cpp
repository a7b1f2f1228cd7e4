#include "PictureFrames.h"

#include "DecodeSteps.h"
#include "FileBytes.h"
#include "ImageFormat.h"
#include "LibraryPictures.h"
#include "ReaderFrames.h"

using namespace imaging;

namespace {

ImageFormat formatOf(QByteArrayView bytes, const QString &name)
{
    return detectImageFormat(bytes.first(std::min(SignatureLength, bytes.size())), name);
}

// Whether a file of this format and head may hold frames read here; each format has its reader
// of frames in openPictureFrames(). A still AVIF says so in its head, so that it is read no
// further.
bool holdsFrames(ImageFormat format, QByteArrayView head)
{
    return format == ImageFormat::Gif || format == ImageFormat::WebP ||
           (format == ImageFormat::Avif && namesAvifSequence(head));
}

} // namespace

QByteArray framedPictureBytes(const QString &path)
{
    FileBytes file(path);
    const QByteArray &head = file.head(SignatureLength);
    return holdsFrames(formatOf(head, path), head) ? file.all() : QByteArray();
}

std::unique_ptr<PictureFrames> openPictureFrames(const QByteArray &bytes, const QString &name)
{
    const ImageFormat format = formatOf(bytes, name);
    if (!holdsFrames(format, bytes.first(std::min(SignatureLength, bytes.size()))))
        return nullptr;
    requireDeclaredLengthsFit(format, bytes, name);
    if (format == ImageFormat::Avif)
        return openAvifFrames(bytes, name);
    return ReaderFrames::open(bytes, format, name);
}
