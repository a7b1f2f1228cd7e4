#pragma once

#include "ArchiveReader.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace zip {

// What the central directory says about one entry, ZIP64 values applied.
struct ZipEntry {
    QString name;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t localHeaderOffset = 0;

    bool isEncrypted() const { return flags & 0x0001; }
    bool isFolder() const { return name.endsWith(u'/'); }
};

struct CentralDirectory {
    // In central-directory order.
    std::vector<ZipEntry> entries;
    // Every byte the entries were read from lies between here and the end of the file.
    std::uint64_t readFrom = 0;
};

CentralDirectory readCentralDirectory(const ArchiveReader &archive);

// The offset of the entry's data, after checking its local header.
std::uint64_t locateEntryData(const ArchiveReader &archive, const ZipEntry &entry);

} // namespace zip
