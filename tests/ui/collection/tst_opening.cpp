// Opening: the drop with its extension rule, the open button with its dialogs, and the reset
// that every open starts with.
#include "TreeFixture.h"
#include "WindowControls.h"
#include "widgets/EntryListView.h"
#include "widgets/FittingLabel.h"
#include "widgets/ImageView.h"

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <memory>

namespace {
// A tree with a dotted folder, a folder below a dotted folder, and names without extension.
const QStringList photoTree{"photos/a.b/c/d.jpg", "photos/b.png",    "photos/dir.d/c.jpg",
                            "photos/photo.jpg",   "photos/shot.JPG", "photos/trailing.",
                            "photos/noext",       "elsewhere/x.jpg", "elsewhere/y.jpg"};
// What any open inside photos lists, in walk order.
const QStringList photoList{"photos/a.b/c/d.jpg", "photos/b.png", "photos/dir.d/c.jpg",
                            "photos/photo.jpg", "photos/shot.JPG"};

const QString allFilter = QStringLiteral(
    "ALL|*|画像とアーカイブ|*.jpg *.jpeg *.png *.bmp *.gif *.webp *.ico *.tif *.tiff *.svg *.svgz "
    "*.avif *.heic *.heif *.jxl *.zip *.cbz "
    "*.rar *.cbr *.7z *.cb7 *.tar *.cbt *.tar.gz *.tgz *.tar.xz *.tar.zst "
    "*.tar.bz2|.jpg|*.jpg|.jpeg|*.jpeg|.png|*.png|.bmp|*.bmp|.gif|*.gif|.webp|*.webp|.ico|*.ico|"
    ".tif|*.tif|.tiff|*.tiff|.svg|*.svg|.svgz|*.svgz|.avif|*.avif|.heic|*.heic|.heif|*.heif|"
    ".jxl|*.jxl|アーカイブ|*.zip *.cbz *.rar *.cbr *.7z *.cb7 *.tar *.cbt *.tar.gz "
    "*.tgz *.tar.xz *.tar.zst *.tar.bz2|");
} // namespace

class OpeningTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dropFollowsTheExtensionRule_data();
    void dropFollowsTheExtensionRule();
    void openButtonChoosesTheDialog_data();
    void openButtonChoosesTheDialog();
    void cancelledDialogsChangeNothing();
    void dialogsStartWhereTheUserLastWas_data();
    void dialogsStartWhereTheUserLastWas();
    void openResetsTheViewAndAnEmptyFolderKeepsTheLabels();

private:
    void dropOnView(const QStringList &paths, bool expectAccepted);
    std::unique_ptr<TreeFixture> fx;
};

void OpeningTest::init()
{
    fx = std::make_unique<TreeFixture>();
    fx->make(photoTree);
}

void OpeningTest::cleanup()
{
    fx.reset();
}

void OpeningTest::dropOnView(const QStringList &paths, bool expectAccepted)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    if (urls.isEmpty())
        data.setText(QStringLiteral("no files here"));
    else
        data.setUrls(urls);
    ImageView *view = controls(fx->form()).imageView;
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    QCOMPARE(enter.isAccepted(), expectAccepted);
    if (!expectAccepted)
        return;
    QCOMPARE(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton,
                    Qt::NoModifier);
    QApplication::sendEvent(view, &drop);
}

// A drag is taken when its first path's last component holds a dot; the drop opens that path
// alone as a file, so a dotted folder lists the tree of its parent.
void OpeningTest::dropFollowsTheExtensionRule_data()
{
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("selected");

    QTest::newRow("photo.jpg") << QStringList{"photos/photo.jpg"} << true << 3;
    QTest::newRow("extension in capitals") << QStringList{"photos/shot.JPG"} << true << 4;
    QTest::newRow("trailing dot") << QStringList{"photos/trailing."} << true << 0;
    QTest::newRow("folder with a dot") << QStringList{"photos/dir.d"} << true << 0;
    QTest::newRow("three files: first only")
        << QStringList{"photos/b.png", "elsewhere/x.jpg", "elsewhere/y.jpg"} << true << 1;
    QTest::newRow("no dot") << QStringList{"photos/noext"} << false << -1;
    QTest::newRow("folder below a dotted folder") << QStringList{"photos/a.b/c"} << false << -1;
    QTest::newRow("no paths") << QStringList{} << false << -1;
}

void OpeningTest::dropFollowsTheExtensionRule()
{
    QFETCH(QStringList, dropped);
    QFETCH(bool, accepted);
    QFETCH(int, selected);
    Collection &opened = fx->collection();
    opened.setOpenMode(OpenMode::Folder);
    opened.setOpenedPath(QStringLiteral("/before"));

    dropOnView(fx->paths(dropped), accepted);
    if (QTest::currentTestFailed())
        return;

    const Collection *list = controls(fx->form()).collection;
    if (!accepted) {
        QCOMPARE(opened.openMode(), OpenMode::Folder);
        QCOMPARE(opened.openedPath(), QStringLiteral("/before"));
        QCOMPARE(list->count(), 0);
        return;
    }
    QCOMPARE(opened.openMode(), OpenMode::ImageFile);
    QCOMPARE(opened.openedPath(), fx->path(dropped.first()));
    QCOMPARE(list->entries(), fx->paths(photoList));
    QCOMPARE(list->currentIndex(), selected);
    QVERIFY(fx->dialogs.errors.isEmpty());
}

// The left button opens a file and wins over the right one, which opens a folder; the file
// dialog gets the filter with "ALL" first, the folder dialog its caption.
void OpeningTest::openButtonChoosesTheDialog_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::MouseButtons>("held");
    QTest::addColumn<QString>("dialog");

    QTest::newRow("left") << Qt::LeftButton << Qt::MouseButtons(Qt::LeftButton) << "file";
    QTest::newRow("right") << Qt::RightButton << Qt::MouseButtons(Qt::RightButton) << "folder";
    QTest::newRow("right pressed while left is held")
        << Qt::RightButton << (Qt::LeftButton | Qt::RightButton) << "file";
    QTest::newRow("left pressed while right is held")
        << Qt::LeftButton << (Qt::LeftButton | Qt::RightButton) << "file";
    QTest::newRow("middle") << Qt::MiddleButton << Qt::MouseButtons(Qt::MiddleButton) << "none";
}

void OpeningTest::openButtonChoosesTheDialog()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::MouseButtons, held);
    QFETCH(QString, dialog);
    fx->dialogs.fileAnswers.push_back(fx->path("photos/photo.jpg"));
    fx->dialogs.folderAnswers.push_back(fx->path("photos"));

    QToolButton *open = controls(fx->form()).openButton;
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, open->mapToGlobal(at), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(open, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, open->mapToGlobal(at), button,
                        held & ~button, Qt::NoModifier);
    QApplication::sendEvent(open, &release);

    const Collection &opened = fx->collection();
    const Collection *list = controls(fx->form()).collection;
    if (dialog == u"file") {
        QCOMPARE(fx->dialogs.filters, QStringList{allFilter});
        QVERIFY(fx->dialogs.captions.isEmpty());
        QCOMPARE(opened.openMode(), OpenMode::ImageFile);
        QCOMPARE(opened.openedPath(), fx->path("photos/photo.jpg"));
        QCOMPARE(list->currentIndex(), 3);
    } else if (dialog == u"folder") {
        QVERIFY(fx->dialogs.filters.isEmpty());
        QCOMPARE(fx->dialogs.captions, QStringList{QStringLiteral("フォルダを選択")});
        QCOMPARE(opened.openMode(), OpenMode::Folder);
        QCOMPARE(opened.openedPath(), fx->path("photos"));
        QCOMPARE(list->entries(), fx->paths(photoList));
    } else {
        QVERIFY(fx->dialogs.filters.isEmpty());
        QVERIFY(fx->dialogs.captions.isEmpty());
        QCOMPARE(list->count(), 0);
    }
}

void OpeningTest::cancelledDialogsChangeNothing()
{
    MainWindow &form = fx->form();
    dropOnView({fx->path("photos/shot.JPG")}, true);
    const OpenMode modeBefore = fx->collection().openMode();
    const QString pathBefore = fx->collection().openedPath();
    const QString folderBefore = fx->collection().folder();
    const QStringList items = controls(form).collection->entries();
    const int index = controls(form).collection->currentIndex();
    const QStringList labels{controls(form).locationLabel->text(),
                             controls(form).countLabel->text(), controls(form).pageLabel->text(),
                             controls(form).nameBox->text()};

    controls(form).openFileAction->trigger();
    controls(form).openFolderAction->trigger();

    QCOMPARE(fx->dialogs.filters.size(), 1);
    QCOMPARE(fx->dialogs.captions.size(), 1);
    QCOMPARE(fx->collection().openMode(), modeBefore);
    QCOMPARE(fx->collection().openedPath(), pathBefore);
    QCOMPARE(fx->collection().folder(), folderBefore);
    QCOMPARE(controls(form).collection->entries(), items);
    QCOMPARE(controls(form).collection->currentIndex(), index);
    QCOMPARE((QStringList{controls(form).locationLabel->text(), controls(form).countLabel->text(),
                          controls(form).pageLabel->text(), controls(form).nameBox->text()}),
             labels);
}

// Both open dialogs start in the folder of what was opened last: a file's folder, the folder
// itself; with nothing opened yet the dialog picks its own start.
void OpeningTest::dialogsStartWhereTheUserLastWas_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("startFolder");
    QTest::newRow("nothing yet") << QString() << QString();
    QTest::newRow("a file") << "photos/dir.d/c.jpg"
                            << "photos/dir.d";
    QTest::newRow("a folder") << "photos"
                              << "photos";
}

void OpeningTest::dialogsStartWhereTheUserLastWas()
{
    QFETCH(QString, opened);
    QFETCH(QString, startFolder);
    if (opened == u"photos") {
        fx->dialogs.folderAnswers.push_back(fx->path(opened));
        controls(fx->form()).openFolderAction->trigger();
        fx->dialogs.startFolders.clear();
    } else if (!opened.isEmpty()) {
        dropOnView({fx->path(opened)}, true);
    }
    controls(fx->form()).openFileAction->trigger();
    controls(fx->form()).openFolderAction->trigger();
    const QString expected = startFolder.isEmpty() ? QString() : fx->path(startFolder);
    QCOMPARE(fx->dialogs.startFolders, (QStringList{expected, expected}));
}

// Every open blackens the picture at its size, hides the strip and clears the page label and
// the name box; a folder without images then leaves the list empty, says nothing, and keeps
// the path and count labels of the previous open.
void OpeningTest::openResetsTheViewAndAnEmptyFolderKeepsTheLabels()
{
    MainWindow &form = fx->form();
    fx->make({"empty/notes.txt", "empty/inner/"});
    dropOnView({fx->path("photos/photo.jpg")}, true);
    QCOMPARE(controls(form).locationLabel->text(), fx->path("photos"));
    QCOMPARE(controls(form).countLabel->text(), QStringLiteral("5枚"));

    QImage white(6, 4, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    controls(form).imageView->setBitmap(white);
    controls(form).stripAction->trigger();
    QVERIFY(!controls(form).stripBar->isHidden());
    controls(form).nameBox->setText(QStringLiteral("photo.jpg"));
    controls(form).pageLabel->setText(QStringLiteral("4枚目"));

    fx->dialogs.folderAnswers.push_back(fx->path("empty"));
    controls(form).openFolderAction->trigger();

    QCOMPARE(fx->collection().openMode(), OpenMode::Folder);
    QCOMPARE(fx->collection().openedPath(), fx->path("empty"));
    QCOMPARE(controls(form).collection->count(), 0);
    QCOMPARE(controls(form).collection->currentIndex(), -1);
    const QImage &picture = controls(form).imageView->bitmap();
    QCOMPARE(picture.size(), QSize(6, 4));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            QCOMPARE(picture.pixel(x, y), 0xFF000000u);
    }
    QVERIFY(controls(form).stripBar->isHidden());
    QVERIFY(!fx->thumbnailStrip().isShown());
    QCOMPARE(controls(form).nameBox->text(), QString());
    QCOMPARE(controls(form).pageLabel->text(), QString());
    QCOMPARE(controls(form).locationLabel->text(), fx->path("photos"));
    QCOMPARE(controls(form).countLabel->text(), QStringLiteral("5枚"));
    QVERIFY(fx->dialogs.notices.isEmpty());
    QVERIFY(fx->dialogs.errors.isEmpty());
}

QTEST_MAIN(OpeningTest)

#include "tst_opening.moc"
