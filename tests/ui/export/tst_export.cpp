// The wallpaper and clipboard commands hand over the shown picture as it is on screen: at its
// own pixel size, with its quarter turns, whatever the zoom.

#include "WindowControls.h"
#include "WindowFixture.h"
#include "export/DesktopExport.h"
#include "platform/runtime/files/PathFunctions.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <QtEndian>
#include <memory>

namespace {

const QString question = QStringLiteral("この画像を壁紙にセットしますが，いいですか？");
const QString copyNotice = QStringLiteral("画像をクリップボードにコピーしました");

// A picture that shows which way it was turned: one colour, its top-left corner red.
QImage marked(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter(&image).fillRect(0, 0, 7, 5, Qt::red);
    return image;
}

bool samePixels(const QImage &a, const QImage &b)
{
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// The main window from the shared window fixture, its executable's folder and a picture folder
// in the test folder, and the wallpaper calls recorded instead of made.
class ExportFixture : public WindowFixture {
public:
    ExportFixture()
        : WindowFixture({{QStringLiteral("exe"), QStringLiteral("pictures")},
                         QStringLiteral("exe/sorabel.ini"),
                         QStringLiteral("exe")})
    {
        form().desktopExport().setDesktopWallpaper = [this](const QString &path) {
            wallpaperCalls << path;
            return true;
        };
    }

    QString exePath() const { return path(QStringLiteral("exe")); }
    QString wallpaperPath() const { return exePath() + QStringLiteral("/dmybmpfile.bmp"); }

    // Saves the picture under `name` in the picture folder.
    QString save(const QString &name, const QImage &image)
    {
        const QString full = path(QStringLiteral("pictures/") + name);
        if (!image.save(full))
            qFatal("could not write %s", qPrintable(full));
        return full;
    }

    // Opens a picture file as the user would, which shows it.
    void open(const QString &picture) { form().openFile(picture); }

    void setWallpaper(bool answer)
    {
        dialogs.yesNoAnswers.push_back(answer);
        controls(form()).wallpaperAction->trigger();
    }

    QStringList wallpaperCalls;
};

} // namespace

class ExportTest : public QObject {
    Q_OBJECT

private slots:
    void init() { f = std::make_unique<ExportFixture>(); }
    void cleanup() { f.reset(); }

    // Only Yes writes the file and sets the wallpaper; No (also a closed box) leaves both alone.
    void wallpaperAsksFirst_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addRow("no") << false;
        QTest::addRow("yes") << true;
    }
    void wallpaperAsksFirst()
    {
        QFETCH(bool, answer);
        const QImage picture = marked(QSize(321, 123), Qt::darkCyan);
        f->open(f->save("shown.png", picture));

        f->setWallpaper(answer);

        QCOMPARE(f->dialogs.notices, QStringList{question});
        QCOMPARE(QFile::exists(f->wallpaperPath()), answer);
        QCOMPARE(f->wallpaperCalls, answer ? QStringList{f->wallpaperPath()} : QStringList());
        QVERIFY(f->dialogs.errors.isEmpty());
        if (answer)
            QVERIFY(samePixels(QImage(f->wallpaperPath()), picture));
    }

    // The file is a plain uncompressed 24-bit Windows bitmap, which every desktop and tool
    // reads; a half-transparent picture is laid over black.
    void wallpaperFileIsPlainBitmap()
    {
        QImage picture(30, 20, QImage::Format_ARGB32);
        picture.fill(qRgba(0, 0, 255, 128));
        f->open(f->save("shown.png", picture));
        f->setWallpaper(true);

        QFile file(f->wallpaperPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray head = file.read(54);
        QCOMPARE(head.left(2), QByteArray("BM"));
        const auto *bytes = reinterpret_cast<const uchar *>(head.constData());
        QCOMPARE(qFromLittleEndian<quint32>(bytes + 2), quint32(file.size()));
        QCOMPARE(qFromLittleEndian<qint32>(bytes + 18), 30);
        QCOMPARE(qFromLittleEndian<qint32>(bytes + 22), 20);
        QCOMPARE(qFromLittleEndian<quint16>(bytes + 28), quint16(24));
        QCOMPARE(qFromLittleEndian<quint32>(bytes + 30), quint32(0));
        QCOMPARE(QImage(f->wallpaperPath()).pixel(15, 10), qRgb(0, 0, 128));
    }

    // A quarter turn to the left reaches both the file and the clipboard, and neither the
    // zoom nor the scroll position changes what is exported.
    void exportsTurnedPictureAtOwnSize()
    {
        const QImage picture = marked(QSize(400, 250), Qt::darkGreen);
        f->open(f->save("shown.png", picture));
        controls(f->form()).turnLeftAction->trigger();
        controls(f->form()).imageView->setBitmapScale(3.7);
        controls(f->form()).imageView->scrollBy(120, 40);
        const QImage turned = picture.transformed(QTransform().rotate(-90));

        f->setWallpaper(true);
        controls(f->form()).copyAction->trigger();

        QCOMPARE(QImage(f->wallpaperPath()).size(), QSize(250, 400));
        QVERIFY(samePixels(QImage(f->wallpaperPath()), turned));
        QVERIFY(samePixels(f->clipboard.image, turned));
    }

    // The second use overwrites the first file; no other file is left beside it.
    void secondUseReplacesFile()
    {
        const QImage first = marked(QSize(64, 48), Qt::yellow);
        const QImage second = marked(QSize(33, 77), Qt::magenta);
        f->save("b.png", second);
        f->open(f->save("a.png", first));
        f->setWallpaper(true);
        controls(f->form()).nextAction->trigger();
        f->setWallpaper(true);

        QCOMPARE(QDir(f->exePath()).entryList(QDir::Files), QStringList{"dmybmpfile.bmp"});
        QVERIFY(samePixels(QImage(f->wallpaperPath()), second));
        QCOMPARE(f->wallpaperCalls.size(), 2);
    }

    // A file that cannot be written reaches the error box from the button, and the wallpaper
    // is not set from it.
    void unwritableFileIsReported()
    {
        QVERIFY(QDir().mkpath(f->wallpaperPath()));
        f->open(f->save("shown.png", marked(QSize(40, 40), Qt::gray)));
        f->dialogs.yesNoAnswers.push_back(true);

        QTest::mouseClick(controls(f->form()).wallpaperButton, Qt::LeftButton);

        QCOMPARE(f->dialogs.errors,
                 QStringList{f->wallpaperPath() + QStringLiteral(" に書き込めません.")});
        QVERIFY(f->wallpaperCalls.isEmpty());
        QVERIFY(QFileInfo(f->wallpaperPath()).isDir());
    }

    // The copy button puts the shown picture on the clipboard, then says so.
    void copyPutsPictureOnClipboard()
    {
        const QImage picture = marked(QSize(91, 57), Qt::darkBlue);
        f->open(f->save("shown.png", picture));

        QTest::mouseClick(controls(f->form()).copyButton, Qt::LeftButton);

        QCOMPARE(f->clipboard.image.size(), picture.size());
        QVERIFY(samePixels(f->clipboard.image, picture));
        QCOMPARE(f->dialogs.notices, QStringList{copyNotice});
    }

    // With nothing shown (before the first picture, or after one failed to load) there is
    // nothing to hand over: no question, no notice, no file, no clipboard change.
    void emptyViewExportsNothing_data()
    {
        QTest::addColumn<bool>("failedLoad");
        QTest::addRow("nothing opened") << false;
        QTest::addRow("picture failed to load") << true;
    }
    void emptyViewExportsNothing()
    {
        QFETCH(bool, failedLoad);
        if (failedLoad) {
            QFile broken(f->path(QStringLiteral("pictures/broken.png")));
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write("not a picture");
            broken.close();
            f->open(broken.fileName());
        }
        QVERIFY(controls(f->form()).imageView->bitmap().isNull());
        f->dialogs.yesNoAnswers.push_back(true);

        controls(f->form()).wallpaperAction->trigger();
        controls(f->form()).copyAction->trigger();

        QVERIFY(f->dialogs.notices.isEmpty());
        QVERIFY(f->dialogs.errors.isEmpty());
        QVERIFY(!QFile::exists(f->wallpaperPath()));
        QVERIFY(f->wallpaperCalls.isEmpty());
        QVERIFY(f->clipboard.image.isNull());
    }

private:
    std::unique_ptr<ExportFixture> f;
};

QTEST_MAIN(ExportTest)
#include "tst_export.moc"
