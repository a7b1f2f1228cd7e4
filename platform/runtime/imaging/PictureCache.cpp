#include "PictureCache.h"

#include <QFile>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <sys/stat.h>
#include <vector>

namespace {

// What tells that a file is still the one that was read: a change of content or a replacement
// moves one of these.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp &other) const
    {
        const auto same = [](timespec a, timespec b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return exists && other.exists && device == other.device && inode == other.inode &&
               size == other.size && same(modified, other.modified) && same(changed, other.changed);
    }
};

FileStamp stampOf(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {true, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

// The stamps of every file a picture is made of; equal only where every file is unchanged.
struct SourceStamp {
    std::vector<FileStamp> files;

    bool exists() const { return !files.empty() && files.front().exists; }
    bool operator==(const SourceStamp &other) const
    {
        return !files.empty() && files == other.files;
    }
};

SourceStamp stampOf(const QStringList &files)
{
    SourceStamp stamp;
    for (const QString &file : files)
        stamp.files.push_back(stampOf(file));
    return stamp;
}

// Whether the picture of `path` alone, as 32-bit pixels, would take more than `budget`; a file
// whose size cannot be told is decoded, and meets its failure there.
bool beyond(const PictureCache::SizeOf &sizeOf, const QString &path, qint64 budget)
{
    try {
        const QSize size = sizeOf(path);
        return size.isValid() && qint64(size.width()) * size.height() * 4 > budget;
    } catch (...) {
        return false;
    }
}

} // namespace

struct PictureCache::Entry {
    enum class State { Queued, Running, Done };

    Source source;
    State state = State::Queued;
    // As read; never equal to anything when a file changed while it was read.
    SourceStamp stamp;
    QImage picture;
    QImage companion;
    std::exception_ptr failure;

    qint64 bytes() const { return picture.sizeInBytes() + companion.sizeInBytes(); }
};

struct PictureCache::Shared {
    std::mutex mutex;
    std::condition_variable finished;
    Decode decode;
    Companion companion;
    SizeOf sizeOf;
    qint64 budget = 0;
    // The largest picture decoded so far stands in for one not yet decoded.
    qint64 largest = 0;
    // Most wanted first.
    std::vector<std::shared_ptr<Entry>> wanted;
    bool decoding = false;
    // The picture last handed out, while it is unchanged the view's own.
    QStringList givenFiles;
    SourceStamp givenStamp;
    qint64 givenKey = 0;

    std::shared_ptr<Entry> find(const QStringList &files) const
    {
        const auto it = std::find_if(wanted.begin(), wanted.end(), [&](const auto &entry) {
            return entry->source.files == files;
        });
        return it == wanted.end() ? nullptr : *it;
    }

    void remove(const std::shared_ptr<Entry> &entry)
    {
        wanted.erase(std::remove(wanted.begin(), wanted.end(), entry), wanted.end());
    }

    // Drops, least wanted first, what would not fit beside the more wanted; the most wanted
    // picture is always let in. Gives the dropped entries back, to be freed outside the lock.
    std::vector<std::shared_ptr<Entry>> trimToBudget()
    {
        std::vector<std::shared_ptr<Entry>> kept, dropped;
        qint64 used = 0;
        for (auto &entry : wanted) {
            const qint64 cost = entry->state == Entry::State::Done ? entry->bytes() : largest;
            if (kept.empty() || used + cost <= budget) {
                used += cost;
                kept.push_back(std::move(entry));
            } else {
                dropped.push_back(std::move(entry));
            }
        }
        wanted = std::move(kept);
        return dropped;
    }

    std::shared_ptr<Entry> nextQueued() const
    {
        for (const auto &entry : wanted)
            if (entry->state == Entry::State::Queued)
                return entry;
        return nullptr;
    }
};

PictureCache::PictureCache(qint64 budgetBytes, Decode decode, QThreadPool *pool)
    : shared_(std::make_shared<Shared>()), pool_(pool)
{
    shared_->decode = std::move(decode);
    shared_->budget = budgetBytes;
    if (!pool_) {
        ownPool_ = std::make_unique<QThreadPool>();
        ownPool_->setMaxThreadCount(1);
        pool_ = ownPool_.get();
    }
}

void PictureCache::setSizeOf(SizeOf sizeOf)
{
    const std::lock_guard lock(shared_->mutex);
    shared_->sizeOf = std::move(sizeOf);
}

void PictureCache::setBudget(qint64 budgetBytes)
{
    const std::lock_guard lock(shared_->mutex);
    shared_->budget = budgetBytes;
}

PictureCache::~PictureCache()
{
    std::vector<std::shared_ptr<Entry>> dropped;
    {
        const std::lock_guard lock(shared_->mutex);
        dropped.swap(shared_->wanted);
    }
    // The own pool's end waits for a decode under way; a decode on a pool of the caller's
    // keeps what it needs alive by itself.
}

PictureCache::Picture PictureCache::take(const QString &path, const QImage &onScreen,
                                         const std::function<void()> &letGo)
{
    return take(Source{{path}, {}}, onScreen, letGo);
}

PictureCache::Picture PictureCache::take(const Source &source, const QImage &onScreen,
                                         const std::function<void()> &letGo)
{
    std::unique_lock lock(shared_->mutex);
    const bool onScreenIsGiven = !onScreen.isNull() && onScreen.cacheKey() == shared_->givenKey;
    const SourceStamp now = stampOf(source.files);
    if (onScreenIsGiven && source.files == shared_->givenFiles && now == shared_->givenStamp)
        return {onScreen, {}};

    std::shared_ptr<Entry> ready = shared_->find(source.files);
    if (ready) {
        shared_->remove(ready);
        if (ready->state == Entry::State::Queued)
            ready.reset();
        else
            shared_->finished.wait(lock, [&] { return ready->state == Entry::State::Done; });
    }
    if (ready && !(ready->stamp == now))
        ready.reset();
    // Whatever was decoded ahead for elsewhere goes before a fresh decode asks for memory.
    std::vector<std::shared_ptr<Entry>> dropped;
    if (!ready)
        dropped.swap(shared_->wanted);
    // The picture leaving the screen may be wanted next, as the neighbour behind.
    if (ready && onScreenIsGiven && shared_->givenStamp.exists()) {
        auto leaving = std::make_shared<Entry>();
        leaving->source.files = shared_->givenFiles;
        leaving->state = Entry::State::Done;
        leaving->stamp = shared_->givenStamp;
        leaving->picture = onScreen;
        shared_->wanted.push_back(std::move(leaving));
    }
    shared_->givenKey = 0;

    if (ready) {
        if (ready->failure)
            std::rethrow_exception(ready->failure);
        shared_->givenFiles = source.files;
        shared_->givenStamp = ready->stamp;
        shared_->givenKey = ready->picture.cacheKey();
        return {std::move(ready->picture), std::move(ready->companion)};
    }
    lock.unlock();
    dropped.clear();
    if (letGo)
        letGo();
    return {decodeNow(source), {}};
}

QImage PictureCache::decodeNow(const Source &source)
{
    const SourceStamp before = stampOf(source.files);
    QImage picture =
        source.join ? source.join(source.files) : shared_->decode(source.files.front());
    const SourceStamp after = stampOf(source.files);
    const std::lock_guard lock(shared_->mutex);
    shared_->givenFiles = source.files;
    shared_->givenStamp = before == after ? before : SourceStamp{};
    shared_->givenKey = picture.cacheKey();
    return picture;
}

void PictureCache::preload(const QStringList &paths, Companion companion)
{
    QList<Source> sources;
    for (const QString &path : paths)
        sources.append(Source{{path}, {}});
    preload(sources, std::move(companion));
}

void PictureCache::preload(const QList<Source> &sources, Companion companion)
{
    std::vector<std::shared_ptr<Entry>> dropped;
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->companion = std::move(companion);
        std::vector<std::shared_ptr<Entry>> wanted;
        for (const Source &source : sources) {
            if (std::any_of(wanted.begin(), wanted.end(),
                            [&](const auto &entry) { return entry->source.files == source.files; }))
                continue;
            std::shared_ptr<Entry> entry = shared_->find(source.files);
            if (!entry) {
                entry = std::make_shared<Entry>();
                entry->source = source;
            }
            wanted.push_back(std::move(entry));
        }
        for (auto &entry : shared_->wanted)
            if (std::find(wanted.begin(), wanted.end(), entry) == wanted.end())
                dropped.push_back(std::move(entry));
        shared_->wanted = std::move(wanted);
        for (auto &entry : shared_->trimToBudget())
            dropped.push_back(std::move(entry));
    }
    // Given back before the next decode asks for memory, which can then reuse it.
    dropped.clear();
    startDecoding();
}

void PictureCache::startDecoding()
{
    {
        const std::lock_guard lock(shared_->mutex);
        if (shared_->decoding || !shared_->nextQueued())
            return;
        shared_->decoding = true;
    }
    pool_->start([shared = shared_] { decodeQueued(shared); });
}

bool PictureCache::holdsFinished(const QString &path) const
{
    const std::lock_guard lock(shared_->mutex);
    if (QStringList{path} == shared_->givenFiles && shared_->givenKey != 0)
        return true;
    const std::shared_ptr<Entry> entry = shared_->find({path});
    return entry && entry->state == Entry::State::Done;
}

QStringList PictureCache::held() const
{
    const std::lock_guard lock(shared_->mutex);
    QStringList paths;
    for (const auto &entry : shared_->wanted)
        paths.append(entry->source.files.join(u'\n'));
    return paths;
}

void PictureCache::decodeQueued(const std::shared_ptr<Shared> &shared)
{
    std::unique_lock lock(shared->mutex);
    for (;;) {
        // Room is made before the next decode asks for memory, so its buffer can be one of
        // those just given back.
        std::vector<std::shared_ptr<Entry>> dropped = shared->trimToBudget();
        const std::shared_ptr<Entry> entry = shared->nextQueued();
        if (!entry) {
            shared->decoding = false;
            return;
        }
        entry->state = Entry::State::Running;
        const Companion companion = shared->companion;
        const SizeOf sizeOf = shared->sizeOf;
        const qint64 budget = shared->budget;
        lock.unlock();
        dropped.clear();

        const Source &source = entry->source;
        const SourceStamp before = stampOf(source.files);
        QImage picture, made;
        std::exception_ptr failure;
        const bool beyondBudget =
            !source.join && sizeOf && beyond(sizeOf, source.files.front(), budget);
        try {
            if (!beyondBudget)
                picture =
                    source.join ? source.join(source.files) : shared->decode(source.files.front());
        } catch (...) {
            failure = std::current_exception();
        }
        // Without its companion a picture is still good: the view makes what it lacks.
        if (companion && !picture.isNull()) {
            try {
                made = companion(picture);
            } catch (...) {
            }
        }
        const SourceStamp after = stampOf(source.files);

        lock.lock();
        shared->largest = std::max(shared->largest, picture.sizeInBytes() + made.sizeInBytes());
        entry->stamp = before == after ? before : SourceStamp{};
        entry->failure = failure;
        // A picture beyond the whole budget is not kept: showing it decodes it afresh.
        if (!beyondBudget && picture.sizeInBytes() + made.sizeInBytes() <= shared->budget) {
            entry->picture = std::move(picture);
            entry->companion = std::move(made);
        } else {
            entry->stamp = {};
        }
        entry->state = Entry::State::Done;
        shared->finished.notify_all();
        lock.unlock();
        picture = made = QImage();
        lock.lock();
    }
}

QList<int> neighboursToPreload(int count, int shown, int previous)
{
    if (count < 2 || shown < 0 || shown >= count)
        return {};
    const auto wrapped = [count](int index) { return (index % count + count) % count; };
    const int step = previous == wrapped(shown + 1) && previous != wrapped(shown - 1) ? -1 : 1;
    QList<int> order{wrapped(shown + step)};
    if (wrapped(shown - step) != order.front())
        order.append(wrapped(shown - step));
    return order;
}
