// The archive source: listing an archive's image entries and showing one of them, each entry
// extracted into the temporary folder only for as long as it is read.
#include "collection/CountTexts.h"
#include "collection/ListBatch.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/zip/ZipFile.h"
#include "platform/toolkit/TEdit.h"
#include "platform/toolkit/TLabel.h"
#include "platform/toolkit/TListBox.h"
#include "ui/Unit1.h"

#include <QScopeGuard>

namespace {

// Letter case counts here, unlike in the archive test of the opened path: a.JPG is no image.
bool isImageEntry(const QString &name)
{
    return MainState::gazoExt.contains(Path::extension(name));
}

} // namespace

// Lists the image entries of an archive, extracting and deleting every entry on the way; an
// entry that cannot be read ends the listing with its failure.
void TForm1::filMeiFromZip(const QString &filmei)
{
    const auto summary = qScopeGuard([this] {
        lblFilKaz->setText(fileCountText(ListBox1->count()));
        st.kaisiBan = 0;
    });
    ListBatch batch(*ListBox1);
    ListBox1->clear();

    ZipFile archive;
    const QString tempDir = places_.temporaryFolder();
    archive.open(filmei);
    for (int i = 0; i < archive.count(); ++i) {
        // A name that would reach outside the temporary folder is left out altogether, so the
        // list, the extracted file and the shown path always name the same place.
        if (!archive.isSafeName(i))
            continue;
        const QString name = archive.name(i);
        // Deleting what the reader wrote, not the listed name: a second entry that differs
        // only in letter case is extracted under the first one's name.
        const QString written = archive.extract(name, tempDir);
        if (isImageEntry(name))
            ListBox1->add(name);
        lblFullPath->setText(filmei);
        if (!written.isEmpty())
            Path::deleteFile(written);
    }
}

// Shows list entry dban of the archive ofilmei: extracts it, loads it and deletes it again.
void TForm1::ZIPfilHyouji(int, const QString &ofilmei, int dban)
{
    if (ListBox1->count() == 0)
        return;
    const QString name = ListBox1->item(dban);
    edFilmei->setText(name);

    ZipFile archive;
    QString path;
    const auto removeExtracted = qScopeGuard([&path] {
        if (!path.isEmpty())
            Path::deleteFile(path);
    });
    archive.open(ofilmei);
    path = archive.extract(name, places_.temporaryFolder());
    gazoHyoj(path);
}
