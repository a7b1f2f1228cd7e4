// The headless runner's thumbs verb: the slots of the page it loaded, the page's time and the
// longest UI-thread stretch, for a folder and for an archive; with --pixel, one pixel of each
// filled slot.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class RunnerThumbsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printsThePage_data();
    void printsThePage();
    void probesAPixelOfEachFilledSlot();

private:
    QString at(const QString &relative) const { return root.filePath(relative); }
    QTemporaryDir root;
};

// Twelve pictures, each small enough to keep its own size, with a width of its own.
void RunnerThumbsTest::initTestCase()
{
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("tree")));
    QStringList names;
    for (int i = 0; i < 12; ++i) {
        names << QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0'));
        QImage picture(20 + i, 12, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(at(QStringLiteral("tree/") + names.last())));
    }
    QProcess zip;
    zip.setWorkingDirectory(at(QStringLiteral("tree")));
    zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-q"), at("tree.zip")} + names);
    QVERIFY(zip.waitForFinished(60000));
    QCOMPARE(zip.exitCode(), 0);
}

void RunnerThumbsTest::printsThePage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected");

    auto page = [](int start) {
        QStringList lines;
        for (int slot = 0; slot < 10; ++slot) {
            const int index = start + slot;
            lines << (index < 12 ? QStringLiteral("slot: %1 %2x12 %3")
                                       .arg(slot)
                                       .arg(20 + index)
                                       .arg(index + 1)
                                 : QStringLiteral("slot: %1 empty").arg(slot));
        }
        return lines;
    };
    QTest::newRow("folder") << QStringList{at("tree")} << page(0);
    QTest::newRow("folder from 5, repeated")
        << QStringList{at("tree"), "5", "--repeat", "3"} << page(5);
    QTest::newRow("archive from 2") << QStringList{at("tree.zip"), "2"} << page(2);
}

void RunnerThumbsTest::printsThePage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    QProcess runner;
    runner.start(QStringLiteral(SORABEL_BENCH), QStringList{"thumbs"} + arguments);
    QVERIFY(runner.waitForFinished(120000));
    QCOMPARE(runner.exitStatus(), QProcess::NormalExit);
    QCOMPARE(runner.exitCode(), 0);

    QStringList slotLines;
    QStringList timings;
    for (const QString &line : QString::fromUtf8(runner.readAllStandardOutput()).split(u'\n')) {
        const QString key = line.section(u':', 0, 0);
        if (key == u"slot")
            slotLines << line;
        else if (key == u"time_ms" || key == u"ui_busy_max_ms")
            timings << key;
        else
            QCOMPARE(line, QString());
    }
    QCOMPARE(slotLines, expected);
    QCOMPARE(timings, (QStringList{"time_ms", "ui_busy_max_ms"}));
}

// One-bit palette PNGs, as ImageMagick writes a plain colour, are blue in every slot.
void RunnerThumbsTest::probesAPixelOfEachFilledSlot()
{
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("blue")));
    for (const QString name : {"a.png", "b.png", "c.png"}) {
        QProcess convert;
        convert.start(QStringLiteral("convert"),
                      QStringList{"-size", "300x200", "xc:blue", at("blue/" + name)});
        QVERIFY(convert.waitForFinished(60000));
        QCOMPARE(convert.exitCode(), 0);
    }
    QProcess runner;
    runner.start(QStringLiteral(SORABEL_BENCH),
                 QStringList{"thumbs", at("blue"), "--pixel", "40,20"});
    QVERIFY(runner.waitForFinished(120000));
    QCOMPARE(runner.exitCode(), 0);
    QStringList probes;
    for (const QString &line : QString::fromUtf8(runner.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(u"slot-pixel: "))
            probes << line;
    }
    QCOMPARE(probes, (QStringList{"slot-pixel: 0 0,0,255,255", "slot-pixel: 1 0,0,255,255",
                                  "slot-pixel: 2 0,0,255,255"}));
}

QTEST_GUILESS_MAIN(RunnerThumbsTest)
#include "tst_runnerthumbs.moc"
