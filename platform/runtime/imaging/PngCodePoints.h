#pragma once

#include <QByteArrayView>
#include <optional>

namespace imaging {

// Coding-independent code points (ITU-T H.273) as a PNG's cICP chunk gives them.
struct CodePoints {
    int primaries;
    int transfer;
    int matrix;
    bool fullRange;
};

// The cICP chunk of a PNG file, which names the picture's colour space over any iCCP, sRGB, gAMA
// or cHRM chunk beside it; Qt's reader does not know it. Only a chunk before the picture data
// (the first IDAT) counts, and one whose CRC does not match is skipped, as libpng skips a damaged
// ancillary chunk. Every read is checked against the file's end.
std::optional<CodePoints> pngCodePoints(QByteArrayView file);

} // namespace imaging
