// Pictures decoded ahead: taken without a second decode, the same failure when taken, a file
// changed since read decoded afresh, the budget kept, and the order of the neighbours. The
// decodes run on a pool the tests hold, so what is queued, running or done is never a matter
// of timing.
#include "platform/runtime/imaging/PictureCache.h"

#include "PictureFixtures.h"
#include "platform/runtime/Failure.h"

#include <QFile>
#include <QHash>
#include <QSemaphore>
#include <QThreadPool>
#include <mutex>

namespace {

// A file holding "W H" decodes to a W x H picture; anything else fails.
class CountingDecoder {
public:
    QImage operator()(const QString &path)
    {
        {
            const std::lock_guard lock(mutex_);
            ++decodes_[path];
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw Failure(QStringLiteral("Cannot open ") + path);
        const QList<QByteArray> size = file.readAll().trimmed().split(' ');
        if (size.size() != 2)
            throw Failure(QStringLiteral("Cannot decode ") + path);
        QImage picture(size[0].toInt(), size[1].toInt(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::red);
        return picture;
    }

    int decodes(const QString &path)
    {
        const std::lock_guard lock(mutex_);
        return decodes_.value(path);
    }

private:
    std::mutex mutex_;
    QHash<QString, int> decodes_;
};

// A pool of one thread that the test holds up until it lets go.
class HeldPool {
public:
    HeldPool()
    {
        pool.setMaxThreadCount(1);
        pool.start([this] { gate_.acquire(); });
    }
    ~HeldPool() { finish(); }

    // Lets the held thread go and waits until everything queued has run.
    void finish()
    {
        if (!released_) {
            released_ = true;
            gate_.release();
        }
        pool.waitForDone();
    }

    QThreadPool pool;

private:
    QSemaphore gate_;
    bool released_ = false;
};

class PictureCacheTest : public ::testing::Test {
protected:
    QString picture(const QString &name, QSize size)
    {
        fixtures.write(name,
                       QByteArray::number(size.width()) + ' ' + QByteArray::number(size.height()));
        return fixtures.path(name);
    }

    PictureCache makeCache(qint64 budget = qint64(1) << 30)
    {
        return PictureCache(
            budget, [this](const QString &path) { return decoder(path); }, &held.pool);
    }

    PictureFixtures fixtures;
    CountingDecoder decoder;
    HeldPool held;
};

// The companion (the view's reduced copy) is made on the decoding thread and handed out with
// the picture; the caller keeps the picture on screen until then.
TEST_F(PictureCacheTest, APicturePreloadedIsTakenWithoutDecodingAgain)
{
    const QString a = picture("a.jpg", {40, 30});
    PictureCache cache = makeCache();
    cache.preload({a}, [](const QImage &picture) { return picture.scaled(10, 5); });
    held.finish();

    const PictureCache::Picture taken = cache.take(a, QImage(), [] { FAIL() << "let go"; });
    EXPECT_EQ(taken.picture.size(), QSize(40, 30));
    EXPECT_EQ(taken.companion.size(), QSize(10, 5));
    EXPECT_EQ(decoder.decodes(a), 1);
    EXPECT_TRUE(cache.held().isEmpty());
}

// The view shows its busy cursor unless the picture is there already: decoded ahead and
// finished, or the one it was last given.
TEST_F(PictureCacheTest, OnlyAFinishedPictureIsHeldReady)
{
    const QString a = picture("a.jpg", {40, 30});
    const QString b = picture("b.jpg", {20, 10});
    PictureCache cache = makeCache();
    cache.preload({a});
    EXPECT_FALSE(cache.holdsFinished(a));
    held.finish();
    EXPECT_TRUE(cache.holdsFinished(a));
    EXPECT_FALSE(cache.holdsFinished(b));
    cache.take(a, QImage());
    EXPECT_TRUE(cache.holdsFinished(a));
}

// Taken while still queued, the picture is decoded there and then, after the caller has let
// go of the picture on screen; the queued decode never runs, and nothing read ahead for
// elsewhere stays.
TEST_F(PictureCacheTest, APictureTakenBeforeItsTurnIsDecodedOnce)
{
    const QString a = picture("a.jpg", {40, 30});
    const QString b = picture("b.jpg", {20, 10});
    PictureCache cache = makeCache();
    cache.preload({a, b});

    int letGo = 0;
    EXPECT_EQ(cache.take(a, QImage(), [&] { ++letGo; }).picture.size(), QSize(40, 30));
    EXPECT_EQ(letGo, 1);
    EXPECT_TRUE(cache.held().isEmpty());
    held.finish();
    EXPECT_EQ(decoder.decodes(a), 1);
}

TEST_F(PictureCacheTest, AFailedPreloadFailsWhenTakenWithTheSameFailure)
{
    fixtures.write("broken.jpg", "not a picture");
    const QString broken = fixtures.path("broken.jpg");
    PictureCache cache = makeCache();
    cache.preload({broken});
    held.finish();

    try {
        cache.take(broken, QImage());
        FAIL() << "no failure";
    } catch (const Failure &failure) {
        EXPECT_EQ(failure.text(), QStringLiteral("Cannot decode ") + broken);
    }
    EXPECT_EQ(decoder.decodes(broken), 1);
}

// Rewritten, replaced or removed after it was read ahead, a file is shown as it is now.
TEST_F(PictureCacheTest, AFileChangedAfterPreloadingIsDecodedAfresh)
{
    const QString rewritten = picture("rewritten.jpg", {40, 30});
    const QString replaced = picture("replaced.jpg", {40, 30});
    const QString removed = picture("removed.jpg", {40, 30});
    PictureCache cache = makeCache();
    cache.preload({rewritten, replaced, removed});
    held.finish();

    picture("rewritten.jpg", {50, 30});
    const QString other = picture("other.jpg", {60, 30});
    ASSERT_TRUE(QFile::remove(replaced) && QFile::rename(other, replaced));
    ASSERT_TRUE(QFile::remove(removed));

    EXPECT_EQ(cache.take(rewritten, QImage()).picture.size(), QSize(50, 30));
    EXPECT_EQ(cache.take(replaced, QImage()).picture.size(), QSize(60, 30));
    EXPECT_THROW(cache.take(removed, QImage()), Failure);
    EXPECT_EQ(decoder.decodes(rewritten), 2);
    EXPECT_EQ(decoder.decodes(replaced), 2);
}

// Showing the same entry again reuses the picture on screen while it and its file are
// unchanged; a turned picture or a rewritten file is loaded again.
TEST_F(PictureCacheTest, TheSamePictureShownAgainIsNotDecodedAgain)
{
    const QString a = picture("a.jpg", {40, 30});
    PictureCache cache = makeCache();
    const QImage shown = cache.take(a, QImage()).picture;
    EXPECT_EQ(cache.take(a, shown).picture.cacheKey(), shown.cacheKey());
    EXPECT_EQ(decoder.decodes(a), 1);

    const QImage turned = shown.transformed(QTransform().rotate(90));
    EXPECT_EQ(cache.take(a, turned).picture.size(), QSize(40, 30));
    EXPECT_EQ(decoder.decodes(a), 2);

    const QImage again = cache.take(a, QImage()).picture;
    picture("a.jpg", {41, 30});
    EXPECT_EQ(cache.take(a, again).picture.size(), QSize(41, 30));
}

// The picture paged away from stays at hand as the neighbour behind.
TEST_F(PictureCacheTest, ThePictureLeavingTheScreenIsKeptWhenWanted)
{
    const QString a = picture("a.jpg", {40, 30});
    const QString b = picture("b.jpg", {40, 30});
    PictureCache cache = makeCache();
    const QImage shownA = cache.take(a, QImage()).picture;
    cache.preload({b});
    held.finish();
    const QImage shownB = cache.take(b, shownA).picture;
    cache.preload({a});
    held.pool.waitForDone();

    EXPECT_EQ(cache.take(a, shownB).picture.cacheKey(), shownA.cacheKey());
    EXPECT_EQ(decoder.decodes(a), 1);
}

// With room for one picture, the first wanted is decoded and the other never is; a new list
// drops what it no longer names.
TEST_F(PictureCacheTest, TheBudgetKeepsTheMostWantedFirst)
{
    const QString a = picture("a.jpg", {100, 100});
    const QString b = picture("b.jpg", {100, 100});
    const QString c = picture("c.jpg", {100, 100});
    PictureCache cache = makeCache(100 * 100 * 4 + 100);
    cache.preload({a});
    cache.preload({b, a});
    held.finish();
    EXPECT_EQ(cache.held(), QStringList{b});
    EXPECT_EQ(decoder.decodes(a), 0);

    cache.preload({c});
    EXPECT_EQ(cache.held(), QStringList{c});
    held.pool.waitForDone();
    EXPECT_EQ(cache.take(c, QImage()).picture.size(), QSize(100, 100));
    EXPECT_EQ(decoder.decodes(c), 1);
}

// A picture whose size alone is beyond the budget is not decoded ahead, only when shown; a file
// whose size cannot be told is decoded ahead as any other.
TEST_F(PictureCacheTest, APictureBeyondTheBudgetIsNotDecodedAhead)
{
    const QString huge = picture("huge.png", {200, 200});
    const QString small = picture("small.png", {10, 10});
    const QString unknown = picture("unknown.png", {10, 10});
    PictureCache cache = makeCache(100 * 100 * 4 + 100);
    cache.setSizeOf([&](const QString &path) {
        if (path == unknown)
            throw Failure(QStringLiteral("Unknown image format"));
        const QList<QByteArray> size = fixtures.read(path.section('/', -1)).split(' ');
        return QSize(size[0].toInt(), size[1].toInt());
    });
    cache.preload({huge, small, unknown});
    held.finish();
    EXPECT_EQ(decoder.decodes(huge), 0);
    EXPECT_EQ(cache.take(huge, QImage()).picture.size(), QSize(200, 200));
    EXPECT_EQ(decoder.decodes(huge), 1);
    cache.preload({small, unknown});
    held.pool.waitForDone();
    EXPECT_TRUE(cache.holdsFinished(small));
    EXPECT_TRUE(cache.holdsFinished(unknown));
}

// A larger budget (two pages of a spread ahead) holds both pictures from the next preload on.
TEST_F(PictureCacheTest, ANewBudgetHoldsWhatFitsAtTheNextPreload)
{
    const QString a = picture("a.jpg", {100, 100});
    const QString b = picture("b.jpg", {100, 100});
    PictureCache cache = makeCache(100 * 100 * 4 + 100);
    cache.preload({a});
    held.finish();
    cache.preload({a, b});
    EXPECT_EQ(cache.held(), QStringList{a});
    cache.setBudget(2 * (100 * 100 * 4 + 100));
    cache.preload({a, b});
    held.pool.waitForDone();
    EXPECT_EQ(cache.held(), (QStringList{a, b}));
    EXPECT_EQ(decoder.decodes(a), 1);
}

// A picture made of two files (a spread) is made once ahead and taken as made; a change to
// either file makes it afresh, and the same files alone are pictures of their own.
TEST_F(PictureCacheTest, APictureOfSeveralFilesIsCheckedByEachFile)
{
    const QString left = picture("left.jpg", {20, 30});
    const QString right = picture("right.jpg", {40, 30});
    const PictureCache::Join sideBySide = [this](const QStringList &files) {
        const QImage first = decoder(files.at(0));
        const QImage second = decoder(files.at(1));
        return QImage(first.width() + second.width(), 30, QImage::Format_ARGB32_Premultiplied);
    };
    const PictureCache::Source spread{{left, right}, sideBySide};
    PictureCache cache = makeCache();
    cache.preload(QList<PictureCache::Source>{spread});
    held.finish();
    EXPECT_FALSE(cache.holdsFinished(left));
    const QImage shown = cache.take(spread, QImage(), [] { FAIL() << "let go"; }).picture;
    EXPECT_EQ(shown.size(), QSize(60, 30));
    EXPECT_EQ(cache.take(spread, shown).picture.cacheKey(), shown.cacheKey());
    EXPECT_EQ(cache.take(left, shown).picture.size(), QSize(20, 30));

    cache.preload(QList<PictureCache::Source>{spread});
    held.pool.waitForDone();
    picture("right.jpg", {50, 30});
    EXPECT_EQ(cache.take(spread, QImage()).picture.size(), QSize(70, 30));
    EXPECT_EQ(decoder.decodes(right), 3);
}

struct NeighbourCase {
    const char *name;
    int count;
    int shown;
    int previous;
    QList<int> expected;
};

class NeighboursToPreload : public ::testing::TestWithParam<NeighbourCase> {};

TEST_P(NeighboursToPreload, TravelDirectionFirst)
{
    const NeighbourCase &c = GetParam();
    EXPECT_EQ(neighboursToPreload(c.count, c.shown, c.previous), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, NeighboursToPreload,
                         ::testing::Values(NeighbourCase{"first_shown", 10, 0, -1, {1, 9}},
                                           NeighbourCase{"forwards", 10, 4, 3, {5, 3}},
                                           NeighbourCase{"backwards", 10, 4, 5, {3, 5}},
                                           NeighbourCase{"forwards_over_the_end", 10, 0, 9, {1, 9}},
                                           NeighbourCase{
                                               "backwards_over_the_start", 10, 9, 0, {8, 0}},
                                           NeighbourCase{"after_a_jump", 10, 4, 8, {5, 3}},
                                           NeighbourCase{"two_entries", 2, 1, 0, {0}},
                                           NeighbourCase{"one_entry", 1, 0, 0, {}},
                                           NeighbourCase{"nothing_shown", 10, -1, 0, {}}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
