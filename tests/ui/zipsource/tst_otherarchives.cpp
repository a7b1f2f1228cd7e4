// Archives of other formats than ZIP as the user meets them: a dropped 7z, tar or comic book is
// listed by its picture entries whatever its name says, its entries are shown and thumbnailed
// from memory, and the temporary folder keeps no file.
#include "ArchiveFixture.h"
#include "WindowControls.h"
#include "thumbnails/ThumbnailPageLoader.h"
#include "thumbnails/ThumbnailStrip.h"
#include "widgets/PictureSlot.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QStringList filesOnly(const QStringList &tree)
{
    QStringList files;
    for (const QString &entry : tree) {
        if (!entry.endsWith(u'/'))
            files.append(entry);
    }
    return files;
}

const QString sources = QStringLiteral("a.jpg b.JPG notes.txt pics");

} // namespace

class OtherArchivesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsShowsAndThumbnails_data();
    void listsShowsAndThumbnails();
    void damagedArchiveSaysSoAndLeavesNoFile();
    void nameOrder_data();
    void nameOrder();
    void neighbourBooks();

private:
    std::unique_ptr<ArchiveFixture> fx;
};

void OtherArchivesTest::init()
{
    fx = std::make_unique<ArchiveFixture>();
    fx->image(QStringLiteral("a.jpg"), QSize(40, 30));
    fx->image(QStringLiteral("b.JPG"), QSize(50, 20));
    fx->file(QStringLiteral("notes.txt"), QByteArray("a note. ").repeated(400));
    fx->file(QStringLiteral("pics/"));
    fx->image(QStringLiteral("pics/c.png"), QSize(24, 16));
}

void OtherArchivesTest::cleanup()
{
    fx.reset();
}

// Which reader opens an archive is decided by what it holds, not by its name.
void OtherArchivesTest::listsShowsAndThumbnails_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("command");
    QTest::newRow("solid 7z") << "x.7z"
                              << "7z a -t7z -ms=on ../x.7z " + sources;
    QTest::newRow("7z named .cb7") << "x.cb7"
                                   << "7z a -t7z ../x.cb7 " + sources;
    QTest::newRow("7z named .cbz") << "x.cbz"
                                   << "7z a -t7z ../x.cbz " + sources;
    QTest::newRow("tar.gz") << "x.tar.gz"
                            << "tar czf ../x.tar.gz " + sources;
    QTest::newRow("tar named .cbt") << "x.cbt"
                                    << "tar cf ../x.cbt " + sources;
    QTest::newRow("ZIP named .cbr") << "x.cbr"
                                    << "zip -q -r ../x.cbr " + sources;
}

void OtherArchivesTest::listsShowsAndThumbnails()
{
    QFETCH(QString, name);
    QFETCH(QString, command);
    QVERIFY(fx->run(QStringLiteral("sh"), {QStringLiteral("-c"), command}));
    fx->drop(fx->path(name));

    MainWindow &form = fx->form();
    const WindowControls &ui = controls(form);
    QCOMPARE(fx->dialogs.errors, QStringList());
    QCOMPARE(fx->collection().openMode(), OpenMode::Archive);
    QStringList listed = ui.collection->entries();
    listed.sort();
    QCOMPARE(listed, QStringList({"a.jpg", "b.JPG", "pics/c.png"}));
    QCOMPARE(ui.countLabel->text(), QStringLiteral("3枚"));
    QCOMPARE(ui.locationLabel->text(), fx->path(name));

    // Every entry shows, the first one again after the last.
    for (int index : {0, 1, 2, 0}) {
        ui.collection->setCurrentIndex(index);
        const QString entry = ui.collection->entry(index);
        const QSize expected = entry == "a.jpg"   ? QSize(40, 30)
                               : entry == "b.JPG" ? QSize(50, 20)
                                                  : QSize(24, 16);
        QCOMPARE(ui.imageView->bitmap().size(), expected);
    }

    ThumbnailStrip &strip = fx->thumbnailStrip();
    QSignalSpy finished(&strip.loader(), &ThumbnailPageLoader::pageFinished);
    ui.stripAction->trigger();
    QVERIFY(finished.wait(30000));
    for (int slot = 0; slot < 3; ++slot)
        QVERIFY2(!strip.slot(slot)->bitmap().isNull(), qPrintable(QString::number(slot)));
    QVERIFY(strip.slot(3)->bitmap().isNull());

    QCOMPARE(fx->dialogs.errors, QStringList());
    QCOMPARE(filesOnly(ArchiveFixture::tree(fx->tempDir())), QStringList());
}

// A 7z cut short fails with a text of its own in the error box; nothing is listed and no file
// is left behind.
void OtherArchivesTest::damagedArchiveSaysSoAndLeavesNoFile()
{
    QVERIFY(fx->run(QStringLiteral("sh"),
                    {QStringLiteral("-c"), "7z a -t7z ../whole.7z " + sources +
                                               " && head -c 200 ../whole.7z > ../x.7z"}));
    fx->drop(fx->path(QStringLiteral("x.7z")));

    QCOMPARE(fx->dialogs.errors.size(), 1);
    QVERIFY(!fx->dialogs.errors.first().isEmpty());
    QCOMPARE(controls(fx->form()).collection->count(), 0);
    QCOMPARE(filesOnly(ArchiveFixture::tree(fx->tempDir())), QStringList());
}

// Whatever order the tool stored the pages in, name order lists them by page number, and each
// folder's entries together; the stored order stays the default.
void OtherArchivesTest::nameOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("command");
    const QString shuffled = QStringLiteral("10.jpg a/10.jpg 2.jpg b/1.png C.JPG 1.jpg a/9.jpg");
    QTest::newRow("zip") << "x.zip"
                         << "zip -q ../x.zip " + shuffled;
    QTest::newRow("python zipfile")
        << "x.zip"
        << "python3 -c 'import sys, zipfile; z = zipfile.ZipFile(\"../x.zip\", \"w\"); "
           "[z.write(n) for n in sys.argv[1:]]; z.close()' " +
               shuffled;
    QTest::newRow("7z") << "x.7z"
                        << "7z a -t7z ../x.7z " + shuffled;
    QTest::newRow("tar") << "x.tar"
                         << "tar cf ../x.tar " + shuffled;
}

void OtherArchivesTest::nameOrder()
{
    QFETCH(QString, name);
    QFETCH(QString, command);
    for (const char *page : {"10.jpg", "2.jpg", "C.JPG", "1.jpg", "a/10.jpg", "a/9.jpg"})
        fx->image(QString::fromLatin1(page), QSize(8, 8));
    fx->image(QStringLiteral("b/1.png"), QSize(8, 8));
    QVERIFY(fx->run(QStringLiteral("sh"), {QStringLiteral("-c"), command}));
    MainWindow &form = fx->form();

    form.findChild<QAction *>("acOrderName")->trigger();
    fx->drop(fx->path(name));

    QCOMPARE(fx->dialogs.errors, QStringList());
    QCOMPARE(controls(form).collection->entries(),
             QStringList({"1.jpg", "2.jpg", "10.jpg", "a/9.jpg", "a/10.jpg", "b/1.png", "C.JPG"}));
    QCOMPARE(controls(form).imageView->bitmap().size(), QSize(8, 8));
}

// The next and previous volume are the folders and archives beside the open one, by name, that
// hold a picture; at either end the command does nothing.
void OtherArchivesTest::neighbourBooks()
{
    fx->image(QStringLiteral("a.jpg"), QSize(8, 8));
    QVERIFY(fx->run(QStringLiteral("sh"),
                    {QStringLiteral("-c"),
                     "mkdir -p ../shelf/vol2 ../shelf/empty && cp a.jpg ../shelf/vol2/ && "
                     "zip -q ../shelf/vol1.zip a.jpg && zip -q ../shelf/vol3.zip notes.txt && "
                     "python3 -c 'import zipfile; zipfile.ZipFile(\"../shelf/Vol4.cbz\", "
                     "\"w\").write(\"a.jpg\", \"p/1.jpg\")' && "
                     "7z a -t7z ../shelf/vol10.cb7 b.JPG > /dev/null && cp notes.txt ../shelf/"}));
    MainWindow &form = fx->form();
    QAction *next = form.findChild<QAction *>("acNextBook");
    QAction *previous = form.findChild<QAction *>("acPrevBook");
    fx->drop(fx->path("shelf/vol1.zip"));

    const QStringList forward{"shelf/vol2", "shelf/Vol4.cbz", "shelf/vol10.cb7", "shelf/vol10.cb7"};
    for (const QString &book : forward) {
        next->trigger();
        QCOMPARE(fx->collection().openedPath(), fx->path(book));
        QCOMPARE(controls(form).imageView->bitmap().isNull(), false);
    }
    QCOMPARE(fx->collection().entries(), QStringList{"b.JPG"});
    for (const char *book : {"shelf/Vol4.cbz", "shelf/vol2", "shelf/vol1.zip", "shelf/vol1.zip"}) {
        previous->trigger();
        QCOMPARE(fx->collection().openedPath(), fx->path(book));
    }
    QCOMPARE(fx->dialogs.errors, QStringList());
}

QTEST_MAIN(OtherArchivesTest)

#include "tst_otherarchives.moc"
