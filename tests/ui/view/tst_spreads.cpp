// Two pages a spread: the pairing as a table, and on the real window the composed picture, the
// keys and gesture that read right to left, the labels and the selection.
#include "ViewFixture.h"
#include "WindowControls.h"
#include "widgets/FittingLabel.h"
#include "widgets/ImageView.h"
#include "widgets/StepSlider.h"

#include <QAction>
#include <QTest>

namespace {

// "0 | 2 1 | 4 3": each spread's pages in screen order, paging forward from the first page
// until paging wraps round, and one step more to show where it lands.
QString pairing(int pages, const SpreadLayout &layout, const QList<int> &wide)
{
    const WidePage isWide = [&](int page) { return wide.contains(page); };
    QStringList spreads;
    int page = 0;
    for (int step = 0; step <= pages; ++step) {
        QStringList shown;
        const Spread spread = spreadHolding(page, pages, layout, isWide);
        for (const int index : screenOrder(spread, layout.rightToLeft))
            shown.append(QString::number(index));
        spreads.append(shown.join(u' '));
        page = nextSpreadStart(page, pages, layout, isWide);
        if (page == 0)
            break;
    }
    return spreads.join(QStringLiteral(" | "));
}

} // namespace

class SpreadsTest : public QObject {
    Q_OBJECT
private slots:
    void pairing_data();
    void pairing();
    void pagingBackRetracesTheSpreads_data();
    void pagingBackRetracesTheSpreads();
    void composedPicture();
    void rightToLeftOnTheWindow();

private:
    QString pictureOf(ViewFixture &fx, int page, QColor colour);
};

void SpreadsTest::pairing_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("coverAlone");
    QTest::addColumn<bool>("shifted");
    QTest::addColumn<QList<int>>("wide");
    QTest::addColumn<QString>("expected");
    const QList<int> none;
    QTest::newRow("cover alone, right to left")
        << 6 << true << true << false << none << "0 | 2 1 | 4 3 | 5";
    QTest::newRow("cover alone, left to right")
        << 6 << false << true << false << none << "0 | 1 2 | 3 4 | 5";
    QTest::newRow("cover paired") << 6 << true << false << false << none << "1 0 | 3 2 | 5 4";
    QTest::newRow("odd count, cover alone")
        << 5 << true << true << false << none << "0 | 2 1 | 4 3";
    QTest::newRow("odd count, cover paired")
        << 5 << true << false << false << none << "1 0 | 3 2 | 4";
    QTest::newRow("shift pairs the cover")
        << 6 << true << true << true << none << "1 0 | 3 2 | 5 4";
    QTest::newRow("shift of a paired cover")
        << 6 << true << false << true << none << "0 | 2 1 | 4 3 | 5";
    QTest::newRow("wide page alone")
        << 8 << true << true << false << QList<int>{3} << "0 | 2 1 | 3 | 5 4 | 7 6";
    QTest::newRow("wide page after an unpaired one")
        << 8 << false << true << false << QList<int>{2} << "0 | 1 | 2 | 3 4 | 5 6 | 7";
    QTest::newRow("wide cover") << 3 << true << false << false << QList<int>{0} << "0 | 2 1";
    QTest::newRow("one page") << 1 << true << true << false << none << "0";
    QTest::newRow("two pages, cover alone") << 2 << true << true << false << none << "0 | 1";
}

void SpreadsTest::pairing()
{
    QFETCH(int, pages);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, coverAlone);
    QFETCH(bool, shifted);
    QFETCH(QList<int>, wide);
    QFETCH(QString, expected);
    QCOMPARE(::pairing(pages, SpreadLayout{true, rightToLeft, coverAlone, shifted}, wide),
             expected);
}

// Back from the first spread is the last one; back from any spread is the one before it, from
// any of its pages.
void SpreadsTest::pagingBackRetracesTheSpreads_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("back");
    QTest::newRow("first to last") << 0 << 6;
    QTest::newRow("from a spread's second page") << 2 << 0;
    QTest::newRow("over a wide page") << 4 << 3;
    QTest::newRow("to the wide page's neighbour") << 3 << 1;
}

void SpreadsTest::pagingBackRetracesTheSpreads()
{
    QFETCH(int, from);
    QFETCH(int, back);
    const WidePage isWide = [](int page) { return page == 3; };
    QCOMPARE(previousSpreadStart(from, 8, SpreadLayout{true}, isWide), back);
}

// Pages of different heights stand centred on black; an opaque page and a premultiplied one
// are copied alike; a spare picture of the spread's size is written over, not reallocated.
void SpreadsTest::composedPicture()
{
    QImage tall(4, 6, QImage::Format_RGB32);
    tall.fill(Qt::red);
    QImage low(3, 2, QImage::Format_ARGB32);
    low.fill(QColor(0, 0, 255));
    const QImage spread = composeSpread(tall, low);
    QCOMPARE(spread.size(), QSize(7, 6));
    QCOMPARE(spread.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(QColor(spread.pixel(0, 0)), QColor(Qt::red));
    QCOMPARE(QColor(spread.pixel(5, 0)), QColor(Qt::black));
    QCOMPARE(QColor(spread.pixel(5, 2)), QColor(Qt::blue));
    QCOMPARE(QColor(spread.pixel(5, 3)), QColor(Qt::blue));
    QCOMPARE(QColor(spread.pixel(5, 4)), QColor(Qt::black));

    QImage spare(7, 6, QImage::Format_ARGB32_Premultiplied);
    spare.fill(Qt::green);
    const uchar *bits = spare.constBits();
    const QImage reused = composeSpread(low, tall, std::move(spare));
    QCOMPARE(reused.constBits(), bits);
    QCOMPARE(QColor(reused.pixel(0, 0)), QColor(Qt::black));
    QCOMPARE(QColor(reused.pixel(3, 5)), QColor(Qt::red));
}

QString SpreadsTest::pictureOf(ViewFixture &fx, int page, QColor colour)
{
    return fx.picture(QStringLiteral("%1.png").arg(page), QSize(30, 40), colour);
}

// Reading right to left, the earlier page is on the right; Left, the wheel down and a gesture
// to the left go forward, Right goes back, and the previous and next commands keep their
// meaning. The list selects a spread's first page, and a page inside a spread shows it.
void SpreadsTest::rightToLeftOnTheWindow()
{
    ViewFixture fx;
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    QStringList pages;
    for (int page = 0; page < colours.size(); ++page)
        pages.append(pictureOf(fx, page, colours.at(page)));
    fx.setEntries(pages);
    MainWindow &form = fx.form();
    const WindowControls &ui = controls(form);
    form.findChild<QAction *>("acMihiraki")->trigger();
    QVERIFY(form.view().readsRightToLeft());

    ui.collection->setCurrentIndex(0);
    QCOMPARE(ui.imageView->bitmap().size(), QSize(30, 40));
    QCOMPARE(ui.pageLabel->text(), QStringLiteral("1/5"));

    QTest::keyClick(&form, Qt::Key_Left);
    QCOMPARE(ui.collection->currentIndex(), 1);
    const QImage spread = ui.imageView->bitmap();
    QCOMPARE(spread.size(), QSize(60, 40));
    QCOMPARE(QColor(spread.pixel(45, 20)), QColor(Qt::green));
    QCOMPARE(QColor(spread.pixel(15, 20)), QColor(Qt::blue));
    QCOMPARE(ui.pageLabel->text(), QStringLiteral("2-3/5"));

    ui.imageView->wheelTurned(Qt::NoModifier, Qt::NoButton, -120);
    QCOMPARE(ui.collection->currentIndex(), 3);
    QTest::keyClick(&form, Qt::Key_Right);
    QCOMPARE(ui.collection->currentIndex(), 1);
    ui.nextAction->trigger();
    QCOMPARE(ui.collection->currentIndex(), 3);

    ui.collection->setCurrentIndex(4);
    QCOMPARE(ui.collection->currentIndex(), 3);
    QCOMPARE(ui.pageLabel->text(), QStringLiteral("4-5/5"));
    QSlider &seek = *ui.seekBar;
    QTest::mouseClick(&seek, Qt::LeftButton, {}, QPoint(2, seek.height() / 2));
    QCOMPARE(ui.pageLabel->text(), QStringLiteral("1/5"));
    seek.setValue(2);
    QCOMPARE(ui.collection->currentIndex(), 1);
    QCOMPARE(ui.pageLabel->text(), QStringLiteral("2-3/5"));
    ui.collection->setCurrentIndex(3);

    form.findChild<QAction *>("acHidariToji")->trigger();
    QCOMPARE(QColor(ui.imageView->bitmap().pixel(15, 20)), QColor(Qt::yellow));
    QTest::keyClick(&form, Qt::Key_Right);
    QCOMPARE(ui.collection->currentIndex(), 0);

    form.findChild<QAction *>("acMihiraki")->trigger();
    QTest::keyClick(&form, Qt::Key_Right);
    QCOMPARE(ui.collection->currentIndex(), 1);
    QCOMPARE(ui.imageView->bitmap().size(), QSize(30, 40));
}

QTEST_MAIN(SpreadsTest)
#include "tst_spreads.moc"
