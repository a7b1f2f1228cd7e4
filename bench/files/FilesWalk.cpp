// Walks a folder tree with the program's search and image masks and prints the number of
// images found and the time of the walk: files-walk DIR [--repeat N]
#include "platform/runtime/Failure.h"
#include "platform/runtime/files/DirectorySearch.h"
#include "platform/runtime/files/FileNames.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: files-walk DIR [--repeat N]\n");
        return 2;
    }
    const int repeat =
        (argc >= 4 && std::strcmp(argv[2], "--repeat") == 0) ? std::max(1, std::atoi(argv[3])) : 1;
    const QString masks =
        QStringLiteral("*.jpg;*.jpeg;*.png;*.bmp;*.gif;*.webp;*.ico;*.tif;*.tiff");
    std::vector<double> times;
    qsizetype count = 0;
    try {
        for (int run = 0; run < repeat; ++run) {
            QElapsedTimer timer;
            timer.start();
            count = searchFiles(FileNames::fromBytes(argv[1]), masks).size();
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    } catch (const Failure &failure) {
        std::fprintf(stderr, "error: %s\n", failure.what());
        return 1;
    }
    std::sort(times.begin(), times.end());
    std::printf("count: %lld\ntime_ms: %.2f\n", static_cast<long long>(count),
                times[times.size() / 2]);
    return 0;
}
