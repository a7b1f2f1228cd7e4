#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// An archive opened read-only for showing the pictures it holds, whatever its format: the
// entries in stored order and the data of one entry at a time, read into memory. Nothing is
// ever written to disk. Every failure throws Failure with the text the user reads.
//
// count(), name(), isSafeName() and indexOf() only look at the listing made when the archive
// was opened and may be called from any thread. read() may be called from several threads at
// once; the calls on one object then take turns.
class PictureArchive {
public:
    virtual ~PictureArchive() = default;

    // Entries numbered from 0 in stored order: every entry of a ZIP, the files and folders of
    // the other formats (their links and devices hold no picture).
    virtual int count() const = 0;
    // The entry's name: "/" between folders, a folder entry ending in "/".
    virtual QString name(int index) const = 0;
    // False for a name that would reach outside a folder it was placed below (absolute, a ".."
    // component with "/" or "\" as separator, a NUL). Callers leave such entries out.
    virtual bool isSafeName(int index) const = 0;
    // The first entry whose name equals `name` with ASCII letter case ignored, or -1.
    virtual int indexOf(const QString &name) const = 0;
    // The entry's data, empty for a folder. An entry larger than `limit` bytes is refused with
    // a failure before more than `limit` bytes are held.
    virtual QByteArray read(int index, qint64 limit) = 0;
};

// Opens the archive at `path` with the reader its content calls for: ZIP (and anything
// unrecognised, which gets the ZIP reader's own failure) with our ZIP reader, RAR, 7z, tar
// (plain or compressed) and ISO 9660 with libarchive.
std::unique_ptr<PictureArchive> openArchive(const QString &path);

// What openArchive() opens with libarchive, and nothing for a file it opens with our ZIP
// reader.
std::unique_ptr<PictureArchive> openOtherArchive(const QString &path);
