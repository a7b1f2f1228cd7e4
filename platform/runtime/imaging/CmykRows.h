#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <vector>

namespace imaging {

// Turns the rows of a four-colour JPEG, as libjpeg gives them (its CMYK, YCCK undone), into
// the opaque sRGB pixels of a Format_RGB32 bitmap, in place, on the decoding thread. Adobe's
// writers store the inks inverted (0 is full ink) and say so by their APP14 marker; others store
// them as they are. The picture's own CMYK profile, where Little CMS can read it, tells the
// colours (perceptually where the profile has that intent); without one, each ink takes away its
// own share of the light and black takes away all, as Qt's reader shows a CMYK picture.
class CmykRows {
public:
    CmykRows(int width, bool inverted, const QByteArray &profile);
    ~CmykRows();
    CmykRows(const CmykRows &) = delete;
    CmykRows &operator=(const CmykRows &) = delete;

    // One row of `width` four-byte pixels.
    void convert(uchar *row);

private:
    void *transform_ = nullptr;
    int width_;
    bool inverted_;
    std::vector<uchar> converted_;
};

} // namespace imaging
