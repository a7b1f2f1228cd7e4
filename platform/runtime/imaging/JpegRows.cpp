#include "JpegRows.h"

#include "CmykRows.h"
#include "ColourProfile.h"
#include "RowShrinker.h"
#include "UprightRows.h"

#include <algorithm>

namespace imaging {
namespace {

[[noreturn]] void leaveDecoding(j_common_ptr info)
{
    auto *errors = reinterpret_cast<JpegErrors *>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings about damaged data are not failures: the picture is shown as far as it decodes.
// Past the end of the picture's data (the file ends, or a marker cuts the data short)
// libjpeg would go on making rows from nothing, which for a small file claiming a huge
// picture takes minutes, so decoding stops there.
void noteWarning(j_common_ptr info, int level)
{
    auto *errors = reinterpret_cast<JpegErrors *>(info->err);
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        errors->dataEnded = true;
}

} // namespace

void watchErrors(jpeg_decompress_struct &info, JpegErrors &errors)
{
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = leaveDecoding;
    errors.base.emit_message = noteWarning;
}

// Decoded rows land in the bitmap itself where they can, else in a strip that the shrinker
// takes in, or that is put into the turned bitmap once it holds JpegBatch rows: libjpeg hands
// out a row or two at a time, and a quarter turn writes each put as runs down the columns.
// libjpeg is asked for the same rows either way, and a part of a picture decoded in parts
// begins on a multiple of JpegBatch, so a picture whose data ends early ends on the same row
// whatever its orientation.
int readRows(jpeg_decompress_struct *info, const JpegErrors *errors, int end, UprightRows *out,
             std::vector<uchar> *strip, RowShrinker *shrinker, SrgbRows *converted, CmykRows *inks,
             const std::atomic<bool> *stop)
{
    JSAMPROW rows[JpegBatch];
    const size_t stride = size_t(info->output_width) * 4;
    const bool direct = !shrinker && out->directRow(0);
    if (!direct)
        strip->resize(stride * 2 * JpegBatch);
    int held = 0;
    int heldFirst = 0;
    while (int(info->output_scanline) < end && !errors->dataEnded && !(stop && *stop)) {
        const int first = int(info->output_scanline);
        const int count = std::min<int>(JpegBatch, end - first);
        for (int i = 0; i < count; ++i)
            rows[i] =
                direct ? out->directRow(first + i) : strip->data() + size_t(held + i) * stride;
        const int got = int(jpeg_read_scanlines(info, rows, JDIMENSION(count)));
        if (inks)
            for (int i = 0; i < got; ++i)
                inks->convert(rows[i]);
        if (shrinker) {
            for (int i = 0; i < got; ++i)
                shrinker->add(rows[i], first + i);
        } else if (!direct) {
            if (held == 0)
                heldFirst = first;
            held += got;
            if (held >= JpegBatch) {
                out->put(strip->data(), qsizetype(stride), heldFirst, held);
                if (converted)
                    converted->rowsWritten(heldFirst + held);
                held = 0;
            }
        } else if (converted) {
            converted->rowsWritten(first + got);
        }
    }
    if (held > 0)
        out->put(strip->data(), qsizetype(stride), heldFirst, held);
    return shrinker ? shrinker->finish() : int(info->output_scanline);
}

} // namespace imaging
