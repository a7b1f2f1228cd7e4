#pragma once

#include "collection/EntryListModel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class DialogService;
class PictureArchive;
struct ProgramPlaces;

// What was opened: an image file with its folder tree, a ZIP archive, or a folder tree. The
// numbers are those the settings file stores.
enum class OpenMode : int { ImageFile = 0, Archive = 1, Folder = 2 };

// The order of the entries: as the folder walk finds them or as the archive stores them, or
// by name (see NameOrder). The numbers are those the settings file stores.
enum class EntryOrder : int { Stored = 0, Name = 1 };

// What is open: the open mode and the opened path, the folder whose tree is listed, the entries
// (an image file or folder tree, or an archive's image entries) with the current one, the entry
// to start with and the entry last shown, and the image masks with the open dialog's filter.
//
// The current index may name no entry (-1 after a clear, or any value set from outside).
// Setting a different index emits currentChanged even when it names no entry; setting the same
// index emits nothing; while a listing runs nothing is emitted at all.
class Collection : public QObject {
    Q_OBJECT
public:
    Collection(const ProgramPlaces &places, DialogService &dialogs);
    ~Collection() override;

    // The picture extensions, dot included; letter case counts.
    static const QStringList &imageExtensions();
    // Whether a path names an archive (ZIP, RAR, 7z, tar and their comic-book names), by its
    // ending with letter case ignored; which reader opens it is decided by its content.
    static bool isArchivePath(const QString &path);
    // Whether a name ends in a picture extension, ASCII letter case ignored.
    static bool isPictureName(const QString &name);

    EntryListModel &model() { return entries_; }
    const QStringList &entries() const { return entries_.entries(); }
    int count() const { return entries_.count(); }
    QString entry(int index) const { return entries_.entry(index); }
    int currentIndex() const { return current_; }
    // A listing is under way: the list is being filled and no change is announced.
    bool isListing() const { return entries_.isInBatch(); }

    OpenMode openMode() const { return openMode_; }
    void setOpenMode(OpenMode mode) { openMode_ = mode; }
    const QString &openedPath() const { return openedPath_; }
    void setOpenedPath(const QString &path) { openedPath_ = path; }
    const QString &folder() const { return folder_; }
    int startIndex() const { return startIndex_; }
    // The listed entry of that name becomes the one to start with; the first when it is gone.
    void startAtEntry(const QString &entry);
    int shownIndex() const { return shownIndex_; }
    void setShownIndex(int index) { shownIndex_ = index; }

    // The order of the next listing; what is listed now stays as it is.
    EntryOrder order() const { return order_; }
    void setOrder(EntryOrder order) { order_ = order; }

    // The ";"-separated masks of the folder scan and the "|"-separated open dialog filter.
    const QString &masks() const { return masks_; }
    const QString &filter() const { return filter_; }
    void makeMasks();

    // The files of a folder (and, once a tree has been listed, of the folders below) that match.
    QStringList findFiles(const QString &path, const QString &masks) const;
    // Lists the tree of an opened file's folder (at most 1000 entries) and notes the file's place.
    void listFileTree(const QString &file);
    // Lists the whole tree below an opened folder.
    void listFolderTree(const QString &folder);
    // Lists the image entries of an archive, each entry extracted and deleted on the way.
    void listArchive(const QString &archive);
    // Extracts one entry of an archive into the temporary folder, hands its path to use and
    // deletes it again, whatever use does.
    void readArchiveEntry(const QString &archive, const QString &name,
                          const std::function<void(const QString &path)> &use) const;
    // The data of one entry of an archive, read into memory.
    QByteArray readArchiveBytes(const QString &archive, const QString &name) const;

    // The folder or archive beside the open one in its parent folder, in name order, that holds
    // a picture: the next one for a positive step, the previous one for a negative step. Empty
    // when there is none, or nothing is open. An image file's book is its folder.
    QString neighbourBook(int step) const;
    // Whether a folder tree or an archive holds an entry that would be listed; one that cannot
    // be read holds none.
    bool holdsPictures(const QString &book) const;

    // Empties the list; nothing is current and nothing is announced.
    void clear();

public slots:
    // A failure of what the change starts reaches the caller.
    void setCurrentIndex(int index);

signals:
    // The current entry changed outside a listing.
    void currentChanged(int index);
    // The row the list shows as selected: after every change of the current index and at the
    // end of a listing.
    void highlightChanged(int row);
    // The place that was listed (a folder, or an archive's path).
    void locationChanged(const QString &location);
    // How many entries were listed.
    void countChanged(int count);
    // An opened file's tree has been listed.
    void fileTreeListed();

private:
    class Listing;

    void listOtherArchive(const PictureArchive &archive, const QString &path);
    // The found entries in the chosen order.
    QStringList inOrder(QStringList found) const;
    void append(const QStringList &found);
    // The reader of an archive of another format than ZIP, kept open while it is the one read;
    // null for a ZIP, which our ZIP reader reads (and keeps its directory) by itself. Which of
    // the two an archive is, is told once, from its first bytes.
    PictureArchive *otherArchive(const QString &archive) const;

    const ProgramPlaces &places_;
    DialogService &dialogs_;
    EntryListModel entries_;
    int current_ = -1;

    OpenMode openMode_ = OpenMode::ImageFile;
    QString openedPath_;
    QString folder_;
    int startIndex_ = 0;
    int shownIndex_ = 0;
    EntryOrder order_ = EntryOrder::Stored;
    QString masks_;
    QString filter_;
    bool searchAllFolders_ = false;
    mutable std::unique_ptr<PictureArchive> archive_;
    mutable QString archivePath_;
};
