#include "ArchiveSignature.h"
#include "LibArchiveFile.h"
#include "PictureArchive.h"
#include "ZipArchive.h"

namespace {

bool isForZipReader(ArchiveSignature signature)
{
    switch (signature) {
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

} // namespace

std::unique_ptr<PictureArchive> openOtherArchive(const QString &path)
{
    // The first bytes are read once: they tell the format and are what the reader looks at
    // before it opens the file.
    const QByteArray head = readArchiveHead(path);
    if (isForZipReader(archiveSignature(head)))
        return nullptr;
    return std::make_unique<LibArchiveFile>(head, path);
}

std::unique_ptr<PictureArchive> openArchive(const QString &path)
{
    if (std::unique_ptr<PictureArchive> other = openOtherArchive(path))
        return other;
    return std::make_unique<ZipArchive>(path);
}
