#include "AvifFrames.h"

#include "Bitmap.h"
#include "ColourProfile.h"

namespace imaging {

std::unique_ptr<AvifFrames> AvifFrames::open(const QByteArray &bytes, const QString &name)
{
    std::unique_ptr<AvifFrames> frames(new AvifFrames(bytes, name));
    if (frames->picture_->frameCount() < 2)
        return nullptr;
    return frames;
}

AvifFrames::AvifFrames(const QByteArray &bytes, const QString &name) : bytes_(bytes), name_(name)
{
    rewind();
}

void AvifFrames::rewind()
{
    picture_.reset();
    picture_ = std::make_unique<AvifPicture>(bytes_, name_);
    read_ = 0;
}

PictureFrame AvifFrames::next()
{
    if (read_ >= picture_->frameCount())
        return {};
    // Each frame is checked against the size the container promised, and turned upright.
    QImage image = picture_->read({});
    ++read_;
    convertToSrgb(image);
    return {premultiplied(std::move(image)), picture_->frameDelayMs()};
}

} // namespace imaging
