#include "ZipFile.h"

#include "ArchiveReader.h"
#include "CentralDirectory.h"
#include "EntryDecoding.h"
#include "EntryNames.h"
#include "ExtractionTarget.h"
#include "ZipTexts.h"

#include <stdexcept>

namespace {

QString joinPath(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace

ZipFile::ZipFile() = default;

ZipFile::ZipFile(const QString &archivePath)
{
    open(archivePath);
}

ZipFile::~ZipFile() = default;
ZipFile::ZipFile(ZipFile &&) noexcept = default;
ZipFile &ZipFile::operator=(ZipFile &&) noexcept = default;

void ZipFile::open(const QString &archivePath)
{
    close();
    auto archive = std::make_unique<zip::ArchiveReader>(archivePath);
    entries_ = zip::readCentralDirectory(*archive);
    archive_ = std::move(archive);
}

void ZipFile::close()
{
    archive_.reset();
    entries_.clear();
}

bool ZipFile::isOpen() const
{
    return archive_ != nullptr;
}

int ZipFile::count() const
{
    return static_cast<int>(entries_.size());
}

QString ZipFile::name(int index) const
{
    return entry(index).name;
}

bool ZipFile::isSafeName(int index) const
{
    return zip::isSafeEntryName(entry(index).name);
}

int ZipFile::indexOf(const QString &name) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (zip::sameNameIgnoringAsciiCase(entries_[i].name, name))
            return static_cast<int>(i);
    }
    return -1;
}

QString ZipFile::extract(const QString &name, const QString &destination)
{
    const int index = indexOf(name);
    if (index < 0)
        throw zip::noSuchEntry(name);
    return extract(index, destination);
}

QString ZipFile::extract(int index, const QString &destination)
{
    const zip::ZipEntry &e = entry(index);
    if (!zip::isSafeEntryName(e.name))
        throw zip::invalidPathCharacters();
    const std::uint64_t dataOffset = zip::locateEntryData(*archive_, e);
    const QString target = joinPath(destination, e.name);
    QStringList folders = e.name.split(u'/');
    const QString leaf = folders.takeLast();

    if (e.isFolder()) {
        zip::openFolderBelow(destination, folders, target);
        return {};
    }
    if (e.isEncrypted())
        throw zip::encryptedEntry();
    if (!zip::isSupportedMethod(e.method))
        throw zip::unsupportedMethod(e.method);
    zip::SequentialReader data(*archive_, dataOffset, e.compressedSize);

    zip::OutputFile file(zip::openFolderBelow(destination, folders, target), leaf, target);
    zip::CheckingSink checked(file, e.size);
    zip::decodeEntryData(e.method, data, checked);
    checked.verify(e.crc);
    file.keep();
    return target;
}

const zip::ZipEntry &ZipFile::entry(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size())
        throw std::out_of_range("ZipFile: entry index out of range");
    return entries_[static_cast<std::size_t>(index)];
}
