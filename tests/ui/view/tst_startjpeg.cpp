// The JPEG a start names, decoded before the application exists: the same picture as the
// decoder gives later, handed over once and only for its own path; everything else is left to
// the usual decode, which meets failures again and reports them.
#include "platform/runtime/imaging/ImageDecoder.h"
#include "view/StartJpeg.h"
#include "widgets/ImagePyramid.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class StartJpegTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void givesTheDecodersPictureOnce();
    void decodesTheStandInAFitCovers_data();
    void decodesTheStandInAFitCovers();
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

// In a fit that shows the picture at half its size or less in a view as large as the bound, the
// start decodes the smallest DCT-scaled stand-in that covers it, at most an eighth, upright;
// otherwise the whole picture, as before.
void StartJpegTest::decodesTheStandInAFitCovers_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("bound");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("halvings");
    QTest::addColumn<QSize>("standIn");
    const QSize window(700, 500);
    const auto inside = int(FitMode::FitInside);
    QTest::newRow("inside, a fifth") << inside << QSize(500, 350) << 1 << 2 << QSize(601, 401);
    QTest::newRow("width, a third")
        << int(FitMode::FitWidth) << QSize(800, 100) << 1 << 1 << QSize(1201, 801);
    QTest::newRow("height of the upright picture")
        << int(FitMode::FitHeight) << window << 6 << 2 << QSize(401, 601);
    QTest::newRow("an eighth at the most") << inside << QSize(80, 80) << 1 << 3 << QSize(301, 201);
    QTest::newRow("shown at more than half") << inside << QSize(2000, 2000) << 1 << 0 << QSize();
    QTest::newRow("actual size") << int(FitMode::ActualSize) << window << 1 << 0 << QSize();
    QTest::newRow("manual") << int(FitMode::Manual) << window << 1 << 0 << QSize();
}

void StartJpegTest::decodesTheStandInAFitCovers()
{
    QFETCH(int, mode);
    QFETCH(QSize, bound);
    QFETCH(int, orientation);
    QFETCH(int, halvings);
    QFETCH(QSize, standIn);
    // Odd sides: a scaled decode rounds them up as the view's reduced copies do.
    const QString photo =
        make(QStringLiteral("photo%1.jpg").arg(QTest::currentDataTag()).remove(' ').remove(','),
             QStringLiteral("convert -size 2401x1601 gradient:red-blue %1 && exiftool -q "
                            "-overwrite_original -Orientation#=") +
                 QString::number(orientation) + QStringLiteral(" %1"));
    const QImage whole = ImageDecoder::load(photo);
    const StartJpeg start({photo}, StartFit{FitMode(mode), bound});
    QVERIFY(StartJpeg::mayStandIn(photo));
    const StandIn early = StartJpeg::takeStandIn(photo);
    if (halvings == 0) {
        QVERIFY(early.picture.isNull());
        QCOMPARE(StartJpeg::take(photo), whole);
        return;
    }
    QCOMPARE(StartJpeg::take(photo), QImage());
    QCOMPARE(early.halvings, halvings);
    QCOMPARE(early.size, whole.size());
    QCOMPARE(early.picture.size(), standIn);
    QCOMPARE(early.picture.format(), QImage::Format_ARGB32_Premultiplied);
    // The same picture as the whole one reduced, within what the scaled transform rounds.
    const QImage reduced = ImagePyramid::reduced(whole, halvings);
    for (const QPoint at : {QPoint(0, 0), QPoint(standIn.width() / 2, standIn.height() / 2),
                            QPoint(standIn.width() - 1, standIn.height() - 1)}) {
        const QColor got = early.picture.pixelColor(at), wanted = reduced.pixelColor(at);
        QVERIFY2(qAbs(got.red() - wanted.red()) <= 4 && qAbs(got.blue() - wanted.blue()) <= 4,
                 qPrintable(QStringLiteral("%1 for %2").arg(got.name(), wanted.name())));
    }
    QCOMPARE(StartJpeg::takeStandIn(photo).picture, QImage());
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
    const StartJpeg start({path}, StartFit{FitMode::FitInside, QSize(1, 1)});
    QCOMPARE(StartJpeg::takeStandIn(path).picture, QImage());
    QCOMPARE(StartJpeg::take(path), QImage());
    // Decoded ahead as before where no stand-in can come.
    QCOMPARE(StartJpeg::mayStandIn(path), path.endsWith(".jpg"));
}

QTEST_GUILESS_MAIN(StartJpegTest)
#include "tst_startjpeg.moc"
