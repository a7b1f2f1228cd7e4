#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <mutex>
#include <thread>

// The JPEG a start with this command line shows first, decoded from the first moments of the
// process on a thread of its own, while the program connects to the display and builds its
// window. libjpeg alone decodes it, and needs nothing of Qt's start, so the decode cannot race
// it; any other picture is left to the pictures decoded ahead once the application exists.
// One lives for the life of the process, made at the top of main(), on the thread that makes
// the application object.
class StartJpeg {
public:
    explicit StartJpeg(const QStringList &commandLine);
    ~StartJpeg();
    StartJpeg(const StartJpeg &) = delete;
    StartJpeg &operator=(const StartJpeg &) = delete;

    // The picture of `path` when it is the one decoded at start, waiting for the decode; null
    // for any other path, when the decode failed or the picture is not a colour JPEG (a decode
    // of the usual kind then gives the failure or the picture), and after the first call.
    // Safe from any thread.
    static QImage take(const QString &path);

private:
    QString path_;
    QImage picture_;
    std::thread decoding_;
};
