// Showing the list's current entry: what is loaded, what the labels say, where the view lands.

#include "ViewFixture.h"
#include "WindowControls.h"
#include "widgets/EntryListView.h"
#include "widgets/FittingLabel.h"
#include "widgets/StepSlider.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using Cursor = CursorService::Cursor;

class ShowingTest : public QObject {
    Q_OBJECT

private slots:
    void init() { f = std::make_unique<ViewFixture>(); }
    void cleanup() { f.reset(); }

    // The view shows the picture at its size; the page label numbers the entry, the size label
    // and the name box describe the file.
    void selectingAnEntryShowsItAndItsLabels()
    {
        f->setEntries({f->picture("first.png", {120, 80}), f->picture("second.png", {64, 48})});
        controls(f->form()).collection->setCurrentIndex(1);

        QCOMPARE(controls(f->form()).imageView->bitmap().size(), QSize(64, 48));
        QCOMPARE(f->form().collection().shownIndex(), 1);
        QCOMPARE(controls(f->form()).pageLabel->text(), "2枚目");
        QCOMPARE(controls(f->form()).pictureSizeLabel->text(), "64x48");
        QCOMPARE(controls(f->form()).nameBox->text(), "second.png");
    }

    // A file that does not load empties the view; the page label still moves to the entry,
    // while the size label and the name box keep the previous picture's texts.
    void aFileThatDoesNotLoadEmptiesTheView_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("empty file") << QByteArray();
        QTest::addRow("text under an image extension") << QByteArray("not a picture\n");
        QTest::addRow("truncated PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    }
    void aFileThatDoesNotLoadEmptiesTheView()
    {
        QFETCH(QByteArray, bytes);
        f->setEntries({f->picture("good.png", {30, 20}), f->file("broken.png", bytes)});
        controls(f->form()).collection->setCurrentIndex(0);
        controls(f->form()).collection->setCurrentIndex(1);

        QVERIFY(controls(f->form()).imageView->bitmap().isNull());
        QCOMPARE(controls(f->form()).pageLabel->text(), "2枚目");
        QCOMPARE(controls(f->form()).pictureSizeLabel->text(), "30x20");
        QCOMPARE(controls(f->form()).nameBox->text(), "good.png");
        QCOMPARE(controls(f->form()).collection->currentIndex(), 1);
        QVERIFY(f->dialogs.errors.isEmpty());
    }

    // A neighbour decoded ahead while the entry before it was shown, then changed on disk, is
    // shown as it is now: the new picture, or an empty view with the labels kept when it no
    // longer loads.
    void aNeighbourChangedOnDiskIsShownAsItIsNow_data()
    {
        QTest::addColumn<bool>("broken");
        QTest::addRow("rewritten") << false;
        QTest::addRow("no longer a picture") << true;
    }
    void aNeighbourChangedOnDiskIsShownAsItIsNow()
    {
        QFETCH(bool, broken);
        f->setEntries({f->picture("a.png", {40, 20}), f->picture("b.png", {50, 20})});
        controls(f->form()).collection->setCurrentIndex(0);
        if (broken)
            f->file("b.png", "not a picture");
        else
            f->picture("b.png", {60, 20});
        controls(f->form()).collection->setCurrentIndex(1);

        QCOMPARE(controls(f->form()).imageView->bitmap().size(),
                 broken ? QSize(0, 0) : QSize(60, 20));
        QCOMPARE(controls(f->form()).pictureSizeLabel->text(), broken ? "40x20" : "60x20");
        QCOMPARE(controls(f->form()).pageLabel->text(), "2枚目");
    }

    // Clicking the entry that is current reloads nothing: a quarter turn stays on screen.
    void clickingTheCurrentEntryKeepsTheTurnedPicture()
    {
        f->setEntries({f->picture("a.png", {40, 20}), f->picture("b.png", {50, 20})});
        EntryListView &list = *controls(f->form()).entryList;
        Collection &collection = *controls(f->form()).collection;
        collection.setCurrentIndex(0);
        controls(f->form()).turnLeftAction->trigger();
        QCOMPARE(controls(f->form()).imageView->bitmap().size(), QSize(20, 40));

        const QPoint current = list.visualRect(list.model()->index(0, 0)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, current);
        QCOMPARE(controls(f->form()).imageView->bitmap().size(), QSize(20, 40));

        const QPoint other = list.visualRect(list.model()->index(1, 0)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, other);
        QCOMPARE(collection.currentIndex(), 1);
        QCOMPARE(controls(f->form()).imageView->bitmap().size(), QSize(50, 20));
    }

    // showEntry shows the entry through the change signal when the index moves, and
    // directly in any case; on an empty list it does nothing.
    void changeDrawShowsTheEntryEvenWhenCurrent()
    {
        Collection &list = *controls(f->form()).collection;
        QSignalSpy changes(&list, &Collection::currentChanged);

        f->setEntries({});
        f->form().view().showEntry(0);
        QCOMPARE(changes.size(), 0);
        QCOMPARE(list.currentIndex(), -1);
        QCOMPARE(controls(f->form()).pageLabel->text(), "1枚目");

        f->setEntries({f->picture("a.png", {40, 20}), f->picture("b.png", {50, 20})});
        f->form().view().showEntry(1);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(controls(f->form()).pageLabel->text(), "2枚目");
        QCOMPARE(controls(f->form()).imageView->bitmap().size(), QSize(50, 20));

        // Already current: no change event, yet the picture is loaded afresh.
        controls(f->form()).turnRightAction->trigger();
        f->form().view().showEntry(1);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(controls(f->form()).imageView->bitmap().size(), QSize(50, 20));
    }

    // After every load and fit the view shows the picture's centre, whatever the scale, however
    // often the entry is shown and wherever the previous picture was scrolled to.
    void theViewLandsOnThePictureCentre_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("scrolledBefore");
        QTest::addColumn<bool>("changeDraw");
        QTest::addRow("scale 1") << 1.0 << false << false;
        QTest::addRow("scale 1, shown twice") << 1.0 << false << true;
        QTest::addRow("scale 1, previous picture scrolled") << 1.0 << true << false;
        QTest::addRow("scale 2, shown twice after scrolling") << 2.0 << true << true;
        QTest::addRow("scale 0.6") << 0.6 << true << false;
    }
    void theViewLandsOnThePictureCentre()
    {
        QFETCH(double, scale);
        QFETCH(bool, scrolledBefore);
        QFETCH(bool, changeDraw);
        MainWindow &form = f->form();
        controls(form).zoomBar->setValue(scale);
        f->setEntries({f->picture("a.png", {2000, 1000}), f->picture("b.png", {2000, 1000})});
        controls(form).collection->setCurrentIndex(0);
        if (scrolledBefore)
            controls(form).imageView->setScrollPosition({0, 0});

        if (changeDraw)
            form.view().showEntry(1);
        else
            controls(form).collection->setCurrentIndex(1);

        ImageView &view = *controls(form).imageView;
        QCOMPARE(view.bitmapScale(), float(scale));
        const QSizeF visible = view.visibleSize();
        const QSizeF content = QSizeF(2000, 1000) * double(view.bitmapScale());
        const QPointF middle =
            view.scrollPosition() + QPointF(visible.width(), visible.height()) / 2;
        QCOMPARE(middle, QPointF(content.width() / 2, content.height() / 2));
    }

    // The opened path's extension, in any case, decides that entries come from the archive:
    // the entry is extracted, shown and deleted again, and the name box gets its last component.
    void archiveEntriesComeFromTheArchive_data()
    {
        QTest::addColumn<QString>("archiveName");
        QTest::addRow("pics.zip") << "pics.zip";
        QTest::addRow("pics.ZIP") << "PICS.ZIP";
    }
    void archiveEntriesComeFromTheArchive()
    {
        QFETCH(QString, archiveName);
        MainWindow &form = f->form();
        const QString picture = f->picture("source.png", {33, 22});
        const QString archive = f->archive(archiveName, {{"sub/pic.png", picture}});
        form.places().tempFolder = f->folder() + "/program/temp";
        f->setEntries({"sub/pic.png"});
        form.collection().setOpenedPath(archive);

        controls(form).collection->setCurrentIndex(0);
        QCOMPARE(controls(form).imageView->bitmap().size(), QSize(33, 22));
        QCOMPARE(controls(form).pictureSizeLabel->text(), "33x22");
        QCOMPARE(controls(form).nameBox->text(), "pic.png");
        QCOMPARE(controls(form).pageLabel->text(), "1枚目");
        QVERIFY(!QFileInfo::exists(form.places().tempFolder + "/sub/pic.png"));
    }

    // The picture is centred in the view the user sees once the layout has settled: a start and
    // an open both hide the thumbnail strip (105 pixels) just before the picture is shown.
    void thePictureIsCentredInTheSettledView_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::addRow("start") << true;
        QTest::addRow("open with the strip showing") << false;
    }
    void thePictureIsCentredInTheSettledView()
    {
        QFETCH(bool, atStart);
        const QString picture = f->picture("big.png", {3000, 2000});
        std::unique_ptr<MainWindow> started;
        MainWindow *form = &f->form();
        if (atStart) {
            started = std::make_unique<MainWindow>(f->services());
            started->places().settingsFile = f->folder() + QStringLiteral("/sorabel.ini");
            started->setCommandLine({picture});
            started->show();
            form = started.get();
        } else {
            f->setEntries({picture});
            controls(*form).collection->setCurrentIndex(0);
            controls(*form).stripAction->trigger();
            QTRY_VERIFY(controls(*form).stripBar->isVisible());
            form->openFile(picture);
        }
        ImageView &view = *controls(*form).imageView;
        QCOMPARE(view.bitmap().size(), QSize(3000, 2000));
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(!controls(*form).stripBar->isVisible());
        // Whatever layout work is still queued is done before the view is measured.
        QCoreApplication::processEvents();
        const QSizeF visible = view.visibleSize();
        const QPointF middle =
            view.scrollPosition() + QPointF(visible.width(), visible.height()) / 2;
        QCOMPARE(middle, QPointF(1500, 1000));
    }

    // A picture that takes a while to decode shows the hourglass meanwhile; a small one leaves
    // the cursor alone.
    void aLargePictureShowsTheHourglassWhileItLoads_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<Cursor>>("changes");
        QTest::addRow("small") << QSize(400, 300) << QList<Cursor>{};
        QTest::addRow("twelve megapixels")
            << QSize(4000, 3000) << QList<Cursor>{Cursor::HourGlass, Cursor::Default};
    }
    void aLargePictureShowsTheHourglassWhileItLoads()
    {
        QFETCH(QSize, size);
        QFETCH(QList<Cursor>, changes);
        f->setEntries({f->picture("a.png", size)});
        f->cursor.changes.clear();
        controls(f->form()).collection->setCurrentIndex(0);
        QCOMPARE(controls(f->form()).imageView->bitmap().size(), size);
        QCOMPARE(f->cursor.changes, changes);
    }

    // The list never acts on keys: they belong to the window.
    void theListLeavesNavigationKeysAlone()
    {
        f->setEntries({f->picture("a.png", {4, 4}), f->picture("b.png", {4, 4})});
        EntryListView &list = *controls(f->form()).entryList;
        controls(f->form()).collection->setCurrentIndex(0);
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_End}) {
            QTest::keyClick(&list, key);
            QCOMPARE(controls(f->form()).collection->currentIndex(), 0);
        }
    }

private:
    std::unique_ptr<ViewFixture> f;
};

QTEST_MAIN(ShowingTest)

#include "tst_showing.moc"
