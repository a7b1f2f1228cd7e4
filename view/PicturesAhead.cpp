#include "view/PicturesAhead.h"

#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/imaging/ImageDecoder.h"
#include "platform/toolkit/ImagePyramid.h"
#include "platform/toolkit/TListBox.h"
#include "ui/Unit1.h"

#include <memory>

namespace {

// Room for one 6000 x 4000 photo decoded ahead beside the one on screen (both neighbours of
// smaller pictures), which keeps paging within the memory of viewers that decode nothing ahead.
constexpr qint64 Budget = qint64(160) << 20;

const QString HolderName = QStringLiteral("picturesAhead");

class Holder : public QObject {
public:
    Holder() { setObjectName(HolderName); }
    PictureCache cache{Budget, ImageDecoder::load};
};

// Made at process start, until the window takes it.
std::unique_ptr<Holder> &startHolder()
{
    static std::unique_ptr<Holder> holder;
    return holder;
}

} // namespace

PictureCache &picturesAhead(TForm1 &form)
{
    auto *holder =
        dynamic_cast<Holder *>(form.findChild<QObject *>(HolderName, Qt::FindDirectChildrenOnly));
    if (!holder) {
        holder = startHolder() ? startHolder().release() : new Holder;
        holder->setParent(&form);
    }
    return holder->cache;
}

void decodeStartPictureAhead(const QStringList &commandLine)
{
    if (commandLine.isEmpty())
        return;
    // Only an image file opens on itself; anything else would be read for nothing.
    const QString path = Path::absolute(commandLine.front());
    if (!MainState::gazoExt.contains(Path::asciiLower(Path::extension(path))))
        return;
    startHolder() = std::make_unique<Holder>();
    startHolder()->cache.preload({path});
}

void decodeNeighboursAhead(TForm1 &form, int shown, int previous)
{
    const bool archive =
        Path::asciiLower(Path::extension(form.state().zipFilMei)) == QLatin1String(".zip");
    QStringList paths;
    if (!archive)
        for (const int neighbour : neighboursToPreload(form.ListBox1->count(), shown, previous))
            paths.append(form.ListBox1->item(neighbour));
    // Neighbours are mostly of one size, so each is also reduced as this one is drawn.
    PictureCache::Companion reducedCopy;
    if (const int level = form.ImageViewer1->drawingLevel(); level > 0)
        reducedCopy = [level](const QImage &picture) {
            return ImagePyramid::reduced(picture, level);
        };
    picturesAhead(form).preload(paths, reducedCopy);
}
