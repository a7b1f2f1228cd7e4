// Opens an archive made of the fuzz input and extracts every entry into a
// scratch folder, as listing an archive does. Failures are expected; crashes,
// leaks and anything written outside the scratch folder are not.
#include "platform/runtime/Failure.h"
#include "platform/runtime/zip/ZipFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

struct Scratch {
    QTemporaryDir root;
    QString archive = root.filePath("input.zip");
    QString destination = root.filePath("dest/temp");
};

Scratch &scratch()
{
    static Scratch s;
    return s;
}

void writeArchive(const QString &path, const std::uint8_t *data, std::size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size))
        std::abort();
}

void extractAll(const QString &archive, const QString &destination)
{
    try {
        ZipFile zip(archive);
        for (int i = 0; i < zip.count(); ++i) {
            (void)zip.name(i);
            const bool safe = zip.isSafeName(i);
            try {
                const ExtractedFile written = zip.extract(i, destination);
                if (!safe) // an unsafe name must never be extracted
                    std::abort();
                (void)zip.read(zip.name(i));
            } catch (const Failure &) {
            }
        }
    } catch (const Failure &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Scratch &s = scratch();
    writeArchive(s.archive, data, size);
    extractAll(s.archive, s.destination);
    QDir(s.root.filePath("dest")).removeRecursively();
    // Only the archive itself may remain beside the destination.
    if (QDir(s.root.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System) !=
        QStringList{"input.zip"})
        std::abort();
    return 0;
}
