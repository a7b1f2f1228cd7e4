#include "FolderEntries.h"

#include "FileMask.h"
#include "Utf8Encoding.h"

#include <QChar>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Kind { Folder, File, Other };

Kind kindOf(int folderFd, const dirent &entry)
{
    switch (entry.d_type) {
    case DT_DIR:
        return Kind::Folder;
    case DT_REG:
        return Kind::File;
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat info;
        if (::fstatat(folderFd, entry.d_name, &info, 0) != 0)
            return Kind::Other;
        if (S_ISDIR(info.st_mode))
            return Kind::Folder;
        return S_ISREG(info.st_mode) ? Kind::File : Kind::Other;
    }
    default:
        return Kind::Other;
    }
}

bool isDotEntry(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Length of the UTF-8 sequence at text, 0 when it is not a well-formed one.
size_t sequenceLength(std::string_view text, char32_t &codePoint)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || length > text.size() || lead >= 0xF8)
        return 0;
    codePoint = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return codePoint <= 0x10FFFF ? length : 0;
}

// The name with every letter in upper case; bytes that are no UTF-8 are kept as they are.
void appendSortKey(std::string &out, std::string_view name)
{
    while (!name.empty()) {
        const char c = name.front();
        if (static_cast<unsigned char>(c) < 0x80) {
            out.push_back((c >= 'a' && c <= 'z') ? char(c - ('a' - 'A')) : c);
            name.remove_prefix(1);
            continue;
        }
        char32_t codePoint = 0;
        const size_t length = sequenceLength(name, codePoint);
        if (length == 0) {
            out.push_back(c);
            name.remove_prefix(1);
            continue;
        }
        appendUtf8(out, QChar::toUpper(codePoint));
        name.remove_prefix(length);
    }
}

} // namespace

FolderEntries::FolderEntries(int fd, const FileMaskList &masks)
{
    DIR *folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        return;
    }
    while (const dirent *entry = ::readdir(folder)) {
        if (isDotEntry(entry->d_name))
            continue;
        const Kind kind = kindOf(fd, *entry);
        if (kind == Kind::Folder)
            add(entry->d_name, true);
        else if (kind == Kind::File && masks.accepts(entry->d_name))
            add(entry->d_name, false);
    }
    ::closedir(folder);
    sort();
}

void FolderEntries::add(std::string_view entryName, bool folder)
{
    Entry entry{};
    entry.nameAt = uint32_t(store.size());
    entry.nameSize = uint16_t(entryName.size());
    store.append(entryName);
    entry.keyAt = uint32_t(store.size());
    appendSortKey(store, entryName);
    entry.keySize = uint16_t(store.size() - entry.keyAt);
    entry.isFolder = folder;
    entries.push_back(entry);
}

// Names equal but for letter case (possible here, not on NTFS) fall back to their bytes so the
// order never depends on the directory's own order.
void FolderEntries::sort()
{
    std::sort(entries.begin(), entries.end(), [this](const Entry &a, const Entry &b) {
        const int byKey = text(a.keyAt, a.keySize).compare(text(b.keyAt, b.keySize));
        if (byKey != 0)
            return byKey < 0;
        return text(a.nameAt, a.nameSize) < text(b.nameAt, b.nameSize);
    });
}
