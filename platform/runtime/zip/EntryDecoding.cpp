#include "EntryDecoding.h"

#include "Inflate64.h"
#include "ZipTexts.h"

#include <algorithm>
#include <memory>
#include <zlib.h>

namespace zip {

namespace {

constexpr std::uint16_t Stored = 0;
constexpr std::uint16_t Deflated = 8;
constexpr std::uint16_t Deflate64 = 9;
constexpr std::size_t OutputChunk = 64 * 1024;

void copyStored(ByteSource &in, ByteSink &out)
{
    for (auto run = in.next(); !run.empty(); run = in.next())
        out.write(run);
}

class RawInflateStream {
public:
    RawInflateStream()
    {
        if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK)
            throw Failure(QString::fromLatin1(zError(Z_MEM_ERROR)));
    }
    ~RawInflateStream() { inflateEnd(&stream_); }
    RawInflateStream(const RawInflateStream &) = delete;
    RawInflateStream &operator=(const RawInflateStream &) = delete;

    z_stream *operator->() { return &stream_; }
    z_stream *get() { return &stream_; }

private:
    z_stream stream_{};
};

void inflateDeflated(ByteSource &in, ByteSink &out)
{
    RawInflateStream stream;
    auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(OutputChunk);
    // zlib may have taken in all the input it was given and still hold output that did not fit:
    // after a full buffer it is asked again before the input counts as used up.
    bool outputFull = false;
    for (;;) {
        if (stream->avail_in == 0 && !outputFull) {
            const auto run = in.next();
            if (run.empty())
                throw damagedDeflateData(); // the stream ended before its last block
            stream->next_in = const_cast<Bytef *>(run.data());
            stream->avail_in = static_cast<uInt>(run.size());
        }
        stream->next_out = buffer.get();
        stream->avail_out = OutputChunk;
        const int status = inflate(stream.get(), Z_NO_FLUSH);
        out.write(std::span(buffer.get(), OutputChunk - stream->avail_out));
        outputFull = stream->avail_out == 0;
        if (status == Z_STREAM_END)
            return;
        if (status == Z_DATA_ERROR || status == Z_NEED_DICT)
            throw damagedDeflateData();
        if (status != Z_OK && status != Z_BUF_ERROR)
            throw Failure(QString::fromLatin1(zError(status)));
    }
}

} // namespace

bool isSupportedMethod(std::uint16_t method)
{
    return method == Stored || method == Deflated || method == Deflate64;
}

void decodeEntryData(std::uint16_t method, ByteSource &in, ByteSink &out)
{
    switch (method) {
    case Stored:
        copyStored(in, out);
        return;
    case Deflated:
        inflateDeflated(in, out);
        return;
    case Deflate64:
        inflate64(in, out);
        return;
    default:
        throw unsupportedMethod(method);
    }
}

CheckingSink::CheckingSink(ByteSink &out, std::uint64_t declaredSize)
    : out_(out), declaredSize_(declaredSize)
{}

void CheckingSink::write(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > declaredSize_ - written_)
        throw zipReadError();
    written_ += bytes.size();
    crc_ = static_cast<std::uint32_t>(crc32_z(crc_, bytes.data(), bytes.size()));
    out_.write(bytes);
}

void CheckingSink::verify(std::uint32_t declaredCrc) const
{
    if (written_ != declaredSize_ || crc_ != declaredCrc)
        throw zipReadError();
}

} // namespace zip
