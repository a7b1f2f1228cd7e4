// Pages through an archive as the view shows its entries and prints `key: value` lines:
//   archive-page PATH   reads every entry once in stored order, writes it to a file of a
//                       temporary folder and decodes that file as the view does: `count`,
//                       `bytes`, each `error`, `read_ms` (waiting for the archive), `decode_ms`
//                       (the decoding alone), `time_ms` (all)
// It prints `peak_rss_kb`; a failure to open prints `error` and exits with 1.
#include "WalkSupport.h"
#include "platform/runtime/Failure.h"
#include "platform/runtime/archive/PictureArchive.h"
#include "platform/runtime/files/FileNames.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/imaging/ImageDecoder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw Failure(QStringLiteral("cannot write %1").arg(path));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: archive-page PATH\n");
        return 2;
    }
    const QTemporaryDir temp;
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<PictureArchive> archive;
    try {
        archive = openArchive(FileNames::fromBytes(argv[1]));
    } catch (const Failure &failure) {
        std::printf("error: %s\n", failure.what());
        return 1;
    }
    qint64 bytes = 0;
    qint64 readNs = 0;
    qint64 decodeNs = 0;
    for (int i = 0; i < archive->count(); ++i) {
        try {
            QElapsedTimer reading;
            reading.start();
            const QByteArray data = archive->read(i, EntryLimit);
            readNs += reading.nsecsElapsed();
            bytes += data.size();
            const QString file = temp.filePath(
                QStringLiteral("page%1%2").arg(i).arg(Path::extension(archive->name(i))));
            writeFile(file, data);
            QElapsedTimer decoding;
            decoding.start();
            (void)ImageDecoder::load(file);
            decodeNs += decoding.nsecsElapsed();
            QFile::remove(file);
        } catch (const Failure &failure) {
            std::printf("error: %s\n", failure.what());
        }
    }
    std::printf("count: %d\nbytes: %lld\nread_ms: %.2f\ndecode_ms: %.2f\ntime_ms: %.2f\n"
                "peak_rss_kb: %ld\n",
                archive->count(), static_cast<long long>(bytes), double(readNs) / 1e6,
                double(decodeNs) / 1e6, double(timer.nsecsElapsed()) / 1e6, peakRssKb());
    return 0;
}
