// Writes Qt's Display P3 colour space as an ICC profile, for benchmarks that need a photo with
// a wide-gamut profile embedded (no Debian package ships Display P3 as a file).
//
//   write-icc-profile FILE
#include <QColorSpace>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write-icc-profile FILE\n");
        return 2;
    }
    QFile file(QFile::decodeName(argv[1]));
    const QByteArray profile = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    if (!file.open(QIODevice::WriteOnly) || file.write(profile) != profile.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
