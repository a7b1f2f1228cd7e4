#include "JpegParts.h"

#include "SizeRules.h"

#include <QSize>
#include <algorithm>
#include <cmath>
#include <system_error>

namespace imaging {
namespace {

// Pictures of fewer pixels take a few milliseconds in one piece.
constexpr qint64 PartedPixels = qint64(1) << 21;
constexpr int MostParts = 4;
// What skipping a row costs libjpeg, against decoding it.
constexpr double SkipCost = 0.4;
// Rows a part skips at a time, so that it soon notices when it is told to stop.
constexpr int SkipStep = 8 * JpegBatch;

// Where the parts after the first begin in a picture of `rows`, so that each takes about as
// long as the first, which skips nothing: part k + 1 begins where part k's skip and decode take
// as long as the first's decode, b(k+1) = b(k) (1 - SkipCost) + b(1).
std::vector<int> partStarts(QSize size)
{
    const int parts = std::clamp(int(std::thread::hardware_concurrency()), 1, MostParts);
    if (qint64(size.width()) * size.height() < PartedPixels || parts == 1)
        return {};
    const double kept = 1 - SkipCost;
    const double firstRows = size.height() * SkipCost / (1 - std::pow(kept, parts));
    std::vector<int> starts;
    double start = 0;
    for (int part = 1; part < parts; ++part) {
        start = start * kept + firstRows;
        const int row = int(std::lround(start / JpegBatch)) * JpegBatch;
        if (row > (starts.empty() ? 0 : starts.back()) && row < size.height())
            starts.push_back(row);
    }
    return starts;
}

} // namespace

JpegParts::~JpegParts()
{
    stop();
}

int JpegParts::start(jpeg_decompress_struct *info, QByteArrayView bytes,
                     const QByteArray &inkProfile, UprightRows *out)
{
    const int rows = int(info->output_height);
    if (info->progressive_mode || info->arith_code)
        return rows;
    const std::vector<int> starts = partStarts(QSize(int(info->output_width), rows));
    if (starts.empty())
        return rows;
    bytes_ = bytes;
    scaleNum_ = info->scale_num;
    scaleDenom_ = info->scale_denom;
    colourSpace_ = info->out_color_space;
    invertedInks_ = info->saw_Adobe_marker;
    if (colourSpace_ == JCS_CMYK)
        inkProfile_ = inkProfile;
    out_ = out;
    for (size_t i = 0; i < starts.size(); ++i) {
        Part &part = parts_.emplace_back();
        part.first = starts[i];
        part.end = i + 1 < starts.size() ? starts[i + 1] : rows;
        try {
            part.thread = std::thread(&JpegParts::decode, this, &part);
        } catch (const std::system_error &) {
            // The parts above decode on; the rows left are the last one's.
            parts_.pop_back();
            if (!parts_.empty())
                parts_.back().end = rows;
            break;
        }
    }
    return parts_.empty() ? rows : parts_.front().first;
}

JpegParts::Outcome JpegParts::finish(int reached, bool decodedWhole)
{
    if (!decodedWhole) {
        stop();
        return {reached};
    }
    for (Part &part : parts_)
        part.thread.join();
    Outcome outcome{reached};
    for (const Part &part : parts_) {
        if (part.failed)
            return {outcome.reached, &part.errors};
        outcome.reached = part.reached;
        if (part.errors.dataEnded)
            break;
    }
    return outcome;
}

void JpegParts::stop()
{
    stopped_ = true;
    for (Part &part : parts_)
        if (part.thread.joinable())
            part.thread.join();
}

void JpegParts::decode(Part *part) const
{
    jpeg_decompress_struct info{};
    watchErrors(info, part->errors);
    decompress(&info, part);
    jpeg_destroy_decompress(&info);
}

void JpegParts::decompress(jpeg_decompress_struct *info, Part *part) const
{
    if (setjmp(part->errors.jump)) {
        part->failed = true;
        return;
    }
    jpeg_create_decompress(info);
    info->mem->max_memory_to_use = long(DecoderMemoryLimit);
    jpeg_mem_src(info, reinterpret_cast<const unsigned char *>(bytes_.data()),
                 static_cast<unsigned long>(bytes_.size()));
    jpeg_read_header(info, TRUE);
    info->out_color_space = colourSpace_;
    info->scale_num = scaleNum_;
    info->scale_denom = scaleDenom_;
    jpeg_start_decompress(info);
    while (int(info->output_scanline) < part->first && !part->errors.dataEnded && !stopped_)
        jpeg_skip_scanlines(
            info, JDIMENSION(std::min(SkipStep, part->first - int(info->output_scanline))));
    part->reached = part->first;
    if (part->errors.dataEnded || stopped_)
        return;
    if (colourSpace_ == JCS_CMYK)
        part->inks.emplace(int(info->output_width), invertedInks_, inkProfile_);
    part->reached = readRows(info, &part->errors, part->end, out_, &part->strip, nullptr, nullptr,
                             part->inks ? &*part->inks : nullptr, &stopped_);
    if (part->reached == int(info->output_height) && !part->errors.dataEnded)
        jpeg_finish_decompress(info);
}

} // namespace imaging
