#include "EntryStream.h"

#include "ArchiveEntryNames.h"
#include "ArchiveTexts.h"
#include "SevenZipHeader.h"
#include "Utf8NamesScope.h"
#include "platform/runtime/files/FileNames.h"
#include "platform/runtime/zip/ZipTexts.h"

#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <cerrno>

namespace archives {
namespace {

constexpr qint64 FirstGrowth = 1 << 20;
constexpr qint64 TrustedSize = 64 << 20;
// How much is decompressed between two looks at a request to stop.
constexpr qint64 StepBetweenStops = 1 << 20;

} // namespace

void ReaderCloser::operator()(archive *reader) const
{
    archive_read_free(reader);
}

Reader openReader(const ArchiveFiles &files, std::size_t block)
{
    checkSevenZipHeader(files.path);
    Reader reader(archive_read_new());
    if (!reader)
        throw std::bad_alloc();
    archive *a = reader.get();
    // The formats and filters named here and no others: libarchive would otherwise also run
    // external programs for some filters.
    archive_read_support_format_7zip(a);
    archive_read_support_format_rar(a);
    archive_read_support_format_rar5(a);
    archive_read_support_format_tar(a);
    archive_read_support_format_iso9660(a);
    archive_read_support_filter_gzip(a);
    archive_read_support_filter_bzip2(a);
    archive_read_support_filter_xz(a);
    archive_read_support_filter_zstd(a);
    QByteArrayList volumeNames;
    std::vector<const char *> volumes;
    for (const QString &volume : files.volumes)
        volumeNames << FileNames::toBytes(volume);
    for (const QByteArray &name : volumeNames)
        volumes.push_back(name.constData());
    volumes.push_back(nullptr);
    if (archive_read_open_filenames(a, volumes.data(), block) != ARCHIVE_OK) {
        // libarchive gives EILSEQ for a format no reader recognises, the system's number when
        // the file cannot be opened, and -1 for the rest.
        const int error = archive_errno(a);
        if (error == EILSEQ)
            throw notAnArchive(files.path);
        if (error > 0)
            throw zip::cannotOpenArchive(files.path, error);
        throw damagedArchive(files.path, errorText(a));
    }
    return reader;
}

QString entryName(archive_entry *e)
{
    QString name;
    if (const char *bytes = archive_entry_pathname(e))
        name = decodeEntryName(bytes);
    else if (const wchar_t *wide = archive_entry_pathname_w(e))
        name = QString::fromWCharArray(wide);
    if (!name.isEmpty() && archive_entry_filetype(e) == AE_IFDIR && !name.endsWith(u'/'))
        name += u'/';
    return name;
}

QString errorText(archive *reader)
{
    const char *text = archive_error_string(reader);
    return text ? QString::fromUtf8(text) : QStringLiteral("unknown error");
}

QByteArray EntryStream::read(const ListedEntry &e, qint64 limit, std::stop_token stop)
{
    const Utf8NamesScope utf8Names;
    try {
        moveTo(e);
        return readData(e, limit, stop);
    } catch (...) {
        reader_.reset();
        readerHeader_ = -1;
        throw;
    }
}

QByteArray EntryStream::readOn(int index, std::stop_token stop)
{
    const ListedEntry &e = entries_.at(std::size_t(index));
    return read(e, e.size, stop);
}

void EntryStream::moveTo(const ListedEntry &e)
{
    // Data is read a megabyte at a time: the file's reads stay few beside the decompression.
    constexpr std::size_t ReadBlock = 1 << 20;
    if (!reader_ || e.header <= readerHeader_) {
        reader_.reset();
        reader_ = openReader(files_, ReadBlock);
        readerHeader_ = -1;
    }
    archive_entry *header = nullptr;
    while (readerHeader_ < e.header) {
        const int result = archive_read_next_header(reader_.get(), &header);
        if (result == ARCHIVE_EOF)
            throw archiveChanged(files_.path);
        if (result < ARCHIVE_WARN)
            throw damagedArchive(files_.path, errorText(reader_.get()));
        ++readerHeader_;
    }
    if (entryName(header) != e.name)
        throw archiveChanged(files_.path);
}

QByteArray EntryStream::readData(const ListedEntry &e, qint64 limit, std::stop_token stop)
{
    archive *a = reader_.get();
    const auto readInto = [&](char *to, qint64 room) {
        const la_ssize_t got = archive_read_data(a, to, std::size_t(room));
        if (got < 0)
            throw unreadableEntry(e.name, errorText(a));
        return qint64(got);
    };
    // What a damaged header claims is not taken on trust beyond a first step; the buffer grows
    // with the data up to the size given or, where none is, up to the limit.
    const qint64 bound = e.size >= 0 ? e.size : limit;
    QByteArray data(std::min(bound, e.size >= 0 ? TrustedSize : FirstGrowth), Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        if (stop.stop_requested())
            return {};
        if (filled == data.size()) {
            if (filled == bound) {
                char more = 0;
                if (readInto(&more, 1) == 0)
                    break;
                if (e.size >= 0)
                    throw unreadableEntry(e.name, QStringLiteral("サイズが一致しません"));
                throw entryTooLarge(e.name, limit);
            }
            data.resize(std::min(bound, filled * 2));
        }
        const qint64 got =
            readInto(data.data() + filled, std::min(data.size() - filled, StepBetweenStops));
        if (got == 0)
            break;
        filled += got;
    }
    if (e.size >= 0 && filled != e.size)
        throw unreadableEntry(e.name, QStringLiteral("データが途中で終わっています"));
    data.truncate(filled);
    return data;
}

} // namespace archives
