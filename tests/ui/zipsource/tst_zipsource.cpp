// The archive source as the user meets it: an archive dropped on the view is listed by its image
// entries, an entry is shown by a click, and the temporary folder keeps no files afterwards.
#include "ArchiveFixture.h"
#include "WindowControls.h"
#include "widgets/EntryListView.h"
#include "widgets/FittingLabel.h"
#include "widgets/ImageView.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

// Flips the bits of the first data byte of an entry: stored data then fails its CRC, and
// deflate data gets the reserved block type.
const char *damageScript = R"(import struct, sys, zipfile
path, name = sys.argv[1], sys.argv[2]
at = zipfile.ZipFile(path).getinfo(name).header_offset
data = bytearray(open(path, "rb").read())
name_length, extra_length = struct.unpack_from("<HH", data, at + 26)
data[at + 30 + name_length + extra_length] ^= 0xFF
open(path, "wb").write(data)
)";

const QString archive = QStringLiteral("x.zip");

QStringList filesOnly(const QStringList &tree)
{
    QStringList files;
    for (const QString &entry : tree) {
        if (!entry.endsWith(u'/'))
            files.append(entry);
    }
    return files;
}

} // namespace

class ZipSourceTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsTheImageEntriesOfAnyZipExtension_data();
    void listsTheImageEntriesOfAnyZipExtension();
    void openWithoutImagesLeavesTheListEmpty_data();
    void openWithoutImagesLeavesTheListEmpty();
    void unreadableEntryEndsTheListing_data();
    void unreadableEntryEndsTheListing();
    void namesReachingOutsideTheTempFolderAreSkipped();
    void utf8NamesAreListedAndShown();
    void flatBitmapAndUnflaggedUtf8NamesDoNotEndTheListing();
    void namesDifferingInLetterCaseLeaveNoFile();
    void clickedEntryIsExtractedShownAndDeleted_data();
    void clickedEntryIsExtractedShownAndDeleted();
    void archiveGoneBeforeTheShowKeepsThePicture();

private:
    // Makes the archive with a shell command run in src/, then drops it on the view.
    void openMade(const QString &name, const QString &command);
    std::unique_ptr<ArchiveFixture> fx;
};

void ZipSourceTest::init()
{
    fx = std::make_unique<ArchiveFixture>();
    fx->image(QStringLiteral("a.jpg"), QSize(40, 30));
    fx->image(QStringLiteral("b.JPG"), QSize(50, 20));
    fx->file(QStringLiteral("notes.txt"), QByteArray("a note. ").repeated(400));
    fx->file(QStringLiteral("pics/"));
    fx->image(QStringLiteral("pics/c.png"), QSize(24, 16));
    fx->file(QStringLiteral("sub/broken.png"), "no picture");
    fx->file(QStringLiteral("damage.py"), damageScript);
}

void ZipSourceTest::cleanup()
{
    fx.reset();
}

void ZipSourceTest::openMade(const QString &name, const QString &command)
{
    QVERIFY(fx->run(QStringLiteral("sh"), {QStringLiteral("-c"), command}));
    fx->drop(fx->path(name));
}

// The example archive: a.jpg, b.JPG, notes.txt, the folder pics/ and pics/c.png. Names whose
// extension is an image extension, ASCII letter case ignored, are listed; every entry was extracted
// and deleted, which leaves the folder pics and no file. The opened path's extension decides
// that it is an archive whatever its letter case.
void ZipSourceTest::listsTheImageEntriesOfAnyZipExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("lower case") << "example.zip";
    QTest::newRow("capitals") << "EXAMPLE.ZIP";
    QTest::newRow("mixed") << "Example.Zip";
}

void ZipSourceTest::listsTheImageEntriesOfAnyZipExtension()
{
    QFETCH(QString, name);
    openMade(name, "zip -q -r ../" + name + " a.jpg b.JPG notes.txt pics");

    MainWindow &form = fx->form();
    QCOMPARE(fx->dialogs.errors, QStringList());
    QCOMPARE(fx->collection().openMode(), OpenMode::Archive);
    QCOMPARE(controls(form).collection->entries(), QStringList({"a.jpg", "b.JPG", "pics/c.png"}));
    QCOMPARE(controls(form).countLabel->text(), QStringLiteral("3枚"));
    QCOMPARE(controls(form).locationLabel->text(), fx->path(name));
    QCOMPARE(controls(form).collection->currentIndex(), 0);
    QCOMPARE(controls(form).imageView->bitmap().size(), QSize(40, 30));
    QCOMPARE(controls(form).nameBox->text(), QStringLiteral("a.jpg"));
    QCOMPARE(ArchiveFixture::tree(fx->tempDir()), QStringList{"pics/"});
}

// An archive with nothing to list: no selection and "0枚". The path label moves to the archive
// only when an entry was handled; a file that is no archive fails with the reader's text, which
// the error box ends with a ".".
void ZipSourceTest::openWithoutImagesLeavesTheListEmpty_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("pathShown");
    QTest::addColumn<QStringList>("errors");

    QTest::newRow("only other files") << "zip -q ../x.zip notes.txt" << true << QStringList();
    QTest::newRow("no entries")
        << "python3 -c 'import zipfile; zipfile.ZipFile(\"../x.zip\", \"w\").close()'" << false
        << QStringList();
    QTest::newRow("no ZIP") << "printf 'not an archive at all' > ../x.zip" << false
                            << QStringList{"zip ファイルを読み取る際にエラーが発生しました."};
    QTest::newRow("empty file") << ": > ../x.zip" << false
                                << QStringList{"ストリームからの読み取りエラー."};
}

void ZipSourceTest::openWithoutImagesLeavesTheListEmpty()
{
    QFETCH(QString, command);
    QFETCH(bool, pathShown);
    QFETCH(QStringList, errors);
    MainWindow &form = fx->form();
    controls(form).locationLabel->setText(QStringLiteral("before"));
    controls(form).countLabel->setText(QStringLiteral("7枚"));

    openMade(archive, command);

    QCOMPARE(fx->dialogs.errors, errors);
    QCOMPARE(fx->collection().openMode(), OpenMode::Archive);
    QCOMPARE(controls(form).collection->count(), 0);
    QCOMPARE(controls(form).collection->currentIndex(), -1);
    QCOMPARE(controls(form).countLabel->text(), QStringLiteral("0枚"));
    QCOMPARE(controls(form).locationLabel->text(),
             pathShown ? fx->path(archive) : QStringLiteral("before"));
    QCOMPARE(filesOnly(ArchiveFixture::tree(fx->tempDir())), QStringList());
}

// Every entry is extracted before its name is tested, so an unreadable entry of any kind ends
// the listing: the list keeps the images before it, nothing is selected, the box shows the
// failure, and no file is left behind, not even one whose data was written before its CRC
// was found wrong.
void ZipSourceTest::unreadableEntryEndsTheListing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("error");

    const QString first = QStringLiteral("zip -q ../x.zip a.jpg && ");
    const QString last = QStringLiteral(" && zip -q ../x.zip pics/c.png");
    QTest::newRow("unsupported method")
        << first + "7z a -bso0 -tzip -mm=BZip2 ../x.zip notes.txt" + last
        << "解凍メソッドに対するサポートが登録されていません: BZIP2.";
    QTest::newRow("encrypted") << first + "zip -q -P secret ../x.zip notes.txt" + last
                               << "パスワードが誤っているか、ファイルが壊れています.";
    QTest::newRow("CRC mismatch") << first + "zip -q -0 ../x.zip notes.txt" + last +
                                         " && python3 damage.py ../x.zip notes.txt"
                                  << "zip ファイルを読み取る際にエラーが発生しました.";
    QTest::newRow("damaged deflate data") << first + "zip -q -9 ../x.zip notes.txt" + last +
                                                 " && python3 damage.py ../x.zip notes.txt"
                                          << "data error.";
}

void ZipSourceTest::unreadableEntryEndsTheListing()
{
    QFETCH(QString, command);
    QFETCH(QString, error);

    openMade(archive, command);

    MainWindow &form = fx->form();
    QCOMPARE(fx->dialogs.errors, QStringList{error});
    QCOMPARE(controls(form).collection->entries(), QStringList{"a.jpg"});
    QCOMPARE(controls(form).collection->currentIndex(), -1);
    QVERIFY(!controls(form).collection->isListing());
    QCOMPARE(controls(form).countLabel->text(), QStringLiteral("1枚"));
    QCOMPARE(controls(form).locationLabel->text(), fx->path(archive));
    QCOMPARE(filesOnly(ArchiveFixture::tree(fx->tempDir())), QStringList());
}

// Absolute names, ".." components and an empty name are neither extracted nor listed, and the
// entries after them still are.
void ZipSourceTest::namesReachingOutsideTheTempFolderAreSkipped()
{
    const QString script = QStringLiteral(R"(import sys, zipfile
picture = open("pics/c.png", "rb").read()
with zipfile.ZipFile(sys.argv[1], "w") as z:
    for name in ["../evil.png", "ok.png", "", "/abs.png", "sub/../../up.png", "..\\back.png", "last.png"]:
        z.writestr(zipfile.ZipInfo(name), picture)
)");
    QVERIFY(fx->python(fx->path(archive), script));
    const QStringList before = ArchiveFixture::tree(fx->path(QString()));

    fx->drop(fx->path(archive));

    MainWindow &form = fx->form();
    QCOMPARE(fx->dialogs.errors, QStringList());
    QCOMPARE(controls(form).collection->entries(), QStringList({"ok.png", "last.png"}));
    QCOMPARE(controls(form).countLabel->text(), QStringLiteral("2枚"));
    QCOMPARE(controls(form).imageView->bitmap().size(), QSize(24, 16));
    QStringList after = ArchiveFixture::tree(fx->path(QString()));
    after.removeAll(QStringLiteral("exe/temp/"));
    QCOMPARE(after, before);
}

// Names stored as UTF-8 (flag bit 11) keep their characters in the list and in the name box.
void ZipSourceTest::utf8NamesAreListedAndShown()
{
    const QString script = QStringLiteral(R"(import sys, zipfile
picture = open("pics/c.png", "rb").read()
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("写真/夏.png", picture)
assert zipfile.ZipFile(sys.argv[1]).infolist()[0].flag_bits & 0x800
)");
    QVERIFY(fx->python(fx->path(archive), script));

    fx->drop(fx->path(archive));

    MainWindow &form = fx->form();
    QCOMPARE(controls(form).collection->entries(), QStringList{QStringLiteral("写真/夏.png")});
    QCOMPARE(controls(form).imageView->bitmap().size(), QSize(24, 16));
    QCOMPARE(controls(form).nameBox->text(), QStringLiteral("夏.png"));
    QCOMPARE(ArchiveFixture::tree(fx->tempDir()), QStringList{QStringLiteral("写真/")});
}

// A bitmap of one colour shrinks so far that its entry once failed as damaged and ended the
// listing; zip on Linux stores UTF-8 names without the UTF-8 flag. Both list and show.
void ZipSourceTest::flatBitmapAndUnflaggedUtf8NamesDoNotEndTheListing()
{
    openMade(archive, QStringLiteral(R"sh(python3 -c "
import zipfile
with zipfile.ZipFile('../x.zip', 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    z.writestr('flat.bmp', bytes(262304))" && mkdir 写真 && cp pics/c.png 写真/夕焼け.png &&
LC_ALL=C zip -q ../x.zip 写真/夕焼け.png)sh"));

    MainWindow &form = fx->form();
    QCOMPARE(fx->dialogs.errors, QStringList());
    QCOMPARE(controls(form).collection->entries(), QStringList({"flat.bmp", "写真/夕焼け.png"}));
    fx->clickRow(1);
    QCOMPARE(controls(form).imageView->bitmap().size(), QSize(24, 16));
    QCOMPARE(controls(form).nameBox->text(), QStringLiteral("夕焼け.png"));
    QCOMPARE(ArchiveFixture::tree(fx->tempDir()), QStringList{QStringLiteral("写真/")});
}

// Extraction by name takes the first entry that matches with letter case ignored, which
// writes under that entry's own name; what was written is what gets deleted.
void ZipSourceTest::namesDifferingInLetterCaseLeaveNoFile()
{
    const QString script = QStringLiteral(R"(import sys, zipfile
picture = open("pics/c.png", "rb").read()
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.write("a.jpg")
    z.writestr("Pics/One.png", picture)
    z.writestr("pics/one.png", picture)
)");
    QVERIFY(fx->python(fx->path(archive), script));
    MainWindow &form = fx->form();

    fx->drop(fx->path(archive));
    QCOMPARE(controls(form).collection->entries(),
             QStringList({"a.jpg", "Pics/One.png", "pics/one.png"}));
    QCOMPARE(filesOnly(ArchiveFixture::tree(fx->tempDir())), QStringList());

    fx->clickRow(2);
    QCOMPARE(controls(form).imageView->bitmap().size(), QSize(24, 16));
    QCOMPARE(filesOnly(ArchiveFixture::tree(fx->tempDir())), QStringList());
    QCOMPARE(fx->dialogs.errors, QStringList());
}

// A click extracts the entry, shows it and deletes it. The name box gets the entry's name first
// and the file name once the picture has loaded, so a picture that does not load leaves the
// entry's full name there and the view empty.
void ZipSourceTest::clickedEntryIsExtractedShownAndDeleted_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("nameBox");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QString>("sizeLabel");

    QTest::newRow("pics/c.png") << 1 << "c.png" << QSize(24, 16) << "24x16";
    QTest::newRow("broken picture") << 2 << "sub/broken.png" << QSize() << "40x30";
}

void ZipSourceTest::clickedEntryIsExtractedShownAndDeleted()
{
    QFETCH(int, row);
    QFETCH(QString, nameBox);
    QFETCH(QSize, shown);
    QFETCH(QString, sizeLabel);
    openMade(archive, QStringLiteral("zip -q -r ../x.zip a.jpg pics sub"));
    MainWindow &form = fx->form();
    QCOMPARE(controls(form).collection->count(), 3);

    fx->clickRow(row);

    QCOMPARE(fx->dialogs.errors, QStringList());
    QCOMPARE(controls(form).collection->currentIndex(), row);
    QCOMPARE(controls(form).pageLabel->text(), QString::number(row + 1) + QStringLiteral("枚目"));
    QCOMPARE(controls(form).nameBox->text(), nameBox);
    QCOMPARE(controls(form).imageView->bitmap().size(), shown.isValid() ? shown : QSize(0, 0));
    QCOMPARE(controls(form).pictureSizeLabel->text(), sizeLabel);
    QCOMPARE(filesOnly(ArchiveFixture::tree(fx->tempDir())), QStringList());
}

// Each show opens the archive anew: when it has gone, the box says so, the previous picture
// and page stay, and the name box keeps the entry's name.
void ZipSourceTest::archiveGoneBeforeTheShowKeepsThePicture()
{
    openMade(archive, QStringLiteral("zip -q -r ../x.zip a.jpg pics"));
    QVERIFY(QFile::remove(fx->path(archive)));

    fx->clickRow(1);

    MainWindow &form = fx->form();
    QCOMPARE(fx->dialogs.errors.size(), 1);
    QVERIFY2(
        fx->dialogs.errors.first().startsWith("ファイル " + fx->path(archive) + " は開けません。 "),
        qPrintable(fx->dialogs.errors.first()));
    QCOMPARE(controls(form).imageView->bitmap().size(), QSize(40, 30));
    QCOMPARE(controls(form).pageLabel->text(), QStringLiteral("1枚目"));
    QCOMPARE(controls(form).nameBox->text(), QStringLiteral("pics/c.png"));
}

QTEST_MAIN(ZipSourceTest)
#include "tst_zipsource.moc"
