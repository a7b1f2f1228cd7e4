#include "ArchiveSignature.h"
#include "LibArchiveFile.h"
#include "PictureArchive.h"
#include "ZipArchive.h"

bool opensAsZip(const QString &path)
{
    switch (archiveSignature(readArchiveHead(path))) {
    case ArchiveSignature::Zip:
    case ArchiveSignature::Unknown:
        return true;
    case ArchiveSignature::Rar:
    case ArchiveSignature::SevenZip:
    case ArchiveSignature::Tar:
    case ArchiveSignature::Gzip:
    case ArchiveSignature::Bzip2:
    case ArchiveSignature::Xz:
    case ArchiveSignature::Zstd:
    case ArchiveSignature::Iso9660:
        break;
    }
    return false;
}

std::unique_ptr<PictureArchive> openArchive(const QString &path)
{
    if (opensAsZip(path))
        return std::make_unique<ZipArchive>(path);
    return std::make_unique<LibArchiveFile>(path);
}
