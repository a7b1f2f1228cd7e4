#include "settings/ReadingHistory.h"

#include "platform/runtime/files/FileNames.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/files/WholeFile.h"

#include <QByteArrayList>
#include <QList>

namespace {

const QString fileName = QStringLiteral("sorabel-history.txt");

struct Line {
    QString book;
    BookPlace place;
};

// A name's bytes with the separators of the file and "%" written as %XX; every other byte,
// UTF-8 or not, stays as it is, so the file reads as text where the names do.
QByteArray escaped(const QString &text)
{
    QByteArray out;
    for (const char c : FileNames::toBytes(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == '%' || byte == 0x7F)
            out += '%' + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
        else
            out += c;
    }
    return out;
}

QString unescaped(const QByteArray &text)
{
    return FileNames::fromBytes(QByteArray::fromPercentEncoding(text));
}

// The layout as the words of what differs from the defaults, so a line without them (or with
// words of a later version) reads as one page at a time.
QByteArray layoutWords(const BookPlace &place)
{
    QByteArrayList words;
    if (place.spreads)
        words.append("spreads");
    if (!place.rightToLeft)
        words.append("ltr");
    if (!place.coverAlone)
        words.append("paired");
    if (place.shifted)
        words.append("shifted");
    return words.join(' ');
}

void readLayout(const QByteArray &text, BookPlace &place)
{
    const QByteArrayList words = text.split(' ');
    place.spreads = words.contains("spreads");
    place.rightToLeft = !words.contains("ltr");
    place.coverAlone = !words.contains("paired");
    place.shifted = words.contains("shifted");
}

QByteArray lineText(const QString &book, const BookPlace &place)
{
    return escaped(book) + '\t' + escaped(place.page) + '\t' + layoutWords(place) + '\n';
}

// The folder's path without trailing separators, so "books/" and "books" are one book.
QString bookKey(const QString &book)
{
    QString key = book;
    while (key.size() > 1 && key.endsWith(u'/'))
        key.chop(1);
    return key;
}

// The lines that name a book and a page, in the file's order; fields after the layout are for
// later additions and are ignored.
QList<Line> readLines(const QString &path)
{
    QByteArray content;
    if (!WholeFile::read(path, content))
        return {};
    QList<Line> lines;
    for (const QByteArray &text : content.split('\n')) {
        const QByteArrayList fields = text.split('\t');
        if (fields.size() < 2 || fields.at(0).isEmpty())
            continue;
        Line line{unescaped(fields.at(0)), {}};
        line.place.page = unescaped(fields.at(1));
        readLayout(fields.value(2), line.place);
        lines.append(line);
        if (lines.size() == ReadingHistory::limit)
            break;
    }
    return lines;
}

} // namespace

QString ReadingHistory::besideSettings(const QString &settingsFile)
{
    return Path::folder(settingsFile) + u'/' + fileName;
}

std::optional<BookPlace> ReadingHistory::place(const QString &book) const
{
    const QString key = bookKey(book);
    for (const Line &line : readLines(path_)) {
        if (line.book == key)
            return line.place;
    }
    return std::nullopt;
}

bool ReadingHistory::store(const QString &book, const BookPlace &place)
{
    const QString key = bookKey(book);
    QByteArray content = lineText(key, place);
    int kept = 1;
    for (const Line &line : readLines(path_)) {
        if (line.book == key || line.book.isEmpty())
            continue;
        if (++kept > limit)
            break;
        content += lineText(line.book, line.place);
    }
    return WholeFile::replace(path_, content);
}
