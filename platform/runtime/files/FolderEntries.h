#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FileMaskList;

// The entries of one folder that a search needs: its subfolders and the files its masks accept,
// in the order in which NTFS would list them (names compared after upper-casing, so 10.jpg
// comes before 2.jpg). Entries that cannot be classified (dangling links, link loops) are left
// out; so are devices, pipes and sockets, which are no files to show.
class FolderEntries {
public:
    // Reads the folder open as fd and closes fd.
    FolderEntries(int fd, const FileMaskList &masks);

    size_t size() const { return entries.size(); }
    std::string_view name(size_t i) const { return text(entries[i].nameAt, entries[i].nameSize); }
    bool isFolder(size_t i) const { return entries[i].isFolder; }

private:
    // Name and sort key live in one buffer, so a folder of 100,000 files costs few allocations.
    struct Entry {
        uint32_t nameAt;
        uint32_t keyAt;
        uint16_t nameSize;
        uint16_t keySize;
        bool isFolder;
    };

    void add(std::string_view entryName, bool folder);
    void sort();
    std::string_view text(uint32_t at, uint16_t size) const { return {store.data() + at, size}; }

    std::string store;
    std::vector<Entry> entries;
};
