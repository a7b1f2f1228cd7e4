#pragma once

#include <QImage>

namespace imaging {

// One picture file opened by the decoder of its format: the size first, told from the file's
// header without decoding pixels, then the picture. Opening throws Failure for a header the
// decoder rejects or one that claims more than a decode may take.
class PictureReader {
public:
    virtual ~PictureReader() = default;

    // The size of the picture read() gives, upright where the decoder turns it; invalid when
    // the decoder cannot tell before decoding.
    virtual QSize size() = 0;

    // The first picture of the file, reduced toward wanted (when valid) by the decoders that
    // reduce while decoding, else at its own size. Throws Failure.
    virtual QImage read(QSize wanted) = 0;
};

} // namespace imaging
