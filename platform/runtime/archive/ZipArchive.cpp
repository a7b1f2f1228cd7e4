#include "ZipArchive.h"

#include "ArchiveTexts.h"

QByteArray ZipArchive::read(int index, qint64 limit)
{
    // The reader refuses data beyond the size its directory gives, so that size bounds it.
    if (zip_.size(index) > quint64(limit))
        throw archives::entryTooLarge(zip_.name(index), limit);
    return zip_.read(index);
}
