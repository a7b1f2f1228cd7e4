#include "DecodeSteps.h"

#include "ContainerCheck.h"
#include "DecodeFailure.h"
#include "ExifLocator.h"
#include "ExifReader.h"
#include "Orientation.h"
#include "SizeRules.h"
#include "platform/runtime/Failure.h"

#include <QImageReader>
#include <mutex>

namespace imaging {

void raiseAllocationLimit()
{
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(int(DecoderMemoryLimit >> 20)); });
}

void requireDeclaredLengthsFit(ImageFormat format, QByteArrayView bytes, const QString &path)
{
    if (!declaredLengthsFit(format, bytes))
        throw claimFailure(path);
}

int orientationOf(ImageFormat format, QByteArrayView bytes)
{
    return ExifReader(exifBlock(format, bytes)).orientation();
}

QImage scaledTo(QImage image, QSize size)
{
    if (image.size() == size)
        return image;
    // Smooth reduction mixes colours, which a palette or a bit a pixel cannot hold.
    if (image.depth() < 24)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                : QImage::Format_RGB32);
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage upright(QImage image, int orientation)
{
    return turnUpright(premultiplied(std::move(image)), orientation);
}

} // namespace imaging
