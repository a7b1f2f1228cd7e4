#include "export/DesktopExport.h"

#include "export/BitmapFile.h"
#include "platform/runtime/places/ProgramPlaces.h"
#include "widgets/ImageView.h"

DesktopExport::DesktopExport(const ImageView &viewer, const ProgramPlaces &places,
                             Services services)
    : viewer_(viewer), places_(places), services_(services)
{}

// An empty view has nothing to show, so both commands then do nothing.
void DesktopExport::setAsWallpaper()
{
    // The picture asked about, even if a slideshow step replaces it while the box is open.
    const QImage bitmap = viewer_.picture();
    if (bitmap.isNull())
        return;
    if (!services_.dialogs.messageYesNo(
            QStringLiteral("この画像を壁紙にセットしますが，いいですか？")))
        return;
    const QString path = places_.wallpaperFile;
    makeFolderFor(path);
    saveBitmapFile(bitmap, path);
    // A desktop that refuses the picture is not reported: the file is written either way.
    setDesktopWallpaper(path);
}

void DesktopExport::copyToClipboard()
{
    const QImage &bitmap = viewer_.picture();
    if (bitmap.isNull())
        return;
    services_.clipboard.setImage(bitmap);
    services_.dialogs.messageOk(QStringLiteral("画像をクリップボードにコピーしました"));
}
