#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// What a file holds, told by its first bytes rather than its name: comic books are named .cbz
// or .cbr whatever format is inside, and a renamed file opens all the same.
enum class ArchiveSignature {
    Unknown,
    Zip,
    Rar,
    SevenZip,
    Tar,
    Gzip,
    Bzip2,
    Xz,
    Zstd,
    Iso9660,
};

// How much of a file's start archiveSignature() looks at; an ISO 9660 image is recognised only
// when `head` reaches this far.
constexpr qsizetype ArchiveSignatureLength = 0x8006;

ArchiveSignature archiveSignature(QByteArrayView head);

// The first ArchiveSignatureLength bytes of the file, fewer for a shorter file, none for a file
// that cannot be read.
QByteArray readArchiveHead(const QString &path);

// What a RAR archive's main header says before any entry: whether the file is one volume of
// a set, and whether even its names are encrypted. Both are false for anything else.
struct RarArchiveFlags {
    bool volume = false;
    bool encryptedHeaders = false;
};
RarArchiveFlags rarArchiveFlags(QByteArrayView head);
