#pragma once

#include "AvifPicture.h"
#include "PictureFrames.h"

#include <memory>

namespace imaging {

// The frames of an AVIF image sequence, decoded by libavif one at a time; a new round parses
// the file again. libavif 0.11 does not tell how often a sequence is to repeat, so it plays on,
// as browsers play it.
class AvifFrames final : public PictureFrames {
public:
    // Null when the file holds a single picture.
    static std::unique_ptr<AvifFrames> open(const QByteArray &bytes, const QString &name);

    PictureFrame next() override;
    void rewind() override;
    int repeats() const override { return -1; }

private:
    AvifFrames(const QByteArray &bytes, const QString &name);

    QByteArray bytes_;
    QString name_;
    std::unique_ptr<AvifPicture> picture_;
    int read_ = 0; // frames read this round
};

} // namespace imaging
