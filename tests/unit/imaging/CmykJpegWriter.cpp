// Writes a four-colour JPEG of ink patches side by side, 32 x 32 pixels each, in one of the
// ways print tools store one: "ycck" (Adobe's marker, YCCK-coded inverted inks, as Photoshop
// writes), "adobe" (Adobe's marker, inverted inks) or "plain" (no Adobe marker, inks as they
// are), which ImageMagick cannot all write. Each patch is four ink amounts, 0 to 255.
// usage: cmyk_jpeg_writer OUT.jpg ycck|adobe|plain C,M,Y,K...
#include <cstdio>
#include <cstring>
#include <vector>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace {

constexpr int Side = 32;

bool parsePatch(const char *text, unsigned char inks[4])
{
    unsigned int c, m, y, k;
    if (std::sscanf(text, "%u,%u,%u,%u", &c, &m, &y, &k) != 4 || c > 255 || m > 255 || y > 255 ||
        k > 255)
        return false;
    inks[0] = static_cast<unsigned char>(c);
    inks[1] = static_cast<unsigned char>(m);
    inks[2] = static_cast<unsigned char>(y);
    inks[3] = static_cast<unsigned char>(k);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    const bool ycck = std::strcmp(argv[2], "ycck") == 0;
    const bool plain = std::strcmp(argv[2], "plain") == 0;
    if (!ycck && !plain && std::strcmp(argv[2], "adobe") != 0)
        return 2;
    const int patches = argc - 3;
    std::vector<unsigned char> row(size_t(patches) * Side * 4);
    for (int p = 0; p < patches; ++p) {
        unsigned char inks[4];
        if (!parsePatch(argv[3 + p], inks))
            return 2;
        for (int x = 0; x < Side; ++x)
            for (int i = 0; i < 4; ++i)
                row[(size_t(p) * Side + x) * 4 + i] = plain ? inks[i] : 255 - inks[i];
    }
    std::FILE *out = std::fopen(argv[1], "wb");
    if (!out)
        return 1;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = JDIMENSION(patches * Side);
    info.image_height = Side;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, ycck ? JCS_YCCK : JCS_CMYK);
    info.write_Adobe_marker = plain ? FALSE : TRUE;
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(out) == 0 ? 0 : 1;
}
