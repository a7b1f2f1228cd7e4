// Opens the fuzz input as an archive through libarchive, as the archive source does for every
// format but ZIP: lists it, finds and reads every entry in order, then goes back to the first.
// Failures are expected; crashes, leaks, reads beyond the limit and any file written are not.
#include "FuzzInput.h"
#include "platform/runtime/Failure.h"
#include "platform/runtime/archive/ArchiveSignature.h"
#include "platform/runtime/archive/LibArchiveFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr qint64 EntryLimit = 1 << 20;

struct Scratch {
    QTemporaryDir root;
    QString archive = root.filePath("input");
};

Scratch &scratch()
{
    static Scratch s;
    return s;
}

void readEntry(LibArchiveFile &archive, int index)
{
    try {
        if (archive.read(index, EntryLimit).size() > EntryLimit)
            std::abort();
    } catch (const Failure &) {
    }
}

void readAll(const QString &path)
{
    try {
        LibArchiveFile archive(path, 4 * EntryLimit);
        for (int i = 0; i < archive.count(); ++i) {
            const QString name = archive.name(i);
            (void)archive.isSafeName(i);
            if (archive.indexOf(name) < 0 || archive.indexOf(name) > i)
                std::abort();
            readEntry(archive, i);
        }
        if (archive.count() > 0)
            readEntry(archive, 0);
    } catch (const Failure &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    (void)archiveSignature(QByteArrayView(data, static_cast<qsizetype>(size)));
    Scratch &s = scratch();
    writeFuzzInput(s.archive, data, size);
    readAll(s.archive);
    // Entries are read into memory only: nothing may appear beside the input.
    if (QDir(s.root.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System) !=
        QStringList{"input"})
        std::abort();
    return 0;
}
