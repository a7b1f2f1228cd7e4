#include "ArchiveSignature.h"
#include "LibArchiveFile.h"
#include "PictureArchive.h"
#include "ZipArchive.h"

std::unique_ptr<PictureArchive> openArchive(const QString &path)
{
    switch (archiveSignature(readArchiveHead(path))) {
    case ArchiveSignature::Zip:
    case ArchiveSignature::Unknown:
        return std::make_unique<ZipArchive>(path);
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
    return std::make_unique<LibArchiveFile>(path);
}
