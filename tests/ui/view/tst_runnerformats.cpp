// The formats decoded by their own libraries, made at test time by their own encoders from one
// ImageMagick picture: the runner shows each at its real size with the colours of the picture
// (within 3 levels), from a file and from inside a ZIP archive, where the thumbnail strip reads
// it from the archive's bytes.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class RunnerFormatsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void showsTheRealPicture_data();
    void showsTheRealPicture();

private:
    QStringList run(const QStringList &arguments);
    QTemporaryDir root;
};

namespace {

// Red, lime, blue and white quarters, 64 x 48.
const char *const QuartersScript =
    "convert -size 64x48 xc:white -fill red -draw 'rectangle 0,0 31,23' -fill lime "
    "-draw 'rectangle 32,0 63,23' -fill blue -draw 'rectangle 0,24 31,47' quarters.png";

// Whether a "pixel: R,G,B,A" value is within 3 levels of the expected one.
bool closeTo(const QString &value, const QList<int> &expected)
{
    const QStringList parts = value.split(u',');
    if (parts.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < parts.size(); ++i)
        if (std::abs(parts[i].toInt() - expected[i]) > 3)
            return false;
    return true;
}

QString valueOf(const QStringList &lines, const QString &key)
{
    for (const QString &line : lines)
        if (line.startsWith(key + QStringLiteral(": ")))
            return line.mid(key.size() + 2);
    return {};
}

} // namespace

void RunnerFormatsTest::initTestCase()
{
    QVERIFY(root.isValid());
    QProcess shell;
    shell.setWorkingDirectory(root.path());
    shell.start("sh", {"-c", QuartersScript});
    QVERIFY(shell.waitForFinished(60000));
    QCOMPARE(shell.exitCode(), 0);
}

QStringList RunnerFormatsTest::run(const QStringList &arguments)
{
    QProcess runner;
    runner.start(QStringLiteral(SORABEL_BENCH), arguments);
    if (!runner.waitForFinished(120000) || runner.exitCode() != 0)
        return {};
    return QString::fromUtf8(runner.readAllStandardOutput()).split(u'\n');
}

void RunnerFormatsTest::showsTheRealPicture_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("encode");

    QTest::newRow("avif") << "picture.avif"
                          << "avifenc -s 8 --min 0 --max 0 quarters.png $0";
    QTest::newRow("jxl") << "picture.jxl"
                         << "cjxl -d 0 quarters.png $0";
    QTest::newRow("heic")
        << "picture.heic"
        << "convert quarters.png PNG24:q24.png && heif-enc -L -p chroma=444 q24.png -o $0";
}

void RunnerFormatsTest::showsTheRealPicture()
{
    QFETCH(QString, file);
    QFETCH(QString, encode);
    QProcess shell;
    shell.setWorkingDirectory(root.path());
    shell.setProcessChannelMode(QProcess::MergedChannels);
    const QString archive = file + QStringLiteral(".zip");
    shell.start("sh", {"-c", encode + QStringLiteral(" && zip -q $1 $0"), file, archive});
    QVERIFY(shell.waitForFinished(60000));
    QVERIFY2(shell.exitCode() == 0, shell.readAll().constData());

    // Probed in the red and the blue quarter.
    const QStringList red = run({"show", root.filePath(file), "--pixel", "8,6"});
    QCOMPARE(valueOf(red, "shown"), QStringLiteral("64x48"));
    QVERIFY2(closeTo(valueOf(red, "pixel"), {255, 0, 0, 255}), qPrintable(red.join(u'|')));
    const QStringList blue = run({"show", root.filePath(file), "--pixel", "8,40"});
    QVERIFY2(closeTo(valueOf(blue, "pixel"), {0, 0, 255, 255}), qPrintable(blue.join(u'|')));

    QCOMPARE(valueOf(run({"open", root.filePath(archive)}), "shown"), QStringLiteral("64x48"));
    const QStringList thumbs = run({"thumbs", root.filePath(archive), "--pixel", "60,40"});
    QVERIFY2(thumbs.contains(QStringLiteral("slot: 0 64x48 1")), qPrintable(thumbs.join(u'|')));
    const QString slotPixel = valueOf(thumbs, "slot-pixel");
    QVERIFY2(slotPixel.startsWith(u"0 ") && closeTo(slotPixel.mid(2), {255, 255, 255, 255}),
             qPrintable(slotPixel));
}

QTEST_GUILESS_MAIN(RunnerFormatsTest)
#include "tst_runnerformats.moc"
