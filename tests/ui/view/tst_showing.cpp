// Showing the list's current entry: what is loaded, what the labels say, where the view lands.

#include "FormFixture.h"
#include "WindowControls.h"
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TEdit.h"
#include "platform/toolkit/TLabel.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/TPanel.h"
#include "platform/toolkit/TTrackBar.h"

#include <QCoreApplication>
#include <QTest>

using Cursor = CursorService::Cursor;

class ShowingTest : public QObject {
    Q_OBJECT

private slots:
    void init() { f = std::make_unique<FormFixture>(); }
    void cleanup() { f.reset(); }

    // The view shows the picture at its size; the page label numbers the entry, the size label
    // and the name box describe the file.
    void selectingAnEntryShowsItAndItsLabels()
    {
        f->setEntries({f->picture("first.png", {120, 80}), f->picture("second.png", {64, 48})});
        controls(f->form()).ListBox1->setItemIndex(1);

        QCOMPARE(controls(f->form()).ImageViewer1->bitmap().size(), QSize(64, 48));
        QCOMPARE(f->form().collection().shownIndex(), 1);
        QCOMPARE(controls(f->form()).lblGazoban->text(), "2枚目");
        QCOMPARE(controls(f->form()).lblFilSaiz->text(), "64x48");
        QCOMPARE(controls(f->form()).edFilmei->text(), "second.png");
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
        controls(f->form()).ListBox1->setItemIndex(0);
        controls(f->form()).ListBox1->setItemIndex(1);

        QVERIFY(controls(f->form()).ImageViewer1->bitmap().isNull());
        QCOMPARE(controls(f->form()).lblGazoban->text(), "2枚目");
        QCOMPARE(controls(f->form()).lblFilSaiz->text(), "30x20");
        QCOMPARE(controls(f->form()).edFilmei->text(), "good.png");
        QCOMPARE(controls(f->form()).ListBox1->itemIndex(), 1);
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
        controls(f->form()).ListBox1->setItemIndex(0);
        if (broken)
            f->file("b.png", "not a picture");
        else
            f->picture("b.png", {60, 20});
        controls(f->form()).ListBox1->setItemIndex(1);

        QCOMPARE(controls(f->form()).ImageViewer1->bitmap().size(),
                 broken ? QSize(0, 0) : QSize(60, 20));
        QCOMPARE(controls(f->form()).lblFilSaiz->text(), broken ? "40x20" : "60x20");
        QCOMPARE(controls(f->form()).lblGazoban->text(), "2枚目");
    }

    // Clicking the entry that is current reloads nothing: a quarter turn stays on screen.
    void clickingTheCurrentEntryKeepsTheTurnedPicture()
    {
        f->setEntries({f->picture("a.png", {40, 20}), f->picture("b.png", {50, 20})});
        TListBox &list = *controls(f->form()).ListBox1;
        list.setItemIndex(0);
        controls(f->form()).acLkaiten->execute();
        QCOMPARE(controls(f->form()).ImageViewer1->bitmap().size(), QSize(20, 40));

        const QPoint current = list.visualRect(list.model()->index(0, 0)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, current);
        QCOMPARE(controls(f->form()).ImageViewer1->bitmap().size(), QSize(20, 40));

        const QPoint other = list.visualRect(list.model()->index(1, 0)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, other);
        QCOMPARE(list.itemIndex(), 1);
        QCOMPARE(controls(f->form()).ImageViewer1->bitmap().size(), QSize(50, 20));
    }

    // lbxChangeDraw shows the entry through the change event when the index moves, and
    // directly in any case; on an empty list it does nothing.
    void changeDrawShowsTheEntryEvenWhenCurrent()
    {
        TListBox &list = *controls(f->form()).ListBox1;
        int events = 0;
        auto inner = list.onChange;
        list.onChange = [&events, inner] {
            ++events;
            inner();
        };

        f->setEntries({});
        f->form().lbxChangeDraw(0);
        QCOMPARE(events, 0);
        QCOMPARE(list.itemIndex(), -1);
        QCOMPARE(controls(f->form()).lblGazoban->text(), "1枚目");

        f->setEntries({f->picture("a.png", {40, 20}), f->picture("b.png", {50, 20})});
        f->form().lbxChangeDraw(1);
        QCOMPARE(events, 1);
        QCOMPARE(controls(f->form()).lblGazoban->text(), "2枚目");
        QCOMPARE(controls(f->form()).ImageViewer1->bitmap().size(), QSize(50, 20));

        // Already current: no change event, yet the picture is loaded afresh.
        controls(f->form()).acRkaiten->execute();
        f->form().lbxChangeDraw(1);
        QCOMPARE(events, 1);
        QCOMPARE(controls(f->form()).ImageViewer1->bitmap().size(), QSize(50, 20));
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
        TForm1 &form = f->form();
        controls(form).tbrBairitu->setValue(scale);
        f->setEntries({f->picture("a.png", {2000, 1000}), f->picture("b.png", {2000, 1000})});
        controls(form).ListBox1->setItemIndex(0);
        if (scrolledBefore)
            controls(form).ImageViewer1->setScrollPosition({0, 0});

        if (changeDraw)
            form.lbxChangeDraw(1);
        else
            controls(form).ListBox1->setItemIndex(1);

        TImageViewer &view = *controls(form).ImageViewer1;
        QCOMPARE(view.BitmapScale(), float(scale));
        const QSizeF visible = view.visibleSize();
        const QSizeF content = QSizeF(2000, 1000) * double(view.BitmapScale());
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
        TForm1 &form = f->form();
        const QString picture = f->picture("source.png", {33, 22});
        const QString archive = f->archive(archiveName, {{"sub/pic.png", picture}});
        form.places().tempFolder = f->folder() + "/program/temp";
        f->setEntries({"sub/pic.png"});
        form.collection().setOpenedPath(archive);

        controls(form).ListBox1->setItemIndex(0);
        QCOMPARE(controls(form).ImageViewer1->bitmap().size(), QSize(33, 22));
        QCOMPARE(controls(form).lblFilSaiz->text(), "33x22");
        QCOMPARE(controls(form).edFilmei->text(), "pic.png");
        QCOMPARE(controls(form).lblGazoban->text(), "1枚目");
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
        std::unique_ptr<TForm1> started;
        TForm1 *form = &f->form();
        if (atStart) {
            started = std::make_unique<TForm1>(f->services());
            started->places().settingsFile = f->folder() + QStringLiteral("/sorabel.ini");
            started->commandLine = QStringList{picture};
            started->show();
            form = started.get();
        } else {
            f->setEntries({picture});
            controls(*form).ListBox1->setItemIndex(0);
            controls(*form).acThumb->execute();
            QTRY_VERIFY(controls(*form).stbarBottom->isVisible());
            form->FZ7OpenFile(picture);
        }
        TImageViewer &view = *controls(*form).ImageViewer1;
        QCOMPARE(view.bitmap().size(), QSize(3000, 2000));
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(!controls(*form).stbarBottom->isVisible());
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
        controls(f->form()).ListBox1->setItemIndex(0);
        QCOMPARE(controls(f->form()).ImageViewer1->bitmap().size(), size);
        QCOMPARE(f->cursor.changes, changes);
    }

    // The list never acts on keys: they belong to the window.
    void theListLeavesNavigationKeysAlone()
    {
        f->setEntries({f->picture("a.png", {4, 4}), f->picture("b.png", {4, 4})});
        TListBox &list = *controls(f->form()).ListBox1;
        list.setItemIndex(0);
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_End}) {
            QTest::keyClick(&list, key);
            QCOMPARE(list.itemIndex(), 0);
        }
    }

private:
    std::unique_ptr<FormFixture> f;
};

QTEST_MAIN(ShowingTest)

#include "tst_showing.moc"
