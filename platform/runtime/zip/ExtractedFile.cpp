#include "ExtractedFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <utility>

ExtractedFile::ExtractedFile(int folder, QByteArray leaf, QString path)
    : folder_(folder), leaf_(std::move(leaf)), path_(std::move(path))
{}

ExtractedFile::~ExtractedFile()
{
    remove();
}

ExtractedFile::ExtractedFile(ExtractedFile &&other) noexcept
    : folder_(std::exchange(other.folder_, -1)), leaf_(std::move(other.leaf_)),
      path_(std::move(other.path_))
{}

ExtractedFile &ExtractedFile::operator=(ExtractedFile &&other) noexcept
{
    if (this != &other) {
        remove();
        folder_ = std::exchange(other.folder_, -1);
        leaf_ = std::move(other.leaf_);
        path_ = std::move(other.path_);
    }
    return *this;
}

void ExtractedFile::remove()
{
    if (folder_ < 0)
        return;
    ::unlinkat(folder_, leaf_.constData(), 0);
    ::close(folder_);
    folder_ = -1;
}
