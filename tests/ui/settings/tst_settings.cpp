// The settings file and the start sequence of the main window.
#include "ScriptedServiceSet.h"
#include "WindowControls.h"
#include "collection/Collection.h"
#include "platform/runtime/files/FileNames.h"
#include "platform/runtime/files/WholeFile.h"
#include "platform/toolkit/FrameWatch.h"
#include "ui/MainWindow.h"
#include "ui/StoredStartFit.h"
#include "widgets/EntryListView.h"
#include "widgets/ImageView.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>

class SettingsTest : public QObject, private ScriptedServiceSet {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void placement_data();
    void placement();
    void firstRunUsesDefaultsAndCloseWritesEveryKey();
    void frameStatedAfterMappingPlacesTheWindowOnce_data();
    void frameStatedAfterMappingPlacesTheWindowOnce();
    void maximisedAndFullScreenKeepTheNormalBounds_data();
    void maximisedAndFullScreenKeepTheNormalBounds();
    void outerBoundsIncludeTheFrame();
    void fitModeIsRemembered_data();
    void fitModeIsRemembered();
    void startFitIsTheStoredFitInTheStoredWindow_data();
    void startFitIsTheStoredFitInTheStoredWindow();
    void storedPlacementAndOtherSectionsSurvive();
    void pageOrderIsRemembered_data();
    void pageOrderIsRemembered();
    void missingStoredPath_data();
    void missingStoredPath();
    void storedPathIsReopened_data();
    void storedPathIsReopened();
    void relativeArgumentIsStoredAbsolute();
    void pageIsResumed_data();
    void pageIsResumed();
    void damagedHistoryIsReplacedSilently();
    void oddNamesAreOpenedStoredAndReopened();
    void failedWriteIsShownAndTheWindowStillCloses();

private:
    MainWindow &start(const QStringList &arguments = {});
    QString settingsFile() const { return dir->filePath("sorabel.ini"); }
    void writeSettings(const QByteArray &text) const;
    QByteArray readSettings() const;

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MainWindow> form;
};

void SettingsTest::init()
{
    dialogs = {};
    screens.areas = {QRect(0, 0, 1920, 1040)};
    screens.frame = {};
    dir = std::make_unique<QTemporaryDir>();
}

void SettingsTest::cleanup()
{
    form.reset();
    dir.reset();
}

MainWindow &SettingsTest::start(const QStringList &arguments)
{
    form = std::make_unique<MainWindow>(services());
    form->places().settingsFile = settingsFile();
    form->setCommandLine(arguments);
    form->show();
    return *form;
}

void SettingsTest::writeSettings(const QByteArray &text) const
{
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray SettingsTest::readSettings() const
{
    QFile file(settingsFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void SettingsTest::placement_data()
{
    QTest::addColumn<QList<QRect>>("areas");
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QPoint>("placed");
    QTest::addColumn<QMargins>("frame");
    const QList<QRect> one{QRect(0, 0, 1920, 1040)};
    QTest::newRow("inside") << one << QRect(100, 100, 700, 500) << QPoint(100, 100) << QMargins();
    QTest::newRow("beyond the right edge")
        << one << QRect(1500, 100, 700, 500) << QPoint(50, 100) << QMargins();
    QTest::newRow("right edge equal")
        << one << QRect(1220, 100, 700, 500) << QPoint(1220, 100) << QMargins();
    QTest::newRow("bottom equal to the height")
        << one << QRect(10, 540, 700, 500) << QPoint(10, 540) << QMargins();
    QTest::newRow("below the bottom")
        << one << QRect(10, 541, 700, 500) << QPoint(10, 50) << QMargins();
    QTest::newRow("negative left stays")
        << one << QRect(-300, 10, 700, 500) << QPoint(-300, 10) << QMargins();
    QTest::newRow("larger than the screen")
        << one << QRect(0, 0, 1920, 1040) << QPoint(0, 0) << QMargins();
    // The right edge comes from the last display listed, the height from the smallest one.
    const QList<QRect> leftLast{QRect(1920, 0, 1920, 1040), QRect(0, 0, 1920, 1040)};
    QTest::newRow("two screens, left one listed last")
        << leftLast << QRect(2500, 100, 700, 500) << QPoint(50, 100) << QMargins();
    const QList<QRect> smallSecond{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 700)};
    QTest::newRow("smallest height wins")
        << smallSecond << QRect(2000, 300, 700, 500) << QPoint(2000, 50) << QMargins();
    // The rules hold for the outer bounds: a window manager's frame counts.
    const QMargins frame(1, 20, 1, 1);
    QTest::newRow("framed, right edge equal")
        << one << QRect(1220, 100, 700, 500) << QPoint(1220, 100) << frame;
    QTest::newRow("framed, below the bottom")
        << one << QRect(10, 541, 700, 500) << QPoint(10, 50) << frame;
}

void SettingsTest::placement()
{
    QFETCH(QList<QRect>, areas);
    QFETCH(QRect, stored);
    QFETCH(QPoint, placed);
    QFETCH(QMargins, frame);
    screens.areas = areas;
    screens.frame = frame;
    MainWindow form(services());
    form.setGeometry(stored.marginsRemoved(frame));
    form.keepOnScreen();
    const QRect outer = form.geometry().marginsAdded(frame);
    QCOMPARE(outer.topLeft(), placed);
    QCOMPARE(outer.size(), stored.size());
}

void SettingsTest::firstRunUsesDefaultsAndCloseWritesEveryKey()
{
    MainWindow &window = start();
    // Without a window manager's frame the outer bounds are the window's own.
    QCOMPARE(window.geometry(), QRect(10, 10, 700, 500));
    QVERIFY(dialogs.notices.isEmpty());
    QVERIFY(window.close());
    QCOMPARE(readSettings(), QByteArray("[form]\ntop=10\nleft=10\nheight=500\nwidth=700\n"
                                        "maximized=0\n[filOrZipMode]\nfilOrZip=0\nzipFilMei=\n"
                                        "[view]\nfitMode=0\n"));
}

// The stored placement is the outer bounds: the client area sits inside the window manager's
// frame, and a close writes back what was read.
void SettingsTest::outerBoundsIncludeTheFrame()
{
    screens.frame = QMargins(1, 20, 1, 1);
    writeSettings("[form]\ntop=30\nleft=40\nheight=450\nwidth=650\n");
    MainWindow &window = start();
    QCOMPARE(window.geometry(), QRect(41, 50, 648, 429));
    QVERIFY(window.close());
    QVERIFY(readSettings().startsWith("[form]\ntop=30\nleft=40\nheight=450\nwidth=650\n"));
}

// A window manager that states the frame only once the window is mapped: the window, placed as
// if it had none, is placed again by the same outer bounds when the frame is stated, so that a
// close writes back what was read. One that never states it gets back what was placed.
void SettingsTest::frameStatedAfterMappingPlacesTheWindowOnce_data()
{
    QTest::addColumn<bool>("stated");
    QTest::newRow("stated after mapping") << true;
    QTest::newRow("never stated") << false;
}

void SettingsTest::frameStatedAfterMappingPlacesTheWindowOnce()
{
    QFETCH(bool, stated);
    screens.frame = std::nullopt;
    const QByteArray form("[form]\ntop=30\nleft=40\nheight=450\nwidth=650\nmaximized=0\n");
    writeSettings(form);
    MainWindow &window = start();
    QCOMPARE(window.geometry(), QRect(40, 30, 650, 450));
    if (stated) {
        screens.frame = QMargins(1, 20, 1, 4);
        emit window.findChild<FrameWatch *>()->frameStated();
        QCOMPARE(window.geometry(), QRect(41, 50, 648, 426));
        // Only once: a later change of the frame leaves the window where the user has it.
        screens.frame = QMargins(2, 30, 2, 2);
        emit window.findChild<FrameWatch *>()->frameStated();
        QCOMPARE(window.geometry(), QRect(41, 50, 648, 426));
        screens.frame = QMargins(1, 20, 1, 4);
    }
    QVERIFY(window.close());
    QVERIFY(readSettings().startsWith(form));
}

// Maximised or full screen, the close writes the bounds the window returns to, and whether it
// was maximised under a key of its own; a maximised window opens maximised again.
void SettingsTest::maximisedAndFullScreenKeepTheNormalBounds_data()
{
    QTest::addColumn<Qt::WindowStates>("state");
    QTest::addColumn<int>("maximized");
    QTest::newRow("maximised") << Qt::WindowStates(Qt::WindowMaximized) << 1;
    QTest::newRow("full screen") << Qt::WindowStates(Qt::WindowFullScreen) << 0;
    QTest::newRow("full screen from maximised")
        << (Qt::WindowMaximized | Qt::WindowFullScreen) << 1;
}

void SettingsTest::maximisedAndFullScreenKeepTheNormalBounds()
{
    QFETCH(Qt::WindowStates, state);
    QFETCH(int, maximized);
    screens.frame = QMargins(1, 20, 1, 1);
    const QByteArray form("[form]\ntop=30\nleft=40\nheight=450\nwidth=650\n");
    writeSettings(form);
    MainWindow &window = start();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (state & Qt::WindowMaximized)
        window.setWindowState(Qt::WindowMaximized);
    if (state & Qt::WindowFullScreen)
        QTest::keyClick(&window, Qt::Key_F11);
    QTRY_COMPARE(window.windowState(), state);
    QTRY_VERIFY(window.geometry() != QRect(41, 50, 648, 429));
    QVERIFY(window.close());
    QVERIFY(readSettings().startsWith(form + "maximized=" + QByteArray::number(maximized) + "\n"));

    MainWindow &again = start();
    QCOMPARE(again.isMaximized(), maximized == 1);
    QCOMPARE(again.normalGeometry(), QRect(41, 50, 648, 429));
}

// The fit mode has a key of its own, read after the others; a value that names no mode gives
// the default.
void SettingsTest::fitModeIsRemembered_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("mode");
    QTest::newRow("missing") << QByteArray() << 0;
    QTest::newRow("frame fit") << QByteArray("[view]\nfitMode=4\n") << 4;
    QTest::newRow("beyond the list") << QByteArray("[view]\nfitMode=5\n") << 0;
    QTest::newRow("negative") << QByteArray("[view]\nfitMode=-1\n") << 0;
}

void SettingsTest::fitModeIsRemembered()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, mode);
    writeSettings(stored);
    MainWindow &window = start();
    QCOMPARE(controls(window).fitBox->currentIndex(), mode);
    controls(window).fitBox->setCurrentIndex(2);
    QVERIFY(window.close());
    QVERIFY(readSettings().contains("[view]\nfitMode=2\n"));
    QCOMPARE(controls(start()).fitBox->currentIndex(), 2);
}

// The start decodes its JPEG for the stored fit in a view no larger than the stored window; a
// mode that is no fit and a maximised window, whose size only the screen tells, give none.
void SettingsTest::startFitIsTheStoredFitInTheStoredWindow_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("mode"); // 0 for none
    QTest::addColumn<QSize>("bound");
    QTest::newRow("inside") << QByteArray("[view]\nfitMode=4\n[form]\nheight=450\nwidth=650\n") << 4
                            << QSize(650, 450);
    QTest::newRow("width, default size")
        << QByteArray("[view]\nfitMode=2\n") << 2 << QSize(700, 500);
    QTest::newRow("height") << QByteArray("[view]\nfitMode=3\n") << 3 << QSize(700, 500);
    QTest::newRow("manual") << QByteArray("[view]\nfitMode=0\n") << 0 << QSize();
    QTest::newRow("actual size") << QByteArray("[view]\nfitMode=1\n") << 0 << QSize();
    QTest::newRow("beyond the list") << QByteArray("[view]\nfitMode=5\n") << 0 << QSize();
    QTest::newRow("maximised") << QByteArray("[view]\nfitMode=4\n[form]\nmaximized=1\n") << 0
                               << QSize();
    QTest::newRow("no file") << QByteArray() << 0 << QSize();
}

void SettingsTest::startFitIsTheStoredFitInTheStoredWindow()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, mode);
    QFETCH(QSize, bound);
    if (!stored.isEmpty())
        writeSettings(stored);
    const std::optional<StartFit> fit = storedStartFit(settingsFile());
    QCOMPARE(fit.has_value(), mode != 0);
    if (!fit)
        return;
    QCOMPARE(int(fit->mode), mode);
    QCOMPARE(fit->viewBound, bound);
}

void SettingsTest::storedPlacementAndOtherSectionsSurvive()
{
    writeSettings("; kept\n[other]\nkey=value\n[form]\ntop=30\nleft=40\nheight=450\nwidth=650\n");
    MainWindow &window = start();
    QCOMPARE(window.geometry(), QRect(40, 30, 650, 450));
    window.setGeometry(60, 70, 650, 450);
    QVERIFY(window.close());
    QCOMPARE(readSettings(), QByteArray("; kept\n[other]\nkey=value\n[form]\ntop=70\nleft=60\n"
                                        "height=450\nwidth=650\nmaximized=0\n"
                                        "[filOrZipMode]\nfilOrZip=0\n"
                                        "zipFilMei=\n[view]\nfitMode=0\n"));
}

// The page order has a key of its own, written when the user chooses it and touching no other
// byte of the file; a value that names no order gives the stored order.
void SettingsTest::pageOrderIsRemembered_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("byName");
    QTest::newRow("missing") << QByteArray("; kept\n[form]\ntop=30\n") << false;
    QTest::newRow("name") << QByteArray("[view]\nfitMode=4\npageOrder=1\n") << true;
    QTest::newRow("unknown") << QByteArray("[view]\npageOrder=7\n") << false;
}

void SettingsTest::pageOrderIsRemembered()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, byName);
    writeSettings(stored);
    MainWindow &window = start();
    auto *nameOrder = window.findChild<QAction *>("acOrderName");
    auto *storedOrder = window.findChild<QAction *>("acOrderStored");
    QCOMPARE(nameOrder->isChecked(), byName);
    QCOMPARE(storedOrder->isChecked(), !byName);
    QCOMPARE(window.collection().order(), byName ? EntryOrder::Name : EntryOrder::Stored);

    (byName ? storedOrder : nameOrder)->trigger();
    QByteArray expected = stored;
    const QByteArray line = byName ? "pageOrder=0\n" : "pageOrder=1\n";
    if (stored.contains("pageOrder="))
        expected.replace(stored.mid(stored.indexOf("pageOrder=")), line);
    else
        expected += "[view]\n" + line;
    QCOMPARE(readSettings(), expected);
    form.reset();
    QCOMPARE(start().collection().order(), byName ? EntryOrder::Stored : EntryOrder::Name);
}

void SettingsTest::missingStoredPath_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("pathIsAFolder");
    QTest::newRow("folder gone") << 2 << "フォルダ" << false;
    QTest::newRow("file gone") << 0 << "ファイル" << false;
    QTest::newRow("archive gone") << 1 << "ファイル" << false;
    QTest::newRow("file is now a folder") << 0 << "ファイル" << true;
}

void SettingsTest::missingStoredPath()
{
    QFETCH(int, mode);
    QFETCH(QString, kind);
    QFETCH(bool, pathIsAFolder);
    const QString path = dir->filePath(pathIsAFolder ? "folder" : "gone.zip");
    if (pathIsAFolder)
        QVERIFY(QDir().mkpath(path));
    writeSettings(
        QStringLiteral("[filOrZipMode]\nfilOrZip=%1\nzipFilMei=%2\n").arg(mode).arg(path).toUtf8());
    MainWindow &window = start();
    QCOMPARE(dialogs.notices,
             QStringList{kind + "「" + path +
                         "」\r\nが見当たりませんので、sorabelを単独で起動します。"});
    QCOMPARE(window.collection().openMode(), OpenMode::ImageFile);
    QCOMPARE(window.collection().openedPath(), QString());
    QVERIFY(controls(window).stripBar->isHidden());
}

void SettingsTest::storedPathIsReopened_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("selected");
    QTest::newRow("folder, first entry") << 2 << "pictures" << 0;
    QTest::newRow("file, that file") << 0 << "pictures/b.png" << 1;
}

void SettingsTest::storedPathIsReopened()
{
    QFETCH(int, mode);
    QFETCH(QString, stored);
    QFETCH(int, selected);
    QVERIFY(QDir(dir->path()).mkpath("pictures"));
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (const char *name : {"a.png", "b.png", "c.png"})
        QVERIFY(picture.save(dir->filePath(QStringLiteral("pictures/") + name)));
    writeSettings(QStringLiteral("[filOrZipMode]\nfilOrZip=%1\nzipFilMei=%2\n")
                      .arg(mode)
                      .arg(dir->filePath(stored))
                      .toUtf8());
    MainWindow &window = start();
    QCOMPARE(controls(window).collection->count(), 3);
    QCOMPARE(controls(window).collection->currentIndex(), selected);
    QCOMPARE(controls(window).imageView->bitmap().size(), QSize(8, 6));
    QVERIFY(dialogs.notices.isEmpty());
}

// A folder or an archive opens again on the page shown when the reader left it, by the start
// that reopens it as by an open; a page that has gone gives the first, and an image file opens
// on itself as ever.
void SettingsTest::pageIsResumed_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QStringList>("again");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<int>("resumed");
    QTest::newRow("folder, reopened at start") << "pictures" << QStringList() << "" << 2;
    QTest::newRow("folder, opened again") << "pictures" << QStringList{"pictures"} << "" << 2;
    QTest::newRow("folder, given with a slash")
        << "pictures/" << QStringList{"pictures"} << "" << 2;
    QTest::newRow("archive, reopened at start") << "pictures.zip" << QStringList() << "" << 2;
    QTest::newRow("page gone") << "pictures" << QStringList() << "pictures/c.png" << 0;
    QTest::newRow("image file") << "pictures/b.png" << QStringList() << "" << 1;
}

void SettingsTest::pageIsResumed()
{
    QFETCH(QString, opened);
    QFETCH(QStringList, again);
    QFETCH(QString, removed);
    QFETCH(int, resumed);
    QVERIFY(QDir(dir->path()).mkpath("pictures"));
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (const char *name : {"a.png", "b.png", "c.png"})
        QVERIFY(picture.save(dir->filePath(QStringLiteral("pictures/") + name)));
    QProcess zip;
    zip.setWorkingDirectory(dir->filePath("pictures"));
    zip.start("zip", {"-q", "../pictures.zip", "a.png", "b.png", "c.png"});
    QVERIFY(zip.waitForFinished() && zip.exitCode() == 0);

    MainWindow &first = start({dir->filePath(opened)});
    controls(first).collection->setCurrentIndex(2);
    QVERIFY(first.close());
    if (!removed.isEmpty())
        QVERIFY(QFile::remove(dir->filePath(removed)));
    for (QString &argument : again)
        argument = dir->filePath(argument);
    MainWindow &window = start(again);
    QCOMPARE(controls(window).collection->currentIndex(), resumed);
    QCOMPARE(controls(window).imageView->bitmap().size(), QSize(8, 6));
    QCOMPARE(controls(window).pageLabel->text(), QString::number(resumed + 1) + "枚目");
    QVERIFY(dialogs.errors.isEmpty());
}

// A history file that is no history gives no box and no resumed page, and the next close
// writes a good one in its place.
void SettingsTest::damagedHistoryIsReplacedSilently()
{
    QVERIFY(QDir(dir->path()).mkpath("pictures"));
    QImage picture(8, 6, QImage::Format_RGB32);
    for (const char *name : {"a.png", "b.png"})
        QVERIFY(picture.save(dir->filePath(QStringLiteral("pictures/") + name)));
    QFile history(dir->filePath("sorabel-history.txt"));
    QVERIFY(history.open(QIODevice::WriteOnly));
    history.write(QByteArray(1, '\0') + "\xff garbage\n\t\tno book\n" + QByteArray(3000, '\x7f'));
    history.close();

    MainWindow &window = start({dir->filePath("pictures")});
    QCOMPARE(controls(window).collection->currentIndex(), 0);
    controls(window).collection->setCurrentIndex(1);
    QVERIFY(window.close());
    QVERIFY(dialogs.errors.isEmpty());
    QVERIFY(dialogs.notices.isEmpty());
    QVERIFY(history.open(QIODevice::ReadOnly));
    QCOMPARE(
        history.readAll(),
        (dir->filePath("pictures") + "\t" + dir->filePath("pictures/b.png") + "\t\n").toUtf8());
}

void SettingsTest::relativeArgumentIsStoredAbsolute()
{
    QVERIFY(QDir(dir->path()).mkpath("pictures"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(dir->filePath("pictures/a.png")));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir->path());
    MainWindow &window = start({"pictures/a.png"});
    QDir::setCurrent(previous);
    QCOMPARE(window.collection().openedPath(), dir->filePath("pictures/a.png"));
    QVERIFY(window.close());
    QVERIFY(readSettings().contains("zipFilMei=" + dir->filePath("pictures/a.png").toUtf8()));
}

// Names that are not UTF-8 (Latin-1, Shift_JIS) reach the right files all the way: given as
// the argument, listed by the folder scan, shown, paged, dropped, stored as their own bytes and
// reopened at the next start.
void SettingsTest::oddNamesAreOpenedStoredAndReopened()
{
    const QByteArray folder = QFile::encodeName(dir->path()) + "/\x8e\xca\x90\x5e";
    QVERIFY(::mkdir(folder.constData(), 0700) == 0);
    const QByteArray latin1 = folder + "/caf\xe9.png";
    const QByteArray shiftJis = folder + "/\x89\xe6\x91\x9c.png";
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (const QByteArray &name : {latin1, shiftJis}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
        QVERIFY(WholeFile::replace(FileNames::fromBytes(name), bytes));
    }

    char program[] = "sorabel";
    QByteArray argument = latin1;
    char *argv[] = {program, argument.data(), nullptr};
    MainWindow &window = start(FileNames::arguments(2, argv));
    QCOMPARE(controls(window).collection->count(), 2);
    QCOMPARE(FileNames::toBytes(controls(window).collection->entries().at(
                 controls(window).collection->currentIndex())),
             latin1);
    QCOMPARE(controls(window).imageView->bitmap().size(), QSize(8, 6));
    controls(window).collection->setCurrentIndex(1 - controls(window).collection->currentIndex());
    QCOMPARE(controls(window).imageView->bitmap().size(), QSize(8, 6));

    QMimeData data;
    data.setData("text/uri-list", "file://" + shiftJis.toPercentEncoding("/") + "\r\n");
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(controls(window).imageView, &enter);
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(controls(window).imageView, &drop);
    QCOMPARE(FileNames::toBytes(window.collection().openedPath()), shiftJis);
    QCOMPARE(controls(window).imageView->bitmap().size(), QSize(8, 6));
    QVERIFY(window.close());
    QVERIFY(readSettings().contains("zipFilMei=" + shiftJis + "\n"));

    MainWindow &again = start();
    QCOMPARE(FileNames::toBytes(again.collection().openedPath()), shiftJis);
    QCOMPARE(controls(again).imageView->bitmap().size(), QSize(8, 6));
    QVERIFY(dialogs.notices.isEmpty());
    QVERIFY(dialogs.errors.isEmpty());
}

void SettingsTest::failedWriteIsShownAndTheWindowStillCloses()
{
    MainWindow &window = start();
    // A folder where the settings file should be cannot be replaced by a file.
    QVERIFY(QDir().mkpath(settingsFile()));
    QVERIFY(window.close());
    QCOMPARE(dialogs.errors, QStringList{settingsFile() + " に書き込めません."});
}

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
