// Reading books: the order of the pages, where the reader left each book, and the volumes
// beside it.
#include "collection/Collection.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/places/ProgramPlaces.h"
#include "settings/ReadingHistory.h"
#include "settings/SettingsStore.h"
#include "ui/MainWindow.h"
#include "view/PictureView.h"

#include <QAction>

// A stored order the program does not know reads as the stored order.
void MainWindow::readOrder()
{
    const SettingsStore settings(places_.settingsFile);
    const bool byName = settings.read(Setting::pageOrder) == int(EntryOrder::Name);
    collection_->setOrder(byName ? EntryOrder::Name : EntryOrder::Stored);
    (byName ? nameOrderAction_ : storedOrderAction_)->setChecked(true);
}

// The choice is written at once: it is the user's, and a close that writes nothing new leaves
// a settings file without it as it was.
void MainWindow::chooseOrder(EntryOrder order)
{
    if (order == collection_->order())
        return;
    collection_->setOrder(order);
    makeFolderFor(places_.settingsFile);
    SettingsStore(places_.settingsFile).write(Setting::pageOrder, int(order));
    relist();
}

void MainWindow::relist()
{
    const QString path = collection_->openedPath();
    if (path.isEmpty() || collection_->count() == 0)
        return;
    const QString shown = collection_->entry(collection_->currentIndex());
    if (collection_->openMode() == OpenMode::Folder)
        openFolder(path);
    else
        openFile(path);
    const int index = int(collection_->entries().indexOf(shown));
    if (index >= 0)
        collection_->setCurrentIndex(index);
}

// A book in the history comes back laid out as it was left; another keeps the layout on show.
void MainWindow::resume(const QString &book)
{
    if (collection_->count() == 0)
        return;
    book_ = book;
    const ReadingHistory history(ReadingHistory::besideSettings(places_.settingsFile));
    const std::optional<BookPlace> place = history.place(book);
    if (!place)
        return;
    collection_->startAtEntry(place->page);
    view_->setSpreadLayout(
        SpreadLayout{place->spreads, place->rightToLeft, place->coverAlone, place->shifted});
}

// The history only saves the reader a search: a file that cannot be written costs the place
// and is never worth a box.
void MainWindow::rememberPlace()
{
    const int current = collection_->currentIndex();
    if (book_.isEmpty() || current < 0 || current >= collection_->count())
        return;
    const SpreadLayout &layout = view_->spreadLayout();
    makeFolderFor(places_.settingsFile);
    ReadingHistory(ReadingHistory::besideSettings(places_.settingsFile))
        .store(book_, BookPlace{collection_->entry(current), layout.on, layout.rightToLeft,
                                layout.coverAlone, layout.shifted});
}

void MainWindow::openNeighbourBook(int step)
{
    const QString book = collection_->neighbourBook(step);
    if (book.isEmpty())
        return;
    collection_->setOpenedPath(book);
    if (Path::folderExists(book))
        openFolder(book);
    else
        openFile(book);
}
