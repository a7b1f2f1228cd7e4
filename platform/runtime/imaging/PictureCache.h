#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QThreadPool;

// Pictures decoded ahead of need for the image view: while one picture is shown, the pictures
// the user is likely to page to next are decoded on another thread, so that paging takes a
// ready bitmap instead of decoding.
//
// What take() gives is always what a fresh decode would give at that moment: a picture decoded
// ahead is used only while its file is unchanged on disk (size, times and identity as when it
// was read), a decode that failed ahead fails again when taken with the same failure, and
// anything else is decoded there and then. The finished pictures held stay within a budget of
// bytes; those wanted first are kept first. Decodes run one at a time.
//
// Every member is called from one thread (the UI thread); only the decodes run elsewhere.
class PictureCache {
public:
    using Decode = std::function<QImage(const QString &path)>;
    // Makes a companion of a picture decoded ahead (the reduced copy the view will draw from),
    // on the decoding thread.
    using Companion = std::function<QImage(const QImage &picture)>;
    // The size a file decodes to, told without decoding it; invalid when it cannot be told.
    using SizeOf = std::function<QSize(const QString &path)>;
    // Makes one picture of several files (two pages side by side), on the decoding thread when
    // it is made ahead.
    using Join = std::function<QImage(const QStringList &files)>;

    // What a picture is made of: one file, decoded, or several files made into one by `join`.
    // The files tell pictures apart, so a join must make the same picture of the same files.
    struct Source {
        QStringList files;
        Join join;
    };

    struct Picture {
        QImage picture;
        // Made by the Companion of the preload that asked for the picture; null when the
        // picture was not decoded ahead.
        QImage companion;
    };

    // Decodes with `decode` on `pool`, or on a thread of the cache's own when none is given.
    PictureCache(qint64 budgetBytes, Decode decode, QThreadPool *pool = nullptr);
    ~PictureCache();
    PictureCache(const PictureCache &) = delete;
    PictureCache &operator=(const PictureCache &) = delete;

    // The picture of `path`, for showing in place of `onScreen` (what the view shows now). A
    // picture decoded ahead is taken out of the cache, waiting for it when its decode is under
    // way; `onScreen` itself is given back when it is still the unchanged picture last taken
    // for this path. Before a fresh decode `letGo` runs, for the caller to give up the picture
    // on screen, so that it and the new one never take memory at once. Throws what the decoder
    // throws.
    Picture take(const QString &path, const QImage &onScreen,
                 const std::function<void()> &letGo = {});
    // The same for a picture made of several files, which are all checked as a file is.
    Picture take(const Source &source, const QImage &onScreen,
                 const std::function<void()> &letGo = {});

    // Changes the budget of the pictures held; it takes effect at the next preload.
    void setBudget(qint64 budgetBytes);
    // Lets the cache tell, before decoding a file ahead, that its picture alone would be beyond
    // the budget: such a picture is not decoded ahead only to be dropped, and showing it decodes
    // it then. Asked on the decoding thread.
    void setSizeOf(SizeOf sizeOf);

    // Decodes these paths ahead, most wanted first, as far as the budget allows, each with its
    // companion when one is given; whatever the cache holds for other paths is dropped. The
    // picture replaced on screen by the last take() is kept when it is wanted.
    void preload(const QStringList &paths, Companion companion = {});
    // The same for pictures of one file or of several.
    void preload(const QList<Source> &sources, Companion companion = {});

    // Whether take() of `path` would find a picture decoded ahead and finished, so that showing
    // it takes no time worth a busy cursor (the file is not looked at).
    bool holdsFinished(const QString &path) const;

    // Paths held or being decoded, most wanted first, those of a picture of several files
    // joined by line breaks (for tests).
    QStringList held() const;

private:
    struct Shared;
    struct Entry;

    QImage decodeNow(const Source &source);
    void startDecoding();
    // Decodes the queued entries one after another until none is left; runs on the pool.
    static void decodeQueued(const std::shared_ptr<Shared> &shared);

    std::shared_ptr<Shared> shared_;
    QThreadPool *pool_;
    std::unique_ptr<QThreadPool> ownPool_;
};

// The list indexes worth decoding ahead once `shown` is on screen, most wanted first: the
// next in the direction of travel (from `previous` to `shown`, forwards when unknown or after a
// jump), then the one behind, both wrapping around as paging does.
QList<int> neighboursToPreload(int count, int shown, int previous);
