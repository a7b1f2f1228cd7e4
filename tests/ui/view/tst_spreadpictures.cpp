// The spread made on the decoding thread: each page in its half as composeSpread() lays them
// out, the page first in reading order alone where a page is wide or the other does not load,
// and the wide page remembered for the view.
#include "platform/runtime/imaging/ImageDecoder.h"
#include "view/SpreadPictures.h"
#include "view/Spreads.h"

#include <QColorSpace>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class SpreadPicturesTest : public QObject {
    Q_OBJECT
private slots:
    void madeAsComposed_data();
    void madeAsComposed();
    void profiledPagesAreConvertedInTheirHalves();

private:
    QString page(const QString &name, QSize size, QColor colour,
                 const QColorSpace &space = QColorSpace());

    QTemporaryDir folder_;
};

QString SpreadPicturesTest::page(const QString &name, QSize size, QColor colour,
                                 const QColorSpace &space)
{
    const QString path = folder_.filePath(name);
    if (size.isEmpty()) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("not a picture") < 0)
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    picture.setColorSpace(space);
    if (!picture.save(path, nullptr, 100))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Pages as "WxH" (an empty size for a file that is no picture), the first in reading order
// first; what is made is either the spread or the first page alone.
void SpreadPicturesTest::madeAsComposed_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QSize>("firstSize");
    QTest::addColumn<QSize>("secondSize");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("alone");
    QTest::addColumn<QList<int>>("wide");
    const QList<int> none;
    QTest::newRow("right to left")
        << "jpg" << QSize(30, 40) << QSize(30, 40) << true << false << none;
    QTest::newRow("left to right")
        << "jpg" << QSize(30, 40) << QSize(30, 40) << false << false << none;
    QTest::newRow("heights differ")
        << "jpg" << QSize(30, 40) << QSize(20, 24) << true << false << none;
    QTest::newRow("png") << "png" << QSize(30, 40) << QSize(32, 36) << false << false << none;
    QTest::newRow("wide first") << "jpg" << QSize(50, 40) << QSize(30, 40) << true << true
                                << QList<int>{0};
    QTest::newRow("wide second") << "png" << QSize(30, 40) << QSize(50, 40) << false << true
                                 << QList<int>{1};
    QTest::newRow("second no picture") << "jpg" << QSize(30, 40) << QSize() << true << true << none;
}

void SpreadPicturesTest::madeAsComposed()
{
    QFETCH(QString, format);
    QFETCH(QSize, firstSize);
    QFETCH(QSize, secondSize);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, alone);
    QFETCH(QList<int>, wide);
    const QString first = page(QStringLiteral("first.") + format, firstSize, Qt::red);
    const QString second = page(QStringLiteral("second.") + format, secondSize, Qt::blue);
    const auto found = std::make_shared<WidePagesFound>();
    const QStringList screen =
        rightToLeft ? QStringList{second, first} : QStringList{first, second};

    const QImage made = spreadJoin(rightToLeft, found)(screen);
    const QImage firstPage = ImageDecoder::load(first);
    if (alone) {
        QCOMPARE(made.size(), firstPage.size());
        QCOMPARE(made.pixel(5, 5), firstPage.pixel(5, 5));
    } else {
        const QImage secondPage = ImageDecoder::load(second);
        const QImage expected = rightToLeft ? composeSpread(secondPage, firstPage)
                                            : composeSpread(firstPage, secondPage);
        QCOMPARE(made.format(), expected.format());
        QCOMPARE(made, expected);
    }
    QCOMPARE(found->contains(first), wide.contains(0));
    QCOMPARE(found->contains(second), wide.contains(1));
}

// Pages with a colour profile of their own are decoded into their halves of the spread and
// converted there, each as it is shown alone.
void SpreadPicturesTest::profiledPagesAreConvertedInTheirHalves()
{
    const QColorSpace displayP3(QColorSpace::DisplayP3);
    const QColor stored(200, 100, 50);
    const QString first = page("p3-first.jpg", QSize(30, 40), stored, displayP3);
    const QString second = page("p3-second.jpg", QSize(30, 40), stored.darker(), displayP3);
    const QImage made =
        spreadJoin(true, std::make_shared<WidePagesFound>())(QStringList{second, first});
    QCOMPARE(made, composeSpread(ImageDecoder::load(second), ImageDecoder::load(first)));
    const QColor shown = made.pixelColor(45, 20);
    QVERIFY2(std::abs(shown.red() - stored.red()) > 5, qPrintable(shown.name()));
}

QTEST_MAIN(SpreadPicturesTest)
#include "tst_spreadpictures.moc"
