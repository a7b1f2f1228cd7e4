#include "DirectorySearch.h"

#include "FileMask.h"
#include "FileNames.h"
#include "FolderEntries.h"
#include "PathFunctions.h"
#include "platform/runtime/Failure.h"

#include <algorithm>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct FolderId {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderId &) const = default;
};

class Walk {
public:
    Walk(const QString &root, const QString &masks, SearchDepth depth)
        : masks(masks), depth(depth), path(FileNames::toBytes(root).toStdString())
    {}

    QStringList run()
    {
        walkFolder();
        return result;
    }

private:
    // Walks the folder whose path the buffer holds; the buffer is as it was on return.
    void walkFolder()
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat info;
        if (::fstat(fd, &info) != 0 || isAncestor({info.st_dev, info.st_ino})) {
            ::close(fd);
            return;
        }
        ancestors.push_back({info.st_dev, info.st_ino});
        const FolderEntries entries(fd, masks);
        const size_t base = path.size();
        const bool needsSeparator = path.back() != '/';
        for (size_t i = 0; i < entries.size(); ++i) {
            if (needsSeparator)
                path.push_back('/');
            path.append(entries.name(i));
            if (!entries.isFolder(i))
                result.append(
                    FileNames::fromBytes(QByteArrayView(path.data(), qsizetype(path.size()))));
            else if (depth == SearchDepth::AllFolders)
                walkFolder();
            path.resize(base);
        }
        ancestors.pop_back();
    }

    bool isAncestor(const FolderId &id) const
    {
        return std::find(ancestors.begin(), ancestors.end(), id) != ancestors.end();
    }

    const FileMaskList masks;
    const SearchDepth depth;
    std::string path;
    std::vector<FolderId> ancestors;
    QStringList result;
};

void checkRoot(const QString &root)
{
    if (root.isEmpty())
        throw Failure(QStringLiteral("パスが空です"));
    if (root.contains(QChar(0)))
        throw Failure(QStringLiteral("パスに無効な文字が含まれています"));
    if (!Path::folderExists(root))
        throw Failure(QStringLiteral("指定されたパスが見つかりません"));
}

} // namespace

QStringList searchFiles(const QString &root, const QString &masks, SearchDepth depth)
{
    checkRoot(root);
    return Walk(root, masks, depth).run();
}

QStringList listFolder(const QString &root, const QString &masks)
{
    checkRoot(root);
    QStringList listed;
    const int fd = ::open(FileNames::toBytes(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return listed;
    const FolderEntries entries(fd, FileMaskList(masks));
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string_view name = entries.name(i);
        const QString path =
            prefix + FileNames::fromBytes(QByteArrayView(name.data(), qsizetype(name.size())));
        listed.append(entries.isFolder(i) ? path + u'/' : path);
    }
    return listed;
}
