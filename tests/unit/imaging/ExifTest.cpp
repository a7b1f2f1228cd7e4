// EXIF blocks come from files the user opens: damaged ones must read as absent, never as
// reads outside the block.
#include "platform/runtime/imaging/ExifLocator.h"
#include "platform/runtime/imaging/ExifReader.h"

#include <gtest/gtest.h>

using namespace imaging;

namespace {

constexpr quint16 Short = 3, Long = 4;

// Writes TIFF-structured blocks entry by entry in either byte order.
class TiffWriter {
public:
    explicit TiffWriter(bool bigEndian) : bigEndian_(bigEndian)
    {
        bytes_ = bigEndian ? QByteArray("MM\0*", 4) : QByteArray("II*\0", 4);
    }
    TiffWriter &u16(quint32 v) { return put(v, 2); }
    TiffWriter &u32(quint32 v) { return put(v, 4); }
    TiffWriter &entry(quint16 tag, quint16 type, quint32 count, quint32 value)
    {
        u16(tag).u16(type).u32(count);
        return type == Short ? u16(value).u16(0) : u32(value);
    }
    TiffWriter &raw(const QByteArray &bytes)
    {
        bytes_ += bytes;
        return *this;
    }
    QByteArray bytes() const { return bytes_; }

private:
    TiffWriter &put(quint32 v, int size)
    {
        for (int i = 0; i < size; ++i) {
            const int shift = bigEndian_ ? 8 * (size - 1 - i) : 8 * i;
            bytes_ += char(v >> shift & 0xFF);
        }
        return *this;
    }
    bool bigEndian_;
    QByteArray bytes_;
};

QByteArray orientationBlock(bool bigEndian, quint16 type, quint32 count, quint32 value)
{
    return TiffWriter(bigEndian).u32(8).u16(1).entry(0x0112, type, count, value).u32(0).bytes();
}

// IFD0 at 8 holds the orientation; IFD1 at 26 points at the thumbnail bytes after it (56).
QByteArray thumbnailBlock(quint32 ifd1, quint32 offset, quint32 length)
{
    return TiffWriter(false)
        .u32(8)
        .u16(1)
        .entry(0x0112, Short, 1, 6)
        .u32(ifd1)
        .u16(2)
        .entry(0x0201, Long, 1, offset)
        .entry(0x0202, Long, 1, length)
        .u32(0)
        .raw("THUMBNAIL")
        .bytes();
}

struct OrientationCase {
    const char *name;
    QByteArray block;
    int expected;
};

class ExifOrientation : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(ExifOrientation, ReadsTagOrFallsBackToUpright)
{
    EXPECT_EQ(ExifReader(GetParam().block).orientation(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, ExifOrientation,
    ::testing::Values(
        OrientationCase{"LittleEndian", orientationBlock(false, Short, 1, 6), 6},
        OrientationCase{"BigEndian", orientationBlock(true, Short, 1, 3), 3},
        OrientationCase{"WithExifPrefix",
                        QByteArray("Exif\0\0", 6) + orientationBlock(true, Short, 1, 8), 8},
        OrientationCase{"OutOfRange", orientationBlock(false, Short, 1, 9), 1},
        OrientationCase{"ZeroValue", orientationBlock(false, Short, 1, 0), 1},
        OrientationCase{"SeveralValues", orientationBlock(false, Short, 2, 6), 1},
        OrientationCase{"Empty", QByteArray(), 1},
        OrientationCase{"NotTiff", QByteArray("XX*\0\x08\0\0\0", 8), 1},
        OrientationCase{"TruncatedEntry", orientationBlock(false, Short, 1, 6).left(16), 1},
        OrientationCase{"DirectoryPastEnd", TiffWriter(false).u32(4000).bytes(), 1},
        OrientationCase{"HugeEntryCount", TiffWriter(false).u32(8).u16(0xFFFF).bytes(), 1},
        OrientationCase{"DirectoryAtLastByte", TiffWriter(false).u32(8).raw("x").bytes(), 1}),
    [](const auto &info) { return std::string(info.param.name); });

struct ThumbnailCase {
    const char *name;
    QByteArray block;
    QByteArray expected;
};

class ExifThumbnail : public ::testing::TestWithParam<ThumbnailCase> {};

TEST_P(ExifThumbnail, FindsBytesWithinBlockOnly)
{
    EXPECT_EQ(ExifReader(GetParam().block).thumbnailJpeg().toByteArray(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, ExifThumbnail,
    ::testing::Values(ThumbnailCase{"Present", thumbnailBlock(26, 56, 9), "THUMBNAIL"},
                      ThumbnailCase{"EndsPastBlock", thumbnailBlock(26, 56, 10), ""},
                      ThumbnailCase{"HugeLength", thumbnailBlock(26, 56, 0xFFFFFFFF), ""},
                      ThumbnailCase{"StartsPastBlock", thumbnailBlock(26, 0xFFFFFFF0, 4), ""},
                      ThumbnailCase{"SecondDirectoryLoopsBack", thumbnailBlock(8, 56, 9), ""},
                      ThumbnailCase{"NoSecondDirectory", thumbnailBlock(0, 56, 9), ""}),
    [](const auto &info) { return std::string(info.param.name); });

QByteArray bigEndian16(int v)
{
    return QByteArray(1, char(v >> 8)) + char(v & 0xFF);
}

QByteArray jpegSegment(uchar marker, const QByteArray &payload)
{
    return QByteArray("\xFF", 1) + char(marker) + bigEndian16(int(payload.size()) + 2) + payload;
}

QByteArray pngChunk(const char *type, const QByteArray &data, quint32 length)
{
    QByteArray lengthBytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        lengthBytes += char(length >> shift & 0xFF);
    return lengthBytes + type + data + QByteArray(4, '\0');
}

QByteArray webpChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk = type;
    for (int shift = 0; shift < 32; shift += 8)
        chunk += char(data.size() >> shift & 0xFF);
    return chunk + data + (data.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

const QByteArray exifBytes = orientationBlock(false, Short, 1, 6);
const QByteArray soi("\xFF\xD8", 2);
const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);

struct LocatorCase {
    const char *name;
    ImageFormat format;
    QByteArray file;
    QByteArray expected;
};

class ExifLocation : public ::testing::TestWithParam<LocatorCase> {};

TEST_P(ExifLocation, FindsBlockInContainer)
{
    EXPECT_EQ(exifBlock(GetParam().format, GetParam().file).toByteArray(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ExifLocation,
    ::testing::Values(
        LocatorCase{"JpegAfterJfif", ImageFormat::Jpeg,
                    soi + jpegSegment(0xE0, "JFIF") +
                        jpegSegment(0xE1, QByteArray("Exif\0\0", 6) + exifBytes),
                    exifBytes},
        LocatorCase{"JpegSkipsXmpApp1", ImageFormat::Jpeg,
                    soi + jpegSegment(0xE1, "http://ns.adobe.com/xap/1.0/") +
                        jpegSegment(0xE1, QByteArray("Exif\0\0", 6) + exifBytes),
                    exifBytes},
        LocatorCase{"JpegStopsAtPictureData", ImageFormat::Jpeg,
                    soi + jpegSegment(0xDA, "scan") +
                        jpegSegment(0xE1, QByteArray("Exif\0\0", 6) + exifBytes),
                    ""},
        LocatorCase{"JpegSegmentCutShort", ImageFormat::Jpeg,
                    soi + jpegSegment(0xE1, QByteArray("Exif\0\0", 6) + exifBytes).left(20),
                    exifBytes.left(10)},
        LocatorCase{"JpegLengthBelowTwo", ImageFormat::Jpeg,
                    soi + QByteArray("\xFF\xE0\0\0", 4) + jpegSegment(0xE1, exifBytes), ""},
        LocatorCase{"PngBeforeData", ImageFormat::Png,
                    pngSignature + pngChunk("IHDR", QByteArray(13, 'h'), 13) +
                        pngChunk("eXIf", exifBytes, quint32(exifBytes.size())) +
                        pngChunk("IDAT", "d", 1) + pngChunk("IEND", "", 0),
                    exifBytes},
        LocatorCase{"PngChunkLengthPastEnd", ImageFormat::Png,
                    pngSignature + pngChunk("IHDR", QByteArray(13, 'h'), 0xFFFFFFF0) +
                        pngChunk("eXIf", exifBytes, quint32(exifBytes.size())),
                    ""},
        LocatorCase{"PngAfterEnd", ImageFormat::Png,
                    pngSignature + pngChunk("IEND", "", 0) +
                        pngChunk("eXIf", exifBytes, quint32(exifBytes.size())),
                    ""},
        LocatorCase{"WebpAfterOddChunk", ImageFormat::WebP,
                    QByteArray("RIFF\0\0\0\0WEBP", 12) + webpChunk("VP8X", "abc") +
                        webpChunk("EXIF", exifBytes),
                    exifBytes},
        LocatorCase{"WebpWithoutRiff", ImageFormat::WebP, webpChunk("EXIF", exifBytes), ""},
        LocatorCase{"TiffKeepsNone", ImageFormat::Tiff, exifBytes, ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
