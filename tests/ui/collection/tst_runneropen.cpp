// The headless runner's open verb: what it prints for real trees, with the window's own
// failure and notice texts, one line each.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class RunnerOpenTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printsWhatTheOpenLeaves_data();
    void printsWhatTheOpenLeaves();
    void orderAndGoOptions_data();
    void orderAndGoOptions();
    void spreadsVerb_data();
    void spreadsVerb();

private:
    void make(const QStringList &relatives);
    QString at(const QString &relative) const { return root.filePath(relative); }
    QTemporaryDir root;
};

void RunnerOpenTest::make(const QStringList &relatives)
{
    for (const QString &relative : relatives) {
        QDir().mkpath(QFileInfo(at(relative)).path());
        QFile file(at(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

void RunnerOpenTest::initTestCase()
{
    QVERIFY(root.isValid());
    make({"num/10.jpg", "num/1.jpg", "num/2.jpg"});
    make({"tree/b.png", "tree/sub/c.gif", "tree/A.jpg", "tree/.hid/d.bmp", "tree/notes.txt",
          "tree/noext"});
    QStringList many;
    for (int i = 0; i < 1000; ++i)
        many.append(QStringLiteral("many/%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
    make(many);
}

// The lines that belong to the open itself; what the view and the timer print is left to
// their own tests.
void RunnerOpenTest::printsWhatTheOpenLeaves_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected");

    const QStringList treeEntries{"entry: " + at("tree/.hid/d.bmp"), "entry: " + at("tree/A.jpg"),
                                  "entry: " + at("tree/b.png"), "entry: " + at("tree/sub/c.gif")};
    QTest::newRow("folder") << QStringList{at("tree")}
                            << QStringList{"mode: 2"} + treeEntries + QStringList{"count: 4"};
    QTest::newRow("file") << QStringList{at("tree/notes.txt")}
                          << QStringList{"mode: 0"} + treeEntries + QStringList{"count: 4"};
    QTest::newRow("refused drop") << QStringList{at("tree/noext")}
                                  << QStringList{"drop: refused", "mode: 0", "count: 0"};
    QTest::newRow("missing folder")
        << QStringList{at("gone/x.jpg")}
        << QStringList{"mode: 0", "count: 0",
                       QStringLiteral("error: 指定されたパスが見つかりません.")};

    QStringList manyLines{"mode: 0"};
    for (int i = 0; i < 1000; ++i)
        manyLines.append("entry: " + at(QStringLiteral("many/%1.jpg").arg(i, 4, 10, QChar(u'0'))));
    manyLines += QStringList{
        "count: 1000",
        QStringLiteral(
            "notice: フォルダ内のファイル数が1000\\n以上のため、検索を打ち切りました。")};
    QTest::newRow("limit notice, repeated")
        << QStringList{at("many/0000.jpg"), "--repeat", "3"} << manyLines;
}

void RunnerOpenTest::printsWhatTheOpenLeaves()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    QProcess runner;
    runner.setProcessChannelMode(QProcess::SeparateChannels);
    runner.start(QStringLiteral(SORABEL_BENCH), QStringList{"open"} + arguments);
    QVERIFY(runner.waitForFinished(120000));
    QCOMPARE(runner.exitStatus(), QProcess::NormalExit);
    QCOMPARE(runner.exitCode(), 0);

    QStringList lines = QString::fromUtf8(runner.readAllStandardOutput()).split(u'\n');
    QCOMPARE(lines.takeLast(), QString());
    QStringList timing;
    QStringList own;
    for (const QString &line : lines) {
        const QString key = line.section(u':', 0, 0);
        if (key == u"time_ms")
            timing.append(line);
        else if (key != u"selected" && key != u"shown" && key != u"temp")
            own.append(line);
    }
    QCOMPARE(own, expected);
    QCOMPARE(timing.size(), 1);
    bool number = false;
    timing.first().section(u' ', 1).toDouble(&number);
    QVERIFY(number);
}

// "--order name" lists by page number; "--go N" leaves entry N selected; a malformed option
// prints the usage.
void RunnerOpenTest::orderAndGoOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("expected");
    const QStringList byName{"entry: " + at("num/1.jpg"), "entry: " + at("num/2.jpg"),
                             "entry: " + at("num/10.jpg")};
    QTest::newRow("name order") << QStringList{at("num"), "--order", "name"} << 0
                                << byName + QStringList{"selected: 0"};
    QTest::newRow("name order, go to 2") << QStringList{"--go", "2", at("num"), "--order", "name"}
                                         << 0 << byName + QStringList{"selected: 2"};
    QTest::newRow("unknown order")
        << QStringList{at("num"), "--order", "size"} << 2 << QStringList{};
    QTest::newRow("negative go") << QStringList{at("num"), "--go", "-1"} << 2 << QStringList{};
    QTest::newRow("go without N") << QStringList{at("num"), "--go"} << 2 << QStringList{};
}

void RunnerOpenTest::orderAndGoOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, expected);
    QProcess runner;
    runner.setProcessChannelMode(QProcess::SeparateChannels);
    runner.start(QStringLiteral(SORABEL_BENCH), QStringList{"open"} + arguments);
    QVERIFY(runner.waitForFinished(120000));
    QCOMPARE(runner.exitCode(), exitCode);
    QStringList lines;
    for (const QString &line : QString::fromUtf8(runner.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(u"entry: ") || line.startsWith(u"selected: "))
            lines.append(line);
    }
    QCOMPARE(lines, expected);
}

// A book of ten upright pages zipped by zip, with page 3 wide in the second one.
void RunnerOpenTest::spreadsVerb_data()
{
    QTest::addColumn<QString>("book");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("expected");
    QTest::newRow("right to left")
        << "book.zip" << QStringList{"--direction", "rtl"} << "0|2 1|4 3|6 5|8 7|9";
    QTest::newRow("wide page 3") << "wide.zip" << QStringList{} << "0|2 1|3|5 4|7 6|9 8";
    QTest::newRow("cover paired, left to right, five steps")
        << "book.zip" << QStringList{"--cover", "paired", "--direction", "ltr", "--steps", "5"}
        << "0 1|2 3|4 5|6 7|8 9|0 1";
    QTest::newRow("shifted, name order")
        << "book.zip" << QStringList{"--shift", "--order", "name"} << "1 0|3 2|5 4|7 6|9 8";
}

void RunnerOpenTest::spreadsVerb()
{
    QFETCH(QString, book);
    QFETCH(QStringList, options);
    QFETCH(QString, expected);
    if (!QFile::exists(at("book.zip"))) {
        QProcess shell;
        shell.setWorkingDirectory(root.path());
        shell.start("sh", {"-c", "mkdir pages && cd pages && "
                                 "for i in 0 1 2 3 4 5 6 7 8 9; do "
                                 "convert -size 30x40 xc:gray p$i.png || exit 1; done && "
                                 "zip -q ../book.zip p*.png && convert -size 50x20 xc:red p3.png "
                                 "&& zip -q ../wide.zip p*.png"});
        QVERIFY(shell.waitForFinished(60000) && shell.exitCode() == 0);
    }
    QProcess runner;
    runner.start(QStringLiteral(SORABEL_BENCH), QStringList{"spreads", at(book)} + options);
    QVERIFY(runner.waitForFinished(120000));
    QCOMPARE(runner.exitCode(), 0);
    QStringList spreads;
    for (const QString &line : QString::fromUtf8(runner.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(u"spread: "))
            spreads.append(line.mid(8));
        else if (line.startsWith(u"shown: "))
            QVERIFY2(line == u"shown: 30x40" || line == u"shown: 60x40" || line == u"shown: 50x20",
                     qPrintable(line));
    }
    QCOMPARE(spreads.join(u'|'), expected);
}

QTEST_GUILESS_MAIN(RunnerOpenTest)
#include "tst_runneropen.moc"
