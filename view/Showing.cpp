// Showing the list's current entry: loading, fitting, centring and the three labels of the top row.
#include "collection/CountTexts.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/imaging/SlowPicture.h"
#include "platform/toolkit/EventDispatch.h"
#include "platform/toolkit/LayoutSettling.h"
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TEdit.h"
#include "platform/toolkit/TLabel.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/services/BusyCursor.h"
#include "ui/Unit1.h"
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

// List change: shows the entry that has become current and numbers it in the page label.
void TForm1::ListBox1Change()
{
    const int index = ListBox1->itemIndex();
    if (index < 0 || index >= ListBox1->count())
        return;
    const int previous = st.gazoBan;
    st.gazoBan = index;
    if (isArchivePath(st.zipFilMei))
        ZIPfilHyouji(1, st.zipFilMei, st.gazoBan);
    else
        gazoHyoj(ListBox1->item(index));
    lblGazoban->setText(pageNumberText(st.gazoBan));
    decodeNeighboursAhead(*this, index, previous);
}

// Show image: loads the file into the view at the current fit; a picture that does not load
// leaves the view empty and the labels as they were.
void TForm1::gazoHyoj(const QString &filmei)
{
    try {
        {
            const BusyCursor busy(services_.cursor, isSlowPicture(filmei));
            // Nothing is painted before the new picture is in, so the old one can go first.
            const PictureCache::Picture picture = picturesAhead(*this).take(
                filmei, ImageViewer1->bitmap(), [this] { ImageViewer1->setBitmap(QImage()); });
            ImageViewer1->setBitmap(picture.picture, picture.companion);
        }
        // The fit and the centre are those of the view as the user will see it: a bar hidden
        // or shown just before (an open hides the thumbnail strip) has given up its space.
        settlePendingLayouts();
        acSaiz->execute();
        centre(*ImageViewer1);
        const QImage &bitmap = ImageViewer1->bitmap();
        lblFilSaiz->setText(QStringLiteral("%1x%2").arg(bitmap.width()).arg(bitmap.height()));
        edFilmei->setText(Path::fileName(filmei));
    } catch (const std::exception &failure) {
        EventDispatch::logSwallowed("gazoHyoj", failure);
        ImageViewer1->setBitmap(QImage());
    }
}

// Makes entry iban current and shows it, also when it was current already.
void TForm1::lbxChangeDraw(int iban)
{
    if (ListBox1->count() == 0)
        return;
    ListBox1->setItemIndex(iban);
    ListBox1Change();
}

// Keeps every key from moving the list's selection: navigation keys belong to the window.
void TForm1::ListBox1KeyDown(int &key)
{
    key = 0;
}
