// Opens an archive made of the fuzz input and extracts every entry into a
// scratch folder, as listing an archive does. Failures are expected; crashes,
// leaks and anything written outside the scratch folder are not.
#include "FuzzInput.h"
#include "platform/runtime/Failure.h"
#include "platform/runtime/zip/ZipFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

struct Scratch {
    QTemporaryDir root;
    QString archive = root.filePath("input.zip");
    QString destination = root.filePath("dest/temp");
};

Scratch &scratch()
{
    static Scratch s;
    return s;
}

// The first entry of a folder other than "." and "..", or an empty name.
std::string anyEntry(int folder)
{
    DIR *dir = ::fdopendir(::dup(folder));
    if (!dir)
        std::abort();
    ::rewinddir(dir);
    std::string name;
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            name = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return name;
}

// Empties a folder through one open folder at a time, walking down by name and back up by "..",
// so that trees deeper than a path can name, and than the open-file limit allows, go too.
void removeContents(const QString &root)
{
    int folder = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    std::vector<std::string> down;
    for (;;) {
        const std::string name = anyEntry(folder);
        if (!name.empty()) {
            if (::unlinkat(folder, name.c_str(), 0) == 0)
                continue;
            const int child =
                ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0)
                std::abort();
            ::close(std::exchange(folder, child));
            down.push_back(name);
            continue;
        }
        if (down.empty())
            break;
        const int parent = ::openat(folder, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(std::exchange(folder, parent));
        if (::unlinkat(folder, down.back().c_str(), AT_REMOVEDIR) != 0)
            std::abort();
        down.pop_back();
    }
    ::close(folder);
}

void extractAll(const QString &archive, const QString &destination)
{
    try {
        ZipFile zip(archive);
        for (int i = 0; i < zip.count(); ++i) {
            (void)zip.name(i);
            const bool safe = zip.isSafeName(i);
            try {
                const ExtractedFile written = zip.extract(i, destination);
                if (!safe) // an unsafe name must never be extracted
                    std::abort();
                (void)zip.read(zip.name(i));
            } catch (const Failure &) {
            }
        }
    } catch (const Failure &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Scratch &s = scratch();
    writeFuzzInput(s.archive, data, size);
    extractAll(s.archive, s.destination);
    removeContents(s.root.filePath("dest"));
    QDir(s.root.path()).rmdir("dest");
    // Only the archive itself may remain beside the destination.
    if (QDir(s.root.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System) !=
        QStringList{"input.zip"})
        std::abort();
    return 0;
}
