// Moving pictures in the view: each frame for its own delay on a held clock, the rounds the file
// asks for, the stop when another picture is shown, pause and resume by key and menu, pictures in
// archives, and zoom and scroll kept from frame to frame.

#include "ViewFixture.h"
#include "WindowControls.h"
#include "tests/doubles/HeldCountdown.h"
#include "view/Animation.h"

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

void run(const QString &program, const QStringList &arguments)
{
    if (QProcess::execute(program, arguments) != 0)
        qFatal("%s failed", qPrintable(program));
}

// Red for 100 ms, lime for 20 ms, blue for 10 ms, 1200 x 900 (larger than the view); `loop` as
// gifsicle takes it, "none" for a file without a loop count, which plays once. (Qt's own GIF
// reader already tells a delay under 20 ms as 100 ms; a WebP's is told as the file has it.)
QString threeFrameGif(const QString &path, const QString &loop)
{
    const QStringList make{"-delay", "10",      "-size",  "1200x900", "xc:red",  "-delay",
                           "2",      "xc:lime", "-delay", "1",        "xc:blue", path};
    const QStringList count{
        "-b", path, loop == "none" ? QStringLiteral("--no-loopcount") : "--loopcount=" + loop};
    run("convert", make);
    run("gifsicle", count);
    return path;
}

// The same frames as a WebP that loops forever.
QString threeFrameWebP(const QString &folder)
{
    QStringList arguments{"-loop", "0", "-lossless"};
    const std::pair<const char *, int> frames[] = {{"red", 100}, {"lime", 20}, {"blue", 10}};
    for (const auto &[colour, delay] : frames) {
        const QString png = QStringLiteral("%1/%2.png").arg(folder, colour);
        run("convert", {"-size", "1200x900", QStringLiteral("xc:") + colour, png});
        arguments << "-d" << QString::number(delay) << png;
    }
    run("img2webp", arguments << "-o" << folder + "/moving.webp");
    return folder + "/moving.webp";
}

QColor shownColour(MainWindow &form)
{
    return controls(form).imageView->bitmap().pixelColor(600, 450);
}

} // namespace

class AnimationTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        f = std::make_unique<ViewFixture>();
        auto held = std::make_unique<HeldCountdown>();
        countdown = held.get();
        f->form().view().animation().setCountdown(std::move(held));
    }
    void cleanup() { f.reset(); }

    // Each frame asks for its own delay, one under 20 ms for 100 ms; a file that loops forever
    // starts again from its first frame. The frame size is the size label's.
    void framesFollowTheirDelays()
    {
        MainWindow &form = f->form();
        f->setEntries({threeFrameWebP(f->folder())});
        controls(form).collection->setCurrentIndex(0);
        QCOMPARE(shownColour(form), QColor(Qt::red));
        QTRY_VERIFY(countdown->isRunning());
        QCOMPARE(countdown->startedWith, 100);
        QCOMPARE(controls(form).pictureSizeLabel->text(), "1200x900");

        const struct {
            QColor colour;
            int frame;
            int delay;
        } expected[] = {
            {Qt::green, 1, 20}, {Qt::blue, 2, 100}, {Qt::red, 0, 100}, {Qt::green, 1, 20}};
        for (const auto &step : expected) {
            countdown->runOut();
            QTRY_COMPARE(shownColour(form), step.colour);
            QCOMPARE(form.view().animation().shownFrame(), step.frame);
            QCOMPARE(countdown->startedWith, step.delay);
            QVERIFY(countdown->isRunning());
            QCOMPARE(controls(form).pictureSizeLabel->text(), "1200x900");
        }
    }

    // No loop count plays the frames once, a count of 1 twice; the last frame then stays.
    void roundsAsTheFileAsks_data()
    {
        QTest::addColumn<QString>("loop");
        QTest::addColumn<int>("rounds");
        QTest::newRow("once") << "none" << 1;
        QTest::newRow("twice") << "1" << 2;
    }
    void roundsAsTheFileAsks()
    {
        QFETCH(QString, loop);
        QFETCH(int, rounds);
        MainWindow &form = f->form();
        f->setEntries({threeFrameGif(f->folder() + "/moving.gif", loop)});
        controls(form).collection->setCurrentIndex(0);
        QTRY_VERIFY(countdown->isRunning());
        for (int shown = 1; shown < 3 * rounds; ++shown) {
            countdown->runOut();
            QTRY_COMPARE(form.view().animation().shownFrame(), shown % 3);
        }
        QCOMPARE(shownColour(form), QColor(Qt::blue));
        QTRY_VERIFY(!countdown->isRunning());
        countdown->runOut();
        QCOMPARE(shownColour(form), QColor(Qt::blue));
    }

    // Paging stops the play, spreads show a moving page still, and a picture shown again plays
    // from its first frame.
    void stopsWhenAnotherPictureIsShown()
    {
        MainWindow &form = f->form();
        f->setEntries(
            {threeFrameGif(f->folder() + "/moving.gif", "0"), f->picture("still.png", {40, 30})});
        controls(form).collection->setCurrentIndex(0);
        QTRY_VERIFY(countdown->isRunning());
        countdown->runOut();
        QTRY_COMPARE(shownColour(form), QColor(Qt::green));

        controls(form).nextAction->trigger();
        QVERIFY(!countdown->isRunning());
        QVERIFY(!form.view().animation().isMoving());
        countdown->runOut();
        QCOMPARE(controls(form).imageView->bitmap().size(), QSize(40, 30));

        controls(form).previousAction->trigger();
        QCOMPARE(shownColour(form), QColor(Qt::red));
        QTRY_VERIFY(countdown->isRunning());
        QCOMPARE(countdown->startedWith, 100);

        form.findChild<QAction *>("acMihiraki")->trigger();
        QVERIFY(!countdown->isRunning());
        QVERIFY(!form.view().animation().isMoving());
    }

    // The slideshow keeps its own interval while a picture plays, and its step ends the play.
    void slideshowKeepsItsInterval()
    {
        MainWindow &form = f->form();
        auto held = std::make_unique<HeldCountdown>();
        HeldCountdown &slides = *held;
        form.view().setSlideCountdown(std::move(held));
        f->setEntries(
            {threeFrameGif(f->folder() + "/moving.gif", "0"), f->picture("still.png", {40, 30})});
        controls(form).collection->setCurrentIndex(0);
        form.view().setSlideshow(true);
        QTRY_VERIFY(countdown->isRunning());
        countdown->runOut();
        QTRY_COMPARE(shownColour(form), QColor(Qt::green));
        QCOMPARE(slides.startedWith, 1000);
        QCOMPARE(controls(form).collection->currentIndex(), 0);

        slides.runOut();
        QCOMPARE(controls(form).collection->currentIndex(), 1);
        QVERIFY(!form.view().animation().isMoving());
        QVERIFY(!countdown->isRunning());
    }

    // P and the menu item pause and resume; a resumed frame stays its whole delay; nothing can
    // be paused while nothing moves.
    void pauseAndResume()
    {
        MainWindow &form = f->form();
        QAction *item = menuItem(controls(form), "pmAnimeTeisi");
        QVERIFY(!item->isEnabled());
        f->setEntries({threeFrameGif(f->folder() + "/moving.gif", "0")});
        controls(form).collection->setCurrentIndex(0);
        QTRY_VERIFY(countdown->isRunning());
        QVERIFY(item->isEnabled());
        countdown->runOut();
        QTRY_COMPARE(shownColour(form), QColor(Qt::green));

        QTest::keyClick(&form, Qt::Key_P, Qt::NoModifier);
        QVERIFY(form.view().animation().isPaused());
        QVERIFY(item->isChecked());
        QVERIFY(!countdown->isRunning());
        countdown->runOut();
        QCOMPARE(shownColour(form), QColor(Qt::green));

        item->trigger();
        QVERIFY(!form.view().animation().isPaused());
        QVERIFY(!item->isChecked());
        QVERIFY(countdown->isRunning());
        QCOMPARE(countdown->startedWith, 20);
        countdown->runOut();
        QTRY_COMPARE(shownColour(form), QColor(Qt::blue));

        item->trigger();
        QVERIFY(form.view().animation().isPaused());
        QTest::keyClick(&form, Qt::Key_P, Qt::NoModifier);
        QVERIFY(!form.view().animation().isPaused());
        QCOMPARE(countdown->startedWith, 100);
    }

    // Frames beyond a 4K screen would hold too much memory at once: such a picture stays still.
    void framesTooLargeStayStill()
    {
        MainWindow &form = f->form();
        const QString gif = f->folder() + "/large.gif";
        run("convert", {"-size", "4000x3000", "xc:red", "xc:blue", "-loop", "0", gif});
        f->setEntries({gif});
        QSignalSpy ended(&form.view().animation(), &Animation::ended);
        controls(form).collection->setCurrentIndex(0);
        QCOMPARE(controls(form).imageView->bitmap().size(), QSize(4000, 3000));
        QCOMPARE(ended.size(), 1);
        QVERIFY(!form.view().animation().isMoving());
        QVERIFY(!countdown->isRunning());
    }

    // A picture in an archive plays from the entry's bytes, after its extracted file is gone.
    void archivedPicturePlays()
    {
        MainWindow &form = f->form();
        const QString gif = threeFrameGif(f->folder() + "/source.gif", "0");
        const QString archive = f->archive("book.zip", {{"sub/moving.gif", gif}});
        form.places().tempFolder = f->folder() + "/program/temp";
        f->setEntries({"sub/moving.gif"});
        form.collection().setOpenedPath(archive);
        controls(form).collection->setCurrentIndex(0);
        QTRY_VERIFY(countdown->isRunning());
        countdown->runOut();
        QTRY_COMPARE(shownColour(form), QColor(Qt::green));
    }

    // A new frame keeps the scale, the scroll position and a quarter turn, also in full screen;
    // the picture handed on is the first frame.
    void framesKeepZoomScrollAndTurn()
    {
        MainWindow &form = f->form();
        ImageView &image = *controls(form).imageView;
        f->setEntries({threeFrameGif(f->folder() + "/moving.gif", "0")});
        controls(form).collection->setCurrentIndex(0);
        QTRY_VERIFY(countdown->isRunning());
        form.view().setZoom(2);
        image.setScrollPosition({100, 50});
        const QPointF scrolled = image.scrollPosition();
        countdown->runOut();
        QTRY_COMPARE(shownColour(form), QColor(Qt::green));
        QCOMPARE(image.bitmapScale(), 2.0f);
        QCOMPARE(image.scrollPosition(), scrolled);

        form.view().turnRight();
        QCOMPARE(image.bitmap().size(), QSize(900, 1200));
        countdown->runOut();
        QTRY_COMPARE(image.bitmap().pixelColor(450, 600), QColor(Qt::blue));
        QCOMPARE(image.bitmap().size(), QSize(900, 1200));

        // The clipboard takes the first frame, as turned.
        controls(form).copyAction->trigger();
        QCOMPARE(f->clipboard.image.size(), QSize(900, 1200));
        QCOMPARE(f->clipboard.image.pixelColor(450, 600), QColor(Qt::red));
        // So it does in full screen, where the frames go on.
        form.findChild<QAction *>("acFullScreen")->trigger();
        countdown->runOut();
        QTRY_COMPARE(image.bitmap().pixelColor(450, 600), QColor(Qt::red));
        countdown->runOut();
        QTRY_COMPARE(image.bitmap().pixelColor(450, 600), QColor(Qt::green));
    }

private:
    std::unique_ptr<ViewFixture> f;
    HeldCountdown *countdown = nullptr;
};

QTEST_MAIN(AnimationTest)

#include "tst_animation.moc"
