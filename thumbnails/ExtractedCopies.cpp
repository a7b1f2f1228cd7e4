#include "thumbnails/ExtractedCopies.h"

#include "platform/runtime/files/PathFunctions.h"

ExtractedCopies::~ExtractedCopies()
{
    for (auto it = holders_.cbegin(); it != holders_.cend(); ++it)
        Path::deleteFile(it.key());
}

void ExtractedCopies::hold(const QString &path)
{
    ++holders_[path];
}

void ExtractedCopies::release(const QString &path)
{
    const auto it = holders_.find(path);
    if (it == holders_.end())
        return;
    if (--it.value() > 0)
        return;
    holders_.erase(it);
    Path::deleteFile(path);
}
