#pragma once

#include <QtGlobal>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <vector>
// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>

namespace imaging {

class CmykRows;
class RowShrinker;
class SrgbRows;
class UprightRows;

// A libjpeg decompressor's errors and warnings, as the JPEG decoders here take them. An error
// leaves the decoding function by longjmp to `jump`, with its message kept; so everything such
// a function changes lives behind its pointers, and its own locals need no destructor.
struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    // The picture's data ended (the file, or a marker cut it short): decoding stops there.
    bool dataEnded;
};

void watchErrors(jpeg_decompress_struct &info, JpegErrors &errors);

// Decoded rows are read, and put where they go, this many at a time.
constexpr int JpegBatch = 32;

// Reads the decompressor's rows up to row `end`, or until its data ends or `stop` is set, into
// `out`, through the shrinker, the converter and the inks where given; returns the row reached.
// `strip` holds rows that cannot be decoded straight into the bitmap.
int readRows(jpeg_decompress_struct *info, const JpegErrors *errors, int end, UprightRows *out,
             std::vector<uchar> *strip, RowShrinker *shrinker, SrgbRows *converted, CmykRows *inks,
             const std::atomic<bool> *stop = nullptr);

} // namespace imaging
