// The shown picture handed to the desktop: as the wallpaper and on the clipboard.
#include "export/BitmapFile.h"
#include "platform/runtime/places/ProgramPlaces.h"
#include "ui/Unit1.h"

// Wallpaper: after a Yes, writes the shown picture to the wallpaper bitmap and makes it the
// desktop background. An empty view has nothing to show, so the command does nothing.
void TForm1::acKabeSetExecute()
{
    // The picture asked about, even if a slideshow step replaces it while the box is open.
    const QImage bitmap = ImageViewer1->bitmap();
    if (bitmap.isNull())
        return;
    if (!myMesejBoxYesNo(QStringLiteral("この画像を壁紙にセットしますが，いいですか？")))
        return;
    const QString path = st.wallpaperPath();
    makeFolderFor(path);
    saveBitmapFile(bitmap, path);
    // A desktop that refuses the picture is not reported: the file is written either way.
    setDesktopWallpaper(path);
}

// Copy: puts the shown picture on the clipboard and says so; an empty view copies nothing.
void TForm1::acCopyExecute()
{
    const QImage &bitmap = ImageViewer1->bitmap();
    if (bitmap.isNull())
        return;
    services_.clipboard.setImage(bitmap);
    myMesejBoxOk(QStringLiteral("画像をクリップボードにコピーしました"));
}
