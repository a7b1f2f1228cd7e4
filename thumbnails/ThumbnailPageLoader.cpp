#include "thumbnails/ThumbnailPageLoader.h"

#include "collection/Collection.h"
#include "platform/runtime/imaging/ImageDecoder.h"
#include "platform/toolkit/EventDispatch.h"
#include "widgets/PictureSlot.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent>
#include <algorithm>
#include <atomic>

namespace {

// Any failure, whatever its kind, leaves the slot empty.
QImage orEmpty(const std::function<QImage()> &decode) noexcept
{
    try {
        return decode();
    } catch (const std::exception &failure) {
        EventDispatch::logSwallowed("thumbnail", failure);
    } catch (...) {
    }
    return {};
}

// One slot per pool thread, and one more ready, so that a thread that finishes never waits for
// the UI thread to hand it the next slot.
int decodesInFlight()
{
    return std::max(1, ThumbnailPageLoader::decodingPool().maxThreadCount()) + 1;
}

} // namespace

// One page load, shared by its queued steps and its decodes until the last of them is done.
struct ThumbnailPageLoader::PageRun {
    int first = 0;
    OpenMode mode = OpenMode::ImageFile;
    QString archive;
    int nextSlot = 0;
    int decoding = 0;
    int done = 0;
    // The only part a pool task sees: a decode of an outdated page is skipped before it starts.
    std::shared_ptr<std::atomic<bool>> outdated = std::make_shared<std::atomic<bool>>(false);
};

ThumbnailPageLoader::ThumbnailPageLoader(const Slots &slotImages, const Collection &collection,
                                         CursorService &cursor)
    : slots_(slotImages), collection_(collection), cursor_(cursor)
{}

// Runs while the window is being taken apart: only the cursor service, which outlives the
// window, is touched.
ThumbnailPageLoader::~ThumbnailPageLoader()
{
    if (current_) {
        current_->outdated->store(true);
        restoreCursor();
    }
}

QThreadPool &ThumbnailPageLoader::decodingPool()
{
    static QThreadPool pool;
    return pool;
}

void ThumbnailPageLoader::startPage(int first)
{
    if (current_)
        current_->outdated->store(true);
    else {
        savedCursor_ = cursor_.cursor();
        cursor_.setCursor(CursorService::Cursor::HourGlass);
    }

    auto run = std::make_shared<PageRun>();
    run->first = first;
    run->mode = collection_.openMode();
    run->archive = collection_.openedPath();
    current_ = run;

    for (PictureSlot *slot : slots_) {
        if (slot)
            slot->clearBitmap();
    }
    scheduleAdvance(run);
}

void ThumbnailPageLoader::cancel()
{
    if (!current_)
        return;
    current_->outdated->store(true);
    current_.reset();
    restoreCursor();
}

// Each step is an event of its own, so the window gets its turn between slots.
void ThumbnailPageLoader::scheduleAdvance(const std::shared_ptr<PageRun> &run)
{
    QMetaObject::invokeMethod(
        this, [this, run] { advance(run); }, Qt::QueuedConnection);
}

void ThumbnailPageLoader::advance(const std::shared_ptr<PageRun> &run)
{
    if (run != current_ || run->nextSlot >= SlotCount || run->decoding >= decodesInFlight())
        return;
    startSlot(run, run->nextSlot++);
    scheduleAdvance(run);
}

// The UI-thread half of a slot load: read the entry and, for an archive, its bytes.
void ThumbnailPageLoader::startSlot(const std::shared_ptr<PageRun> &run, int slot)
{
    const int index = run->first + slot;
    if (index < 0 || index >= collection_.count()) {
        slotDone(run);
        return;
    }
    const QString entry = collection_.entry(index);
    switch (run->mode) {
    case OpenMode::ImageFile:
    case OpenMode::Folder:
        decodeInPool(run, slot, [entry] { return ImageDecoder::loadThumbnail(entry); });
        return;
    case OpenMode::Archive: {
        std::optional<QByteArray> bytes = readEntry(*run, entry);
        if (!bytes) {
            slotDone(run);
            return;
        }
        decodeInPool(run, slot, [bytes = std::move(*bytes), entry] {
            return ImageDecoder::loadThumbnail(bytes, entry);
        });
        return;
    }
    default:
        slotDone(run);
    }
}

// Nothing when the entry cannot be read.
std::optional<QByteArray> ThumbnailPageLoader::readEntry(const PageRun &run, const QString &name) const
{
    try {
        return collection_.readArchiveBytes(run.archive, name);
    } catch (const std::exception &failure) {
        EventDispatch::logSwallowed("thumbnail entry", failure);
    } catch (...) {
    }
    return std::nullopt;
}

// The pool task reads only the file; its result comes back to the UI thread through a watcher
// owned by this loader, so a result that arrives after the loader is gone is never delivered.
void ThumbnailPageLoader::decodeInPool(const std::shared_ptr<PageRun> &run, int slot,
                                       std::function<QImage()> decode)
{
    auto *watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, run, slot] {
        const QImage thumbnail = watcher->result();
        watcher->deleteLater();
        EventDispatch::invoke([&] { slotDecoded(run, slot, thumbnail); });
    });
    ++run->decoding;
    watcher->setFuture(
        QtConcurrent::run(&decodingPool(), [decode = std::move(decode), outdated = run->outdated] {
            return outdated->load() ? QImage() : orEmpty(decode);
        }));
}

// The UI-thread end of a slot load: the picture and its hint.
void ThumbnailPageLoader::slotDecoded(const std::shared_ptr<PageRun> &run, int slot,
                                      const QImage &thumbnail)
{
    --run->decoding;
    if (run == current_ && !thumbnail.isNull()) {
        if (PictureSlot *image = slots_[size_t(slot)]) {
            image->setBitmap(thumbnail);
            image->setToolTip(QString::number(run->first + slot + 1));
        }
    }
    slotDone(run);
}

void ThumbnailPageLoader::slotDone(const std::shared_ptr<PageRun> &run)
{
    ++run->done;
    if (run != current_)
        return;
    if (run->done < SlotCount) {
        scheduleAdvance(run);
        return;
    }
    current_.reset();
    restoreCursor();
    emit pageFinished();
}

void ThumbnailPageLoader::restoreCursor()
{
    cursor_.setCursor(savedCursor_);
}
