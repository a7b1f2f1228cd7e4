#include "ReaderFrames.h"

#include "ColourProfile.h"
#include "DecodeSteps.h"
#include "ImageDecoder.h"
#include "SizeRules.h"
#include "platform/runtime/Failure.h"

namespace imaging {

std::unique_ptr<ReaderFrames> ReaderFrames::open(const QByteArray &bytes, ImageFormat format,
                                                 const QString &name)
{
    std::unique_ptr<ReaderFrames> frames(new ReaderFrames(bytes, format, name));
    if (frames->frameCount_ < 2)
        return nullptr;
    return frames;
}

ReaderFrames::ReaderFrames(const QByteArray &bytes, ImageFormat format, const QString &name)
    : bytes_(bytes), format_(format), name_(name)
{
    raiseAllocationLimit();
    device_.setBuffer(&bytes_);
    rewind();
    frameCount_ = reader_->imageCount();
    repeats_ = reader_->loopCount();
    orientation_ = orientationOf(format, bytes_);
    // Counting may have left the reader anywhere in the file.
    rewind();
}

void ReaderFrames::rewind()
{
    reader_.reset();
    device_.close();
    device_.open(QIODevice::ReadOnly);
    reader_ = std::make_unique<QImageReader>(&device_, qtFormatName(format_));
    reader_->setAutoDetectImageFormat(false);
    reader_->setAutoTransform(false);
    read_ = 0;
}

PictureFrame ReaderFrames::next()
{
    if (read_ >= frameCount_)
        return {};
    QImage image;
    if (!reader_->read(&image))
        throw Failure(QStringLiteral("Cannot decode frame %1 of %2: %3")
                          .arg(read_ + 1)
                          .arg(name_, reader_->errorString()));
    ++read_;
    const int delay = reader_->nextImageDelay();
    if (!size_.isValid())
        size_ = sizeWithinLimit(image.size(), ImageDecoder::MaxSide);
    convertToSrgb(image);
    image = scaledTo(std::move(image), size_);
    return {upright(std::move(image), orientation_), delay};
}

} // namespace imaging
