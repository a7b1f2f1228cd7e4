// The thumbnail strip on the real main window: slots, paging, clicks, page loads in both open
// modes, overlapping pages and the cursor. Pictures are made at test time.
#include "StripFixture.h"
#include "WindowControls.h"
#include "thumbnails/ThumbnailPageLoader.h"
#include "widgets/EntryListView.h"
#include "widgets/ImageView.h"
#include "widgets/PictureSlot.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

using Cursor = CursorService::Cursor;

namespace {

QStringList missingFiles(int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << QStringLiteral("/nonexistent/%1.png").arg(i);
    return paths;
}

// Pictures small enough to keep their own size as thumbnails, each with a width of its own.
QStringList smallPictures(StripFixture &f, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << f.picture(QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0')),
                           QSize(20 + i, 12));
    return paths;
}

QString smallSlot(int index)
{
    return QStringLiteral("%1x12 %2").arg(20 + index).arg(index + 1);
}

// Runs the page's queued UI-thread steps that are due now, so that at least slot 0 has handed
// its decode to the pool.
void startSlotSteps(StripFixture &f)
{
    QCoreApplication::sendPostedEvents(&f.thumbnailStrip().loader(), QEvent::MetaCall);
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

} // namespace

class ThumbnailStripTest : public QObject {
    Q_OBJECT
private slots:
    void slotsLineUpAlongTheStrip();
    void pagingNeitherWrapsNorAligns_data();
    void pagingNeitherWrapsNorAligns();
    void lastPageLeavesTrailingSlotsEmptyWithOldHints();
    void switchingOnLoadsOnlyWhenOutOfDate();
    void clickSelectsSlotPlusCurrentStart_data();
    void clickSelectsSlotPlusCurrentStart();
    void undecodableEntryLeavesItsSlotEmpty_data();
    void undecodableEntryLeavesItsSlotEmpty();
    void overlappingPagesEndOnTheLastOne_data();
    void overlappingPagesEndOnTheLastOne();
    void emptyListIgnoresStripCommands();
    void closingMidPageLeavesNoExtractedFiles();
    void showingAnEntryWhileItsThumbnailWaitsKeepsTheThumbnail();
    void theShownEntrysSlotIsFramed();
};

void ThumbnailStripTest::slotsLineUpAlongTheStrip()
{
    StripFixture f;
    f.setEntries(missingFiles(1));
    controls(f.form()).stripAction->trigger();
    QVERIFY(f.waitForPage());
    for (int i = 0; i < 10; ++i) {
        PictureSlot *slot = f.slot(i);
        QCOMPARE(slot->objectName(), QStringLiteral("LInam%1").arg(i));
        QCOMPARE(slot->parentWidget(), controls(f.form()).slotRow);
        QCOMPARE(slot->geometry(), QRect(80 * i, 0, 80, 80));
    }
}

// Every press loads a page, also when the start stays where it was.
void ThumbnailStripTest::pagingNeitherWrapsNorAligns_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QList<int>>("starts");

    QTest::newRow("forward by 10")
        << 0 << QStringList{"sbtnRight", "sbtnRight", "sbtnRight"} << QList<int>{10, 20, 24};
    QTest::newRow("back by 10") << 24 << QStringList{"sbtnLeft", "sbtnLeft", "sbtnLeft"}
                                << QList<int>{14, 4, 0};
    QTest::newRow("back at the start") << 0 << QStringList{"sbtnLeft"} << QList<int>{0};
    QTest::newRow("back 30 from 5") << 5 << QStringList{"sbtnLeft3"} << QList<int>{0};
    QTest::newRow("by 20") << 3 << QStringList{"sbtnRight2", "sbtnLeft2"} << QList<int>{23, 3};
    QTest::newRow("forward 30 at the end")
        << 24 << QStringList{"sbtnRight3", "sbtnRight3"} << QList<int>{24, 24};
}

void ThumbnailStripTest::pagingNeitherWrapsNorAligns()
{
    QFETCH(int, start);
    QFETCH(QStringList, buttons);
    QFETCH(QList<int>, starts);

    StripFixture f;
    f.setEntries(missingFiles(25));
    f.thumbnailStrip().reopenAt(start);
    controls(f.form()).stripAction->trigger();
    QVERIFY(f.waitForPage());
    for (int i = 0; i < buttons.size(); ++i) {
        f.cursor.changes.clear();
        click(f->findChild<QToolButton *>(buttons[i]));
        QCOMPARE(f.thumbnailStrip().pageStart(), starts[i]);
        QVERIFY(f.waitForPage());
        QCOMPARE(f.cursor.changes, (QList<Cursor>{Cursor::HourGlass, Cursor::Default}));
    }
}

// 25 entries: the last page shows entry 24 alone; slots past the end stay empty, keep the hint
// of the page that last filled them, and select nothing when clicked.
void ThumbnailStripTest::lastPageLeavesTrailingSlotsEmptyWithOldHints()
{
    StripFixture f;
    f.setEntries(smallPictures(f, 25));
    controls(f.form()).stripAction->trigger();
    QVERIFY(f.waitForPage());
    for (int page = 0; page < 3; ++page) {
        click(controls(f.form()).on10Button);
        QVERIFY(f.waitForPage());
    }

    QStringList expected{smallSlot(24)};
    for (int i = 1; i < 10; ++i)
        expected << QStringLiteral("empty %1").arg(i < 5 ? 21 + i : 11 + i);
    QCOMPARE(f.strip(), expected);

    controls(f.form()).collection->setCurrentIndex(3);
    for (int i = 1; i < 10; ++i)
        click(f.slot(i));
    QCOMPARE(controls(f.form()).collection->currentIndex(), 3);
    click(f.slot(0));
    QCOMPARE(controls(f.form()).collection->currentIndex(), 24);
}

// The M key switches the strip; only an open makes the next switch-on load again.
void ThumbnailStripTest::switchingOnLoadsOnlyWhenOutOfDate()
{
    StripFixture f;
    const QStringList pictures = smallPictures(f, 12);
    f->openFile(pictures[5]);
    QCOMPARE(controls(f.form()).collection->currentIndex(), 5);
    QVERIFY(!controls(f.form()).stripBar->isVisible());

    QTest::keyClick(&f.form(), Qt::Key_M);
    QVERIFY(controls(f.form()).stripBar->isVisible());
    QCOMPARE(f.cursor.current, Cursor::HourGlass);
    QVERIFY(f.slot(0)->bitmap().isNull()); // returned before any slot was loaded
    QVERIFY(f.waitForPage());
    QStringList page0;
    for (int i = 0; i < 10; ++i)
        page0 << smallSlot(i);
    QCOMPARE(f.strip(), page0);
    QCOMPARE(f.cursor.changes, (QList<Cursor>{Cursor::HourGlass, Cursor::Default}));

    QTest::keyClick(&f.form(), Qt::Key_M);
    QVERIFY(!controls(f.form()).stripBar->isVisible());
    QTest::keyClick(&f.form(), Qt::Key_M);
    QVERIFY(controls(f.form()).stripBar->isVisible());
    QCOMPARE(f.cursor.changes.size(), 2);
    QCOMPARE(f.strip(), page0);

    click(controls(f.form()).on10Button);
    QVERIFY(f.waitForPage());
    f->openFile(pictures[0]);
    QVERIFY(!controls(f.form()).stripBar->isVisible());
    QCOMPARE(f.thumbnailStrip().pageStart(), 0);
    QVERIFY(f.slot(0)->bitmap().isNull());
    QTest::keyClick(&f.form(), Qt::Key_M);
    QVERIFY(f.waitForPage());
    QCOMPARE(f.strip(), page0);
}

// The slot's own page does not matter: the target is the slot number plus the current start.
void ThumbnailStripTest::clickSelectsSlotPlusCurrentStart_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("selected");

    QTest::newRow("slot 3 at 40") << 40 << 3 << 43;
    QTest::newRow("slot 0 at 0") << 0 << 0 << 0;
    QTest::newRow("slot 9 at 40, the last entry") << 40 << 9 << 49;
    QTest::newRow("slot 3 at 48, past the end") << 48 << 3 << 7;
}

void ThumbnailStripTest::clickSelectsSlotPlusCurrentStart()
{
    QFETCH(int, start);
    QFETCH(int, slot);
    QFETCH(int, selected);

    StripFixture f;
    f.setEntries(missingFiles(50));
    controls(f.form()).collection->setCurrentIndex(7);
    f.thumbnailStrip().reopenAt(start);
    controls(f.form()).stripAction->trigger();
    QVERIFY(f.waitForPage());
    click(f.slot(slot));
    QCOMPARE(controls(f.form()).collection->currentIndex(), selected);
    QCOMPARE(f.dialogs.errors, QStringList());
}

// In both modes a bad entry leaves only its own slot empty; an archive page leaves no extracted
// file behind, also of the entry that did not decode.
void ThumbnailStripTest::undecodableEntryLeavesItsSlotEmpty_data()
{
    QTest::addColumn<bool>("fromArchive");
    QTest::newRow("files") << false;
    QTest::newRow("archive") << true;
}

void ThumbnailStripTest::undecodableEntryLeavesItsSlotEmpty()
{
    QFETCH(bool, fromArchive);

    StripFixture f;
    QStringList names;
    for (int i = 0; i < 10; ++i) {
        names << (i % 2 ? QStringLiteral("sub/p%1.png") : QStringLiteral("p%1.png")).arg(i);
        if (i == 3)
            f.file(names.last(), "not a picture");
        else
            f.picture(names.last(), QSize(20 + i, 12));
    }
    if (fromArchive) {
        f->openFile(f.archive(QStringLiteral("pictures.zip"), names));
        QCOMPARE(controls(f.form()).collection->entries(), names);
    } else {
        QStringList paths;
        for (const QString &name : names)
            paths << f.path(QStringLiteral("pictures/") + name);
        f.setEntries(paths);
    }
    controls(f.form()).stripAction->trigger();
    QVERIFY(f.waitForPage());

    QStringList expected;
    for (int i = 0; i < 10; ++i)
        expected << (i == 3 ? QStringLiteral("empty ") : smallSlot(i));
    QCOMPARE(f.strip(), expected);
    QCOMPARE(f.tempFiles(), QStringList());
    QCOMPARE(f.dialogs.errors, QStringList());
}

// Pages started while others still load: the strip ends on the last page started, results of
// the others that come in late never land, the hourglass is set once and put back once, and no
// extracted file stays behind.
void ThumbnailStripTest::overlappingPagesEndOnTheLastOne_data()
{
    QTest::addColumn<bool>("fromArchive");
    QTest::newRow("files") << false;
    QTest::newRow("archive") << true;
}

void ThumbnailStripTest::overlappingPagesEndOnTheLastOne()
{
    QFETCH(bool, fromArchive);

    StripFixture f;
    // On the last page the slots of entries that do not decode stay empty.
    QStringList paths = smallPictures(f, 30);
    for (int i = 21; i < 24; ++i)
        f.file(QFileInfo(paths[i]).fileName(), "not a picture");
    if (fromArchive) {
        QStringList names;
        for (const QString &picture : paths)
            names << QFileInfo(picture).fileName();
        f->openFile(f.archive(QStringLiteral("pictures.zip"), names));
    } else {
        f.setEntries(paths);
    }

    {
        // The first page hands its first decodes to the pool, which finishes them while the
        // page is still the latest; their results wait for the event loop.
        PoolGate gate;
        controls(f.form()).stripAction->trigger();
        startSlotSteps(f);
        startSlotSteps(f);
        QVERIFY(f.thumbnailStrip().loader().isLoading());
    }
    ThumbnailPageLoader::decodingPool().waitForDone();
    {
        // Further pages start before those results are in; their own decodes pile up behind
        // the held pool, outdated one after another.
        PoolGate gate;
        f->thumbnailStrip().loadPage(7);
        click(controls(f.form()).on30Button);
        click(controls(f.form()).back30Button);
        click(controls(f.form()).on20Button);
        QCOMPARE(f.thumbnailStrip().pageStart(), 20);
        QCOMPARE(f.cursor.current, Cursor::HourGlass);
    }
    QVERIFY(f.waitForPage());
    f.settle();

    QStringList expected;
    for (int i = 20; i < 30; ++i)
        expected << (i >= 21 && i < 24 ? QStringLiteral("empty ") + f.slot(i - 20)->toolTip()
                                       : smallSlot(i));
    QCOMPARE(f.strip(), expected);
    QCOMPARE(f.cursor.changes, (QList<Cursor>{Cursor::HourGlass, Cursor::Default}));
    QCOMPARE(f.tempFiles(), QStringList());
}

// Nothing to show: the M key and the six paging buttons leave the strip, its start and the
// cursor alone.
void ThumbnailStripTest::emptyListIgnoresStripCommands()
{
    StripFixture f;
    f.setEntries({});
    QTest::keyClick(&f.form(), Qt::Key_M);
    QVERIFY(!f.thumbnailStrip().isShown());
    QVERIFY(!controls(f.form()).stripBar->isVisible());

    controls(f.form()).stripBar->show();
    for (QToolButton *button : {controls(f.form()).back10Button, controls(f.form()).back20Button,
                                controls(f.form()).back30Button, controls(f.form()).on10Button,
                                controls(f.form()).on20Button, controls(f.form()).on30Button})
        click(button);
    QCOMPARE(f.thumbnailStrip().pageStart(), 0);
    QVERIFY(f.thumbnailStrip().isStale());
    QCOMPARE(f.cursor.changes, QList<Cursor>());
}

// Closing the window while an archive page waits for its decodes: they finish harmlessly later,
// nothing is left in the temporary folder and the cursor is given back.
void ThumbnailStripTest::closingMidPageLeavesNoExtractedFiles()
{
    StripFixture f;
    QStringList names;
    for (int i = 0; i < 10; ++i)
        names << QFileInfo(f.picture(QStringLiteral("p%1.png").arg(i), QSize(40, 30))).fileName();
    f->openFile(f.archive(QStringLiteral("pictures.zip"), names));
    {
        PoolGate gate;
        controls(f.form()).stripAction->trigger();
        startSlotSteps(f);
        f.destroyForm();
    }
    f.settle();
    QCOMPARE(f.tempFiles(), QStringList());
    QCOMPARE(f.cursor.current, Cursor::Default);
}

// The view extracts the entry it shows and deletes it again at once; a thumbnail of the same
// entry waiting for its decode meanwhile must not depend on that file.
void ThumbnailStripTest::showingAnEntryWhileItsThumbnailWaitsKeepsTheThumbnail()
{
    StripFixture f;
    QStringList names;
    for (int i = 0; i < 10; ++i)
        names
            << QFileInfo(f.picture(QStringLiteral("p%1.png").arg(i), QSize(40 + i, 30))).fileName();
    f->openFile(f.archive(QStringLiteral("pictures.zip"), names));
    {
        PoolGate gate;
        controls(f.form()).stripAction->trigger();
        startSlotSteps(f);
        f->view().showEntry(0);
        QCOMPARE(controls(f.form()).imageView->bitmap().size(), QSize(40, 30));
    }
    QVERIFY(f.waitForPage());
    QCOMPARE(f.strip().first(), QStringLiteral("40x30 1"));
    QCOMPARE(f.tempFiles(), QStringList());
    QCOMPARE(f.dialogs.errors, QStringList());
}

// The slot of the current entry is framed while it is on the page: the frame follows the list
// and the paging, and no other slot has one.
void ThumbnailStripTest::theShownEntrysSlotIsFramed()
{
    StripFixture f;
    f.setEntries(missingFiles(25));
    const WindowControls &ui = controls(f.form());
    ui.collection->setCurrentIndex(3);
    ui.stripAction->trigger();
    QVERIFY(f.waitForPage());
    const auto marked = [&f] {
        QList<int> framed;
        for (int i = 0; i < 10; ++i) {
            if (f.slot(i)->isMarked())
                framed.append(i);
        }
        return framed;
    };
    QCOMPARE(marked(), QList<int>{3});

    ui.collection->setCurrentIndex(7);
    QCOMPARE(marked(), QList<int>{7});
    QTest::mouseClick(ui.on10Button, Qt::LeftButton);
    QCOMPARE(marked(), QList<int>());
    ui.collection->setCurrentIndex(12);
    QCOMPARE(marked(), QList<int>{2});
    QVERIFY(f.waitForPage());

    // Drawn in the highlight colour at the slot's edge.
    const QImage picture = f.slot(2)->grab().toImage();
    QCOMPARE(picture.pixelColor(0, 40), f.slot(2)->palette().color(QPalette::Highlight));
    QVERIFY(f.slot(3)->grab().toImage().pixelColor(0, 40) !=
            f.slot(3)->palette().color(QPalette::Highlight));
}

QTEST_MAIN(ThumbnailStripTest)

#include "tst_thumbnails.moc"
