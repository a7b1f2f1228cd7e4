// Showing the list's current entry: loading, fitting, centring and the three labels of the top row.
#include "collection/Collection.h"
#include "collection/CountTexts.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/imaging/SlowPicture.h"
#include "platform/toolkit/EventDispatch.h"
#include "platform/toolkit/LayoutSettling.h"
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TEdit.h"
#include "platform/toolkit/TImageViewer.h"
#include "platform/toolkit/TLabel.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/services/BusyCursor.h"
#include "view/PictureView.h"
#include "view/PicturesAhead.h"

#include <exception>

namespace {

bool isArchivePath(const QString &path)
{
    return Path::asciiLower(Path::extension(path)) == QLatin1String(".zip");
}

// Every picture opens on its centre, at any scale and however often it is shown: the middle of
// the scroll range in each axis that scrolls. The view itself keeps the scroll position of the
// picture before, which would leave a large picture wherever its predecessor was looked at.
void centre(TImageViewer &viewer)
{
    const QPointF range = viewer.viewGeometry().maxScroll();
    viewer.setScrollPosition(range / 2);
}

} // namespace

PictureView::PictureView(const Controls &controls, Collection &collection, CursorService &cursor)
    : c_(controls), collection_(collection), cursor_(cursor), picturesAhead_(takePicturesAhead())
{}

PictureView::~PictureView() = default;

// Shows the entry that has become current and numbers it in the page label.
void PictureView::showCurrent()
{
    const int index = c_.list.itemIndex();
    if (index < 0 || index >= c_.list.count())
        return;
    const int previous = collection_.shownIndex();
    collection_.setShownIndex(index);
    const QString &opened = collection_.openedPath();
    if (isArchivePath(opened))
        showArchiveEntry(opened, index);
    else
        show(c_.list.item(index));
    c_.page.setText(pageNumberText(collection_.shownIndex()));
    decodeNeighboursAhead(*picturesAhead_, collection_, c_.list, c_.viewer, index, previous);
}

// Loads the file into the view at the current fit; a picture that does not load leaves the
// view empty and the labels as they were.
void PictureView::show(const QString &path)
{
    try {
        {
            const BusyCursor busy(cursor_,
                                  !picturesAhead_->holdsFinished(path) && isSlowPicture(path));
            // Nothing is painted before the new picture is in, so the old one can go first.
            const PictureCache::Picture picture = picturesAhead_->take(
                path, c_.viewer.bitmap(), [this] { c_.viewer.setBitmap(QImage()); });
            c_.viewer.setBitmap(picture.picture, picture.companion);
        }
        // The fit and the centre are those of the view as the user will see it: a bar hidden
        // or shown just before (an open hides the thumbnail strip) has given up its space.
        settlePendingLayouts();
        c_.fitAction.execute();
        centre(c_.viewer);
        const QImage &bitmap = c_.viewer.bitmap();
        c_.pictureSize.setText(QStringLiteral("%1x%2").arg(bitmap.width()).arg(bitmap.height()));
        c_.name.setText(Path::fileName(path));
    } catch (const std::exception &failure) {
        EventDispatch::logSwallowed("gazoHyoj", failure);
        c_.viewer.setBitmap(QImage());
    }
}

// Makes the entry current and shows it, also when it was current already.
void PictureView::showEntry(int index)
{
    if (c_.list.count() == 0)
        return;
    c_.list.setItemIndex(index);
    showCurrent();
}

// Shows list entry index of the archive: extracted, loaded and deleted again.
void PictureView::showArchiveEntry(const QString &archive, int index)
{
    if (c_.list.count() == 0)
        return;
    const QString name = c_.list.item(index);
    c_.name.setText(name);
    collection_.readArchiveEntry(archive, name, [this](const QString &path) { show(path); });
}

// Keeps every key from moving the list's selection: navigation keys belong to the window.
void PictureView::keepListKeys(int &key)
{
    key = 0;
}
