#include "ZipFile.h"

#include "EntryDecoding.h"
#include "EntryNames.h"
#include "ExtractionTarget.h"
#include "ParsedArchive.h"
#include "ZipTexts.h"

#include <algorithm>
#include <stdexcept>

namespace {

QString joinPath(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

class MemorySink : public zip::ByteSink {
public:
    explicit MemorySink(std::uint64_t expected)
    {
        // What a damaged directory claims is not taken on trust beyond a first step.
        bytes.reserve(static_cast<qsizetype>(std::min<std::uint64_t>(expected, 64 << 20)));
    }
    void write(std::span<const std::uint8_t> run) override
    {
        bytes.append(reinterpret_cast<const char *>(run.data()),
                     static_cast<qsizetype>(run.size()));
    }
    QByteArray bytes;
};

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
    archive_ = zip::ParsedArchive::open(archivePath);
}

void ZipFile::close()
{
    archive_.reset();
}

bool ZipFile::isOpen() const
{
    return archive_ != nullptr;
}

int ZipFile::count() const
{
    return archive_ ? static_cast<int>(archive_->entries().size()) : 0;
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
    return archive_ ? archive_->indexOf(name) : -1;
}

int ZipFile::indexOfExisting(const QString &name) const
{
    const int index = indexOf(name);
    if (index < 0)
        throw zip::noSuchEntry(name);
    return index;
}

ExtractedFile ZipFile::extract(const QString &name, const QString &destination) const
{
    return extract(indexOfExisting(name), destination);
}

ExtractedFile ZipFile::extract(int index, const QString &destination) const
{
    const zip::ZipEntry &e = entry(index);
    if (!zip::isSafeEntryName(e.name))
        throw zip::invalidPathCharacters();
    const std::uint64_t offset = dataOffset(e);
    const QString target = joinPath(destination, e.name);
    QStringList folders = e.name.split(u'/');
    const QString leaf = folders.takeLast();

    if (e.isFolder()) {
        zip::openFolderBelow(destination, folders, target);
        return {};
    }
    zip::SequentialReader data = dataOf(e, offset);
    zip::OutputFile file(zip::openFolderBelow(destination, folders, target), leaf, target);
    decode(e, data, file);
    return file.keep();
}

QByteArray ZipFile::read(const QString &name) const
{
    return read(indexOfExisting(name));
}

std::uint64_t ZipFile::size(int index) const
{
    return entry(index).size;
}

QByteArray ZipFile::read(int index) const
{
    const zip::ZipEntry &e = entry(index);
    const std::uint64_t offset = dataOffset(e);
    if (e.isFolder())
        return {};
    zip::SequentialReader data = dataOf(e, offset);
    MemorySink memory(e.size);
    decode(e, data, memory);
    return std::move(memory.bytes);
}

std::uint64_t ZipFile::dataOffset(const zip::ZipEntry &e) const
{
    return zip::locateEntryData(archive_->reader(), e);
}

// Checked before anything is written, so that a refused entry does not even replace a file.
zip::SequentialReader ZipFile::dataOf(const zip::ZipEntry &e, std::uint64_t dataOffset) const
{
    if (e.isEncrypted())
        throw zip::encryptedEntry();
    if (!zip::isSupportedMethod(e.method))
        throw zip::unsupportedMethod(e.method);
    return zip::SequentialReader(archive_->reader(), dataOffset, e.compressedSize);
}

void ZipFile::decode(const zip::ZipEntry &e, zip::SequentialReader &data, zip::ByteSink &out)
{
    zip::CheckingSink checked(out, e.size);
    zip::decodeEntryData(e.method, data, checked);
    checked.verify(e.crc);
}

const zip::ZipEntry &ZipFile::entry(int index) const
{
    if (!archive_ || index < 0 || static_cast<std::size_t>(index) >= archive_->entries().size())
        throw std::out_of_range("ZipFile: entry index out of range");
    return archive_->entries()[static_cast<std::size_t>(index)];
}
