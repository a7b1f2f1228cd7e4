// The reading history file on its own: names of any bytes, the most recent first within the
// bound, and a damaged or unwritable file costing no more than its damage.
#include "platform/runtime/files/FileNames.h"
#include "settings/ReadingHistory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString none = QStringLiteral("(none)");

QString pageOf(const ReadingHistory &history, const QString &book)
{
    const std::optional<BookPlace> place = history.place(book);
    return place ? place->page : none;
}

BookPlace at(const QString &page)
{
    return BookPlace{page};
}
} // namespace

Q_DECLARE_METATYPE(BookPlace)

class ReadingHistoryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void namesOfAnyBytesComeBack_data();
    void namesOfAnyBytesComeBack();
    void mostRecentFirstWithinTheBound();
    void layoutComesBack_data();
    void layoutComesBack();
    void damagedFileIsReadAroundAndReplaced();
    void unwritableFileIsNoFailure();

private:
    QString file() const { return dir->filePath("sorabel-history.txt"); }
    QByteArray content() const;
    std::unique_ptr<QTemporaryDir> dir;
};

void ReadingHistoryTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
}

QByteArray ReadingHistoryTest::content() const
{
    QFile history(file());
    return history.open(QIODevice::ReadOnly) ? history.readAll() : QByteArray();
}

void ReadingHistoryTest::namesOfAnyBytesComeBack_data()
{
    QTest::addColumn<QString>("book");
    QTest::addColumn<QString>("page");
    QTest::newRow("plain") << "/books/vol1.zip"
                           << "a/007.jpg";
    QTest::newRow("japanese") << QStringLiteral("/本/第1巻")
                              << QStringLiteral("/本/第1巻/表紙.png");
    QTest::newRow("separators and percent") << "/b/tab\there%41"
                                            << "line\nbreak\r%.jpg";
    QTest::newRow("not UTF-8") << FileNames::fromBytes("/b/\x8e\xca\x90\x5e.zip")
                               << FileNames::fromBytes("caf\xe9.png");
}

void ReadingHistoryTest::namesOfAnyBytesComeBack()
{
    QFETCH(QString, book);
    QFETCH(QString, page);
    ReadingHistory history(ReadingHistory::besideSettings(dir->filePath("sorabel.ini")));
    QVERIFY(history.store("/other", at("x.jpg")));
    QVERIFY(history.store(book, at(page)));
    QCOMPARE(pageOf(history, book), page);
    QCOMPARE(pageOf(history, "/other"), QString("x.jpg"));
    QCOMPARE(pageOf(history, "/missing"), none);
    QCOMPARE(content().count('\n'), 2);
}

// A folder is one book with or without its trailing "/"; storing a book again moves it to the
// front, and the oldest book goes once the bound is passed.
void ReadingHistoryTest::mostRecentFirstWithinTheBound()
{
    ReadingHistory history(file());
    for (int i = 0; i <= ReadingHistory::limit; ++i)
        QVERIFY(history.store(QStringLiteral("/b/%1").arg(i), at("p.jpg")));
    QCOMPARE(pageOf(history, "/b/0"), none);
    QCOMPARE(pageOf(history, "/b/1"), QString("p.jpg"));
    QVERIFY(history.store("/b/1/", at("q.jpg")));
    QVERIFY(content().startsWith("/b/1\tq.jpg\t\n/b/500\tp.jpg\t\n"));
    QCOMPARE(content().count('\n'), ReadingHistory::limit);
    QVERIFY(history.store("/b/new", at("p.jpg")));
    QCOMPARE(pageOf(history, "/b/1"), QString("q.jpg"));
    QCOMPARE(pageOf(history, "/b/2"), none);
}

// The layout is written as the words of what differs from one page at a time, right to left,
// cover alone; unknown words of a later version are ignored.
void ReadingHistoryTest::layoutComesBack_data()
{
    QTest::addColumn<BookPlace>("place");
    QTest::addColumn<QByteArray>("words");
    QTest::newRow("defaults") << BookPlace{"1.jpg"} << QByteArray("");
    QTest::newRow("spreads") << BookPlace{"1.jpg", true} << QByteArray("spreads");
    QTest::newRow("everything changed")
        << BookPlace{"1.jpg", true, false, false, true} << QByteArray("spreads ltr paired shifted");
}

void ReadingHistoryTest::layoutComesBack()
{
    QFETCH(BookPlace, place);
    QFETCH(QByteArray, words);
    ReadingHistory history(file());
    QVERIFY(history.store("/b", place));
    QCOMPARE(content(), "/b\t1.jpg\t" + words + "\n");
    QVERIFY(history.place("/b") == place);
    QFile later(file());
    QVERIFY(later.open(QIODevice::Append));
    later.write("/c\t2.jpg\tspreads zoomed\textra\n");
    later.close();
    QVERIFY(history.place("/c") == (BookPlace{"2.jpg", true}));
}

void ReadingHistoryTest::damagedFileIsReadAroundAndReplaced()
{
    QFile damaged(file());
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(1, '\0') + "\xff\xfe garbage\n/b/kept\t3.jpg\textra\n\tno book\n" +
                  QByteArray(4096, '\x01') + "\n/b/cut\t");
    damaged.close();
    ReadingHistory history(file());
    QCOMPARE(pageOf(history, "/b/kept"), QString("3.jpg"));
    QCOMPARE(pageOf(history, "/b/cut"), QString());
    QVERIFY(history.store("/b/new", at("1.jpg")));
    QCOMPARE(content(), QByteArray("/b/new\t1.jpg\t\n/b/kept\t3.jpg\t\n/b/cut\t\t\n"));
}

void ReadingHistoryTest::unwritableFileIsNoFailure()
{
    QVERIFY(QDir().mkpath(file()));
    ReadingHistory history(file());
    QCOMPARE(pageOf(history, "/b"), none);
    QVERIFY(!history.store("/b", at("1.jpg")));
}

QTEST_GUILESS_MAIN(ReadingHistoryTest)
#include "tst_readinghistory.moc"
