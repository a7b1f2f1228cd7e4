// Opens an archive through the program's archive readers and prints `key: value` lines:
//   archive-walk list PATH   each `entry` in stored order, `count`, `time_ms` of the listing
//   archive-walk read PATH   lists, then reads every entry once in stored order: `count`,
//                            `bytes`, each `error` of an entry, `time_ms` of the reading
// Both print `peak_rss_kb`; a failure to open prints `error` and exits with 1.
#include "WalkSupport.h"
#include "platform/runtime/Failure.h"
#include "platform/runtime/archive/PictureArchive.h"
#include "platform/runtime/files/FileNames.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    const bool list = argc == 3 && std::strcmp(argv[1], "list") == 0;
    const bool read = argc == 3 && std::strcmp(argv[1], "read") == 0;
    if (!list && !read) {
        std::fprintf(stderr, "usage: archive-walk list|read PATH\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<PictureArchive> archive;
    try {
        archive = openArchive(FileNames::fromBytes(argv[2]));
    } catch (const Failure &failure) {
        std::printf("error: %s\n", failure.what());
        return 1;
    }
    const double listMs = double(timer.nsecsElapsed()) / 1e6;
    if (list) {
        for (int i = 0; i < archive->count(); ++i)
            std::printf("entry: %s\n", FileNames::toBytes(archive->name(i)).constData());
        std::printf("count: %d\ntime_ms: %.2f\n", archive->count(), listMs);
    } else {
        timer.restart();
        qint64 bytes = 0;
        for (int i = 0; i < archive->count(); ++i) {
            try {
                bytes += archive->read(i, EntryLimit).size();
            } catch (const Failure &failure) {
                std::printf("error: %s\n", failure.what());
            }
        }
        std::printf("count: %d\nbytes: %lld\ntime_ms: %.2f\n", archive->count(),
                    static_cast<long long>(bytes), double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("peak_rss_kb: %ld\n", peakRssKb());
    return 0;
}
