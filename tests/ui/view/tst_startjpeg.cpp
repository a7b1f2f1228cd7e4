// The JPEG a start names, decoded before the application exists: the same picture as the
// decoder gives later, handed over once and only for its own path; everything else is left to
// the usual decode, which meets failures again and reports them.
#include "platform/runtime/imaging/ImageDecoder.h"
#include "view/StartJpeg.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class StartJpegTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void givesTheDecodersPictureOnce();
    void leavesOtherFilesToTheUsualDecode_data();
    void leavesOtherFilesToTheUsualDecode();

private:
    QString make(const QString &name, const QString &command);

    QTemporaryDir root;
};

QString StartJpegTest::make(const QString &name, const QString &command)
{
    QProcess shell;
    shell.setWorkingDirectory(root.path());
    shell.start("sh", {"-c", command.arg(name)});
    if (!shell.waitForFinished() || shell.exitCode() != 0)
        qFatal("%s", qPrintable(command + ": " + shell.readAllStandardError()));
    return root.filePath(name);
}

void StartJpegTest::initTestCase()
{
    QVERIFY(root.isValid());
}

void StartJpegTest::givesTheDecodersPictureOnce()
{
    // Stored on its side: the start decode turns it upright as the decoder does.
    const QString photo = make("photo.jpg", "convert -size 64x48 gradient:red-blue %1 && "
                                            "exiftool -q -overwrite_original -Orientation#=6 %1");
    const StartJpeg start({photo});
    QCOMPARE(StartJpeg::take(root.filePath("other.jpg")), QImage());
    const QImage early = StartJpeg::take(photo);
    QCOMPARE(early.size(), QSize(48, 64));
    QCOMPARE(early, ImageDecoder::load(photo));
    QCOMPARE(StartJpeg::take(photo), QImage());
}

void StartJpegTest::leavesOtherFilesToTheUsualDecode_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("png") << make("a.png", "convert -size 8x8 xc:red %1");
    QTest::newRow("grey jpeg") << make("grey.jpg", "convert -size 8x8 xc:gray -type Grayscale %1");
    QTest::newRow("cut jpeg") << make("cut.jpg", "printf '\\377\\330\\377\\340 no more' > %1");
    QTest::newRow("missing") << root.filePath("missing.jpg");
    QTest::newRow("folder") << make("folder", "mkdir %1");
}

void StartJpegTest::leavesOtherFilesToTheUsualDecode()
{
    QFETCH(QString, path);
    const StartJpeg start({path});
    QCOMPARE(StartJpeg::take(path), QImage());
}

QTEST_GUILESS_MAIN(StartJpegTest)
#include "tst_startjpeg.moc"
