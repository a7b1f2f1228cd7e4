#pragma once

#include "platform/toolkit/services/DesktopServices.h"

#include <QImage>
#include <QObject>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class Collection;
class PictureSlot;
class QThreadPool;

// Loads pages of the thumbnail strip without holding up the window.
//
// Everything that touches the window (entry reads, reading archive entries, slot writes) runs on
// the UI thread, one slot step per event, so the window repaints between steps. Only the
// decoding goes to a thread pool, and a pool task never waits for the UI thread. An
// archive entry is decoded from its bytes read into memory, so the strip never shares an
// extracted file with the view. A newer page makes every older one outdated: its remaining
// steps and late results are dropped, so overlapping pages end on the last one started.
class ThumbnailPageLoader : public QObject {
    Q_OBJECT
public:
    static constexpr int SlotCount = 10;
    using Slots = std::array<PictureSlot *, SlotCount>;

    // Fills the given slots from the collection's entries; the archive comes from what is open at
    // the start of each page.
    ThumbnailPageLoader(const Slots &slotImages, const Collection &collection,
                        CursorService &cursor);
    ~ThumbnailPageLoader() override;

    // Starts the page whose slot 0 shows entry `first`; returns before any slot is loaded.
    void startPage(int first);
    // Drops the page in flight, if any, and gives the cursor back.
    void cancel();
    // A page is loading and the hourglass is ours.
    bool isLoading() const { return current_ != nullptr; }

    // The threads the strips decode on. They are the strips' own: Qt's painting shares its work
    // out over the global pool and waits for it, so a paint would otherwise wait behind
    // thumbnail decodes. The pool outlives every loader, whose late decodes end harmlessly.
    static QThreadPool &decodingPool();

signals:
    // The latest page has all ten slots done (loaded or left empty).
    void pageFinished();

private:
    struct PageRun;

    void scheduleAdvance(const std::shared_ptr<PageRun> &run);
    void advance(const std::shared_ptr<PageRun> &run);
    void startSlot(const std::shared_ptr<PageRun> &run, int slot);
    std::optional<QByteArray> readEntry(const PageRun &run, const QString &name) const;
    void decodeInPool(const std::shared_ptr<PageRun> &run, int slot,
                      std::function<QImage()> decode);
    void slotDecoded(const std::shared_ptr<PageRun> &run, int slot, const QImage &thumbnail);
    void slotDone(const std::shared_ptr<PageRun> &run);
    void restoreCursor();

    const Slots &slots_;
    const Collection &collection_;
    CursorService &cursor_;
    std::shared_ptr<PageRun> current_;
    CursorService::Cursor savedCursor_ = CursorService::Cursor::Default;
};
