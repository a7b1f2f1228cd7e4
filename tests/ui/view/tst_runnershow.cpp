// The headless runner's show verb: the decoded picture's size and, with --pixel, the colour of
// one of its pixels, unpremultiplied; and its play verb, through one round of a moving picture.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class RunnerShowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void probesAPixel_data();
    void probesAPixel();
    void playsOneRound();

private:
    QTemporaryDir root;
    QString picture;
};

// Left half opaque red, right half half-transparent blue.
void RunnerShowTest::initTestCase()
{
    QVERIFY(root.isValid());
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() / 2; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(0, 0, 255, 128));
    picture = root.filePath(QStringLiteral("halves.png"));
    QVERIFY(image.save(picture));
}

void RunnerShowTest::probesAPixel_data()
{
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("expected");
    QTest::newRow("opaque") << "0,0"
                            << "pixel: 255,0,0,255";
    QTest::newRow("half transparent") << "39,19"
                                      << "pixel: 0,0,255,128";
    QTest::newRow("outside") << "40,0"
                             << "pixel: outside";
}

void RunnerShowTest::probesAPixel()
{
    QFETCH(QString, at);
    QFETCH(QString, expected);
    QProcess runner;
    runner.start(QStringLiteral(SORABEL_BENCH), QStringList{"show", picture, "--pixel", at});
    QVERIFY(runner.waitForFinished(120000));
    QCOMPARE(runner.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(runner.readAllStandardOutput()).split(u'\n');
    QVERIFY(lines.contains(QStringLiteral("shown: 40x20")));
    QVERIFY2(lines.contains(expected), qPrintable(lines.join(u'|')));
}

// Three frames of 100, 30 and 20 ms: one round shows the second, the third and the first again.
void RunnerShowTest::playsOneRound()
{
    const QString moving = root.filePath(QStringLiteral("moving.gif"));
    QCOMPARE(
        QProcess::execute("convert", {"-delay", "10", "-size", "30x20", "xc:red", "-delay", "3",
                                      "xc:lime", "-delay", "2", "xc:blue", "-loop", "0", moving}),
        0);
    QProcess runner;
    runner.start(QStringLiteral(SORABEL_BENCH), QStringList{"play", moving});
    QVERIFY(runner.waitForFinished(120000));
    QCOMPARE(runner.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(runner.readAllStandardOutput()).split(u'\n');
    for (const char *expected : {"shown: 30x20", "frames: 3", "delays_ms: 150"})
        QVERIFY2(lines.contains(QLatin1String(expected)), qPrintable(lines.join(u'|')));
}

QTEST_GUILESS_MAIN(RunnerShowTest)
#include "tst_runnershow.moc"
