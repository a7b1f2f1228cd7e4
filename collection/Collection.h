#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class DialogService;
class TLabel;
class TListBox;
struct ProgramPlaces;

// Open modes: an image file with its folder tree, a ZIP archive, or a folder tree.
enum OpenMode : int { ImageFileMode = 0, ZipArchiveMode = 1, FolderMode = 2 };

// What is open: the open mode and the opened path, the folder whose tree is listed, the list's
// entries (an image file or folder tree, or an archive's image entries), the entry to start
// with and the entry last shown, and the image masks with the open dialog's filter.
//
// It fills the list and the three labels that describe it; what is shown of an entry, the
// thumbnail strip and the window's other controls are not its business.
class Collection {
public:
    struct Controls {
        TListBox &list;
        TLabel &fullPath;  // the opened folder or file
        TLabel &fileCount; // how many entries are listed
        TLabel &page;      // the place of the shown entry
    };

    Collection(const Controls &controls, const ProgramPlaces &places, DialogService &dialogs);

    // The picture extensions, dot included; letter case counts.
    static const QStringList &imageExtensions();

    int openMode() const { return openMode_; }
    void setOpenMode(int mode) { openMode_ = mode; }
    const QString &openedPath() const { return openedPath_; }
    void setOpenedPath(const QString &path) { openedPath_ = path; }
    const QString &folder() const { return folder_; }
    int startIndex() const { return startIndex_; }
    int shownIndex() const { return shownIndex_; }
    void setShownIndex(int index) { shownIndex_ = index; }

    // The ";"-separated masks of the folder scan and the "|"-separated open dialog filter.
    const QString &masks() const { return masks_; }
    const QString &filter() const { return filter_; }
    void makeMasks();

    // The files of a folder (and, once a tree has been listed, of the folders below) that match.
    QStringList findFiles(const QString &path, const QString &masks) const;
    // Lists the tree of an opened file's folder (at most 1000 entries) and notes the file's place.
    void listFileTree(const QString &pathMei, const QString &filmei);
    // Lists the whole tree below an opened folder.
    void listFolderTree(const QString &folder);
    // Lists the image entries of an archive, each entry extracted and deleted on the way.
    void listArchive(const QString &archive);
    // Extracts one entry of an archive into the temporary folder, hands its path to use and
    // deletes it again, whatever use does.
    void readArchiveEntry(const QString &archive, const QString &name,
                          const std::function<void(const QString &path)> &use) const;

private:
    Controls controls_;
    const ProgramPlaces &places_;
    DialogService &dialogs_;

    int openMode_ = ImageFileMode;
    QString openedPath_;
    QString folder_;
    int startIndex_ = 0;
    int shownIndex_ = 0;
    QString masks_;
    QString filter_;
    bool searchAllFolders_ = false;
};
