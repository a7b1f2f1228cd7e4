// zip-extract-all ARCHIVE DESTDIR: extracts every entry of ARCHIVE into DESTDIR
// one by one and deletes each written file again, as listing an archive does.
#include "platform/runtime/Failure.h"
#include "platform/runtime/zip/ZipFile.h"

#include <QFile>
#include <QString>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: zip-extract-all ARCHIVE DESTDIR\n");
        return 2;
    }
    try {
        ZipFile zip(QString::fromLocal8Bit(argv[1]));
        const QString destination = QString::fromLocal8Bit(argv[2]);
        for (int i = 0; i < zip.count(); ++i) {
            if (!zip.isSafeName(i))
                continue;
            const QString written = zip.extract(i, destination);
            if (!written.isEmpty())
                QFile::remove(written);
        }
    } catch (const Failure &failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
