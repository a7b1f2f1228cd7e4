#pragma once

#include "view/FitMode.h"
#include "view/StandIn.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <mutex>
#include <optional>
#include <thread>

// How the window that last closed fitted its pictures, and the largest its view can be at
// start (the window's stored size, which holds the view and more).
struct StartFit {
    FitMode mode = FitMode::Manual;
    QSize viewBound;
};

// The JPEG a start with this command line shows first, decoded from the first moments of the
// process on a thread of its own, while the program connects to the display and builds its
// window. libjpeg alone decodes it, and needs nothing of Qt's start, so the decode cannot race
// it; any other picture is left to the pictures decoded ahead once the application exists.
// In a fit that shows the picture at half its size or less, the decode is DCT-scaled to the
// smallest stand-in that still covers the view at its largest, for a fraction of the work;
// the whole picture is decoded only when the view needs more.
// One lives for the life of the process, made at the top of main(), on the thread that makes
// the application object.
class StartJpeg {
public:
    explicit StartJpeg(const QStringList &commandLine, std::optional<StartFit> fit = {});
    ~StartJpeg();
    StartJpeg(const StartJpeg &) = delete;
    StartJpeg &operator=(const StartJpeg &) = delete;

    // The picture of `path` when it is the one decoded whole at start, waiting for the decode;
    // null for any other path, when the decode failed, made a stand-in or the picture is not a
    // colour JPEG (a decode of the usual kind then gives the failure or the picture), and after
    // the first call. Safe from any thread.
    static QImage take(const QString &path);
    // The same for the stand-in a start in a fit decodes in the picture's place.
    static StandIn takeStandIn(const QString &path);
    // Whether the start decode of `path` may give a stand-in rather than the picture, which is
    // then not worth decoding whole ahead.
    static bool mayStandIn(const QString &path);

private:
    void decode();
    // What the start decoded into `result` for `path`, once its decode is done.
    template <typename Result>
    static Result takeDecoded(const QString &path, Result StartJpeg::*result);

    QString path_;
    std::optional<StartFit> fit_;
    QImage picture_;
    StandIn standIn_;
    std::thread decoding_;
};
