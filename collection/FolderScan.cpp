// The folder scan: the image masks, the recursive search and the two listings of a folder tree.
#include "collection/CountTexts.h"
#include "collection/ListBatch.h"
#include "platform/runtime/files/DirectorySearch.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/toolkit/TLabel.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/TTrackBar.h"
#include "ui/Unit1.h"

namespace {
// The listing of an opened file's tree stops here; a folder open lists everything.
constexpr int fileTreeLimit = 1000;

QString fileTreeLimitNotice()
{
    return QStringLiteral("フォルダ内のファイル数が") + QString::number(fileTreeLimit) +
           QStringLiteral("\r\n以上のため、検索を打ち切りました。");
}

// Position of path among the entries, ASCII letter case ignored; 0 when it is not there.
int entryIndexOf(const TListBox &list, const QString &path)
{
    const QString wanted = Path::asciiLower(path);
    for (int i = 0; i < list.count(); ++i) {
        const QString &entry = list.items().at(i);
        if (entry.size() == wanted.size() && Path::asciiLower(entry) == wanted)
            return i;
    }
    return 0;
}
} // namespace

// Builds the mask list and the open-dialog filter from the image extensions.
void TForm1::MaskSet()
{
    const QStringList &extensions = MainState::gazoExt;
    st.maskStr.clear();
    for (qsizetype i = 0; i + 1 < extensions.size(); ++i)
        st.maskStr += u'*' + extensions.at(i) + u';';
    st.maskStr += u'*' + extensions.back();

    st.filterStr = QStringLiteral("ALL|*.*|");
    for (const QString &extension : extensions)
        st.filterStr += extension + u'|' + u'*' + extension + u'|';
}

// Gets the files of a folder (and, with searchAllDirs, of the folders below) that match masks.
QStringList TForm1::MyGetFiles(const QString &path, const QString &masks)
{
    return searchFiles(path, masks,
                       st.searchAllDirs ? SearchDepth::AllFolders : SearchDepth::TopFolderOnly);
}

// Lists the tree of an opened file's folder (at most 1000 entries) and notes the file's place.
void TForm1::listset(const QString &pathMei, const QString &filmei)
{
    if (pathMei.isEmpty())
        st.folMei = Path::folder(filmei);
    else if (filmei.isEmpty())
        st.folMei = pathMei;
    st.searchAllDirs = 1;
    {
        ListBatch batch(*ListBox1);
        ListBox1->clear();
        const QStringList found = MyGetFiles(st.folMei, st.maskStr);
        int listed = 0;
        for (const QString &path : found) {
            ListBox1->add(path);
            if (++listed == fileTreeLimit) {
                myMesejBoxOk(fileTreeLimitNotice());
                break;
            }
        }
    }
    st.kaisiBan = entryIndexOf(*ListBox1, filmei);
    lblFullPath->setText(Path::folder(filmei));
    lblFilKaz->setText(fileCountText(ListBox1->count()));
    lblGazoban->setText(pageNumberText(st.gazoBan));
    bairituHyoj();
    tbrSlide->setValue(1);
}

// Lists the whole tree below an opened folder.
void TForm1::Foldalistset(const QString &folmei)
{
    allReset();
    ListBox1->clear();
    st.folMei = folmei;
    st.searchAllDirs = 1;
    {
        ListBatch batch(*ListBox1);
        const QStringList found = MyGetFiles(st.folMei, st.maskStr);
        for (const QString &path : found)
            ListBox1->add(path);
    }
    if (ListBox1->count() > 0) {
        lblFullPath->setText(folmei);
        lblFilKaz->setText(fileCountText(ListBox1->count()));
        st.thumHajime = 0;
        st.thumDirty = true;
    }
}
