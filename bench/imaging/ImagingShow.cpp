// Times ImageDecoder the way the viewer uses it and prints key: value lines.
//
//   imaging-show [--repeat N] FILE
//       full loads of FILE: shown: WxH, time_ms: median of N loads
//   imaging-show --thumbs [--repeat N] [--threads T] FILE...
//       one thumbnail of every FILE, spread over T threads (2 by default, as the strip's
//       slots run on the two cores): thumb: WxH per file, time_ms: median of N pages
#include "platform/runtime/Failure.h"
#include "platform/runtime/files/FileNames.h"
#include "platform/runtime/imaging/ImageDecoder.h"

#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

struct Options {
    int repeat = 1;
    int threads = 2;
    bool thumbs = false;
    QStringList files;
};

bool parse(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const QString arg = FileNames::fromBytes(argv[i]);
        if (arg == "--thumbs")
            options.thumbs = true;
        else if (arg == "--repeat" && i + 1 < argc)
            options.repeat = std::max(1, atoi(argv[++i]));
        else if (arg == "--threads" && i + 1 < argc)
            options.threads = std::max(1, atoi(argv[++i]));
        else
            options.files << arg;
    }
    return options.thumbs ? !options.files.isEmpty() : options.files.size() == 1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QString sizeText(const QImage &image)
{
    return image.isNull() ? QStringLiteral("empty")
                          : QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
}

QImage loadOrEmpty(const QString &file, bool thumbnail)
{
    try {
        return thumbnail ? ImageDecoder::loadThumbnail(file) : ImageDecoder::load(file);
    } catch (const Failure &) {
        return {};
    }
}

// Loads every file's thumbnail, the files handed out to the threads one at a time.
std::vector<QImage> thumbnailPage(const QStringList &files, int threads)
{
    std::vector<QImage> images(files.size());
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int i = next++; i < files.size(); i = next++)
                images[i] = loadOrEmpty(files[i], true);
        });
    for (auto &worker : workers)
        worker.join();
    return images;
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        fprintf(stderr, "usage: imaging-show [--repeat N] FILE\n"
                        "       imaging-show --thumbs [--repeat N] [--threads T] FILE...\n");
        return 2;
    }
    std::vector<double> times;
    QStringList shown;
    for (int run = 0; run < options.repeat; ++run) {
        QElapsedTimer timer;
        timer.start();
        std::vector<QImage> images;
        if (options.thumbs)
            images = thumbnailPage(options.files, options.threads);
        else
            images.push_back(loadOrEmpty(options.files.first(), false));
        times.push_back(timer.nsecsElapsed() / 1e6);
        // Released after the clock stops: the viewer drops a picture when the next is shown.
        shown.clear();
        for (const QImage &image : images)
            shown << (options.thumbs ? QStringLiteral("thumb: ") : QStringLiteral("shown: ")) +
                         sizeText(image);
    }
    for (const QString &line : shown)
        printf("%s\n", qPrintable(line));
    printf("time_ms: %.1f\n", median(times));
    return 0;
}
