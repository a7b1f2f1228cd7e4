// The folder scan: the masks, the walk order, the limit of a file's tree, the place of the
// opened file, and what a failed scan leaves behind.
#include "TreeFixture.h"
#include "WindowControls.h"
#include "widgets/EntryListView.h"
#include "widgets/FittingLabel.h"
#include "widgets/StepSlider.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
// Names as NTFS orders them (upper-cased, so "_" after the letters and 10 before 2), hidden
// entries included, a subfolder's files at the subfolder's own place.
const QStringList walkTree{
    "root/a.jpg",  "root/sub/b.jpg",  "root/z.jpg",         "root/10.jpg", "root/2.jpg",
    "root/_u.bmp", "root/IMG_01.JPG", "root/scan.TiFF",     "root/.png",   "root/a.jpg.txt",
    "root/a.jpe",  "root/a.tiff2",    "root/.hidden/c.gif", "root/empty/"};
const QStringList walkList{
    "root/.hidden/c.gif", "root/.png",      "root/10.jpg",    "root/2.jpg", "root/a.jpg",
    "root/IMG_01.JPG",    "root/scan.TiFF", "root/sub/b.jpg", "root/z.jpg", "root/_u.bmp"};

// The same tree in name order: each folder's entries by name, a subfolder's files still at the
// subfolder's own place in its folder.
const QStringList nameOrderList{
    "root/.hidden/c.gif", "root/.png",       "root/2.jpg",     "root/10.jpg",    "root/_u.bmp",
    "root/a.jpg",         "root/IMG_01.JPG", "root/scan.TiFF", "root/sub/b.jpg", "root/z.jpg"};

const QString limitNotice =
    QStringLiteral("フォルダ内のファイル数が1000\r\n以上のため、検索を打ち切りました。");

QStringList numberedImages(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("many/img%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
    return names;
}
} // namespace

class FolderScanTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void masksAndFilter();
    void walkOrder_data();
    void walkOrder();
    void fileTreeLimit_data();
    void fileTreeLimit();
    void nameOrder_data();
    void nameOrder();
    void limitFollowsTheNameOrder();
    void choosingAnOrderRelistsOnTheShownEntry();
    void openedFileFoundIgnoringAsciiCase_data();
    void openedFileFoundIgnoringAsciiCase();
    void failedScanLeavesAnEmptyList_data();
    void failedScanLeavesAnEmptyList();

private:
    std::unique_ptr<TreeFixture> fx;
};

void FolderScanTest::init()
{
    fx = std::make_unique<TreeFixture>();
}

void FolderScanTest::cleanup()
{
    fx.reset();
}

// The start sequence has built the masks and the open-dialog filter from the picture extensions:
// the first nine in their own order, the newer ones after them.
void FolderScanTest::masksAndFilter()
{
    QCOMPARE(fx->collection().masks(),
             QStringLiteral("*.jpg;*.jpeg;*.png;*.bmp;*.gif;*.webp;*.ico;*.tif;*.tiff;*.svg;*.svgz;"
                            "*.avif;*.heic;*.heif;*.jxl"));
    QCOMPARE(fx->collection().filter(),
             QStringLiteral("ALL|*|画像とアーカイブ|*.jpg *.jpeg *.png *.bmp *.gif *.webp *.ico "
                            "*.tif *.tiff *.svg *.svgz *.avif *.heic *.heif *.jxl *.zip *.cbz "
                            "*.rar *.cbr *.7z *.cb7 *.tar *.cbt *.tar.gz *.tgz *.tar.xz *.tar.zst "
                            "*.tar.bz2|.jpg|*.jpg|.jpeg|*.jpeg|.png|*.png|.bmp|*.bmp|.gif|*.gif|"
                            ".webp|*.webp|.ico|*.ico|.tif|*.tif|.tiff|*.tiff|.svg|*.svg|"
                            ".svgz|*.svgz|.avif|*.avif|.heic|*.heic|.heif|*.heif|.jxl|*.jxl|"
                            "アーカイブ|*.zip *.cbz *.rar *.cbr *.7z *.cb7 *.tar *.cbt *.tar.gz "
                            "*.tgz *.tar.xz *.tar.zst *.tar.bz2|"));
}

// A file's tree and a folder's tree are walked alike; the path label shows the file's folder,
// or the folder exactly as it was given.
void FolderScanTest::walkOrder_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("fullPath");

    QTest::newRow("file") << "root/a.jpg" << false << "root";
    QTest::newRow("folder") << "root" << true << "root";
    QTest::newRow("folder with a trailing slash") << "root/" << true << "root/";
}

void FolderScanTest::walkOrder()
{
    QFETCH(QString, opened);
    QFETCH(bool, folder);
    QFETCH(QString, fullPath);
    fx->make(walkTree);
    MainWindow &form = fx->form();

    if (folder)
        form.openFolder(fx->path(opened));
    else
        form.openFile(fx->path(opened));

    QCOMPARE(controls(form).collection->entries(), fx->paths(walkList));
    QCOMPARE(controls(form).locationLabel->text(), fx->path(fullPath));
    QCOMPARE(controls(form).countLabel->text(), QStringLiteral("10枚"));
    QCOMPARE(fx->collection().folder(), fx->path(fullPath));
    QVERIFY(fx->thumbnailStrip().isStale());
}

// An opened file's tree lists at most 1000 entries and says so, while the list is still in its
// batch update, as soon as the 1000th is in; a folder open lists everything silently. Past the
// limit the 1000 entries are those of the walk around the opened file, which is selected.
void FolderScanTest::fileTreeLimit_data()
{
    QTest::addColumn<int>("images");
    QTest::addColumn<int>("opened");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("listed");
    QTest::addColumn<bool>("notice");
    QTest::addColumn<int>("start");

    QTest::newRow("999") << 999 << 998 << 0 << 999 << false << 998;
    QTest::newRow("1000") << 1000 << 999 << 0 << 1000 << true << 999;
    QTest::newRow("1001: opened file beyond the limit") << 1001 << 1000 << 1 << 1000 << true << 999;
    QTest::newRow("1200: opened file in the middle") << 1200 << 1100 << 200 << 1000 << true << 900;
    QTest::newRow("1200: opened file near the start") << 1200 << 10 << 0 << 1000 << true << 10;
    QTest::newRow("1200: opened file at 700") << 1200 << 700 << 200 << 1000 << true << 500;
    QTest::newRow("1200: opened file at 600") << 1200 << 600 << 100 << 1000 << true << 500;
}

void FolderScanTest::fileTreeLimit()
{
    QFETCH(int, images);
    QFETCH(int, opened);
    QFETCH(int, first);
    QFETCH(int, listed);
    QFETCH(bool, notice);
    QFETCH(int, start);
    const QStringList names = numberedImages(images);
    fx->make(names);
    MainWindow &form = fx->form();
    fx->collection().setShownIndex(41);
    controls(form).slideIntervalBar->setValue(7);
    int countAtNotice = -1;
    bool updatingAtNotice = false;
    fx->dialogs.whileNotice = [&] {
        countAtNotice = controls(form).collection->count();
        updatingAtNotice = controls(form).collection->isListing();
    };

    form.openFile(fx->path(names.at(opened)));

    QCOMPARE(controls(form).collection->entries(), fx->paths(names.mid(first, listed)));
    QCOMPARE(fx->dialogs.notices, notice ? QStringList{limitNotice} : QStringList{});
    if (notice) {
        QCOMPARE(countAtNotice, 1000);
        QVERIFY(updatingAtNotice);
    }
    QVERIFY(!controls(form).collection->isListing());
    QCOMPARE(fx->collection().startIndex(), start);
    QCOMPARE(controls(form).countLabel->text(), QString::number(listed) + QStringLiteral("枚"));
    QCOMPARE(controls(form).locationLabel->text(), fx->path("many"));
    QCOMPARE(controls(form).pageLabel->text(), QString::number(start + 1) + QStringLiteral("枚目"));
    QCOMPARE(controls(form).slideIntervalBar->value(), 1.0);

    fx->dialogs.notices.clear();
    form.openFolder(fx->path("many"));
    QCOMPARE(controls(form).collection->count(), images);
    QVERIFY(fx->dialogs.notices.isEmpty());
}

// With name order chosen, both listings order each folder and keep the walk's shape.
void FolderScanTest::nameOrder_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<int>("start");
    QTest::newRow("file") << "root/10.jpg" << false << 3;
    QTest::newRow("folder") << "root" << true << 0;
}

void FolderScanTest::nameOrder()
{
    QFETCH(QString, opened);
    QFETCH(bool, folder);
    QFETCH(int, start);
    fx->make(walkTree);
    MainWindow &form = fx->form();
    form.findChild<QAction *>("acOrderName")->trigger();

    if (folder)
        form.openFolder(fx->path(opened));
    else
        form.openFile(fx->path(opened));

    QCOMPARE(controls(form).collection->entries(), fx->paths(nameOrderList));
    QCOMPARE(controls(form).collection->currentIndex(), start);
}

// The 1000 entries of a large tree are taken from the walk in name order: opening the first page
// of an unpadded series lists pages 1 to 1000, not 1, 10, 100, 1000, 1001...
void FolderScanTest::limitFollowsTheNameOrder()
{
    QStringList names;
    for (int i = 1; i <= 1200; ++i)
        names.append(QStringLiteral("many/p%1.jpg").arg(i));
    fx->make(names);
    MainWindow &form = fx->form();
    form.findChild<QAction *>("acOrderName")->trigger();

    form.openFile(fx->path("many/p1.jpg"));

    QCOMPARE(controls(form).collection->entries(), fx->paths(names.mid(0, 1000)));
    QCOMPARE(fx->dialogs.notices, QStringList{limitNotice});
    QCOMPARE(controls(form).collection->currentIndex(), 0);
}

// A new order takes effect at once: what is open is listed again and stays on the picture the
// user was looking at; choosing the order in force changes nothing.
void FolderScanTest::choosingAnOrderRelistsOnTheShownEntry()
{
    fx->make(walkTree);
    MainWindow &form = fx->form();
    fx->dialogs.folderAnswers.push_back(fx->path("root"));
    controls(form).openFolderAction->trigger();
    controls(form).collection->setCurrentIndex(int(walkList.indexOf("root/_u.bmp")));
    QSignalSpy counted(controls(form).collection, &Collection::countChanged);

    form.findChild<QAction *>("acOrderName")->trigger();
    QCOMPARE(controls(form).collection->entries(), fx->paths(nameOrderList));
    QCOMPARE(controls(form).collection->currentIndex(), nameOrderList.indexOf("root/_u.bmp"));
    QCOMPARE(controls(form).pageLabel->text(), QStringLiteral("5枚目"));

    form.findChild<QAction *>("acOrderName")->trigger();
    QCOMPARE(counted.count(), 1);
    form.findChild<QAction *>("acOrderStored")->trigger();
    QCOMPARE(controls(form).collection->entries(), fx->paths(walkList));
    QCOMPARE(controls(form).collection->currentIndex(), walkList.indexOf("root/_u.bmp"));
}

// Only ASCII letters may differ in case; a file that is not listed starts the list at 0.
void FolderScanTest::openedFileFoundIgnoringAsciiCase_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<int>("start");

    QTest::newRow("exact name") << "Pic_B.jpg" << 1;
    QTest::newRow("ASCII case differs") << "PIC_b.JPG" << 1;
    QTest::newRow("non-ASCII name") << "ä.jpg" << 2;
    QTest::newRow("non-ASCII case differs") << "Ä.jpg" << 0;
    QTest::newRow("not an image") << "notes.txt" << 0;
}

void FolderScanTest::openedFileFoundIgnoringAsciiCase()
{
    QFETCH(QString, opened);
    QFETCH(int, start);
    fx->make({"case/a.jpg", "case/Pic_B.jpg", "case/ä.jpg", "case/notes.txt"});
    MainWindow &form = fx->form();

    form.openFile(fx->path("case/" + opened));

    QCOMPARE(controls(form).collection->count(), 3);
    QCOMPARE(fx->collection().startIndex(), start);
    QCOMPARE(controls(form).collection->currentIndex(), start);
    QCOMPARE(fx->collection().openMode(), OpenMode::ImageFile);
}

// The open ends at the failure, which the user reads in the error box; the list is empty and
// drawing again, the page label stays cleared and the path and count labels keep their texts.
void FolderScanTest::failedScanLeavesAnEmptyList_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("error");

    const QString notFound = QStringLiteral("指定されたパスが見つかりません.");
    QTest::newRow("file in a missing folder")
        << "<tmp>/tree/missing/x.jpg" << false << "<tmp>/tree/missing" << notFound;
    QTest::newRow("missing folder")
        << "<tmp>/tree/missing" << true << "<tmp>/tree/missing" << notFound;
    QTest::newRow("file opened as a folder")
        << "<tmp>/tree/a.jpg" << true << "<tmp>/tree/a.jpg" << notFound;
    QTest::newRow("bare file name: empty root")
        << "x.jpg" << false << "" << QStringLiteral("パスが空です.");
    QTest::newRow("NUL in the folder") << QStringLiteral("<tmp>/tree/a%1b/x.jpg").arg(QChar(0))
                                       << false << QStringLiteral("<tmp>/tree/a%1b").arg(QChar(0))
                                       << QStringLiteral("パスに無効な文字が含まれています.");
}

void FolderScanTest::failedScanLeavesAnEmptyList()
{
    QFETCH(QString, opened);
    QFETCH(bool, folder);
    QFETCH(QString, root);
    QFETCH(QString, error);
    opened.replace(QStringLiteral("<tmp>"), fx->rootPath());
    root.replace(QStringLiteral("<tmp>"), fx->rootPath());
    fx->make({"tree/a.jpg"});
    MainWindow &form = fx->form();
    form.openFile(fx->path("tree/a.jpg"));
    QCOMPARE(controls(form).collection->count(), 1);

    if (folder) {
        fx->dialogs.folderAnswers.push_back(opened);
        controls(form).openFolderAction->trigger();
    } else {
        fx->dialogs.fileAnswers.push_back(opened);
        controls(form).openFileAction->trigger();
    }

    QCOMPARE(fx->dialogs.errors, QStringList{error});
    QCOMPARE(controls(form).collection->count(), 0);
    QCOMPARE(controls(form).collection->currentIndex(), -1);
    QVERIFY(!controls(form).collection->isListing());
    QCOMPARE(fx->collection().folder(), root);
    QCOMPARE(fx->collection().openedPath(), opened);
    QCOMPARE(fx->collection().openMode(), (folder ? OpenMode::Folder : OpenMode::ImageFile));
    QCOMPARE(controls(form).locationLabel->text(), fx->path("tree"));
    QCOMPARE(controls(form).countLabel->text(), QStringLiteral("1枚"));
    QCOMPARE(controls(form).pageLabel->text(), QString());
}

QTEST_MAIN(FolderScanTest)

#include "tst_folderscan.moc"
