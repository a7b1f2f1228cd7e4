// The format comes from the first bytes where they name one (the brands of an ISO media file's
// file-type box among them), otherwise from the extension of the file name's last component.
#include "platform/runtime/imaging/ImageFormat.h"

#include <QString>
#include <gtest/gtest.h>

using namespace imaging;

namespace {

struct FormatCase {
    const char *name;
    QByteArray head;
    QString path;
    ImageFormat expected;
};

class FormatDetection : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatDetection, SignatureBeforeExtension)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(detectImageFormat(c.head, c.path), c.expected);
}

const QByteArray png("\x89PNG\r\n\x1a\n", 8);
const QByteArray jfif("\xFF\xD8\xFF\xE0\0\x10JFIF", 10);
const QByteArray exifJpeg("\xFF\xD8\xFF\xE1\x12\x34", 6);
const QByteArray tableFirstJpeg("\xFF\xD8\xFF\xDB\0\x43", 6);
const QByteArray littleTiff("II*\0\x08\0", 6);
const QByteArray bigTiff("MM\0*\0\0", 6);
const QByteArray webp("RIFF\0\0\0\0WEBP", 12);

// A file-type box: its size, "ftyp", the major brand, a minor version and compatible brands.
QByteArray fileType(const QByteArray &brands)
{
    const QByteArray box = "ftyp" + brands.first(4) + QByteArray(4, '\0') + brands.mid(4);
    const char size[4] = {0, 0, 0, char(4 + box.size())};
    return QByteArray(size, 4) + box + "\0\0\0\x0Cmeta";
}

INSTANTIATE_TEST_SUITE_P(
    Images, FormatDetection,
    ::testing::Values(
        FormatCase{"PngNamedJpg", png, "/p/a.jpg", ImageFormat::Png},
        FormatCase{"GifNamedPng", "GIF89a", "/p/a.png", ImageFormat::Gif},
        FormatCase{"BmpNamedJpg", "BM\x36\0", "/p/a.jpg", ImageFormat::Bmp},
        FormatCase{"LittleEndianTiffNamedJpg", littleTiff, "/p/a.jpg", ImageFormat::Tiff},
        FormatCase{"JfifNamedPng", jfif, "/p/a.png", ImageFormat::Jpeg},
        FormatCase{"ExifJpegNamedGif", exifJpeg, "/p/a.gif", ImageFormat::Jpeg},
        FormatCase{"JpegStartingWithTablesGoesByExtension", tableFirstJpeg, "/p/a.png",
                   ImageFormat::Png},
        FormatCase{"BigEndianTiffGoesByExtension", bigTiff, "/p/a.jpeg", ImageFormat::Jpeg},
        FormatCase{"OddTiffMarkerCounts", QByteArray("MM*\0", 4), "/p/a.jpg", ImageFormat::Tiff},
        FormatCase{"WebpGoesByExtension", webp, "/p/a.webp", ImageFormat::WebP},
        FormatCase{"IcoGoesByExtension", QByteArray("\0\0\1\0", 4), "/p/a.ico", ImageFormat::Ico},
        FormatCase{"AvifBrandNamedJpg", fileType("avifmif1miaf"), "/p/a.jpg", ImageFormat::Avif},
        FormatCase{"AvifSequenceBrand", fileType("avisavifmsf1"), "/p/a.png", ImageFormat::Avif},
        FormatCase{"AvifAmongCompatibleBrands", fileType("mif1avifmiaf"), "/p/a",
                   ImageFormat::Avif},
        FormatCase{"OtherFileTypeGoesByExtension", fileType("isomiso2mp41"), "/p/a.avif",
                   ImageFormat::Avif},
        FormatCase{"FileTypeCutShort", fileType("avif").first(10), "/p/a.png", ImageFormat::Png},
        FormatCase{"HeicBrandNamedAvif", fileType("heicmif1miaf"), "/p/a.avif", ImageFormat::Heif},
        FormatCase{"HeifStillBrand", fileType("mif1heicmiaf"), "/p/a", ImageFormat::Heif},
        FormatCase{"HeifSequenceBrand", fileType("msf1hevc"), "/p/a.jpg", ImageFormat::Heif},
        FormatCase{"AvifWinsOverHeif", fileType("mif1heicavif"), "/p/a", ImageFormat::Avif},
        FormatCase{"HeicExtension", "", "/p/a.HEIC", ImageFormat::Heif},
        FormatCase{"HeifExtension", "", "/p/a.heif", ImageFormat::Heif},
        FormatCase{"JxlCodestreamNamedPng", QByteArray("\xFF\x0A\xFA\x7F", 4), "/p/a.png",
                   ImageFormat::JpegXl},
        FormatCase{"JxlContainerNamedJpg", QByteArray("\0\0\0\x0CJXL \x0D\x0A\x87\x0A", 12),
                   "/p/a.jpg", ImageFormat::JpegXl},
        FormatCase{"JxlExtension", "", "/p/a.jxl", ImageFormat::JpegXl},
        FormatCase{"TifExtension", "", "/p/a.tif", ImageFormat::Tiff},
        FormatCase{"TiffExtension", "", "/p/a.tiff", ImageFormat::Tiff},
        FormatCase{"SvgExtension", "<?xml", "/p/a.svg", ImageFormat::Svg},
        FormatCase{"SvgzExtension", "\x1f\x8b", "/p/a.SVGZ", ImageFormat::Svg},
        FormatCase{"JpegExtension", "", "/p/a.jpeg", ImageFormat::Jpeg},
        FormatCase{"BmpExtension", "", "/p/a.bmp", ImageFormat::Bmp},
        FormatCase{"UpperCaseExtension", "", "/p/A.JPG", ImageFormat::Jpeg},
        FormatCase{"LastDotCounts", "", "/p/a.png.gif", ImageFormat::Gif},
        FormatCase{"DotInFolderOnly", "", "/p.png/file", ImageFormat::Unknown},
        FormatCase{"DotBeforeBackslash", "", "p.png\\file", ImageFormat::Unknown},
        FormatCase{"OtherExtension", "", "/p/a.txt", ImageFormat::Unknown},
        FormatCase{"ShortHeadNoExtension", "G", "/p/a", ImageFormat::Unknown}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
